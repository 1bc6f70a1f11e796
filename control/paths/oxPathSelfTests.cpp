// The self tests of the state and guide-frame paths: the document round trip,
// then each path records a position control system driven round a circle of
// 0.3 m; the state path is queried at its end, the guide-frame path replayed
// into the controller.

#include <cmath>

#include "control/oxControlTokens.h"
#include "control/paths/oxGuideFramePath.h"
#include "control/paths/oxStatePath.h"
#include "control/position/oxPosContSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

double const pi = std::acos(-1.0);

/// The frame at `angle` on the circle of radius 0.3 m round p0 in the
/// system's x-y plane, turned half about z.
OxCoordinateSystemTransformation circleFrame(OxVector const& p0, double angle) {
  OxCoordinateSystemTransformation T;
  T.setOrientation(OxOrientation(0.0, 0.0, 0.0, 1.0));
  T.setTranslation(p0 + OxVector(std::cos(angle), std::sin(angle), 0.0) * 0.3);
  return T;
}

/// The position control sample on the sample stated system.
class CircleRig {
public:
  CircleRig() : P(OxPositionControlSystem::testObject()), s(OxStatedSystem::testObject()) {
    P.setStatedSystem(&s);
    p0 = P.actualPlacement(0, 0).translation();
    t0 = P.time();
  }

  /// Step i of the loop: the circle's frame at local time t = i * 0.1, at
  /// the angle t 6 pi / `divisor`, and the control step to it.
  void step(unsigned int i, double divisor) {
    double const t = static_cast<double>(i) * 0.1;
    P.setDesiredPlacement(0, 0, circleFrame(p0, t * 6.0 * pi / divisor));
    P.calculateState(t0 + t, state);
  }

  OxPositionControlSystem P;
  OxStatedSystem s;
  OxManipulatorSystemState state;
  OxVector p0;
  double t0 = 0.0;
};

}  // namespace

bool OxStatePath::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxStatePath.xml", OxControl::OxStatePathToken);
  CircleRig rig;
  OxStatePath path;
  for (unsigned int i = 0; i < 50; ++i) {
    rig.step(i, 5.0);
    path.add(rig.state);
  }
  // At or after the last recorded state the query gives that state.
  bool found = false;
  for (unsigned int i = 0; i < 50; ++i)
    found = path.getState(static_cast<double>(i) * 0.1 + rig.t0, rig.state, LINEAR_INTERPOLATION);
  return found && result;
}

bool OxGuideFramePath::selfTest() const {
  bool const result =
      OxXml::roundTripSelfTest(testObject(), "OxGuideFramePath.xml", OxControl::OxGuideFramePathToken);
  CircleRig rig;
  OxGuideFramePath path;
  for (unsigned int i = 0; i < 30; ++i) {
    rig.step(i, 3.0);
    path.add(rig.P.desiredPlacementVector(), rig.t0 + static_cast<double>(i) * 0.1);
  }
  // Back to the sample's initial state, then the recording replayed: an
  // exercise of the replay, which decides nothing.
  rig.s = OxStatedSystem::testObject();
  rig.P.setStatedSystem(&rig.s);
  Placements placements;
  for (unsigned int i = 0; i < 30; ++i) {
    double const t = rig.t0 + static_cast<double>(i) * 0.1;
    path.getFrameVec(t, placements, LINEAR_INTERPOLATION);
    rig.P.setDesiredPlacementVector(placements);
    rig.P.calculateState(t, rig.state);
  }
  return result;
}
