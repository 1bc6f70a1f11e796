/*
 * Models a rectangle thickened by a radius, so most answers reduce to a query on the rectangle
 * followed by a correction for the radius. Point and segment distances subtract it, while segment
 * hits are gathered from corner balls, edge tubes and a slab that together cover the solid. The
 * display mesh is built on demand from the same parts, in a local frame, and then placed along the
 * rectangle's edges. That mesh is cached, so the setters, scaling, moving and reading each discard
 * it, and a new method that changes the rectangle or radius must do the same.
 */
#include "geometry/primitives/oxLozenge.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"
#include "xml/oxXmlVectorType.h"

OxLozenge::OxLozenge() : m_radius(0.0) {}

OxLozenge::OxLozenge(OxRectangle const& rectangle, double radius)
    : m_rectangle(rectangle), m_radius(radius) {}

OxLozenge::OxLozenge(OxLozenge const& other)
    : OxShape(other), m_rectangle(other.m_rectangle), m_radius(other.m_radius) {}

OxLozenge::~OxLozenge() = default;

OxLozenge& OxLozenge::operator=(OxLozenge const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_rectangle = other.m_rectangle;
    m_radius = other.m_radius;
  }
  return *this;
}

bool OxLozenge::operator==(OxLozenge const& other) const {
  return OxShape::operator==(other) && m_rectangle == other.m_rectangle && radius() == other.radius();
}

OxLozenge OxLozenge::testObject() {
  return OxLozenge(OxRectangle(OxVector(), OxVector(1, 0, 0), OxVector(0, 1, 0)), 2.5);
}

OxXmlObject* OxLozenge::clone() const { return new OxLozenge(*this); }
OxXmlObject* OxLozenge::newObject() const { return new OxLozenge(); }

// The exact type test comes first, which makes the static_cast valid and keeps a derived object
// from equalling a plain lozenge. Null compares unequal.
bool OxLozenge::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLozenge const*>(other);
}

