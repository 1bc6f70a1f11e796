#ifndef OX_RENDER_OXSIMPLEWINDOW_H
#define OX_RENDER_OXSIMPLEWINDOW_H

#include <memory>
#include <string>

#include "render/oxWindow.h"

class OxTexture;

/// A GL window that shows one image or texture filling the whole window in
/// an orthographic view of the unit square, with the fixed GL state of a
/// 2-D display (no depth test, lighting, blending, fog, alpha or stencil
/// test, colour material, dithering or normalising; flat shading; black
/// clear colour), and reads what it shows back into an image. Also serves
/// as the hidden window that probes the GL capabilities.
class OxSimpleWindow : public OxWindow {
public:
  OxSimpleWindow();
  ~OxSimpleWindow() override;

  /// Also sets the viewport of an open window to the new size.
  bool setWindowSize(unsigned int width, unsigned int height) override;
  /// Lets go of the texture while the context is current, then closes.
  void closeWindow() override;
  /// Opens the window when closed, gives it an empty texture when it has
  /// none, sets the fixed GL state, clears and swaps.
  bool init() override;
  /// Opens the window when needed, clears, sets the orthographic view and
  /// draws the texture over the unit square; swaps when `swap`.
  bool renderScene(bool swap) override;
  /// Resizes the window to the image, opens it when needed, loads the image
  /// into a new texture and renders. False when the window cannot open or
  /// the image cannot be loaded.
  bool setImageBuffer(OxImage const& image, bool swap) override;
  /// Renders without swapping and reads the window, or the part of it that
  /// `block` covers (image pixels, rows from the top; clipped to the
  /// window), into `image` as RGB, or RGBA for an image of four bytes a
  /// pixel, reshaping it to the region. With the bit 8 of `flags` the rows
  /// go into the image's bottom-up copy, which becomes its current data;
  /// otherwise into its own rows, which then hold the region upside down.
  /// False when rendering fails or the block lies wholly outside the window.
  bool renderSceneAndCaptureImage(OxImage& image, unsigned int flags, OxImageBlock const* block) override;
  /// Clears the colour buffer of an open window.
  virtual void clear() const;
  /// Shows a copy of `texture`, which names the same GL texture, resizing
  /// the window to it. False when the window cannot open or the texture has
  /// no GL name.
  virtual bool setImageBuffer(OxTexture const& texture, bool swap);
  /// Shows the data folder's "sensor/cal_target.tif" in two windows and
  /// compares captures of the first, whole and in part, written to files
  /// under "selfTest" and read back, with the file's image.
  virtual bool selfTest() const;
  /// Projection glOrtho(0, 1, 0, 1, -1, 1) and a model-view translated by -1
  /// along z, on an open window.
  virtual void setGLOrtho() const;

  /// Shows the image in a window of its size titled `title` at (x, y) for
  /// trunc(seconds x 1000) milliseconds, at most UINT_MAX (about 49.7
  /// days), blocking the caller, then closes it. False, showing nothing, when `seconds` is not positive; otherwise
  /// whether the image could be shown.
  static bool displayImage(OxImage const& image, double seconds, std::string const& title, unsigned int x,
                           unsigned int y);

protected:
  /// Reads the region of the last rendering into `image` (the capture
  /// without its rendering step), then swaps.
  bool captureImage(OxImage& image, unsigned int flags, OxImageBlock const* block);

private:
  std::shared_ptr<OxTexture> m_texture;
};

#endif
