#ifndef OX_SENSCORE_IMAGE_OXIMAGE_H
#define OX_SENSCORE_IMAGE_OXIMAGE_H

#include <string>
#include <vector>

#include "sensCore/image/oxSensorData.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxImageBlock;
class OxImagePoint;
class OxImageRectangle;
class OxPixel;

/// The image of the toolkit: imageWidth x imageHeight pixels, each one value
/// of its sensor data. Pixel (x, y) is value x + y * imageWidth, rows from the
/// top down, the channels of a pixel side by side. Copies share the pixel
/// data until one of them changes.
///
/// Beside its own array an image keeps, on demand, a flipped copy of its
/// bytes (rows bottom first, as OpenGL reads and draws them; bytes only, no
/// bits), never shared. A flag tells when the flipped copy is the newer side:
///
/// - set by initFlippedImage, zeroFlippedImage, the writable
///   flippedMultibytePointer(), copyFromOrToFlipped(false), and copying or
///   assigning from an image whose flag is set (the copy gets its own
///   flipped array);
/// - cleared by the operations that give new content (initImage, zeroImage,
///   setTo, zero, set, setImage, read) and by the refresh;
/// - while it is set, every access to the pixel bytes (the byte accessors
///   and setters, both multibytePointer forms, write, convertSelfToRGB, the
///   region operations) first turns the flipped rows into the image's own
///   (copyFromFlippedIfNeeded).
///
/// The flipped array holds multibytesPerValue x imageWidth x imageHeight
/// bytes whenever it exists: the operations that change that byte count
/// delete it. Preparing it for a capture of the same or a smaller size
/// reuses it: it is re-allocated only when it must grow.
///
/// Pixel coordinates are not compared with the width and height: only the
/// end of the whole array bounds an access, so (imageWidth, y) addresses
/// pixel (0, y + 1).
class OxImage : public OxSensorData {
public:
  /// The row order a caller asks for.
  enum Orientation { TopDown = 0, BottomUp = 1 };

