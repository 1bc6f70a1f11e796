#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "grasping/decisionTree/oxDecisionTreeBoxBranch.h"
#include "grasping/decisionTree/oxDecisionTreeCapsuleBranch.h"
#include "grasping/decisionTree/oxDecisionTreeConvexBranch.h"
#include "grasping/decisionTree/oxDecisionTreeSphereBranch.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeBarbell.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeBox.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeCapsule.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeFactory.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeSphere.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageIBarbellGraspingRh.h"
#include "grasping/stageOne/oxStageICapsuleGraspingRh.h"
#include "grasping/stageOne/oxStageINewSphereGraspingRh.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "tests/grasping/oxGraspScenes.h"

namespace {

using namespace OxGraspScenes;

// The axis runs from the origin to z = 1, and the rod serves both as an object and as a bounding
// volume.
OxCapsule aRod() { return rod(OxVector(0, 0, 0), OxVector(0, 0, 1), 0.05); }

// The centres are 4 apart and the radii are 1, so the balls do not touch. A ball of radius 3 about
// the origin just encloses both, since 2 + 1 = 3.
OxExtentUnion twoBalls() { return unionOf(ball(1.0, OxVector(-2, 0, 0)), ball(1.0, OxVector(2, 0, 0))); }

// The table fixes the scoring rules. An object of the branch's own kind scores 1.0, and one whose
// first bounding volume is a sphere or capsule scores 0.8 with that branch. Later volumes do not
// count: a box bounded by a rod and then a ball gives the sphere branch 0.0. The box branch gives
// nothing for a bounding box.
TEST(OxGraspingDecisionTreeBranch, ScoresTheObjectsShape) {
  struct Case {
    char const* name;
    OxStatedSystem scene;
    double sphere;
    double capsule;
    double box;
    double convex;
  };
  Case const cases[] = {
      {"a sphere", sceneOf(ball(0.05)), 1.0, 0.0, 0.0, 1.0},
      {"a box bounded by a sphere", sceneOf(boxBoundedBy(ball(0.1))), 0.8, 0.0, 1.0, 1.0},
      {"a box bounded by a capsule, then a sphere", sceneOf(boxBoundedBy(aRod(), ball(0.1))), 0.0, 0.8, 1.0,
       1.0},
      {"a bare box", sceneOf(box()), 0.0, 0.0, 1.0, 1.0},
      {"a capsule with other bounding volumes", sceneOf([] {
         // The object's own kind does not hide its bounding volume: the capsule branch gives 1.0
         // and the sphere branch still gives 0.8.
         OxCapsule c = aRod();
         c.addExplicitBoundingVolume(ball(1.0));
         return c;
       }()),
       0.8, 1.0, 0.0, 1.0},
      {"a sphere bounded by a box", sceneOf([] {
         // The bounding box earns no 0.8, so the box column stays 0.0.
         OxSphere s = ball(0.05);
         s.addExplicitBoundingVolume(box());
         return s;
       }()),
       1.0, 0.0, 0.0, 1.0},
      {"a union bounded by a sphere", sceneOf([] {
         // Neither operand has a bounding volume here, so the union's own ball counts and gives
         // 0.8.
         OxExtentUnion u = twoBalls();
         u.addExplicitBoundingVolume(ball(3.0));
         return u;
       }()),
       0.8, 0.0, 0.0, 0.0},
      {"a union bounded by a sphere, one operand bounded too", sceneOf([] {
         // The same outer ball no longer counts once an operand carries a bounding volume of its
         // own, and the sphere score falls from 0.8 to 0.0.
         OxExtentUnion u = unionOf(boxBoundedBy(ball(0.2)), box());
         u.addExplicitBoundingVolume(ball(3.0));
         return u;
       }()),
       0.0, 0.0, 0.0, 0.0},
      // Two separate operands are no convex shape; one convex operand is.
      {"a union of one sphere", sceneOf([] {
         // Only the left operand is set. The convex branch looks through to it, but the sphere
         // branch still gives 0.0 although that operand is a ball.
         OxExtentUnion u;
         u.setLeft(ball(0.05));
         return u;
       }()),
       0.0, 0.0, 0.0, 1.0},
      {"a mesh that is not convex", sceneOf([] {
         // The bounding volumes are removed first so that none of them can earn a score; what is
         // left to judge is the mesh and its convex flag.
         OxPolyPhysicalExtent mesh = OxPolyPhysicalExtent::testObject();
         mesh.deleteBoundingVolumes();
         mesh.setIsConvex(false);
         return mesh;
       }()),
       0.0, 0.0, 0.0, 0.0},
      {"no shape", sceneWithoutShape(), 0.0, 0.0, 0.0, 0.0},
  };
  // Scores are compared exactly, without a tolerance, so a branch must return the very values 0.0,
  // 0.8 and 1.0.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OxDecisionTreeSphereBranch().test(c.scene, 0), c.sphere);
    EXPECT_EQ(OxDecisionTreeCapsuleBranch().test(c.scene, 0), c.capsule);
    EXPECT_EQ(OxDecisionTreeBoxBranch().test(c.scene, 0), c.box);
    EXPECT_EQ(OxDecisionTreeConvexBranch().test(c.scene, 0), c.convex);
  }
  // The capture starts after the loop, so its text holds just the message of the call below.
  Ox::PrintCapture messages;
  // The scene has one manipulator, so 0 is the only valid index. Index 1 must give a score of 0.0
  // and one message, not an access past the end.
  EXPECT_EQ(OxDecisionTreeSphereBranch().test(sceneOf(ball(0.05)), 1), 0.0);
  EXPECT_EQ(
      messages.text(),
      "OxDecisionTreeSphereBranch::test(): object index 1 is not below the 1 manipulators and 1 position "
      "states.\n");
}

