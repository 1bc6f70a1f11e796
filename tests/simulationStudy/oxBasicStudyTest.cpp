/*
 * Checks which time steps a basic study runs, which of them it publishes to subscribers and which
 * it stores as rows. The fixture prepares a study with two simulation times, two path entries and
 * one capture time between them; a recording simulation keeps the times and placements it was
 * stepped with, and a Recorder keeps what was published. The tests compare these lists after
 * startSimulations(). Tests of merging, refusal and copying build studies of their own, so that
 * settings do not leak from one case to the next.
 */
#include "simulationStudy/studies/oxBasicStudy.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "foundCore/oxPrint.h"
#include "simulationStudy/modifications/oxPositionStateModification.h"
#include "tests/simulationStudy/oxStudyTestSimulation.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

struct Recorder {
  std::vector<double> times;
  std::vector<unsigned int> indices;
  // The returned callable holds `this`, so the recorder must stay alive and in place for as long
  // as a study can still publish to it.
  OxBasicStudy::Subscriber subscriber() {
    return [this](OxIndexManipulatorsSytemState const& s) {
      times.push_back(s.systemState.time());
      indices.push_back(s.callbackIndex);
    };
  }
};

/// A subscriber that ignores the state. A plain function, because copying a
/// stored captureless lambda reads its empty object's bytes, which GCC warns
/// of as uninitialised.
void ignoreState(OxIndexManipulatorsSytemState const&) {}

// The size check comes first because the loop indexes both lists. A failed ASSERT leaves only this
// helper, so the calling test carries on. The tolerance absorbs the rounding of times reached by
// adding steps such as 0.1.
void expectTimes(std::vector<double> const& actual, std::vector<double> const& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-9) << "call " << k;
}

// Turns each recorded set of placements into the index of the path entry it came from, so a test
// can state the expected motion as a list such as {0, 0, 1}.
std::vector<int> entriesOf(OxRecordingSimulation const& simulation, OxBaseStudy::Paths const& paths) {
  std::vector<int> entries;
  for (auto const& placements : simulation.placements) entries.push_back(oxStudyPathEntry(paths, placements));
  return entries;
}

/// The rows of a run: the times of every stored row after the description.
std::vector<double> rowTimes(OxBasicStudy const& study) {
  std::vector<double> times;
  // Starts at 1 because element 0 is the description, an OxSystemDataCapture; casting it to a
  // storage reference would throw std::bad_cast.
  for (unsigned int k = 1; k < study.dataStorage().size(); ++k)
    times.push_back(dynamic_cast<OxSystemDataStorage const&>(study.dataStorage()[k]).time());
  return times;
}

class OxBasicStudyRun : public ::testing::Test {
protected:
  // `paths` is built from `simulation`, so `simulation` must stay declared before it: members are
  // initialised in declaration order, not in the order of this list.
  OxBasicStudyRun() : simulation(oxStudyTestSimulation()), paths(oxStudyPaths(simulation, 2)) {
    study.setSimulationTimes(oxStudyTimes({0.0, 0.5}));
    study.setEndEffectorPaths(paths);
    study.setCaptureTimes(oxStudyTimes({0.25}));
    study.setCallbackIntervalInMs(100);
  }

  OxScratchFolder scratch;
  OxRecordingSimulation simulation;
  OxBaseStudy::Paths paths;
  OxBasicStudy study;
};

}  // namespace

TEST_F(OxBasicStudyRun, SubscriberAddsPublicationStepsAtTheInterval) {
  Recorder recorder;
  unsigned int id = 0;
  study.setCallbackIndex(7);
  ASSERT_TRUE(study.subscribe(id, recorder.subscriber()));
  ASSERT_TRUE(study.startSimulations(simulation));

  expectTimes(simulation.times, {0.0, 0.1, 0.2, 0.25, 0.3, 0.4, 0.5});
  expectTimes(recorder.times, {0.1, 0.2, 0.3, 0.4, 0.5});
  EXPECT_EQ(recorder.indices, std::vector<unsigned int>(5, 7u));
  EXPECT_EQ(entriesOf(simulation, paths), (std::vector<int>{0, 1, 1, 1, 1, 1, 1}));
  expectTimes(rowTimes(study), {0.25});
  // The study belongs to the fixture and outlives the local recorder, so the subscription ends
  // while the recorder still exists.
  EXPECT_TRUE(study.unsubscribe(id));
}

