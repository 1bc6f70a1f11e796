// The link tree's dynamics recursions: the Newton-Euler force each link
// needs from its parent, composite rigid-body inertias, the joint's spring
// and damper torque and the link's external-force vector.

#include <cstdint>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"

using OxManipLinkDetail::kBaseIndex;
using State = OxManipulatorActiveState;
using Link = OxManipulatorLink;

namespace {

OxGeneralForce const theDummyGeneralForce;
OxRigidBodyMassProperties const theDummyCrbi = OxRigidBodyMassProperties::nullObject();
OxArticulatedBodyDynamics const theDummyArbd;
OxGeneralMotion const theDummyAcceleration;

/// Whether a spring or damper list has no entries; the qualified call reads
/// the count inline.
template <class Vector>
bool isEmpty(Vector const& v) {
  return v.Vector::size() == 0;
}

}  // namespace

OxGeneralForce const& OxManipulatorLink::dhFrameForceInLocal(OxManipulatorExternalForce const& external,
                                                             OxManipulatorActiveState& state) const {
  // Qualified calls: no class derives from the state's parts, and this runs
  // for every link at every dynamics step. The writable force part is taken
  // only on a miss, as it marks the forces as filling. The range tests also
  // catch entries only counted, which their failure paths build.
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveState const& cstate = state;
  OxManipulatorActiveForceState const& forces = cstate.linkTreeForces();
  auto const again = [&external](Link const& l, State& s) -> OxGeneralForce const& {
    return l.dhFrameForceInLocal(external, s);
  };
  if (i != kBaseIndex && i >= forces.OxManipulatorActiveForceState::size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesForceEntry(k); }, again,
        [](std::uint32_t) -> OxGeneralForce const& {
          Ox::Print::instance().write(
              4, "OxManipulatorLink::dhFrameForceInLocal(): force index out of range.\n");
          return theDummyGeneralForce;
        });
  if (i != kBaseIndex && i >= cstate.linkTreeAcceleration().OxManipulatorActiveAccelerationState::size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesAccelerationEntry(k); }, again,
        [](std::uint32_t) -> OxGeneralForce const& {
          Ox::Print::instance().write(4,
                                      "OxManipulatorLink::dhFrameForceInLocal(): acc. index out of range.\n");
          return theDummyGeneralForce;
        });
  OxLinkForceState const& entry = forces.entry(i);
  if (!entry.OxLinkForceState::localDhValid()) {
    OxGeneralMotion const& a = dhFrameAccelerationInLocal(state);
    OxGeneralMotion const& v = dhFrameVelocityInLocal(state);
    OxGeneralForce const& e = external[i];
    // Summed in the entry itself: the children's entries are others, and
    // the entries do not move while they fill.
    OxGeneralForce& f = state.linkTreeForcesToSet().entry(i).dhForceToSet();
    OxManipLinkDetail::setInertialForce(massPropertiesInDHFrame(), v, a, f);
    f -= e;
    OxManipulatorActivePositionState& position = state.OxManipulatorActiveState::activePositionState();
    unsigned int const positions = position.OxManipulatorActivePositionState::linkPositionStates()
                                       .OxXmlVectorType<OxLinkPositionState>::size();
    // The children are held by value, so they are links of this very
    // class: the recursion into them need not go through the table.
    LinkVector const& children = childLinks();
    unsigned int const count = children.OxXmlVectorType<OxManipulatorLink>::size();
    for (unsigned int k = 0; k < count; ++k) {
      OxManipulatorLink const& child = children[k];
      std::uint32_t const ck = child.m_linkIndex;
      OxGeneralForce const& childForce = child.OxManipulatorLink::dhFrameForceInLocal(external, state);
      // A child outside the state has reported and given no force.
      if (ck >= positions) continue;
      OxManipLinkDetail::addTransformed(
          OxManipLinkDetail::jointTransform(child.m_linkKinematicsContainer, position, ck), childForce, f);
    }
  }
  return entry.OxLinkForceState::dhFrameForceInLocal();
}