/// Which leaf a search ends at, by the calculator it installs.
template <class Calculator>
bool installs(OxGraspingDecisionTreeContainer const& tree, OxStatedSystem const& scene,
              OxGraspDescriptor const& request = fingertip()) {
  // A new module for each call keeps the result of an earlier search from satisfying the cast.
  // False can mean a failed search as well as another calculator.
  OxObjectGraspingModule module;
  if (!tree.search(request, scene, 0, scene, 0, module)) return false;
  return dynamic_cast<Calculator const*>(module.stageIGraspingContainer().element()) != nullptr;
}

// With both break points at 0.5, a score of at least 0.5 goes right. The ball scores 1.0 at the
// sphere branch and reaches the sphere leaf. The rod scores 0.0 there, goes left to the capsule
// branch, scores 1.0 and reaches the capsule leaf. The bare box scores 0.0 twice and ends at the
// barbell leaf.
TEST(OxGraspingDecisionTreeFactory, SendsEachShapeToItsLeaf) {
  OxGraspingDecisionTreeContainer const tree = OxGraspingDecisionTreeFactory::halvikHandGraspingTree();
  EXPECT_TRUE(installs<OxStageISphereGraspingRh>(tree, sceneOf(ball(0.05))));
  EXPECT_TRUE(installs<OxStageISphereGraspingRh>(tree, sceneOf(boxBoundedBy(ball(0.1)))));
  EXPECT_TRUE(installs<OxStageICapsuleGraspingRh>(tree, sceneOf(aRod())));
  // The sphere branch sees the rod first and gives 0.0; the capsule branch then gives 0.8, which
  // is above 0.5.
  EXPECT_TRUE(installs<OxStageICapsuleGraspingRh>(tree, sceneOf(boxBoundedBy(aRod(), ball(0.1)))));
  EXPECT_TRUE(installs<OxStageIBarbellGraspingRh>(tree, sceneOf(box())));
  // An object without a shape scores 0.0 at both branches, so the barbell leaf is also the
  // fallback.
  EXPECT_TRUE(installs<OxStageIBarbellGraspingRh>(tree, sceneWithoutShape()));

  // Only the exact word selects the finger-plane sphere grasp.
  struct Case {
    char const* type;
    bool newAlgorithm;
  };
  // The rows differ from the word in case, by a trailing space, or by being empty; each of those
  // must keep the ordinary sphere grasp.
  Case const cases[] = {
      {"newAlgorithm", true}, {"NewAlgorithm", false}, {"newAlgorithm ", false}, {"", false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.type);
    OxGraspDescriptor request;
    request.graspType = c.type;
    EXPECT_EQ(installs<OxStageINewSphereGraspingRh>(tree, sceneOf(ball(0.05)), request), c.newAlgorithm);
    // The cast would also accept a derived class, so this holds only while the new calculator does
    // not derive from OxStageISphereGraspingRh.
    EXPECT_EQ(installs<OxStageISphereGraspingRh>(tree, sceneOf(ball(0.05)), request), !c.newAlgorithm);
  }
  OxGraspDescriptor request;
  request.graspType = "newAlgorithm";
  OxObjectGraspingModule module;
  OxStatedSystem const scene = sceneOf(ball(0.05));
  ASSERT_TRUE(tree.search(request, scene, 0, scene, 0, module));
  OxObjectGraspingModule const leafModule = OxGraspingDecisionTreeSphere::testObject().objectGraspingModule();
  EXPECT_EQ(module.stageIIGraspingContainer(), leafModule.stageIIGraspingContainer());
  EXPECT_EQ(module.stageIIIGraspingContainer(), leafModule.stageIIIGraspingContainer());
  // A second search into the same module replaces the first.
  ASSERT_TRUE(tree.search(fingertip(), scene, 0, scene, 0, module));
  EXPECT_EQ(module, leafModule);
}

