// The self tests of the position control systems: the document round trip on
// the one-manipulator sample stated system (the samples hold control
// descriptions for one manipulator), then closed-loop control of the first
// end-effector to a point 0.15 m away, which it must reach within 1e-5.

#include <string>

#include "control/oxControlTokens.h"
#include "control/position/oxPosContSystem.h"
#include "control/position/oxPosContSystemWithAcc.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// The round trip of a sample on the sample stated system `s`. The stated
/// system is not part of the document, so the object read back is given it
/// before the comparison; the read's own result reports the integrity check
/// that fails without one, so only the write's result counts.
template <class System>
bool roundTripOnStatedSystem(System const& a, OxStatedSystem const& s, char const* fileName) {
  std::string const path = OxXml::selfTestPath(fileName);
  bool result = a.writeToFilePlain(path, System::classToken());
  System b;
  b.readFromFilePlain(path);
  b.setStatedSystem(&s);
  result = result && a == b;
  System c;
  c = a;
  result = a == c && result;
  System const d(a);
  return a == d && result;
}

/// End-effector 0 of manipulator 0 sent by (0.1, 0.1, 0.05) from where it
/// is, the other end-effectors held, then `steps` control steps of 0.02 s:
/// end-effector 0 must be at the target. The target is within the reach
/// that the sample's motion filters allow in that time.
bool reachesTarget(OxPositionControlSystem& a, unsigned int steps, OxVector& target) {
  OxPositionControlSystem::Placements P = a.actualPlacementVector();
  if (P.size() == 0 || P[0].size() == 0) return false;
  target = P[0].offsetTransformations()[0].translation() + OxVector(0.1, 0.1, 0.05);
  P[0].setOffsetInSystem(0, OxCoordinateSystemTransformation(target));
  a.setDesiredPlacementVector(P);
  OxManipulatorSystemState state;
  for (unsigned int i = 0; i < steps; ++i) a.calculateState(static_cast<double>(i) * 0.02, state);
  OxPositionControlSystem::Placements const& reached = a.actualPlacementVector();
  if (reached.size() == 0 || reached[0].size() == 0) return false;
  return reached[0].offsetTransformations()[0].translation().approxEq(target, 1e-5);
}

}  // namespace

bool OxPositionControlSystem::selfTest() const {
  OxPositionControlSystem a = testObjectOneManipulator();
  OxStatedSystem const s = OxStatedSystem::testObjectOneManipulator();
  a.setStatedSystem(&s);
  bool result = roundTripOnStatedSystem(a, s, "OxPositionControlSystem.xml");
  OxVector target;
  result = reachesTarget(a, 50, target) && result;
  // The placement computed afresh from the joint values reached is the
  // target, with the identity orientation.
  OxStatedSystem const* reached = a.statedSystem();
  if (reached == nullptr || reached->state().positionStates().size() == 0) return false;
  OxManipulatorActiveState m;
  m.setPositionState(reached->state().positionStates()[0]);
  OxCoordinateSystemTransformation Y;
  a.calcEndEffectorPlacement(0, 0, m, Y);
  return Y.approxEq(OxCoordinateSystemTransformation(target), 1e-5) && result;
}

bool OxPositionControlSystemWithAcceleration::selfTest() const {
  OxPositionControlSystemWithAcceleration a = testObject();
  OxStatedSystem const s = OxStatedSystem::testObjectOneManipulator();
  a.setStatedSystem(&s);
  bool const result = roundTripOnStatedSystem(a, s, "OxPositionControlSystemWithAcceleration.xml");
  OxVector target;
  return reachesTarget(a, 50, target) && result;
}
