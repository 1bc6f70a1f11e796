/*
 * Binds a simulation and a study into one XML compound. registerComponents ties each member to its
 * element name, which lets the base class work on the members directly. Copying, assignment and
 * comparison name the same two members, so a new member has to be added to each of them.
 */
#include "simulationStudy/documents/oxSimulationAndStudy.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSimulationAndStudy::OxSimulationAndStudy(OxSimulationAndStudy const& other)
    : OxXmlCompoundType(other), m_simulation(other.m_simulation), m_study(other.m_study) {}

OxSimulationAndStudy::~OxSimulationAndStudy() = default;

OxSimulationAndStudy& OxSimulationAndStudy::operator=(OxSimulationAndStudy const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_simulation = other.m_simulation;
    m_study = other.m_study;
  }
  return *this;
}

bool OxSimulationAndStudy::operator==(OxSimulationAndStudy const& other) const {
  return m_simulation == other.m_simulation && m_study == other.m_study;
}

bool OxSimulationAndStudy::equality(OxXmlObject const* other) const {
  // The null test must come first, since typeid on a dereferenced null pointer throws. Equal
  // dynamic types make the cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSimulationAndStudy const*>(other);
}

OxToken const& OxSimulationAndStudy::rootToken() {
  // Built at the first call and kept, so the returned reference stays valid for later callers.
  static OxToken const token = OxSim::OxSimNamespace + "simulationAndStudy";
  return token;
}

void OxSimulationAndStudy::registerComponents() {
  registerComponent(OxSim::OxSimulationToken, &m_simulation);
  registerComponent(OxSimStudy::OxComprehensiveStudyToken, &m_study);
}

OxSimulationAndStudy OxSimulationAndStudy::testObject() {
  OxSimulationAndStudy pair;
  pair.setSystemSimulation(OxSystemSimulation::testObject());
  pair.setComprehensiveStudy(OxComprehensiveStudy::testObject());
  return pair;
}

bool OxSimulationAndStudy::selfTest() const {
  // The root name is passed explicitly because the class has no element name of its own.
  return OxXml::roundTripSelfTest(testObject(), "OxSimulationAndStudy.xml", rootToken());
}
