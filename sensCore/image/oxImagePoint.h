#ifndef OX_SENSCORE_IMAGE_OXIMAGEPOINT_H
#define OX_SENSCORE_IMAGE_OXIMAGEPOINT_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxPixel;

/// A real position in an image, in pixel widths: pixel (x, y) covers the unit
/// square from (x, y) to (x + 1, y + 1). Its XML form is one element with the
/// attributes "x" and "y" ("imagePoint" when written on its own).
class OxImagePoint : public OxXmlCompoundType {
public:
  OxImagePoint() = default;
  OxImagePoint(double x, double y) : m_x(x), m_y(y) {}
  OxImagePoint(OxImagePoint const& other);
  OxImagePoint& operator=(OxImagePoint const& other);
  ~OxImagePoint() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double x() const;
  virtual void setX(double x);
  virtual double y() const;
  virtual void setY(double y);
  virtual void set(double x, double y);
  virtual void setToTopLeftCorner(OxPixel const& pixel);
  virtual void setToBottomRightCorner(OxPixel const& pixel);
  virtual void setToCenter(OxPixel const& pixel);
  /// The pixel whose square holds the point: each coordinate truncated, 0
  /// for a negative one or one that is not a number; a coordinate of 2^32 or
  /// more wraps modulo 2^32.
  virtual void getPixelContaining(OxPixel& pixel) const;
  virtual double distanceTo(OxImagePoint const& other) const;

  /// Exactly equal coordinates.
  bool operator==(OxImagePoint const& other) const;
  bool operator!=(OxImagePoint const& other) const { return !(*this == other); }

  static OxImagePoint nullObject() { return OxImagePoint(); }
  static OxImagePoint testObject() { return OxImagePoint(1.1, 2.2); }
  static OxXmlObject* creator() { return new OxImagePoint(); }

private:
  OxXmlBasicType<double> m_x;
  OxXmlBasicType<double> m_y;
};

#endif
