/*
 * Stores a tetrahedron as one vertex and three edges and answers contact, distance, ray, support,
 * fitting and meshing queries from them. Nearly every query derives the other vertices, builds the
 * four face triangles and combines a containment test with a loop over those faces. Containment
 * comes first because the face loops see only the boundary and would give a positive distance for
 * something inside. Pair queries bring one shape into the other's frame and then reuse the element
 * queries. The mesh is cached, so the setters, the scaling, the transform and the XML read discard
 * it whenever they change the geometry.
 */
#include "geometry/primitives/oxTetrahedron.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlVectorType.h"

namespace {

// Surface name given to the facets of a mesh whose shape has a nonzero bvhLevel(); buildMesh()
// also uses it as the key of the matching surface entry, so both uses must stay the same string.
std::string const theBoundingSurface = "Bounding";

// Face normals of a regular tetrahedron; they sum to zero, so any four
// heights along them bound a tetrahedron.
OxVector const theRegularNormals[4] = {
    OxVector(0.57735026918962573, 0.57735026918962573, 0.57735026918962573),
    OxVector(0.57735026918962573, -0.57735026918962573, -0.57735026918962573),
    OxVector(-0.57735026918962573, 0.57735026918962573, -0.57735026918962573),
    OxVector(-0.57735026918962573, -0.57735026918962573, 0.57735026918962573)};

// The point on the three planes n[i] . x = h[i] (Cramer's rule).
OxVector meetOfPlanes(OxVector const& n0, double h0, OxVector const& n1, double h1, OxVector const& n2,
                      double h2) {
  OxVector const c12 = n1.cross(n2);
  // The three normals must be linearly independent, or this is a division by zero. Any three of
  // the regular normals give a determinant of magnitude 0.77; its sign depends on their order and
  // cancels against the numerator.
  double const det = n0.dot(c12);
  return (c12 * h0 + n2.cross(n0) * h1 + n0.cross(n1) * h2) * (1.0 / det);
}

// A tetrahedron with the regular face normals at the heights h: vertex k is
// opposite face k.
void regularFromHeights(double const h[4], OxVector vertex[4]) {
  OxVector const* n = theRegularNormals;
  // Face k is left out of the meet for vertex k. With all heights 1, vertex 0 lands at -3 * n[0],
  // about (-1.73, -1.73, -1.73): n[0] . n[1] is -1/3, so its height along each of the other three
  // normals is 1.
  vertex[0] = meetOfPlanes(n[1], h[1], n[2], h[2], n[3], h[3]);
  vertex[1] = meetOfPlanes(n[0], h[0], n[2], h[2], n[3], h[3]);
  vertex[2] = meetOfPlanes(n[0], h[0], n[1], h[1], n[3], h[3]);
  vertex[3] = meetOfPlanes(n[0], h[0], n[1], h[1], n[2], h[2]);
}

}  // namespace

OxTetrahedron::OxTetrahedron() = default;

// No check is made on the points: coplanar ones give a flat tetrahedron, which the containment
// test handles as a separate case.
OxTetrahedron::OxTetrahedron(OxVector const& a, OxVector const& b, OxVector const& c, OxVector const& d) {
  m_v0 = a;
  m_edge1 = b - a;
  m_edge2 = c - a;
  m_edge3 = d - a;
}

OxTetrahedron::OxTetrahedron(OxTetrahedron const& other)
    : OxShape(other),
      m_v0(other.m_v0),
      m_edge1(other.m_edge1),
      m_edge2(other.m_edge2),
      m_edge3(other.m_edge3) {}

OxTetrahedron::~OxTetrahedron() = default;

OxTetrahedron& OxTetrahedron::operator=(OxTetrahedron const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_v0 = other.m_v0;
    m_edge1 = other.m_edge1;
    m_edge2 = other.m_edge2;
    m_edge3 = other.m_edge3;
  }
  return *this;
}

// Compares the stored form, not the solid: the same four corners listed in another order give a
// different v0 or different edges and so compare unequal.
bool OxTetrahedron::operator==(OxTetrahedron const& other) const {
  return OxShape::operator==(other) && m_v0 == other.m_v0 && m_edge1 == other.m_edge1 &&
         m_edge2 == other.m_edge2 && m_edge3 == other.m_edge3;
}

