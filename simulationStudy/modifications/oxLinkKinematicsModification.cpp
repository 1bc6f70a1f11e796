/*
 * Shifts and turns the frame in which a link's joint sits, by an offset kept in two forms: a
 * transformation, which is what gets applied, and seven numbers in the base class's value list.
 * setOffset derives the numbers from the transformation, and setFromModificationValues rebuilds
 * the transformation from the numbers. Applying it copies the link's properties and kinematics,
 * moves the copy and hands the result back to the system under the link's label.
 */
#include "simulationStudy/modifications/oxLinkKinematicsModification.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxLinkKinematicsModification::OxLinkKinematicsModification() {
  for (char const* d :
       {"Translation X", "Translation Y", "Translation Z", "Angle", "Axis X", "Axis Y", "Axis Z"})
    addDescription(d);
  // Fills the value list as well as the field, so a new object already has seven values that
  // describe no movement.
  setOffset(OxCoordinateSystemTransformation::identity());
}

OxLinkKinematicsModification::OxLinkKinematicsModification(OxLinkKinematicsModification const& other)
    : OxSystemModification(other), m_offset(other.m_offset) {}

OxLinkKinematicsModification::~OxLinkKinematicsModification() = default;

OxLinkKinematicsModification& OxLinkKinematicsModification::operator=(
    OxLinkKinematicsModification const& other) {
  if (this != &other) {
    OxSystemModification::operator=(other);
    m_offset = other.m_offset;
  }
  return *this;
}

bool OxLinkKinematicsModification::operator==(OxLinkKinematicsModification const& other) const {
  return OxSystemModification::operator==(other) && m_offset == other.m_offset;
}

OxToken const& OxLinkKinematicsModification::classToken() {
  return OxSimStudy::OxLinkKinematicsModificationToken;
}

void OxLinkKinematicsModification::setOffset(OxCoordinateSystemTransformation const& offset) {
  m_offset = offset;
  resizeValues(7u);
  double angle = 0.0;
  OxVector axis;
  // The list holds the rotation as an angle and an axis, so the orientation is converted here and
  // converted back in setFromModificationValues.
  offset.orientation().getAngleAxis(angle, axis);
  OxVector const& t = offset.translation();
  // The order must match the descriptions and the indices read back: 0 to 2 translation, 3 angle,
  // 4 to 6 axis. The sample offset starts the list with 0.01, 0, 0.
  double const values[7] = {t.x, t.y, t.z, angle, axis.x, axis.y, axis.z};
  for (unsigned int i = 0; i < 7u; ++i) setValue(i, values[i]);
}

void OxLinkKinematicsModification::setFromModificationValues() {
  // With fewer than seven values the previous offset stays whole.
  if (modificationValues().size() < 7u) return;
  OxOrientation rotation;
  rotation.setFromAngleAxis(value(3), OxVector(value(4), value(5), value(6)));
  m_offset.setTranslation(OxVector(value(0), value(1), value(2)));
  m_offset.setOrientation(rotation);
}

bool OxLinkKinematicsModification::modifyStatedSystem(OxStatedSystem& statedSystem) const {
  OxManipulatorLink const* link = addressedLink(statedSystem);
  if (link == nullptr) return false;
  std::string const label = link->label();
  OxLinkKinematicsContainer kinematics(link->linkKinematicsContainer());
  // Tested before a replacement is built, so a link without kinematics leaves the system as it
  // was.
  if (kinematics.topElement() == nullptr) {
    Ox::Print::instance().write(4, "OxLinkKinematicsModification: link %s has no kinematics to move.\n",
                                label.c_str());
    return false;
  }
  OxManipulatorLink replacement;
  link->copyLinkProperties(replacement);
  // The offset is composed with the present frame and doesn't replace it, so applying the same
  // modification twice moves the frame twice: an x offset of 0.01 adds up to 0.02 when no rotation
  // is involved.
  kinematics.topElement()->changeInboardFrameBy(m_offset);
  replacement.setLinkKinematicsContainer(kinematics);
  return statedSystem.replaceLinkProperties(manipulatorIndex(), label, replacement, false);
}

bool OxLinkKinematicsModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkKinematicsModification const*>(other);
}

OxLinkKinematicsModification OxLinkKinematicsModification::testObject() {
  OxLinkKinematicsModification modification;
  modification.setManipulatorIndex(0u);
  modification.setLinkIndex(2u);
  OxCoordinateSystemTransformation offset;
  offset.setTranslationX(0.01);
  modification.setOffset(offset);
  return modification;
}

bool OxLinkKinematicsModification::selfTest() const {
  OxLinkKinematicsModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxLinkKinematicsModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  result = sample.modifySimulation(simulation) && result;
  OxManipulatorSystem const& system = simulation.statedSystem().system();
  if (system.manipulators().size() == 0u) return false;
  OxManipulatorLink const* link = system.manipulators()[0].linkByIndex(2u);
  if (link == nullptr) return false;
  // Evaluated at joint value 0, to look at the frame's own placement.
  double const x = link->linkKinematicsContainer().calculateTransform(0.0).translation().x;
  // The bounds lie 1e-6 on either side of 0.01.
  return result && x >= 0.01 - 1e-6 && x <= 0.010001;
}
