/*
 * Implements an oriented box that holds its orientation twice, as the rotation of a primary frame
 * and as three axis vectors, next to its half-extents. Changing one form derives the other through
 * primaryFrameToAxes() or axesToPrimaryFrame(), and the setters then drop the cached mesh. Point,
 * support and projection queries take dot products with the axes, while the segment cast goes
 * through the inverse of the frame, so they agree only as long as both forms match. Fitting runs
 * from the points through their covariance and its eigenvectors to projected bounds. The mesh is
 * built on demand from the eight vertices.
 */
#include "geometry/primitives/oxBox.h"

#include <cmath>
#include <complex>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/primitives/oxBoxCorners.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "manipulator/model/oxDataMap.h"
#include "matrixUtilities/oxEigTool.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"
#include "xml/oxXmlVectorType.h"

namespace {

// buildMesh() uses this string both as the key in the surface map and as the polygons' surface
// name; the two must be equal for the lookup to succeed.
std::string const theBoundingSurface = "Bounding";

// Corner indices of the twelve mesh triangles, two per face, faces in the
// order -a_0, +a_0, -a_1, +a_1, -a_2, +a_2 (face k carries normal k).
unsigned int const theTriangles[12][3] = {{0, 7, 3}, {0, 4, 7}, {5, 1, 2}, {5, 2, 6}, {0, 1, 5}, {0, 5, 4},
                                          {2, 3, 7}, {2, 7, 6}, {0, 2, 1}, {0, 3, 2}, {5, 6, 7}, {5, 7, 4}};

// Every query reads axes 0, 1 and 2: fewer would be read out of range.
bool refusesAxes(OxXmlVectorVector const& axes, char const* caller, char const* outcome) {
  // A list of more than three passes, and the queries then ignore the entries past index 2.
  if (axes.size() >= 3) return false;
  Ox::Print::instance().write(4, "%s-->a box needs three axes, not %u; %s", caller,
                              static_cast<unsigned int>(axes.size()), outcome);
  return true;
}

}  // namespace

OxXmlVectorVector OxBox::unitAxes() {
  OxXmlVectorVector axes;
  axes.pushBack(OxVector(1, 0, 0));
  axes.pushBack(OxVector(0, 1, 0));
  axes.pushBack(OxVector(0, 0, 1));
  return axes;
}

OxBox::OxBox() : m_axes(unitAxes()) {}

OxBox::OxBox(OxVector const& center, OxXmlVectorVector const& axes, OxVector const& extents)
    : m_extents(extents), m_primaryFrame(center), m_axes(axes) {
  // The short list has already been copied into m_axes by the initialiser. primaryFrameToAxes()
  // resizes it to three and overwrites it from the frame, which so far holds only the centre.
  if (refusesAxes(axes, "OxBox::OxBox", "the box takes the unit axes")) {
    primaryFrameToAxes();
    return;
  }
  axesToPrimaryFrame();
}

OxBox::OxBox(OxCoordinateSystemTransformation const& primaryFrame, OxVector const& extents)
    : m_extents(extents), m_primaryFrame(primaryFrame) {
  // m_axes is still empty at this point, and the queries index it without a check, so it has to be
  // filled before the constructor ends.
  primaryFrameToAxes();
}

OxBox::OxBox(OxBox const& other)
    : OxShape(other),
      m_extents(other.m_extents),
      m_primaryFrame(other.m_primaryFrame),
      m_axes(other.m_axes),
      m_vertices(other.m_vertices) {}

OxBox::~OxBox() = default;

OxBox& OxBox::operator=(OxBox const& other) {
  if (this != &other) {
    OxShape::operator=(other);
    m_extents = other.m_extents;
    m_axes = other.m_axes;
    m_primaryFrame = other.m_primaryFrame;
  }
  return *this;
}

bool OxBox::operator==(OxBox const& other) const {
  // Exact comparison without a tolerance: two boxes that reached the same pose by different
  // computations can differ in the last bits and compare unequal.
  return OxShape::operator==(other) && extents() == other.extents() && m_axes == other.m_axes &&
         m_primaryFrame == other.m_primaryFrame;
}

