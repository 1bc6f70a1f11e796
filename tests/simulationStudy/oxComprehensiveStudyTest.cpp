/*
 * Runs comprehensive studies and checks on which thread each simple study ran, what it stored, and
 * that the caller's simulation stayed as it was. studyOf builds a study whose times and paths
 * belong to the outer study and reach the inner ones only for the run. ThreadLog then subscribes
 * to the basic studies inside it and notes the publishing thread under each callback index.
 * Subscribing has to come after the simple studies are set and before startSimulations, because
 * the callbacks hang on the study's own basic studies. The later tests cover refusal, callback
 * indices and simple studies that bring their own lists.
 */
#include "simulationStudy/studies/oxComprehensiveStudy.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "foundCore/oxPrint.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "tests/simulationStudy/oxStudyTestSimulation.h"
#include "tests/support/oxNoNewThreads.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// A simple study of one basic study that captures at 0.25.
OxSimpleStudy simpleStudy() {
  OxBasicStudy basic;
  basic.setCaptureTimes(oxStudyTimes({0.25}));
  OxBasicStudyVector basics;
  basics.pushBack(basic);
  OxSimpleStudy simple;
  simple.setBasicStudies(basics);
  return simple;
}

// The entries are equal and carry no callback index of their own choosing; setSimpleStudies
// numbers them by position.
OxComprehensiveStudy::SimpleStudies simpleStudies(unsigned int count) {
  OxComprehensiveStudy::SimpleStudies list;
  for (unsigned int k = 0; k < count; ++k) list.pushBack(simpleStudy());
  return list;
}

/// Which threads published which callback indices.
struct ThreadLog {
  // Two workers of one batch can publish at the same time, so each insertion takes this lock. The
  // tests read the map without it, which is fine only after startSimulations has returned.
  std::mutex mutex;
  // A set with one element means that a single thread published the whole study; a second element
  // would show that the study moved between threads.
  std::map<unsigned int, std::set<std::thread::id>> threadsOf;

  // The callbacks keep a pointer to this log, so it must stay alive and in place while the study
  // runs. The study comes by non-const reference because the subscriptions must land on its own
  // basic studies, not on copies.
  void subscribeAll(OxComprehensiveStudy& study) {
    for (unsigned int k = 0; k < study.simpleStudies().size(); ++k) {
      OxBasicStudyVector& basics = study.simpleStudies()[k].basicStudies();
      for (unsigned int b = 0; b < basics.size(); ++b) {
        unsigned int id = 0;
        basics[b].subscribe(id, [this](OxIndexManipulatorsSytemState const& s) {
          std::lock_guard<std::mutex> lock(mutex);
          // The key is created by the first publication. A study that never publishes leaves no
          // key, so the size of the map counts the studies that really ran.
          threadsOf[s.callbackIndex].insert(std::this_thread::get_id());
        });
      }
    }
  }
};

OxComprehensiveStudy studyOf(unsigned int count, unsigned int threads, OxSystemSimulation const& simulation) {
  OxComprehensiveStudy study;
  study.setSimpleStudies(simpleStudies(count));
  study.setNumThreadsForSimulations(threads);
  study.setSimulationTimes(oxStudyTimes({0.0, 0.5}));
  study.setEndEffectorPaths(oxStudyPaths(simulation, 2));
  return study;
}

}  // namespace

