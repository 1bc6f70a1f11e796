// The GJK distance engine and its expanding polytope on support shapes of the
// tests' own: brute-force sampling and separation certificates on seeded
// random inputs, the sign convention, the warm start and the stop rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxMath.h"
#include "foundCore/oxRandom.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/convex/oxWideDoubles.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "tests/geometry/oxMeshFixtures.h"
#include "tests/support/oxCommaDecimalLocale.h"
#include "tests/support/oxSameBits.h"

namespace {

class PointSet : public OxGJKSupport {
public:
  explicit PointSet(std::vector<OxVector> points) : m_points(std::move(points)) {}
  OxVector computeSupportPoint(OxVector const& d) const override {
    std::size_t best = 0;
    double bestDot = m_points[0].dot(d);
    for (std::size_t i = 1; i < m_points.size(); ++i) {
      double const p = m_points[i].dot(d);
      if (p > bestDot) bestDot = p, best = i;
    }
    return m_points[best];
  }
  std::vector<OxVector> const& points() const { return m_points; }

private:
  std::vector<OxVector> m_points;
};

class Ball : public OxGJKSupport {
public:
  Ball(OxVector c, double r) : c(c), r(r) {}
  OxVector computeSupportPoint(OxVector const& d) const override {
    double const l = d.mag();
    return l == 0.0 ? c + OxVector(0, 0, r) : c + d * (r / l);
  }
  OxVector c;
  double r;
};

class Box : public OxGJKSupport {
public:
  explicit Box(OxVector h) : h(h) {}
  OxVector computeSupportPoint(OxVector const& d) const override {
    return OxVector(d.x < 0 ? -h.x : h.x, d.y < 0 ? -h.y : h.y, d.z < 0 ? -h.z : h.z);
  }
  OxVector h;
};

OxCoordinateSystemTransformation randomPlacement(std::mt19937& gen, double spread) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  OxOrientation q(u(gen), u(gen), u(gen), u(gen));
  return OxCoordinateSystemTransformation(OxVector(u(gen), u(gen), u(gen)) * spread, q);
}

std::vector<OxVector> randomCloud(std::mt19937& gen, unsigned int n, double size) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<OxVector> pts;
  for (unsigned int i = 0; i < n; ++i) pts.emplace_back(u(gen) * size, u(gen) * size, u(gen) * size);
  return pts;
}

OxCoordinateSystemTransformation const& I() { return OxCoordinateSystemTransformation::identity(); }

}  // namespace

TEST(OxGJK, PointSetDistanceIsCertifiedBySeparationAndWitnesses) {
  std::mt19937 gen(11);
  OxRandom::seed(5);
  OxGJK gjk;
  int checked = 0;
  for (int trial = 0; trial < 300; ++trial) {
    PointSet const a(randomCloud(gen, 20, 1.0));
    PointSet const b(randomCloud(gen, 20, 1.0));
    OxCoordinateSystemTransformation const xfA = randomPlacement(gen, 1.0);
    OxCoordinateSystemTransformation const xfB = randomPlacement(gen, 5.0);
    OxVector wa, wb, prox;
    double d = -1;
    bool const ok = gjk.distance(a, b, xfA, xfB, false, wa, wb, d, &prox);
    SCOPED_TRACE(trial);
    EXPECT_TRUE(ok);
    ASSERT_GE(d, 0.0);
    if (d == 0.0) continue;
    ++checked;
    // Upper bound: the witnesses realise the distance.
    EXPECT_NEAR((xfA * wa - xfB * wb).mag(), d, 1e-9 * (1 + d));
    EXPECT_TRUE(prox.approxEq(xfA * wa - xfB * wb, 1e-9 * (1 + d)));
    // Lower bound: the direction separates every pair of vertices by d.
    OxVector const u = prox / prox.mag();
    double minA = 1e300, maxB = -1e300;
    for (OxVector const& p : a.points()) minA = std::min(minA, (xfA * p).dot(u));
    for (OxVector const& p : b.points()) maxB = std::max(maxB, (xfB * p).dot(u));
    EXPECT_GE(minA - maxB, d - 1e-7 * (1 + d));
  }
  EXPECT_GT(checked, 200);
}

TEST(OxGJK, BoxToBallAgreesWithSampling) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(0.2, 1.0);
  OxGJK gjk;
  for (int trial = 0; trial < 40; ++trial) {
    Box const box(OxVector(u(gen), u(gen), u(gen)));
    Ball const ball(OxVector(), u(gen));
    OxCoordinateSystemTransformation const xfA = randomPlacement(gen, 0.5);
    OxCoordinateSystemTransformation const xfB = randomPlacement(gen, 4.0);
    OxVector wa, wb;
    double d = 0;
    gjk.distance(box, ball, xfA, xfB, false, wa, wb, d, nullptr);
    // Sample the box surface on a grid; the ball's distance is closed form.
    OxVector const c = xfB * ball.c;
    int const N = 60;
    double sampled = 1e300;
    for (int f = 0; f < 3; ++f)
      for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i <= N; ++i)
          for (int j = 0; j <= N; ++j) {
            double const p = -1 + 2.0 * i / N, q = -1 + 2.0 * j / N;
            OxVector x = f == 0 ? OxVector(s, p, q) : (f == 1 ? OxVector(p, s, q) : OxVector(p, q, s));
            x = OxVector(x.x * box.h.x, x.y * box.h.y, x.z * box.h.z);
            sampled = std::min(sampled, (xfA * x - c).mag() - ball.r);
          }
    sampled = std::max(sampled, 0.0);
    SCOPED_TRACE(trial);
    double const spacing = 2.0 * 1.0 / N;
    EXPECT_LE(d, sampled + 2e-8 * (1 + d));
    EXPECT_GE(d, sampled - spacing);
  }
}

TEST(OxGJK, PenetrationIsNegativeWithTheDepth) {
  OxGJK gjk;
  Box const box(OxVector(1, 1, 1));
  // Unit half-size boxes offset by 1.5 along x: overlap 0.5 along x.
  OxCoordinateSystemTransformation const xfB(OxVector(1.5, 0.2, -0.1));
  OxVector wa, wb, prox;
  double d = 0;
  EXPECT_TRUE(gjk.distance(box, box, I(), xfB, true, wa, wb, d, &prox));
  EXPECT_NEAR(d, -0.5, 1e-9);
  EXPECT_NEAR(prox.mag(), 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(prox.x), 0.5, 1e-9);

  // Without penetration the same pair reports exactly 0.
  EXPECT_TRUE(gjk.distance(box, box, I(), xfB, false, wa, wb, d, nullptr));
  EXPECT_EQ(d, 0.0);

  // Two balls: the depth along the centres, to the polytope's accuracy.
  Ball const ball(OxVector(), 1.0);
  OxCoordinateSystemTransformation const xfBall(OxVector(0.3, 1.1, 0.4), OxOrientation(0.9, 0.1, 0.3, 0.2));
  gjk.distance(ball, ball, I(), xfBall, true, wa, wb, d, &prox);
  double const exact = OxVector(0.3, 1.1, 0.4).mag() - 2.0;
  EXPECT_LT(d, 0.0);
  EXPECT_NEAR(d, exact, 2e-3);
}

TEST(OxGJK, PenetrationDepthAgreesWithSamplingOnRandomBoxes) {
  std::mt19937 gen(17);
  std::uniform_real_distribution<double> u(0.5, 1.0);
  OxGJK gjk;
  for (int trial = 0; trial < 30; ++trial) {
    Box const a(OxVector(u(gen), u(gen), u(gen)));
    Box const b(OxVector(u(gen), u(gen), u(gen)));
    OxCoordinateSystemTransformation const xfB = randomPlacement(gen, 0.6);
    OxVector wa, wb, prox;
    double d = 0;
    gjk.distance(a, b, I(), xfB, true, wa, wb, d, &prox);
    SCOPED_TRACE(trial);
    ASSERT_LT(d, 0.0);
    // The depth is the smallest translation that separates: over sampled
    // directions u, the overlap h_A(u) + h_B(-u) bounds it from above.
    double sampled = 1e300;
    std::mt19937 dirs(trial);
    std::normal_distribution<double> n(0, 1);
    for (int k = 0; k < 20000; ++k) {
      OxVector dir(n(dirs), n(dirs), n(dirs));
      dir.normalize();
      double const overlap = a.computeSupportPoint(dir).dot(dir) +
                             (xfB * b.computeSupportPoint(xfB.orientation().inverse() * -dir)).dot(-dir);
      sampled = std::min(sampled, overlap);
    }
    EXPECT_LE(-d, sampled + 1e-9);
    EXPECT_GE(-d, sampled - 2e-2 * (1.0 + sampled));
  }
}

