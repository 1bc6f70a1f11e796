// The expanding-polytope penetration of the distance engine: its starts from
// each simplex size and their failures, depths against libccd's figures for
// the benchmark's pairs, witnesses, the bound by separating directions, and
// engines on several threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "geometry/convex/oxGjk.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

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

private:
  std::vector<OxVector> m_points;
};

std::vector<OxVector> boxCorners(OxVector const& h) {
  std::vector<OxVector> corners;
  for (int i = 0; i < 8; ++i)
    corners.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  return corners;
}

// Gives the tests the simplex that the distance loop would leave.
class Engine : public OxGJK {
public:
  void setSimplex(
      std::vector<OxVector> const& a, std::vector<OxVector> const& b,
      OxCoordinateSystemTransformation const& xfB = OxCoordinateSystemTransformation::identity()) {
    m_simplexMask = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      m_supportPointsA[i] = a[i];
      m_supportPointsB[i] = b[i];
      m_simplexPoints[i] = a[i] - xfB * b[i];
      m_simplexMask |= 1u << i;
    }
  }
  using OxGJK::m_triangles;
};

Csx const& I() { return Csx::identity(); }

template <class Shape>
double overlapAlong(Shape const& a, Csx const& xfA, Shape const& b, Csx const& xfB, OxVector u) {
  u.normalize();
  OxVector const sa = xfA * a.computeSupportPoint(xfA.orientation().inverse() * u);
  OxVector const sb = xfB * b.computeSupportPoint(xfB.orientation().inverse() * -u);
  return (sa - sb).dot(u);
}

}  // namespace

// The polytope face: reset gives the default, and equality is exact.
TEST(OxGJKTriangle, ResetAndExactEquality) {
  OxGJKTriangle t;
  t.vertices[0] = 4, t.vertices[1] = 5, t.vertices[2] = 6;
  t.nearestPoint = OxVector(1, 2, 3);
  t.squaredDistance = 14.0;
  t.weights = OxVector(0.2, 0.3, 0.5);
  OxGJKTriangle copy(t);
  EXPECT_EQ(copy, t);
  OxGJKTriangle off = t;
  off.squaredDistance = std::nextafter(14.0, 15.0);
  EXPECT_NE(off, t);
  off = t;
  off.weights.z = std::nextafter(0.5, 1.0);
  EXPECT_NE(off, t);
  t.reset();
  EXPECT_EQ(t, OxGJKTriangle());
  EXPECT_EQ(t.vertices[2], 0u);
  EXPECT_EQ(t.squaredDistance, 0.0);
}

TEST(OxPenetration, StartsFromEachSimplexSize) {
  PointSet const box(boxCorners(OxVector(1, 1, 1)));
  OxVector const keep(7, 7, 7);
  OxVector wa = keep, wb = keep, v = keep;
  Engine e;

  // Nothing to start from.
  e.setSimplex({}, {});
  EXPECT_FALSE(e.penetration(box, box, I(), I(), wa, wb, v));
  EXPECT_EQ(v, keep);
  EXPECT_EQ(wa, keep);

  // One point is its own answer.
  e.setSimplex({OxVector(1, 0, 0)}, {OxVector(0.5, 0, 0)});
  ASSERT_TRUE(e.penetration(box, box, I(), I(), wa, wb, v));
  EXPECT_EQ(v, OxVector(0.5, 0, 0));
  EXPECT_EQ(wa, OxVector(1, 0, 0));
  EXPECT_EQ(wb, OxVector(0.5, 0, 0));

  // An edge with the origin at one end answers with that end.
  e.setSimplex({OxVector(2, 0, 0), OxVector(0.25, 0, 0)}, {OxVector(1, 0, 0), OxVector(0.25, 0, 0)});
  ASSERT_TRUE(e.penetration(box, box, I(), I(), wa, wb, v));
  EXPECT_EQ(v, OxVector(0, 0, 0));
  EXPECT_EQ(wa, OxVector(0.25, 0, 0));

  // An edge along z: the first side direction is (1, 1, 0), and the six
  // points give a closed double pyramid.
  Csx const xfB(OxVector(0, 0, 1.5));
  e.setSimplex({OxVector(1, 1, 1), OxVector(1, 1, -1)}, {OxVector(1, 1, -1), OxVector(1, 1, 1)}, xfB);
  ASSERT_TRUE(e.penetration(box, box, I(), xfB, wa, wb, v));
  ASSERT_GE(e.polytopePoints().size(), 6u);
  // The first corner of the most extreme ones along (1, 1, 0) and -(1, 1, 0).
  EXPECT_EQ(e.polytopePoints()[2], OxVector(1, 1, -1) - (xfB * OxVector(-1, -1, -1)));
  EXPECT_NEAR(v.mag(), 0.5, 1e-9);
  EXPECT_TRUE((wa - xfB * wb).approxEq(v, 1e-12));

  // A triangle with nothing beyond its plane on either side cannot grow.
  PointSet const flat({OxVector(-1, -1, 0), OxVector(1, -1, 0), OxVector(1, 1, 0), OxVector(-1, 1, 0)});
  e.setSimplex({OxVector(-1, -1, 0), OxVector(1, -1, 0), OxVector(1, 1, 0)},
               {OxVector(0, 0, 0), OxVector(0, 0, 0), OxVector(0, 0, 0)});
  wa = wb = v = keep;
  EXPECT_FALSE(e.penetration(flat, PointSet({OxVector()}), I(), I(), wa, wb, v));
  EXPECT_EQ(v, keep);

  // A tetrahedron with the origin on a face.
  e.setSimplex({OxVector(-1, -1, 0), OxVector(1, -1, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)},
               std::vector<OxVector>(4));
  EXPECT_FALSE(e.penetration(box, box, I(), I(), wa, wb, v));
  EXPECT_EQ(v, keep);
}

