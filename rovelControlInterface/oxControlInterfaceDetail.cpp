/*
 * Copies a plain list of joint values into a position state, and tells whether the values such a
 * copy would take are finite. Both functions work out the same shorter-of-two count, so the two
 * must change together.
 */
#include "rovelControlInterface/oxControlInterfaceDetail.h"

#include <algorithm>
#include <cmath>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxPositionState.h"

namespace OxControlInterfaceDetail {

void transferJointValues(std::vector<double> const& values, OxPositionState& position) {
  OxPositionState::JointVector& q = position.jointPositions();
  std::size_t const n = std::min<std::size_t>(values.size(), q.size());
  for (std::size_t i = 0; i < n; ++i) q[static_cast<unsigned int>(i)].value() = values[i];
}

bool transfersFinitely(std::vector<double> const& values, OxPositionState const& position) {
  std::size_t const n = std::min<std::size_t>(values.size(), position.jointPositions().size());
  // An empty range gives true, and a NaN beyond the held joints goes unnoticed.
  return std::all_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n),
                     [](double v) { return std::isfinite(v); });
}

}  // namespace OxControlInterfaceDetail