OxTetrahedron OxTetrahedron::testObject() {
  OxTetrahedron t(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1));
  t.setSurfaceProperty("testSurface");
  return t;
}

OxXmlObject* OxTetrahedron::clone() const { return new OxTetrahedron(*this); }
OxXmlObject* OxTetrahedron::newObject() const { return new OxTetrahedron(); }

// The typeid test asks for the same dynamic type, so an object of a derived class is not equal to
// a plain tetrahedron. It must stay ahead of the static_cast, which is valid only because of it.
bool OxTetrahedron::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxTetrahedron const*>(other);
}

// Each check is combined as "check && ok", with ok last, so that the later checks still run after
// one has failed.
bool OxTetrahedron::selfTest() const {
  using OxShapeSelfTest::within;
  OxTetrahedron a = testObject();
  bool ok = OxXml::roundTripSelfTest(a, "OxTetrahedron.xml", classToken());
  ok = a.checkIntersect(OxLineSegment(OxVector(1, 1, 1), OxVector(0, 0, 0))) && ok;

  OxShapeSelfTest::PairFixture pair;
  // Touching at the vertex (1, 0, 0), then 1 apart.
  OxTetrahedron t = OxShapeSelfTest::sampleTetrahedron();
  ok = within(pair.distance(a, t), 0, 1e-9) && ok;
  // The nearest points are (1, 0, 0) on a and (2, 0, 0) on t, hence the expected 1.
  t = OxTetrahedron(OxVector(3, 3, 0), OxVector(2, 0, 0), OxVector(5, 0, 0), OxVector(2, 0, -2));
  ok = within(pair.distance(a, t), 1, 1e-9) && ok;
  ok = within(pair.distance(a, OxShapeSelfTest::sampleEllipsoid()), 6.0380348568005, 1e-9) && ok;
  ok = within(pair.distance(a, OxShapeSelfTest::sampleCapsule()), 0.75, 1e-9) && ok;
  // The centre is 9 from the vertex (0, 0, 0); taking off the radius 1 leaves 8.
  ok = within(pair.distance(a, OxSphere(OxVector(0, -9, 0), 1, 3)), 8, 1e-9) && ok;

  // A convex one-triangle mesh, measured through the proximity database of
  // the stated system.
  OxPolyPhysicalExtent mesh;
  OxXmlVectorVector corners;
  corners.pushBack(OxVector(3, 0, 0));
  corners.pushBack(OxVector(5, 0, 0));
  corners.pushBack(OxVector(0, 3, 0));
  mesh.setPoints(corners);
  OxPolygonWithKey face;
  face.addPointIndex(0);
  face.addPointIndex(1);
  face.addPointIndex(2);
  face.setSurfaceKey("metal");
  OxXmlVectorType<OxPolygonWithKey> faces;
  faces.pushBack(face);
  mesh.setNormalsAndPolygons(OxXmlVectorVector(), faces);
  mesh.setIsConvex(true);
  OxStatedSystem const stated = OxStatedSystem::testObject();
  pair.state().resizeDatabaseToSystem(stated.system());
  a.setStatedSystem(&stated);
  // The nearest features are a's edge on x + y = 1 and the triangle's edge on x + y = 3, both in z
  // = 0: the gap is 2 / sqrt(2) = 1.41421356.
  ok = within(pair.distance(a, mesh), 1.4142135623731, 1e-9) && ok;

  // Segment hits: 10 down to the face in z = 0, then 0 from a vertex.
  OxTetrahedron const c(OxVector(3, 3, 0), OxVector(2, 0, 0), OxVector(5, 0, 0), OxVector(2, 0, -2));
  OxLineSegment g2(OxVector(3, 1, 10), OxVector(3, 1, -10));
  OxShapePointEvent v;
  c.intersectLineSegment(g2, v);
  ok = v.isImpacted() && within(v.distance(), 10, 1e-8) && ok;
  g2.setEndpoint0(OxVector(3, 3, 0));
  // A miss leaves the event as it was, so the earlier hit is cleared; otherwise the next check of
  // isImpacted() could pass on the old result.
  v.setIsImpacted(false);
  c.intersectLineSegment(g2, v);
  ok = v.isImpacted() && within(v.distance(), 0, 1e-8) && ok;
  // Repeats the earlier pair now that a has a stated system, which must not change the answer.
  ok = within(pair.distance(a, t), 1, 1e-9) && ok;

  OxTetrahedron const copied(a);
  ok = a == copied && ok;
  OxTetrahedron const t5(OxVector(0, 0, 2), OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(1, 2, 0));
  OxVector const vertex(2, 0, 0);
  // The edges from v0 are (0, 0, -2), (2, 0, -2) and (1, 2, -2); along x they give 0, 2 and 1, so
  // edge2 wins and the result is v0 + edge2 = (2, 0, 0).
  return t5.supportPoint(OxVector(1, 0, 0)).approxEq(vertex, 1e-9 * vertex.mag()) && ok;
}

