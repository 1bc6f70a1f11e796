#ifndef OX_TESTS_RENDCORE_OXUNDRAWNSGWINDOW_H
#define OX_TESTS_RENDCORE_OXUNDRAWNSGWINDOW_H

#include "rendCore/window/oxSGWindow.h"

// A scene-graph window without image display, for checking the window's
// state, its scene, its captures and its camera handler.
class OxUndrawnSGWindow : public OxSGWindow {
public:
  bool setImageBuffer(OxImage const&, bool) override { return false; }
  using OxSGWindow::renderSceneAndCaptureImage;
};

#endif
