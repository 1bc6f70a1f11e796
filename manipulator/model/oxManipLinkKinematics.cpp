// The link tree's kinematics recursions: frames, velocities, accelerations
// and momenta of each link, filled lazily into the manipulator's active
// state from the parent's (or the children's) entries.

#include <cstdint>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxScalarCode.h"
#include "manipulator/state/oxManipActiveState.h"

using OxManipLinkDetail::jointValue;
using OxManipLinkDetail::kBaseIndex;
using State = OxManipulatorActiveState;
using Link = OxManipulatorLink;

namespace {

OxCoordinateSystemTransformation const theDummyTransformation;
OxGeneralMotion const theDummyMotion;

/// dh = parent * joint and primary = dh * placement. Past the base, the
/// link's frames, joint transforms and placements are general: those products
/// are written out here, with the arithmetic of the member product but
/// without its call and mode switch, and the primary frame is formed from the
/// DH frame's values still in registers rather than read back from the store
/// just made (which the processor could not forward to the wider loads).
OX_SCALAR_CODE void composeFrames(OxCoordinateSystemTransformation const& parent,
                                  OxCoordinateSystemTransformation const& joint,
                                  OxCoordinateSystemTransformation const& placement,
                                  OxCoordinateSystemTransformation& dh,
                                  OxCoordinateSystemTransformation& primary) {
  using Csx = OxCoordinateSystemTransformation;
  if (parent.mode() != Csx::General || joint.mode() != Csx::General) {
    dh = parent;
    dh *= joint;
    primary = dh;
    primary *= placement;
    return;
  }
  OxOrientation const& rp = parent.orientation();
  OxVector const t = parent.translation() + rp * joint.translation();
  OxOrientation const r = rp * joint.orientation();
  dh = Csx(t, r);
  std::uint32_t const placementMode = placement.mode();
  if (placementMode == Csx::General) {
    primary = Csx(t + r * placement.translation(), r * placement.orientation());
  } else if (placementMode >= Csx::Identity) {
    // A trusted identity placement leaves the product at dh: the same
    // values, stored from registers without reading dh back.
    primary = Csx(t, r);
  } else {
    primary = dh;
    primary *= placement;
  }
}

/// Fills entry i of the state with the link's frames, from its parent's DH
/// frame. Kept out of line so that the common call, on a frame already
/// stored, saves no registers.
__attribute__((noinline)) void storeFrames(OxManipulatorLink const* parent,
                                           OxLinkKinematicsContainer const& kinematics,
                                           OxManipulatorActivePositionState& state, std::uint32_t i) {
  OxCoordinateSystemTransformation const& parentFrame =
      parent ? parent->dhFrameInSystem(state) : theDummyTransformation;
  // The joint transform is kept beside the frames so that the motion
  // recursions that follow do not evaluate the joint again.
  OxCoordinateSystemTransformation const& joint = OxManipLinkDetail::jointTransform(kinematics, state, i);
  OxLinkPositionState& target = state.linkPositionStateToSet(i);
  // The placement read from the container's element, as the container's own
  // primaryFrame (a call out of line) would.
  OxLinkKinematics const* element = kinematics.OxLinkKinematicsContainer::topElement();
  composeFrames(parentFrame, joint, element ? element->primaryFrame() : kinematics.primaryFrame(),
                target.dhFrameToSet(), target.primaryFrameToSet());
  target.OxLinkPositionState::setLocationInSystemValid(true);
}

/// Fills entry i of the velocity state with the link's DH-frame velocity in
/// DH axes, from its parent's. Kept out of line, as storeFrames is, so that
/// the common call, a child asking for its parent's stored velocity, saves
/// no registers.
__attribute__((noinline)) OX_SCALAR_CODE void storeVelocityInLocal(
    OxManipulatorLink const* parentLink, OxLinkKinematicsContainer const& kinematics,
    OxManipulatorActiveState& state, OxManipulatorActiveVelocityState& velocity,
    OxManipulatorActivePositionState& position, std::uint32_t i) {
  OxGeneralMotion const& parent = parentLink ? parentLink->dhFrameVelocityInLocal(state) : theDummyMotion;
  double const q = jointValue(
      position.OxManipulatorActivePositionState::positionState().OxPositionState::jointPositions(), i);
  double const qd = jointValue(
      velocity.OxManipulatorActiveVelocityState::velocityState().OxVelocityState::jointVelocities(), i);
  // The joint's velocity is asked for before the parent's is carried across:
  // its storage is the element's own, which the joint transform leaves
  // alone, and no values are live in registers across the call. The
  // container's element is called straight: the container's own
  // calculateVelocity, a call out of line, does no more than this.
  OxLinkKinematics const* element = kinematics.OxLinkKinematicsContainer::topElement();
  OxGeneralMotion const& joint =
      element ? element->calculateVelocity(q, qd) : kinematics.calculateVelocity(q, qd);
  OxManipLinkDetail::ChildFrameMap const map(OxManipLinkDetail::jointTransform(kinematics, position, i));
  OxVector linear;
  OxVector angular;
  map.apply(parent, linear, angular);
  OxGeneralMotion& v = velocity.entry(i).dhLocalToSet();
  v.linear() = linear + joint.linear();
  v.angular() = angular + joint.angular();
}

void reportStateSize(char const* operation, std::uint32_t i) {
  Ox::Print::instance().write(
      4, "OxManipulatorLink::%s(): link index %d not in the range of the active state.\n", operation,
      static_cast<int>(i));
  Ox::Print::instance().write(4, "This can be caused by the system and state not having the same size.\n");
}

}  // namespace

