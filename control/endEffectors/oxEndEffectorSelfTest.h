#ifndef OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORSELFTEST_H
#define OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORSELFTEST_H

class OxEndEffector;

/// The kinematic check of the end-effector self tests.
namespace OxEndEffectorSelfTest {

/// On the sample stated system with every joint of manipulator 0 at rate 1
/// and `endEffector` moved to "link-4": the acceleration the end-effector
/// reports (no joint accelerations) equals the central difference quotient,
/// over propagations by -h and h, of the velocity it reports, within 1e-5
/// for every row. Every row is compared.
bool accelerationMatchesVelocityDerivative(OxEndEffector& endEffector, double h);

}  // namespace OxEndEffectorSelfTest

#endif
