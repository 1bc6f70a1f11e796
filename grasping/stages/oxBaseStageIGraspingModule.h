#ifndef OX_GRASPING_STAGES_OXBASESTAGEIGRASPINGMODULE_H
#define OX_GRASPING_STAGES_OXBASESTAGEIGRASPINGMODULE_H

#include "grasping/oxGraspDescriptor.h"
#include "grasping/stages/oxGraspOutputs.h"
#include "xml/oxBaseExpressionTreeElement.h"

class OxStatedSystem;

/// The contract of a stage-I grasp calculator: calculateGrasp reads the
/// object and keeps what the five output operations need; the outputs are
/// members of the calculator, valid while it lives, and change with the
/// next calculateGrasp or the next call of the same operation.
class OxBaseStageIGraspingModule : public OxBaseExpressionTreeElement {
public:
  OxBaseStageIGraspingModule() = default;
  OxBaseStageIGraspingModule(OxBaseStageIGraspingModule const& other) = default;
  OxBaseStageIGraspingModule& operator=(OxBaseStageIGraspingModule const& other) = default;
  ~OxBaseStageIGraspingModule() override;

  /// True when a grasp of the object, the manipulator `objectIndex` of
  /// `objectSystem`, was computed; false with a message otherwise.
  virtual bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                              unsigned int objectIndex, OxStatedSystem const& handSystem,
                              unsigned int handIndex) = 0;
  /// The hand's set for approach and closing; `changed` true when it was
  /// built anew by this call and must be installed again.
  virtual OxEndEffectorSet& endEffectorSet(double progress, bool& changed) = 0;
  virtual OxEndEffectorSet& endEffectorSetForForceControl() = 0;
  /// The desired placement of the grasping set at `progress` (0 approach, 1 closed).
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) = 0;
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() = 0;
  virtual OxGraspForces& graspForces() = 0;

  /// Abstract: nothing to test here.
  bool selfTest() const override { return true; }
};

#endif
