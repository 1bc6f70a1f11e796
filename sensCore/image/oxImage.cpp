/*
 * Stores an image row by row from the top, with byte channels and bits per pixel, on top of the
 * arrays that OxSensorData holds and lets copies share. A second byte array can hold the same rows
 * in reverse order, and while m_needToCopyFromFlipped is set that array has the newer pixels. The
 * byte accessors, the RGB conversion and write first run copyFromFlippedIfNeeded, which brings
 * those rows back. Width and height live here and the value count in the base class, so a method
 * that resizes updates both and then decides whether the flipped array still fits.
 */
#include "sensCore/image/oxImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/image/oxRowCopy.h"
#include "sensCore/oxSensCoreLimits.h"
#include "sensCore/oxSensCoreTokens.h"
#include "sensCore/processing/oxPixelChannel.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"

// The flipped array belongs to this object alone and is never shared. m_flippedLength is its
// allocated size in bytes, which can be larger than byteCount() when a smaller image reuses it.
OxImage::OxImage() : m_flipped(nullptr), m_flippedLength(0), m_needToCopyFromFlipped(false) {}

// Delegates first, so that the flipped members are set even when the sizes are refused. The check
// has to come before the product width * height, which is formed in 32 bits.
OxImage::OxImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
                 unsigned int height)
    : OxImage() {
  // Refused sizes leave an empty image.
  if (!sizesFit("OxImage::OxImage", multibytesPerValue, bitsPerSubbyteValue, width, height)) return;
  m_imageWidth.setValue(width);
  m_imageHeight.setValue(height);
  OxSensorData::init(multibytesPerValue, bitsPerSubbyteValue, width * height, 0);
}

// A flipped array is taken over only while it holds the newer pixels. In the other case the base
// copy already has everything and the new image starts without a flipped array.
OxImage::OxImage(OxImage const& other)
    : OxSensorData(other),
      m_imageWidth(other.m_imageWidth),
      m_imageHeight(other.m_imageHeight),
      m_comments(other.m_comments),
      m_valueGroups(other.m_valueGroups),
      m_flipped(nullptr),
      m_flippedLength(0),
      m_needToCopyFromFlipped(false) {
  if (other.m_needToCopyFromFlipped) {
    // copyContent takes its length from byteCount(), which is valid here because the base and both
    // dimensions were initialised above. The null destination makes it allocate.
    copyContent(other.m_flipped, m_flipped, &m_flippedLength);
    m_needToCopyFromFlipped = true;
  }
}

OxImage& OxImage::operator=(OxImage const& other) {
  if (this == &other) return *this;
  // Sizes and base data are taken over before the flipped array is touched: byteCount() below must
  // already give the size of the new content, or too few bytes would be allocated and copied.
  m_imageWidth = other.m_imageWidth;
  m_imageHeight = other.m_imageHeight;
  m_comments = other.m_comments;
  m_valueGroups = other.m_valueGroups;
  OxSensorData::operator=(other);
  // With the flag taken over, a flipped array the other lacks must not
  // stay behind: the next refresh would turn it into the pixels.
  if (other.m_needToCopyFromFlipped && other.m_flipped)
    copyContent(other.m_flipped, m_flipped, &m_flippedLength);
  else if (other.m_needToCopyFromFlipped || m_flippedLength < byteCount())
    deleteFlipped();
  m_needToCopyFromFlipped = other.m_needToCopyFromFlipped;
  return *this;
}

OxImage::~OxImage() { deleteFlipped(); }

OxToken OxImage::classToken() { return OxSensorCore::OxImageToken; }

OxToken OxImage::token() const { return classToken(); }

// A small sample with one byte and one bit per pixel. At 20 pixels a row the two bytes set are
// those of values 2 * 20 + 2 = 42 and 3 * 20 + 3 = 63.
OxImage OxImage::testObject() {
  OxImage image(1, 1, 20, 20);
  image.setMultibyteValue(2, 2, 0, 55);
  image.setMultibyteValue(3, 3, 0, 155);
  image.setComments("Test Comments");
  return image;
}

OxImage OxImage::testObject2() {
  unsigned int const width = 256;
  unsigned int const height = 128;
  OxImage image(4, 0, width, height);
  unsigned char* const bytes = image.multibytePointer();
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x) {
      // Rounding down to multiples of 8 gives each 8 x 8 block one colour. Pixel (13, 9) has bx =
      // 8 and by = 8, hence the bytes 8, 3696 % 251 + 5 = 187 and 3840 % 251 + 5 = 80.
      unsigned int const bx = x - x % 8;
      unsigned int const by = y - y % 8;
      unsigned char* const pixel = bytes + 4u * (x + y * width);
      pixel[0] = static_cast<unsigned char>(bx);
      // The remainder is at most 250, so adding 5 gives 5 to 255 and the cast to a byte loses
      // nothing.
      pixel[1] = static_cast<unsigned char>((229u * bx + 233u * by) % 251u + 5u);
      pixel[2] = static_cast<unsigned char>((239u * bx + 241u * by) % 251u + 5u);
      pixel[3] = 255;
    }
  return image;
}

OxXmlObject* OxImage::clone() const { return new OxImage(*this); }

OxXmlObject* OxImage::newObject() const { return new OxImage(); }

// The exact type is compared, so an object of a derived class is not equal to a plain image. The
// static_cast relies on that test, and the null test must come first because typeid dereferences
// the pointer.
bool OxImage::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxImage const*>(other);
}

