#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShape.h"
#include "tests/geometry/oxTestShapes.h"

using oxtest::TestBall;
using oxtest::TestBlock;

namespace {

/// A ball with two bounding volumes below it: ball -> block -> ball.
TestBall chainOfThree() {
  TestBall shape(OxVector(0, 0, 0), 1.0);
  shape.addExplicitBoundingVolume(TestBlock(OxVector(0, 0, 0), OxVector(1, 1, 1)));
  shape.addExplicitBoundingVolume(TestBall(OxVector(0, 0, 0), 2.0));
  return shape;
}

TEST(OxShape, EqualityComparesMembersButNotTheChain) {
  TestBall a, b;
  EXPECT_EQ(a, b);
  b.setBVHLevel(4);
  b.addExplicitBoundingVolume(TestBlock());
  EXPECT_EQ(a, b);

  struct Case {
    char const* name;
    void (*change)(TestBall&);
  };
  Case const cases[] = {
      {"proximityDatabaseIndex",
       [](TestBall& s) {
         unsigned int next = 5;
         std::map<std::string, OxShape const*> ids;
         std::vector<OxShape*> shapes;
         s.setIndexAndBackPointer(next, nullptr, ids, shapes);
       }},
      {"supportPointID", [](TestBall& s) { s.setSupportPointID(2); }},
      {"detailLevel", [](TestBall& s) { s.setDetailLevel(4); }},
      {"identifier", [](TestBall& s) { s.setIdentifier("x"); }},
      {"surface", [](TestBall& s) { s.setSurfaceProperty("x"); }},
      {"deformable", [](TestBall& s) { s.setDeformable(true); }},
      {"canDeform", [](TestBall& s) { s.setCanDeform(true); }},
      {"useAABB", [](TestBall& s) { s.setUseAABB(true); }},
      {"bypassDynamics", [](TestBall& s) { s.setBypassDynamics(true); }},
      {"surfaces", [](TestBall& s) { s.surfaces().add(std::string("red"), OxDataMap::redColor()); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TestBall changed;
    c.change(changed);
    EXPECT_NE(a, changed);
  }
}

TEST(OxShape, FidelityChainWalks) {
  TestBall shape = chainOfThree();
  OxShape const* first = shape.lowerFidelityRepresentation();
  ASSERT_NE(first, nullptr);
  OxShape const* second = first->lowerFidelityRepresentation();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->lowerFidelityRepresentation(), nullptr);
  EXPECT_EQ(first->higherFidelityRepresentation(), &shape);
  EXPECT_EQ(second->higherFidelityRepresentation(), first);
  EXPECT_EQ(first->surfaceProperty(), "Bounding");
  EXPECT_EQ(first->surfaces().size(), 1u);
  OxDataMap const* bounding = nullptr;
  EXPECT_TRUE(first->lookup("Bounding", bounding));
  ASSERT_NE(bounding, nullptr);
  EXPECT_EQ(*bounding, OxDataMap::boundingColor());

  EXPECT_EQ(shape.lowestFidelityNotToExceed(0), &shape);
  EXPECT_EQ(shape.lowestFidelityNotToExceed(1), first);
  EXPECT_EQ(shape.lowestFidelityNotToExceed(2), second);
  EXPECT_EQ(shape.lowestFidelityNotToExceed(5), second);

  struct Case {
    unsigned int level;
    OxShape const* expected;
  };
  for (Case const c : {Case{0, first}, Case{1, first}, Case{2, second}, Case{3, nullptr}, Case{5, nullptr}}) {
    SCOPED_TRACE(c.level);
    std::vector<OxShape const*> list;
    shape.boundingVolumes(list, c.level);
    if (c.expected) {
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0], c.expected);
    } else {
      EXPECT_TRUE(list.empty());
    }
  }

  shape.deleteBoundingVolumes();
  EXPECT_EQ(shape.lowerFidelityRepresentation(), nullptr);
}

