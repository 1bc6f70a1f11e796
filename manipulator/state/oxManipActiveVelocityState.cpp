/*
 * Supplies the XML registration and the sample objects for the velocity cache of one link and of a
 * whole manipulator. The accessors and the sizing of link entries are inline in the header, and
 * the shared XML methods come from the macro.
 */
#include "manipulator/state/oxManipActiveVelocityState.h"

#include "manipulator/state/oxActiveStateDetail.h"

OxLinkVelocityState::OxLinkVelocityState() = default;

OX_ACTIVE_STATE_XML_COMMON(OxLinkVelocityState, OxManip::OxLinkVelocityStateToken)

OxLinkVelocityState OxLinkVelocityState::testObject() {
  OxLinkVelocityState state;
  state.setDhFrameVelocityInLocal(OxGeneralMotion::testObject());
  state.setDhFrameVelocityInSystem(OxGeneralMotion::testObject());
  return state;
}

void OxLinkVelocityState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  // Only these three motions are registered; centre-of-mass velocity and both momenta are left
  // out, which keeps them out of documents.
  registerMotions(OxManip::OxDhFrameVelocityInLocalToken, OxManip::OxDhFrameVelocityInSystemToken,
                  OxManip::OxPrimaryFrameVelocityInSystemToken);
}

OX_ACTIVE_STATE_XML_COMMON(OxManipulatorActiveVelocityState, OxManip::OxManipulatorActiveVelocityStateToken)

OxManipulatorActiveVelocityState OxManipulatorActiveVelocityState::testObject() {
  OxManipulatorActiveVelocityState state;
  // Must come before the links are set: it sizes and invalidates the entries, which the two sample
  // links then replace.
  state.setVelocityState(OxVelocityState::testObject());
  LinkStateVector links;
  links.pushBack(OxLinkVelocityState::testObject());
  links.pushBack(OxLinkVelocityState::testObject());
  state.setLinkVelocityStates(links);
  return state;
}

void OxManipulatorActiveVelocityState::registerComponents() {
  registerStates(OxManip::OxVelocityStateToken, OxManip::OxLinkVelocityStatesToken,
                 OxManip::OxBaseVelocityStateToken);
}
