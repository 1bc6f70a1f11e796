/*
 * Passes the XML calls on to the compound type and gives the interaction kinds a bounds check to
 * make before they add a force.
 */
#include "manipulator/actuators/oxBaseLinkInteractions.h"

OxBaseLinkInteractions::~OxBaseLinkInteractions() = default;

bool OxBaseLinkInteractions::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxBaseLinkInteractions::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxBaseLinkInteractions::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxBaseLinkInteractions::registerComponents() {}

bool OxBaseLinkInteractions::hasForceEntry(OxXmlVectorType<OxManipulatorExternalForce> const& forces,
                                           unsigned int manipulator, unsigned int link) {
  if (manipulator >= forces.size()) return false;
  // The base index 0xFFFFFFFE would fail the size test, so it is tested separately. With three
  // link forces, links 0 to 2 and the base pass, and 3 fails.
  return link == OxManipulatorExternalForce::m_theBaseIndex || link < forces[manipulator].linkForces().size();
}
