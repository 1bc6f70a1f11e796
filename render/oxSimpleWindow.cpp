/*
 * Shows an image as one texture drawn over the whole window, and reads the drawn pixels back.
 * `setImageBuffer` fits the window to the image, opens it if needed, sets the texture and calls
 * `renderScene`, which draws a single quad in a projection running from 0 to 1. A capture draws
 * without swapping, reads the pixels and only then swaps. The texture lives in the window's
 * context, which is therefore made current before a texture is replaced or dropped.
 */
#include "render/oxSimpleWindow.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "render/oxTexture.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// The pixels a capture reads, in GL window coordinates (rows from the
/// bottom).
struct ReadRegion {
  unsigned int x = 0;
  unsigned int y = 0;
  unsigned int width = 0;
  unsigned int height = 0;
};

/// The window's part that `block` covers, clipped at every edge; false when
/// nothing of it lies in the window.
bool readRegion(unsigned int windowWidth, unsigned int windowHeight, OxImageBlock const* block,
                ReadRegion& region) {
  // No block means the whole window, which still fails when either side is 0.
  if (!block) {
    region = {0, 0, windowWidth, windowHeight};
    return windowWidth > 0 && windowHeight > 0;
  }
  unsigned int const left = block->topLeft().x();
  unsigned int const top = block->topLeft().y();
  // This test also keeps the unsigned subtractions below from wrapping: past it, `left` and `top`
  // are smaller than the window's sides.
  if (left >= windowWidth || top >= windowHeight || block->width() == 0 || block->height() == 0) {
    return false;
  }
  region.x = left;
  region.width = std::min(block->width(), windowWidth - left);
  region.height = std::min(block->height(), windowHeight - top);
  // Blocks count rows from the top, GL from the bottom. In a 640 x 480 window, a 700 x 100 block
  // at (60, 60) is clipped to a width of 580, and its lowest row is 480 - 60 - 100 = 320.
  region.y = windowHeight - top - region.height;
  return true;
}

}  // namespace

namespace test {

/// The simple window's self test.
struct OxSimpleWindow {
  bool operator()() const;
};

bool OxSimpleWindow::operator()() const {
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/sensor");
  OxImage original;
  if (!OxImageReaderWriter::read(original, "cal_target.tif")) {
    return false;
  }
  // Captures come back as RGB.
  OxImage expected = original;
  expected.convertSelfToRGB();
  bool result = true;
  ::OxSimpleWindow first;
  first.setWindowPos(200, 0, true);
  first.setName("Self Test Window #1");
  // The call stands before `result`, so it runs even after an earlier failure; the second window
  // is filled the same way.
  result = first.setImageBuffer(original, true) && result;
  ::OxSimpleWindow second;
  second.setWindowPos(200, original.imageHeight() + 34, true);
  second.setName("Self Test Window #2");
  result = second.setImageBuffer(original, true) && result;

  std::string const path = OxXml::selfTestPath("tempImage.tif");
  OxImage capture;
  OxImage back;
  // The capture goes through a file and back before it is compared, so a fault in drawing, reading
  // or the image format all fail this step, and the chain stops at the first one.
  result = first.renderSceneAndCaptureImage(capture, 8, nullptr) &&
           OxImageReaderWriter::write(capture, path) && OxImageReaderWriter::read(back, path) &&
           back.approxEq(expected, 2) && result;

  OxImageBlock const block(OxPixel(60, 60), OxPixel(original.imageWidth() - 1, original.imageHeight() - 1));
  OxImage part;
  // The expected part is cut with the same block, so a wrong offset or clipping in `readRegion`
  // shows up as a difference.
  result = expected.getSubimage(block, part) && result;
  result = first.renderSceneAndCaptureImage(capture, 8, &block) &&
           OxImageReaderWriter::write(capture, path) && OxImageReaderWriter::read(back, path) &&
           back.approxEq(part, 2) && result;
  return result;
}

}  // namespace test

OxSimpleWindow::OxSimpleWindow() = default;

