#ifndef OX_GRASPING_STAGES_OXBASESTAGEIIGRASPINGMODULE_H
#define OX_GRASPING_STAGES_OXBASESTAGEIIGRASPINGMODULE_H

#include "grasping/stages/oxBaseStageIGraspingModule.h"

/// A stage-II module: it works on the results of its precursor, the
/// stage-I module of the same object grasping module, which that module
/// links anew before each grasp. The precursor is not owned, not written and
/// never copied: a copy or an assigned module starts unlinked.
class OxBaseStageIIGraspingModule : public OxBaseExpressionTreeElement {
public:
  OxBaseStageIIGraspingModule() = default;
  OxBaseStageIIGraspingModule(OxBaseStageIIGraspingModule const& other)
      : OxBaseExpressionTreeElement(other) {}
  OxBaseStageIIGraspingModule& operator=(OxBaseStageIIGraspingModule const& other);
  ~OxBaseStageIIGraspingModule() override;

  /// Tree-element equality; both unlinked, or both linked to precursors that
  /// compare equal (deeply, not by address).
  bool operator==(OxBaseStageIIGraspingModule const& other) const;
  bool operator!=(OxBaseStageIIGraspingModule const& other) const { return !(*this == other); }

  virtual OxBaseStageIGraspingModule* precursorPointer() const { return m_precursor; }
  /// Null unlinks.
  virtual void setPrecursorPointer(OxBaseStageIGraspingModule* precursor) { m_precursor = precursor; }

  virtual bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                              unsigned int objectIndex, OxStatedSystem const& handSystem,
                              unsigned int handIndex) = 0;
  virtual OxEndEffectorSet& endEffectorSet(double progress, bool& changed) = 0;
  virtual OxEndEffectorSet& endEffectorSetForForceControl() = 0;
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) = 0;
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() = 0;
  virtual OxGraspForces& graspForces() = 0;

  /// Abstract: nothing to test here.
  bool selfTest() const override { return true; }

private:
  OxBaseStageIGraspingModule* m_precursor = nullptr;
};

#endif