// The flipped array and its flag are not registered, so they are no components of the XML element.
// That is why write refreshes the pixels first and read drops the flag afterwards.
void OxImage::registerComponents() {
  registerSizes(false);
  registerComponent(OxSensorCore::OxImageWidthToken, &m_imageWidth);
  registerComponent(OxSensorCore::OxImageHeightToken, &m_imageHeight);
  registerComponent(OxSensorCore::OxCommentsToken, &m_comments);
  registerComponent(OxSensorCore::OxValueGroupsToken, &m_valueGroups);
}

// Sizes and plain members

unsigned int OxImage::byteCount() const { return multibytesPerValue() * imageWidth() * imageHeight(); }

unsigned int OxImage::numValues() const { return imageWidth() * imageHeight(); }

unsigned int OxImage::numChannelValues() const { return numValues() * multibytesPerValue(); }

unsigned int OxImage::numColumns() const { return imageWidth(); }

unsigned int OxImage::imageWidth() const { return m_imageWidth.value(); }

unsigned int OxImage::imageHeight() const { return m_imageHeight.value(); }

std::string const& OxImage::comments() const { return m_comments.value(); }

void OxImage::setComments(std::string const& comments) { m_comments.setValue(comments); }

OxXmlVectorType<OxXmlBasicType<unsigned int> > const& OxImage::valueGroups() const { return m_valueGroups; }

void OxImage::setValueGroups(OxXmlVectorType<OxXmlBasicType<unsigned int> > const& groups) {
  m_valueGroups = groups;
}

// Pixel access

bool OxImage::valueIndex(unsigned int x, unsigned int y, unsigned int& index) const {
  // Row-major index: in an image 20 pixels wide, (3, 3) gives 3 * 20 + 3 = 63. The sum is formed
  // in 64 bits so that it can be compared before it is narrowed. x is not held against the width
  // here; containsPixel does that.
  std::uint64_t const i = std::uint64_t(y) * imageWidth() + x;
  // An index past 32 bits lies past any array; wrapping it would reach a real pixel.
  if (i > 0xffffffffu) return false;
  index = static_cast<unsigned int>(i);
  return true;
}

unsigned char OxImage::multibyteValue(unsigned int x, unsigned int y, unsigned int channel) const {
  copyFromFlippedIfNeeded();
  unsigned int index = 0;
  if (!valueIndex(x, y, index)) return 0;
  return OxSensorData::multibyteValue(index, channel);
}

unsigned char OxImage::multibyteValue(OxPixel const& pixel, unsigned int channel) const {
  return multibyteValue(pixel.x(), pixel.y(), channel);
}

bool OxImage::setMultibyteValue(unsigned int x, unsigned int y, unsigned int channel, unsigned char value) {
  // The refresh must precede the write. With the flag still set, the next accessor would copy the
  // flipped rows over the byte just stored.
  copyFromFlippedIfNeeded();
  unsigned int index = 0;
  if (!valueIndex(x, y, index)) return false;
  return OxSensorData::setMultibyteValue(index, channel, value);
}

bool OxImage::setMultibyteValue(OxPixel const& pixel, unsigned int channel, unsigned char value) {
  return setMultibyteValue(pixel.x(), pixel.y(), channel, value);
}

// Value i goes to channel i. The first refused channel ends the loop, and the channels before it
// keep their new values.
bool OxImage::setMultibyteValues(OxPixel const& pixel, std::vector<unsigned char> const& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!setMultibyteValue(pixel.x(), pixel.y(), static_cast<unsigned int>(i), values[i])) return false;
  return true;
}

bool OxImage::set3ByteValue(unsigned int const& x, unsigned int const& y, unsigned char const& red,
                            unsigned char const& green, unsigned char const& blue) {
  // Tested before the first write, so an image with one or two channels is refused as a whole and
  // not left with red changed alone.
  if (multibytesPerValue() < 3) return false;
  return setMultibyteValue(x, y, 0, red) && setMultibyteValue(x, y, 1, green) &&
         setMultibyteValue(x, y, 2, blue);
}

// The flipped array holds only the byte channels, so the bit accessors read and write the base
// array without a refresh.
bool OxImage::subbyteBit(unsigned int x, unsigned int y, unsigned int bit) const {
  unsigned int index = 0;
  if (!valueIndex(x, y, index)) return false;
  return OxSensorData::subbyteBit(index, bit);
}

bool OxImage::subbyteBit(OxPixel const& pixel, unsigned int bit) const {
  return subbyteBit(pixel.x(), pixel.y(), bit);
}

bool OxImage::setSubbyteBit(unsigned int x, unsigned int y, unsigned int bit, bool on) {
  unsigned int index = 0;
  if (!valueIndex(x, y, index)) return false;
  return OxSensorData::setSubbyteBit(index, bit, on);
}

bool OxImage::setSubbyteBit(OxPixel const& pixel, unsigned int bit, bool on) {
  return setSubbyteBit(pixel.x(), pixel.y(), bit, on);
}

// The constant accessor may still change the arrays through the refresh, but it does not separate
// this image from others that share them. Prefer it for reading.
unsigned char const* OxImage::multibytePointer() const {
  copyFromFlippedIfNeeded();
  return OxSensorData::multibytePointer();
}

// The writable accessor gives this image arrays of its own if they were shared, so writes do not
// show in copies. Fetch the pointer again after a call that can replace the arrays, such as
// initImage or convertSelfToRGB.
unsigned char* OxImage::multibytePointer() {
  copyFromFlippedIfNeeded();
  return OxSensorData::multibytePointer();
}

// Whole-image operations

