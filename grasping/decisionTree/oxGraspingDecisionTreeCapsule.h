#ifndef OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREECAPSULE_H
#define OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREECAPSULE_H

#include "grasping/decisionTree/oxGraspingDecisionTreeElement.h"

/// The leaf "graspingDecisionTreeCapsule": search copies its stored module into
/// the module to fill and succeeds. Its test object stores the pipeline of
/// the capsule grasp.
class OxGraspingDecisionTreeCapsule : public OxGraspingDecisionTreeElement {
public:
  OxGraspingDecisionTreeCapsule() = default;
  explicit OxGraspingDecisionTreeCapsule(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeElement(container) {}
  OxGraspingDecisionTreeCapsule(OxGraspingDecisionTreeCapsule const& other) = default;
  OxGraspingDecisionTreeCapsule& operator=(OxGraspingDecisionTreeCapsule const& other) = default;
  ~OxGraspingDecisionTreeCapsule() override;

  bool operator==(OxGraspingDecisionTreeCapsule const& other) const {
    return OxGraspingDecisionTreeElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxGraspingDecisionTreeCapsule(*this); }
  OxXmlObject* newObject() const override { return new OxGraspingDecisionTreeCapsule(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxGraspingDecisionTreeCapsule.xml" with copies,
  /// all placed in one container.
  bool selfTest() const override;
  bool search(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem, unsigned int objectIndex,
              OxStatedSystem const& handSystem, unsigned int handIndex,
              OxObjectGraspingModule& module) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxGraspingDecisionTreeCapsule(); }
  static OxGraspingDecisionTreeCapsule nullObject() { return OxGraspingDecisionTreeCapsule(); }
  static OxGraspingDecisionTreeCapsule testObject();
};

#endif
