#ifndef OX_GRASPING_STAGES_OXGRASPOUTPUTS_H
#define OX_GRASPING_STAGES_OXGRASPOUTPUTS_H

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/force/oxDesiredForce.h"
#include "xml/oxXmlVectorType.h"

/// Desired grasp forces in the simulation's three-level form: by
/// manipulator, a list of force lists, each a list of desired forces.
typedef OxXmlVectorType<OxXmlVectorType<OxXmlVectorType<OxDesiredForce> > > OxGraspForces;

/// What a stage hands out when it has no stage-I module to ask (an empty
/// container, a stage never linked): empty objects of its own, emptied again
/// on every request so that what a caller wrote into them does not come back.
/// Working storage: a copy starts empty, assignment keeps the target's.
class OxEmptyGraspOutputs {
public:
  OxEmptyGraspOutputs() = default;
  OxEmptyGraspOutputs(OxEmptyGraspOutputs const&) {}
  OxEmptyGraspOutputs& operator=(OxEmptyGraspOutputs const&) { return *this; }

  /// The empty set; `changed` false, since there is nothing to install.
  OxEndEffectorSet& endEffectorSet(bool& changed) {
    changed = false;
    m_set.setEndEffectorsSizeToZero();
    return m_set;
  }
  OxEndEffectorSet& endEffectorSetForForceControl() {
    m_forceControlSet.setEndEffectorsSizeToZero();
    return m_forceControlSet;
  }
  OxManipulatorEndEffectorPlacement& endEffectorPositions() {
    m_placement.setOffsetTransformationSize(0);
    return m_placement;
  }
  OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() {
    m_forceControlPlacement.setOffsetTransformationSize(0);
    return m_forceControlPlacement;
  }
  OxGraspForces& graspForces() {
    m_forces.resize(0);
    return m_forces;
  }

private:
  OxEndEffectorSet m_set;
  OxEndEffectorSet m_forceControlSet;
  OxManipulatorEndEffectorPlacement m_placement;
  OxManipulatorEndEffectorPlacement m_forceControlPlacement;
  OxGraspForces m_forces;
};

#endif
