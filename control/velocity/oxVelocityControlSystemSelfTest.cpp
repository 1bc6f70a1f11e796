// The velocity control system's self test: its document, repeated control
// cycles, the management of control descriptions, and the two forms of the
// core expression against each other.

#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// Small desired velocities for every end-effector of manipulator 0, so that
/// the rates compared below are not all zero.
void setDesiredVelocities(OxVelocityControlSystem& system) {
  if (system.endEffectorVelocities().size() == 0) return;
  auto& velocities = system.endEffectorVelocities()[0].generalEndEffectorVelocities();
  for (unsigned int e = 0; e < velocities.size(); ++e)
    for (unsigned int k = 0; k < velocities[e].size(); ++k)
      velocities[e][k].value() = (e % 2 == 0 ? 0.01 : -0.005) * (k + 1);
}

/// Each description of manipulator 0 in turn, for the same desired
/// velocities: every one reproduces the hand motion, and all give the rates
/// of the first within 1e-6. Fewer than two descriptions fail.
bool descriptionsAgree(OxVelocityControlSystem system, OxStatedSystem const& stated) {
  system.setStatedSystem(&stated);
  unsigned int const count = system.getNumControlDescriptions(0);
  bool result = count >= 2;
  OxVelocityState first;
  for (unsigned int d = 0; d < count; ++d) {
    result = system.setActiveControlDescription(0u, d) && result;
    setDesiredVelocities(system);
    system.calculate();
    result = system.exactHandMotion() && result;
    // A missing state is a failed check, never read.
    if (system.calculatedVelocityStates().size() == 0) return false;
    OxVelocityState const& rates = system.calculatedVelocityStates()[0];
    if (d == 0)
      first = rates;
    else
      result = rates.approxEq(first, 1e-6) && result;
  }
  return result;
}

}  // namespace

bool OxVelocityControlSystem::selfTest() const {
  // A system points at the stated system, so it outlives them.
  OxStatedSystem const s = OxStatedSystem::testObject();
  OxVelocityControlSystem a = testObject();
  a.setStatedSystem(&s);
  OxVelocityControlSystem b;
  bool result = OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxVelocityControlSystem.xml"),
                                             OxControl::OxVelocityControlSystemToken);
  // Neither the stated system nor the desired velocities are in the document.
  b.setStatedSystem(&s);
  b.setEndEffectorVelocities(a.endEffectorVelocities());
  result = a == b && result;
  OxVelocityControlSystem c;
  c = a;
  result = a == c && result;
  OxVelocityControlSystem const d(a);
  result = a == d && result;

  for (int cycle = 0; cycle < 200; ++cycle) b.calculate();
  result = b.exactHandMotion() && result;

  // Management of manipulator 0's descriptions, starting from two.
  result = a.addControlDescription(a.activeControlDescription(0u), 0u) && result;
  result = a.setActiveControlDescription(0u, 1u) && result;
  result = a.activeControlDescriptionIndex(0u) == 1 && result;
  // Deleting one below the active description moves the active one down.
  result = a.deleteControlDescription(0u, 0u) && result;
  result = a.activeControlDescriptionIndex(0u) == 0 && result;
  OxIndividualVelocityControlDescription const desc;
  result = a.addControlDescription(desc, 0u) && result;
  result = a.setActiveControlDescription(0u, 1u) && result;
  result = a.activeControlDescriptionIndex(0u) == 1 && result;
  // Replacing the active description leaves its index.
  a.setIndividualVelocityControlDescription(desc, 0u);
  result = a.activeControlDescriptionIndex(0u) == 1 && result;

  // These two samples hold both their descriptions for the first manipulator.
  OxStatedSystem const one = OxStatedSystem::testObjectOneManipulator();
  result = descriptionsAgree(testObjectABVersusNonAB(), one) && result;
  return descriptionsAgree(testObjectColumnMatrix(), one) && result;
}
