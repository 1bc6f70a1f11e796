/*
 * Passes the frames read back from a window to an application function, bringing them to one fixed
 * size on the way. For a frame, preRender runs first: it lets the base class attach the read-back,
 * then decides whether m_output is that read-back or a separate image of the capture size.
 * postRender follows once the frame is drawn, fills the separate image if m_scaling says so, and
 * calls the function with m_output. The setters change state that these two steps read, so a new
 * size or mode counts from the next preRender.
 */
#include "rendCore/capture/oxRenderCaptureManager.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <utility>

#include "foundCore/oxPrint.h"

// The output starts out as the base class's own read-back image, which is why preRender must test
// for sharing before it resizes the output.
OxRenderCaptureManager::OxRenderCaptureManager()
    : ImageCaptureDrawCallback(nullptr, 9),
      m_output(ImageCaptureDrawCallback::getCapturedImage()),
      m_scaling(false),
      m_capturePeriod(0.0f),
      m_captureWidth(0),
      m_captureHeight(0),
      m_mode(CAPTURE),
      m_callbackReplaced(false) {}

OxRenderCaptureManager::~OxRenderCaptureManager() {
  m_callback.clear();
  m_output = nullptr;
}

void OxRenderCaptureManager::setFrameRate(float rate) {
  // 25 frames per second give 40 ms. NaN fails the first comparison, and isfinite keeps infinity
  // from storing a period of 0 by division.
  m_capturePeriod = (rate > 0.0f && std::isfinite(rate)) ? 1000.0f / rate : 0.0f;
}

void OxRenderCaptureManager::setCaptureSize(unsigned int width, unsigned int height) {
  bool const both = width != 0 && height != 0;
  m_captureWidth = both ? width : 0;
  m_captureHeight = both ? height : 0;
}

void OxRenderCaptureManager::setMode(CurrentMode mode) { m_mode = mode; }

OxRenderCaptureManager::CurrentMode OxRenderCaptureManager::getMode() const { return m_mode; }

void OxRenderCaptureManager::setCallbackFunction(Callback callback) {
  m_callback = std::move(callback);
  // Set for an empty function too, so that a removal made during the call is not undone by
  // postRender.
  m_callbackReplaced = true;
}

osg::ref_ptr<osg::Image> OxRenderCaptureManager::getCapturedImage() const { return m_output; }

float OxRenderCaptureManager::capturePeriod() const { return m_capturePeriod; }

void OxRenderCaptureManager::getCaptureSize(unsigned int& width, unsigned int& height) const {
  width = m_captureWidth;
  height = m_captureHeight;
}

bool OxRenderCaptureManager::scaling() const { return m_scaling; }

bool OxRenderCaptureManager::preRender(osgViewer::Viewer* viewer) {
  if (m_mode != CAPTURE) return false;
  // The base class has to run first: the size read below comes from the image it prepares for this
  // frame.
  if (!ImageCaptureDrawCallback::preRender(viewer)) return false;
  osg::ref_ptr<osg::Image> const captured = ImageCaptureDrawCallback::getCapturedImage();
  unsigned int const width = static_cast<unsigned int>(captured->s());
  unsigned int const height = static_cast<unsigned int>(captured->t());
  // The first size seen is kept: if that frame is 640 x 480 and the window later grows to 800 x
  // 600, later frames are scaled back to 640 x 480.
  if (m_captureWidth == 0 && m_captureHeight == 0) {
    m_captureWidth = width;
    m_captureHeight = height;
  }
  if (m_captureWidth == width && m_captureHeight == height) {
    m_scaling = false;
    m_output = captured;
    return true;
  }
  m_scaling = true;
  // While the output is still the read-back itself, allocateImage would resize the very image the
  // scaling has to read from, so it gets an image object of its own.
  if (m_output == captured) m_output = new osg::Image(*captured, osg::CopyOp::SHALLOW_COPY);
  m_output->allocateImage(int(m_captureWidth), int(m_captureHeight), 1, captured->getPixelFormat(),
                          captured->getDataType(), 1);
  return true;
}

bool OxRenderCaptureManager::postRender(osgViewer::Viewer*) {
  if (m_scaling) {
    osg::ref_ptr<osg::Image> const captured = ImageCaptureDrawCallback::getCapturedImage();
    // gluScaleImage takes its row alignment from the current pixel-store state, so that state is
    // set before the call.
    glPixelStorei(GL_PACK_ALIGNMENT, GLint(captured->getPacking()));
    glPixelStorei(GL_UNPACK_ALIGNMENT, GLint(captured->getPacking()));
    // An empty read-back (a window of no pixels) has nothing to scale.
    GLint const result = (captured->data() && m_output->data())
                             ? gluScaleImage(captured->getPixelFormat(), captured->s(), captured->t(),
                                             captured->getDataType(), captured->data(), m_output->s(),
                                             m_output->t(), m_output->getDataType(), m_output->data())
                             : GLU_INVALID_VALUE;
    if (result != 0) Ox::Print::instance().write(4, "Unable to scale image.\n");
  }
  if (m_callback) {
    // Called from a local: the function may replace or remove itself, which
    // would destroy it while it runs. Swapped, not copied, so that a frame
    // allocates nothing; it goes back unless it was replaced meanwhile.
    Callback running;
    running.swap(m_callback);
    // Cleared just before the call, so that the flag reports a replacement made during this call
    // and not an earlier one.
    m_callbackReplaced = false;
    running(m_output.get());
    if (!m_callbackReplaced) m_callback.swap(running);
  }
  return true;
}
