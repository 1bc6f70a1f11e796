#ifndef OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORSELFTEST_H
#define OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORSELFTEST_H

class OxEndEffector;
class OxSlidingEndEffector;

/// The kinematic check of the end-effector self tests, on the sample stated
/// system with every joint of manipulator 0 at rate 1 and the end-effector
/// moved to its link "link-4".
namespace OxEndEffectorSelfTest {

/// The acceleration the end-effector reports (no joint accelerations) equals
/// the central difference quotient, over propagations to -h and h, of the
/// velocity it reports, within 1e-5 for every one of its doc() rows. Every
/// row is compared; a row the end-effector did not write is a failed check.
bool accelerationMatchesVelocityDerivative(OxEndEffector& endEffector, double h);

/// The same check for the sliding end-effector, whose rows lie in the axes of
/// its moving frame, compared in system axes: each velocity is completed by
/// the own-x linear component it leaves out (from a frame end-effector on the
/// same frame) and turned by the frame of its time; the acceleration, the rate
/// of those turning components, likewise at time 0 with the w x v it lacks.
/// All six system components are compared.
bool slidingAccelerationMatchesInSystem(OxSlidingEndEffector& endEffector, double h);

}  // namespace OxEndEffectorSelfTest

#endif