TEST(OxGJK, WarmStartGivesTheSameAnswer) {
  std::mt19937 gen(23);
  OxRandom::seed(9);
  PointSet const a(randomCloud(gen, 30, 1.0));
  PointSet const b(randomCloud(gen, 30, 1.0));
  OxGJK gjk;
  OxVector prox;  // zero: no warm start
  OxVector wa, wb;
  double d0 = 0;
  OxCoordinateSystemTransformation xfB(OxVector(3, 0.5, 0.2));
  gjk.distance(a, b, I(), xfB, false, wa, wb, d0, &prox);
  EXPECT_GT(prox.mag(), 0.0);
  double d1 = 0;
  OxVector const saved = prox;
  gjk.distance(a, b, I(), xfB, false, wa, wb, d1, &prox);
  EXPECT_NEAR(d0, d1, 1e-9);
  EXPECT_TRUE(prox.approxEq(saved, 1e-9));
}

TEST(OxGJK, WarmStartIsRepeatableAndLeavesTheThreadGeneratorAlone) {
  // Torque noise draws from the thread's generator: a warm start that drew
  // from it too would make two equal simulations drift apart.
  std::mt19937 gen(29);
  PointSet const a(randomCloud(gen, 30, 1.0));
  PointSet const b(randomCloud(gen, 30, 1.0));
  OxCoordinateSystemTransformation const xfB(OxVector(2.5, 0.7, -0.3));
  OxVector const start(-1.0, -0.2, 0.1);
  auto query = [&](std::uint32_t seed, OxVector& prox, OxVector& wa, OxVector& wb) {
    OxRandom::seed(seed);
    OxGJK gjk;
    prox = start;
    double d = 0;
    EXPECT_TRUE(gjk.distance(a, b, I(), xfB, false, wa, wb, d, &prox));
    return d;
  };
  OxVector prox1, wa1, wb1, prox2, wa2, wb2;
  double const d1 = query(3, prox1, wa1, wb1);
  double const afterQuery = OxRandom::uniformRandom();
  double const d2 = query(4, prox2, wa2, wb2);
  OxRandom::seed(3);
  EXPECT_EQ(afterQuery, OxRandom::uniformRandom());
  EXPECT_EQ(d1, d2);
  EXPECT_TRUE(prox1 == prox2);
  EXPECT_TRUE(wa1 == wa2);
  EXPECT_TRUE(wb1 == wb2);
}

TEST(OxGJK, TouchingAndDegenerateStartsGiveExactZero) {
  OxGJK gjk;
  Box const box(OxVector(1, 1, 1));
  OxVector wa, wb;
  double d = -1;
  // Face contact.
  EXPECT_TRUE(gjk.distance(box, box, I(), OxCoordinateSystemTransformation(OxVector(2, 0, 0)), false, wa, wb,
                           d, nullptr));
  EXPECT_EQ(d, 0.0);
  // A gap below the tolerance.
  EXPECT_TRUE(gjk.distance(box, box, I(), OxCoordinateSystemTransformation(OxVector(2 + 1e-10, 0, 0)), false,
                           wa, wb, d, nullptr));
  EXPECT_EQ(d, 0.0);
  // Start vector of zero length: no iteration, empty simplex.
  Ball const ball(OxVector(), 1.0);
  EXPECT_TRUE(gjk.distance(ball, ball, I(), I(), false, wa, wb, d, nullptr));
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(gjk.simplexMask(), 0u);
  // With penetration asked for, the loop starts from a direction of its own
  // and the polytope from its simplex: the depth of the balls, which the
  // polytope's splits approach from inside, within 5 % at their limit.
  EXPECT_TRUE(gjk.distance(ball, ball, I(), I(), true, wa, wb, d, nullptr));
  EXPECT_GE(d, -2.0);
  EXPECT_LT(d, -1.9);
  // A loop that may not run leaves the polytope nothing: a failure, not a
  // silent success.
  gjk.setMaxIterations(0);
  EXPECT_FALSE(gjk.distance(ball, ball, I(), I(), true, wa, wb, d, nullptr));
}

TEST(OxGJK, IterationLimitReportsFailureWithTheLastEstimate) {
  std::mt19937 gen(5);
  Ball const a(OxVector(), 1.0);
  Ball const b(OxVector(), 1.0);
  OxGJK gjk;
  gjk.setMaxIterations(1);
  EXPECT_EQ(gjk.maxIterations(), 1u);
  OxVector wa, wb;
  double d = 0;
  EXPECT_FALSE(gjk.distance(a, b, I(), OxCoordinateSystemTransformation(OxVector(3, 4, 0)), false, wa, wb, d,
                            nullptr));
  EXPECT_GT(d, 3.0 - 1e-12) << "an estimate, never the failure value 0";
  gjk.setMaxIterations(120);
  EXPECT_TRUE(gjk.distance(a, b, I(), OxCoordinateSystemTransformation(OxVector(3, 4, 0)), false, wa, wb, d,
                           nullptr));
  EXPECT_NEAR(d, 3.0, 1e-6);
}

TEST(OxGJK, RestoreBeforeAnySaveIsRefused) {
  OxGJK gjk;
  EXPECT_FALSE(gjk.restoreFromCache());
  OxGJK const before(gjk);
  EXPECT_TRUE(gjk == before);
  gjk.saveCache();
  EXPECT_TRUE(gjk.restoreFromCache());
  // A new query forgets the cache of the last one.
  Ball const ball(OxVector(), 1.0);
  OxVector wa, wb;
  double d;
  gjk.distance(ball, ball, I(), I(), false, wa, wb, d, nullptr);
  EXPECT_FALSE(gjk.restoreFromCache());
}

TEST(OxGJK, CopyEqualityAndSetters) {
  OxGJK a;
  EXPECT_EQ(a.tolerance(), 1e-8);
  EXPECT_EQ(a.maxIterations(), 120u);
  OxGJK b(a);
  EXPECT_TRUE(a == b);
  b.setTolerance(1e-6);
  EXPECT_FALSE(a == b);
  a = b;
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.selfTest());
}

TEST(OxGJK, SimplexOperationsFollowJohnson) {
  OxGJK gjk;
  Box const box(OxVector(1, 1, 1));
  OxVector wa, wb;
  double d;
  gjk.distance(box, box, I(), OxCoordinateSystemTransformation(OxVector(5, 0.5, 0.25)), false, wa, wb, d,
               nullptr);
  EXPECT_NEAR(d, 3.0, 1e-12);
  // Face to face: the closest point lies inside a sub-simplex whose
  // weighted point is the closest vector.
  OxVector v;
  gjk.closestPoint(gjk.simplexMask(), v);
  EXPECT_NEAR(v.mag(), 3.0, 1e-12);
  EXPECT_TRUE(gjk.repeatPoint(gjk.simplexPoint(0)) || gjk.simplexMask() == 0);
  EXPECT_NEAR(wa.x, 1.0, 1e-12);
  EXPECT_NEAR(wb.x, -1.0, 1e-12);
  gjk.reset();
  EXPECT_EQ(gjk.simplexMask(), 0u);
  OxVector a, b;
  gjk.pointsInLocal(0, a, b);
  EXPECT_TRUE(a == OxVector() && b == OxVector());
}

namespace {

// An engine whose simplex state the test fills with noise, to see what the
// reset clears and what it keeps.
class ResetRig : public OxGJK {
public:
  void fill(std::mt19937& random) {
    std::uniform_real_distribution<double> u(-1e3, 1e3);
    for (auto& row : m_subDeterminants)
      for (double& w : row) w = u(random);
    for (auto& row : m_dotProducts)
      for (double& w : row) w = u(random);
    m_subDeterminants[0][0] = -0.0;
    m_dotProducts[3][3] = std::nan("");
    for (OxVector& p : m_simplexPoints) p = OxVector(u(random), u(random), u(random));
    m_simplexMask = 7, m_newestSlot = 2, m_newestMask = 4, m_unionMask = 15;
  }
  // The reset as first written: every entry of both tables set to 0.0.
  void resetAsBefore() {
    m_simplexMask = m_newestSlot = m_newestMask = m_unionMask = 0;
    for (auto& row : m_subDeterminants)
      for (double& w : row) w = 0.0;
    for (auto& row : m_dotProducts)
      for (double& w : row) w = 0.0;
  }
  bool tablesHaveTheBitsOf(ResetRig const& o) const {
    return std::memcmp(m_subDeterminants, o.m_subDeterminants, sizeof m_subDeterminants) == 0 &&
           std::memcmp(m_dotProducts, o.m_dotProducts, sizeof m_dotProducts) == 0;
  }
};

}  // namespace

