// The sphere and capsule primitives and the tube segment hit: the worked
// cases of their pair-query contract, distances against brute-force surface
// sampling on seeded random inputs, the sign of penetration, segment hits,
// fitting and growing, messages, and XML round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxTestShapes.h"
#include "tests/support/oxCompoundRegistrationCheck.h"
#include "tests/support/oxContainerCreatorsCheck.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

// A pair's descriptor and a small proximity database for the generic paths.
struct PairArgs {
  // Only the second key is changed by the constructor; the first keeps its default value.
  OxShapeProximityDescriptor descriptor;
  // The sizes give one manipulator, one link row and two shapes, the same order as the {2, 3, 1}
  // databases of the look-up tests. Shape id 1, set below, is therefore the highest that has a
  // place here.
  oxtest::TestProximityState database{1, 1, 2};
  // Gives the second key shape id 1 and leaves its link part at the default, so the pair is two
  // shapes told apart by shape id alone. Tests that need a database without earlier records build
  // another PairArgs.
  PairArgs() {
    OxShapeStateCacheKey k2;
    k2.setShapeID(1);
    descriptor.setKey2(k2);
  }
  // Hands the member out as the base type that the pair queries take. The reference is good only
  // while this PairArgs lives.
  OxSystemShapeProximityState& state() { return database; }
};

// Exposes the shape's cached mesh.
template <class Primitive>
struct MeshProbe : Primitive {
  using OxShape::cachedMesh;
  using Primitive::Primitive;
};

// Each offset coordinate lies within plus or minus spread, so the distance between the frames can
// reach about 1.7 times spread. The draws are function arguments, whose order of evaluation C++
// leaves open, so one seed can give different placements under different compilers.
Csx randomPlacement(std::mt19937& gen, double spread) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  return Csx(OxVector(u(gen), u(gen), u(gen)) * spread, OxOrientation(u(gen), u(gen), u(gen), u(gen)));
}

// Three independent normal draws have no preferred direction, so the normalized vector is spread
// evenly over the unit sphere. Normalizing a point drawn from a cube would crowd the samples
// towards the corners.
OxVector randomUnit(std::mt19937& gen) {
  std::normal_distribution<double> n(0.0, 1.0);
  OxVector v(n(gen), n(gen), n(gen));
  return v.normalize();
}

// Surface samples of a capsule: its end balls' and its tube's points.
std::vector<OxVector> sampleCapsule(OxCapsule const& c, std::mt19937& gen, int count) {
  std::vector<OxVector> pts;
  OxVector const& a = c.lineSegment().endpoint0();
  OxVector const& b = c.lineSegment().endpoint1();
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int i = 0; i < count; ++i) {
    // A sample lies exactly one radius from some point of the axis, so it is on or inside the
    // capsule. With an axis of length 2 and radius 0.5, a step along the axis from its middle ends
    // inside. Inner points cannot bring a sampled distance below the true one, which is what the
    // lower-bound checks rely on.
    OxVector const axisPoint = a + (b - a) * u(gen);
    pts.push_back(axisPoint + randomUnit(gen) * c.radius());
  }
  return pts;
}

// The distance counts only where a hit is expected, so the tables can give 0.0 for a miss whatever
// the event holds. Hits must agree to within 1e-12.
bool sameEvent(OxShapePointEvent const& e, bool impacted, double distance) {
  return e.isImpacted() == impacted && (!impacted || std::fabs(e.distance() - distance) < 1e-12);
}

// Writes the sample to text, reads it into a new object and compares the two, then tries the null
// comparison, the class's self test and the clone. A failed ASSERT leaves this helper only, so the
// calling test goes on with its next sample.
template <class T>
void expectRoundTrip(T const& sample) {
  std::string buffer;
  ASSERT_TRUE(sample.writeToBuffer(buffer, T::classToken()));
  // Starts from the default object, so a member missing from the text shows up as a difference
  // wherever the sample differs from the default.
  T copy;
  ASSERT_TRUE(copy.readFromBuffer(buffer)) << buffer;
  EXPECT_TRUE(copy == sample) << buffer;
  EXPECT_TRUE(copy.equality(&sample));
  EXPECT_FALSE(copy.equality(nullptr));
  {
    // The inner block ends the scratch folder's life right after the self test, before the clone
    // is made.
    OxScratchFolder const scratch;
    EXPECT_TRUE(sample.selfTest());
  }
  // The clone comes back as a base pointer and belongs to the caller. Comparing through that
  // pointer also checks that the clone's dynamic type is the sample's.
  OxXmlObject* clone = sample.clone();
  EXPECT_TRUE(clone->equality(&sample));
  delete clone;
}

}  // namespace

TEST(OxPrimitiveXml, TestObjectsRoundTrip) {
  expectRoundTrip(OxSphere::testObject());
  expectRoundTrip(OxCapsule::testObject());
  // The centre mixes a magnitude near the bottom of the double range with ordinary values, so a
  // writer with a fixed number of decimals would turn 1e-300 into zero and fail the comparison.
  OxSphere s(OxVector(1e-300, -2.5, 3), 0.125, 3);
  s.setSurfaceProperty("steel");
  s.setIdentifier("tip");
  expectRoundTrip(s);
  expectRoundTrip(OxCapsule(OxLineSegment(OxVector(1, 2, 3), OxVector(-4, 5.5, 6)), 0.75));
  expectRoundTrip(OxAxisAlignedBoundingBox(-1, 1, -2, 2, -3, 3));
  expectRoundTrip(OxTetrahedron::testObject());
  expectRoundTrip(OxTetrahedron(OxVector(1, 2, 3), OxVector(-4, 5.5, 6), OxVector(0.1, 0, 0), OxVector(7, 8, -9)));
  std::string buffer;
  ASSERT_TRUE(OxSphere::testObject().writeToBuffer(buffer, OxGeom::OxSphereToken));
  EXPECT_NE(buffer.find("center"), std::string::npos);
  EXPECT_NE(buffer.find("radius"), std::string::npos);
  OxCapsule const capsule;
  // Equality across kinds has to be false even though both are shapes, so the comparison must look
  // at the argument's type before its members.
  EXPECT_FALSE(OxSphere().equality(&capsule));
  // The radii differ by one unit in the last place. Sphere equality has no tolerance, and this is
  // what makes the round trips above a test of every bit.
  EXPECT_FALSE(OxSphere(OxVector(), 1.0, 3) == OxSphere(OxVector(), std::nextafter(1.0, 2.0), 3));
}

