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
  OxAccelerationState const& a = s.accelerationState();
  OxAccelerationState::JointVector const& qdd = a.jointAccelerations();
  if (qdd.size() != n || s.activeAccelerationState().size() != n) return false;
  for (unsigned int i = 0; i < n; ++i)
    if (!sameBits(qdd[i].value(), 0.0)) return false;
  OxGeneralMotion const& base = a.generalAcceleration();
  return sameBits(base.linear(), g) && sameBits(base.angular(), OxVector(0.0, 0.0, 0.0));
}

}  // namespace OxRestAcceleration

#endif