TEST(OxGJK, TheResetClearsBothTablesToPositiveZerosAndKeepsThePoints) {
  std::mt19937 random(29);
  for (int trial = 0; trial < 20; ++trial) {
    ResetRig now, before;
    std::mt19937 copy = random;
    now.fill(random);
    before.fill(copy);
    now.reset();
    before.resetAsBefore();
    EXPECT_TRUE(now.tablesHaveTheBitsOf(before));
    EXPECT_TRUE(now == before);
    EXPECT_EQ(now.simplexMask(), 0u);
  }
}

TEST(OxGJK, DumpsWriteTheirTextLayout) {
  OxGJK gjk;
  Box const box(OxVector(1, 1, 1));
  OxVector wa, wb;
  double d;
  gjk.distance(box, box, I(), OxCoordinateSystemTransformation(OxVector(1.5, 0.1, 0.2)), true, wa, wb, d,
               nullptr);
  std::string const simplexFile = std::string(OX_TEST_BINARY_DIR) + "/gjkSimplex.txt";
  std::string const polyFile = std::string(OX_TEST_BINARY_DIR) + "/gjkPolytope.txt";
  gjk.dumpSimplex(simplexFile);
  gjk.dump(polyFile);
  std::ifstream s(simplexFile);
  std::stringstream text;
  text << s.rdbuf();
  EXPECT_EQ(text.str().rfind("X = [ ...\n", 0), 0u);
  EXPECT_NE(text.str().find("]; \n\n"), std::string::npos);
  char line[128];
  std::snprintf(line, sizeof line, "%.16e %.16e %.16e \n", gjk.simplexPoint(0).x, gjk.simplexPoint(0).y,
                gjk.simplexPoint(0).z);
  EXPECT_NE(text.str().find(line), std::string::npos);
  std::ifstream p(polyFile);
  std::stringstream ptext;
  ptext << p.rdbuf();
  EXPECT_NE(ptext.str().find("Tri = [ ...\n"), std::string::npos);
  gjk.dump("/nonexistent/dir/file.txt");  // silently nothing
  gjk.dumpSimplex("/nonexistent/dir/file.txt");
}

TEST(OxGJK, DumpsKeepTheirDecimalPointUnderACommaDecimalLocale) {
  OxGJK gjk;
  Box const box(OxVector(1, 1, 1));
  OxVector wa, wb;
  double d;
  gjk.distance(box, box, I(), OxCoordinateSystemTransformation(OxVector(1.5, 0.1, 0.2)), true, wa, wb, d,
               nullptr);
  char line[128];
  std::snprintf(line, sizeof line, "%.16e %.16e %.16e \n", gjk.simplexPoint(0).x, gjk.simplexPoint(0).y,
                gjk.simplexPoint(0).z);
  std::string const simplexFile = std::string(OX_TEST_BINARY_DIR) + "/gjkCommaSimplex.txt";
  std::string const polyFile = std::string(OX_TEST_BINARY_DIR) + "/gjkCommaPolytope.txt";
  OxCommaDecimalLocale const comma;
  ASSERT_TRUE(comma.active());
  gjk.dumpSimplex(simplexFile);
  gjk.dump(polyFile);
  for (std::string const& file : {simplexFile, polyFile}) {
    SCOPED_TRACE(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find(','), std::string::npos) << text.str();
  }
  std::ifstream s(simplexFile);
  std::stringstream text;
  text << s.rdbuf();
  EXPECT_NE(text.str().find(line), std::string::npos) << text.str();
}

namespace {

// The witnesses, placed, realise the closest vector and the distance.
void expectConsistent(OxCoordinateSystemTransformation const& xfA,
                      OxCoordinateSystemTransformation const& xfB, OxVector const& wa, OxVector const& wb,
                      OxVector const& prox, double d) {
  OxVector const placed = xfA * wa - xfB * wb;
  EXPECT_NEAR(placed.mag(), d, 1e-9 * (1 + d));
  EXPECT_TRUE(prox.approxEq(placed, 1e-9 * (1 + d)));
  EXPECT_NEAR(prox.mag(), d, 1e-9 * (1 + d));
}

}  // namespace

TEST(OxGJK, StartPointThatIsAlreadyClosestStillGivesItsWitnesses) {
  // The first points of both sets (their support for the zero direction) are
  // the closest pair: the first iteration's bound meets the start vector at
  // once, before any point has entered the simplex.
  PointSet const a({{-0.8505872506443517, -0.58276685887582302, -0.98187901713755366},
                    {-0.7767777414716438, 0.12665534963702174, 0.77080325422548057},
                    {0.18603317112576057, 0.56105835446146113, 0.48935544520534568},
                    {-0.63697634153928406, -0.13957054818881753, -0.056987019582594445},
                    {0.15655215778992981, 0.027527494785219764, 0.91581824855116456},
                    {-0.13357810538330928, 0.5428630795873961, -0.4815789667840743},
                    {-0.20048384047557499, 0.56058390619344833, -0.78605836775408644},
                    {0.95083399987595829, -0.76774523896024149, 0.51924151461409229},
                    {-0.85202643859673233, -0.16937346465172043, -0.55309895400744036},
                    {0.35811043512146079, 0.78291957188588301, -0.34354064398016682},
                    {0.31046043991291628, -0.74451602507526715, -0.023353855400463752},
                    {0.25628807906348561, 0.3693163774807271, 0.62816510927757996},
                    {-0.094118538871502677, -0.69086793661144108, 0.20501971815323672},
                    {-0.92751699062873738, 0.29597577975466405, -0.81682977305378823},
                    {-0.48474380778244797, -0.73535139076778988, -0.99332236385856021},
                    {-0.090527911007032169, 0.063730559655015284, -0.37889549905985165},
                    {-0.86375090097987683, -0.23579055925670833, -0.0015559431332257123},
                    {0.90576800606751684, 0.6729630004100764, -0.6466141142586288},
                    {-0.90715270630534173, -0.20833927324062007, -0.34840848893221521},
                    {0.5874809927343676, 0.28364928358885977, -0.90592168605218626}});
  PointSet const b({{-0.42792148486765236, -0.83869563663615665, -0.86875737875721593},
                    {0.95037892882315944, 0.40923994996661728, -0.87487101769403441},
                    {-0.31008565315472825, -0.33259281112519223, -0.60423446058378705},
                    {0.83752460216587665, -0.59663723532946, -0.88098178223555079},
                    {0.61953687835317339, 0.072828295128120502, -0.89330532228293025},
                    {-0.25519264350821014, 0.95442613938040233, -0.44998531527868768},
                    {-0.1418273003272511, -0.14853967363994036, 0.35429235983335117},
                    {0.46435777970947023, 0.60781012069130003, -0.34224195122441148},
                    {0.45026883219110747, -0.25813319886280783, -0.83294255872976131},
                    {0.79141941546615269, -0.23385376761680687, 0.55617123378103006},
                    {-0.42060744682340512, -0.71160569986860667, -0.42913544299662754},
                    {-0.61175299829030894, 0.42882643271558907, -0.61028967863366201},
                    {-0.33384341487680969, 0.67460045851018124, 0.92319644798053591},
                    {-0.57125671829855384, 0.55218205539339604, 0.34440861075768625},
                    {-0.98329799212381341, 0.60329984969792383, -0.53469469837842198},
                    {-0.21981330625694817, -0.4495457344403061, 0.64930693753138735},
                    {0.33697381298173368, 0.89651094920960683, 0.15329008438542346},
                    {0.88403023332948916, 0.74044119126556507, 0.89598945605015956},
                    {0.944027531686779, 0.21523704168766544, 0.18816048535702445},
                    {0.71593153257820386, -0.49762206334400738, 0.38160583538313331}});
  OxCoordinateSystemTransformation const xfA(
      OxVector(-0.5922418685553994, -0.86260283148931505, 0.60095915776286857),
      OxOrientation(0.21286992672368893, -0.43606523587349788, 0.81864064866218034, -0.30718234440997177));
  OxCoordinateSystemTransformation const xfB(
      OxVector(3.2355564410691962, 4.9336871835146336, 4.9332934367227113),
      OxOrientation(0.43328881958224713, 0.18177186407701637, 0.51015380156877199, 0.72039078769784348));
  OxGJK gjk;
  OxVector wa, wb, prox;
  double d = -1;
  EXPECT_TRUE(gjk.distance(a, b, xfA, xfB, false, wa, wb, d, &prox));
  EXPECT_NEAR(d, 5.9890522757277775, 1e-9);
  EXPECT_NE(gjk.simplexMask(), 0u);
  expectConsistent(xfA, xfB, wa, wb, prox, d);
  EXPECT_TRUE(wa.approxEq(a.points()[0], 1e-12));
  EXPECT_TRUE(wb.approxEq(b.points()[0], 1e-12));
}

