// Every pair of a half space, a cylinder or a cone with every primitive kind
// and a convex mesh is answered through the shape framework's dispatcher, in
// both orders: a distance that is no failure value, witness points on the
// two shapes, the intersection test, the collision list with penetration;
// separated convex pairs agree with GJK on the two solids, and half-space
// pairs with the least boundary height of the other's surface samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxTestShapes.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

struct Kind {
  char const* name;
  std::function<OxShape*()> make;
};

// Every kind holds its frame's origin well inside and lies within 1.5 of it.
std::vector<Kind> const& kinds() {
  static std::vector<Kind> const all = {
      {"sphere", [] { return new OxSphere(OxVector(0.1, 0, 0), 0.8, 5); }},
      {"capsule",
       [] {
         auto* c = new OxCapsule(OxLineSegment(OxVector(-0.5, 0, 0), OxVector(0.5, 0.2, 0)), 0.4);
         c->setDetailLevel(5);
         return c;
       }},
      {"ellipsoid",
       [] {
         auto* e = new OxEllipsoid(0.5, 0.7, 0.9);
         e->setDetailLevel(5);
         return e;
       }},
      {"tetrahedron",
       [] {
         return new OxTetrahedron(OxVector(-0.5, -0.5, -0.5), OxVector(1, -0.4, -0.3),
                                  OxVector(-0.3, 1, -0.2), OxVector(-0.2, -0.3, 1));
       }},
      {"box", [] { return new OxBox(Csx(OxVector(0.1, 0, 0)), OxVector(0.6, 0.4, 0.8)); }},
      {"lozenge",
       [] {
         OxRectangle r;
         r.setFromPoints(OxVector(-0.5, -0.4, 0), OxVector(0.6, -0.4, 0), OxVector(-0.5, 0.5, 0.1));
         auto* l = new OxLozenge(r, 0.3);
         l->setDetailLevel(5);
         return l;
       }},
      {"convex mesh",
       [] {
         auto* m = new OxPolyPhysicalExtent(OxPolyPhysicalExtent::testBox(1, 2, 1, "steel"));
         m->setIsConvex(true);
         return m;
       }},
      {"half space", [] { return new OxHalfSpace(OxVector(0, 0, 0), OxVector(0, 0, 1)); }},
      {"cylinder",
       [] {
         auto* c = new OxCylinder(OxLineSegment(OxVector(0, 0, -0.6), OxVector(0.2, 0, 0.6)), 0.5);
         c->setDetailLevel(8);
         return c;
       }},
      {"cone",
       [] {
         auto* c = new OxCone(OxLineSegment(OxVector(0, 0, -0.6), OxVector(0, 0.2, 0.6)), 0.7, 0.2);
         c->setDetailLevel(8);
         return c;
       }},
  };
  return all;
}

bool isNew(OxShape const& s) {
  return s.type() == OxShape::OxHalfSpaceType || s.type() == OxShape::OxCylinderType ||
         s.type() == OxShape::OxConeType;
}

// Kinds whose pair distance is 0 in contact rather than minus a depth.
bool flatAtContact(OxShape const& a, OxShape const& b) {
  auto flat = [](OxShape const& s) {
    return s.type() == OxShape::OxTetrahedronType || s.type() == OxShape::OxBoxType ||
           s.type() == OxShape::OxLozengeType;
  };
  return (a.type() == OxShape::OxHalfSpaceType && flat(b)) ||
         (b.type() == OxShape::OxHalfSpaceType && flat(a));
}

// A placement of b in a's frame: apart or overlapping. With a half space
// the other is put above or onto its boundary.
Csx placement(OxShape const& a, OxShape const& b, bool apart, std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  OxOrientation const q(u(gen), u(gen), u(gen), u(gen));
  OxVector const sideways(u(gen), u(gen), u(gen));
  double const gap = apart ? 4.0 : 0.0;
  if (a.type() == OxShape::OxHalfSpaceType) return Csx(OxVector(3.0 * sideways.x, 3.0 * sideways.y, gap), q);
  Csx placed(OxVector(), q);
  if (b.type() == OxShape::OxHalfSpaceType) {
    // a's origin at the height gap above b's boundary.
    OxVector const up = q * OxVector(0, 0, 1);
    OxVector const along = (sideways - up * sideways.dot(up)) * 3.0;
    placed.setTranslation(along - up * gap);
    return placed;
  }
  placed.setTranslation(apart ? sideways.unitVector() * 4.0 : sideways * 0.1);
  return placed;
}

