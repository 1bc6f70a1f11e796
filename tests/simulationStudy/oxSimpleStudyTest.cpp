/*
 * Runs groups of basic studies through one simple study and checks which path each of them
 * followed, what it stored and which random numbers it drew. Each test configures the simple
 * study, hands over the list with setBasicStudies, calls startSimulations and then reads the
 * results back through basicStudies(), because the study runs the entries it holds. The helpers
 * build such lists and reduce the stored rows to plain vectors that can be compared.
 */
#include "simulationStudy/studies/oxSimpleStudy.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundCore/oxRandom.h"
#include "tests/simulationStudy/oxStudyTestSimulation.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

/// A basic study that captures at 0.25 and publishes every 100 ms.
OxBasicStudy capturingStudy() {
  OxBasicStudy study;
  study.setCaptureTimes(oxStudyTimes({0.25}));
  return study;
}

OxBasicStudyVector studies(unsigned int count, OxBasicStudy const& study) {
  OxBasicStudyVector list;
  // Every entry starts from the same settings, so a difference between entries after a run comes
  // from the run itself.
  for (unsigned int k = 0; k < count; ++k) list.pushBack(study);
  return list;
}

std::vector<double> rowTimes(OxBasicStudy const& study) {
  std::vector<double> times;
  // Row 0 is skipped, so a storage of size 0 or 1 gives an empty list. The cast is to a reference:
  // a row of another type throws std::bad_cast and fails the test instead of yielding a wrong
  // time.
  for (unsigned int k = 1; k < study.dataStorage().size(); ++k)
    times.push_back(dynamic_cast<OxSystemDataStorage const&>(study.dataStorage()[k]).time());
  return times;
}

}  // namespace

TEST(OxSimpleStudy, BasicStudiesBorrowTheSharedPathAndGiveItBack) {
  OxSystemSimulation simulation(oxStudyTestSimulation());
  OxSimpleStudy study;
  study.setSimulationTimes(oxStudyTimes({0.0, 0.5}));
  study.setEndEffectorPaths(oxStudyPaths(simulation, 2));
  OxBasicStudy own = capturingStudy();
  // This path ends at 0.1, before the capture time 0.25, while the shared one runs to 0.5. A
  // stored row at 0.25 therefore shows that the shared path was followed.
  own.setSimulationTimes(oxStudyTimes({0.0, 0.1}));
  own.setEndEffectorPaths(oxStudyPaths(simulation, 2));
  study.setCallbackIndex(4);
  study.setBasicStudies(studies(2, own));
  for (unsigned int k = 0; k < 2; ++k) {
    // The two times given to each entry are already gone after the hand-over, before anything has
    // run, because individual paths were not asked for.
    EXPECT_EQ(study.basicStudies()[k].simulationTimes().size(), 0u);
    EXPECT_EQ(study.basicStudies()[k].callbackIndex(), 4u);
  }

  std::vector<unsigned int> indices;
  unsigned int id = 0;
  // The subscription goes to the entry held by the study, not to the local object. Only entry 1 is
  // subscribed, so the five indices expected below belong to one run and not to both.
  study.basicStudies()[1].subscribe(id, [&indices](OxIndexManipulatorsSytemState const& s) {
    indices.push_back(s.callbackIndex);
  });
  double const timeBefore = simulation.statedSystem().state().time();
  ASSERT_TRUE(study.startSimulations(simulation));

  for (unsigned int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    OxBasicStudy const& basic = study.basicStudies()[k];
    EXPECT_EQ(rowTimes(basic), std::vector<double>{0.25});
    // The path lent for the run must not stay behind in the entries.
    EXPECT_EQ(basic.simulationTimes().size(), 0u);
    EXPECT_EQ(basic.endEffectorPaths().size(), 0u);
  }
  // The shared path runs to 0.5: five publications, all with the index.
  EXPECT_EQ(indices, std::vector<unsigned int>(5, 4u));
  EXPECT_EQ(simulation.statedSystem().state().time(), timeBefore);
}

