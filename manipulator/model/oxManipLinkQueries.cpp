// The proximity queries of a link in its system: its bounding box in system
// coordinates for the broad phase, the distance and intersection tests of
// two links through the shape framework's proximity database, and the hit
// of a line segment.

#include <algorithm>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/actuators/oxLinkPointEvent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/stated/oxSystemActiveState.h"

namespace {

OxShape const* coarsest(OxShape const* shape) {
  while (shape->lowerFidelityRepresentation()) shape = shape->lowerFidelityRepresentation();
  return shape;
}

/// The pair query made by the shape with the larger type id, which knows
/// how to measure against the other kind.
bool dispatchDistance(OxShape const& s1, OxShape const& s2, OxLinkStateCacheKey const& k1,
                      OxLinkStateCacheKey const& k2, OxCoordinateSystemTransformation const& X_12,
                      bool computePenetration, OxSystemShapeProximityState& proximity, double& distance) {
  if (s1.type() < s2.type())
    return s2.distanceQuery(s1, k2, k1, X_12.inverse(), computePenetration, proximity, distance, nullptr,
                            nullptr);
  return s1.distanceQuery(s2, k1, k2, X_12, computePenetration, proximity, distance, nullptr, nullptr);
}

OxManipulatorActiveState* activeStateOf(OxSystemActiveState& state, unsigned int manipulator) {
  auto& states = state.manipulatorActiveStateVector();
  return manipulator < states.size() ? &states[manipulator] : nullptr;
}

}  // namespace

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

bool OxManipulatorLink::checkIntersect(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                                       OxManipulatorStateCacheKey const& key2,
                                       OxManipulatorSystem const& system, OxSystemActiveState& state,
                                       unsigned int level, double tolerance) const {
  OxLinkStateCacheKey k1(key1);
  k1.setLinkID(linkIndex());
  OxLinkStateCacheKey k2(key2);
  k2.setLinkID(other.linkIndex());
  OxSystemShapeProximityState& proximity = state.shapeProximityState();
  if (!proximity.isInitialized()) proximity.resizeDatabaseToSystem(system);
  OxManipulatorActiveState* state1 = activeStateOf(state, key1.manipID());
  OxManipulatorActiveState* state2 = activeStateOf(state, key2.manipID());
  if (!manipulator() || !other.manipulator() || !state1 || !state2) {
    Ox::Print::instance().write(4, "OxManipulatorLink::checkIntersect-->Invalid Link Manipulator Pointer");
    return false;
  }
  OxShape const* top1 = shapeContainer().topElement();
  OxShape const* top2 = other.shapeContainer().topElement();
  if (!top1 || !top2) return false;
  OxCoordinateSystemTransformation const X_12 =
      primaryFrameInSystem(state1->activePositionState()).inverse() *
      other.primaryFrameInSystem(state2->activePositionState());

  OxShape const* s1 = coarsest(top1);
  OxShape const* s2 = coarsest(top2);
  double distance = 1e300;
  // The coarsest volumes first: well separated links cost one cheap query.
  // The shapes lie inside their volumes, so volumes more than the tolerance
  // apart settle it; volumes closer than that do not (the shapes may still
  // be within the tolerance).
  if (level < s1->bvhLevel() || level < s2->bvhLevel()) {
    if (dispatchDistance(*s1, *s2, k1, k2, X_12, false, proximity, distance) &&
        distance > std::max(tolerance, 0.0))
      return false;
  }
  while (s1->higherFidelityRepresentation() && level < s1->bvhLevel())
    s1 = s1->higherFidelityRepresentation();
  while (s2->higherFidelityRepresentation() && level < s2->bvhLevel())
    s2 = s2->higherFidelityRepresentation();
  bool const penetration = !(s1->useAABB() || s2->useAABB() || s1->bypassDynamics() || s2->bypassDynamics());
  if (!dispatchDistance(*s1, *s2, k1, k2, X_12, penetration, proximity, distance)) {
    Ox::Print::instance().write(4, " OxManipulatorLink::checkIntersect-->ERROR in distanceQuery");
    // A failed query is no proof of "apart": the pair's own intersection
    // test (closed forms, facet tests) answers, or a second measure.
    bool const firstHigher = s1->type() >= s2->type();
    OxShape const& high = firstHigher ? *s1 : *s2;
    OxShape const& low = firstHigher ? *s2 : *s1;
    OxCoordinateSystemTransformation const X_hl = firstHigher ? X_12 : X_12.inverse();
    if (tolerance > 0.0)
      return high.contactAfterFailedDistance(low, X_hl, tolerance, "OxManipulatorLink::checkIntersect");
    OxShapeStateCacheKey kh(firstHigher ? k1 : k2);
    kh.setShapeID(high.proximityDatabaseIndex());
    OxShapeStateCacheKey kl(firstHigher ? k2 : k1);
    kl.setShapeID(low.proximityDatabaseIndex());
    return high.checkIntersect(low, X_hl, OxShapeProximityDescriptor(kh, kl), proximity, nullptr);
  }
  return tolerance >= distance;
}

