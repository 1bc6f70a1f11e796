/*
 * Answers queries on a solid ellipsoid by mapping them into its local frame with the inverse
 * placement, solving there and mapping points back. The nearest-point solver is central: point
 * distances use it directly, and segment distances call it at each trial of a bisection. Crossing
 * tests solve a quadratic in the segment parameter instead. The diagonal matrices and the cached
 * mesh derive from the semi-axes, so changing a semi-axis has to be followed by computeMatrix(),
 * which refreshes the matrices and drops the mesh. A new placement leaves the matrices valid and
 * only has to drop the mesh.
 */
#include "geometry/primitives/oxEllipsoid.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// buildMesh() uses this key both for the polygons and for the one entry of the surface map; the
// two must agree for the polygons to find their colour.
std::string const theBoundingSurface = "Bounding";

// The coefficients of f(s) = alpha s^2 + 2 beta s + gamma, which is <= 0
// exactly where the segment point of parameter s lies in the solid.
struct SegmentQuadratic {
  // The 2 is kept out of beta, so the roots are (-beta -+ sqrt(beta^2 - alpha gamma)) / alpha.
  // f(0) = gamma belongs to the start of the segment, f(1) = alpha + 2 beta + gamma to its end.
  double alpha, beta, gamma;
};

}  // namespace

OxEllipsoid::OxEllipsoid() : m_a(1.0), m_b(1.0), m_c(1.0) { computeMatrix(); }

OxEllipsoid::OxEllipsoid(double const& a, double const& b, double const& c) : m_a(a), m_b(b), m_c(c) {
  computeMatrix();
}

OxEllipsoid::OxEllipsoid(double const& a, double const& b, double const& c,
                         OxCoordinateSystemTransformation const& xform)
    : m_a(a), m_b(b), m_c(c), m_xform(xform) {
  computeMatrix();
}

// The matrices are copied along with the semi-axes they were computed from, so no recomputation is
// needed.
OxEllipsoid::OxEllipsoid(OxEllipsoid const& other)
    : OxShape(other),
      m_a(other.m_a),
      m_b(other.m_b),
      m_c(other.m_c),
      m_xform(other.m_xform),
      m_aMatrix(other.m_aMatrix),
      m_inverseAMatrix(other.m_inverseAMatrix) {}

OxEllipsoid::~OxEllipsoid() = default;

OxEllipsoid& OxEllipsoid::operator=(OxEllipsoid const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_a = other.m_a;
    m_b = other.m_b;
    m_c = other.m_c;
    m_xform = other.m_xform;
    m_aMatrix = other.m_aMatrix;
    m_inverseAMatrix = other.m_inverseAMatrix;
  }
  return *this;
}

// The comparison is exact and sees the sign of a semi-axis: 1 and -1 describe the same solid but
// compare unequal.
bool OxEllipsoid::operator==(OxEllipsoid const& other) const {
  return OxShape::operator==(other) && a() == other.a() && b() == other.b() && c() == other.c() &&
         m_xform == other.m_xform && m_aMatrix == other.m_aMatrix &&
         m_inverseAMatrix == other.m_inverseAMatrix;
}

OxEllipsoid OxEllipsoid::testObject() {
  OxEllipsoid e;
  e.setA(1);
  e.setB(1);
  e.setC(1);
  return e;
}

OxXmlObject* OxEllipsoid::clone() const { return new OxEllipsoid(*this); }
OxXmlObject* OxEllipsoid::newObject() const { return new OxEllipsoid(); }

// The typeid test demands the same dynamic type, which also makes the static_cast valid.
bool OxEllipsoid::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEllipsoid const*>(other);
}

