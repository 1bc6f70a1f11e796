#ifndef OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEFACTORY_H
#define OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEFACTORY_H

#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"

/// The built-in decision trees.
class OxGraspingDecisionTreeFactory {
public:
  /// A copy of the hand tree of the five-fingered right hand, which is built
  /// once on the first call and kept until the program ends; any thread may
  /// call at any time.
  /// A sphere branch (break point 0.5) sends spheres, and shapes bounded at
  /// level 1 by one sphere, to the sphere leaf; everything else goes to a
  /// capsule branch (break point 0.5), which sends capsules, and shapes
  /// bounded at level 1 by one capsule, to the capsule leaf and the rest
  /// (boxes and objects without shape included) to the barbell leaf.
  static OxGraspingDecisionTreeContainer halvikHandGraspingTree();
};

#endif