OxXmlObject* OxBox::clone() const { return new OxBox(*this); }
OxXmlObject* OxBox::newObject() const { return new OxBox(); }

bool OxBox::equality(OxXmlObject const* other) const {
  // The types must match exactly, so an object of a class derived from OxBox is not equal to a
  // plain box. The null test comes first because typeid(*other) dereferences the pointer.
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxBox const*>(other);
}

bool OxBox::selfTest() const {
  using OxShapeSelfTest::within;
  OxBox a;
  bool ok = OxXml::roundTripSelfTest(a, "OxBox.xml", classToken(), OxXml::OxRoundTripChecks::WithoutCopy);
  OxXmlVectorVector const axes = unitAxes();
  auto place = [&axes](OxBox& box, OxVector const& center, OxVector const& extents) {
    box.setCenter(center);
    box.setExtents(extents);
    // Setting the unit axes also resets the frame's rotation, so whatever orientation an earlier
    // step left in the box is gone.
    box.setAxes(axes);
  };
  OxVector const unit(1, 1, 1);

  // Distances to a point, a plane, a box and through the pair distance.
  place(a, OxVector(0, 0, 0), unit);
  ok = within(a.distanceTo(OxVector(5, 0, 0)), 4, 1e-9) && ok;
  OxPlane plane(OxVector(-2, 0, 0), OxVector(1, 0, 0));
  // The box covers -1 to 1 along x. The plane at x = -2 lies behind it on the normal's line, which
  // gives +1; moved to x = 2 it gives -1.
  ok = within(a.distanceTo(plane), 1, 1e-9) && ok;
  plane.setBasePoint(OxVector(2, 0, 0));
  ok = within(a.distanceTo(plane), -1, 1e-9) && ok;
  OxBox e;
  place(e, OxVector(0, 0, 0), unit);
  OxCoordinateSystemTransformation const identity;
  a.setCenter(OxVector(0, 10, 0));
  // The centres are 10 apart and each box takes up 1 of that, leaving 8.
  ok = within(a.distanceTo(e, identity), 8, 1e-5) && ok;
  OxShapeSelfTest::PairFixture pair;
  a.setCenter(OxVector(0, 5, 0));
  // The box occupies y >= 4 and x, z within 1 of 0; the tetrahedron reaches
  // y = 3 only at (3, 3, 0), outside that x range. The two solids are
  // 8/sqrt(13) apart, not 1.
  ok = within(pair.distance(a, OxShapeSelfTest::sampleTetrahedron()), 2.2188007849009166, 1e-9) && ok;
  ok = within(pair.distance(a, OxShapeSelfTest::sampleEllipsoid()), 4.6568542494924, 1e-9) && ok;
  ok = within(pair.distance(a, OxShapeSelfTest::sampleCapsule()), 3.75, 1e-9) && ok;
  // The box starts at y = 4 and the sphere of radius 1 about y = -9 ends at y = -8, which is 12
  // away.
  ok = within(pair.distance(a, OxSphere(OxVector(0, -9, 0), 1, 3)), 12, 1e-9) && ok;
  ok = within(a.volume(), 8, 1e-6) && ok;

  // Box against box, fitting, and the box of bounds.
  OxBox b;
  place(a, OxVector(0, 0, 0), unit);
  place(b, OxVector(0, 0, 0), unit);
  OxCoordinateSystemTransformation n = OxCoordinateSystemTransformation::nullObject();
  ok = a.checkIntersect(b, n) && ok;
  n.setTranslation(OxVector(2.1, 0, 0));
  // The half-extents add up to 2 along x, so a shift of 2.1 separates the boxes by 0.1 and the
  // shift of 1.8 below makes them overlap by 0.2.
  ok = !a.checkIntersect(b, n) && ok;
  n.setTranslation(OxVector(1.8, 0, 0));
  ok = a.checkIntersect(b, n) && ok;
  OxXmlVectorVector cloud;
  cloud.resize(10);
  double const points[10][3] = {{5.59759757569533, 6.90444645301852, 6.89468527683786},
                                {6.34487278154541, 5.46384168589762, 6.62661104940886},
                                {6.87651495981643, 5.95731678653905, 6.84765958769211},
                                {5.68629538745566, 6.05304480136127, 5.39799451712539},
                                {6.12592514408172, 6.58544158731105, 6.34854328421302},
                                {5.23777711536809, 5.38601530395724, 6.85420617209812},
                                {5.33804252162805, 6.81920089147134, 5.68763318541167},
                                {5.55779083497672, 6.84439278543477, 6.18898587577649},
                                {6.11362931530467, 5.02653273104391, 6.23097400660046},
                                {5.97117832179922, 6.53509926706359, 5.00674814978419}};
  for (unsigned int i = 0; i < 10; ++i) cloud[i] = OxVector(points[i][0], points[i][1], points[i][2]);
  a.fitToPoints(cloud);
  bool holdsAll = true;
  for (unsigned int i = 0; holdsAll && i < cloud.size(); ++i) holdsAll = a.checkIntersect(cloud[i]);
  ok = holdsAll && ok;
  OxAxisAlignedBoundingBox bounds;
  bounds.setXMin(1);
  bounds.setXMax(10);
  bounds.setYMin(20);
  bounds.setYMax(30);
  bounds.setZMin(40);
  bounds.setZMax(60);
  a = bounds;
  ok = a.center() == OxVector(5.5, 25, 50) && ok;
  ok = a.extents() == OxVector(4.5, 5, 10) && ok;

  // Segment hits, also after a rigid motion of box and segment together.
  OxLineSegment g(OxVector(10, 0, 0), OxVector(-10, 0, 0));
  OxShapePointEvent v;
  a.setPrimaryFrame(OxCoordinateSystemTransformation());
  a.setExtents(OxVector(1, 2, 3));
  auto hit = [&](bool expected, double distance) {
    // intersectLineSegment() touches the event only on a hit, so the result of the previous case
    // must be cleared first.
    v.setIsImpacted(false);
    a.intersectLineSegment(g, v);
    return expected ? v.isImpacted() && within(v.distance(), distance, 1e-8) : !v.isImpacted();
  };
  // The segment runs from x = 10 to x = -10 and meets the face x = 1 at t = 9/20 = 0.45; times the
  // length 20 that is 9.
  ok = hit(true, 9) && ok;
  g.setEndpoints(OxVector(-10, 0, 0), OxVector(10, 0, 0));
  ok = hit(true, 9) && ok;
  OxCoordinateSystemTransformation const w = OxCoordinateSystemTransformation::testObject();
  g.transformBy(w);
  a = w * a;
  ok = hit(true, 9) && ok;
  a.setPrimaryFrame(OxCoordinateSystemTransformation());
  a.setExtents(OxVector(1, 2, 3));
  g.setEndpoints(OxVector(-10, 4, 0), OxVector(10, 4, 0));
  ok = hit(false, 0) && ok;
  g.setEndpoints(OxVector(-10, 0, 0), OxVector(-2, 0, 0));
  // The segment stops at x = -2, short of the face at x = -1. The entry parameter would be 9/8 =
  // 1.125, which is beyond 1.
  ok = hit(false, 0) && ok;
  g.setEndpoint0(OxVector(0, 1, 0));
  ok = hit(true, 0) && ok;
  g.setEndpoint1(OxVector(0, 1, 2));
  ok = hit(true, 0) && ok;

  // The squared distance to a segment against the segment's own.
  g.setEndpoints(OxVector(10, 0, 0), OxVector(0, 10, 0));
  place(a, OxVector(0, 0, 0), OxVector(5, 2, 5));
  double t1 = 0.0, t2 = 0.0;
  OxVector p1;
  // The nearest box point is the edge point (5, 2, 0). The segment passes closest to it at t =
  // 70/200 = 0.35, at (6.5, 3.5, 0), so the squared distance is 1.5² + 1.5² = 4.5. The box sits at
  // the origin with unit axes, so box coordinates equal frame coordinates here.
  double const d1 = a.distanceSquaredTo(g, t1, p1);
  double const d2 = g.distanceSquaredTo(OxVector(5, 2, 0), t2);
  ok = within(d1, d2, 1e-6) && ok;
  ok = within(t1, t2, 1e-6) && ok;
  ok = p1.approxEq(OxVector(5, 2, 0), 1e-6) && ok;

  // Penetration of spheres and capsules.
  OxSphere s2(OxVector(0, 3, 0), 2, 3);
  // The centre is 1 above the face y = 2 and the radius is 2, so the distance is 1 - 2 = -1. The
  // direction points from the sphere towards the box, and the sphere's point is its centre plus 2
  // times that direction. The next two cases meet an edge (√2 - 2) and a corner (√3 - 2).
  ok = pair.penetration(a, s2, -1, 1e-12, {0, 2, 0}, {0, 1, 0}, {0, -1, 0}) && ok;
  s2.setCenter(OxVector(6, 3, 0));
  ok = pair.penetration(a, s2, -0.5857864376269049, 1e-12, {5, 2, 0},
                        {4.585786437626905, 1.5857864376269049, 0},
                        {-0.7071067811865476, -0.7071067811865476, 0}) &&
       ok;
  s2.setCenter(OxVector(6, 3, 6));
  ok = pair.penetration(a, s2, -0.2679491924311228, 1e-12, {5, 2, 5},
                        {4.8452994616207485, 1.8452994616207483, 4.8452994616207485},
                        {-0.5773502691896258, -0.5773502691896258, -0.5773502691896258}) &&
       ok;
  OxCapsule u;
  place(a, OxVector(0, 5, 0), OxVector(5, 1.5, 5));
  g.setEndpoints(OxVector(0, -1, 0), OxVector(0, 3, 0));
  u.setLineSegment(g);
  u.setRadius(1);
  // The lower face is at y = 3.5 and the capsule's axis ends at y = 3, so the gap of 0.5 minus the
  // radius 1 gives -0.5.
  ok = pair.penetration(a, u, -0.5, 1e-12, {0, 3.5, 0}, {0, 4, 0}, {0, 1, 0}) && ok;
  place(a, OxVector(0, 0, 0), OxVector(5, 2, 5));
  g.setEndpoints(OxVector(6, 3, 0), OxVector(6, -3, 0));
  u.setLineSegment(g);
  u.setRadius(2);
  {
    // The capsule's axis runs beside a face: only the x of its points is fixed.
    OxVector q1, q2, nv;
    double d = 0.0;
    ok = a.computePenetrationDistanceAndSupportPoints(u, identity, q1, q2, d, nv) && ok;
    ok = within(d, -1, 1e-12) && ok;
    ok = within(q1.x, 5, 1e-6) && ok;
    ok = within(q2.x, 4, 1e-6) && ok;
    ok = nv.approxEq(OxVector(-1, 0, 0), 1e-6) && ok;
  }
  g.setEndpoints(OxVector(-10, 0, 0), OxVector(0, 10, 0));
  u.setLineSegment(g);
  u.setRadius(3);
  // The axis passes the edge point (-5, 2, 0) at (-6.5, 3.5, 0), a distance of 1.5√2 = 2.1213;
  // less the radius 3 this is -0.8787.
  ok = pair.penetration(a, u, -0.87867965644, 1e-9, {-5, 2, 0}, {-4.37867965644, 1.37867965644, 0},
                        {0.707106781, -0.707106781, 0}) &&
       ok;

  place(b, OxVector(0, 0, 0), unit);
  ok = b.physicalExtent() != nullptr && ok;
  return ok;
}