// Each check puts "&& result" last, so it still runs after an earlier one has failed. Objects are
// reused from step to step, so moving a check can change the placements it works on.
bool OxEllipsoid::selfTest() const {
  using OxXml::withinTolerance;
  bool result = OxXml::roundTripSelfTest(OxEllipsoid(), "OxEllipsoid.xml", classToken());
  OxEllipsoid a;
  OxEllipsoid b;
  auto axes = [](OxEllipsoid& e, double x, double y, double z) {
    e.setA(x);
    e.setB(y);
    e.setC(z);
  };
  // The shape-pair fixture: shapes 0 and 1 of link 0 of manipulator 0, and
  // the proximity state of the sample active state.
  OxShapeProximityDescriptor const pair(OxShapeStateCacheKey(0, 0, 0), OxShapeStateCacheKey(0, 0, 1));
  OxSystemActiveState active = OxSystemActiveState::testObject();
  OxSystemShapeProximityState& state = active.shapeProximityState();
  // Each ellipsoid carries its placement; the pair transformation places the
  // other shape's frame in this one's, and here the frames coincide. (Handing
  // a placement in again would move the other shape twice.)
  OxCoordinateSystemTransformation const same;
  OxCoordinateSystemTransformation x;

  // Distances from the surface of the unit sphere: to a point, and squared to
  // segments in the tangent plane, across the sphere's corner and ending short.
  result = withinTolerance(a.distanceTo(OxVector(2, 0, 0)), 1.0, 1e-12) && result;
  OxLineSegment s(OxVector(-2, 2, 0), OxVector(2, 2, 0));
  result = withinTolerance(a.distanceSquaredTo(s), 1.0, 1e-12) && result;
  s.setEndpoint0(OxVector(0, 2, 0));
  s.setEndpoint1(OxVector(2, 0, 0));
  // The segment comes nearest at (1,1,0), so the gap is sqrt(2) - 1 = 0.41421 and its square
  // 0.17157.
  result = withinTolerance(a.distanceSquaredTo(s), 0.1715728752, 1e-6) && result;
  s.setEndpoint0(OxVector(-2, 2, 0));
  s.setEndpoint1(OxVector(0, 2, 0));
  result = withinTolerance(a.distanceSquaredTo(s), 1.0, 1e-6) && result;
  s.setEndpoint0(OxVector(-3, 2, 0));
  s.setEndpoint1(OxVector(-1, 2, 0));
  // The nearest point is the end (-1,2,0): sqrt(5) - 1 = 1.23607, squared 1.527864.
  result = withinTolerance(a.distanceSquaredTo(s), 1.527864, 1e-6) && result;

  // Crossings in the order of the segment, following the placement. A wrong
  // count ends the test: the later checks build on these crossings.
  std::vector<OxVector> points;
  for (double const y : {0.0, 10.0}) {
    x.setTranslation(OxVector(0, y, 0));
    a.setXform(x);
    s.setEndpoint0(OxVector(-2, y, 0));
    s.setEndpoint1(OxVector(2, y, 0));
    unsigned int count = 0;
    a.findIntersect(s, count, points);
    if (count != 2) return false;
    result = points[0] == OxVector(-1, y, 0) && points[1] == OxVector(1, y, 0) && result;
  }

  // Pair distances to another ellipsoid, each at its own placement.
  axes(b, 1, 1, 1);
  x.setTranslation(OxVector(0, 0, 0));
  b.setXform(x);
  // The loop above left a at (0,10,0), so the gap is 10 - 1 - 1 = 8.
  result = withinTolerance(a.distanceTo(b, same, pair, state), 8.0, 1e-9) && result;
  axes(b, 1, 1, 0.5);
  x.setTranslation(OxVector(2, 0, 0));
  b.setXform(x);
  // Both solids have radius 1 in the plane z = 0, which holds both centres, so the gap is
  // sqrt(104) - 2 = 8.19804.
  result = withinTolerance(a.distanceTo(b, same, pair, state), 8.1980390271856, 1e-9) && result;
  axes(b, 1, 0.5, 1);
  x.setTranslation(OxVector(2, 0, 0));
  b.setXform(x);
  x.setTranslation(OxVector(0, 5, 0));
  a.setXform(x);
  result = withinTolerance(a.distanceTo(b, same, pair, state), 3.8062832463393, 1e-9) && result;

  // Intersection: one inside the other (also about one centre), and apart.
  struct Nesting {
    double radius;
    double offset;
    bool meets;
  };
  // In the last row the centres are 5 apart and the radii add up to 3, so the solids stay apart.
  Nesting const nestings[] = {{0.5, 0.0, true}, {2.0, 0.0, true}, {2.0, 5.0, false}};
  for (Nesting const& n : nestings) {
    axes(b, n.radius, n.radius, n.radius);
    x.setTranslation(OxVector(n.offset, 0, 0));
    b.setXform(x);
    axes(a, 1, 1, 1);
    x.setTranslation(OxVector(0, 0, 0));
    a.setXform(x);
    result = a.checkIntersect(b, same, pair, state, nullptr) == n.meets && result;
  }

  // A one-triangle mesh in the plane z = 0, 2 below the unit sphere.
  OxPolyPhysicalExtent mesh;
  OxXmlVectorVector corners;
  corners.pushBack(OxVector(0, 0, 0));
  corners.pushBack(OxVector(3, 0, 0));
  corners.pushBack(OxVector(0, 3, 0));
  mesh.setPoints(corners);
  mesh.setSurfaces(OxBasePhysicalExtent::metalSurfaces());
  OxPolyPhysicalExtent::KeyedPolygonVector polygons(1);
  for (unsigned int i = 0; i < 3; ++i) polygons[0].addPointIndex(i);
  polygons[0].setSurfaceKey("metal");
  mesh.setNormalsAndPolygons(OxXmlVectorVector(), polygons);
  mesh.setIsConvex(false);
  axes(a, 1, 1, 1);
  // The centre stands over (0, 1.5, 0), a point on the triangle's edge, so the gap is 3 - 1 = 2.
  x.setTranslation(OxVector(0, 1.5, 3));
  a.setXform(x);
  result = withinTolerance(a.distanceTo(mesh, same, pair, state), 2.0, 1e-9) && result;

  // Segment hits: through the ellipsoid, the same after one rigid motion of
  // both, past it, short of it, and from inside.
  axes(a, 1, 2, 3);
  a.setXform(OxCoordinateSystemTransformation());
  OxLineSegment s2(OxVector(-10, 0, 0), OxVector(10, 0, 0));
  OxShapePointEvent e;
  a.intersectLineSegment(s2, e);
  result = e.isImpacted() && withinTolerance(e.distance(), 9.0, 1e-8) && result;
  s2.transformBy(OxCoordinateSystemTransformation::testObject());
  a.setXform(OxCoordinateSystemTransformation::testObject());
  // A miss leaves the event untouched, so the flag has to be cleared before each reuse or an old
  // hit would pass for a new one.
  e.setIsImpacted(false);
  a.intersectLineSegment(s2, e);
  result = e.isImpacted() && withinTolerance(e.distance(), 9.0, 1e-8) && result;
  a.setXform(OxCoordinateSystemTransformation());
  s2.setEndpoints(OxVector(-10, 0, 4), OxVector(10, 0, 4));
  e.setIsImpacted(false);
  a.intersectLineSegment(s2, e);
  result = !e.isImpacted() && result;
  s2.setEndpoints(OxVector(-10, 0, 0), OxVector(-6, 0, 0));
  e.setIsImpacted(false);
  a.intersectLineSegment(s2, e);
  result = !e.isImpacted() && result;
  for (OxVector const& end : {OxVector(-6, 0, 0), OxVector(0, 1, 2)}) {
    s2.setEndpoints(OxVector(0, 0, 0), end);
    e.setIsImpacted(false);
    a.intersectLineSegment(s2, e);
    result = e.isImpacted() && withinTolerance(e.distance(), 0.0, 1e-8) && result;
  }

  // The support point of the tessellation stays near the exact one.
  x.setOrientation(OxOrientation::yRotation(0.7853981633974483));
  x.setTranslation(OxVector(5, 0, 0));
  OxEllipsoid t(1, 2, 3, x);
  t.setDetailLevel(3);
  OxVector const d(1, 1, 1);
  OxVector const exact = t.supportPoint(d);
  OxVector const tessellated = t.physicalExtent()->supportPoint(d);
  return (exact - tessellated).mag() <= 0.1 * exact.mag() && result;
}

