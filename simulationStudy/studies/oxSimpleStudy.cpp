/*
 * Takes the caller's simulation through one fixed sequence: seed the generator, apply the common
 * modifications in place, then give each basic study a fresh copy and join the verdicts. With
 * shared paths, the study's own times and path are written into a basic study just before its run
 * and emptied again after the loop, so that between runs they are held in one place.
 * setBasicStudies brings newly stored studies into that same state. The callback index is handed
 * down from both setBasicStudies and setCallbackIndex.
 */
#include "simulationStudy/studies/oxSimpleStudy.h"

#include <typeinfo>

#include "foundCore/oxRandom.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxPositionStateModification.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The call is qualified because this class overrides the setter with an empty body; only the base
// version stores the count.
OxSimpleStudy::OxSimpleStudy() { OxBaseStudy::setNumThreadsForSimulations(1u); }

OxSimpleStudy::OxSimpleStudy(OxSimpleStudy const& other)
    : OxBaseStudy(other),
      m_commonModificationVector(other.m_commonModificationVector),
      m_basicStudies(other.m_basicStudies),
      m_callbackIndex(other.m_callbackIndex),
      m_runIndividualPaths(other.m_runIndividualPaths) {}

OxSimpleStudy::~OxSimpleStudy() = default;

OxSimpleStudy& OxSimpleStudy::operator=(OxSimpleStudy const& other) {
  if (this != &other) {
    OxBaseStudy::operator=(other);
    m_commonModificationVector = other.m_commonModificationVector;
    m_basicStudies = other.m_basicStudies;
    m_callbackIndex = other.m_callbackIndex;
    m_runIndividualPaths = other.m_runIndividualPaths;
  }
  return *this;
}

bool OxSimpleStudy::operator==(OxSimpleStudy const& other) const {
  return OxBaseStudy::operator==(other) && m_commonModificationVector == other.m_commonModificationVector &&
         m_basicStudies == other.m_basicStudies && m_callbackIndex == other.m_callbackIndex &&
         m_runIndividualPaths == other.m_runIndividualPaths;
}

bool OxSimpleStudy::equality(OxXmlObject const* other) const {
  // The exact type is compared before the cast, so an object of a derived class is unequal even
  // when all fields compared here match.
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxSimpleStudy const*>(other);
}

OxToken const& OxSimpleStudy::classToken() { return OxSimStudy::OxSimpleStudyToken; }

void OxSimpleStudy::registerComponents() {
  OxBaseStudy::registerComponents();
  registerComponent(OxSimStudy::OxSimulationModificationVectorToken, &m_commonModificationVector);
  registerComponent(OxSimStudy::OxBasicStudiesToken, &m_basicStudies);
  registerComponent(OxSimStudy::OxCallbackIndexToken, &m_callbackIndex);
  registerComponent(OxSimStudy::OxRunIndividualPathsToken, &m_runIndividualPaths);
}

void OxSimpleStudy::takeBackPaths() {
  for (unsigned int k = 0; k < m_basicStudies.size(); ++k) {
    m_basicStudies[k].setSimulationTimes(Times());
    m_basicStudies[k].setEndEffectorPaths(Paths());
  }
}

void OxSimpleStudy::setBasicStudies(OxBasicStudyVector const& studies) {
  m_basicStudies = studies;
  for (unsigned int k = 0; k < m_basicStudies.size(); ++k) m_basicStudies[k].setCallbackIndex(callbackIndex());
  // The flag is read at this moment: raising it later does not bring back lists that were emptied
  // here.
  if (!runIndividualPaths()) takeBackPaths();
}

void OxSimpleStudy::setCallbackIndex(unsigned int index) {
  m_callbackIndex.value() = index;
  for (unsigned int k = 0; k < m_basicStudies.size(); ++k) m_basicStudies[k].setCallbackIndex(index);
}

bool OxSimpleStudy::startSimulations(OxSystemSimulation& simulation) {
  // Seeded here, on the thread that runs the study: the random
  // modifications of the common vector and of every basic study, in that
  // order, draw from this one sequence (the simulations step with generators
  // of their own).
  OxRandom::seed(randomNumberSeed());
  bool result = m_commonModificationVector.modifySimulation(simulation);

  bool const individual = runIndividualPaths();
  for (unsigned int k = 0; k < m_basicStudies.size(); ++k) {
    // Copied anew in each round, so that a study starts from the commonly modified state and not
    // from where the previous run ended.
    OxSystemSimulation copy(simulation);
    OxBasicStudy& study = m_basicStudies[k];
    if (!individual) {
      study.setSimulationTimes(simulationTimes());
      study.setEndEffectorPaths(endEffectorPaths());
    }
    // The run stands left of the && so that an earlier failure cannot skip it.
    result = study.startSimulations(copy) && result;
  }
  if (!individual) takeBackPaths();
  return result;
}

OxSimpleStudy OxSimpleStudy::testObject() {
  OxSimpleStudy study;
  OxSimulationModificationVector common;
  common.pushBack(OxPositionStateModification::testObject());
  study.setCommonModificationVector(common);
  OxBasicStudyVector studies;
  for (int k = 0; k < 3; ++k) studies.pushBack(OxBasicStudy::testObject());
  study.setBasicStudies(studies);
  return study;
}

bool OxSimpleStudy::selfTest() const {
  OxSimpleStudy const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxSimpleStudy.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxSimpleStudy run = sample;
  setSelfTestPath(run, simulation);
  // The run again comes first, so it takes place even after a failed round trip.
  return run.startSimulations(simulation) && result;
}
