#ifndef OX_VIEWERCORE_WIDGET_OXDEFAULTINPUTHANDLER_H
#define OX_VIEWERCORE_WIDGET_OXDEFAULTINPUTHANDLER_H

#include <osg/Quat>
#include <osg/ref_ptr>
#include <osgGA/GUIEventAdapter>

#include "rendCore/window/oxSGBaseInputHandler.h"

class OxTransformation;

/// The viewer's mouse and keyboard handler: trackball rotation about the
/// centre of interest and zoom, moves of the centre of interest, and drags of
/// guide frames. The mouse mode is the window's display mask (0x1000 guide,
/// 0x2000 centre of interest, neither: view); Shift and Ctrl change it while
/// held. Runs on the GUI thread inside the window's frame. Derived handlers
/// call `handle` first and treat an event themselves only when it returns
/// false.
class OxDefaultInputHandler : public OxSGBaseInputHandler {
public:
  /// `window` may be null; it is not owned.
  explicit OxDefaultInputHandler(OxSGWindow* window);

  char const* className() const override;
  /// True when the event was consumed; events an earlier handler marked
  /// handled, key presses other than space without Shift or Ctrl, and
  /// unmodified key releases after unmodified events are not.
  bool handle(osgGA::GUIEventAdapter const& event, osgGA::GUIActionAdapter& action) override;

  /// Applies the movement between the two stored events; true when
  /// something was moved or refreshed.
  virtual bool calcMovement();

  /// The current event becomes the previous one and `event` the current.
  void addMouseEvent(osgGA::GUIEventAdapter const& event);
  void flushMouseEventStack();
  /// The trackball rotation between the normalised window points (p1x, p1y)
  /// and (p2x, p2y), in single precision, with the camera's axes.
  osg::Quat trackball(float p1x, float p1y, float p2x, float p2y);
  /// Height above (x, y) of the trackball of radius `r`: a sphere near the
  /// centre, a hyperbola from d^2 = r^2 / 2 outwards.
  float trackballProjectToSphere(float r, float x, float y);

  void setRotationScaling(float scaling) { m_rotationScaling = scaling; }
  float rotationScaling() const { return m_rotationScaling; }
  void setTranslationScaling(float scaling) { m_translationScaling = scaling; }
  float translationScaling() const { return m_translationScaling; }

protected:
  /// Releases the stored events.
  ~OxDefaultInputHandler() override;

  osg::ref_ptr<osgGA::GUIEventAdapter const> m_currentEvent;
  osg::ref_ptr<osgGA::GUIEventAdapter const> m_previousEvent;
  double m_zoomScale;
  float m_trackballSize;
  float m_rotationScaling;
  float m_translationScaling;

private:
  bool rotateCamera();
  bool zoom(double z);
  bool moveCenterOfInterest(double dx, double dy, double z, unsigned int button);
  /// The selected guide frame of the viewer's main widget; null for any
  /// other window or without a selection.
  OxTransformation* selectedGuideFrame() const;
  /// Shift+space: the selected guide frame, unrotated, at the camera centre.
  void resetGuideFrame();
  bool moveGuideFrame(double dx, double dy, double z, unsigned int button);
};

#endif