bool OxEllipsoid::xmlInit() { return OxShape::xmlInit(); }

// The matrices are recomputed even when the base read fails, because some semi-axes may have been
// stored by then.
bool OxEllipsoid::read(OxXmlReader& reader) {
  discardCachedMesh();
  bool const ok = OxShape::read(reader);
  computeMatrix();
  return ok;
}

bool OxEllipsoid::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

// The members are registered by address, so values stored that way bypass the setters. This is why
// read() has to call computeMatrix() itself.
void OxEllipsoid::registerComponents() {
  OxShape::registerComponents();
  registerComponent(OxGeom::OxEllipsoidAToken, &m_a);
  registerComponent(OxGeom::OxEllipsoidBToken, &m_b);
  registerComponent(OxGeom::OxEllipsoidCToken, &m_c);
  registerComponent(OxManip::OxCoordinateSystemTransformToken, &m_xform);
}

OxToken const& OxEllipsoid::classToken() { return OxGeom::OxEllipsoidToken; }
OxToken OxEllipsoid::token() const { return classToken(); }

// --- accessors ------------------------------------------------------------------

void OxEllipsoid::setA(double const& a) {
  m_a = a;
  computeMatrix();
}
double const& OxEllipsoid::a() const { return m_a.value(); }
void OxEllipsoid::setB(double const& b) {
  m_b = b;
  computeMatrix();
}
double const& OxEllipsoid::b() const { return m_b.value(); }
void OxEllipsoid::setC(double const& c) {
  m_c = c;
  computeMatrix();
}
double const& OxEllipsoid::c() const { return m_c.value(); }