bool OxBox::xmlInit() { return OxShape::xmlInit(); }

bool OxBox::read(OxXmlReader& reader) {
  // Dropped before reading, so that even a failed read leaves no mesh of the old values. The axes
  // are rebuilt in either case too, because the frame may have been partly changed.
  discardCachedMesh();
  bool const ok = OxShape::read(reader);
  primaryFrameToAxes();
  return ok;
}

bool OxBox::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

void OxBox::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxBox));
  OxShape::registerComponents();
  // The addresses of the members are handed over, so reading through them bypasses the setters.
  // That is why read() itself has to drop the mesh and derive the axes.
  registerComponent(OxGeom::OxBoxExtentsToken, &m_extents);
  registerComponent(OxGeom::OxPrimaryFrameToken, &m_primaryFrame);
}

OxToken const& OxBox::classToken() { return OxGeom::OxBoxToken; }
OxToken OxBox::token() const { return classToken(); }

// --- members kept in step -------------------------------------------------------

void OxBox::primaryFrameToAxes() {
  // The three elements must exist before they are passed below as output arguments.
  m_axes.resize(3);
  m_primaryFrame.orientation().getDcmColumns(m_axes[0], m_axes[1], m_axes[2]);
}

void OxBox::axesToPrimaryFrame() {
  if (m_axes.size() < 3) return;
  OxOrientation q;
  q.setFromDcmColumns(m_axes[0], m_axes[1], m_axes[2]);
  // Only the rotation is replaced; the translation, which is the centre, stays as it was.
  m_primaryFrame.setOrientation(q);
}

