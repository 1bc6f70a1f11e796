/*
 * Keeps an image together with its encoded form, Base64 text of a BMP or JPEG, and moves both
 * through XML. Encoding goes from the pixels to a byte string and on to the text, and records the
 * format; decoding goes back the same way and picks the decoder by that format. Pixels and text
 * are not kept in step automatically: after a change to the pixels, encodeImage() must run before
 * write(), which stores the text as it finds it. read() decodes by itself. The bit plane is not
 * part of the encoded picture and travels as a separate XML array.
 */
#include "sensCore/files/oxEncodedImage.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxBase64.h"
#include "sensCore/files/oxBmpFormat.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

namespace {

// The block the self-test objects draw, on as many channels as they have.
void drawTestBlock(OxImage& image) {
  for (unsigned int y = 20; y < 30; ++y)
    for (unsigned int x = 10; x < 20; ++x) {
      // Every value fits a byte: the second channel runs from 100 to 190 across the block, the
      // third from 140 to 176 down it.
      unsigned char const values[4] = {200, static_cast<unsigned char>(100 + 10 * (x - 10)),
                                       static_cast<unsigned char>(4 * y + 60), 0};
      for (unsigned int c = 0; c < image.multibytesPerValue() && c < 4; ++c)
        image.setMultibyteValue(x, y, c, values[c]);
    }
}

}  // namespace

OxEncodedImage::OxEncodedImage() : m_format(static_cast<unsigned short>(BMP)) { registerEnumerations(); }

OxEncodedImage::OxEncodedImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                               unsigned int width, unsigned int height)
    : OxImage(multibytesPerValue, bitsPerSubbyteValue, width, height),
      m_format(static_cast<unsigned short>(BMP)) {
  registerEnumerations();
}

// m_encodedBytes is left out here and in the assignment: it is a working buffer that decodeImage()
// fills again from the text.
OxEncodedImage::OxEncodedImage(OxEncodedImage const& other)
    : OxImage(other), m_encodedText(other.m_encodedText), m_format(other.m_format) {}

OxEncodedImage& OxEncodedImage::operator=(OxEncodedImage const& other) {
  if (this == &other) return *this;
  OxImage::operator=(other);
  m_encodedText = other.m_encodedText;
  m_format = other.m_format;
  return *this;
}

OxEncodedImage::~OxEncodedImage() = default;

OxXmlObject* OxEncodedImage::clone() const { return new OxEncodedImage(*this); }

OxXmlObject* OxEncodedImage::newObject() const { return new OxEncodedImage(); }

bool OxEncodedImage::equality(OxXmlObject const* other) const {
  // Comparing the dynamic types first makes the cast valid and keeps an object of a derived class
  // from equalling a plain one.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEncodedImage const*>(other);
}

bool OxEncodedImage::operator==(OxEncodedImage const& other) const {
  // The text counts as well as the pixels, so two equal pictures differ if only one has been
  // encoded.
  return OxImage::operator==(other) && m_encodedText.value() == other.m_encodedText.value() &&
         m_format.value() == other.m_format.value();
}

bool OxEncodedImage::xmlInit() {
  if (!OxImage::xmlInit()) return false;
  registerEnumerations();
  return true;
}

void OxEncodedImage::registerComponents() {
  // The bit plane is not registered here; write(), writeSchema() and readValueFromSpecialToken()
  // deal with it by hand.
  registerComponent(OxSensorCore::OxBitsPerSubbyteValueToken, bitsPerSubbyteValueMember());
  registerComponent(OxSensorCore::OxImageWidthToken, imageWidthMember());
  registerComponent(OxSensorCore::OxImageHeightToken, imageHeightMember());
  registerComponent(OxSensorCore::OxEncodedImageData, &m_encodedText);
  registerAttributeComponent(OxSensorCore::OxImageFormat, &m_format);
}