bool OxTetrahedron::xmlInit() { return OxShape::xmlInit(); }
bool OxTetrahedron::read(OxXmlReader& reader) {
  // Reading fills the registered members without passing through the setters, so the mesh is
  // dropped here. Doing it before the read covers a read that fails part way as well.
  discardCachedMesh();
  return OxShape::read(reader);
}
bool OxTetrahedron::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

// The XML form holds v0 and the three edges, not four vertices. The addresses registered are those
// of this object's own members.
void OxTetrahedron::registerComponents() {
  OxShape::registerComponents();
  registerComponent(OxGeom::OxTetrahedronV0Token, &m_v0);
  registerComponent(OxGeom::OxTetrahedronEdge1Token, &m_edge1);
  registerComponent(OxGeom::OxTetrahedronEdge2Token, &m_edge2);
  registerComponent(OxGeom::OxTetrahedronEdge3Token, &m_edge3);
}

OxToken const& OxTetrahedron::classToken() { return OxGeom::OxTetrahedronToken; }
OxToken OxTetrahedron::token() const { return classToken(); }

// --- vertices -------------------------------------------------------------------

OxVector const& OxTetrahedron::v0() const { return m_v0.value(); }
OxVector OxTetrahedron::v1() const { return v0() + edge1(); }
OxVector OxTetrahedron::v2() const { return v0() + edge2(); }
OxVector OxTetrahedron::v3() const { return v0() + edge3(); }

void OxTetrahedron::setV0(OxVector const& p) {
  // The other vertices are derived from m_v0, so they must be taken before it is overwritten.
  // Moving v0 from (0, 0, 0) to (0.5, 0, 0) with v1 at (1, 0, 0) turns edge1 from (1, 0, 0) into
  // (0.5, 0, 0).
  OxVector const a1 = v1(), a2 = v2(), a3 = v3();
  m_v0 = p;
  m_edge1 = a1 - p;
  m_edge2 = a2 - p;
  m_edge3 = a3 - p;
  discardCachedMesh();
}

// Only one edge depends on this vertex, so the other three vertices stay in place; the same holds
// for setV2() and setV3().
void OxTetrahedron::setV1(OxVector const& p) {
  m_edge1 = p - v0();
  discardCachedMesh();
}

void OxTetrahedron::setV2(OxVector const& p) {
  m_edge2 = p - v0();
  discardCachedMesh();
}

void OxTetrahedron::setV3(OxVector const& p) {
  m_edge3 = p - v0();
  discardCachedMesh();
}

void OxTetrahedron::setVertices(OxVector const vertex[4]) {
  m_v0 = vertex[0];
  m_edge1 = vertex[1] - vertex[0];
  m_edge2 = vertex[2] - vertex[0];
  m_edge3 = vertex[3] - vertex[0];
  discardCachedMesh();
}

// The absolute value makes the result independent of handedness. The test object's edges are the
// unit axes, so their triple product is 1 and the volume 1/6; a flat tetrahedron gives 0.
double OxTetrahedron::volume() const { return std::fabs(edge1().dot(edge2().cross(edge3()))) / 6.0; }

OxVector OxTetrahedron::supportPoint(OxVector const& d) const {
  // Over the edges from v0: the vertex with the largest d . edge, v0 itself
  // when none is positive.
  OxVector const* e[3] = {&edge1(), &edge2(), &edge3()};
  // -1 stands for v0, whose own product with its zero offset is 0. The strict comparison below
  // keeps the earlier vertex on a tie, and a zero direction therefore answers v0. The direction
  // need not be a unit vector.
  int best = -1;
  double bestDot = 0.0;
  for (int k = 0; k < 3; ++k) {
    double const p = e[k]->dot(d);
    if (p > bestDot) bestDot = p, best = k;
  }
  return best < 0 ? v0() : v0() + *e[best];
}