void OxBox::setExtents(OxVector const& extents) {
  m_extents = extents;
  discardCachedMesh();
}

OxCoordinateSystemTransformation const& OxBox::primaryFrame() const { return m_primaryFrame; }

void OxBox::setPrimaryFrame(OxCoordinateSystemTransformation const& frame) {
  m_primaryFrame = frame;
  primaryFrameToAxes();
  discardCachedMesh();
}

OxVector const& OxBox::center() const { return m_primaryFrame.translation(); }

void OxBox::setCenter(OxVector const& center) {
  // Moving the centre does not affect the rotation, so no axes need deriving, but the mesh holds
  // absolute points and is out of date.
  m_primaryFrame.setTranslation(center);
  discardCachedMesh();
}

void OxBox::setAxes(OxXmlVectorVector const& axes) {
  if (refusesAxes(axes, "OxBox::setAxes", "the axes are kept")) return;
  // The axes are stored as given while the frame gets an orientation made from them, so axes that
  // are not orthonormal and right-handed leave the two forms different.
  m_axes = axes;
  axesToPrimaryFrame();
  discardCachedMesh();
}

OxXmlVectorVector const& OxBox::axes() const { return m_axes; }
OxVector OxBox::axis(unsigned int i) const { return m_axes[i]; }
double OxBox::extent(unsigned int i) const { return extents()[i]; }

