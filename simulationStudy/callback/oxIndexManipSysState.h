#ifndef OX_SIMULATIONSTUDY_CALLBACK_OXINDEXMANIPSYSSTATE_H
#define OX_SIMULATIONSTUDY_CALLBACK_OXINDEXMANIPSYSSTATE_H

#include "manipulator/state/oxManipSysState.h"

/// What a study hands its subscribers: the index of the study the state
/// comes from (a basic study's "callbackIndex") and the system state of its
/// last `calculateState`.
struct OxIndexManipulatorsSytemState {
  unsigned int callbackIndex = 0;
  OxManipulatorSystemState systemState;
};

#endif
