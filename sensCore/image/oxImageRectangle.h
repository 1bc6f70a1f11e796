#ifndef OX_SENSCORE_IMAGE_OXIMAGERECTANGLE_H
#define OX_SENSCORE_IMAGE_OXIMAGERECTANGLE_H

#include "sensCore/image/oxImagePoint.h"
#include "xml/oxXmlCompoundType.h"

class OxImageBlock;
class OxPixel;

/// An axis-aligned rectangle with real corners, for sub-pixel areas. Nothing
/// orders the corners: callers keep the top-left one at or above and left of
/// the bottom-right one.
class OxImageRectangle : public OxXmlCompoundType {
public:
  OxImageRectangle() = default;
  OxImageRectangle(OxImagePoint const& topLeft, OxImagePoint const& bottomRight);
  /// The area that the block's pixels cover: its top-left pixel's top-left
  /// corner to its bottom-right pixel's bottom-right corner.
  explicit OxImageRectangle(OxImageBlock const& block);
  OxImageRectangle(OxImageRectangle const& other);
  OxImageRectangle& operator=(OxImageRectangle const& other);
  ~OxImageRectangle() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxImagePoint const& topLeft() const;
  virtual void setTopLeft(OxImagePoint const& point);
  virtual OxImagePoint const& bottomRight() const;
  virtual void setBottomRight(OxImagePoint const& point);
  virtual void set(OxImagePoint topLeft, OxImagePoint bottomRight);
  virtual double width() const;
  virtual double height() const;
  /// Area of the part of the pixel's unit square inside the rectangle; 0
  /// when they only touch along an edge or at a corner.
  virtual double overlapWith(OxPixel const& pixel);
  virtual void expandSelfToInclude(OxImageRectangle const& other);
  /// Scales about the centre; a negative factor reverses the corners.
  virtual void scaleSelfBy(double factor);
  virtual double area() const;
  /// Edges included.
  virtual bool contains(OxImagePoint const& point) const;
  /// Euclidean distance from the point to the rectangle, 0 inside.
  virtual double distanceTo(OxImagePoint const& point) const;

  bool operator==(OxImageRectangle const& other) const;
  bool operator!=(OxImageRectangle const& other) const { return !(*this == other); }

  static OxImageRectangle nullObject() { return OxImageRectangle(); }
  static OxImageRectangle testObject() { return OxImageRectangle(OxImagePoint(1, 2), OxImagePoint(3, 4)); }
  static OxXmlObject* creator() { return new OxImageRectangle(); }

private:
  OxImagePoint m_topLeft;
  OxImagePoint m_bottomRight;
};

#endif