// Each edge is twice its half-extent, hence the factor 2 · 2 · 2 = 8; half-extents of 1 give a
// volume of 8.
double OxBox::volume() const { return 8.0 * extents().x * extents().y * extents().z; }

OxBox& OxBox::operator=(OxAxisAlignedBoundingBox const& box) {
  OxVector const c((box.xMin() + box.xMax()) / 2, (box.yMin() + box.yMax()) / 2,
                   (box.zMin() + box.zMax()) / 2);
  // The new frame holds only the centre, which discards the former rotation. The unit axes are
  // then written through to it.
  m_primaryFrame = OxCoordinateSystemTransformation(c);
  m_axes = unitAxes();
  axesToPrimaryFrame();
  m_extents =
      OxVector((box.xMax() - box.xMin()) / 2, (box.yMax() - box.yMin()) / 2, (box.zMax() - box.zMin()) / 2);
  discardCachedMesh();
  return *this;
}

OxBox OxBox::unitCube(OxDataMap const& surface) {
  OxBox cube;
  cube.setCenter(OxVector());
  cube.setAxes(unitAxes());
  SurfaceMap surfaces;
  surfaces.add(std::string("cubeColor"), surface);
  cube.setSurfaces(surfaces);
  // The name must equal the key added to the map above, since it selects the surface by that key.
  cube.setSurfaceProperty("cubeColor");
  cube.setExtents(OxVector(0.5, 0.5, 0.5));
  return cube;
}

// --- placement ----------------------------------------------------------------

void OxBox::scaleBy(double factor) {
  // The scaling is about the origin of the shape's frame, not about the box's centre: a box
  // covering 0 to 2 along x covers 0 to 4 after a factor of 2.
  m_primaryFrame.setTranslation(center() * factor);
  m_extents = extents() * factor;
  discardCachedMesh();
}

void OxBox::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  setPrimaryFrame(xf * m_primaryFrame);
}

