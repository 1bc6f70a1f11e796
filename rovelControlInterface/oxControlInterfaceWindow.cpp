// The window operations of the rendering build: initialisation opens a
// 256 x 256 render window on the system document when rendering is on;
// stepping and the changes of the model draw into it.

#include "rendCore/window/oxRenderWindow.h"
#include "rovelControlInterface/oxBaseControlInterface.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace Ox {

void baseControlInterface::closeWindow() {
  delete m_renderWindow;
  m_renderWindow = nullptr;
}

void baseControlInterface::openWindow() {
  closeWindow();
  if (!m_renderingOn) return;
  m_renderWindow = new OxRenderWindow();
  m_renderWindow->setWindowSize(256, 256);
  // The window refers to the document from now on; the document lives as
  // long as this interface, the window never longer.
  m_renderWindow->setVisualizableStatedSystem(*m_document);
}

bool baseControlInterface::redraw(OxManipulatorSystemState const& state) {
  if (!m_renderingOn || !m_renderWindow) return true;
  m_renderWindow->setState(state);
  return m_renderWindow->renderScene(true);
}

void baseControlInterface::showReferenceModel() {
  if (!m_renderingOn || !m_renderWindow || !m_statedSystem) return;
  // Copied first: the window's parameters are replaced by the call.
  OxVisualizationParameters const parameters = m_renderWindow->visualizationParameters();
  m_renderWindow->setStatedSystem(*m_statedSystem, parameters);
  m_renderWindow->renderScene(true);
}

}  // namespace Ox
