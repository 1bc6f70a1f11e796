// The self tests of the control expressions, position control, the paths and
// acceleration and force control: one test per class, each run from a fresh
// working folder, with the result each must give and the documents it leaves.

#include <gtest/gtest.h>

#include "control/acceleration/oxAccelerationControlData.h"
#include "control/acceleration/oxAccelerationControlSystem.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionColumnTableFunction.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorWeights.h"
#include "control/expressions/oxControlExpressionEndEffectorMotionFilter.h"
#include "control/expressions/oxControlExpressionErrorReduction.h"
#include "control/expressions/oxControlExpressionErrorSensitivity.h"
#include "control/expressions/oxControlExpressionGravitationalTorqueGradient.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionJointValue.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionMassMatrixAB.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxControlExpressionObstacleAvoidance.h"
#include "control/expressions/oxControlExpressionObstacleAvoidanceAB.h"
#include "control/expressions/oxControlExpressionPlanarTracksFilter.h"
#include "control/expressions/oxControlExpressionPotentialEnergyGradient.h"
#include "control/expressions/oxControlExpressionSimulationFilter.h"
#include "control/expressions/oxControlExpressionSingularityAvoidance.h"
#include "control/expressions/oxControlExpressionStrengthOptimization.h"
#include "control/expressions/oxControlExpressionVectorToAB.h"
#include "control/expressions/oxExpressionAnd.h"
#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionCosine.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionElementInverse.h"
#include "control/expressions/oxExpressionElementLog.h"
#include "control/expressions/oxExpressionElementLogN.h"
#include "control/expressions/oxExpressionElementPow.h"
#include "control/expressions/oxExpressionElementRoot.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionGreaterThan.h"
#include "control/expressions/oxExpressionGreaterThanOrEqualTo.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/expressions/oxExpressionLessThan.h"
#include "control/expressions/oxExpressionLessThanOrEqualTo.h"
#include "control/expressions/oxExpressionMinus.h"
#include "control/expressions/oxExpressionNegative.h"
#include "control/expressions/oxExpressionOr.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSine.h"
#include "control/expressions/oxExpressionSingleElementColumn.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/expressions/oxExpressionTranspose.h"
#include "control/force/oxDesiredForce.h"
#include "control/force/oxForceControlSystem.h"
#include "control/force/oxForceControllerParameters.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/force/oxSixAxisSensorProcessor.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/paths/oxGuideFramePath.h"
#include "control/paths/oxStatePath.h"
#include "control/position/oxPosContContainer.h"
#include "control/position/oxPosContSystem.h"
#include "control/position/oxPosContSystemWithAcc.h"
#include "control/position/oxPosContSystemWithSim.h"
#include "tests/manipulator/oxSelfTestCases.h"

