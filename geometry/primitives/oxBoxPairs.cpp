// The box's answers to pair queries: closed forms for spheres, capsules and
// boxes, the lower primitives' rectangle queries over the box's faces for
// ellipsoids, tetrahedra and lozenges, and the shape framework's GJK for
// meshes and the other convex shapes.

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxWideDoubles.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

// The box's six face rectangles carried into the frame that xf maps into the
// box's frame.
void carriedFaces(std::vector<OxVector> const& vertices, OxCoordinateSystemTransformation const& xf,
                  OxRectangle* faces) {
  OxBox::faces(vertices, faces);
  OxCoordinateSystemTransformation const inverse = xf.inverse();
  for (unsigned int k = 0; k < 6; ++k) faces[k].transformBy(inverse);
}

/// The separating-axis test of box A with its axes and box B with its axes
/// placed by xf, for both builds.
[[gnu::always_inline]] inline bool boxesMeet(OxBox const& boxA, OxXmlVectorVector const& axesA, OxBox const& boxB,
                                             OxXmlVectorVector const& axesB,
                                             OxCoordinateSystemTransformation const& xf) {
  // The members are read once into plain arrays (through the XML vectors
  // each read is an indexed lookup, through the extents' operator[] a
  // branch), and the loops are unrolled: with fixed indices the products
  // stay in registers.
  OxOrientation const& R = xf.orientation();
  OxVector const a[3] = {axesA[0], axesA[1], axesA[2]};
  OxVector const b[3] = {R * axesB[0], R * axesB[1], R * axesB[2]};
  OxVector const& ev = boxA.extents();
  OxVector const& fv = boxB.extents();
  double const e[3] = {ev.x, ev.y, ev.z};
  double const f[3] = {fv.x, fv.y, fv.z};
  OxVector const D = boxA.center() - xf * boxB.center();
  // C and its absolute values, which every axis test reads.
  double C[3][3], A[3][3], AD[3];
  bool parallel = false;
#pragma GCC unroll 3
  for (unsigned int i = 0; i < 3; ++i) {
    AD[i] = a[i].dot(D);
#pragma GCC unroll 3
    for (unsigned int j = 0; j < 3; ++j) {
      C[i][j] = a[i].dot(b[j]);
      A[i][j] = std::fabs(C[i][j]);
      if (A[i][j] > 0.999999) parallel = true;
    }
  }
#pragma GCC unroll 3
  for (unsigned int i = 0; i < 3; ++i)
    if (std::fabs(AD[i]) > e[i] + f[0] * A[i][0] + f[1] * A[i][1] + f[2] * A[i][2]) return false;
#pragma GCC unroll 3
  for (unsigned int j = 0; j < 3; ++j)
    if (std::fabs(b[j].dot(D)) > e[0] * A[0][j] + e[1] * A[1][j] + e[2] * A[2][j] + f[j]) return false;
  // With two axes parallel the edge axes are near zero and decide nothing.
  if (parallel) return true;
#pragma GCC unroll 3
  for (unsigned int i = 0; i < 3; ++i) {
    unsigned int const i1 = (i + 1) % 3, i2 = (i + 2) % 3;
#pragma GCC unroll 3
    for (unsigned int j = 0; j < 3; ++j) {
      unsigned int const j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      if (std::fabs(C[i1][j] * AD[i2] - C[i2][j] * AD[i1]) >
          e[i1] * A[i2][j] + e[i2] * A[i1][j] + f[j1] * A[i][j2] + f[j2] * A[i][j1])
        return false;
    }
  }
  return true;
}

#if OX_HAS_WIDE_DOUBLES
OX_WIDE bool wideBoxesMeet(OxBox const& boxA, OxXmlVectorVector const& axesA, OxBox const& boxB,
                           OxXmlVectorVector const& axesB, OxCoordinateSystemTransformation const& xf) {
  return boxesMeet(boxA, axesA, boxB, axesB, xf);
}
#endif

}  // namespace

// --- two boxes ----------------------------------------------------------------------------

bool OxBox::checkIntersect(OxBox const& other, OxCoordinateSystemTransformation const& xf) const {
#if OX_HAS_WIDE_DOUBLES
  if (OxWideDoubles::available) return wideBoxesMeet(*this, m_axes, other, other.m_axes, xf);
#endif
  return boxesMeet(*this, m_axes, other, other.m_axes, xf);
}

// --- the pair dispatch ----------------------------------------------------------------------

