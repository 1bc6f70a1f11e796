#ifndef OX_SIMULATION_OXSIMTOKENS_H
#define OX_SIMULATION_OXSIMTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and token constants of the simulation library. Element
/// tokens carry the namespace; tokens that name enumeration values carry none.
namespace OxSim {

inline std::string const OxSimNamespace = OxXml::OxNamespaceBase + "sm#";

// Integrators and their container.
inline OxToken const OxTimeStepToken = OxSimNamespace + "timeStep";
inline OxToken const OxIntegrationOrderToken = OxSimNamespace + "integrationOrder";
inline OxToken const OxIntegrationTypeToken = OxSimNamespace + "integrationType";
inline OxToken const OxAdamsBashforthMoultonToken = OxSimNamespace + "adamsBashforthMoulton";
inline OxToken const OxIntegratorContainerToken = OxSimNamespace + "integratorContainer";
// Names of the integration types.
inline OxToken const OxFirstDerivativesOnlyToken = "firstDerivativesOnly";
inline OxToken const OxFirstAndSecondDerivativesToken = "firstAndSecondDerivatives";
inline OxToken const OxGeneralMotionTypeToken = "generalMotion";

// Actuator dynamic simulator.
inline OxToken const OxActuatorDynamicSimulatorToken = OxSimNamespace + "actuatorDynamicSimulator";
inline OxToken const OxActuatorMotionIntegratorToken = OxSimNamespace + "actuatorMotionIntegrator";
inline OxToken const OxPowerConverterIntegratorToken = OxSimNamespace + "powerConverterIntegrator";

// Individual dynamic simulator.
inline OxToken const OxIndividualDynamicSimulatorToken = OxSimNamespace + "individualDynamicSimulator";
inline OxToken const OxSimulationTypeToken = OxSimNamespace + "simulationType";
inline OxToken const OxTimeBetweenMassMatrixEvaluationsToken =
    OxSimNamespace + "timeBetweenMassMatrixEvaluations";
inline OxToken const OxIsOnToken = OxSimNamespace + "isOn";
inline OxToken const OxStateVariableBoundToken = OxSimNamespace + "stateVariableBound";
inline OxToken const OxManipulatorJointIntegratorToken = OxSimNamespace + "manipulatorJointIntegrator";
inline OxToken const OxManipulatorBaseIntegratorToken = OxSimNamespace + "manipulatorBaseIntegrator";
inline OxToken const OxActuatorIntegratorToken = OxSimNamespace + "actuatorIntegrator";
// Names of the simulation types.
inline OxToken const OxAutomaticToken = "automatic";
inline OxToken const OxCrbiToken = "crbi";
inline OxToken const OxCrbiPaulToken = "crbiPaul";
inline OxToken const OxArbiToken = "arbi";

// Manipulator control input.
inline OxToken const OxManipulatorControlInputToken = OxSimNamespace + "manipulatorControlInput";
inline OxToken const OxJointControlInputsToken = OxSimNamespace + "jointControlInputs";
inline OxToken const OxGeneralControlInputToken = OxSimNamespace + "generalControlInput";

}  // namespace OxSim

#endif