TEST(OxGJK, WarmStartsOnRandomPairsKeepTheDistanceAndItsWitnesses) {
  // A warm start is the last answer moved by 1 %: pointing at the
  // closest pair but shorter, it would meet its own bound at once.
  std::mt19937 gen(31);
  OxRandom::seed(13);
  OxGJK gjk;
  for (int trial = 0; trial < 100; ++trial) {
    PointSet const a(randomCloud(gen, 12, 1.0));
    PointSet const b(randomCloud(gen, 12, 1.0));
    OxCoordinateSystemTransformation const xfA = randomPlacement(gen, 1.0);
    OxCoordinateSystemTransformation const xfB = randomPlacement(gen, 5.0);
    OxVector wa, wb, prox;
    double d0 = -1, d1 = -1;
    gjk.distance(a, b, xfA, xfB, false, wa, wb, d0, &prox);
    SCOPED_TRACE(trial);
    if (d0 == 0.0) continue;
    EXPECT_TRUE(gjk.distance(a, b, xfA, xfB, false, wa, wb, d1, &prox));
    EXPECT_NEAR(d1, d0, 1e-9 * (1 + d0));
    expectConsistent(xfA, xfB, wa, wb, prox, d1);
  }
  // A loop stopped before its first point answers with the start points, not
  // with the warm start.
  Ball const ball(OxVector(), 1.0);
  OxCoordinateSystemTransformation const apart(OxVector(3, 4, 0));
  OxVector wa, wb, prox(-1, -1, 0);
  double d = 0;
  gjk.setMaxIterations(0);
  EXPECT_FALSE(gjk.distance(ball, ball, I(), apart, false, wa, wb, d, &prox));
  expectConsistent(I(), apart, wa, wb, prox, d);
}

namespace {

// Takes, once, the newest point alone in place of the sub-simplex Johnson's
// test picks, when that point lies farther out than the last closest vector:
// a valid simplex with a larger distance, as rounding can leave it, so that
// the loop has to step back.
class SteppingAside : public OxGJK {
public:
  bool closestInUnion(OxVector& v) override {
    if (m_steppedAside || m_simplexMask == 0 ||
        !(m_simplexPoints[m_newestSlot].magSquared() > v.magSquared()))
      return OxGJK::closestInUnion(v);
    updateSubDeterminants();
    m_simplexMask = m_newestMask;
    v = m_simplexPoints[m_newestSlot];
    m_steppedAside = true;
    return true;
  }
  bool m_steppedAside = false;
};

}  // namespace

TEST(OxGJK, AGrowingDistanceStepsBackToTheLastSimplexAndItsVector) {
  std::mt19937 gen(41);
  int steppedBack = 0;
  for (int trial = 0; trial < 50; ++trial) {
    PointSet const a(randomCloud(gen, 20, 1.0));
    PointSet const b(randomCloud(gen, 20, 1.0));
    OxCoordinateSystemTransformation const xfA = randomPlacement(gen, 1.0);
    OxCoordinateSystemTransformation const xfB = randomPlacement(gen, 5.0);
    SteppingAside gjk;
    OxVector wa, wb, prox;
    double d = -1;
    gjk.distance(a, b, xfA, xfB, false, wa, wb, d, &prox);
    if (!gjk.m_steppedAside || d == 0.0) continue;
    SCOPED_TRACE(trial);
    ++steppedBack;
    expectConsistent(xfA, xfB, wa, wb, prox, d);
  }
  EXPECT_GT(steppedBack, 10);
}

namespace {

// Shapes seen through their own computeSupportPoint, as the engine saw every
// shape before it read boxes' parameters once a query.
class ThroughTheShape : public OxGJKSupport {
public:
  explicit ThroughTheShape(OxShape const& shape) : m_shape(shape) {}
  OxVector computeSupportPoint(OxVector const& d) const override { return m_shape.computeSupportPoint(d); }

private:
  OxShape const& m_shape;
};

OxBox randomBox(std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0), e(0.05, 0.6);
  OxOrientation const q(u(gen), u(gen), u(gen), u(gen));
  OxXmlVectorVector axes;
  axes.pushBack(q.xAxis());
  axes.pushBack(q.yAxis());
  axes.pushBack(q.zAxis());
  return OxBox(OxVector(u(gen), u(gen), u(gen)) * 0.2, axes, OxVector(e(gen), e(gen), e(gen)));
}

OxBox uprightBox(OxVector const& halfExtents) {
  OxXmlVectorVector axes;
  axes.pushBack(OxVector(1, 0, 0));
  axes.pushBack(OxVector(0, 1, 0));
  axes.pushBack(OxVector(0, 0, 1));
  return OxBox(OxVector(), axes, halfExtents);
}

void expectSameBits(OxVector const& a, OxVector const& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

// The shapes' query answers, bit for bit, as fresh engines on their
// computeSupportPoint do.
void expectTheAnswerThroughTheShapes(OxShape const& a, OxShape const& b, OxCoordinateSystemTransformation const& xfA,
                                     OxCoordinateSystemTransformation const& xfB, bool penetration,
                                     OxVector const& warm) {
  OxGJK ours, old;
  OxVector wa, wb, prox = warm, oldWa, oldWb, oldProx = warm;
  double d = 0.0, oldD = 0.0;
  bool const ok = ours.distance(a, b, xfA, xfB, penetration, wa, wb, d, &prox);
  ThroughTheShape const sa(a), sb(b);
  bool const oldOk = old.distance(sa, sb, xfA, xfB, penetration, oldWa, oldWb, oldD, &oldProx);
  EXPECT_EQ(ok, oldOk);
  EXPECT_EQ(d, oldD);
  expectSameBits(wa, oldWa);
  expectSameBits(wb, oldWb);
  expectSameBits(prox, oldProx);
}

}  // namespace

TEST(OxGJK, ShapeQueriesOfBoxesKeepTheirBits) {
  // Boxes and spheres apart, touching and overlapping, cold and warm, with
  // and without the penetration: the shapes' query must answer as the
  // engine on their support points does, bit for bit.
  std::mt19937 gen(61);
  std::uniform_real_distribution<double> r(0.05, 0.5);
  OxBox deformed = randomBox(gen);
  deformed.setDeformable(true);
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    OxBox const box1 = randomBox(gen);
    OxBox const box2 = randomBox(gen);
    OxSphere const sphere(OxVector(0.1, -0.2, 0.05), r(gen), 1);
    OxShape const* pairs[4][2] = {{&box1, &box2}, {&box1, &sphere}, {&sphere, &box2}, {&deformed, &box2}};
    OxShape const& a = *pairs[trial % 4][0];
    OxShape const& b = *pairs[trial % 4][1];
    OxCoordinateSystemTransformation const xfA = trial % 3 == 0 ? I() : randomPlacement(gen, 0.3);
    OxCoordinateSystemTransformation const xfB = randomPlacement(gen, 0.3 + 0.5 * (trial % 5) / 4.0);
    bool const penetration = trial % 7 != 0;
    OxVector const warm = trial % 2 == 0 ? OxVector() : OxVector(0.3, -0.1, 0.2);
    expectTheAnswerThroughTheShapes(a, b, xfA, xfB, penetration, warm);
  }
}

namespace {

// A polygon mesh of a derived kind with support points of its own: the
// engine must ask it, not the mesh base's climb.
class ShrunkMesh : public OxPolyPhysicalExtent {
public:
  explicit ShrunkMesh(OxPolyPhysicalExtent const& mesh) : OxPolyPhysicalExtent(mesh) {}
  OxVector supportPoint(OxVector const& d) const override {
    return OxPolyPhysicalExtent::supportPoint(d) * 0.5;
  }
};

// The visited marks a mesh's climbs leave.
struct MeshMarks : OxBasePhysicalExtent {
  static std::vector<unsigned char> const& of(OxShape const& shape) {
    return static_cast<OxBasePhysicalExtent const&>(shape).*(&MeshMarks::m_VisitedMarks);
  }
};

// The meshes of one side of the comparison: each side climbs its own, whose
// support indices (the climbs' starts) and marks must stay alike.
struct MeshSet {
  MeshSet()
      : hull(OxMeshFixtures::sphereHull(60, 7)),
        box(OxPolyPhysicalExtent::testBox(2, 1, 2, "metal")),
        sphere(OxMeshFixtures::icosphere(1, 0.6)),
        deformed(hull),
        shrunk(hull) {
    deformed.setDeformable(true);
  }
  OxShape const* shape(int k) const {
    OxShape const* shapes[] = {&hull, &box, &sphere, &deformed, &shrunk};
    return shapes[k % 5];
  }
  OxPolyPhysicalExtent hull, box;
  OxTriPhysicalExtent sphere;
  OxPolyPhysicalExtent deformed;
  ShrunkMesh shrunk;
};

}  // namespace