void OxEncodedImage::registerEnumerations() {
  m_format.setEnumString(BMP, OxSensorCore::OxBmp);
  m_format.setEnumString(JPEG_COMP, OxSensorCore::OxJpegCompressed);
}

bool OxEncodedImage::encodeImage(IMAGE_FORMAT format) {
  switch (format) {
    case BMP:
      return encodeBmp();
    case JPEG_COMP:
      return encodeJpegComp();
  }
  // Reached only by a value outside the enumeration, since both cases return. Text and format then
  // stay unchanged.
  Ox::Print::instance().write(4, "OxEncodeImage Error: illegal file format option");
  return false;
}

bool OxEncodedImage::decodeImage() {
  unsigned short const format = m_format.value();
  Base64::decode(m_encodedText.value(), m_encodedBytes);
  if (format == BMP || format == JPEG_COMP) {
    // Empty text fails without a message, which lets read() tell an image never encoded from one
    // that cannot be decoded.
    if (m_encodedText.value().empty()) return false;
    return format == BMP ? decodeBmp() : decodeJpegComp();
  }
  Ox::Print::instance().write(4, "OxEncodeImage Error: illegal file format option");
  return false;
}

bool OxEncodedImage::encodeBmp() {
  std::ostringstream out(std::ios::out | std::ios::binary);
  if (!out) return false;
  bool const result = writeBmpBase(out);
  m_encodedText.setValue(Base64::encode(out.str()));
  m_format.setValue(BMP);
  return result;
}

bool OxEncodedImage::writeBmpBase(std::ostream& out) const {
  // OxBmpFormat::write() takes the pixels as they stand, so changes made in the flipped copy have
  // to be brought over first.
  copyFromFlippedIfNeeded();
  OxBmpFormat::write(*this, out);
  return true;
}

bool OxEncodedImage::decodeBmp() {
  std::istringstream in(m_encodedBytes, std::ios::in | std::ios::binary);
  if (!in) return false;
  return readBmpBase(in);
}

bool OxEncodedImage::readBmpBase(std::istream& in) {
  // The BMP reader needs all bytes and their number at once, so the rest of the stream is
  // collected first. The image's present bits a value are handed on because the reader sizes the
  // image anew and BMP does not carry that number.
  std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return OxBmpFormat::read(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), *this,
                           bitsPerSubbyteValue(), OxBmpFormat::EncodedImage);
}

bool OxEncodedImage::encodeJpegComp() {
  // Room for the raw pixels and 1024 bytes more: 121 x 102 pixels of 3 bytes give 37026 + 1024 =
  // 38050. The product is formed in 64 bits and then limited, as the compressor takes an unsigned
  // int.
  std::uint64_t const wanted = std::uint64_t(imageHeight()) * imageWidth() * multibytesPerValue() + 1024;
  unsigned int const capacity = wanted > 0xffffffffu ? 0xffffffffu : static_cast<unsigned int>(wanted);
  if (m_encodedBytes.size() < capacity) m_encodedBytes.resize(capacity, '\0');
  unsigned int const n = OxImageReaderWriter::compressJPEG(
      *this, 75, reinterpret_cast<unsigned char*>(&m_encodedBytes[0]), capacity);
  // The buffer is cut to the length the compressor returned, so that no unused space gets into the
  // text.
  m_encodedBytes.resize(n);
  m_encodedText.setValue(Base64::encode(m_encodedBytes));
  m_format.setValue(JPEG_COMP);
  return true;
}

bool OxEncodedImage::decodeJpegComp() {
  // Works on m_encodedBytes, which decodeImage() has to fill from the text beforehand.
  return OxImageReaderWriter::inflateJPEG(*this, reinterpret_cast<unsigned char*>(&m_encodedBytes[0]),
                                          static_cast<unsigned int>(m_encodedBytes.size()));
}