void OxImage::deleteFlipped() {
  // The flag is left as it is. A caller must set it to match, since a set flag without a flipped
  // array makes the refresh fail.
  delete[] m_flipped;
  m_flipped = nullptr;
  m_flippedLength = 0;
}

// Call this after the sizes have changed, with the byte count from before. A flipped array of
// another size is dropped; one of equal size stays as reusable memory, and its old rows do no harm
// because the flag is cleared.
void OxImage::newContent(unsigned int oldByteCount) {
  if (byteCount() != oldByteCount) deleteFlipped();
  m_needToCopyFromFlipped = false;
}

bool OxImage::initImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
                        unsigned int height, unsigned char fill) {
  if (!sizesFit("OxImage::initImage", multibytesPerValue, bitsPerSubbyteValue, width, height)) return false;
  // Taken before the dimensions change, because newContent compares it with the count after the
  // change.
  unsigned int const oldByteCount = byteCount();
  // The arrays are set up anew when any size differs, when the newer pixels are in the flipped
  // array, or when there are no bytes yet. Both dimensions are compared and not their product: 10
  // x 20 and 20 x 10 hold 200 values each but have different rows.
  if (multibytesPerValue != this->multibytesPerValue() ||
      bitsPerSubbyteValue != this->bitsPerSubbyteValue() || width != imageWidth() ||
      height != imageHeight() || m_needToCopyFromFlipped || !hasMultibyteArray()) {
    m_imageWidth.setValue(width);
    m_imageHeight.setValue(height);
    OxSensorData::init(multibytesPerValue, bitsPerSubbyteValue, width * height, fill);
    newContent(oldByteCount);
  } else {
    OxSensorData::init(fill);
  }
  m_needToCopyFromFlipped = false;
  return true;
}

bool OxImage::zeroImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
                        unsigned int height) {
  if (!sizesFit("OxImage::zeroImage", multibytesPerValue, bitsPerSubbyteValue, width, height)) return false;
  return initImage(multibytesPerValue, bitsPerSubbyteValue, width, height, 0);
}

// Keeps the sizes and replaces the content. With the flag set, initImage takes its full path,
// because the flag is one of its conditions, and the waiting flipped rows are discarded.
bool OxImage::setTo(unsigned char value) {
  // With the flag set the pixels live in the flipped array, so even an image
  // without arrays of its own has content to replace.
  if (m_needToCopyFromFlipped)
    return initImage(multibytesPerValue(), bitsPerSubbyteValue(), imageWidth(), imageHeight(), value);
  // Shared arrays are replaced by fresh ones, a sole holder's filled in place.
  OxSensorData::init(value);
  m_needToCopyFromFlipped = false;
  return true;
}

bool OxImage::zero() { return setTo(0); }

// Changes the layout of a value while the dimensions stay. An image of 20 x 20 pixels accepts only
// 400 values here; initImage is the call that changes the dimensions.
bool OxImage::init(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int numValues,
                   unsigned char fill) {
  // The arrays are sized by the dimensions: a count that differs from them
  // would be stored beside pixels it does not describe.
  if (numValues != std::uint64_t(imageWidth()) * imageHeight()) {
    Ox::Print::instance().write(4, "OxImage::init(): %u values do not fill the %u x %u pixels of the image\n",
                                numValues, imageWidth(), imageHeight());
    return false;
  }
  if (!sizesFit("OxImage::init", multibytesPerValue, bitsPerSubbyteValue, imageWidth(), imageHeight()))
    return false;
  unsigned int const oldByteCount = byteCount();
  OxSensorData::init(multibytesPerValue, bitsPerSubbyteValue, numValues, fill);
  newContent(oldByteCount);
  return true;
}

// A bare count has no rows, so the image becomes a single row: 400 values give 400 x 1 pixels,
// whatever shape it had before.
bool OxImage::zero(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                   unsigned int numValues) {
  if (!sizesFit("OxImage::zero", multibytesPerValue, bitsPerSubbyteValue, numValues, 1)) return false;
  unsigned int const oldByteCount = byteCount();
  m_imageWidth.setValue(numValues);
  m_imageHeight.setValue(1);
  OxSensorData::zero(multibytesPerValue, bitsPerSubbyteValue, numValues);
  newContent(oldByteCount);
  return true;
}

// Like zero with a count, this makes one row of numValues pixels. Use setImage to give the same
// bytes a width and a height.
bool OxImage::set(std::vector<unsigned char> const& bytes, std::vector<unsigned char> const& bits,
                  unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int numValues) {
  if (!sizesFit("OxImage::set", multibytesPerValue, bitsPerSubbyteValue, numValues, 1)) return false;
  unsigned int const oldByteCount = byteCount();
  m_imageWidth.setValue(numValues);
  m_imageHeight.setValue(1);
  OxSensorData::set(bytes, bits, multibytesPerValue, bitsPerSubbyteValue, numValues);
  newContent(oldByteCount);
  return true;
}

bool OxImage::setImage(std::vector<unsigned char> const& bytes, std::vector<unsigned char> const& bits,
                       unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
                       unsigned int height) {
  if (!sizesFit("OxImage::setImage", multibytesPerValue, bitsPerSubbyteValue, width, height)) return false;
  unsigned int const oldByteCount = byteCount();
  m_imageWidth.setValue(width);
  m_imageHeight.setValue(height);
  OxSensorData::set(bytes, bits, multibytesPerValue, bitsPerSubbyteValue, width * height);
  newContent(oldByteCount);
  return true;
}