// The matrices are expressed in local axes and stay valid. The mesh has the placement worked into
// its points and must be rebuilt.
void OxEllipsoid::setXform(OxCoordinateSystemTransformation const& xform) {
  m_xform = xform;
  discardCachedMesh();
}
OxCoordinateSystemTransformation const& OxEllipsoid::xform() const { return m_xform; }
OxVector const& OxEllipsoid::center() const { return m_xform.translation(); }
OxSpatialMatrix const& OxEllipsoid::aMatrix() const { return m_aMatrix; }
OxSpatialMatrix const& OxEllipsoid::inverseAMatrix() const { return m_inverseAMatrix; }

// Semi-axes 1, 2, 3 give diag(1, 4, 9) and diag(1, 0.25, 0.111). A semi-axis of 0 puts an infinity
// into m_aMatrix, as nothing is checked here.
void OxEllipsoid::computeMatrix() {
  double const aa = a() * a(), bb = b() * b(), cc = c() * c();
  m_inverseAMatrix.setRows(OxVector(aa, 0, 0), OxVector(0, bb, 0), OxVector(0, 0, cc));
  m_aMatrix.setRows(OxVector(1.0 / aa, 0, 0), OxVector(0, 1.0 / bb, 0), OxVector(0, 0, 1.0 / cc));
  discardCachedMesh();
}

double OxEllipsoid::volume() const { return ((a() * 4.1887902047863905) * b()) * c(); }

// --- placement ----------------------------------------------------------------------

void OxEllipsoid::scaleBy(double factor) {
  m_a = a() * factor;
  m_b = b() * factor;
  m_c = c() * factor;
  m_xform.setTranslation(center() * factor);
  computeMatrix();
}

OxEllipsoid operator*(OxCoordinateSystemTransformation const& xf, OxEllipsoid const& ellipsoid) {
  OxEllipsoid moved(ellipsoid);
  moved.setXform(xf * ellipsoid.xform());
  return moved;
}

void OxEllipsoid::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  // Multiplying from the left applies xf after the present placement, in the shape's frame.
  setXform(xf * m_xform);
}

bool OxEllipsoid::fitToPoints(OxXmlVectorVector const&) { return false; }

bool OxEllipsoid::fitFromShape(OxShape const& shape) {
  // Answering true would link an ellipsoid that encloses nothing as a
  // bounding volume.
  Ox::Print::instance().write(
      4, "OxEllipsoid::fitFromShape-->expand from shapeID (%d) to shapeID (%d) not supported", type(),
      shape.type());
  return false;
}

// --- support point ----------------------------------------------------------------------

OxVector OxEllipsoid::supportPoint(OxVector const& direction) const {
  // A direction takes the rotation only; the translation would distort it. Its length cancels
  // inside atan2, so it need not be a unit vector, and a zero direction yields the local point
  // (a,0,0).
  OxVector const d = m_xform.orientation().inverse() * direction;
  // The surface is (a cos theta cos phi, b sin theta cos phi, c sin phi), and the two angles
  // maximise its dot product with d one after the other. For semi-axes 1, 2, 3 and d = (1,1,0),
  // theta = atan2(2,1) and phi = 0 give (0.447, 1.789, 0), whose dot product with d is sqrt(5).
  double const theta = std::atan2(b() * d.y, a() * d.x);
  double const ct = std::cos(theta), st = std::sin(theta);
  double const phi = std::atan2(c() * d.z, a() * ct * d.x + b() * st * d.y);
  double const cp = std::cos(phi);
  return m_xform * OxVector(a() * ct * cp, b() * st * cp, c() * std::sin(phi));
}

// --- point distance ---------------------------------------------------------------------