TEST(OxGJK, ShapeQueriesOfMeshesKeepTheirBits) {
  // Polygon and triangle meshes (a box's faces tie), a deformed one and one
  // of a derived kind, apart and overlapping, cold and warm: the shapes'
  // query answers as the engine on their computeSupportPoint does, and
  // leaves the meshes' support indices and marks alike (a mesh against
  // itself too).
  MeshSet ours, old;
  std::mt19937 gen(67);
  OxGJK oursEngine, oldEngine;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    int const i = trial % 5, j = (trial / 5) % 5;
    OxCoordinateSystemTransformation const xfA = trial % 3 == 0 ? I() : randomPlacement(gen, 0.5);
    OxCoordinateSystemTransformation const xfB = randomPlacement(gen, 0.5 + 1.5 * (trial % 4) / 3.0);
    bool const penetration = trial % 7 != 0;
    OxVector const warm = trial % 2 == 0 ? OxVector() : OxVector(0.3, -0.1, 0.2);
    OxVector wa, wb, prox = warm, oldWa, oldWb, oldProx = warm;
    double d = 0.0, oldD = 0.0;
    bool const ok =
        oursEngine.distance(*ours.shape(i), *ours.shape(j), xfA, xfB, penetration, wa, wb, d, &prox);
    ThroughTheShape const sa(*old.shape(i)), sb(*old.shape(j));
    bool const oldOk = oldEngine.distance(sa, sb, xfA, xfB, penetration, oldWa, oldWb, oldD, &oldProx);
    EXPECT_EQ(ok, oldOk);
    EXPECT_EQ(d, oldD);
    expectSameBits(wa, oldWa);
    expectSameBits(wb, oldWb);
    expectSameBits(prox, oldProx);
    for (int k = 0; k < 5; ++k) {
      ASSERT_EQ(ours.shape(k)->supportPointID(), old.shape(k)->supportPointID()) << k;
      ASSERT_EQ(MeshMarks::of(*ours.shape(k)), MeshMarks::of(*old.shape(k))) << k;
    }
  }
}

namespace {

// A capsule of a derived kind with support points of its own: the engine
// must ask it, not read the capsule's parameters.
class SwollenCapsule : public OxCapsule {
public:
  explicit SwollenCapsule(OxCapsule const& capsule) : OxCapsule(capsule) {}
  OxVector supportPoint(OxVector const& d) const override { return OxCapsule::supportPoint(d) * 1.5; }
};

OxCapsule randomCapsule(std::mt19937& gen, bool axisAligned) {
  std::uniform_real_distribution<double> u(-0.5, 0.5), r(0.02, 0.4);
  OxVector const centre(u(gen), u(gen), u(gen));
  // Along x, every direction in the yz plane ties the two end points.
  OxVector const half = axisAligned ? OxVector(u(gen), 0.0, 0.0) : OxVector(u(gen), u(gen), u(gen));
  return OxCapsule(OxLineSegment(centre - half, centre + half), r(gen));
}

}  // namespace

TEST(OxGJK, ShapeQueriesOfCapsulesKeepTheirBits) {
  // Capsules (end points tying, a point-like one) against boxes, a box
  // mesh, spheres and capsules, a deformed capsule and one of a derived
  // kind, apart and overlapping, cold and warm: the shapes' query answers
  // as the engine on their computeSupportPoint does, bit for bit.
  std::mt19937 gen(71);
  std::uniform_real_distribution<double> r(0.05, 0.5);
  OxPolyPhysicalExtent const mesh = OxPolyPhysicalExtent::testBox(0.4, 0.3, 0.5, "metal");
  for (int trial = 0; trial < 420; ++trial) {
    SCOPED_TRACE(trial);
    OxCapsule const capsule = randomCapsule(gen, trial % 3 == 0);
    OxCapsule other = randomCapsule(gen, trial % 2 == 0);
    if (trial % 11 == 0) other.setLineSegment(OxLineSegment(OxVector(0.1, 0, 0), OxVector(0.1, 0, 0)));
    OxCapsule deformed = capsule;
    deformed.setDeformable(true);
    SwollenCapsule const swollen(other);
    OxBox const box = randomBox(gen);
    OxSphere const sphere(OxVector(0.1, -0.2, 0.05), r(gen), 1);
    OxShape const* pairs[7][2] = {{&capsule, &box},      {&box, &capsule},   {&capsule, &mesh},
                                  {&sphere, &capsule},   {&capsule, &other}, {&deformed, &other},
                                  {&swollen, &capsule}};
    OxShape const& a = *pairs[trial % 7][0];
    OxShape const& b = *pairs[trial % 7][1];
    OxCoordinateSystemTransformation const xfA = trial % 4 == 0 ? I() : randomPlacement(gen, 0.3);
    OxCoordinateSystemTransformation const xfB =
        trial % 5 == 0 ? I() : randomPlacement(gen, 0.3 + 0.6 * (trial % 6) / 5.0);
    bool const penetration = trial % 9 != 0;
    OxVector const warm = trial % 2 == 0 ? OxVector() : OxVector(0.0, 0.2, -0.1);
    expectTheAnswerThroughTheShapes(a, b, xfA, xfB, penetration, warm);
  }
}

