/*
 * Gives the non-base links of a stated system randomly varied properties, drawn around the values
 * they have at that moment. modifyStatedSystem first checks the labels of all manipulators, then
 * goes link by link: it picks the variation for the manipulator index and label, lets
 * drawVariedLink build a replacement, and puts that back by label. The inherited modifySimulation
 * runs this on a copy, so a false result discards the replacements already made, though the
 * generator has moved on. Applying the modification twice to one simulation varies values that are
 * already varied.
 */
#include "simulationStudy/modifications/oxSystemRandomModification.h"

#include <typeinfo>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemRandomModification::OxSystemRandomModification(OxSystemRandomModification const& other)
    : OxSystemModification(other), m_variation(other.m_variation) {}

OxSystemRandomModification::~OxSystemRandomModification() = default;

OxSystemRandomModification& OxSystemRandomModification::operator=(OxSystemRandomModification const& other) {
  if (this != &other) {
    OxSystemModification::operator=(other);
    m_variation = other.m_variation;
  }
  return *this;
}

bool OxSystemRandomModification::operator==(OxSystemRandomModification const& other) const {
  return OxSystemModification::operator==(other) && m_variation == other.m_variation;
}

OxToken const& OxSystemRandomModification::classToken() {
  return OxSimStudy::OxSystemRandomModificationToken;
}

void OxSystemRandomModification::registerComponents() {
  OxSystemModification::registerComponents();
  registerComponent(OxSimStudy::OxSystemRandomVariationToken, &m_variation);
}

namespace {

/// A copy of `link` with drawn mass properties, kinematics and surfaces.
void drawVariedLink(OxManipulatorLink const& link, OxLinkPropertyRandomVariation const& variation,
                    OxManipulatorLink& replacement) {
  // Starts from the link's full properties, so whatever is not drawn below stays as it was. It has
  // to come before the setters, which overwrite parts of it.
  link.copyLinkProperties(replacement);
  OxRigidBodyMassProperties mass;
  // The mass, offset and surface draws share one generator, so swapping these steps would give
  // other results for the same seed.
  variation.massPropertyVariation().getRandomMassProperty(link.massProperties(), mass);
  replacement.setMassProperties(mass);
  OxLinkKinematicsContainer kinematics(link.linkKinematicsContainer());
  // With no top element there is no frame to shift. The offset draw is skipped too, so the surface
  // draws that follow start from an earlier point in the random sequence.
  if (kinematics.topElement() != nullptr) {
    OxCoordinateSystemTransformation offset;
    variation.linkKinematicsVariation().getRandomLinkKinematicsOffset(offset);
    kinematics.topElement()->changeInboardFrameBy(offset);
    replacement.setLinkKinematicsContainer(kinematics);
  }
  OxLinkPropertyRandomVariation::SurfaceVector const& surfaces = variation.surfacePropertyVariationVector();
  for (unsigned int k = 0; k < surfaces.size(); ++k) {
    OxDataMap const* found = nullptr;
    // The map is looked up in the original link, not in the replacement, so a material listed
    // twice is varied from its original values both times. A material the link does not have is
    // skipped without a draw.
    if (!link.lookup(surfaces[k].material(), found) || found == nullptr) continue;
    OxDataMap varied;
    surfaces[k].getRandomSurfaceProperty(*found, varied);
    replacement.setSurfaceProperties(surfaces[k].material(), varied);
  }
}

}  // namespace

bool OxSystemRandomModification::modifyStatedSystem(OxStatedSystem& statedSystem) const {
  unsigned int const manipulatorCount = statedSystem.system().manipulators().size();
  // Checked before anything is drawn or changed, so that a refusal leaves
  // both the system and the generator as they were.
  for (unsigned int i = 0; i < manipulatorCount; ++i) {
    OxIndividualManipulator const& manipulator = statedSystem.system().manipulators()[i];
    for (unsigned int j = 0; j < manipulator.jointDof(); ++j) {
      OxManipulatorLink const* link = manipulator.linkByIndex(j);
      // The base's label counts as well, so a link that shares its label with the base refuses the
      // whole modification. A null link passes here and makes the result false in the second loop.
      if (link != nullptr && !labelIsUnique(manipulator, i, link->label())) return false;
    }
  }
  bool result = true;
  for (unsigned int i = 0; i < manipulatorCount; ++i) {
    unsigned int const links = statedSystem.system().manipulators()[i].jointDof();
    for (unsigned int j = 0; j < links; ++j) {
      // Looked up afresh: a replacement may un-share the system and move its links.
      OxManipulatorLink const* link = statedSystem.system().manipulators()[i].linkByIndex(j);
      if (link == nullptr) {
        result = false;
        continue;
      }
      // Copied because the link pointer may no longer be good once the replacement has been made.
      std::string const label = link->label();
      OxLinkPropertyRandomVariation const variation(m_variation.linkPropertyRandomVariation(i, label));
      OxManipulatorLink replacement;
      drawVariedLink(*link, variation, replacement);
      // The replacement stands left of &&, so it is carried out even when an earlier one failed.
      // With links 0, 1 and 2 and a failure at 1, link 2 is still replaced and the result stays
      // false.
      result = statedSystem.replaceLinkProperties(i, label, replacement, true) && result;
    }
  }
  return result;
}

bool OxSystemRandomModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemRandomModification const*>(other);
}

OxSystemRandomModification OxSystemRandomModification::testObject() {
  OxSystemRandomModification modification;
  modification.setSystemRandomVariation(OxSystemRandomVariation::testObject());
  return modification;
}

bool OxSystemRandomModification::selfTest() const {
  OxSystemRandomModification const sample = testObject();
  OxSystemRandomModification back;
  bool result = OxXml::writeAndReadLiterally(
                    sample, back, OxXml::selfTestPath("OxSystemRandomModification.xml"), classToken()) &&
                sample == back && OxXml::copySelfTest(sample);
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  // Uses the object read back rather than the sample, which shows that the variation from the file
  // can be applied.
  return back.modifySimulation(simulation) && result;
}