OxRigidBodyMassProperties const& OxManipulatorLink::crbi(OxManipulatorActiveState& state) const {
  // Qualified calls, as in the force recursion: no class derives from the
  // state's parts, and this runs for every link at every mass-matrix pass.
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveMassState& mass = state.linkTreeMass();
  if (i != kBaseIndex &&
      i >= mass.OxManipulatorActiveMassState::linkMassStates().OxXmlVectorType<OxLinkMassState>::size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesMassEntry(k); },
        [](Link const& l, State& s) -> OxRigidBodyMassProperties const& { return l.crbi(s); },
        [](std::uint32_t k) -> OxRigidBodyMassProperties const& {
          Ox::Print::instance().write(4, "OxManipulatorLink::crbi(): index (%d) out of range.\n",
                                      static_cast<int>(k));
          return theDummyCrbi;
        });
  OxLinkMassState& entry = mass.entry(i);
  if (!entry.OxLinkMassState::crbiValid()) {
    // Built in the entry itself: the children's entries are others, and a
    // temporary per child would cost more than the sums.
    OxRigidBodyMassProperties& inertia = entry.crbiToSet();
    inertia = massPropertiesInDHFrame();
    OxManipulatorActivePositionState& position = state.OxManipulatorActiveState::activePositionState();
    unsigned int const positions = position.OxManipulatorActivePositionState::linkPositionStates()
                                       .OxXmlVectorType<OxLinkPositionState>::size();
    // The children are held by value, so they are links of this very class.
    LinkVector const& children = childLinks();
    unsigned int const count = children.OxXmlVectorType<OxManipulatorLink>::size();
    for (unsigned int k = 0; k < count; ++k) {
      OxManipulatorLink const& child = children[k];
      std::uint32_t const ck = child.m_linkIndex;
      OxRigidBodyMassProperties const& childInertia = child.OxManipulatorLink::crbi(state);
      if (ck >= positions) continue;
      inertia.addTransformed(OxManipLinkDetail::jointTransform(child.m_linkKinematicsContainer, position, ck),
                             childInertia);
    }
    entry.OxLinkMassState::setCrbiValid(true);
  }
  return entry.OxLinkMassState::crbi();
}

double OxManipulatorLink::totalLocalTorque(OxManipulatorActiveState& state) const {
  OxIndividualManipulator const* owner = OxManipulatorLink::manipulator();
  if (owner == nullptr) {
    Ox::Print::instance().write(4, "OxManipulatorLink::totalLocalTorque()->NULL manipulator pointer");
    return 0.0;
  }
  // Most joints have neither springs nor dampers, and this runs for every
  // joint of every inverse-dynamics pass: an empty set's torque is its
  // constant times the empty sum, with no state to read and no label to
  // look up. The members are read directly, as no class derives from the
  // two sets or overrides the link's accessors to them.
  OxSpringProperties const& springs = m_springProperties;
  OxDamperProperties const& dampers = m_damperProperties;
  if (isEmpty(springs.OxSpringProperties::associatedJoints()) &&
      isEmpty(springs.OxSpringProperties::weightingFactors()) &&
      isEmpty(springs.OxSpringProperties::springOffsets()) &&
      isEmpty(dampers.OxDamperProperties::associatedJoints()) &&
      isEmpty(dampers.OxDamperProperties::weightingFactors()))
    return springs.OxSpringProperties::springConstant().value() * 0.0 +
           dampers.OxDamperProperties::damperConstant().value() * 0.0;
  return springs.OxSpringProperties::torque(*owner, state.OxManipulatorActiveState::positionState()) +
         dampers.OxDamperProperties::torque(*owner, state.OxManipulatorActiveState::velocityState());
}