bool OxEncodedImage::read(OxXmlReader& reader) {
  // This must come first: it brings in the text, format and bits a value that decoding depends on.
  bool result = OxImage::read(reader);
  // Decoding re-makes both arrays, so the bit plane read beside the text is
  // put back when the decoded picture has the plane's size.
  unsigned int const bitBytes = std::min(subbyteArraySize(), subbyteArrayLength());
  unsigned char const* const readBits = static_cast<OxSensorData const&>(*this).subbytePointer();
  // The bits are copied because decoding may replace the array behind the pointer. Without an
  // array the range is null to null and the copy empty.
  std::vector<unsigned char> const bits(readBits, readBits ? readBits + bitBytes : readBits);
  // An object without text is no error here and keeps the result of the base class's read.
  if (!decodeImage() && !m_encodedText.value().empty()) result = false;
  if (!bits.empty() && subbyteArraySize() == bits.size() && subbyteArrayLength() >= bits.size())
    std::copy(bits.begin(), bits.end(), subbytePointer());
  return result;
}

bool OxEncodedImage::write(OxXmlWriter& writer) const {
  copyFromFlippedIfNeeded();
  bool result = OxXmlCompoundType::write(writer);
  // Missing text makes the result false, but the bit plane is still written.
  if (m_encodedText.value().empty()) result = false;
  unsigned char const* const bits = subbytePointer();
  writeArray(writer, OxSensorCore::OxSubbyteArrayToken, bits, bits ? subbyteArraySize() : 0);
  return result;
}

bool OxEncodedImage::writeSchema(OxXmlSchema& schema) const {
  bool const result = OxXmlCompoundType::writeSchema(schema);
  // Declares the bit plane after the registered components, the same order in which write() puts
  // them out.
  schema.writeStartTag(OxSensorCore::OxSubbyteArrayToken, 1);
  schema.setType(typeid(unsigned char));
  schema.writeEndTag();
  return result;
}

bool OxEncodedImage::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  // The bit plane is the one array accepted beside the registered components; the picture itself
  // comes as text, so another token is refused with its line number.
  if (token.localName() != OxSensorCore::OxSubbyteArrayToken.localName()) {
    Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.localName().c_str(),
                                reader.lineCountOfFile());
    return false;
  }
  return OxImage::readValueFromSpecialToken(token, reader);
}

OxEncodedImage OxEncodedImage::testObjectBmp() {
  OxEncodedImage image(4, 1, 121, 120);
  drawTestBlock(image);
  image.encodeImage(BMP);
  return image;
}

OxEncodedImage OxEncodedImage::testObjectJpegComp() {
  OxEncodedImage image(3, 1, 121, 102);
  drawTestBlock(image);
  image.encodeImage(JPEG_COMP);
  return image;
}

bool OxEncodedImage::selfTest() const {
  OxEncodedImage bmp;
  bmp = testObjectBmp();
  OxEncodedImage back;
  // BMP keeps each byte, so the object read back must equal the one written, pixels included.
  bool result = OxXml::writeAndReadLiterally(bmp, back, OxXml::selfTestPath("OxEncodedImageBmp.xml"),
                                             OxSensorCore::OxEncodedImageToken) &&
                back == bmp;
  OxEncodedImage assigned;
  assigned = bmp;
  // `result` stands last so that the copy and assignment checks run even after a failed round
  // trip.
  result = assigned == bmp && OxEncodedImage(bmp) == bmp && result;
  OxEncodedImage jpeg;
  jpeg = testObjectJpegComp();
  OxEncodedImage jpegBack;
  // JPEG is lossy, so the decoded pixels may differ from the drawn ones and jpegBack is not
  // compared with jpeg.
  result = OxXml::writeAndReadLiterally(jpeg, jpegBack, OxXml::selfTestPath("OxEncodedImageJpegComp.xml"),
                                        OxSensorCore::OxEncodedImageToken) &&
           result;
  OxEncodedImage jpegAssigned;
  jpegAssigned = jpeg;
  return jpegAssigned == jpeg && OxEncodedImage(jpeg) == jpeg && result;
}