TEST_F(OxBasicStudyRun, AReadStudyPublishesUnderTheIndexItRead) {
  study.setCallbackIndex(7);
  std::ostringstream out;
  {
    // The inner scope ends the writer before the text is taken from `out`. The enclosing tag is
    // written by the test, around the study's own content.
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(OxBasicStudy::classToken());
    ASSERT_TRUE(study.write(writer));
    writer.writeEndTag();
  }
  OxBasicStudy back;
  // A different index beforehand makes sure that the 7 found later came from the document. The
  // times and path entries used in the run also come from there, as nothing else sets them on
  // `back`.
  back.setCallbackIndex(2);
  std::istringstream in(out.str());
  OxXmlReader reader("buffer", in);
  reader.readXml();
  ASSERT_TRUE(back.read(reader));
  ASSERT_EQ(back.callbackIndex(), 7u);

  Recorder recorder;
  unsigned int id = 0;
  ASSERT_TRUE(back.subscribe(id, recorder.subscriber()));
  ASSERT_TRUE(back.startSimulations(simulation));
  EXPECT_EQ(recorder.indices, std::vector<unsigned int>(5, 7u));
  EXPECT_TRUE(back.unsubscribe(id));
}

// No publication steps are added here, so 0.25 is reached with path entry 0 still in force and
// entry 1 follows only at 0.5. With a subscriber the same capture step already uses entry 1.
TEST_F(OxBasicStudyRun, WithoutSubscriberOnlyTheListedTimesAreStepped) {
  ASSERT_TRUE(study.startSimulations(simulation));
  expectTimes(simulation.times, {0.0, 0.25, 0.5});
  EXPECT_EQ(entriesOf(simulation, paths), (std::vector<int>{0, 0, 1}));
  expectTimes(rowTimes(study), {0.25});
}