// The centres are 5 apart (3, 4, 5 triangle) and both radii are 1, so the gap is 3. The
// transformation places the second sphere in the first one's frame.
TEST(OxSphere, PairContractOnATranslation) {
  PairArgs args;
  OxSphere const a(OxVector(), 1.0, 3), b(OxVector(), 1.0, 3);
  OxVector const t(3, 4, 0);
  Csx const xf(t);
  EXPECT_DOUBLE_EQ(a.distanceTo(b, xf, args.descriptor, args.state()), 3.0);
  OxVector onThis, onOther, dir;
  double d = 0;
  EXPECT_DOUBLE_EQ(a.distanceAndWitnessPointsTo(b, xf, args.descriptor, args.state(), onThis, onOther), 3.0);
  // The witness is the unit vector towards the other centre, (0.6, 0.8, 0), times radius 1. The
  // other witness is its opposite because it is given in the second sphere's frame, not as the
  // placed point (2.4, 3.2, 0).
  EXPECT_TRUE(onThis.approxEq(t / 5.0, 1e-15));
  EXPECT_TRUE(onOther.approxEq(-t / 5.0, 1e-15)) << "in the other sphere's own frame";
  // False means that the spheres do not overlap, yet the distance and direction are filled in all
  // the same. The direction points from the other sphere back to this one.
  EXPECT_FALSE(a.computePenetrationDistanceAndSupportPoints(b, xf, onThis, onOther, d, dir));
  EXPECT_DOUBLE_EQ(d, 3.0);
  EXPECT_TRUE(dir.approxEq(-t / 5.0, 1e-15));

  // Touching and coincident centres.
  Csx const touch(OxVector(0, 2, 0));
  // At a centre distance of 2 the gap is exactly zero, and touching counts as an intersection for
  // a pair of spheres. The last check of this test shows that a gap of 1e-7 does not.
  EXPECT_TRUE(a.checkIntersect(b, touch, args.descriptor, args.state(), nullptr));
  EXPECT_EQ(a.distanceTo(b, touch, args.descriptor, args.state()), 0.0);
  EXPECT_TRUE(a.computePenetrationDistanceAndSupportPoints(b, touch, onThis, onOther, d, dir));
  // Marker values that no answer here would produce, to show whether the call writes the support
  // points.
  OxVector keepA(7, 7, 7), keepB(8, 8, 8);
  OxSphere const big(OxVector(), 2.0, 3);
  // With both centres at the origin the depth is still defined, 0 - 1 - 2 = -3, but no direction
  // is. The call reports the overlap, leaves the support points alone and sets the direction to
  // zero, so a caller must not normalize it.
  EXPECT_TRUE(a.computePenetrationDistanceAndSupportPoints(big, Csx(), keepA, keepB, d, dir));
  EXPECT_DOUBLE_EQ(d, -3.0);
  EXPECT_TRUE(keepA == OxVector(7, 7, 7) && keepB == OxVector(8, 8, 8));
  EXPECT_TRUE(dir == OxVector());
  EXPECT_FALSE(a.checkIntersect(b, Csx(OxVector(0, 2.0000001, 0)), args.descriptor, args.state(), nullptr));
}

TEST(OxSphere, PointsSegmentsAndSupport) {
  OxSphere const s(OxVector(), 1.0, 3);
  OxVector const onSurface(0, 1, 0);
  EXPECT_TRUE(s.contains(onSurface));
  // The two point tests treat the surface differently: contains accepts it, and even a point 1e-13
  // outside, while checkIntersect wants the point strictly inside.
  EXPECT_FALSE(s.checkIntersect(onSurface));
  EXPECT_TRUE(s.contains(OxVector(0, 1 + 1e-13, 0)));
  EXPECT_DOUBLE_EQ(s.distanceTo(OxVector(0, 0, 3)), 2.0);
  EXPECT_DOUBLE_EQ(s.distanceTo(OxVector()), -1.0);
  // The line passes at height 2, so its distance is 2 - 1 = 1. At height 1 it is tangent, and the
  // check two lines further on does not count that as an intersection.
  EXPECT_DOUBLE_EQ(s.distanceTo(OxLineSegment(OxVector(-5, 2, 0), OxVector(5, 2, 0))), 1.0);
  EXPECT_TRUE(s.checkIntersect(OxLineSegment(OxVector(-5, 0.5, 0), OxVector(5, 0.5, 0))));
  EXPECT_FALSE(s.checkIntersect(OxLineSegment(OxVector(-5, 1, 0), OxVector(5, 1, 0))));
  // A zero direction still has to give a surface point. The sphere centred at the origin answers
  // with its top, (0, 0, 2); the next one, centred at (2, 0, 0), answers with the point farthest
  // from the origin, (3, 0, 0).
  EXPECT_TRUE(OxSphere(OxVector(), 2.0, 3).supportPoint(OxVector()) == OxVector(0, 0, 2));
  EXPECT_TRUE(OxSphere(OxVector(2, 0, 0), 1.0, 3).supportPoint(OxVector()) == OxVector(3, 0, 0));
  // The length of the direction must not matter: a vector of length 5 still gives a point at
  // radius 1.
  EXPECT_TRUE(s.supportPoint(OxVector(0, 0, -5)) == OxVector(0, 0, -1));
  // Compared without tolerance, so regrouping the factors of the volume formula may fail this
  // check through the last bit alone.
  EXPECT_EQ(OxSphere(OxVector(), 1.0, 3).volume(), 4.1887902047863905);
  // The message tests expect this number in their texts, so a change to the type ids changes those
  // as well.
  EXPECT_EQ(s.type(), 3u);
  EXPECT_TRUE(s.isConvex());
}

TEST(OxSphere, SegmentHits) {
  struct Case {
    char const* name;
    OxVector p0, p1;
    bool hit;
    double distance;
  };
  // The expected distance runs from p0 to the point of entry: from x = -3 to the surface at x = -1
  // is 2, and a start inside gives 0. The tangent segment touches at (0, 1, 0), 3 from its start,
  // and is a hit here, although checkIntersect rejects a tangent segment.
  Case const cases[] = {
      {"starts inside", OxVector(0.5, 0, 0), OxVector(5, 0, 0), true, 0.0},
      {"enters and ends inside", OxVector(-3, 0, 0), OxVector(0, 0, 0), true, 2.0},
      {"enters and leaves", OxVector(-3, 0, 0), OxVector(3, 0, 0), true, 2.0},
      {"misses", OxVector(-3, 2, 0), OxVector(3, 2, 0), false, 0.0},
      {"ends before", OxVector(-3, 0, 0), OxVector(-2, 0, 0), false, 0.0},
      {"starts beyond", OxVector(2, 0, 0), OxVector(3, 0, 0), false, 0.0},
      {"zero length outside", OxVector(2, 0, 0), OxVector(2, 0, 0), false, 0.0},
      {"tangent", OxVector(-3, 1, 0), OxVector(3, 1, 0), true, 3.0},
  };
  OxSphere const s(OxVector(), 1.0, 3);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapePointEvent e;
    s.intersectLineSegment(OxLineSegment(c.p0, c.p1), e);
    EXPECT_TRUE(sameEvent(e, c.hit, c.distance)) << e.distance();
  }
  // An impacted event keeps a smaller or equal distance.
  OxShapePointEvent e;
  // The event already holds a hit at 1.5, nearer than the sphere's own at 2, and must keep it.
  // This is what lets one event be passed over several shapes and end with the nearest hit.
  e.setIsImpacted(true);
  e.setDistance(1.5);
  s.intersectLineSegment(OxLineSegment(OxVector(-3, 0, 0), OxVector(3, 0, 0)), e);
  EXPECT_EQ(e.distance(), 1.5);
  e.setDistance(2.0);
  s.intersectLineSegment(OxLineSegment(OxVector(-3, 0, 0), OxVector(3, 0, 0)), e);
  EXPECT_EQ(e.distance(), 2.0);
}

