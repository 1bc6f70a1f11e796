// The proximity queries of a link in its system: its bounding box in system
// coordinates for the broad phase, the distance and intersection tests of
// two links through the shape framework's proximity database, and the hit
// of a line segment.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxVectorLength.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSeparationBound.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxContactTwist.h"
#include "manipulator/actuators/oxLinkPointEvent.h"
#include "manipulator/model/oxCollisionCandidate.h"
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

/// A link without shapes is no candidate of a distance query.
double const kNoCandidate = std::numeric_limits<double>::infinity();

/// The pair query made by the shape with the larger type id, which knows
/// how to measure against the other kind. Contact pairs found go to the
/// optional lists.
bool dispatchDistance(OxShape const& s1, OxShape const& s2, OxLinkStateCacheKey const& k1,
                      OxLinkStateCacheKey const& k2, OxCoordinateSystemTransformation const& X_12,
                      bool computePenetration, OxSystemShapeProximityState& proximity, double& distance,
                      OxShape::ShapeKeyPairList* pairs = nullptr, std::vector<bool>* flags = nullptr) {
  if (s1.type() < s2.type())
    return s2.distanceQuery(s1, k2, k1, X_12.inverse(), computePenetration, proximity, distance, pairs,
                            flags);
  return s1.distanceQuery(s2, k1, k2, X_12, computePenetration, proximity, distance, pairs, flags);
}

/// computeAndStoreCollisionInformation on the pair's record `data` (null
/// when the database has none), looked up by the caller, which reads the
/// record again afterwards.
void storeCollisionInformation(OxManipulatorLink const& link, OxManipulatorLink const* other,
                               OxShapeProximityData* data, OxManipulatorActiveState& state1,
                               OxManipulatorActiveState& state2, OxSystemShapeProximityState& proximity) {
  if (!other || !data) {
    Ox::Print::instance().write(4, "OxManipulatorLink::computeAndStoreCollisionInformation-->null pointer");
    return;
  }
  if (!link.OxManipulatorLink::manipulator() || !other->OxManipulatorLink::manipulator()) return;
  OxVector const* newest1 = data->getPenetrationPointShape1Primary(0);
  OxVector const* newest2 = data->getPenetrationPointShape2Primary(0);
  // Without penetration points there is no contact to describe: a normal
  // from two made-up points would be the zero vector.
  if (!newest1 || !newest2) return;
  // Qualified calls: no link class overrides the frame read, and the states
  // are held by value.
  OxCoordinateSystemTransformation const& X_S1 =
      link.OxManipulatorLink::primaryFrameInSystem(state1.OxManipulatorActiveState::activePositionState());
  OxCoordinateSystemTransformation const& X_S2 =
      other->OxManipulatorLink::primaryFrameInSystem(state2.OxManipulatorActiveState::activePositionState());
  OxVector const p1 = X_S1 * *newest1;
  OxVector const p2 = X_S2 * *newest2;
  OxVector const midpoint = (p1 + p2) * 0.5;
  data->setLineOfAction(OxVectorLength::unitVector(p1 - p2));
  // The inverses and the product as plain values, the transformation's own
  // operations term for term: transformation temporaries would each build
  // and tear down their XML scaffolding.
  OxContactTwist::Pose const X_1S = OxContactTwist::inverseOf(X_S1);
  OxContactTwist::Pose X_2S = OxContactTwist::inverseOf(X_S2);
  data->setCollisionPointPrimaryObject1(X_1S * midpoint);
  data->setCollisionPointPrimaryObject2(X_2S * midpoint);
  OxContactTwist::Pose const X_12 = OxContactTwist::inverseOf(X_2S *= X_S1);
  OxCoordinateSystemTransformation relative(X_12.translation(), X_12.orientation());
  relative.setMode(X_12.mode());
  data->setRelXformObject1(relative);
  data->setLastVelocityPrimaryObject1(data->velocityPrimaryObject1());
  data->setLastVelocityPrimaryObject2(data->velocityPrimaryObject2());
  data->setVelocityPrimaryObject1(link.primaryFrameVelocityInSystem(state1));
  data->setVelocityPrimaryObject2(other->primaryFrameVelocityInSystem(state2));
  // Stamped through the record in hand rather than a second search.
  std::uint64_t const now = proximity.updateTime();
  data->setUpdateTime(now);
  data->setDistanceUpdateTime(now);
}