// Takes over sizes, arrays and flipped content but neither comments nor value groups. Unlike
// assignment, it copies an existing flipped array even when the flag is clear.
bool OxImage::copyDataFrom(OxImage const& other) {
  if (&other == this) return true;
  // The dimensions and the base data must be in place before copyContent, which measures the
  // flipped array by this image's byteCount().
  m_imageWidth.setValue(other.imageWidth());
  m_imageHeight.setValue(other.imageHeight());
  OxSensorData::copyDataFrom(static_cast<OxSensorData const&>(other));
  if (other.m_flipped)
    copyContent(other.m_flipped, m_flipped, &m_flippedLength);
  else if (other.m_needToCopyFromFlipped || m_flippedLength < byteCount())
    deleteFlipped();
  m_needToCopyFromFlipped = other.m_needToCopyFromFlipped;
  return true;
}

// Brings the image to three bytes per pixel: one channel is repeated three times, two channels get
// a zero third, and of four or more the first three are kept. The new bytes are built in full
// before they replace the old ones, so a refusal by the caps leaves the image as it was.
bool OxImage::convertSelfToRGB() {
  copyFromFlippedIfNeeded();
  unsigned int const from = multibytesPerValue();
  if (from == 3) {
    // The layout already fits, but callers may go on to write, so the image still gets arrays of
    // its own here.
    aboutToModify();
    return true;
  }
  // An image without bytes may declare any size: its RGB bytes are new.
  if (!OxSensCoreLimits::conversionWithinCaps("OxImage::convertSelfToRGB", 3, imageWidth(), imageHeight()))
    return false;
  std::size_t const pixels = numValues();
  // Read through the constant accessor: the bytes are replaced, so copies
  // that share them keep them without this image taking a copy first.
  unsigned char const* const in = static_cast<OxSensorData const&>(*this).multibytePointer();
  // Counts the pixels whose bytes are all present. With 4 bytes each, 10 pixels and an array of 38
  // bytes, 38 / 4 = 9 pixels are converted and the tenth becomes black. Without channels the
  // division is skipped and the count is 0.
  std::size_t const available = hasMultibyteArray() ? multibyteArrayLength() : 0;
  // Pixels past a short array (and every pixel without bytes) become black.
  std::size_t const complete = from == 0 ? 0 : std::min(pixels, available / from);
  unsigned char* const rgb = new unsigned char[pixels * 3u];
  unsigned char* out = rgb;
  if (from == 1) {
    OxPixelChannel::spread(in, complete, out);
    out += 3 * complete;
  } else if (from == 2) {
    for (std::size_t i = 0; i < complete; ++i, out += 3) {
      out[0] = in[2 * i];
      out[1] = in[2 * i + 1];
      out[2] = 0;
    }
  } else {
    for (std::size_t i = 0; i < complete; ++i, out += 3) std::memcpy(out, in + i * from, 3);
  }
  // out now points behind the last converted pixel in each branch, so this clears exactly the rest
  // of the new array.
  std::memset(out, 0, (pixels - complete) * 3u);
  unsigned int const oldByteCount = byteCount();
  // Other holders keep the old bytes.
  adoptMultibyteArray(rgb, static_cast<unsigned int>(pixels * 3u));
  // Follows the adoption so that sizes and array agree again. The old byte count had to be read
  // earlier: a grey image of 125 x 127 goes from 15875 bytes to 47625, which is what makes the
  // flipped array obsolete.
  setSizes(3, bitsPerSubbyteValue(), static_cast<unsigned int>(pixels));
  // The flipped copy holds the old layout.
  if (byteCount() != oldByteCount) deleteFlipped();
  return true;
}

// Works byte by byte on images of equal dimensions and channels. The result gets no bits per
// value, even if the operands have some.
bool OxImage::subtract(OxImage const& other, OxImage& result) const {
  if (imageWidth() != other.imageWidth() || imageHeight() != other.imageHeight() ||
      multibytesPerValue() != other.multibytesPerValue())
    return false;
  unsigned int const n = byteCount();
  unsigned char const* const a = multibytePointer();
  unsigned char const* const b = other.multibytePointer();
  if (n > 0 && (!a || !b || multibyteArrayLength() < n || other.multibyteArrayLength() < n)) return false;
  // Built aside, since the result may be one of the operands.
  std::unique_ptr<unsigned char[]> difference(new unsigned char[n]);
  // Negative differences are held at 0, since a byte would wrap: 200 - 55 gives 145, and 55 - 200
  // gives 0 and not 111.
  for (unsigned int k = 0; k < n; ++k)
    difference[k] = a[k] >= b[k] ? static_cast<unsigned char>(a[k] - b[k]) : static_cast<unsigned char>(0);
  result.zeroImage(multibytesPerValue(), 0, imageWidth(), imageHeight());
  if (n > 0) std::memcpy(result.multibytePointer(), difference.get(), n);
  return true;
}

