// Demo table scenes: free rigid bodies over a fixed table "ground-plane",
// with gravity along -y and penalty contacts with friction between them.
#include <string>
#include <utility>
#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/samples/oxSampleParts.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

typedef OxStatedSystem::SurfaceMap SurfaceMap;
typedef std::pair<char const*, double> Entry;

/// Half the table's thickness, 1/75.
double const theH = 0.013333333333333334;

// Filled during static initialisation, like theGround, so a scene must not be built from another
// file's static initialiser, which may run first. The spring constant here is a fifth of the
// table's, 20000 against 100000.
std::vector<Entry> const theMetal = {
    {"oxAmbientRed", 0.3},    {"oxAmbientGreen", 0.3},  {"oxAmbientBlue", 0.3},
    {"oxAmbientAlpha", 0.8},  {"oxDiffuseRed", 0.7},    {"oxDiffuseGreen", 0.7},
    {"oxDiffuseBlue", 0.7},   {"oxDiffuseAlpha", 1.0},  {"oxSpecularRed", 0.4},
    {"oxSpecularGreen", 0.2}, {"oxSpecularBlue", 0.2},  {"oxSpecularAlpha", 1.0},
    {"oxEmissionRed", 0.8},   {"oxEmissionGreen", 0.7}, {"oxEmissionBlue", 0.6},
    {"oxEmissionAlpha", 1.0}, {"oxShininess", 10.7},    {"oxSurfaceTensionSpringConstant", 20000.0}};
std::vector<Entry> const theGround = {
    {"oxAmbientRed", 0.1},    {"oxAmbientGreen", 0.1},  {"oxAmbientBlue", 0.1},
    {"oxAmbientAlpha", 0.1},  {"oxDiffuseRed", 0.6},    {"oxDiffuseGreen", 0.6},
    {"oxDiffuseBlue", 0.6},   {"oxDiffuseAlpha", 0.6},  {"oxSpecularRed", 0.1},
    {"oxSpecularGreen", 0.1}, {"oxSpecularBlue", 0.1},  {"oxSpecularAlpha", 0.1},
    {"oxEmissionRed", 0.6},   {"oxEmissionGreen", 0.5}, {"oxEmissionBlue", 0.1},
    {"oxEmissionAlpha", 1.0}, {"oxShininess", 0.7},     {"oxSurfaceTensionSpringConstant", 100000.0}};

OxDataMap dataOf(std::vector<Entry> const& entries) {
  OxDataMap map;
  for (Entry const& entry : entries) map.add(entry.first, entry.second);
  return map;
}

// The name given here is the map's key, and freeBody selects by the same string, so a body's
// surface argument has to match one of these names exactly.
SurfaceMap surfacesOf(std::vector<std::pair<std::string, OxDataMap> > const& named) {
  SurfaceMap surfaces;
  for (auto const& entry : named) surfaces.add(OxXmlBasicType<std::string>(entry.first), entry.second);
  return surfaces;
}

/// A free body without joints at its own identity placement.
OxIndividualManipulator freeBody(std::string const& label, OxShape& shape, SurfaceMap const& surfaces,
                                 std::string const& surface, OxRigidBodyMassProperties const& mass) {
  shape.setSurfaces(surfaces);
  shape.setSurfaceProperty(surface);
  OxIndividualManipulator body;
  body.setLabel(label);
  // The body has no offset of its own; where it stands in a scene comes from the position state
  // that sceneOf fills from the base translation.
  body.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  body.setShape(shape);
  body.setIsFixedBase(false);
  body.setMassProperties(mass);
  return body;
}

OxIndividualManipulator sphereBody(std::string const& label, SurfaceMap const& surfaces,
                                   std::string const& surface) {
  OxSphere sphere;
  // The radius 0.04 appears again in the mass properties below and in the base heights of the
  // scenes, so a new radius has to be changed in all of them.
  sphere.setRadius(0.04);
  sphere.setCenter(OxVector(0.0, 0.0, 0.0));
  return freeBody(label, sphere, surfaces, surface, OxRigidBodyMassProperties::uniformSolidSphere(2.0, 0.04));
}

