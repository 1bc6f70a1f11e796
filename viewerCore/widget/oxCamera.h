#ifndef OX_VIEWERCORE_WIDGET_OXCAMERA_H
#define OX_VIEWERCORE_WIDGET_OXCAMERA_H

#include "rendCore/window/oxSGWindow.h"

class OxSGWidgetQt;
class QWidget;

namespace Ox {

/// A second view onto the scene of another scene-graph window (the main
/// window): a window named "Camera Window" in a tool window of its own,
/// sharing the main window's GL resources, showing its scene node and
/// starting from its point of view; afterwards the two views move
/// independently. The main window must outlive the camera. GUI thread only.
class Camera : public OxSGWindow {
public:
  /// `mainWindow` is not owned and may be null.
  explicit Camera(OxSGWindow const* mainWindow);
  /// The widget is not deleted: it belongs to its Qt parent or the caller.
  ~Camera() override = default;

  /// A camera and its widget (a tool window under `parent`, not shown),
  /// sharing with `mainWindow` and given its Qt implementation. The caller
  /// owns the camera. Without a main window, prints "Ox::Camera - Creating
  /// camera view with invalid main window.\n" and the camera shows only its
  /// own scene.
  static Camera* newCamera(OxSGWindow const* mainWindow, QWidget* parent);

  OxSGWidgetQt* getWidget() const { return m_widget; }

  /// Initialises once; with a live share, shows the main window's scene
  /// node from a copy of its point of view. True when the camera is ready.
  bool init() override;

private:
  OxSGWidgetQt* m_widget;
  OxSGWindow const* m_mainWindow;
};

}  // namespace Ox

#endif
