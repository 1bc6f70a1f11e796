// The proximity queries of a link in its system: its bounding box in system
// coordinates for the broad phase.

#include <algorithm>

#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipActivePositionState.h"

void OxManipulatorLink::axisAlignedBoundingBoxInSystem(OxManipulatorActivePositionState& state,
                                                       OxAxisAlignedBoundingBox& box) const {
  OxShape const* shape = shapeContainer().topElement();
  if (!shape) return;
  OxCapsule const* capsule = shape->capsuleBoundingVolume();
  if (!capsule) return;
  OxCoordinateSystemTransformation const& X_SP = primaryFrameInSystem(state);
  OxVector const a = X_SP * capsule->lineSegment().endpoint0();
  OxVector const b = X_SP * capsule->lineSegment().endpoint1();
  double const r = capsule->radius();
  box.setXMin(std::min(a.x, b.x) - r);
  box.setXMax(std::max(a.x, b.x) + r);
  box.setYMin(std::min(a.y, b.y) - r);
  box.setYMax(std::max(a.y, b.y) + r);
  box.setZMin(std::min(a.z, b.z) - r);
  box.setZMax(std::max(a.z, b.z) + r);
}
