#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxContactMaterials.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxDissipativeForceProcessorContainer.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/stated/oxSystemActiveCollisionState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "oxBoxOnPlaneScene.h"
#include "oxStatedSceneFixture.h"

using namespace OxStatedScene;

namespace {

unsigned int const kBase = 0xFFFFFFFEu;
typedef OxMassSpringCollisionForceProcessor Processor;

void expectNear(OxVector const& a, OxVector const& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(OxMassSpringContact, MaterialParametersCombineInSeries) {
  Processor const processor;
  OxDataMap const* none = nullptr;
  EXPECT_EQ(processor.getSpringConstant(none, none), 5000.0);
  EXPECT_EQ(processor.getDamperConstant(none, none), 5.0);
  EXPECT_EQ(processor.getSpringExponent(none, none), 1.0);
  OxVector spring;
  processor.computeSpringForceResponse(OxVector(0, -1, 0), -0.001, 5000.0, 1.0, spring);
  expectNear(spring, OxVector(0, 5, 0), 1e-12);
  processor.computeSpringForceResponse(OxVector(1, 0, 0), -0.1, 2.0, 2.0, spring);
  expectNear(spring, OxVector(-0.02, 0, 0), 1e-15);

  OxDataMap surface;
  surface.add("oxSurfaceTensionSpringConstant", 2000.0);
  surface.add("oxSurfaceTensionDamperConstant", 0.0);
  surface.add("oxSurfaceTensionSpringExponent", 2.0);
  OxDataMap const* map = &surface;
  EXPECT_DOUBLE_EQ(processor.getSpringConstant(map, none), 2000.0 * 10000.0 / 12000.0);
  EXPECT_EQ(processor.getDamperConstant(map, none), 0.0);
  EXPECT_EQ(processor.getSpringExponent(map, none), 1.5);
  // Dampers of 0 on both sides: exactly 0, no division.
  Processor undamped;
  undamped.setDefaultDamperConstant(0.0);
  EXPECT_EQ(undamped.getDamperConstant(none, none), 0.0);
  EXPECT_EQ(processor.impactedSurfaceType(nullptr, 3), "metal");
}

TEST(OxMassSpringContact, PrincipalMomentsOfASymmetricMatrix) {
  Processor const processor;
  struct Case {
    double a, b, c, lambda1, lambda2, cosine, sine;
  };
  Case const cases[] = {{2, 1, 0, 2, 1, 1, 0},
                        {1, 2, 0, 2, 1, 0, 1},
                        {8, 5, 2, 9, 4, 2 / std::sqrt(5.0), 1 / std::sqrt(5.0)},
                        {3, 3, 0, 3, 3, 1, 0},
                        {1, 1, -1, 2, 0, -1 / std::sqrt(2.0), 1 / std::sqrt(2.0)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.a * 100 + c.b * 10 + c.c);
    double cosine = 0, sine = 0, l1 = 0, l2 = 0;
    processor.calculatePrincipalMoments(c.a, c.b, c.c, cosine, sine, l1, l2);
    EXPECT_NEAR(l1, c.lambda1, 1e-12);
    EXPECT_NEAR(l2, c.lambda2, 1e-12);
    // The eigenvector up to its sign.
    double const sign = cosine * c.cosine + sine * c.sine < 0 ? -1.0 : 1.0;
    EXPECT_NEAR(sign * cosine, c.cosine, 1e-12);
    EXPECT_NEAR(sign * sine, c.sine, 1e-12);
  }
}

/// A proximity record whose penetration rings hold the given points, the
/// newest last.
OxShapeProximityData ringsOf(std::vector<OxVector> const& shape1, std::vector<OxVector> const& shape2) {
  OxShapeProximityData data;
  for (OxVector const& p : shape1) data.insertPenetrationPointShape1Primary(p);
  for (OxVector const& p : shape2) data.insertPenetrationPointShape2Primary(p);
  return data;
}

TEST(OxMassSpringContact, ContactPatchesFromThePenetrationPoints) {
  Processor const processor;
  OxVector const n(0, -1, 0);
  OxCoordinateSystemTransformation const identity;
  struct Case {
    char const* name;
    std::vector<OxVector> points;
    OxVector origin;
    double momentX, momentY;
  };
  Case const cases[] = {
      {"one point, repeated", {OxVector(0.1, 0, 0), OxVector(0.105, 0, 0)}, OxVector(0.1, 0, 0), 0, 0},
      {"two points", {OxVector(0.1, 0, 0), OxVector(-0.1, 0, 0)}, OxVector(0, 0, 0), 0.02, 0},
      {"a third on the line",
       {OxVector(0.1, 0, 0), OxVector(-0.1, 0, 0), OxVector(0.3, 0, 0.001)},
       OxVector(0, 0, 0),
       0.02,
       0},
      {"a square",
       {OxVector(0.1, 0, 0.1), OxVector(-0.1, 0, 0.1), OxVector(-0.1, 0, -0.1), OxVector(0.1, 0, -0.1)},
       OxVector(0, 0, 0),
       0.01,
       0.01},
      {"a rectangle",
       {OxVector(0.2, 0, 0.1), OxVector(-0.2, 0, 0.1), OxVector(-0.2, 0, -0.1), OxVector(0.2, 0, -0.1)},
       OxVector(0, 0, 0),
       0.04,
       0.01}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The rings give the newest point first: insert in reverse.
    std::vector<OxVector> reversed(c.points.rbegin(), c.points.rend());
    OxShapeProximityData data = ringsOf(reversed, reversed);
    OxContactRegion r1, r2;
    EXPECT_TRUE(processor.estimateContactSurface(n, identity, identity, data, r1, r2));
    expectNear(r1.contactFrame().translation(), c.origin, 1e-12);
    EXPECT_NEAR(r1.momentX(), c.momentX, 1e-12);
    EXPECT_NEAR(r1.momentY(), c.momentY, 1e-12);
    EXPECT_EQ(r1.momentZ(), 0.0);
    // A patch of several points has its normal along the body's outward
    // normal: n for body 1, -n for body 2.
    if (c.points.size() > 2 && c.momentY > 0) {
      expectNear(r1.contactFrame().orientation().zAxis(), n, 1e-12);
      expectNear(r2.contactFrame().orientation().zAxis(), -n, 1e-12);
      // The first axis follows the larger moment.
      if (c.momentX > c.momentY) {
        EXPECT_NEAR(std::fabs(r1.contactFrame().orientation().xAxis().x), 1.0, 1e-12);
      }
    }
    if (c.momentX == 0.0) expectNear(r1.contactFrame().orientation().zAxis(), n, 1e-12);
  }

  // No points: both regions stay as they were.
  OxShapeProximityData empty;
  OxContactRegion r1 = OxContactRegion::testObject(), r2;
  processor.estimateContactSurface(n, identity, identity, empty, r1, r2);
  EXPECT_TRUE(r1 == OxContactRegion::testObject());

  // Body 1's fourth candidate off its plane also skips body 2's candidate of
  // the same age; body 2's fifth is then taken. The first point repeated
  // shifts every age alike.
  for (unsigned int repeats : {1u, 5u}) {
    SCOPED_TRACE(repeats);
    std::vector<OxVector> one(repeats, OxVector(0, 0, 0)), two(repeats, OxVector(0, 0, 0));
    for (OxVector const& p : {OxVector(1, 0, 0), OxVector(0, 0, 1), OxVector(1, 0.5, 1), OxVector(1, 0, 1)})
      one.push_back(p);
    for (OxVector const& p : {OxVector(1, 0, 0), OxVector(0, 0, 1), OxVector(2, 0, 2), OxVector(1, 0, 1)})
      two.push_back(p);
    OxShapeProximityData skipping = ringsOf(std::vector<OxVector>(one.rbegin(), one.rend()),
                                            std::vector<OxVector>(two.rbegin(), two.rend()));
    OxContactRegion s1, s2;
    processor.estimateContactSurface(n, identity, identity, skipping, s1, s2);
    expectNear(s1.contactFrame().translation(), OxVector(0.5, 0, 0.5), 1e-12);
    expectNear(s2.contactFrame().translation(), OxVector(0.5, 0, 0.5), 1e-12);
  }
}

/// The points the patch estimate kept before it stopped early, scanning every
/// point of the rings: up to four per body.
std::vector<OxVector> previousSelection(OxShapeProximityData const& data, unsigned int body) {
  OxVector points[2][4];
  OxVector planeNormal[2];
  unsigned int k[2] = {0, 0};
  for (unsigned int j = 0; j < data.numPenetrationPoints(); ++j) {
    for (unsigned int i = 0; i < 2; ++i) {
      OxVector const p = data.penetrationPointPrimary(i, j);
      OxVector* pts = points[i];
      auto near = [&](unsigned int index) { return p.approxEq(pts[index], 0.01); };
      if (k[i] == 0) {
        pts[k[i]++] = p;
      } else if (k[i] == 1) {
        if (!near(0)) pts[k[i]++] = p;
      } else if (k[i] == 2) {
        if (near(0) || near(1)) continue;
        OxVector const e = pts[1] - pts[0];
        OxVector const b = p - pts[0];
        OxVector const x = e.cross(b);
        if (x.magSquared() / e.magSquared() > 0.0001 && x.magSquared() / b.magSquared() > 0.0001) {
          pts[k[i]++] = p;
          planeNormal[i] = x.unitVector();
        }
      } else if (k[i] == 3) {
        if (near(0) || near(1) || near(2)) continue;
        if (std::fabs((p - pts[0]).dot(planeNormal[i])) >= 0.01) break;
        pts[k[i]++] = p;
      }
    }
  }
  return std::vector<OxVector>(points[body], points[body] + k[body]);
}

/// The patches estimated from the rings of `data` (`full`) and from rings
/// holding only the points a scan of every point keeps (`kept`), padded with
/// the first one, which every scan skips as a repeat.
struct RingPatches {
  OxContactRegion full[2];
  OxContactRegion kept[2];
};
RingPatches patchesOfRingsAndOfKeptPoints(Processor const& processor, OxVector const& n,
                                          OxCoordinateSystemTransformation const& T_1,
                                          OxCoordinateSystemTransformation const& T_2,
                                          OxShapeProximityData& data) {
  RingPatches patches;
  processor.estimateContactSurface(n, T_1, T_2, data, patches.full[0], patches.full[1]);
  std::vector<OxVector> kept[2] = {previousSelection(data, 0), previousSelection(data, 1)};
  OxShapeProximityData only;
  for (std::size_t j = 4; j-- > 0;) {
    only.insertPenetrationPointShape1Primary(j < kept[0].size() ? kept[0][j] : kept[0][0]);
    only.insertPenetrationPointShape2Primary(j < kept[1].size() ? kept[1][j] : kept[1][0]);
  }
  processor.estimateContactSurface(n, T_1, T_2, only, patches.kept[0], patches.kept[1]);
  return patches;
}

TEST(OxMassSpringContact, PatchesFromTheRingsMatchTheFullScan) {
  // Rings of up to 40 points drawn from one or a few clustered corners, some
  // off the plane: the patches must be those of the points a scan of every
  // point keeps, bit for bit. The corners are drawn point by point, then in
  // runs of one to six points, as a rocking body leaves them.
  Processor const processor;
  OxVector const n(0.3, -0.9, 0.1);
  OxCoordinateSystemTransformation const T_1(OxVector(0.1, 0.2, 0.3), OxOrientation(0.9, 0.1, -0.3, 0.2));
  OxCoordinateSystemTransformation const T_2(OxVector(-0.2, 0.0, 0.1), OxOrientation(0.7, -0.2, 0.1, 0.4));
  std::mt19937 random(91);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE(round);
    bool const inRuns = round >= 300;
    unsigned int const runLength = inRuns ? 1 + random() % 6 : 1;
    std::vector<OxVector> corners[2];
    for (auto& set : corners)
      for (int c = 0; c < 6; ++c) {
        double const lift = c == 5 || random() % 4 == 0 ? 0.05 * unit(random) : 0.0;
        set.emplace_back(0.2 * unit(random), lift, 0.2 * unit(random));
      }
    OxShapeProximityData data;
    // Rings that wrap, that just fill and that are partly filled; in every
    // fourth round one ring misses its first points, so that the rings
    // differ in length (the shorter reads as zero vectors past its end).
    int const inserts = round % 3 == 0 ? 44 : round % 3 == 1 ? 40 : 1 + int(random() % 39);
    unsigned int const shorter = random() % 2;
    int const missed = round % 4 == 3 ? std::min(inserts - 1, 1 + int(random() % 12)) : 0;
    // Every seventh round the rings repeat one corner throughout, the
    // commonest ring of a resting contact.
    unsigned int const choices = round % 7 == 6 ? 1 : round % 5 + 2;
    unsigned int corner[2] = {0, 0};
    for (int j = 0; j < inserts; ++j)
      for (unsigned int i = 0; i < 2; ++i) {
        OxVector const jitter(0.004 * unit(random), 0.004 * unit(random), 0.004 * unit(random));
        if (j % runLength == 0) corner[i] = random() % choices;
        OxVector const p = corners[i][corner[i]] + jitter;
        if (i == shorter && j < missed) continue;
        if (i == 0) data.insertPenetrationPointShape1Primary(p);
        if (i == 1) data.insertPenetrationPointShape2Primary(p);
      }
    RingPatches const patches = patchesOfRingsAndOfKeptPoints(processor, n, T_1, T_2, data);
    EXPECT_TRUE(patches.full[0] == patches.kept[0]);
    EXPECT_TRUE(patches.full[1] == patches.kept[1]);
  }
}

/// Whether two regions hold the same bits, NaNs included.
bool sameBits(OxContactRegion const& a, OxContactRegion const& b) {
  auto bits = [](OxContactRegion const& r, double* out) {
    OxVector const& t = r.contactFrame().translation();
    OxOrientation const& q = r.contactFrame().orientation();
    double const values[10] = {t.x,    t.y,    t.z,         q.q0(),      q.q1(),
                               q.q2(), q.q3(), r.momentX(), r.momentY(), r.momentZ()};
    std::memcpy(out, values, sizeof(values));
  };
  double x[10], y[10];
  bits(a, x);
  bits(b, y);
  return std::memcmp(x, y, sizeof(x)) == 0;
}

TEST(OxMassSpringContact, RingsRepeatingTheirNewestPointToTheToleranceMatchTheFullScan) {
  // Rings of one point offset by up to the 0.01 tolerance, exactly at it or
  // one step past it, now and then with a NaN or an infinite coordinate: the
  // patches must be those of the points a scan of every point keeps, bit for
  // bit.
  Processor const processor;
  OxVector const n(0.3, -0.9, 0.1);
  OxCoordinateSystemTransformation const T_1(OxVector(0.1, 0.2, 0.3), OxOrientation(0.9, 0.1, -0.3, 0.2));
  OxCoordinateSystemTransformation const T_2(OxVector(-0.2, 0.0, 0.1), OxOrientation(0.7, -0.2, 0.1, 0.4));
  std::mt19937 random(17);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  double const tolerance = 0.01;
  double const within[] = {0.0, 0.004, tolerance, std::nextafter(tolerance, 0.0)};
  double const past = std::nextafter(tolerance, 1.0);
  double const odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE(round);
    // 0: within the tolerance; 1: one coordinate one step past it; 2: one
    // NaN or infinite coordinate.
    int const kind = round % 3;
    // A coordinate of 0 now and then, so that the offsets are the
    // differences exactly.
    auto coordinate = [&](double scale) { return random() % 2 ? 0.0 : scale * unit(random); };
    OxVector const base[2] = {OxVector(coordinate(0.2), coordinate(0.05), coordinate(0.2)),
                              OxVector(coordinate(0.2), coordinate(0.05), coordinate(0.2))};
    int const inserts = round % 4 == 0 ? 44 : round % 4 == 1 ? 40 : 2 + int(random() % 38);
    int const oddInsert = int(random() % unsigned(inserts));
    unsigned int const oddBody = random() % 2;
    unsigned int const oddAxis = random() % 3;
    OxShapeProximityData data;
    for (int j = 0; j < inserts; ++j)
      for (unsigned int i = 0; i < 2; ++i) {
        double offset[3];
        for (double& o : offset) o = (random() % 2 ? 1.0 : -1.0) * within[random() % 4];
        // The newest point is the base itself.
        if (j == inserts - 1) offset[0] = offset[1] = offset[2] = 0.0;
        OxVector p(base[i].x + offset[0], base[i].y + offset[1], base[i].z + offset[2]);
        if (kind > 0 && i == oddBody && j == oddInsert) {
          double& c = oddAxis == 0 ? p.x : oddAxis == 1 ? p.y : p.z;
          double const b = oddAxis == 0 ? base[i].x : oddAxis == 1 ? base[i].y : base[i].z;
          c = kind == 1 ? b + (random() % 2 ? past : -past) : odd[random() % 3];
        }
        if (i == 0) data.insertPenetrationPointShape1Primary(p);
        if (i == 1) data.insertPenetrationPointShape2Primary(p);
      }
    RingPatches const patches = patchesOfRingsAndOfKeptPoints(processor, n, T_1, T_2, data);
    EXPECT_TRUE(sameBits(patches.full[0], patches.kept[0]));
    EXPECT_TRUE(sameBits(patches.full[1], patches.kept[1]));
  }
}

