#ifndef OX_MANIPULATOR_DYNAMICS_OXDYNAMICSTESTARM_H
#define OX_MANIPULATOR_DYNAMICS_OXDYNAMICSTESTARM_H

#include <functional>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// The three-link arm on which the dynamics tools check themselves against
/// closed forms: "manipulator" at the identity, rotational links "link0",
/// "link1", "link2" in a chain, each of DH length 1 and the mass of a uniform
/// rod of length 1 along its x axis (mass 1, first moment (-0.5, 0, 0), second
/// moment (0, 0.3333333333333, 0.3333333333333, 0, 0, 0) repaired).
class OxAccelerationState;
class OxManipulatorExternalForce;
class OxManipulatorTorque;
class OxStatedSystem;

namespace OxDynamicsTestArm {

typedef OxXmlVectorType<OxXmlBasicType<double> > Values;

/// The arm with these twists and offsets, link 0 first.
OxIndividualManipulator build(double const (&alpha)[3], double const (&d)[3]);

/// Three values, in joint order.
Values values(double v0, double v1, double v2);

/// The identity base with these joint values.
OxPositionState positionAt(double q0, double q1, double q2);

/// A base at rest with these joint rates.
OxVelocityState movingAt(double qd0, double qd1, double qd2);

/// A forward-dynamics tool's run: the accelerations of the arm in the stated
/// system for these states, torque and external force; false when it fails.
typedef std::function<bool(OxStatedSystem const&, OxIndividualManipulator const&, OxPositionState const&,
                           OxVelocityState const&, OxManipulatorTorque const&,
                           OxManipulatorExternalForce const&, OxAccelerationState&)>
    ForwardRun;

/// The arm with twists (0, pi/4, 0) and offsets (0, 0, 1) in a stated system
/// with up-gravity (-9.8, 0, 0), moving at (1, 2, 3) without torques or
/// external forces: the first two joint accelerations at (pi/4, pi/3, pi/2),
/// then at (0, 0, pi/2) handed to the tool while the stated system keeps the
/// first configuration, each within 1e-10 of the values both methods must give.
bool forwardDynamicsHolds(ForwardRun const& run);

/// |value - expected| <= tolerance: the comparison every check uses.
inline bool agrees(double value, double expected, double tolerance) {
  return value <= expected + tolerance && expected <= value + tolerance;
}

}  // namespace OxDynamicsTestArm

#endif
