#include "grasping/decisionTree/oxGraspingDecisionTreeFactory.h"

#include "grasping/decisionTree/oxDecisionTreeCapsuleBranch.h"
#include "grasping/decisionTree/oxDecisionTreeSphereBranch.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeBarbell.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeCapsule.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeSphere.h"

namespace {

OxGraspingDecisionTreeContainer buildHandTree() {
  OxGraspingDecisionTreeBarbell const barbell = OxGraspingDecisionTreeBarbell::testObject();
  OxGraspingDecisionTreeCapsule const capsule = OxGraspingDecisionTreeCapsule::testObject();
  OxGraspingDecisionTreeSphere const sphere = OxGraspingDecisionTreeSphere::testObject();
  OxDecisionTreeCapsuleBranch capsuleBranch;
  capsuleBranch.setLeft(barbell);
  capsuleBranch.setRight(capsule);
  capsuleBranch.setBreakPoint(0.5);
  OxDecisionTreeSphereBranch sphereBranch;
  sphereBranch.setLeft(capsuleBranch);
  sphereBranch.setRight(sphere);
  sphereBranch.setBreakPoint(0.5);
  OxGraspingDecisionTreeContainer tree;
  tree.setTopElement(sphereBranch);
  return tree;
}

}  // namespace

OxGraspingDecisionTreeContainer const& OxGraspingDecisionTreeFactory::halvikHandGraspingTree() {
  // Built inside the static's one-time initialisation, so that first calls
  // from two threads cannot both fill it.
  static OxGraspingDecisionTreeContainer const tree = buildHandTree();
  return tree;
}