// Results accumulate as `check && ok`, with the check on the left, so a failure does not stop the
// later checks from running. The lambdas share `r` and `a`: `plate` changes only `r`, and `a` sees
// the new rectangle at the next `set`.
bool OxLozenge::selfTest() const {
  using OxShapeSelfTest::within;
  OxRectangle r;
  auto plate = [&r](OxVector const& origin, OxVector const& edge0, OxVector const& edge1) {
    r.setOrigin(origin);
    r.setEdge0(edge0);
    r.setEdge1(edge1);
  };
  OxLozenge a;
  auto set = [&a, &r](double radius) {
    a.setRectangle(r);
    a.setRadius(radius);
  };
  plate({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  set(0.5);
  // Copied before `a` is reshaped: the segment hits further down need this unit square with radius
  // 0.5.
  OxLozenge const c(a);
  bool ok = OxXml::roundTripSelfTest(a, "OxLozenge.xml", classToken(), OxXml::OxRoundTripChecks::WithoutCopy);

  // Pair distances to another lozenge and to each lower primitive.
  OxShapeSelfTest::PairFixture pair;
  plate({3, 0, 0}, {0, 2, 0}, {0, 0, 2});
  set(1);
  OxRectangle r2(OxVector(2, -1, 0), OxVector(0, 2, 0), OxVector(0, 0, 1));
  OxLozenge l2(r2, 4);
  // The rectangles lie in the planes x = 3 and x = 2 and overlap in y and z, so the gap is 1 and
  // the distance 1 - 1 - 4 = -4.
  ok = within(pair.distance(a, l2), -4, 1e-5) && ok;
  r2.setOrigin(OxVector(4, 1, 5));
  r2.setEdge0(OxVector(-4, 0, 0));
  r2.setEdge1(OxVector(0, 0, 1));
  l2.setRectangle(r2);
  l2.setRadius(1);
  OxVector w1, w2;
  // Here the rectangles are 3 apart in z (2 against 5), which leaves 3 - 1 - 1 = 1. They cross at
  // x = 3, y = 1 when seen along z, so the witnesses are unique.
  ok = within(pair.witnessDistance(a, l2, w1, w2), 1, 1e-6) && ok;
  ok = w1.approxEq(OxVector(3, 1, 3), 1e-6) && w2.approxEq(OxVector(3, 1, 4), 1e-6) && ok;
  OxBox box;
  box.setCenter(OxVector(0, 0, 0));
  box.setExtents(OxVector(1, 1, 1));
  box.setAxes(OxBox::unitAxes());
  ok = within(pair.distance(a, box), 1, 1e-5) && ok;
  plate({3, 8, 0}, {0, 2, 0}, {0, 0, 2});
  set(1);
  ok = within(pair.distance(a, OxShapeSelfTest::sampleTetrahedron()), 4, 1e-9) && ok;
  plate({5, 5, 10}, {0, 2, 0}, {0, 0, 2});
  set(2);
  ok = within(pair.distance(a, OxShapeSelfTest::sampleEllipsoid()), 2, 1e-9) && ok;
  plate({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  set(0.5);
  ok = within(pair.distance(a, OxShapeSelfTest::sampleCapsule()), 0.25, 1e-9) && ok;
  OxSphere const s1(OxVector(0, -9, 0), 1, 3);
  plate({0, -5, 0}, {0, 2, 0}, {0, 0, 2});
  set(1);
  ok = within(pair.distance(a, s1), 2, 1e-9) && ok;
  // Edges 2 and 2 with radius 1: the ball gives 4.18879, the slab 8 and the half cylinders 2 *
  // 6.28319, together 24.75516.
  ok = within(a.volume(), 24.75516, 1e-6) && ok;

  // Segment hits on the unit square with radius 0.5 in the plane z = 0.
  // The hit through the rounded corner is 9 sqrt(2) - 0.5.
  ok = OxShapeSelfTest::segmentHits(c, {{{0, 0, 15}, {0, 0, -5}, true, 14.5},
                                        {{0, 1, -15}, {0, 1, 5}, true, 14.5},
                                        {{10, 0, 0}, {-10, 0, 0}, true, 8.5},
                                        {{10, 10, 0}, {-10, -10, 0}, true, 12.227922061357857},
                                        {{-10, 2, 0}, {10, 2, 0}, false, 0},
                                        {{-10, 0, 0}, {-2, 0, 0}, false, 0},
                                        {{0, 0, 0}, {-2, 0, 0}, true, 0},
                                        {{0, 0, 0}, {0, 0.5, 0}, true, 0}}) &&
       ok;

  // Penetration of a sphere and capsules.
  OxSphere s2;
  s2.setCenter(OxVector(0, 3, 0));
  s2.setRadius(1);
  plate({5, 5, 5}, {-10, 0, 0}, {0, 0, -10});
  set(1.5);
  // The lozenge's lower face is at y = 5 - 1.5 = 3.5 and the sphere's top at y = 3 + 1 = 4, hence
  // the overlap of 0.5. The normal points up, from the sphere to the lozenge.
  ok = pair.penetration(a, s2, -0.5, 1e-12, {0, 3.5, 0}, {0, 4, 0}, {0, 1, 0}) && ok;
  OxCapsule k2;
  k2.setLineSegment(OxLineSegment(OxVector(0, -1, 0), OxVector(0, 3, 0)));
  k2.setRadius(1);
  set(1.5);
  ok = pair.penetration(a, k2, -0.5, 1e-12, {0, 3.5, 0}, {0, 4, 0}, {0, 1, 0}) && ok;
  k2.setLineSegment(OxLineSegment(OxVector(0, -3, -7), OxVector(0, 3, -7)));
  k2.setRadius(1);
  plate({5, 0, 5}, {-10, 0, 0}, {0, 0, -10});
  set(1.5);
  // The capsule now passes beside the rectangle's edge at z = -5, so the contact is on a rounded
  // side: -5 - 1.5 = -6.5 against -7 + 1 = -6.
  ok = pair.penetration(a, k2, -0.5, 1e-12, {0, 0, -6.5}, {0, 0, -6}, {0, 0, 1}) && ok;
  OxLozenge const d(a);
  ok = a == d && ok;

  OxLozenge e(OxRectangle(OxVector(5, 0, 0), OxVector(2, 0, 0), OxVector(0, 4, 3)), 2);
  e.setDetailLevel(3);
  OxVector const u(1, 3, 4);
  OxVector const p = e.supportPoint(u);
  OxBasePhysicalExtent const* mesh = e.physicalExtent();
  // The mesh is faceted and cannot match the exact support point, so a deviation of up to a tenth
  // of that point's length is accepted.
  return mesh && !((p - mesh->supportPoint(u)).mag() > 0.1 * p.mag()) && ok;
}

bool OxLozenge::xmlInit() { return OxShape::xmlInit(); }

bool OxLozenge::read(OxXmlReader& reader) {
  // Reading can change the rectangle and radius without passing through the setters, so the mesh
  // is dropped here. It goes before the base read, so a failed read also leaves no mesh of older
  // values.
  discardCachedMesh();
  return OxShape::read(reader);
}

bool OxLozenge::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

void OxLozenge::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxLozenge));
  OxShape::registerComponents();
  registerComponent(OxGeom::OxRectangleToken, &m_rectangle);
  registerComponent(OxGeom::OxRadiusToken, &m_radius);
}

OxToken const& OxLozenge::classToken() { return OxGeom::OxLozengeToken; }
OxToken OxLozenge::token() const { return classToken(); }

// --- accessors and geometry -------------------------------------------------------

void OxLozenge::setRectangle(OxRectangle const& rectangle) {
  m_rectangle = rectangle;
  discardCachedMesh();
}

OxRectangle const& OxLozenge::rectangle() const { return m_rectangle; }

void OxLozenge::setRadius(double radius) {
  m_radius = radius;
  discardCachedMesh();
}

double OxLozenge::radius() const { return m_radius.value(); }

double OxLozenge::volume() const {
  double const a = m_rectangle.edge0().mag(), b = m_rectangle.edge1().mag(), r = radius();
  double const pi = 3.14159265358979323846;
  // The four quarter balls add up to one ball, and each pair of opposite half cylinders to one
  // cylinder of length a or b. The slab term takes a * b as the rectangle's area, which holds only
  // for perpendicular edges.
  return 4.188790204775919 * r * r * r + 2.0 * a * b * r + a * pi * r * r + b * pi * r * r;
}

OxVector OxLozenge::supportPoint(OxVector const& d) const {
  // GJK calls this per iteration: the plain root of the squared length.
  double const l = std::sqrt(d.magSquared());
  OxVector const o = m_rectangle.origin();
  // Avoids the division by l below. A direction so short that its squared length underflows to
  // zero ends here too.
  if (l == 0.0) return o;
  OxVector const& e0 = m_rectangle.edge0();
  OxVector const& e1 = m_rectangle.edge1();
  OxVector const corners[4] = {o + e0 + e1, o + e1, o + e0, o};
  unsigned int best = 0;
  double bestDot = corners[0].dot(d);
  for (unsigned int k = 1; k < 4; ++k) {
    double const p = corners[k].dot(d);
    if (p > bestDot) {
      bestDot = p;
      best = k;
    }
  }
  // The direction need not be a unit vector, since dividing by l normalises it. On the unit square
  // with radius 0.5, d = (0, 0, 2) ties all corners, so the first, (1, 1, 0), is kept and pushed
  // by d * 0.25 to (1, 1, 0.5).
  return corners[best] + d * (radius() / l);
}

void OxLozenge::scaleBy(double f) {
  m_rectangle = OxRectangle(m_rectangle.origin() * f, m_rectangle.edge0() * f, m_rectangle.edge1() * f);
  m_radius = radius() * f;
  discardCachedMesh();
}

// The radius stays as it is, because the transformation only rotates and shifts. Unlike operator*
// below, this keeps the lozenge's other shape attributes.
void OxLozenge::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  m_rectangle.transformBy(xf);
  discardCachedMesh();
}