double OxManipulatorLink::distanceTo(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                                     OxManipulatorStateCacheKey const& key2,
                                     OxManipulatorSystem const& system, OxSystemActiveState& state,
                                     double const& hint, unsigned int level) const {
  OxVector witness1;
  OxVector witness2;
  return distanceAndWitnessPointsTo(other, key1, key2, system, state, hint, level, true, witness1, witness2);
}

double OxManipulatorLink::distanceAndWitnessPointsTo(
    OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
    OxManipulatorStateCacheKey const& key2, OxManipulatorSystem const& system, OxSystemActiveState& state,
    double const&, unsigned int level, bool distanceOnly, OxVector& witness1, OxVector& witness2) const {
  OxShapeQueryData& data = queryData();
  OxShapeQueryDescriptor& question = data.queryDescriptor();
  question.setShape1Pointer(shapeContainer().topElement());
  question.setShape2Pointer(other.shapeContainer().topElement());
  OxSystemShapeProximityState& proximity = state.shapeProximityState();
  if (!proximity.isInitialized()) proximity.resizeDatabaseToSystem(system);
  if (!question.shape1() || !question.shape2()) return 0.0;
  OxManipulatorActiveState* state1 = activeStateOf(state, key1.manipID());
  OxManipulatorActiveState* state2 = activeStateOf(state, key2.manipID());
  if (!manipulator() || !other.manipulator() || !state1 || !state2) {
    Ox::Print::instance().write(4,
                                "OxManipulatorLink::distanceAndWitnessPointsTo-->NULL manipulator pointers");
    return 0.0;
  }
  OxCoordinateSystemTransformation const& X_S1 = primaryFrameInSystem(state1->activePositionState());
  OxCoordinateSystemTransformation const& X_S2 = other.primaryFrameInSystem(state2->activePositionState());
  question.setComputeDistance(true);
  question.setXform(X_S1.inverse() * X_S2);
  question.setDistanceQueryPrecision(level);
  OxLinkStateCacheKey k1(key1);
  k1.setLinkID(linkIndex());
  OxLinkStateCacheKey k2(key2);
  k2.setLinkID(other.linkIndex());
  question.setShape1LinkKey(k1);
  question.setShape2LinkKey(k2);
  if (!OxShape::query(data, state, distanceOnly, nullptr)) return 0.0;
  OxShapeQueryResult const& answer = data.queryResult();
  if (!distanceOnly) {
    witness1 = X_S1 * answer.witnessPoint1();
    witness2 = X_S2 * answer.witnessPoint2();
  }
  return answer.distance();
}

void OxManipulatorLink::intersectLineSegment(OxLineSegment const& segment, OxLinkPointEvent& event,
                                             OxManipulatorActiveState* state, unsigned int level) const {
  if (!state) return;
  OxLineSegment const inPrimary = primaryFrameInSystem(state->activePositionState()).inverse() * segment;
  shapeContainer().intersectLineSegment(inPrimary, event, level);
}
