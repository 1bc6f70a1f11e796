#ifndef OX_RENDCORE_WINDOW_OXSGWINDOW_H
#define OX_RENDCORE_WINDOW_OXSGWINDOW_H

#include "render/oxWindow.h"
#include "visualization/oxVisualizationParameters.h"

/// A GL window that hosts the scene graph of a system. It keeps a copy of the
/// visualization parameters of the system shown and the set of changes that
/// the next frame must apply. Drawing is left to the window kinds below it.
class OxSGWindow : public OxWindow {
public:
  OxSGWindow();
  ~OxSGWindow() override;

  /// Stores the point of view and marks the camera and the projection to be
  /// re-applied on the next frame. Always true.
  virtual bool setPovParameters(OxPovParameters const& pov);
  /// The point of view last stored; the camera's current view is read back
  /// through the input handler.
  virtual OxPovParameters const& getPovParameters() const;

  /// Changes the next frame must apply, bits of `UpdateFlags`.
  unsigned int updateFlags() const;

protected:
  enum UpdateFlags : unsigned int { POINT_OF_VIEW = 2, PROJECTION = 4, ALL = 127 };

  OxVisualizationParameters m_visualizationParameters;
  unsigned int m_updateFlags;
};

#endif