TEST(OxMassSpringContact, RingsDifferingInOneSlotMatchTheFullScan) {
  // Rings of one point but for one slot, any slot of a full ring, which lies
  // one step past the tolerance on one axis, exactly at it, or holds a NaN or
  // an infinite coordinate there: the patches must be those of the points a
  // scan of every point keeps, bit for bit. The check that a ring repeats
  // looks at a few slots first; every slot takes its turn here.
  Processor const processor;
  OxVector const n(0.3, -0.9, 0.1);
  OxCoordinateSystemTransformation const T_1(OxVector(0.1, 0.2, 0.3), OxOrientation(0.9, 0.1, -0.3, 0.2));
  OxCoordinateSystemTransformation const T_2(OxVector(-0.2, 0.0, 0.1), OxOrientation(0.7, -0.2, 0.1, 0.4));
  double const tolerance = 0.01;
  double const offsets[] = {std::nextafter(tolerance, 1.0), -std::nextafter(tolerance, 1.0), tolerance,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  OxVector const base[2] = {OxVector(0.125, -0.03, 0.0625), OxVector(-0.2, 0.0, 0.1)};
  unsigned int const ringSize = OxShapeProximityData::m_thePenetrationPointBufferSize;
  for (unsigned int inserts : {ringSize, ringSize + 3}) {
    for (unsigned int odd = 0; odd < inserts; ++odd) {
      for (unsigned int axis = 0; axis < 3; ++axis) {
        for (double offset : offsets) {
          SCOPED_TRACE(testing::Message() << inserts << " inserts, odd " << odd << ", axis " << axis
                                          << ", offset " << offset);
          unsigned int const oddBody = (odd + axis) % 2;
          OxShapeProximityData data;
          for (unsigned int j = 0; j < inserts; ++j)
            for (unsigned int i = 0; i < 2; ++i) {
              OxVector p = base[i];
              if (i == oddBody && j == odd) {
                double& c = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
                c = std::isfinite(offset) ? c + offset : offset;
              }
              if (i == 0) data.insertPenetrationPointShape1Primary(p);
              if (i == 1) data.insertPenetrationPointShape2Primary(p);
            }
          RingPatches const patches = patchesOfRingsAndOfKeptPoints(processor, n, T_1, T_2, data);
          EXPECT_TRUE(sameBits(patches.full[0], patches.kept[0]));
          EXPECT_TRUE(sameBits(patches.full[1], patches.kept[1]));
        }
      }
    }
  }
}

TEST(OxMassSpringContact, ALongerSecondRingIsReadOnlyToTheFirstRingsLength) {
  // Body 2's ring holds more points than body 1's, whose length bounds the
  // scan: within it body 2's two corners alternate in runs, jittered, and
  // past it, after two more of their repeats, lies a third corner off their
  // line, which the scan never reads. The patches must be those of the
  // points a scan of every point keeps, bit for bit, whatever the bound and
  // wherever the newest point lies in the ring.
  Processor const processor;
  OxVector const n(0.3, -0.9, 0.1);
  OxCoordinateSystemTransformation const T_1(OxVector(0.1, 0.2, 0.3), OxOrientation(0.9, 0.1, -0.3, 0.2));
  OxCoordinateSystemTransformation const T_2(OxVector(-0.2, 0.0, 0.1), OxOrientation(0.7, -0.2, 0.1, 0.4));
  OxVector const corners[2] = {OxVector(0.1, 0.0, 0.1), OxVector(-0.1, 0.0, 0.05)};
  OxVector const older(0.0, 0.0, -0.1);
  unsigned int const ringSize = OxShapeProximityData::m_thePenetrationPointBufferSize;
  for (unsigned int shorter = 4; shorter < ringSize; ++shorter) {
    for (unsigned int inserts : {ringSize, ringSize + 7}) {
      SCOPED_TRACE(testing::Message() << shorter << " points in ring 1, " << inserts << " inserts");
      OxShapeProximityData data;
      unsigned int corner = 0;
      for (unsigned int j = 0; j < inserts; ++j) {
        unsigned int const age = inserts - 1 - j;
        if (age < shorter) data.insertPenetrationPointShape1Primary(OxVector(0.05 * age, 0.0, 0.0));
        if (age % 3 == j % 2) corner = 1 - corner;
        OxVector const jitter(j % 2 ? 0.004 : -0.004, 0.0, j % 3 ? 0.004 : 0.0);
        data.insertPenetrationPointShape2Primary(age < shorter + 2 ? corners[corner] + jitter : older);
      }
      RingPatches const patches = patchesOfRingsAndOfKeptPoints(processor, n, T_1, T_2, data);
      EXPECT_TRUE(sameBits(patches.full[0], patches.kept[0]));
      EXPECT_TRUE(sameBits(patches.full[1], patches.kept[1]));
    }
  }
}

/// A square patch of half side 0.1 about `origin` whose contact frame has the
/// axes x, y and z = x cross y.
OxContactRegion squarePatch(OxVector const& origin, OxVector const& x, OxVector const& y) {
  OxContactRegion region;
  OxOrientation q;
  q.setFromDcmColumns(x, y, x.cross(y));
  region.setContactFrame(OxCoordinateSystemTransformation(origin, q));
  region.setMomentX(0.01);
  region.setMomentY(0.01);
  return region;
}

TEST(OxMassSpringContact, ATiltedPatchGetsARestoringMomentAndFacingPatchesOnly) {
  Processor const processor;
  // Body 1 (box, at y = 0.199) presses its bottom patch, turned by 0.005 rad
  // about z (its +x side raised), into body 2's flat top: the samples on the
  // -x side are deeper, and the moment turns the box back.
  double const tilt = 0.005;
  OxCoordinateSystemTransformation const T_1(OxVector(0, 0.199, 0));
  OxCoordinateSystemTransformation const T_2;
  OxContactRegion const box =
      squarePatch(OxVector(0, -0.1, 0), OxVector(std::cos(tilt), std::sin(tilt), 0), OxVector(0, 0, 1));
  OxContactRegion const top = squarePatch(OxVector(0, 0.1, 0), OxVector(1, 0, 0), OxVector(0, 0, -1));
  OxGeneralForce G_1, G_2;
  double w = -1.0;
  OxGeneralMotion const still;
  processor.computeTorsionalForceResponse(OxVector(0, -1, 0), box, top, 5000.0, 0.0, still, still, T_1, T_2,
                                          G_1, G_2, w);
  EXPECT_NEAR(w, std::cos(tilt), 1e-12);
  // Eight samples at the mean depth 0.001 on average: the spring k 0.001.
  EXPECT_NEAR(G_1.linear().y, 5000.0 * 0.001 * w, 1e-6);
  EXPECT_LT(G_1.angular().z, -1e-4);
  OxGeneralForce const sum = T_1 * G_1 + T_2 * G_2;
  expectNear(sum.linear(), OxVector(), 1e-12);
  expectNear(sum.angular(), OxVector(), 1e-12);

  // Patches that do not face each other give nothing.
  OxContactRegion const away = squarePatch(OxVector(0, 0.1, 0), OxVector(1, 0, 0), OxVector(0, 0, 1));
  processor.computeTorsionalForceResponse(OxVector(0, -1, 0), box, away, 5000.0, 5.0, still, still, T_1, T_2,
                                          G_1, G_2, w);
  EXPECT_EQ(w, 0.0);
  EXPECT_TRUE(G_1 == OxGeneralForce());
  EXPECT_TRUE(G_2 == OxGeneralForce());
}

Processor withFriction(bool kinetic, bool stick, double torsion = 0.5) {
  OxDissipativeForceProcessor friction = OxDissipativeForceProcessor::testObject();
  friction.setUseKineticFriction(kinetic);
  friction.setUseStaticFriction(stick);
  Processor processor;
  processor.setUseFriction(true);
  processor.setDissipativeForceProcessor(friction);
  processor.setTorsionalRepulsionContributionFactor(torsion);
  return processor;
}

void expectOpposite(BoxOnPlane& scene) {
  OxGeneralForce const W1 = scene.inSystem(0);
  OxGeneralForce const W2 = scene.inSystem(1);
  expectNear(W1.linear() + W2.linear(), OxVector(), 1e-9);
  expectNear(W1.angular() + W2.angular(), OxVector(), 1e-9);
}

TEST(OxMassSpringContact, AStandingBoxGetsTheSpringAndDamperEqualAndOpposite) {
  struct Case {
    char const* name;
    double depth, speed, torsion, force;
  };
  // k = 5000, c = 5: spring 5000 |delta|, damper 5 times the approach speed.
  // The flat patch response equals the point response here, so the blend
  // changes nothing.
  Case const cases[] = {{"resting", 0.001, 0.0, 0.5, 5.0},
                        {"approaching", 0.001, -0.05, 0.5, 5.25},
                        {"approaching, point response only", 0.001, -0.05, 0.0, 5.25},
                        {"separating slowly", 0.002, 0.4, 0.0, 8.0},
                        {"separating fast: no pull", 0.001, 2.0, 0.0, 0.0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    BoxOnPlane scene(c.depth, OxVector(0, c.speed, 0));
    ASSERT_TRUE(scene.recorded);
    // Kinetic friction only: a sticking contact then gets no friction, while
    // the stick bookkeeping still runs.
    Processor processor = withFriction(true, false, c.torsion);
    EXPECT_TRUE(processor.process(scene.contact, scene.active, scene.forces, 0.0));
    expectNear(scene.inSystem(0).linear(), OxVector(0, c.force, 0), 1e-9);
    expectNear(scene.inSystem(0).angular(), OxVector(), 1e-9);
    expectOpposite(scene);
    // No sliding: the stick starts at this step's points and keeps them.
    EXPECT_EQ(scene.data().frictionMode(), 0u);
    expectNear(scene.data().staticStartCollisionPointInPrimary1(), OxVector(0, -0.1, 0), 1e-15);
    EXPECT_TRUE(scene.active.shapeProximityState().isValid(scene.key1, scene.key2));
    // One event per body, seen from each side.
    ASSERT_EQ(scene.events(0).size(), 1u);
    ASSERT_EQ(scene.events(1).size(), 1u);
    EXPECT_EQ(scene.events(0)[0].contactManipulatorID(), 1u);
    EXPECT_EQ(scene.events(1)[0].contactManipulatorID(), 0u);
    EXPECT_EQ(scene.events(0)[0].penetrationDepth(), -c.depth);
    EXPECT_TRUE(scene.events(0)[0].linkCollisionForce() == scene.forces[0][kBase]);
    EXPECT_TRUE(scene.active.collisionState().collisionDetected(0));
    EXPECT_TRUE(scene.description(0).valid());
    EXPECT_TRUE(scene.description(0).externalLinkForce() == scene.forces[0][kBase]);
  }
}

/// A processor whose three steps each refuse, as a derived law may.
class RefusingProcessor : public Processor {
public:
  bool estimateContactSurface(OxVector const&, OxCoordinateSystemTransformation const&,
                              OxCoordinateSystemTransformation const&, OxShapeProximityData&,
                              OxContactRegion&, OxContactRegion&) const override {
    return false;
  }
  bool computeRepulsionForce(OxCollisionDescriptor const&, OxShapeStateCacheKey const&,
                             OxShapeStateCacheKey const&, OxContactRegion const&, OxContactRegion const&,
                             OxSystemActiveState&, OxVector&, OxGeneralForce&,
                             OxGeneralForce&) const override {
    return false;
  }
  bool computeFrictionForce(OxCollisionDescriptor const&, OxShapeStateCacheKey const&,
                            OxShapeStateCacheKey const&, double const&, OxVector const&, OxSystemActiveState&,
                            OxShapeProximityData&, OxGeneralForce&, OxGeneralForce&) const override {
    return false;
  }
};

TEST(OxMassSpringContact, EachRefusedStepIsNamedAndTheContactStillRecorded) {
  BoxOnPlane scene(0.001, OxVector());
  ASSERT_TRUE(scene.recorded);
  RefusingProcessor processor;
  processor.setUseFriction(true);
  Ox::PrintCapture capture;
  EXPECT_TRUE(processor.process(scene.contact, scene.active, scene.forces, 0.0));
  EXPECT_EQ(capture.text(),
            "OxMassSpringCollisionForceProcessor::process  estimateContactSurface-->returned OxFalse"
            "OxMassSpringCollisionForceProcessor::process  computeRepulsionForce-->returned OxFalse"
            "OxMassSpringCollisionForceProcessor::process computeFrictionForce-->returned OxFalse");
  expectNear(scene.inSystem(0).linear(), OxVector(), 0.0);
  ASSERT_EQ(scene.events(0).size(), 1u);
  ASSERT_EQ(scene.events(1).size(), 1u);
}

TEST(OxMassSpringContact, ASlidingBoxGetsKineticFrictionAgainstItsMotion) {
  BoxOnPlane scene(0.001, OxVector(0.5, 0, 0));
  scene.data().setFrictionMode(1);
  Processor const processor = withFriction(true, true);
  processor.process(scene.contact, scene.active, scene.forces, 0.0);
  // N = 5, steel on steel mu_k = 0.42, acting at the box's bottom centre.
  double const f = 5.0 * 0.42;
  expectNear(scene.inSystem(0).linear(), OxVector(-f, 5.0, 0), 1e-9);
  // About the system origin: the box's bottom centre is at y = 0.099.
  expectNear(scene.inSystem(0).angular(), OxVector(0, 0, 0.099 * f), 1e-9);
  expectOpposite(scene);
  EXPECT_EQ(scene.data().frictionMode(), 1u);

  // A sticking contact that drifted 0.001 along x: the stick spring N mu_s /
  // 0.003 per unit drift pulls it back (mu_s 0.84 for steel on steel).
  BoxOnPlane held(0.001, OxVector());
  held.data().setFrictionMode(0);
  held.data().setStaticStartCollisionPointInPrimary1(OxVector(-0.001, -0.1, 0));
  held.data().setStaticStartCollisionPointInPrimary2(OxVector(0, 0.099, 0));
  processor.process(held.contact, held.active, held.forces, 0.0);
  double const spring = 5.0 * 0.84 / 0.003 * 0.001;
  expectNear(held.inSystem(0).linear(), OxVector(spring, 5.0, 0), 1e-9);
  expectOpposite(held);
  EXPECT_EQ(held.data().frictionMode(), 0u);

  // Friction switched off leaves the mode alone and adds nothing.
  BoxOnPlane plain(0.001, OxVector(0.5, 0, 0));
  plain.data().setFrictionMode(1);
  Processor().process(plain.contact, plain.active, plain.forces, 0.0);
  expectNear(plain.inSystem(0).linear(), OxVector(0, 5.0, 0), 1e-9);
  EXPECT_EQ(plain.data().frictionMode(), 1u);

  // Friction on without a friction model: no friction and no message.
  BoxOnPlane bare(0.001, OxVector(0.5, 0, 0));
  Processor noModel;
  noModel.setUseFriction(true);
  {
    Ox::PrintCapture quiet;
    noModel.process(bare.contact, bare.active, bare.forces, 0.0);
    EXPECT_EQ(quiet.count(), 0);
  }
  expectNear(bare.inSystem(0).linear(), OxVector(0, 5.0, 0), 1e-9);

  // An unknown mode is reported; the contact is computed as sticking.
  BoxOnPlane odd(0.001, OxVector(0.5, 0, 0));
  odd.data().setFrictionMode(7);
  Ox::PrintCapture capture;
  processor.process(odd.contact, odd.active, odd.forces, 0.0);
  EXPECT_NE(capture.text().find("OxMassSpringCollisionForceProcessor::process-->Invalid friction mode"),
            std::string::npos);
  EXPECT_EQ(odd.data().frictionMode(), 0u);
}

TEST(OxMassSpringContact, SeveralContactsOnALinkGiveTheForceWeightedMeanPoint) {
  BoxOnPlane scene(0.001, OxVector());
  Processor processor;
  processor.setTorsionalRepulsionContributionFactor(0.0);
  OxCollisionDescriptor second = scene.contact;
  second.setSeparationDistance(-0.003);
  second.setClosestPointIndex1(1);
  processor.process(scene.contact, scene.active, scene.forces, 0.0);
  processor.process(second, scene.active, scene.forces, 0.0);
  OxBasePhysicalExtent const& mesh = *scene.link(0).shapeByIndex(0)->physicalExtent();
  OxVector const expected = (mesh.point(0) * 5.0 + mesh.point(1) * 15.0) / 20.0;
  expectNear(scene.description(0).forceApplicationPoint(), expected, 1e-12);
  expectNear(scene.description(0).externalLinkForce().linear(), OxVector(0, 20.0, 0), 1e-9);
  expectNear(scene.inSystem(0).linear(), OxVector(0, 20.0, 0), 1e-9);
  EXPECT_EQ(scene.events(0).size(), 2u);
}

TEST(OxMassSpringContact, BypassedAndTouchingContactsAddNoForceButAreRecorded) {
  for (bool bypass : {true, false}) {
    SCOPED_TRACE(bypass ? "bypass" : "touching");
    BoxOnPlane scene(bypass ? 0.001 : 0.0, OxVector(), bypass);
    // A new step: the pair's record is marked valid by the contact alone.
    scene.active.shapeProximityState().invalidateAll();
    withFriction(true, true).process(scene.contact, scene.active, scene.forces, 0.0);
    EXPECT_TRUE(scene.forces[0][kBase] == OxGeneralForce());
    EXPECT_TRUE(scene.forces[1][kBase] == OxGeneralForce());
    EXPECT_EQ(scene.events(0).size(), 1u);
    EXPECT_TRUE(scene.description(1).valid());
    EXPECT_TRUE(scene.active.shapeProximityState().isValid(scene.key1, scene.key2));
    EXPECT_TRUE(scene.active.shapeProximityState().isDistanceValid(scene.key1, scene.key2));
  }
}

TEST(OxMassSpringContact, AnIncompleteContactIsSkippedAfterItsMessage) {
  struct Case {
    char const* name;
    char const* message;
    void (*spoil)(BoxOnPlane&);
  };
  Case const cases[] = {
      {"no proximity record", "OxMassSpringCollisionForceProcessor::process null pointer returned", nullptr},
      {"no second link", "contact without its two links",
       [](BoxOnPlane& s) { s.contact.setLink2Pointer(nullptr); }},
      {"no such shape", "has no shape 3", [](BoxOnPlane& s) { s.contact.setShapeOneID(3); }},
      {"no external force entry", "no external force entry", [](BoxOnPlane& s) { s.forces.resize(1); }},
      {"no active state", "no active state", [](BoxOnPlane& s) { s.active.setNumManipulators(1); }}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    BoxOnPlane scene(0.001, OxVector(), false, c.spoil != nullptr);
    if (c.spoil) c.spoil(scene);
    Ox::PrintCapture capture;
    EXPECT_TRUE(withFriction(true, true).process(scene.contact, scene.active, scene.forces, 0.0));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_TRUE(scene.forces[0][kBase] == OxGeneralForce());
    EXPECT_FALSE(scene.active.collisionState().collisionDetected(0));
    EXPECT_EQ(scene.events(0).size(), 0u);
  }
}

void expectSameBits(OxGeneralForce const& a, OxGeneralForce const& b) {
  OxVector const* const u[2] = {&a.linear(), &a.angular()};
  OxVector const* const v[2] = {&b.linear(), &b.angular()};
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_EQ(u[i]->x, v[i]->x);
    EXPECT_EQ(u[i]->y, v[i]->y);
    EXPECT_EQ(u[i]->z, v[i]->z);
  }
}

TEST(OxMassSpringContact, AProcessorThatServedOtherContactsGivesTheForcesOfAFreshOne) {
  // The processor keeps its friction records and events from contact to
  // contact: nothing of one contact may reach the next. Each contact goes to
  // the processor that served the ones before it and to a fresh copy.
  struct Case {
    char const* name;
    unsigned int mode;
    double speed;
    bool withRecord;
    bool withPoints;
  };
  Case const cases[] = {{"sliding, with a record", 1, 0.5, true, true},
                        {"an unknown mode after a slide", 7, 0.5, false, true},
                        {"sliding, without a record", 1, 0.5, false, true},
                        {"no penetration points after some", 1, 0.5, false, false},
                        {"sticking anew, with a record", 2, 0.0, true, true},
                        {"sliding again", 1, -0.3, false, true},
                        {"sticking, without a record", 0, 0.0, false, true},
                        {"an unknown mode, with a record", 9, 0.2, true, true}};
  // Every contact's records outlive the loop, so that one left behind in
  // the processor would be read, not freed memory. Their coefficients are
  // unlike the table's steel on steel, so that such a record shows in the
  // forces.
  OxContactMaterials records[sizeof(cases) / sizeof(cases[0])][2];
  Processor const served = withFriction(true, true);
  for (unsigned int k = 0; k < sizeof(cases) / sizeof(cases[0]); ++k) {
    Case const& c = cases[k];
    SCOPED_TRACE(c.name);
    BoxOnPlane scene[2] = {BoxOnPlane(0.001, OxVector(c.speed, 0, 0.1)),
                           BoxOnPlane(0.001, OxVector(c.speed, 0, 0.1))};
    for (unsigned int i = 0; i < 2; ++i) {
      scene[i].data().setFrictionMode(c.mode);
      if (!c.withPoints) scene[i].data().resetPenetrationPointBuffers();
      if (!c.withRecord) continue;
      records[k][i].select("steel", "steel");
      records[k][i].setFriction({0.7, 0.05, 0.3, 0.9});
      scene[i].contact.setContactMaterials(&records[k][i]);
    }
    Ox::PrintCapture quiet;
    served.process(scene[0].contact, scene[0].active, scene[0].forces, 0.0);
    Processor(served).process(scene[1].contact, scene[1].active, scene[1].forces, 0.0);
    for (unsigned int body = 0; body < 2; ++body)
      expectSameBits(scene[0].forces[body][kBase], scene[1].forces[body][kBase]);
    EXPECT_EQ(scene[0].data().frictionMode(), scene[1].data().frictionMode());
    for (unsigned int body = 0; body < 2; ++body) {
      ASSERT_EQ(scene[0].events(body).size(), 1u);
      ASSERT_EQ(scene[1].events(body).size(), 1u);
      EXPECT_TRUE(scene[0].events(body).front() == scene[1].events(body).front());
    }
  }
}

TEST(OxMassSpringContact, ASlidingContactIsJudgedByItsOwnLastVelocities) {
  // A sliding box whose motion reversed since the last step enters the
  // stick; one that slides on keeps sliding. The processor that served the
  // contacts before, sticking or sliding, must judge each by its own last
  // velocities, as a fresh copy does.
  struct Case {
    char const* name;
    unsigned int mode;
    bool reversed;
  };
  Case const cases[] = {{"sliding on", 1, false},
                        {"sliding, reversed", 1, true},
                        {"sliding on after a reversal", 1, false},
                        {"sticking", 0, false},
                        {"sliding, reversed after a stick", 1, true},
                        {"sticking again", 0, true},
                        {"sliding on after a stick", 1, false}};
  Processor const served = withFriction(true, true);
  OxGeneralMotion const motion(OxVector(0.5, 0, 0), OxVector(0, 2.0, 0));
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    BoxOnPlane scene[2] = {BoxOnPlane(0.001, motion.linear()), BoxOnPlane(0.001, motion.linear())};
    for (BoxOnPlane& s : scene) {
      s.data().setVelocityPrimaryObject1(motion);
      s.data().setLastVelocityPrimaryObject1(c.reversed ? -motion : motion);
      s.data().setFrictionMode(c.mode);
    }
    served.process(scene[0].contact, scene[0].active, scene[0].forces, 0.0);
    Processor(served).process(scene[1].contact, scene[1].active, scene[1].forces, 0.0);
    if (c.mode == 1) {
      EXPECT_EQ(scene[0].data().frictionMode(), c.reversed ? 0u : 1u);
    }
    EXPECT_EQ(scene[0].data().frictionMode(), scene[1].data().frictionMode());
    for (unsigned int body = 0; body < 2; ++body)
      expectSameBits(scene[0].forces[body][kBase], scene[1].forces[body][kBase]);
  }
}

