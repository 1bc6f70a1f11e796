#ifndef OX_SENSCORE_FILES_OXENCODEDIMAGE_H
#define OX_SENSCORE_FILES_OXENCODEDIMAGE_H

#include <istream>
#include <ostream>
#include <string>

#include "sensCore/image/oxImage.h"
#include "xml/oxXmlEnumType.h"

/// An image that travels inside XML as Base64 text of an in-memory BMP or
/// JPEG byte string (element "encodedImageString", attribute "format"),
/// with its bit plane beside it as numbers ("subbyteArray"). Reading
/// decodes the text: the decoded picture gives the bytes a value, width and
/// height. Changing pixels leaves the text as it was until encodeImage.
class OxEncodedImage : public OxImage {
public:
  // A fixed underlying type: a number read or passed from outside that names
  // no format is a value of the type, refused by the operations.
  enum IMAGE_FORMAT : int { BMP = 0, JPEG_COMP = 1 };

  OxEncodedImage();
  OxEncodedImage(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int width,
                 unsigned int height);
  /// The image, the text and the format; the working bytes start empty.
  OxEncodedImage(OxEncodedImage const& other);
  OxEncodedImage& operator=(OxEncodedImage const& other);
  ~OxEncodedImage() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The members, then the decoding; false also when a non-empty text does
  /// not decode. The bit plane read stays when the decoded picture has its
  /// size (else its bits are 0).
  bool read(OxXmlReader& reader) override;
  /// False when the text is empty (the whole element is still written).
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;

  virtual void registerEnumerations();
  /// BMP or JPEG_COMP; any other value: message, false, nothing changed.
  virtual bool encodeImage(IMAGE_FORMAT format);
  /// Decodes the text by the stored format into the image. False for an
  /// empty text, which holds no picture.
  virtual bool decodeImage();
  virtual bool encodeBmp();
  virtual bool decodeBmp();
  /// JPEG of quality 75; an image that does not compress leaves the text
  /// empty.
  virtual bool encodeJpegComp();
  /// False, with a message, for bytes that do not decode.
  virtual bool decodeJpegComp();
  /// Reads a BMP byte sequence; the image keeps its bits a value.
  virtual bool readBmpBase(std::istream& in);
  virtual bool writeBmpBase(std::ostream& out) const;

  std::string const& encodedText() const { return m_encodedText.value(); }
  IMAGE_FORMAT format() const { return static_cast<IMAGE_FORMAT>(m_format.value()); }

  bool operator==(OxEncodedImage const& other) const;
  bool operator!=(OxEncodedImage const& other) const { return !(*this == other); }

  static OxEncodedImage nullObject() { return OxEncodedImage(); }
  /// 121 x 120, 4 bytes and 1 bit a value, BMP-encoded.
  static OxEncodedImage testObjectBmp();
  /// 121 x 102, 3 bytes and 1 bit a value, JPEG-encoded.
  static OxEncodedImage testObjectJpegComp();
  static OxXmlObject* creator() { return new OxEncodedImage(); }

private:
  OxXmlBasicType<std::string> m_encodedText;
  OxXmlEnumType<unsigned short> m_format;
  // Working bytes between the image and the text; not part of the value.
  std::string m_encodedBytes;
};

#endif
