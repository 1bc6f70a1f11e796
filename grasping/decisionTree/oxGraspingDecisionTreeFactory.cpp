#include "grasping/decisionTree/oxGraspingDecisionTreeFactory.h"

#include <mutex>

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

OxGraspingDecisionTreeContainer OxGraspingDecisionTreeFactory::halvikHandGraspingTree() {
  // Built inside the static's one-time initialisation, so that first calls
  // from two threads cannot both fill it. Even const use of the tree writes
  // it (its XML registration is made on first use), so it never leaves the
  // lock: callers get copies.
  static OxGraspingDecisionTreeContainer const tree = buildHandTree();
  static std::mutex guard;
  std::lock_guard<std::mutex> const lock(guard);
  return tree;
}