// Edges are differences of points, so they take the same factor as v0. A negative factor mirrors
// the solid and swaps its handedness, which the normals and the mesh allow for; a factor of 0
// collapses it to a point.
void OxTetrahedron::scaleBy(double factor) {
  m_v0 = v0() * factor;
  m_edge1 = edge1() * factor;
  m_edge2 = edge2() * factor;
  m_edge3 = edge3() * factor;
  discardCachedMesh();
}

void OxTetrahedron::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  OxOrientation const& r = xf.orientation();
  m_v0 = xf * v0();
  // A translation cancels out of a difference of two points, so the edges take the rotation only.
  // Applying the whole transformation to them would add the offset to v1, v2 and v3 a second time.
  m_edge1 = r * edge1();
  m_edge2 = r * edge2();
  m_edge3 = r * edge3();
  discardCachedMesh();
}

OxTetrahedron operator*(OxCoordinateSystemTransformation const& xf, OxTetrahedron const& tetrahedron) {
  OxTetrahedron moved(tetrahedron);
  moved.transformBy(xf);
  return moved;
}

// --- faces and planes -------------------------------------------------------------

void OxTetrahedron::faces(OxGeomTriangle face[4]) const {
  OxVector const v[4] = {v0(), v1(), v2(), v3()};
  facesOf(v, face);
}

// The windings do not all turn the same way: for edges along x, y and z, face 2 turns outward and
// the other three inward. Take an outward direction from outwardNormals(), not from these
// triangles.
void OxTetrahedron::facesOf(OxVector const v[4], OxGeomTriangle face[4]) {
  face[0].setPoints(v[0], v[1], v[2]);
  face[1].setPoints(v[0], v[2], v[3]);
  face[2].setPoints(v[0], v[1], v[3]);
  face[3].setPoints(v[1], v[3], v[2]);
}

void OxTetrahedron::placedVertices(OxCoordinateSystemTransformation const& xf, OxVector v[4]) const {
  v[0] = xf * v0();
  v[1] = xf * v1();
  v[2] = xf * v2();
  v[3] = xf * v3();
}

void OxTetrahedron::outwardNormals(OxVector normal[4]) const {
  OxVector const& e1 = edge1();
  OxVector const& e2 = edge2();
  OxVector const& e3 = edge3();
  // These products point outward when the edges are right-handed: for edges along x, y and z they
  // are -z, -y, -x and (1, 1, 1).
  normal[0] = e2.cross(e1);
  normal[1] = e1.cross(e3);
  normal[2] = e3.cross(e2);
  normal[3] = (e2 - e1).cross(e3 - e1);
  // The product equals edge1 . (edge2 x edge3), so its sign is the handedness. A left-handed set
  // makes all four normals point inward, and one test is enough to turn them all.
  bool const flip = e1.dot(normal[3]) < 0.0;
  for (int i = 0; i < 4; ++i) {
    normal[i].normalize();
    if (flip) normal[i] = -normal[i];
  }
}

void OxTetrahedron::planes(OxXmlVectorType<OxPlane>& list) const {
  // Only the first four entries are written below; further entries of a longer list keep their old
  // planes.
  if (list.size() <= 3) list.resize(4);
  OxVector normal[4];
  outwardNormals(normal);
  for (unsigned int i = 0; i < 4; ++i) {
    list[i].setNormalVector(normal[i]);
    // v0 lies on the first three planes but is the corner opposite plane 3, so that one is
    // anchored at v1.
    list[i].setBasePoint(i == 3 ? v1() : v0());
  }
}

// For a point inside this is its depth below the nearest face, a positive number, so a caller that
// wants 0 there must test containment first.
double OxTetrahedron::faceDistance(OxVector const& p) const {
  OxGeomTriangle face[4];
  faces(face);
  double best = 1e300;
  for (OxGeomTriangle const& f : face) best = std::min(best, f.distanceTo(p));
  return best;
}

// --- element queries ----------------------------------------------------------------

