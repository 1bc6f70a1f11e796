#ifndef OX_ROVELVIEWERPLUGIN_ROVELTOOLBARREMOVAL_H
#define OX_ROVELVIEWERPLUGIN_ROVELTOOLBARREMOVAL_H

class QMainWindow;
class QToolBar;

namespace rovel {

/// Leaves the window and the tool bar as `window.removeToolBar(&toolBar)`
/// does: out of the window's layout, hidden, its two connections from the
/// window's icon-size and button-style signals gone, still a child of the
/// window. `QMainWindow::removeToolBar` names those connections by text,
/// which Qt normalises and looks up through the window's whole meta-object
/// on every call; here they are named by meta-method, found once.
void removeToolBar(QMainWindow& window, QToolBar& toolBar);

}  // namespace rovel

#endif