double OxBox::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                         OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state) const {
  unsigned int const t = other.type();
  if (t <= OxTriangleMeshType) return OxShape::distanceTo(other, xf, descriptor, state);
  if (t == OxSphereType) {
    OxSphere const& sphere = static_cast<OxSphere const&>(other);
    return distanceTo(xf * sphere.center()) - sphere.radius();
  }
  if (t == OxCapsuleType) {
    OxCapsule const& capsule = static_cast<OxCapsule const&>(other);
    return distanceTo(xf * capsule.lineSegment()) - capsule.radius();
  }
  if (t == OxEllipsoidType || t == OxTetrahedronType) {
    if (checkIntersect(other, xf, descriptor, state, nullptr)) return 0.0;
    // Apart, the nearest point of the box lies on one of its faces.
    computeVertices(m_vertices);
    OxRectangle faces[6];
    carriedFaces(m_vertices, xf, faces);
    double best = 1e300;
    for (OxRectangle const& face : faces) {
      double const d = t == OxEllipsoidType ? static_cast<OxEllipsoid const&>(other).distanceTo(face)
                                            : static_cast<OxTetrahedron const&>(other).distanceTo(face);
      if (d < best) best = d;
    }
    return best;
  }
  if (t == OxBoxType) return distanceTo(static_cast<OxBox const&>(other), xf);
  if (t == OxLozengeType) {
    OxLozenge const& lozenge = static_cast<OxLozenge const&>(other);
    double const d = distanceTo(xf * lozenge.rectangle()) - lozenge.radius();
    return d > 0.0 ? d : 0.0;
  }
  if (other.isConvex()) return OxShape::distanceTo(other, xf, descriptor, state);
  Ox::Print::instance().write(4, "OxBox::distanceTo-->Check from shapeID (%d) to shapeID (%d) not supported",
                              type(), t);
  return failedDistance();
}

bool OxBox::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                           OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                           ShapeKeyPairList*) const {
  unsigned int const t = other.type();
  if (t <= OxTriangleMeshType)
    return meets(distanceTo(other, xf, descriptor, state), other, xf, "OxBox::checkIntersect");
  if (t == OxSphereType) {
    OxSphere const& sphere = static_cast<OxSphere const&>(other);
    return distanceTo(xf * sphere.center()) - sphere.radius() <= 0.0;
  }
  if (t == OxCapsuleType) {
    OxCapsule const& capsule = static_cast<OxCapsule const&>(other);
    return distanceTo(xf * capsule.lineSegment()) - capsule.radius() < 0.0;
  }
  if (t == OxEllipsoidType) {
    OxEllipsoid const& ellipsoid = static_cast<OxEllipsoid const&>(other);
    if (checkIntersect(xf * ellipsoid.center())) return true;
    computeVertices(m_vertices);
    OxRectangle faces[6];
    carriedFaces(m_vertices, xf, faces);
    for (OxRectangle const& face : faces)
      if (ellipsoid.distanceTo(face) <= 0.0) return true;
    return false;
  }
  if (t == OxTetrahedronType) {
    OxTetrahedron const& tetrahedron = static_cast<OxTetrahedron const&>(other);
    for (OxVector const& v : {tetrahedron.v0(), tetrahedron.v1(), tetrahedron.v2(), tetrahedron.v3()})
      if (checkIntersect(xf * v)) return true;
    computeVertices(m_vertices);
    OxCoordinateSystemTransformation const inverse = xf.inverse();
    for (unsigned int k = 0; k < 6; ++k)
      if (tetrahedron.checkIntersect(inverse * m_vertices[k])) return true;
    OxRectangle faces[6];
    carriedFaces(m_vertices, xf, faces);
    for (OxRectangle const& face : faces)
      if (tetrahedron.checkIntersect(face) != 0.0) return true;
    return false;
  }
  if (t == OxBoxType) return checkIntersect(static_cast<OxBox const&>(other), xf);
  if (t == OxLozengeType) {
    // The exact test: the rectangle within the radius of the box.
    OxLozenge const& lozenge = static_cast<OxLozenge const&>(other);
    return distanceTo(xf * lozenge.rectangle()) <= lozenge.radius();
  }
  if (other.isConvex())
    return meets(OxShape::distanceTo(other, xf, descriptor, state), other, xf, "OxBox::checkIntersect");
  Ox::Print::instance().write(
      4, "OxBox::checkIntersect-->Distance from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return false;
}

// --- penetration ------------------------------------------------------------------------------

bool OxBox::computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                       OxCoordinateSystemTransformation const& xf,
                                                       OxVector& pointOnThis, OxVector& pointOnOther,
                                                       double& distance, OxVector& direction) const {
  unsigned int const t = other.type();
  if (t == OxSphereType || t == OxCapsuleType) {
    // The ball about the nearest core point a (the centre, or the capsule
    // axis point nearest the box).
    OxVector a, closest;
    double radius, s;
    if (t == OxSphereType) {
      OxSphere const& sphere = static_cast<OxSphere const&>(other);
      a = xf * sphere.center();
      radius = sphere.radius();
      s = distanceSquaredTo(a, closest);
    } else {
      OxCapsule const& capsule = static_cast<OxCapsule const&>(other);
      OxLineSegment const axis = xf * capsule.lineSegment();
      radius = capsule.radius();
      double u = 0.0;
      s = distanceSquaredTo(axis, u, closest);
      axis.computePointOnLineSegment(u, a);
    }
    if (s > 0.0) {
      pointOnThis = center() + m_axes[0] * closest.x + m_axes[1] * closest.y + m_axes[2] * closest.z;
      distance = std::sqrt(s) - radius;
      if (distance > 0.0) return false;
      direction = (pointOnThis - a).unitVector();
      pointOnOther = xf.inverse() * (a + direction * radius);
      return true;
    }
    // A core inside the box gives no direction of its own.
  }
  return OxPrimitive::generalPenetration(*this, other, xf, pointOnThis, pointOnOther, distance, direction);
}
