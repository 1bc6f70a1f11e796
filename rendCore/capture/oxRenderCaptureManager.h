#ifndef OX_RENDCORE_CAPTURE_OXRENDERCAPTUREMANAGER_H
#define OX_RENDCORE_CAPTURE_OXRENDERCAPTUREMANAGER_H

#include <boost/function.hpp>
#include <osg/Image>
#include <osg/ref_ptr>

#include "rendCore/window/oxSGWindow.h"

/// Hands every frame a scene-graph window draws to a function of the
/// application, as RGB bytes, scaled to a fixed capture size when one is
/// set. Installed as the window's draw callback; runs in the thread that
/// renders, and so does the function.
class OxRenderCaptureManager : public OxSGWindow::ImageCaptureDrawCallback {
public:
  /// 0 captures; any other mode suspends capturing (frames are still drawn).
  enum CurrentMode : unsigned int { CAPTURE = 0, SUSPENDED = 1 };
  typedef boost::function<void(osg::Image const*)> Callback;

  OxRenderCaptureManager();

  /// Attaches the read-back of the frame, and sizes the image handed on: a
  /// capture size left 0 x 0 takes this frame's size and keeps it. False
  /// when suspended or when the viewer cannot be read back.
  bool preRender(osgViewer::Viewer* viewer) override;
  /// Scales the frame into the capture size when it differs (a failed
  /// scaling is reported and the image still handed on), then calls the
  /// function. Always true.
  bool postRender(osgViewer::Viewer* viewer) override;

  /// Frames per second; 0, negative or not a number store no period. The
  /// period paces nothing: every frame drawn while capturing is handed on.
  virtual void setFrameRate(float rate);
  /// Pixels; either 0 makes it 0 x 0 (the next frame's size).
  virtual void setCaptureSize(unsigned int width, unsigned int height);
  virtual void setMode(CurrentMode mode);
  /// An empty function removes the callback; the function itself may call
  /// this (the change applies from the next frame on).
  virtual void setCallbackFunction(Callback callback);
  /// Writes ten frames of the first 3DS model of the data folder's
  /// "/norix/satellite", seen from eye points moving along x, to
  /// "./selfTest/oxRenderCaptureManager_image-<n>.jpg".
  virtual bool selfTest() const;

  CurrentMode getMode() const;
  /// The image handed on: the read-back itself unless scaled.
  osg::ref_ptr<osg::Image> getCapturedImage() const;
  /// Milliseconds between frames, 0 when none is set.
  float capturePeriod() const;
  void getCaptureSize(unsigned int& width, unsigned int& height) const;
  bool scaling() const;

protected:
  /// Drops the callback, then the image handed on.
  ~OxRenderCaptureManager() override;

private:
  osg::ref_ptr<osg::Image> m_output;
  bool m_scaling;
  float m_capturePeriod;
  unsigned int m_captureWidth;
  unsigned int m_captureHeight;
  CurrentMode m_mode;
  Callback m_callback;
  /// Set by setCallbackFunction, so that a frame knows whether the function
  /// it called replaced itself.
  bool m_callbackReplaced;
};

#endif
