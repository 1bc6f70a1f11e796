#include "rendCore/window/oxSGWindow.h"

#include "rendCore/scene/oxRenderTypes.h"
#include "rendCore/window/oxSGBaseInputHandler.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxRenderParameters.h"

OxSGWindow::OxSGWindow()
    : m_aspectRatio(1.0),
      m_displayMask(OxRenderTypes::SHAPES),
      m_guiMarkerMask(0),
      m_viewerAttributes(LIGHTING | TEXTURE | SMOOTH_SHADING),
      m_updateFlags(ALL) {
  setName("OxSGWindow");
}

OxSGWindow::~OxSGWindow() = default;

bool OxSGWindow::setWindowSize(unsigned int width, unsigned int height) {
  bool const changed = OxWindow::setWindowSize(width, height);
  m_aspectRatio = (width == 0 || height == 0) ? 1.0 : double(width) / double(height);
  return changed;
}

void OxSGWindow::loadLight(OxLightParameters const& lights) {
  // The light count is a 16-bit quantity in the light numbering.
  unsigned short const count = static_cast<unsigned short>(lights.lights().size());
  m_lights.resize(count);
  for (unsigned int i = 0; i < count; ++i) m_lights[i].setLightPara(lights.lights()[i], i);
  m_updateFlags |= LIGHTS;
}

bool OxSGWindow::setVisualizationParameters(OxVisualizationParameters const& parameters) {
  m_visualizationParameters = parameters;
  if (m_inputHandler) {
    OxPovParameters const& pov = parameters.povParameters();
    m_inputHandler->setHomePosition(OxRenderTypes::ox2osg(pov.eyepoint()),
                                    OxRenderTypes::ox2osg(pov.centerOfInterest()),
                                    OxRenderTypes::ox2osg(pov.up()), false);
  }
  m_updateFlags |= POINT_OF_VIEW;
  loadRenderParameters(parameters.renderParameters());
  loadLight(parameters.lightParameters());
  return true;
}

OxVisualizationParameters const& OxSGWindow::visualizationParameters() const {
  return m_visualizationParameters;
}

bool OxSGWindow::setPovParameters(OxPovParameters const& pov) {
  m_visualizationParameters.setPovParameters(pov);
  m_updateFlags |= POINT_OF_VIEW | PROJECTION;
  return true;
}

OxPovParameters const& OxSGWindow::getPovParameters() const {
  return m_visualizationParameters.povParameters();
}

bool OxSGWindow::setOffScreenRendering(bool on) {
  if (on)
    m_viewerAttributes |= OFF_SCREEN;
  else
    m_viewerAttributes &= ~OFF_SCREEN;
  setHideWindow(on);
  return true;
}

bool OxSGWindow::getOffScreenRendering() const { return (m_viewerAttributes & OFF_SCREEN) != 0; }

void OxSGWindow::setViewerAttribute(unsigned int bits, bool on) {
  if (on)
    m_viewerAttributes |= bits;
  else
    m_viewerAttributes &= ~bits;
  m_updateFlags |= RENDER_MODES;
}

unsigned int OxSGWindow::viewerAttribute() const { return m_viewerAttributes; }

unsigned int OxSGWindow::displayMask() const { return m_displayMask; }

bool OxSGWindow::displayMask(unsigned int bits) const { return (m_displayMask & bits) != 0; }

void OxSGWindow::setDisplayMask(unsigned int bits, bool on, bool guiMask) {
  unsigned int& mask = guiMask ? m_guiMarkerMask : m_displayMask;
  if (on)
    mask |= bits;
  else
    mask &= ~bits;
}

bool OxSGWindow::stereoOn() const { return getStereoSupported() && (m_viewerAttributes & STEREO) != 0; }

bool OxSGWindow::setAspectRatio(double ratio) {
  if (ratio == m_aspectRatio) return false;
  m_aspectRatio = ratio;
  m_updateFlags |= PROJECTION;
  return true;
}

double OxSGWindow::aspectRatio() const { return m_aspectRatio; }

void OxSGWindow::setInputHandler(OxSGBaseInputHandler* handler) { m_inputHandler = handler; }

OxSGBaseInputHandler* OxSGWindow::getInputHandler() const { return m_inputHandler.get(); }

void OxSGWindow::loadRenderParameters(OxRenderParameters const& parameters) {
  if (parameters.useDefaults()) {
    OxRenderParameters defaults(parameters);
    defaults.setNearClippingDistance(0.01);
    defaults.setFarClippingDistance(2.0 * m_visualizationParameters.povParameters().viewDistance());
    m_visualizationParameters.setRenderParameters(defaults);
  } else {
    m_visualizationParameters.setRenderParameters(parameters);
  }
  setBackgroundColor(parameters.backgroundColor());
  m_updateFlags |= PROJECTION;
}

unsigned int OxSGWindow::guiMarkerMask() const { return m_guiMarkerMask; }

unsigned int OxSGWindow::updateFlags() const { return m_updateFlags; }

std::vector<OxLightProperties> const& OxSGWindow::lights() const { return m_lights; }