double OxEllipsoid::signedDistanceTo(OxVector const& point, OxVector& closest) const {
  OxVector const local = m_xform.inverse() * point;
  // A coordinate of exactly 0 would leave the nearest point undetermined on
  // that axis; nudge it off.
  OxVector q = local;
  double q2[3];
  for (unsigned int i = 0; i < 3; ++i) {
    // The nonzero value on the shortest axis is also what drives F to infinity as u nears 0, so a
    // root exists for points inside. At the centre of a unit sphere F is 3e-24 / u^2 - 1, the root
    // is u = 1.73e-12 and the distance comes out as 1.
    if (std::fabs(q[i]) < 1e-12) {
      q[i] = q[i] >= 0.0 ? 1e-12 : -1e-12;
      q2[i] = 1e-24;
    } else {
      q2[i] = q[i] * q[i];
    }
  }
  double const A[3] = {a() * a(), b() * b(), c() * c()};
  double const w = q2[0] / A[0] + q2[1] / A[1] + q2[2] / A[2];

  // The nearest point is x_i = A_i q_i / (t + A_i), t the one root of
  // F(t) = sum A_i q_i^2 / (t + A_i)^2 - 1 above -min A_i. F falls
  // monotonically there, so Newton steps are kept inside a bracket that
  // bisects whenever a step leaves it. The unknown is u = t + min A_i, which
  // keeps its relative precision near the centre, where u is tiny.
  double const minA = std::fmin(A[0], std::fmin(A[1], A[2]));
  // The entry of the shortest axis is exactly 0, so its denominator is u itself and suffers no
  // cancellation.
  double const shifted[3] = {A[0] - minA, A[1] - minA, A[2] - minA};
  auto F = [&](double u, double& slope) {
    double f = -1.0;
    slope = 0.0;
    for (unsigned int i = 0; i < 3; ++i) {
      double const inv = 1.0 / (u + shifted[i]);
      double const term = A[i] * q2[i] * inv * inv;
      f += term;
      slope -= 2.0 * term * inv;
    }
    return f;
  };
  double lo, hi, u, slope = 0.0;
  // At u = minA, where t is 0, F equals w - 1. That is negative inside, so minA is the upper end
  // of the bracket there and the lower end otherwise.
  if (w < 1.0) {
    lo = 0.0;
    hi = minA;
    u = minA;
  } else {
    // Only the squares of the semi-axes shape the solid, so the largest
    // magnitude bounds the root: a negative largest axis put the bound
    // below the root or at 0, where the doubling below never ends.
    double m = std::fabs(a());
    if (!(m > std::fabs(b()))) m = std::fabs(b());
    if (!(std::fabs(c()) < m)) m = std::fabs(c());
    lo = minA;
    // This is only a first guess, which the doubling corrects. For a sphere of radius 10 and a
    // point 20 from its centre, w = 4 gives 2 * 10 + 100 = 120, where F is still 1.78. At 240 F is
    // -0.31, and the root 200 is bracketed.
    hi = std::sqrt(w) * m + minA;
    while (F(hi, slope) > 0.0) hi *= 2.0;
    u = hi;
  }
  for (int k = 0; k < 200; ++k) {
    double const f = F(u, slope);
    if (f == 0.0) break;
    if (f > 0.0)
      lo = u;
    else
      hi = u;
    double next = slope != 0.0 ? u - f / slope : 0.5 * (lo + hi);
    // The negated test also sends a NaN to bisection. One end of the bracket has just become u, so
    // a Newton step that rounds back to u counts as outside as well.
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    // The tolerance is finer than the spacing of doubles, so this holds only once u has stopped
    // changing.
    bool const settled = std::fabs(next - u) <= 1e-16 * std::fabs(u);
    u = next;
    if (settled) break;
  }
  OxVector const x(A[0] * q[0] / (u + shifted[0]), A[1] * q[1] / (u + shifted[1]),
                   A[2] * q[2] / (u + shifted[2]));
  closest = m_xform * x;
  // The placement is rigid, so a length measured in local axes is also the length in the shape's
  // frame.
  double const d = (x - q).mag();
  // The sign is taken from the unmoved coordinates, so the nudge has no part in it.
  bool const inside = local.x * local.x / A[0] + local.y * local.y / A[1] + local.z * local.z / A[2] < 1.0;
  return inside ? -d : d;
}

double OxEllipsoid::distanceSquaredTo(OxVector const& point, OxVector& closest) const {
  double const d = signedDistanceTo(point, closest);
  return d * d;
}

double OxEllipsoid::distanceTo(OxVector const& point) const {
  OxVector closest;
  return signedDistanceTo(point, closest);
}

