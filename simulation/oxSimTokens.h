/*
 * Defines the names under which the simulation library's objects and values appear in documents,
 * as constants that classes share instead of repeating strings. An element token is the namespace
 * string followed by a local name, and a value name such as "generalMotion" is the bare word.
 * Classes register members, creators and enumeration values with these tokens, so one constant
 * serves both reading and writing. The C++ identifier can be renamed freely, but a changed string
 * no longer matches documents that already use it. The two can differ: OxTransBToAToken stands for
 * "transAToB".
 */
#ifndef OX_SIMULATION_OXSIMTOKENS_H
#define OX_SIMULATION_OXSIMTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and token constants of the simulation library. Element
/// tokens carry the namespace; tokens that name enumeration values carry none.
namespace OxSim {

// The "#" ends the namespace here, so the tokens append their local name without a separator:
// "timeStep" becomes the base followed by "sm#timeStep". This definition must stay above the
// tokens, since inline variables defined in the same order in every including file are initialized
// in that order. Being inline, each constant is one object for the whole program, however many
// files include the header.
inline std::string const OxSimNamespace = OxXml::OxNamespaceBase + "sm#";

// Integrators and their container.
inline OxToken const OxTimeStepToken = OxSimNamespace + "timeStep";
// Names the member that OxBaseIntegrator starts at 1. The number in a document need not be the one
// used: OxAdamsBashforthMoulton clamps it to 1..4 on reset, so 6 becomes 4.
inline OxToken const OxIntegrationOrderToken = OxSimNamespace + "integrationOrder";
// The value under this name is one of the three words below, which
// OxBaseIntegrator::registerEnumerations() ties to the numbers 0, 1 and 2. Type 2, for example,
// goes by "generalMotion".
inline OxToken const OxIntegrationTypeToken = OxSimNamespace + "integrationType";
// OxIntegratorContainer finds the creator of this integrator by its element name, so the name in
// the document decides which class is built.
inline OxToken const OxAdamsBashforthMoultonToken = OxSimNamespace + "adamsBashforthMoulton";
// OxIntegratorContainer::classToken() returns a reference to this very object, which stays valid
// because the constant lives until the program ends.
inline OxToken const OxIntegratorContainerToken = OxSimNamespace + "integratorContainer";
// Names of the integration types.
inline OxToken const OxFirstDerivativesOnlyToken = "firstDerivativesOnly";
// Stands for type 1, the initial value of OxBaseIntegrator's type. Only the local name is handed
// to the enumeration, which is why a bare word is enough here.
inline OxToken const OxFirstAndSecondDerivativesToken = "firstAndSecondDerivatives";
// "Type" is in the identifier only; the word registered for type 2 is "generalMotion".
inline OxToken const OxGeneralMotionTypeToken = "generalMotion";

// Actuator dynamic simulator.
inline OxToken const OxActuatorDynamicSimulatorToken = OxSimNamespace + "actuatorDynamicSimulator";
// This name and "powerConverterIntegrator" tell which part an integrator serves, whereas
// "adamsBashforthMoulton" tells which kind it is. A new kind therefore needs no new name here.
inline OxToken const OxActuatorMotionIntegratorToken = OxSimNamespace + "actuatorMotionIntegrator";
inline OxToken const OxPowerConverterIntegratorToken = OxSimNamespace + "powerConverterIntegrator";

// Individual dynamic simulator.
inline OxToken const OxIndividualDynamicSimulatorToken = OxSimNamespace + "individualDynamicSimulator";
inline OxToken const OxSimulationTypeToken = OxSimNamespace + "simulationType";
inline OxToken const OxTimeBetweenMassMatrixEvaluationsToken =
    OxSimNamespace + "timeBetweenMassMatrixEvaluations";
// A general word with nothing of its owner in it. Force control has a separate name,
// "isForceControlOn", so a change to one does not carry over to the other.
inline OxToken const OxIsOnToken = OxSimNamespace + "isOn";
inline OxToken const OxStateVariableBoundToken = OxSimNamespace + "stateVariableBound";
// This name and the next two differ only in the part they serve: "manipulatorJoint",
// "manipulatorBase" and "actuator". The last is also distinct from "actuatorMotionIntegrator"
// above.
inline OxToken const OxManipulatorJointIntegratorToken = OxSimNamespace + "manipulatorJointIntegrator";
inline OxToken const OxManipulatorBaseIntegratorToken = OxSimNamespace + "manipulatorBaseIntegrator";
inline OxToken const OxActuatorIntegratorToken = OxSimNamespace + "actuatorIntegrator";
// Names of the simulation types.
inline OxToken const OxAutomaticToken = "automatic";
// This word is also the beginning of "crbiPaul", so the two must be compared whole: a test of the
// first four letters would take one for the other.
inline OxToken const OxCrbiToken = "crbi";
inline OxToken const OxCrbiPaulToken = "crbiPaul";
inline OxToken const OxArbiToken = "arbi";

// Dynamic simulator system.
inline OxToken const OxDynamicSimulatorSystemToken = OxSimNamespace + "dynamicSimulatorSystem";
inline OxToken const OxDynamicSimulatorsToken = OxSimNamespace + "dynamicSimulators";
// Kept apart from "timeStep", the name OxBaseIntegrator registers, so that the step of the system
// and the step of an integrator can stand in one document without being confused.
inline OxToken const OxDynamicSimSystemTimeStepToken = OxSimNamespace + "dynamicSimSystemTimeStep";
inline OxToken const OxPerformDeformationProcessingToken = OxSimNamespace + "performDeformationProcessing";
inline OxToken const OxSurfacePropertyDeformationProcessorMapToken =
    OxSimNamespace + "surfacePropertyDeformationProcessorMap";

// Manipulator control input.
inline OxToken const OxManipulatorControlInputToken = OxSimNamespace + "manipulatorControlInput";
// The plural sets this name apart from the singular "generalControlInput" that follows; the final
// "s" is part of the string that must match.
inline OxToken const OxJointControlInputsToken = OxSimNamespace + "jointControlInputs";
inline OxToken const OxGeneralControlInputToken = OxSimNamespace + "generalControlInput";

// Deformation and cutting processors, their input and container.
inline OxToken const OxActivateTextureMarkingToken = OxSimNamespace + "activateTextureMarking";
inline OxToken const OxDeformationProcessorInputToken = OxSimNamespace + "deformationProcessorInput";
// The letters A and B run through three pairs of names: "pointA", "pointIndexA" and "prevPointA",
// each with its B. Exchanging the strings within one pair would swap the two sides for that pair
// alone.
inline OxToken const OxPointAToken = OxSimNamespace + "pointA";
inline OxToken const OxPointBToken = OxSimNamespace + "pointB";
// The element keeps its historical name although it holds B-to-A.
inline OxToken const OxTransBToAToken = OxSimNamespace + "transAToB";
inline OxToken const OxPointIndexAToken = OxSimNamespace + "pointIndexA";
inline OxToken const OxPointIndexBToken = OxSimNamespace + "pointIndexB";
inline OxToken const OxResetDeformationToken = OxSimNamespace + "resetDeformation";
inline OxToken const OxAccumulateDeformationToken = OxSimNamespace + "accumulateDeformation";
inline OxToken const OxPrevPointAToken = OxSimNamespace + "prevPointA";
inline OxToken const OxPrevPointBToken = OxSimNamespace + "prevPointB";
// "Container" marks the holder, as in "integratorContainer"; the names below that end in
// "Processor" are separate elements, mixed with the names of their settings.
inline OxToken const OxDeformationProcessorContainerToken = OxSimNamespace + "deformationProcessorContainer";
inline OxToken const OxCuttingProcessorToken = OxSimNamespace + "cuttingProcessor";
// "default" is part of the document name here and in the similar settings below, such as
// "defaultYoungsModulus"; the shorter "cutOpeningDistance" would be a different element.
inline OxToken const OxDefaultCutOpeningDistanceToken = OxSimNamespace + "defaultCutOpeningDistance";
inline OxToken const OxRadiusOfInfluenceDeformationProcessorToken =
    OxSimNamespace + "radiusOfInfluenceDeformationProcessor";
inline OxToken const OxDefaultRadiusOfInfluenceToken = OxSimNamespace + "defaultRadiusOfInfluence";
inline OxToken const OxMarkerColorToken = OxSimNamespace + "markerColor";
inline OxToken const OxMarkerThicknessToken = OxSimNamespace + "markerThickness";
inline OxToken const OxInsertionProcessorToken = OxSimNamespace + "insertionProcessor";
inline OxToken const OxTipPointIdToken = OxSimNamespace + "tipPointId";
inline OxToken const OxEndPointIdToken = OxSimNamespace + "endPointId";
inline OxToken const OxMethodOfFiniteSphereProcessorToken = OxSimNamespace + "methodOfFiniteSphereProcessor";
inline OxToken const OxDefaultYoungsModulusToken = OxSimNamespace + "defaultYoungsModulus";
inline OxToken const OxDefaultPoissonToken = OxSimNamespace + "defaultPoisson";
inline OxToken const OxRegionsOfVisibleTwitchProcessorToken =
    OxSimNamespace + "regionsOfVisibleTwitchProcessor";
inline OxToken const OxSizeOfRegionToken = OxSimNamespace + "sizeOfRegion";
// XML names are case-sensitive, so the capitals of "RVT" count: "controlPtsIdOnRvt" would not
// match.
inline OxToken const OxControlPtsIdOnRVTToken = OxSimNamespace + "controlPtsIdOnRVT";
inline OxToken const OxTwitchFrequencyToken = OxSimNamespace + "twitchFrequency";
inline OxToken const OxTwitchDeltaAmplitudeToken = OxSimNamespace + "twitchDeltaAmplitude";
inline OxToken const OxTwitchMaxAmplitudeToken = OxSimNamespace + "twitchMaxAmplitude";

// Joint controllers, the joint controller system and control-input converters.
inline OxToken const OxIndividualJointControllerToken = OxSimNamespace + "individualJointController";
inline OxToken const OxDampingRatioToken = OxSimNamespace + "dampingRatio";
inline OxToken const OxUndampedFrequencyToken = OxSimNamespace + "undampedFrequency";
inline OxToken const OxAssumedInertiaToken = OxSimNamespace + "assumedInertia";
inline OxToken const OxMinOutputToken = OxSimNamespace + "minOutput";
inline OxToken const OxMaxOutputToken = OxSimNamespace + "maxOutput";
inline OxToken const OxExplicitPositionGainToken = OxSimNamespace + "explicitPositionGain";
inline OxToken const OxExplicitVelocityGainToken = OxSimNamespace + "explicitVelocityGain";
// The string contains the words of "dampingRatio" above, but tokens are whole names and nothing
// links the two. Renaming one leaves the other as it is.
inline OxToken const OxUseExplicitGainsIgnoreDampingRatioAndFrequencyToken =
    OxSimNamespace + "useExplicitGainsIgnoreDampingRatioAndFrequency";
inline OxToken const OxManipulatorJointControllerToken = OxSimNamespace + "manipulatorJointController";
inline OxToken const OxFeedforwardManipulatorJointControllerToken =
    OxSimNamespace + "feedforwardManipulatorJointController";
// "Collection" here and "Vector" in "manipulatorJointControllerVector" are parts of the document
// names and cannot be exchanged for one another.
inline OxToken const OxJointControllerCollectionToken = OxSimNamespace + "jointControllerCollection";
inline OxToken const OxDefaultJointControllerToken = OxSimNamespace + "defaultJointController";
inline OxToken const OxManipulatorJointControllerVectorToken =
    OxSimNamespace + "manipulatorJointControllerVector";
inline OxToken const OxJointControllerSystemToken = OxSimNamespace + "jointControllerSystem";
inline OxToken const OxManipulatorJointControllersToken = OxSimNamespace + "manipulatorJointControllers";
// Differs from "manipulatorJointControllers" above only by its first word, and both exist as names
// in their own right, so neither can replace the other.
inline OxToken const OxVariableManipulatorJointControllersToken =
    OxSimNamespace + "variableManipulatorJointControllers";
inline OxToken const OxNoiseFlagToken = OxSimNamespace + "noiseFlag";
// The matching name for torques, "jointTorqueOneSigmas", is defined further down with the system
// simulation document. A change to this naming scheme has to cover both places.
inline OxToken const OxJointPositionOneSigmasToken = OxSimNamespace + "jointPositionOneSigmas";
inline OxToken const OxJointVelocityOneSigmasToken = OxSimNamespace + "jointVelocityOneSigmas";
// Adds "Container" to "jointControllerSystem": the longer name is for the holder and the shorter
// one for what is named by itself.
inline OxToken const OxJointControllerSystemContainerToken =
    OxSimNamespace + "jointControllerSystemContainer";
inline OxToken const OxControlInputConverterContainerToken =
    OxSimNamespace + "controlInputConverterContainer";

// Viewer parameters and their data plot settings.
inline OxToken const OxViewerParametersToken = OxSimNamespace + "viewerParameters";
inline OxToken const OxFrameRateToken = OxSimNamespace + "frameRate";
inline OxToken const OxRunOnLoadToken = OxSimNamespace + "runOnLoad";
inline OxToken const OxInitialControlModeToken = OxSimNamespace + "initialControlMode";
inline OxToken const OxInitiallyControlledManipulatorToken = OxSimNamespace + "initiallyControlledManipulator";
// One of three similar names: "timeScaleFactor" here, "maxTimeScale" and "initialTimeScale" among
// the plot settings below. Only this one ends in "Factor".
inline OxToken const OxTimeScaleFactorToken = OxSimNamespace + "timeScaleFactor";
inline OxToken const OxRenderableBvLevelToken = OxSimNamespace + "renderableBvLevel";
inline OxToken const OxDataPlotParametersToken = OxSimNamespace + "dataPlotParameters";
inline OxToken const OxOutputDirectoryToken = OxSimNamespace + "outputDirectory";
inline OxToken const OxOutputFileNameToken = OxSimNamespace + "outputFileName";
inline OxToken const OxZmpPlaneToken = OxSimNamespace + "zmpPlane";
// Control modes: the values are written by the local names.
inline OxToken const OxEyepointToken = OxSimNamespace + "eyepoint";
// Unlike the integration types, the control modes carry the namespace. Code that compares a
// written value must therefore use localName(), which gives "endEffector", because the full token
// also holds the "sm#" part. "ControlMode" is in the identifier only.
inline OxToken const OxEndEffectorControlModeToken = OxSimNamespace + "endEffector";
inline OxToken const OxCenterOfInterestToken = OxSimNamespace + "centerOfInterest";
inline OxToken const OxPlotAreaWidthToken = OxSimNamespace + "plotAreaWidth";
inline OxToken const OxPlotAreaHeightToken = OxSimNamespace + "plotAreaHeight";
inline OxToken const OxMaxTimeScaleToken = OxSimNamespace + "maxTimeScale";
inline OxToken const OxInitialTimeScaleToken = OxSimNamespace + "initialTimeScale";

// Data capture: capture types, the link, end-effector, manipulator, system
// and display captures, and the output writer vector.
inline OxToken const OxDisableFlagsToken = OxSimNamespace + "disableFlags";
inline OxToken const OxDataLabelsToken = OxSimNamespace + "dataLabels";
// A name ending in "Vector" is separate from the name without that ending: "linkDataCapture" and
// "linkDataCaptureVector" below are two tokens, and neither is derived from the other in code.
inline OxToken const OxDataCaptureTypeVectorToken = OxSimNamespace + "dataCaptureTypeVector";
inline OxToken const OxLinkDataCaptureToken = OxSimNamespace + "linkDataCapture";
inline OxToken const OxLinkIdentificationToken = OxSimNamespace + "linkIdentification";
inline OxToken const OxEndEffectorDataCaptureToken = OxSimNamespace + "endEffectorDataCapture";
// "endEffectorIndex" and "manipulatorIndex" end in "Index", whereas the point names of the
// insertion processor end in "Id". The endings are not interchangeable.
inline OxToken const OxEndEffectorIndexToken = OxSimNamespace + "endEffectorIndex";
inline OxToken const OxManipulatorDataCaptureToken = OxSimNamespace + "manipulatorDataCapture";
inline OxToken const OxManipulatorIndexToken = OxSimNamespace + "manipulatorIndex";
inline OxToken const OxLinkDataCaptureVectorToken = OxSimNamespace + "linkDataCaptureVector";
inline OxToken const OxEndEffectorDataCaptureVectorToken = OxSimNamespace + "endEffectorDataCaptureVector";
inline OxToken const OxGeneralCaptureToken = OxSimNamespace + "generalCapture";
inline OxToken const OxSystemDataCaptureToken = OxSimNamespace + "systemDataCapture";
inline OxToken const OxSystemDataCaptureLabelToken = OxSimNamespace + "systemDataCaptureLabel";
inline OxToken const OxManipulatorDataCaptureVectorToken = OxSimNamespace + "manipulatorDataCaptureVector";
inline OxToken const OxDisplaySystemDataCaptureToken = OxSimNamespace + "displaySystemDataCapture";
inline OxToken const OxTitleToken = OxSimNamespace + "title";
// The left and right names put a side in front of "systemDataCapture", so two captures can stand
// side by side and still be told apart by name.
inline OxToken const OxLeftSystemDataCaptureToken = OxSimNamespace + "leftSystemDataCapture";
inline OxToken const OxRightSystemDataCaptureToken = OxSimNamespace + "rightSystemDataCapture";
inline OxToken const OxPlotTypeToken = OxSimNamespace + "plotType";
// This name and "barChart" carry the namespace, as the control modes do, so the bare word is
// obtained with localName().
inline OxToken const OxScrollingCurveToken = OxSimNamespace + "scrollingCurve";
inline OxToken const OxBarChartToken = OxSimNamespace + "barChart";
inline OxToken const OxOutputWriterVectorToken = OxSimNamespace + "outputWriterVector";
// Capture kinds, and the tolerances of the reach-target kind.
inline OxToken const OxBaseAccelerationDataCaptureTypeToken = OxSimNamespace + "baseAccelerationDataCaptureType";
// The capture kinds end in "DataCaptureType", which keeps them apart from the captures above:
// "endEffectorDataCapture" is a capture, "endEffectorPlacementDataCaptureType" a kind. A new kind
// that follows the pattern cannot collide with a capture.
inline OxToken const OxBasePositionDataCaptureTypeToken = OxSimNamespace + "basePositionDataCaptureType";
inline OxToken const OxBaseVelocityDataCaptureTypeToken = OxSimNamespace + "baseVelocityDataCaptureType";
inline OxToken const OxCenterOfMassDataCaptureTypeToken = OxSimNamespace + "centerOfMassDataCaptureType";
inline OxToken const OxControlInputDataCaptureTypeToken = OxSimNamespace + "controlInputDataCaptureType";
inline OxToken const OxControlTorqueDataCaptureTypeToken = OxSimNamespace + "controlTorqueDataCaptureType";
inline OxToken const OxEndEffectorAccelerationDataCaptureTypeToken = OxSimNamespace + "endEffectorAccelerationDataCaptureType";
inline OxToken const OxEndEffectorPlacementDataCaptureTypeToken = OxSimNamespace + "endEffectorPlacementDataCaptureType";
inline OxToken const OxEndEffectorVelocityDataCaptureTypeToken = OxSimNamespace + "endEffectorVelocityDataCaptureType";
inline OxToken const OxExternalForceDataCaptureTypeToken = OxSimNamespace + "externalForceDataCaptureType";
inline OxToken const OxJointAccelerationDataCaptureTypeToken = OxSimNamespace + "jointAccelerationDataCaptureType";
inline OxToken const OxJointPositionDataCaptureTypeToken = OxSimNamespace + "jointPositionDataCaptureType";
inline OxToken const OxJointVelocityDataCaptureTypeToken = OxSimNamespace + "jointVelocityDataCaptureType";
// Not the same as "controlTorqueDataCaptureType" above; the two names select different kinds, and
// a mistaken choice still compiles because both are plain OxToken constants.
inline OxToken const OxJointTorqueDataCaptureTypeToken = OxSimNamespace + "jointTorqueDataCaptureType";
inline OxToken const OxMotorPowerDataCaptureTypeToken = OxSimNamespace + "motorPowerDataCaptureType";
inline OxToken const OxReachTargetDataCaptureTypeToken = OxSimNamespace + "reachTargetDataCaptureType";
inline OxToken const OxStructuralForceDataCaptureTypeToken = OxSimNamespace + "structuralForceDataCaptureType";
inline OxToken const OxTranslationToleranceToken = OxSimNamespace + "translationTolerance";
inline OxToken const OxOrientationToleranceToken = OxSimNamespace + "orientationTolerance";

// System simulation document: its root and its members.
inline OxToken const OxSimulationToken = OxSimNamespace + "simulation";
// "Sim" is in the identifier only. The namespace is part of the token, so "statedSystem" here
// differs from the same local name in another namespace, and a document must use the one with
// "sm#".
inline OxToken const OxSimStatedSystemToken = OxSimNamespace + "statedSystem";
inline OxToken const OxPositionControlContainerToken = OxSimNamespace + "positionControlContainer";
inline OxToken const OxMaxIterationsToken = OxSimNamespace + "maxIterations";
inline OxToken const OxDynamicallySimulateToken = OxSimNamespace + "dynamicallySimulate";
// As with the stated system, the string lacks the "Sim" of the identifier; searching a document
// for "simVisualizationParameters" finds nothing.
inline OxToken const OxSimVisualizationParametersToken = OxSimNamespace + "visualizationParameters";
inline OxToken const OxRandomNumberSeedToken = OxSimNamespace + "randomNumberSeed";
inline OxToken const OxManipulatorGraspingModulesToken = OxSimNamespace + "manipulatorGraspingModules";
inline OxToken const OxForceControlSystemToken = OxSimNamespace + "forceControlSystem";
inline OxToken const OxIsForceControlOnToken = OxSimNamespace + "isForceControlOn";
// A third prefix on "systemDataCapture", next to the left and right ones above. It belongs to the
// simulation document's names and not to the display's.
inline OxToken const OxStorageSystemDataCaptureToken = OxSimNamespace + "storageSystemDataCapture";
inline OxToken const OxImageSensorVectorToken = OxSimNamespace + "imageSensorVector";
inline OxToken const OxShareStatedSystemWithControlToken = OxSimNamespace + "shareStatedSystemWithControl";
// Distinct from "statedSystem", so one document can hold both a simulated and a control system.
inline OxToken const OxControlStatedSystemToken = OxSimNamespace + "controlStatedSystem";
inline OxToken const OxJointTorqueOneSigmasToken = OxSimNamespace + "jointTorqueOneSigmas";
inline OxToken const OxSystemRandomVariationToken = OxSimNamespace + "systemRandomVariation";
inline OxToken const OxStateRandomVariationToken = OxSimNamespace + "stateRandomVariation";
inline OxToken const OxUseControlTorquesInDynamicSimulationToken =
    OxSimNamespace + "useControlTorquesInDynamicSimulation";
// Captured-data storage and the output writer kinds.
inline OxToken const OxGeneralStorageToken = OxSimNamespace + "generalStorage";
inline OxToken const OxSystemDataVectorToken = OxSimNamespace + "systemDataVector";
inline OxToken const OxManipulatorDataVectorToken = OxSimNamespace + "manipulatorDataVector";
// "Level" occurs in this name and in "linkLevelData" but not in "endEffectorData", so the third
// name cannot be formed from the pattern of the first two.
inline OxToken const OxManipulatorLevelDataToken = OxSimNamespace + "manipulatorLevelData";
inline OxToken const OxLinkLevelDataToken = OxSimNamespace + "linkLevelData";
inline OxToken const OxEndEffectorDataToken = OxSimNamespace + "endEffectorData";
// The string is just "time"; the identifier adds "Storage" to tell the constant from the other
// time tokens, such as OxTimeStepToken.
inline OxToken const OxStorageTimeToken = OxSimNamespace + "time";
inline OxToken const OxPathPointIndexToken = OxSimNamespace + "pathPointIndex";
// The five writer names share the ending "OutputWriter" and differ in the format word before it.
// The list they relate to, "outputWriterVector", is defined above with the captures, so a new
// format needs a name here and no change there.
inline OxToken const OxMathematicaOutputWriterToken = OxSimNamespace + "mathematicaOutputWriter";
inline OxToken const OxMatlabOutputWriterToken = OxSimNamespace + "matlabOutputWriter";
inline OxToken const OxMrdOutputWriterToken = OxSimNamespace + "mrdOutputWriter";
inline OxToken const OxTextOutputWriterToken = OxSimNamespace + "textOutputWriter";
inline OxToken const OxXmlOutputWriterToken = OxSimNamespace + "xmlOutputWriter";

}  // namespace OxSim

#endif
