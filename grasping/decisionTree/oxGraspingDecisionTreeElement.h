#ifndef OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEELEMENT_H
#define OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEELEMENT_H

#include "grasping/oxObjectGraspingModule.h"
#include "xml/oxBaseExpressionTreeElement.h"

class OxBaseStageIGraspingModule;

/// A node of a grasping decision tree. It stores an object grasping module
/// ("objectGraspingModule"), which leaves write and install, and which
/// branches keep unwritten but still copy and compare.
class OxGraspingDecisionTreeElement : public OxBaseExpressionTreeElement {
public:
  OxGraspingDecisionTreeElement() = default;
  explicit OxGraspingDecisionTreeElement(OxXmlBaseVariableCompoundType const* container)
      : OxBaseExpressionTreeElement(container) {}
  OxGraspingDecisionTreeElement(OxGraspingDecisionTreeElement const& other);
  OxGraspingDecisionTreeElement& operator=(OxGraspingDecisionTreeElement const& other);
  ~OxGraspingDecisionTreeElement() override;

  /// The tree-element part (containers by presence) and the stored modules.
  bool operator==(OxGraspingDecisionTreeElement const& other) const;
  bool operator!=(OxGraspingDecisionTreeElement const& other) const { return !(*this == other); }

  void registerComponents() override;

  /// Fills `module` for the object, the manipulator `objectIndex` of
  /// `objectSystem`, and returns true when a leaf was reached; the hand's
  /// system and index are passed on unchanged.
  virtual bool search(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem, unsigned int handIndex,
                      OxObjectGraspingModule& module) const = 0;
  virtual OxObjectGraspingModule& objectGraspingModule() { return m_objectGraspingModule; }
  virtual OxObjectGraspingModule const& objectGraspingModule() const { return m_objectGraspingModule; }
  virtual void setObjectGraspingModule(OxObjectGraspingModule const& module) {
    m_objectGraspingModule = module;
  }

protected:
  /// A module whose stage I holds a copy of `calculator` and whose stages II
  /// and III hold pass-throughs: the configuration of the leaves.
  static OxObjectGraspingModule pipelineFor(OxBaseStageIGraspingModule const& calculator);

private:
  OxObjectGraspingModule m_objectGraspingModule;
};

#endif