OxLozenge operator*(OxCoordinateSystemTransformation const& xf, OxLozenge const& lozenge) {
  return OxLozenge(xf * lozenge.rectangle(), lozenge.radius());
}

bool OxLozenge::fitToPoints(OxXmlVectorVector const&) { return false; }

bool OxLozenge::fitFromShape(OxShape const& shape) {
  // Answering true would link a lozenge of zero size as a bounding volume.
  Ox::Print::instance().write(
      4, "OxLozenge::fitFromShape-->expand from shapeID (%d) to shapeID (%d) not supported", type(),
      shape.type());
  return false;
}

// --- single-shape queries ------------------------------------------------------------

double OxLozenge::distanceTo(OxVector const& p) const { return m_rectangle.distanceTo(p) - radius(); }

// A segment that touches the rectangle gives minus the radius however it passes through, so a
// negative value is not the depth needed to separate the two.
double OxLozenge::distanceTo(OxLineSegment const& s) const { return m_rectangle.distanceTo(s) - radius(); }

bool OxLozenge::checkIntersect(OxVector const& p) const {
  // Comparing squares saves a root and counts the boundary as inside. It relies on a non-negative
  // radius, because squaring loses the sign.
  return m_rectangle.distanceSquaredTo(p) <= radius() * radius();
}

