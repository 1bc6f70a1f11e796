// The box tree: the worked build, query soundness against brute force over
// seeded random boxes, deep copies, and the empty XML forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "geometry/convex/oxBbTreeHeuristic.h"
#include "geometry/convex/oxBoxTree.h"
#include "geometry/oxGeomTokens.h"

namespace {

using Box = OxAxisAlignedBoundingBox;
using Boxes = OxXmlVectorType<OxAxisAlignedBoundingBox>;
using Ids = OxBoxTreeNode::IdPairVector;

// Cube i spans x from 2i to 2i + 1, y and z from 0 to 1.
void eightCubes(Boxes& boxes, Ids& ids) {
  for (unsigned i = 0; i < 8; ++i) {
    boxes.pushBack(Box(2.0 * i, 2.0 * i + 1, 0, 1, 0, 1));
    ids.push_back({i, 10 * i});
  }
}

unsigned leafCount(OxBoxTreeNode const& n) {
  if (n.isLeaf()) return 1;
  return leafCount(*n.firstChild()) + leafCount(*n.secondChild());
}

bool sameTree(OxBoxTreeNode const& a, OxBoxTreeNode const& b) {
  if (a.box() != b.box() || a.identifiers() != b.identifiers() || a.isLeaf() != b.isLeaf()) return false;
  if (a.isLeaf()) return b.secondChild() == nullptr;
  return sameTree(*a.firstChild(), *b.firstChild()) && sameTree(*a.secondChild(), *b.secondChild());
}

}  // namespace

TEST(OxBoxTree, HeuristicDefaultsCopyAndEmptyXml) {
  OxBBTreeHeuristic h;
  EXPECT_EQ(h.maxTreeDepth().value(), 8u);
  EXPECT_EQ(h.minPrimitiveCount().value(), 1u);
  EXPECT_EQ(h.targetPrimitiveCount().value(), 5u);
  EXPECT_EQ(h.minimumError(), 0.001);
  OxBBTreeHeuristic other;
  other.setMaxTreeDepth(3);
  other.setMinPrimitiveCount(2);
  other.setTargetPrimitiveCount(7);
  other.setMinimumError(0.5);
  EXPECT_NE(h, other);
  OxBBTreeHeuristic copy(other);
  EXPECT_EQ(copy, other);
  h = other;
  EXPECT_EQ(h, other);
  EXPECT_FALSE(h.equality(nullptr));
  Box const box;
  EXPECT_FALSE(h.equality(&box));

  // Nothing is written, and reading keeps the values.
  std::string buffer;
  ASSERT_TRUE(other.writeToBuffer(buffer, OxGeom::OxBoxTreeToken));
  EXPECT_EQ(buffer.find("maxTreeDepth"), std::string::npos);
  OxBBTreeHeuristic read;
  read.setMaxTreeDepth(4);
  read.readFromBuffer(buffer);
  EXPECT_EQ(read.maxTreeDepth().value(), 4u);
}

TEST(OxBoxTree, EightCubesSplitByTheMeanAndQueryOneCube) {
  Boxes boxes;
  Ids ids;
  eightCubes(boxes, ids);
  OxBoxTreeNode const root(boxes, ids, 0, OxBBTreeHeuristic());
  EXPECT_EQ(root.box(), Box(0, 15, 0, 1, 0, 1));
  EXPECT_EQ(root.identifiers(), ids);
  ASSERT_FALSE(root.isLeaf());
  // The mean of the midpoints is x = 7.5: cubes 0 to 3 lie below it and go
  // to the second child.
  Ids const low(ids.begin(), ids.begin() + 4), high(ids.begin() + 4, ids.end());
  EXPECT_EQ(root.secondChild()->identifiers(), low);
  EXPECT_EQ(root.firstChild()->identifiers(), high);
  EXPECT_EQ(leafCount(root), 8u);
  EXPECT_EQ(root.secondChild()->secondChild()->secondChild()->identifiers(), Ids(1, ids[0]));

  EXPECT_EQ(root.checkForCollisions(Box(0.2, 0.8, 0.2, 0.8, 0.2, 0.8)), Ids(1, ids[0]));
  // Touching a face counts.
  EXPECT_EQ(root.checkForCollisions(Box(15, 16, 0, 1, 0, 1)), Ids(1, ids[7]));
  // A box meeting both children of the root gets every identifier.
  EXPECT_EQ(root.checkForCollisions(Box(6.5, 8.5, 0, 1, 0, 1)), ids);
  EXPECT_TRUE(root.checkForCollisions(Box(0, 15, 3, 4, 0, 1)).empty());
  // Between two cubes: the node meets, neither child does.
  EXPECT_TRUE(root.checkForCollisions(Box(1.2, 1.8, 0, 1, 0, 1)).empty());
}