// The least height of b's surface samples above a's boundary (a a half
// space), or of a's above b's.
double sampledHeight(OxShape const& a, OxShape const& b, Csx const& xf) {
  bool const aIsFloor = a.type() == OxShape::OxHalfSpaceType;
  OxHalfSpace const& floor = static_cast<OxHalfSpace const&>(aIsFloor ? a : b);
  OxShape const& other = aIsFloor ? b : a;
  Csx const toFloor = aIsFloor ? xf : xf.inverse();
  OxXmlVectorVector const& points = other.physicalExtent()->points();
  double best = 1e300;
  for (unsigned int i = 0; i < points.size(); ++i)
    best = std::min(best, floor.normal().dot(toFloor * points[i] - floor.basePoint()));
  return best;
}

}  // namespace

TEST(OxPrimitivePairs, EveryPairWithTheNewKindsIsAnswered) {
  Ox::PrintCapture quiet;
  std::mt19937 gen(2024);
  OxLinkStateCacheKey const link1(1, 0), link2(0, 0);
  std::vector<std::unique_ptr<OxShape>> shapes;
  for (Kind const& k : kinds()) shapes.emplace_back(k.make());
  int answered = 0;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    for (std::size_t j = 0; j < shapes.size(); ++j) {
      OxShape const& a = *shapes[i];
      OxShape const& b = *shapes[j];
      if (!isNew(a) && !isNew(b)) continue;
      bool const floors = a.type() == OxShape::OxHalfSpaceType && b.type() == OxShape::OxHalfSpaceType;
      for (int trial = 0; trial < 10; ++trial) {
        bool const apart = trial % 2 == 0;
        SCOPED_TRACE(std::string(kinds()[i].name) + " - " + kinds()[j].name +
                     (apart ? " apart " : " overlapping ") + std::to_string(trial));
        Csx const xf = floors ? Csx(OxVector(0, 0, apart ? 3.0 : -3.0), OxOrientation(0, 1, 0, 0))
                              : placement(a, b, apart, gen);
        // Distance only, with witnesses, and with the collision list.
        oxtest::TestProximityState state(2, 2, 3);
        double d = -1, dw = -1, dc = -1;
        OxVector w1, w2;
        ASSERT_TRUE(a.distanceAndWitnessPointsQuery(b, link1, link2, xf, true, state, true, d, w1, w2,
                                                    nullptr, nullptr));
        oxtest::TestProximityState state2(2, 2, 3);
        ASSERT_TRUE(a.distanceAndWitnessPointsQuery(b, link1, link2, xf, true, state2, false, dw, w1, w2,
                                                    nullptr, nullptr));
        oxtest::TestProximityState state3(2, 2, 3);
        OxShape::ShapeKeyPairList pairs;
        std::vector<bool> flags;
        OxVector c1, c2;
        bool const listed = a.distanceAndWitnessPointsQuery(b, link1, link2, xf, true, state3, false, dc, c1,
                                                            c2, &pairs, &flags);
        ++answered;
        EXPECT_LT(d, OxShape::failedDistance());
        EXPECT_LT(dw, OxShape::failedDistance());
        EXPECT_EQ(apart, d > 0.0) << d;
        EXPECT_EQ(apart, dw > 0.0) << dw;
        // Apart, the closed forms and GJK measure the same gap; in overlap
        // a closed form's depth need not be the polytope's.
        if (apart) {
          EXPECT_NEAR(d, dw, 1e-6);
        }
        // The shape of the higher type computes the intersection test.
        OxShape const& high = a.type() >= b.type() ? a : b;
        OxShape const& low = a.type() >= b.type() ? b : a;
        Csx const lowInHigh = a.type() >= b.type() ? xf : xf.inverse();
        {
          OxShapeProximityDescriptor descriptor;
          oxtest::TestProximityState scratch(1, 1, 2);
          EXPECT_EQ(high.checkIntersect(low, lowInHigh, descriptor, scratch, nullptr), !apart);
        }
        if (apart) {
          EXPECT_TRUE(listed);
          EXPECT_TRUE(pairs.empty());
          // Witnesses: each on its own shape, as far apart as the distance.
          if (!floors) {
            EXPECT_NEAR((w1 - xf * w2).mag(), dw, 1e-6);
          }
          if (floors) {
            EXPECT_DOUBLE_EQ(d, 3.0);
          } else if (a.type() == OxShape::OxHalfSpaceType || b.type() == OxShape::OxHalfSpaceType) {
            double const sampled = sampledHeight(a, b, xf);
            EXPECT_LE(d, sampled + 1e-9);
            EXPECT_GE(d, sampled - 0.01);
          } else {
            OxGJK gjk;
            double g = 0;
            OxVector ga, gb;
            ASSERT_TRUE(gjk.distance(a, b, Csx(), xf, false, ga, gb, g, nullptr));
            EXPECT_NEAR(d, g, 1e-6);
          }
        } else {
          // Overlapping: listed with a penetration, negative unless the
          // flat-faced kinds meet a floor.
          EXPECT_TRUE(listed);
          if (flatAtContact(a, b) || floors) {
            EXPECT_LE(dc, 0.0);
          } else {
            EXPECT_LT(dc, 0.0);
            ASSERT_EQ(pairs.size(), 1u);
          }
        }
      }
    }
  }
  EXPECT_EQ(answered, 10 * (10 * 10 - 7 * 7));
}

