/*
 * Gives both acceleration records their sample objects and XML component lists. Each class names
 * its tokens to a helper of its base, which owns the stored motions or states, while a macro
 * supplies the other XML overrides.
 */
#include "manipulator/state/oxManipActiveAccelerationState.h"

#include "manipulator/state/oxActiveStateDetail.h"

OxLinkAccelerationState::OxLinkAccelerationState() = default;

OX_ACTIVE_STATE_XML_COMMON(OxLinkAccelerationState, OxManip::OxLinkAccelerationStateToken)

OxLinkAccelerationState OxLinkAccelerationState::testObject() {
  OxLinkAccelerationState state;
  state.setDhFrameAccelerationInLocal(OxGeneralMotion::testObject());
  state.setDhFrameAccelerationInSystem(OxGeneralMotion::testObject());
  return state;
}

void OxLinkAccelerationState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerMotions(OxManip::OxFrameAccelerationInLocalToken, OxManip::OxFrameAccelerationInSystemToken,
                  OxManip::OxPrimaryFrameAccelerationInSystemToken);
}

OX_ACTIVE_STATE_XML_COMMON(OxManipulatorActiveAccelerationState,
                           OxManip::OxManipulatorActiveAccelerationStateToken)

OxManipulatorActiveAccelerationState OxManipulatorActiveAccelerationState::testObject() {
  OxManipulatorActiveAccelerationState state;
  // Has to come before the link entries are set: this call sizes the entries to the joint count
  // and invalidates each of them, so in the reverse order the two sample links would lose their
  // valid flags.
  state.setAccelerationState(OxAccelerationState::testObject());
  LinkStateVector links;
  links.pushBack(OxLinkAccelerationState::testObject());
  links.pushBack(OxLinkAccelerationState::testObject());
  state.setLinkAccelerationStates(links);
  return state;
}

void OxManipulatorActiveAccelerationState::registerComponents() {
  registerStates(OxManip::OxAccelerationStateToken, OxManip::OxAccelerationStatesToken,
                 OxManip::OxBaseAccelerationStateToken);
}
