/*
 * Keeps an orbit camera as centre, rotation and distance, and converts it to and from matrices and
 * the toolkit's point of view. setPovParameters derives all three from eye, centre and up, while
 * setByMatrix replaces only centre and rotation. The stored point of view may therefore lag behind
 * the orbit until getPovParameters refreshes it.
 */
#include "rendCore/window/oxSGBaseInputHandler.h"

#include <osg/Vec3f>

#include "rendCore/scene/oxRenderTypes.h"
#include "rendCore/window/oxSGWindow.h"

OxSGBaseInputHandler::OxSGBaseInputHandler(OxSGWindow* window)
    : m_window(window),
      m_rotation(0.0, 0.0, 0.0, 1.0),
      m_center(0.0, 0.0, 0.0),
      m_distance(0.0),
      m_modelScale(0.01f) {
  if (!m_window) return;
  m_pov = m_window->getPovParameters();
  // Only the home position is taken over here; the orbit keeps its initial values until home or
  // another setter moves it. The final false turns automatic home computation off, so setNode
  // leaves this position alone.
  setHomePosition(OxRenderTypes::ox2osg(m_pov.eyepoint()), OxRenderTypes::ox2osg(m_pov.centerOfInterest()),
                  OxRenderTypes::ox2osg(m_pov.up()), false);
}

OxSGBaseInputHandler::~OxSGBaseInputHandler() = default;

char const* OxSGBaseInputHandler::className() const { return "OxSBBaseInputHandler"; }

void OxSGBaseInputHandler::setByMatrix(osg::Matrixd const& matrix) {
  // A matrix does not tell how far away the centre is, so the present distance is kept. With
  // distance 5 and a pure translation to (0, 0, 5), the centre becomes the origin.
  m_center = osg::Vec3d(0.0, 0.0, -m_distance) * matrix;
  m_rotation = matrix.getRotate();
}

void OxSGBaseInputHandler::setByInverseMatrix(osg::Matrixd const& matrix) {
  osg::Matrixd inverse;
  bool const affine =
      matrix(0, 3) == 0.0 && matrix(1, 3) == 0.0 && matrix(2, 3) == 0.0 && matrix(3, 3) == 1.0;
  // invert_4x3 assumes the last column is (0, 0, 0, 1); other matrices, such as those with a
  // projective part, need the full inversion.
  if (affine)
    inverse.invert_4x3(matrix);
  else
    inverse.invert_4x4(matrix);
  setByMatrix(inverse);
}

osg::Matrixd OxSGBaseInputHandler::getMatrix() const {
  return osg::Matrixd::translate(0.0, 0.0, m_distance) * osg::Matrixd::rotate(m_rotation) *
         osg::Matrixd::translate(m_center);
}

osg::Matrixd OxSGBaseInputHandler::getInverseMatrix() const {
  return osg::Matrixd::translate(-m_center) * osg::Matrixd::rotate(m_rotation.inverse()) *
         osg::Matrixd::translate(0.0, 0.0, -m_distance);
}

void OxSGBaseInputHandler::setNode(osg::Node* node) {
  m_node = node;
  // A null node leaves the last scale in place.
  if (m_node) m_modelScale = m_node->getBound().radius();
  if (getAutoComputeHomePosition()) computeHomePosition();
}

osg::Node const* OxSGBaseInputHandler::getNode() const { return m_node.get(); }

osg::Node* OxSGBaseInputHandler::getNode() { return m_node.get(); }

void OxSGBaseInputHandler::home(osgGA::GUIEventAdapter const&, osgGA::GUIActionAdapter&) {
  if (!m_window) return;
  // Starting from the stored point of view keeps the settings that the home position does not
  // cover.
  OxPovParameters pov(m_pov);
  pov.setEyepoint(OxRenderTypes::osg2ox(_homeEye));
  pov.setCenterOfInterest(OxRenderTypes::osg2ox(_homeCenter));
  pov.setUp(OxRenderTypes::osg2ox(_homeUp));
  setPovParameters(pov);
  m_window->setPovParameters(pov);
}

void OxSGBaseInputHandler::setPovParameters(OxPovParameters const& pov) {
  m_pov = pov;
  m_center = OxRenderTypes::ox2osg(pov.centerOfInterest());
  osg::Vec3d const eye = OxRenderTypes::ox2osg(pov.eyepoint());
  osg::Vec3d f = m_center - eye;
  m_distance = f.length();
  // Avoids dividing by zero when eye and centre coincide.
  if (m_distance > 0.0) f /= m_distance;
  // The side and up axes are formed in single precision, as the camera
  // matrices of the scene graph are.
  osg::Vec3f const forward(f);
  osg::Vec3f s = forward ^ osg::Vec3f(OxRenderTypes::ox2osg(pov.up()));
  s.normalize();
  osg::Vec3f u = s ^ forward;
  u.normalize();
  osg::Matrixd const view(s.x(), u.x(), -f.x(), 0.0, s.y(), u.y(), -f.y(), 0.0, s.z(), u.z(), -f.z(), 0.0,
                          0.0, 0.0, 0.0, 1.0);
  // The matrix turns scene axes into camera axes, and the orbit stores the opposite turn. Eye (0,
  // 0, 5), centre at the origin and up (0, 1, 0) give side (1, 0, 0), an identity rotation and
  // distance 5.
  m_rotation = view.getRotate().inverse();
}

void OxSGBaseInputHandler::getPovParameters(OxPovParameters& out) const {
  // Brings the stored eye point up to date before it is copied out; up is not recomputed from the
  // rotation.
  calculateEyePoint();
  m_pov.setCenterOfInterest(OxRenderTypes::osg2ox(m_center));
  out = m_pov;
}

OxVector OxSGBaseInputHandler::calculateEyePoint() const {
  OxVector const eye = OxRenderTypes::osg2ox(osg::Vec3d(0.0, 0.0, 0.0) * getMatrix());
  m_pov.setEyepoint(eye);
  return eye;
}

double OxSGBaseInputHandler::modelScale() const { return m_modelScale; }

osg::Vec3d const& OxSGBaseInputHandler::center() const { return m_center; }

osg::Quat const& OxSGBaseInputHandler::rotation() const { return m_rotation; }

double OxSGBaseInputHandler::distance() const { return m_distance; }