namespace {

// The engine's steps as they were first written: the simplex step and its
// search of sub-simplices testing every slot against the masks and reading
// the four-point minors down the table's columns, and the face solve
// building its whole matrix. The engine
// must keep its tables, polytope and answers bit for bit.
class FirstSteps : public OxGJK {
public:
  using OxGJK::distanceToTriangle;
  bool distanceToTriangle(OxGJKTriangle& t) override {
    OxVector const& p0 = m_polytopePoints[t.vertices[0]];
    OxVector const& p1 = m_polytopePoints[t.vertices[1]];
    OxVector const& p2 = m_polytopePoints[t.vertices[2]];
    OxVector const e1 = p1 - p0, e2 = p2 - p0;
    double m[3][3] = {
        {1.0, 1.0, 1.0}, {p0.dot(e1), p1.dot(e1), p2.dot(e1)}, {p0.dot(e2), p1.dot(e2), p2.dot(e2)}};
    double const c0 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    double const c1 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    double const c2 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    double const det = c0 + c1 + c2;
    if (det == 0.0) return OxGJK::distanceToTriangle(t);  // the guarded solve, unchanged
    double const w[3] = {c0 / det, c1 / det, c2 / det};
    if (!(w[0] > 0.0 && w[1] > 0.0 && w[2] > 0.0)) return OxGJK::distanceToTriangle(t);
    t.nearestPoint = p0 * w[0] + p1 * w[1] + p2 * w[2];
    t.squaredDistance = t.nearestPoint.magSquared();
    t.weights = OxVector(w[0], w[1], w[2]);
    ++interiorFaces;
    return true;
  }
  int interiorFaces = 0;
  bool minConvex(int mask) const override {
    unsigned int const m = static_cast<unsigned int>(mask);
    for (unsigned int i = 0; i < 4; ++i) {
      if (!(m_unionMask & (1u << i))) continue;
      if (m & (1u << i)) {
        if (!(m_subDeterminants[m][i] > 1e-9)) return false;
      } else {
        if (!(m_subDeterminants[m | (1u << i)][i] <= 0.0)) return false;
      }
    }
    return true;
  }
  void closestPoint(unsigned int mask, OxVector& v) const override {
    double sum = 0.0;
    OxVector p;
    for (unsigned int i = 0; i < 4; ++i)
      if (mask & (1u << i)) {
        double const w = m_subDeterminants[mask & 15][i];
        p += m_simplexPoints[i] * w;
        sum += w;
      }
    v = p * (1.0 / OxMath::nonZeroPos(sum));
  }
  bool repeatPoint(OxVector const& w) const override {
    for (unsigned int i = 0; i < 4; ++i)
      if ((m_unionMask & (1u << i)) && m_simplexPoints[i] == w) return true;
    return false;
  }
  void updateDotProduct() override {
    unsigned int const n = m_newestSlot;
    for (unsigned int i = 0; i < 4; ++i)
      if (m_simplexMask & (1u << i))
        m_dotProducts[i][n] = m_dotProducts[n][i] = m_simplexPoints[i].dot(m_simplexPoints[n]);
    m_dotProducts[n][n] = m_simplexPoints[n].magSquared();
  }
  bool closestInUnion(OxVector& v) override {
    updateSubDeterminants();
    if (m_unionMask == 15 && minConvex(15)) {
      m_simplexMask = 15;
      closestPoint(15, v);
      return true;
    }
    unsigned int L[4];
    int n = 0;
    for (unsigned int i = 0; i < 4; ++i)
      if (m_simplexMask & (1u << i)) L[n++] = i;
    for (int x = n - 1; x >= 1; --x)
      for (int y = x - 1; y >= 0; --y) {
        unsigned int const mask = (1u << L[x]) | (1u << L[y]) | m_newestMask;
        if (minConvex(static_cast<int>(mask))) {
          m_simplexMask = mask;
          closestPoint(mask, v);
          return true;
        }
      }
    for (int x = n - 1; x >= 0; --x) {
      unsigned int const mask = (1u << L[x]) | m_newestMask;
      if (minConvex(static_cast<int>(mask))) {
        m_simplexMask = mask;
        closestPoint(mask, v);
        return true;
      }
    }
    if (minConvex(static_cast<int>(m_newestMask))) {
      m_simplexMask = m_newestMask;
      v = m_simplexPoints[m_newestSlot];
      return true;
    }
    return false;
  }
  void updateSubDeterminants() override {
    updateDotProduct();
    double const(&d)[4][4] = m_dotProducts;
    unsigned int const n = m_newestSlot;
    m_subDeterminants[m_newestMask][n] = 1.0;
    for (unsigned int i = 0; i < 4; ++i) {
      if (!(m_simplexMask & (1u << i))) continue;
      unsigned int const s = (1u << i) | m_newestMask;
      double wi = d[n][n] - d[n][i];
      double wn = d[i][i] - d[i][n];
      double const sum = wi + wn;
      if (sum != 0.0) {
        double const inv = 1.0 / sum;
        wi *= inv;
        wn *= inv;
      }
      m_subDeterminants[s][i] = wi;
      m_subDeterminants[s][n] = wn;
    }
    for (unsigned int i = 0; i < 4; ++i) {
      if (!(m_simplexMask & (1u << i))) continue;
      for (unsigned int j = 0; j < i; ++j) {
        if (!(m_simplexMask & (1u << j))) continue;
        unsigned int const s = (1u << i) | (1u << j) | m_newestMask;
        double const m10 = d[j][i] - d[j][j], m11 = d[i][i] - d[i][j], m12 = d[n][i] - d[n][j];
        double const m20 = d[j][n] - d[j][j], m21 = d[i][n] - d[i][j], m22 = d[n][n] - d[n][j];
        double const c0 = m11 * m22 - m12 * m21;
        double const c1 = m12 * m20 - m10 * m22;
        double const c2 = m10 * m21 - m11 * m20;
        double const det = c0 + c1 + c2;
        double const inv = det != 0.0 ? 1.0 / det : 0.0;
        m_subDeterminants[s][j] = c0 * inv;
        m_subDeterminants[s][i] = c1 * inv;
        m_subDeterminants[s][n] = c2 * inv;
      }
    }
    if (m_unionMask == 15) {
      double m[3][4];
      for (int k = 1; k <= 3; ++k)
        for (int c = 0; c < 4; ++c) m[k - 1][c] = d[c][k] - d[c][0];
      auto minor = [&m](int a, int b, int c) {
        return m[0][a] * (m[1][b] * m[2][c] - m[1][c] * m[2][b]) -
               m[0][b] * (m[1][a] * m[2][c] - m[1][c] * m[2][a]) +
               m[0][c] * (m[1][a] * m[2][b] - m[1][b] * m[2][a]);
      };
      double const c[4] = {minor(1, 2, 3), -minor(0, 2, 3), minor(0, 1, 3), -minor(0, 1, 2)};
      double const det = c[0] + c[1] + c[2] + c[3];
      double const inv = det != 0.0 ? 1.0 / det : 0.0;
      for (int k = 0; k < 4; ++k) m_subDeterminants[15][k] = c[k] * inv;
    }
  }
};

}  // namespace

TEST(OxGJK, EngineStepsKeepTheirTablesPolytopeAndAnswers) {
  // Point clouds and boxes apart, touching and overlapping, cold and warm,
  // with and without the penetration; the engines are compared after every
  // query, tables and polytope included.
  // One pair of engines serves every query, as a shape's engine does, so
  // that what a query leaves in the polytope meets the next query. Every
  // third query of boxes is two upright boxes face to face, whose simplex
  // stays flat.
  std::mt19937 gen(67);
  std::uniform_real_distribution<double> u(-0.05, 0.05);
  OxGJK ours;
  FirstSteps old;
  for (int trial = 0; trial < 600; ++trial) {
    SCOPED_TRACE(trial);
    PointSet const cloudA(randomCloud(gen, 4 + trial % 20, 0.6));
    PointSet const cloudB(randomCloud(gen, 4 + trial % 13, 0.6));
    OxBox const boxA = trial % 3 == 1 ? uprightBox(OxVector(0.3, 0.2, 0.1)) : randomBox(gen);
    OxBox const boxB = trial % 3 == 1 ? uprightBox(OxVector(0.2, 0.1, 0.05)) : randomBox(gen);
    // Upright boxes touch (an even trial) or nearly touch.
    OxCoordinateSystemTransformation const xfA = trial % 3 != 2 ? I() : randomPlacement(gen, 0.3);
    OxCoordinateSystemTransformation const xfB =
        trial % 3 == 1 ? OxCoordinateSystemTransformation(
                             OxVector(u(gen), u(gen), 0.15 + (trial % 2) * u(gen) * 0.01), OxOrientation())
                       : randomPlacement(gen, 0.2 + 1.5 * (trial % 5) / 4.0);
    bool const penetration = trial % 7 != 0;
    OxVector const warm = trial % 2 == 0 ? OxVector() : OxVector(0.3, -0.1, 0.2);
    OxVector wa, wb, prox = warm, oldWa, oldWb, oldProx = warm;
    double d = 0.0, oldD = 0.0;
    bool ok, oldOk;
    if (trial % 2 == 0 && trial % 3 != 1) {
      ok = ours.distance(cloudA, cloudB, xfA, xfB, penetration, wa, wb, d, &prox);
      oldOk = old.distance(cloudA, cloudB, xfA, xfB, penetration, oldWa, oldWb, oldD, &oldProx);
    } else {
      ok = ours.distance(boxA, boxB, xfA, xfB, penetration, wa, wb, d, &prox);
      oldOk = old.distance(boxA, boxB, xfA, xfB, penetration, oldWa, oldWb, oldD, &oldProx);
    }
    EXPECT_EQ(ok, oldOk);
    EXPECT_EQ(d, oldD);
    expectSameBits(wa, oldWa);
    expectSameBits(wb, oldWb);
    expectSameBits(prox, oldProx);
    EXPECT_TRUE(ours == old);
  }
  // The faces solved by the first formulation above, not only by the engine.
  EXPECT_GT(old.interiorFaces, 500);
}

namespace {

// An engine whose polytope the test sets by hand, with the reset as it was
// written before: the lists of the first vertexCount points emptied, then
// those of every polytope point.
class PolytopeRig : public OxGJK {
public:
  void fill(std::mt19937& random, unsigned int lists, unsigned int count, unsigned int points) {
    m_vertexTriangles.assign(lists, std::vector<unsigned int>());
    for (auto& list : m_vertexTriangles)
      for (unsigned int k = random() % 4; k > 0; --k) list.push_back(random() % 50);
    m_vertexCount = count;
    m_polytopePoints.assign(points, OxVector(1, 2, 3));
    m_polytopeSupportA = m_polytopePoints;
    m_polytopeSupportB = m_polytopePoints;
  }
  void resetAsBefore() {
    if (m_vertexTriangles.size() < m_pointReserve) {
      m_vertexTriangles.resize(m_pointReserve);
      for (auto& list : m_vertexTriangles)
        if (list.capacity() < 64) list.reserve(64);
    }
    m_triangles.clear();
    for (unsigned int i = 0; i < m_vertexCount && i < m_vertexTriangles.size(); ++i) m_vertexTriangles[i].clear();
    for (unsigned int i = 0; i < m_polytopePoints.size() && i < m_vertexTriangles.size(); ++i)
      m_vertexTriangles[i].clear();
    m_polytopePoints.clear();
    m_polytopeSupportA.clear();
    m_polytopeSupportB.clear();
    m_vertexCount = 0;
  }
};

TEST(OxGJK, ThePolytopeResetEmptiesTheListsTheEarlierTwoWalksEmptied) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 300; ++trial) {
    // Tables below and above the point reserve of 500, counts and point
    // lists shorter and longer than the table.
    unsigned int const lists = 480 + random() % 60;
    unsigned int const count = random() % 560, points = random() % 560;
    SCOPED_TRACE(testing::Message() << "lists " << lists << " count " << count << " points " << points);
    PolytopeRig now, before;
    now.fill(random, lists, count, points);
    before = now;
    ASSERT_TRUE(now == before);
    now.resetPenetration();
    before.resetAsBefore();
    ASSERT_TRUE(now == before);
  }
}

