#ifndef OX_RENDCORE_WINDOW_OXSGWINDOW_H
#define OX_RENDCORE_WINDOW_OXSGWINDOW_H

#include <osg/Group>
#include <osg/LightSource>
#include <osg/Matrixd>
#include <osg/Referenced>
#include <osg/ref_ptr>
#include <string>
#include <vector>

#include "rendCore/scene/oxLightProperties.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "render/oxWindow.h"
#include "visualization/oxVisualizationParameters.h"

class OxLightParameters;
class OxRenderParameters;
class OxSGBaseInputHandler;

namespace osg {
class Camera;
class Image;
class MatrixTransform;
}  // namespace osg
namespace osgViewer {
class GraphicsWindowEmbedded;
class Viewer;
}  // namespace osgViewer

/// A GL window that hosts the scene graph of a system. It keeps a copy of the
/// visualization parameters of the system shown, the lights made from them,
/// the render modes and display masks, and the set of changes that the next
/// frame must apply. Drawing is left to the window kinds below it.
class OxSGWindow : public OxWindow {
public:
  /// Wraps the viewer's frame: the frame is drawn between `preRender` and
  /// `postRender`, also when `preRender` fails; `postRender` runs only after
  /// a successful `preRender`.
  class DrawCallback : public osg::Referenced {
  public:
    virtual bool preRender(osgViewer::Viewer* viewer);
    virtual void render(osgViewer::Viewer* viewer);
    virtual bool postRender(osgViewer::Viewer* viewer);

  protected:
    ~DrawCallback() override = default;
  };

  /// Reads the drawn frame back into an image: colour as 3 bytes a pixel,
  /// or depth remapped to one byte (nearest surface 0, farthest 255, empty
  /// background 0).
  class ImageCaptureDrawCallback : public DrawCallback {
  public:
    /// Capture flags; other bits are ignored.
    enum CaptureFlags : unsigned int { DEPTH = 2, BOTTOM_UP = 8 };

    /// `image` is not owned and may be null (the capture then fails).
    ImageCaptureDrawCallback(OxImage* image, unsigned int flags);
    /// Attaches the capture buffer to the viewer's render stage. False, with
    /// a message, when the viewer has none.
    bool preRender(osgViewer::Viewer* viewer) override;
    /// Stores the captured pixels in the target image, top row first unless
    /// `BOTTOM_UP` is set. False, with a message, without a target image.
    bool postRender(osgViewer::Viewer* viewer) override;
    virtual void setCapture(OxImage* image, unsigned int flags);
    /// The 32-bit depth values to one byte each; `background` (the value of
    /// an empty pixel on this context) and anything above it give 0.
    virtual void remapDepthBuffer();
    /// The raw GL rows of the last capture, bottom row first.
    osg::ref_ptr<osg::Image> getCapturedImage() const;
    /// The depth value of an empty pixel for the current GL context.
    static unsigned int backgroundDepth();

  protected:
    ~ImageCaptureDrawCallback() override;

  private:
    unsigned char* shapeTarget(unsigned int bytesPerPixel);

    OxImage* m_image;
    unsigned int m_flags;
    osg::ref_ptr<osg::Image> m_captured;
    unsigned int m_capturedWidth;
    unsigned int m_capturedHeight;
  };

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
  /// Closes the window.
  ~OxSGWindow() override;

