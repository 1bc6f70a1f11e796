#ifndef OX_TESTS_GEOMETRY_OXTESTSHAPES_H
#define OX_TESTS_GEOMETRY_OXTESTSHAPES_H

// Small concrete shapes for the tests of the shape framework: a ball and an
// axis-aligned block, each with its own element token and a type id chosen
// by the test, so that the framework's chain, numbering, XML and dispatch can
// be exercised without the real primitives.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <typeinfo>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "geometry/spatial/oxXmlVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace oxtest {

inline OxToken const TestBallToken = OxGeom::OxGeomNamespace + "testBall";
inline OxToken const TestBlockToken = OxGeom::OxGeomNamespace + "testBlock";
inline OxToken const TestCentreToken = OxGeom::OxGeomNamespace + "centre";
inline OxToken const TestRadiusToken = OxGeom::OxGeomNamespace + "radius";
inline OxToken const TestHalfSizeToken = OxGeom::OxGeomNamespace + "halfSize";

/// Shared behaviour of the two test kinds: a centre, a type id and the
/// pure operations that the framework does not use in these tests.
template <class Derived>
class TestShapeBase : public OxShape {
public:
  TestShapeBase() = default;
  TestShapeBase(TestShapeBase const& other)
      : OxShape(other), m_centre(other.m_centre), m_type(other.m_type) {}
  TestShapeBase& operator=(TestShapeBase const& other) {
    if (this != &other) {
      OxShape::operator=(other);
      m_centre = other.m_centre;
      m_type = other.m_type;
    }
    return *this;
  }

  OxXmlObject* clone() const override { return new Derived(static_cast<Derived const&>(*this)); }
  OxXmlObject* newObject() const override { return new Derived(); }
  bool selfTest() const override { return true; }
  bool equality(OxXmlObject const* other) const override {
    return other && typeid(*other) == typeid(*this) &&
           static_cast<Derived const&>(*this) == *static_cast<Derived const*>(other);
  }
  void registerComponents() override {
    OxShape::registerComponents();
    registerComponent(TestCentreToken, &m_centre);
  }

  OxVector const& centre() const { return m_centre.value(); }
  void setCentre(OxVector const& c) { m_centre = c; }
  void setType(unsigned int type) { m_type = type; }
  unsigned int type() const override { return m_type; }

  bool checkIntersect(OxShape const&, OxCoordinateSystemTransformation const&,
                      OxShapeProximityDescriptor const&, OxSystemShapeProximityState&,
                      ShapeKeyPairList*) const override {
    return false;
  }
  bool checkIntersect(OxLineSegment const& segment) const override { return distanceTo(segment) <= 0.0; }
  bool checkIntersect(OxVector const& point) const override { return distanceTo(point) <= 0.0; }
  void intersectLineSegment(OxLineSegment const&, OxShapePointEvent&) const override {}
  void physicalExtent(std::vector<OxBasePhysicalExtent*>&) const override {}
  OxBasePhysicalExtent* physicalExtent() const override { return nullptr; }
  bool isConvex() const override { return m_convex; }
  void setConvex(bool convex) { m_convex = convex; }
  /// Calls of the closed-form hooks, summed over every test shape.
  static int& hookCalls() {
    static int calls = 0;
    return calls;
  }
  void transformBy(OxCoordinateSystemTransformation const& xf) override {
    m_centre = xf * centre();
    OxShape::transformBy(xf);
  }

protected:
  bool sameMembers(TestShapeBase const& other) const {
    return OxShape::operator==(other) && centre() == other.centre() && m_type == other.m_type;
  }

  OxXmlVector m_centre;
  unsigned int m_type = OxSphereType;
  bool m_convex = true;
};

/// A ball: distance negative inside.
class TestBall : public TestShapeBase<TestBall> {
public:
  TestBall() : m_radius(1.0) {}
  TestBall(OxVector const& c, double r) : m_radius(r) { setCentre(c); }
  TestBall(TestBall const& other) : TestShapeBase(other), m_radius(other.m_radius) {}
  TestBall& operator=(TestBall const& other) {
    if (this != &other) {
      TestShapeBase::operator=(other);
      m_radius = other.m_radius;
    }
    return *this;
  }
  bool operator==(TestBall const& other) const { return sameMembers(other) && m_radius == other.m_radius; }
  OxToken token() const override { return TestBallToken; }
  void registerComponents() override {
    TestShapeBase::registerComponents();
    registerComponent(TestRadiusToken, &m_radius);
  }
  static OxXmlObject* creator() { return new TestBall(); }