bool OxTetrahedron::checkIntersect(OxVector const& p) const {
  // A flat tetrahedron has no inside: only its faces hold points.
  if (edge1().dot(edge2().cross(edge3())) == 0.0) return faceDistance(p) <= 0.0;
  // The point is inside when it is above none of the four planes; a height of exactly 0 still
  // counts as inside. For the test object, (1, 1, 1) is 2 / sqrt(3) = 1.15 above plane 3 and so
  // outside.
  OxVector normal[4];
  outwardNormals(normal);
  for (int i = 0; i < 4; ++i)
    if (normal[i].dot(p - (i == 3 ? v1() : v0())) > 0.0) return false;
  return true;
}

bool OxTetrahedron::isInside(std::vector<OxVector> const& points) const {
  for (OxVector const& p : points)
    if (checkIntersect(p)) return true;
  return false;
}

double OxTetrahedron::distanceTo(OxVector const& p) const {
  // A point inside is in contact, not at the distance of its nearest face.
  if (checkIntersect(p)) return 0.0;
  return faceDistance(p);
}

bool OxTetrahedron::checkIntersect(OxLineSegment const& s) const {
  // A segment wholly inside touches no face.
  if (checkIntersect(s.endpoint0()) || checkIntersect(s.endpoint1())) return true;
  // With both end points outside, a segment that meets the solid has to pass through its boundary,
  // so testing the faces settles it.
  OxGeomTriangle face[4];
  faces(face);
  for (OxGeomTriangle const& f : face)
    if (f.checkIntersect(s)) return true;
  return false;
}

double OxTetrahedron::distanceTo(OxLineSegment const& s) const {
  if (checkIntersect(s)) return 0.0;
  OxGeomTriangle face[4];
  faces(face);
  double best = 1e300;
  for (OxGeomTriangle const& f : face) best = std::min(best, f.distanceTo(s));
  return best;
}

void OxTetrahedron::intersectLineSegment(OxLineSegment const& s, OxShapePointEvent& event) const {
  OxGeomTriangle face[4];
  faces(face);
  // All four faces share one event, so the result depends on each triangle keeping a nearer hit
  // already recorded. A segment wholly inside crosses no face and records nothing, although
  // checkIntersect() counts it as contact.
  for (OxGeomTriangle const& f : face) f.intersectLineSegment(s, event);
}

double OxTetrahedron::checkIntersect(OxGeomTriangle const& t) const {
  OxVector const o = t.origin();
  // The corners find a triangle lying wholly inside, which touches no face; the face loop then
  // finds one that cuts through the solid with all its corners outside.
  if (checkIntersect(o) || checkIntersect(o + t.edge0()) || checkIntersect(o + t.edge1())) return 1.0;
  OxGeomTriangle face[4];
  faces(face);
  for (OxGeomTriangle const& f : face)
    if (t.checkIntersect(f)) return 1.0;
  return 0.0;
}

double OxTetrahedron::checkIntersect(OxRectangle const& r) const {
  OxVector const o = r.origin();
  // All four corners are tested, the last one reached by adding both edges; as with the triangle,
  // this finds a rectangle that lies wholly inside.
  if (checkIntersect(o) || checkIntersect(o + r.edge0()) || checkIntersect(o + r.edge1()) ||
      checkIntersect(o + r.edge0() + r.edge1()))
    return 1.0;
  OxGeomTriangle face[4];
  faces(face);
  for (OxGeomTriangle const& f : face)
    if (r.checkIntersect(f)) return 1.0;
  return 0.0;
}

bool OxTetrahedron::checkIntersect(OxPlane const& plane) const {
  OxGeomTriangle face[4];
  faces(face);
  for (OxGeomTriangle const& f : face)
    if (plane.checkIntersect(f)) return true;
  return false;
}

double OxTetrahedron::distanceTo(OxGeomTriangle const& t) const {
  if (checkIntersect(t) != 0.0) return 0.0;
  OxGeomTriangle face[4];
  faces(face);
  double best = 1e300;
  for (OxGeomTriangle const& f : face) {
    best = std::min(best, t.distanceTo(f));
    // No face can be nearer than 0, so the remaining ones are skipped.
    if (best == 0.0) break;
  }
  return best;
}

