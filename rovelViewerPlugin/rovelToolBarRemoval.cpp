#include "rovelViewerPlugin/rovelToolBarRemoval.h"

#include <QLayout>
#include <QMainWindow>
#include <QMetaMethod>
#include <QToolBar>

namespace rovel {

namespace {

/// The window's signals and the tool bar's private slots that the window's
/// layout connects when it takes a tool bar in.
struct ToolBarConnections {
  QMetaMethod iconSizeSignal;
  QMetaMethod iconSizeSlot;
  QMetaMethod styleSignal;
  QMetaMethod styleSlot;
};

ToolBarConnections const& toolBarConnections() {
  static ToolBarConnections const connections = [] {
    QMetaObject const& bar = QToolBar::staticMetaObject;
    return ToolBarConnections{QMetaMethod::fromSignal(&QMainWindow::iconSizeChanged),
                              bar.method(bar.indexOfSlot("_q_updateIconSize(QSize)")),
                              QMetaMethod::fromSignal(&QMainWindow::toolButtonStyleChanged),
                              bar.method(bar.indexOfSlot("_q_updateToolButtonStyle(Qt::ToolButtonStyle)"))};
  }();
  return connections;
}

}  // namespace

void removeToolBar(QMainWindow& window, QToolBar& toolBar) {
  ToolBarConnections const& connections = toolBarConnections();
  QLayout* const layout = window.layout();
  // A Qt whose tool bars lack these slots connects them otherwise.
  if (layout == nullptr || !connections.iconSizeSlot.isValid() || !connections.styleSlot.isValid()) {
    window.removeToolBar(&toolBar);
    return;
  }
  QObject::disconnect(&window, connections.iconSizeSignal, &toolBar, connections.iconSizeSlot);
  QObject::disconnect(&window, connections.styleSignal, &toolBar, connections.styleSlot);
  layout->removeWidget(&toolBar);
  toolBar.hide();
}

}  // namespace rovel
