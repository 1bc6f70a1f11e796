#ifndef OX_MANIPULATOR_DYNAMICS_OXRESTACCELERATION_H
#define OX_MANIPULATOR_DYNAMICS_OXRESTACCELERATION_H

#include <cstring>

#include "foundCore/oxVector.h"
#include "manipulator/state/oxManipActiveState.h"

namespace OxRestAcceleration {

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool sameBits(OxVector const& a, OxVector const& b) {
  return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

/// Whether the state already holds n zero joint accelerations and the base
/// acceleration (g, 0), bit for bit, with n link entries: setting them again
/// would change nothing that the invalidation after it does not.
inline bool holdsRestUnder(OxManipulatorActiveState const& s, unsigned int n, OxVector const& g) {
  // Qualified calls: no class derives from the active state or its parts,
  // and every dynamics step asks.
  OxAccelerationState const& a = s.OxManipulatorActiveState::accelerationState();
  OxAccelerationState::JointVector const& qdd = a.OxAccelerationState::jointAccelerations();
  if (qdd.OxAccelerationState::JointVector::size() != n ||
      s.OxManipulatorActiveState::activeAccelerationState().OxManipulatorActiveAccelerationState::size() != n)
    return false;
  for (unsigned int i = 0; i < n; ++i)
    if (!sameBits(qdd[i].value(), 0.0)) return false;
  OxGeneralMotion const& base = a.OxAccelerationState::generalAcceleration();
  return sameBits(base.linear(), g) && sameBits(base.angular(), OxVector(0.0, 0.0, 0.0));
}

}  // namespace OxRestAcceleration

#endif
