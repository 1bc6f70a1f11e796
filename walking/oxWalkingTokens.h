#ifndef OX_WALKING_OXWALKINGTOKENS_H
#define OX_WALKING_OXWALKINGTOKENS_H

#include "control/oxControlTokens.h"

/// Element tokens of the walking library; they live in the control
/// namespace, beside the position control systems they extend.
namespace OxWalking {

inline OxToken const OxPositionControlSystemWithConverterToken =
    OxControl::OxControlNamespace + "positionControlSystemWithConverter";
inline OxToken const OxEndEffectorPlacementConverterVectorToken =
    OxControl::OxControlNamespace + "endEffectorPlacementConverterVector";

// Placement converters: the base's members (besides the control library's
// "manipulatorIndex" and "endEffectorSet") and the hexapod kind.
inline OxToken const OxTrajectoryTimeStepToken = OxControl::OxControlNamespace + "trajectoryTimeStep";
inline OxToken const OxHexapodEndEffectorPlacementConverterToken =
    OxControl::OxControlNamespace + "HexapodEndEffectorPlacementConverter";
inline OxToken const OxMaximumSpeedToken = OxControl::OxControlNamespace + "maximumSpeed";
inline OxToken const OxMaximumFootstepSizeToken = OxControl::OxControlNamespace + "maximumFootstepSize";
inline OxToken const OxWalkingPlaneToken = OxControl::OxControlNamespace + "walkingPlane";

// Foot trajectory generators.
inline OxToken const OxTrajectoryGeneratorVectorToken =
    OxControl::OxControlNamespace + "trajectoryGeneratorVector";
inline OxToken const OxGenerateOrientationFlagToken =
    OxControl::OxControlNamespace + "generateOrientationFlag";
inline OxToken const OxLinearTrajectoryGeneratorToken =
    OxControl::OxControlNamespace + "linearTrajectoryGenerator";
inline OxToken const OxCycloidTrajectoryGeneratorToken =
    OxControl::OxControlNamespace + "cycloidTrajectoryGenerator";
inline OxToken const OxTrajectoryHeightToken = OxControl::OxControlNamespace + "trajectoryHeight";
inline OxToken const OxDirectionVectorToken = OxControl::OxControlNamespace + "directionVector";

}  // namespace OxWalking

#endif