bool OxLozenge::checkIntersect(OxLineSegment const& s) const {
  return m_rectangle.distanceSquaredTo(s) <= radius() * radius();
}

// The parts overlap and are tested in a fixed order, not by distance, so the first hit depends on
// the event keeping the nearest one recorded. Hits are distances from the segment's first end
// point.
void OxLozenge::intersectLineSegment(OxLineSegment const& s, OxShapePointEvent& event) const {
  double const r = radius();
  OxVector const o = m_rectangle.origin();
  OxVector const& e0 = m_rectangle.edge0();
  OxVector const& e1 = m_rectangle.edge1();
  OxVector const c01 = o + e0 + e1;
  for (OxVector const& corner : {o, o + e0, o + e1, c01})
    OxSphere::intersectSphereWithLineSegment(corner, r, s, event);
  // The tubes run from corner to corner, and the balls already tested round off their ends.
  OxCylinder::intersectCylindricalTubeWithLineSegment(OxLineSegment(o, o + e0), r, s, event);
  OxCylinder::intersectCylindricalTubeWithLineSegment(OxLineSegment(o, o + e1), r, s, event);
  OxCylinder::intersectCylindricalTubeWithLineSegment(OxLineSegment(o + e0, c01), r, s, event);
  OxCylinder::intersectCylindricalTubeWithLineSegment(OxLineSegment(o + e1, c01), r, s, event);

  // The slab: the box over the rectangle of half-height r, in its own
  // coordinates along e0, e1 and their normal.
  OxVector const u0 = e0.unitVector(), u1 = e1.unitVector();
  OxVector const axes[3] = {u0, u1, u0.cross(u1)};
  OxVector const half(0.5 * e0.mag(), 0.5 * e1.mag(), r);
  // P is the start relative to the rectangle's centre and D the segment's full extent, both along
  // the slab's axes. For the unit square with radius 0.5 and a segment from (0, 0, 15) to (0, 0,
  // -5), P = (-0.5, -0.5, 15) and D = (0, 0, -20). Entry is at 14.5 / 20 = 0.725 of the length 20,
  // which is 14.5.
  OxVector const rel = s.endpoint0() - (o + e0 * 0.5 + e1 * 0.5);
  OxVector const delta = s.delta();
  OxVector P, D;
  bool inside = true;
  for (unsigned int i = 0; i < 3; ++i) {
    P[i] = rel.dot(axes[i]);
    D[i] = delta.dot(axes[i]);
    // The small tolerance lets a start on a slab face count as inside despite rounding, which
    // records distance 0.
    inside = inside && std::fabs(P[i]) <= half[i] + 1e-12;
  }
  double tIn = 0.0;
  if (inside)
    event.recordHit(0.0);
  else if (OxBox::slabEntry(P, D, half, tIn))
    event.recordHit(tIn * s.length());
}

// --- mesh ----------------------------------------------------------------------------------

void OxLozenge::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  OxBasePhysicalExtent* mesh = physicalExtent();
  if (mesh != nullptr) meshes.push_back(mesh);
}

namespace {

std::string const theBoundingSurface = "Bounding";
// Marks an index not yet assigned or not found; it must never reach a facet.
unsigned int const theUnset = 0xFFFFFFFFu;

// The first unit point of [begin, end) within 1e-6 of u. The caps are
// searched in unit coordinates, so that neither a large nor a tiny radius
// changes which point the tolerance takes.
unsigned int unitIndex(OxXmlVectorVector const& unitPoints, unsigned int begin, unsigned int end,
                       OxVector const& u) {
  for (unsigned int i = begin; i < end; ++i)
    if (unitPoints[i].approxEq(u, 1e-6)) return i;
  return theUnset;
}

// One index serves for both point and normal, which works because buildMesh appends to the two
// lists in step.
void addTriangle(OxXmlVectorType<OxPolygonWithKey>& facets, unsigned int a, unsigned int b, unsigned int c) {
  OxPolygonWithKey facet;
  for (unsigned int v : {a, b, c}) {
    facet.addPointIndex(v);
    facet.addNormalIndex(v);
  }
  facets.pushBack(facet);
}

}  // namespace