/// The friction law of the tests, keeping a copy of the last input it got.
class OxRecordingFriction : public OxDissipativeForceProcessor {
public:
  explicit OxRecordingFriction(std::shared_ptr<OxDissipativeForceInput> record)
      : m_record(std::move(record)) {
    static_cast<OxDissipativeForceProcessor&>(*this) = OxDissipativeForceProcessor::testObject();
  }
  OxXmlObject* clone() const override { return new OxRecordingFriction(*this); }
  bool process(OxDissipativeForceInput const& in, OxDissipativeForceOutput& out) const override {
    *m_record = in;
    return OxDissipativeForceProcessor::process(in, out);
  }

private:
  std::shared_ptr<OxDissipativeForceInput> m_record;
};

TEST(OxMassSpringContact, AnotherFrictionLawGetsEveryEntryOfItsInput) {
  // Our own law leaves entries it does not read as the last contact wrote
  // them; another law reads the frames and last velocities of each contact.
  auto record = std::make_shared<OxDissipativeForceInput>();
  Processor processor;
  processor.setUseFriction(true);
  processor.setDissipativeForceProcessor(OxRecordingFriction(record));
  OxGeneralMotion const motion(OxVector(0.5, 0, 0), OxVector(0, 2.0, 0));
  for (unsigned int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    BoxOnPlane scene(0.001 * (step + 1), motion.linear());
    OxGeneralMotion const last = step == 0 ? motion : -motion;
    scene.data().setLastVelocityPrimaryObject1(last);
    scene.data().setFrictionMode(step == 0 ? 1 : 0);
    processor.process(scene.contact, scene.active, scene.forces, 0.0);
    OxCoordinateSystemTransformation const& T_1 = scene.link(0).primaryFrameInSystem(
        scene.active.manipulatorActiveStateVector()[0].activePositionState());
    EXPECT_TRUE(record->primaryFrame1InSystem() == T_1);
    EXPECT_TRUE(record->lastBody1Velocity() == last);
    EXPECT_EQ(record->body1MaterialType(), "steel");
  }
}