TEST(OxSimpleStudy, IndividualPathsAreKeptAndUsed) {
  OxSystemSimulation simulation(oxStudyTestSimulation());
  OxSimpleStudy study;
  // Set before the list is handed over; without it the entries lose their own times, as the test
  // above shows.
  study.setRunIndividualPaths(true);
  OxBasicStudyVector list;
  for (double last : {0.1, 0.3}) {
    OxBasicStudy basic;
    basic.setSimulationTimes(oxStudyTimes({0.0, last}));
    basic.setEndEffectorPaths(oxStudyPaths(simulation, 2));
    // Each entry captures at the very end of its own path, so the rows 0.1 and 0.3 tell the two
    // paths apart and show that the last instant is still captured.
    basic.setCaptureTimes(oxStudyTimes({last}));
    list.pushBack(basic);
  }
  study.setBasicStudies(list);
  ASSERT_TRUE(study.startSimulations(simulation));
  EXPECT_EQ(rowTimes(study.basicStudies()[0]), std::vector<double>{0.1});
  EXPECT_EQ(rowTimes(study.basicStudies()[1]), std::vector<double>{0.3});
  EXPECT_EQ(study.basicStudies()[1].simulationTimes(), oxStudyTimes({0.0, 0.3}));
}

TEST(OxSimpleStudy, AFailingBasicStudyFailsTheRunButTheOthersStillRun) {
  OxSystemSimulation simulation(oxStudyTestSimulation());
  OxSimpleStudy study;
  study.setRunIndividualPaths(true);
  OxBasicStudyVector list;
  list.pushBack(OxBasicStudy());  // no times: refused
  OxBasicStudy second = capturingStudy();
  second.setSimulationTimes(oxStudyTimes({0.0, 0.5}));
  second.setEndEffectorPaths(oxStudyPaths(simulation, 2));
  // The valid study comes second on purpose: its row at 0.25 can only exist if the loop went on
  // after the refusal.
  list.pushBack(second);
  study.setBasicStudies(list);
  EXPECT_FALSE(study.startSimulations(simulation));
  EXPECT_EQ(rowTimes(study.basicStudies()[1]), std::vector<double>{0.25});
}

namespace {

/// Records one draw of the calling thread's generator each time it is
/// applied (copies share the record).
class DrawRecorder : public OxSimulationModification {
public:
  explicit DrawRecorder(std::shared_ptr<std::vector<double>> draws) : m_draws(std::move(draws)) {}
  OxToken token() const override { return OxToken("drawRecorder"); }
  bool modifySimulation(OxSystemSimulation&) const override {
    m_draws->push_back(OxRandom::uniformRandom());
    return true;
  }
  void setFromModificationValues() override {}
  OxXmlObject* clone() const override { return new DrawRecorder(*this); }
  // The new object gets the same record, so modifySimulation never meets a null pointer.
  OxXmlObject* newObject() const override { return new DrawRecorder(m_draws); }
  // Equality is identity here: even a clone compares unequal to its source.
  bool equality(OxXmlObject const* other) const override { return other == this; }
  bool selfTest() const override { return true; }

private:
  std::shared_ptr<std::vector<double>> m_draws;
};

/// The draws of a seeded simple study: one by its common modifications,
/// then one by each of its two basic studies.
std::vector<double> drawsOfSimpleStudy(unsigned int seed) {
  auto draws = std::make_shared<std::vector<double>>();
  OxSystemSimulation simulation(oxStudyTestSimulation());
  OxSimpleStudy study;
  study.setRandomNumberSeed(seed);
  study.setSimulationTimes(oxStudyTimes({0.0, 0.1}));
  study.setEndEffectorPaths(oxStudyPaths(simulation, 2));
  OxSimulationModificationVector modifications;
  modifications.pushBack(DrawRecorder(draws));
  study.setCommonModificationVector(modifications);
  OxBasicStudy drawing;
  // The same recorder sits in the common vector and in both basic studies, which gives 1 + 2 = 3
  // draws.
  drawing.setModificationVector(modifications);
  study.setBasicStudies(studies(2, drawing));
  study.startSimulations(simulation);
  return *draws;
}

}  // namespace

TEST(OxSimpleStudy, RandomDrawsFollowTheStudySeedAlone) {
  std::vector<double> const first = drawsOfSimpleStudy(11);
  OxRandom::seed(12345);  // whatever the thread drew before
  OxRandom::uniformRandom();
  std::vector<double> const again = drawsOfSimpleStudy(11);
  std::vector<double> const other = drawsOfSimpleStudy(12);
  // Guards the indexing below and exposes a run in which one of the modifications was not applied.
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first[0], other[0]);
  // The common modifications and then each basic study draw the next values
  // of the study's sequence: copying, handing over and stepping the
  // simulations between the draws neither reseed nor draw from it.
  OxRandom::seed(11);
  for (unsigned int k = 0; k < first.size(); ++k) EXPECT_EQ(first[k], OxRandom::uniformRandom()) << k;
}

TEST(OxSimpleStudy, SelfTest) {
  OxScratchFolder scratch;
  EXPECT_TRUE(OxSimpleStudy().selfTest());
  EXPECT_TRUE(OxBasicStudyVector().selfTest());
}