  OxImage();
  /// Zero-filled arrays.
  OxImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
          unsigned int height);
  OxImage(OxImage const& other);
  OxImage& operator=(OxImage const& other);
  ~OxImage() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  using OxSensorData::copyDataFrom;
  using OxSensorData::multibyteValue;
  using OxSensorData::setMultibyteValue;
  using OxSensorData::setSubbyteBit;
  using OxSensorData::subbyteBit;

  /// The element "image".
  virtual OxToken token() const;
  /// Dimensions, sizes, both arrays and the flipped array of the other; the
  /// comments and value groups stay.
  virtual bool copyDataFrom(OxImage const& other);
  /// result = this - other per byte, clamped at 0; false, result untouched,
  /// unless both have the same dimensions and bytes a value.
  virtual bool subtract(OxImage const& other, OxImage& result) const;
  /// Same dimensions and bytes a value, and no byte differs by more than the
  /// tolerance. Refreshes both images.
  virtual bool approxEq(OxImage const& other, double tolerance);
  virtual bool initImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                         unsigned int width, unsigned int height, unsigned char fill);
  virtual bool zeroImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                         unsigned int width, unsigned int height);
  /// Every byte the value, every bit 0.
  virtual bool setTo(unsigned char value);
  /// zeroImage with these sizes, for a caller that then writes every byte:
  /// an image of these sizes that holds its arrays alone keeps them, bytes
  /// unfilled, and only has its bits cleared.
  void prepareCopyTarget(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                         unsigned int width, unsigned int height);
  /// Grey (g) becomes (g, g, g), two bytes (p, q) become (p, q, 0), four or
  /// more keep their first three; an image without bytes a value becomes
  /// black. The bits and dimensions stay.
  virtual bool convertSelfToRGB();
  virtual bool setImage(std::vector<unsigned char> const& bytes, std::vector<unsigned char> const& bits,
                        unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
                        unsigned int height);
  /// 0 past the end of the array.
  virtual unsigned char multibyteValue(unsigned int x, unsigned int y, unsigned int channel) const;
  virtual unsigned char multibyteValue(OxPixel const& pixel, unsigned int channel) const;
  /// False, nothing changed, past the end of the array.
  virtual bool setMultibyteValue(unsigned int x, unsigned int y, unsigned int channel, unsigned char value);
  virtual bool setMultibyteValue(OxPixel const& pixel, unsigned int channel, unsigned char value);
  /// Channels 0, 1, ... from the vector, stopping at the first that fails.
  virtual bool setMultibyteValues(OxPixel const& pixel, std::vector<unsigned char> const& values);
  /// Channels 0, 1 and 2; false for fewer than 3 bytes a value.
  virtual bool set3ByteValue(unsigned int const& x, unsigned int const& y, unsigned char const& red,
                             unsigned char const& green, unsigned char const& blue);
  virtual bool subbyteBit(unsigned int x, unsigned int y, unsigned int bit) const;
  virtual bool subbyteBit(OxPixel const& pixel, unsigned int bit) const;
  virtual bool setSubbyteBit(unsigned int x, unsigned int y, unsigned int bit, bool on);
  virtual bool setSubbyteBit(OxPixel const& pixel, unsigned int bit, bool on);
  virtual unsigned int imageWidth() const;
  virtual unsigned int imageHeight() const;
  virtual std::string const& comments() const;
  virtual void setComments(std::string const& comments);
  virtual OxXmlVectorType<OxXmlBasicType<unsigned int> > const& valueGroups() const;
  virtual void setValueGroups(OxXmlVectorType<OxXmlBasicType<unsigned int> > const& groups);
  virtual bool containsPixel(OxPixel const& pixel) const;
  /// The far edges belong to the image; NaN lies outside.
  virtual bool containsImagePoint(OxImagePoint const& point) const;
  virtual bool containsBlock(OxImageBlock const& block) const;
  virtual bool containsRectangle(OxImageRectangle const& rectangle) const;
  /// numValues() * multibytesPerValue: the bytes of pixel data.
  virtual unsigned int numChannelValues() const;
  /// 1 top-left, 5 top edge, 0 top-right, 6 left edge, 8 interior, 4 right
  /// edge, 2 bottom-left, 7 bottom edge, 3 bottom-right, 9 outside.
  virtual unsigned int pixelType(OxPixel const& pixel) const;
  /// The block's pixels (bytes only, bits 0) into `target`. False when the
  /// block is not contained or its corners are reversed.
  virtual bool getSubimage(OxImageBlock const& block, OxImage& target) const;
  /// Copies the source's rows in at topLeft. False, nothing copied, when the
  /// source does not fit, is empty or has other bytes a value.
  virtual bool setSubimage(OxPixel const& topLeft, OxImage const& source);
  /// As setSubimage; the source is read through its writable pointer.
  virtual bool insertImage(OxImage& source, OxPixel const& topLeft);
  /// Reverses the rows from the flipped array into the image (true) or from
  /// the image into the flipped array (false); false without the source array.
  virtual bool copyFromOrToFlipped(bool toImage);
  /// The refresh when the flag is set; false, the flag kept, when it fails.
  virtual bool copyFromFlippedIfNeeded() const;
  /// Sets the flag: the caller may write into it (null when there is none).
  virtual unsigned char* flippedMultibytePointer();
  virtual unsigned char const* flippedMultibytePointer() const;
  virtual bool needToCopyFromFlipped() const;
  /// Copies multibytesPerValue x width x height bytes from `source` into
  /// `destination`, which is replaced by a new array when it is null or
  /// shorter than that (`length`, when given, holds its length and gets the
  /// new one). `destination` is null or an array made with new[]. False for
  /// a null source.
  virtual bool copyContent(unsigned char const* source, unsigned char*& destination, unsigned int* length);

  /// The sensor-data init for the image's own count of values (width x
  /// height), its dimensions kept, as new content: the flipped array goes
  /// when the byte count changes and the flag is cleared. Another count is
  /// refused with a message (false, nothing changed): initImage gives the
  /// dimensions, zero and set a single row.
  bool init(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int numValues,
            unsigned char fill) override;
  using OxSensorData::init;
  bool zero(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
            unsigned int numValues) override;
  bool zero() override;
  bool set(std::vector<unsigned char> const& bytes, std::vector<unsigned char> const& bits,
           unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
           unsigned int numValues) override;
  unsigned int numValues() const override;
  /// Refreshes first.
  unsigned char const* multibytePointer() const override;
  /// Refreshes, then un-shares.
  unsigned char* multibytePointer() override;
  /// imageWidth.
  unsigned int numColumns() const override;

  /// Prepares the flipped array as the target of a GL read: takes the sizes,
  /// fills the first bytes with `fill` and sets the flag.
  bool initFlippedImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
                        unsigned int height, unsigned char fill);
  bool zeroFlippedImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
                        unsigned int height);

  /// No refresh; all comparisons exact.
  bool operator==(OxImage const& other) const;
  bool operator!=(OxImage const& other) const { return !(*this == other); }

  static OxToken classToken();
  static OxImage nullObject() { return OxImage(); }
  /// 20 x 20, 1 byte and 1 bit a pixel, 55 at (2, 2), 155 at (3, 3).
  static OxImage testObject();
  /// 256 x 128 RGBA in 8 x 8 blocks of one colour each.
  static OxImage testObject2();
  static OxXmlObject* creator() { return new OxImage(); }

protected:
  /// The size members, for subclasses that register them on their own.
  OxXmlBasicType<unsigned int>* imageWidthMember() { return &m_imageWidth; }
  OxXmlBasicType<unsigned int>* imageHeightMember() { return &m_imageHeight; }
  bool readSizesAcceptable(std::uint64_t& values) const override;
  void clearSizes() override;

private:
  /// multibytesPerValue x width x height in 32 bits, as the arrays are sized.
  unsigned int byteCount() const;
  void deleteFlipped();
  /// After an operation that gave new content: a flipped array of another
  /// byte count goes, and the flag is cleared.
  void newContent(unsigned int oldByteCount);
  /// Value index of (x, y); false when it lies past 32 bits.
  bool valueIndex(unsigned int x, unsigned int y, unsigned int& index) const;
  /// The block from topLeft that a source of the given size covers, when it
  /// is contained and not empty.
  bool placedBlock(OxPixel const& topLeft, unsigned int width, unsigned int height,
                   OxImageBlock& block) const;
  /// Copies rows of `width` pixels from `source` in at (x, y).
  void pasteRows(unsigned char const* source, unsigned int x, unsigned int y, unsigned int width,
                 unsigned int height);

  OxXmlBasicType<unsigned int> m_imageWidth;
  OxXmlBasicType<unsigned int> m_imageHeight;
  OxXmlBasicType<std::string> m_comments;
  OxXmlVectorType<OxXmlBasicType<unsigned int> > m_valueGroups;
  // Mutable: a constant access refreshes from it and clears the flag.
  mutable unsigned char* m_flipped;
  mutable unsigned int m_flippedLength;
  mutable bool m_needToCopyFromFlipped;
};

#endif