OxCoordinateSystemTransformation const& OxManipulatorLink::dhFrameInSystem(
    OxManipulatorActivePositionState& state) const {
  // The state's parts are read through qualified calls: no class derives
  // from them, and this runs for every link at every step.
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActivePositionState::LinkStateVector const& entries =
      state.OxManipulatorActivePositionState::linkPositionStates();
  if (i >= entries.OxXmlVectorType<OxLinkPositionState>::size()) {
    Ox::Print::instance().write(4, "OxManipulatorLink::dhFrameInSystem(): index out of range.\n");
    return theDummyTransformation;
  }
  OxLinkPositionState& target = state.linkPositionStateToSet(i);
  if (!target.OxLinkPositionState::locationInSystemValid())
    storeFrames(m_parentLink, m_linkKinematicsContainer, state, i);
  return target.dhFrameToSet();
}

OxCoordinateSystemTransformation const& OxManipulatorLink::primaryFrameInSystem(
    OxManipulatorActivePositionState& state) const {
  // Qualified calls, the entries looked up once: no class derives from the
  // states, and this runs for every link and candidate pair at every step.
  std::uint32_t const i = m_linkIndex;
  if (i == kBaseIndex) {
    OxLinkPositionState const& base = state.OxManipulatorActivePositionState::basePositionState();
    if (!base.OxLinkPositionState::locationInSystemValid()) dhFrameInSystem(state);
    return base.OxLinkPositionState::primaryFrame();
  }
  OxManipulatorActivePositionState::LinkStateVector const& entries =
      state.OxManipulatorActivePositionState::linkPositionStates();
  unsigned int const count = entries.OxXmlVectorType<OxLinkPositionState>::size();
  if (i >= count) {
    Ox::Print::instance().write(4, "OxManipulatorLink::primaryFrameInSystem(): index %d out of range %d.\n",
                                static_cast<int>(i), static_cast<int>(count));
    return theDummyTransformation;
  }
  OxLinkPositionState const& entry = entries[i];
  if (!entry.OxLinkPositionState::locationInSystemValid()) dhFrameInSystem(state);
  return entry.OxLinkPositionState::primaryFrame();
}

