/*
 * Writes four constants into the surface map of one named material on one link of a stated system.
 * The numbers are held twice: as typed constants, which the change is made from, and as the base
 * class's list of modification values. The setters go through setConstant, which updates both,
 * while setFromModificationValues carries the list back into the constants. The inherited
 * modifySimulation passes a copy of the stated system to modifyStatedSystem, which finds the link
 * by index but replaces its properties by label.
 */
#include "simulationStudy/modifications/oxSurfacePropertyModification.h"

#include <typeinfo>

#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The position here ties everything together: Keys[i] describes value i and is the key
// m_constants[i] is written under. Reordering the keys alone would put, say, the spring constant
// under the damper's key.
char const* const OxSurfacePropertyModification::Keys[4] = {
    "oxSurfaceTensionSpringConstant", "oxSurfaceTensionDamperConstant",
    "oxSurfaceTensionTorsionalSpringConstant", "oxSurfaceTensionTorsionalDamperConstant"};

OxSurfacePropertyModification::OxSurfacePropertyModification() {
  for (char const* key : Keys) addDescription(key);
  resizeValues(4u);
}

OxSurfacePropertyModification::OxSurfacePropertyModification(OxSurfacePropertyModification const& other)
    : OxSystemModification(other), m_material(other.m_material) {
  for (unsigned int i = 0; i < 4u; ++i) m_constants[i] = other.m_constants[i];
}

OxSurfacePropertyModification::~OxSurfacePropertyModification() = default;

OxSurfacePropertyModification& OxSurfacePropertyModification::operator=(
    OxSurfacePropertyModification const& other) {
  if (this != &other) {
    OxSystemModification::operator=(other);
    m_material = other.m_material;
    for (unsigned int i = 0; i < 4u; ++i) m_constants[i] = other.m_constants[i];
  }
  return *this;
}

bool OxSurfacePropertyModification::operator==(OxSurfacePropertyModification const& other) const {
  if (!OxSystemModification::operator==(other) || !(m_material == other.m_material)) return false;
  for (unsigned int i = 0; i < 4u; ++i)
    if (m_constants[i] != other.m_constants[i]) return false;
  return true;
}

OxToken const& OxSurfacePropertyModification::classToken() {
  return OxSimStudy::OxSurfacePropertyModificationToken;
}

void OxSurfacePropertyModification::registerComponents() {
  OxSystemModification::registerComponents();
  registerComponent(OxSimStudy::OxSurfaceMaterialToken, &m_material);
}

void OxSurfacePropertyModification::setConstant(unsigned int i, double value) {
  m_constants[i] = value;
  // The constant is stored first, so the list passed here already holds the new number beside the
  // other three.
  layOutShortValues({m_constants[0], m_constants[1], m_constants[2], m_constants[3]});
  setValue(i, value);
}

void OxSurfacePropertyModification::setFromModificationValues() {
  // A list with fewer than four values changes none of the constants, so they are not left half
  // old and half new; values past the fourth are ignored.
  if (modificationValues().size() < 4u) return;
  for (unsigned int i = 0; i < 4u; ++i) m_constants[i] = value(i);
}

bool OxSurfacePropertyModification::modifyStatedSystem(OxStatedSystem& statedSystem) const {
  OxManipulatorLink const* link = addressedLink(statedSystem);
  if (link == nullptr) return false;
  // Held by value, since the link belongs to the system that the replacement below changes.
  std::string const label = link->label();
  OxDataMap const* found = nullptr;
  if (!link->lookup(material(), found) || found == nullptr) return true;
  // Works on a copy, because the found map is const; entries under other keys are carried along to
  // the replacement.
  OxDataMap surface(*found);
  for (unsigned int i = 0; i < 4u; ++i) surface.add(Keys[i], m_constants[i]);
  OxManipulatorLink replacement;
  // The link's own properties go in first and the surface after them. Without this copy the
  // replacement would bring a default link's properties; in the reverse order the copy could undo
  // the new surface.
  link->copyLinkProperties(replacement);
  replacement.setSurfaceProperties(material(), surface);
  return statedSystem.replaceLinkProperties(manipulatorIndex(), label, replacement, true);
}

bool OxSurfacePropertyModification::equality(OxXmlObject const* other) const {
  // The exact type is compared before the cast, so an object of a derived class is not equal to
  // one of this class.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSurfacePropertyModification const*>(other);
}

OxSurfacePropertyModification OxSurfacePropertyModification::testObject() {
  OxSurfacePropertyModification modification;
  modification.setManipulatorIndex(0u);
  modification.setLinkIndex(2u);
  modification.setMaterial("metal");
  modification.setSurfaceTensionSpringConstant(800.0);
  modification.setSurfaceTensionDamperConstant(100.0);
  modification.setSurfaceTensionTorsionalSpringConstant(500.0);
  modification.setSurfaceTensionTorsionalDamperConstant(50.0);
  return modification;
}

bool OxSurfacePropertyModification::selfTest() const {
  OxSurfacePropertyModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxSurfacePropertyModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  // The call stands left of && so that the modification is applied even when the round trip has
  // already failed.
  result = sample.modifySimulation(simulation) && result;
  OxManipulatorSystem const& system = simulation.statedSystem().system();
  if (system.manipulators().size() == 0u) return false;
  OxManipulatorLink const* link = system.manipulators()[0].linkByIndex(2u);
  OxDataMap const* metal = nullptr;
  double spring = 0.0;
  return result && link != nullptr && link->lookup("metal", metal) && metal != nullptr &&
         metal->lookup(Keys[0], spring) && OxXml::withinTolerance(spring, 800.0, 1e-6);
}