// A rig whose faces the test sets too, with the table rebuild as first
// written: its bounds and the faces read anew at every step.
class RebuildRig : public PolytopeRig {
public:
  void setFaces(std::mt19937& random, unsigned int faces, unsigned int range) {
    m_triangles.assign(faces, OxGJKTriangle());
    for (auto& t : m_triangles)
      for (unsigned int& v : t.vertices) v = random() % range;
  }
  bool rebuildAsBefore() {
    std::size_t const points = m_polytopePoints.size();
    for (std::size_t i = 0; i < m_vertexTriangles.size() && (i < m_vertexCount || i < points); ++i)
      trianglesOf(static_cast<unsigned int>(i)).clear();
    if (m_vertexTriangles.size() < points) m_vertexTriangles.resize(points);
    m_vertexCount = static_cast<unsigned int>(points);
    for (std::size_t k = 0; k < m_triangles.size(); ++k)
      for (unsigned int v : m_triangles[k].vertices) {
        if (v >= m_vertexCount) return false;
        m_vertexTriangles[v].push_back(static_cast<unsigned int>(k));
      }
    return true;
  }
};

TEST(OxGJK, TheTableRebuildKeepsTheListsOfTheFirstWalk) {
  std::mt19937 random(41);
  int refused = 0;
  for (int trial = 0; trial < 300; ++trial) {
    // Tables shorter and longer than the points and the count; faces within
    // the points, and now and then one beyond them (refused midway).
    unsigned int const lists = random() % 40, count = random() % 40, points = 1 + random() % 40;
    unsigned int const range = trial % 5 == 0 ? points + 3 : points;
    SCOPED_TRACE(testing::Message() << "lists " << lists << " count " << count << " points " << points);
    RebuildRig now, before;
    now.fill(random, lists, count, points);
    now.setFaces(random, random() % 60, range);
    before = now;
    bool const ok = now.assignNeighborTrisVec();
    EXPECT_EQ(ok, before.rebuildAsBefore());
    refused += !ok;
    ASSERT_TRUE(now == before);
  }
  EXPECT_GT(refused, 20);
}

// An engine whose polytope table the test reads.
class TableRig : public OxGJK {
public:
  // Whether every point's list holds exactly the triangles that use it (the
  // table the expansion keeps up to date, against the faces themselves).
  bool tableMatchesTheFaces() const {
    for (unsigned int p = 0; p < m_vertexCount; ++p) {
      std::vector<unsigned int> uses, held = m_vertexTriangles[p];
      for (unsigned int k = 0; k < m_triangles.size(); ++k)
        for (unsigned int v : m_triangles[k].vertices)
          if (v == p) uses.push_back(k);
      std::sort(held.begin(), held.end());
      if (held != uses) return false;
    }
    return true;
  }
  std::size_t reservedLists() const {
    std::size_t n = 0;
    for (auto const& list : m_vertexTriangles) n += list.capacity() > 0;
    return n;
  }
};

// The reset as it was before the lists took their room when first used:
// every point's list reserved at once.
class EagerLists : public TableRig {
public:
  void resetPenetration() override {
    if (m_vertexTriangles.size() < m_pointReserve) {
      m_vertexTriangles.resize(m_pointReserve);
      for (auto& list : m_vertexTriangles)
        if (list.capacity() < 64) list.reserve(64);
    }
    OxGJK::resetPenetration();
  }
};

TEST(OxGJK, ListsGivenRoomWhenFirstUsedKeepTheEagerlyReservedPolytope) {
  std::mt19937 gen(23);
  std::uniform_real_distribution<double> u(0.3, 1.0);
  EagerLists eager;
  TableRig lazy;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    OxVector wa, wb, prox, ewa, ewb, eprox;
    double d = 0.0, ed = 0.0;
    bool ok, eok;
    OxCoordinateSystemTransformation const xfB = randomPlacement(gen, 0.5);
    if (trial % 2 == 0) {
      Box const a(OxVector(u(gen), u(gen), u(gen))), b(OxVector(u(gen), u(gen), u(gen)));
      ok = lazy.distance(a, b, I(), xfB, true, wa, wb, d, &prox);
      eok = eager.distance(a, b, I(), xfB, true, ewa, ewb, ed, &eprox);
    } else {
      // Clouds of many points give polytopes of many faces and edge splits.
      PointSet const a(randomCloud(gen, 40, 1.0)), b(randomCloud(gen, 40, 1.0));
      ok = lazy.distance(a, b, I(), xfB, true, wa, wb, d, &prox);
      eok = eager.distance(a, b, I(), xfB, true, ewa, ewb, ed, &eprox);
    }
    EXPECT_EQ(ok, eok);
    EXPECT_EQ(d, ed);
    expectSameBits(wa, ewa);
    expectSameBits(wb, ewb);
    expectSameBits(prox, eprox);
    ASSERT_TRUE(static_cast<OxGJK const&>(lazy) == static_cast<OxGJK const&>(eager));
    // A penetration that fails may stop between a split and the table's
    // rebuild; one that answers leaves the table of its last split.
    if (d < 0.0) {
      ASSERT_TRUE(lazy.tableMatchesTheFaces());
    }
  }
  EXPECT_GT(lazy.polytopePoints().size(), 10u);
  // Only the points the polytopes reached have their room.
  EXPECT_LT(lazy.reservedLists(), 200u);
  EXPECT_EQ(eager.reservedLists(), 500u);
}

}  // namespace

namespace {

// An engine whose polytope points the test sets, with the face distances as
// they were written before: the edges walked from a table, each computing its
// own weights and point.
class FaceRig : public OxGJK {
public:
  static bool edgeAsBefore(OxVector const& pa, OxVector const& pb, double& wa, double& wb) {
    OxVector const d = pb - pa;
    double const x = pa.dot(d), y = pb.dot(d);
    wa = 0.5, wb = 0.5;
    if (y - x != 0.0) {
      wa = y / (y - x);
      wb = -x / (y - x);
    }
    return wa > 0.0 && wb > 0.0;
  }

  void setPoints(OxVector const& p0, OxVector const& p1, OxVector const& p2) { m_polytopePoints = {p0, p1, p2}; }

  void faceAsBefore(OxGJKTriangle& t) const {
    OxVector const& p0 = m_polytopePoints[t.vertices[0]];
    OxVector const& p1 = m_polytopePoints[t.vertices[1]];
    OxVector const& p2 = m_polytopePoints[t.vertices[2]];
    double w[3];
    triangleWeights(p0, p1, p2, w);
    if (w[0] > 0.0 && w[1] > 0.0 && w[2] > 0.0) {
      t.nearestPoint = p0 * w[0] + p1 * w[1] + p2 * w[2];
      t.squaredDistance = t.nearestPoint.magSquared();
      t.weights = OxVector(w[0], w[1], w[2]);
      return;
    }
    t.squaredDistance = 1e20;
    static int const edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    OxVector const* p[3] = {&p0, &p1, &p2};
    bool taken = false;
    for (auto const& e : edges) {
      OxVector const& pa = *p[e[0]];
      OxVector const& pb = *p[e[1]];
      double wa, wb;
      if (edgeAsBefore(pa, pb, wa, wb)) {
        OxVector const q = pa * wa + pb * wb;
        double const sq = q.magSquared();
        if (sq < t.squaredDistance) {
          t.nearestPoint = q;
          t.squaredDistance = sq;
          double ws[3] = {0.0, 0.0, 0.0};
          ws[e[0]] = wa;
          ws[e[1]] = wb;
          t.weights = OxVector(ws[0], ws[1], ws[2]);
          taken = true;
        }
      }
    }
    if (!taken)
      for (int j = 0; j < 3; ++j) {
        double const sq = p[j]->magSquared();
        if (sq < t.squaredDistance) {
          t.nearestPoint = *p[j];
          t.squaredDistance = sq;
          t.weights = OxVector(j == 0 ? 1.0 : 0.0, j == 1 ? 1.0 : 0.0, j == 2 ? 1.0 : 0.0);
        }
      }
  }

