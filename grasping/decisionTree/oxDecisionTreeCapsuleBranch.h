#ifndef OX_GRASPING_DECISIONTREE_OXDECISIONTREECAPSULEBRANCH_H
#define OX_GRASPING_DECISIONTREE_OXDECISIONTREECAPSULEBRANCH_H

#include "grasping/decisionTree/oxGraspingDecisionTreeBranch.h"

/// The branch "capsuleBranch": the shape is a capsule: 1.0 for a top shape of type capsule, 0.8 when its
/// level-1 bounding volumes are exactly one capsule, else 0.0. An object without shape, or an index that
/// names no object, scores 0.0.
class OxDecisionTreeCapsuleBranch : public OxGraspingDecisionTreeBranch {
public:
  OxDecisionTreeCapsuleBranch() = default;
  explicit OxDecisionTreeCapsuleBranch(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeBranch(container) {}
  OxDecisionTreeCapsuleBranch(OxDecisionTreeCapsuleBranch const& other) = default;
  OxDecisionTreeCapsuleBranch& operator=(OxDecisionTreeCapsuleBranch const& other) = default;
  ~OxDecisionTreeCapsuleBranch() override;

  bool operator==(OxDecisionTreeCapsuleBranch const& other) const {
    return OxGraspingDecisionTreeBranch::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxDecisionTreeCapsuleBranch(*this); }
  OxXmlObject* newObject() const override { return new OxDecisionTreeCapsuleBranch(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDecisionTreeCapsuleBranch.xml" with copies.
  bool selfTest() const override;
  double test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDecisionTreeCapsuleBranch(); }
  static OxDecisionTreeCapsuleBranch nullObject() { return OxDecisionTreeCapsuleBranch(); }
  static OxDecisionTreeCapsuleBranch testObject() { return OxDecisionTreeCapsuleBranch(); }
};

#endif