TEST(OxSphere, GrowingAndFitting) {
  OxSphere s(OxVector(), 2.0, 3);
  // The small sphere reaches 0.5 + 1 = 1.5 from the centre, inside radius 2, so nothing may
  // change.
  s.expandSelfToInclude(OxSphere(OxVector(0.5, 0, 0), 1.0, 3));
  EXPECT_TRUE(s == OxSphere(OxVector(), 2.0, 3));
  OxSphere holder(OxVector(1, 0, 0), 5.0, 3);
  holder.setIdentifier("holder");
  // The opposite case: the argument holds this sphere, since 1 + 2 = 3 is below 5, so the result
  // is the argument itself and not a larger sphere around both.
  s.expandSelfToInclude(holder);
  EXPECT_TRUE(s == holder);
  OxSphere a(OxVector(), 1.0, 3);
  // Neither holds the other, so the result spans both from x = -1 to x = 4.5: diameter 5.5, radius
  // 2.75, centre 1.75.
  a.expandSelfToInclude(OxSphere(OxVector(4, 0, 0), 0.5, 3));
  EXPECT_DOUBLE_EQ(a.radius(), (1.0 + 4.0 + 0.5) / 2);
  EXPECT_TRUE(a.center().approxEq(OxVector(1.75, 0, 0), 1e-15));

  OxXmlVectorVector one(1);
  one[0] = OxVector(1, 2, 3);
  EXPECT_TRUE(a.fitToPoints(one));
  EXPECT_TRUE(a.center() == OxVector(1, 2, 3));
  EXPECT_EQ(a.radius(), 0.0);
  // Refusing leaves the fit to the single point in place. The capsule behaves differently: it
  // accepts an empty list and becomes a point.
  EXPECT_FALSE(a.fitToPoints(OxXmlVectorVector())) << "an empty list leaves the sphere";
  EXPECT_TRUE(a.center() == OxVector(1, 2, 3));

  std::mt19937 gen(8);
  std::uniform_real_distribution<double> u(-3, 3);
  OxXmlVectorVector pts(50);
  for (unsigned int i = 0; i < pts.size(); ++i) pts[i] = OxVector(u(gen), u(gen), u(gen));
  ASSERT_TRUE(a.fitToPoints(pts));
  // A point on the boundary may land slightly outside through rounding, so a miss by less than
  // 1e-12 is accepted as held.
  for (unsigned int i = 0; i < pts.size(); ++i)
    EXPECT_TRUE(a.contains(pts[i]) || a.distanceTo(pts[i]) < 1e-12);

  OxSphere fromCapsule;
  // The capsule reaches from z = -1.5 to z = 3.5, so the sphere has its centre at z = 1 and radius
  // 2 + 0.5 = 2.5.
  ASSERT_TRUE(fromCapsule.fitFromShape(OxCapsule(OxLineSegment(OxVector(0, 0, -1), OxVector(0, 0, 3)), 0.5)));
  EXPECT_TRUE(fromCapsule.center() == OxVector(0, 0, 1));
  EXPECT_DOUBLE_EQ(fromCapsule.radius(), 2.5);

  OxSphere moved(OxVector(1, 0, 0), 1.0, 3);
  moved.setIdentifier("kept");
  // Moving in place changes the centre and keeps the identifier. The operator below builds another
  // sphere and leaves this one where it is, at (1, 0, 2).
  moved.transformBy(Csx(OxVector(0, 0, 2)));
  EXPECT_TRUE(moved.center() == OxVector(1, 0, 2));
  EXPECT_EQ(moved.identifier(), "kept");
  OxSphere const product = Csx(OxVector(0, 1, 0)) * moved;
  EXPECT_TRUE(product.center() == OxVector(1, 1, 2));
  EXPECT_EQ(product.identifier(), "");
  // Scaling is about the frame's origin, so the centre moves from (1, 0, 2) to (2, 0, 4) while the
  // radius doubles.
  moved.scaleBy(2.0);
  EXPECT_TRUE(moved.center() == OxVector(2, 0, 4));
  EXPECT_EQ(moved.radius(), 2.0);
}

TEST(OxSphere, UnsupportedPairsReportAndNeverAnswerZero) {
  PairArgs args;
  Ox::PrintCapture capture;
  OxSphere const s(OxVector(), 1.0, 3);
  oxtest::TestBall baseMesh(OxVector(5, 0, 0), 1.0);
  // The object is still a ball, but the queries choose their branch by type id, so the changed id
  // alone makes the pair unsupported.
  baseMesh.setType(OxShape::OxBaseMeshType);
  EXPECT_FALSE(s.checkIntersect(baseMesh, Csx(), args.descriptor, args.state(), nullptr));
  EXPECT_EQ(capture.text(), "OxSphere::checkIntersect-->Check from shapeID (3) to shapeID (0) not supported");
  EXPECT_EQ(capture.lastType(), 4);
  // The texts are compared whole, so the capture is emptied before the next message is provoked.
  capture.clear();
  OxSphere fitted(OxVector(), 1.0, 3);
  oxtest::TestBlock const block;
  // A refused fit must leave the sphere as it was, which the last check of the test confirms.
  EXPECT_FALSE(fitted.fitFromShape(block));
  EXPECT_EQ(capture.text(), "OxSphere::fitFromShape-->expand from shapeID (3) to shapeID (7) not supported");
  EXPECT_TRUE(fitted == OxSphere(OxVector(), 1.0, 3));
}

// The pair queries with a kind they have no branch for: the message with the
// two type ids, no answer, and the witness outputs as they were. (The
// cylinder's and cone's intersection tests count such a pair as colliding.)
TEST(OxPrimitivePairs, UnsupportedKindsAreReportedByTheirTypeIds) {
  OxSphere const sphere(OxVector(), 1.0, 3);
  OxCapsule const capsule(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 2)), 1.0);
  OxCylinder const cylinder = OxCylinder::testObject();
  OxCone const cone = OxCone::testObject();
  // Not convex, so that no query falls back on the generic convex distance.
  oxtest::TestBlock grid;
  grid.setType(OxShape::OxGridMeshType);
  grid.setConvex(false);
  struct Case {
    char const* name;
    OxShape const& shape;
    OxShape const& other;
    // These say which queries are tried beyond distanceTo. They are false for the cylinder and the
    // cone, whose intersection test answers such a pair differently.
    bool witnessQuery, intersectQuery;
  };
  Case const cases[] = {{"OxSphere", sphere, grid, true, true},
                        {"OxCapsule", capsule, grid, true, true},
                        {"OxCylinder", cylinder, grid, false, false},
                        {"OxCone", cone, grid, false, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new database for each case, so no record of an earlier pair with the same keys is there to
    // be used.
    PairArgs args;
    // Built from the shapes' own ids, so the expected text follows a renumbering of the types.
    std::string const ids = "from shapeID (" + std::to_string(c.shape.type()) + ") to shapeID (" +
                            std::to_string(c.other.type()) + ") not supported";
    Ox::PrintCapture capture;
    // The failure value is a sentinel that callers compare against. Zero would not do, because
    // zero means touching.
    EXPECT_EQ(c.shape.distanceTo(c.other, Csx(), args.descriptor, args.state()), OxShape::failedDistance());
    EXPECT_EQ(capture.text(), std::string(c.name) + "::distanceTo-->Distance " + ids);
    EXPECT_EQ(capture.lastType(), 4);
    if (c.witnessQuery) {
      capture.clear();
      // Distinct markers show that a failed query writes neither witness, nor one in place of the
      // other.
      OxVector onThis(7, 7, 7), onOther(8, 8, 8);
      EXPECT_EQ(
          c.shape.distanceAndWitnessPointsTo(c.other, Csx(), args.descriptor, args.state(), onThis, onOther),
          OxShape::failedDistance());
      EXPECT_EQ(capture.text(), std::string(c.name) + "::distanceAndWitnessPointsTo-->Distance " + ids);
      EXPECT_TRUE(onThis == OxVector(7, 7, 7) && onOther == OxVector(8, 8, 8));
    }
    if (c.intersectQuery) {
      capture.clear();
      EXPECT_FALSE(c.shape.checkIntersect(c.other, Csx(), args.descriptor, args.state(), nullptr));
      EXPECT_EQ(capture.text(), std::string(c.name) + "::checkIntersect-->Check " + ids);
    }
  }
}