OxBox operator*(OxCoordinateSystemTransformation const& xf, OxBox const& box) {
  OxBox moved(box);
  // Moves the box's own frame only. Unlike transformBy(), this does not call
  // OxShape::transformBy().
  moved.setPrimaryFrame(xf * box.primaryFrame());
  return moved;
}

// --- derived geometry -----------------------------------------------------------

void OxBox::computeVertices(std::vector<OxVector>& v) const {
  // boxCorners() writes through a raw pointer, so the eight elements must exist beforehand.
  v.resize(8);
  boxCorners(center(), m_axes[0], m_axes[1], m_axes[2], extents(), v.data());
}

OxVector OxBox::supportPoint(OxVector const& d) const {
  // GJK calls this per iteration: three dot products, no vertex list.
  OxVector p = center();
  OxVector const& e = extents();
  // The strict comparison sends a dot product of 0 to the minus side. For a unit box at the
  // origin, direction (1, 0, -2) gives (1, -1, -1), which is vertex V1.
  for (unsigned int i = 0; i < 3; ++i) p += m_axes[i] * (m_axes[i].dot(d) > 0.0 ? e[i] : -e[i]);
  return p;
}

void OxBox::projectBox(OxVector const& n, double& min, double& max) const {
  double const m = n.dot(center());
  // The absolute values add up the farthest reach of each axis, whatever its sign. For a unit box
  // at the origin and n = (1, 1, 0), r is 2 and the interval is -2 to 2. It is in units of |n|, so
  // intervals are comparable only for the same n.
  double const r = extents().x * std::fabs(n.dot(m_axes[0])) + extents().y * std::fabs(n.dot(m_axes[1])) +
                   extents().z * std::fabs(n.dot(m_axes[2]));
  min = m - r;
  max = m + r;
}

// --- point queries ----------------------------------------------------------------

bool OxBox::checkIntersect(OxVector const& p) const {
  OxVector const d = p - center();
  for (unsigned int i = 0; i < 3; ++i)
    if (std::fabs(d.dot(m_axes[i])) > extents()[i] + 1e-12) return false;
  return true;
}

double OxBox::distanceSquaredTo(OxVector const& p, OxVector& closest) const {
  OxVector const d = p - center();
  double q = 0.0;
  for (unsigned int i = 0; i < 3; ++i) {
    // The axes are taken as orthonormal, so each coordinate can be clamped by itself and the
    // squared excesses added. With half-extents of 1, the box coordinates (3, -2, 0.5) give 4 + 1
    // = 5 and the closest point (1, -1, 0.5).
    double const x = d.dot(m_axes[i]);
    double const e = extents()[i];
    if (x < -e) {
      q += (x + e) * (x + e);
      closest[i] = -e;
    } else if (x > e) {
      q += (x - e) * (x - e);
      closest[i] = e;
    } else {
      closest[i] = x;
    }
  }
  return q;
}

double OxBox::distanceTo(OxVector const& p) const {
  OxVector closest;
  return std::sqrt(distanceSquaredTo(p, closest));
}

// --- segment cast -------------------------------------------------------------------

bool OxBox::slabEntry(OxVector const& P, OxVector const& D, OxVector const& e, double& tIn) {
  // Begins with an unbounded interval that each axis can only shrink. tIn is written even when the
  // answer is false.
  tIn = -1e300;
  double tOut = 1e300;
  for (unsigned int i = 0; i < 3; ++i) {
    double entry, exit;
    if (D[i] != 0.0) {
      double const t1 = (e[i] - P[i]) / D[i];
      double const t2 = (-e[i] - P[i]) / D[i];
      // The sign of D decides which face is met first, so the two parameters are sorted. For P =
      // 10, D = -20 and e = 1 they are 0.45 and 0.55.
      entry = std::fmin(t1, t2);
      exit = std::fmax(t1, t2);
    } else if (-e[i] <= P[i] && P[i] <= e[i]) {
      entry = -1e300;
      exit = 1e300;
    } else {
      // Parallel to this slab and outside it: an interval that ends before it begins makes the
      // final test fail, whatever the other axes give.
      entry = 1e300;
      exit = -1e300;
    }
    if (entry > tIn) tIn = entry;
    if (exit < tOut) tOut = exit;
  }
  // A start inside the box gives a negative entry and so false; the caller has to deal with that
  // case first.
  return tIn <= tOut && 0.0 <= tIn && tIn <= 1.0;
}