// Compares byte channels only; bits, comments and value groups do not count. It may refresh the
// pixels of both images on the way.
bool OxImage::approxEq(OxImage const& other, double tolerance) {
  if (imageWidth() != other.imageWidth() || imageHeight() != other.imageHeight()) return false;
  // Bytes at the same index mean different things in different layouts.
  if (multibytesPerValue() != other.multibytesPerValue()) return false;
  copyFromFlippedIfNeeded();
  other.copyFromFlippedIfNeeded();
  auto const within = [tolerance](unsigned char const* a, unsigned char const* b, unsigned int n) {
    for (unsigned int k = 0; k < n; ++k) {
      double const d = std::fabs(static_cast<double>(a[k]) - static_cast<double>(b[k]));
      // Written as a negated comparison so that a tolerance that is not a number fails for every
      // byte pair and does not pass.
      if (!(d <= tolerance)) return false;
    }
    return true;
  };
  unsigned int const n = byteCount();
  if (hasMultibyteArray() && other.hasMultibyteArray()) {
    if (multibyteArrayLength() < n || other.multibyteArrayLength() < n) return false;
    return within(OxSensorData::multibytePointer(), other.OxSensorData::multibytePointer(), n);
  }
  if (m_flipped) return other.m_flipped && within(m_flipped, other.m_flipped, n);
  return other.m_flipped == nullptr;
}

// Compares the stored state without refreshing it. Two images that show the same pixels are
// therefore unequal when only one of them has a flipped array or when their flags differ.
bool OxImage::operator==(OxImage const& other) const {
  if (!OxXmlCompoundType::operator==(other)) return false;
  if (multibytesPerValue() != other.multibytesPerValue() ||
      bitsPerSubbyteValue() != other.bitsPerSubbyteValue() ||
      OxSensorData::numValues() != other.OxSensorData::numValues())
    return false;
  if (imageWidth() != other.imageWidth() || imageHeight() != other.imageHeight() ||
      m_comments != other.m_comments || m_valueGroups != other.m_valueGroups)
    return false;
  unsigned int const n = multibyteArraySize();
  if (hasMultibyteArray() && other.hasMultibyteArray()) {
    // Both arrays must reach the size the layout asks for, or memcmp would read past the shorter
    // one.
    if (multibyteArrayLength() < n || other.multibyteArrayLength() < n) return false;
    if (n && std::memcmp(OxSensorData::multibytePointer(), other.OxSensorData::multibytePointer(), n) != 0)
      return false;
  }
  unsigned char const* const bits = OxSensorData::subbytePointer();
  unsigned char const* const otherBits = other.OxSensorData::subbytePointer();
  if ((bits == nullptr) != (otherBits == nullptr)) return false;
  unsigned int const bitBytes = subbyteArraySize();
  if (bits && bitBytes) {
    if (subbyteArrayLength() < bitBytes || other.subbyteArrayLength() < bitBytes) return false;
    if (std::memcmp(bits, otherBits, bitBytes) != 0) return false;
  }
  if ((m_flipped == nullptr) != (other.m_flipped == nullptr)) return false;
  if (m_flipped && byteCount() && std::memcmp(m_flipped, other.m_flipped, byteCount()) != 0) return false;
  return m_needToCopyFromFlipped == other.m_needToCopyFromFlipped;
}

// Regions

bool OxImage::containsPixel(OxPixel const& pixel) const {
  return pixel.x() < imageWidth() && pixel.y() < imageHeight();
}

// Points are continuous coordinates, so the far edge belongs to the image: with a width of 20, x =
// 20.0 is inside, while the pixel column 20 is not.
bool OxImage::containsImagePoint(OxImagePoint const& point) const {
  return point.x() >= 0.0 && point.x() <= static_cast<double>(imageWidth()) && point.y() >= 0.0 &&
         point.y() <= static_cast<double>(imageHeight());
}

// Looks at the two corners only. Whether they are in the right order is left to the caller, and
// getSubimage tests it separately.
bool OxImage::containsBlock(OxImageBlock const& block) const {
  return containsPixel(block.topLeft()) && containsPixel(block.bottomRight());
}

bool OxImage::containsRectangle(OxImageRectangle const& rectangle) const {
  return containsImagePoint(rectangle.topLeft()) && containsImagePoint(rectangle.bottomRight());
}

// Classifies a pixel by its place on the border. Corners are 1 top left, 0 top right, 2 bottom
// left and 3 bottom right; edges are 6 left, 4 right, 5 top and 7 bottom; 8 is the interior and 9
// lies outside. In a 32 x 32 image (31, 5) gives 4.
unsigned int OxImage::pixelType(OxPixel const& pixel) const {
  unsigned int const x = pixel.x();
  unsigned int const y = pixel.y();
  unsigned int const w = imageWidth();
  unsigned int const h = imageHeight();
  if (x >= w || y >= h) return 9;
  // The left column is tested before the right one, so in an image one pixel wide every pixel
  // counts as left. The top row likewise wins over the bottom one when the height is 1.
  if (x == 0) return y == 0 ? 1 : (y == h - 1 ? 2 : 6);
  if (x == w - 1) return y == 0 ? 0 : (y == h - 1 ? 3 : 4);
  return y == 0 ? 5 : (y == h - 1 ? 7 : 8);
}

