#ifndef OX_VISUALIZATION_OXCOLOR_H
#define OX_VISUALIZATION_OXCOLOR_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxIntegerColor;

/// A colour as four intensities, red, green, blue and alpha (opacity), each
/// nominally from 0 to 1. Nothing is clamped: whatever is set is stored,
/// compared and written unchanged.
class OxColor : public OxXmlCompoundType {
public:
  /// Transparent black: all four components 0.
  OxColor();
  OxColor(double red, double green, double blue, double alpha);
  /// Each byte times 0.00392156862745098 (the double nearest 1/255), so 255
  /// gives exactly 1.
  OxColor(OxIntegerColor const& color);
  OxColor(OxColor const& other);
  ~OxColor() override;
  OxColor& operator=(OxColor const& other);

  OxXmlObject* clone() const override;
  /// Writes the test colour to "selfTest/OxColor.xml" below the working
  /// directory, reads it back, and checks copying and ordering. Prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double red() const;
  virtual void setRed(double red);
  virtual double green() const;
  virtual void setGreen(double green);
  virtual double blue() const;
  virtual void setBlue(double blue);
  virtual double alpha() const;
  virtual void setAlpha(double alpha);
  /// Byte number 0 red, 1 green, 2 blue, 3 alpha; any other number changes
  /// nothing and warns.
  virtual void setRgbaByByteNumber(unsigned int byteNumber, double value);

  /// Exact comparison of red, green, blue and alpha.
  bool operator==(OxColor const& other) const;
  bool operator!=(OxColor const& other) const { return !(*this == other); }
  /// Lexicographic on (red, green, blue, alpha), exact.
  bool operator<(OxColor const& other) const;

  static OxColor nullObject() { return OxColor(); }
  /// (0.5, 0.6, 0.7, 0.8).
  static OxColor testObject();
  static OxXmlObject* creator() { return new OxColor(); }

private:
  OxXmlBasicType<double> m_red;
  OxXmlBasicType<double> m_green;
  OxXmlBasicType<double> m_blue;
  OxXmlBasicType<double> m_alpha;
};

#endif