void OxBox::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const {
  // slabEntry() rejects a start inside the box, so it is answered here with distance 0.
  if (checkIntersect(segment.endpoint0())) {
    event.recordHit(0.0);
    return;
  }
  OxCoordinateSystemTransformation const inverse = m_primaryFrame.inverse();
  double tIn = 0.0;
  // The start point takes the full inverse, but the segment's direction only its rotation, since a
  // direction must not be translated. The parameter is a fraction of the whole segment, hence the
  // product with its length.
  if (slabEntry(inverse * segment.endpoint0(), inverse.orientation() * segment.delta(), extents(), tIn))
    event.recordHit(tIn * segment.length());
}

// --- fitting ------------------------------------------------------------------------

bool OxBox::fitToPoints(OxXmlVectorVector const& points) {
  unsigned int const n = points.size();
  // Returns before the division by n and before points[0] is read, with the box unchanged.
  if (n == 0) return false;
  double const inv = 1.0 / n;
  OxVector sum = points[0];
  for (unsigned int k = 1; k < n; ++k) sum += points[k];
  OxVector const m = sum * inv;

  double xx = 0, xy = 0, xz = 0, yy = 0, yz = 0, zz = 0;
  for (unsigned int k = 0; k < n; ++k) {
    OxVector const d = points[k] - m;
    xx += d.x * d.x;
    xy += d.x * d.y;
    xz += d.x * d.z;
    yy += d.y * d.y;
    yz += d.y * d.z;
    zz += d.z * d.z;
  }
  // The matrix is symmetric, so six sums fill its nine entries. Its eigenvectors are the principal
  // directions of the cloud; for a single point every entry is 0.
  OxReArray C(3, 3);
  C[0][0] = xx * inv;
  C[0][1] = C[1][0] = xy * inv;
  C[0][2] = C[2][0] = xz * inv;
  C[1][1] = yy * inv;
  C[1][2] = C[2][1] = yz * inv;
  C[2][2] = zz * inv;
  OxReArray V;
  std::vector<std::complex<double> > eigenvalues;
  OxEigTool().eigenValueDecomposition(C, V, eigenvalues);
  if (V.rows() < 3 || V.columns() < 3) return false;

  OxXmlVectorVector axes(3);
  // Eigenvectors are the columns of V, so the column index stays fixed while the row runs over x,
  // y and z.
  axes[0] = OxVector(V[0][0], V[1][0], V[2][0]);
  axes[1] = OxVector(V[0][1], V[1][1], V[2][1]);
  // The cross product makes the set right-handed whatever signs the eigenvectors came with; a
  // left-handed set would not be a rotation that the frame can hold.
  axes[2] = axes[0].cross(axes[1]);

  OxVector lo, hi;
  // Both bounds start at the first point's value, which is why the else branch below suffices: a
  // value under lo cannot also be above hi.
  for (unsigned int i = 0; i < 3; ++i) lo[i] = hi[i] = (points[0] - m).dot(axes[i]);
  for (unsigned int k = 1; k < n; ++k) {
    OxVector const d = points[k] - m;
    for (unsigned int i = 0; i < 3; ++i) {
      double const x = d.dot(axes[i]);
      if (x < lo[i])
        lo[i] = x;
      else if (x > hi[i])
        hi[i] = x;
    }
  }
  OxVector c = m;
  // The mean need not lie midway between the extremes. Projections from -1 to 3 shift the centre
  // by 1 along that axis, and the half-extent becomes 2.
  for (unsigned int i = 0; i < 3; ++i) c += axes[i] * (0.5 * (lo[i] + hi[i]));
  m_primaryFrame = OxCoordinateSystemTransformation(c);
  m_axes = axes;
  axesToPrimaryFrame();
  m_extents = (hi - lo) * 0.5;
  discardCachedMesh();
  return true;
}

