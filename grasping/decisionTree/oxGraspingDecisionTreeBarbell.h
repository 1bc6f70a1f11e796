#ifndef OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEBARBELL_H
#define OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEBARBELL_H

#include "grasping/decisionTree/oxGraspingDecisionTreeElement.h"

/// The leaf "graspingDecisionTreeBarbell": search copies its stored module into
/// the module to fill and succeeds. Its test object stores the pipeline of
/// the barbell grasp (boxes and every other shape in the built-in tree).
class OxGraspingDecisionTreeBarbell : public OxGraspingDecisionTreeElement {
public:
  OxGraspingDecisionTreeBarbell() = default;
  explicit OxGraspingDecisionTreeBarbell(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeElement(container) {}
  OxGraspingDecisionTreeBarbell(OxGraspingDecisionTreeBarbell const& other) = default;
  OxGraspingDecisionTreeBarbell& operator=(OxGraspingDecisionTreeBarbell const& other) = default;
  ~OxGraspingDecisionTreeBarbell() override;

  bool operator==(OxGraspingDecisionTreeBarbell const& other) const {
    return OxGraspingDecisionTreeElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxGraspingDecisionTreeBarbell(*this); }
  OxXmlObject* newObject() const override { return new OxGraspingDecisionTreeBarbell(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxGraspingDecisionTreeBarbell.xml" with copies,
  /// all placed in one container.
  bool selfTest() const override;
  bool search(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem, unsigned int objectIndex,
              OxStatedSystem const& handSystem, unsigned int handIndex,
              OxObjectGraspingModule& module) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxGraspingDecisionTreeBarbell(); }
  static OxGraspingDecisionTreeBarbell nullObject() { return OxGraspingDecisionTreeBarbell(); }
  static OxGraspingDecisionTreeBarbell testObject();
};

#endif
