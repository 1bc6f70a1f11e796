#ifndef OX_RENDER_OXSIMPLEWINDOW_H
#define OX_RENDER_OXSIMPLEWINDOW_H

#include "render/oxWindow.h"

/// A GL window that shows its content filling the whole window in an
/// orthographic view of the unit square, with the fixed GL state of a 2-D
/// display (no depth test, lighting, blending, fog, alpha or stencil test,
/// colour material, dithering or normalising; flat shading; black clear
/// colour). Also serves as the hidden window that probes the GL
/// capabilities.
class OxSimpleWindow : public OxWindow {
public:
  OxSimpleWindow() = default;
  ~OxSimpleWindow() override = default;

  /// Also sets the viewport of an open window to the new size.
  bool setWindowSize(unsigned int width, unsigned int height) override;
  /// Opens the window when closed, sets the fixed GL state, clears and swaps.
  bool init() override;
  /// Opens the window when needed, clears and sets the orthographic view;
  /// swaps when `swap`.
  bool renderScene(bool swap) override;
  /// Image display needs textures, which this window does not hold yet:
  /// reports it and returns false.
  bool setImageBuffer(OxImage const& image, bool swap) override;
  /// Reading pixels back into an image needs the image data model, which
  /// this window does not use yet: reports it and returns false.
  bool renderSceneAndCaptureImage(OxImage& image, unsigned int flags, OxImageBlock const* block) override;
  /// Clears the colour buffer of an open window.
  virtual void clear() const;
  /// Projection glOrtho(0, 1, 0, 1, -1, 1) and a model-view translated by -1
  /// along z, on an open window.
  virtual void setGLOrtho() const;
};

#endif
