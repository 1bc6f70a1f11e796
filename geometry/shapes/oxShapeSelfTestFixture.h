#ifndef OX_GEOMETRY_OXSHAPESELFTESTFIXTURE_H
#define OX_GEOMETRY_OXSHAPESELFTESTFIXTURE_H

#include <initializer_list>

#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/stated/oxSystemActiveState.h"

class OxCapsule;
class OxEllipsoid;
class OxLineSegment;
class OxShape;
class OxShapePointEvent;
class OxTetrahedron;

/// The checks that the shapes' self tests share. Each answers whether the
/// value met its expectation, so that a self test can narrow one result flag
/// check by check and still run the checks after a failed one.
namespace OxShapeSelfTest {

/// expected - tolerance <= value <= expected + tolerance, both ends included
/// (NaN fails).
bool within(double value, double expected, double tolerance);

/// The segment from p0 to p1 handed to the shape with the event's impacted
/// flag cleared first (its distance is kept): with `hit`, the event must come
/// back impacted at `distance` within 1e-8; without, not impacted.
bool segmentHit(OxShape const& shape, OxLineSegment& segment, OxVector const& p0, OxVector const& p1,
                OxShapePointEvent& event, bool hit, double distance = 0.0);

/// A segment from `from` to `to` and what it should record.
struct SegmentCase {
  OxVector from;
  OxVector to;
  bool hit;
  double distance;
};

/// segmentHit for each case in turn, with one segment and one event (fresh
/// before the first case); true when every case held, each case run
/// whatever the earlier ones gave.
bool segmentHits(OxShape const& shape, std::initializer_list<SegmentCase> cases);

/// The partners that several primitives' self tests measure against: the
/// tetrahedron (3, 3, 0), (1, 0, 0), (5, 0, 0), (2, 0, -2); the ellipsoid of
/// semi-axes 1, 4, 1 centred at (5, 5, 5); the capsule of radius 0.25 on
/// (-1, 0, 0) to (-1, -1, 0).
OxTetrahedron sampleTetrahedron();
OxEllipsoid sampleEllipsoid();
OxCapsule sampleCapsule();

/// The identity placement, the shape-pair keys (0, 0, 0) and (0, 0, 1) and
/// the proximity state of the system-active-state sample: what every pair
/// query of a shape self test hands over.
class PairFixture {
public:
  PairFixture();

  /// shape.distanceTo(other) with the fixture's placement, keys and state.
  double distance(OxShape const& shape, OxShape const& other);
  /// The pair distance with its witness points.
  double witnessDistance(OxShape const& shape, OxShape const& other, OxVector& pointOnShape,
                         OxVector& pointOnOther);
  bool intersects(OxShape const& shape, OxShape const& other);
  /// The penetration query with the identity placement: its result, the
  /// depth within `tolerance` and the two points and the direction within
  /// 1e-6, all of them as one check.
  bool penetration(OxShape const& shape, OxShape const& other, double depth, double tolerance,
                   OxVector const& pointOnShape, OxVector const& pointOnOther, OxVector const& direction);

  /// The same where the deepest points are not unique (a face or a line in
  /// contact): the result, the depth and the direction as above, and the
  /// points `depth` apart along the direction; `axisValue` is the one
  /// coordinate (index `axis`) that every deepest point of this shape shares.
  bool contact(OxShape const& shape, OxShape const& other, double depth, double tolerance,
               OxVector const& direction, unsigned int axis, double axisValue);

  OxCoordinateSystemTransformation const& identity() const { return m_identity; }
  OxShapeProximityDescriptor const& descriptor() const { return m_descriptor; }
  OxSystemShapeProximityState& state() { return m_active.shapeProximityState(); }

private:
  OxCoordinateSystemTransformation m_identity;
  OxShapeProximityDescriptor m_descriptor;
  OxSystemActiveState m_active;
};

}  // namespace OxShapeSelfTest

#endif
