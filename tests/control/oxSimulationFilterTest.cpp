/*
 * Checks which of several candidate joint-rate vectors the simulation filter returns, with a
 * scripted plant standing in for the simulation. The fixture installs a maker for that plant
 * before a test and puts the previous maker back afterwards. The scripted plants read one shared
 * script, so a test sets its errors and switches, calls choose(), and then looks at the returned
 * rates and the number of simulations. A test that calls choose() again first resets the script,
 * because the simulation count is also the index into the errors. The remaining tests call
 * testThreshold() directly, pass the filter through a document, or run it with no plant installed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionSimulationFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxSimulationFilterPlant.h"
#include "foundCore/oxPrint.h"
#include "oxControlContextRig.h"
#include "oxVelocityTestKinds.h"
#include "tests/support/oxSelfTestScratch.h"

// The simulation filter's choice among its candidates, over a scripted
// plant: the simulated joint rates are the candidate's plus a given error.

namespace {

OxExpressionGeneralColumn columnOf(std::vector<double> const& values) {
  OxXmlVectorType<OxXmlBasicType<double> > column(values.size());
  for (unsigned int i = 0; i < values.size(); ++i) column[i].value() = values[i];
  OxExpressionGeneralColumn node;
  node.setColumn(column);
  return node;
}

// An empty row reads as 0, so the result has one entry per row of the array and a[i][0] is not
// touched where there is no column.
std::vector<double> firstColumn(OxReArray const& a) {
  std::vector<double> v;
  for (unsigned int i = 0; i < a.rows(); ++i) v.push_back(a[i].empty() ? 0.0 : a[i][0]);
  return v;
}

/// What the scripted plant does; shared by all its copies.
struct Script {
  bool hasController = true;
  bool isOn = true;
  std::vector<double> errors;  // added to joint 0's rate, one per simulation
  // Doubles as the index of the next error to apply, so a test that wants its errors used from the
  // first one on must start from a fresh Script.
  unsigned int simulations = 0;
  // Raised by simulateStep() as well as by configureIntegrationStates(), so only a rise in it
  // means something, not its exact value.
  unsigned int resets = 0;
};
// At file scope because the maker takes no arguments: tests steer and observe the plants through
// this object without holding a pointer to one.
Script script;

class ScriptedPlant : public OxSimulationFilterPlant {
public:
  // Nothing needs copying into the new plant: its behaviour lives in the script, and m_state is
  // overwritten by the next step.
  std::unique_ptr<OxSimulationFilterPlant> clone() const override { return std::make_unique<ScriptedPlant>(); }
  void assign(OxSimulationFilterPlant const&) override {}
  // The type alone decides, so two scripted plants compare equal whatever state each simulated
  // last.
  bool equals(OxSimulationFilterPlant const& other) const override {
    return dynamic_cast<ScriptedPlant const*>(&other) != nullptr;
  }
  Components components() override { return {}; }
  // Manipulator 0 is the only one that can have a controller here.
  bool hasJointController(unsigned int manipulator) const override {
    return script.hasController && manipulator == 0;
  }
  bool jointControllerIsOn(unsigned int) const override { return script.isOn; }
  // Returns the desired state with the scripted error added to joint 0's rate, ignoring the system
  // and the time step. The reference is to m_state, so the next step on the same plant overwrites
  // it. Steps beyond the end of the list get no error: with errors {0.02}, the first step is off
  // by 0.02 and the second matches the desired rates exactly.
  OxManipulatorSystemState const& simulateStep(OxStatedSystem const&, OxManipulatorSystemState const& desired,
                                               double) override {
    m_state = desired;
    double const error = script.simulations < script.errors.size() ? script.errors[script.simulations] : 0.0;
    ++script.simulations;
    // Needs a desired state with at least one manipulator that has at least one joint.
    m_state.velocityStates()[0].jointVelocities()[0].value() += error;
    ++script.resets;
    return m_state;
  }
  void configureIntegrationStates() override { ++script.resets; }

private:
  OxManipulatorSystemState m_state;
};

/// A three-joint arm at rest at zero, joint 0 stopped at 0.5; a step of
/// 0.1 s; the filter built from candidate columns, weights of ones and
/// the given thresholds.
class OxSimulationFilterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The script outlives each test, so counts and errors left by the previous one are cleared
    // here.
    script = Script();
    // Must be read before setMaker() replaces it, or TearDown() would restore the scripted maker
    // and leave it in place for later tests.
    installed = OxSimulationFilterPlant::maker();
    OxSimulationFilterPlant::setMaker([]() -> std::unique_ptr<OxSimulationFilterPlant> {
      return std::make_unique<ScriptedPlant>();
    });
  }
  void TearDown() override { OxSimulationFilterPlant::setMaker(installed); }

  OxSimulationFilterPlant::Maker installed = nullptr;

  // Runs one evaluation and returns the chosen rates. Candidates are tried in the order given, and
  // thresholds[i] belongs to candidates[i]. The filter is built inside the call, after SetUp() has
  // installed the maker, and the rig is new each time; only the script carries over from one call
  // to the next.
  std::vector<double> choose(std::vector<std::vector<double> > const& candidates,
                             std::vector<double> const& thresholds, std::vector<double> const& weights = {1, 1, 1}) {
    OxIndividualManipulator const arm = OxVelocityTestKinds::labelledChain(3);
    OxPositionState start;
    start.setJointPositions(OxPositionState::JointVector(3));
    OxControlContextRig rig(arm, start);
    // The limit is set on a local copy, which has to be handed back through setSystem(); otherwise
    // the rig would evaluate the filter without the stop at 0.5.
    OxManipulatorSystem system = rig.stated.system();
    EXPECT_TRUE(system.setJointLimit(0, "l0", false, 0.5));
    rig.stated.setSystem(system);
    rig.context.setTimeStep(0.1);
    OxControlExpressionSimulationFilter filter;
    for (auto const& c : candidates) filter.setUnfilteredRatesElement(columnOf(c));
    filter.setWeightsElement(columnOf(weights));
    for (double t : thresholds) filter.thresholdPushBack(t);
    return firstColumn(rig.evaluate(filter));
  }
};

TEST_F(OxSimulationFilterTest, ACandidateThatReachesALimitGivesWayToTheNext) {
  // 10 rad/s for 0.1 s carries joint 0 past 0.5; 1 rad/s does not.
  EXPECT_EQ(choose({{10, 0, 0}, {1, 0, 0}}, {0.01}), (std::vector<double>{1, 0, 0}));
  // Only the second candidate was simulated: one that reaches a limit is dropped before the plant
  // is asked, and so uses up no scripted error.
  EXPECT_EQ(script.simulations, 1u);
}

TEST_F(OxSimulationFilterTest, TheFirstThresholdServesCandidatesWithoutOne) {
  script.errors = {0.02, 0.015, 0.005};
  // The single threshold 0.01 is applied to all three: 0.02 and 0.015 exceed it, 0.005 does not,
  // so the third candidate is chosen after three simulations.
  EXPECT_EQ(choose({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0.01}), (std::vector<double>{3, 0, 0}));
  EXPECT_EQ(script.simulations, 3u);
  // A threshold of its own lets the second pass; the search ends there.
  script = Script();
  script.errors = {0.02, 0.015, 0.005};
  EXPECT_EQ(choose({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0.01, 0.02}), (std::vector<double>{2, 0, 0}));
  EXPECT_EQ(script.simulations, 2u);
  // A threshold of 0 takes the first candidate that reaches the test.
  script = Script();
  script.errors = {5.0};
  // The candidate with 10 is dropped at the limit, so the error of 5.0 falls on the one with 2,
  // which the zero threshold accepts all the same.
  EXPECT_EQ(choose({{10, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0.0}), (std::vector<double>{2, 0, 0}));
  // None passes: the first candidate, although it reaches a limit.
  script = Script();
  script.errors = {1, 1, 1};
  EXPECT_EQ(choose({{10, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0.01}), (std::vector<double>{10, 0, 0}));
  // Weights scale the error: 0.02 weighted by 0.1 passes 0.01.
  script = Script();
  script.errors = {0.02};
  // The weighted error is 0.02 * 0.1 = 0.002, below the threshold, while the unweighted 0.02 would
  // have failed.
  EXPECT_EQ(choose({{1, 0, 0}, {2, 0, 0}}, {0.01}, {0.1, 1, 1}), (std::vector<double>{1, 0, 0}));
}

// With the controller off the limit test still applies, which is why 10 is passed over, but the
// first candidate that survives it is taken without a threshold test.
TEST_F(OxSimulationFilterTest, AJointControllerThatIsOffTakesTheFirstCandidateWithinTheLimitsUnsimulated) {
  script.isOn = false;
  EXPECT_EQ(choose({{10, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0.01}), (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(script.simulations, 0u);
}

// In each case one thing the threshold test needs is absent. The expected result is the candidate
// with 10, which would reach the limit, so this fallback comes ahead of the limit test too.
TEST_F(OxSimulationFilterTest, WhatTheTestCannotBeMadeWithWarnsAndTakesTheFirstCandidate) {
  struct Case {
    char const* reason;
    bool hasController;
    std::vector<double> thresholds, weights;
  };
  for (Case const& c : std::vector<Case>{{"no joint controller for the manipulator", false, {0.01}, {1, 1, 1}},
                                         {"no threshold", true, {}, {1, 1, 1}},
                                         {"fewer weights than rates", true, {0.01}, {1, 1}}}) {
    SCOPED_TRACE(c.reason);
    script = Script();
    script.hasController = c.hasController;
    // One capture per case, so the exact comparison below also shows that the warning is printed
    // just once.
    Ox::PrintCapture capture;
    EXPECT_EQ(choose({{10, 0, 0}, {1, 0, 0}}, c.thresholds, c.weights), (std::vector<double>{10, 0, 0}));
    EXPECT_EQ(capture.text(), std::string("OxControlExpressionSimulationFilter::value(): ") + c.reason +
                                  "; the first candidate is taken.\n");
    EXPECT_EQ(script.simulations, 0u);
  }
}

TEST_F(OxSimulationFilterTest, ThresholdNormsAndTheSizeCheck) {
  OxControlExpressionSimulationFilter filter;
  OxVelocityControlData q;
  q.resize(2);
  q[0] = {1.0};
  q[1] = {2.0};
  OxControlExpressionSimulationFilter::RealVector v(2);
  v[0].value() = 1.3;  // d = (0.3, -0.4)
  v[1].value() = 1.6;
  OxReArray w;
  w.push_back({1.0});
  w.push_back({1.0});
  struct Case {
    unsigned short option;
    double pass, fail;
  };
  // e: one-norm 0.7, two-norm 0.25 (against t^2), infinity norm 0.4.
  for (Case const& c : std::vector<Case>{{0, 0.71, 0.69}, {1, 0.51, 0.49}, {2, 0.41, 0.39}}) {
    // Options 0, 1 and 2 select the one-norm, the two-norm and the infinity norm. The pass and
    // fail thresholds bracket each norm closely; for the two-norm, 0.51 squared is 0.2601 and 0.49
    // squared is 0.2401, on either side of 0.25.
    filter.setThresholdOption(c.option);
    EXPECT_TRUE(filter.testThreshold(q, v, w, c.pass)) << c.option;
    EXPECT_FALSE(filter.testThreshold(q, v, w, c.fail)) << c.option;
    // A threshold of 0 switches the test off: it passes although the difference is not zero.
    EXPECT_TRUE(filter.testThreshold(q, v, w, 0.0)) << c.option;
  }
  // Empty rates fail, even though they hold no difference that could exceed the threshold.
  EXPECT_FALSE(filter.testThreshold(OxVelocityControlData(), OxControlExpressionSimulationFilter::RealVector(), w, 1));
  Ox::PrintCapture capture;
  // Two unfiltered rates against three simulated ones: the mismatch is reported and counts as a
  // failure.
  EXPECT_FALSE(filter.testThreshold(q, OxControlExpressionSimulationFilter::RealVector(3), w, 1.0));
  EXPECT_EQ(capture.text(),
            "OxControlExpressionSimulationFilter::testThreshold(): unfiltered joint rate size not equal to "
            "simulation joint rate.\n");
}

// A simulation that diverged gives NaN rates: no norm may read them as close.
TEST_F(OxSimulationFilterTest, ANaNDifferenceFailsEveryNorm) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  OxControlExpressionSimulationFilter filter;
  OxVelocityControlData q;
  q.resize(2);
  q[0] = {1.0};
  q[1] = {2.0};
  struct Case {
    // In each case the other joint's difference is 0, so only the NaN can make the test fail. Both
    // positions are tried because a running maximum built from comparisons can lose a NaN
    // depending on where it comes. In the last case the NaN arises from infinity times a weight of
    // 0.
    char const* name;
    double v0, v1, w0;
  } const cases[] = {{"first rate", nan, 2.0, 1.0},
                     {"last rate", 1.0, nan, 1.0},
                     {"weight", 1.0, 2.0, nan},
                     {"no weight on an infinite rate", std::numeric_limits<double>::infinity(), 2.0, 0.0}};
  for (unsigned short option : {0, 1, 2}) {
    filter.setThresholdOption(option);
    for (Case const& c : cases) {
      SCOPED_TRACE(c.name);
      OxControlExpressionSimulationFilter::RealVector v(2);
      v[0].value() = c.v0;
      v[1].value() = c.v1;
      OxReArray w;
      w.push_back({c.w0});
      w.push_back({1.0});
      // Comparisons with NaN are false, so a check that only looks for a norm above the threshold
      // would let these through.
      EXPECT_FALSE(filter.testThreshold(q, v, w, 1.0)) << option;
    }
  }
}

TEST_F(OxSimulationFilterTest, EachAddedElementIsANewCandidateAndTheFilterReadsBack) {
  OxControlExpressionSimulationFilter filter;
  // The setter appends instead of replacing, so the order of the calls is the order of preference.
  filter.setUnfilteredRatesElement(columnOf({1}));
  filter.setUnfilteredRatesElement(columnOf({2}));
  ASSERT_EQ(filter.unfilteredRates().size(), 2u);
  EXPECT_EQ(firstColumn(filter.unfilteredRates()[0].value()), (std::vector<double>{1}));
  EXPECT_EQ(firstColumn(filter.unfilteredRates()[1].value()), (std::vector<double>{2}));
  // Outside a container: the first candidate.
  EXPECT_EQ(firstColumn(filter.value()), (std::vector<double>{1}));
  EXPECT_EQ(filter.thresholdOption(), OxControlExpressionSimulationFilter::INFINITY_NORM);

  filter.thresholdPushBack(0.5);
  filter.setThresholdOption(OxControlExpressionSimulationFilter::TWO_NORM);
  filter.setWeightsElement(columnOf({3}));
  OxControlExpressionContainer container;
  container.setTopElement(filter);
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  for (char const* element : {"<simulationFilter", "<unfilteredRatesVector", "<weights", "<threshold",
                              "<thresholdOption>twoNorm"})
    EXPECT_NE(text.find(element), std::string::npos) << element;
  // Noted after the writing, so the rise checked below comes from building and reading the second
  // container.
  unsigned int const resets = script.resets;
  OxControlExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  EXPECT_EQ(back, container);
  EXPECT_GT(script.resets, resets);
  auto const* read = dynamic_cast<OxControlExpressionSimulationFilter const*>(back.topElement());
  ASSERT_NE(read, nullptr);
  // The elements inside a candidate must point to the container that was read, not to the one that
  // was written.
  EXPECT_EQ(read->unfilteredRates()[1].topElement()->container(), &back);
}

using OxSimulationFilterSelfTest = OxSelfTestScratch;

TEST_F(OxSimulationFilterSelfTest, WithoutAPlant) {
  // The simulation library, when linked, installs its plant: take it away
  // for this test.
  OxSimulationFilterPlant::Maker const installed = OxSimulationFilterPlant::maker();
  OxSimulationFilterPlant::setMaker(nullptr);
  EXPECT_EQ(OxControlExpressionSimulationFilter().plant(), nullptr);
  EXPECT_TRUE(OxControlExpressionSimulationFilter().selfTest());
  OxSimulationFilterPlant::setMaker(installed);
}

}  // namespace
