#include "rovelControlInterface/oxControlInterfaceDetail.h"

#include <algorithm>

#include "manipulator/state/oxPositionState.h"

namespace OxControlInterfaceDetail {

void transferJointValues(std::vector<double> const& values, OxPositionState& position) {
  OxPositionState::JointVector& q = position.jointPositions();
  std::size_t const n = std::min<std::size_t>(values.size(), q.size());
  for (std::size_t i = 0; i < n; ++i) q[static_cast<unsigned int>(i)].value() = values[i];
}

}  // namespace OxControlInterfaceDetail