TEST(OxBoxTree, LeavesAndChains) {
  Boxes boxes;
  Ids ids;
  eightCubes(boxes, ids);
  struct Case {
    char const* name;
    unsigned depth;
    unsigned count;
  } const cases[] = {{"at the maximum depth", 8, 8}, {"beyond it", 12, 8}, {"one box", 0, 1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes some;
    for (unsigned i = 0; i < c.count; ++i) some.pushBack(boxes[i]);
    Ids someIds(ids.begin(), ids.begin() + c.count);
    OxBoxTreeNode const node(some, someIds, c.depth, OxBBTreeHeuristic());
    EXPECT_TRUE(node.isLeaf());
    EXPECT_EQ(node.secondChild(), nullptr);
    EXPECT_EQ(node.identifiers(), someIds);
  }

  // Two boxes with one midpoint: the second child is an empty leaf at every
  // level, down to the maximum depth.
  Boxes same;
  same.pushBack(Box(4, 6, 4, 6, 4, 6));
  same.pushBack(Box(3, 7, 4, 6, 4, 6));
  OxBoxTreeNode const chain(same, Ids{{1, 1}, {2, 2}}, 0, OxBBTreeHeuristic());
  OxBoxTreeNode const* n = &chain;
  unsigned depth = 0;
  while (!n->isLeaf()) {
    EXPECT_TRUE(n->secondChild()->isLeaf());
    EXPECT_TRUE(n->secondChild()->identifiers().empty());
    EXPECT_EQ(n->secondChild()->box(), Box());
    n = n->firstChild();
    ++depth;
  }
  EXPECT_EQ(depth, 8u);
  EXPECT_EQ(n->identifiers().size(), 2u);
  // The empty leaves' zero boxes hold the origin, but the root's box does not.
  EXPECT_TRUE(chain.checkForCollisions(Box(-1, 1, -1, 1, -1, 1)).empty());
  EXPECT_EQ(chain.checkForCollisions(Box(5, 5, 5, 5, 5, 5)).size(), 2u);
}

TEST(OxBoxTree, QueriesHoldEveryBoxTheyMeetAgainstBruteForce) {
  std::mt19937 rng(27);
  std::uniform_real_distribution<double> at(-10, 10), size(0.05, 2);
  for (unsigned trial = 0; trial < 20; ++trial) {
    Boxes boxes;
    Ids ids;
    unsigned const n = 1 + trial * 7;
    for (unsigned i = 0; i < n; ++i) {
      double const x = at(rng), y = at(rng), z = at(rng);
      boxes.pushBack(Box(x, x + size(rng), y, y + size(rng), z, z + size(rng)));
      ids.push_back({i, trial});
    }
    OxBoxTreeNode const tree(boxes, ids, trial % 4, OxBBTreeHeuristic());
    for (unsigned q = 0; q < 50; ++q) {
      double const x = at(rng), y = at(rng), z = at(rng), s = 3 * size(rng);
      Box const query(x, x + s, y, y + s, z, z + s);
      Ids const& found = tree.checkForCollisions(query);
      std::set<OxBoxTreeNode::IdPair> const got(found.begin(), found.end());
      EXPECT_EQ(got.size(), found.size()) << "no pair twice";
      for (unsigned i = 0; i < n; ++i)
        if (boxes[i].testIntersection(query)) {
          EXPECT_EQ(got.count(ids[i]), 1u) << "trial " << trial << " box " << i;
        }
    }
  }
}

TEST(OxBoxTree, CopiesAndAssignmentsCarryTheTree) {
  Boxes boxes;
  Ids ids;
  eightCubes(boxes, ids);
  OxBoxTreeNode target;
  {
    // The environment tree is built into a local node and then assigned.
    OxBoxTreeNode const local(boxes, ids, 3, OxBBTreeHeuristic());
    target = local;
    EXPECT_TRUE(sameTree(target, local));
    OxBoxTreeNode const copy(local);
    EXPECT_TRUE(sameTree(copy, local));
    std::unique_ptr<OxXmlObject> cloned(local.clone());
    EXPECT_TRUE(sameTree(*static_cast<OxBoxTreeNode const*>(cloned.get()), local));
  }
  EXPECT_EQ(target.checkForCollisions(Box(0.2, 0.8, 0.2, 0.8, 0.2, 0.8)), Ids(1, ids[0]));
  // Assigning a subtree of itself keeps the subtree's content.
  target = *target.firstChild();
  EXPECT_EQ(target.identifiers(), Ids(ids.begin() + 4, ids.end()));
  auto const& sameTarget = target;
  target = sameTarget;
  EXPECT_EQ(target.identifiers().size(), 4u);
  target = OxBoxTreeNode();
  EXPECT_TRUE(target.isLeaf());
  EXPECT_TRUE(target.identifiers().empty());
}

TEST(OxBoxTree, NodesCompareByXmlStateAndWriteNoMembers) {
  Boxes boxes;
  Ids ids;
  eightCubes(boxes, ids);
  OxBoxTreeNode const built(boxes, ids, 0, OxBBTreeHeuristic());
  EXPECT_TRUE(built == OxBoxTreeNode());
  EXPECT_FALSE(built.equality(nullptr));
  EXPECT_FALSE(built.equality(&boxes[0]));
  EXPECT_EQ(built.token(), OxGeom::OxBoxTreeToken);
  std::string buffer;
  ASSERT_TRUE(built.writeToBuffer(buffer, OxBoxTreeNode::classToken()));
  EXPECT_NE(buffer.find("boxTree"), std::string::npos);
  EXPECT_EQ(buffer.find("abbMinExtent"), std::string::npos);
  OxBoxTreeNode read(boxes, ids, 0, OxBBTreeHeuristic());
  read.readFromBuffer(buffer);
  EXPECT_TRUE(sameTree(read, built));
}