/// The builder's barbell, freed, with the mass properties of a prism of
/// these full side lengths.
OxIndividualManipulator barbellBody(OxVector const& ends, double w, double length, double lx, double ly,
                                    double lz) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator barbell = builder.testBarbell(ends, w, length);
  // The builder's base setting and mass are overridden here, and the rest stays as built. Both
  // callers pass lx and ly as twice the last two parts of ends, and lz as twice length: 0.24 goes
  // with 0.48 and 1.4 with 2.8.
  barbell.setIsFixedBase(false);
  barbell.setMassProperties(
      OxRigidBodyMassProperties::uniformSolidAxisAlignedRectangularPrism(2.0, lx, ly, lz));
  return barbell;
}

/// The fixed table: a box 2 x 2h x 0.4 or a lozenge of radius 2h over a
/// 2 x 0.4 rectangle. Its mass properties take the box's half-extents as
/// side lengths.
OxIndividualManipulator tableBody(bool lozenge) {
  SurfaceMap const surfaces = surfacesOf({{"ground-plane", dataOf(theGround)}});
  OxIndividualManipulator table;
  table.setLabel("ground-plane");
  table.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  table.setIsFixedBase(true);
  table.setSurfaces(surfaces);
  if (lozenge) {
    // The rectangle is given by a corner and two edges, so it runs from x -1 to 1 and z -0.2 to
    // 0.2, centred on the origin. The radius puts the lozenge's top at y 0.0267, where the box's
    // top is at theH, 0.0133.
    OxLozenge shape(OxRectangle(OxVector(-1.0, 0.0, -0.2), OxVector(2.0, 0.0, 0.0), OxVector(0.0, 0.0, 0.4)),
                    0.02666666666666667);
    shape.setSurfaces(surfaces);
    shape.setSurfaceProperty("ground-plane");
    table.setShape(shape);
  } else {
    table.setShape(
        OxSampleParts::axisBox(surfaces, "ground-plane", OxVector(0.0, 0.0, 0.0), OxVector(1.0, theH, 0.2)));
  }
  table.setMassProperties(
      OxRigidBodyMassProperties::uniformSolidAxisAlignedRectangularPrism(2.0, 1.0, theH, 0.2));
  return table;
}

/// Penalty contacts between the bodies and the table, with static,
/// viscous and kinetic friction from the sample friction table; every other
/// setting keeps its default.
OxLinkInteractionsVector tableContactForces() {
  // Built from the inside out: friction goes into the contact processor, that into the container,
  // the container into the collision force. Each object is complete before it is handed on, so
  // nothing relies on a later change reaching a value already passed.
  OxDissipativeForceProcessor friction;
  friction.setUseStaticFriction(true);
  friction.setUseViscousFriction(true);
  friction.setUseKineticFriction(true);
  friction.setFrictionCoefficientLUT(OxFrictionCoefficientLookupTool::testObject());
  OxMassSpringCollisionForceProcessor contacts;
  contacts.setUseFriction(true);
  contacts.setDissipativeForceProcessor(friction);
  OxCollisionForceContainer container;
  container.setTopElement(contacts);
  OxLinkCollisionForce collisionForce;
  collisionForce.setCollisionForceContainer(container);
  OxLinkInteractionsVector interactions;
  interactions.pushBack(collisionForce);
  return interactions;
}

/// The scene of these bodies (the table last) at these base translations,
/// with up-gravity (0, 9.8, 0), the table contact forces, zero velocities
/// and time 0.
OxStatedSystem sceneOf(std::vector<OxIndividualManipulator> const& bodies,
                       std::vector<OxVector> const& bases) {
  OxStatedSystem result;
  result.setSystem(
      OxManipulatorSystem::sampleSystem(bodies, OxCoordinateSystemTransformation(), tableContactForces()));
  OxManipulatorSystemState::PositionStates positions;
  OxManipulatorSystemState::VelocityStates velocities;
  // One position and one velocity state per base, in list order, so bases[i] places bodies[i]. The
  // two lists must have the same length and order; nothing here compares them.
  for (OxVector const& base : bases) {
    OxPositionState position;
    position.setCoordSysXForm(OxCoordinateSystemTransformation(base));
    positions.pushBack(position);
    OxVelocityState velocity;
    velocity.setGeneralVelocity(OxGeneralMotion::nullObject());
    velocities.pushBack(velocity);
  }
  OxManipulatorSystemState state;
  state.setPositionStates(positions);
  state.setVelocityStates(velocities);
  result.setState(state);
  return result;
}

}  // namespace

