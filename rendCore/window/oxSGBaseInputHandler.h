#ifndef OX_RENDCORE_WINDOW_OXSGBASEINPUTHANDLER_H
#define OX_RENDCORE_WINDOW_OXSGBASEINPUTHANDLER_H

#include <osg/Matrixd>
#include <osg/Node>
#include <osg/Quat>
#include <osg/Vec3d>
#include <osg/ref_ptr>
#include <osgGA/CameraManipulator>

#include "foundCore/oxVector.h"
#include "visualization/oxPovParameters.h"

class OxSGWindow;

/// The camera manipulator of a scene-graph window: an orbit about a centre
/// (centre, rotation, distance) kept in step with the toolkit's point of view.
/// Handles no events itself; interactive handlers derive from it. Coordinates
/// are the scene's (system coordinates, metres).
class OxSGBaseInputHandler : public osgGA::CameraManipulator {
public:
  /// `window` may be null; it is not owned. With a window the home position
  /// is the window's point of view and is no longer computed from the node.
  explicit OxSGBaseInputHandler(OxSGWindow* window);

  char const* className() const override;

  void setByMatrix(osg::Matrixd const& matrix) override;
  void setByInverseMatrix(osg::Matrixd const& matrix) override;
  /// The camera's placement in the scene: T(0, 0, distance) R T(centre).
  osg::Matrixd getMatrix() const override;
  /// The view matrix: T(-centre) R^-1 T(0, 0, -distance).
  osg::Matrixd getInverseMatrix() const override;

  void setNode(osg::Node* node) override;
  osg::Node const* getNode() const override;
  osg::Node* getNode() override;

  /// Puts the camera at the home position and hands it to the window; does
  /// nothing without a window.
  void home(osgGA::GUIEventAdapter const& event, osgGA::GUIActionAdapter& action) override;
  using osgGA::CameraManipulator::home;

  /// Places the camera at the eye point looking at the centre of interest.
  virtual void setPovParameters(OxPovParameters const& pov);
  /// The camera's current eye point and centre, with the up vector and field
  /// of view last given.
  virtual void getPovParameters(OxPovParameters& out) const;

  /// The eye point of the current camera; also kept in the stored point of view.
  OxVector calculateEyePoint() const;

  /// Radius of the node's bounding sphere once a node is set.
  double modelScale() const;
  osg::Vec3d const& center() const;
  osg::Quat const& rotation() const;
  double distance() const;

protected:
  ~OxSGBaseInputHandler() override;

  // The camera state that interactive handlers move.
  OxSGWindow* m_window;
  // Read-back operations are const but refresh the stored eye point.
  mutable OxPovParameters m_pov;
  osg::Quat m_rotation;
  osg::Vec3d m_center;
  double m_distance;

private:
  osg::ref_ptr<osg::Node> m_node;
  double m_modelScale;
};

#endif
