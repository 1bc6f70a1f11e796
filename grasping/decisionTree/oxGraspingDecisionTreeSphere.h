#ifndef OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREESPHERE_H
#define OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREESPHERE_H

#include "grasping/decisionTree/oxGraspingDecisionTreeElement.h"

/// The leaf "graspingDecisionTreeSphere": search copies its stored module into
/// the module to fill and succeeds. Its test object stores the pipeline of
/// the sphere grasp; a request of type "newAlgorithm" (exactly) installs the
/// finger-plane sphere grasp in its place.
class OxGraspingDecisionTreeSphere : public OxGraspingDecisionTreeElement {
public:
  OxGraspingDecisionTreeSphere() = default;
  explicit OxGraspingDecisionTreeSphere(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeElement(container) {}
  OxGraspingDecisionTreeSphere(OxGraspingDecisionTreeSphere const& other) = default;
  OxGraspingDecisionTreeSphere& operator=(OxGraspingDecisionTreeSphere const& other) = default;
  ~OxGraspingDecisionTreeSphere() override;

  bool operator==(OxGraspingDecisionTreeSphere const& other) const {
    return OxGraspingDecisionTreeElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxGraspingDecisionTreeSphere(*this); }
  OxXmlObject* newObject() const override { return new OxGraspingDecisionTreeSphere(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxGraspingDecisionTreeSphere.xml" with copies,
  /// all placed in one container.
  bool selfTest() const override;
  bool search(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem, unsigned int objectIndex,
              OxStatedSystem const& handSystem, unsigned int handIndex,
              OxObjectGraspingModule& module) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxGraspingDecisionTreeSphere(); }
  static OxGraspingDecisionTreeSphere nullObject() { return OxGraspingDecisionTreeSphere(); }
  static OxGraspingDecisionTreeSphere testObject();
};

#endif