/// A contact model whose repulsion is its own: a fixed normal force, no
/// materials looked up.
class OxFixedRepulsion : public Processor {
public:
  bool computeRepulsionForce(OxCollisionDescriptor const&, OxShapeStateCacheKey const&,
                             OxShapeStateCacheKey const&, OxContactRegion const&, OxContactRegion const&,
                             OxSystemActiveState&, OxVector& N, OxGeneralForce&,
                             OxGeneralForce&) const override {
    N = OxVector(0.0, -5.0, 0.0);
    return true;
  }
};

TEST(OxMassSpringContact, AnOwnRepulsionLeavesTheFrictionToSelectThePairsMaterials) {
  // The friction of a contact relies on the repulsion's selection of the
  // pair's record only when the repulsion made it: here the record still
  // names other materials and holds their coefficients, which the friction
  // must forget for the table's steel on steel.
  OxFixedRepulsion processor;
  processor.setUseFriction(true);
  OxDissipativeForceProcessor friction = OxDissipativeForceProcessor::testObject();
  friction.setUseKineticFriction(true);
  processor.setDissipativeForceProcessor(friction);
  BoxOnPlane withRecord(0.001, OxVector(0.5, 0, 0.1));
  BoxOnPlane without(0.001, OxVector(0.5, 0, 0.1));
  OxContactMaterials record;
  record.select("wood", "ice");
  record.setFriction({0.7, 0.05, 0.3, 0.9});
  withRecord.contact.setContactMaterials(&record);
  for (BoxOnPlane* scene : {&withRecord, &without}) {
    scene->data().setFrictionMode(1);
    processor.process(scene->contact, scene->active, scene->forces, 0.0);
  }
  EXPECT_GT(without.forces[0][kBase].linear().mag(), 0.0);
  for (unsigned int body = 0; body < 2; ++body)
    expectSameBits(withRecord.forces[body][kBase], without.forces[body][kBase]);
}