/// The shape of the chain at BVH level `level`: the first from the top
/// whose level is at least `level`, else the coarsest.
OxShape const* shapeAtLevel(OxShape const* shape, unsigned int level) {
  while (shape->bvhLevel() < level && shape->lowerFidelityRepresentation())
    shape = shape->lowerFidelityRepresentation();
  return shape;
}

/// The shape of the chain that the fine test uses: climbed from the
/// coarsest towards the top while `level` is below the shape's level.
OxShape const* fineShape(OxShape const* coarse, unsigned int level) {
  while (coarse->higherFidelityRepresentation() && level < coarse->bvhLevel())
    coarse = coarse->higherFidelityRepresentation();
  return coarse;
}

/// Marks a pair proven apart out of contact, as a measured separation would
/// mark it, so that its next contact starts afresh.
void markApart(OxShape const& s1, OxShape const& s2, OxLinkStateCacheKey const& k1,
               OxLinkStateCacheKey const& k2, OxSystemShapeProximityState& proximity) {
  OxShapeStateCacheKey key1(k1);
  key1.setShapeID(s1.proximityDatabaseIndex());
  OxShapeStateCacheKey key2(k2);
  key2.setShapeID(s2.proximityDatabaseIndex());
  proximity.setCollisionOccured(key1, key2, false);
}

/// Whether the two shapes are proven more than `reach` apart without
/// measuring them; a proven pair is marked apart.
bool provenApart(OxShape const& s1, OxShape const& s2, OxLinkStateCacheKey const& k1,
                 OxLinkStateCacheKey const& k2, OxCoordinateSystemTransformation const& X_12, double reach,
                 OxSystemShapeProximityState& proximity) {
  if (!OxSeparationBound::apartBeyond(s1, s2, X_12, reach)) return false;
  markApart(s1, s2, k1, k2, proximity);
  return true;
}

/// The shapes of the fine test of two links' collision checks: the
/// coarsest volumes are tested first (with penetration off), so that well
/// separated links cost one cheap query; false when they are more than
/// `reach` apart (the shapes lie inside their volumes, so volumes closer
/// than that settle nothing). The fine shapes are those at `level`;
/// `penetration` tells whether their query may compute penetration (not
/// with a box engine or bypassed dynamics).
bool fineShapesAfterCoarseTest(OxShape const& top1, OxShape const& top2, OxLinkStateCacheKey const& k1,
                               OxLinkStateCacheKey const& k2, OxCoordinateSystemTransformation const& X_12,
                               unsigned int level, double reach, OxSystemShapeProximityState& proximity,
                               OxShape const*& s1, OxShape const*& s2, bool& penetration) {
  s1 = coarsest(&top1);
  s2 = coarsest(&top2);
  double distance = 1e300;
  if (level < s1->bvhLevel() || level < s2->bvhLevel()) {
    if (provenApart(*s1, *s2, k1, k2, X_12, reach, proximity)) return false;
    if (dispatchDistance(*s1, *s2, k1, k2, X_12, false, proximity, distance) && distance > reach)
      return false;
  }
  s1 = fineShape(s1, level);
  s2 = fineShape(s2, level);
  penetration = !(s1->useAABB() || s2->useAABB() || s1->bypassDynamics() || s2->bypassDynamics());
  return true;
}

/// The shapes that the first query of a collision check measures, at any
/// level: the coarsest volumes. The coarse test measures them when it runs;
/// when it does not, the level reaches both their levels, and the fine
/// shapes are these same volumes.
void firstMeasuredShapes(OxShape const& top1, OxShape const& top2, OxShape const*& first1,
                         OxShape const*& first2) {
  first1 = coarsest(&top1);
  first2 = coarsest(&top2);
}

/// The placement of b's primary frame in a's, each link placed by its own
/// manipulator's active state. The inverse and the product as plain values,
/// the transformation's own operations term for term: only the result is
/// built as a transformation.
OxCoordinateSystemTransformation relativePlacement(OxManipulatorLink const& a, OxManipulatorLink const& b,
                                                   OxManipulatorActiveState& stateA,
                                                   OxManipulatorActiveState& stateB) {
  OxContactTwist::Pose X_ab = OxContactTwist::inverseOf(
      a.OxManipulatorLink::primaryFrameInSystem(stateA.OxManipulatorActiveState::activePositionState()));
  X_ab *= b.OxManipulatorLink::primaryFrameInSystem(stateB.OxManipulatorActiveState::activePositionState());
  OxCoordinateSystemTransformation placement(X_ab.translation(), X_ab.orientation());
  placement.setMode(X_ab.mode());
  return placement;
}

