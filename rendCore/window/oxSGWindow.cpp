#include "rendCore/window/oxSGWindow.h"

OxSGWindow::OxSGWindow() : m_updateFlags(ALL) { setName("OxSGWindow"); }

OxSGWindow::~OxSGWindow() = default;

bool OxSGWindow::setPovParameters(OxPovParameters const& pov) {
  m_visualizationParameters.setPovParameters(pov);
  m_updateFlags |= POINT_OF_VIEW | PROJECTION;
  return true;
}

OxPovParameters const& OxSGWindow::getPovParameters() const {
  return m_visualizationParameters.povParameters();
}

unsigned int OxSGWindow::updateFlags() const { return m_updateFlags; }