OX_SCALAR_CODE OxGeneralMotion const& OxManipulatorLink::dhFrameVelocityInLocal(
    OxManipulatorActiveState& state) const {
  // The range tests also catch entries only counted, which their failure
  // path builds.
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  OxManipulatorActivePositionState& position = state.OxManipulatorActiveState::activePositionState();
  if (i >= velocity.OxManipulatorActiveVelocityState::linkVelocityStates()
               .OxXmlVectorType<OxLinkVelocityState>::size() ||
      i >= position.OxManipulatorActivePositionState::linkPositionStates()
               .OxXmlVectorType<OxLinkPositionState>::size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesVelocityEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& { return l.dhFrameVelocityInLocal(s); },
        [](std::uint32_t k) -> OxGeneralMotion const& {
          reportStateSize("dhFrameVelocityInLocal", k);
          return theDummyMotion;
        });
  OxLinkVelocityState& entry = velocity.entry(i);
  if (!entry.OxLinkMotionState::localDhValid())
    storeVelocityInLocal(m_parentLink, m_linkKinematicsContainer, state, velocity, position, i);
  return entry.OxLinkVelocityState::dhFrameVelocityInLocal();
}

OX_SCALAR_CODE OxGeneralMotion const& OxManipulatorLink::dhFrameVelocityInSystem(
    OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  if (i >= velocity.OxManipulatorActiveVelocityState::linkVelocityStates()
               .OxXmlVectorType<OxLinkVelocityState>::size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesVelocityEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& { return l.dhFrameVelocityInSystem(s); },
        [](std::uint32_t) -> OxGeneralMotion const& {
          Ox::Print::instance().write(4,
                                      "OxManipulatorLink::dhFrameVelocityInSystem(): index out of range.\n");
          return theDummyMotion;
        });
  OxLinkVelocityState& entry = velocity.entry(i);
  if (!entry.OxLinkMotionState::systemDhValid()) {
    // Rotated straight from the local motion: no copy of it to turn in place.
    OxOrientation const& r =
        dhFrameInSystem(state.OxManipulatorActiveState::activePositionState()).orientation();
    OxGeneralMotion const& local = dhFrameVelocityInLocal(state);
    entry.OxLinkVelocityState::setDhFrameVelocityInSystem(
        OxGeneralMotion(r * local.linear(), r * local.angular()));
  }
  return entry.OxLinkVelocityState::dhFrameVelocityInSystem();
}

OxGeneralMotion const& OxManipulatorLink::primaryFrameVelocityInSystem(
    OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  if (i >= velocity.linkVelocityStates().size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesVelocityEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& { return l.primaryFrameVelocityInSystem(s); },
        [&velocity](std::uint32_t k) -> OxGeneralMotion const& {
          Ox::Print::instance().write(
              4, "OxManipulatorLink::primaryFrameVelocityInSystem(): index %d  out of range %d.\n",
              static_cast<int>(k), static_cast<int>(velocity.linkVelocityStates().size()));
          return theDummyMotion;
        });
  OxLinkVelocityState const& entry = velocity.linkVelocityStates()[i];
  if (!entry.systemPrimaryValid()) {
    OxGeneralMotion v = dhFrameVelocityInLocal(state);
    v.transformBy(m_linkKinematicsContainer.primaryFrameInverse());
    v.transformBy(primaryFrameInSystem(state.activePositionState()).orientation());
    velocity.setLinkPrimaryVelocityInSystem(i, v);
  }
  return entry.primaryFrameVelocityInSystem();
}