// Solving for the nearest point is not needed: the quadratic form alone decides, and a point on
// the surface counts as inside.
bool OxEllipsoid::checkIntersect(OxVector const& point) const {
  OxVector const x = m_xform.inverse() * point;
  return x.x * x.x / (a() * a()) + x.y * x.y / (b() * b()) + x.z * x.z / (c() * c()) <= 1.0;
}

// --- segment distances ------------------------------------------------------------------

namespace {

// Bisection on the sign of the slope g of a convex function of the segment
// parameter: at most 64 halvings, the end point's value when the minimum
// lies beyond an end.
template <class Measure>
double bisectAlongSegment(OxLineSegment const& segment, double tolerance, Measure measure) {
  OxVector const& e0 = segment.endpoint0();
  OxVector const& delta = segment.delta();
  // The step is halved only when the slope changes sign, and on the first pass. With the minimum
  // at 0.9 the trials run 0.5, 0.75, 1.0, 0.875. With the minimum beyond the end they run 0.5,
  // 0.75, 1.0, 1.25, and the last returns the value at the end point.
  double s = 0.5, step = 0.5, g = 0.0;
  int previousSign = 0;
  double value = measure(segment.center(), g);
  for (int k = 0; k < 64; ++k) {
    if (std::fabs(g) < tolerance) return value;
    int const sign = g >= 0.0 ? 1 : -1;
    if (sign != previousSign) step *= 0.5;
    s = g > 0.0 ? s - step : s + step;
    if (s < 0.0) return measure(e0, g);
    if (s > 1.0) return measure(e0 + delta, g);
    previousSign = sign;
    value = measure(e0 + delta * s, g);
  }
  return value;
}

}  // namespace

double OxEllipsoid::distanceSquaredTo(OxLineSegment const& segment) const {
  OxVector const delta = segment.delta();
  return bisectAlongSegment(segment, 1e-8, [&](OxVector const& p, double& g) {
    OxVector nearest;
    double const dsq = distanceSquaredTo(p, nearest);
    // For a point outside this is half the derivative of the squared distance along the segment;
    // the bisection needs only its sign and its nearness to 0. For a segment without length it is
    // 0, and the first trial returns.
    g = (p - nearest).dot(delta);
    return dsq;
  });
}

double OxEllipsoid::distanceTo(OxLineSegment const& segment) const {
  OxVector const delta = segment.delta();
  double const length = delta.mag();
  // The tolerance below scales with the length and would be 0 here, so a single point is answered
  // directly.
  if (length == 0.0) return distanceTo(segment.endpoint0());
  // The signed distance is convex along the segment; its slope is the
  // outward normal at the nearest surface point along the segment, which
  // stays defined where the segment crosses the surface.
  OxOrientation const& R = m_xform.orientation();
  double const A[3] = {a() * a(), b() * b(), c() * c()};
  return bisectAlongSegment(segment, 1e-12 * length, [&](OxVector const& p, double& g) {
    OxVector nearest;
    double const d = signedDistanceTo(p, nearest);
    OxVector const x = m_xform.inverse() * nearest;
    // The gradient of x^2/a^2 + y^2/b^2 + z^2/c^2 points along the outward normal; it is formed in
    // local axes and then rotated into the shape's frame.
    OxVector const n = R * OxVector(x.x / A[0], x.y / A[1], x.z / A[2]).unitVector();
    g = n.dot(delta);
    return d;
  });
}

namespace {

// The start point takes the full inverse placement, the direction only its rotation. For the unit
// sphere and a segment from (-2,0,0) to (2,0,0), d = (4,0,0) gives alpha 16, beta -8 and gamma 3.
SegmentQuadratic localQuadratic(OxEllipsoid const& e, OxLineSegment const& segment) {
  OxVector const p0 = e.xform().inverse() * segment.endpoint0();
  OxVector const d = e.xform().orientation().inverse() * segment.delta();
  OxSpatialMatrix const& A = e.aMatrix();
  OxVector const Ad = A * d, Ap = A * p0;
  return {d.dot(Ad), d.dot(Ap), p0.dot(Ap) - 1.0};
}

}  // namespace

bool OxEllipsoid::checkIntersect(OxLineSegment const& segment) const {
  SegmentQuadratic const f = localQuadratic(*this, segment);
  // Without a real root the whole line misses the solid. The later tests rely on this having been
  // ruled out.
  if (f.beta * f.beta - f.alpha * f.gamma < 0.0) return false;
  if (f.gamma <= 0.0) return true;
  // The start is outside and f does not fall from there on, so the segment cannot reach the solid.
  if (f.beta >= 0.0) return false;
  // The minimum at -beta / alpha lies within the segment, and with a real root f is <= 0 there.
  // Otherwise f falls all the way to the end, and the last line tests the end point.
  if (f.alpha + f.beta >= 0.0) return true;
  return f.alpha + 2.0 * f.beta + f.gamma <= 0.0;
}