OxLineSegment const& OxManipulatorLink::forceVectorInLocal(OxManipulatorActiveState const& state) const {
  return state.activeForceState().externalForceDescription(linkIndex()).representativeForceVector();
}

OxArticulatedBodyDynamics const& OxManipulatorLink::arbd(OxManipulatorExternalForce const& external,
                                                         OxManipulatorTorque const& torque,
                                                         OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveArticulationState& articulation = state.linkTreeArticulation();
  if (i >= articulation.linkArticulationStates().size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesArticulationEntry(k); },
        [&external, &torque](Link const& l, State& s) -> OxArticulatedBodyDynamics const& {
          return l.arbd(external, torque, s);
        },
        [](std::uint32_t k) -> OxArticulatedBodyDynamics const& {
          Ox::Print::instance().write(4, "OxManipulatorLink::arbd(): index (%d) out of range.\n",
                                      static_cast<int>(k));
          return theDummyArbd;
        });
  OxLinkArticulationState& entry = articulation.entryToSet(i);
  if (!entry.arbdValid()) {
    OxGeneralMotion const& a = dhFrameAccelerationInLocal(state);
    OxGeneralMotion const& v = dhFrameVelocityInLocal(state);
    OxRigidBodyMassProperties const& m = massPropertiesInDHFrame();
    // Built in the cache entry itself: the children add into it, and the
    // entries do not move while they do.
    OxArticulatedBodyDynamics& body = entry.arbdToSet();
    body.setInertiaFromRigidBody(m);
    body.setBias(m.calculateForce(v, a) - external[i]);
    LinkVector const& children = childLinks();
    for (unsigned int k = 0; k < children.size(); ++k)
      children[k].addArbdToParent(body, external, torque, state);
    entry.setArbdValid(true);
  }
  return entry.arbd();
}

void OxManipulatorLink::addArbdToParent(OxArticulatedBodyDynamics& parent,
                                        OxManipulatorExternalForce const& external,
                                        OxManipulatorTorque const& torque,
                                        OxManipulatorActiveState& state) const {
  OxArticulatedBodyDynamics const& body = arbd(external, torque, state);
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActivePositionState& position = state.activePositionState();
  double const q = OxManipLinkDetail::jointValue(position.positionState().jointPositions(), i);
  double const t = OxManipLinkDetail::jointValue(torque.jointTorques(), i);
  double const inertia = jointActuator().effectiveInertia(q);
  // The joint transform the motion recursions keep, where the position
  // state has the link: the kinematics need not evaluate the joint again.
  // An empty container joins nothing.
  if (i < position.linkPositionStates().size())
    m_linkKinematicsContainer.addChildArbdToParentAt(
        parent, body, q, OxManipLinkDetail::jointTransform(m_linkKinematicsContainer, position, i), t,
        inertia);
  else
    m_linkKinematicsContainer.addChildArbdToParent(parent, body, q, t, inertia);
}

double OxManipulatorLink::arbiJointAcceleration(OxManipulatorExternalForce const& external,
                                                OxManipulatorTorque const& torque,
                                                OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveArticulationState& articulation = state.linkTreeArticulation();
  if (i >= articulation.linkArticulationStates().size() ||
      i >= state.activePositionState().linkPositionStates().size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesArticulationEntry(k); },
        [&external, &torque](Link const& l, State& s) {
          return l.arbiJointAcceleration(external, torque, s);
        },
        [](std::uint32_t k) {
          Ox::Print::instance().write(
              4, "OxManipulatorLink::arbiJointAcceleration(): articulation states index (%d) out of range.\n",
              static_cast<int>(k));
          return 0.0;
        });
  if (!articulation.entry(i).supplementalJointAccelerationValid())
    solveArbiJointAcceleration(external, torque, state);
  return articulation.entry(i).supplementalJointAcceleration();
}

