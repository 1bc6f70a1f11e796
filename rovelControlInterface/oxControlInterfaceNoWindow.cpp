// The window operations of the plain build: it has no window, so there is
// nothing to open, close or draw, and drawing never fails. The rendering
// build compiles its own operations in place of these.

#include "rovelControlInterface/oxBaseControlInterface.h"

namespace Ox {

void baseControlInterface::closeWindow() {}

void baseControlInterface::openWindow() {}

bool baseControlInterface::redraw(OxManipulatorSystemState const&) { return true; }

void baseControlInterface::showReferenceModel() {}

}  // namespace Ox