TEST(OxCapsule, WorkedCases) {
  PairArgs args;
  OxCapsule const c(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 2)), 1.0);
  // For the capsule against itself this query gives -1, while computeDistanceAndWitnessPoints
  // below gives the axis distance less both radii, 0 - 1 - 1 = -2. Both are negative for the
  // overlap, but their depths must not be mixed.
  EXPECT_DOUBLE_EQ(c.distanceTo(c, Csx(), args.descriptor, args.state()), -1.0);
  OxVector p1, p2, n;
  double d = 0;
  ASSERT_TRUE(c.computeDistanceAndWitnessPoints(c, Csx(), true, p1, p2, d, n));
  EXPECT_DOUBLE_EQ(d, -2.0);
  OxSphere const onAxis(OxVector(0, 0, 1), 0.5, 3);
  // The sphere's centre lies on the axis, so the distance is 0 - 1 - 0.5 = -1.5.
  EXPECT_DOUBLE_EQ(c.distanceTo(onAxis, Csx(), args.descriptor, args.state()), -1.5);

  // A zero direction gives the first end of the axis, which is inside the capsule; the sphere
  // answers with a surface point instead.
  EXPECT_TRUE(c.supportPoint(OxVector()) == OxVector(0, 0, 0));
  // Both ends reach equally far along y. The tie goes to the first end, and the radius is then
  // added along the direction.
  EXPECT_TRUE(c.supportPoint(OxVector(0, 3, 0)) == OxVector(0, 1, 0));
  EXPECT_TRUE(c.supportPoint(OxVector(0, 0, 3)) == OxVector(0, 0, 3));

  // A point on the surface is not an intersection, but a sphere that just touches is one: its
  // centre is 2 from the axis and the radii add up to 2. A gap of 1e-9 is already enough to
  // separate them.
  EXPECT_FALSE(c.checkIntersect(OxVector(1, 0, 1)));
  EXPECT_TRUE(c.checkIntersect(OxVector(0.999, 0, 1)));
  OxSphere const touching(OxVector(2, 0, 1), 1.0, 3);
  EXPECT_TRUE(c.checkIntersect(touching, Csx(), args.descriptor, args.state(), nullptr));
  EXPECT_FALSE(c.checkIntersect(touching, Csx(OxVector(1e-9, 0, 0)), args.descriptor, args.state(), nullptr));
  // The point is past the end of the axis, so the end (0, 0, 2) is nearest: the offset (3, 0, 3)
  // has length 3 times the root of 2, less the radius 1.
  EXPECT_DOUBLE_EQ(c.distanceTo(OxVector(3, 0, 5)), 3.0 * std::sqrt(2.0) - 1.0);
  // A tube of length 2 and radius 1 gives 2 pi, and the two half balls together give one full
  // ball.
  EXPECT_DOUBLE_EQ(c.volume(), M_PI * 2 + 4.0 / 3.0 * M_PI);

  // Placed capsule against a sphere, witness frames.
  Csx const xf(OxVector(5, 0, 1));
  OxSphere const s(OxVector(), 1.0, 3);
  // The sphere's centre is placed 5 from the axis, so the gap is 5 - 1 - 1 = 3. The first witness
  // is in the capsule's frame and the second in the sphere's own.
  EXPECT_DOUBLE_EQ(c.distanceAndWitnessPointsTo(s, xf, args.descriptor, args.state(), p1, p2), 3.0);
  EXPECT_TRUE(p1.approxEq(OxVector(1, 0, 1), 1e-15));
  EXPECT_TRUE(p2.approxEq(OxVector(-1, 0, 0), 1e-15));
  EXPECT_FALSE(c.computePenetrationDistanceAndSupportPoints(s, xf, p1, p2, d, n));
  EXPECT_TRUE(n.approxEq(OxVector(-1, 0, 0), 1e-15)) << "from the other shape towards the capsule";
}

TEST(OxCapsule, FittingAndGrowing) {
  OxCapsule c;
  // An empty list counts as a success and resets the capsule to the default segment with radius 0.
  // A caller that wants to keep its capsule has to test for an empty list first.
  EXPECT_TRUE(c.fitToPoints(OxXmlVectorVector()));
  EXPECT_TRUE(c.lineSegment() == OxLineSegment());
  EXPECT_EQ(c.radius(), 0.0);
  OxXmlVectorVector one(1);
  one[0] = OxVector(1, 2, 3);
  c.fitToPoints(one);
  EXPECT_TRUE(c.lineSegment().endpoint0().approxEq(OxVector(1, 2, 3), 1e-12));
  EXPECT_NEAR(c.lineSegment().length(), 0.0, 1e-12);
  EXPECT_EQ(c.radius(), 0.0);

  OxXmlVectorVector line(5);
  // A unit vector, since 1 + 4 + 4 = 9. The five points at steps of 1 therefore span an axis of
  // length 4, and as they are collinear the radius is 0.
  OxVector const dir = OxVector(1, 2, 2) / 3.0;
  for (unsigned int i = 0; i < 5; ++i) line[i] = OxVector(1, 0, 0) + dir * (i * 1.0);
  c.fitToPoints(line);
  EXPECT_NEAR(c.lineSegment().length(), 4.0, 1e-9);
  EXPECT_NEAR(c.radius(), 0.0, 1e-9);

  std::mt19937 gen(4);
  std::normal_distribution<double> nd(0, 1);
  OxXmlVectorVector cloud(80);
  for (unsigned int i = 0; i < cloud.size(); ++i) cloud[i] = OxVector(3 * nd(gen), nd(gen), 0.5 * nd(gen));
  c.fitToPoints(cloud);
  // Only containment is required of the cloud, not the smallest capsule, with 1e-12 for rounding.
  for (unsigned int i = 0; i < cloud.size(); ++i) EXPECT_LE(c.distanceTo(cloud[i]), 1e-12);

  OxCapsule a(OxLineSegment(OxVector(), OxVector(1, 0, 0)), 1.0);
  OxCapsule const wider(OxLineSegment(OxVector(), OxVector(1, 0, 0)), 2.0);
  // The return value tells whether the capsule grew. One that already holds the argument reports
  // false.
  EXPECT_FALSE(a.expandToInclude(a));
  EXPECT_TRUE(a.expandToInclude(wider));
  EXPECT_DOUBLE_EQ(a.radius(), 2.0);

  OxCapsule fit;
  ASSERT_TRUE(fit.fitFromShape(OxSphere(OxVector(1, 1, 1), 0.5, 3)));
  // A sphere becomes a capsule whose two ends coincide at the centre.
  EXPECT_TRUE(fit.lineSegment().endpoint0() == OxVector(1, 1, 1) &&
              fit.lineSegment().endpoint1() == OxVector(1, 1, 1));
  EXPECT_EQ(fit.radius(), 0.5);
  ASSERT_TRUE(fit.fitFromShape(wider));
  EXPECT_TRUE(fit == wider);
  Ox::PrintCapture capture;
  EXPECT_FALSE(fit.fitFromShape(oxtest::TestBlock()));
  // The argument's id comes first here, 7 to 4, while the sphere's message puts its own id first,
  // 3 to 7.
  EXPECT_EQ(capture.text(), "OxCapsule::fitFromShape-->expand from shapeID (7) to shapeID (4) not supported");

  OxAxisAlignedBoundingBox box;
  box.resize(OxCapsule(OxLineSegment(OxVector(1, 2, 3), OxVector(1, 2, 3)), 0.5));
  EXPECT_TRUE(box == OxAxisAlignedBoundingBox(0.5, 1.5, 1.5, 2.5, 2.5, 3.5));
  // Along each coordinate the box runs from the smaller end less the radius to the larger end plus
  // it: x from 0 - 1 to 1 + 1, y from -2 - 1 to 2 + 1, z from 3 - 1 to 3 + 1.
  box.resize(OxCapsule(OxLineSegment(OxVector(1, -2, 3), OxVector(0, 2, 3)), 1.0));
  EXPECT_TRUE(box == OxAxisAlignedBoundingBox(-1, 2, -3, 3, 2, 4));
}