/// The manipulator key made a link key of the link.
OxLinkStateCacheKey linkKey(OxManipulatorStateCacheKey const& key, OxManipulatorLink const& link) {
  OxLinkStateCacheKey k(key);
  k.setLinkID(link.linkIndex());
  return k;
}

OxManipulatorActiveState* activeStateOf(OxSystemActiveState& state, unsigned int manipulator) {
  auto& states = state.OxSystemActiveState::manipulatorActiveStateVector();
  return manipulator < states.OxXmlVectorType<OxManipulatorActiveState>::size() ? &states[manipulator]
                                                                                : nullptr;
}

}  // namespace

void OxManipulatorLink::axisAlignedBoundingBoxInSystem(OxManipulatorActivePositionState& state,
                                                       OxAxisAlignedBoundingBox& box) const {
  // Qualified calls: no class derives from the box, the capsule or its
  // axis, no link class overrides these accessors, and this runs for every
  // link at every state.
  OxShape const* shape = OxManipulatorLink::shapeContainer().topElement();
  if (!shape) return;
  OxCapsule const* capsule = shape->capsuleBoundingVolume();
  if (!capsule) return;
  OxCoordinateSystemTransformation const& X_SP = OxManipulatorLink::primaryFrameInSystem(state);
  OxLineSegment const& axis = capsule->OxCapsule::lineSegment();
  OxVector const a = X_SP * axis.OxLineSegment::endpoint0();
  OxVector const b = X_SP * axis.OxLineSegment::endpoint1();
  double const r = capsule->OxCapsule::radius();
  box.OxAxisAlignedBoundingBox::setXMin(std::min(a.x, b.x) - r);
  box.OxAxisAlignedBoundingBox::setXMax(std::max(a.x, b.x) + r);
  box.OxAxisAlignedBoundingBox::setYMin(std::min(a.y, b.y) - r);
  box.OxAxisAlignedBoundingBox::setYMax(std::max(a.y, b.y) + r);
  box.OxAxisAlignedBoundingBox::setZMin(std::min(a.z, b.z) - r);
  box.OxAxisAlignedBoundingBox::setZMax(std::max(a.z, b.z) + r);
}