TEST(OxShape, LevelsAndNumberingFollowTheChain) {
  TestBall shape = chainOfThree();
  unsigned int level = 0;
  shape.mapBVHLevel(level);
  EXPECT_EQ(level, 3u);
  EXPECT_EQ(shape.bvhLevel(), 0u);
  EXPECT_EQ(shape.lowerFidelityRepresentation()->bvhLevel(), 1u);
  EXPECT_EQ(shape.lowerFidelityRepresentation()->lowerFidelityRepresentation()->bvhLevel(), 2u);

  unsigned int next = 0;
  OxShape::ShapeByIdentifierMap ids;
  std::vector<OxShape*> shapes;
  shape.setIndexAndBackPointer(next, nullptr, ids, shapes);
  EXPECT_EQ(next, 3u);
  ASSERT_EQ(shapes.size(), 3u);
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(shapes[i]->proximityDatabaseIndex(), i);
  EXPECT_EQ(shapes[0], &shape);
  EXPECT_EQ(shapes[1], shape.lowerFidelityRepresentation());
  // Every shape without an identifier shares the key "": the last one wins.
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[""], shapes[2]);

  TestBall a, b;
  a.setIdentifier("same");
  b.setIdentifier("same");
  a.setIndexAndBackPointer(next, nullptr, ids, shapes);
  b.setIndexAndBackPointer(next, nullptr, ids, shapes);
  EXPECT_EQ(ids["same"], &b);
  EXPECT_EQ(next, 5u);
}

TEST(OxShape, CopiesAndAssignmentsOwnTheirChain) {
  TestBall source = chainOfThree();
  TestBall copy(source);
  ASSERT_NE(copy.lowerFidelityRepresentation(), nullptr);
  EXPECT_NE(copy.lowerFidelityRepresentation(), source.lowerFidelityRepresentation());
  EXPECT_EQ(copy.lowerFidelityRepresentation()->higherFidelityRepresentation(), &copy);
  EXPECT_EQ(copy.higherFidelityRepresentation(), nullptr);
  EXPECT_TRUE(copy.lowerFidelityRepresentation()->equality(source.lowerFidelityRepresentation()));
  ASSERT_NE(copy.lowerFidelityRepresentation()->lowerFidelityRepresentation(), nullptr);

  TestBall target;
  target.addExplicitBoundingVolume(TestBlock(OxVector(5, 5, 5), OxVector(1, 2, 3)));
  target.setBVHLevel(7);
  target = source;
  EXPECT_EQ(target.bvhLevel(), 7u);
  ASSERT_NE(target.lowerFidelityRepresentation(), nullptr);
  EXPECT_EQ(target.lowerFidelityRepresentation()->higherFidelityRepresentation(), &target);
  EXPECT_TRUE(target.lowerFidelityRepresentation()->equality(source.lowerFidelityRepresentation()));

  target = target;
  EXPECT_NE(target.lowerFidelityRepresentation(), nullptr);
}

TEST(OxShape, TransformationPassesDownTheChain) {
  TestBall shape = chainOfThree();
  OxCoordinateSystemTransformation const xf(OxVector(1, 2, 3));
  shape.transformBy(xf);
  EXPECT_EQ(shape.centre(), OxVector(1, 2, 3));
  auto const* block = dynamic_cast<TestBlock const*>(shape.lowerFidelityRepresentation());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->centre(), OxVector(1, 2, 3));
  auto const* ball = dynamic_cast<TestBall const*>(block->lowerFidelityRepresentation());
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->centre(), OxVector(1, 2, 3));
}

TEST(OxShape, SurfacesGetADefaultOnlyWhenReadConst) {
  TestBall shape;
  EXPECT_EQ(shape.surfaces().size(), 0u);
  TestBall const& constShape = shape;
  ASSERT_EQ(constShape.surfaces().size(), 1u);
  OxDataMap const* properties = nullptr;
  EXPECT_TRUE(shape.lookup("default", properties));
  EXPECT_EQ(*properties, OxDataMap::defaultManipColor());

  EXPECT_FALSE(shape.setSurfaceProperties("missing", OxDataMap::redColor()));
  EXPECT_FALSE(shape.lookup("missing", properties));
  EXPECT_EQ(properties, nullptr);
  EXPECT_TRUE(shape.setSurfaceProperties("default", OxDataMap::redColor()));
  EXPECT_TRUE(shape.lookup("default", properties));
  EXPECT_EQ(*properties, OxDataMap::redColor());
  EXPECT_EQ(shape.surfaces().size(), 1u);

  shape.setSurfaceProperty("default");
  EXPECT_EQ(shape.impactedSurface(17), "default");
}

TEST(OxShape, PlainShapeHasNoChildren) {
  TestBall shape;
  EXPECT_TRUE(shape.children().empty());
  EXPECT_EQ(shape.numberOfShapes(), 1u);
}

}  // namespace
