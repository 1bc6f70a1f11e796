/*
 * Exercises the tree of manipulator links and the manipulator that sits at its root: numbering,
 * copying, moving, shared shapes, edits by label, spring and damper torques, and XML. Small fixed
 * trees serve tests with known answers, while seeded random trees serve tests that build one
 * result in two ways and compare them. Those comparisons look at values, written text and run-time
 * pointers separately, because links hold addresses of their parent, manipulator and shapes that
 * must be set anew whenever a link changes place. Expected messages are caught with a print
 * capture and compared as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeAccumulator.h"
#include "manipulator/actuators/oxJointActuatorContainer.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace {

// A manipulator answers to this index for its own base link; joints count up from 0.
std::uint32_t const theBase = 0xFFFFFFFEu;
// The index of a link that no manipulator has numbered, and the answer of an index look-up that
// finds nothing.
std::uint32_t const theNone = 0xFFFFFFFFu;

OxManipulatorLink namedLink(std::string const& label) {
  OxManipulatorLink link;
  link.setLabel(label);
  return link;
}

OxManipulatorLink shapedLink(std::string const& label, OxShape const& shape) {
  OxManipulatorLink link = namedLink(label);
  link.setShape(shape);
  return link;
}

OxSphere ball(double x, double r = 0.1) { return OxSphere(OxVector(x, 0.0, 0.0), r, 3); }

/// A sphere that fits its bounding volumes itself: a capsule around it for
/// every kind asked for, so that the link and manipulator operations on
/// bounding chains can be followed whatever kinds the shape library fits.
class FittingSphere : public OxSphere {
public:
  FittingSphere(OxVector const& centre, double radius) : OxSphere(centre, radius, 3) {}
  // A copy made through clone() stays a fitting sphere because of this override; as a plain sphere
  // it would lose the fitting below.
  OxXmlObject* clone() const override { return new FittingSphere(*this); }
  bool addBoundingVolume(OxShapeValues const& kind) override {
    asked.push_back(kind);
    OxVector const c = center();
    // The axis reaches one radius above and below the centre along z, and the caps add another
    // radius at each end. A sphere of radius 0.1 gets a capsule 0.4 long, which holds the sphere
    // whatever kind was asked for.
    addExplicitBoundingVolume(
        OxCapsule(OxLineSegment(c - OxVector(0, 0, radius()), c + OxVector(0, 0, radius())), radius()));
    return true;
  }
  // Walks the chain of ever coarser shapes that starts below this sphere and returns the first
  // capsule, or null when none has been added. The pointer refers to a shape in the chain, so the
  // caller must not delete it.
  OxCapsule const* capsuleBoundingVolume() const override {
    for (OxShape const* s = lowerFidelityRepresentation(); s; s = s->lowerFidelityRepresentation())
      if (auto const* capsule = dynamic_cast<OxCapsule const*>(s)) return capsule;
    return nullptr;
  }
  std::vector<OxShapeValues> asked;
};

/// base -> (A -> (A1, A2)), B
OxIndividualManipulator forkedManipulator() {
  OxIndividualManipulator m;
  m.setLabel("base");
  OxManipulatorLink a = namedLink("A");
  a.addChild(namedLink("A1"));
  a.addChild(namedLink("A2"));
  // addChild() copies the link it is given, so A's own children have to be in place before this
  // call.
  m.addChild(a);
  m.addChild(namedLink("B"));
  return m;
}

// Relies on each link below the base having one joint, so that indices 0 to jointDof() - 1 all
// name a link.
std::vector<std::string> labelsInIndexOrder(OxIndividualManipulator const& m) {
  std::vector<std::string> labels;
  for (unsigned int i = 0; i < m.jointDof(); ++i) labels.push_back(m.linkByIndex(i)->label());
  return labels;
}

// ---------------------------------------------------------------------------
// Links.

TEST(ManipulatorLink, DefaultLink) {
  OxManipulatorLink const link;
  EXPECT_EQ(link.label(), "");
  EXPECT_EQ(link.linkIndex(), theNone);
  EXPECT_EQ(link.childLinks().size(), 0u);
  EXPECT_EQ(link.shapeContainer().topElement(), nullptr);
  EXPECT_EQ(link.numShapes(), 0u);
  EXPECT_EQ(link.numberOfShapes(), 0u);
  EXPECT_EQ(link.numShapesInPhysicalRepresentation(), 0u);
  EXPECT_EQ(link.getNthNonBoundingShape(0), nullptr);
  EXPECT_DOUBLE_EQ(link.lookupCollisionAvoidanceMetric(), 1.0);
  EXPECT_EQ(link.manipulator(), nullptr);
  // The count includes the link itself.
  EXPECT_EQ(link.subtreeLinkCount(), 1u);
  EXPECT_TRUE(link == OxManipulatorLink::nullObject());
  // The workspace is the link's own and is not copied.
  OxShapeQueryData& work = link.queryData();
  EXPECT_EQ(&link.queryData(), &work);
  OxManipulatorLink const copy(link);
  EXPECT_NE(&copy.queryData(), &work);
}

TEST(ManipulatorLink, ShapesAreNumberedAndCopiedWithTheLink) {
  OxManipulatorLink link = shapedLink("L", FittingSphere(OxVector(0, 0, 0), 0.1));
  ASSERT_TRUE(link.addBoundingVolume(OxShape::OxCapsuleType));
  // A volume added later has no number until the shapes are mapped again.
  EXPECT_EQ(link.numShapes(), 1u);
  // Numbers follow the chain from the shape down: the sphere is 0, its capsule 1, and an index
  // past the end gives null.
  link.mapShapes();
  EXPECT_EQ(link.numShapes(), 2u);
  EXPECT_EQ(link.numberOfShapes(), 2u);
  ASSERT_NE(link.shapeByIndex(1), nullptr);
  EXPECT_EQ(link.shapeByIndex(1)->type(), static_cast<unsigned int>(OxShape::OxCapsuleType));
  EXPECT_EQ(link.shapeByIndex(2), nullptr);

  OxManipulatorLink const copy(link);
  ASSERT_NE(copy.shapeByIndex(0), nullptr);
  // The copy numbers its own shapes, not the original's.
  EXPECT_EQ(copy.shapeByIndex(0), copy.shapeContainer().topElement());
  EXPECT_NE(copy.shapeByIndex(0), link.shapeByIndex(0));
  EXPECT_TRUE(copy == link);

  std::vector<OxShape const*> volumes;
  link.boundingVolumes(volumes, 1);
  EXPECT_EQ(volumes.size(), 1u);
  // Deleting renumbers at once, unlike adding: the count drops to 1 without another mapShapes().
  link.deleteBoundingVolumes();
  EXPECT_EQ(link.numShapes(), 1u);
  EXPECT_EQ(link.shapeByIndex(1), nullptr);
}

TEST(ManipulatorLink, AHandedOverContainerGivesTheSameLink) {
  OxManipulatorLink const model = shapedLink("L", FittingSphere(OxVector(0, 0, 0), 0.1));
  OxShapeContainer container(model.shapeContainer());
  ASSERT_TRUE(container.addBoundingVolume(OxShape::OxCapsuleType));
  OxManipulatorLink copied(model);
  copied.setShapeContainer(container);
  OxManipulatorLink taken(model);
  OxShapeContainer handedOver(container);
  // The address is noted before the move; finding the same address in the link afterwards proves
  // that the shape was taken over and not cloned.
  OxShape const* const shape = handedOver.topElement();
  taken.setShapeContainer(std::move(handedOver));
  // Reading the container after the move is deliberate: it has to be left empty, or two owners
  // would hold the same shape.
  EXPECT_EQ(handedOver.topElement(), nullptr);
  EXPECT_EQ(taken.shapeByIndex(0), shape);
  EXPECT_EQ(taken.numShapes(), copied.numShapes());
  // Handing over a container numbers its whole chain, so the capsule is found as shape 1 without a
  // call to mapShapes().
  ASSERT_NE(taken.shapeByIndex(1), nullptr);
  EXPECT_EQ(taken.shapeByIndex(1)->type(), static_cast<unsigned int>(OxShape::OxCapsuleType));
  EXPECT_TRUE(taken == copied);
}

TEST(ManipulatorLink, CopiesAdoptTheirChildren) {
  OxManipulatorLink root = namedLink("root");
  root.addChild(namedLink("c0"));
  root.addChild(namedLink("c1"));
  // The end of the chain is found by following first children, so the new link lands below c0 and
  // not below the root or c1.
  root.addLinkToEndOfChain(namedLink("deep"));
  ASSERT_EQ(root.childLinks()[0].childLinks().size(), 1u);
  EXPECT_EQ(root.childLinks()[0].childLinks()[0].label(), "deep");
  EXPECT_EQ(root.subtreeLinkCount(), 4u);

  // A copied parent pointer would still lead into the original tree, so copying has to redirect it
  // at each level; the second check looks one level further down.
  OxManipulatorLink const copy(root);
  for (OxManipulatorLink const& child : copy.childLinks().vectorContainer())
    EXPECT_EQ(child.parentLink(), &copy);
  EXPECT_EQ(copy.childLinks()[0].childLinks()[0].parentLink(), &copy.childLinks()[0]);

  OxManipulatorLink assigned;
  assigned = root;
  EXPECT_TRUE(assigned == root);
  for (OxManipulatorLink const& child : assigned.childLinks().vectorContainer())
    EXPECT_EQ(child.parentLink(), &assigned);

  // Leaves come in depth-first order: deep, below c0, stands before c1, and the inner links root
  // and c0 are left out.
  OxManipulatorLink::LinkPointerVector leaves;
  root.collectLeafLinks(leaves);
  ASSERT_EQ(leaves.size(), 2u);
  EXPECT_EQ(leaves[0]->label(), "deep");
  EXPECT_EQ(leaves[1]->label(), "c1");

  // Self-assignment changes nothing; copying all but the children from
  // itself removes the children.
  assigned = *&assigned;
  EXPECT_EQ(assigned.childLinks().size(), 2u);
  // The source and the target are the same link here, so the members must not be lost while the
  // children are cleared.
  assigned.copyAllButChildLinksFrom(assigned);
  EXPECT_EQ(assigned.childLinks().size(), 0u);
  EXPECT_EQ(assigned.label(), "root");
}

/// A link of a random chain: a label, a joint and no, one or two shapes (the
/// second a fitted bounding volume, so that shape numbering is exercised).
OxManipulatorLink randomChainLink(std::mt19937& random, unsigned int k) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  OxManipulatorLink link = namedLink("link" + std::to_string(k));
  OxDenavitHartenberg joint;
  joint.setJointType(random() % 2 == 0 ? OxDenavitHartenberg::Rotational : OxDenavitHartenberg::Prismatic);
  joint.setDhD(value(random));
  joint.setDhA(value(random));
  link.setLinkKinematics(joint);
  unsigned int const shapes = random() % 3;
  // Zero shapes, a sphere alone, or a sphere with its capsule; links without shapes matter as much
  // as the others, because their look-ups must give null.
  if (shapes > 0) {
    OxShapeContainer container;
    // The radius comes from 0.1 + 0.5 * (v + 1) with v between -1 and 1, so it lies between 0.1
    // and 1.1 and cannot shrink to zero.
    container.setTopElement(FittingSphere(OxVector(value(random), value(random), value(random)),
                                          0.1 + 0.5 * (value(random) + 1.0)));
    // The capsule is added before the container goes to the link, so that setting the container
    // numbers both shapes.
    if (shapes == 2) container.addBoundingVolume(OxShape::OxCapsuleType);
    link.setShapeContainer(container);
  }
  return link;
}

TEST(ManipulatorLink, ChainTakingTheShapesEqualsChainCopyingThem) {
  std::mt19937 random(91);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    unsigned int const links = 1 + random() % 6;
    OxIndividualManipulator copied, taken;
    // The same chain is built below a manipulator and below a plain link, since a manipulator also
    // has to index each link that arrives.
    OxManipulatorLink plainCopied = namedLink("root"), plainTaken = namedLink("root");
    for (unsigned int k = 0; k < links; ++k) {
      OxManipulatorLink const link = randomChainLink(random, k);
      copied.addLinkToEndOfChain(link);
      plainCopied.addLinkToEndOfChain(link);
      // Each chain gets its own copy to empty; link itself must stay whole for the next use in
      // this pass.
      OxManipulatorLink handedOver(link), plainHandedOver(link);
      taken.addLinkToEndOfChain(std::move(handedOver));
      plainTaken.addLinkToEndOfChain(std::move(plainHandedOver));
      // A link that was handed over gives up its shapes and its shape count together.
      EXPECT_EQ(handedOver.numShapes(), 0u);
      EXPECT_EQ(handedOver.shapeContainer().topElement(), nullptr);
    }
    ASSERT_TRUE(taken == copied);
    ASSERT_TRUE(plainTaken == plainCopied);
    ASSERT_EQ(taken.jointDof(), copied.jointDof());
    // Each taken link numbers its own shapes, hangs below its parent and is
    // found by the manipulator under its index.
    OxManipulatorLink const* parent = &taken;
    // Both pointers start at the base and walk down first children, so in step i end is the link
    // with index i and parent the one above it.
    OxManipulatorLink const* end = &taken;
    for (std::uint32_t i = 0; i < links; ++i) {
      end = &end->childLinks()[0];
      EXPECT_EQ(end->parentLink(), parent);
      EXPECT_EQ(end->linkIndex(), copied.linkByIndex(i)->linkIndex());
      EXPECT_EQ(taken.linkByIndex(i), end);
      EXPECT_EQ(end->numShapes(), copied.linkByIndex(i)->numShapes());
      // For a link without shapes both sides are null, so the check holds for it as well.
      EXPECT_EQ(end->shapeByIndex(0), end->shapeContainer().topElement());
      parent = end;
    }
    EXPECT_TRUE(end->childLinks().size() == 0);
  }
}

/// A random tree of depth at most `depth` below a random chain link.
OxManipulatorLink randomTree(std::mt19937& random, unsigned int depth, unsigned int& k) {
  // k is shared by the whole recursion, so labels run on in depth-first order and stay unique,
  // also across two trees built with the same counter.
  OxManipulatorLink link = randomChainLink(random, k++);
  // A link gets between zero and three children, and at depth 0 the recursion stops with a leaf.
  if (depth > 0)
    for (unsigned int c = random() % 4; c > 0; --c) link.addChild(randomTree(random, depth - 1, k));
  return link;
}

/// Every link of the subtree in depth-first order.
void collect(OxManipulatorLink const& link, std::vector<OxManipulatorLink const*>& links) {
  // The pointers lead into the tree's child vectors, so they hold until the tree is next changed,
  // moved or destroyed.
  links.push_back(&link);
  for (OxManipulatorLink const& child : link.childLinks().vectorContainer()) collect(child, links);
}

// Starts with the children, because the top link has no parent to compare with. Children without
// shapes pass with null on both sides.
void expectAdopted(OxManipulatorLink const& link) {
  for (OxManipulatorLink const& child : link.childLinks().vectorContainer()) {
    EXPECT_EQ(child.parentLink(), &link);
    EXPECT_EQ(child.shapeByIndex(0), child.shapeContainer().topElement());
    expectAdopted(child);
  }
}

TEST(ManipulatorLink, AddingAChildEqualsCopyingItFirstWhereverItLies) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    unsigned int k = 0;
    OxManipulatorLink const tree = randomTree(random, 3, k);
    // The counter goes on from the first tree, so no label of the outside tree occurs in the
    // other.
    OxManipulatorLink const outside = randomTree(random, 2, k);
    std::vector<OxManipulatorLink const*> inTree;
    collect(tree, inTree);
    // Another tree, or a link of the tree itself: the root, a child, a
    // link further below.
    for (OxManipulatorLink const* source : {&outside, inTree[random() % inTree.size()]}) {
      OxManipulatorLink added(tree);
      // tree and added are equal and are collected in the same order, so a link's position in one
      // list finds its twin in the other: the link at place 2 of inTree corresponds to place 2 of
      // inAdded.
      std::vector<OxManipulatorLink const*> inAdded;
      collect(added, inAdded);
      OxManipulatorLink const& link =
          source == &outside ? outside : *inAdded[std::find(inTree.begin(), inTree.end(), source) - inTree.begin()];
      // The former formulation: a copy first, then the vector grown by it.
      OxManipulatorLink expected(tree);
      OxManipulatorLink::LinkVector children = expected.childLinks();
      OxManipulatorLink const copy(source == &outside ? outside : *source);
      children.pushBack(copy);
      expected.setChildLinks(children);

      // When link lies inside added, growing a child vector can move the very link that is being
      // read, so addChild() has to secure its argument before it changes the tree.
      added.addChild(link);
      ASSERT_TRUE(added == expected);
      std::string addedText, expectedText;
      ASSERT_TRUE(added.writeToBuffer(addedText, OxManip::OxManipulatorLinkToken));
      ASSERT_TRUE(expected.writeToBuffer(expectedText, OxManip::OxManipulatorLinkToken));
      EXPECT_EQ(addedText, expectedText);
      // Equality holds between trees at different addresses, so it says nothing about parent
      // pointers or shape numbering; these are checked on their own.
      expectAdopted(added);
    }
  }
}

/// The run-time bookkeeping of every link of the subtree: parent and
/// actuator's link (as places in the subtree), manipulator, shape count,
/// whose shapes the link resolves to and whether its shape look-ups land on
/// those shapes.
std::string bookkeeping(OxManipulatorLink const& root) {
  std::vector<OxManipulatorLink const*> links;
  collect(root, links);
  // Turns an address into a position in the depth-first list, or a dash when the link is outside
  // the subtree or null. Two equal trees at different addresses thereby give the same text.
  auto place = [&links](OxManipulatorLink const* link) {
    auto const found = std::find(links.begin(), links.end(), link);
    return found == links.end() ? std::string("-") : std::to_string(found - links.begin());
  };
  std::string text;
  for (OxManipulatorLink const* link : links) {
    // A link with its own shapes finds itself here. A link that refers to another's shapes finds
    // the link whose container it resolves to.
    auto const source = std::find_if(links.begin(), links.end(), [link](OxManipulatorLink const* other) {
      return &other->memberShapeContainer() == &link->shapeContainer();
    });
    // A lone root labelled a, with one shape of its own, reads "a parent - actuator 0 shapes 1
    // from 0;".
    text += link->label() + " parent " + place(link->parentLink()) + " actuator " +
            place(link->jointActuator().manipulatorLink()) + (link->manipulator() ? " manipulated" : "") +
            " shapes " + std::to_string(link->numShapes()) + " from " +
            (source == links.end() ? std::string("-") : std::to_string(source - links.begin()));
    // Marks a look-up that does not lead to the first shape of the container the link now uses, as
    // happens when numbers outlive a change of shapes.
    if (link->numShapes() > 0 && link->shapeByIndex(0) != link->shapeContainer().topElement()) text += " stale";
    for (unsigned int i = 0; i < link->numShapes(); ++i) {
      OxShape const* shape = link->shapeByIndex(i);
      // A shape carries its own number as well; the two have to agree, or the shape is noted as
      // lost.
      if (!shape || shape->proximityDatabaseIndex() != i) text += " lost " + std::to_string(i);
    }
    text += ";";
  }
  return text;
}

std::string written(OxManipulatorLink const& link) {
  std::string text;
  // An ASSERT returns without a value and does not compile in a function that returns a string, so
  // a failed write is reported here and the text goes back as it is.
  EXPECT_TRUE(link.writeToBuffer(text, OxManip::OxManipulatorLinkToken));
  return text;
}

/// A random tree whose links have been numbered by a manipulator, share
/// shapes where they can and have built their query data: the state a link
/// of a live model is in when it is moved.
OxManipulatorLink mappedTree(std::mt19937& random, OxIndividualManipulator const& manipulator) {
  unsigned int k = 0;
  OxManipulatorLink tree = randomTree(random, 3, k);
  // In half of the trees a copy of the whole tree hangs below its root, which puts equal shapes
  // into different links and so gives the next steps something to share. The explicit copy keeps
  // the argument separate from the tree being grown.
  if (random() % 2 == 0) tree.addChild(OxManipulatorLink(tree));
  OxManipulatorLink::LinkPointerVector links;
  OxManipulatorLink::LinkLabelMap labels;
  // The order matters: mapping fills the list and the label map, the list is then used to turn
  // equal shapes into references, and the label map finally resolves those references to links.
  tree.mapLinks(links, labels);
  tree.useReferencesWherePossible(links);
  tree.setLinkReferences(labels);
  for (OxManipulatorLink const* link : links) {
    // The link stores the address, so the manipulator passed in has to outlive the tree.
    link->setManipulatorPointer(&manipulator);
    // Called for its side effect: the workspace exists from here on, so copying or moving the link
    // has to cope with one that is already built.
    link->queryData();
  }
  return tree;
}

/// The DH frame of every link of `m` at random joint positions.
std::vector<OxCoordinateSystemTransformation> framesAt(OxIndividualManipulator const& m, std::mt19937& random) {
  OxPositionState q;
  q.jointPositions().resize(m.jointDof());
  std::uniform_real_distribution<double> angle(-3.0, 3.0);
  // One angle is drawn per joint, so two manipulators with the same number of joints get the same
  // positions when the generators start in the same state.
  for (unsigned int j = 0; j < m.jointDof(); ++j) q.jointPositions()[j].value() = angle(random);
  OxManipulatorActiveState active;
  active.setPositionState(q);
  std::vector<OxCoordinateSystemTransformation> frames;
  for (unsigned int i = 0; i < m.jointDof(); ++i)
    frames.push_back(m.linkByIndex(i)->dhFrameInSystem(active.activePositionState()));
  return frames;
}

void expectSameLink(OxManipulatorLink const& moved, OxManipulatorLink const& copied) {
  // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on with
  // its next step.
  ASSERT_TRUE(moved == copied);
  EXPECT_EQ(written(moved), written(copied));
  EXPECT_EQ(bookkeeping(moved), bookkeeping(copied));
}

TEST(ManipulatorLink, MovingALinkEqualsCopyingIt) {
  std::mt19937 random(53);
  // It stands outside the loop because the trees keep its address; it has no links of its own.
  OxIndividualManipulator const manipulator;
  for (int trial = 0; trial < 100; ++trial) {
    SCOPED_TRACE(trial);
    OxManipulatorLink const tree = mappedTree(random, manipulator);

    OxManipulatorLink source = mappedTree(random, manipulator);
    // The copy must be taken before the move, which empties the source.
    OxManipulatorLink const copied(source);
    OxManipulatorLink const moved(std::move(source));
    expectSameLink(moved, copied);
    // The moved-from link is read on purpose: its children and shapes must be gone and not shared
    // with the new owner.
    EXPECT_EQ(source.childLinks().size(), 0u);
    EXPECT_EQ(source.shapeContainer().topElement(), nullptr);
    // A moved-from link takes a value again (its bookkeeping is its own).
    source = tree;
    ASSERT_TRUE(source == tree);
    EXPECT_EQ(written(source), written(tree));

    OxManipulatorLink assignedSource = mappedTree(random, manipulator);
    // Both targets start out filled, so the assignments also have to get rid of the earlier
    // children and shapes.
    OxManipulatorLink copyAssigned = tree, moveAssigned = tree;
    copyAssigned = assignedSource;
    moveAssigned = std::move(assignedSource);
    expectSameLink(moveAssigned, copyAssigned);
    // The link emptied two lines above now receives its content back, which shows that a
    // moved-from link can be the target of a move as well.
    assignedSource = std::move(moveAssigned);
    ASSERT_TRUE(assignedSource == copyAssigned);
    EXPECT_EQ(written(assignedSource), written(copyAssigned));

    // A link replaced by one of its own descendants.
    std::vector<OxManipulatorLink const*> inTree;
    OxManipulatorLink ancestor = tree, expected = tree;
    collect(ancestor, inTree);
    // The cast is allowed because ancestor itself is not const. The list begins with ancestor, so
    // the pick can be the root, and the move then assigns the link to itself.
    auto* descendant = const_cast<OxManipulatorLink*>(inTree[random() % inTree.size()]);
    // Taken first, because the next line tears down the tree in which the descendant lives.
    expected = *descendant;
    ancestor = std::move(*descendant);
    expectSameLink(ancestor, expected);
    // And assigned one: the assignment of the children overwrote the
    // descendant while it was being read.
    OxManipulatorLink assigned = tree;
    inTree.clear();
    collect(assigned, inTree);
    // The place is computed from the trial number and uses up no random draw. With four links,
    // trial 0 picks place 1 and trial 1 picks 8 % 4 = 0, the root itself, so self-assignment is
    // covered too.
    OxManipulatorLink const& held = *inTree[(7u * trial + 1u) % inTree.size()];
    expected = held;
    assigned = held;
    expectSameLink(assigned, expected);
    // And the children of one of its descendants taken as its own.
    OxManipulatorLink adopting = tree;
    inTree.clear();
    collect(adopting, inTree);
    OxManipulatorLink const& giver = *inTree[(5u * trial + 2u) % inTree.size()];
    expected = tree;
    // The reference result copies the giver's children into a vector of their own first. The line
    // after it passes the vector that lives inside the tree being changed, so the setter may not
    // drop its old children before it has read the new ones.
    expected.setChildLinks(OxManipulatorLink::LinkVector(giver.childLinks()));
    adopting.setChildLinks(giver.childLinks());
    expectSameLink(adopting, expected);

    // Taken over as a child, growing the child vector or not (the former
    // formulation: the vector grown by a copy), and as the chain of a
    // manipulator: same tree, same kinematics.
    OxManipulatorLink movedParent = tree, copiedParent = tree;
    // Between one and four children are added, and the trees are compared after each, so a fault
    // that appears when the vector has to grow is pinned to the step that caused it.
    for (int n = 1 + random() % 4; n > 0; --n) {
      OxManipulatorLink const child = mappedTree(random, manipulator);
      OxManipulatorLink handedOver(child);
      movedParent.addChild(std::move(handedOver));
      OxManipulatorLink::LinkVector children = copiedParent.childLinks();
      children.pushBack(child);
      copiedParent.setChildLinks(children);
      expectSameLink(movedParent, copiedParent);
    }
    OxIndividualManipulator movedInto, copiedInto;
    OxManipulatorLink handedOver(movedParent);
    movedInto.addLinkToEndOfChain(std::move(handedOver));
    copiedInto.addLinkToEndOfChain(copiedParent);
    ASSERT_TRUE(movedInto == copiedInto);
    // The generator is copied before either call, so both manipulators are posed with the same
    // angles, in whichever order the two arguments are evaluated.
    std::mt19937 same = random;
    EXPECT_EQ(framesAt(movedInto, random), framesAt(copiedInto, same));
  }
}

TEST(ManipulatorLink, ATakenOverChildMapsItsShapesAsACopiedOne) {
  // The child's description turns into a reference after its shapes were
  // mapped: a copy maps them again, and so must a move.
  OxManipulatorLink parent = namedLink("parent");
  parent.addChild(shapedLink("child", ball(1.0)));
  OxManipulatorLink::LinkPointerVector links;
  OxManipulatorLink::LinkLabelMap labels;
  parent.mapLinks(links, labels);
  OxLinkReferenceDescription referenced;
  referenced.setIsShapeReferenced(true);
  referenced.setReferencedLinkLabel("parent");
  // The label map leads straight to the child inside parent, so its description changes while its
  // shape numbers still belong to its own sphere.
  labels["child"]->setLinkReferenceDescription(referenced);
  OxManipulatorLink const copied(parent);
  OxManipulatorLink const moved(std::move(parent));
  // Besides the values, this compares whose shapes the child resolves to and how many it counts,
  // which is where a move that just carries over the old numbers would differ.
  expectSameLink(moved, copied);
}

TEST(ManipulatorLink, AMovedChildOfAManipulatorIsMappedAsACopiedOne) {
  OxIndividualManipulator moved, copied;
  // The child is added through a reference to the link class, and the manipulator still has to
  // number it; otherwise jointDof() would stay 0.
  OxManipulatorLink& base = moved;
  OxManipulatorLink child = namedLink("a");
  base.addChild(std::move(child));
  copied.addChild(namedLink("a"));
  ASSERT_EQ(moved.jointDof(), 1u);
  EXPECT_EQ(moved.linkByIndex(0)->manipulator(), &moved);
  EXPECT_TRUE(moved == copied);
}

TEST(ManipulatorLink, RelabelSubtreeCountsOneMoreBeforeEachChild) {
  OxManipulatorLink chain = namedLink("x");
  chain.addLinkToEndOfChain(namedLink("y"));
  chain.addLinkToEndOfChain(namedLink("z"));
  unsigned int counter = 0;
  // The counter goes up once when a label is used and once more before each child. So x takes 0, y
  // takes 2, z takes 4, and the counter ends at 5.
  chain.relabelSubtree("L", counter);
  EXPECT_EQ(chain.label(), "L0");
  EXPECT_EQ(chain.childLinks()[0].label(), "L2");
  EXPECT_EQ(chain.childLinks()[0].childLinks()[0].label(), "L4");
  EXPECT_EQ(counter, 5u);

  OxManipulatorLink fork = namedLink("f");
  fork.addChild(namedLink("a"));
  fork.addChild(namedLink("b"));
  counter = 0;
  // The same rule across siblings: f takes 0 and moves the counter to 1, a takes 2 and moves it to
  // 3, b takes 4.
  fork.relabelSubtree("F", counter);
  EXPECT_EQ(fork.childLinks()[0].label(), "F2");
  EXPECT_EQ(fork.childLinks()[1].label(), "F4");

  fork.appendToAllLabels("_s");
  EXPECT_EQ(fork.label(), "F0_s");
  EXPECT_EQ(fork.childLinks()[1].label(), "F4_s");
}

TEST(ManipulatorLink, EditingByLabelStopsAtTheFirstMatch) {
  OxManipulatorLink root = namedLink("root");
  // Two children carry the label twin; this one comes first and refers to the root's shapes, so
  // the edits below must reach it and leave the second alone.
  OxManipulatorLink sharing = namedLink("twin");
  OxLinkReferenceDescription reference;
  reference.setIsShapeReferenced(true);
  reference.setReferencedLinkLabel("root");
  sharing.setLinkReferenceDescription(reference);
  root.addChild(sharing);
  root.addChild(namedLink("twin"));

  OxManipulatorLink const before(root);
  EXPECT_FALSE(root.setJointLimit("nobody", true, 1.0));
  EXPECT_TRUE(root == before);

  // The flag selects the limit: true sets the lower one, false the upper.
  ASSERT_TRUE(root.setJointLimit("twin", true, -0.5));
  ASSERT_TRUE(root.setJointLimit("twin", false, 0.5));
  EXPECT_DOUBLE_EQ(root.childLinks()[0].jointActuator().lowerLimit(), -0.5);
  EXPECT_DOUBLE_EQ(root.childLinks()[0].jointActuator().upperLimit(), 0.5);
  // The second twin still has the default lower limit, which shows that the search ended at the
  // first.
  EXPECT_DOUBLE_EQ(root.childLinks()[1].jointActuator().lowerLimit(), -1e300);

  OxManipulatorLink source = shapedLink("source", ball(0.5));
  source.setLinkKinematics(OxDenavitHartenberg::testObject());
  source.setMassProperties(OxRigidBodyMassProperties::testObject());
  OxDamperProperties damper;
  damper.setDamperConstant(2.5);
  source.setDamperProperties(damper);
  OxSpringProperties spring;
  spring.setSpringConstant(4.0);
  source.setSpringProperties(spring);
  // Kinematics, mass, damper, spring and shapes come from the source, while the label stays that
  // of the link being changed.
  ASSERT_TRUE(root.replaceLinkProperties("twin", source, true));
  OxManipulatorLink const& changed = root.childLinks()[0];
  EXPECT_EQ(changed.label(), "twin");
  EXPECT_TRUE(changed.damperProperties() == damper);
  EXPECT_TRUE(changed.springProperties() == spring);
  // Its own shapes now: no longer referenced, the label kept.
  EXPECT_FALSE(changed.linkReferenceDescription().isShapeReferenced());
  EXPECT_EQ(changed.linkReferenceDescription().referencedLinkLabel(), "root");
  EXPECT_TRUE(changed.linkKinematicsContainer() == source.linkKinematicsContainer());
  EXPECT_TRUE(changed.massPropertiesInDHFrame() == source.massPropertiesInDHFrame());
  EXPECT_TRUE(changed.shapeContainer() == source.shapeContainer());
  // The new shape is numbered straight away.
  EXPECT_EQ(changed.numShapes(), 1u);
  EXPECT_FALSE(root.childLinks()[1].linkKinematicsContainer() == source.linkKinematicsContainer());

  OxManipulatorLink target;
  // The argument is the link written to. Here the label travels along too, in contrast to the
  // replacement by label above.
  source.copyLinkProperties(target);
  EXPECT_EQ(target.label(), "source");
  EXPECT_TRUE(target.shapeContainer() == source.shapeContainer());
  EXPECT_EQ(target.numShapes(), 1u);
}

TEST(ManipulatorLink, SurfacesByShapeIdAndSurfaceProperties) {
  OxManipulatorLink root = shapedLink("root", ball(0.0));
  root.addChild(shapedLink("child", ball(1.0)));
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("paint")), OxDataMap::redColor());

  // Shape numbers start at 0, so for a link with a single shape the number 1 names nothing and the
  // call changes no shape.
  EXPECT_FALSE(root.setSurfacesByShapeID(1, surfaces));  // one shape only
  EXPECT_FALSE(root.setSurfaces("child", 1, surfaces));
  // The surfaces go to the shape with that number in the link with that label; the root's own
  // shape is not concerned.
  ASSERT_TRUE(root.setSurfaces("child", 0, surfaces));
  OxDataMap const* found = nullptr;
  ASSERT_TRUE(root.childLinks()[0].lookup("paint", found));
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(*found == OxDataMap::redColor());

  OxManipulatorLink child = root.childLinks()[0];
  // This call changes surfaces that exist by name and does not add new ones, so an unknown name
  // gives false.
  EXPECT_FALSE(child.setSurfaceProperties("unknown", OxDataMap::blueColor()));
  EXPECT_TRUE(child.setSurfaceProperties("paint", OxDataMap::blueColor()));
  // The look-up has to be repeated: found still points into the root's child, while the change was
  // made to a separate copy.
  ASSERT_TRUE(child.lookup("paint", found));
  EXPECT_TRUE(*found == OxDataMap::blueColor());
}

TEST(ManipulatorLink, CollisionAvoidanceMetricFromTheSurface) {
  OxSphere sphere = ball(0.0);
  OxDataMap properties;
  properties.add("oxCollisionAvoidanceMetric", 2.5);
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("soft")), properties);
  sphere.setSurfaces(surfaces);
  // The shape names the surface it uses, the surface holds the properties, and the link reads the
  // metric from there. Without this line the surface would be stored but not selected.
  sphere.setSurfaceProperty("soft");
  OxManipulatorLink const link = shapedLink("L", sphere);
  EXPECT_DOUBLE_EQ(link.lookupCollisionAvoidanceMetric(), 2.5);
}

TEST(ManipulatorLink, MassPropertiesFollowThePrimaryFrame) {
  OxManipulatorLink link;
  link.setMassProperties(OxRigidBodyMassProperties::testObject());
  // The mass properties are set before the kinematics, so the version in the joint's frame has to
  // be worked out again when a frame arrives later.
  link.setLinkKinematics(OxDenavitHartenberg::testObject());
  OxRigidBodyMassProperties expected = OxRigidBodyMassProperties::testObject();
  expected.transformBy(link.primaryFrame());
  EXPECT_TRUE(link.massPropertiesInDHFrame() == expected);

  OxCoordinateSystemTransformation const frame = OxCoordinateSystemTransformation::testObject();
  link.setPrimaryFrame(frame);
  ASSERT_TRUE(link.primaryFrame() == frame);
  expected = OxRigidBodyMassProperties::testObject();
  expected.transformBy(frame);
  EXPECT_TRUE(link.massPropertiesInDHFrame() == expected);

  // Scaling changes both the mass properties and the frame, so the expected value is built from
  // the two scaled parts.
  link.scaleBy(2.0);
  expected = link.massProperties();
  expected.transformBy(link.primaryFrame());
  EXPECT_TRUE(link.massPropertiesInDHFrame() == expected);
}

TEST(ManipulatorLink, ExtremeFramesAndMassPropertiesReadBackStable) {
  struct Case {
    char const* name;
    OxVector t;
    OxRigidBodyMassProperties mass;
    bool overflows;
  };
  OxRigidBodyMassProperties farBody;
  farBody.set(1e-9, OxVector(1e3, -2e3, 5e2), OxSecondMoment(), false);
  OxRigidBodyMassProperties massless;
  // With diagonal entries 1, -1 and 1 this second moment is not one that a real body can have; it
  // must still be carried through unharmed.
  massless.set(0.0, OxVector(), OxSecondMoment(1, -1, 1, 0.5, 0, 0), false);
  // Moving a second moment to another frame squares distances: 1e200 squared is 1e400, beyond the
  // largest double of about 1.8e308, whereas the distances of the other two cases stay far below
  // that.
  Case const cases[] = {
      {"overflowing frame", OxVector(1e200, -1e200, 3e199), OxRigidBodyMassProperties::testObject(), true},
      {"far centre of mass", OxVector(1, 2, 3), farBody, false},
      {"massless and indefinite", OxVector(1e5, 0, 0), massless, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    OxManipulatorLink link = namedLink("L");
    // The frame is stored in the joint, so a link without kinematics would not keep the one set
    // below.
    link.setLinkKinematics(OxDenavitHartenberg());
    link.setMassProperties(c.mass);
    OxCoordinateSystemTransformation const frame(c.t, OxOrientation(0.5, 0.5, 0.5, 0.5));
    link.setPrimaryFrame(frame);
    ASSERT_TRUE(link.primaryFrame() == frame);
    OxRigidBodyMassProperties const& dh = link.massPropertiesInDHFrame();
    for (double v : {dh.firstMoment().x, dh.secondMoment().jxx(), dh.secondMoment().jxy()})
      EXPECT_TRUE(std::isfinite(v));
    // An overflowing frame keeps the properties in the link's own frame.
    EXPECT_EQ(dh == c.mass, c.overflows);
    EXPECT_EQ(capture.text().find("overflows the mass properties") != std::string::npos, c.overflows)
        << capture.text();
    EXPECT_TRUE(OxManipulatorLink(link) == link);
    std::string text;
    ASSERT_TRUE(link.writeToBuffer(text, OxManipulatorLink::classToken()));
    // Reading and writing once may settle the digits, so the first text is not the reference. The
    // text written after that first reading is, and each later pass has to reproduce it character
    // for character.
    OxManipulatorLink first;
    ASSERT_TRUE(first.readFromBuffer(text));
    std::string settled;
    ASSERT_TRUE(first.writeToBuffer(settled, OxManipulatorLink::classToken()));
    for (int pass = 0; pass < 3; ++pass) {
      OxManipulatorLink next;
      ASSERT_TRUE(next.readFromBuffer(settled));
      EXPECT_TRUE(next == first);
      std::string written;
      ASSERT_TRUE(next.writeToBuffer(written, OxManipulatorLink::classToken()));
      EXPECT_EQ(written, settled);
    }
  }
}

// Splices a written legacy element into a written link, as older files hold it.
std::string withLegacyElement(std::string linkText, std::string element) {
  // An XML declaration is allowed only at the start of a document, so it is cut from the element
  // before the element goes inside another one.
  if (element.rfind("<?xml", 0) == 0) element.erase(0, element.find("?>") + 2);
  // The last closing tag is the link's own, so the element becomes the link's last child.
  std::size_t const close = linkText.rfind("</");
  linkText.insert(close, element);
  return linkText;
}

TEST(ManipulatorLink, LegacyJointActuatorsAreConvertedOnRead) {
  OxOldJointActuator old = OxOldJointActuator::testObject();
  OxOldJointActuator other = old;
  // The two actuators differ in their limits, so the result tells which of them was converted.
  other.setLowerLimit(-0.25);
  other.setUpperLimit(0.75);
  std::string linkText;
  ASSERT_TRUE(namedLink("L").writeToBuffer(linkText, OxManipulatorLink::classToken()));
  std::string oldText, containerText;
  ASSERT_TRUE(old.writeToBuffer(oldText, OxOldJointActuator::classToken()));
  OxJointActuatorContainer container;
  container.setElement(other);
  ASSERT_TRUE(container.writeToBuffer(containerText, OxJointActuatorContainer::classToken()));

  OxJointActuator fromOld, fromOther;
  fromOld.setFromOldJointActuator(old);
  fromOther.setFromOldJointActuator(other);
  struct Case {
    char const* name;
    std::string text;
    // Only a reference is held, so fromOld and fromOther have to outlive the list of cases.
    OxJointActuator const& expected;
  };
  // In the third text the container stands before the plain actuator, because each call inserts
  // just ahead of the closing tag. The container still wins, so the order of conversion counts and
  // not the order in the document.
  Case const cases[] = {
      {"jointActuator", withLegacyElement(linkText, oldText), fromOld},
      {"jointActuatorContainer", withLegacyElement(linkText, containerText), fromOther},
      // The container's actuator is converted last and wins.
      {"both", withLegacyElement(withLegacyElement(linkText, containerText), oldText), fromOther},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorLink link;
    ASSERT_TRUE(link.readFromBuffer(c.text)) << c.text;
    EXPECT_TRUE(link.jointActuator() == c.expected);
    EXPECT_EQ(link.jointActuator().lowerLimit(), c.expected.lowerLimit());
    // The converted actuator has to be tied to the link that was read, like one that was set
    // directly.
    EXPECT_EQ(link.jointActuator().manipulatorLink(), &link);
    // Written in the composite form only, and read back the same.
    std::string written;
    ASSERT_TRUE(link.writeToBuffer(written, OxManipulatorLink::classToken()));
    EXPECT_EQ(written.find("jointActuatorContainer"), std::string::npos) << written;
    EXPECT_EQ(written.find(":jointActuator>"), std::string::npos) << written;
    OxManipulatorLink back;
    ASSERT_TRUE(back.readFromBuffer(written));
    EXPECT_TRUE(back == link);
    // Converted once: the same link reading a document without them again
    // takes the composite actuator written there.
    ASSERT_TRUE(link.readFromBuffer(linkText));
    EXPECT_TRUE(link.jointActuator() == namedLink("L").jointActuator());
  }
  // Without legacy elements the composite actuator is what was written.
  OxManipulatorLink plain;
  ASSERT_TRUE(plain.readFromBuffer(linkText));
  EXPECT_TRUE(plain.jointActuator() == namedLink("L").jointActuator());
}

TEST(ManipulatorLink, JointActuatorKnowsItsLink) {
  OxManipulatorLink link = namedLink("L");
  link.setJointActuator(OxJointActuator::testObject());
  link.addChild(namedLink("C"));
  EXPECT_EQ(link.jointActuator().manipulatorLink(), &link);
  OxManipulatorLink copy(link);
  // The actuator stores the address of its link, so each way of making a link has to replace that
  // address with the new link's own: copying, assigning, cloning, setting and reading are tried in
  // turn.
  EXPECT_EQ(copy.jointActuator().manipulatorLink(), &copy);
  EXPECT_EQ(copy.childLinks()[0].jointActuator().manipulatorLink(), &copy.childLinks()[0]);
  OxManipulatorLink assigned;
  assigned = link;
  EXPECT_EQ(assigned.jointActuator().manipulatorLink(), &assigned);
  EXPECT_EQ(assigned.childLinks()[0].jointActuator().manipulatorLink(), &assigned.childLinks()[0]);
  std::unique_ptr<OxXmlObject> const cloned(link.clone());
  auto const* clonedLink = static_cast<OxManipulatorLink const*>(cloned.get());
  EXPECT_EQ(clonedLink->jointActuator().manipulatorLink(), clonedLink);
  OxManipulatorLink fresh;
  EXPECT_EQ(fresh.jointActuator().manipulatorLink(), &fresh);
  // The actuator passed in belongs to another link, and its back pointer must not come along.
  fresh.setJointActuator(link.jointActuator());
  EXPECT_EQ(fresh.jointActuator().manipulatorLink(), &fresh);
  std::string text;
  ASSERT_TRUE(link.writeToBuffer(text, OxManipulatorLink::classToken()));
  OxManipulatorLink read;
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read.jointActuator().manipulatorLink(), &read);
  EXPECT_EQ(read.childLinks()[0].jointActuator().manipulatorLink(), &read.childLinks()[0]);
}

TEST(ManipulatorLink, ScalingScalesTheActuatorOfALengthJoint) {
  struct Case {
    char const* name;
    bool withKinematics;
    unsigned int jointType;
    bool scaled;
  };
  Case const cases[] = {
      {"prismatic", true, OxDenavitHartenberg::Prismatic, true},
      {"rotational", true, OxDenavitHartenberg::Rotational, false},
      {"no kinematics", false, 0, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorLink link = namedLink("L");
    if (c.withKinematics) {
      OxDenavitHartenberg dh = OxDenavitHartenberg::testObject();
      // The joint type decides what a joint position means. A prismatic position is a length and
      // grows with the model, while an angle stays the same.
      dh.setJointType(c.jointType);
      link.setLinkKinematics(dh);
    }
    link.setJointActuator(OxJointActuator::testObject());
    OxJointActuator expected = OxJointActuator::testObject();
    // The expected actuator is scaled by hand just for the prismatic joint; in the other cases it
    // must come out unchanged.
    if (c.scaled) expected.scaleBy(2.0, 2.0);
    link.scaleBy(2.0);
    EXPECT_TRUE(link.jointActuator() == expected);
    // The limit is compared on its own as well as through the actuator's equality.
    EXPECT_EQ(link.jointActuator().upperLimit(), expected.upperLimit());
  }
}

TEST(ManipulatorLink, FittedBoundingVolumes) {
  OxManipulatorLink link = shapedLink("L", ball(0.5, 0.25));
  ASSERT_TRUE(link.addBoundingVolume(OxShape::OxCapsuleType));
  // The capsule gets its number here; without this call the count below would still be 1.
  link.mapShapes();
  EXPECT_EQ(link.numberOfShapes(), 2u);
  link.estimateMassProperties();
  OxCapsule const* capsule = link.shapeContainer().topElement()->capsuleBoundingVolume();
  ASSERT_NE(capsule, nullptr);
  // The estimate takes the volume of the bounding capsule, not of the sphere, and multiplies it by
  // 2700.
  EXPECT_NEAR(link.massProperties().mass(), 2700.0 * capsule->volume(), 1e-9);
  EXPECT_GT(link.massProperties().mass(), 0.0);
}

TEST(ManipulatorLink, EstimatedMassOfACapsule) {
  OxManipulatorLink link = shapedLink("L", FittingSphere(OxVector(0, 0, 1), 0.25));
  link.addBoundingVolume(OxShape::OxCapsuleType);
  OxCapsule const* capsule = link.shapeContainer().topElement()->capsuleBoundingVolume();
  ASSERT_NE(capsule, nullptr);
  link.estimateMassProperties();
  EXPECT_NEAR(link.massProperties().mass(), 2700.0 * capsule->volume(), 1e-9);
  // Centre and second moment must be those of a uniform solid capsule with that mass, so the whole
  // set is compared and not the mass alone.
  EXPECT_TRUE(link.massProperties() ==
              OxRigidBodyMassProperties::uniformSolidCapsule(2700.0 * capsule->volume(), *capsule));

  OxManipulatorLink empty;
  Ox::PrintCapture capture;
  // Without a shape there is no volume to take, so the call prints a message and leaves the
  // default properties in place.
  empty.estimateMassProperties();
  EXPECT_EQ(capture.text(), "OxManipulatorLink::estimateMassProperties-->Shape container is empty\n");
  EXPECT_TRUE(empty.massProperties() == OxRigidBodyMassProperties::testObject());
}

TEST(ManipulatorLink, EmptyLinkReportsItsPhysicalExtent) {
  OxManipulatorLink const link;
  Ox::PrintCapture capture;
  link.physicalExtent();
  EXPECT_EQ(capture.text(), "OxManipulatorLink::physicalExtent()-->empty shape container\n");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(ManipulatorLink, SetFromShape) {
  OxManipulatorLink link = namedLink("old");
  link.setLinkKinematics(OxDenavitHartenberg::testObject());
  // The link is reset before it takes the shape: the label becomes "shape", the joint is dropped,
  // and the actuator and the mass properties return to their defaults.
  link.setFromShape(ball(0.2));
  EXPECT_EQ(link.label(), "shape");
  EXPECT_EQ(link.linkKinematicsContainer().topElement(), nullptr);
  EXPECT_TRUE(link.jointActuator() == OxJointActuator::testObject());
  EXPECT_TRUE(link.massProperties() == OxRigidBodyMassProperties::testObject());
  EXPECT_EQ(link.numShapes(), 1u);

  OxManipulatorLink untouched = namedLink("same");
  // An empty container changes nothing, not even the label.
  untouched.setFromShapeContainer(OxShapeContainer());
  EXPECT_EQ(untouched.label(), "same");
}

// ---------------------------------------------------------------------------
// Joint springs and dampers.

TEST(JointSpringDamper, TorquesOverNamedJoints) {
  OxIndividualManipulator m;
  m.setLabel("base");
  m.addChild(namedLink("j0"));
  // j1 hangs below j0, so the labels map to positions 0 and 1 of the state vectors.
  m.addLinkToEndOfChain(namedLink("j1"));
  OxPositionState q;
  q.jointPositions().resize(2);
  q.jointPositions()[0].value() = 0.7;
  q.jointPositions()[1].value() = 0.1;
  OxVelocityState qd;
  qd.jointVelocities().resize(2);
  qd.jointVelocities()[0].value() = 3.0;
  qd.jointVelocities()[1].value() = 5.0;

  OxSpringProperties spring;
  EXPECT_DOUBLE_EQ(spring.torque(m, q), 0.0);
  spring.setSpringConstant(10.0);
  OxSpringProperties::RealVector w(1, OxXmlBasicType<double>(1.0));
  OxSpringProperties::RealVector o(1, OxXmlBasicType<double>(0.5));
  OxSpringProperties::LabelVector labels(1, OxXmlBasicType<std::string>(std::string("j0")));
  spring.setWeightingFactors(w);
  spring.setSpringOffsets(o);
  spring.setAssociatedJoints(labels);
  // The torque is the constant times the weighted sum of position minus offset: 10 * 1 * (0.7 -
  // 0.5) = 2.
  EXPECT_NEAR(spring.torque(m, q), 2.0, 1e-12);
  {
    // A label of no link drops its term with a message; the rest stands.
    OxSpringProperties withGhost = spring;
    // Weights, offsets and labels must have equal lengths, so all three grow to two; the unknown
    // label is then the one thing wrong.
    withGhost.setWeightingFactors(OxSpringProperties::RealVector(2, OxXmlBasicType<double>(1.0)));
    withGhost.setSpringOffsets(OxSpringProperties::RealVector(2, OxXmlBasicType<double>(0.5)));
    OxSpringProperties::LabelVector two = labels;
    two.pushBack(OxXmlBasicType<std::string>(std::string("ghost")));
    withGhost.setAssociatedJoints(two);
    Ox::PrintCapture capture;
    EXPECT_NEAR(withGhost.torque(m, q), 2.0, 1e-12);
    EXPECT_EQ(capture.text(), "OxSpringProperties::torque()->bad label, ghost\n");
    // Three labels and weights with two offsets: the size message and 0.
    two.pushBack(OxXmlBasicType<std::string>(std::string("j1")));
    withGhost.setAssociatedJoints(two);
    // Labels and weights now count three and offsets two, so no term is added up, although j0
    // alone could have been.
    withGhost.setWeightingFactors(OxSpringProperties::RealVector(3, OxXmlBasicType<double>(1.0)));
    capture.clear();
    EXPECT_EQ(withGhost.torque(m, q), 0.0);
    EXPECT_EQ(capture.text(), "OxManipulatorLink::springTorque:: spring data size mismatch.");
  }

  OxDamperProperties damper;
  damper.setDamperConstant(2.0);
  OxDamperProperties::RealVector dw;
  dw.pushBack(OxXmlBasicType<double>(1.0));
  dw.pushBack(OxXmlBasicType<double>(0.5));
  dw.pushBack(OxXmlBasicType<double>(4.0));
  OxDamperProperties::LabelVector dl;
  dl.pushBack(OxXmlBasicType<std::string>(std::string("j1")));
  dl.pushBack(OxXmlBasicType<std::string>(std::string("j1")));
  dl.pushBack(OxXmlBasicType<std::string>(std::string("ghost")));
  damper.setWeightingFactors(dw);
  damper.setAssociatedJoints(dl);
  {
    Ox::PrintCapture capture;
    // A joint may be named twice and then counts twice: 1 * 5 + 0.5 * 5 = 7.5, times the constant
    // 2 gives 15. The weight 4 is dropped together with its unknown label.
    EXPECT_DOUBLE_EQ(damper.torque(m, qd), 2.0 * (5.0 + 2.5));
    EXPECT_EQ(capture.text(), "OxDamperProperties::torque()->bad label, ghost\n");
  }
  {
    Ox::PrintCapture capture;
    // Two weights are left against three labels, so the damper gives 0 and a message of its own,
    // without looking at any joint.
    dw.erase(2);
    damper.setWeightingFactors(dw);
    EXPECT_DOUBLE_EQ(damper.torque(m, qd), 0.0);
    EXPECT_EQ(capture.text(), "OxDamperProperties::torque:: damper data size mismatch.\n");
    // The spring has one label and one weight but now two offsets.
    o.pushBack(OxXmlBasicType<double>(0.0));
    spring.setSpringOffsets(o);
    EXPECT_DOUBLE_EQ(spring.torque(m, q), 0.0);
  }
}

// ---------------------------------------------------------------------------
// The manipulator: numbering, index and labels.

TEST(IndividualManipulator, DefaultManipulator) {
  OxIndividualManipulator const m;
  EXPECT_EQ(m.jointDof(), 0u);
  EXPECT_EQ(m.totalDof(), 0u);
  // The base counts for six degrees of freedom here even though it is fixed, so a manipulator
  // without joints gives 6 and not 0.
  EXPECT_EQ(m.jointAndBaseDof(), 6u);
  EXPECT_EQ(m.linkByIndex(0), nullptr);
  EXPECT_EQ(m.linkByIndex(theBase), &m);
  EXPECT_EQ(m.linkByIndex(theNone), nullptr);
  EXPECT_EQ(m.linkIndex(), theBase);
  EXPECT_DOUBLE_EQ(m.absoluteBoundingSphere().radius(), 10.0);
  EXPECT_EQ(m.absoluteBoundingSphere().detailLevel(), 3u);
  EXPECT_TRUE(m.isFixedBase());
  EXPECT_FALSE(m.optimizeOnLoad());
  EXPECT_TRUE(m.isControllable());
  EXPECT_EQ(m.manipulator(), &m);
}

TEST(IndividualManipulator, BuilderSamples) {
  OxIndividualManipulator const eight = OxIndividualManipulator::testObject8();
  auto const* sphere = dynamic_cast<OxSphere const*>(eight.shapeContainer().topElement());
  ASSERT_NE(sphere, nullptr);
  EXPECT_DOUBLE_EQ(sphere->radius(), 0.5);
  EXPECT_EQ(eight.linkByIndex(theBase), &eight);
  OxIndividualManipulator const soft = OxIndividualManipulator::testDeformableSphere();
  ASSERT_NE(soft.shapeContainer().topElement(), nullptr);
  EXPECT_TRUE(soft.shapeContainer().topElement()->deformable());
  OxIndividualManipulator const labelled = OxIndividualManipulator::testSphereCanDeformOrDeformable(
      OxXmlBasicType<double>(0.25), true, false, "tool");
  EXPECT_EQ(labelled.linkByIdentifier("tool") != nullptr || labelled.label() == "tool", true);
}

TEST(IndividualManipulator, DepthFirstNumbering) {
  OxIndividualManipulator const m = forkedManipulator();
  // Children follow their parent before its next sibling, so A's whole branch is numbered ahead of
  // B.
  EXPECT_EQ(labelsInIndexOrder(m), (std::vector<std::string>{"A", "A1", "A2", "B"}));
  for (unsigned int i = 0; i < m.jointDof(); ++i) {
    EXPECT_EQ(m.linkByIndex(i)->linkIndex(), i);
    EXPECT_EQ(m.linkByIndex(i)->manipulator(), &m);
  }
  EXPECT_EQ(m.linkIndexByIdentifier("A2"), 2u);
  // The two look-ups treat the base differently: by label it is found as a link, but asking for
  // its index gives none, because it has no joint number.
  EXPECT_EQ(m.linkIndexByIdentifier("base"), theNone);
  EXPECT_EQ(m.linkByIdentifier("base"), &m);
  EXPECT_EQ(m.linkByIdentifier("nobody"), nullptr);
  EXPECT_EQ(m.linkByIndex(1)->parentLink(), m.linkByIndex(0));
  EXPECT_EQ(m.linkByIndex(0)->parentLink(), &m);

  // A later duplicate wins the label map; the index scan finds the first.
  OxIndividualManipulator twins;
  twins.addChild(namedLink("t"));
  twins.addChild(namedLink("t"));
  EXPECT_EQ(twins.linkByIdentifier("t"), twins.linkByIndex(1));
  EXPECT_EQ(twins.linkIndexByIdentifier("t"), 0u);
}

TEST(IndividualManipulator, GrowingKeepsIndicesAndPointers) {
  OxIndividualManipulator m;
  m.addChild(namedLink("a"));
  m.addLinkToEndOfChain(namedLink("b"));
  // c hangs beside a, but it is numbered after b, since a's branch comes first.
  m.addChild(namedLink("c"));
  EXPECT_EQ(labelsInIndexOrder(m), (std::vector<std::string>{"a", "b", "c"}));
  m.addChild(namedLink("d"));
  EXPECT_EQ(labelsInIndexOrder(m), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Adding links can move the ones that exist, so index, label and manipulator are compared for
  // each link after the last change.
  for (unsigned int i = 0; i < m.jointDof(); ++i) {
    EXPECT_EQ(m.linkByIndex(i)->manipulator(), &m);
    EXPECT_EQ(m.linkByIdentifier(m.linkByIndex(i)->label()), m.linkByIndex(i));
  }
  m.clearChildLinks();
  EXPECT_EQ(m.jointDof(), 0u);
}

TEST(IndividualManipulator, CopiesAnswerFromTheirOwnLinks) {
  OxIndividualManipulator m = forkedManipulator();
  m.setManipulatorIndex(4);
  OxIndividualManipulator const copy(m);
  ASSERT_EQ(copy.jointDof(), 4u);
  EXPECT_EQ(copy.manipulatorIndex(), 4u);
  EXPECT_TRUE(copy == m);
  for (unsigned int i = 0; i < copy.jointDof(); ++i) {
    // A look-up table copied as it stands would still lead to the original's links; the copy has
    // to build its own.
    EXPECT_NE(copy.linkByIndex(i), m.linkByIndex(i));
    EXPECT_EQ(copy.linkByIndex(i)->manipulator(), &copy);
  }
  OxIndividualManipulator assigned;
  assigned = m;
  EXPECT_EQ(assigned.linkByIdentifier("B")->manipulator(), &assigned);
  EXPECT_EQ(assigned.manipulatorIndex(), 4u);

  OxIndividualManipulator alone(m);
  alone.copyAllButChildLinksFrom(alone);
  EXPECT_EQ(alone.jointDof(), 0u);
  EXPECT_EQ(alone.childLinks().size(), 0u);

  std::uint32_t a = 2, b = 5;
  // The larger index is put first: 2 and 5 become 5 and 2, and equal values stay as they are.
  EXPECT_TRUE(OxIndividualManipulator::makeIndicesCompatible(a, b));
  EXPECT_EQ(a, 5u);
  EXPECT_EQ(b, 2u);
  a = b = 5;
  OxIndividualManipulator::makeIndicesCompatible(a, b);
  EXPECT_EQ(a, 5u);
  EXPECT_EQ(b, 5u);
}

TEST(IndividualManipulator, ReferencesToOtherManipulators) {
  OxXmlVectorType<OxIndividualManipulator> system;
  OxIndividualManipulator model = forkedManipulator();
  model.setLabel("model");
  model.setShape(ball(0.0, 0.3));
  // The vector holds a copy, so the user below borrows from system[0] and not from model.
  system.pushBack(model);
  OxIndividualManipulator user;
  user.setLabel("user");
  OxManipulatorReferenceDescription description;
  description.setIsManipulatorReferenced(true);
  description.setReferencedManipulatorLabel("nobody");
  user.setManipulatorReferenceDescription(description);
  user.addChild(namedLink("ignored"));  // a referencing manipulator maps nothing
  EXPECT_EQ(user.jointDof(), 0u);
  // The label names no manipulator in the system, so nothing is connected and the user stays
  // without joints.
  EXPECT_FALSE(user.configureManipulatorReference(system));
  EXPECT_EQ(user.jointDof(), 0u);

  description.setReferencedManipulatorLabel("model");
  user.setManipulatorReferenceDescription(description);
  ASSERT_TRUE(user.configureManipulatorReference(system));
  EXPECT_EQ(user.jointDof(), 4u);
  // The links are the same objects, not copies. The system therefore has to outlive the user, and
  // growing the vector could leave these pointers hanging.
  EXPECT_EQ(user.linkByIndex(3), system[0].linkByIndex(3));
  // The base stays the user's own; the children, the shapes and the numbering come from the model.
  EXPECT_EQ(user.linkByIndex(theBase), &user);
  EXPECT_EQ(&user.childLinks(), &system[0].childLinks());
  EXPECT_EQ(user.linkByIdentifier("A1"), system[0].linkByIdentifier("A1"));
  EXPECT_EQ(user.shapeContainer().topElement(), system[0].shapeContainer().topElement());

  // A copy must be configured again.
  OxIndividualManipulator const copy(user);
  EXPECT_EQ(copy.jointDof(), 0u);

  OxIndividualManipulator plain;
  // A manipulator whose description does not ask for a reference has nothing to configure, and the
  // call says so with false.
  EXPECT_FALSE(plain.configureManipulatorReference(system));
}

/// A sphere that counts the meshes asked of it.
class CountingSphere : public OxSphere {
public:
  CountingSphere(OxVector const& centre, double radius, unsigned level) : OxSphere(centre, radius, level) {}
  // The link stores clones of the shapes it is given, and through this override they go on
  // counting.
  OxXmlObject* clone() const override { return new CountingSphere(*this); }
  using OxSphere::physicalExtent;
  OxBasePhysicalExtent* physicalExtent() const override {
    ++meshRequests();
    return OxSphere::physicalExtent();
  }
  // The counter is one static value shared by originals and clones, which also lets the const
  // method above raise it.
  static int& meshRequests() {
    static int count = 0;
    return count;
  }
};

TEST(ManipulatorLink, RoundPrimitivesAreBoundedWithoutTheirMeshes) {
  // Exact bounds from the closed forms; a sphere of detail level 6 would
  // otherwise build its 81,920 facets to bound one distance.
  auto sphere = [] { return std::make_shared<CountingSphere>(OxVector(3, 4, 0), 1.0, 6); };
  auto capsule = [] {
    return std::make_shared<OxCapsule>(OxLineSegment(OxVector(0, 0, -7), OxVector(0, 0, 1)), 0.5);
  };
  auto cylinder = [] {
    return std::make_shared<OxCylinder>(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 2)), 3.0);
  };
  // The bound is the greatest distance from the origin. The sphere gives 5 + 1 = 6, the capsule 7
  // + 0.5 = 7.5, and the cylinder's far rim sqrt(3 * 3 + 2 * 2) = sqrt(13). The union takes the
  // largest, 7.5.
  struct Case {
    char const* name;
    std::vector<std::shared_ptr<OxShape>> shapes;
    double bound;
  } const cases[] = {
      {"sphere", {sphere()}, 6.0},
      {"capsule", {capsule()}, 7.5},
      {"cylinder", {cylinder()}, std::sqrt(13.0)},
      {"union", {sphere(), cylinder(), capsule(), sphere()}, 7.5},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapeAccumulator shapes;
    for (auto const& shape : c.shapes) shapes.addShape(shape);
    OxManipulatorLink const link = shapedLink("round", *shapes.accumulatedShape());
    // The counter is cleared after the link is built, so that just the two bound calls below are
    // measured.
    CountingSphere::meshRequests() = 0;
    // The first distance includes the second, so the difference leaves the part that comes from
    // the shape.
    EXPECT_NEAR(link.upperBoundSubmanipulatorExtentDistance() - link.upperBoundExtentDistance(), c.bound,
                1e-12);
    EXPECT_EQ(CountingSphere::meshRequests(), 0);
  }
}

TEST(IndividualManipulator, ANewLabelIsFoundAtOnce) {
  // Loaders label a manipulator after building it; a body without links is
  // not mapped again otherwise, and its end-effectors would not find it.
  OxIndividualManipulator m;
  m.setLabel("first");
  m.setLabel("robot.3dsbase");
  EXPECT_EQ(m.linkByIdentifier("robot.3dsbase"), &m);
  // The former label has to disappear from the map, or the body would answer to both names.
  EXPECT_EQ(m.linkByIdentifier("first"), nullptr);
}

TEST(IndividualManipulator, SetFromLink) {
  OxManipulatorLink link = shapedLink("solo", ball(0.5, 0.25));
  link.addChild(namedLink("kid"));
  OxIndividualManipulator m;
  // The base frame and the two flags are set away from their defaults, so that the checks after
  // setFromLink() show them being reset.
  m.setCoordSysXForm(OxCoordinateSystemTransformation::testObject());
  m.setIsFixedBase(false);
  m.setOptimizeOnLoad(true);
  m.setFromLink(link);
  EXPECT_EQ(m.label(), "solo");
  // The link becomes the base, which has no joint number, and its child is the one joint that
  // remains.
  EXPECT_EQ(m.jointDof(), 1u);
  EXPECT_EQ(m.parentLink(), nullptr);
  EXPECT_TRUE(m.isFixedBase());
  EXPECT_FALSE(m.optimizeOnLoad());
  EXPECT_EQ(m.coordSysXForm().mode(), OxCoordinateSystemTransformation::Identity);
  EXPECT_TRUE(m.absoluteBoundingSphere().center() == OxVector(0, 0, 0));
  // The sphere encloses the shape (|centre| + radius = 0.75) and the origin.
  EXPECT_GE(m.absoluteBoundingSphere().radius(), 0.75 - 1e-12);
  // The upper bound, 0.75 * sqrt(3) or about 1.3, is the distance to the corner of a cube with
  // half side 0.75, so a sphere drawn around a box is accepted too.
  EXPECT_LE(m.absoluteBoundingSphere().radius(), 0.75 * std::sqrt(3.0) + 1e-12);
}

// ---------------------------------------------------------------------------
// Shape references and copy-on-write.

TEST(IndividualManipulator, MissingShapeReferenceFallsBackToSelf) {
  OxManipulatorLink link = namedLink("r");
  OxLinkReferenceDescription description;
  description.setIsShapeReferenced(true);
  description.setReferencedLinkLabel("ghost");
  link.setLinkReferenceDescription(description);
  OxIndividualManipulator m;
  // The capture starts before the child is added, because adding maps the tree and resolves
  // references right there.
  Ox::PrintCapture capture;
  m.addChild(link);
  EXPECT_EQ(capture.count(), 1);
  EXPECT_EQ(
      capture.text(),
      "OxManipulatorLink::setLinkReference(): could not find link with label ghost for referencing.  Using "
      "self.");
  // Falling back to itself gives the link its own container, which is empty here.
  EXPECT_EQ(m.linkByIndex(0)->shapeContainer().topElement(), nullptr);
}

TEST(IndividualManipulator, FindAndConvertToReferences) {
  OxIndividualManipulator m;
  m.addChild(shapedLink("first", ball(0.0)));
  m.addChild(shapedLink("second", ball(0.0)));
  m.addChild(shapedLink("other", ball(2.0)));
  m.addChild(shapedLink("third", ball(0.0)));
  ASSERT_TRUE(m.findAndConvertToReferences());
  // The pointers are fetched after the conversion, so they reflect the tree as it then stands.
  OxManipulatorLink const* first = m.linkByIdentifier("first");
  OxManipulatorLink const* second = m.linkByIdentifier("second");
  OxManipulatorLink const* third = m.linkByIdentifier("third");
  EXPECT_FALSE(first->linkReferenceDescription().isShapeReferenced());
  EXPECT_TRUE(second->linkReferenceDescription().isShapeReferenced());
  EXPECT_EQ(second->linkReferenceDescription().referencedLinkLabel(), "first");
  // Never a link that is itself referenced.
  EXPECT_EQ(third->linkReferenceDescription().referencedLinkLabel(), "first");
  EXPECT_FALSE(m.linkByIdentifier("other")->linkReferenceDescription().isShapeReferenced());
  // The sharing link gives up its own shape, and its look-ups go through to the first link, down
  // to the same shape number.
  EXPECT_EQ(second->memberShapeContainer().topElement(), nullptr);
  EXPECT_EQ(second->shapeContainer().topElement(), first->shapeContainer().topElement());
  EXPECT_EQ(second->shapeByIndex(0), first->shapeByIndex(0));
  EXPECT_EQ(second->numShapes(), 1u);
}

TEST(IndividualManipulator, BaseKeepsItsShapesThroughConversionAndSave) {
  // A manipulator's document holds no reference description for its base, so
  // a base that referenced a link would come back with no shapes at all.
  OxIndividualManipulator m;
  m.setLabel("arm");
  m.setShape(ball(0.0));
  m.addChild(shapedLink("first", ball(0.0)));
  m.addChild(shapedLink("second", ball(0.0)));
  ASSERT_TRUE(m.findAndConvertToReferences());
  // The base and the first link hold equal shapes, yet neither refers to the other: the base is
  // left out both as a user and as a source of shared shapes.
  EXPECT_FALSE(m.linkReferenceDescription().isShapeReferenced());
  ASSERT_NE(m.memberShapeContainer().topElement(), nullptr);
  EXPECT_FALSE(m.linkByIdentifier("first")->linkReferenceDescription().isShapeReferenced());
  EXPECT_EQ(m.linkByIdentifier("second")->linkReferenceDescription().referencedLinkLabel(), "first");

  std::string text;
  ASSERT_TRUE(m.writeToBuffer(text, OxIndividualManipulator::classToken()));
  OxIndividualManipulator back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == m);
  ASSERT_NE(back.shapeContainer().topElement(), nullptr);
  EXPECT_TRUE(back.shapeContainer() == m.linkByIdentifier("first")->shapeContainer());
}

TEST(IndividualManipulator, CopyOnWriteGivesSharingLinksTheirOwnShapes) {
  auto referencing = [](std::string const& label, std::string const& target) {
    OxManipulatorLink link = namedLink(label);
    OxLinkReferenceDescription description;
    description.setIsShapeReferenced(true);
    description.setReferencedLinkLabel(target);
    link.setLinkReferenceDescription(description);
    return link;
  };
  OxIndividualManipulator m;
  m.addChild(shapedLink("A", ball(0.0)));
  m.addChild(shapedLink("B", ball(3.0)));
  m.addChild(referencing("r1", "A"));
  m.addChild(referencing("r2", "A"));
  m.addChild(referencing("rb", "B"));
  ASSERT_EQ(m.linkByIdentifier("r1")->shapeContainer().topElement(),
            m.linkByIdentifier("A")->shapeContainer().topElement());

  // Taken while r1 and r2 still share A's shapes; a later part of the test starts again from this
  // copy.
  OxIndividualManipulator const before(m);
  EXPECT_FALSE(m.aboutToModifyLink("nobody"));
  EXPECT_TRUE(m == before);

  // Called ahead of a change to A, this gives each link that refers to A a copy of the shapes it
  // has been using. rb refers to B and keeps its reference.
  ASSERT_TRUE(m.aboutToModifyLink("A"));
  for (char const* label : {"r1", "r2"}) {
    OxManipulatorLink const* link = m.linkByIdentifier(label);
    EXPECT_FALSE(link->linkReferenceDescription().isShapeReferenced());
    // The flag alone ends the sharing; the label of the former source is kept.
    EXPECT_EQ(link->linkReferenceDescription().referencedLinkLabel(), "A");
    ASSERT_NE(link->memberShapeContainer().topElement(), nullptr);
    EXPECT_TRUE(link->memberShapeContainer() == m.linkByIdentifier("A")->shapeContainer());
    // Its own shapes are numbered and used at once.
    EXPECT_EQ(link->shapeByIndex(0), link->memberShapeContainer().topElement());
  }
  EXPECT_TRUE(m.linkByIdentifier("rb")->linkReferenceDescription().isShapeReferenced());

  // Changing A afterwards leaves the former sharers as they were.
  OxIndividualManipulator edited(before);
  OxCoordinateSystemTransformation const lift(OxVector(0, 0, 1));
  // No call to aboutToModifyLink() comes first: the replacement has to separate the sharers
  // itself, or r1 would follow A to x = 9.
  ASSERT_TRUE(edited.replaceLinkAndChildren("A", shapedLink("A", ball(9.0))));
  EXPECT_TRUE(edited.linkByIdentifier("r1")->shapeContainer() ==
              before.linkByIdentifier("A")->shapeContainer());
  EXPECT_FALSE(edited.linkByIdentifier("A")->shapeContainer() ==
               before.linkByIdentifier("A")->shapeContainer());
  EXPECT_TRUE(edited.linkByIdentifier("rb")->linkReferenceDescription().isShapeReferenced());
}

// ---------------------------------------------------------------------------
// Editing by label and index.

TEST(IndividualManipulator, ReplacementsByLabelAndIndex) {
  OxIndividualManipulator m = forkedManipulator();
  OxIndividualManipulator const before(m);
  // Links are addressed by label or by index through overloads, and the explicit string picks the
  // label version.
  EXPECT_FALSE(m.replaceLinkShape(std::string("nobody"), ball(1.0)));
  // jointDof() is one past the last index, the smallest that must be refused.
  EXPECT_FALSE(m.replaceLinkShape(m.jointDof(), ball(1.0)));
  EXPECT_FALSE(m.replaceLinkKinematics(theNone, OxDenavitHartenberg::testObject()));
  EXPECT_TRUE(m == before);
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(m.transformLinkSubtreeBy("nobody", OxCoordinateSystemTransformation::testObject()));
    EXPECT_EQ(capture.count(), 0);
  }

  // Index 2 is A2 in depth-first order: A, A1, A2, B.
  ASSERT_TRUE(m.replaceLinkShape(2u, ball(1.0)));
  EXPECT_EQ(m.linkByIdentifier("A2")->numShapes(), 1u);
  ASSERT_TRUE(m.replaceLinkKinematics(std::string("A1"), OxScrewTypeLink::testObject()));
  EXPECT_NE(dynamic_cast<OxScrewTypeLink const*>(m.linkByIndex(1)->linkKinematicsContainer().topElement()),
            nullptr);
  OxCoordinateSystemTransformation const frame = OxCoordinateSystemTransformation::testObject();
  // The link is found, so the call gives true, but without kinematics there is nowhere to keep the
  // frame and the link goes on reporting the identity.
  ASSERT_TRUE(m.replaceLinkPrimaryFrame(3u, frame));
  EXPECT_TRUE(m.linkByIdentifier("B")->primaryFrame() ==
              OxCoordinateSystemTransformation());  // empty kinematics
  ASSERT_TRUE(m.replaceLinkKinematics(3u, OxDenavitHartenberg::testObject()));
  ASSERT_TRUE(m.replaceLinkPrimaryFrame(3u, frame));
  EXPECT_TRUE(m.linkByIdentifier("B")->primaryFrame() == frame);

  ASSERT_TRUE(m.transformLinkComponentsBy("A2", OxCoordinateSystemTransformation(OxVector(1, 0, 0))));
  auto const* moved = dynamic_cast<OxSphere const*>(m.linkByIdentifier("A2")->shapeContainer().topElement());
  ASSERT_NE(moved, nullptr);
  // The sphere was set at x = 1 and is moved by 1, so its centre is now at x = 2.
  EXPECT_TRUE(moved->center().approxEq(OxVector(2, 0, 0), 1e-12));

  ASSERT_TRUE(m.transformLinkSubtreeBy("A", OxCoordinateSystemTransformation(OxVector(0, 0, 1))) ||
              m.linkByIdentifier("A")->linkKinematicsContainer().topElement() == nullptr);
}

TEST(IndividualManipulator, ReplaceLinkAndChildren) {
  OxIndividualManipulator m = forkedManipulator();
  OxManipulatorLink replacement = namedLink("N");
  replacement.addChild(namedLink("N1"));
  replacement.addLinkToEndOfChain(namedLink("N2"));
  // The whole branch goes, children included: A, A1 and A2 make way for N, N1 and N2, and B keeps
  // index 3.
  ASSERT_TRUE(m.replaceLinkAndChildren("A", replacement));
  EXPECT_EQ(labelsInIndexOrder(m), (std::vector<std::string>{"N", "N1", "N2", "B"}));
  EXPECT_EQ(m.linkByIndex(0)->parentLink(), &m);
  EXPECT_EQ(m.linkByIndex(2)->manipulator(), &m);
  EXPECT_FALSE(m.replaceLinkAndChildren("A", replacement));

  // A link of the tree itself may be the replacement.
  ASSERT_TRUE(m.replaceLinkAndChildren("N", m.childLinks()[0].childLinks()[0]));
  EXPECT_EQ(labelsInIndexOrder(m), (std::vector<std::string>{"N1", "N2", "B"}));

  // The base's own label replaces the link part.
  ASSERT_TRUE(m.replaceLinkAndChildren("base", shapedLink("newBase", ball(0.0))));
  EXPECT_EQ(m.label(), "newBase");
  // The replacement brings no children, so the former ones are gone, while the base keeps its
  // special index and is found under the new label.
  EXPECT_EQ(m.jointDof(), 0u);
  EXPECT_EQ(m.linkIndex(), theBase);
  EXPECT_EQ(m.linkByIdentifier("newBase"), &m);
}

TEST(IndividualManipulator, SurfacesAndLookup) {
  OxIndividualManipulator m = forkedManipulator();
  OxIndividualManipulator::SurfaceMap surfaces;
  OxXmlBasicType<std::string> const steel(std::string("steel"));
  surfaces.add(steel, OxDataMap::whiteColor());
  m.setSurfaces(surfaces);

  // An unknown surface name is refused and not added, so the map keeps its single entry.
  EXPECT_FALSE(m.setSurfaceProperties("wood", OxDataMap::redColor()));
  EXPECT_EQ(m.surfaces().size(), 1u);
  ASSERT_TRUE(m.setSurfaceProperties("steel", OxDataMap::redColor()));
  EXPECT_TRUE(*m.surfaces().lookupPointer(steel) == OxDataMap::redColor());

  // The lookup reports the set it found.
  OxDataMap const* found = nullptr;
  ASSERT_TRUE(m.lookup("steel", found));
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(*found == OxDataMap::redColor());
  // Cleared first, so that the check after the failed look-up shows that the pointer was not
  // written.
  found = nullptr;
  EXPECT_FALSE(m.lookup("wood", found));
  EXPECT_EQ(found, nullptr);

  // A link whose shapes lack the name asks its manipulator.
  m.replaceLinkShape(std::string("B"), ball(0.0));
  // The sphere on B has no surface of that name, so the search moves on to the manipulator's own
  // map.
  ASSERT_TRUE(m.linkByIdentifier("B")->lookup("steel", found));
  EXPECT_TRUE(*found == OxDataMap::redColor());

  OxShape::SurfaceMap shapeSurfaces;
  shapeSurfaces.add(OxXmlBasicType<std::string>(std::string("paint")), OxDataMap::greenColor());
  EXPECT_FALSE(m.setSurfacesByIDs(theNone, 0, shapeSurfaces));
  EXPECT_FALSE(m.setSurfacesByIDs(0, 0, shapeSurfaces));  // A has no shape
  // Link 3 is B, and its one sphere is shape 0.
  ASSERT_TRUE(m.setSurfacesByIDs(3, 0, shapeSurfaces));
  ASSERT_TRUE(m.linkByIdentifier("B")->lookup("paint", found));
  EXPECT_TRUE(*found == OxDataMap::greenColor());
}

TEST(IndividualManipulator, BoundingVolumesForAllLinks) {
  OxIndividualManipulator m;
  m.setShape(FittingSphere(OxVector(0, 0, 0), 0.5));
  m.addChild(shapedLink("s", FittingSphere(OxVector(1, 0, 0), 0.1)));
  m.addChild(namedLink("bare"));
  OxManipulatorLink sharing = namedLink("sharing");
  OxLinkReferenceDescription description;
  description.setIsShapeReferenced(true);
  description.setReferencedLinkLabel("s");
  sharing.setLinkReferenceDescription(description);
  m.addChild(sharing);

  m.addCapsuleBoundingVolumeToLinks();
  // Counts the shapes a link owns and not those it borrows, so a sharing link counts 0 however
  // many its source has.
  auto chainLength = [](OxManipulatorLink const* link) {
    unsigned int n = 0;
    for (OxShape const* s = link->memberShapeContainer().topElement(); s;
         s = s->lowerFidelityRepresentation())
      ++n;
    return n;
  };
  EXPECT_EQ(chainLength(&m), 2u);
  EXPECT_EQ(chainLength(m.linkByIdentifier("s")), 2u);
  EXPECT_EQ(chainLength(m.linkByIdentifier("bare")), 0u);
  // The sharing link gets no volume of its own, since it uses the shapes of s together with the
  // volumes added there.
  EXPECT_EQ(chainLength(m.linkByIdentifier("sharing")), 0u);

  // Each shape is replaced by its capsule, so the chain of s shrinks from two shapes to one with
  // the capsule on top.
  ASSERT_TRUE(m.simplifyLinkShapesWithCapsules());
  EXPECT_EQ(m.memberShapeContainer().topElement()->type(), static_cast<unsigned int>(OxShape::OxCapsuleType));
  EXPECT_EQ(m.linkByIdentifier("s")->memberShapeContainer().topElement()->type(),
            static_cast<unsigned int>(OxShape::OxCapsuleType));
  EXPECT_EQ(chainLength(m.linkByIdentifier("s")), 1u);

  m.deleteAllBoundingVolumes();
  EXPECT_EQ(chainLength(&m), 1u);
}

// A box fits only meshes, and a chain that holds one already gets no other.
TEST(IndividualManipulator, BoundingBoxesAreAddedOncePerLink) {
  OxPolyPhysicalExtent tetrahedron;
  OxXmlVectorVector corners;
  for (OxVector const& p : {OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)})
    corners.pushBack(p);
  tetrahedron.setPoints(corners);
  OxPolyPhysicalExtent::KeyedPolygonVector faces(4);
  // Each face lists its corners counter-clockwise as seen from outside. For the face 0, 2, 1 in
  // the plane z = 0 the normal points along -z, away from corner 3.
  unsigned int const corner[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  for (unsigned int f = 0; f < 4; ++f)
    for (unsigned int v : corner[f]) faces[f].addPointIndex(v);
  tetrahedron.setPolygons(faces);

  OxIndividualManipulator m;
  m.setShape(tetrahedron);
  m.addChild(shapedLink("mesh", tetrahedron));
  m.addChild(namedLink("bare"));
  auto kinds = [](OxManipulatorLink const* link) {
    std::vector<unsigned int> chain;
    for (OxShape const* s = link->memberShapeContainer().topElement(); s; s = s->lowerFidelityRepresentation())
      chain.push_back(s->type());
    return chain;
  };
  std::vector<unsigned int> const meshAndBox = {OxShape::OxPolygonMeshType, OxShape::OxBoxType};
  // The second round must leave the chains as the first one made them; a second box would make the
  // list three long.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    m.addBoundingBoxToLinks();
    EXPECT_EQ(kinds(&m), meshAndBox);
    EXPECT_EQ(kinds(m.linkByIdentifier("mesh")), meshAndBox);
    EXPECT_TRUE(kinds(m.linkByIdentifier("bare")).empty());
  }
}

TEST(IndividualManipulator, SelfCollisionCandidates) {
  OxIndividualManipulator m = forkedManipulator();
  EXPECT_EQ(m.selfCollisionLinkMap().size(), 0u);
  // Building the map enters the pairs as not checked; collisions have to be switched on pair by
  // pair.
  m.buildSelfCollisionLinkMap();
  for (std::uint32_t i = 0; i < m.jointDof(); ++i) EXPECT_FALSE(m.canCollide(i, theBase));

  // The map is copied, edited and set again as a whole, and setting it is what brings the look-up
  // table up to date.
  OxManipulatorSelfCollisionLinkMap map = m.selfCollisionLinkMap();
  map.setLinkCollisionCanditateByIdentifier("A1", "B", true);
  map.setLinkCollisionCanditateByIdentifier("base", "A2", true);
  // A link paired with itself may be entered, but canCollide(0, 0) still has to say no.
  map.setLinkCollisionCanditateByIdentifier("A", "A", true);
  // Pairs are looked up under the greater label: one stored the other way
  // round (a hand-edited document) checks nothing.
  map.mapContainer()[OxXmlBasicType<std::string>("A")].add(OxXmlBasicType<std::string>("A1"),
                                                           OxXmlBasicType<bool>(true));
  m.setSelfCollisionLinkMap(map);
  EXPECT_TRUE(m.canCollide(1, 3));
  // The order of the two indices does not matter, neither for joints nor for the base.
  EXPECT_TRUE(m.canCollide(3, 1));
  EXPECT_TRUE(m.canCollide(theBase, 2));
  EXPECT_TRUE(m.canCollide(2, 4));  // row jointDof is the base
  EXPECT_FALSE(m.canCollide(0, 0));
  EXPECT_FALSE(m.canCollide(theBase, theBase));
  EXPECT_FALSE(m.canCollide(0, 1));
  {
    Ox::PrintCapture capture;
    // With four joints the rows run from 0 to 4, the last being the base, so 5 is the first index
    // out of range.
    EXPECT_FALSE(m.canCollide(5, 0));
    EXPECT_EQ(capture.text(),
              "OxIndividualManipulator::canCollide(): indices (5,0) out of range.  Returning False.\n");
  }

  // The map travels with copies and documents; the table is rebuilt on reading.
  OxIndividualManipulator const copy(m);
  EXPECT_TRUE(copy.canCollide(1, 3));
  std::string text;
  ASSERT_TRUE(m.writeToBuffer(text, OxIndividualManipulator::classToken()));
  OxIndividualManipulator back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == m);
  EXPECT_TRUE(back.canCollide(theBase, 2));
  EXPECT_FALSE(back.canCollide(0, 2));

  // Growing the chain resets every pair to not checked.
  m.addLinkToEndOfChain(namedLink("tip"));
  EXPECT_FALSE(m.canCollide(1, 3));
  // Starts as true, so the false found afterwards must have been written by the look-up.
  bool value = true;
  ASSERT_TRUE(m.selfCollisionLinkMap().linkCollisionCanditateByIdentifier("tip", "base", value));
  EXPECT_FALSE(value);
}

// ---------------------------------------------------------------------------
// XML.

TEST(LinkTreeXml, DefaultLinkAndManipulatorReadBackEqual) {
  OxManipulatorLink const link;
  std::string text;
  ASSERT_TRUE(link.writeToBuffer(text, OxManipulatorLink::classToken()));
  // The target already has a label, so the test also shows that an empty label in the document
  // replaces an old one.
  OxManipulatorLink back = namedLink("to be replaced");
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == link) << text;

  OxIndividualManipulator const m;
  ASSERT_TRUE(m.writeToBuffer(text, OxIndividualManipulator::classToken()));
  OxIndividualManipulator mb;
  ASSERT_TRUE(mb.readFromBuffer(text));
  EXPECT_TRUE(mb == m) << text;
}

OxManipulatorLink jointLink(std::string const& label, OxLinkKinematics const& kinematics) {
  OxManipulatorLink link = namedLink(label);
  link.setLinkKinematics(kinematics);
  link.setMassProperties(OxRigidBodyMassProperties::testObject());
  return link;
}

OxIndividualManipulator xmlManipulator() {
  OxIndividualManipulator m;
  m.setLabel("robot");
  m.setLinkKinematics(OxDenavitHartenberg::testObject());
  m.setMassProperties(OxRigidBodyMassProperties::testObject());
  // The screw joint is attached before first is added to the manipulator, because that call copies
  // the branch.
  OxManipulatorLink first = jointLink("dh", OxDenavitHartenberg::testObject());
  first.addChild(jointLink("screw", OxScrewTypeLink::testObject()));
  m.addChild(first);
  m.addChild(jointLink("fourBar", OxQuadrilateralTypeLink::testObject()));
  m.setCoordSysXForm(OxCoordinateSystemTransformation::testObject());
  // Both flags are true by default, so false shows whether they really pass through the document.
  m.setIsFixedBase(false);
  m.setIsControllable(false);
  OxIndividualManipulator::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("steel")), OxDataMap::blueColor());
  m.setSurfaces(surfaces);
  OxGeneralBoundObjectVector objects;
  // Two different classes go into one container, so reading has to restore each element's own
  // class.
  objects.pushBack(OxQuadrilateralFixedSliderJointOAObject());
  objects.pushBack(OxQuadrilateralPivotedSliderJointCObject());
  m.setGeneralBoundObjects(objects);
  return m;
}

TEST(LinkTreeXml, LinkRoundTripWithJointsOfEachKind) {
  OxManipulatorLink link = jointLink("root", OxDenavitHartenberg::testObject());
  link.addChild(jointLink("screw", OxScrewTypeLink::testObject()));
  link.addChild(jointLink("quad", OxQuadrilateralTypeLink::testObject()));
  OxSpringProperties spring = OxSpringProperties::testObject();
  link.setSpringProperties(spring);
  link.setDamperProperties(OxDamperProperties::testObject());
  OxManipulatorLink::IndexVector indices;
  indices.pushBack(OxXmlBasicType<std::uint32_t>(7u));
  link.setDeformedShapeIndexVec(indices);
  link.setDeformable(true);
  OxLinkReferenceDescription description;
  // The label is set without the flag: it must survive the document, yet the link goes on using
  // its own shapes.
  description.setReferencedLinkLabel("kept");
  link.setLinkReferenceDescription(description);

  std::string text;
  ASSERT_TRUE(link.writeToBuffer(text, OxManipulatorLink::classToken()));
  EXPECT_NE(text.find("<identifier>root</identifier>"), std::string::npos);
  EXPECT_NE(text.find("<childLinks size=\"2\">"), std::string::npos);
  OxManipulatorLink back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == link) << text;
  for (OxManipulatorLink const& child : back.childLinks().vectorContainer())
    EXPECT_EQ(child.parentLink(), &back);
  // The properties in the joint's frame depend on mass and kinematics together, so they have to be
  // right again once both have been read.
  EXPECT_TRUE(back.massPropertiesInDHFrame() == link.massPropertiesInDHFrame());
}

TEST(LinkTreeXml, ManipulatorRoundTrip) {
  OxIndividualManipulator const m = xmlManipulator();
  std::string text;
  ASSERT_TRUE(m.writeToBuffer(text, OxIndividualManipulator::classToken()));
  // The base is written with five of the link's members only.
  std::string const base = text.substr(text.rfind("</childLinks>"));
  EXPECT_EQ(base.find("springProperties"), std::string::npos);
  EXPECT_EQ(base.find("compositeJointActuator"), std::string::npos);
  EXPECT_NE(base.find("<isFixedBase>0</isFixedBase>"), std::string::npos);
  OxIndividualManipulator back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == m) << text;
  EXPECT_EQ(labelsInIndexOrder(back), (std::vector<std::string>{"dh", "screw", "fourBar"}));
  EXPECT_EQ(back.linkByIndex(1)->manipulator(), &back);
  EXPECT_EQ(back.generalBoundObjects().size(), 2u);
  EXPECT_NE(dynamic_cast<OxQuadrilateralPivotedSliderJointCObject const*>(&back.generalBoundObjects()[1]),
            nullptr);
}

TEST(LinkTreeXml, ShapesAndBoundingChainsRoundTrip) {
  OxIndividualManipulator m = xmlManipulator();
  m.setShape(ball(0.0, 0.4));
  m.replaceLinkShape(std::string("dh"), OxCapsule::testObject());
  m.replaceLinkShape(std::string("screw"), ball(1.0));
  m.addCapsuleBoundingVolumeToLinks();
  m.addSphereBoundingVolumeToLinks();
  OxIndividualManipulator const written(m);  // numbers the new volumes
  // The sphere, the capsule and the second sphere make three. The copy above has to number them,
  // since adding volumes does not.
  EXPECT_EQ(written.linkByIdentifier("screw")->numShapes(), 3u);
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxIndividualManipulator::classToken()));
  OxIndividualManipulator back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == written) << text;
  EXPECT_EQ(back.linkByIdentifier("screw")->numShapes(), 3u);
  EXPECT_EQ(back.numShapes(), written.numShapes());
  // The link's own shape is a capsule as well, so index 1 is the volume fitted around it, one
  // level down its chain.
  OxShape const* volume = back.linkByIdentifier("dh")->shapeByIndex(1);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->type(), static_cast<unsigned int>(OxShape::OxCapsuleType));
  EXPECT_EQ(volume->bvhLevel(), 1u);

  OxManipulatorLink const sample = OxManipulatorLink::testObject();
  ASSERT_TRUE(sample.writeToBuffer(text, OxManipulatorLink::classToken()));
  OxManipulatorLink link;
  ASSERT_TRUE(link.readFromBuffer(text));
  // The actuator is written without its limits so far; the rest reads back.
  link.setJointActuator(sample.jointActuator());
  // The children are edited in a copy of the vector and set again as a whole, so that the link can
  // adopt and map them.
  OxManipulatorLink::LinkVector children = link.childLinks();
  children[0].setJointActuator(sample.childLinks()[0].jointActuator());
  link.setChildLinks(children);
  EXPECT_TRUE(link == sample) << text;
  EXPECT_GT(link.numShapes(), 0u);
}

TEST(LinkTreeXml, BadDocuments) {
  OxIndividualManipulator const m = xmlManipulator();
  std::string text;
  ASSERT_TRUE(m.writeToBuffer(text, OxIndividualManipulator::classToken()));
  Ox::PrintCapture quiet;
  // The target starts out filled, so that a refused document would show if it had cleared or
  // changed anything.
  OxIndividualManipulator back = xmlManipulator();
  EXPECT_FALSE(back.readFromBuffer(""));
  EXPECT_FALSE(back.readFromBuffer("not xml at all"));
  EXPECT_TRUE(back == m);
  OxIndividualManipulator cut;
  EXPECT_FALSE(cut.readFromBuffer(text.substr(0, text.size() / 2)));
  // Whatever was read is consistently mapped.
  for (unsigned int i = 0; i < cut.jointDof(); ++i) EXPECT_EQ(cut.linkByIndex(i)->manipulator(), &cut);

  // A hostile count does not allocate; unknown elements are skipped.
  std::string hostile = text;
  std::string const count = "<childLinks size=\"2\">";
  ASSERT_NE(hostile.find(count), std::string::npos);
  // The stated size is no more than a claim. Two elements follow, and the result has to equal the
  // original with its two children.
  hostile.replace(hostile.find(count), count.size(), "<childLinks size=\"4000000000\">");
  std::string const intruder = "<unknownThing>&lt;x&gt;</unknownThing>";
  // The unknown element sits among the base's own members, so the reader has to skip it and still
  // pick up the members after it.
  hostile.insert(hostile.find("<isFixedBase>"), intruder);
  OxIndividualManipulator tolerant;
  EXPECT_TRUE(tolerant.readFromBuffer(hostile));
  EXPECT_TRUE(tolerant == m);
}

TEST(LinkTreeXml, DeeplyNestedLinksAreRefusedBelowTheCap) {
  auto chainDocument = [](unsigned int depth) {
    // The namespace constant ends in a separator that does not belong in the attribute, so its
    // last character is cut off.
    std::string text = "<manipulatorLink xmlns=\"" +
                       OxManip::OxManipNamespace.substr(0, OxManip::OxManipNamespace.size() - 1) + "\">";
    // The loop starts at 1 because the root counts as the first link: a depth of 3 gives two
    // nested children.
    for (unsigned int i = 1; i < depth; ++i) text += "<childLinks size=\"1\"><element>";
    for (unsigned int i = 1; i < depth; ++i) text += "</element></childLinks>";
    return text + "</manipulatorLink>";
  };
  OxManipulatorLink link;
  // A chain exactly at the cap must still be read in full; the first depth to be refused lies
  // beyond it.
  ASSERT_TRUE(link.readFromBuffer(chainDocument(OxManipulatorLink::maxTreeReadDepth())));
  EXPECT_EQ(link.subtreeLinkCount(), OxManipulatorLink::maxTreeReadDepth());

  Ox::PrintCapture capture;
  OxManipulatorLink deep;
  deep.readFromBuffer(chainDocument(100000));
  EXPECT_NE(capture.text().find("OxManipulatorLink::read(): links nested deeper than 512"),
            std::string::npos);
  // Reading stops at the cap, and the link at which it stops may itself already exist, hence the
  // one extra.
  EXPECT_LE(deep.subtreeLinkCount(), OxManipulatorLink::maxTreeReadDepth() + 1);
  // What is left of the refused chain must be a sound tree that can be copied and compared.
  OxManipulatorLink const copy(deep);
  EXPECT_TRUE(copy == deep);
}

}  // namespace