  /// Builds the embedded viewer and the fixed scene once. False when the GL
  /// window cannot be opened.
  bool init() override;
  /// One frame: initialises when needed, applies pending changes and lets
  /// the viewer draw. False when the window cannot be initialised.
  bool renderScene(bool swap) override;
  /// Drops the scene and the viewer; a later `init` builds them again.
  void closeWindow() override;
  /// Removes every node under the root, markers and lights included.
  virtual void deleteContents();
  /// Puts the fixed markers and the overlay camera back under the root and
  /// shows the shapes only. Always true.
  virtual bool loadScene();
  /// A light source replaces the root; any other node is hung under it. True
  /// when the scene changed; false for a null node, a node already shown, or
  /// a window that cannot be initialised.
  virtual bool setNode(osg::ref_ptr<osg::Group> node);
  /// The root of the scene.
  virtual osg::ref_ptr<osg::Group> getNode() const;
  virtual osgViewer::Viewer* getViewer() const;
  /// When set, frames are drawn through it.
  virtual void setDrawCallback(osg::ref_ptr<DrawCallback> callback);
  /// One frame read back into `image` (flags of `ImageCaptureDrawCallback`).
  /// The draw callback installed before is put back afterwards.
  virtual bool renderSceneAndCaptureImage(OxImage& image, unsigned int flags);
  /// One frame, and the pixels of `block` (corners inclusive) into `image`.
  /// False for a null block, without drawing.
  bool renderSceneAndCaptureImage(OxImage& image, unsigned int flags, OxImageBlock const* block) override;
  /// Shows `image` over the whole window, resized to the image: the first
  /// call switches lighting off and the orthographic unit view on and hangs
  /// a textured unit quad under the root; later calls only reload the
  /// texture. False when the window cannot be initialised.
  bool setImageBuffer(OxImage const& image, bool swap) override;
  virtual osg::ref_ptr<DrawCallback> getDrawCallback() const;
  /// Applies the changes made since the last frame; only once initialised.
  virtual void updateScene();
  /// The window self test on two fresh, unopened windows: `source` becomes
  /// the "Source Window" showing the first 3DS model (by file name) of the
  /// folder "/norix/satellite" under the data folder, `share` the "Share
  /// Window" sharing its GL resources; both orbit the model, then `share`'s
  /// off-screen capture is shown for 2 s. Takes about 12 s: its pauses let
  /// someone watching follow the views. Each failed step prints "Failed on
  /// line %d\n" (warning) and makes the result false.
  static bool runSelfTest(OxSGWindow& source, OxSGWindow& share);
  /// The self test on two windows of its own.
  virtual bool selfTest() const;
  /// Adds the lights' sources to the root when first made.
  virtual void setLights();
  /// Adds a line of text with its top-left corner `x`, `y` pixels from the
  /// window's top-left corner. Lines accumulate; only once initialised.
  virtual void setOverlayText(std::string const& text, unsigned int x, unsigned int y, OxColor const& color);
  virtual void clearAllOverlayText();

  /// Aspect ratio := width / height, or 1 when either is 0. True when the
  /// size changed.
  bool setWindowSize(unsigned int width, unsigned int height) override;

  /// Resizes the light list to the lights given and takes their values; the
  /// light sources of the lights dropped leave the scene.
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
  /// The window's colour and, once initialised, the camera's clear colour.
  void setBackgroundColor(OxColor const& color);
  /// Places the guide-frame axis (scaled by its length, then `m`) or the
  /// centre-of-interest sphere (at m's translation) and shows it from the
  /// next frame on. Only once initialised.
  void setGuiMarkerMatrix(OxRenderTypes::DisplayAttributes const& kind, osg::Matrixd const& m);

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

private:
  void buildFixedNodes();
  void updateProjection();
  void updateRenderModes();
  void applyCullMask();
  void forgetClientArrays();

  // Kept alive by the Temp Group, which survives `deleteContents`.
  osg::MatrixTransform* m_coiMatrix;
  osg::MatrixTransform* m_globalAxisMatrix;
  osg::ref_ptr<osg::Group> m_tempGroup;
  osg::ref_ptr<osg::LightSource> m_root;
  osg::ref_ptr<osgViewer::Viewer> m_viewer;
  osg::ref_ptr<osgViewer::GraphicsWindowEmbedded> m_graphicsWindow;
  osg::ref_ptr<osg::Camera> m_overlayCamera;
  osg::ref_ptr<DrawCallback> m_drawCallback;
};

#endif