OX_SCALAR_CODE OxGeneralMotion const& OxManipulatorLink::dhFrameAccelerationInLocal(
    OxManipulatorActiveState& state) const {
  // Qualified calls, as in the velocity recursion: this runs for every link
  // at every dynamics step.
  std::uint32_t const i = m_linkIndex;
  // Read through the const part: taking the writable one marks the
  // accelerations as filling, which only a miss below does. The range tests
  // also catch entries only counted, which the state builds on that path.
  OxManipulatorActiveAccelerationState const& acceleration =
      static_cast<OxManipulatorActiveState const&>(state).linkTreeAcceleration();
  OxManipulatorActivePositionState& position = state.OxManipulatorActiveState::activePositionState();
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  OxManipulatorActiveAccelerationState::LinkStateVector const& entries =
      acceleration.OxManipulatorActiveAccelerationState::linkAccelerationStates();
  if (i >= entries.OxXmlVectorType<OxLinkAccelerationState>::size() ||
      i >= position.OxManipulatorActivePositionState::linkPositionStates()
               .OxXmlVectorType<OxLinkPositionState>::size() ||
      i >= velocity.OxManipulatorActiveVelocityState::linkVelocityStates()
               .OxXmlVectorType<OxLinkVelocityState>::size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i,
        [](State const& s, std::uint32_t k) {
          // Both parts' entries, if either is only counted.
          bool const accelerations = s.reachesAccelerationEntry(k);
          return s.reachesVelocityEntry(k) || accelerations;
        },
        [](Link const& l, State& s) -> OxGeneralMotion const& { return l.dhFrameAccelerationInLocal(s); },
        [](std::uint32_t) -> OxGeneralMotion const& {
          Ox::Print::instance().write(
              4, "OxManipulatorLink::dhFrameAccelerationInLocal(): index out of range.\n");
          return theDummyMotion;
        });
  OxLinkAccelerationState const& entry = entries[i];
  if (!entry.OxLinkMotionState::localDhValid()) {
    double const q = jointValue(
        position.OxManipulatorActivePositionState::positionState().OxPositionState::jointPositions(), i);
    double const qd = jointValue(
        velocity.OxManipulatorActiveVelocityState::velocityState().OxVelocityState::jointVelocities(), i);
    double const qdd = jointValue(acceleration.OxManipulatorActiveAccelerationState::accelerationState()
                                      .OxAccelerationState::jointAccelerations(),
                                  i);
    // The parent's acceleration first: it fills the parent's velocity too.
    OxGeneralMotion const& pa =
        m_parentLink ? m_parentLink->dhFrameAccelerationInLocal(state) : theDummyMotion;
    OxGeneralMotion const& pv = m_parentLink ? m_parentLink->dhFrameVelocityInLocal(state) : theDummyMotion;
    OxManipLinkDetail::ChildFrameMap const map(
        OxManipLinkDetail::jointTransform(m_linkKinematicsContainer, position, i));
    OxVector const& t = map.offset();
    OxVector vLinear;
    OxVector w;
    map.apply(pv, vLinear, w);
    OxVector aLinear;
    OxVector aAngular;
    map.apply(pa, aLinear, aAngular);
    OxGeneralMotion const& jv = m_linkKinematicsContainer.calculateVelocity(q, qd);
    OxVector const jointLinear = jv.linear();
    OxVector const jointAngular = jv.angular();
    // This link's velocity comes out of the same parent motion: stored here,
    // the velocity recursion does not transform it again.
    OxLinkVelocityState& velocityEntry = velocity.entry(i);
    if (!velocityEntry.OxLinkMotionState::localDhValid()) {
      OxGeneralMotion& v = velocityEntry.dhLocalToSet();
      v.linear() = vLinear + jointLinear;
      v.angular() = w + jointAngular;
    }
    OxGeneralMotion const& ja = m_linkKinematicsContainer.calculateAcceleration(q, qd, qdd);
    OxGeneralMotion& result = state.linkTreeAccelerationToSet().entry(i).dhLocalToSet();
    result.linear() = aLinear - w.cross(w.cross(t)) + 2.0 * w.cross(jointLinear) + ja.linear();
    result.angular() = aAngular + w.cross(jointAngular) + ja.angular();
  }
  return entry.OxLinkAccelerationState::dhFrameAccelerationInLocal();
}

// The operations below read the DH-frame motions through the virtual
// operations, so they serve the base entry (-2) as they serve a link.

