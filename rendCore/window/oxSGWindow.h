#ifndef OX_RENDCORE_WINDOW_OXSGWINDOW_H
#define OX_RENDCORE_WINDOW_OXSGWINDOW_H

#include <osg/ref_ptr>
#include <vector>

#include "rendCore/scene/oxLightProperties.h"
#include "render/oxWindow.h"
#include "visualization/oxVisualizationParameters.h"

class OxLightParameters;
class OxRenderParameters;
class OxSGBaseInputHandler;

/// A GL window that hosts the scene graph of a system. It keeps a copy of the
/// visualization parameters of the system shown, the lights made from them,
/// the render modes and display masks, and the set of changes that the next
/// frame must apply. Drawing is left to the window kinds below it.
class OxSGWindow : public OxWindow {
public:
  /// Render-mode bits of `setViewerAttribute`.
  enum ViewerAttributes : unsigned int {
    LIGHTING = 1,
    STEREO = 2,
    TEXTURE = 4,
    WIRE_FRAME = 8,
    SMOOTH_SHADING = 16,
    BACK_FACE_CULLING = 32,
    ORTHOGRAPHIC_UNIT_VIEW = 64,
    OFF_SCREEN = 128
  };
  /// Changes the next frame must apply.
  enum UpdateFlags : unsigned int {
    RELOAD = 1,
    POINT_OF_VIEW = 2,
    PROJECTION = 4,
    LIGHTS = 8,
    CONTENTS = 16,
    AXIS_SCALE = 32,
    RENDER_MODES = 64,
    ALL = 127
  };

  OxSGWindow();
  ~OxSGWindow() override;

  /// Aspect ratio := width / height, or 1 when either is 0. True when the
  /// size changed.
  bool setWindowSize(unsigned int width, unsigned int height) override;

  /// Resizes the light list to the lights given and takes their values.
  virtual void loadLight(OxLightParameters const& lights);
  /// Stores a copy; the input handler's home position becomes its point of
  /// view, and render parameters and lights are loaded from it. Always true.
  virtual bool setVisualizationParameters(OxVisualizationParameters const& parameters);
  virtual OxVisualizationParameters const& visualizationParameters() const;
  /// Stores the point of view and marks the camera and the projection to be
  /// re-applied on the next frame. Always true.
  virtual bool setPovParameters(OxPovParameters const& pov);
  /// The point of view last stored; the camera's current view is read back
  /// through the input handler.
  virtual OxPovParameters const& getPovParameters() const;
  /// Sets or clears the off-screen attribute and hides the window with it.
  /// Always true.
  virtual bool setOffScreenRendering(bool on);
  virtual bool getOffScreenRendering() const;
  /// Sets (`on`) or clears `ViewerAttributes` bits.
  virtual void setViewerAttribute(unsigned int bits, bool on);
  virtual unsigned int viewerAttribute() const;
  /// The display mask alone, without the GUI marker bits.
  virtual unsigned int displayMask() const;
  /// Whether any of `bits` is set in the display mask.
  virtual bool displayMask(unsigned int bits) const;
  /// Sets (`on`) or clears `bits` in the GUI marker mask (`guiMask`) or in
  /// the display mask.
  virtual void setDisplayMask(unsigned int bits, bool on, bool guiMask);
  /// Stereo is supported and requested.
  virtual bool stereoOn() const;
  /// True when the ratio changed.
  virtual bool setAspectRatio(double ratio);
  virtual double aspectRatio() const;
  /// Keeps a reference to the handler, releasing the previous one.
  virtual void setInputHandler(OxSGBaseInputHandler* handler);
  virtual OxSGBaseInputHandler* getInputHandler() const;

  /// With `useDefaults`, near 0.01 and far twice the view distance are
  /// stored instead of the given distances. The background colour follows.
  void loadRenderParameters(OxRenderParameters const& parameters);

  unsigned int guiMarkerMask() const;
  /// Bits of `UpdateFlags`.
  unsigned int updateFlags() const;
  std::vector<OxLightProperties> const& lights() const;

protected:
  OxVisualizationParameters m_visualizationParameters;
  double m_aspectRatio;
  std::vector<OxLightProperties> m_lights;
  unsigned int m_displayMask;
  unsigned int m_guiMarkerMask;
  unsigned int m_viewerAttributes;
  unsigned int m_updateFlags;
  osg::ref_ptr<OxSGBaseInputHandler> m_inputHandler;
};

#endif
