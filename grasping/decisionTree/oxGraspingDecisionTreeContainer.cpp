/*
 * Holds a whole grasping decision tree and runs searches on it from the top element. Element kinds
 * are registered with their creator functions, which is how reading a document turns element names
 * into nodes. Nodes keep a pointer to their container, so setTopElementContainerToThis has to run
 * whenever the tree comes to live in another container object.
 */
#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"

#include <typeinfo>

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
#include "xml/oxSelfTestRoundTrip.h"

OxGraspingDecisionTreeContainer::OxGraspingDecisionTreeContainer(OxGraspingDecisionTreeContainer const& other)
    : OxBaseExpressionTreeContainer<OxGraspingDecisionTreeElement>(other) {
  // Needed in this constructor because a virtual call made while the base part is being built
  // cannot reach this class's override. Without it the cloned nodes would not be pointed at the
  // new container.
  setTopElementContainerToThis();
}

OxGraspingDecisionTreeContainer::~OxGraspingDecisionTreeContainer() = default;

OxToken const& OxGraspingDecisionTreeContainer::classToken() {
  return OxGrasping::OxGraspingDecisionTreeContainerToken;
}

// Pairs each kind's element name with the function that makes an empty node of it. A new branch or
// leaf class needs its own entry here before a document can contain it.
void OxGraspingDecisionTreeContainer::registerComponentCreators() {
  registerComponentCreator(OxDecisionTreeBoxBranch::classToken(), &OxDecisionTreeBoxBranch::creator);
  registerComponentCreator(OxDecisionTreeCapsuleBranch::classToken(), &OxDecisionTreeCapsuleBranch::creator);
  registerComponentCreator(OxDecisionTreeConvexBranch::classToken(), &OxDecisionTreeConvexBranch::creator);
  registerComponentCreator(OxDecisionTreeSphereBranch::classToken(), &OxDecisionTreeSphereBranch::creator);
  registerComponentCreator(OxGraspingDecisionTreeBox::classToken(), &OxGraspingDecisionTreeBox::creator);
  registerComponentCreator(OxGraspingDecisionTreeBarbell::classToken(),
                           &OxGraspingDecisionTreeBarbell::creator);
  registerComponentCreator(OxGraspingDecisionTreeCapsule::classToken(),
                           &OxGraspingDecisionTreeCapsule::creator);
  registerComponentCreator(OxGraspingDecisionTreeSphere::classToken(),
                           &OxGraspingDecisionTreeSphere::creator);
}

bool OxGraspingDecisionTreeContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGraspingDecisionTreeContainer const*>(other);
}

bool OxGraspingDecisionTreeContainer::selfTest() const {
  OxGraspingDecisionTreeContainer tree;
  // This tree nests a capsule branch in a sphere branch and ends in three leaves, so the round
  // trip covers nested children and five of the eight registered kinds.
  tree = OxGraspingDecisionTreeFactory::halvikHandGraspingTree();
  return OxXml::roundTripSelfTest(tree, "OxGraspingDecisionTreeContainer.xml", classToken());
}

void OxGraspingDecisionTreeContainer::setTopElementContainerToThis() {
  // An empty tree has nothing to point. For a branch on top, one call is enough, since
  // setContainer passes the container on to the children.
  if (OxGraspingDecisionTreeElement* element = topElement()) element->setContainer(this);
}

bool OxGraspingDecisionTreeContainer::search(OxGraspDescriptor const& request,
                                             OxStatedSystem const& objectSystem, unsigned int objectIndex,
                                             OxStatedSystem const& handSystem, unsigned int handIndex,
                                             OxObjectGraspingModule& module) const {
  OxGraspingDecisionTreeElement const* element = topElement();
  // The null test comes first, so an empty tree fails without a call. In the factory's tree, a
  // score of 0.0 at the sphere branch goes left (0.5 > 0.0), and 1.0 at the capsule branch then
  // goes right to the capsule leaf.
  return element != nullptr &&
         element->search(request, objectSystem, objectIndex, handSystem, handIndex, module);
}
