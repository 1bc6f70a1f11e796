#include "simulationStudy/studies/oxComprehensiveStudy.h"

#include <memory>
#include <system_error>
#include <thread>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxComprehensiveStudy::OxComprehensiveStudy(OxComprehensiveStudy const& other)
    : OxBaseStudy(other), m_simpleStudies(other.m_simpleStudies), m_runIndividualPaths(other.m_runIndividualPaths) {}

OxComprehensiveStudy::~OxComprehensiveStudy() = default;

OxComprehensiveStudy& OxComprehensiveStudy::operator=(OxComprehensiveStudy const& other) {
  if (this != &other) {
    OxBaseStudy::operator=(other);
    m_simpleStudies = other.m_simpleStudies;
    m_runIndividualPaths = other.m_runIndividualPaths;
  }
  return *this;
}

bool OxComprehensiveStudy::operator==(OxComprehensiveStudy const& other) const {
  return OxBaseStudy::operator==(other) && m_simpleStudies == other.m_simpleStudies &&
         m_runIndividualPaths == other.m_runIndividualPaths;
}

bool OxComprehensiveStudy::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxComprehensiveStudy const*>(other);
}

OxToken const& OxComprehensiveStudy::classToken() { return OxSimStudy::OxComprehensiveStudyToken; }

void OxComprehensiveStudy::registerComponents() {
  OxBaseStudy::registerComponents();
  registerComponent(OxSimStudy::OxSimpleStudiesToken, &m_simpleStudies);
  registerComponent(OxSimStudy::OxRunIndividualPathsToken, &m_runIndividualPaths);
}

bool OxComprehensiveStudy::read(OxXmlReader& reader) {
  bool const result = OxBaseStudy::read(reader);
  if (!runIndividualPaths()) takeBackPaths();
  return result;
}

void OxComprehensiveStudy::takeBackPaths() {
  for (unsigned int k = 0; k < m_simpleStudies.size(); ++k) {
    m_simpleStudies[k].setSimulationTimes(Times());
    m_simpleStudies[k].setEndEffectorPaths(Paths());
  }
}

void OxComprehensiveStudy::lendPaths(OxSimpleStudy& study) const {
  if (runIndividualPaths()) return;
  study.setSimulationTimes(simulationTimes());
  study.setEndEffectorPaths(endEffectorPaths());
}

void OxComprehensiveStudy::setSimpleStudies(SimpleStudies const& studies) {
  m_simpleStudies = studies;
  for (unsigned int k = 0; k < m_simpleStudies.size(); ++k) m_simpleStudies[k].setCallbackIndex(k);
  if (!runIndividualPaths()) takeBackPaths();
}

void OxComprehensiveStudy::setRunIndividualPaths(bool individual) {
  m_runIndividualPaths.value() = individual;
  for (unsigned int k = 0; k < m_simpleStudies.size(); ++k) m_simpleStudies[k].setRunIndividualPaths(individual);
}

bool OxComprehensiveStudy::runBatch(OxSystemSimulation const& simulation, unsigned int first, unsigned int count) {
  if (count == 1) {
    OxSystemSimulation copy(simulation);
    lendPaths(m_simpleStudies[first]);
    return m_simpleStudies[first].startSimulations(copy);
  }
  // The copies share the source's systems, whose links keep caches that every
  // calculation writes, and copying a simulation calculates. So all copies
  // are made here before any worker starts; from then on nothing calculates
  // with the shared systems, and each worker first gives its copy systems of
  // its own (reading the shared ones only), runs its study and frees the
  // copy. The deep copy and the freeing, the bulk of a copy's cost, thereby
  // run on the workers instead of one after the other on this thread.
  std::vector<std::unique_ptr<OxSystemSimulation>> copies;
  std::unique_ptr<bool[]> results(new bool[count]);
  copies.reserve(count);
  for (unsigned int c = 0; c < count; ++c) {
    copies.emplace_back(new OxSystemSimulation(simulation));
    lendPaths(m_simpleStudies[first + c]);
    results[c] = false;
  }
  auto job = [&](unsigned int c) {
    OxSystemSimulation& copy = *copies[c];
    copy.statedSystem().detach();
    // A control model of its own shares the source's system as well, and the
    // controller calculates on it.
    if (!copy.shareStatedSystemWithControl()) {
      OxStatedSystem model(copy.controlStatedSystem());
      model.detach();
      copy.setControlStatedSystem(model);
    }
    SimulationThread(&m_simpleStudies[first + c], &copy, &results[c])();
    copies[c].reset();
  };
  // A study whose worker could not start runs here afterwards.
  std::vector<std::thread> workers;
  std::vector<unsigned int> leftOver;
  workers.reserve(count);
  for (unsigned int c = 0; c < count; ++c) {
    try {
      workers.emplace_back(job, c);
    } catch (std::system_error const& error) {
      Ox::Print::instance().write(4, "OxComprehensiveStudy::startSimulations - no worker thread for simple "
                                     "study %u (%s); it runs on the calling thread\n", first + c, error.what());
      leftOver.push_back(c);
    }
  }
  for (std::thread& worker : workers) worker.join();
  for (unsigned int c : leftOver) job(c);
  bool result = true;
  for (unsigned int c = 0; c < count; ++c) result = results[c] && result;
  return result;
}

bool OxComprehensiveStudy::startSimulations(OxSystemSimulation& simulation) {
  unsigned int const threads = numThreadsForSimulations();
  if (threads == 0) {
    Ox::Print::instance().write(4, "OxComprehensiveStudy::startSimulations - the number of threads is zero; "
                                   "nothing is run\n");
    return false;
  }
  unsigned int const n = m_simpleStudies.size();
  bool result = true;
  for (unsigned int start = 0; start < n;) {
    unsigned int const batch = n - start < threads ? n - start : threads;
    result = runBatch(simulation, start, batch) && result;
    start += batch;
  }
  if (!runIndividualPaths()) takeBackPaths();
  return result;
}

OxComprehensiveStudy OxComprehensiveStudy::testObject() {
  OxComprehensiveStudy study;
  SimpleStudies studies;
  for (int k = 0; k < 3; ++k) studies.pushBack(OxSimpleStudy::testObject());
  study.setSimpleStudies(studies);
  study.setNumThreadsForSimulations(2u);
  return study;
}

bool OxComprehensiveStudy::selfTest() const {
  OxComprehensiveStudy const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxComprehensiveStudy.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxComprehensiveStudy run = sample;
  setSelfTestPath(run, simulation);
  return run.startSimulations(simulation) && result;
}