TEST(OxGraspingDecisionTreeFactory, ThreadsWriteCompareAndSearchTheTreeAtOnce) {
  // The first calls come from the threads, so that they also race for the
  // building and the first (registering) use of the shared tree.
  OxStatedSystem const scene = sceneOf(ball(0.05));
  constexpr int theThreads = 4;
  // Each thread writes only the slot of its own index, so the results need no lock. Plain bool
  // arrays matter here: neighbours in a std::vector<bool> may share a byte and would race.
  std::string texts[theThreads];
  bool equal[theThreads] = {};
  bool found[theThreads] = {};
  // The captures are references to locals of the test, which is valid because the threads are
  // joined before the test returns.
  auto use = [&](int i) {
    OxGraspingDecisionTreeContainer const& tree = OxGraspingDecisionTreeFactory::halvikHandGraspingTree();
    tree.writeToBuffer(texts[i], OxGraspingDecisionTreeContainer::classToken());
    equal[i] = tree == OxGraspingDecisionTreeFactory::halvikHandGraspingTree();
    found[i] = installs<OxStageISphereGraspingRh>(tree, scene);
  };
  std::vector<std::thread> threads;
  // The index is copied into each thread, so the loop may go on counting while the threads run.
  for (int i = 0; i < theThreads; ++i) threads.emplace_back(use, i);
  // Joining comes before any check, since it makes the threads' writes visible here.
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < theThreads; ++i) {
    SCOPED_TRACE(i);
    // This keeps the comparison with texts[0] from passing merely because every text is empty.
    EXPECT_NE(texts[i].find("<sphereBranch>"), std::string::npos);
    EXPECT_EQ(texts[i], texts[0]);
    EXPECT_TRUE(equal[i]);
    EXPECT_TRUE(found[i]);
  }
}