OxGeneralMotion const& OxManipulatorLink::comVelocityInLocal(OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  if (i != kBaseIndex && i >= velocity.linkVelocityStates().size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesVelocityEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& { return l.comVelocityInLocal(s); },
        [](std::uint32_t k) -> OxGeneralMotion const& {
          reportStateSize("comVelocityInLocal", k);
          return theDummyMotion;
        });
  OxLinkVelocityState const& entry = velocity.entry(i);
  if (!entry.localComValid()) {
    OxVector c;
    massPropertiesInDHFrame().getCenterOfMass(c);
    OxGeneralMotion v = dhFrameVelocityInLocal(state);
    v.transformBy(-c);
    velocity.setLinkComVelocityInLocal(i, v);
  }
  return entry.comVelocityInLocal();
}

OxGeneralMotion const& OxManipulatorLink::comAccelerationInLocal(OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveAccelerationState const& acceleration =
      static_cast<OxManipulatorActiveState const&>(state).linkTreeAcceleration();
  if (i != kBaseIndex && i >= acceleration.size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesAccelerationEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& { return l.comAccelerationInLocal(s); },
        [](std::uint32_t k) -> OxGeneralMotion const& {
          reportStateSize("comAccelerationInLocal", k);
          return theDummyMotion;
        });
  OxLinkAccelerationState const& entry = acceleration.entry(i);
  if (!entry.localComValid()) {
    OxVector c;
    massPropertiesInDHFrame().getCenterOfMass(c);
    OxVector const w = dhFrameVelocityInLocal(state).angular();
    OxGeneralMotion a = dhFrameAccelerationInLocal(state);
    a.linear() += a.angular().cross(c) + w.cross(w.cross(c));
    state.linkTreeAccelerationToSet().setLinkComAccelerationInLocal(i, a);
  }
  return entry.comAccelerationInLocal();
}

OxGeneralMotion const& OxManipulatorLink::spatialMomentumInLocal(OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  if (i != kBaseIndex && i >= velocity.linkVelocityStates().size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesVelocityEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& { return l.spatialMomentumInLocal(s); },
        [](std::uint32_t k) -> OxGeneralMotion const& {
          Ox::Print::instance().write(
              4, "OxManipulatorLink::spatialMomentumInLocal(): index (%d) out of range.\n",
              static_cast<int>(k));
          return theDummyMotion;
        });
  OxLinkVelocityState const& entry = velocity.entry(i);
  if (!entry.localMomentumValid()) {
    OxRigidBodyMassProperties const& m = massPropertiesInDHFrame();
    OxVector c;
    m.getCenterOfMass(c);
    OxRigidBodyMassProperties mc(m);
    mc.transformBy(-c);
    OxGeneralMotion const& u = comVelocityInLocal(state);
    OxGeneralMotion h;
    h.linear() = u.linear() * static_cast<double>(m.mass());
    h.angular() = mc.secondMoment() * u.angular();
    velocity.setLinkMomentumInLocal(i, h);
  }
  return entry.momentumInLocal();
}

OxGeneralMotion const& OxManipulatorLink::compositeSpatialMomentumInLocal(
    OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveVelocityState& velocity = state.linkTreeVelocity();
  if (i != kBaseIndex && i >= velocity.linkVelocityStates().size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesVelocityEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& {
          return l.compositeSpatialMomentumInLocal(s);
        },
        [](std::uint32_t k) -> OxGeneralMotion const& {
          Ox::Print::instance().write(
              4, "OxManipulatorLink::compositeSpatialMomentumInLocal(): index (%d) out of range.\n",
              static_cast<int>(k));
          return theDummyMotion;
        });
  OxLinkVelocityState const& entry = velocity.entry(i);
  if (!entry.compositeMomentumValid()) {
    OxGeneralMotion h = spatialMomentumInLocal(state);
    OxPositionState::JointVector const& q = state.positionState().jointPositions();
    LinkVector const& children = childLinks();
    for (unsigned int k = 0; k < children.size(); ++k) {
      OxManipulatorLink const& child = children[k];
      OxGeneralMotion hk = child.compositeSpatialMomentumInLocal(state);
      // Rotated only: the angular parts keep their own reference points.
      hk.transformBy(
          child.linkKinematicsContainer().calculateTransform(jointValue(q, child.linkIndex())).orientation());
      h += hk;
    }
    velocity.setLinkCompositeMomentumInLocal(i, h);
  }
  return entry.compositeMomentumInLocal();
}