// A batch takes up to as many studies as there are threads. With five studies on two threads,
// studies 0 and 1 form the first batch, 2 and 3 the second, and 4 is left alone, so only 4 is
// expected on the calling thread. With one thread each batch holds one study.
TEST(OxComprehensiveStudyThreads, BatchesRunOnWorkersAndABatchOfOneOnTheCallingThread) {
  struct Case {
    char const* name;
    unsigned int studies;
    unsigned int threads;
    std::vector<bool> onCaller;
  };
  Case const cases[] = {
      {"five studies on two threads: batches of 2, 2 and 1", 5, 2, {false, false, false, false, true}},
      {"more threads than studies: one batch", 3, 8, {false, false, false}},
      {"one thread: all on the caller", 2, 1, {true, true}},
  };
  OxSystemSimulation const simulation(oxStudyTestSimulation());
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxComprehensiveStudy study = studyOf(c.studies, c.threads, simulation);
    ThreadLog log;
    log.subscribeAll(study);
    // startSimulations takes a non-const reference; the comparison after the loop checks that
    // nothing was written through it.
    ASSERT_TRUE(study.startSimulations(const_cast<OxSystemSimulation&>(simulation)));
    // This must come before the loop, where operator[] would quietly add an empty set for a study
    // that never published.
    ASSERT_EQ(log.threadsOf.size(), c.studies);
    for (unsigned int k = 0; k < c.studies; ++k) {
      SCOPED_TRACE(k);
      // Stops the test on an empty set, whose begin() must not be dereferenced in the next check.
      ASSERT_EQ(log.threadsOf[k].size(), 1u);
      EXPECT_EQ(*log.threadsOf[k].begin() == std::this_thread::get_id(), c.onCaller[k]);
      // Results stay in place, the lent lists are taken back.
      OxBasicStudy const& basic = study.simpleStudies()[k].basicStudies()[0];
      ASSERT_EQ(basic.dataStorage().size(), 2u);
      EXPECT_EQ(basic.simulationTimes().size(), 0u);
      EXPECT_EQ(study.simpleStudies()[k].simulationTimes().size(), 0u);
      EXPECT_EQ(study.simpleStudies()[k].endEffectorPaths().size(), 0u);
    }
    // Every run went on a copy.
    EXPECT_EQ(simulation, oxStudyTestSimulation());
  }
}

// Four studies on two threads make two batches of two, so all of them use workers, while the
// second study runs its four one by one on the caller. Equal storages show that the workers did
// not disturb each other.
TEST(OxComprehensiveStudyThreads, WorkersOfASimulationWithItsOwnControlModelRunAsOnTheCallingThread) {
  // The control model is a member of its own: the workers must not
  // calculate on the one system that its copies share.
  OxSystemSimulation simulation(oxStudyTestSimulation());
  simulation.setShareStatedSystemWithControl(false);
  // The control gets a system with the same values as the simulation's, so the two differ in
  // ownership only.
  simulation.setControlStatedSystem(simulation.statedSystem());
  OxComprehensiveStudy onWorkers = studyOf(4, 2, simulation);
  OxComprehensiveStudy onCaller = studyOf(4, 1, simulation);
  ASSERT_TRUE(onWorkers.startSimulations(simulation));
  ASSERT_TRUE(onCaller.startSimulations(simulation));
  for (unsigned int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    OxBasicStudy const& worker = onWorkers.simpleStudies()[k].basicStudies()[0];
    ASSERT_EQ(worker.dataStorage().size(), 2u);
    // The whole storage is compared exactly, without a tolerance: the choice of thread may not
    // change even the last digit.
    EXPECT_TRUE(worker.dataStorage() == onCaller.simpleStudies()[k].basicStudies()[0].dataStorage());
  }
}

// Of three studies on two threads, 0 and 1 form a batch for workers and 2 runs on the caller
// anyway. With thread creation blocked, 0 and 1 must fall back to the caller too, and the run
// still returns true.
TEST(OxComprehensiveStudyThreads, StudiesWhoseWorkersCannotStartRunOnTheCallingThread) {
  OxSystemSimulation const simulation(oxStudyTestSimulation());
  OxComprehensiveStudy study = studyOf(3, 2, simulation);
  OxComprehensiveStudy onCaller = studyOf(3, 1, simulation);
  ThreadLog log;
  log.subscribeAll(study);
  Ox::PrintCapture capture;
  {
    // The block ends the ban on new threads right after the run under test.
    OxNoNewThreads noThreads;
    ASSERT_TRUE(study.startSimulations(const_cast<OxSystemSimulation&>(simulation)));
  }
  // The searched text stops at the opening parenthesis, so the reason that follows it is left
  // unchecked.
  EXPECT_NE(
      capture.text().find("OxComprehensiveStudy::startSimulations - no worker thread for simple study 1 ("),
      std::string::npos);
  ASSERT_TRUE(onCaller.startSimulations(const_cast<OxSystemSimulation&>(simulation)));
  ASSERT_EQ(log.threadsOf.size(), 3u);
  for (unsigned int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Comparing with a one-element set checks two things at once: the study published, and it did
    // so from no other thread.
    EXPECT_EQ(log.threadsOf[k], std::set<std::thread::id>{std::this_thread::get_id()});
    OxBasicStudy const& basic = study.simpleStudies()[k].basicStudies()[0];
    ASSERT_EQ(basic.dataStorage().size(), 2u);
    EXPECT_TRUE(basic.dataStorage() == onCaller.simpleStudies()[k].basicStudies()[0].dataStorage());
  }
  EXPECT_EQ(simulation, oxStudyTestSimulation());
}