// The benchmark's pairs (60-vertex point sets and boxes as corner sets) with
// the depth and direction libccd's GJK + EPA gives for them: where libccd
// converged the depths agree; where it stopped early ours is deeper, yet
// no deeper than libccd's own direction separates.
TEST(OxPenetration, DepthsAgreeWithLibccdFigures) {
  std::mt19937 gen(91);
  std::normal_distribution<double> nd(0.0, 1.0);
  std::vector<OxVector> cloud[2];
  for (auto& c : cloud)
    for (int i = 0; i < 60; ++i) {
      // Drawn z first, in one order on every compiler.
      double const z = nd(gen), y = nd(gen), x = nd(gen);
      OxVector p(x, y, z);
      p.normalize();
      c.emplace_back(p.x, p.y * 0.7, p.z * 0.5);
    }
  PointSet const hullA(cloud[0]), hullB(cloud[1]);
  PointSet const boxA(boxCorners(OxVector(0.5, 0.4, 0.7))), boxB(boxCorners(OxVector(0.6, 0.3, 0.45)));

  struct Case {
    bool boxes;
    Csx xfA, xfB;
    double libccd;
    OxVector direction;
    bool converged;
  } const cases[] = {
      {false,
       Csx(OxVector(0.029253673959422289, -0.060713185313497321, 0.04189664144186947),
           OxOrientation(-0.7153520975805997, -0.64871503988078005, 0.22130991571504116,
                         0.13587529107867799)),
       Csx(OxVector(1.5105507843715993, -0.40787913093141664, 0.24761932428788072),
           OxOrientation(-0.68391540181479982, -0.19860173860522023, -0.22991936024596388,
                         0.66329040424807262)),
       0.073313487438034924, OxVector(0.87433483584337168, -0.47190802451310992, 0.11331995071865408), true},
      {false,
       Csx(OxVector(0.024309948829810902, -0.074039308616414681, -0.16682471004724733),
           OxOrientation(0.64729697316486179, -0.40620107962018942, 0.071529420815008862,
                         0.64100768591715829)),
       Csx(OxVector(0.33368639215674384, -0.90296480749819885, -0.52847333477183633),
           OxOrientation(-0.70152365817359141, 0.18963375010284375, 0.36607991450588928,
                         0.58128228429914763)),
       0.04906424716030254, OxVector(0.29009193646200576, -0.76381983423467337, -0.57656389865256008), true},
      {false,
       Csx(OxVector(-0.17127386830233832, 0.14851545661143639, -0.12839215135571577),
           OxOrientation(0.42298124550258992, -0.40078369698559335, 0.64741715457578597,
                         -0.49123347009810991)),
       Csx(OxVector(-0.089265670347276754, 0.75206715682263969, 1.0968295429555268),
           OxOrientation(0.50293872320475941, 0.54228736874987382, 0.53577618168453855,
                         -0.40733393368959753)),
       0.042071689011736649, OxVector(-0.089338971982990886, 0.63195520306440212, 0.76983840473495002),
       false},
      {true,
       Csx(OxVector(0.17310303993088394, -0.096758461477573304, -0.16290203360837383),
           OxOrientation(-0.64232644923267568, 0.42334670736460284, -0.34064148944761402,
                         0.54051611784164488)),
       Csx(OxVector(-0.36833881430277915, 0.22063924981519098, 0.6919017087383833),
           OxOrientation(-0.092002588008310793, -0.36606579876030509, 0.43191056208378281,
                         -0.81913650946482885)),
       0.1186053747313003, OxVector(-0.43265735954042456, 0.12316670505309994, 0.89310557718663386), true},
      {true,
       Csx(OxVector(0.18827157441256215, -0.12151056734191884, -0.15418874688600659),
           OxOrientation(-0.0082821284034546843, 0.20228798891075889, -0.26173960644822714,
                         -0.94366485274586576)),
       Csx(OxVector(0.91663096280794765, 0.54337333934348042, 0.86310194596132594),
           OxOrientation(-0.55189303637303544, 0.70202328346891174, -0.0044187588419480608,
                         0.45006428478693616)),
       0.11199979306786982, OxVector(0.86853552036555248, 0.14684681334847216, 0.47337306986428601), true},
      {true,
       Csx(OxVector(-0.074584032148848886, 0.098454829592867471, 0.020742327453092325),
           OxOrientation(-0.44588338296520286, -0.35457797681564102, -0.011171647727553611,
                         -0.82178930477336132)),
       Csx(OxVector(-0.80170883945167493, -0.63196855479920078, 0.17213103664895296),
           OxOrientation(0.31476486898434125, -0.21553673882030094, 0.89479620922450864,
                         0.23196278888957375)),
       0.049214362088037839, OxVector(-0.72524752368728285, -0.60143823397611063, 0.3350941361724511), false},
  };
  OxGJK gjk;
  int index = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(index++);
    PointSet const& a = c.boxes ? boxA : hullA;
    PointSet const& b = c.boxes ? boxB : hullB;
    OxVector wa, wb, v;
    double d = 0;
    ASSERT_TRUE(gjk.distance(a, b, c.xfA, c.xfB, true, wa, wb, d, &v));
    EXPECT_TRUE((c.xfA * wa - c.xfB * wb).approxEq(v, 1e-12));
    EXPECT_NEAR(-d, v.mag(), 1e-15);
    if (c.converged) {
      EXPECT_NEAR(-d, c.libccd, 1e-12);
      EXPECT_NEAR(v.unitVector().dot(c.direction), 1.0, 1e-9);
    } else {
      EXPECT_GT(-d, c.libccd + 1e-4);
      EXPECT_LE(-d, overlapAlong(a, c.xfA, b, c.xfB, c.direction) + 1e-12);
    }
  }
}