OxGeneralMotion const& OxManipulatorLink::spatialMomentumRateInLocal(OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveAccelerationState const& acceleration =
      static_cast<OxManipulatorActiveState const&>(state).linkTreeAcceleration();
  if (i != kBaseIndex && i >= acceleration.size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesAccelerationEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& { return l.spatialMomentumRateInLocal(s); },
        [](std::uint32_t k) -> OxGeneralMotion const& {
          Ox::Print::instance().write(
              4, "OxManipulatorLink::spatialMomentumRateInLocal(): index (%d) out of range.\n",
              static_cast<int>(k));
          return theDummyMotion;
        });
  OxLinkAccelerationState const& entry = acceleration.entry(i);
  if (!entry.localMomentumRateValid()) {
    OxRigidBodyMassProperties const& m = massPropertiesInDHFrame();
    OxVector c;
    m.getCenterOfMass(c);
    OxRigidBodyMassProperties mc(m);
    mc.transformBy(-c);
    OxVector const w = comVelocityInLocal(state).angular();
    OxGeneralMotion const& a = comAccelerationInLocal(state);
    OxSecondMoment const& inertia = mc.secondMoment();
    OxGeneralMotion rate;
    rate.linear() = a.linear() * static_cast<double>(m.mass());
    rate.angular() = inertia * a.angular() - (inertia * w).cross(w);
    state.linkTreeAccelerationToSet().setLinkMomentumRateInLocal(i, rate);
  }
  return entry.momentumRateInLocal();
}

OxGeneralMotion const& OxManipulatorLink::compositeSpatialMomentumRateInLocal(
    OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveAccelerationState const& acceleration =
      static_cast<OxManipulatorActiveState const&>(state).linkTreeAcceleration();
  if (i != kBaseIndex && i >= acceleration.size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesAccelerationEntry(k); },
        [](Link const& l, State& s) -> OxGeneralMotion const& {
          return l.compositeSpatialMomentumRateInLocal(s);
        },
        [](std::uint32_t k) -> OxGeneralMotion const& {
          Ox::Print::instance().write(
              4, "OxManipulatorLink::compositeSpatialMomentumRateInLocal(): index (%d) out of range.\n",
              static_cast<int>(k));
          return theDummyMotion;
        });
  OxLinkAccelerationState const& entry = acceleration.entry(i);
  if (!entry.compositeMomentumRateValid()) {
    OxGeneralMotion rate = spatialMomentumRateInLocal(state);
    OxPositionState::JointVector const& q = state.positionState().jointPositions();
    LinkVector const& children = childLinks();
    for (unsigned int k = 0; k < children.size(); ++k) {
      OxManipulatorLink const& child = children[k];
      OxGeneralMotion rk = child.compositeSpatialMomentumRateInLocal(state);
      rk.transformBy(
          child.linkKinematicsContainer().calculateTransform(jointValue(q, child.linkIndex())).orientation());
      rate += rk;
    }
    state.linkTreeAccelerationToSet().setLinkCompositeMomentumRateInLocal(i, rate);
  }
  return entry.compositeMomentumRateInLocal();
}

bool OxManipulatorLink::computeMomentFromLinearAcceleration(OxVector const& point,
                                                            OxManipulatorActiveState& state,
                                                            OxVector& moment) const {
  OxCoordinateSystemTransformation const& x = dhFrameInSystem(state.activePositionState());
  OxVector c;
  massPropertiesInDHFrame().getCenterOfMass(c);
  OxVector const p = x * c;
  OxVector const a = x.orientation() * comAccelerationInLocal(state).linear();
  moment = (p - point).cross(a) * static_cast<double>(massProperties().mass());
  LinkVector const& children = childLinks();
  for (unsigned int k = 0; k < children.size(); ++k) {
    OxVector childMoment;
    children[k].computeMomentFromLinearAcceleration(point, state, childMoment);
    moment += childMoment;
  }
  return true;
}
