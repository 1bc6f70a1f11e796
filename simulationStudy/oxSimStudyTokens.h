/*
 * Defines the names under which the simulation study classes are written to and found in XML, each
 * as one shared constant. A token is the library's namespace string followed by a local element
 * name. Classes return their token from classToken and pass the tokens of their members to
 * registerComponent, so writing and reading rely on the same text. Changing a string here
 * therefore changes the document format, and documents written with the former name no longer
 * match.
 */
#ifndef OX_SIMULATIONSTUDY_OXSIMSTUDYTOKENS_H
#define OX_SIMULATIONSTUDY_OXSIMSTUDYTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and element tokens of the simulation study library.
namespace OxSimStudy {

// Declared ahead of the tokens because they are built from it at run time, during static
// initialization. Being inline, each constant is one object for the whole program, and a static
// object defined after this include can use it. The string ends in "#", so a local name can be
// appended directly: "linkIndex" gives the base followed by "ss#linkIndex".
inline std::string const OxSimStudyNamespace = OxXml::OxNamespaceBase + "ss#";

// Members shared by the simulation and run-time modifications.
inline OxToken const OxManipulatorIndexToken = OxSimStudyNamespace + "manipulatorIndex";
// OxSystemModification registers the inherited minor index under this name, so the element's name
// depends on the kind of modification while the stored member is the same.
inline OxToken const OxLinkIndexToken = OxSimStudyNamespace + "linkIndex";
inline OxToken const OxEndEffectorIndexToken = OxSimStudyNamespace + "endEffectorIndex";
inline OxToken const OxModificationValueDescriptionsToken =
    OxSimStudyNamespace + "modificationValueDescriptions";
// The values are matched with the descriptions by position, not by name, so both lists have to
// keep the same order.
inline OxToken const OxModificationValuesToken = OxSimStudyNamespace + "modificationValues";

// Simulation modifications and their vector.
inline OxToken const OxSimulationModificationVectorToken =
    OxSimStudyNamespace + "simulationModificationVector";
inline OxToken const OxDesiredPlacementModificationToken =
    OxSimStudyNamespace + "desiredPlacementModification";
inline OxToken const OxJointActuatorModificationToken = OxSimStudyNamespace + "jointActuatorModification";
inline OxToken const OxLinkKinematicsModificationToken = OxSimStudyNamespace + "linkKinematicsModification";
inline OxToken const OxMassPropertyModificationToken = OxSimStudyNamespace + "massPropertyModification";
inline OxToken const OxPositionStateModificationToken = OxSimStudyNamespace + "positionStateModification";
inline OxToken const OxStateRandomModificationToken = OxSimStudyNamespace + "stateRandomModification";
inline OxToken const OxSurfacePropertyModificationToken = OxSimStudyNamespace + "surfacePropertyModification";
inline OxToken const OxSystemRandomModificationToken = OxSimStudyNamespace + "systemRandomModification";
inline OxToken const OxVelocityStateModificationToken = OxSimStudyNamespace + "velocityStateModification";
inline OxToken const OxStateRandomVariationToken = OxSimStudyNamespace + "stateRandomVariation";
// Names the variation held inside a modification, whereas "systemRandomModification" names the
// modification around it. The two differ in their last word alone and are easily confused.
inline OxToken const OxSystemRandomVariationToken = OxSimStudyNamespace + "systemRandomVariation";
// Registered by OxSurfacePropertyModification for its material name, beside the index and value
// elements it inherits.
inline OxToken const OxSurfaceMaterialToken = OxSimStudyNamespace + "surfaceMaterial";

// Run-time modifications and their vector.
inline OxToken const OxTimesToken = OxSimStudyNamespace + "times";
inline OxToken const OxEndEffectorSetModificationToken = OxSimStudyNamespace + "endEffectorSetModification";
inline OxToken const OxEndEffectorSetVectorToken = OxSimStudyNamespace + "endEffectorSetVector";
inline OxToken const OxDesiredPlacementPathModificationToken =
    OxSimStudyNamespace + "desiredPlacementPathModification";
// This name is the beginning of "desiredPlacementPathModification", so the two can be told apart
// by comparing whole names but not by a prefix.
inline OxToken const OxDesiredPlacementPathToken = OxSimStudyNamespace + "desiredPlacementPath";
inline OxToken const OxRunTimeSimulationModificationVectorToken =
    OxSimStudyNamespace + "runTimeSimulationModificationVector";

// End-effector path generators.
inline OxToken const OxBoxEndEffectorPathGeneratorToken = OxSimStudyNamespace + "boxEndEffectorPathGenerator";
inline OxToken const OxWorkEnvelopeToken = OxSimStudyNamespace + "workEnvelope";
inline OxToken const OxLinearResolutionsToken = OxSimStudyNamespace + "linearResolutions";
inline OxToken const OxAngularWorkEnvelopeToken = OxSimStudyNamespace + "angularWorkEnvelope";
inline OxToken const OxAngularResolutionsToken = OxSimStudyNamespace + "angularResolutions";
inline OxToken const OxStartTimeToken = OxSimStudyNamespace + "startTime";
inline OxToken const OxTimeBetweenFarPointsToken = OxSimStudyNamespace + "timeBetweenFarPoints";
inline OxToken const OxTimeBetweenNearPointsToken = OxSimStudyNamespace + "timeBetweenNearPoints";

// Studies.
inline OxToken const OxNumberOfThreadsToken = OxSimStudyNamespace + "numberOfThreads";
inline OxToken const OxSimulationTimesToken = OxSimStudyNamespace + "simulationTimes";
inline OxToken const OxEndEffectorPathsToken = OxSimStudyNamespace + "endEffectorPaths";
inline OxToken const OxRandomNumberSeedToken = OxSimStudyNamespace + "randomNumberSeed";
inline OxToken const OxBasicStudyToken = OxSimStudyNamespace + "basicStudy";
inline OxToken const OxCaptureTimesToken = OxSimStudyNamespace + "captureTimes";
// The unit is part of this element name. Names such as "startTime" and "simulationTimeStep" state
// none, so a document does not show it for them.
inline OxToken const OxCallbackIntervalInMsToken = OxSimStudyNamespace + "callbackIntervalInMs";
inline OxToken const OxCallbackIndexToken = OxSimStudyNamespace + "callbackIndex";
inline OxToken const OxSimulationTimeStepToken = OxSimStudyNamespace + "simulationTimeStep";
inline OxToken const OxReachabilityStudyToken = OxSimStudyNamespace + "reachabilityStudy";
inline OxToken const OxTranslationToleranceToken = OxSimStudyNamespace + "translationTolerance";
inline OxToken const OxOrientationToleranceToken = OxSimStudyNamespace + "orientationTolerance";
inline OxToken const OxAbortSimulationToken = OxSimStudyNamespace + "abortSimulation";
inline OxToken const OxDestinationFlagsToken = OxSimStudyNamespace + "destinationFlags";
// "basicStudy", "basicStudyVector" and "basicStudies" are three separate elements; using one token
// for another still compiles, but the element is then not found under the expected name.
inline OxToken const OxBasicStudyVectorToken = OxSimStudyNamespace + "basicStudyVector";
inline OxToken const OxSimpleStudyToken = OxSimStudyNamespace + "simpleStudy";
inline OxToken const OxBasicStudiesToken = OxSimStudyNamespace + "basicStudies";
inline OxToken const OxRunIndividualPathsToken = OxSimStudyNamespace + "runIndividualPaths";
inline OxToken const OxComprehensiveStudyToken = OxSimStudyNamespace + "comprehensiveStudy";
inline OxToken const OxSimpleStudiesToken = OxSimStudyNamespace + "simpleStudies";

}  // namespace OxSimStudy

#endif