TEST(OxGraspingDecisionTreeFactory, WritesTheDocumentedTree) {
  std::string text;
  ASSERT_TRUE(OxGraspingDecisionTreeFactory::halvikHandGraspingTree().writeToBuffer(
      text, OxGraspingDecisionTreeContainer::classToken()));
  // Each search starts where the last match began, so the elements must appear in this order. The
  // two equal break points are told apart by the capsuleBranch element between them: the search
  // for the second starts after the first.
  std::string::size_type at = 0;
  for (char const* element :
       {"<graspingDecisionTreeContainer", "<sphereBranch>", "<breakPoint>0.5</breakPoint>", "<capsuleBranch>",
        "<breakPoint>0.5</breakPoint>", "<graspingDecisionTreeBarbell>",
        "<stageIBarbellGraspingRh xsi:nil=\"true\"/>", "<graspingDecisionTreeCapsule>",
        "<stageICapsuleGraspingRh xsi:nil=\"true\"/>", "</capsuleBranch>", "<graspingDecisionTreeSphere>",
        "<stageISphereGraspingRh xsi:nil=\"true\"/>", "</sphereBranch>"}) {
    at = text.find(element, at);
    ASSERT_NE(at, std::string::npos) << element << "\n" << text;
  }
  // The first module after the sphere branch opens must be the same one as the first after the
  // barbell leaf opens, so neither branch has written one before its children.
  EXPECT_EQ(text.find("<objectGraspingModule", text.find("<sphereBranch>")),
            text.find("<objectGraspingModule", text.find("<graspingDecisionTreeBarbell>")))
      << "branches write no module";
  OxGraspingDecisionTreeContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, OxGraspingDecisionTreeFactory::halvikHandGraspingTree());

  // The branch's module is compared although it is not written.
  OxGraspingDecisionTreeContainer changed = OxGraspingDecisionTreeFactory::halvikHandGraspingTree();
  // The branch is copied out, changed and set again, which leaves the factory's tree as it was.
  OxDecisionTreeSphereBranch top = *dynamic_cast<OxDecisionTreeSphereBranch const*>(changed.topElement());
  top.setObjectGraspingModule(OxObjectGraspingModule::testObject());
  changed.setTopElement(top);
  ASSERT_TRUE(changed.writeToBuffer(text, OxGraspingDecisionTreeContainer::classToken()));
  ASSERT_TRUE(back.readFromBuffer(text));
  // The text carries no branch module, so the tree read back lacks the one set above and must
  // compare unequal.
  EXPECT_NE(back, changed);
}

// A score equal to the break point goes right and only a smaller one goes left. A chosen side
// without a child makes the search fail.
TEST(OxGraspingDecisionTreeBranch, TiesGoRightAndEmptyPositionsFail) {
  OxGraspingDecisionTreeBarbell const left = OxGraspingDecisionTreeBarbell::testObject();
  OxGraspingDecisionTreeCapsule const right = OxGraspingDecisionTreeCapsule::testObject();
  OxDecisionTreeBoxBranch branch;
  branch.setLeft(left);
  branch.setRight(right);
  OxGraspingDecisionTreeContainer tree;
  // The default break point 0 sends everything right.
  tree.setTopElement(branch);
  // The box branch gives the ball 0.0, which ties with the break point 0 and goes right to the
  // capsule leaf.
  EXPECT_TRUE(installs<OxStageICapsuleGraspingRh>(tree, sceneOf(ball(0.05))));
  branch.setBreakPoint(1.0);
  // The branch is set again so that the search sees the break point 1.0. The box then scores 1.0,
  // a tie, and goes right; the ball scores 0.0 and goes left.
  tree.setTopElement(branch);
  EXPECT_TRUE(installs<OxStageICapsuleGraspingRh>(tree, sceneOf(box())));
  EXPECT_TRUE(installs<OxStageIBarbellGraspingRh>(tree, sceneOf(ball(0.05))));

  // A branch holding only a right child: the left way fails, the module stays.
  OxDecisionTreeBoxBranch oneSided;
  oneSided.setRight(right);
  oneSided.setBreakPoint(1.0);
  tree.setTopElement(oneSided);
  // Starting from a filled module makes it visible if a failed search cleared or replaced
  // anything.
  OxObjectGraspingModule module = OxObjectGraspingModule::testObject();
  OxStatedSystem const scene = sceneOf(ball(0.05));
  EXPECT_FALSE(tree.search(fingertip(), scene, 0, scene, 0, module));
  EXPECT_EQ(module, OxObjectGraspingModule::testObject());
  // Written, its one child reads back as the left child.
  std::string text;
  // The text does not say which side a child was on; reading goes by order alone, so a lone right
  // child changes sides on a round trip.
  ASSERT_TRUE(tree.writeToBuffer(text, OxGraspingDecisionTreeContainer::classToken()));
  OxGraspingDecisionTreeContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  auto const* read = dynamic_cast<OxGraspingDecisionTreeBranch const*>(back.topElement());
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read->left(), nullptr);
  EXPECT_EQ(read->right(), nullptr);

  // An empty tree answers false and leaves the module alone.
  EXPECT_FALSE(OxGraspingDecisionTreeContainer().search(fingertip(), scene, 0, scene, 0, module));
  EXPECT_EQ(module, OxObjectGraspingModule::testObject());
}

