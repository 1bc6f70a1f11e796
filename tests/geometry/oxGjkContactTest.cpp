// Contacts that the distance engine once failed on, the box's closed-form
// support point, and the collision tests' answer to a failed distance: a
// failure is never taken for "apart".

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxTestShapes.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

// A shape's support point, or its mesh's (hill-climbing from the last
// vertex found), as the engine saw a box before it had a closed form.
class Support : public OxGJKSupport {
public:
  Support(OxShape const& shape, bool mesh)
      : m_shape(shape), m_mesh(mesh ? shape.physicalExtent() : nullptr) {}
  OxVector computeSupportPoint(OxVector const& d) const override {
    return m_mesh != nullptr ? m_mesh->supportPoint(d) : m_shape.computeSupportPoint(d);
  }

private:
  OxShape const& m_shape;
  OxBasePhysicalExtent const* m_mesh;
};

/// A ball whose support point is off by an alternating jitter (a support
/// function that is not one of a convex set), so that the engine cannot
/// converge; or, with `nan`, not a number at all.
class BrokenBall : public oxtest::TestShapeBase<BrokenBall> {
public:
  BrokenBall() = default;
  BrokenBall(OxVector const& c, double r, bool nan) : m_radius(r), m_nan(nan) {
    setCentre(c);
    setType(OxCylinderType);
  }
  bool operator==(BrokenBall const& other) const { return sameMembers(other); }
  OxToken token() const override { return oxtest::TestBallToken; }
  bool fitFromShape(OxShape const&) override { return false; }
  bool fitToPoints(OxXmlVectorVector const&) override { return false; }
  void scaleBy(double) override {}
  double distanceTo(OxLineSegment const& s) const override { return s.distanceTo(centre()) - m_radius; }
  double distanceTo(OxVector const& p) const override { return (p - centre()).mag() - m_radius; }
  using OxShape::distanceTo;
  OxVector supportPoint(OxVector const& d) const override {
    if (m_nan) return OxVector(std::nan(""), 0.0, 0.0);
    double const jitter = (++m_calls % 2 == 0 ? 1.0 : -1.0) * 0.05 * m_radius;
    return centre() + d.unitVector() * m_radius + OxVector(jitter, -jitter, jitter);
  }

private:
  double m_radius = 1.0;
  bool m_nan = false;
  mutable unsigned int m_calls = 0;
};

}  // namespace

