/*
 * Copies one rendered frame of a viewer into an OxImage, as three colour bytes or one scaled depth
 * byte per pixel. preRender attaches an osg::Image to the render stage and notes the window size,
 * the frame drawn next fills that image, and postRender passes the pixels on if their size
 * matches. The two calls therefore have to bracket the frame, with the same flags in force for
 * both.
 */
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <osg/Image>
#include <osgUtil/RenderStage>
#include <osgUtil/SceneView>
#include <osgViewer/Renderer>
#include <osgViewer/Viewer>

#include "foundCore/oxPrint.h"
#include "rendCore/window/oxSGWindow.h"
#include "sensCore/image/oxImage.h"

using Capture = OxSGWindow::ImageCaptureDrawCallback;

Capture::ImageCaptureDrawCallback(OxImage* image, unsigned int flags)
    : m_image(image), m_flags(flags), m_captured(new osg::Image), m_capturedWidth(0), m_capturedHeight(0) {}

Capture::~ImageCaptureDrawCallback() = default;

// Belongs before preRender or after postRender: both read the flags, and a switch to DEPTH between
// them would have colour bytes read as 32-bit depths.
void Capture::setCapture(OxImage* image, unsigned int flags) {
  m_image = image;
  m_flags = flags;
}

// Shares the buffer rather than copying it, so the next capture overwrites what the caller holds.
osg::ref_ptr<osg::Image> Capture::getCapturedImage() const { return m_captured; }

bool Capture::preRender(osgViewer::Viewer* viewer) {
  osg::Camera* camera = viewer ? viewer->getCamera() : nullptr;
  auto* renderer = camera ? dynamic_cast<osgViewer::Renderer*>(camera->getRenderer()) : nullptr;
  osgUtil::SceneView* view = renderer ? renderer->getSceneView(0) : nullptr;
  osgUtil::RenderStage* stage = view ? view->getRenderStage() : nullptr;
  if (!stage || !camera->getGraphicsContext()) {
    Ox::Print::instance().write(5, "ImageCaptureCallback::Invalid viewer pointer.\n");
    return false;
  }
  bool const depth = (m_flags & DEPTH) != 0;
  stage->attach(depth ? osg::Camera::DEPTH_BUFFER : osg::Camera::COLOR_BUFFER, m_captured.get());
  osg::GraphicsContext::Traits const* traits = camera->getGraphicsContext()->getTraits();
  // The traits hold signed sizes; a negative one would turn into a huge unsigned width, so it
  // becomes 0.
  m_capturedWidth = static_cast<unsigned int>(std::max(traits->width, 0));
  m_capturedHeight = static_cast<unsigned int>(std::max(traits->height, 0));
  // A packing of 1 leaves no padding, so five RGB pixels take 15 bytes and postRender can copy all
  // rows as one block.
  if (depth)
    m_captured->allocateImage(int(m_capturedWidth), int(m_capturedHeight), 1, GL_DEPTH_COMPONENT,
                              GL_UNSIGNED_INT, 1);
  else
    m_captured->allocateImage(int(m_capturedWidth), int(m_capturedHeight), 1, GL_RGB, GL_UNSIGNED_BYTE, 1);
  return true;
}

unsigned char* Capture::shapeTarget(unsigned int bytesPerPixel) {
  bool const bottomUp = (m_flags & BOTTOM_UP) != 0;
  bool const sameShape = m_image->imageWidth() == m_capturedWidth &&
                         m_image->imageHeight() == m_capturedHeight &&
                         m_image->multibytesPerValue() == bytesPerPixel;
  if (bottomUp) {
    if (!sameShape || !m_image->flippedMultibytePointer())
      m_image->zeroFlippedImage(bytesPerPixel, 0, m_capturedWidth, m_capturedHeight);
    return m_image->flippedMultibytePointer();
  }
  // The value count has to fit as well: 640 x 480 pixels of 3 bytes need 921600 values, or the
  // buffer is laid out anew.
  if (!sameShape || m_image->numChannelValues() != bytesPerPixel * m_capturedWidth * m_capturedHeight)
    m_image->zeroImage(bytesPerPixel, 0, m_capturedWidth, m_capturedHeight);
  return m_image->multibytePointer();
}

bool Capture::postRender(osgViewer::Viewer*) {
  if (!m_image) {
    Ox::Print::instance().write(4, "Capturing image without OxImage allocated for storage.\n");
    return false;
  }
  // The render stage reads its camera's viewport, which is smaller than the
  // window when other cameras share it.
  if (m_captured->s() != int(m_capturedWidth) || m_captured->t() != int(m_capturedHeight)) {
    Ox::Print::instance().write(
        4, "ImageCaptureCallback::postRender - Read %d x %d pixels of a %u x %u window.\n", m_captured->s(),
        m_captured->t(), m_capturedWidth, m_capturedHeight);
    return false;
  }
  if (m_flags & DEPTH) {
    remapDepthBuffer();
    return true;
  }
  unsigned char* store = shapeTarget(3);
  if (store && m_captured->data())
    std::memcpy(store, m_captured->data(), std::size_t(m_captured->getRowSizeInBytes()) * m_capturedHeight);
  return true;
}

// Asks the current OpenGL context, so one must still be current when postRender runs. A query that
// writes nothing leaves 0 and ends at the last return.
unsigned int Capture::backgroundDepth() {
  GLint green = 0, depth = 0;
  glGetIntegerv(GL_GREEN_BITS, &green);
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  if (green > 15) return 0xFFFFFFFFu;
  if (depth == 16) return 0xFFFF0000u;
  if (depth == 24) return 0xFFFFF700u;
  return 0xFFFFFFFFu;
}

void Capture::remapDepthBuffer() {
  if (!m_captured->data() || !m_image) return;
  unsigned char* out = shapeTarget(1);
  std::size_t const n = std::size_t(m_capturedWidth) * m_capturedHeight;
  if (!out || n == 0) return;
  unsigned int const background = backgroundDepth();
  auto const* values = reinterpret_cast<unsigned int const*>(m_captured->data());
  // Buffers whose cleared value lies above the nominal background (a 24-bit
  // buffer read as 0xFFFFFFFF) must still count as empty, not as the
  // farthest surface.
  unsigned int lowest = background, highest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (values[i] >= background) continue;
    lowest = std::min(lowest, values[i]);
    highest = std::max(highest, values[i]);
  }
  // With no surface in view the range is negative, and with a single depth it is 0; both fill the
  // output with 0 instead of dividing.
  double const range = double(highest) - double(lowest);
  for (std::size_t i = 0; i < n; ++i) {
    if (values[i] >= background || range <= 0.0) {
      out[i] = 0;
      continue;
    }
    // For depths from 1000 to 3000, 2000 becomes 128 and 3000 becomes 256, which is capped at 255
    // to fit the byte.
    double const scaled = 256.0 * (double(values[i]) - double(lowest)) / range;
    out[i] = static_cast<unsigned char>(std::min(255.0, scaled));
  }
}
