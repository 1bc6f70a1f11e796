/*
 * Checks the scene graph built for one manipulator model: node names and matrices, link numbering,
 * the map of shape nodes, and the way a system state reaches the link matrices. Most tests build a
 * sample manipulator, construct an OxRenderManipulator from it and gather its link nodes
 * depth-first with collectLinks. Tests that move links first attach a state to an UpdateTraversal
 * with OxRenderLink::updateState and then send that traversal through the node, in that order. The
 * node hands back the address of the model it was given, so the model is declared before the nodes
 * and outlives them. Expected matrices come from the model through matrixOf and are compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/NodeVisitor>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "manipulator/model/oxBaseGeneralBoundObject.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "rendCore/scene/oxRenderIntraLink.h"
#include "rendCore/scene/oxRenderManipulator.h"

namespace {

// Pre-order walk: a link is listed before the links below it, so links[0] is the base link and the
// joint links follow in depth-first order. The tests rely on this order when they index the
// vector.
void collectLinks(osg::Node* node, std::vector<OxRenderLink*>& links) {
  if (auto* link = dynamic_cast<OxRenderLink*>(node)) links.push_back(link);
  // asGroup() answers null for a leaf, which ends the recursion there.
  if (osg::Group* group = node->asGroup())
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) collectLinks(group->getChild(i), links);
}

/// Runs the update callbacks as the viewer's update traversal does.
class UpdateTraversal : public osg::NodeVisitor {
public:
  // With TRAVERSE_ALL_CHILDREN the visitor also enters children that a switch has turned off.
  UpdateTraversal() : osg::NodeVisitor(UPDATE_VISITOR, TRAVERSE_ALL_CHILDREN) {}
  // A callback replaces the plain traversal of its node. The nodes below are then reached through
  // the callback's own traversal, so calling traverse() here as well would visit them twice.
  void apply(osg::Node& node) override {
    if (osg::Callback* callback = node.getUpdateCallback())
      callback->run(&node, this);
    else
      traverse(node);
  }
};

/// A system state with one position state per manipulator, joints at `q`.
OxManipulatorSystemState stateFor(unsigned int manipulators, unsigned int joints, double q) {
  // Entries are appended in order, so the position in positionStates() is the manipulator index.
  // stateFor(2, 6, 0.7) gives entries 0 and 1, both with six joints at 0.7 and the same base
  // transformation.
  OxManipulatorSystemState state;
  for (unsigned int m = 0; m < manipulators; ++m) {
    OxPositionState position;
    for (unsigned int j = 0; j < joints; ++j) position.jointPositions().pushBack(OxXmlBasicType<double>(q));
    position.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(1.0, 2.0, 3.0)));
    state.positionStates().pushBack(position);
  }
  return state;
}

// The sixteen numbers are passed on in the order assign16 writes them, without a transposition.
// Comparisons made with this helper therefore also pin that order to the storage order of
// osg::Matrixd.
osg::Matrixd matrixOf(OxCoordinateSystemTransformation const& transformation) {
  double entries[16];
  transformation.assign16(entries);
  return osg::Matrixd(entries);
}

}  // namespace

// Index 1 instead of 0 shows that the manipulator number given to the constructor really ends up
// in the names and in getManIndex().
TEST(OxRenderManipulator, MirrorsABranchedLinkTree) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const manipulator = builder.simpleBifurcatingManipulator();
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 1);
  EXPECT_EQ(node->getName(), "Base 1");
  EXPECT_EQ(node->getMatrix(), matrixOf(manipulator.coordSysXForm()));
  // The base is left out of this count: six links here, but seven entries in the list collected
  // below.
  EXPECT_EQ(node->getNumTotalLinks(), 6u);
  EXPECT_EQ(node->getManipulatorIndex(), 1u);
  // The node refers to the caller's model and makes no copy, so the model must live as long as the
  // node is used.
  EXPECT_EQ(node->getManipulator(), &manipulator);
  ASSERT_EQ(node->getNumChildren(), 1u);

  std::vector<OxRenderLink*> links;
  collectLinks(node.get(), links);
  ASSERT_EQ(links.size(), 7u);
  EXPECT_EQ(links[0]->getName(), "Man Base 1");
  EXPECT_EQ(links[0]->getJointIndex(), OxRenderLink::BaseJointIndex);
  EXPECT_EQ(links[0]->getDhFrame()->getName(), "Man DH 1");
  EXPECT_EQ(links[0]->getDhFrame()->getMatrix(), matrixOf(manipulator.primaryFrame()));
  // The base takes slot 0 of the list, so joint j is found at j + 1. This holds because joint
  // indices are handed out in the same depth-first order as the walk.
  for (unsigned int j = 0; j < 6; ++j) {
    SCOPED_TRACE(j);
    OxRenderLink* link = links[j + 1];
    EXPECT_EQ(link->getJointIndex(), j);
    EXPECT_EQ(link->getManIndex(), 1u);
    EXPECT_EQ(link->getName(), "Man 1:Link " + std::to_string(j));
    EXPECT_EQ(link->getDhFrame()->getName(), "Man 1:DHLink " + std::to_string(j));
    // The frame matrix is a fixed property of the link's kinematics. It sits on a node of its own
    // below the link node, whose matrix is left to the joint motion.
    EXPECT_EQ(link->getDhFrame()->getMatrix(),
              matrixOf(link->getLink()->linkKinematicsContainer().primaryFrame()));
    EXPECT_EQ(link->getDhFrame()->getParent(0), link);
    ASSERT_EQ(link->getDhFrame()->getNumChildren(), 1u);
    osg::Node const* shape = link->getDhFrame()->getChild(0);
    EXPECT_EQ(shape->getName(), link->getLink()->label() + " - 0");
    EXPECT_EQ(shape->getNodeMask(), static_cast<unsigned int>(OxRenderTypes::SHAPES));
  }
  // Links 4 and 5 both hang below link 3 (the fork), numbered depth-first.
  EXPECT_EQ(links[5]->getParent(0), links[4]);
  // Both parents are links[4], the node of joint 3. A chain would have had links[5] as the parent
  // here.
  EXPECT_EQ(links[6]->getParent(0), links[4]);

  // Keys are pairs of joint index and shape index, listed in the map's own order. The base has the
  // joint index 4294967294, which is -2 in 32 unsigned bits, so it sorts last although it comes
  // first in the tree.
  std::vector<std::pair<unsigned int, unsigned int> > keys;
  for (auto const& entry : node->getMap()) keys.push_back(entry.first);
  std::vector<std::pair<unsigned int, unsigned int> > const expected = {
      {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {4294967294u, 0}};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(node->getMap().at({4294967294u, 0})->getName(), "manipulator - 0");
  // A link's map covers its own shape and those of all links below it, so the base link reaches
  // all seven.
  EXPECT_EQ(links[0]->getMap().size(), 7u);
  EXPECT_EQ(links[4]->getMap().size(), 3u);  // link 3 and its two children
  EXPECT_GT(node->getMap().at({0, 0})->getNumDrawables(), 0u);
}

// A model that is nothing but a base: no links are counted, yet its one shape is still listed
// under the base key.
TEST(OxRenderManipulator, ABaseOnlyManipulator) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const sphere = builder.testSphere(0.5, true);
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(sphere, 0);
  EXPECT_EQ(node->getNumTotalLinks(), 0u);
  ASSERT_EQ(node->getMap().size(), 1u);
  EXPECT_EQ(node->getMap().begin()->first, std::make_pair(4294967294u, 0u));
  // A null argument adds no links and leaves the count at 0.
  node->processChildren(nullptr);
  EXPECT_EQ(node->getNumTotalLinks(), 0u);
}

// Runs several states through the same node and visitor. The order matters, because the later
// steps compare against the matrices left by the second pose.
TEST(OxRenderManipulator, LinkMatricesFollowTheState) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const manipulator = builder.simpleBifurcatingManipulator();
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 1);
  std::vector<OxRenderLink*> links;
  collectLinks(node.get(), links);

  UpdateTraversal traversal;
  // The node has index 1 and reads entry 1 of the position states, so the state needs two entries.
  OxManipulatorSystemState const state = stateFor(2, 6, 0.7);
  // The state must be attached to the visitor before the traversal starts, as the link callbacks
  // take it from there.
  ASSERT_TRUE(OxRenderLink::updateState(&traversal, &state));
  node->accept(traversal);
  EXPECT_EQ(links[0]->getMatrix(), matrixOf(state.positionStates()[1].coordSysXForm()));
  for (unsigned int j = 0; j < 6; ++j) {
    OxCoordinateSystemTransformation joint;
    // The expected joint matrix is computed by the link's own kinematics from the same value 0.7,
    // so exact equality can be asked for.
    links[j + 1]->getLink()->linkKinematicsContainer().transformBy(joint, 0.7);
    EXPECT_EQ(links[j + 1]->getMatrix(), matrixOf(joint)) << j;
  }

  // A changed state moves the link matrices on the next traversal.
  osg::Matrixd const before = links[3]->getMatrix();
  // A named variable and not a temporary: the visitor stores the address of the state, which has
  // to be valid until accept() has returned.
  OxManipulatorSystemState const moved = stateFor(2, 6, -0.4);
  ASSERT_TRUE(OxRenderLink::updateState(&traversal, &moved));
  node->accept(traversal);
  EXPECT_NE(links[3]->getMatrix(), before);

  // No state: nothing changes.
  osg::Matrixd const kept = links[3]->getMatrix();
  // A null state is accepted, so the call still answers true. It replaces the earlier pointer on
  // the visitor.
  ASSERT_TRUE(OxRenderLink::updateState(&traversal, nullptr));
  node->accept(traversal);
  EXPECT_EQ(links[3]->getMatrix(), kept);

  // A state without this manipulator or its joints changes nothing either.
  OxManipulatorSystemState const tooShort = stateFor(1, 6, 0.2);
  // One entry means that only index 0 exists, while this node asks for index 1. The value 0.2
  // differs from the -0.4 of the kept pose, so a state applied by mistake would show.
  ASSERT_TRUE(OxRenderLink::updateState(&traversal, &tooShort));
  node->accept(traversal);
  EXPECT_EQ(links[3]->getMatrix(), kept);
  OxManipulatorSystemState const fewJoints = stateFor(2, 2, 0.2);
  // Entry 1 exists now but holds values for joints 0 and 1 only. links[3] is joint 2, the first
  // one without a value.
  ASSERT_TRUE(OxRenderLink::updateState(&traversal, &fewJoints));
  node->accept(traversal);
  EXPECT_EQ(links[3]->getMatrix(), kept);
}

// updateState keeps the state in the visitor's user data. It creates that data if there is none,
// and answers false if there is no visitor or if the data belongs to someone else.
TEST(OxRenderManipulator, TheStaticUpdateRefusesForeignUserData) {
  OxManipulatorSystemState const state = stateFor(1, 0, 0.0);
  EXPECT_FALSE(OxRenderLink::updateState(nullptr, &state));
  UpdateTraversal traversal;
  traversal.setUserData(new osg::Node);
  EXPECT_FALSE(OxRenderLink::updateState(&traversal, &state));
  UpdateTraversal fresh;
  EXPECT_TRUE(OxRenderLink::updateState(&fresh, &state));
  auto const* data = dynamic_cast<StateData const*>(fresh.getUserData());
  ASSERT_NE(data, nullptr);
  // Pointer equality: the state itself is referenced, not a copy of it.
  EXPECT_EQ(data->m_state, &state);
}

// A second scene of the same system shares the shape nodes the first made.
TEST(OxRenderManipulator, ASecondSceneSharesTheShapeNodes) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const manipulator = builder.simpleBifurcatingManipulator();
  osg::ref_ptr<OxRenderManipulator> first = new OxRenderManipulator(manipulator, 0);
  osg::ref_ptr<OxRenderManipulator> second = new OxRenderManipulator(manipulator, 0);
  // The map lists the shape nodes that this manipulator node created. The second one created none,
  // so its map stays empty although its tree is complete.
  EXPECT_TRUE(second->getMap().empty());
  std::vector<OxRenderLink*> firstLinks, secondLinks;
  collectLinks(first.get(), firstLinks);
  collectLinks(second.get(), secondLinks);
  ASSERT_EQ(secondLinks.size(), firstLinks.size());
  for (size_t i = 0; i < firstLinks.size(); ++i) {
    osg::Node* shape = firstLinks[i]->getDhFrame()->getChild(0);
    EXPECT_EQ(secondLinks[i]->getDhFrame()->getChild(0), shape);
    // One parent is the frame node of the first scene, the other that of the second.
    EXPECT_EQ(shape->getNumParents(), 2u);
  }

  // Once the first scene is gone, a new one builds its own nodes again.
  first = nullptr;
  // The frames of both scenes hold references to the shape nodes. Releasing just one scene would
  // keep the nodes alive, and the third manipulator would share them again with an empty map.
  second = nullptr;
  osg::ref_ptr<OxRenderManipulator> third = new OxRenderManipulator(manipulator, 0);
  EXPECT_EQ(third->getMap().size(), 7u);
}

TEST(OxRenderManipulator, UpdatesReachOnlyListedShapesWithExtents) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const manipulator = builder.simpleBifurcatingManipulator();
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 0);
  // Stays in place over the five calls below, which must all pass without a message: a key outside
  // the map, a null shape, a valid update, an unknown joint and a valid transparency.
  Ox::PrintCapture capture;
  OxShape const* shape = manipulator.childLinks()[0].getNthNonBoundingShape(0);
  ASSERT_NE(shape, nullptr);
  node->updateDeformation(0, 7, shape);
  node->updateDeformation(0, 0, nullptr);
  node->updateDeformation(0, 0, shape);
  node->updateTransparency(9, 0, shape, 0.5f);
  node->updateTransparency(0, 0, shape, 0.5f);
  EXPECT_EQ(capture.count(), 0);

  // A cleaned-up modification record starts afresh once the node has seen it.
  OxBasePhysicalExtent* extent = shape->physicalExtent();
  ASSERT_NE(extent, nullptr);
  // The flag serves as a probe. Shape index 7 is not in the map, so that update leaves it set; the
  // listed key (0, 0) reaches the shape node, which clears it.
  extent->setModIsCleanedUp(true);
  node->updateDeformation(0, 7, shape);
  EXPECT_TRUE(extent->modIsCleanedUp());
  node->updateDeformation(0, 0, shape);
  EXPECT_FALSE(extent->modIsCleanedUp());
}

// Bound objects are placed from the joint state of the whole manipulator. Their nodes hang
// directly under the manipulator node, beside the link tree, and child 2 gives access to both.
TEST(OxRenderManipulator, BoundObjectsGetIntraLinkNodes) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const manipulator = builder.testManipulatorWithQuadrilateralJoint();
  ASSERT_EQ(manipulator.generalBoundObjects().size(), 2u);
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 0);
  ASSERT_EQ(node->getNumChildren(), 3u);
  auto* root = dynamic_cast<OxRenderIntraLink*>(node->getChild(2));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->boundObjectNodes().size(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    osg::MatrixTransform* object = root->boundObjectNodes()[i].get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getName(), "IntraLink " + std::to_string(i));
    EXPECT_EQ(object->getParent(0), node.get());
    ASSERT_EQ(object->getNumChildren(), 1u);
    EXPECT_EQ(object->getChild(0)->getNodeMask(), 0xFFFFFFFFu);
    EXPECT_TRUE(object->getChild(0)->getName().empty());
  }
  EXPECT_EQ(node->getMap().size(), 2u);

  UpdateTraversal traversal;
  // The joint count comes from the node, so no link is left without a value.
  OxManipulatorSystemState const state = stateFor(1, node->getNumTotalLinks(), 0.3);
  ASSERT_TRUE(OxRenderLink::updateState(&traversal, &state));
  node->accept(traversal);
  // The expected place is computed by the model from the same position state, without going
  // through the scene.
  OxManipulatorActiveState active;
  active.setPositionState(state.positionStates()[0]);
  for (unsigned int i = 0; i < 2; ++i)
    EXPECT_EQ(root->boundObjectNodes()[i]->getMatrix(),
              matrixOf(manipulator.generalBoundObjects()[i].locationInSystem(active, manipulator)));

  // A later manipulator of the system places its objects by its own
  // position state, not by the first one's.
  osg::ref_ptr<OxRenderManipulator> second = new OxRenderManipulator(manipulator, 1);
  auto* secondRoot = dynamic_cast<OxRenderIntraLink*>(second->getChild(2));
  ASSERT_NE(secondRoot, nullptr);
  OxManipulatorSystemState two = state;
  // Entry 0 keeps its joints at 0.3 and entry 1 gets 0.4, so the two manipulators have different
  // poses.
  two.positionStates().pushBack(stateFor(1, node->getNumTotalLinks(), 0.4).positionStates()[0]);
  UpdateTraversal secondTraversal;
  ASSERT_TRUE(OxRenderLink::updateState(&secondTraversal, &two));
  second->accept(secondTraversal);
  OxManipulatorActiveState own;
  own.setPositionState(two.positionStates()[1]);
  auto const& first = manipulator.generalBoundObjects()[0];
  // A precondition for the loop below: if both states gave the same place, the loop could not tell
  // which of them was used.
  ASSERT_FALSE(matrixOf(first.locationInSystem(own, manipulator)) ==
               matrixOf(first.locationInSystem(active, manipulator)));
  for (unsigned int i = 0; i < 2; ++i)
    EXPECT_EQ(secondRoot->boundObjectNodes()[i]->getMatrix(),
              matrixOf(manipulator.generalBoundObjects()[i].locationInSystem(own, manipulator)));
}
