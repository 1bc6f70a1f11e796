#ifndef OX_RENDER_OXFRAMEBUFFEROBJECT_H
#define OX_RENDER_OXFRAMEBUFFEROBJECT_H

#include <memory>

class OxGLContext;
class OxTexture;

/// One frame buffer object (GL_EXT_framebuffer_object) rendering into a
/// texture, with a depth render buffer where its type asks for one. Its GL
/// names belong to the context current at `init`; they are made on the
/// first `init` and reused by later ones, unless that context has closed
/// since, and are deleted in that context only.
class OxFrameBufferObject {
public:
  /// 1: the texture at colour attachment `index`, with a depth render
  /// buffer; GL_DEPTH_ATTACHMENT_EXT: the texture at the depth attachment,
  /// with a depth render buffer; any other value: the attachment point the
  /// texture goes to, without a render buffer.
  using FBOType = unsigned int;

  OxFrameBufferObject() = default;
  /// Deletes the render buffer and the frame buffer in their context (at
  /// once when it is current, else once it is); nothing when it is gone.
  virtual ~OxFrameBufferObject();
  OxFrameBufferObject(OxFrameBufferObject const&) = delete;
  OxFrameBufferObject& operator=(OxFrameBufferObject const&) = delete;

  /// Attaches the texture as `type` says and answers whether the frame
  /// buffer is complete; frame buffer 0 is bound afterwards. False,
  /// reported, without frame buffer object support or for a texture without
  /// a GL name. An existing render buffer keeps its first size.
  virtual bool init(OxTexture const& texture, FBOType type, unsigned int index);
  /// Whether the frame buffer bound at this moment is complete; false
  /// without a message before the first `init`.
  virtual bool isValid() const;
  /// The texture at colour attachment `index` of the bound frame buffer;
  /// false before `init`.
  virtual bool attach(OxTexture const& texture, unsigned int index) const;
  /// No texture at colour attachment `index`; false before `init`.
  virtual bool detach(OxTexture const& texture, unsigned int index) const;
  virtual void bind() const;
  bool operator!() const { return !isValid(); }

  /// Binds frame buffer 0: drawing goes to the window again.
  static void unbind();

private:
  unsigned int m_frameBuffer = 0;
  unsigned int m_depthBuffer = 0;
  unsigned int m_width = 0;
  unsigned int m_height = 0;
  bool m_initialised = false;
  /// The context the names were made in.
  std::weak_ptr<OxGLContext> m_context;
};

#endif
