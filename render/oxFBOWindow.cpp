#include "render/oxFBOWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxSleep.h"
#include "render/oxGL.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace test {

/// The off-screen window's self test.
struct OxFBOWindow {
  bool operator()() const;
};

bool OxFBOWindow::operator()() const {
  OxImage original;
  if (!OxImageReaderWriter::read(original, OxFileUtil::getDataDirectory() + "/sensor/cal_target.tif")) {
    return false;
  }
  // Captures come back as RGB.
  OxImage expected = original;
  expected.convertSelfToRGB();
  ::OxFBOWindow window;
  bool result = window.setImageBuffer(original, true);
  struct Step {
    bool offScreen;
    char const* file;
  };
  for (Step const step : {Step{false, "OxFBOWindowTest1.tif"}, Step{true, "OxFBOWindowTest2.tif"},
                          Step{false, "OxFBOWindowTest3.tif"}}) {
    result = window.setOffScreenRendering(step.offScreen) && result;
    std::string const path = OxXml::selfTestPath(step.file);
    OxImage capture;
    OxImage back;
    result = window.renderSceneAndCaptureImage(capture, 9, nullptr) &&
             OxImageReaderWriter::write(capture, path) && OxImageReaderWriter::read(back, path) &&
             back.approxEq(expected, 2) && result;
  }
  OxSLEEPMS(1000);
  return result;
}

}  // namespace test

OxFBOWindow::~OxFBOWindow() {
  // The frame buffer object and the render target go before the window
  // closes, in its own context.
  if (getImpl()) {
    OxWindow::makeCurrent();
  }
}

void OxFBOWindow::makeCurrent() const {
  OxWindow::makeCurrent();
  if (isOpen() && m_offScreen) {
    m_frameBuffer.bind();
  }
}

bool OxFBOWindow::setWindowSize(unsigned int width, unsigned int height) {
  bool const changed = OxSimpleWindow::setWindowSize(width, height);
  // A render target of the old size would leave the captures of the new one
  // partly outside it.
  if (changed && isOpen()) {
    makeRenderTarget();
  }
  return changed;
}

bool OxFBOWindow::init() {
  if (!isOpen()) {
    // Closing shows the window again; off screen it reopens hidden.
    if (m_offScreen) {
      setHideWindow(true);
    }
    if (!OxSimpleWindow::init()) {
      return false;
    }
    // Whether the context has frame buffer objects is known only once the
    // window is open: without them it closes again.
    if (!OxGL::isSupported(OxGL::FrameBufferObjects)) {
      closeWindow();
      return false;
    }
  }
  return makeRenderTarget();
}

bool OxFBOWindow::makeRenderTarget() {
  unsigned int width = 0;
  unsigned int height = 0;
  getWindowSize(width, height);
  OxWindow::makeCurrent();
  if (!m_renderTarget.loadShell(width, height, m_bufferParameters)) {
    return false;
  }
  return m_frameBuffer.init(m_renderTarget, GL_COLOR_ATTACHMENT0_EXT, 0);
}

bool OxFBOWindow::renderScene(bool swap) {
  if (!OxSimpleWindow::renderScene(swap)) {
    return false;
  }
  if (!m_keepBound) {
    OxFrameBufferObject::unbind();
  }
  return true;
}

bool OxFBOWindow::renderSceneAndCaptureImage(OxImage& image, unsigned int flags, OxImageBlock const* block) {
  if (!renderScene(false)) {
    return false;
  }
  // A hidden window's own buffer holds undefined pixels: off screen, the
  // rendering is read from the render target.
  if (m_offScreen) {
    m_frameBuffer.bind();
  }
  bool const captured = captureImage(image, flags, block);
  if (!m_keepBound) {
    OxFrameBufferObject::unbind();
  }
  return captured;
}

bool OxFBOWindow::selfTest() const {
  // Once false, false for the rest of the process.
  static bool result = true;
  result = test::OxFBOWindow()() && result;
  return result;
}

bool OxFBOWindow::setOffScreenRendering(bool on) {
  m_offScreen = on;
  if (isOpen() && on && !OxGL::isSupported(OxGL::FrameBufferObjects)) {
    m_offScreen = false;
    return false;
  }
  setHideWindow(on);
  return true;
}

bool OxFBOWindow::getOffScreenRendering() const { return m_offScreen; }

void OxFBOWindow::setKeepBound(bool keep) { m_keepBound = keep; }

bool OxFBOWindow::getKeepBound() const { return m_keepBound; }

void OxFBOWindow::setBufferParams(OxTextureParameters const& parameters) { m_bufferParameters = parameters; }
