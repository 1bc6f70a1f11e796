/*
 * Declares an XML object that holds an image region's bounding rectangle by value, so that copies
 * of a region are independent of each other.
 */
#ifndef OX_SENSCORE_IMAGE_OXIMAGEREGION_H
#define OX_SENSCORE_IMAGE_OXIMAGEREGION_H

#include "sensCore/image/oxImageRectangle.h"
#include "xml/oxXmlCompoundType.h"

/// A region of an image, described by its bounding rectangle.
class OxImageRegion : public OxXmlCompoundType {
public:
  OxImageRegion() = default;
  OxImageRegion(OxImageRegion const& other);
  OxImageRegion& operator=(OxImageRegion const& other);
  ~OxImageRegion() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  // The reference is to the member itself: it shows later changes made by setBoundingRectangle()
  // and is valid only as long as the region lives.
  virtual OxImageRectangle const& boundingRectangle() const;
  virtual void setBoundingRectangle(OxImageRectangle const& rectangle);

  bool operator==(OxImageRegion const& other) const;
  bool operator!=(OxImageRegion const& other) const { return !(*this == other); }

  static OxImageRegion nullObject() { return OxImageRegion(); }
  static OxImageRegion testObject();
  // Hands over a new default region as a base pointer; the caller has to delete it.
  static OxXmlObject* creator() { return new OxImageRegion(); }

private:
  OxImageRectangle m_boundingRectangle;
};

#endif
