#ifndef OX_VIEWERCORE_WINDOW_OXPLUGINGUI_H
#define OX_VIEWERCORE_WINDOW_OXPLUGINGUI_H

#include <QWidget>
#include <memory>

#include "foundCore/oxPlugin.h"

class OxBaseViewerMainWidget;
class OxBaseViewerMainWindow;

namespace Ox {

/// The working object of a GUI plug-in: a widget without parent that the
/// viewer's main window is handed to before init(), so that it can add
/// actions, menus, tool bars and preference pages. It holds the main widget
/// only weakly: the window owns it.
class PluginGUI : public QWidget, public virtual PluginImpl {
  Q_OBJECT

public:
  PluginGUI();
  ~PluginGUI() override;

  /// True exactly when a main window was given; a derived plug-in calls it
  /// first from its own init() and then fills m_mainWidget.
  bool init() override = 0;
  /// Stores the window (not owned); true when it is not null.
  bool setMainWindow(OxBaseViewerMainWindow* window);

  OxBaseViewerMainWindow* m_mainWindow = nullptr;
  std::weak_ptr<OxBaseViewerMainWidget> m_mainWidget;
};

}  // namespace Ox

#endif