// The arm tip (a capsule of radius 0.04 along x from -0.16 to 0) resting on
// the table (a box 2 x 0.1 x 1.2 below y = 0) in the propagation benchmark,
// with the proximity vectors the pair's previous queries left: the engine
// took a distance that grew by rounding near contact for contact, and the
// penetration then failed on shapes 4e-5 apart, so the link test read the
// pair as free. Every random perturbation of the warm start must converge
// to the closed-form distance, with the box's support point and with its
// mesh's.
TEST(OxGJKContact, ArmTipOnTheTableConverges) {
  struct Case {
    OxVector t;
    OxOrientation q;
    OxVector warm;
  };
  Case const cases[] = {
      {OxVector(-0.75658388590228232, 0.040043205092189949, 0.18232653958977008),
       OxOrientation(-0.30431912393948501, -0.6107710938214177, 0.70393202264621191, 0.19704884990810478),
       OxVector(6.9388939039072284e-18, 0.00013330067144060363, -2.7755575615628914e-17)},
      {OxVector(-0.75874612542080655, 0.040066399008110376, 0.18185110229845253),
       OxOrientation(-0.30216158109098445, -0.60712129222802369, 0.70635438026367137, 0.20289308740885414),
       OxVector(0, 6.841267692287868e-05, 8.3266726846886741e-17)},
      {OxVector(-0.77026144500096805, 0.048381688253455457, 0.1817144494345983),
       OxOrientation(-0.30669320134750172, -0.61574149935006117, 0.7067765207832799, 0.16513217704263983),
       OxVector(-5.1369227760389435e-09, -0.0093131707823169551, 0.0035180095919581144)},
      {OxVector(-0.76581991895403123, 0.046732728808587032, 0.1823477550570316),
       OxOrientation(-0.30796670265384418, -0.61759070274667083, 0.70423335296237632, 0.16671418209846867),
       OxVector(2.3869378695806631e-12, -0.00787343603034674, 0.0029969966841860251)},
      {OxVector(-0.75531133613748602, 0.041952421857814226, 0.18331348729812019),
       OxOrientation(-0.30916292224153552, -0.61905458875049735, 0.69963047976979909, 0.17806430140572205),
       OxVector(1.3959149808284721e-09, -0.0041513926744549158, 0.0016881695030830676)},
  };
  OxBox const table(Csx(OxVector(0, -0.05, 0)), OxVector(1.0, 0.05, 0.6));
  OxCapsule const tip(OxLineSegment(OxVector(-0.16, 0, 0), OxVector(0, 0, 0)), 0.04);
  Support const closedForm(table, false), mesh(table, true), capsule(tip, false);
  OxGJKSupport const* boxes[2] = {&closedForm, &mesh};
  for (unsigned int c = 0; c < 5; ++c) {
    Csx const xf(cases[c].t, cases[c].q);
    double const exact = table.distanceTo(xf * tip.lineSegment()) - tip.radius();
    ASSERT_GT(exact, 1e-5);
    for (unsigned int k = 0; k < 2; ++k) {
      SCOPED_TRACE(std::to_string(c) + (k == 0 ? " closed form" : " mesh"));
      int failed = 0, off = 0;
      for (unsigned int seed = 0; seed < 300; ++seed) {
        OxRandom::seed(seed);
        OxGJK gjk;
        OxVector wa, wb, proximity = cases[c].warm;
        double d = -1.0;
        if (!gjk.distance(*boxes[k], capsule, Csx::identity(), xf, true, wa, wb, d, &proximity))
          ++failed;
        else if (std::fabs(d - exact) > 1e-8)
          ++off;
      }
      EXPECT_EQ(failed, 0);
      EXPECT_EQ(off, 0);
    }
  }
}

// The TAMSEL self-avoidance scene's arms: link pairs of unit cubes (their
// meshes) placed alike or 0.2 apart along x, turned by 2.5e-8 about z, with
// the vertices the meshes' last hill climbs stopped at and the proximity
// vector the pair's previous query left. Equal cubes placed alike gave the
// loop no start, and the others left it a tetrahedron with the origin 2e-9
// from a face: the penetration failed, and the pair counted as far apart.
TEST(OxGJKContact, ArmLinksInsideEachOtherHaveTheirDepth) {
  struct Case {
    char const* name;
    unsigned int vertexA, vertexB;
    Csx xfB;
    OxVector warm;
    double depth;
  };
  OxOrientation const turned(1.0, 0.0, 0.0, -0x1.5798ee2308c3ap-28);
  Case const cases[] = {
      {"placed alike", 0, 0, Csx(OxVector(), OxOrientation()), OxVector(), 1.0},
      {"placed alike, climbed to another vertex", 4, 0, Csx(OxVector(), OxOrientation()), OxVector(), 1.0},
      {"0.2 behind", 6, 2, Csx(OxVector(-0x1.999999999999ap-3, -0x1.12e0be826d695p-29, 0.0), turned),
       OxVector(-0x1.999999999999ap-1, 0.0, 0.0), 0.8},
      {"0.2 ahead", 6, 6, Csx(OxVector(0x1.999999999999cp-3, -0x1.12e0be826d695p-28, 0.0), turned),
       OxVector(0x1.999999af13287p-1, -0x1.12e0beap-28, -0x1.12e0be4p-29), 0.8},
      {"0.2 behind, warm from ahead", 2, 2,
       Csx(OxVector(-0x1.999999999999cp-3, -0x1.12e0be826d695p-29, 0.0), turned),
       OxVector(-0x1.999999af13287p-1, 0x1.12e0bf2p-28, 0x1.12e0be8p-29), 0.8},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPolyPhysicalExtent const a = OxPolyPhysicalExtent::testBox(1, 1, 1, "metal");
    OxPolyPhysicalExtent const b = OxPolyPhysicalExtent::testBox(1, 1, 1, "metal");
    a.supportPoint(a.points()[c.vertexA]);
    b.supportPoint(b.points()[c.vertexB]);
    ASSERT_EQ(a.supportPointID(), c.vertexA);
    ASSERT_EQ(b.supportPointID(), c.vertexB);
    OxGJK gjk;
    OxVector wa, wb, proximity = c.warm;
    double d = 0.0;
    EXPECT_TRUE(gjk.distance(a, b, Csx::identity(), c.xfB, true, wa, wb, d, &proximity));
    EXPECT_NEAR(d, -c.depth, 1e-6);
    EXPECT_NEAR(proximity.mag(), -d, 1e-15);
    EXPECT_TRUE((wa - c.xfB * wb).approxEq(proximity, 1e-12));
  }
}