OxSimpleWindow::~OxSimpleWindow() {
  // The texture is dropped while the window's context is current, so that its GL objects can be
  // deleted in it; the base destructor runs only after this.
  if (isOpen()) {
    makeCurrent();
  }
  m_texture.reset();
}

bool OxSimpleWindow::setWindowSize(unsigned int width, unsigned int height) {
  bool const changed = OxWindow::setWindowSize(width, height);
  if (isOpen()) {
    makeCurrent();
    // The viewport does not follow the window by itself: without this call, drawing would keep to
    // the area of the old size. A window not yet open has no context to set it in.
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  }
  return changed;
}

void OxSimpleWindow::closeWindow() {
  makeCurrent();
  // Dropped before the base closes the window, while the context is still there to delete in.
  m_texture.reset();
  OxWindow::closeWindow();
}

bool OxSimpleWindow::init() {
  // An open window skips the base call, so calling this again only resets the GL state.
  if (!isOpen() && !OxWindow::init()) {
    return false;
  }
  if (!m_texture) {
    m_texture = std::make_shared<OxTexture>();
  }
  makeCurrent();
  // Lighting, fog, blending or dithering would make the drawn colours differ from the texels, and
  // a depth, alpha or stencil test could discard pixels.
  static GLenum const disabled[] = {GL_DEPTH_TEST, GL_LIGHTING,     GL_BLEND,
                                    GL_FOG,        GL_ALPHA_TEST,   GL_COLOR_MATERIAL,
                                    GL_DITHER,     GL_STENCIL_TEST, GL_NORMALIZE};
  for (GLenum const capability : disabled) {
    glDisable(capability);
  }
  glShadeModel(GL_FLAT);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  clear();
  // Shows the cleared buffer, as a new window's contents are otherwise undefined.
  swapBuffers();
  return true;
}

bool OxSimpleWindow::renderScene(bool swap) {
  if (!isOpen() && !init()) {
    return false;
  }
  // `clear` and `setGLOrtho` also make the context current, which the drawing after them relies
  // on.
  clear();
  setGLOrtho();
  // Without a texture the cleared background is the whole scene, and the result is still true.
  if (m_texture) {
    m_texture->drawScreenAlignedQuad(0.0f, 0.0f, 1.0f, 1.0f);
  }
  if (swap) {
    swapBuffers();
  }
  return true;
}

bool OxSimpleWindow::setImageBuffer(OxImage const& image, bool swap) {
  unsigned int width = 0;
  unsigned int height = 0;
  getWindowSize(width, height);
  // The size is set before the window is opened; on an open window this also resets the viewport.
  if (image.imageWidth() != width || image.imageHeight() != height) {
    setWindowSize(image.imageWidth(), image.imageHeight());
  }
  if (!isOpen() && !init()) {
    return false;
  }
  // Needed before the assignment below, which lets go of the old texture.
  makeCurrent();
  m_texture = std::make_shared<OxTexture>();
  if (!m_texture->loadFromImage(image, OxTextureParameters())) {
    return false;
  }
  return renderScene(swap);
}

bool OxSimpleWindow::setImageBuffer(OxTexture const& texture, bool swap) {
  // The assignment below lets go of the old texture, so its context has to be current first. With
  // no texture held there is nothing to delete.
  if (m_texture) {
    makeCurrent();
  }
  m_texture = std::make_shared<OxTexture>(texture);
  unsigned int width = 0;
  unsigned int height = 0;
  getWindowSize(width, height);
  if (texture.width() != width || texture.height() != height) {
    setWindowSize(texture.width(), texture.height());
  }
  if (!isOpen() && !init()) {
    return false;
  }
  makeCurrent();
  // `renderScene` reports nothing about the texture, so one that cannot be bound is caught here.
  if (!m_texture->bind(0)) {
    return false;
  }
  return renderScene(swap);
}

