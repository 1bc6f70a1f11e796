/*
 * Drives reachability studies along short end-effector paths and checks which times were
 * requested, which rows were stored, what was printed and whether the run counts as a success. The
 * fixture pairs a study with a recording simulation, whose lists of times and placements reveal
 * each step that the study asked for. A reach-target capture type has to be added for the
 * simulation before the run, since the study refuses to start without one. A destination that is
 * missed makes the result false, whether or not the run is aborted there. Some tests call the
 * inner loop or the target check directly, to pin down what these do on their own.
 */
#include "simulationStudy/studies/oxReachabilityStudy.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundCore/oxPrint.h"
#include "simulationAnalysis/capture/oxReachTargetDataCaptureType.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "tests/simulationStudy/oxStudyTestSimulation.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

OxReachabilityStudy::Flags flags(std::vector<bool> const& values) {
  OxReachabilityStudy::Flags list;
  for (bool v : values) list.pushBack(OxXmlBasicType<bool>(v));
  return list;
}

/// Path entries at the actual placements (reached at once) or, for entry
/// numbers in `far`, one metre away along x (never reached in the run).
OxBaseStudy::Paths reachPaths(OxSystemSimulation const& simulation, std::vector<bool> const& far) {
  OxBaseStudy::Paths paths;
  for (bool isFar : far) {
    // Each entry starts from a fresh copy of the actual placements, so the metre added for one
    // entry does not carry over to the next.
    OxBaseStudy::Placements placements(simulation.actualPlacementVector());
    if (isFar) {
      // Only end-effector 0 of manipulator 0 is moved, and its orientation is kept. The changed
      // frames have to be set back, because they are edited in a local copy.
      OxManipulatorEndEffectorPlacement::FrameVector frames(placements[0].offsetTransformations());
      frames[0] = OxCoordinateSystemTransformation(frames[0].translation() + OxVector(1.0, 0.0, 0.0),
                                                   frames[0].orientation());
      placements[0].setOffsetTransformations(frames);
    }
    paths.pushBack(placements);
  }
  return paths;
}

struct Row {
  double time;
  unsigned int pathPointIndex;
};

/// A reach-target type holding the columns of a capture already taken.
class CapturedReachTarget : public OxReachTargetDataCaptureType {
public:
  // Fills in just the columns that the tests need, so a reached or missed target can be made up
  // without running a simulation.
  CapturedReachTarget(double reached, double translation, double orientation, double limit, double singular,
                      double collision) {
    Values& v = dataValues();
    // The column numbers written here must match the ones the study reads. If the columns of the
    // base type move, these have to move with them.
    v[0].value() = reached;
    v[1].value() = translation;
    v[2].value() = orientation;
    v[17].value() = limit;
    v[18].value() = singular;
    v[19].value() = collision;
  }
  // Returns the derived type, so a copy made through the base class still carries the columns set
  // above.
  OxXmlObject* clone() const override { return new CapturedReachTarget(*this); }
};

// Reduces the storage to time and path point index, in stored order. The cast to a reference
// throws std::bad_cast if an element is of another kind, which fails the test.
std::vector<Row> rowsOf(OxReachabilityStudy const& study) {
  std::vector<Row> rows;
  // Counting starts at 1 because element 0 is not taken as a captured row. An empty storage gives
  // an empty list, since the loop is then never entered.
  for (unsigned int k = 1; k < study.dataStorage().size(); ++k) {
    auto const& row = dynamic_cast<OxSystemDataStorage const&>(study.dataStorage()[k]);
    rows.push_back({row.time(), row.pathPointIndex()});
  }
  return rows;
}

// A failed ASSERT leaves only this helper, not the calling test; here it keeps the loop from
// indexing past the shorter list.
void expectRows(std::vector<Row> const& actual, std::vector<Row> const& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(actual[k].time, expected[k].time, 1e-9) << "row " << k;
    EXPECT_EQ(actual[k].pathPointIndex, expected[k].pathPointIndex) << "row " << k;
  }
}

// A step such as 0.1 has no exact binary value, so times reached by adding steps are compared
// within 1e-9.
void expectTimes(std::vector<double> const& actual, std::vector<double> const& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-9) << "call " << k;
}

// Starts each test from a run that succeeds: two times, 0.0 and 0.5, with both path entries at the
// actual placements. A test then changes only what it is about.
class OxReachabilityStudyRun : public ::testing::Test {
protected:
  OxReachabilityStudyRun() : simulation(oxStudyTestSimulation()) {
    study.addReachTargetDataCaptureType(simulation);
    study.setSimulationTimes(oxStudyTimes({0.0, 0.5}));
    // The entries are taken from the simulation before it has run, while its actual placements are
    // still the starting ones.
    study.setEndEffectorPaths(reachPaths(simulation, {false, false}));
  }