TEST(OxGJKContact, BoxSupportIsTheFarthestVertex) {
  std::mt19937 gen(17);
  std::vector<OxVector> vertices;
  for (int trial = 0; trial < 200; ++trial) {
    OxBox const box(oxtest::randomPlacement(gen, 1.0),
                    OxVector(oxtest::uniform(gen, 0.1, 1.0), oxtest::uniform(gen, 0.1, 1.0),
                             oxtest::uniform(gen, 0.1, 1.0)));
    box.computeVertices(vertices);
    // Random directions, and the axes themselves (ties between vertices).
    OxVector const d = trial % 4 == 0 ? box.axis(trial % 3) * -1.0 : oxtest::randomVector(gen, 1.0);
    OxVector const s = box.computeSupportPoint(d);
    double best = -1e300;
    bool isVertex = false;
    for (OxVector const& v : vertices) {
      best = std::fmax(best, v.dot(d));
      isVertex = isVertex || v.approxEq(s, 1e-12);
    }
    EXPECT_TRUE(isVertex) << trial;
    EXPECT_NEAR(s.dot(d), best, 1e-12) << trial;
    EXPECT_NEAR(box.physicalExtent()->supportPoint(d).dot(d), best, 1e-12) << trial;
  }
  // The zero direction gives the mesh's first vertex.
  OxBox const box(Csx(OxVector(1, 2, 3)), OxVector(0.5, 0.25, 0.125));
  box.computeVertices(vertices);
  EXPECT_EQ(box.computeSupportPoint(OxVector()), vertices[0]);
}

TEST(OxGJKContact, SupportPointsThatAreNotFiniteFail) {
  BrokenBall const broken(OxVector(), 1.0, true);
  OxBox const box(Csx(), OxVector(1, 1, 1));
  OxGJK gjk;
  OxVector wa, wb;
  double d = 0.0;
  EXPECT_FALSE(gjk.distance(box, broken, Csx::identity(), Csx(OxVector(5, 0, 0)), false, wa, wb, d, nullptr));
}