double OxTetrahedron::distanceTo(OxRectangle const& r) const {
  if (checkIntersect(r) != 0.0) return 0.0;
  OxGeomTriangle face[4];
  faces(face);
  double best = 1e300;
  for (OxGeomTriangle const& f : face) {
    best = std::min(best, f.distanceTo(r));
    if (best == 0.0) break;
  }
  return best;
}

double OxTetrahedron::distanceTo(OxPlane const& plane) const {
  if (checkIntersect(plane)) return 0.0;
  OxGeomTriangle face[4];
  faces(face);
  double best = 1e300;
  for (OxGeomTriangle const& f : face) {
    best = std::min(best, plane.distanceTo(f));
    if (best == 0.0) break;
  }
  return best;
}

// --- pair queries ---------------------------------------------------------------------

bool OxTetrahedron::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                   OxShapeProximityDescriptor const&, OxSystemShapeProximityState&,
                                   ShapeKeyPairList*) const {
  // The descriptor, the proximity state and the key pair list are not used here: the answer is
  // only the returned flag, and the list is left as the caller passed it.
  unsigned int const t = other.type();
  switch (t) {
    case OxBaseMeshType:
    case OxPolygonMeshType:
    case OxTriangleMeshType: {
      OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&other);
      // A shape with a mesh type that is not an OxBasePhysicalExtent leaves the switch and ends in
      // the message below.
      if (mesh == nullptr) break;
      OxXmlVectorVector const& points = mesh->points();
      unsigned int const n = points.size();
      for (unsigned int i = 0; i < n; ++i)
        if (checkIntersect(xf * points[i])) return true;
      // The facets, fanned into triangles in this frame, against the faces.
      // (The mesh's own triangle test counts the space behind a facet as
      // the facet's, which would meet tetrahedra in front of it.)
      OxTetrahedron const& self = *this;
      for (unsigned int g = 0; g < mesh->numberOfGroups(); ++g)
        for (unsigned int f = 0; f < mesh->numberOfFacetsInGroup(g); ++f) {
          unsigned int const corners = mesh->numberOfPointsInFacet(g, f);
          if (corners < 3) continue;
          unsigned int const i0 = mesh->getFacetPointIndex(g, f, 0);
          if (i0 >= n) continue;
          OxVector const p0 = xf * points[i0];
          // A facet with corners 0 to 4 gives the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
          // Facets with fewer than three corners and triangles with an index beyond the point list
          // are skipped.
          for (unsigned int k = 1; k + 1 < corners; ++k) {
            unsigned int const i1 = mesh->getFacetPointIndex(g, f, k);
            unsigned int const i2 = mesh->getFacetPointIndex(g, f, k + 1);
            if (i1 >= n || i2 >= n) continue;
            if (self.checkIntersect(OxGeomTriangle(p0, xf * points[i1], xf * points[i2])) != 0.0) return true;
          }
        }
      return false;
    }
    case OxSphereType: {
      OxSphere const& s = static_cast<OxSphere const&>(other);
      // The distance is 0 for a centre inside the solid, so such a sphere is in contact whatever
      // its radius. Exact touching gives 0 and counts too.
      return distanceTo(xf * s.center()) - s.radius() <= 0.0;
    }
    case OxCapsuleType: {
      OxCapsule const& c = static_cast<OxCapsule const&>(other);
      // The same test as for the sphere, with the capsule's axis segment in place of the centre.
      return distanceTo(xf * c.lineSegment()) - c.radius() <= 0.0;
    }
    case OxEllipsoidType: {
      // Through GJK on the two solids: an ellipsoid wholly inside is in
      // contact though it reaches no face.
      OxVector onThis, onOther, direction;
      double d = 0.0;
      computePenetrationDistanceAndSupportPoints(other, xf, onThis, onOther, d, direction);
      return d <= 0.0;
    }
    case OxTetrahedronType: {
      OxTetrahedron const& o = static_cast<OxTetrahedron const&>(other);
      // xf brings the other tetrahedron into this frame; the inverse brings this one into the
      // other's. Vertices are tested both ways because a small tetrahedron inside a large one is
      // found from one side only.
      OxCoordinateSystemTransformation const inverse = xf.inverse();
      if (o.checkIntersect(inverse * v0()) || o.checkIntersect(inverse * v1()) ||
          o.checkIntersect(inverse * v2()) || o.checkIntersect(inverse * v3()))
        return true;
      // Neither shape is copied: their vertices are placed in the other's
      // frame.
      OxVector v[4];
      o.placedVertices(xf, v);
      if (checkIntersect(v[0]) || checkIntersect(v[1]) || checkIntersect(v[2]) || checkIntersect(v[3]))
        return true;
      // v is reused and now holds this tetrahedron in the other's frame. The faces catch solids
      // that cross edge through face with no vertex of either inside the other.
      placedVertices(inverse, v);
      OxGeomTriangle face[4];
      facesOf(v, face);
      for (OxGeomTriangle const& f : face)
        if (o.checkIntersect(f) != 0.0) return true;
      return false;
    }
    default:
      break;
  }
  // An unsupported pair answers false, the same value as a pair that is apart; only the message
  // tells them apart.
  Ox::Print::instance().write(
      4, "OxTetrahedron::checkIntersect-->Check from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return false;
}

