// GPU objects are deleted in the context they were made in, never in the
// context that happens to be current: two unshared contexts number their
// objects alike, so the same name there is another window's object.
#include <gtest/gtest.h>

#include <memory>

#include "render/oxFrameBufferObject.h"
#include "render/oxGL.h"
#include "render/oxShader.h"
#include "render/oxSimpleWindow.h"
#include "render/oxTexture.h"
#include "tests/render/oxRenderTestImages.h"
#include "tests/support/oxWindowImplTest.h"
// Last: Xlib's macros (None, Bool) break the templates of what comes before.
// clang-format off
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
// clang-format on

namespace {

/// A hidden, open 8 x 8 window.
class OxHiddenWindow : public OxSimpleWindow {
public:
  OxHiddenWindow() {
    setWindowSize(8, 8);
    setHideWindow(true);
    m_open = init();
  }
  bool open() const { return m_open; }

private:
  bool m_open = false;
};

class OxGLContextGui : public OxWindowImplTest {};

INSTANTIATE_TEST_SUITE_P(Impl, OxGLContextGui, oxWindowImpls(), oxWindowImplName);

/// Gives the current context a texture of its own named `name`.
void makeTextureNamed(GLuint name) {
  unsigned char const texel[3] = {1, 2, 3};
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
  glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_P(OxGLContextGui, ATextureReleasedWhileAnotherWindowIsCurrentWaitsForItsOwn) {
  OxHiddenWindow owner;
  OxHiddenWindow other;
  ASSERT_TRUE(owner.open() && other.open());
  owner.makeCurrent();
  OxTexture texture;
  ASSERT_TRUE(texture.loadFromImage(oxPatternImage(3, 4, 4), OxTextureParameters()));
  GLuint const name = texture.id();
  other.makeCurrent();
  makeTextureNamed(name);
  ASSERT_TRUE(texture.release());
  EXPECT_TRUE(glIsTexture(name)) << "the other window's texture of that name stays";
  owner.makeCurrent();
  EXPECT_FALSE(glIsTexture(name)) << "deleted once its own window is current";
  other.makeCurrent();
  EXPECT_TRUE(glIsTexture(name));
}

TEST_P(OxGLContextGui, ATextureThatOutlivesItsWindowIsNotDeletedInAnother) {
  OxHiddenWindow other;
  ASSERT_TRUE(other.open());
  OxTexture released;
  OxTexture reloaded;
  {
    OxHiddenWindow owner;
    ASSERT_TRUE(owner.open());
    owner.makeCurrent();
    ASSERT_TRUE(released.loadFromImage(oxPatternImage(3, 4, 4), OxTextureParameters()));
    ASSERT_TRUE(reloaded.loadFromImage(oxPatternImage(3, 4, 4), OxTextureParameters()));
  }
  GLuint const name = released.id();
  other.makeCurrent();
  makeTextureNamed(name);
  ASSERT_TRUE(released.release());
  EXPECT_TRUE(glIsTexture(name)) << "the other window's texture of that name stays";

  // A name of a context that is gone names nothing: loading again names the
  // texture in the context current now.
  GLuint const old = reloaded.id();
  makeTextureNamed(old);
  ASSERT_TRUE(reloaded.loadFromImage(oxPatternImage(3, 4, 4), OxTextureParameters()));
  GLuint const fresh = reloaded.id();
  EXPECT_NE(fresh, old);
  EXPECT_TRUE(glIsTexture(fresh));
  ASSERT_TRUE(reloaded.release());
  EXPECT_FALSE(glIsTexture(fresh)) << "released in its own context";
  EXPECT_TRUE(glIsTexture(old));
}

TEST_P(OxGLContextGui, AFrameBufferObjectIsDeletedInItsOwnContext) {
  OxHiddenWindow owner;
  OxHiddenWindow other;
  ASSERT_TRUE(owner.open() && other.open());
  owner.makeCurrent();
  OxTexture target;
  ASSERT_TRUE(target.loadShell(8, 8, OxTextureParameters()));
  auto object = std::make_unique<OxFrameBufferObject>();
  ASSERT_TRUE(object->init(target, GL_COLOR_ATTACHMENT0_EXT, 0));
  object->bind();
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  OxFrameBufferObject::unbind();
  GLuint const name = static_cast<GLuint>(bound);
  ASSERT_NE(name, 0u);
  other.makeCurrent();
  // The EXT entry points make a frame buffer of any name that is bound.
  OxGL::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name);
  OxFrameBufferObject::unbind();
  ASSERT_TRUE(OxGL::glIsFramebufferEXT(name));
  object.reset();
  EXPECT_TRUE(OxGL::glIsFramebufferEXT(name)) << "the other window's frame buffer of that name stays";
  owner.makeCurrent();
  EXPECT_FALSE(OxGL::glIsFramebufferEXT(name)) << "deleted once its own window is current";
}

TEST_P(OxGLContextGui, AShaderDestroyedWhileAnotherWindowIsCurrentWaitsForItsOwn) {
  auto const isProgram = reinterpret_cast<PFNGLISPROGRAMPROC>(
      glXGetProcAddress(reinterpret_cast<GLubyte const*>("glIsProgram")));
  ASSERT_TRUE(isProgram);
  OxHiddenWindow owner;
  OxHiddenWindow other;
  ASSERT_TRUE(owner.open() && other.open());
  owner.makeCurrent();
  auto shader = std::make_unique<OxShader>();
  ASSERT_TRUE(shader->loadShaderFromString(OxShader::defaultVertexShader, OxShader::VertexShader));
  ASSERT_TRUE(shader->attach(true));
  ASSERT_TRUE(shader->disable());
  unsigned int const program = shader->getProgramId();
  other.makeCurrent();
  OxShader same;
  ASSERT_TRUE(same.loadShaderFromString(OxShader::defaultVertexShader, OxShader::VertexShader));
  ASSERT_TRUE(same.attach(true));
  ASSERT_TRUE(same.disable());
  shader.reset();
  if (same.getProgramId() == program) {
    EXPECT_TRUE(isProgram(program)) << "the other window's program of that name stays";
  }
  owner.makeCurrent();
  EXPECT_FALSE(isProgram(program)) << "deleted once its own window is current";
}

TEST_P(OxGLContextGui, ClosingAWindowDeletesWhatWaitsForIt) {
  OxHiddenWindow owner;
  OxHiddenWindow other;
  ASSERT_TRUE(owner.open() && other.open());
  owner.makeCurrent();
  // A context shared with the owner's keeps its objects after the owner
  // closes: whether the texture was deleted can be seen there.
  OxSimpleWindow sharing;
  sharing.setWindowSize(8, 8);
  sharing.setHideWindow(true);
  ASSERT_TRUE(sharing.share(&owner));
  ASSERT_TRUE(sharing.init());
  owner.makeCurrent();
  OxTexture texture;
  ASSERT_TRUE(texture.loadFromImage(oxPatternImage(3, 4, 4), OxTextureParameters()));
  GLuint const name = texture.id();
  other.makeCurrent();
  ASSERT_TRUE(texture.release());
  owner.closeWindow();
  sharing.makeCurrent();
  EXPECT_FALSE(glIsTexture(name)) << "deleted before its context closed";
}

}  // namespace
