#ifndef OX_TESTS_MANIPULATOR_OXBOXONPLANESCENE_H
#define OX_TESTS_MANIPULATOR_OXBOXONPLANESCENE_H

#include <vector>

#include "geometry/primitives/oxBox.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/stated/oxSystemActiveCollisionState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "tests/manipulator/oxStatedSceneFixture.h"

// One contact of a box resting on a slab, for the contact-force tests and
// benchmarks.
namespace OxStatedScene {

/// The index of a manipulator's base link in forces and descriptions.
unsigned int const kBaseLink = 0xFFFFFFFEu;

/// A box of side 0.2 (body 1, floating) pressed by `depth` into the top of a
/// slab 4 x 0.2 x 4 whose top face is y = 0.1 (body 2, fixed); both surfaces
/// "steel". The contact record is laid out as the link collision check
/// leaves it: the box's bottom corners in both rings, the normal from the
/// box towards the slab.
struct BoxOnPlane {
  OxManipulatorSystem system;
  OxSystemActiveState active;
  OxXmlVectorType<OxManipulatorExternalForce> forces;
  OxCollisionDescriptor contact;
  OxShapeStateCacheKey key1{0, -2, 0};
  OxShapeStateCacheKey key2{1, -2, 0};
  /// The pair's proximity record was stored.
  bool recorded = false;

  BoxOnPlane(double depth, OxVector const& boxVelocity, bool bypass = false, bool withRecord = true) {
    OxBox box(OxCoordinateSystemTransformation(), OxVector(0.1, 0.1, 0.1));
    box.setSurfaceProperty("steel");
    box.setBypassDynamics(bypass);
    OxBox slab(OxCoordinateSystemTransformation(), OxVector(2.0, 0.1, 2.0));
    slab.setSurfaceProperty("steel");
    system = systemOf({floatingBody(box, "box"), body(slab, "plane")});
    OxVector const centre(0, 0.2 - depth, 0);
    active.setNonredundantState(
        stateOf({positionAt(centre, {}), positionAt(OxVector(), {})},
                {velocityOf(boxVelocity, OxVector(), {}), velocityOf(OxVector(), OxVector(), {})}));
    for (unsigned int i = 0; i < 2; ++i)
      active.manipulatorActiveStateVector()[i].activeForceState().resize(0);
    forces.resize(2);
    active.collisionState().resizeToSystem(system);
    if (withRecord) active.shapeProximityState().resizeDatabaseToSystem(system);

    OxVector const bottom(0, -0.1, 0);
    contact.setLink1Pointer(&system.manipulators()[0]);
    contact.setLink2Pointer(&system.manipulators()[1]);
    contact.setCollisionNormal(OxVector(0, -1, 0));
    contact.setSeparationDistance(-depth);
    contact.setContactPointRel1(bottom);
    contact.setContactPointRel2(centre + bottom);

    std::vector<OxVector> corners1, corners2;
    for (OxVector const& c :
         {OxVector(0.1, 0, 0.1), OxVector(-0.1, 0, 0.1), OxVector(-0.1, 0, -0.1), OxVector(0.1, 0, -0.1)}) {
      corners1.push_back(c + bottom);
      corners2.push_back(c + OxVector(0, 0.1, 0));
    }
    OxShapeProximityData data;
    for (OxVector const& p : corners1) data.insertPenetrationPointShape1Primary(p);
    for (OxVector const& p : corners2) data.insertPenetrationPointShape2Primary(p);
    data.setDistance(-depth);
    data.setLineOfAction(contact.collisionNormal());
    data.setCollisionPointPrimaryObject1(contact.contactPointRel1());
    data.setCollisionPointPrimaryObject2(contact.contactPointRel2());
    OxGeneralMotion const v1(boxVelocity, OxVector());
    data.setVelocityPrimaryObject1(v1);
    data.setLastVelocityPrimaryObject1(v1);
    if (withRecord)
      recorded = active.shapeProximityState().allocateAndSetProximityData(key1, key2, system, data);
  }

  OxShapeProximityData& data() { return *active.shapeProximityState().getProximityData(key1, key2); }
  OxManipulatorLink const& link(unsigned int i) { return system.manipulators()[i]; }
  /// The wrench added to body i, about the system origin in system axes.
  OxGeneralForce inSystem(unsigned int i) {
    return link(i).dhFrameInSystem(active.manipulatorActiveStateVector()[i].activePositionState()) *
           forces[i][kBaseLink];
  }
  OxExternalForceDescription const& description(unsigned int i) {
    return active.manipulatorActiveStateVector()[i].activeForceState().externalForceDescription(kBaseLink);
  }
  OxSystemActiveCollisionState::EventVector const& events(unsigned int i) {
    return active.collisionState().collisions(i, kBaseLink, 0);
  }
};

}  // namespace OxStatedScene

#endif