  OxRecordingSimulation simulation;
  OxReachabilityStudy study;
};

}  // namespace

// Without a subscriber the simulation time step sets the interval, so the way from 0.0 to 0.5 is
// walked in steps of 0.1. Entry 0 is commanded at 0.0, and each later step already aims at entry
// 1. Rows are stored at the two destinations only, not at the steps between.
TEST_F(OxReachabilityStudyRun, WithoutSubscriberStepsEverySimulationTimeStep) {
  study.setEndEffectorPaths(oxStudyPaths(simulation, 2));
  // An abort at a missed target would cut the list of times short. This test is about the steps
  // alone, so the result of the run is not checked either.
  study.setAbortSimulationWhenTargetsNotReached(false);
  study.startSimulations(simulation);
  expectTimes(simulation.times, {0.0, 0.1, 0.2, 0.3, 0.4, 0.5});
  std::vector<int> entries;
  for (auto const& p : simulation.placements) entries.push_back(oxStudyPathEntry(study.endEffectorPaths(), p));
  EXPECT_EQ(entries, (std::vector<int>{0, 1, 1, 1, 1, 1}));
  expectRows(rowsOf(study), {{0.0, 0}, {0.5, 1}});
}

// With a subscriber the callback interval replaces the time step: 250 ms gives requests at 0.0,
// 0.25 and 0.5. The start at 0.0 is requested but not published.
TEST_F(OxReachabilityStudyRun, SubscriberGetsTheIntermediateStepsAtItsInterval) {
  std::vector<double> published;
  unsigned int id = 0;
  study.setCallbackIntervalInMs(250);
  // The plant may lag the requested time: record the request being published.
  study.subscribe(id, [&published, this](OxIndexManipulatorsSytemState const&) {
    published.push_back(simulation.times.back());
  });
  Ox::PrintCapture messages;
  EXPECT_TRUE(study.startSimulations(simulation));
  expectTimes(simulation.times, {0.0, 0.25, 0.5});
  expectTimes(published, {0.25, 0.5});
  // Reached within tolerance at every destination: not a word.
  EXPECT_EQ(messages.text(), "");
}

// A flag of false still lets the run pass the destination but stores no row for it, so {false,
// true} leaves the row at 0.5 with its path index 1. A flag list shorter than the times ends the
// run early: {true} requests 0.0 only.
TEST_F(OxReachabilityStudyRun, DestinationFlagsChooseTheRows) {
  study.setDestinationFlags(flags({false, true}));
  EXPECT_TRUE(study.startSimulations(simulation));
  expectRows(rowsOf(study), {{0.5, 1}});

  // A second simulation is used because the first one still holds the times of its run. The
  // capture type has to be added to it as well.
  OxRecordingSimulation shorter(oxStudyTestSimulation());
  study.addReachTargetDataCaptureType(shorter);
  study.setDestinationFlags(flags({true}));
  EXPECT_TRUE(study.startSimulations(shorter));
  expectTimes(shorter.times, {0.0});
  // One row, not two: the rows of the earlier run are gone from the storage.
  expectRows(rowsOf(study), {{0.0, 0}});
}

// Entry 1 lies a metre away and is missed at 0.2, while entries 0 and 2 can be reached. The time
// step equals the distance between the times, so each destination takes one step.
TEST_F(OxReachabilityStudyRun, MissedTargetsAreReportedAndFailTheRun) {
  study.setSimulationTimes(oxStudyTimes({0.0, 0.2, 0.4}));
  study.setSimulationTimeStep(0.2);
  study.setEndEffectorPaths(reachPaths(simulation, {false, true, false}));
  {
    SCOPED_TRACE("abort off: the run goes to its end");
    study.setAbortSimulationWhenTargetsNotReached(false);
    Ox::PrintCapture messages;
    EXPECT_FALSE(study.startSimulations(simulation));
    expectRows(rowsOf(study), {{0.0, 0}, {0.2, 1}, {0.4, 2}});
    // Position 0 means that the output begins with the miss, so the reached destination at 0.0
    // printed nothing before it.
    EXPECT_EQ(messages.text().find("Time: 0.200000\nTranslation error of Manip 0 EE 0: "), 0u);
    EXPECT_NE(messages.text().find("Orientation error of Manip 0 EE 0: "), std::string::npos);
    EXPECT_EQ(messages.text().find("Abort"), std::string::npos);
  }
  {
    SCOPED_TRACE("abort on: the run ends at the miss, still false");
    study.setAbortSimulationWhenTargetsNotReached(true);
    OxRecordingSimulation run(oxStudyTestSimulation());
    study.addReachTargetDataCaptureType(run);
    Ox::PrintCapture messages;
    EXPECT_FALSE(study.startSimulations(run));
    // The row of the missed destination is stored before the run ends; only 0.4 is neither
    // requested nor stored.
    expectRows(rowsOf(study), {{0.0, 0}, {0.2, 1}});
    expectTimes(run.times, {0.0, 0.2});
    std::string const text = messages.text();
    std::string const abort = "OxReachabilityStudy::startSimulations() - target not reached. Abort simulation.\n";
    // Without this check the subtraction below could wrap around for a shorter text, and substr
    // would then throw.
    ASSERT_GE(text.size(), abort.size());
    EXPECT_EQ(text.substr(text.size() - abort.size()), abort);
  }
}