TEST_F(OxBasicStudyRun, TimeMergingCases) {
  struct Case {
    char const* name;
    std::vector<double> simulationTimes;
    unsigned int pathEntries;
    std::vector<double> captureTimes;
    std::vector<double> steps;
    std::vector<int> entries;
    std::vector<double> rows;
  };
  // Steps pair simulation times with path entries, so two entries leave the third time, 0.4,
  // unused. A capture at 0.3000005 lies 5e-7 from 0.3 and shares its step; the row must carry 0.3
  // itself, since expectTimes() allows only 1e-9. A capture at 0.6 adds a step after the last
  // simulation time, with the last path entry kept.
  Case const cases[] = {
      {"surplus simulation times are ignored", {0.0, 0.2, 0.4}, 2, {}, {0.0, 0.2}, {0, 1}, {}},
      {"capture time within 1e-6 of a simulation time", {0.0, 0.3}, 2, {0.3 + 5e-7}, {0.0, 0.3}, {0, 1}, {0.3}},
      {"capture after the last simulation time", {0.0, 0.3}, 2, {0.6}, {0.0, 0.3, 0.6}, {0, 1, 1}, {0.6}},
      {"no capture times: only the description", {0.0, 0.3}, 2, {}, {0.0, 0.3}, {0, 1}, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxRecordingSimulation run(oxStudyTestSimulation());
    OxBaseStudy::Paths const casePaths = oxStudyPaths(run, c.pathEntries);
    OxBasicStudy caseStudy;
    caseStudy.setSimulationTimes(oxStudyTimes(c.simulationTimes));
    caseStudy.setEndEffectorPaths(casePaths);
    caseStudy.setCaptureTimes(oxStudyTimes(c.captureTimes));
    ASSERT_TRUE(caseStudy.startSimulations(run));
    expectTimes(run.times, c.steps);
    EXPECT_EQ(entriesOf(run, casePaths), c.entries);
    expectTimes(rowTimes(caseStudy), c.rows);
    // The description is stored even when no capture time is given, and the size must be known
    // before element 0 is read.
    ASSERT_GE(caseStudy.dataStorage().size(), 1u);
    EXPECT_NE(dynamic_cast<OxSystemDataCapture const*>(&caseStudy.dataStorage()[0]), nullptr);
  }
}

TEST_F(OxBasicStudyRun, ASecondRunReplacesTheCapturedRows) {
  ASSERT_TRUE(study.startSimulations(simulation));
  ASSERT_TRUE(study.startSimulations(simulation));
  // One description and one row at 0.25; a run that appended to the earlier data would leave more
  // than 2 elements.
  EXPECT_EQ(study.dataStorage().size(), 2u);
}

TEST_F(OxBasicStudyRun, RefusedRunsChangeNothing) {
  struct Case {
    char const* name;
    std::vector<double> times;
    unsigned int entries;
    unsigned int intervalMs;
    bool subscribed;
    char const* message;
    std::vector<double> captureTimes;
  };
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // The non-finite and interval checks cover capture times as well as simulation times, and NaN is
  // refused even without a subscriber. Doubles near 1e14 lie 0.015625 apart, so adding 0.001
  // rounds back to the same time and a publication loop would never end.
  Case const cases[] = {
      {"no path entry", {0.0, 0.5}, 0, 100, false,
       "OxBasicStudy::startSimulations - the number of simulation time steps=2 or end-effector path steps=0 is "
       "zero\n",
       {}},
      {"no simulation time", {}, 2, 100, false,
       "OxBasicStudy::startSimulations - the number of simulation time steps=0 or end-effector path steps=2 is "
       "zero\n",
       {}},
      {"interval 0 with a subscriber", {0.0, 0.5}, 2, 0, true,
       "OxBasicStudy::startSimulations - a callback interval of 0 ms never advances the time; nothing is run\n",
       {}},
      // Publication steps would walk towards such a time without end.
      {"infinite simulation time with a subscriber", {0.0, inf}, 2, 100, true,
       "OxBasicStudy::startSimulations - simulation time 1 is inf; a time must be finite; nothing is run\n",
       {}},
      {"NaN simulation time", {nan, 0.5}, 2, 100, false,
       "OxBasicStudy::startSimulations - simulation time 0 is nan; a time must be finite; nothing is run\n",
       {}},
      {"infinite capture time with a subscriber", {0.0, 0.5}, 2, 100, true,
       "OxBasicStudy::startSimulations - capture time 1 is inf; a time must be finite; nothing is run\n",
       {0.25, inf}},
      // At 1e14 s a millisecond is below half the spacing of the times:
      // the next publication would stay where it is.
      {"interval that cannot advance the time at the latest simulation time", {0.0, 1e14}, 2, 1, true,
       "OxBasicStudy::startSimulations - a callback interval of 1 ms does not advance the time at the latest "
       "times; nothing is run\n",
       {}},
      {"interval that cannot advance the time at the latest capture time", {0.0, 0.5}, 2, 1, true,
       "OxBasicStudy::startSimulations - a callback interval of 1 ms does not advance the time at the latest "
       "times; nothing is run\n",
       {0.25, 1e14}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxRecordingSimulation run(oxStudyTestSimulation());
    OxBasicStudy caseStudy;
    caseStudy.setSimulationTimes(oxStudyTimes(c.times));
    caseStudy.setEndEffectorPaths(oxStudyPaths(run, c.entries));
    caseStudy.setCallbackIntervalInMs(c.intervalMs);
    caseStudy.setCaptureTimes(oxStudyTimes(c.captureTimes));
    unsigned int id = 0;
    if (c.subscribed) caseStudy.subscribe(id, &ignoreState);
    Ox::PrintCapture messages;
    EXPECT_FALSE(caseStudy.startSimulations(run));
    EXPECT_EQ(messages.text(), c.message);
    EXPECT_EQ(messages.lastType(), 4);
    // Refusal has to come before the first step and before the description is stored, so both the
    // simulation and the data storage stay empty.
    EXPECT_TRUE(run.times.empty());
    EXPECT_EQ(caseStudy.dataStorage().size(), 0u);
  }
}

TEST_F(OxBasicStudyRun, AFailedStepOrModificationFailsTheRunButItGoesOn) {
  simulation.failAt = {0.25};
  EXPECT_FALSE(study.startSimulations(simulation));
  // The failure at 0.25 makes the result false, yet the step at 0.5 is still taken.
  expectTimes(simulation.times, {0.0, 0.25, 0.5});

  OxRecordingSimulation second(oxStudyTestSimulation());
  OxSimulationModificationVector modifications;
  OxPositionStateModification outOfRange;
  // The index lies outside the manipulators of the test simulation, so applying the modification
  // fails. All steps still run, and the description and the row at 0.25 are still stored.
  outOfRange.setManipulatorIndex(99);
  modifications.pushBack(outOfRange);
  study.setModificationVector(modifications);
  EXPECT_FALSE(study.startSimulations(second));
  expectTimes(second.times, {0.0, 0.25, 0.5});
  EXPECT_EQ(study.dataStorage().size(), 2u);
}

TEST(OxBasicStudy, CopiesStartWithoutSubscribersAndAssignedStudiesKeepTheirOwn) {
  OxBasicStudy source;
  unsigned int id = 0;
  source.subscribe(id, &ignoreState);
  source.setCallbackIndex(3);

  OxBasicStudy const copied(source);
  // Equal although only `source` has a subscriber: subscriptions do not take part in the
  // comparison.
  EXPECT_EQ(copied, source);
  EXPECT_EQ(copied.callbackIndex(), 3u);

  OxBasicStudy assigned;
  unsigned int ownId = 0;
  int ownCalls = 0;
  assigned.subscribe(ownId, [&ownCalls](OxIndexManipulatorsSytemState const&) { ++ownCalls; });
  assigned = source;
  EXPECT_EQ(assigned, source);

  // Only the assigned study publishes (its own subscriber survived).
  OxRecordingSimulation a(oxStudyTestSimulation());
  // `copied` is const and cannot be run, so a second copy is. Its two steps, 0 and 0.2, show that
  // no publication step was added and hence that no subscriber came along.
  OxBasicStudy copiedRun(copied);
  copiedRun.setSimulationTimes(oxStudyTimes({0.0, 0.2}));
  copiedRun.setEndEffectorPaths(oxStudyPaths(a, 2));
  ASSERT_TRUE(copiedRun.startSimulations(a));
  EXPECT_EQ(a.times.size(), 2u);

  OxRecordingSimulation b(oxStudyTestSimulation());
  assigned.setSimulationTimes(oxStudyTimes({0.0, 0.2}));
  assigned.setEndEffectorPaths(oxStudyPaths(b, 2));
  ASSERT_TRUE(assigned.startSimulations(b));
  // One publication step falls between 0 and 0.2, which makes three steps; the subscriber is
  // called at that step and at 0.2, but not at the start.
  EXPECT_EQ(b.times.size(), 3u);
  EXPECT_EQ(ownCalls, 2);
}

TEST(OxBasicStudy, NumberOfThreadsStaysOneAndEqualityIgnoresRunData) {
  OxBasicStudy study;
  study.setNumThreadsForSimulations(4);
  // The setter accepts 4 without effect; the study keeps reporting a single thread.
  EXPECT_EQ(study.numThreadsForSimulations(), 1u);
  OxBasicStudy other;
  other.setSimulationTimeStep(0.2);
  EXPECT_NE(study, other);
}

TEST(OxBasicStudy, SelfTest) {
  OxScratchFolder scratch;
  EXPECT_TRUE(OxBasicStudy().selfTest());
}