/// A contact added to a link's description as first written: the
/// description copied, summed into and stored back.
void previousAddition(OxExternalForceDescription& stored, OxGeneralForce const& W, OxVector const& point) {
  OxExternalForceDescription description(stored);
  double const weight = W.linear().mag();
  if (description.valid()) {
    description.setExternalLinkForce(description.externalLinkForce() + W);
    double const total = description.applicationWeight() + weight;
    if (total > 0.0)
      description.setForceApplicationPoint(
          (description.forceApplicationPoint() * description.applicationWeight() + point * weight) / total);
    description.setApplicationWeight(total);
  } else {
    description.setExternalLinkForce(W);
    description.setForceApplicationPoint(point);
    description.setApplicationWeight(weight);
    description.setValid(true);
  }
  stored = description;
}

TEST(OxMassSpringContact, DescriptionsOfSeveralContactsKeepTheirBits) {
  // One to three contacts a step on each body, some without force, by a
  // processor that served the steps before: each description must hold the
  // bits of the copy-and-store formulation.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  Processor const served = withFriction(true, true);
  for (int step = 0; step < 120; ++step) {
    SCOPED_TRACE(step);
    // A box at rest gets no friction: apart, its contacts carry no force.
    double const speed = step % 3 == 0 ? 0.0 : 0.3;
    BoxOnPlane scene(0.002, OxVector(speed * unit(random), 0.0, speed * unit(random)));
    OxExternalForceDescription expected[2];
    unsigned int const contacts = 1 + random() % 3;
    for (unsigned int c = 0; c < contacts; ++c) {
      OxCollisionDescriptor contact = scene.contact;
      contact.setSeparationDistance(0.003 * unit(random));
      contact.setClosestPointIndex1(random() % 8);
      contact.setClosestPointIndex2(random() % 8);
      Ox::PrintCapture quiet;
      served.process(contact, scene.active, scene.forces, 0.0);
      unsigned int const index[2] = {contact.closestPointIndex1(), contact.closestPointIndex2()};
      for (unsigned int b = 0; b < 2; ++b) {
        OxVector const point = scene.link(b).shapeByIndex(0)->physicalExtent()->point(index[b]);
        previousAddition(expected[b], scene.events(b).back().linkCollisionForce(), point);
        OxExternalForceDescription const& d = scene.description(b);
        expectSameBits(d.externalLinkForce(), expected[b].externalLinkForce());
        EXPECT_EQ(d.forceApplicationPoint().x, expected[b].forceApplicationPoint().x);
        EXPECT_EQ(d.forceApplicationPoint().y, expected[b].forceApplicationPoint().y);
        EXPECT_EQ(d.forceApplicationPoint().z, expected[b].forceApplicationPoint().z);
        EXPECT_EQ(d.applicationWeight(), expected[b].applicationWeight());
        EXPECT_EQ(d.valid(), expected[b].valid());
      }
    }
  }
}

