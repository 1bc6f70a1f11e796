#ifndef OX_SIMULATION_TESTSIMULATIONS_OXFRICTIONALCONTACT_H
#define OX_SIMULATION_TESTSIMULATIONS_OXFRICTIONALCONTACT_H

#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"

/// The penalty contact that the test scenes and demos put between links:
/// mass-spring collision forces whose dissipative processor applies static,
/// viscous and kinetic friction.
class OxFrictionalContact {
public:
  /// The springs with that friction, looked up in `coefficients`;
  /// `useFriction` says whether the springs apply it.
  static OxMassSpringCollisionForceProcessor springs(
      OxFrictionCoefficientLookupTool const& coefficients = OxFrictionCoefficientLookupTool::testObject(),
      bool useFriction = true);
  /// The link collision force of `forces`.
  static OxLinkCollisionForce collision(OxMassSpringCollisionForceProcessor const& forces = springs());
  /// Link interactions holding that collision force alone.
  static OxLinkInteractionsVector interactions(OxMassSpringCollisionForceProcessor const& forces = springs());
};

#endif