void OxManipulatorLink::solveArbiJointAcceleration(OxManipulatorExternalForce const& external,
                                                   OxManipulatorTorque const& torque,
                                                   OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxArticulatedBodyDynamics const& body = arbd(external, torque, state);
  // The parent's supplemental acceleration in this link's frame serves both
  // the joint acceleration and this link's own supplemental acceleration,
  // which are therefore stored together.
  OxGeneralMotion s = m_parentLink
                          ? m_parentLink->arbiSupplementalDhFrameAccelerationInLocal(external, torque, state)
                          : theDummyAcceleration;
  OxManipulatorActivePositionState& position = state.activePositionState();
  OxManipLinkDetail::ChildFrameMap(OxManipLinkDetail::jointTransform(m_linkKinematicsContainer, position, i))
      .apply(s);
  double const q = OxManipLinkDetail::jointValue(position.positionState().jointPositions(), i);
  double const t = -m_linkKinematicsContainer.torqueRequiredToExert(q, body.calculateForce(s)) +
                   OxManipLinkDetail::jointValue(torque.jointTorques(), i);
  double const d = m_linkKinematicsContainer.unitAccelerationTorque(q, body.inertia()) +
                   jointActuator().effectiveInertia(q);
  // A NaN divisor counts as nonzero: its NaN shows the caller the bad model.
  double const qdd = d != 0.0 ? t / d : 0.0;
  OxManipulatorActiveArticulationState& articulation = state.linkTreeArticulation();
  articulation.setSupplementalJointAcceleration(i, qdd);
  articulation.entryToSet(i).setPivot(d);
  s += m_linkKinematicsContainer.calculateAcceleration(q, 0.0, qdd);
  articulation.setSupplementalDhAcceleration(i, s);
}

OxGeneralMotion const& OxManipulatorLink::arbiSupplementalDhFrameAccelerationInLocal(
    OxManipulatorExternalForce const& external, OxManipulatorTorque const& torque,
    OxManipulatorActiveState& state) const {
  std::uint32_t const i = m_linkIndex;
  OxManipulatorActiveArticulationState& articulation = state.linkTreeArticulation();
  if (i >= articulation.linkArticulationStates().size() ||
      i >= state.activePositionState().linkPositionStates().size())
    return OxManipLinkDetail::afterRangeFailure(
        *this, state, i, [](State const& s, std::uint32_t k) { return s.reachesArticulationEntry(k); },
        [&external, &torque](Link const& l, State& s) -> OxGeneralMotion const& {
          return l.arbiSupplementalDhFrameAccelerationInLocal(external, torque, s);
        },
        [](std::uint32_t k) -> OxGeneralMotion const& {
          Ox::Print::instance().write(4,
                                      "OxManipulatorLink::arbiSupplementalDhFrameAccelerationInLocal(): "
                                      "articulation states index (%d) out of range.\n",
                                      static_cast<int>(k));
          return theDummyAcceleration;
        });
  if (!articulation.entry(i).supplementalDhAccelerationValid()) {
    if (articulation.entry(i).supplementalJointAccelerationValid()) {
      // The joint acceleration was stored alone (by a caller that set it):
      // build the frame's on it.
      OxGeneralMotion s =
          m_parentLink ? m_parentLink->arbiSupplementalDhFrameAccelerationInLocal(external, torque, state)
                       : theDummyAcceleration;
      OxManipulatorActivePositionState& position = state.activePositionState();
      s.transformBy(OxManipLinkDetail::jointTransform(m_linkKinematicsContainer, position, i).inverse());
      double const q = OxManipLinkDetail::jointValue(position.positionState().jointPositions(), i);
      s += m_linkKinematicsContainer.calculateAcceleration(
          q, 0.0, articulation.entry(i).supplementalJointAcceleration());
      articulation.setSupplementalDhAcceleration(i, s);
    } else {
      solveArbiJointAcceleration(external, torque, state);
    }
  }
  return articulation.supplementalDhAcceleration(i);
}
