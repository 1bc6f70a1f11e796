#ifndef OX_GEOMETRY_OXPRIMITIVESUPPORT_H
#define OX_GEOMETRY_OXPRIMITIVESUPPORT_H

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"

class OxCoordinateSystemTransformation;
class OxLineSegment;
class OxPolyPhysicalExtent;
class OxShape;
class OxShapePointEvent;

/// Small steps that several primitives share.
namespace OxPrimitive {

/// The one rule of every segment hit: an event not yet impacted takes the
/// distance and is marked impacted; an impacted one only takes a smaller one.
void recordHit(OxShapePointEvent& event, double distance);

/// The distance of a sphere or a capsule (placed by xf in the solid's
/// frame) from a solid that measures points and segments: the centre's or
/// the axis's distance less the radius. False for any other kind.
bool ballPartnerDistance(OxShape const& solid, OxShape const& other,
                         OxCoordinateSystemTransformation const& xf, double& distance);

/// The shape framework's general (GJK and expanding polytope) penetration,
/// with the direction given as the primitives give theirs: the unit vector
/// from the other shape towards this one (from pointOnThis to pointOnOther
/// when they overlap), where the general routine leaves GJK's closest vector
/// (pointOnThis - pointOnOther, not unit). The result is the general
/// routine's.
bool generalPenetration(OxShape const& shape, OxShape const& other,
                        OxCoordinateSystemTransformation const& xf, OxVector& pointOnThis,
                        OxVector& pointOnOther, double& distance, OxVector& direction);

/// A unit vector across the unit direction u.
OxVector across(OxVector const& u);

/// The rotation that turns the z axis onto the unit direction u (azimuth
/// about z after the elevation about y); an axis along z, or the zero
/// vector, gives the rotation of azimuth pi/2.
OxOrientation rotationOntoAxis(OxVector const& u);

/// Gives the polygons of a primitive's mesh their surface: "Bounding" with
/// the bounding colour alone for a bounding volume (bvhLevel not 0), the
/// shape's surface property otherwise; marks the mesh convex.
void finishMesh(OxShape const& shape, OxPolyPhysicalExtent& mesh);

/// The mesh of a cylinder or cone on the axis with the cap radii r0 (at
/// endpoint0) and r1: the two cap centres (cap 1's first when
/// cap1CentreFirst), then n = 4 * 2^detailLevel rim points of cap 1 and n
/// of cap 0; the cap normals and n side normals; four triangles per side,
/// counter-clockwise seen from outside. Built along z from the origin, then
/// turned onto the axis and moved to endpoint0; finished by finishMesh.
void buildRoundMesh(OxShape const& shape, OxLineSegment const& axis, double r0, double r1,
                    bool cap1CentreFirst, OxPolyPhysicalExtent& mesh);

/// The least value of a convex function of the segment parameter over
/// [0, 1] (the signed distance of a convex solid to the segment's points is
/// one), by golden-section search to below 1e-13 in the parameter; t gets
/// the parameter of the least value found.
template <class F>
double minimizeOverUnitInterval(F const& f, double& t) {
  double const ratio = 0.6180339887498949;
  double a = 0.0, b = 1.0;
  double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
  double f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 64; ++i) {
    if (f1 <= f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - ratio * (b - a);
      f1 = f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + ratio * (b - a);
      f2 = f(x2);
    }
  }
  // The ends are candidates too: the least value may sit at either.
  double best = f1 <= f2 ? f1 : f2;
  t = f1 <= f2 ? x1 : x2;
  double const f0 = f(0.0), fEnd = f(1.0);
  if (f0 <= best) {
    best = f0;
    t = 0.0;
  }
  if (fEnd < best) {
    best = fEnd;
    t = 1.0;
  }
  return best;
}

}  // namespace OxPrimitive

#endif
