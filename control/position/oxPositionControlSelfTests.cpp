// The self tests of the position control systems: the document round trip
// on the sample stated system, then closed-loop control of the first
// end-effector of manipulator 0 to (1.5, 0.5, 0.8), which it must reach
// within 1e-5.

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

OxVector const theTarget(1.5, 0.5, 0.8);

/// End-effector 0 of manipulator 0 sent to the target and end-effector 1 to
/// the frame at (0.5, 0.5, 0.8), the others held, then `steps` control steps
/// of 0.02 s: end-effector 0 must be at the target.
bool reachesTarget(OxPositionControlSystem& a, unsigned int steps) {
  OxPositionControlSystem::Placements P = a.actualPlacementVector();
  if (P.size() == 0) return false;
  OxCoordinateSystemTransformation X;
  X.setTranslation(OxVector(0.5, 0.5, 0.8));
  P[0].setOffsetInSystem(0, OxCoordinateSystemTransformation(theTarget));
  P[0].setOffsetInSystem(1, X);
  a.setDesiredPlacementVector(P);
  OxManipulatorSystemState state;
  for (unsigned int i = 0; i < steps; ++i) a.calculateState(static_cast<double>(i) * 0.02, state);
  OxPositionControlSystem::Placements const& reached = a.actualPlacementVector();
  if (reached.size() == 0 || reached[0].size() == 0) return false;
  return reached[0].offsetTransformations()[0].translation().approxEq(theTarget, 1e-5);
}

}  // namespace

bool OxPositionControlSystem::selfTest() const {
  OxPositionControlSystem a = testObject();
  OxStatedSystem const s = OxStatedSystem::testObject();
  a.setStatedSystem(&s);
  bool result = roundTripOnStatedSystem(a, s, "OxPositionControlSystem.xml");
  result = reachesTarget(a, 50) && result;
  // The placement computed afresh from the joint values reached is the
  // target, with the identity orientation.
  OxStatedSystem const* reached = a.statedSystem();
  if (reached == nullptr || reached->state().positionStates().size() == 0) return false;
  OxManipulatorActiveState m;
  m.setPositionState(reached->state().positionStates()[0]);
  OxCoordinateSystemTransformation Y;
  a.calcEndEffectorPlacement(0, 0, m, Y);
  return Y.approxEq(OxCoordinateSystemTransformation(theTarget), 1e-5) && result;
}

bool OxPositionControlSystemWithAcceleration::selfTest() const {
  OxPositionControlSystemWithAcceleration a = testObject();
  OxStatedSystem const s = OxStatedSystem::testObject();
  a.setStatedSystem(&s);
  bool const result = roundTripOnStatedSystem(a, s, "OxPositionControlSystemWithAcceleration.xml");
  return reachesTarget(a, 50) && result;
}
