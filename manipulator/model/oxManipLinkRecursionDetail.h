#ifndef OX_MANIPULATOR_MODEL_OXMANIPLINKRECURSIONDETAIL_H
#define OX_MANIPULATOR_MODEL_OXMANIPLINKRECURSIONDETAIL_H

#include <cstdint>

#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

// Shared by the link tree's kinematics and dynamics recursions.
namespace OxManipLinkDetail {

std::uint32_t const kBaseIndex = 0xFFFFFFFEu;

/// Entry i of a joint vector, 0 beyond its end (a state shorter than the
/// tree moves the missing joints by nothing).
inline double jointValue(OxXmlVectorType<OxXmlBasicType<double> > const& values, std::uint32_t i) {
  return i < values.size() ? values[i].value() : 0.0;
}

/// T(q) of link i, stored in its position entry on first use.
inline OxCoordinateSystemTransformation const& jointTransform(OxLinkKinematicsContainer const& kinematics,
                                                              OxManipulatorActivePositionState& state,
                                                              std::uint32_t i) {
  OxLinkPositionState& entry = state.linkPositionStateToSet(i);
  if (!entry.dhTransformValid()) {
    // Composed straight into the entry: going through the kinematics' own
    // cache would copy the transform once more for every link at every step.
    OxCoordinateSystemTransformation& t = entry.dhTransformToSet();
    t.setToIdentity();
    kinematics.transformBy(t, jointValue(state.positionState().jointPositions(), i));
    entry.setDhTransformValid(true);
  }
  return entry.dhTransform();
}

}  // namespace OxManipLinkDetail

#endif
