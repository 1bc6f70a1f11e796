#ifndef OX_GEOMETRY_OXSHAPEQUERYRESULT_H
#define OX_GEOMETRY_OXSHAPEQUERYRESULT_H

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlCompoundType.h"

/// Room the result reserves for intersection points.
inline constexpr unsigned int OxMAX_INTERSECTION_POINTS = 10;

/// The answer of a shape query: the distance, the collision flag, the
/// nearest point on shape 1 in shape 1's primary frame and on shape 2 in
/// shape 2's, and the intersection volume and points (held and copied; no
/// query computes them). Once set, the collision flag stays set until the
/// caller clears it. In memory only: the XML form is empty.
class OxShapeQueryResult : public OxXmlCompoundType {
public:
  OxShapeQueryResult();
  OxShapeQueryResult(OxShapeQueryResult const& other);
  ~OxShapeQueryResult() override;
  OxShapeQueryResult& operator=(OxShapeQueryResult const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double distance() const { return m_distance; }
  virtual double intersectionVolume() const { return m_intersectionVolume; }
  virtual void setDistance(double const& distance) { m_distance = distance; }
  virtual void setIntersectionVolume(double const& volume) { m_intersectionVolume = volume; }
  virtual void setIntersectionPoints(OxXmlVectorVector points) { m_intersectionPoints = points; }
  virtual void setCollisionOccurred(bool flag) { m_collisionOccurred = flag; }
  virtual bool collisionOccurred() const { return m_collisionOccurred; }
  virtual OxXmlVectorVector const& intersectionPoints() const { return m_intersectionPoints; }
  virtual OxXmlVectorVector& intersectionPoints() { return m_intersectionPoints; }
  virtual OxVector const& witnessPoint1() const { return m_witnessPoint1; }
  virtual void setWitnessPoint1(OxVector const& v) { m_witnessPoint1 = v; }
  virtual OxVector const& witnessPoint2() const { return m_witnessPoint2; }
  virtual void setWitnessPoint2(OxVector const& v) { m_witnessPoint2 = v; }

  /// Intersection points and volume, distance and witness points; not the
  /// collision flag.
  bool operator==(OxShapeQueryResult const& other) const;
  bool operator!=(OxShapeQueryResult const& other) const { return !(*this == other); }

  static OxShapeQueryResult nullObject() { return OxShapeQueryResult(); }
  static OxShapeQueryResult testObject() { return OxShapeQueryResult(); }
  static OxXmlObject* creator() { return new OxShapeQueryResult(); }

private:
  double m_distance = 0.0;
  double m_intersectionVolume = 0.0;
  bool m_collisionOccurred = false;
  OxXmlVectorVector m_intersectionPoints;
  OxVector m_witnessPoint1;
  OxVector m_witnessPoint2;
};

#endif