TEST(OxComprehensiveStudyThreads, SelfTest) {
  // Created first so that the scratch folder exists for as long as the self test runs.
  OxScratchFolder scratch;
  EXPECT_TRUE(OxComprehensiveStudy().selfTest());
}

// Having no studies is a success with nothing to do, even though no times or paths are set. Zero
// threads is an error as soon as there are studies: one message, a false result and storages that
// stay empty.
TEST(OxComprehensiveStudy, NoStudiesRunsNothingAndZeroThreadsIsRefused) {
  OxSystemSimulation simulation(oxStudyTestSimulation());
  OxComprehensiveStudy empty;
  EXPECT_TRUE(empty.startSimulations(simulation));

  OxComprehensiveStudy study = studyOf(2, 0, simulation);
  Ox::PrintCapture messages;
  EXPECT_FALSE(study.startSimulations(simulation));
  EXPECT_EQ(messages.text(),
            "OxComprehensiveStudy::startSimulations - the number of threads is zero; nothing is run\n");
  EXPECT_EQ(messages.lastType(), 4);
  EXPECT_EQ(study.simpleStudies()[0].basicStudies()[0].dataStorage().size(), 0u);
}

// Setting the list numbers the simple studies 0, 1, 2 and hands each number down to the basic
// studies. Reading must not number them again: index 9 given to study 0 has to come back as 9, not
// as 0.
TEST(OxComprehensiveStudy, CallbackIndicesAreGivenBySettingAndKeptByReading) {
  OxComprehensiveStudy study;
  study.setSimpleStudies(simpleStudies(3));
  for (unsigned int k = 0; k < 3; ++k) {
    EXPECT_EQ(study.simpleStudies()[k].callbackIndex(), k);
    EXPECT_EQ(study.simpleStudies()[k].basicStudies()[0].callbackIndex(), k);
  }
  // Reordered by hand, then written and read: the indices stay as written.
  study.simpleStudies()[0].setCallbackIndex(9);
  OxScratchFolder scratch;
  OxComprehensiveStudy back;
  ASSERT_TRUE(OxXml::writeAndReadLiterally(study, back, "study.xml", OxComprehensiveStudy::classToken()));
  EXPECT_EQ(back, study);
  EXPECT_EQ(back.simpleStudies()[0].basicStudies()[0].callbackIndex(), 9u);
}

// With individual paths on, each simple study runs its own times, here up to 0.2 and up to 0.5.
// The outer study must neither replace these lists nor clear them afterwards.
TEST(OxComprehensiveStudy, IndividualPathsStayAndAreUsed) {
  OxSystemSimulation simulation(oxStudyTestSimulation());
  OxComprehensiveStudy study;
  study.setSimpleStudies(simpleStudies(2));
  // This setter also switches the flag on in the simple studies, so it has to come before the loop
  // that switches it off there again.
  study.setRunIndividualPaths(true);
  EXPECT_TRUE(study.simpleStudies()[1].runIndividualPaths());
  for (unsigned int k = 0; k < 2; ++k) {
    OxSimpleStudy& simple = study.simpleStudies()[k];
    // The simple studies lend their own lists to their basic studies.
    simple.setRunIndividualPaths(false);
    simple.setSimulationTimes(oxStudyTimes({0.0, k == 0 ? 0.2 : 0.5}));
    simple.setEndEffectorPaths(oxStudyPaths(simulation, 2));
  }
  ASSERT_TRUE(study.startSimulations(simulation));
  EXPECT_EQ(study.simpleStudies()[0].simulationTimes(), oxStudyTimes({0.0, 0.2}));
  for (unsigned int k = 0; k < 2; ++k) {
    auto const& basic = study.simpleStudies()[k].basicStudies()[0];
    EXPECT_EQ(basic.dataStorage().size(), 2u);
    // The basic study's borrowed list is empty again after the run, while the simple study that
    // lent it keeps its own.
    EXPECT_EQ(basic.simulationTimes().size(), 0u);
    EXPECT_EQ(study.simpleStudies()[k].simulationTimes(), oxStudyTimes({0.0, k == 0 ? 0.2 : 0.5}));
  }
}