// The first child becomes the left one, and each later child replaces the right one. Of box,
// sphere and capsule, the box ends up left and the capsule right, while the sphere is dropped.
TEST(OxGraspingDecisionTreeBranch, ReadsChildrenInOrder) {
  std::string const ns = OxGrasping::OxGraspingNamespace;
  auto document = [&ns](std::string const& children) {
    return "<graspingDecisionTreeContainer xmlns=\"" + ns + "\"><boxBranch><breakPoint>0.25</breakPoint>" +
           children + "</boxBranch></graspingDecisionTreeContainer>";
  };
  struct Case {
    char const* name;
    std::string children;
    char const* left;
    char const* right;
  };
  // In the second row the sphere branch is already on the right when the unknown element arrives,
  // and it must not stay there.
  Case const cases[] = {
      {"three children",
       "<graspingDecisionTreeBox/><graspingDecisionTreeSphere/><graspingDecisionTreeCapsule/>",
       "graspingDecisionTreeBox", "graspingDecisionTreeCapsule"},
      {"an unknown third child empties the right", "<graspingDecisionTreeBox/><sphereBranch/><unknownLeaf/>",
       "graspingDecisionTreeBox", nullptr},
      {"nested branches", "<sphereBranch><graspingDecisionTreeBox/></sphereBranch>", "sphereBranch", nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture messages;
    OxGraspingDecisionTreeContainer tree;
    tree.readFromBuffer(document(c.children));
    auto const* branch = dynamic_cast<OxGraspingDecisionTreeBranch const*>(tree.topElement());
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->breakPoint(), 0.25);
    ASSERT_NE(branch->left(), nullptr);
    EXPECT_EQ(branch->left()->token().localName(), c.left);
    // A null expected name stands for an empty right side.
    if (c.right) {
      ASSERT_NE(branch->right(), nullptr);
      EXPECT_EQ(branch->right()->token().localName(), c.right);
    } else {
      EXPECT_EQ(branch->right(), nullptr);
    }
    // Children made during reading must point to the container being read, because a nested branch
    // needs it to create children of its own.
    EXPECT_EQ(branch->left()->container(), &tree);
  }

  // Without a container a branch cannot create children.
  Ox::PrintCapture messages;
  OxDecisionTreeBoxBranch alone;
  alone.readFromBuffer("<boxBranch xmlns=\"" + ns + "\"><graspingDecisionTreeBox/></boxBranch>");
  // The text is matched only up to the word line, so the test does not depend on the line number
  // reported.
  EXPECT_NE(messages.text().find("Bad token: graspingDecisionTreeBox on line"), std::string::npos)
      << messages.text();
  EXPECT_EQ(alone.left(), nullptr);
}