  double radius() const { return m_radius.value(); }
  bool fitFromShape(OxShape const& shape) override {
    OxVector lo, hi;
    for (unsigned int i = 0; i < 3; ++i) {
      OxVector d;
      d[i] = 1.0;
      hi[i] = shape.supportPoint(d)[i];
      lo[i] = shape.supportPoint(-d)[i];
    }
    setCentre((lo + hi) * 0.5);
    m_radius = 0.5 * (hi - lo).mag();
    return true;
  }
  OxVector supportPoint(OxVector const& d) const override { return centre() + d.unitVector() * radius(); }
  void scaleBy(double f) override {
    setCentre(centre() * f);
    m_radius = radius() * f;
  }
  double distanceTo(OxLineSegment const& s) const override { return s.distanceTo(centre()) - radius(); }
  double distanceTo(OxVector const& p) const override { return (p - centre()).mag() - radius(); }
  bool fitToPoints(OxXmlVectorVector const&) override { return false; }

  /// Closed form against another ball; anything else (or a ball told to
  /// fall back) goes to the generic path.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override {
    OxVector w1, w2;
    return distanceAndWitnessPointsTo(other, xf, descriptor, state, w1, w2);
  }
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor,
                                    OxSystemShapeProximityState& state, OxVector& w1,
                                    OxVector& w2) const override {
    ++hookCalls();
    auto const* ball = dynamic_cast<TestBall const*>(&other);
    if (m_failHook) return OxShape::failedDistance();
    if (!ball || m_generic) return OxShape::distanceAndWitnessPointsTo(other, xf, descriptor, state, w1, w2);
    OxVector const c2 = xf * ball->centre();
    OxVector const u = (c2 - centre()).unitVector();
    w1 = centre() + u * radius();
    w2 = xf.inverse() * (c2 - u * ball->radius());
    return (c2 - centre()).mag() - radius() - ball->radius();
  }
  void setGeneric(bool generic) { m_generic = generic; }
  /// Gives the ball an icosahedral mesh of the given depth as its cached mesh.
  void buildMesh(unsigned int depth) const {
    auto* mesh = new OxPolyPhysicalExtent();
    icosahedron(*mesh, radius(), centre(), depth);
    mesh->init();
    setCachedMesh(mesh);
  }
  OxBasePhysicalExtent* physicalExtent() const override { return cachedMesh(); }
  void setFailHook(bool fail) { m_failHook = fail; }

private:
  OxXmlBasicType<double> m_radius;
  bool m_generic = false;
  bool m_failHook = false;
};

/// An axis-aligned block: distance 0 inside.
class TestBlock : public TestShapeBase<TestBlock> {
public:
  TestBlock() : m_halfSize(OxVector(1, 1, 1)) { setType(OxBoxType); }
  TestBlock(OxVector const& c, OxVector const& h) : m_halfSize(h) {
    setCentre(c);
    setType(OxBoxType);
  }
  TestBlock(TestBlock const& other) : TestShapeBase(other), m_halfSize(other.m_halfSize) {}
  TestBlock& operator=(TestBlock const& other) {
    if (this != &other) {
      TestShapeBase::operator=(other);
      m_halfSize = other.m_halfSize;
    }
    return *this;
  }
  bool operator==(TestBlock const& other) const {
    return sameMembers(other) && m_halfSize.value() == other.m_halfSize.value();
  }
  OxToken token() const override { return TestBlockToken; }
  void registerComponents() override {
    TestShapeBase::registerComponents();
    registerComponent(TestHalfSizeToken, &m_halfSize);
  }
  static OxXmlObject* creator() { return new TestBlock(); }

  OxVector const& halfSize() const { return m_halfSize.value(); }
  bool fitFromShape(OxShape const& shape) override {
    OxVector lo, hi;
    for (unsigned int i = 0; i < 3; ++i) {
      OxVector d;
      d[i] = 1.0;
      hi[i] = shape.supportPoint(d)[i];
      lo[i] = shape.supportPoint(-d)[i];
    }
    setCentre((lo + hi) * 0.5);
    m_halfSize = (hi - lo) * 0.5;
    return true;
  }
  OxVector supportPoint(OxVector const& d) const override {
    OxVector p = centre();
    for (unsigned int i = 0; i < 3; ++i) p[i] += d[i] >= 0.0 ? halfSize()[i] : -halfSize()[i];
    return p;
  }
  void scaleBy(double f) override {
    setCentre(centre() * f);
    m_halfSize = halfSize() * f;
  }
  double distanceTo(OxLineSegment const& s) const override {
    // Sampled: the tests only need a coarse answer here.
    double best = 1e300;
    for (int i = 0; i <= 100; ++i) {
      best = std::min(best, distanceTo(s.endpoint0() + s.delta() * (i / 100.0)));
    }
    return best;
  }
  double distanceTo(OxVector const& p) const override {
    OxVector q;
    for (unsigned int i = 0; i < 3; ++i) q[i] = std::max(0.0, std::fabs(p[i] - centre()[i]) - halfSize()[i]);
    return q.mag();
  }
  bool fitToPoints(OxXmlVectorVector const&) override { return false; }