bool OxEllipsoid::findIntersect(OxLineSegment const& segment, unsigned int& count,
                                std::vector<OxVector>& points) const {
  OxVector const& e0 = segment.endpoint0();
  OxVector const& delta = segment.delta();
  // A segment without length returns true and leaves count and points as the caller passed them.
  if (delta == OxVector()) return true;
  SegmentQuadratic const f = localQuadratic(*this, segment);
  double const D = f.beta * f.beta - f.alpha * f.gamma;
  double s[2] = {0.0, 0.0};
  if (D < 0.0) {
    count = 0;
    return false;
  }
  if (D > 0.0) {
    double const h = std::sqrt(D);
    // With alpha 16, beta -8 and gamma 3, D is 16 and the roots are 0.25 and 0.75, which are x =
    // -1 and x = 1 on a segment from -2 to 2. alpha is positive, so s0 comes first.
    double const s0 = (-f.beta - h) / f.alpha, s1 = (h - f.beta) / f.alpha;
    if (s0 > 1.0 || s1 < 0.0) {
      count = 0;
      return false;
    }
    if (s0 < 0.0) {
      count = 1;
      s[0] = s1;
    } else if (s1 > 1.0) {
      count = 1;
      s[0] = s0;
    } else {
      count = 2;
      s[0] = s0;
      s[1] = s1;
    }
  } else {
    // The line touches the surface at a single point, which counts once if it lies on the segment.
    double const t = -f.beta / f.alpha;
    if (!(t >= 0.0 && t <= 1.0)) {
      count = 0;
      return false;
    }
    count = 1;
    s[0] = t;
  }
  // Entries past count may be left over from an earlier call, so callers have to go by count and
  // not by the size of the list.
  if (points.size() < count) points.resize(count);
  for (unsigned int i = 0; i < count; ++i) points[i] = e0 + delta * s[i];
  return true;
}

void OxEllipsoid::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const {
  OxVector const e = m_xform.inverse() * segment.endpoint0();
  OxVector const d = m_xform.orientation().inverse() * segment.delta();
  // A semi-axis of 0 would divide by zero below; the event is left unchanged, as for a miss.
  if (a() == 0.0 || b() == 0.0 || c() == 0.0) return;
  double const aa = a() * a(), bb = b() * b(), cc = c() * c();
  double const A2 = d.x * d.x / aa + d.y * d.y / bb + d.z * d.z / cc;
  double const B2 = 2.0 * (d.x * e.x / aa + d.y * e.y / bb + d.z * e.z / cc);
  double const C2 = e.x * e.x / aa + e.y * e.y / bb + e.z * e.z / cc - 1.0;
  double const D = B2 * B2 - 4.0 * A2 * C2;
  // A2 is 0 for a segment without length, which therefore records no hit even inside the solid.
  if (D < 0.0 || A2 == 0.0) return;
  double const root = std::sqrt(D);
  double const r1 = (root - B2) / (2.0 * A2);
  double const r2 = (-B2 - root) / (2.0 * A2);
  double t;
  // The start already lies in the solid, so the hit is at distance 0 and not at the exit.
  if (r2 <= 0.0 && 0.0 <= r1)
    t = 0.0;
  else if (0.0 <= r2 && r2 <= 1.0)
    t = r2;
  else if (0.0 <= r1 && r1 <= 1.0)
    t = r1;
  else
    return;
  // t is a fraction of the segment. From (-10,0,0) to (10,0,0) with a = 1 the entry root is 0.45,
  // and times the length 20 that is 9.
  event.recordHit(t * segment.length());
}

// --- plane ----------------------------------------------------------------------------------

namespace {

// The half-width w of the ellipsoid along the plane's unit normal and the
// signed offset s of its centre from the plane.
void planeExtent(OxEllipsoid const& e, OxPlane const& plane, double& w, double& s) {
  OxVector const n = plane.normal().unitVector();
  OxVector const nl = e.xform().orientation().inverse() * n;
  // The square root of n . diag(a^2, b^2, c^2) n is the reach of the solid along n. With semi-axes
  // 1, 2, 3 it is 1 along x and sqrt(2.5) = 1.58 along (1,1,0). The normal must have unit length
  // for w and s to be comparable.
  w = std::sqrt(nl.dot(e.inverseAMatrix() * nl));
  s = n.dot(e.center()) - plane.basePoint().dot(n);
}

}  // namespace

