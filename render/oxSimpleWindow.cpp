#include "render/oxSimpleWindow.h"

#include <GL/gl.h>

#include "foundCore/oxPrint.h"

bool OxSimpleWindow::setWindowSize(unsigned int width, unsigned int height) {
  bool const changed = OxWindow::setWindowSize(width, height);
  if (isOpen()) {
    makeCurrent();
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  }
  return changed;
}

bool OxSimpleWindow::init() {
  if (!isOpen() && !OxWindow::init()) {
    return false;
  }
  makeCurrent();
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
  swapBuffers();
  return true;
}

bool OxSimpleWindow::renderScene(bool swap) {
  if (!isOpen() && !init()) {
    return false;
  }
  clear();
  setGLOrtho();
  if (swap) {
    swapBuffers();
  }
  return true;
}

bool OxSimpleWindow::setImageBuffer(OxImage const&, bool) {
  Ox::Print::instance().write(4,
                              "OxSimpleWindow::setImageBuffer - images cannot be shown without textures.\n");
  return false;
}

bool OxSimpleWindow::renderSceneAndCaptureImage(OxImage&, unsigned int, OxImageBlock const*) {
  Ox::Print::instance().write(
      4, "OxSimpleWindow::renderSceneAndCaptureImage - images cannot be captured without the image model.\n");
  return false;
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
  glTranslatef(0.0f, 0.0f, -1.0f);
}