  /// The nearest point of the block to p (p itself inside).
  OxVector nearestPoint(OxVector const& p) const {
    OxVector q;
    for (unsigned int i = 0; i < 3; ++i) {
      q[i] = std::min(std::max(p[i], centre()[i] - halfSize()[i]), centre()[i] + halfSize()[i]);
    }
    return q;
  }
  /// Closed form against a ball outside the block.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override {
    OxVector w1, w2;
    return distanceAndWitnessPointsTo(other, xf, descriptor, state, w1, w2);
  }
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor,
                                    OxSystemShapeProximityState& state, OxVector& w1,
                                    OxVector& w2) const override {
    ++TestBall::hookCalls();
    auto const* ball = dynamic_cast<TestBall const*>(&other);
    if (!ball) return OxShape::distanceAndWitnessPointsTo(other, xf, descriptor, state, w1, w2);
    OxVector const c2 = xf * ball->centre();
    w1 = nearestPoint(c2);
    w2 = xf.inverse() * (c2 + (w1 - c2).unitVector() * ball->radius());
    return (c2 - w1).mag() - ball->radius();
  }

private:
  OxXmlVector m_halfSize;
};

/// A proximity database sized by hand for the tests: every pair of
/// `manipulators` manipulators with `links` links (the base included) and
/// `shapes` shapes per link. The real sizing goes by the manipulator system.
class TestProximityState : public OxSystemShapeProximityState {
public:
  TestProximityState(unsigned int manipulators, unsigned int links, unsigned int shapes) {
    m_data.assign(
        manipulators,
        std::vector<std::vector<std::vector<std::vector<std::vector<OxShapeProximityData> > > > >(
            manipulators, std::vector<std::vector<std::vector<std::vector<OxShapeProximityData> > > >(
                              links, std::vector<std::vector<std::vector<OxShapeProximityData> > >(
                                         links, std::vector<std::vector<OxShapeProximityData> >(
                                                    shapes, std::vector<OxShapeProximityData>(shapes))))));
    setIsInitialized(true);
  }
};

/// Seeded random input of the primitive tests.
inline double uniform(std::mt19937& gen, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(gen);
}

/// The components drawn in a fixed order, whatever order a compiler gives
/// to the arguments of a call.
inline OxVector randomVector(std::mt19937& gen, double spread) {
  OxVector v;
  for (unsigned int i = 0; i < 3; ++i) v[i] = uniform(gen, -spread, spread);
  return v;
}

/// A translation within the spread and a random rotation.
inline OxCoordinateSystemTransformation randomPlacement(std::mt19937& gen, double spread) {
  OxVector const t = randomVector(gen, spread);
  double q[4];
  for (double& c : q) c = uniform(gen, -1, 1);
  return OxCoordinateSystemTransformation(t, OxOrientation(q[0], q[1], q[2], q[3]));
}

/// Calls f on the points of an n x n grid over each of the six faces of the
/// box of centre c, axes a[0..2] and half-extents e.
template <class F>
void forBoxSurfaceGrid(OxVector const& c, OxVector const* a, OxVector const& e, int n, F f) {
  for (int face = 0; face < 6; ++face) {
    unsigned int const k = face / 2, i = (k + 1) % 3, j = (k + 2) % 3;
    for (int u = 0; u <= n; ++u)
      for (int v = 0; v <= n; ++v) {
        OxVector x;
        x[k] = face % 2 == 0 ? -e[k] : e[k];
        x[i] = -e[i] + 2.0 * e[i] * u / n;
        x[j] = -e[j] + 2.0 * e[j] * v / n;
        f(c + a[0] * x.x + a[1] * x.y + a[2] * x.z);
      }
  }
}

/// What the primitives' pair queries take in their tests: a descriptor whose
/// second key is shape 1 and a database of one manipulator, one link and two
/// shapes.
struct PairArgs {
  OxShapeProximityDescriptor descriptor;
  TestProximityState database{1, 1, 2};
  PairArgs() {
    OxShapeStateCacheKey k2;
    k2.setShapeID(1);
    descriptor.setKey2(k2);
  }
  OxSystemShapeProximityState& state() { return database; }
};

/// Reaches the framework's pair query against a given database.
struct QueryAccess : TestBall {
  using OxShape::queryInDatabase;
};

}  // namespace oxtest

#endif