OxBasePhysicalExtent* OxLozenge::physicalExtent() const {
  return obtainCachedMesh([this] { return buildMesh(); });
}

// Returns a newly allocated mesh that the caller must take over; physicalExtent() hands it to the
// cache. Vertices are unit directions until they are scaled by the radius, so they double as
// normals and can be looked up independently of size.
OxPolyPhysicalExtent* OxLozenge::buildMesh() const {
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent();
  // Assigns only the OxShape part, giving the mesh this lozenge's shape attributes while its
  // geometry is still empty.
  static_cast<OxShape&>(*mesh) = *this;

  // Built in a local frame where e0 runs along +x, e1 along +z and the
  // normal along y, the rectangle spanning [0, a] x {0} x [0, b].
  double const a = m_rectangle.edge0().mag(), b = m_rectangle.edge1().mag(), r = radius();
  unsigned int const level = detailLevel();
  static OxVector const octahedron[6] = {OxVector(0, 0, 1),  OxVector(1, 0, 0),  OxVector(0, 1, 0),
                                         OxVector(-1, 0, 0), OxVector(0, -1, 0), OxVector(0, 0, -1)};
  // Rows 2c and 2c + 1 form the quarter sphere of corner c, wound counter-clockwise seen from
  // outside. The row order must match `shift`: rows 0 and 1 face +x and +z and belong to the
  // corner (a, 0, b).
  static unsigned int const octahedronTriangles[8][3] = {{0, 4, 1}, {0, 1, 2}, {0, 3, 4}, {0, 2, 3},
                                                         {5, 1, 4}, {5, 2, 1}, {5, 4, 3}, {5, 3, 2}};
  OxVector const shift[4] = {OxVector(a, 0, b), OxVector(0, 0, b), OxVector(a, 0, 0), OxVector()};

  OxXmlVectorVector points, normals;
  OxXmlVectorType<OxPolygonWithKey> facets;
  // Cap c owns the points from first[c] up to but excluding first[c + 1]; the fifth entry closes
  // the last range.
  unsigned int first[5];
  for (unsigned int c = 0; c < 4; ++c) {
    // Each cap in a list of its own: the subdivision re-uses any point it
    // finds, and caps that meet (no edge length) would share points.
    first[c] = points.size();
    OxXmlVectorVector cap;
    // Maps octahedron vertices to indices in this cap. The two triangles share an edge, so their
    // six corners become four points and the halves join without duplicates.
    unsigned int local[6] = {theUnset, theUnset, theUnset, theUnset, theUnset, theUnset};
    unsigned int triangle[2][3];
    for (unsigned int j = 0; j < 2; ++j)
      for (unsigned int k = 0; k < 3; ++k) {
        unsigned int const v = octahedronTriangles[2 * c + j][k];
        if (local[v] == theUnset) {
          local[v] = cap.size();
          cap.pushBack(octahedron[v]);
        }
        triangle[j][k] = local[v];
      }
    OxXmlVectorType<OxPolygonWithKey> capFacets;
    for (unsigned int j = 0; j < 2; ++j) subdivide(cap, capFacets, triangle[j], static_cast<int>(level));
    for (unsigned int f = 0; f < capFacets.size(); ++f) {
      OxPolygonWithKey const& built = capFacets[f];
      addTriangle(facets, built.pointIndex(0) + first[c], built.pointIndex(1) + first[c],
                  built.pointIndex(2) + first[c]);
    }
    for (unsigned int i = 0; i < cap.size(); ++i) {
      // The normal is stored before scaling, so even a zero radius, where a cap's points coincide,
      // leaves distinct normals to search.
      normals.pushBack(cap[i]);
      points.pushBack(cap[i] * r + shift[c]);
    }
  }
  first[4] = points.size();

  // Edge bands between the caps of two corners along each side: half
  // circles of A points at steps of 2 pi / F.
  struct Side {
    // The band joins corners c0 and c1; the cosine and sine of the angle go into the coordinates
    // numbered cosAxis and sinAxis, the third staying zero.
    unsigned int c0, c1, cosAxis, sinAxis;
    double start;
  };
  double const pi = 3.14159265358979323846;
  // Each start angle makes the half circle bulge away from the rectangle. The first side, at z =
  // b, runs from +y through +z to -y; the second, at x = 0, from +y through -x to -y.
  Side const sides[4] = {{0, 1, 1, 2, 0.0}, {1, 3, 0, 1, 0.5 * pi}, {2, 3, 1, 2, pi}, {0, 2, 0, 1, 1.5 * pi}};
  // Each level doubles the points on a full circle, and the half circle includes both ends. Level
  // 0 gives F = 4 and A = 3 (steps of 90 degrees), level 3 gives F = 32 and A = 17.
  unsigned int const F = 4u << level, A = F / 2 + 1;
  std::vector<unsigned int> P(A), Q(A);
  bool complete = true;
  for (Side const& side : sides) {
    for (unsigned int l = 0; l < A; ++l) {
      double const angle = side.start + l * 2.0 * pi / F;
      OxVector u;
      u[side.cosAxis] = std::cos(angle);
      u[side.sinAxis] = std::sin(angle);
      // The bands reuse the caps' own rim points, so no seam opens between them. The search is
      // limited to one cap, because other caps hold the same unit directions at different corners.
      P[l] = unitIndex(normals, first[side.c0], first[side.c0 + 1], u);
      Q[l] = unitIndex(normals, first[side.c1], first[side.c1 + 1], u);
      complete = complete && P[l] != theUnset && Q[l] != theUnset;
    }
    // Leaves before any facet could take an unset index. The flat faces are then skipped as well,
    // and the mesh is returned with the caps and the bands finished so far.
    if (!complete) break;
    for (unsigned int l = 0; l + 1 < A; ++l) {
      addTriangle(facets, P[l], Q[l], Q[l + 1]);
      addTriangle(facets, P[l], Q[l + 1], P[l + 1]);
    }
  }
  // The flat faces between the corner poles (y = -r lower, y = +r upper).
  unsigned int L[4], U[4];
  for (unsigned int c = 0; c < 4; ++c) {
    // Both poles are octahedron vertices present in each quarter, so they exist at any detail
    // level.
    L[c] = unitIndex(normals, first[c], first[c + 1], OxVector(0, -1, 0));
    U[c] = unitIndex(normals, first[c], first[c + 1], OxVector(0, 1, 0));
    complete = complete && L[c] != theUnset && U[c] != theUnset;
  }
  if (complete) {
    // The lower and upper faces list their corners in opposite order so that both face outwards.
    addTriangle(facets, L[0], L[1], L[3]);
    addTriangle(facets, U[0], U[3], U[1]);
    addTriangle(facets, L[0], L[3], L[2]);
    addTriangle(facets, U[0], U[2], U[3]);
  } else {
    Ox::Print::instance().write(4, "OxLozenge::physicalExtent(): the caps give no rim of %u points\n", F);
  }

  // Placement: local x along e0, z along e1, y along e1 x e0, origin at o.
  OxVector const u0 = m_rectangle.edge0().unitVector(), u1 = m_rectangle.edge1().unitVector();
  // The order matters: local y is z cross x, so u1 cross u0 keeps the frame right-handed. The
  // reverse product would mirror the mesh and turn its facets inwards.
  OxVector const w = u1.cross(u0);
  OxVector const o = m_rectangle.origin();
  for (unsigned int i = 0; i < points.size(); ++i) {
    OxVector const& p = points[i];
    points[i] = u0 * p.x + w * p.y + u1 * p.z + o;
    OxVector const& n = normals[i];
    // Normals are rotated but not shifted by the origin. The facets hold only indices, so moving
    // points and normals in place leaves them valid.
    normals[i] = u0 * n.x + w * n.y + u1 * n.z;
  }

  mesh->setPoints(points);
  mesh->setNormalsAndPolygons(normals, facets);
  // A lozenge with a nonzero bounding volume level is shown in the common bounding colour instead
  // of its own surface.
  if (bvhLevel() != 0) {
    mesh->setPolygonSurface(theBoundingSurface);
    SurfaceMap bounding;
    bounding.add(theBoundingSurface, OxDataMap::boundingColor());
    mesh->setSurfaces(bounding);
  } else {
    mesh->setPolygonSurface(surfaceProperty());
  }
  mesh->setIsConvex(true);
  return mesh;
}