OxStatedSystem OxStatedSystem::tableWithBarbell(double const& height, double /*ignoredValue*/) {
  OxVector const g(-0.15, -0.15, 0.5);
  OxIndividualManipulator const barbell = barbellBody(OxVector(0.05, 0.24, 0.24), 0.04, 1.4, 0.48, 0.48, 2.8);
  // With height 0 the barbell's base is at y 0.04 - 0.15 + 0.0133 + 0.02 = -0.0767, which is 0.06
  // above the box's top at -0.1367. Height adds straight to that.
  return sceneOf({barbell, tableBody(false)},
                 {OxVector(g.x - 0.05, 0.04 + g.y + theH + 0.02 + height, g.z), g});
}

OxStatedSystem OxStatedSystem::tableWithTwoSpheres(double const& height) {
  OxVector const g(-0.15, -0.15, 1.25);
  OxDataMap const metal = dataOf(theMetal);
  // A copy of the metal with one more entry, so only "metal1" carries an exponent. Both surfaces
  // sit in one map given to both spheres, and the name passed to sphereBody picks between them.
  OxDataMap springy = metal;
  springy.add("oxSurfaceTensionSpringExponent", 2.0);
  SurfaceMap const surfaces = surfacesOf({{"metal1", springy}, {"metal2", metal}});
  // The offset 0.0533 is 0.04 + theH, so both centres start at the same y, -0.0967 with height 0.
  // They lie 0.3 apart in x, more than the 0.08 of two radii, so the spheres do not touch each
  // other at the start.
  return sceneOf({sphereBody("sphere-shape1", surfaces, "metal1"),
                  sphereBody("sphere-shape2", surfaces, "metal2"), tableBody(true)},
                 {OxVector(g.x, 0.04 + g.y + theH + height, g.z),
                  g + OxVector(0.30000000000000004, height + 0.05333333333333334, 0.0), g});
}

OxStatedSystem OxStatedSystem::tableWithObjects(double const& height, bool withBarbell, bool withSphere,
                                                bool withCapsule) {
  OxVector const g(-0.15, -0.15, 1.25);
  SurfaceMap const surfaces = surfacesOf({{"metal", dataOf(theMetal)}});
  // Every body is built whatever the flags.
  OxIndividualManipulator const sphere = sphereBody("sphere-shape", surfaces, "metal");
  OxCapsule capsule;
  OxLineSegment axis;
  // The axis is centred on the body's origin, so the base translation places the capsule's middle.
  // Along x it reaches 0.1 + 0.03 = 0.13 to either side.
  axis.setEndpoint0(OxVector(-0.1, 0.0, 0.0));
  axis.setEndpoint1(OxVector(0.1, 0.0, 0.0));
  capsule.setLineSegment(axis);
  capsule.setRadius(0.03);
  OxIndividualManipulator const capsuleBody =
      freeBody("capsule-shape", capsule, surfaces, "metal",
               OxRigidBodyMassProperties::uniformSolidCapsule(2.0, capsule));
  OxIndividualManipulator const barbell =
      barbellBody(OxVector(0.01, 0.056, 0.056), 0.01, 0.16, 0.112, 0.112, 0.32);

  // Each body and its base are pushed together to keep the two lists in step. Places in the lists
  // depend on the flags: with only the capsule it is at 0 and the table at 1, with all three
  // bodies the table is at 3.
  std::vector<OxIndividualManipulator> bodies;
  std::vector<OxVector> bases;
  if (withSphere) {
    bodies.push_back(sphere);
    bases.push_back(OxVector(g.x, g.y + 0.04 + theH + height, g.z));
  }
  if (withCapsule) {
    bodies.push_back(capsuleBody);
    // The offset is 0.04 + theH and the capsule's radius 0.03, so with height 0 its underside
    // starts 0.01 above the table's top.
    bases.push_back(g + OxVector(0.30000000000000004, height + 0.05333333333333334, 0.0));
  }
  if (withBarbell) {
    bodies.push_back(barbell);
    bases.push_back(OxVector(g.x - 0.30000000000000004, 0.04 + g.y + theH + 0.02 + height, g.z));
  }
  // The table is added whatever the flags, so with all of them false the scene holds the table
  // alone.
  bodies.push_back(tableBody(false));
  bases.push_back(g);
  return sceneOf(bodies, bases);
}
