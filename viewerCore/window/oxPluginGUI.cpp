#include "viewerCore/window/oxPluginGUI.h"

namespace Ox {

PluginGUI::PluginGUI() : QWidget(nullptr, Qt::WindowFlags()) {}

// Out of line, so that the type information that the main window's
// dynamic_cast compares lives in this library and not in each plug-in file.
PluginGUI::~PluginGUI() { m_mainWidget.reset(); }

bool PluginGUI::init() { return m_mainWindow != nullptr; }

bool PluginGUI::setMainWindow(OxBaseViewerMainWindow* window) {
  m_mainWindow = window;
  return window != nullptr;
}

}  // namespace Ox