/// The axis runs along the largest extent in the principal frame, which need
/// not be the axis of largest spread: many points at the ends of x outweigh
/// the few that reach further along y or z.
TEST(OxCapsule, FitRunsAlongTheLongestPrincipalExtent) {
  struct Case {
    char const* name;
    std::vector<std::pair<OxVector, unsigned int>> points;  // point, copies
    OxVector along;
  };
  // In the first case the squares along x sum to 20 and along y to only 4.5, so x has the largest
  // spread, yet y has the larger extent, 3 against 2. In the second case the sums are 40, 5 and
  // 4.5, which puts the longest axis last.
  std::vector<Case> const cases = {
      {"longest on the second axis",
       {{{1, 0, 0}, 10}, {{-1, 0, 0}, 10}, {{0, 1.5, 0}, 1}, {{0, -1.5, 0}, 1}},
       OxVector(0, 1, 0)},
      {"longest on the third axis",
       {{{1, 0, 0}, 20},
        {{-1, 0, 0}, 20},
        {{0, 0.5, 0}, 10},
        {{0, -0.5, 0}, 10},
        {{0, 0, 1.5}, 1},
        {{0, 0, -1.5}, 1}},
       OxVector(0, 0, 1)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxXmlVectorVector cloud;
    for (auto const& p : c.points)
      for (unsigned int k = 0; k < p.second; ++k) cloud.pushBack(p.first);
    OxCapsule capsule;
    ASSERT_TRUE(capsule.fitToPoints(cloud));
    // Half the larger other extent is 1, and the axis the rest of 3.
    EXPECT_NEAR(capsule.radius(), 1.0, 1e-12);
    EXPECT_NEAR(capsule.lineSegment().length(), 1.0, 1e-12);
    EXPECT_TRUE(capsule.lineSegment().center().approxEq(OxVector(), 1e-12));
    // A principal axis has no preferred sign, so either direction along it is accepted.
    EXPECT_NEAR(std::fabs(capsule.lineSegment().delta().unitVector().dot(c.along)), 1.0, 1e-12);
  }
}

/// Every length that defines a capsule, a cone or a lozenge doubles with
/// scaleBy(2), positions about the frame's origin; a factor of two is
/// exact, so the members are compared exactly.
TEST(OxPrimitiveScaling, EveryDefiningLengthIsMultiplied) {
  // The axis lies away from the origin on purpose: scaling about the capsule's own centre would
  // put the ends at z = -1 and z = 3 with x still 1, and would fail.
  OxCapsule capsule(OxLineSegment(OxVector(1, 0, 0), OxVector(1, 0, 2)), 0.5);
  capsule.scaleBy(2.0);
  EXPECT_TRUE(capsule.lineSegment().endpoint0() == OxVector(2, 0, 0));
  EXPECT_TRUE(capsule.lineSegment().endpoint1() == OxVector(2, 0, 4));
  EXPECT_EQ(capsule.radius(), 1.0);

  // The two radii differ, so scaling only one of them, or swapping them, is noticed.
  OxCone cone(OxLineSegment(OxVector(0, 1, 0), OxVector(0, 1, 3)), 0.75, 0.25);
  cone.scaleBy(2.0);
  EXPECT_TRUE(cone.lineSegment().endpoint0() == OxVector(0, 2, 0));
  EXPECT_TRUE(cone.lineSegment().endpoint1() == OxVector(0, 2, 6));
  EXPECT_EQ(cone.radius0(), 1.5);
  EXPECT_EQ(cone.radius1(), 0.5);

  // The edges are vectors that carry the rectangle's lengths, so they scale along with the origin
  // and the radius.
  OxLozenge lozenge(OxRectangle(OxVector(1, 2, 3), OxVector(1, 0, 0), OxVector(0, 0.5, 0)), 0.25);
  lozenge.scaleBy(2.0);
  EXPECT_TRUE(lozenge.rectangle().origin() == OxVector(2, 4, 6));
  EXPECT_TRUE(lozenge.rectangle().edge0() == OxVector(2, 0, 0));
  EXPECT_TRUE(lozenge.rectangle().edge1() == OxVector(0, 1, 0));
  EXPECT_EQ(lozenge.radius(), 0.5);
}

/// A cone gives its axis and larger radius; a union the better of its two
/// operands' capsules each grown to hold the other, or its one operand's.
TEST(OxCapsule, FitsConesAndUnions) {
  OxCapsule fit;
  OxLineSegment const coneAxis(OxVector(1, 2, 3), OxVector(4, 2, 3));
  // The capsule has one radius for the whole axis, so it takes the larger of the cone's two. The
  // second cone has its larger radius at the other end, which shows that both ends are looked at.
  ASSERT_TRUE(fit.fitFromShape(OxCone(coneAxis, 0.5, 1.5)));
  EXPECT_TRUE(fit.lineSegment() == coneAxis);
  EXPECT_EQ(fit.radius(), 1.5);
  ASSERT_TRUE(fit.fitFromShape(OxCone(coneAxis, 2.5, 1.5)));
  EXPECT_EQ(fit.radius(), 2.5);

  // The capsule grown to hold the ball (radius 4.5) is smaller than the ball
  // grown to hold the capsule (radius 6).
  OxCapsule const rod(OxLineSegment(OxVector(0, 0, 0), OxVector(1, 0, 0)), 1.0);
  // The far side of the ball is 4 + 0.5 = 4.5 from the rod's end at x = 1. Growing the ball
  // instead needs 5 + 1 = 6 to reach round the rod's end at x = 0.
  OxSphere const ball(OxVector(5, 0, 0), 0.5, 3);
  OxExtentUnion pair;
  pair.setLeft(rod);
  pair.setRight(ball);
  ASSERT_TRUE(fit.fitFromShape(pair));
  EXPECT_TRUE(fit.lineSegment() == rod.lineSegment());
  EXPECT_EQ(fit.radius(), 4.5);
  OxExtentUnion swapped;
  swapped.setLeft(ball);
  swapped.setRight(rod);
  // The choice must depend on the size of the result and not on which operand stands left.
  ASSERT_TRUE(fit.fitFromShape(swapped));
  EXPECT_TRUE(fit.lineSegment() == rod.lineSegment());
  EXPECT_EQ(fit.radius(), 4.5);
  // Nested unions are fitted operand by operand.
  OxExtentUnion nested;
  nested.setLeft(pair);
  // This ball is already inside the inner union's capsule, so the result stays the same.
  nested.setRight(OxSphere(OxVector(0.5, 0, 0), 0.25, 3));
  ASSERT_TRUE(fit.fitFromShape(nested));
  EXPECT_TRUE(fit.lineSegment() == rod.lineSegment());
  EXPECT_EQ(fit.radius(), 4.5);

  OxExtentUnion rightOnly;
  rightOnly.setRight(ball);
  OxCapsule fromBall;
  ASSERT_TRUE(fromBall.fitFromShape(ball));
  // With the left operand not set, the fit must equal that of the ball alone.
  ASSERT_TRUE(fit.fitFromShape(rightOnly));
  EXPECT_TRUE(fit == fromBall);

  // Nothing to hold: refused, unchanged.
  Ox::PrintCapture capture;
  EXPECT_FALSE(fit.fitFromShape(OxExtentUnion()));
  EXPECT_TRUE(fit == fromBall);
  EXPECT_EQ(capture.text(), "OxCapsule::fitFromShape-->the union has no operands");
}

// The growth loop takes each point's distance through the axis's segment
// record directly; the oracle is the loop through the public distance and
// radius. Axes moved by a placement keep the squared length of before (it
// differs from the moved axis's own in the last bits), and degenerate axes,
// points on the axis and a point that is not a number are among the cases:
// each radius must come out bit for bit.
TEST(OxCapsule, GrowingToPointsMatchesTheDistanceLoop) {
  // The radius grows inside the loop, so later points are measured against the grown capsule and
  // the order of the points matters. A distance that is not a number fails the comparison with
  // zero, so its point is skipped and the radius stays finite.
  auto const oracle = [](OxCapsule& capsule, OxXmlVectorVector const& points) {
    bool grew = false;
    for (unsigned int i = 0; i < points.size(); ++i) {
      double const d = capsule.distanceTo(points[i]);
      if (d > 0.0) {
        capsule.setRadius(capsule.radius() + d);
        grew = true;
      }
    }
    return grew;
  };
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-3.0, 3.0);
  auto const randomPoint = [&] { return OxVector(u(gen), u(gen), u(gen)); };
  for (int round = 0; round < 300; ++round) {
    OxVector const a = randomPoint();
    // Every fifth round has both ends at one point, an axis of zero length.
    OxVector const b = round % 5 == 0 ? a : randomPoint();
    // Some capsules hold every point already.
    double const radius = round % 6 == 0 ? 20.0 : round % 7 == 0 ? 0.0 : 0.5 * std::fabs(u(gen));
    OxCapsule capsule(OxLineSegment(a, b), radius);
    if (round % 3 == 0) capsule.transformBy(randomPlacement(gen, 4.0));
    // Half the clouds lie around the middle of the axis, where the squared
    // length enters the distance; the others anywhere.
    OxVector const e0 = capsule.lineSegment().endpoint0(), e1 = capsule.lineSegment().endpoint1();
    std::uniform_real_distribution<double> along(0.2, 0.8);
    // Between 1 and 40 points, so the list is not empty and the writes to the first and middle
    // elements below stay within it.
    OxXmlVectorVector points(1 + round % 40);
    for (unsigned int i = 0; i < points.size(); ++i)
      points[i] = round % 2 == 0 ? randomPoint() : e0 + (e1 - e0) * along(gen) + randomPoint() * 0.3;
    // An axis point is as deep inside as a point can be, with zero distance to the axis, and must
    // not make the capsule grow.
    if (round % 4 == 0) points[0] = capsule.lineSegment().endpoint1();
    if (round % 11 == 0) points[points.size() / 2] = OxVector(std::nan(""), 0, 0);
    // Copied before either side grows, since both loops change the capsule they work on.
    OxCapsule expected = capsule;
    bool const expectedGrew = oracle(expected, points);
    EXPECT_EQ(capsule.expandToInclude(points), expectedGrew) << "round " << round;
    // Exact equality is intended: a tolerance would hide a different order of operations or a
    // freshly computed squared length.
    EXPECT_EQ(capsule.radius(), expected.radius()) << "round " << round;
  }
}

