/*
 * Checks which candidate rates the simulation filter picks when its trial plant runs real joint
 * controllers and dynamic simulators. Both tests build a stated arm at rest, derive controllers
 * and simulators from it, hand both to the plant found inside the filter, and add two candidates.
 * The filter then becomes the top element of an expression container, whose value is the chosen
 * column. The plant must have its systems, and the container its state, index and time step,
 * before the value is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionSimulationFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "foundCore/oxPrint.h"
#include "simulation/control/oxSimulationFilterTrialPlant.h"
#include "tests/simulation/oxJointControlFixture.h"

// The simulation filter over the simulation library's own plant: a
// gravity-compensated arm at rest, one controlled step per candidate.

namespace {

using namespace OxJointControlTest;

// Builds a column node from plain numbers. The column is sized first and then filled by index, so
// {200, 0, 0} gives three rows and an empty list gives none.
OxExpressionGeneralColumn columnOf(std::vector<double> const& values) {
  OxXmlVectorType<OxXmlBasicType<double> > column(values.size());
  for (unsigned int i = 0; i < values.size(); ++i) column[i].value() = values[i];
  OxExpressionGeneralColumn node;
  node.setColumn(column);
  return node;
}

TEST(OxSimulationFilterTrialPlant, TheFilterKeepsTheCandidateThatTheSimulatedArmCanFollow) {
  OxIndividualManipulator const arm = labelledArm({1.0, 1.0, 1.0});
  OxStatedSystem const stated =
      statedSystem({arm}, {positions(reals({0.2, -0.3, 0.1}))}, {velocities(reals({0.0, 0.0, 0.0}))});
  OxJointControllerSystem controllers;
  // The null pointer means that no other controller system is merged in and the stated system is
  // the one real input; the cast gives the null its pointer type. A failure ends the test, because
  // the plant is given these controllers below.
  ASSERT_TRUE(controllers.mergeWith(static_cast<OxBaseJointControllerSystem const*>(nullptr), stated));
  OxDynamicSimulatorSystem simulators;
  // The simulator step of 0.0005 s divides the container's step of 0.002 s into four, so a
  // candidate is judged over several integration steps.
  simulators.pushIndividualSimulator(simulator(0.0005, 4));
  simulators.initialize(stated);

  OxControlExpressionSimulationFilter filter;
  // The filter already holds a plant, so the test configures that one in place. The cast yields
  // null if it is of another kind, which the assertion catches before the pointer is used.
  auto* plant = dynamic_cast<OxSimulationFilterTrialPlant*>(filter.plant());
  ASSERT_NE(plant, nullptr) << "loading the simulation library installs its plant";
  plant->setJointController(controllers);
  plant->setDynamicSimulation(simulators);
  // No arm follows 200 rad/s from rest within one step; staying put it can.
  filter.setUnfilteredRatesElement(columnOf({200.0, 0.0, 0.0}));
  // A second call adds a candidate and does not replace the first. The followable one comes last
  // on purpose: a filter that simply kept its first candidate would return 200 and fail below.
  filter.setUnfilteredRatesElement(columnOf({0.0, 0.0, 0.0}));
  filter.setWeightsElement(columnOf({1.0, 1.0, 1.0}));
  filter.thresholdPushBack(0.05);

  OxControlExpressionContainer container;
  container.setTopElement(filter);
  // The system is passed by address; it is declared before the container and so outlives it.
  container.setSystem(&stated);
  container.setIndex(0);
  container.setTimeStep(0.002);
  OxVelocityControlData const& chosen = container.value();
  ASSERT_EQ(chosen.rows(), 3u);
  // Exact comparison is meant: the filter must hand back the zero candidate itself, not a blend
  // with the other or a simulated rate close to zero.
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(chosen[i][0], 0.0) << i;

  // The copy keeps the plant's settings and so chooses alike.
  OxControlExpressionSimulationFilter const copy = filter;
  EXPECT_TRUE(copy == filter);
  OxSimulationFilterTrialPlant other;
  // A plant without these controllers and simulators must compare unequal, otherwise the equality
  // of the copy above would prove little.
  EXPECT_FALSE(other.equals(*filter.plant()));

  // The plant's systems are written with the filter and read back.
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  EXPECT_NE(text.find("manipulatorJointController"), std::string::npos);
  EXPECT_NE(text.find("dynamicSimulators"), std::string::npos);
  OxControlExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  auto const* read = dynamic_cast<OxControlExpressionSimulationFilter const*>(back.topElement());
  ASSERT_NE(read, nullptr);
  auto const* readPlant = dynamic_cast<OxSimulationFilterTrialPlant const*>(read->plant());
  ASSERT_NE(readPlant, nullptr);
  // Finding the element names in the text shows that something was written; this comparison shows
  // that the controllers' content came back too.
  EXPECT_EQ(readPlant->jointController(), controllers);
}

// Three joints and six base rates make nine rows, with the joints in rows 0 to 2 and the base in
// rows 3 to 8.
TEST(OxSimulationFilterTrialPlant, OnAFreeBaseTheLastSixRatesDriveTheBase) {
  OxIndividualManipulator arm = labelledArm({1.0, 1.0, 1.0});
  arm.setIsFixedBase(false);
  OxStatedSystem const stated = statedSystem({arm}, {positions(reals({0.2, -0.3, 0.1}))},
                                             {velocities(reals({0.0, 0.0, 0.0}))}, OxVector(0, 0, 0));
  OxJointControllerSystem controllers;
  ASSERT_TRUE(controllers.mergeWith(static_cast<OxBaseJointControllerSystem const*>(nullptr), stated));
  OxDynamicSimulatorSystem simulators;
  simulators.pushIndividualSimulator(simulator(0.0005, 4));
  simulators.initialize(stated);

  // Each first candidate breaks one thing: row 0 asks a joint for 200, row 3 asks the base for 3,
  // and row 8 asks it to turn at 20. The rival is all zeros, so zeros are expected each time.
  struct Case {
    char const* name;
    std::vector<double> first;
  } const cases[] = {
      {"a joint too fast", {200.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
      {"a base nothing drives", {0.0, 0.0, 0.0, 3.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
      {"a base turn nothing drives", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 20.0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new filter for each case, since candidates and thresholds accumulate in it and those of
    // the last case would otherwise compete.
    OxControlExpressionSimulationFilter filter;
    auto* plant = dynamic_cast<OxSimulationFilterTrialPlant*>(filter.plant());
    ASSERT_NE(plant, nullptr);
    plant->setJointController(controllers);
    plant->setDynamicSimulation(simulators);
    filter.setUnfilteredRatesElement(columnOf(c.first));
    filter.setUnfilteredRatesElement(columnOf(std::vector<double>(9, 0.0)));
    filter.setWeightsElement(columnOf(std::vector<double>(9, 1.0)));
    filter.thresholdPushBack(0.05);

    OxControlExpressionContainer container;
    container.setTopElement(filter);
    container.setSystem(&stated);
    container.setIndex(0);
    // The container has its own fixed-base flag, set here to agree with the arm's.
    container.setIsFixedBase(false);
    container.setTimeStep(0.002);
    // Starts after the set-up, so the count covers messages printed while the value is computed.
    // Rejecting a candidate is ordinary work and must print nothing.
    Ox::PrintCapture capture;
    OxVelocityControlData const& chosen = container.value();
    EXPECT_EQ(capture.count(), 0) << capture.text();
    ASSERT_EQ(chosen.rows(), 9u);
    for (unsigned int i = 0; i < 9; ++i) EXPECT_EQ(chosen[i][0], 0.0) << i;
  }
}

}  // namespace