bool OxBox::fitFromShape(OxShape const& shape) {
  if (shape.type() > OxTriangleMeshType) {
    Ox::Print::instance().write(4, "OxBox::fitFromShape-->shape conversion not supported");
    return false;
  }
  // A shape that passed the type test but is not a mesh is refused without a message, and the box
  // stays unchanged.
  OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&shape);
  if (mesh == nullptr) return false;
  if (!fitToPoints(mesh->points())) {
    // A box around no points would be a volume of size 0 at the origin.
    Ox::Print::instance().write(4, "OxBox::fitFromShape-->the mesh has no points");
    return false;
  }
  return true;
}

// --- mesh -----------------------------------------------------------------------------

void OxBox::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  OxBasePhysicalExtent* mesh = physicalExtent();
  if (mesh != nullptr) meshes.push_back(mesh);
}

OxBasePhysicalExtent* OxBox::physicalExtent() const {
  // The builder runs only when no mesh is cached. This is why each change of frame, axes or
  // half-extents calls discardCachedMesh().
  return obtainCachedMesh([this] { return buildMesh(); });
}

OxPolyPhysicalExtent* OxBox::buildMesh() const {
  OxPolyPhysicalExtent* mesh = new OxPolyPhysicalExtent();
  // Copies just the OxShape part of the box. The surface settings further down must come after it,
  // or this copy would overwrite them.
  static_cast<OxShape&>(*mesh) = *this;
  // Built while other threads may query the box: its vertex workspace is
  // theirs.
  std::vector<OxVector> vertices;
  computeVertices(vertices);
  OxXmlVectorVector points;
  for (OxVector const& v : vertices) points.pushBack(v);

  OxVector u[3];
  // The half-extent is multiplied in before normalising, so a negative one flips its direction and
  // shows up in the test below.
  for (unsigned int i = 0; i < 3; ++i) u[i] = (m_axes[i] * extents()[i]).unitVector();
  // True only for a right-handed orthonormal set, for which the table's winding faces outwards and
  // the normals are known. With half-extents (1, 1, -1) the third direction is flipped and the
  // slower path is taken.
  bool const orthonormal = std::fabs(u[0].dot(u[1])) < 1e-8 && u[0].cross(u[1]).approxEq(u[2], 1e-8);

  OxXmlVectorVector normals(6);
  OxXmlVectorType<OxPolygonWithKey> facets;
  for (unsigned int k = 0; k < 6; ++k) {
    unsigned int const i = k / 2;
    // A vector from the centre to the middle of face k: k / 2 is the axis and odd k the positive
    // side, so k = 3 is the +a_1 face with triangles 6 and 7.
    OxVector const f = m_axes[i] * ((k % 2 == 0 ? -1.0 : 1.0) * extents()[i]);
    if (orthonormal) normals[k] = k % 2 == 0 ? -u[i] : u[i];
    for (unsigned int j = 0; j < 2; ++j) {
      unsigned int const* tri = theTriangles[2 * k + j];
      unsigned int corners[3] = {tri[0], tri[1], tri[2]};
      if (!orthonormal) {
        // The normal comes from the corners and is compared with f. If it points inwards, it is
        // negated and two corners are swapped, so that winding and normal agree again.
        OxVector const n = (vertices[tri[1]] - vertices[tri[0]]).cross(vertices[tri[2]] - vertices[tri[0]]);
        if (n.dot(f) > 0.0) {
          normals[k] = n.unitVector();
        } else {
          normals[k] = (-n).unitVector();
          corners[1] = tri[2];
          corners[2] = tri[1];
        }
      }
      OxPolygonWithKey facet;
      for (unsigned int c : corners) {
        facet.addPointIndex(c);
        // The three corners share the face's normal, which keeps the box's edges sharp.
        facet.addNormalIndex(k);
      }
      facets.pushBack(facet);
    }
  }
  mesh->setPoints(points);
  mesh->setNormalsAndPolygons(normals, facets);
  // With a nonzero level the mesh gets the bounding colour, and its surface map replaces the one
  // copied from the box; otherwise it keeps the box's own surface.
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
