/*
 * Gives one link new mass, first moment and second moment, replacing the old ones outright. The
 * properties are kept as an object, which is what gets applied, and as ten numbers in the base
 * class's value list. setMassProperties writes the object and derives the numbers;
 * setFromModificationValues goes the other way and is the step where invalid numbers are repaired.
 */
#include "simulationStudy/modifications/oxMassPropertyModification.h"

#include <typeinfo>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxMassPropertyModification::OxMassPropertyModification() {
  for (char const* d :
       {"Mass", "First Moment X", "First Moment Y", "First Moment Z", "Second Moment XX", "Second Moment YY",
        "Second Moment ZZ", "Second Moment XY", "Second Moment XZ", "Second Moment YZ"})
    addDescription(d);
  // Sets up the ten values from default mass properties, so list and object agree from the start.
  setMassProperties(OxRigidBodyMassProperties());
}

OxMassPropertyModification::OxMassPropertyModification(OxMassPropertyModification const& other)
    : OxSystemModification(other), m_massProperties(other.m_massProperties) {}

OxMassPropertyModification::~OxMassPropertyModification() = default;

OxMassPropertyModification& OxMassPropertyModification::operator=(OxMassPropertyModification const& other) {
  if (this != &other) {
    OxSystemModification::operator=(other);
    m_massProperties = other.m_massProperties;
  }
  return *this;
}

bool OxMassPropertyModification::operator==(OxMassPropertyModification const& other) const {
  return OxSystemModification::operator==(other) && m_massProperties == other.m_massProperties;
}

OxToken const& OxMassPropertyModification::classToken() {
  return OxSimStudy::OxMassPropertyModificationToken;
}

void OxMassPropertyModification::setMassProperties(OxRigidBodyMassProperties const& properties) {
  m_massProperties = properties;
  resizeValues(10u);
  OxVector const& h = properties.firstMoment();
  OxSecondMoment const& j = properties.secondMoment();
  // The second moment is laid out with its diagonal first, then XY, XZ, YZ.
  // setFromModificationValues passes values 4 to 9 on in this same order, so a change here must be
  // made there and in the descriptions too. For the sample, value 0 is the mass, 10.
  double const values[10] = {
      properties.mass().value(), h.x, h.y, h.z, j.jxx(), j.jyy(), j.jzz(), j.jxy(), j.jxz(), j.jyz()};
  for (unsigned int i = 0; i < 10u; ++i) setValue(i, values[i]);
}

void OxMassPropertyModification::setFromModificationValues() {
  // A short list is ignored as a whole, since a mass without its matching moments would describe a
  // different body.
  if (modificationValues().size() < 10u) return;
  // The final true asks for the repair. Its outcome goes into m_massProperties alone; this method
  // doesn't write it back to the list, so the two can differ after invalid input.
  m_massProperties.set(OxNonNegReal(value(0)), OxVector(value(1), value(2), value(3)),
                       OxSecondMoment(value(4), value(5), value(6), value(7), value(8), value(9)), true);
}

bool OxMassPropertyModification::modifyStatedSystem(OxStatedSystem& statedSystem) const {
  OxManipulatorLink const* link = addressedLink(statedSystem);
  if (link == nullptr) return false;
  std::string const label = link->label();
  OxManipulatorLink replacement;
  link->copyLinkProperties(replacement);
  // Follows the copy of the link's properties, which would otherwise overwrite the new mass with
  // the old one.
  replacement.setMassProperties(m_massProperties);
  return statedSystem.replaceLinkProperties(manipulatorIndex(), label, replacement, false);
}

bool OxMassPropertyModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxMassPropertyModification const*>(other);
}

OxMassPropertyModification OxMassPropertyModification::testObject() {
  OxMassPropertyModification modification;
  modification.setManipulatorIndex(0u);
  modification.setLinkIndex(2u);
  modification.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(10.0, 0.2));
  return modification;
}

bool OxMassPropertyModification::selfTest() const {
  OxMassPropertyModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxMassPropertyModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  result = sample.modifySimulation(simulation) && result;
  OxManipulatorSystem const& system = simulation.statedSystem().system();
  if (system.manipulators().size() == 0u) return false;
  // Link 2 of manipulator 0 is the one testObject addresses, and the pointer is tested before the
  // mass is read through it.
  OxManipulatorLink const* link = system.manipulators()[0].linkByIndex(2u);
  return result && link != nullptr &&
         OxXml::withinTolerance(link->massProperties().mass().value(), 10.0, 1e-9);
}
