#include "control/endEffectors/oxEndEffectorSelfTest.h"

#include <cmath>

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxSlidingEndEffector.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace OxEndEffectorSelfTest {

namespace {

typedef OxEndEffector::ValueVector ValueVector;

char const* const theCarryingLink = "link-4";

/// The sample stated system with every joint of manipulator 0 at rate 1.
OxStatedSystem movingSample() {
  OxStatedSystem s = OxStatedSystem::testObject();
  OxManipulatorSystemState st = s.state();
  unsigned int const n = st.velocityStates()[0].jointVelocities().size();
  st.velocityStates()[0].setJointVelocities(OxVelocityState::JointVector(n, OxXmlBasicType<double>(1.0)));
  s.setState(st);
  return s;
}

void load(OxStatedSystem const& s, OxManipulatorActiveState& E) {
  E.setPositionState(s.state().positionStates()[0]);
  E.setVelocityState(s.state().velocityStates()[0]);
}

/// The sample moved on to time t (it starts at 0), and E loaded from it.
OxStatedSystem movedTo(OxStatedSystem const& s, double t, OxManipulatorActiveState& E) {
  OxStatedSystem moved = s;
  moved.propagateSelfTo(t, nullptr);
  load(moved, E);
  return moved;
}

OxIndividualManipulator const& manipulator0(OxStatedSystem const& s) { return s.system().manipulators()[0]; }

/// Every one of the first `rows` accelerations within 1e-5 of the central
/// difference quotient of the velocities at -h and h. Rows an end-effector
/// did not write fail the check instead of being read.
bool rowsAgree(ValueVector const& acc, ValueVector const& vel0, ValueVector const& vel1, unsigned int rows,
               double h) {
  if (acc.size() < rows || vel0.size() < rows || vel1.size() < rows) return false;
  bool result = true;
  for (unsigned int i = 0; i < rows; ++i) {
    double const q = (vel1[i].value() - vel0[i].value()) / (2.0 * h);
    if (std::fabs(acc[i].value() - q) > 1e-5) result = false;
  }
  return result;
}

/// The linear (rows 0 to 2) or angular (rows 3 to 5) part of a frame
/// end-effector's system-axes rows; zero when the rows are missing.
OxVector systemPart(ValueVector const& whole, unsigned int first) {
  if (whole.size() < first + 3) return OxVector(0, 0, 0);
  return OxVector(whole[first].value(), whole[first + 1].value(), whole[first + 2].value());
}

/// The component along the frame's own x axis of a system-axes vector.
double ownX(OxVector const& system, OxCoordinateSystemTransformation const& frame) {
  return (frame.orientation().inverse() * system).x;
}

/// The five frame-axes rows (linear y, z, angular x, y, z), completed by the
/// own-x linear component, as a motion in system axes; zero for fewer rows.
OxGeneralMotion inSystem(double ownXComponent, OxCoordinateSystemTransformation const& frame,
                         ValueVector const& rows) {
  OxGeneralMotion motion;
  if (rows.size() < 5) return motion;
  motion.linear() = motion.linear() + OxVector(ownXComponent, rows[0].value(), rows[1].value());
  motion.angular() = motion.angular() + OxVector(rows[2].value(), rows[3].value(), rows[4].value());
  return frame.orientation() * motion;
}

/// The six components of the motion, linear then angular.
void writeRows(OxGeneralMotion const& motion, ValueVector& rows) {
  rows.resize(6);
  OxVector const* parts[] = {&motion.linear(), &motion.angular()};
  for (unsigned int p = 0; p < 2; ++p) {
    rows[3 * p].value() = parts[p]->x;
    rows[3 * p + 1].value() = parts[p]->y;
    rows[3 * p + 2].value() = parts[p]->z;
  }
}

}  // namespace

bool accelerationMatchesVelocityDerivative(OxEndEffector& a, double h) {
  a.setLinkIdentifier(theCarryingLink);
  OxStatedSystem const s = movingSample();
  OxManipulatorActiveState E;
  load(s, E);
  ValueVector acc, vel0, vel1;
  a.calculateAcceleration(manipulator0(s), E, acc, 0);
  // A central difference: a forward one errs by h/2 times the jerk, which
  // exceeds the tolerance for the sample frames far out on the sample arm.
  OxStatedSystem const before = movedTo(s, -h, E);
  a.calculateVelocity(manipulator0(before), E, vel0, 0);
  OxStatedSystem const after = movedTo(s, h, E);
  a.calculateVelocity(manipulator0(after), E, vel1, 0);
  return rowsAgree(acc, vel0, vel1, a.doc(), h);
}

namespace {

/// What the sliding check reads at one time: the sliding rows, the rows of
/// the frame end-effector on the same frame, and the frame in the system.
struct SlidingMoment {
  ValueVector rows, whole;
  OxCoordinateSystemTransformation frame;
  bool found = false;

  /// Velocities, or with `acceleration` accelerations (the frame end-effector's
  /// velocity rows are taken in both cases).
  SlidingMoment(OxSlidingEndEffector const& a, OxFrameEndEffector const& frameEndEffector,
                OxStatedSystem const& s, OxManipulatorActiveState& E, bool acceleration) {
    if (acceleration)
      a.calculateAcceleration(manipulator0(s), E, rows, 0);
    else
      a.calculateVelocity(manipulator0(s), E, rows, 0);
    frameEndEffector.calculateVelocity(manipulator0(s), E, whole, 0);
    found = a.calculateFrameInSystem(manipulator0(s), E, frame);
  }

  bool complete() const { return found && rows.size() >= 5 && whole.size() >= 6; }
  /// The sliding velocity rows with the own-x component as a system motion.
  OxGeneralMotion velocityInSystem() const {
    return inSystem(ownX(systemPart(whole, 0), frame), frame, rows);
  }
};

}  // namespace

bool slidingAccelerationMatchesInSystem(OxSlidingEndEffector& a, double h) {
  a.setLinkIdentifier(theCarryingLink);
  // The frame end-effector on the same frame reports, in system axes, the
  // motion of the frame's origin along the axis the sliding one leaves free.
  OxFrameEndEffector whole;
  whole.setLinkIdentifier(theCarryingLink);
  whole.setFrame(a.frame());
  OxStatedSystem const s = movingSample();
  OxManipulatorActiveState E;
  load(s, E);
  SlidingMoment now(a, whole, s, E, true);
  ValueVector wholeAcc;
  whole.calculateAcceleration(manipulator0(s), E, wholeAcc, 0);
  SlidingMoment before(a, whole, movedTo(s, -h, E), E, false);
  SlidingMoment after(a, whole, movedTo(s, h, E), E, false);
  // A missing row or frame is a failed check, never read.
  bool const complete = now.complete() && before.complete() && after.complete() && wholeAcc.size() >= 6;
  if (!complete) return false;
  // The rows are rates of components along turning axes, R^-1 (a - w x v)
  // for the origin's velocity v (and the angular rows R^-1 alpha): the own-x
  // row is completed from the frame end-effector's a, v and w, and in system
  // axes the linear part gains w x v back.
  OxVector const v = systemPart(now.whole, 0), w = systemPart(now.whole, 3);
  OxGeneralMotion rate = inSystem(ownX(systemPart(wholeAcc, 0) - w.cross(v), now.frame), now.frame, now.rows);
  rate.linear() = rate.linear() + w.cross(v);
  ValueVector acc, vel0, vel1;
  writeRows(rate, acc);
  writeRows(before.velocityInSystem(), vel0);
  writeRows(after.velocityInSystem(), vel1);
  // All six system components: each frame-axes row reaches the system's
  // linear x as well once turned.
  return rowsAgree(acc, vel0, vel1, 6, h);
}

}  // namespace OxEndEffectorSelfTest
