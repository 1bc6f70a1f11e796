#ifndef OX_TESTS_RENDCORE_OXUNDRAWNSGWINDOW_H
#define OX_TESTS_RENDCORE_OXUNDRAWNSGWINDOW_H

#include "rendCore/window/oxSGWindow.h"

// A scene-graph window without image display or capture, for checking the
// window's state, its scene and its camera handler.
class OxUndrawnSGWindow : public OxSGWindow {
public:
  bool setImageBuffer(OxImage const&, bool) override { return false; }
  bool renderSceneAndCaptureImage(OxImage&, unsigned int, OxImageBlock const*) override { return false; }
};

#endif
