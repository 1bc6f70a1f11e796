#ifndef OX_GRASPING_DECISIONTREE_OXDECISIONTREESPHEREBRANCH_H
#define OX_GRASPING_DECISIONTREE_OXDECISIONTREESPHEREBRANCH_H

#include "grasping/decisionTree/oxGraspingDecisionTreeBranch.h"

/// The branch "sphereBranch": the shape is a sphere: 1.0 for a top shape of type sphere, 0.8 when its level-1
/// bounding volumes are exactly one sphere, else 0.0. An object without shape, or an index that names no
/// object, scores 0.0.
class OxDecisionTreeSphereBranch : public OxGraspingDecisionTreeBranch {
public:
  OxDecisionTreeSphereBranch() = default;
  explicit OxDecisionTreeSphereBranch(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeBranch(container) {}
  OxDecisionTreeSphereBranch(OxDecisionTreeSphereBranch const& other) = default;
  OxDecisionTreeSphereBranch& operator=(OxDecisionTreeSphereBranch const& other) = default;
  ~OxDecisionTreeSphereBranch() override;

  bool operator==(OxDecisionTreeSphereBranch const& other) const {
    return OxGraspingDecisionTreeBranch::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxDecisionTreeSphereBranch(*this); }
  OxXmlObject* newObject() const override { return new OxDecisionTreeSphereBranch(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDecisionTreeSphereBranch.xml" with copies.
  bool selfTest() const override;
  double test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDecisionTreeSphereBranch(); }
  static OxDecisionTreeSphereBranch nullObject() { return OxDecisionTreeSphereBranch(); }
  static OxDecisionTreeSphereBranch testObject() { return OxDecisionTreeSphereBranch(); }
};

#endif