// A collision test whose distance fails answers from a second, cold query,
// then from the bounds of the failed one, and only then takes the pair for
// colliding, with a message.
TEST(OxGJKContact, AFailedDistanceIsNeverApart) {
  struct Case {
    char const* name;
    OxVector at;
    bool nan;
    bool expected;
    bool message;
  };
  Case const cases[] = {
      {"no distance at all, far apart", OxVector(5, 0, 0), true, true, true},
      {"no convergence, separation proven", OxVector(5, 0, 0), false, false, false},
      {"no convergence, overlapping", OxVector(0.5, 0, 0), false, true, false},
  };
  OxBox const box(Csx(), OxVector(1, 1, 1));
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    BrokenBall const broken(OxVector(), 1.0, c.nan);
    Csx const xf(c.at);
    Ox::PrintCapture messages;
    oxtest::PairArgs args;
    EXPECT_EQ(box.checkIntersect(broken, xf, args.descriptor, args.state(), nullptr), c.expected);
    bool const told = messages.text().find(
                          "OxBox::checkIntersect-->distance query failed: the pair counts as colliding\n") !=
                      std::string::npos;
    EXPECT_EQ(told, c.message);
    EXPECT_EQ(box.contactAfterFailedDistance(broken, xf, 0.0, "caller"), c.expected);
  }
  // A pair the engine cannot measure at all (a half space) is contact.
  Ox::PrintCapture messages;
  oxtest::TestBall ball(OxVector(), 1.0);
  ball.setType(OxShape::OxHalfSpaceType);
  EXPECT_TRUE(box.contactAfterFailedDistance(ball, Csx(OxVector(9, 0, 0)), 0.0, "caller"));
  EXPECT_NE(messages.text().find("caller-->distance query failed: the pair counts as colliding\n"),
            std::string::npos);
}

// A round shape against one with flat faces ends the loop on a degenerate
// simplex, its bounds a few millionths of the points' size apart: the
// sub-algorithm's rounding grows with the coordinates. The engine reported
// these ordinary pairs as failed (the shape query then gave
// failedDistance()), and in a scene ten times larger one pair in a hundred.
TEST(OxGJKContact, ARoundShapeAgainstAFlatOneIsMeasuredAtEveryScale) {
  struct Case {
    char const* name;
    OxVector at;
    OxOrientation turn;
    double distance;
  };
  Case const cases[] = {
      {"cylinder and ellipsoid", OxVector(1.1174364991535377, -0.16835801396662359, -0.29707221872792777),
       OxOrientation(-0.56653172558741771, -0.37418200428523851, -0.73195152708077771, -0.057241537157400206),
       0.336305},
      {"sphere and box", OxVector(0.85546123679685937, 0.847196611064574, -0.37208436998263994),
       OxOrientation(-0.68445697283526341, 0.23302473703036991, 0.00082967711336655173, 0.69080926159469092),
       0.183215},
  };
  for (double const scale : {1.0, 10.0, 100.0, 1000.0}) {
    OxCylinder cylinder(OxLineSegment(OxVector(0, -0.4, 0), OxVector(0.1, 0.5, 0)), 0.3);
    OxEllipsoid ellipsoid(0.7, 0.3, 0.5);
    OxSphere sphere(OxVector(0.1, 0, 0), 0.5, 3);
    OxBox box(Csx(), OxVector(0.4, 0.3, 0.6));
    for (OxShape* s : std::vector<OxShape*>{&cylinder, &ellipsoid, &sphere, &box}) s->scaleBy(scale);
    OxShape const* const pairs[2][2] = {{&cylinder, &ellipsoid}, {&sphere, &box}};
    for (int k = 0; k < 2; ++k) {
      Case const& c = cases[k];
      SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
      Csx const xf(c.at * scale, c.turn);
      OxShape const& a = *pairs[k][0];
      OxShape const& b = *pairs[k][1];
      for (bool const swapped : {false, true}) {
        OxGJK gjk;
        OxVector wa, wb;
        double d = 0.0;
        bool const ok = swapped ? gjk.distance(b, a, Csx(), xf.inverse(), true, wb, wa, d, nullptr)
                                : gjk.distance(a, b, Csx(), xf, true, wa, wb, d, nullptr);
        EXPECT_TRUE(ok) << "swapped " << swapped;
        EXPECT_NEAR(d, c.distance * scale, 1e-5 * scale);
        OxVector const gap = swapped ? wb - xf.inverse() * wa : wa - xf * wb;
        EXPECT_NEAR(gap.mag(), d, 1e-9 * scale);
      }
    }
  }
}
