#ifndef OX_GEOMETRY_OXSHAPEQUERYDESCRIPTOR_H
#define OX_GEOMETRY_OXSHAPEQUERYDESCRIPTOR_H

#include <cstdint>

#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxShape;

/// The question of a shape query: the two shapes (not owned), the keys of
/// their links, shape 2's primary frame in shape 1's (xform), the distance
/// below which the query refines the shapes (minimumDistance) and the
/// bounding-volume level to refine to (distanceQueryPrecision, 0 the shapes
/// themselves). Only the three flags are written to XML; reading sets them
/// and leaves everything else as it was.
class OxShapeQueryDescriptor : public OxXmlCompoundType {
public:
  OxShapeQueryDescriptor();
  OxShapeQueryDescriptor(OxShapeQueryDescriptor const& other);
  ~OxShapeQueryDescriptor() override;
  OxShapeQueryDescriptor& operator=(OxShapeQueryDescriptor const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual void setProcessingMode(unsigned int mode) { m_processingMode = mode; }
  virtual void setComputeDistance(bool flag) { m_computeDistance = flag; }
  virtual void setComputeIntersectVolume(bool flag) { m_computeIntersectionVolume = flag; }
  virtual void setMinimumDistance(double distance) { m_minimumDistance = distance; }
  virtual double minimumDistance() const { return m_minimumDistance; }
  virtual void setDistanceQueryPrecision(unsigned int level) { m_distanceQueryPrecision = level; }
  virtual unsigned int distanceQueryPrecision() const { return m_distanceQueryPrecision; }
  virtual bool computeDistance() const { return m_computeDistance.value(); }
  virtual bool computeIntersectVolume() const { return m_computeIntersectionVolume.value(); }
  virtual unsigned int processingMode() const { return m_processingMode.value(); }
  virtual OxCoordinateSystemTransformation const& xform() const { return m_xform; }
  virtual void setXform(OxCoordinateSystemTransformation const& xf) { m_xform = xf; }
  virtual void setShape1Pointer(OxShape const* shape) { m_shape1 = shape; }
  virtual void setShape2Pointer(OxShape const* shape) { m_shape2 = shape; }
  /// The stored pointers, to be set through the reference.
  virtual OxShape const*& shape1Pointer() { return m_shape1; }
  virtual OxShape const*& shape2Pointer() { return m_shape2; }
  virtual OxShape const* shape1() const { return m_shape1; }
  virtual OxShape const* shape2() const { return m_shape2; }
  virtual OxLinkStateCacheKey const& shape1LinkKey() const { return m_shape1LinkKey; }
  virtual void setShape1LinkKey(OxLinkStateCacheKey const& key) { m_shape1LinkKey = key; }
  virtual OxLinkStateCacheKey const& shape2LinkKey() const { return m_shape2LinkKey; }
  virtual void setShape2LinkKey(OxLinkStateCacheKey const& key) { m_shape2LinkKey = key; }

  /// Every member: the shapes by address, xform exactly.
  bool operator==(OxShapeQueryDescriptor const& other) const;
  bool operator!=(OxShapeQueryDescriptor const& other) const { return !(*this == other); }

  static OxShapeQueryDescriptor nullObject() { return OxShapeQueryDescriptor(); }
  static OxShapeQueryDescriptor testObject() { return OxShapeQueryDescriptor(); }
  static OxXmlObject* creator() { return new OxShapeQueryDescriptor(); }

private:
  OxXmlBasicType<bool> m_computeDistance;
  OxXmlBasicType<bool> m_computeIntersectionVolume;
  OxXmlBasicType<std::uint32_t> m_processingMode;
  double m_minimumDistance = 0.0;
  std::uint32_t m_distanceQueryPrecision = 0;
  OxCoordinateSystemTransformation m_xform;
  OxLinkStateCacheKey m_shape1LinkKey;
  OxLinkStateCacheKey m_shape2LinkKey;
  OxShape const* m_shape1 = nullptr;
  OxShape const* m_shape2 = nullptr;
};

#endif