bool OxImage::getSubimage(OxImageBlock const& block, OxImage& target) const {
  // Reversed corners would give a wrapped width of billions of pixels.
  if (!containsBlock(block) || block.bottomRight().x() < block.topLeft().x() ||
      block.bottomRight().y() < block.topLeft().y())
    return false;
  // Resizing the target would destroy the pixels still to be read, so the part is cut into a
  // separate image first and then pasted back at the origin.
  if (&target == this) {
    OxImage part;
    if (!getSubimage(block, part)) return false;
    target.zeroImage(part.multibytesPerValue(), part.bitsPerSubbyteValue(), part.imageWidth(),
                     part.imageHeight());
    return target.setSubimage(OxPixel(0, 0), part);
  }
  unsigned char const* const source = multibytePointer();
  if (byteCount() > 0 && (!source || multibyteArrayLength() < byteCount())) return false;
  unsigned int const width = block.width();
  unsigned int const height = block.height();
  // A target that shares its arrays with this image is given fresh ones here, so the source
  // pointer fetched above stays valid.
  target.prepareCopyTarget(multibytesPerValue(), bitsPerSubbyteValue(), width, height);
  unsigned char* const out = target.multibytePointer();
  std::size_t const row = std::size_t(width) * multibytesPerValue();
  std::size_t const stride = std::size_t(imageWidth()) * multibytesPerValue();
  // First byte of the block. For a block starting at (5, 7) in an image 256 wide with 4 channels,
  // the stride is 1024 and the offset 7 * 1024 + 5 * 4 = 7188. Each further row is one full stride
  // on, while the target rows lie close together.
  unsigned char const* in = source + std::size_t(block.topLeft().y()) * stride +
                            std::size_t(block.topLeft().x()) * multibytesPerValue();
  for (unsigned int i = 0; i < height && row > 0; ++i, in += stride) OxRowCopy::copy(out + i * row, in, row);
  return true;
}

// Gives this image the wanted layout for a caller that then overwrites every byte. On the reuse
// path the old bytes remain, so a partial copy would leave old pixels visible.
void OxImage::prepareCopyTarget(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                                unsigned int width, unsigned int height) {
  // Reuse needs arrays that no other image shares, since writing into them would change that image
  // too, and they must be long enough for both bytes and bits.
  bool const reusable = multibytesPerValue == this->multibytesPerValue() &&
                        bitsPerSubbyteValue == this->bitsPerSubbyteValue() && width == imageWidth() &&
                        height == imageHeight() && !m_needToCopyFromFlipped && hasMultibyteArray() &&
                        !sharesArrays() && multibyteArrayLength() >= byteCount() &&
                        subbyteArrayLength() >= subbyteArraySize();
  if (!reusable) {
    zeroImage(multibytesPerValue, bitsPerSubbyteValue, width, height);
    return;
  }
  // What zeroImage leaves, but the bytes the copy overwrites are not filled first.
  unsigned char* const bits = OxSensorData::subbytePointer();
  if (bits) std::memset(bits, 0, subbyteArraySize());
}

// Finds the block an image of the given size covers at topLeft, or refuses it when any part would
// stick out; nothing is clipped.
bool OxImage::placedBlock(OxPixel const& topLeft, unsigned int width, unsigned int height,
                          OxImageBlock& block) const {
  // An empty image has no last pixel, so there is no bottom right corner to compute.
  if (width == 0 || height == 0) return false;
  // The sum is formed in 64 bits so that a large offset cannot wrap back into the image. With a
  // side of 120 and a patch of 20, an offset of 100 ends at 119 and fits, while 101 ends at 120
  // and is refused.
  std::uint64_t const right = std::uint64_t(topLeft.x()) + width - 1;
  std::uint64_t const bottom = std::uint64_t(topLeft.y()) + height - 1;
  if (right >= imageWidth() || bottom >= imageHeight()) return false;
  block.set(topLeft, OxPixel(static_cast<unsigned int>(right), static_cast<unsigned int>(bottom)));
  return containsBlock(block);
}

// Expects a closely packed source with the same channels as this image. It checks nothing itself:
// both callers first test the placement and the length of both arrays.
void OxImage::pasteRows(unsigned char const* source, unsigned int x, unsigned int y, unsigned int width,
                        unsigned int height) {
  unsigned char* const out = multibytePointer();
  std::size_t const row = std::size_t(width) * multibytesPerValue();
  std::size_t const stride = std::size_t(imageWidth()) * multibytesPerValue();
  std::size_t const left = std::size_t(x) * multibytesPerValue();
  // memmove: an image pasted onto itself overlaps.
  for (unsigned int i = 0; i < height && row > 0; ++i)
    std::memmove(out + (y + std::size_t(i)) * stride + left, source + i * row, row);
}

bool OxImage::setSubimage(OxPixel const& topLeft, OxImage const& source) {
  OxImageBlock block;
  if (source.multibytesPerValue() != multibytesPerValue()) return false;
  if (!placedBlock(topLeft, source.imageWidth(), source.imageHeight(), block)) return false;
  // This image first: un-sharing it leaves a source that shares its data intact.
  unsigned char* const out = multibytePointer();
  unsigned char const* const in = source.multibytePointer();
  if (!out || !in || multibyteArrayLength() < byteCount() ||
      source.multibyteArrayLength() < source.byteCount())
    return false;
  pasteRows(in, topLeft.x(), topLeft.y(), source.imageWidth(), source.imageHeight());
  return true;
}

// Differs from setSubimage in taking a source that is not constant, so the source's bytes come
// from the writable accessor and the source may stop sharing its arrays.
bool OxImage::insertImage(OxImage& source, OxPixel const& topLeft) {
  OxImageBlock block;
  if (source.multibytesPerValue() != multibytesPerValue()) return false;
  if (!placedBlock(topLeft, source.imageWidth(), source.imageHeight(), block)) return false;
  unsigned char* const out = multibytePointer();
  unsigned char const* const in = source.multibytePointer();
  if (!out || !in || multibyteArrayLength() < byteCount() ||
      source.multibyteArrayLength() < source.byteCount())
    return false;
  pasteRows(in, topLeft.x(), topLeft.y(), source.imageWidth(), source.imageHeight());
  return true;
}

// The flipped copy

