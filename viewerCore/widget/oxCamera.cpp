/*
 * Builds a tool window whose scene-graph window shares GL resources with a main window. newCamera
 * attempts the sharing, and init turns a successful share into a view of the main window's node
 * from a copy of its point of view.
 */
#include "viewerCore/widget/oxCamera.h"

#include "foundCore/oxPrint.h"
#include "viewerCore/widget/oxSGWidgetQt.h"

namespace Ox {

Camera::Camera(OxSGWindow const* mainWindow) : m_widget(nullptr), m_mainWindow(mainWindow) {
  setName("Camera Window");
}

Camera* Camera::newCamera(OxSGWindow const* mainWindow, QWidget* parent) {
  Camera* const camera = new Camera(mainWindow);
  camera->m_widget = new OxSGWidgetQt(camera, parent);
  camera->m_widget->setWindowFlags(Qt::Tool | Qt::MSWindowsOwnDC | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint);
  if (!camera->share(mainWindow)) {
    Print::instance().write(5, "Ox::Camera - Creating camera view with invalid main window.\n");
    // Cleared so that init stops early and does not read the node or view of a window it could not
    // share with.
    camera->m_mainWindow = nullptr;
  }
  // Gives the camera the Qt implementation that draws into its widget.
  camera->m_widget->initializeGL();
  return camera;
}

bool Camera::init() {
  if (getViewer()) return true;
  if (!OxSGWindow::init()) return false;
  if (!getShare() || !m_mainWindow) return true;
  bool const nodeShown = setNode(m_mainWindow->getNode());
  bool const povTaken = setPovParameters(m_mainWindow->getPovParameters());
  return nodeShown && povTaken;
}

}  // namespace Ox