// Reading stops descending at a fixed depth, so the length of the input cannot decide how deep the
// recursion goes.
TEST(OxGraspingDecisionTreeBranch, HostileNestingIsCutOff) {
  std::string const ns = OxGrasping::OxGraspingNamespace;
  std::string text = "<graspingDecisionTreeContainer xmlns=\"" + ns + "\">";
  // The opening and closing tags balance, so the message must come from the 20 levels beyond the
  // limit and not from broken XML.
  unsigned int const depth = OxGraspingDecisionTreeBranch::maxReadDepth() + 20;
  for (unsigned int i = 0; i < depth; ++i) text += "<boxBranch>";
  for (unsigned int i = 0; i < depth; ++i) text += "</boxBranch>";
  text += "</graspingDecisionTreeContainer>";
  Ox::PrintCapture messages;
  OxGraspingDecisionTreeContainer tree;
  tree.readFromBuffer(text);
  EXPECT_NE(messages.text().find("nested deeper than"), std::string::npos);
  // The cut removes only what lies too deep; the outer branches stay in the tree.
  EXPECT_NE(tree.topElement(), nullptr);
}

TEST(OxGraspingDecisionTreeLeaf, CopiesAndPlacement) {
  OxGraspingDecisionTreeContainer tree;
  tree.setTopElement(OxGraspingDecisionTreeCapsule::testObject());
  OxGraspingDecisionTreeContainer const copy(tree);
  // A copied element must point to its new container, or it would still refer to the original
  // after that is gone.
  EXPECT_EQ(copy.topElement()->container(), &copy);
  // The two top elements have different containers, yet the trees are equal: which container an
  // element belongs to does not count.
  EXPECT_EQ(copy, tree);
  OxGraspingDecisionTreeBox const boxLeaf = OxGraspingDecisionTreeBox::testObject();
  EXPECT_NE(boxLeaf.objectGraspingModule(),
            OxGraspingDecisionTreeCapsule::testObject().objectGraspingModule());
  // A leaf with a container differs from one without.
  OxGraspingDecisionTreeBox placed(&tree);
  // The assignment also takes over that boxLeaf has no container; otherwise the two would differ,
  // as they do once it is set again below.
  placed = boxLeaf;
  EXPECT_TRUE(placed.equality(&boxLeaf));
  placed.setContainer(&tree);
  EXPECT_FALSE(placed.equality(&boxLeaf));
}

// A branch assigned one of its own child branches takes that child's break
// point and children, also when the child goes with the old children.
TEST(OxGraspingDecisionTreeBranch, AssignedItsOwnChildTakesTheChildsTree) {
  OxDecisionTreeSphereBranch inner;
  inner.setBreakPoint(0.25);
  inner.setLeft(OxGraspingDecisionTreeCapsule::testObject());
  inner.setRight(OxGraspingDecisionTreeBox::testObject());
  OxDecisionTreeSphereBranch outer;
  outer.setBreakPoint(0.75);
  // In the first pass this leaf stays beside inner; in the second, inner takes its place on the
  // right.
  outer.setRight(OxGraspingDecisionTreeSphere::testObject());
  for (bool const asLeft : {true, false}) {
    SCOPED_TRACE(asLeft ? "left child" : "right child");
    // Each pass starts from a new copy, since the assignment below overwrites the tree.
    OxDecisionTreeSphereBranch tree = outer;
    if (asLeft)
      tree.setLeft(inner);
    else
      tree.setRight(inner);
    // The source lives inside the target. The assignment must take what it needs before it
    // releases the old children, or it would read a destroyed object.
    tree = *static_cast<OxDecisionTreeSphereBranch const*>(asLeft ? tree.left() : tree.right());
    EXPECT_TRUE(tree == inner);
    // The value must be the child's 0.25 and not the 0.75 the outer branch had.
    EXPECT_EQ(tree.breakPoint(), 0.25);
  }
}

}  // namespace
