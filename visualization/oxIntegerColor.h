#ifndef OX_VISUALIZATION_OXINTEGERCOLOR_H
#define OX_VISUALIZATION_OXINTEGERCOLOR_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// A colour as four bytes, red, green, blue and alpha (255 opaque), that packs
/// into one 32-bit number 0xRRGGBBAA.
class OxIntegerColor : public OxXmlCompoundType {
public:
  /// All four bytes 0.
  OxIntegerColor();
  OxIntegerColor(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha);
  /// The bytes of 0xRRGGBBAA, as setFromIntegerValue.
  explicit OxIntegerColor(unsigned int value);
  OxIntegerColor(OxIntegerColor const& other);
  ~OxIntegerColor() override;
  OxIntegerColor& operator=(OxIntegerColor const& other);

  OxXmlObject* clone() const override;
  /// Writes the test colour to "selfTest/OxIntegerColor.xml" below the working
  /// directory, reads it back, and checks copying, ordering and packing.
  /// Prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual unsigned char red() const;
  virtual void setRed(unsigned char red);
  virtual unsigned char green() const;
  virtual void setGreen(unsigned char green);
  virtual unsigned char blue() const;
  virtual void setBlue(unsigned char blue);
  virtual unsigned char alpha() const;
  virtual void setAlpha(unsigned char alpha);
  /// red << 24 | green << 16 | blue << 8 | alpha.
  virtual unsigned int integerValue() const;
  /// The inverse of integerValue().
  virtual void setFromIntegerValue(unsigned int value);
  /// The bytes in the opposite order: red the low byte, alpha the high one
  /// (an RGBA byte array read as one little-endian number).
  virtual void setFromIntegerValueReverse(unsigned int value);
  /// Byte number 0 red, 1 green, 2 blue, 3 alpha; any other number changes
  /// nothing and warns.
  virtual void setRgbaByByteNumber(unsigned int byteNumber, unsigned char value);

  bool operator==(OxIntegerColor const& other) const;
  bool operator!=(OxIntegerColor const& other) const { return !(*this == other); }
  /// Lexicographic on (red, green, blue, alpha): the order of integerValue().
  bool operator<(OxIntegerColor const& other) const;

  static OxIntegerColor nullObject() { return OxIntegerColor(); }
  /// (128, 132, 164, 188).
  static OxIntegerColor testObject();
  static OxXmlObject* creator() { return new OxIntegerColor(); }

private:
  OxXmlBasicType<unsigned char> m_red;
  OxXmlBasicType<unsigned char> m_green;
  OxXmlBasicType<unsigned char> m_blue;
  OxXmlBasicType<unsigned char> m_alpha;
};

#endif