bool OxImage::copyFromOrToFlipped(bool toImage) {
  // Both directions send row r to row height - 1 - r; with three rows, 0 goes to 2, 1 stays and 2
  // goes to 0. The byte order within a row is kept.
  unsigned int const n = byteCount();
  std::size_t const row = std::size_t(imageWidth()) * multibytesPerValue();
  unsigned int const height = imageHeight();
  if (toImage) {
    if (!m_flipped || m_flippedLength < n) return false;
    // Images still sharing the stale array keep it.
    aboutToModify();
    // Fresh zeroed arrays of the current sizes; the flag is the caller's.
    if (!hasMultibyteArray() || multibyteArrayLength() < n)
      OxSensorData::init(multibytesPerValue(), bitsPerSubbyteValue(), numValues(), 0);
    unsigned char* const out = OxSensorData::multibytePointer();
    for (unsigned int r = 0; r < height && row > 0; ++r)
      OxRowCopy::copy(out + (height - 1u - r) * row, m_flipped + r * row, row);
    return true;
  }
  // Without a complete source nothing is changed, so the flag and an existing flipped array keep
  // their state.
  if (!hasMultibyteArray() || multibyteArrayLength() < n) return false;
  if (!m_flipped || m_flippedLength < n) {
    deleteFlipped();
    m_flipped = new unsigned char[n];
    m_flippedLength = n;
  }
  // From here on the flipped array counts as the newer one. The next byte accessor copies it back,
  // and so picks up what the caller has written to it meanwhile.
  m_needToCopyFromFlipped = true;
  unsigned char const* const in = OxSensorData::multibytePointer();
  for (unsigned int r = 0; r < height && row > 0; ++r)
    OxRowCopy::copy(m_flipped + (height - 1u - r) * row, in + r * row, row);
  return true;
}

bool OxImage::copyFromFlippedIfNeeded() const {
  if (!m_needToCopyFromFlipped) return true;
  // The refresh changes only what the constant accessors may change: the
  // arrays and the flag.
  if (!const_cast<OxImage*>(this)->copyFromOrToFlipped(true)) return false;
  // Cleared only after the rows have arrived. If the refresh fails, the flag stays set and a later
  // access tries again.
  m_needToCopyFromFlipped = false;
  return true;
}

// Handing out a writable pointer counts as a change, so the flag is set on each call. After a
// refresh, call this again before writing more, because writes through an old pointer do not set
// the flag. The result is null when no flipped array exists.
unsigned char* OxImage::flippedMultibytePointer() {
  m_needToCopyFromFlipped = true;
  return m_flipped;
}

unsigned char const* OxImage::flippedMultibytePointer() const { return m_flipped; }

bool OxImage::needToCopyFromFlipped() const { return m_needToCopyFromFlipped; }

// Copies byteCount() bytes of this image, so the sizes must be set beforehand and the source must
// hold that many. The destination is reallocated only when it is absent or its known length is too
// short; without a length, the caller vouches for its size.
bool OxImage::copyContent(unsigned char const* source, unsigned char*& destination, unsigned int* length) {
  if (!source) return false;
  unsigned int const n = byteCount();
  if (!destination || (length && *length < n)) {
    delete[] destination;
    destination = new unsigned char[n];
    if (length) *length = n;
  }
  if (n) std::memcpy(destination, source, n);
  return true;
}

// Prepares the flipped array to be filled by the caller. The base arrays are not resized here; the
// flag makes the next refresh do that if they are too short.
bool OxImage::initFlippedImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                               unsigned int width, unsigned int height, unsigned char fill) {
  if (!sizesFit("OxImage::initFlippedImage", multibytesPerValue, bitsPerSubbyteValue, width, height))
    return false;
  m_imageWidth.setValue(width);
  m_imageHeight.setValue(height);
  setSizes(multibytesPerValue, bitsPerSubbyteValue, width * height);
  unsigned int const n = byteCount();
  // The array only grows. After 512 x 512 pixels of 4 bytes, 1048576 in all, a request for 128 x
  // 128 needs 65536 and reuses the memory, with m_flippedLength staying at the larger figure.
  if (m_flippedLength < n || !m_flipped) {
    // The own arrays no longer fit; the next refresh re-makes them. Other
    // holders keep theirs.
    removeReference();
    deleteFlipped();
    m_flipped = new unsigned char[n];
    m_flippedLength = n;
  }
  if (n) std::memset(m_flipped, fill, n);
  m_needToCopyFromFlipped = true;
  return true;
}

bool OxImage::zeroFlippedImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                               unsigned int width, unsigned int height) {
  if (!sizesFit("OxImage::zeroFlippedImage", multibytesPerValue, bitsPerSubbyteValue, width, height))
    return false;
  return initFlippedImage(multibytesPerValue, bitsPerSubbyteValue, width, height, 0);
}

// XML

bool OxImage::readSizesAcceptable(std::uint64_t& values) const {
  // Each side is held against the cap before anything is multiplied. On refusal a message is
  // printed and values is left untouched.
  std::uint32_t const side = OxSensCoreLimits::maxImageSide();
  if (imageWidth() > side || imageHeight() > side) {
    Ox::Print::instance().write(4,
                                "OxImage::read(): an image of %u x %u pixels exceeds the cap of %u a side\n",
                                imageWidth(), imageHeight(), side);
    return false;
  }
  // Widened before the multiplication, so the count is exact even for sides whose product exceeds
  // 32 bits.
  values = std::uint64_t(imageWidth()) * imageHeight();
  return true;
}

// Dimensions and base sizes go to zero together, so that the value count keeps matching width
// times height.
void OxImage::clearSizes() {
  OxSensorData::clearSizes();
  m_imageWidth.setValue(0);
  m_imageHeight.setValue(0);
}