// The checks come before the first step, so a refused run requests no time and leaves the storage
// empty. The message is compared as a whole, which also shows that one refusal prints one message.
TEST_F(OxReachabilityStudyRun, RefusedRunsChangeNothing) {
  struct Case {
    char const* name;
    std::vector<double> times;
    std::vector<bool> flags;
    double timeStep;
    bool withReachTarget;
    char const* message;
  };
  Case const cases[] = {
      {"no simulation time", {}, {}, 0.1, true,
       "OxReachabilityStudy::startSimulations - the number of simulation time steps=0 or end-effector path "
       "steps=2 is zero\n"},
      {"time step 0 without subscriber", {0.0, 0.5}, {}, 0.0, true,
       "OxReachabilityStudy::startSimulations - the interval of the intermediate steps is 0 s; it must be "
       "positive\n"},
      {"negative time step", {0.0, 0.5}, {}, -0.1, true,
       "OxReachabilityStudy::startSimulations - the interval of the intermediate steps is -0.1 s; it must be "
       "positive\n"},
      // The intermediate steps would walk towards such a time without end.
      {"infinite simulation time", {0.0, std::numeric_limits<double>::infinity()}, {}, 0.1, true,
       "OxReachabilityStudy::startSimulations - simulation time 1 is inf; a time must be finite; nothing is "
       "run\n"},
      {"NaN simulation time", {std::numeric_limits<double>::quiet_NaN(), 0.5}, {}, 0.1, true,
       "OxReachabilityStudy::startSimulations - simulation time 0 is nan; a time must be finite; nothing is "
       "run\n"},
      // Positive, but the next intermediate time would stop short of 0.5.
      {"time step that cannot advance the time at 0.5", {0.0, 0.5}, {}, 1e-17, true,
       "OxReachabilityStudy::startSimulations - the interval of the intermediate steps is 1e-17 s; it does not "
       "advance the time at the latest simulation times; nothing is run\n"},
      {"subnormal time step", {0.0, 0.5}, {}, std::numeric_limits<double>::denorm_min(), true,
       "OxReachabilityStudy::startSimulations - the interval of the intermediate steps is 4.94066e-324 s; it "
       "does not advance the time at the latest simulation times; nothing is run\n"},
      {"no reach-target capture type", {0.0, 0.5}, {}, 0.1, false,
       "OxReachabilityStudy::startSimulations - the capture description holds no reach-target capture type; "
       "nothing could be tested (see addReachTargetDataCaptureType)\n"},
  };
  // Each case gets its own simulation and study, so empty lists at the end speak for this run
  // alone.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxRecordingSimulation run(oxStudyTestSimulation());
    OxReachabilityStudy caseStudy;
    if (c.withReachTarget) caseStudy.addReachTargetDataCaptureType(run);
    caseStudy.setSimulationTimes(oxStudyTimes(c.times));
    caseStudy.setEndEffectorPaths(reachPaths(run, {false, false}));
    caseStudy.setSimulationTimeStep(c.timeStep);
    Ox::PrintCapture messages;
    EXPECT_FALSE(caseStudy.startSimulations(run));
    EXPECT_EQ(messages.text(), c.message);
    EXPECT_TRUE(run.times.empty());
    EXPECT_EQ(caseStudy.dataStorage().size(), 0u);
  }
}

// One end-effector on its target must not settle the destination for the others. The run has to
// return false and name the last end-effector, and stay silent about the first.
TEST_F(OxReachabilityStudyRun, AMissAfterAReachedEndEffectorStillFailsTheDestination) {
  // The first end-effector sits on its target, the last one is a metre off.
  OxBaseStudy::Placements placements(simulation.actualPlacementVector());
  OxManipulatorEndEffectorPlacement::FrameVector frames(placements[0].offsetTransformations());
  // With a single end-effector the first and the last would be the same, and the test would show
  // nothing.
  ASSERT_GE(frames.size(), 2u);
  unsigned int const last = static_cast<unsigned int>(frames.size() - 1);
  frames[last] = OxCoordinateSystemTransformation(frames[last].translation() + OxVector(1.0, 0.0, 0.0),
                                                  frames[last].orientation());
  placements[0].setOffsetTransformations(frames);
  OxBaseStudy::Paths paths;
  paths.pushBack(placements);
  study.setSimulationTimes(oxStudyTimes({0.0}));
  study.setEndEffectorPaths(paths);
  Ox::PrintCapture messages;
  EXPECT_FALSE(study.startSimulations(simulation));
  EXPECT_NE(messages.text().find("Translation error of Manip 0 EE " + std::to_string(last) + ": "),
            std::string::npos);
  EXPECT_EQ(messages.text().find("Manip 0 EE 0: "), std::string::npos);
}

