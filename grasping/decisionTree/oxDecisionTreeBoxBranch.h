#ifndef OX_GRASPING_DECISIONTREE_OXDECISIONTREEBOXBRANCH_H
#define OX_GRASPING_DECISIONTREE_OXDECISIONTREEBOXBRANCH_H

#include "grasping/decisionTree/oxGraspingDecisionTreeBranch.h"

/// The branch "boxBranch": the shape is a box: 1.0 for a top shape of type box, else 0.0 (no bounding volume
/// is looked at). An object without shape, or an index that names no object, scores 0.0.
class OxDecisionTreeBoxBranch : public OxGraspingDecisionTreeBranch {
public:
  OxDecisionTreeBoxBranch() = default;
  explicit OxDecisionTreeBoxBranch(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeBranch(container) {}
  OxDecisionTreeBoxBranch(OxDecisionTreeBoxBranch const& other) = default;
  OxDecisionTreeBoxBranch& operator=(OxDecisionTreeBoxBranch const& other) = default;
  ~OxDecisionTreeBoxBranch() override;

  bool operator==(OxDecisionTreeBoxBranch const& other) const {
    return OxGraspingDecisionTreeBranch::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxDecisionTreeBoxBranch(*this); }
  OxXmlObject* newObject() const override { return new OxDecisionTreeBoxBranch(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDecisionTreeBoxBranch.xml" with copies.
  bool selfTest() const override;
  double test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDecisionTreeBoxBranch(); }
  static OxDecisionTreeBoxBranch nullObject() { return OxDecisionTreeBoxBranch(); }
  static OxDecisionTreeBoxBranch testObject() { return OxDecisionTreeBoxBranch(); }
};

#endif