double OxTetrahedron::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                 OxShapeProximityDescriptor const& descriptor,
                                 OxSystemShapeProximityState& state) const {
  unsigned int const t = other.type();
  // These comparisons rely on the order of the type numbers: mesh types up to OxTriangleMeshType,
  // then the primitives up to OxTetrahedronType. A new type placed among them would reach the
  // branches below.
  if (t > OxTetrahedronType) {
    Ox::Print::instance().write(
        4, "OxTetrahedron::distanceTo-->Distance from shapeID (%d) to shapeID (%d) not supported", type(), t);
    // 0 would read as contact.
    return failedDistance();
  }
  if (t <= OxTriangleMeshType) return OxShape::distanceTo(other, xf, descriptor, state);
  if (t == OxEllipsoidType) {
    OxVector onThis, onOther, direction;
    double d = 0.0;
    computePenetrationDistanceAndSupportPoints(other, xf, onThis, onOther, d, direction);
    // Written as a negation so that a NaN distance also answers 0.
    if (!(d > 0.0)) return 0.0;
    // Apart, the nearest point lies on a face; the ellipsoid's own face
    // distance is exact where GJK stops at its relative tolerance (about
    // 1e-8 of the distance on a curved surface).
    OxEllipsoid const* ellipsoid = dynamic_cast<OxEllipsoid const*>(&other);
    if (!ellipsoid) return d;
    OxVector v[4];
    placedVertices(xf.inverse(), v);
    OxGeomTriangle face[4];
    facesOf(v, face);
    // Starting from d means the face distances can only lower the GJK result, never raise it. The
    // faces are placed in the ellipsoid's frame because the ellipsoid does the measuring.
    double best = d;
    for (OxGeomTriangle const& f : face) best = std::min(best, ellipsoid->distanceTo(f));
    return best;
  }
  // Past this line the shapes are apart, so the cases below need no containment test and, for the
  // sphere, the plain face distance is enough.
  if (checkIntersect(other, xf, descriptor, state, nullptr)) return 0.0;
  switch (t) {
    case OxSphereType: {
      OxSphere const& s = static_cast<OxSphere const&>(other);
      return faceDistance(xf * s.center()) - s.radius();
    }
    case OxCapsuleType: {
      OxCapsule const& c = static_cast<OxCapsule const&>(other);
      return distanceTo(xf * c.lineSegment()) - c.radius();
    }
    default: {
      OxVector v[4];
      // The cast relies on a tetrahedron being the only type left at this point. Its faces are
      // brought into this frame and each is measured against this whole solid.
      static_cast<OxTetrahedron const&>(other).placedVertices(xf, v);
      OxGeomTriangle face[4];
      facesOf(v, face);
      double best = 1e300;
      for (OxGeomTriangle const& f : face) best = std::min(best, distanceTo(f));
      return best;
    }
  }
}

// --- fitting ----------------------------------------------------------------------------

bool OxTetrahedron::fitToPoints(OxXmlVectorVector const& points) {
  if (points.size() == 0) return false;
  double h[4];
  for (int k = 0; k < 4; ++k) {
    // h[k] becomes the greatest height of the points along normal k, the lowest plane that leaves
    // none outside. For (0, 0, 0) and (1, 0, 0) the heights are 0.577, 0.577, 0 and 0, giving the
    // vertices (0, -0.5, -0.5), (0, 0.5, 0.5), (1, -0.5, 0.5) and (1, 0.5, -0.5).
    h[k] = -1e300;
    for (unsigned int i = 0; i < points.size(); ++i)
      h[k] = std::max(h[k], theRegularNormals[k].dot(points[i]));
  }
  // A single point, or copies of one, gives heights that sum to 0, and the four vertices then fall
  // together on that point up to rounding.
  OxVector vertex[4];
  regularFromHeights(h, vertex);
  setVertices(vertex);
  return true;
}