bool OxSimpleWindow::renderSceneAndCaptureImage(OxImage& image, unsigned int flags,
                                                OxImageBlock const* block) {
  // Drawn without a swap, because the back buffer is undefined after one and the pixels are read
  // from it next.
  if (!renderScene(false)) {
    return false;
  }
  return captureImage(image, flags, block);
}

// The window's context must already be current and the frame drawn but not swapped;
// `renderSceneAndCaptureImage` sees to both.
bool OxSimpleWindow::captureImage(OxImage& image, unsigned int flags, OxImageBlock const* block) {
  unsigned int windowWidth = 0;
  unsigned int windowHeight = 0;
  getWindowSize(windowWidth, windowHeight);
  ReadRegion region;
  if (!readRegion(windowWidth, windowHeight, block, region)) {
    Ox::Print::instance().write(
        4, "OxSimpleWindow::renderSceneAndCaptureImage(): nothing of the block lies in the %u x %u window\n",
        windowWidth, windowHeight);
    return false;
  }
  // GL reads three or four bytes a pixel; an image of another count is
  // reshaped to three, so that the rows read fill it exactly.
  unsigned int bytes = image.multibytesPerValue();
  bool reshape = image.imageWidth() != region.width || image.imageHeight() != region.height;
  if (bytes != 3 && bytes != 4) {
    bytes = 3;
    reshape = true;
  }
  unsigned char* buffer = nullptr;
  // Bit 8 selects the image's flipped buffer. GL delivers the rows from the bottom up whichever
  // buffer is chosen.
  if (flags & 8) {
    if (reshape || !image.flippedMultibytePointer()) {
      image.zeroFlippedImage(bytes, 0, region.width, region.height);
    }
    buffer = image.flippedMultibytePointer();
  } else {
    if (reshape) {
      image.zeroImage(bytes, 0, region.width, region.height);
    }
    buffer = image.multibytePointer();
  }
  // GL pads rows to 4 bytes by default: a row of 581 RGB pixels has 1743 bytes but would take
  // 1744, and the rows would run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(static_cast<GLint>(region.x), static_cast<GLint>(region.y), static_cast<GLsizei>(region.width),
               static_cast<GLsizei>(region.height), bytes == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, buffer);
  swapBuffers();
  return true;
}

void OxSimpleWindow::clear() const {
  if (isOpen()) {
    makeCurrent();
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void OxSimpleWindow::setGLOrtho() const {
  if (!isOpen()) {
    return;
  }
  makeCurrent();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The projection covers eye depths from 1 down to -1, so geometry drawn at z = 0 lands on the
  // far plane, which is still inside; any farther and it would be clipped.
  glTranslatef(0.0f, 0.0f, -1.0f);
}

bool OxSimpleWindow::selfTest() const {
  // Once false, false for the rest of the process.
  static bool result = true;
  // The test comes first in the expression, so it runs on each call even when an earlier run
  // failed.
  result = test::OxSimpleWindow()() && result;
  return result;
}

bool OxSimpleWindow::displayImage(OxImage const& image, double seconds, std::string const& title,
                                  unsigned int x, unsigned int y) {
  // Written as a negation so that NaN is refused as well as zero and negative durations.
  if (!(seconds > 0.0)) {
    return false;
  }
  bool shown = false;
  {
    // The inner scope destroys the window as soon as the sleep ends, before the function returns.
    OxSimpleWindow window;
    window.setWindowPos(x, y, true);
    window.setName(title);
    shown = window.setImageBuffer(image, true);
    // A duration past the 32 bits of a sleep takes the longest sleep: cast,
    // it would wrap to a shorter one (infinity to none).
    double const ms = seconds * 1000.0;
    // 2.5 seconds sleep 2500 ms, while 5,000,000 seconds would be 5e9 ms and are held at UINT_MAX.
    // The calling thread is blocked throughout, even when the image could not be shown.
    OxSLEEPMS(ms < static_cast<double>(UINT_MAX) ? static_cast<unsigned int>(ms) : UINT_MAX);
  }
  return shown;
}