bool OxManipulatorLink::checkIntersect(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                                       OxManipulatorStateCacheKey const& key2,
                                       OxManipulatorSystem const& system, OxSystemActiveState& state,
                                       unsigned int level, double tolerance) const {
  OxLinkStateCacheKey const k1 = linkKey(key1, *this);
  OxLinkStateCacheKey const k2 = linkKey(key2, other);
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
  // Most candidates of the broad phase lie far apart: the bounding balls of
  // the shapes that the first query would measure settle them before the
  // relative placement is built.
  OxCoordinateSystemTransformation const& X_S1 = primaryFrameInSystem(state1->activePositionState());
  OxCoordinateSystemTransformation const& X_S2 = other.primaryFrameInSystem(state2->activePositionState());
  OxShape const* first1 = nullptr;
  OxShape const* first2 = nullptr;
  firstMeasuredShapes(*top1, *top2, first1, first2);
  if (OxSeparationBound::ballsApartBeyond(*first1, *first2, X_S1, X_S2, tolerance)) {
    markApart(*first1, *first2, k1, k2, proximity);
    return false;
  }
  OxCoordinateSystemTransformation const X_12 = X_S1.inverse() * X_S2;

  OxShape const* s1 = nullptr;
  OxShape const* s2 = nullptr;
  bool penetration = true;
  if (!fineShapesAfterCoarseTest(*top1, *top2, k1, k2, X_12, level, std::max(tolerance, 0.0), proximity, s1,
                                 s2, penetration))
    return false;
  if (provenApart(*s1, *s2, k1, k2, X_12, tolerance, proximity)) return false;
  double distance = 1e300;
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
  if (!question.shape1() || !question.shape2()) return kNoCandidate;
  OxManipulatorActiveState* state1 = activeStateOf(state, key1.manipID());
  OxManipulatorActiveState* state2 = activeStateOf(state, key2.manipID());
  if (!manipulator() || !other.manipulator() || !state1 || !state2) {
    Ox::Print::instance().write(4,
                                "OxManipulatorLink::distanceAndWitnessPointsTo-->NULL manipulator pointers");
    return OxShape::failedDistance();
  }
  OxCoordinateSystemTransformation const& X_S1 = primaryFrameInSystem(state1->activePositionState());
  OxCoordinateSystemTransformation const& X_S2 = other.primaryFrameInSystem(state2->activePositionState());
  question.setComputeDistance(true);
  question.setXform(X_S1.inverse() * X_S2);
  question.setDistanceQueryPrecision(level);
  OxLinkStateCacheKey const k1 = linkKey(key1, *this);
  OxLinkStateCacheKey const k2 = linkKey(key2, other);
  question.setShape1LinkKey(k1);
  question.setShape2LinkKey(k2);
  if (!OxShape::query(data, state, distanceOnly, nullptr)) {
    Ox::Print::instance().write(4, "OxManipulatorLink::distanceTo-->Error computing distance");
    return OxShape::failedDistance();
  }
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

double OxManipulatorLink::distanceTo(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                                     OxManipulatorStateCacheKey const& key2,
                                     OxManipulatorSystem const& system, OxManipulatorActiveState& state1,
                                     OxManipulatorActiveState& state2, OxSystemShapeProximityState& proximity,
                                     unsigned int const& level) const {
  OxVector witness1;
  OxVector witness2;
  return distanceAndWitnessPointsTo(other, key1, key2, system, state1, state2, proximity, level, true,
                                    witness1, witness2);
}

double OxManipulatorLink::distanceAndWitnessPointsTo(
    OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
    OxManipulatorStateCacheKey const& key2, OxManipulatorSystem const& system,
    OxManipulatorActiveState& state1, OxManipulatorActiveState& state2,
    OxSystemShapeProximityState& proximity, unsigned int const& level, bool distanceOnly, OxVector& witness1,
    OxVector& witness2) const {
  OxLinkStateCacheKey const k1 = linkKey(key1, *this);
  OxLinkStateCacheKey const k2 = linkKey(key2, other);
  if (!proximity.isInitialized()) proximity.resizeDatabaseToSystem(system);
  OxShape const* top1 = shapeContainer().topElement();
  OxShape const* top2 = other.shapeContainer().topElement();
  if (!top1 || !top2) return kNoCandidate;
  OxCoordinateSystemTransformation const& X_S1 = primaryFrameInSystem(state1.activePositionState());
  OxCoordinateSystemTransformation const& X_S2 = other.primaryFrameInSystem(state2.activePositionState());
  OxCoordinateSystemTransformation const X_12 = X_S1.inverse() * X_S2;
  OxShape const* s1 = shapeAtLevel(top1, level);
  OxShape const* s2 = shapeAtLevel(top2, level);
  double distance = OxShape::failedDistance();
  OxVector w1 = witness1;
  OxVector w2 = witness2;
  bool const ok = s1->type() < s2->type()
                      ? s2->distanceAndWitnessPointsQuery(*s1, k2, k1, X_12.inverse(), true, proximity,
                                                          distanceOnly, distance, w2, w1, nullptr, nullptr)
                      : s1->distanceAndWitnessPointsQuery(*s2, k1, k2, X_12, true, proximity, distanceOnly,
                                                          distance, w1, w2, nullptr, nullptr);
  if (!ok) {
    Ox::Print::instance().write(4, "OxManipulatorLink::distanceTo-->Error computing distance");
    return OxShape::failedDistance();
  }
  if (!distanceOnly) {
    witness1 = X_S1 * w1;
    witness2 = X_S2 * w2;
  }
  return distance;
}

bool OxManipulatorLink::checkIntersect(OxManipulatorLink const& other, OxManipulatorStateCacheKey const& key1,
                                       OxManipulatorStateCacheKey const& key2,
                                       OxManipulatorSystem const& system, OxSystemActiveState& state,
                                       unsigned int level, double,
                                       OxXmlVectorType<OxCollisionDescriptor>& descriptors,
                                       unsigned int& count) const {
  descriptors.clear();
  // Emptied, not reallocated; one per thread, since the links of copies
  // that share a list are checked from several threads.
  thread_local OxShape::ShapeKeyPairList contactPairs;
  thread_local std::vector<bool> contactPairFlags;
  contactPairs.clear();
  contactPairFlags.clear();
  count = 0;
  OxLinkStateCacheKey const k1 = linkKey(key1, *this);
  OxLinkStateCacheKey const k2 = linkKey(key2, other);
  OxSystemShapeProximityState& proximity = state.shapeProximityState();
  if (!proximity.isInitialized()) proximity.resizeDatabaseToSystem(system);
  // Qualified calls: no link class overrides these accessors.
  OxIndividualManipulator const* manipulator1 = OxManipulatorLink::manipulator();
  OxIndividualManipulator const* manipulator2 = other.OxManipulatorLink::manipulator();
  if (!manipulator1 || !manipulator2) {
    Ox::Print::instance().write(4, "OxManipulatorLink::checkIntersect-->Invalid Link Manipulator Pointer");
    return false;
  }
  OxManipulatorActiveState* state1 = activeStateOf(state, manipulator1->manipulatorIndex());
  OxManipulatorActiveState* state2 = activeStateOf(state, manipulator2->manipulatorIndex());
  if (!state1 || !state2) {
    Ox::Print::instance().write(4, "OxManipulatorLink::checkIntersect-->Invalid Link Manipulator Pointer");
    return false;
  }
  OxShape const* top1 = OxManipulatorLink::shapeContainer().topElement();
  OxShape const* top2 = other.OxManipulatorLink::shapeContainer().topElement();
  if (!top1 || !top2) return false;
  OxCoordinateSystemTransformation const X_12 = relativePlacement(*this, other, *state1, *state2);
  OxShape const* s1 = nullptr;
  OxShape const* s2 = nullptr;
  bool penetration = true;
  if (!fineShapesAfterCoarseTest(*top1, *top2, k1, k2, X_12, level, 0.0, proximity, s1, s2, penetration))
    return false;
  double distance = 0.0;
  if (!dispatchDistance(*s1, *s2, k1, k2, X_12, penetration, proximity, distance, &contactPairs,
                        &contactPairFlags))
    return false;
  if (contactPairs.empty()) return false;

  bool const aabb = top1->useAABB() || top2->useAABB();
  for (auto const& pair : contactPairs) {
    // The pair's order is told by its keys: the first names this link's
    // shape or the other's, whichever shape computed.
    bool const mine = pair.first.manipID() == k1.manipID() && pair.first.linkID() == k1.linkID();
    // Contact data are stored for the pair in the order the dispatch used,
    // so that the record read back is the one written.
    // One search of the database serves the store, the validity test and
    // the descriptor: the record stays where it is meanwhile.
    OxShapeProximityData* const data = proximity.getProximityData(pair.first, pair.second);
    if (mine) {
      storeCollisionInformation(*this, &other, data, *state1, *state2, proximity);
    } else {
      storeCollisionInformation(other, this, data, *state2, *state1, proximity);
    }
    if (!data || data->updateTime() != proximity.updateTime()) {
      Ox::Print::instance().write(4, "OxManipulatorLink::checkIntersect-->cache data invalid");
      continue;
    }
    // The descriptor names the links in the record's order, link 1 the one
    // whose shape is the record's first object: the normal, the contact
    // points, the penetration rings and the velocities of the record all go
    // from that object to the other, and the contact model reads them so.
    // Naming this link first for a record the dispatch stored the other way
    // round (a sphere or capsule against a box) would turn the normal and
    // push the bodies into each other.
    OxManipulatorLink const* first = mine ? this : &other;
    OxManipulatorLink const* second = mine ? &other : this;
    OxShapeStateCacheKey const& firstKey = pair.first;
    OxShapeStateCacheKey const& secondKey = pair.second;
    OxCollisionDescriptor descriptor;
    descriptor.setLink1Pointer(first);
    descriptor.setLink2Pointer(second);
    descriptor.setSeparationDistance(data->distance());
    descriptor.setContactPointRel1(data->collisionPointPrimaryObject1());
    descriptor.setContactPointRel2(data->collisionPointPrimaryObject2());
    descriptor.setCollisionNormal(data->lineOfAction());
    if (firstKey.linkID() == first->linkIndex()) {
      if (OxShape const* shape = first->shapeByIndex(firstKey.shapeID())) {
        descriptor.setShapeOneID(firstKey.shapeID());
        descriptor.setClosestPointIndex1(aabb ? shape->nearPointID(*data) : shape->supportPointID());
      }
    }
    if (secondKey.linkID() == second->linkIndex()) {
      if (OxShape const* shape = second->shapeByIndex(secondKey.shapeID())) {
        descriptor.setShapeTwoID(secondKey.shapeID());
        descriptor.setClosestPointIndex2(aabb ? shape->nearPointID(*data) : shape->supportPointID());
      }
    }
    descriptors.pushBack(descriptor);
    ++count;
  }
  return count > 0;
}

void OxManipulatorLink::computeAndStoreCollisionInformation(OxManipulatorLink const* other,
                                                            OxShapeStateCacheKey const& k1,
                                                            OxShapeStateCacheKey const& k2,
                                                            OxManipulatorActiveState& state1,
                                                            OxManipulatorActiveState& state2,
                                                            OxSystemShapeProximityState& proximity) const {
  storeCollisionInformation(*this, other, proximity.getProximityData(k1, k2), state1, state2, proximity);
}

void OxManipulatorLink::axisAlignedBoundingBoxVectorInSystem(OxManipulatorActivePositionState& state,
                                                             OxXmlVectorType<OxAxisAlignedBoundingBox>& boxes,
                                                             std::vector<unsigned int>& shapeIndices) const {
  OxShape const* shape = shapeContainer().topElement();
  if (!shape) return;
  OxXmlVectorType<OxCapsule> capsules;
  std::vector<unsigned int> ids;
  shape->capsuleBoundingVolumeVectorInPrimary(capsules, ids);
  OxCoordinateSystemTransformation const& X_SP = primaryFrameInSystem(state);
  for (unsigned int i = 0; i < capsules.size(); ++i) {
    OxCapsule capsule = capsules[i];
    capsule.transformBy(X_SP);
    OxAxisAlignedBoundingBox box;
    box.resize(capsule);
    boxes.pushBack(box);
    shapeIndices.push_back(i < ids.size() ? ids[i] : 0u);
  }
}

void OxManipulatorLink::subTreeAxisAlignedBoundingBoxInSystem(OxManipulatorActivePositionState& state,
                                                              OxAxisAlignedBoundingBox& box) const {
  OxAxisAlignedBoundingBox merged;
  axisAlignedBoundingBoxInSystem(state, merged);
  for (OxManipulatorLink const& child : childLinks().vectorContainer()) {
    OxAxisAlignedBoundingBox childBox;
    child.axisAlignedBoundingBoxInSystem(state, childBox);
    merged.expandSelfToInclude(childBox);
  }
  box = merged;
}

bool linksSettledApart(OxManipulatorLink const& link1, OxManipulatorLink const& link2,
                       OxManipulatorStateCacheKey const& key1, OxManipulatorStateCacheKey const& key2,
                       OxSystemActiveState& state, unsigned int /*level: the first shapes do not depend on it*/,
                       double tolerance) {
  // Qualified calls: this runs for every candidate pair at every step, the
  // states are held by value and no link class overrides these accessors.
  OxSystemShapeProximityState const& proximity = state.OxSystemActiveState::shapeProximityState();
  auto& states = state.OxSystemActiveState::manipulatorActiveStateVector();
  unsigned int const m1 = key1.manipID();
  unsigned int const m2 = key2.manipID();
  unsigned int const count = states.OxXmlVectorType<OxManipulatorActiveState>::size();
  // Whatever would make the check report or size something is left to it.
  if (!proximity.OxSystemShapeProximityState::isInitialized() || !link1.OxManipulatorLink::manipulator() ||
      !link2.OxManipulatorLink::manipulator() || m1 >= count || m2 >= count)
    return false;
  OxShape const* top1 = link1.OxManipulatorLink::shapeContainer().topElement();
  OxShape const* top2 = link2.OxManipulatorLink::shapeContainer().topElement();
  if (!top1 || !top2) return false;
  OxShape const* first1 = nullptr;
  OxShape const* first2 = nullptr;
  firstMeasuredShapes(*top1, *top2, first1, first2);
  OxManipulatorActivePositionState& position1 = states[m1].OxManipulatorActiveState::activePositionState();
  OxManipulatorActivePositionState& position2 = states[m2].OxManipulatorActiveState::activePositionState();
  if (!OxSeparationBound::ballsApartBeyond(
          *first1, *first2, link1.OxManipulatorLink::primaryFrameInSystem(position1),
          link2.OxManipulatorLink::primaryFrameInSystem(position2), tolerance))
    return false;
  OxShapeStateCacheKey k1(linkKey(key1, link1));
  k1.setShapeID(first1->proximityDatabaseIndex());
  OxShapeStateCacheKey k2(linkKey(key2, link2));
  k2.setShapeID(first2->proximityDatabaseIndex());
  return !proximity.OxSystemShapeProximityState::collisionOccured(k1, k2);
}