TEST(OxCapsule, SegmentHitsThroughBallsAndTube) {
  OxCapsule const c(OxLineSegment(OxVector(0, 0, 0), OxVector(4, 0, 0)), 1.0);
  struct Case {
    char const* name;
    OxVector p0, p1;
    bool hit;
    double distance;
  };
  // The answer is the nearest entry among tube and end balls. Along the axis from x = -3 the ball
  // is met at x = -1, a distance of 2, before the tube's end at x = 0. From the side, y = 5 to the
  // tube at y = 1 gives 4.
  Case const cases[] = {
      {"starts in the end ball", OxVector(-0.5, 0, 0), OxVector(-5, 0, 0), true, 0.0},
      {"enters the end ball along the axis", OxVector(-3, 0, 0), OxVector(10, 0, 0), true, 2.0},
      {"enters the tube from the side", OxVector(2, 5, 0), OxVector(2, -5, 0), true, 4.0},
      {"enters the far ball", OxVector(7, 0, 0), OxVector(0, 0, 0), true, 2.0},
      {"misses", OxVector(-3, 2, 0), OxVector(7, 2, 0), false, 0.0},
  };
  for (Case const& cs : cases) {
    SCOPED_TRACE(cs.name);
    OxShapePointEvent e;
    c.intersectLineSegment(OxLineSegment(cs.p0, cs.p1), e);
    EXPECT_TRUE(sameEvent(e, cs.hit, cs.distance)) << e.distance();
  }
}