bool OxTetrahedron::fitFromShape(OxShape const& other) {
  unsigned int const t = other.type();
  if (t <= OxTriangleMeshType) {
    OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&other);
    // A failed cast or a mesh without points falls through to the message and the false answer.
    if (mesh != nullptr && fitToPoints(mesh->points())) return true;
  } else if (other.isConvex() && t < OxUnionType) {
    // For a convex shape the support point along a normal gives the greatest height directly. A
    // sphere of radius 2 about the origin has all four heights 2, which puts each vertex 6 from
    // the centre.
    double h[4];
    for (int k = 0; k < 4; ++k)
      h[k] = theRegularNormals[k].dot(other.computeSupportPoint(theRegularNormals[k]));
    // A shape without a finite extent in one of the directions cannot be enclosed. The check comes
    // before setVertices(), so a refusal leaves this tetrahedron as it was.
    bool finite = true;
    for (double x : h) finite = finite && std::isfinite(x);
    if (finite) {
      OxVector vertex[4];
      regularFromHeights(h, vertex);
      setVertices(vertex);
      return true;
    }
  }
  Ox::Print::instance().write(
      4, "OxTetrahedron::fitFromShape-->expand from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return false;
}

// --- mesh -------------------------------------------------------------------------------

void OxTetrahedron::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  OxBasePhysicalExtent* mesh = physicalExtent();
  // The list receives the cached mesh itself, not a copy, so the pointer is good only until the
  // geometry changes.
  if (mesh != nullptr) meshes.push_back(mesh);
}

OxBasePhysicalExtent* OxTetrahedron::physicalExtent() const {
  return obtainCachedMesh([this] { return buildMesh(); });
}

OxPolyPhysicalExtent* OxTetrahedron::buildMesh() const {
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent();
  // Assigns only the OxShape part, which gives the mesh this shape's attributes. It comes first so
  // that the surface and convexity settings made below are not overwritten by it.
  static_cast<OxShape&>(*mesh) = *this;

  OxXmlVectorVector points;
  points.pushBack(v0());
  points.pushBack(v1());
  points.pushBack(v2());
  points.pushBack(v3());
  OxVector const& e1 = edge1();
  OxVector const& e2 = edge2();
  OxVector const& e3 = edge3();
  // These windings turn inward when the edges are right-handed: such
  // tetrahedra get every facet reversed.
  bool const reverse = e1.dot(e2.cross(e3)) > 0.0;
  // Entry i belongs to row i of the corner table below, an order that differs from that of
  // outwardNormals(). For the test object the triple product is 1, so e1 x e2 = (0, 0, 1) is
  // stored as (0, 0, -1).
  OxVector normal[4] = {e1.cross(e2), e2.cross(e3), e3.cross(e1), (e1 - e2).cross(e3 - e2)};
  OxXmlVectorVector normals;
  for (OxVector& n : normal) {
    n.normalize();
    normals.pushBack(reverse ? -n : n);
  }
  static unsigned int const corners[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}};
  OxXmlVectorType<OxPolygonWithKey> facets;
  for (unsigned int i = 0; i < 4; ++i) {
    OxPolygonWithKey facet;
    for (unsigned int k = 0; k < 3; ++k) {
      // Reversing turns the corners 0, 1, 2 into 2, 1, 0, so the winding agrees with the negated
      // normal; the two must change together.
      facet.addPointIndex(corners[i][reverse ? 2 - k : k]);
      // All three corners share the facet's own normal, which keeps the facet flat instead of
      // smoothed across the edges.
      facet.addNormalIndex(i);
    }
    facets.pushBack(facet);
  }
  mesh->setPoints(points);
  mesh->setNormalsAndPolygons(normals, facets);
  // The facets were added without a surface key, so each branch names one for the whole mesh: the
  // bounding surface with its colour for a nonzero level, the shape's own surface property
  // otherwise.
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
