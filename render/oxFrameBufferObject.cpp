/*
 * Manages the GL names behind rendering into a texture: init makes or reuses them, attaches the
 * texture and tests the result, while bind and unbind switch drawing between the texture and the
 * window. The attach, detach and completeness calls act on whichever frame buffer is bound, so
 * outside init the caller binds first. The calls go through the OxGL function pointers, which is
 * why init asks for support before it uses them.
 */
#include "render/oxFrameBufferObject.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxGLContext.h"
#include "render/oxTexture.h"

OxFrameBufferObject::~OxFrameBufferObject() {
  // The names are copied because the deletion may run after this object is gone; the lambda must
  // not capture the object itself.
  GLuint const depthBuffer = m_depthBuffer;
  GLuint const frameBuffer = m_frameBuffer;
  if (!depthBuffer && !frameBuffer) {
    return;
  }
  OxGLContext::release(m_context, [depthBuffer, frameBuffer] {
    if (depthBuffer && OxGL::glDeleteRenderbuffersEXT) {
      OxGL::glDeleteRenderbuffersEXT(1, &depthBuffer);
    }
    if (frameBuffer && OxGL::glDeleteFramebuffersEXT) {
      OxGL::glDeleteFramebuffersEXT(1, &frameBuffer);
    }
  });
}

bool OxFrameBufferObject::init(OxTexture const& texture, FBOType type, unsigned int index) {
  if (!m_initialised && !OxGL::isSupported(OxGL::FrameBufferObjects)) {
    Ox::Print::instance().write(4, "No hardware support for FBO.\n");
    return false;
  }
  if (texture.id() == 0) {
    Ox::Print::instance().write(4, "Bad texture passed to OxFBO::init\n");
    return false;
  }
  if (OxGLContext::isGone(m_context)) {
    // Names of a closed context name nothing, or another window's objects.
    m_frameBuffer = 0;
    m_depthBuffer = 0;
  }
  // The context is recorded together with the new name, so the destructor later deletes it where
  // it was made.
  if (!m_frameBuffer) {
    OxGL::glGenFramebuffersEXT(1, &m_frameBuffer);
    m_context = OxGLContext::current();
  }
  // The attachments below go to the bound frame buffer, so this has to come first.
  OxGL::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_frameBuffer);
  m_width = texture.width();
  m_height = texture.height();
  bool const withDepth = type == 1 || type == GL_DEPTH_ATTACHMENT_EXT;
  if (withDepth && !m_depthBuffer) {
    OxGL::glGenRenderbuffersEXT(1, &m_depthBuffer);
    OxGL::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_depthBuffer);
    OxGL::glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(m_width),
                                   static_cast<GLsizei>(m_height));
    OxGL::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                       m_depthBuffer);
  }
  // Type 1 with index 2 gives GL_COLOR_ATTACHMENT0_EXT + 2; with other types the value is itself
  // the attachment point and the index is ignored.
  GLenum const attachment = type == 1 ? GL_COLOR_ATTACHMENT0_EXT + index : type;
  OxGL::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, texture.textureType(), texture.id(), 0);
  // Set before the check, since isValid answers false while this flag is off; the check in turn
  // precedes unbind because it looks at the bound frame buffer.
  m_initialised = true;
  bool const valid = isValid();
  unbind();
  return valid;
}

bool OxFrameBufferObject::isValid() const {
  if (!m_initialised) {
    return false;
  }
  if (OxGL::glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT) {
    return true;
  }
  // The same message covers every reason for incompleteness, not just formats.
  Ox::Print::instance().write(4, "Mismatched texture formats for FBO.\n");
  return false;
}

bool OxFrameBufferObject::attach(OxTexture const& texture, unsigned int index) const {
  if (!m_initialised || !m_frameBuffer) {
    return false;
  }
  OxGL::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + index, texture.textureType(),
                                  texture.id(), 0);
  // True means the call was made, not that the frame buffer is complete; isValid tells that.
  return true;
}

bool OxFrameBufferObject::detach(OxTexture const& texture, unsigned int index) const {
  if (!m_initialised || !m_frameBuffer) {
    return false;
  }
  // Texture name 0 clears the attachment; the texture passed in supplies only the target.
  OxGL::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + index, texture.textureType(),
                                  0, 0);
  return true;
}

void OxFrameBufferObject::bind() const {
  if (m_frameBuffer) {
    OxGL::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_frameBuffer);
  }
}

void OxFrameBufferObject::unbind() {
  // The pointer is null until OxGL::init resolves it, so this does nothing where frame buffer
  // objects were never found.
  if (OxGL::glBindFramebufferEXT) {
    OxGL::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  }
}
