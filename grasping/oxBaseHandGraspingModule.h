#ifndef OX_GRASPING_OXBASEHANDGRASPINGMODULE_H
#define OX_GRASPING_OXBASEHANDGRASPINGMODULE_H

#include <string>

#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"
#include "grasping/oxObjectGraspingModule.h"
#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// The grasp planner of one hand of a manipulator, held by the manipulator's
/// grasping module under its kind's element name. It is found by its
/// description ("handDescription"), keeps the identifiers of the hand's
/// links ("linkIdentifiers": palm link first, then thumb to little finger)
/// and a decision tree over the object's shape ("graspingDecisionTree").
///
/// A fourth member, the object grasping module that the last search
/// installed with the results of the last grasp, is neither written nor
/// read, but it is copied and compared: after a grasp, a copy (unlinked) or
/// a module read back compares unequal until it has grasped in turn.
class OxBaseHandGraspingModule : public OxBaseExpressionTreeElement {
public:
  typedef OxXmlVectorType<OxXmlBasicType<std::string> > LinkIdentifierVector;

  OxBaseHandGraspingModule() = default;
  OxBaseHandGraspingModule(OxBaseHandGraspingModule const& other);
  OxBaseHandGraspingModule& operator=(OxBaseHandGraspingModule const& other);
  ~OxBaseHandGraspingModule() override;

  /// The tree-element part and all four members.
  bool operator==(OxBaseHandGraspingModule const& other) const;
  bool operator!=(OxBaseHandGraspingModule const& other) const { return !(*this == other); }

  void registerComponents() override;

  /// True when a stage-I calculator computed a grasp of the object (the
  /// manipulator `objectIndex` of `objectSystem`) for the hand (the
  /// manipulator `handIndex` of `handSystem`); the two systems may be one.
  virtual bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                              unsigned int objectIndex, OxStatedSystem const& handSystem,
                              unsigned int handIndex) = 0;
  /// The outputs of the last grasp; references into this module, valid
  /// until its next calculateGrasp, assignment or destruction.
  virtual OxEndEffectorSet& endEffectorSet(double progress, bool& changed) = 0;
  virtual OxEndEffectorSet& endEffectorSetForForceControl() = 0;
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) = 0;
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() = 0;
  virtual OxGraspForces& graspForces() = 0;

  virtual std::string const& handDescriptor() const { return m_handDescription.value(); }
  virtual void setHandDescriptor(std::string const& description) { m_handDescription.value() = description; }
  virtual LinkIdentifierVector const& linkIdentifiers() const { return m_linkIdentifiers; }
  virtual void setLinkIdentifiers(LinkIdentifierVector const& identifiers) {
    m_linkIdentifiers = identifiers;
  }
  virtual OxGraspingDecisionTreeContainer& decisionTree() { return m_decisionTree; }
  /// Stores a copy.
  virtual void setDecisionTree(OxGraspingDecisionTreeContainer const& tree) { m_decisionTree = tree; }
  /// The object grasping module of the last search.
  OxObjectGraspingModule const& objectGraspingModule() const { return m_objectGraspingModule; }

  /// Abstract: nothing to test here.
  bool selfTest() const override { return true; }

protected:
  OxObjectGraspingModule m_objectGraspingModule;

private:
  OxXmlBasicType<std::string> m_handDescription{std::string()};
  LinkIdentifierVector m_linkIdentifiers;
  OxGraspingDecisionTreeContainer m_decisionTree;
};

#endif
