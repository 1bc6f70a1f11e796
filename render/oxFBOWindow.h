#ifndef OX_RENDER_OXFBOWINDOW_H
#define OX_RENDER_OXFBOWINDOW_H

#include "render/oxFrameBufferObject.h"
#include "render/oxSimpleWindow.h"
#include "render/oxTexture.h"
#include "render/oxTextureParameters.h"

/// A simple window with a frame buffer object and a render-target texture
/// of the window's size. With off-screen rendering on, the window is hidden
/// and whatever makes it current draws into the texture, from which the
/// captures read. The window opens only where the context has frame buffer
/// objects. The frame buffer object and the render target live as long as
/// the window object, across `closeWindow`.
class OxFBOWindow : public OxSimpleWindow {
public:
  OxFBOWindow() = default;
  ~OxFBOWindow() override;

  /// Also binds the frame buffer object of an open window that renders off
  /// screen.
  void makeCurrent() const override;
  /// Also gives an open window's render target the new size.
  bool setWindowSize(unsigned int width, unsigned int height) override;
  /// Opens the window when closed, hidden while rendering off screen (false,
  /// the window closed again, without frame buffer objects), gives the render target storage of the window's
  /// size with the buffer parameters and attaches it at colour attachment 0.
  bool init() override;
  /// The simple window's rendering; then frame buffer 0 again unless keep
  /// bound is set.
  bool renderScene(bool swap) override;
  /// The simple window's capture. Off screen it reads the render target,
  /// whether or not keep bound is set; frame buffer 0 is bound afterwards
  /// unless keep bound is set.
  bool renderSceneAndCaptureImage(OxImage& image, unsigned int flags, OxImageBlock const* block) override;
  /// Shows the data folder's "sensor/cal_target.tif" with off-screen
  /// rendering off, on and off again, and compares each capture, written
  /// under "selfTest" and read back, with the file's image.
  bool selfTest() const override;
  /// Hides the window when on, shows it when off. False, the flag off, when
  /// the window is open and the context has no frame buffer objects.
  virtual bool setOffScreenRendering(bool on);
  virtual bool getOffScreenRendering() const;
  virtual void setKeepBound(bool keep);
  virtual bool getKeepBound() const;
  /// The render target's parameters at the next `init`.
  virtual void setBufferParams(OxTextureParameters const& parameters);

private:
  /// Storage of the window's size for the render target, attached at colour
  /// attachment 0.
  bool makeRenderTarget();

  OxFrameBufferObject m_frameBuffer;
  OxTexture m_renderTarget;
  OxTextureParameters m_bufferParameters;
  bool m_offScreen = false;
  bool m_keepBound = false;
};

#endif