bool OxEllipsoid::checkIntersect(OxPlane const& plane) const {
  double w, s;
  planeExtent(*this, plane, w, s);
  return w >= std::fabs(s);
}

double OxEllipsoid::distanceTo(OxPlane const& plane) const {
  double w, s;
  planeExtent(*this, plane, w, s);
  // Crossing (either side of the centre): minus the shift that clears it.
  if (std::fabs(s) < w) return std::fabs(s) - w;
  double const sigma = s > 0.0 ? 1.0 : (s < 0.0 ? -1.0 : 0.0);
  // s = -5 with w = 2 gives -3, a gap on the far side. A negative result alone therefore does not
  // mean crossing; checkIntersect() tells the two apart.
  return s - sigma * w;
}

// --- closest-point step -----------------------------------------------------------------------

void OxEllipsoid::updateClosestPoint(OxVector const& point, OxVector const& target, double& step,
                                     OxVector& result) const {
  OxCoordinateSystemTransformation const inverse = m_xform.inverse();
  OxVector const p = inverse * point;
  OxVector const q = inverse * target;
  double const aa = a() * a(), bb = b() * b(), cc = c() * c();
  OxVector const n = OxVector(p.x / aa, p.y / bb, p.z / cc).unitVector();
  OxVector const r = q - p;
  // Removing the part along the normal leaves the tangential pull towards the target. If rounding
  // spoils this, a message is printed and the step goes on.
  OxVector const r1 = r - n * r.dot(n);
  if (std::fabs(r1.dot(n)) > 1e-10)
    Ox::Print::instance().write(4, "updateClosestPoint r1 not perp to normal");
  OxVector const B = p + r1 * step;
  double const E = std::sqrt(B.x * B.x / aa + B.y * B.y / bb + B.z * B.z / cc);
  // Dividing by E brings the quadratic form back to 1. On the unit sphere, p = (1,0,0) with target
  // (1,1,0) and step 0.5 gives B = (1, 0.5, 0), E = 1.118 and (0.894, 0.447, 0).
  result = m_xform * (B / E);
}

// --- mesh ---------------------------------------------------------------------------------------

void OxEllipsoid::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  OxBasePhysicalExtent* mesh = physicalExtent();
  if (mesh != nullptr) meshes.push_back(mesh);
}

OxBasePhysicalExtent* OxEllipsoid::physicalExtent() const {
  return obtainCachedMesh([this] { return buildMesh(); });
}

OxPolyPhysicalExtent* OxEllipsoid::buildMesh() const {
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent();
  // The cast limits the assignment to the OxShape part, so the mesh takes over the ellipsoid's
  // general shape settings and no geometry.
  static_cast<OxShape&>(*mesh) = *this;
  icosahedron(*mesh, 1.0, OxVector(), detailLevel());
  OxXmlVectorVector points = mesh->points();
  for (unsigned int i = 0; i < points.size(); ++i) {
    OxVector const& p = points[i];
    // The unit-sphere points are stretched in local axes before they are placed; the other order
    // would stretch along the wrong axes.
    points[i] = m_xform * OxVector(a() * p.x, b() * p.y, c() * p.z);
  }
  OxXmlVectorVector normals = mesh->normals();
  for (unsigned int i = 0; i < normals.size(); ++i) {
    OxVector const& n = normals[i];
    // Normals are divided by the semi-axes, since stretching them like points would tilt them off
    // the surface. With semi-axes 1, 2, 1 the sphere normal (0.707, 0.707, 0) becomes (0.894,
    // 0.447, 0). They take the rotation but no translation.
    normals[i] = (m_xform.orientation() * OxVector(n.x / a(), n.y / b(), n.z / c())).unitVector();
  }
  mesh->setPoints(points);
  mesh->setNormals(normals);
  // A nonzero level marks a bounding volume, which gets the bounding colour in place of the
  // shape's own surface.
  if (bvhLevel() != 0) {
    mesh->setPolygonSurface(theBoundingSurface);
    SurfaceMap bounding;
    bounding.add(theBoundingSurface, OxDataMap::boundingColor());
    mesh->setSurfaces(bounding);
  } else {
    mesh->setPolygonSurface(surfaceProperty());
  }
  return mesh;
}