TEST(OxCylinder, TubeSegmentHits) {
  OxLineSegment const axis(OxVector(0, 0, 0), OxVector(0, 0, 4));
  struct Case {
    char const* name;
    OxVector p0, p1;
    bool hit;
    double distance;
  };
  // Only the side wall counts and the ends are open: the parallel segment from z = -3 passes
  // through the end plane at z = 0 and is still a miss. The crossing at z = 5 misses because the
  // tube stops at z = 4.
  Case const cases[] = {
      {"starts inside", OxVector(0.5, 0, 1), OxVector(5, 0, 1), true, 0.0},
      {"enters and ends inside", OxVector(-3, 0, 2), OxVector(0, 0, 2), true, 2.0},
      {"crosses the axis line beyond the end plane", OxVector(-3, 0, 5), OxVector(3, 0, 5), false, 0.0},
      {"parallel, first end inside", OxVector(0.5, 0, 1), OxVector(0.5, 0, 9), true, 0.0},
      {"parallel, running into the end", OxVector(0.5, 0, -3), OxVector(0.5, 0, 2), false, 0.0},
      {"misses", OxVector(-3, 2, 2), OxVector(3, 2, 2), false, 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapePointEvent e;
    OxCylinder::intersectCylindricalTubeWithLineSegment(axis, 1.0, OxLineSegment(c.p0, c.p1), e);
    EXPECT_TRUE(sameEvent(e, c.hit, c.distance)) << e.distance();
  }
  OxShapePointEvent e;
  // As with the sphere, a nearer hit already in the event, 0.5 against the tube's 2, stays.
  e.setIsImpacted(true);
  e.setDistance(0.5);
  OxCylinder::intersectCylindricalTubeWithLineSegment(
      axis, 1.0, OxLineSegment(OxVector(-3, 0, 2), OxVector(0, 0, 2)), e);
  EXPECT_EQ(e.distance(), 0.5);
}

TEST(OxPrimitiveDistances, AgreeWithSurfaceSampling) {
  PairArgs args;
  std::mt19937 gen(99);
  std::uniform_real_distribution<double> r(0.2, 1.0), len(0.0, 2.0);
  OxGJK gjk;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    OxCapsule const a(OxLineSegment(OxVector(), randomUnit(gen) * len(gen)), r(gen));
    OxCapsule const b(OxLineSegment(OxVector(), randomUnit(gen) * len(gen)), r(gen));
    OxSphere const s(randomUnit(gen) * 0.3, r(gen), 3);
    // Offsets up to 3 in each coordinate against shapes of about that size give both separated and
    // overlapping pairs.
    Csx const xf = randomPlacement(gen, 3.0);
    std::vector<OxVector> const pa = sampleCapsule(a, gen, 4000);
    std::vector<OxVector> pb = sampleCapsule(b, gen, 4000);
    // Moves the samples of b into a's frame, because a measures points in its own frame. The
    // samples of a stay as they are.
    for (OxVector& p : pb) p = xf * p;

    // Capsule-capsule: the closed form bounds every sampled pair from
    // below when separated, and a fine sampling comes close to it.
    double const d = a.distanceTo(b, xf, args.descriptor, args.state());
    OxVector w1, w2, n;
    double dw = 0;
    a.computeDistanceAndWitnessPoints(b, xf, false, w1, w2, dw, n);
    if (dw > 0) {
      EXPECT_DOUBLE_EQ(d, dw);
      // The second witness is in b's frame and has to be placed before the two can be subtracted.
      // Their separation must equal the distance, and both must lie on their surfaces.
      EXPECT_NEAR((w1 - xf * w2).mag(), dw, 1e-9);
      EXPECT_NEAR(a.distanceTo(w1), 0.0, 1e-9);
      EXPECT_NEAR(b.distanceTo(w2), 0.0, 1e-9);
      // Sampled: the nearest sample of b to the surface of a.
      double sampled = 1e300;
      for (OxVector const& p : pb) sampled = std::min(sampled, a.distanceTo(p));
      // The closed form is the minimum over all points, so no sample may come closer, apart from
      // rounding. The next check bounds it from the other side, with 0.1 for the spacing of 4000
      // samples.
      EXPECT_LE(dw, sampled + 1e-12);
      EXPECT_GE(dw, sampled - 0.1);
      // The GJK engine on the same pair through the shapes' supports.
      double g = 0;
      OxVector ga, gb;
      // The last argument would pass in a starting direction; null makes the engine begin without
      // one.
      EXPECT_TRUE(gjk.distance(a, b, Csx(), xf, false, ga, gb, g, nullptr));
      EXPECT_NEAR(g, dw, 1e-6);
    } else {
      EXPECT_LE(d, 0.0);
      // Overlap: some sample of b lies inside a (for a clear overlap).
      if (dw < -0.2) {
        bool inside = false;
        for (OxVector const& p : pb) inside = inside || a.distanceTo(p) < 0.0;
        EXPECT_TRUE(inside);
      }
    }

    // Capsule-sphere.
    double const ds = a.distanceTo(s, xf, args.descriptor, args.state());
    double sampled = 1e300;
    // Here the roles are turned round: a's samples are measured against the sphere, whose centre
    // is placed in a's frame.
    for (OxVector const& p : pa) sampled = std::min(sampled, (p - xf * s.center()).mag() - s.radius());
    if (ds > 0) {
      EXPECT_LE(ds, std::max(sampled, 0.0) + 1e-12);
      EXPECT_GE(ds, sampled - 0.1);
    }
    // Sphere-sphere, against sampling of the other sphere's surface.
    OxSphere const s2(OxVector(), r(gen), 3);
    double const dss = s.distanceTo(s2, xf, args.descriptor, args.state());
    double sampledS = 1e300;
    for (int k = 0; k < 4000; ++k)
      sampledS = std::min(sampledS, s.distanceTo(xf * (randomUnit(gen) * s2.radius())));
    // The samples cover a single ball and so lie denser than those along a capsule, which leaves
    // room for the tighter bound of 0.05.
    if (dss > 0) {
      EXPECT_LE(dss, sampledS + 1e-12);
      EXPECT_GE(dss, sampledS - 0.05);
    }
  }
}

TEST(OxPrimitiveDistances, PenetrationIsNegativeThroughTheGenericPath) {
  // A capsule against a block has no closed form: the shape framework's GJK
  // penetration answers, negative inside.
  OxCapsule const c(OxLineSegment(OxVector(-1, 0, 0), OxVector(1, 0, 0)), 0.5);
  oxtest::TestBlock const block(OxVector(), OxVector(1, 1, 1));
  OxVector p1, p2, dir;
  double d = 0;
  // The capsule's upper side is at y = 0.5 and the block's lower face at 1.25 - 1 = 0.25, an
  // overlap of 0.25. True is returned for an overlap.
  EXPECT_TRUE(c.computePenetrationDistanceAndSupportPoints(block, Csx(OxVector(0, 1.25, 0)), p1, p2, d, dir));
  EXPECT_NEAR(d, -0.25, 1e-6);
  // And in closed form for two capsules.
  OxCapsule const other(OxLineSegment(OxVector(-1, 0, 0), OxVector(1, 0, 0)), 0.5);
  // The axes are parallel and 0.75 apart, and the radii add up to 1, so the depth is again 0.25,
  // this time without a tolerance for iteration.
  EXPECT_TRUE(c.computePenetrationDistanceAndSupportPoints(other, Csx(OxVector(0, 0.75, 0)), p1, p2, d, dir));
  EXPECT_DOUBLE_EQ(d, -0.25);
}

TEST(OxPrimitiveMeshes, FacetsCrossingTheShapeAreFound) {
  PairArgs args;
  // A large box mesh whose face crosses the sphere and the capsule while
  // every vertex stays far outside.
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(10, 10, 10, "steel");
  Csx const xf(OxVector(5.5, 0, 0));  // face x = 0.5 in the primitive's frame
  OxSphere const s(OxVector(), 1.0, 3);
  // The sphere cuts the middle of the face at x = 0.5, while the nearest vertices are about 7
  // away. A test of the vertices alone would miss this. With the box at 6.5 the face is at x =
  // 1.5, outside the radius of 1.
  EXPECT_TRUE(s.checkIntersect(box, xf, args.descriptor, args.state(), nullptr));
  EXPECT_FALSE(s.checkIntersect(box, Csx(OxVector(6.5, 0, 0)), args.descriptor, args.state(), nullptr));
  OxCapsule const c(OxLineSegment(OxVector(0, -1, 0), OxVector(0, 1, 0)), 1.0);
  EXPECT_TRUE(c.checkIntersect(box, xf, args.descriptor, args.state(), nullptr));
  EXPECT_FALSE(c.checkIntersect(box, Csx(OxVector(6.5, 0, 0)), args.descriptor, args.state(), nullptr));
  // The generic distance of a sphere to the mesh, through GJK.
  EXPECT_NEAR(s.distanceTo(box, Csx(OxVector(7, 0, 0)), args.descriptor, args.state()), 1.0, 1e-6);
}

