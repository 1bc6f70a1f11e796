#ifndef OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREECONTAINER_H
#define OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREECONTAINER_H

#include "grasping/decisionTree/oxGraspingDecisionTreeElement.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// A grasping decision tree ("graspingDecisionTreeContainer"): one owned
/// top element, a branch or a leaf created by its kind. The whole tree
/// points at this container again whenever it is copied, assigned, read or
/// given a new top element.
class OxGraspingDecisionTreeContainer : public OxBaseExpressionTreeContainer<OxGraspingDecisionTreeElement> {
public:
  OxGraspingDecisionTreeContainer() = default;
  OxGraspingDecisionTreeContainer(OxGraspingDecisionTreeContainer const& other);
  OxGraspingDecisionTreeContainer& operator=(OxGraspingDecisionTreeContainer const& other) = default;
  ~OxGraspingDecisionTreeContainer() override;

  bool operator==(OxGraspingDecisionTreeContainer const& other) const {
    return OxBaseExpressionTreeContainer<OxGraspingDecisionTreeElement>::operator==(other);
  }
  bool operator!=(OxGraspingDecisionTreeContainer const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// The four branch kinds, then the four leaf kinds.
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxGraspingDecisionTreeContainer(*this); }
  OxXmlObject* newObject() const override { return new OxGraspingDecisionTreeContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// The factory's tree written to "OxGraspingDecisionTreeContainer.xml",
  /// read back, assigned and copied.
  bool selfTest() const override;
  void setTopElementContainerToThis() override;

  /// The top element's search; false, `module` untouched, for an empty tree.
  virtual bool search(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem, unsigned int handIndex,
                      OxObjectGraspingModule& module) const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxGraspingDecisionTreeContainer(); }
  static OxGraspingDecisionTreeContainer nullObject() { return OxGraspingDecisionTreeContainer(); }
};

#endif
