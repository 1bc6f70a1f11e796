/*
 * Fixes the names under which the control library's elements, members and some mode values appear
 * in XML, each built as the library namespace plus a local name. A class returns one as its own
 * token or passes it to registerComponent with a member's address, as the touch sensor processor
 * does. The strings are built at run time from top to bottom, which is why the namespace stands
 * above the tokens. Being inline, each constant is one object for the whole program, however many
 * sources include the header.
 */
#ifndef OX_CONTROL_OXCONTROLTOKENS_H
#define OX_CONTROL_OXCONTROLTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and token constants of the control library. Element
/// tokens carry the namespace.
namespace OxControl {

// The # at the end is the separator, since the tokens add none of their own. If the base were
// "b/", this would be "b/ct#" and OxPlusToken "b/ct#plus". A change here renames every token below
// at once, and documents written before it would no longer match.
inline std::string const OxControlNamespace = OxXml::OxNamespaceBase + "ct#";

// Expression trees: the container and its node kinds.
inline OxToken const OxExpressionContainerToken = OxControlNamespace + "expressionContainer";
// A name apart from expressionContainer above; a document has to carry the exact one that its
// class registers or returns.
inline OxToken const OxControlExpressionContainerToken = OxControlNamespace + "controlExpressionContainer";
inline OxToken const OxScalarConstantToken = OxControlNamespace + "scalarConstant";
// As a rule the constant is the local name with its first letter raised, between Ox and Token:
// OxPlusToken holds plus. A few constants further down break this, so look for the string as well
// as the constant when tracing a document element.
inline OxToken const OxPlusToken = OxControlNamespace + "plus";
inline OxToken const OxMinusToken = OxControlNamespace + "minus";
inline OxToken const OxTimesToken = OxControlNamespace + "times";
inline OxToken const OxElementInverseToken = OxControlNamespace + "elementInverse";
// Not another spelling of minus: the two strings are separate node names, and a document that
// swaps them names a different node.
inline OxToken const OxNegativeToken = OxControlNamespace + "negative";
inline OxToken const OxSineToken = OxControlNamespace + "sine";
inline OxToken const OxCosineToken = OxControlNamespace + "cosine";
inline OxToken const OxElementPowToken = OxControlNamespace + "elementPow";
inline OxToken const OxElementRootToken = OxControlNamespace + "elementRoot";
// In C++ the bare words and and or are operators, but inside a string they are plain text, and the
// Ox and Token around them keep the constants' names legal.
inline OxToken const OxAndToken = OxControlNamespace + "and";
inline OxToken const OxOrToken = OxControlNamespace + "or";
// The comparisons are spelled out because signs such as < and > cannot stand in an XML element
// name.
inline OxToken const OxLessThanToken = OxControlNamespace + "lessThan";
inline OxToken const OxGreaterThanToken = OxControlNamespace + "greaterThan";
inline OxToken const OxLessThanOrEqualToToken = OxControlNamespace + "lessThanOrEqualTo";
inline OxToken const OxGreaterThanOrEqualToToken = OxControlNamespace + "greaterThanOrEqualTo";
inline OxToken const OxSingleElementColumnToken = OxControlNamespace + "singleElementColumn";
inline OxToken const OxTransposeToken = OxControlNamespace + "transpose";
inline OxToken const OxSingleElementMatrixToken = OxControlNamespace + "singleElementMatrix";
inline OxToken const OxIdentityMatrixToken = OxControlNamespace + "identityMatrix";
inline OxToken const OxDiagonalMatrixToken = OxControlNamespace + "diagonalMatrix";
inline OxToken const OxGeneralColumnToken = OxControlNamespace + "generalColumn";
inline OxToken const OxElementLogToken = OxControlNamespace + "elementLog";
// One letter separates this from elementLog. XML names are case-sensitive, so elementLogn would be
// a third name that matches neither.
inline OxToken const OxElementLogNToken = OxControlNamespace + "elementLogN";

// Members of the matrix-building nodes.
inline OxToken const OxElementValueToken = OxControlNamespace + "elementValue";
// General words such as size, position and column say nothing of their owner, and more than one
// class can register the same constant. Before changing such a string, search for each use of the
// constant, since the document form of all its users changes with it.
inline OxToken const OxSizeToken = OxControlNamespace + "size";
inline OxToken const OxPositionToken = OxControlNamespace + "position";
// Row and column tokens have the same type, so the compiler accepts them swapped. A row count
// registered under columnSize would take the 3 from a document that gives rowSize 2 and columnSize
// 3.
inline OxToken const OxRowSizeToken = OxControlNamespace + "rowSize";
inline OxToken const OxColumnSizeToken = OxControlNamespace + "columnSize";
inline OxToken const OxRowPositionToken = OxControlNamespace + "rowPosition";
inline OxToken const OxColumnPositionToken = OxControlNamespace + "columnPosition";
inline OxToken const OxDiagonalToken = OxControlNamespace + "diagonal";
inline OxToken const OxColumnToken = OxControlNamespace + "column";

// End-effectors: the kinds, their members, the motion filters and the
// per-manipulator motion records.
inline OxToken const OxPointEndEffectorToken = OxControlNamespace + "pointEndEffector";
inline OxToken const OxFrameEndEffectorToken = OxControlNamespace + "frameEndEffector";
inline OxToken const OxFreeSpinInZEndEffectorToken = OxControlNamespace + "freeSpinInZEndEffector";
inline OxToken const OxLookAtEndEffectorToken = OxControlNamespace + "lookAtEndEffector";
inline OxToken const OxOrientationEndEffectorToken = OxControlNamespace + "orientationEndEffector";
// Links are named by several tokens: linkIdentifier here, relativeLinkId a few lines down and
// linkName among the force control tokens. They are not interchangeable; a class has to keep the
// one its documents already use.
inline OxToken const OxLinkIdentifierToken = OxControlNamespace + "linkIdentifier";
inline OxToken const OxRelativeLinkDataToken = OxControlNamespace + "relativeLinkData";
inline OxToken const OxIsHardConstraintToken = OxControlNamespace + "isHardConstraint";
inline OxToken const OxEditingLabelsToken = OxControlNamespace + "editingLabels";
inline OxToken const OxRelativeLinkIdToken = OxControlNamespace + "relativeLinkId";
inline OxToken const OxIsRelativeLinkToken = OxControlNamespace + "isRelativeLink";
inline OxToken const OxFrameToken = OxControlNamespace + "frame";
inline OxToken const OxLinearErrorWeightToken = OxControlNamespace + "linearErrorWeight";
inline OxToken const OxAngularErrorWeightToken = OxControlNamespace + "angularErrorWeight";
inline OxToken const OxMotionFilterToken = OxControlNamespace + "motionFilter";
inline OxToken const OxFocusDistanceToken = OxControlNamespace + "focusDistance";
inline OxToken const OxPointToken = OxControlNamespace + "point";
inline OxToken const OxPointMotionFilterToken = OxControlNamespace + "pointMotionFilter";
// Stands beside linearErrorWeight and angularErrorWeight and does not cover them: a member
// registered under errorWeight is not found under either of the longer names.
inline OxToken const OxErrorWeightToken = OxControlNamespace + "errorWeight";
inline OxToken const OxOrientationToken = OxControlNamespace + "orientation";
// Four local names end in the words motion filter: motionFilter, pointMotionFilter, this one and
// endEffectorMotionFilter among the rate filters. The acceleration variant that follows breaks the
// ending, so a search for MotionFilterToken misses it.
inline OxToken const OxGeneralMotionFilterToken = OxControlNamespace + "generalMotionFilter";
inline OxToken const OxGeneralMotionAccelerationFilterToken =
    OxControlNamespace + "generalMotionAccelerationFilter";
inline OxToken const OxOffsetToken = OxControlNamespace + "offset";
inline OxToken const OxAngularWeightToken = OxControlNamespace + "angularWeight";
// Also the beginning of thresholdOption further down, which is a name of its own.
inline OxToken const OxThresholdToken = OxControlNamespace + "threshold";
inline OxToken const OxLinearGainToken = OxControlNamespace + "linearGain";
inline OxToken const OxAngularGainToken = OxControlNamespace + "angularGain";
inline OxToken const OxCenterOfMassEndEffectorToken = OxControlNamespace + "centerOfMassEndEffector";
inline OxToken const OxLinearConstraintEndEffectorToken = OxControlNamespace + "linearConstraintEndEffector";
inline OxToken const OxPlanarEndEffectorToken = OxControlNamespace + "planarEndEffector";
inline OxToken const OxSlidingEndEffectorToken = OxControlNamespace + "slidingEndEffector";
inline OxToken const OxSlideXSpinZEndEffectorToken = OxControlNamespace + "slideXSpinZEndEffector";
inline OxToken const OxXyEndEffectorToken = OxControlNamespace + "xyEndEffector";
inline OxToken const OxXyOrientationToken = OxControlNamespace + "xyOrientation";
// This name, endEffectorSet, endEffectors and the later endEffectorSetVector differ by a word or
// an ending. A wrong choice among them still compiles and shows up only when a document is written
// or read.
inline OxToken const OxEndEffectorVectorToken = OxControlNamespace + "endEffectorVector";
inline OxToken const OxEndEffectorSetToken = OxControlNamespace + "endEffectorSet";
inline OxToken const OxEndEffectorsToken = OxControlNamespace + "endEffectors";
inline OxToken const OxSpatialMomentumEndEffectorToken = OxControlNamespace + "spatialMomentumEndEffector";
inline OxToken const OxDesiredLinearMomentumToken = OxControlNamespace + "desiredLinearMomentum";
inline OxToken const OxDesiredAngularMomentumToken = OxControlNamespace + "desiredAngularMomentum";
inline OxToken const OxIncludeAngularToken = OxControlNamespace + "includeAngular";
inline OxToken const OxJointLabelsToken = OxControlNamespace + "jointLabels";
inline OxToken const OxJointWeightsToken = OxControlNamespace + "jointWeights";
inline OxToken const OxWeightedSumToken = OxControlNamespace + "weightedSum";
// The bare gain, next to linearGain and angularGain above. Tokens are whole strings, so none of
// the three stands in for another.
inline OxToken const OxGainToken = OxControlNamespace + "gain";
inline OxToken const OxIsInteractiveToken = OxControlNamespace + "isInteractive";
inline OxToken const OxManipulatorEndEffectorPlacementToken =
    OxControlNamespace + "manipulatorEndEffectorPlacement";
// The velocity record's document element really ends in "Token".
inline OxToken const OxManipulatorEndEffectorVelocityToken =
    OxControlNamespace + "manipulatorEndEffectorVelocityToken";
// Unlike the velocity record, the acceleration and force records have no "Token" at the end of
// their strings. Making the three look alike would change what documents hold.
inline OxToken const OxManipulatorEndEffectorAccelerationToken =
    OxControlNamespace + "manipulatorEndEffectorAcceleration";
inline OxToken const OxManipulatorEndEffectorForceToken = OxControlNamespace + "manipulatorEndEffectorForce";
inline OxToken const OxOffsetTransformationsToken = OxControlNamespace + "offsetTransformations";
// The plural names for velocities, accelerations and forces are separate from the singular
// per-manipulator records above, and they lack the ending that the velocity record has.
inline OxToken const OxGeneralEndEffectorVelocitiesToken =
    OxControlNamespace + "generalEndEffectorVelocities";
inline OxToken const OxGeneralEndEffectorAccelerationsToken =
    OxControlNamespace + "generalEndEffectorAccelerations";
inline OxToken const OxGeneralEndEffectorForcesToken = OxControlNamespace + "generalEndEffectorForces";

// Velocity control core.
// The core result's self-test document element really ends in "Token".
inline OxToken const OxCoreResultToken = OxControlNamespace + "coreResultToken";
inline OxToken const OxBaseComponentToken = OxControlNamespace + "baseComponent";
inline OxToken const OxNullSpaceComponentToken = OxControlNamespace + "nullSpaceComponent";
inline OxToken const OxPrimaryDeterminantToken = OxControlNamespace + "primaryDeterminant";
inline OxToken const OxWlsSoftConstraintHandlerToken = OxControlNamespace + "wlsSoftConstraintHandler";
// The container's name begins with the whole of softConstraintHandler, the token defined below,
// and the wls kind above ends with the same words. Compare complete tokens here; a test for a part
// of the string would confuse the three.
inline OxToken const OxSoftConstraintHandlerContainerToken = OxControlNamespace + "softConstraintHandlerContainer";
inline OxToken const OxWeightToken = OxControlNamespace + "weight";
inline OxToken const OxControlCoreToken = OxControlNamespace + "controlCore";
// Two AB names are easily mixed up: this one holds controlCoreAb, while
// OxControlExpressionAbCoreToken holds controlExpressionAb, without the "Core" that its constant's
// name leads one to expect.
inline OxToken const OxControlCoreAbToken = OxControlNamespace + "controlCoreAb";
/// The root element of an AB core written on its own.
inline OxToken const OxControlExpressionAbCoreToken = OxControlNamespace + "controlExpressionAb";
inline OxToken const OxMatrixToken = OxControlNamespace + "matrix";
inline OxToken const OxVectorToken = OxControlNamespace + "vector";
inline OxToken const OxScalarToken = OxControlNamespace + "scalar";
inline OxToken const OxSoftConstraintHandlerToken = OxControlNamespace + "softConstraintHandler";
// The root element of the description's self-test document.
inline OxToken const OxVelocityControlDescriptionToken = OxControlNamespace + "velocityControlDescription";
inline OxToken const OxLabelToken = OxControlNamespace + "label";
inline OxToken const OxIsOnToken = OxControlNamespace + "isOn";
inline OxToken const OxIsFixedBaseToken = OxControlNamespace + "isFixedBase";
inline OxToken const OxVelocityControlSystemToken = OxControlNamespace + "velocityControlSystem";
inline OxToken const OxControlDescriptionsToken = OxControlNamespace + "controlDescriptions";
// Three close names meet in this group: controlDescriptions, controlDescriptionVector and
// velocityControlDescription, the root of a self-test document.
inline OxToken const OxControlDescriptionVectorToken = OxControlNamespace + "controlDescriptionVector";
inline OxToken const OxActiveControlDescriptionIndicesToken = OxControlNamespace + "activeControlDescriptionIndices";

// Rate filters over the core: their kinds and members.
inline OxToken const OxJointRateFilterToken = OxControlNamespace + "jointRateFilter";
inline OxToken const OxEndEffectorErrorFilterToken = OxControlNamespace + "endEffectorErrorFilter";
// Plural, while the core's tokens above have the singular weight. The final s alone tells the two
// apart, and defaultWeight below is a third name.
inline OxToken const OxWeightsToken = OxControlNamespace + "weights";
inline OxToken const OxDefaultWeightToken = OxControlNamespace + "defaultWeight";
inline OxToken const OxUnfilteredRatesToken = OxControlNamespace + "unfilteredRates";
inline OxToken const OxStopsAtLimitsToken = OxControlNamespace + "stopsAtLimits";
inline OxToken const OxStopsAtCollisionsToken = OxControlNamespace + "stopsAtCollisions";
inline OxToken const OxJointLimitStoppingRangeToken = OxControlNamespace + "jointLimitStoppingRange";
inline OxToken const OxBvhPrecisionLevelToken = OxControlNamespace + "bvhPrecisionLevel";
inline OxToken const OxEndEffectorMotionFilterToken = OxControlNamespace + "endEffectorMotionFilter";
inline OxToken const OxHandVelocityWeightsToken = OxControlNamespace + "handVelocityWeights";
// Not the same as jointWeights among the end-effector members: the word Rate is part of this name.
inline OxToken const OxJointRateWeightsToken = OxControlNamespace + "jointRateWeights";
inline OxToken const OxMaxRatioToken = OxControlNamespace + "maxRatio";
inline OxToken const OxUseInfinityNormToken = OxControlNamespace + "useInfinityNorm";
inline OxToken const OxPlanarTracksFilterToken = OxControlNamespace + "planarTracksFilter";
inline OxToken const OxAngularRateFactorToken = OxControlNamespace + "angularRateFactor";
inline OxToken const OxBaseFilterFrameInPrimaryToken = OxControlNamespace + "baseFilterFrameInPrimary";
inline OxToken const OxSimulationFilterToken = OxControlNamespace + "simulationFilter";
// Adds Vector to unfilteredRates above. Both can be registered side by side, because the longer
// string is a different token.
inline OxToken const OxUnfilteredRatesVectorToken = OxControlNamespace + "unfilteredRatesVector";
inline OxToken const OxThresholdOptionToken = OxControlNamespace + "thresholdOption";

// Weighting, conversion, gradient and table-function control expressions
// and their members.
inline OxToken const OxMassMatrixToken = OxControlNamespace + "massMatrix";
// The Ab ending is simply part of the string, and nothing here links massMatrix to massMatrixAb.
// The same pairing returns with obstacleAvoidance below, whereas collisionAvoidance has only its
// Ab form in this list.
inline OxToken const OxMassMatrixAbToken = OxControlNamespace + "massMatrixAb";
inline OxToken const OxEndEffectorErrorWeightsToken = OxControlNamespace + "endEffectorErrorWeights";
inline OxToken const OxJointValueToken = OxControlNamespace + "jointValue";
// Force control uses this constant too, so a new string here would change its documents along with
// those of the expressions.
inline OxToken const OxManipulatorIndexToken = OxControlNamespace + "manipulatorIndex";
inline OxToken const OxJointIndexToken = OxControlNamespace + "jointIndex";
inline OxToken const OxControlExpressionMatrixToAbToken = OxControlNamespace + "controlExpressionMatrixToAb";
// Matrix and Vector are the only difference from the token above, and both constants have the same
// type, so a mix-up passes the compiler.
inline OxToken const OxControlExpressionVectorToAbToken = OxControlNamespace + "controlExpressionVectorToAb";
inline OxToken const OxJointLimitAvoidanceToken = OxControlNamespace + "jointLimitAvoidance";
inline OxToken const OxExponentToken = OxControlNamespace + "exponent";
inline OxToken const OxAvoidanceZoneToken = OxControlNamespace + "avoidanceZone";
inline OxToken const OxMaxToken = OxControlNamespace + "max";
inline OxToken const OxFractionalToken = OxControlNamespace + "fractional";
inline OxToken const OxPotentialEnergyGradientToken = OxControlNamespace + "potentialEnergyGradient";
inline OxToken const OxGravitationalTorqueGradientToken = OxControlNamespace + "gravitationalTorqueGradient";
inline OxToken const OxColumnTableFunctionToken = OxControlNamespace + "columnTableFunction";
inline OxToken const OxInputValuesToken = OxControlNamespace + "inputValues";
// The name columnTableFunction above ends in the same words but is another token.
inline OxToken const OxTableFunctionToken = OxControlNamespace + "tableFunction";
// Measure gradients and avoidance gradients: the kinds and their members.
inline OxToken const OxSingularityAvoidanceToken = OxControlNamespace + "singularityAvoidance";
inline OxToken const OxErrorSensitivityToken = OxControlNamespace + "errorSensitivity";
inline OxToken const OxObstacleAvoidanceToken = OxControlNamespace + "obstacleAvoidance";
inline OxToken const OxObstacleAvoidanceAbToken = OxControlNamespace + "obstacleAvoidanceAb";
inline OxToken const OxStrengthOptimizationToken = OxControlNamespace + "strengthOptimization";
inline OxToken const OxErrorReductionToken = OxControlNamespace + "errorReduction";
inline OxToken const OxCollisionAvoidanceAbToken = OxControlNamespace + "collisionAvoidanceAb";
inline OxToken const OxInputWeightsToken = OxControlNamespace + "inputWeights";
inline OxToken const OxOutputWeightsToken = OxControlNamespace + "outputWeights";
// Easily taken for endEffectorErrorWeights above; the word Error decides which member a document
// value reaches.
inline OxToken const OxEndEffectorWeightsToken = OxControlNamespace + "endEffectorWeights";
inline OxToken const OxErrorReductionConstantMatrixToken = OxControlNamespace + "errorReductionConstantMatrix";
// Shares its beginning and end with the constant matrix above, and only the middle word, Constant
// or Covariance, separates them.
inline OxToken const OxErrorReductionCovarianceMatrixToken = OxControlNamespace + "errorReductionCovarianceMatrix";
inline OxToken const OxStrengthOptimizationOrderToken = OxControlNamespace + "strengthOptimizationOrder";
inline OxToken const OxStrengthOptimizationForcesToken = OxControlNamespace + "strengthOptimizationForces";
// A different name from avoidanceZone among the joint limit members; both start alike, and neither
// replaces the other.
inline OxToken const OxAvoidanceDistanceToken = OxControlNamespace + "avoidanceDistance";
inline OxToken const OxBoundaryValueToken = OxControlNamespace + "boundaryValue";
inline OxToken const OxCapsulesToken = OxControlNamespace + "capsules";
inline OxToken const OxCheckSelfCollisionToken = OxControlNamespace + "checkSelfCollision";
inline OxToken const OxCheckEnvironmentCollisionToken = OxControlNamespace + "checkEnvironmentCollision";
// Precision is named twice in this list, here and as bvhPrecisionLevel among the rate filters.
// They are two tokens, so a value given for one does not set the other.
inline OxToken const OxQueryDistancePrecisionLevelToken = OxControlNamespace + "queryDistancePrecisionLevel";
inline OxToken const OxUseIntervalProcessingToken = OxControlNamespace + "useIntervalProcessing";
// Position control: the system, its members and the names of its
// velocity return modes (the collision avoidance names carry no namespace).
inline OxToken const OxPositionControlSystemToken = OxControlNamespace + "positionControlSystem";
inline OxToken const OxTimeStepToken = OxControlNamespace + "timeStep";
inline OxToken const OxMaxIterationsToken = OxControlNamespace + "maxIterations";
inline OxToken const OxMaxFinalPropagationSizeToken = OxControlNamespace + "maxFinalPropagationSize";
inline OxToken const OxUseTwoPassesToken = OxControlNamespace + "useTwoPasses";
// The name of the setting carries the namespace, although the names of the modes themselves do
// not. A mode's plain text must therefore not be compared with a namespaced token.
inline OxToken const OxCollisionAvoidanceModeToken = OxControlNamespace + "collisionAvoidanceMode";
inline OxToken const OxVelocityStateReturnModeToken = OxControlNamespace + "velocityStateReturnMode";
inline OxToken const OxCollisionBreakdownThresholdToken = OxControlNamespace + "collisionBreakdownThreshold";
inline OxToken const OxDefaultFeedbackAssimilationRateToken =
    OxControlNamespace + "defaultFeedbackAssimilationRate";
inline OxToken const OxPositionControlResultToken = OxControlNamespace + "positionControlResult";
// This and zero below name modes, not members, and they do carry the namespace: the bare text zero
// is not equal to OxZeroToken.
inline OxToken const OxDesiredVelocityBasedToken = OxControlNamespace + "desiredVelocityBased";
inline OxToken const OxZeroToken = OxControlNamespace + "zero";

// Force control: desired forces, force controllers, sensor processors and
// the force control system (manipulatorIndex is shared with the expressions).
inline OxToken const OxForceToken = OxControlNamespace + "force";
inline OxToken const OxPointOfApplicationToken = OxControlNamespace + "pointOfApplication";
inline OxToken const OxParameterVectorToken = OxControlNamespace + "parameterVector";
inline OxToken const OxLinkNameToken = OxControlNamespace + "linkName";
inline OxToken const OxTypeToken = OxControlNamespace + "type";
inline OxToken const OxKpToken = OxControlNamespace + "kp";
inline OxToken const OxKiToken = OxControlNamespace + "ki";
// The one local name in this list that starts with a capital letter, while kp and ki are in lower
// case. Since XML tells D from d, it has to stay as it is.
inline OxToken const OxDToken = OxControlNamespace + "D";
// Separate from the plain frame of the end-effector members.
inline OxToken const OxSensorFrameToken = OxControlNamespace + "sensorFrame";
inline OxToken const OxSensorReadingsReadyToken = OxControlNamespace + "sensorReadingsReady";
// OxTouchSensorProcessor::classToken() returns a reference to this constant, so it has to remain
// an object with static lifetime; a temporary built on each use would leave that reference
// dangling.
inline OxToken const OxTouchSensorProcessorToken = OxControlNamespace + "touchSensorProcessor";
// The touch sensor's two constants work in opposite directions, force to reading here and reading
// to force below, and both start at 1.0. They are set independently, so a simulated force comes
// back unchanged only if their product is 1: with 0.1 and 10, a force of 5 reads 0.5 and converts
// back to 5.
inline OxToken const OxCollisionForceToSensorReadingConstantToken =
    OxControlNamespace + "collisionForceToSensorReadingConstant";
inline OxToken const OxSensorReadingToForceConstantToken = OxControlNamespace + "sensorReadingToForceConstant";
// The value stored under this name is looked up among the shapes of the link that the processor
// names, so the link and the shape have to be changed together.
inline OxToken const OxSensorShapeNameToken = OxControlNamespace + "sensorShapeName";
inline OxToken const OxSixAxisSensorProcessorToken = OxControlNamespace + "sixAxisSensorProcessor";
inline OxToken const OxSensorProcessorContainerToken = OxControlNamespace + "sensorProcessorContainer";
inline OxToken const OxSensorMapVectorToken = OxControlNamespace + "sensorMapVector";
inline OxToken const OxForcePlacementVectorToken = OxControlNamespace + "forcePlacementVector";
inline OxToken const OxDesiredForceVector3dToken = OxControlNamespace + "desiredForceVector3d";
inline OxToken const OxEndEffectorSetVectorToken = OxControlNamespace + "endEffectorSetVector";
inline OxToken const OxInitializedToken = OxControlNamespace + "initialized";
inline OxToken const OxDefaultKpToken = OxControlNamespace + "defaultKp";
inline OxToken const OxDefaultKiToken = OxControlNamespace + "defaultKi";
inline OxToken const OxForceControlSystemToken = OxControlNamespace + "forceControlSystem";
// The shorter relative of desiredForceVector3d above; force, at the head of this group, is a third
// name.
inline OxToken const OxDesiredForceToken = OxControlNamespace + "desiredForce";
inline OxToken const OxForceControllerParametersToken = OxControlNamespace + "forceControllerParameters";
// State and guide-frame paths: the two path documents and their members.
inline OxToken const OxStatePathToken = OxControlNamespace + "statePath";
inline OxToken const OxGuideFramePathToken = OxControlNamespace + "guideFramePath";
inline OxToken const OxStateVectorToken = OxControlNamespace + "stateVector";
// The doubled Vector belongs to the name. A document that says it once would not match.
inline OxToken const OxManipulatorFrameVectorVectorToken = OxControlNamespace + "manipulatorFrameVectorVector";
inline OxToken const OxTimeVectorToken = OxControlNamespace + "timeVector";
inline OxToken const OxTransitionPeriodToken = OxControlNamespace + "transitionPeriod";
inline OxToken const OxUnitaryMapContainerToken = OxControlNamespace + "unitaryMapContainer";
// Acceleration control: the document root its self test writes under.
inline OxToken const OxAccelerationControlSystemToken = OxControlNamespace + "accelerationControlSystem";
// Position control variants: the acceleration-corrected system and its weight.
inline OxToken const OxPositionControlSystemWithAccelerationToken =
    OxControlNamespace + "positionControlSystemWithAcceleration";
// The abbreviated form is what documents hold, so writing it out in full would be a change of
// format.
inline OxToken const OxAccContWeightToken = OxControlNamespace + "accContWeight";
// The simulation-checked system and its settings.
inline OxToken const OxPositionControlSystemWithSimulationToken =
    OxControlNamespace + "positionControlSystemWithSimulation";
// The names of the two position control variants begin with the whole of positionControlSystem. A
// test for that beginning would take all three systems for the first, so tokens have to be
// compared in full.
inline OxToken const OxSimulationControlToken = OxControlNamespace + "simulationControl";
inline OxToken const OxSimulationRunTimeToken = OxControlNamespace + "simulationRunTime";
// Begins with the whole of simulationRunTime, so the same care applies to this pair.
inline OxToken const OxSimulationRunTimeScaleFactorToken = OxControlNamespace + "simulationRunTimeScaleFactor";
inline OxToken const OxSimulationStepsToken = OxControlNamespace + "simulationSteps";
// No token is built from another, only from the namespace string, so their order among themselves
// has no effect. A new one can go into whichever group suits it, as long as it stays below
// OxControlNamespace.
inline OxToken const OxSimulationToleranceToken = OxControlNamespace + "simulationTolerance";

}  // namespace OxControl

#endif