TEST(OxPrimitiveMeshes, FittingToAMeshHoldsItsVertices) {
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(2, 4, 6, "steel");
  OxSphere s;
  ASSERT_TRUE(s.fitFromShape(box));
  for (unsigned int i = 0; i < box.points().size(); ++i) EXPECT_LE(s.distanceTo(box.points()[i]), 1e-12);
  OxCapsule c;
  ASSERT_TRUE(c.fitFromShape(box));
  for (unsigned int i = 0; i < box.points().size(); ++i) EXPECT_LE(c.distanceTo(box.points()[i]), 1e-12);
  // Along the longest axis: half-length 3 - 2 (the larger other half
  // extent), then grown to reach the corners.
  EXPECT_NEAR(std::fabs(c.lineSegment().delta().z), 2.0, 1e-9);
  // The axis ends at z = 1, and from there the corner (1, 2, 3) is the root of 1 + 4 + 4, which is
  // 3, away. The starting radius of 2 therefore has to grow.
  EXPECT_NEAR(c.radius(), 3.0, 1e-9);
}

TEST(OxPrimitiveMeshes, GeometrySettersDiscardTheCachedMesh) {
  // Holds back anything printed while the meshes are built; its text is not checked.
  Ox::PrintCapture quiet;
  MeshProbe<OxSphere> s(OxVector(), 1.0, 0);
  struct Step {
    char const* name;
    std::function<void(MeshProbe<OxSphere>&)> change;
  };
  // The steps run in turn on one sphere, so each starts from the result of those before. The last
  // one still has to grow it: by then the sphere is centred at (2, 1, 0) with radius 4, and the
  // added one reaches about 8.1 from there.
  Step const sphereSteps[] = {
      {"setCenter", [](MeshProbe<OxSphere>& x) { x.setCenter(OxVector(1, 0, 0)); }},
      {"setRadius", [](MeshProbe<OxSphere>& x) { x.setRadius(2.0); }},
      {"scaleBy", [](MeshProbe<OxSphere>& x) { x.scaleBy(2.0); }},
      {"transformBy", [](MeshProbe<OxSphere>& x) { x.transformBy(Csx(OxVector(0, 1, 0))); }},
      {"setDetailLevel", [](MeshProbe<OxSphere>& x) { x.setDetailLevel(1); }},
      {"expandSelfToInclude",
       [](MeshProbe<OxSphere>& x) { x.expandSelfToInclude(OxSphere(OxVector(9, 0, 0), 1, 3)); }},
  };
  for (Step const& step : sphereSteps) {
    SCOPED_TRACE(step.name);
    // Builds the mesh if there is none. Without this call the null check after the change could
    // pass merely because nothing had been built.
    ASSERT_NE(s.physicalExtent(), nullptr);
    EXPECT_EQ(s.physicalExtent(), s.cachedMesh()) << "built once";
    step.change(s);
    EXPECT_EQ(s.cachedMesh(), nullptr);
  }
  MeshProbe<OxCapsule> c(OxLineSegment(OxVector(), OxVector(0, 0, 1)), 0.5);
  c.setDetailLevel(0);
  struct CapsuleStep {
    char const* name;
    std::function<void(MeshProbe<OxCapsule>&)> change;
  };
  // The capsule is already at detail level 0 when that step sets 0 again, so the setter must
  // discard the mesh even for an unchanged value.
  CapsuleStep const capsuleSteps[] = {
      {"setLineSegment",
       [](MeshProbe<OxCapsule>& x) { x.setLineSegment(OxLineSegment(OxVector(), OxVector(1, 0, 0))); }},
      {"setRadius", [](MeshProbe<OxCapsule>& x) { x.setRadius(2.0); }},
      {"scaleBy", [](MeshProbe<OxCapsule>& x) { x.scaleBy(2.0); }},
      {"transformBy", [](MeshProbe<OxCapsule>& x) { x.transformBy(Csx(OxVector(0, 1, 0))); }},
      {"setDetailLevel", [](MeshProbe<OxCapsule>& x) { x.setDetailLevel(0); }},
      {"fitToPoints", [](MeshProbe<OxCapsule>& x) { x.fitToPoints(OxXmlVectorVector(2)); }},
  };
  for (CapsuleStep const& step : capsuleSteps) {
    SCOPED_TRACE(step.name);
    ASSERT_NE(c.physicalExtent(), nullptr);
    // A setter that left the mesh in place would let physicalExtent go on answering with the
    // former geometry.
    step.change(c);
    EXPECT_EQ(c.cachedMesh(), nullptr);
  }
}

TEST(OxPrimitiveDistances, ConvexPairsWithoutAClosedFormGoToGjk) {
  PairArgs args;
  OxSphere const s(OxVector(), 1.0, 3);
  oxtest::TestBlock const block(OxVector(), OxVector(1, 1, 1));
  // The block reaches 1 from its centre, so the gap is 4 - 1 - 1 = 2.
  EXPECT_NEAR(s.distanceTo(block, Csx(OxVector(4, 0, 0)), args.descriptor, args.state()), 2.0, 1e-6);
  OxCapsule const c(OxLineSegment(OxVector(0, -1, 0), OxVector(0, 1, 0)), 0.5);
  OxVector p1, p2;
  // This pair has the same keys as the sphere's above, so it gets a database that holds no record
  // of that pair.
  PairArgs fresh;
  EXPECT_NEAR(
      c.distanceAndWitnessPointsTo(block, Csx(OxVector(3, 0, 0)), fresh.descriptor, fresh.state(), p1, p2),
      1.5, 1e-6);
  // At 1.4 the block's face is at x = 0.4, inside the capsule's radius of 0.5.
  EXPECT_TRUE(c.checkIntersect(block, Csx(OxVector(1.4, 0, 0)), fresh.descriptor, fresh.state(), nullptr));
}

TEST(GeometryCompoundRegistrations, EveryPrimitiveSegmentMotionAndShapeContainerHoldsItsOwnMembers) {
  using OxCompoundRegistrationCheck::expectOwnMembers;
  // One generator serves all the checks below, so adding or moving a call can change the random
  // values of those after it.
  std::mt19937 random(68);
  expectOwnMembers(random, OxSphere::testObject());
  expectOwnMembers(random, OxCapsule::testObject());
  expectOwnMembers(random, OxLineSegment::testObject());
  expectOwnMembers(random, OxGeneralMotion::testObject());
  // The container check takes a function that makes its elements. This one ignores the generator
  // it is given and returns the class's test object.
  OxContainerCreatorsCheck::checkRandomContainers<OxShapeContainer>(
      random, [](std::mt19937&) { return OxShapeContainer::testObject(); });
}