// On random overlapping tetrahedra: no sampled direction separates the
// pair by less than the depth, and the depth is close to the best of them.
TEST(OxPenetration, DepthIsBoundedBySeparatingDirections) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::normal_distribution<double> nd(0.0, 1.0);
  OxGJK gjk;
  int measured = 0;
  for (int trial = 0; trial < 40; ++trial) {
    auto p = [&] { return OxVector(u(gen), u(gen), u(gen)); };
    OxTetrahedron const a(p(), p(), p(), p()), b(p(), p(), p(), p());
    Csx const xfB(p() * 0.3, OxOrientation(u(gen), u(gen), u(gen), u(gen)));
    OxVector wa, wb, v;
    double d = 0;
    if (!gjk.distance(a, b, I(), xfB, true, wa, wb, d, &v) || d >= 0.0) continue;
    ++measured;
    SCOPED_TRACE(trial);
    double best = 1e300;
    for (int k = 0; k < 20000; ++k)
      best = std::min(best, overlapAlong(a, I(), b, xfB, OxVector(nd(gen), nd(gen), nd(gen))));
    EXPECT_LE(-d, best + 1e-9);
    EXPECT_GE(-d, best - 2e-2 * (1.0 + best));
    EXPECT_TRUE((wa - xfB * wb).approxEq(v, 1e-12));
    EXPECT_LT(a.distanceTo(wa), 1e-6) << a.distanceTo(wa);
  }
  EXPECT_GT(measured, 10);
}

// Every engine owns its polytope: engines on several threads give what one
// gives alone.
TEST(OxPenetration, QueriesOnSeveralThreads) {
  PointSet const a(boxCorners(OxVector(0.5, 0.4, 0.7))), b(boxCorners(OxVector(0.6, 0.3, 0.45)));
  std::mt19937 gen(8);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<Csx> placements;
  for (int i = 0; i < 50; ++i)
    placements.emplace_back(OxVector(u(gen), u(gen), u(gen)) * 0.5,
                            OxOrientation(u(gen), u(gen), u(gen), u(gen)));
  auto run = [&](std::vector<double>& depths) {
    OxGJK gjk;
    OxVector wa, wb;
    depths.assign(placements.size(), 0.0);
    for (int round = 0; round < 4; ++round)
      for (std::size_t i = 0; i < placements.size(); ++i)
        gjk.distance(a, b, I(), placements[i], true, wa, wb, depths[i], nullptr);
  };
  std::vector<double> expected;
  run(expected);
  std::vector<std::vector<double>> results(4);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&run, &r] { run(r); });
  for (std::thread& t : threads) t.join();
  for (auto const& r : results) EXPECT_EQ(r, expected);
}
