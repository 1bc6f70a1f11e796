#ifndef OX_GRASPING_DECISIONTREE_OXDECISIONTREECONVEXBRANCH_H
#define OX_GRASPING_DECISIONTREE_OXDECISIONTREECONVEXBRANCH_H

#include "grasping/decisionTree/oxGraspingDecisionTreeBranch.h"

/// The branch "convexBranch": the shape is convex: 1.0 when the top shape reports itself convex, else 0.0.
/// An object without shape, or an index that names no object, scores 0.0.
class OxDecisionTreeConvexBranch : public OxGraspingDecisionTreeBranch {
public:
  OxDecisionTreeConvexBranch() = default;
  explicit OxDecisionTreeConvexBranch(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeBranch(container) {}
  OxDecisionTreeConvexBranch(OxDecisionTreeConvexBranch const& other) = default;
  OxDecisionTreeConvexBranch& operator=(OxDecisionTreeConvexBranch const& other) = default;
  ~OxDecisionTreeConvexBranch() override;

  bool operator==(OxDecisionTreeConvexBranch const& other) const {
    return OxGraspingDecisionTreeBranch::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxDecisionTreeConvexBranch(*this); }
  OxXmlObject* newObject() const override { return new OxDecisionTreeConvexBranch(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDecisionTreeConvexBranch.xml" with copies.
  bool selfTest() const override;
  double test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDecisionTreeConvexBranch(); }
  static OxDecisionTreeConvexBranch nullObject() { return OxDecisionTreeConvexBranch(); }
  static OxDecisionTreeConvexBranch testObject() { return OxDecisionTreeConvexBranch(); }
};

#endif