// In a collision query the penetration comes from the shape of the higher
// type, which holds the closed form, whichever shape the query starts from;
// its witnesses go back to the pair's own order.
TEST(OxPrimitivePairs, PenetrationComesFromTheHigherType) {
  OxSphere const ball(OxVector(), 0.3, 3);
  OxCylinder const cylinder(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 2)), 1.0);
  // The ball 1.2 from the axis at mid height: 0.1 deep.
  Csx const ballInCylinder(OxVector(1.2, 0, 1));
  OxLinkStateCacheKey const link1(1, 0), link2(0, 0);
  struct Case {
    char const* name;
    OxShape const* first;
    OxShape const* second;
    Csx xf;
  };
  for (Case const& c : {Case{"ball first", &ball, &cylinder, ballInCylinder.inverse()},
                        Case{"cylinder first", &cylinder, &ball, ballInCylinder}}) {
    SCOPED_TRACE(c.name);
    oxtest::TestProximityState state(2, 2, 3);
    OxShape::ShapeKeyPairList pairs;
    std::vector<bool> flags;
    double d = 0;
    OxVector w1, w2;
    ASSERT_TRUE(c.first->distanceAndWitnessPointsQuery(*c.second, link1, link2, c.xf, true, state, false, d,
                                                       w1, w2, &pairs, &flags));
    EXPECT_NEAR(d, -0.1, 1e-12);
    ASSERT_EQ(pairs.size(), 1u);
    OxShapeStateCacheKey k1(link1), k2(link2);
    k1.setShapeID(c.first->proximityDatabaseIndex());
    k2.setShapeID(c.second->proximityDatabaseIndex());
    OxShapeProximityData const* record = state.getProximityData(k1, k2);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->getPenetrationPointShape1Primary(0), nullptr);
    OxVector const onFirst = *record->getPenetrationPointShape1Primary(0);
    OxVector const onSecond = *record->getPenetrationPointShape2Primary(0);
    // Each witness on its own shape, in its own frame.
    EXPECT_NEAR(c.first->distanceTo(onFirst), 0.0, 1e-12);
    EXPECT_NEAR(c.second->distanceTo(onSecond), 0.0, 1e-12);
  }
}

// Pairs without a closed form go to the general penetration; its direction
// must read as the closed forms' does: unit, from the other shape towards this
// one, so from this shape's point to the other's when they overlap.
TEST(OxPrimitivePairs, GeneralPenetrationGivesTheClosedFormsDirection) {
  OxBox box;
  box.setCenter(OxVector(0, 0, 0));
  box.setExtents(OxVector(0.5, 0.5, 0.5));
  box.setAxes(OxBox::unitAxes());
  OxCylinder const cylinder(OxLineSegment(OxVector(0, 0, -1), OxVector(0, 0, 1)), 1.0);
  OxCone const cone(OxLineSegment(OxVector(0, 0, -1), OxVector(0, 0, 1)), 1.0, 0.5);
  OxLozenge const lozenge(OxRectangle(OxVector(-1, -1, 0), OxVector(2, 0, 0), OxVector(0, 2, 0)), 0.5);
  OxTetrahedron const tetrahedron(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1));
  struct Case {
    char const* name;
    OxShape const* shape;
    OxShape const* other;
  };
  OxOrientation const turn(0.9, 0.1, 0.3, -0.2);
  for (Case const& c : {Case{"cylinder-box", &cylinder, &box}, Case{"cone-box", &cone, &box},
                        Case{"lozenge-box", &lozenge, &box}, Case{"box-tetrahedron", &box, &tetrahedron}}) {
    for (double const gap : {-0.3, 0.4}) {
      SCOPED_TRACE(std::string(c.name) + (gap < 0 ? " overlapping" : " apart"));
      // The other shape placed along a slanted direction, turned.
      OxVector const along = OxVector(0.3, 0.2, 1).unitVector();
      OxCoordinateSystemTransformation const xf(along * (1.6 + gap), turn);
      OxVector p1, p2, n;
      double d = 0.0;
      c.shape->computePenetrationDistanceAndSupportPoints(*c.other, xf, p1, p2, d, n);
      EXPECT_NEAR(n.mag(), 1.0, 1e-9);
      OxVector const between = xf * p2 - p1;
      // Overlapping, from this shape's point to the other's is |d| along n;
      // apart, from the other's to this one's is d along n.
      EXPECT_TRUE(between.approxEq(n * -d, 1e-6)) << "d " << d << " n " << n.x << " " << n.y << " " << n.z;
    }
  }
}