namespace {

// Runs the built-in self test of each listed control class as a value-parameterized GoogleTest
// case. The fixture adds nothing to the base it inherits, which supplies both the parameter type
// and the check, so a change to how a self test is run or judged belongs there and reaches these
// groups together. Each instantiation below feeds a table of cases into the single test body, one
// value per class. GoogleTest registers suites by name, so although the fixture sits in an unnamed
// namespace, its name must stay unique within the test binary.
class OxExpressionAndMotionSelfTest : public OxSelfTestRun {};

// The body runs once per value of each instantiation, on a newly constructed fixture, so nothing
// stored in the fixture carries over from one class to the next. It holds no assertions of its
// own: the inherited check() reads the current case and decides the outcome. Without at least one
// instantiation there would be no value to run it with. A failure therefore has to be traced
// through the generated test name, since the source line is the same for all classes.
TEST_P(OxExpressionAndMotionSelfTest, Holds) { check(); }

// The first argument becomes the front of the test name and the last one turns a case into its
// end, giving the form ExpressionNodes/OxExpressionAndMotionSelfTest.Holds/<case name>. GoogleTest
// needs the generated names to be non-empty, unique within the group and made of letters, digits
// and underscores. Each entry pairs the class with the document its self test leaves, here always
// the class name plus .xml. To cover another node, include its header and add one entry; the test
// body stays as it is.
INSTANTIATE_TEST_SUITE_P(
    ExpressionNodes, OxExpressionAndMotionSelfTest,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxExpressionAnd, "OxExpressionAnd.xml"),
        OX_SELF_TEST_CASE(OxExpressionOr, "OxExpressionOr.xml"),
        OX_SELF_TEST_CASE(OxExpressionGreaterThan, "OxExpressionGreaterThan.xml"),
        OX_SELF_TEST_CASE(OxExpressionGreaterThanOrEqualTo, "OxExpressionGreaterThanOrEqualTo.xml"),
        OX_SELF_TEST_CASE(OxExpressionLessThan, "OxExpressionLessThan.xml"),
        OX_SELF_TEST_CASE(OxExpressionLessThanOrEqualTo, "OxExpressionLessThanOrEqualTo.xml"),
        OX_SELF_TEST_CASE(OxExpressionPlus, "OxExpressionPlus.xml"),
        OX_SELF_TEST_CASE(OxExpressionMinus, "OxExpressionMinus.xml"),
        OX_SELF_TEST_CASE(OxExpressionTimes, "OxExpressionTimes.xml"),
        OX_SELF_TEST_CASE(OxExpressionElementLogN, "OxExpressionElementLogN.xml"),
        OX_SELF_TEST_CASE(OxExpressionElementPow, "OxExpressionElementPow.xml"),
        OX_SELF_TEST_CASE(OxExpressionElementRoot, "OxExpressionElementRoot.xml"),
        OX_SELF_TEST_CASE(OxExpressionCosine, "OxExpressionCosine.xml"),
        OX_SELF_TEST_CASE(OxExpressionSine, "OxExpressionSine.xml"),
        OX_SELF_TEST_CASE(OxExpressionNegative, "OxExpressionNegative.xml"),
        OX_SELF_TEST_CASE(OxExpressionTranspose, "OxExpressionTranspose.xml"),
        OX_SELF_TEST_CASE(OxExpressionElementInverse, "OxExpressionElementInverse.xml"),
        OX_SELF_TEST_CASE(OxExpressionElementLog, "OxExpressionElementLog.xml"),
        OX_SELF_TEST_CASE(OxExpressionScalarConstant, "OxExpressionScalarConstant.xml"),
        OX_SELF_TEST_CASE(OxExpressionDiagonalMatrix, "OxExpressionDiagonalMatrix.xml"),
        OX_SELF_TEST_CASE(OxExpressionGeneralColumn, "OxExpressionGeneralColumn.xml"),
        OX_SELF_TEST_CASE(OxExpressionSingleElementColumn, "OxExpressionSingleElementColumn.xml"),
        OX_SELF_TEST_CASE(OxExpressionSingleElementMatrix, "OxExpressionSingleElementMatrix.xml"),
        OX_SELF_TEST_CASE(OxExpressionIdentityMatrix, "OxExpressionIdentityMatrix.xml"),
        OX_SELF_TEST_CASE(OxExpressionContainer, "OxExpressionContainer.xml")),
    oxSelfTestCaseName);

// The document name is spelled out rather than derived from the class, and OxControlExpressionCore
// shows why that matters: its document is OxControlCore.xml, not OxControlExpressionCore.xml. The
// other five entries do follow the class name. Keep the exception when tidying the table, because
// the string has to match the file on disk and not the class.
INSTANTIATE_TEST_SUITE_P(
    CoreExpressions, OxExpressionAndMotionSelfTest,
    ::testing::Values(OX_SELF_TEST_CASE(OxControlExpressionCore, "OxControlCore.xml"),
                      OX_SELF_TEST_CASE(OxControlExpressionABCore, "OxControlExpressionABCore.xml"),
                      OX_SELF_TEST_CASE(OxControlExpressionContainer, "OxControlExpressionContainer.xml"),
                      OX_SELF_TEST_CASE(OxControlExpressionMatrixToAB, "OxControlExpressionMatrixToAB.xml"),
                      OX_SELF_TEST_CASE(OxControlExpressionVectorToAB, "OxControlExpressionVectorToAB.xml"),
                      OX_SELF_TEST_CASE(OxControlExpressionColumnTableFunction,
                                        "OxControlExpressionColumnTableFunction.xml")),
    oxSelfTestCaseName);

