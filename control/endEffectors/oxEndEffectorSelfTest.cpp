#include "control/endEffectors/oxEndEffectorSelfTest.h"

#include <cmath>

#include "control/endEffectors/oxEndEffector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace OxEndEffectorSelfTest {

namespace {

void load(OxStatedSystem const& s, OxManipulatorActiveState& E) {
  E.setPositionState(s.state().positionStates()[0]);
  E.setVelocityState(s.state().velocityStates()[0]);
}

}  // namespace

bool accelerationMatchesVelocityDerivative(OxEndEffector& a, double h) {
  a.setLinkIdentifier("link-4");
  OxStatedSystem s = OxStatedSystem::testObject();
  OxManipulatorSystemState st = s.state();
  unsigned int const n = st.velocityStates()[0].jointVelocities().size();
  st.velocityStates()[0].setJointVelocities(OxVelocityState::JointVector(n, OxXmlBasicType<double>(1.0)));
  s.setState(st);
  OxManipulatorActiveState E;
  load(s, E);
  OxEndEffector::ValueVector acc, vel0, vel1;
  a.calculateAcceleration(s.system().manipulators()[0], E, acc, 0);
  // A central difference: a forward one errs by h/2 times the jerk, which
  // exceeds the tolerance for an end-effector far out on the sample arm.
  OxStatedSystem before = s;
  before.propagateSelfTo(-h, nullptr);
  load(before, E);
  a.calculateVelocity(before.system().manipulators()[0], E, vel0, 0);
  s.propagateSelfTo(h, nullptr);
  load(s, E);
  a.calculateVelocity(s.system().manipulators()[0], E, vel1, 0);
  // A row the end-effector did not write cannot be compared.
  if (acc.size() < a.doc() || vel0.size() < a.doc() || vel1.size() < a.doc()) return false;
  bool result = true;
  for (unsigned int i = 0; i < a.doc(); ++i) {
    double const q = (vel1[i].value() - vel0[i].value()) / (2.0 * h);
    if (std::fabs(acc[i].value() - q) > 1e-5) result = false;
  }
  return result;
}

}  // namespace OxEndEffectorSelfTest
