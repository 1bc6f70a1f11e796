/*
 * Builds a penalty contact in layers: a friction processor goes into the mass-spring forces, those
 * into a link collision force, and that into a list of link interactions. Each function returns
 * its result by value, and the later ones accept forces from any caller, so a scene can enter at
 * the layer it needs.
 */
#include "simulation/testSimulations/oxFrictionalContact.h"

#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"

OxMassSpringCollisionForceProcessor OxFrictionalContact::springs(
    OxFrictionCoefficientLookupTool const& coefficients, bool useFriction) {
  OxDissipativeForceProcessor friction;
  friction.setUseStaticFriction(true);
  friction.setUseViscousFriction(true);
  friction.setUseKineticFriction(true);
  friction.setFrictionCoefficientLUT(coefficients);
  OxMassSpringCollisionForceProcessor forces;
  forces.setDissipativeForceProcessor(friction);
  // The friction processor is installed either way; this flag alone follows `useFriction`.
  forces.setUseFriction(useFriction);
  return forces;
}

OxLinkCollisionForce OxFrictionalContact::collision(OxMassSpringCollisionForceProcessor const& forces) {
  OxCollisionForceContainer container;
  container.setTopElement(forces);
  OxLinkCollisionForce collision;
  collision.setCollisionForceContainer(container);
  return collision;
}

OxLinkInteractionsVector OxFrictionalContact::interactions(
    OxMassSpringCollisionForceProcessor const& forces) {
  OxLinkInteractionsVector interactions;
  interactions.pushBack(collision(forces));
  return interactions;
}