// The loop keeps its own guard and does not rely on startSimulations having checked. Doubles near
// 0.5 lie at least 5.5e-17 apart, so 0.5 plus 1e-17 rounds back to 0.5 and the time would stand
// still.
TEST_F(OxReachabilityStudyRun, TheLoopAloneRefusesAnIntervalThatCannotAdvanceTheTime) {
  study.setSimulationTimes(oxStudyTimes({0.0, 0.5}));
  EXPECT_FALSE(study.startSimulationLoop(simulation, false, 1e-17));
  EXPECT_TRUE(simulation.times.empty());
}

// The refusal names the time by its position counted from 0, so the infinite second time is number
// 1. The finite first time is not requested either, because the whole list is checked before the
// first step.
TEST_F(OxReachabilityStudyRun, TheLoopAloneRefusesATimeThatIsNotFinite) {
  study.setSimulationTimes(oxStudyTimes({0.0, std::numeric_limits<double>::infinity()}));
  Ox::PrintCapture messages;
  EXPECT_FALSE(study.startSimulationLoop(simulation, false, 0.1));
  EXPECT_EQ(messages.text(),
            "OxReachabilityStudy::startSimulations - simulation time 1 is inf; a time must be finite; nothing is "
            "run\n");
  EXPECT_TRUE(simulation.times.empty());
}

// Capture times cannot be chosen apart from the simulation times: after 9.0 is set, the study
// still reports 0.0 and 0.5.
TEST(OxReachabilityStudy, CaptureTimesFollowSimulationTimesAndFlagsSurviveReading) {
  OxReachabilityStudy study;
  study.setSimulationTimes(oxStudyTimes({0.0, 0.5}));
  study.setCaptureTimes(oxStudyTimes({9.0}));
  EXPECT_EQ(study.captureTimes(), oxStudyTimes({0.0, 0.5}));
  OxSystemSimulation simulation(oxStudyTestSimulation());
  study.addReachTargetDataCaptureType(simulation);
  EXPECT_TRUE(OxReachabilityStudy::hasReachTargetType(simulation.storageSystemDataCapture()));
}

// Limit, singularity and collision are reported only for a missed target. Manipulator 0 reached
// its target and prints nothing although all three columns are 1. The first miss has them at 0 and
// prints errors only; the second has them at 1 and adds three lines. The time line is repeated for
// each miss.
TEST(OxReachabilityStudy, AMissNamesItsErrorsAndEachLimitHit) {
  OxSystemDataCapture capture;
  ASSERT_TRUE(capture.addEndEffectorDataCaptureType(0, 0, CapturedReachTarget(1, 0, 0, 1, 1, 1)));
  ASSERT_TRUE(capture.addEndEffectorDataCaptureType(1, 0, CapturedReachTarget(0, 0.25, 0.5, 0, 0, 0)));
  ASSERT_TRUE(capture.addEndEffectorDataCaptureType(1, 1, CapturedReachTarget(0, 1.5, 2, 1, 1, 1)));
  OxReachabilityStudy study;
  // The values under test come from the capture, so a default simulation is enough here.
  OxSystemSimulation const simulation;
  Ox::PrintCapture messages;
  EXPECT_FALSE(study.targetsReached(0.75, simulation, capture));
  EXPECT_EQ(messages.text(),
            "Time: 0.750000\n"
            "Translation error of Manip 1 EE 0: 0.250000\n"
            "Orientation error of Manip 1 EE 0: 0.500000\n"
            "Time: 0.750000\n"
            "Translation error of Manip 1 EE 1: 1.500000\n"
            "Orientation error of Manip 1 EE 1: 2.000000\n"
            "Manipulator 1 hits a joint limit.\n"
            "Manipulator 1 hits a singularity.\n"
            "Manipulator 1 has a collision.\n");
  EXPECT_EQ(messages.lastType(), 4);
}

TEST(OxReachabilityStudy, SelfTest) {
  // The folder has to be there before the self test starts and is released after it ends.
  OxScratchFolder scratch;
  EXPECT_TRUE(OxReachabilityStudy().selfTest());
}
