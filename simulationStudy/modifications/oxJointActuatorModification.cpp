/*
 * Changes the torque limits and viscous friction of one link's joint actuator. The three numbers
 * live both in named fields and in the base class's value list, which is the form addressed by
 * index: the setters write field and list together, and setFromModificationValues carries the list
 * back into the fields. Applying the modification reads the fields, so a change made in the list
 * alone has no effect until it has been carried over.
 */
#include "simulationStudy/modifications/oxJointActuatorModification.h"

#include <typeinfo>

#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxJointActuatorModification::OxJointActuatorModification() {
  // The order of the descriptions fixes the meaning of values 0, 1 and 2, which the setters and
  // setFromModificationValues address by number.
  for (char const* d : {"Min Torque", "Max Torque", "Viscous Friction Coefficient"}) addDescription(d);
  resizeValues(3u);
}

OxJointActuatorModification::OxJointActuatorModification(OxJointActuatorModification const& other)
    : OxSystemModification(other),
      m_minTorque(other.m_minTorque),
      m_maxTorque(other.m_maxTorque),
      m_frictionCoefficient(other.m_frictionCoefficient) {}

OxJointActuatorModification::~OxJointActuatorModification() = default;

OxJointActuatorModification& OxJointActuatorModification::operator=(
    OxJointActuatorModification const& other) {
  if (this != &other) {
    OxSystemModification::operator=(other);
    m_minTorque = other.m_minTorque;
    m_maxTorque = other.m_maxTorque;
    m_frictionCoefficient = other.m_frictionCoefficient;
  }
  return *this;
}

bool OxJointActuatorModification::operator==(OxJointActuatorModification const& other) const {
  return OxSystemModification::operator==(other) && m_minTorque == other.m_minTorque &&
         m_maxTorque == other.m_maxTorque && m_frictionCoefficient == other.m_frictionCoefficient;
}

OxToken const& OxJointActuatorModification::classToken() {
  return OxSimStudy::OxJointActuatorModificationToken;
}

void OxJointActuatorModification::setMinTorque(double torque) {
  // The field is stored first, so the three numbers handed to layOutShortValues already include
  // the new torque.
  m_minTorque = torque;
  layOutShortValues({m_minTorque, m_maxTorque, m_frictionCoefficient});
  setValue(0u, torque);
}

void OxJointActuatorModification::setMaxTorque(double torque) {
  m_maxTorque = torque;
  layOutShortValues({m_minTorque, m_maxTorque, m_frictionCoefficient});
  setValue(1u, torque);
}

void OxJointActuatorModification::setFrictionCoefficient(double coefficient) {
  m_frictionCoefficient = coefficient;
  layOutShortValues({m_minTorque, m_maxTorque, m_frictionCoefficient});
  setValue(2u, coefficient);
}

void OxJointActuatorModification::setFromModificationValues() {
  // All or nothing: a list of one or two values leaves the three fields as they were, rather than
  // mixing new limits with an old coefficient.
  if (modificationValues().size() < 3u) return;
  m_minTorque = value(0);
  m_maxTorque = value(1);
  m_frictionCoefficient = value(2);
}

bool OxJointActuatorModification::modifyStatedSystem(OxStatedSystem& statedSystem) const {
  OxManipulatorLink const* link = addressedLink(statedSystem);
  if (link == nullptr) return false;
  // Copied to a string of its own, since the link belongs to the system that replaceLinkProperties
  // is about to change.
  std::string const label = link->label();
  OxManipulatorLink replacement;
  // Must come before setJointActuator, or the copied properties would put the old actuator back.
  link->copyLinkProperties(replacement);
  // Starting from the link's present actuator keeps whatever the three setters below don't touch.
  OxJointActuator actuator(link->jointActuator());
  actuator.setMinTorque(m_minTorque);
  actuator.setMaxTorque(m_maxTorque);
  actuator.setFrictionCoefficient(m_frictionCoefficient);
  replacement.setJointActuator(actuator);
  return statedSystem.replaceLinkProperties(manipulatorIndex(), label, replacement, false);
}

bool OxJointActuatorModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxJointActuatorModification const*>(other);
}

OxJointActuatorModification OxJointActuatorModification::testObject() {
  OxJointActuatorModification modification;
  modification.setManipulatorIndex(0u);
  modification.setLinkIndex(2u);
  modification.setMinTorque(-10.0);
  modification.setMaxTorque(10.0);
  modification.setFrictionCoefficient(0.1);
  return modification;
}

bool OxJointActuatorModification::selfTest() const {
  OxJointActuatorModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxJointActuatorModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  // The call stands to the left of && so that it runs even when the round trip has failed; the
  // system examined below is then the modified one.
  result = sample.modifySimulation(simulation) && result;
  OxManipulatorSystem const& system = simulation.statedSystem().system();
  if (system.manipulators().size() == 0u) return false;
  OxManipulatorLink const* link = system.manipulators()[0].linkByIndex(2u);
  // The expected 400 is 40 times the sample's limit of 10: the check looks at the torque on the
  // actuator's output, not at the limit as it was set.
  return result && link != nullptr &&
         OxXml::withinTolerance(link->jointActuator().maxOutputTorque(), 400.0, 1e-9);
}