bool OxImage::read(OxXmlReader& reader) {
  // Must be taken before reading, which replaces the registered width and height.
  unsigned int const oldByteCount = byteCount();
  bool const result = OxSensorData::read(reader);
  // The value count is derived from the dimensions just read, so that the two agree. This step and
  // newContent run even when reading failed.
  setSizes(multibytesPerValue(), bitsPerSubbyteValue(), imageWidth() * imageHeight());
  newContent(oldByteCount);
  return result;
}

// The base class writes its own arrays, so rows waiting in the flipped array have to be brought
// back first or old pixels would be written.
bool OxImage::write(OxXmlWriter& writer) const {
  copyFromFlippedIfNeeded();
  return OxSensorData::write(writer);
}

bool OxImage::selfTest() const {
  OxImage const sample = testObject();
  OxImage back;
  bool result = OxXml::writeAndReadLiterally(sample, back, OxXml::selfTestPath("OxImage.xml"),
                                             OxSensorCore::OxImageToken) &&
                back == sample;
  if (!result)
    Ox::Print::instance().write(4, "OxImage::selfTest failed during writing and reading object.\n");
  OxImage assigned;
  assigned = sample;
  if (!(assigned == sample)) {
    Ox::Print::instance().write(4, "OxImage::selfTest failed during assignment.\n");
    result = false;
  }
  OxImage const copy(sample);
  if (!(copy == sample)) {
    Ox::Print::instance().write(4, "OxImage::selfTest failed with copy constructor.\n");
    result = false;
  }
  OxImage image;
  // On an empty image (1, 2) maps to index 2 * 0 + 1 = 1, with no pixel behind it. Both overloads
  // must treat this alike and leave equal images.
  image.setMultibyteValue(OxPixel(1, 2), 0, 7);
  OxImage other;
  other.setMultibyteValue(1, 2, 0, 7);
  result = image == other && result;

  OxImage square(1, 0, 32, 32);
  struct Type {
    unsigned int x, y, type;
  };
  for (Type const& c : {Type{0, 0, 1}, Type{5, 0, 5}, Type{31, 0, 0}, Type{31, 5, 4}, Type{31, 31, 3},
                        Type{5, 31, 7}, Type{0, 31, 2}, Type{5, 5, 8}, Type{100, 5, 9}})
    result = square.pixelType(OxPixel(c.x, c.y)) == c.type && result;

  OxImage grey(1, 0, 125, 127);
  grey.setMultibyteValue(3, 4, 0, 17);
  // The last pixel, index 126 * 125 + 124 = 15874 of 15875 values, shows that the conversion
  // reaches the end of the array.
  grey.setMultibyteValue(124, 126, 0, 250);
  grey.convertSelfToRGB();
  result = grey.multibytesPerValue() == 3 && result;
  for (unsigned int c = 0; c < 3; ++c)
    result = grey.multibyteValue(3, 4, c) == 17 && grey.multibyteValue(124, 126, c) == 250 && result;

  OxImage target(1, 0, 120, 120);
  OxImage patch(1, 0, 20, 20);
  patch.setTo(100);
  // The patch fits exactly at 100, as 100 + 19 = 119 is the last column. The two refused calls
  // must leave the target unchanged for the count below.
  result = target.insertImage(patch, OxPixel(0, 0)) && target.insertImage(patch, OxPixel(100, 100)) &&
           !target.insertImage(patch, OxPixel(101, 101)) && !target.insertImage(patch, OxPixel(10000, 34)) &&
           result;
  unsigned int hundreds = 0;
  for (unsigned int k = 0; k < target.numChannelValues(); ++k)
    hundreds += target.multibytePointer()[k] == 100;
  // Two patches of 20 x 20 pixels that do not overlap give 2 * 400 = 800 bytes of value 100.
  result = hundreds == 800 && result;

  OxImage shown(4, 0, 128, 128);
  unsigned char* const shownBytes = shown.multibytePointer();
  for (unsigned int k = 3; k < shown.numChannelValues(); k += 4) shownBytes[k] = 255;
  OxSimpleWindow::displayImage(shown, 0.3, "OxSimpleWindow", 0, 0);

  OxImage copied = testObject2();
  copied.copyDataFrom(testObject());
  // copyDataFrom leaves the comments alone, so they are set by hand before the comparison.
  copied.setComments(testObject().comments());
  result = copied == testObject() && result;

  OxImage blocks = testObject2();
  // This copy may share its arrays with blocks. Pasting the part back must restore the same pixels
  // without disturbing it.
  OxImage const original = blocks;
  OxImage part;
  result = blocks.getSubimage(OxImageBlock(OxPixel(5, 7), OxPixel(50, 55)), part) &&
           blocks.setSubimage(OxPixel(5, 7), part) && blocks == original && result;

  OxImage capture;
  // Alternating sizes exercise both growth of the flipped array and its reuse for a smaller image.
  for (int i = 0; i < 30; ++i) {
    capture.zeroFlippedImage(4, 0, 128, 128);
    capture.zeroFlippedImage(4, 0, 512, 512);
  }
  // Fills all 1048576 bytes of the 512 x 512 image. The refresh must then make base arrays of that
  // size, carry over the last byte and clear the flag.
  std::memset(capture.flippedMultibytePointer(), 1, 4u * 512u * 512u);
  result = capture.copyFromFlippedIfNeeded() && capture.multibyteValue(511, 511, 3) == 1 &&
           !capture.needToCopyFromFlipped() && result;
  return result;
}
