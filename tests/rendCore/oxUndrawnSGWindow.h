#ifndef OX_TESTS_RENDCORE_OXUNDRAWNSGWINDOW_H
#define OX_TESTS_RENDCORE_OXUNDRAWNSGWINDOW_H

#include "rendCore/window/oxSGWindow.h"

// A scene-graph window that draws nothing, for checking the window's state
// and its camera handler without a display.
class OxUndrawnSGWindow : public OxSGWindow {
public:
  bool renderScene(bool) override { return false; }
  bool setImageBuffer(OxImage const&, bool) override { return false; }
  bool renderSceneAndCaptureImage(OxImage&, unsigned int, OxImageBlock const*) override { return false; }
};

#endif
