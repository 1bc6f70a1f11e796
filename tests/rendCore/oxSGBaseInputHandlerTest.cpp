/*
 * Checks how the input handler turns a point of view into an orbit, that is a centre, a distance
 * and a rotation, and back again. Most tests build a handler without a window, set a point of view
 * and compare the camera matrices or the eye point with values worked out by hand. The last one
 * attaches a window, from which the handler takes its home position when it is built. Vectors are
 * multiplied from the left, as in OSG, so a product of matrices applies its leftmost factor first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <osg/Geode>
#include <osg/Shape>
#include <osg/ShapeDrawable>
#include <osgGA/GUIActionAdapter>
#include <osgGA/GUIEventAdapter>

#include "foundCore/oxVector.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "rendCore/window/oxSGBaseInputHandler.h"
#include "rendCore/window/oxSGWindow.h"

namespace {

// Counts redraw requests; the handler is to request none.
class RedrawCounter : public osgGA::GUIActionAdapter {
public:
  void requestRedraw() override { ++redraws; }
  // OSG declares these as pure virtual, so they need bodies even though they do nothing here.
  void requestContinuousUpdate(bool) override {}
  void requestWarpPointer(float, float) override {}
  int redraws = 0;
};

// The field of view is fixed because the orbit is described by eye, centre and up alone.
OxPovParameters pov(OxVector const& eye, OxVector const& centre, OxVector const& up) {
  return OxPovParameters(eye, centre, 0.15, up);
}

void expectNear(osg::Vec3d const& a, osg::Vec3d const& b, double tolerance) {
  EXPECT_NEAR(a.x(), b.x(), tolerance);
  EXPECT_NEAR(a.y(), b.y(), tolerance);
  EXPECT_NEAR(a.z(), b.z(), tolerance);
}

void expectSameRotation(osg::Quat const& a, osg::Quat const& b) {
  // q and -q are the same rotation; the orbit's quaternion comes from axes
  // formed in single precision, so its norm is only close to 1.
  double const dot = a.x() * b.x() + a.y() * b.y() + a.z() * b.z() + a.w() * b.w();
  // Dividing by both lengths cancels a norm that is slightly off, and the absolute value accepts q
  // and -q alike. The result is 1 for equal rotations and smaller otherwise.
  EXPECT_NEAR(std::fabs(dot) / (a.length() * b.length()), 1.0, 1e-9);
}

}  // namespace

// A handler without a window is valid and starts with no rotation, at distance 0.
TEST(OxSGBaseInputHandler, StartsAsAnOrbitAtTheOrigin) {
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(nullptr);
  EXPECT_STREQ(handler->className(), "OxSBBaseInputHandler");
  // This is 0.01 in single precision widened to double, so comparing with the double 0.01 would
  // fail.
  EXPECT_EQ(handler->modelScale(), 0.009999999776482582);
  EXPECT_EQ(handler->rotation(), osg::Quat(0.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(handler->center(), osg::Vec3d(0.0, 0.0, 0.0));
  EXPECT_EQ(handler->distance(), 0.0);
  EXPECT_EQ(handler->getNode(), nullptr);
  EXPECT_TRUE(handler->getAutoComputeHomePosition());
}

// An eye on the positive z axis with y up is the orientation of an unrotated camera, so the
// rotation is the identity and the inverse matrix merely shifts the world by -10 along z.
TEST(OxSGBaseInputHandler, OrbitsAtDistanceTenAlongZ) {
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(nullptr);
  handler->setPovParameters(pov(OxVector(0, 0, 10), OxVector(0, 0, 0), OxVector(0, 1, 0)));
  EXPECT_EQ(handler->distance(), 10.0);
  expectSameRotation(handler->rotation(), osg::Quat(0.0, 0.0, 0.0, 1.0));
  EXPECT_TRUE(handler->getInverseMatrix() == osg::Matrixd::translate(0.0, 0.0, -10.0));
  EXPECT_EQ(handler->calculateEyePoint(), OxVector(0, 0, 10));
}

TEST(OxSGBaseInputHandler, CameraSitsAtTheEyeLookingAtTheCentre) {
  struct Case {
    char const* name;
    OxVector eye, centre, up;
  };
  // The eye and centre are off the origin, and up need not be perpendicular to the line of sight;
  // the handler has to straighten it.
  Case const cases[] = {
      {"oblique", OxVector(3, -4, 2), OxVector(0.5, 1, -1), OxVector(0, 0, 1)},
      {"below", OxVector(0, -6, 15), OxVector(0, 0, 1), OxVector(0, 1, 0)},
      {"up not orthogonal", OxVector(-2, 1, 0.5), OxVector(1, 1, 1), OxVector(0.3, 0.2, 1)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(nullptr);
    handler->setPovParameters(pov(c.eye, c.centre, c.up));
    osg::Vec3d const eye = OxRenderTypes::ox2osg(c.eye), centre = OxRenderTypes::ox2osg(c.centre);
    EXPECT_NEAR(handler->distance(), (centre - eye).length(), 1e-12);
    // Maps camera coordinates to world coordinates, so the camera's origin must land on the eye.
    // The tolerance of 1e-5 reflects the single precision axes behind the rotation.
    osg::Matrixd const placement = handler->getMatrix();
    expectNear(osg::Vec3d(0, 0, 0) * placement, eye, 1e-5);
    // The camera looks down its -z axis, onto the centre.
    expectNear(osg::Vec3d(0, 0, -handler->distance()) * placement, centre, 1e-5);
    // Its y axis leans towards the given up direction.
    osg::Vec3d const cameraUp = osg::Matrixd::transform3x3(osg::Vec3d(0, 1, 0), placement);
    // For OSG vectors this product is the dot product. It is required to be positive and no more,
    // since the given up may be tilted towards the line of sight.
    EXPECT_GT(cameraUp * OxRenderTypes::ox2osg(c.up), 0.0);
    // The two matrices must undo each other, so the origin has to come back to itself.
    expectNear(osg::Vec3d(0, 0, 0) * (handler->getInverseMatrix() * placement), osg::Vec3d(0, 0, 0), 1e-9);
  }
}

// A matrix does not say how far away the centre is, so the handler has to use the distance it
// already holds. Feeding its own matrices back must then leave the centre and rotation as they
// were.
TEST(OxSGBaseInputHandler, SetByMatrixKeepsTheOrbit) {
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(nullptr);
  handler->setPovParameters(pov(OxVector(3, -4, 2), OxVector(0.5, 1, -1), OxVector(0, 0, 1)));
  osg::Vec3d const centre = handler->center();
  osg::Quat const rotation = handler->rotation();
  handler->setByMatrix(handler->getMatrix());
  expectNear(handler->center(), centre, 1e-12);
  expectSameRotation(handler->rotation(), rotation);
  handler->setByInverseMatrix(handler->getInverseMatrix());
  expectNear(handler->center(), centre, 1e-9);
  expectSameRotation(handler->rotation(), rotation);
}

TEST(OxSGBaseInputHandler, ReadBackFollowsTheCameraButKeepsUp) {
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(nullptr);
  handler->setPovParameters(pov(OxVector(0, 0, 10), OxVector(0, 0, 0), OxVector(0, 1, 0)));
  // Turn the camera a quarter turn about y and move the centre to (1, 0, 0).
  osg::Matrixd const turned = osg::Matrixd::translate(0.0, 0.0, 10.0) *
                              osg::Matrixd::rotate(osg::PI_2, osg::Vec3d(0, 1, 0)) *
                              osg::Matrixd::translate(1.0, 0.0, 0.0);
  // The leftmost factor applies first: the camera's origin goes to (0, 0, 10), the quarter turn
  // takes it to (10, 0, 0) and the shift to (11, 0, 0). The centre, 10 in front of the camera,
  // ends up at (1, 0, 0).
  handler->setByMatrix(turned);
  OxPovParameters out;
  handler->getPovParameters(out);
  EXPECT_TRUE(out.eyepoint().approxEq(OxVector(11, 0, 0), 1e-9));
  EXPECT_TRUE(out.centerOfInterest().approxEq(OxVector(1, 0, 0), 1e-12));
  EXPECT_EQ(out.up(), OxVector(0, 1, 0));
}

// With eye and centre at the same place there is no line of sight to normalise, yet the eye point
// must still come out as a finite position.
TEST(OxSGBaseInputHandler, EyeAtTheCentreGivesDistanceZero) {
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(nullptr);
  handler->setPovParameters(pov(OxVector(1, 2, 3), OxVector(1, 2, 3), OxVector(0, 1, 0)));
  EXPECT_EQ(handler->distance(), 0.0);
  EXPECT_TRUE(handler->calculateEyePoint().approxEq(OxVector(1, 2, 3), 1e-12));
}

TEST(OxSGBaseInputHandler, HomeWithoutWindowChangesNothing) {
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(nullptr);
  handler->setPovParameters(pov(OxVector(0, 0, 10), OxVector(0, 0, 0), OxVector(0, 1, 0)));
  // Differs clearly from the current view, so a jump to this home would show in the matrix.
  handler->setHomePosition(osg::Vec3d(5, 5, 5), osg::Vec3d(1, 1, 1), osg::Vec3d(0, 0, 1), false);
  osg::Matrixd const before = handler->getMatrix();
  osg::ref_ptr<osgGA::GUIEventAdapter> event = new osgGA::GUIEventAdapter;
  RedrawCounter action;
  // Without a window there is no point of view to return to, so the call must neither move the
  // camera nor ask for a redraw.
  handler->home(*event, action);
  EXPECT_EQ(action.redraws, 0);
  EXPECT_TRUE(handler->getMatrix() == before);
}

// The node's size sets the model scale, and its centre becomes the target of the automatic home
// position.
TEST(OxSGBaseInputHandler, SetNodeTakesTheBoundingRadius) {
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(nullptr);
  osg::ref_ptr<osg::Geode> ball = new osg::Geode;
  ball->addDrawable(new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(2, 0, 0), 3.0f)));
  handler->setNode(ball.get());
  EXPECT_EQ(handler->getNode(), ball.get());
  // Compared with OSG's own bound and not with 3, since a bounding sphere may be larger than the
  // ball it encloses.
  EXPECT_NEAR(handler->modelScale(), ball->getBound().radius(), 1e-6);
  // Automatic home looks at the node's centre.
  osg::Vec3d eye, centre, up;
  handler->getHomePosition(eye, centre, up);
  expectNear(centre, osg::Vec3d(2, 0, 0), 1e-5);
  // Null is accepted and detaches the node.
  handler->setNode(nullptr);
  EXPECT_EQ(handler->getNode(), nullptr);
}

// Home returns to the view the window had when the handler was built, and writes that view back to
// the window.
TEST(OxSGBaseInputHandler, HomeGivesTheWindowsPointOfViewBack) {
  OxSGWindow window;
  EXPECT_EQ(window.getName(), "OxSGWindow");
  EXPECT_EQ(window.updateFlags(), 127u);
  // Has to come before the handler is created, because its constructor takes the home position
  // from the window.
  window.setPovParameters(pov(OxVector(0, 0, 10), OxVector(0, 0, 0), OxVector(0, 1, 0)));
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(&window);
  // Switched off when there is a window, so that the bounds of a node do not replace the home
  // taken from it.
  EXPECT_FALSE(handler->getAutoComputeHomePosition());
  osg::Vec3d eye, centre, up;
  handler->getHomePosition(eye, centre, up);
  EXPECT_EQ(eye, osg::Vec3d(0, 0, 10));
  EXPECT_EQ(up, osg::Vec3d(0, 1, 0));
  // The orbit is only set once the point of view is applied.
  EXPECT_EQ(handler->distance(), 0.0);

  // Moves the window to a different view at distance 4. After home, the distance of 10 and the old
  // up direction can only stem from the stored home.
  window.setPovParameters(pov(OxVector(4, 0, 0), OxVector(0, 0, 0), OxVector(0, 0, 1)));
  osg::ref_ptr<osgGA::GUIEventAdapter> event = new osgGA::GUIEventAdapter;
  RedrawCounter action;
  handler->home(*event, action);
  EXPECT_EQ(action.redraws, 0);
  EXPECT_EQ(handler->distance(), 10.0);
  EXPECT_EQ(window.getPovParameters().eyepoint(), OxVector(0, 0, 10));
  EXPECT_EQ(window.getPovParameters().up(), OxVector(0, 1, 0));
}
