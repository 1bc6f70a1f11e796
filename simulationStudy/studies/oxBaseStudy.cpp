/*
 * Holds what the studies share: thread count, simulation times, end-effector paths and random
 * seed, with their copying, comparison and XML registration. Times and paths are separate lists
 * matched by index, and numberOfPathSteps tells a derived study how many index pairs it may use.
 */
#include "simulationStudy/studies/oxBaseStudy.h"

#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"

OxBaseStudy::OxBaseStudy(OxBaseStudy const& other)
    : OxXmlCompoundType(other),
      m_numberOfThreads(other.m_numberOfThreads),
      m_simulationTimes(other.m_simulationTimes),
      m_endEffectorPaths(other.m_endEffectorPaths),
      m_randomNumberSeed(other.m_randomNumberSeed) {}

OxBaseStudy::~OxBaseStudy() = default;

OxBaseStudy& OxBaseStudy::operator=(OxBaseStudy const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_numberOfThreads = other.m_numberOfThreads;
    m_simulationTimes = other.m_simulationTimes;
    m_endEffectorPaths = other.m_endEffectorPaths;
    m_randomNumberSeed = other.m_randomNumberSeed;
  }
  return *this;
}

bool OxBaseStudy::operator==(OxBaseStudy const& other) const {
  return m_numberOfThreads == other.m_numberOfThreads && m_simulationTimes == other.m_simulationTimes &&
         m_endEffectorPaths == other.m_endEffectorPaths && m_randomNumberSeed == other.m_randomNumberSeed;
}

void OxBaseStudy::registerComponents() {
  registerComponent(OxSimStudy::OxNumberOfThreadsToken, &m_numberOfThreads);
  registerComponent(OxSimStudy::OxSimulationTimesToken, &m_simulationTimes);
  registerComponent(OxSimStudy::OxEndEffectorPathsToken, &m_endEffectorPaths);
  registerComponent(OxSimStudy::OxRandomNumberSeedToken, &m_randomNumberSeed);
}

// The setters do not compare the list lengths, so the surplus of the longer list is ignored here:
// 3 times with 2 path entries give 2 steps, and an empty list gives 0.
unsigned int OxBaseStudy::numberOfPathSteps() const {
  unsigned int const times = m_simulationTimes.size();
  unsigned int const paths = m_endEffectorPaths.size();
  return times < paths ? times : paths;
}

// Both entries come from the same desired placements, so the path has two steps without a change
// of command between them. Times and paths already in the study are replaced.
void OxBaseStudy::setSelfTestPath(OxBaseStudy& study, OxSystemSimulation const& simulation) {
  Times times;
  times.pushBack(OxXmlBasicType<double>(0.0));
  times.pushBack(OxXmlBasicType<double>(0.5));
  Paths paths;
  paths.pushBack(simulation.desiredPlacementVector());
  paths.pushBack(simulation.desiredPlacementVector());
  study.setSimulationTimes(times);
  study.setEndEffectorPaths(paths);
}