INSTANTIATE_TEST_SUITE_P(
    RateFilters, OxExpressionAndMotionSelfTest,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxControlExpressionJointRateFilter, "OxControlExpressionJointRateFilter.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionEndEffectorErrorFilter,
                          "OxControlExpressionEndEffectorErrorFilter.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionEndEffectorMotionFilter,
                          "OxControlExpressionEndEffectorMotionFilter.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionSimulationFilter, "OxControlExpressionSimulationFilter.xml")),
    oxSelfTestCaseName);

INSTANTIATE_TEST_SUITE_P(
    ControlTerms, OxExpressionAndMotionSelfTest,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxControlExpressionEndEffectorErrorWeights,
                          "OxControlExpressionEndEffectorErrorWeights.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionJointValue, "OxControlExpressionJointValue.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionPlanarTracksFilter, "OxControlExpressionPlanarTracksFilter.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionCollisionAvoidanceAB,
                          "OxControlExpressionCollisionAvoidanceAB.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionErrorReduction, "OxControlExpressionErrorReduction.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionErrorSensitivity, "OxControlExpressionErrorSensitivity.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionGravitationalTorqueGradient,
                          "OxControlExpressionGravitationalTorqueGradient.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionJointLimitAvoidance,
                          "OxControlExpressionJointLimitAvoidance.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionMassMatrix, "OxControlExpressionMassMatrix.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionMassMatrixAB, "OxControlExpressionMassMatrixAB.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionObstacleAvoidance, "OxControlExpressionObstacleAvoidance.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionObstacleAvoidanceAB,
                          "OxControlExpressionObstacleAvoidanceAB.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionPotentialEnergyGradient,
                          "OxControlExpressionPotentialEnergyGradient.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionSingularityAvoidance,
                          "OxControlExpressionSingularityAvoidance.xml"),
        OX_SELF_TEST_CASE(OxControlExpressionStrengthOptimization,
                          "OxControlExpressionStrengthOptimization.xml")),
    oxSelfTestCaseName);

// These class names differ from the headers that declare them, which use the shorter oxPosCont
// form, so search by class when following a failure back to its source. The documents follow the
// class names, not the header names.
INSTANTIATE_TEST_SUITE_P(
    PositionControl, OxExpressionAndMotionSelfTest,
    ::testing::Values(OX_SELF_TEST_CASE(OxPositionControlSystem, "OxPositionControlSystem.xml"),
                      OX_SELF_TEST_CASE(OxPositionControlSystemWithAcceleration,
                                        "OxPositionControlSystemWithAcceleration.xml"),
                      OX_SELF_TEST_CASE(OxPositionControlSystemWithSimulation,
                                        "OxPositionControlSystemWithSimulation.xml"),
                      OX_SELF_TEST_CASE(OxPositionControlContainer, "OxPositionControlContainer.xml")),
    oxSelfTestCaseName);

INSTANTIATE_TEST_SUITE_P(Paths, OxExpressionAndMotionSelfTest,
                         ::testing::Values(OX_SELF_TEST_CASE(OxStatePath, "OxStatePath.xml"),
                                           OX_SELF_TEST_CASE(OxGuideFramePath, "OxGuideFramePath.xml")),
                         oxSelfTestCaseName);

// The document argument is optional. OxAccelerationControlData, OxForceControllerParameters,
// OxSixAxisSensorProcessor and OxTouchSensorProcessor are given by class alone, so no document is
// named for them, while the other four each name one. If one of those self tests begins to write a
// document, its entry needs the file name as a second argument for the table to state it.
INSTANTIATE_TEST_SUITE_P(
    AccelerationAndForce, OxExpressionAndMotionSelfTest,
    ::testing::Values(OX_SELF_TEST_CASE(OxAccelerationControlSystem, "OxAccelerationControlSystem.xml"),
                      OX_SELF_TEST_CASE(OxAccelerationControlData),
                      OX_SELF_TEST_CASE(OxForceControlSystem, "OxForceControlSystem.xml"),
                      OX_SELF_TEST_CASE(OxDesiredForce, "OxDesiredForce.xml"),
                      OX_SELF_TEST_CASE(OxSensorProcessorContainer, "OxSensorProcessorContainer.xml"),
                      OX_SELF_TEST_CASE(OxForceControllerParameters),
                      OX_SELF_TEST_CASE(OxSixAxisSensorProcessor), OX_SELF_TEST_CASE(OxTouchSensorProcessor)),
    oxSelfTestCaseName);

}  // namespace
