#ifndef OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEBOX_H
#define OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEBOX_H

#include "grasping/decisionTree/oxGraspingDecisionTreeElement.h"

/// The leaf "graspingDecisionTreeBox": search copies its stored module into
/// the module to fill and succeeds. Its test object stores the pipeline of
/// the box calculator, which plans nothing.
class OxGraspingDecisionTreeBox : public OxGraspingDecisionTreeElement {
public:
  OxGraspingDecisionTreeBox() = default;
  explicit OxGraspingDecisionTreeBox(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeElement(container) {}
  OxGraspingDecisionTreeBox(OxGraspingDecisionTreeBox const& other) = default;
  OxGraspingDecisionTreeBox& operator=(OxGraspingDecisionTreeBox const& other) = default;
  ~OxGraspingDecisionTreeBox() override;

  bool operator==(OxGraspingDecisionTreeBox const& other) const {
    return OxGraspingDecisionTreeElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxGraspingDecisionTreeBox(*this); }
  OxXmlObject* newObject() const override { return new OxGraspingDecisionTreeBox(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxGraspingDecisionTreeBox.xml" with copies,
  /// all placed in one container.
  bool selfTest() const override;
  bool search(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem, unsigned int objectIndex,
              OxStatedSystem const& handSystem, unsigned int handIndex,
              OxObjectGraspingModule& module) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxGraspingDecisionTreeBox(); }
  static OxGraspingDecisionTreeBox nullObject() { return OxGraspingDecisionTreeBox(); }
  static OxGraspingDecisionTreeBox testObject();
};

#endif