TEST(OxMassSpringContact, TestObjectHoldsTheFrictionSample) {
  Processor const sample = Processor::testObject();
  ASSERT_NE(sample.dissipativeForceProcessor(), nullptr);
  EXPECT_TRUE(sample.dissipativeForceProcessorContainer() ==
              OxDissipativeForceProcessorContainer::testObject());
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, Processor::classToken()));
  Processor back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;
  EXPECT_FALSE(back == Processor());
}

}  // namespace

namespace {

TEST(OxMassSpringContact, ADetectedContactPushesTheBoxOutOfTheSlab) {
  // The contact as the link collision check finds it, for either link first:
  // the box is pushed up, the slab down, equal and opposite.
  for (bool boxFirst : {true, false}) {
    SCOPED_TRACE(boxFirst ? "box first" : "slab first");
    BoxOnPlane scene(0.001, OxVector(), false, false);
    scene.active.shapeProximityState().resizeDatabaseToSystem(scene.system);
    OxManipulatorLink const& box = scene.link(0);
    OxManipulatorLink const& slab = scene.link(1);
    OxManipulatorStateCacheKey const kBox(0), kSlab(1);
    OxXmlVectorType<OxCollisionDescriptor> descriptors;
    unsigned int count = 0;
    bool const found =
        boxFirst
            ? box.checkIntersect(slab, kBox, kSlab, scene.system, scene.active, 0u, 0.0, descriptors, count)
            : slab.checkIntersect(box, kSlab, kBox, scene.system, scene.active, 0u, 0.0, descriptors, count);
    ASSERT_TRUE(found);
    ASSERT_EQ(count, 1u);
    EXPECT_NEAR(descriptors[0].separationDistance(), -0.001, 1e-9);
    Processor processor;
    processor.setTorsionalRepulsionContributionFactor(0.0);
    processor.process(descriptors[0], scene.active, scene.forces, 0.0);
    OxGeneralForce const onBox = scene.inSystem(0);
    // k = 5000 on the detected depth 0.001.
    EXPECT_NEAR(onBox.linear().y, 5.0, 1e-6);
    EXPECT_NEAR(onBox.linear().x, 0.0, 1e-6);
    EXPECT_NEAR(onBox.linear().z, 0.0, 1e-6);
    expectOpposite(scene);
  }
}

}  // namespace