  double distanceAsBefore(OxVector const& p0, OxVector const& p1, OxVector const& p2, bool planeOnly) const {
    double w[3];
    triangleWeights(p0, p1, p2, w);
    if (planeOnly || (w[0] > 0.0 && w[1] > 0.0 && w[2] > 0.0)) return (p0 * w[0] + p1 * w[1] + p2 * w[2]).mag();
    double best = 1e20;
    bool taken = false;
    OxVector const* p[3] = {&p0, &p1, &p2};
    static int const edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (auto const& e : edges) {
      OxVector const& pa = *p[e[0]];
      OxVector const& pb = *p[e[1]];
      double wa, wb;
      if (edgeAsBefore(pa, pb, wa, wb)) {
        double const l = (pa * wa + pb * wb).mag();
        if (l < best) best = l;
        taken = true;
      }
    }
    if (taken) return best;
    for (auto const* q : p) {
      double const l = q->mag();
      if (l < best) best = l;
    }
    return best;
  }
};

}  // namespace

TEST(OxGJK, TheAvxBuildIsTakenWhereTheProcessorHasIt) {
  // The oracle tests of the face solve and the box supports compare against
  // formulations built for the baseline instruction set: on a processor
  // with AVX they check the AVX build, which must round alike.
#if OX_HAS_WIDE_DOUBLES
  EXPECT_EQ(OxWideDoubles::available, static_cast<bool>(__builtin_cpu_supports("avx")));
#else
  EXPECT_FALSE(OxWideDoubles::available);
#endif
}

TEST(OxGJK, FaceDistancesKeepTheBitsOfTheEdgeTableWalk) {
  // Faces in general position, near the origin, through it, with a vertex at
  // it, degenerate (collinear, repeated, coincident and adjacent points), far
  // away and not finite;
  // each face in all three vertex orders, from a triangle already holding
  // values, so that what the face leaves untouched counts too.
  std::mt19937 gen(29);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  auto point = [&](double size) { return OxVector(u(gen), u(gen), u(gen)) * size; };
  int edgeFaces = 0, vertexFaces = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    SCOPED_TRACE(trial);
    double const size = trial % 5 == 4 ? 1e-9 : 1.0;
    OxVector p0 = point(size), p1 = point(size), p2 = point(size);
    OxVector const shift = point(trial % 3 == 0 ? 3.0 : 0.2);
    p0 += shift, p1 += shift, p2 += shift;
    switch (trial % 11) {
      case 1: p2 = p0 + (p1 - p0) * 0.5; break;
      case 2: p1 = p0; break;
      case 3: p1 = p2 = p0; break;
      case 4: p0 = OxVector(); break;
      case 5: p2 = -(p0 * 0.25 + p1 * 0.5) * (1.0 / 0.25); break;
      case 6: p2 = OxVector(1e300, 0.0, 0.0); break;
      case 7: {  // beyond the 1e20 that an outside face starts from
        OxVector const far(2e10, -1e10, 3e10);
        p0 += far, p1 += far, p2 += far;
        break;
      }
      case 8: p1.y = std::nan(""); break;
      case 9:  // the nearest edge too short for its end products to differ
        p0 = OxVector(0x1.8cebd9cfb9168p-3, 0x1.ee645fb056194p-1, 0x1.dee3047a1972p-3);
        p1 = OxVector(std::nextafter(std::nextafter(std::nextafter(p0.x, 1.0), 1.0), 1.0),
                      std::nextafter(p0.y, 1.0), p0.z);
        p2 = OxVector(0x1.235f1c593b4ap-3, 0x1.adfdc8f53484p-2, -0x1.6da3e9f3a7918p-2);
        break;
      default: break;
    }
    FaceRig ours;
    ours.setPoints(p0, p1, p2);
    static unsigned int const orders[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (auto const& order : orders) {
      OxGJKTriangle now, before;
      for (OxGJKTriangle* t : {&now, &before}) {
        t->vertices[0] = order[0], t->vertices[1] = order[1], t->vertices[2] = order[2];
        t->nearestPoint = OxVector(7.0, 8.0, 9.0);
        t->squaredDistance = 5.0;
        t->weights = OxVector(0.1, 0.2, 0.3);
      }
      EXPECT_TRUE(ours.distanceToTriangle(now));
      ours.faceAsBefore(before);
      EXPECT_TRUE(sameBits(now.nearestPoint, before.nearestPoint));
      EXPECT_TRUE(sameBits(now.squaredDistance, before.squaredDistance));
      EXPECT_TRUE(sameBits(now.weights, before.weights));
      double const w[3] = {before.weights.x, before.weights.y, before.weights.z};
      int const zeros = (w[0] == 0.0) + (w[1] == 0.0) + (w[2] == 0.0);
      edgeFaces += zeros == 1;
      vertexFaces += zeros == 2;
    }
    for (bool planeOnly : {false, true})
      EXPECT_TRUE(sameBits(ours.distanceToTriangle(p0, p1, p2, planeOnly),
                           ours.distanceAsBefore(p0, p1, p2, planeOnly)));
  }
  // Both outside answers were reached, not only the face interior.
  EXPECT_GT(edgeFaces, 1000);
  EXPECT_GT(vertexFaces, 300);
}

namespace {

// The penetration as it was first written: it always places both shapes by
// its own arguments before it expands, even right after the distance loop
// placed them by the same ones.
class PlacingPenetration : public OxGJK {
public:
  bool penetration(OxGJKSupport const& a, OxGJKSupport const& b, OxCoordinateSystemTransformation const& xfA,
                   OxCoordinateSystemTransformation const& xfB, OxVector& witnessA, OxVector& witnessB,
                   OxVector& penetrationVector) override {
    m_placeA.set(xfA);
    m_placeB.set(xfB);
    return OxGJK::penetration(a, b, xfA, xfB, witnessA, witnessB, penetrationVector);
  }
};

}  // namespace

TEST(OxGJK, PenetrationsPlaceTheShapesAsTheirOwnArgumentsSay) {
  // Overlapping boxes and clouds through the distance query, then, on the
  // simplex it left, a penetration asked for directly with the second
  // placement changed in place (the same object, as a caller reusing its
  // variable has it): both must answer as the engine that always places.
  std::mt19937 gen(71);
  OxGJK ours;
  PlacingPenetration old;
  int expanded = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    std::uniform_real_distribution<double> h(0.1, 0.5);
    Box const boxA(OxVector(h(gen), h(gen), h(gen)));
    Box const boxB(OxVector(h(gen), h(gen), h(gen)));
    PointSet const cloudA(randomCloud(gen, 4 + trial % 11, 0.5));
    PointSet const cloudB(randomCloud(gen, 4 + trial % 7, 0.5));
    OxGJKSupport const& a = trial % 2 == 0 ? static_cast<OxGJKSupport const&>(boxA) : cloudA;
    OxGJKSupport const& b = trial % 2 == 0 ? static_cast<OxGJKSupport const&>(boxB) : cloudB;
    OxCoordinateSystemTransformation const xfA = trial % 3 == 0 ? I() : randomPlacement(gen, 0.1);
    OxCoordinateSystemTransformation xfB = randomPlacement(gen, 0.15);
    OxVector wa, wb, prox, oldWa, oldWb, oldProx;
    double d = 0.0, oldD = 0.0;
    bool const ok = ours.distance(a, b, xfA, xfB, true, wa, wb, d, &prox);
    bool const oldOk = old.distance(a, b, xfA, xfB, true, oldWa, oldWb, oldD, &oldProx);
    EXPECT_EQ(ok, oldOk);
    EXPECT_EQ(d, oldD);
    expectSameBits(wa, oldWa);
    expectSameBits(wb, oldWb);
    expectSameBits(prox, oldProx);
    if (d < 0.0) ++expanded;
    xfB = randomPlacement(gen, 0.15);
    OxVector pv, oldPv;
    EXPECT_EQ(ours.penetration(a, b, xfA, xfB, wa, wb, pv), old.penetration(a, b, xfA, xfB, oldWa, oldWb, oldPv));
    expectSameBits(pv, oldPv);
    expectSameBits(wa, oldWa);
    expectSameBits(wb, oldWb);
    EXPECT_TRUE(ours == old);
  }
  EXPECT_GT(expanded, 100);
}
