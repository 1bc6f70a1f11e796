// The scene-graph window with a real GL window of each implementation: the
// fixed scene, nodes hung under the root, the projection, the GUI markers
// and the captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <osg/Array>
#include <osg/Camera>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Light>
#include <osg/LightSource>
#include <osg/MatrixTransform>
#include <osg/PolygonMode>
#include <osg/ShadeModel>
#include <osg/Shape>
#include <osg/ShapeDrawable>
#include <osg/observer_ptr>
#include <osgText/Text>
#include <osgViewer/Viewer>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "rendCore/window/oxSGBaseInputHandler.h"
#include "rendCore/window/oxSGWindow.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "tests/support/oxImageStatistics.h"
#include "tests/support/oxWindowImplTest.h"
#include "visualization/oxColor.h"
#include "visualization/oxLight.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Runs each test once per window implementation, on a hidden 64 x 48 window. SetUp does not call
// init: some tests check what happens before it, and others go straight to setNode or renderScene,
// which must then set up what they need.
class OxSGWindowGui : public OxWindowImplTest {
protected:
  void SetUp() override {
    OxWindowImplTest::SetUp();
    m_window.setWindowSize(64, 48);
    m_window.setHideWindow(true);
  }

  // Searches the root's direct children and stops at the first one of that name. The result is
  // null if there is none, or if it is not a matrix transform.
  osg::MatrixTransform* child(char const* name) {
    osg::Group* root = m_window.getNode().get();
    for (unsigned int i = 0; i < root->getNumChildren(); ++i)
      if (root->getChild(i)->getName() == name) return dynamic_cast<osg::MatrixTransform*>(root->getChild(i));
    return nullptr;
  }

  /// The camera 10 units up the z axis, looking at the origin with y up.
  void lookDownTheZAxis() {
    // Replaces the whole parameter set by the defaults with this point of view, so the tests make
    // their background setting after calling it.
    OxVisualizationParameters parameters;
    parameters.setPovParameters(
        OxPovParameters(OxVector(0, 0, 10), OxVector(0, 0, 0), 0.5, OxVector(0, 1, 0)));
    m_window.setVisualizationParameters(parameters);
  }

  /// What the last 64 x 48 frame drew over a black background.
  static OxImageStatistics drawnInFrame() {
    // The size is fixed, so this holds for tests that keep the fixture's 64 x 48 window.
    std::vector<unsigned char> const pixels = oxReadFrameBuffer(64, 48);
    return OxImageStatistics::of(pixels.data(), 64, 48, 4, {0, 0, 0, 255}, 8);
  }

  // Returns its results through references because the ASSERT macros need a void function. On
  // failure the caller goes on with its own starting values.
  void frustum(double& zNear, double& zFar) {
    double left, right, bottom, top;
    ASSERT_TRUE(m_window.getViewer()->getCamera()->getProjectionMatrixAsFrustum(left, right, bottom, top,
                                                                                zNear, zFar));
  }

  OxSGWindow m_window;
};

INSTANTIATE_TEST_SUITE_P(Impl, OxSGWindowGui, oxWindowImpls(), oxWindowImplName);

}  // namespace

TEST_P(OxSGWindowGui, InitBuildsTheFixedSceneWithHiddenMarkers) {
  ASSERT_TRUE(m_window.init());
  ASSERT_NE(m_window.getViewer(), nullptr);
  EXPECT_EQ(m_window.getNode()->getName(), "Global Light");
  // The viewer draws the very group that getNode returns, so whatever is hung under it is in the
  // next frame.
  EXPECT_EQ(m_window.getViewer()->getSceneData(), m_window.getNode().get());
  ASSERT_EQ(m_window.getNode()->getNumChildren(), 3u);
  for (char const* name : {"COI Matrix", "Global Axis Matrix"}) {
    SCOPED_TRACE(name);
    osg::MatrixTransform* marker = child(name);
    ASSERT_NE(marker, nullptr);
    // The markers are hidden twice over: a zero scale shrinks them to a point, and their node
    // masks share no bit with the camera's cull mask.
    EXPECT_TRUE(marker->getMatrix() == osg::Matrixd::scale(0.0, 0.0, 0.0));
    EXPECT_EQ(m_window.getViewer()->getCamera()->getCullMask() & marker->getNodeMask(), 0u);
  }
  EXPECT_EQ(m_window.getViewer()->getCamera()->getCullMask(), 1u);
  EXPECT_NE(m_window.getInputHandler(), nullptr);
  // One object serves as input handler and camera manipulator, so the two must not drift apart.
  EXPECT_EQ(m_window.getViewer()->getCameraManipulator(), m_window.getInputHandler());
}

TEST_P(OxSGWindowGui, SetNodeHangsANodeOnce) {
  osg::ref_ptr<osg::Group> node = new osg::Group;
  // Null is refused, and so is a node that already hangs under the root, which would otherwise be
  // drawn twice.
  EXPECT_FALSE(m_window.setNode(nullptr));
  EXPECT_TRUE(m_window.setNode(node));
  EXPECT_FALSE(m_window.setNode(node));
  // Three fixed children and the one new node.
  EXPECT_EQ(m_window.getNode()->getNumChildren(), 4u);

  // Takes out the fixed children along with the node and leaves the seven low update flags set
  // (127). loadScene then brings back the three fixed children, but not the caller's node.
  m_window.deleteContents();
  EXPECT_EQ(m_window.getNode()->getNumChildren(), 0u);
  EXPECT_EQ(m_window.updateFlags(), 127u);
  EXPECT_TRUE(m_window.loadScene());
  EXPECT_EQ(m_window.getNode()->getNumChildren(), 3u);
}

// A light source is a group too, but setNode makes it the new root where another group would
// become a child. The viewer's scene data has to change with it, or the old root would go on being
// drawn.
TEST_P(OxSGWindowGui, LightSourceReplacesTheRoot) {
  ASSERT_TRUE(m_window.init());
  osg::ref_ptr<osg::LightSource> light = new osg::LightSource;
  EXPECT_TRUE(m_window.setNode(light));
  EXPECT_EQ(m_window.getNode().get(), light.get());
  EXPECT_EQ(m_window.getViewer()->getSceneData(), light.get());
}

TEST_P(OxSGWindowGui, TheLightsFollowALightSourceThatReplacesTheRoot) {
  OxLightParameters lighting;
  lighting.setLights(OxXmlVectorType<OxLight>(1, OxLight()));  // on and at the eye
  OxVisualizationParameters parameters;
  parameters.setLightParameters(lighting);
  m_window.setVisualizationParameters(parameters);
  ASSERT_TRUE(m_window.renderScene(false));
  ASSERT_EQ(m_window.lights().size(), 1u);
  // An observer pointer does not keep its object alive and turns invalid when the object is
  // deleted, so it shows whether the window still holds the source.
  osg::observer_ptr<osg::LightSource> const source(m_window.lights()[0].lightSource());
  ASSERT_TRUE(source.valid());

  osg::ref_ptr<osg::LightSource> const root = new osg::LightSource;
  // Releases the old root, and with it the reference that the old root had to the window's light
  // source.
  ASSERT_TRUE(m_window.setNode(root));
  // The window's light source must outlive the root it hung under.
  ASSERT_TRUE(source.valid());
  EXPECT_TRUE(root->containsNode(source.get()));
  // The light sits at the eye, so moving the eye by 1 along x must move the light as well. That
  // shows the source under the new root is the one the window still updates.
  OxPovParameters moved = m_window.getPovParameters();
  moved.setEyepoint(moved.eyepoint() + OxVector(1.0, 0.0, 0.0));
  m_window.setPovParameters(moved);
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_EQ(m_window.lights()[0].lightSource(), source.get());
  EXPECT_FLOAT_EQ(m_window.lights()[0].light()->getPosition().x(), float(moved.eyepoint().x));
}

TEST_P(OxSGWindowGui, ALightDroppedFromTheParametersLeavesTheScene) {
  // Replaces the parameters by a set with this many lights and draws a frame, since that is when
  // the scene is checked against them. A failed assertion here leaves the lambda, not the test.
  auto const lit = [this](unsigned int count) {
    OxLightParameters lighting;
    lighting.setLights(OxXmlVectorType<OxLight>(count, OxLight()));
    OxVisualizationParameters parameters;
    parameters.setLightParameters(lighting);
    m_window.setVisualizationParameters(parameters);
    ASSERT_TRUE(m_window.renderScene(false));
  };
  // Counts the light sources directly under the root; one deeper in the graph would not be seen.
  auto const sourcesInTheScene = [this] {
    unsigned int sources = 0;
    osg::Group const* root = m_window.getNode().get();
    for (unsigned int i = 0; i < root->getNumChildren(); ++i)
      if (dynamic_cast<osg::LightSource const*>(root->getChild(i))) ++sources;
    return sources;
  };
  lit(2);
  ASSERT_EQ(m_window.lights().size(), 2u);
  EXPECT_EQ(sourcesInTheScene(), 2u);
  // Observers again, so that the test itself does not keep the dropped source alive.
  osg::observer_ptr<osg::LightSource> const kept(m_window.lights()[0].lightSource());
  osg::observer_ptr<osg::LightSource> const dropped(m_window.lights()[1].lightSource());

  lit(1);
  EXPECT_EQ(sourcesInTheScene(), 1u);
  // The first light keeps its source when the list gets shorter; it is not taken out and made
  // anew.
  EXPECT_TRUE(kept.valid() && m_window.getNode()->containsNode(kept.get()));
  EXPECT_FALSE(dropped.valid()) << "the dropped light still shines";

  // A light listed again is one light, not the old and a new one on the
  // same light number.
  lit(2);
  // Three sources here would mean that the dropped one had stayed behind.
  EXPECT_EQ(sourcesInTheScene(), 2u);
}

// The near plane is expected at an eighth of the viewing distance, 10 / 8 = 1.25, and the far
// plane at twice the distance, 20. At a distance of 0.004 an eighth would be 0.0005, but the near
// plane stays at 0.001.
TEST_P(OxSGWindowGui, NearPlaneFollowsTheViewDistance) {
  struct Case {
    char const* name;
    double eyeZ, zNear, zFar;
  };
  // The far clipping distance of the default render parameters is below
  // twice these distances.
  Case const cases[] = {{"distance 10", 10.0, 1.25, 20.0}, {"distance 0.004", 0.004, 0.001, 0.008}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxVisualizationParameters parameters;
    parameters.setPovParameters(
        OxPovParameters(OxVector(0, 0, c.eyeZ), OxVector(0, 0, 0), 0.5, OxVector(0, 1, 0)));
    m_window.setVisualizationParameters(parameters);
    m_window.setPovParameters(parameters.povParameters());
    ASSERT_TRUE(m_window.renderScene(false));
    // A drawn frame uses up the pending updates. The second case runs on the same window, so its
    // new point of view has to raise them again for the projection to follow.
    EXPECT_EQ(m_window.updateFlags(), 0u);
    // Starting values for the case that frustum fails and leaves them untouched.
    double zNear = 0, zFar = 0;
    frustum(zNear, zFar);
    EXPECT_NEAR(zNear, c.zNear, 1e-12);
    EXPECT_NEAR(zFar, c.zFar, 1e-9);
  }
}

TEST_P(OxSGWindowGui, GuiMarkersShowOncePlaced) {
  ASSERT_TRUE(m_window.init());
  std::string messages;
  // The sink refers to the local string, so the previous one is put back right after the call,
  // before any check can end the test.
  auto previous = Ox::Print::instance().setSink([&](int, std::string const& text) { messages += text; });
  // A value that names no marker: the call must report it and leave the mask and the marker's
  // matrix as they were.
  m_window.setGuiMarkerMatrix(static_cast<OxRenderTypes::DisplayAttributes>(4),
                              osg::Matrixd::translate(1, 2, 3));
  Ox::Print::instance().setSink(previous);
  EXPECT_EQ(messages, "Invalid GUI marker\n");
  EXPECT_EQ(m_window.guiMarkerMask(), 0u);
  EXPECT_TRUE(child("COI Matrix")->getMatrix() == osg::Matrixd::scale(0.0, 0.0, 0.0));

  // Of this matrix the marker keeps the position alone. The rotation is dropped and the sphere's
  // radius put in as the scale. In OSG's order the scale comes first, so the radius does not
  // stretch the translation (1, 2, 3).
  m_window.setGuiMarkerMatrix(
      OxRenderTypes::CENTER_OF_INTEREST_MARKER,
      osg::Matrixd::rotate(1.0, osg::Vec3d(0, 0, 1)) * osg::Matrixd::translate(1, 2, 3));
  double const r = m_window.visualizationParameters().GUIObjectParameters().COISphereRadius();
  EXPECT_TRUE(child("COI Matrix")->getMatrix() ==
              osg::Matrixd::scale(r, r, r) * osg::Matrixd::translate(1, 2, 3));
  // The marker's bit joins the camera's cull mask, 1 + 8192 = 8193, while the display mask stays
  // 1: the two masks are kept apart and combined for the camera.
  EXPECT_EQ(m_window.guiMarkerMask(), 8192u);
  EXPECT_EQ(m_window.getViewer()->getCamera()->getCullMask(), 8193u);
  EXPECT_EQ(m_window.displayMask(), 1u);
}

TEST_P(OxSGWindowGui, DrawsANodeAtTheCentreOfInterest) {
  lookDownTheZAxis();
  m_window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  osg::ref_ptr<osg::Group> node = new osg::Group;
  osg::ref_ptr<osg::Geode> ball = new osg::Geode;
  ball->addDrawable(new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(0.0f, 0.0f, 0.0f), 1.0f)));
  node->addChild(ball.get());
  ASSERT_TRUE(m_window.setNode(node));
  ASSERT_TRUE(m_window.renderScene(false));
  OxImageStatistics const drawn = drawnInFrame();
  ASSERT_GT(drawn.differingCount, 0u);
  // The middle of pixel indices 0 to 63 is 31.5, and that of 0 to 47 is 23.5, where a ball at the
  // point looked at must appear.
  EXPECT_NEAR(drawn.centroidX, 31.5, 1.5);
  EXPECT_NEAR(drawn.centroidY, 23.5, 1.5);
  // The sphere is hidden once the display mask leaves out the shapes.
  m_window.setDisplayMask(OxRenderTypes::SHAPES, false, false);
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_EQ(drawnInFrame().differingCount, 0u);
}

namespace {

/// A vertex array made in one fixed block of memory while that block is
/// free: the array made after one is freed gets its address, as an
/// allocator may hand a freed block to the next object of its size.
class RecycledVertices : public osg::Vec3Array {
public:
  // The corners are copied into the array's own storage. What sits in the fixed block is the array
  // object, not its corners.
  explicit RecycledVertices(std::vector<osg::Vec3> const& corners)
      : osg::Vec3Array(static_cast<unsigned int>(corners.size()), corners.data()) {}

  // Falls back to the heap while the block is in use or if the object would not fit. The class
  // adds no data members to its base, for whose size the block is made.
  static void* operator new(std::size_t size) {
    if (s_taken || size > sizeof(s_block)) return ::operator new(size);
    s_taken = true;
    return s_block;
  }
  // Tells the two sources apart by address. The fixed block is just marked free, so that the next
  // array can take it.
  static void operator delete(void* block) {
    if (block == s_block)
      s_taken = false;
    else
      ::operator delete(block);
  }

protected:
  // Protected as with other reference-counted OSG objects: an array goes away when its last
  // reference does, not by a direct delete.
  ~RecycledVertices() override = default;

private:
  // Aligned for any ordinary type, since a plain byte array would not promise that an object may
  // start at its first byte.
  alignas(std::max_align_t) static inline unsigned char s_block[sizeof(osg::Vec3Array)];
  static inline bool s_taken = false;
};

/// A white, unlit geode of the corners, drawn as `mode`.
osg::ref_ptr<osg::Geode> flat(osg::Array* corners, GLenum mode) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(corners);
  osg::ref_ptr<osg::Vec4Array> white = new osg::Vec4Array(1);
  (*white)[0].set(1.0f, 1.0f, 1.0f, 1.0f);
  // One colour for the whole geometry, so the corner arrays can have any length.
  geometry->setColorArray(white.get(), osg::Array::BIND_OVERALL);
  geometry->addPrimitiveSet(new osg::DrawArrays(mode, 0, static_cast<GLsizei>(corners->getNumElements())));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  // Without lighting the shape is plain white whatever the lights are, so its centroid depends on
  // its corners alone.
  geode->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  return geode;
}

}  // namespace

TEST_P(OxSGWindowGui, ANewArrayAtTheAddressOfAFreedOneIsDrawnFromItsOwnCorners) {
  lookDownTheZAxis();
  m_window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  // A hidden square on the left, as the mass properties are: the first
  // frame compiles it all the same, its array the last one GL was given. Six
  // corners against the new square's four, so that the new corners are not
  // stored where the freed ones were.
  std::vector<osg::Vec3> const leftCorners = {{-3, -1, 0}, {-1, -1, 0}, {-1, 1, 0},
                                              {-3, -1, 0}, {-1, 1, 0},  {-3, 1, 0}};
  osg::Array* const left = new RecycledVertices(leftCorners);
  // Kept for comparing once the array is freed; it is never read through.
  void const* const address = left;
  osg::ref_ptr<osg::Group> node = new osg::Group;
  node->addChild(flat(left, GL_TRIANGLES).get());
  // This bit is not in the camera's mask, so the square is not drawn, yet its data is still handed
  // to GL.
  node->getChild(0)->setNodeMask(OxRenderTypes::MASS_PROPERTIES);
  ASSERT_TRUE(m_window.setNode(node));
  ASSERT_TRUE(m_window.renderScene(false));

  // Freed, its array's block goes to the square shown on the right.
  node->removeChildren(0, 1);
  std::vector<osg::Vec3> const rightCorners = {{1, -1, 0}, {3, -1, 0}, {1, 1, 0}, {3, 1, 0}};
  node->addChild(flat(new RecycledVertices(rightCorners), GL_TRIANGLE_STRIP).get());
  // The premise of the test: unless the new array really has the old address, the drawing below
  // shows nothing about reuse.
  ASSERT_EQ(node->getChild(0)->asGeode()->getDrawable(0)->asGeometry()->getVertexArray(), address);
  ASSERT_TRUE(m_window.renderScene(false));
  OxImageStatistics const drawn = drawnInFrame();
  ASSERT_GT(drawn.differingCount, 0u);
  // The new square lies about 19 pixels right of the middle. Drawn from the freed array's corners
  // it would appear mirrored, near 63 - 50.8 = 12.2.
  EXPECT_NEAR(drawn.centroidX, 50.8, 1.5);
  EXPECT_NEAR(drawn.centroidY, 23.5, 1.5);
}

TEST_P(OxSGWindowGui, OverlayTextCountsRowsFromTheTop) {
  // There is no scene to hold the text yet, so this one is dropped: the overlay has two children
  // below, not three.
  m_window.setOverlayText("before init", 1, 1, OxColor(1, 1, 1, 1));
  ASSERT_TRUE(m_window.init());
  // Comes before the texts because their height is worked out from the window's: row 20 from the
  // top of 480 is y = 480 - 20 = 460 in OSG's upward axis.
  m_window.setWindowSize(640, 480);
  m_window.setOverlayText("first", 10, 20, OxColor(1, 0, 0, 1));
  m_window.setOverlayText("second", 10, 60, OxColor(0, 1, 0, 1));
  // The overlay is the third fixed child of the root, after the two markers.
  osg::Camera* overlay = dynamic_cast<osg::Camera*>(m_window.getNode()->getChild(2));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getName(), "Overlay Camera");
  ASSERT_EQ(overlay->getNumChildren(), 2u);
  auto const* first = dynamic_cast<osgText::Text const*>(overlay->getChild(0)->asGeode()->getDrawable(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPosition(), osg::Vec3(10.0f, 460.0f, 0.0f));
  EXPECT_EQ(first->getText().createUTF8EncodedString(), "first");
  EXPECT_EQ(first->getCharacterHeight(), 30.0f);
  ASSERT_TRUE(m_window.renderScene(false));
  m_window.clearAllOverlayText();
  EXPECT_EQ(overlay->getNumChildren(), 0u);
}

TEST_P(OxSGWindowGui, ResizeReachesTheViewportAndOffScreenTheRenderTarget) {
  ASSERT_TRUE(m_window.init());
  EXPECT_TRUE(m_window.setWindowSize(80, 40));
  EXPECT_EQ(m_window.aspectRatio(), 2.0);
  osg::Viewport const* viewport = m_window.getViewer()->getCamera()->getViewport();
  ASSERT_NE(viewport, nullptr);
  EXPECT_EQ(viewport->width(), 80.0);
  EXPECT_EQ(viewport->height(), 40.0);
  // The same size again is no change, which the return value reports.
  EXPECT_FALSE(m_window.setWindowSize(80, 40));

  EXPECT_TRUE(m_window.setOffScreenRendering(true));
  EXPECT_EQ(m_window.getViewer()->getCamera()->getRenderTargetImplementation(),
            osg::Camera::FRAME_BUFFER_OBJECT);
  // Switching back must return the camera to the window's own frame buffer, not leave it drawing
  // to the off-screen target.
  EXPECT_TRUE(m_window.setOffScreenRendering(false));
  EXPECT_EQ(m_window.getViewer()->getCamera()->getRenderTargetImplementation(), osg::Camera::FRAME_BUFFER);
}

namespace {

// Counts the steps of the frames drawn through it.
class CountingCallback : public OxSGWindow::DrawCallback {
public:
  // The value is what preRender will return, so a test can play a preparation that fails.
  explicit CountingCallback(bool ready) : m_ready(ready) {}
  bool preRender(osgViewer::Viewer*) override {
    ++pre;
    return m_ready;
  }
  bool postRender(osgViewer::Viewer* viewer) override {
    ++post;
    // Read after the frame is drawn, so it is the number of the frame just finished.
    frames = viewer->getFrameStamp()->getFrameNumber();
    return true;
  }
  int pre = 0, post = 0;
  unsigned int frames = 0;

private:
  bool m_ready;
};

}  // namespace

TEST_P(OxSGWindowGui, FramesGoThroughTheDrawCallback) {
  ASSERT_TRUE(m_window.init());
  osg::ref_ptr<CountingCallback> ready = new CountingCallback(true);
  m_window.setDrawCallback(ready);
  EXPECT_EQ(m_window.getDrawCallback().get(), ready.get());
  ASSERT_TRUE(m_window.renderScene(false));
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_EQ(ready->pre, 2);
  EXPECT_EQ(ready->post, 2);
  // OSG numbers frames from 1, so two calls of renderScene give 2, and init has drawn none.
  EXPECT_EQ(ready->frames, 2u);

  // A failed preparation still draws the frame, but skips the follow-up.
  osg::ref_ptr<CountingCallback> failing = new CountingCallback(false);
  m_window.setDrawCallback(failing);
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_EQ(failing->pre, 1);
  EXPECT_EQ(failing->post, 0);
  // The frame number went from 2 to 3, so the frame was drawn in spite of the failed preparation.
  EXPECT_EQ(m_window.getViewer()->getFrameStamp()->getFrameNumber(), 3u);
}

namespace {

osg::ref_ptr<osg::Group> ballAt(osg::Vec3 const& centre, float radius) {
  osg::ref_ptr<osg::Group> node = new osg::Group;
  osg::ref_ptr<osg::Geode> ball = new osg::Geode;
  ball->addDrawable(new osg::ShapeDrawable(new osg::Sphere(centre, radius)));
  node->addChild(ball.get());
  return node;
}

}  // namespace

TEST_P(OxSGWindowGui, ColourCaptureIsTopRowFirst) {
  m_window.setWindowSize(320, 240);
  lookDownTheZAxis();
  m_window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  ASSERT_TRUE(m_window.setNode(ballAt(osg::Vec3(0.0f, 1.5f, 0.0f), 0.5f)));
  // The window's first frame is the one captured.
  OxImage image;
  ASSERT_TRUE(m_window.renderSceneAndCaptureImage(image, 9));
  EXPECT_EQ(image.imageWidth(), 320u);
  EXPECT_EQ(image.imageHeight(), 240u);
  EXPECT_EQ(image.multibytesPerValue(), 3u);
  OxImageStatistics const drawn = OxImageStatistics::of(image.multibytePointer(), 320, 240, 3, {0, 0, 0}, 8);
  ASSERT_GT(drawn.differingCount, 0u);
  // With the bottom row first the ball would be mirrored to beyond 239 - 100 = 139, so this bound
  // tells the two row orders apart.
  EXPECT_LT(drawn.centroidY, 100.0);  // the ball lies above the centre
  EXPECT_NEAR(drawn.centroidX, 159.5, 2.0);
  OxImage none;
  // A null block is refused; it is not taken as a request for the whole window.
  EXPECT_FALSE(m_window.renderSceneAndCaptureImage(none, 9, nullptr));
}

TEST_P(OxSGWindowGui, DepthCaptureRunsFromNearestToFarthest) {
  m_window.setWindowSize(64, 48);
  lookDownTheZAxis();
  OxImage empty;
  ASSERT_TRUE(m_window.renderSceneAndCaptureImage(empty, 2));
  // One value per pixel, unlike the three of the colour capture.
  ASSERT_EQ(empty.numChannelValues(), 64u * 48u);
  unsigned char const* bytes = empty.multibytePointer();
  // With nothing drawn there is no nearest or farthest depth to scale between, and the whole image
  // must come out 0.
  EXPECT_EQ(*std::max_element(bytes, bytes + 64 * 48), 0);

  ASSERT_TRUE(m_window.setNode(ballAt(osg::Vec3(0.0f, 0.0f, 0.0f), 1.0f)));
  OxImage depth;
  ASSERT_TRUE(m_window.renderSceneAndCaptureImage(depth, 2));
  ASSERT_EQ(depth.numChannelValues(), 64u * 48u);
  bytes = depth.multibytePointer();
  // The depths are stretched over the range actually drawn, so the farthest drawn point gets 255
  // however near it is.
  EXPECT_EQ(*std::max_element(bytes, bytes + 64 * 48), 255);
  // The nearest point faces the camera at the centre; the corners are empty.
  EXPECT_LT(depth.multibyteValue(32, 24, 0), 16);
  EXPECT_EQ(depth.multibyteValue(0, 0, 0), 0);
}

TEST_P(OxSGWindowGui, OneOffCaptureKeepsTheInstalledCallback) {
  ASSERT_TRUE(m_window.init());
  osg::ref_ptr<CountingCallback> manager = new CountingCallback(true);
  m_window.setDrawCallback(manager);
  std::string messages;
  auto previous = Ox::Print::instance().setSink([&](int, std::string const& text) { messages += text; });
  OxImage image;
  bool const captured = m_window.renderSceneAndCaptureImage(image, 9);
  Ox::Print::instance().setSink(previous);
  ASSERT_TRUE(captured);
  EXPECT_EQ(messages, "Capturing image with a callback already in place.\n");
  // The capture draws its frame through a callback of its own, so the installed one sees nothing
  // of it. It must be back in place afterwards, and the next ordinary frame counts 1.
  EXPECT_EQ(manager->pre, 0);
  EXPECT_EQ(m_window.getDrawCallback().get(), manager.get());
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_EQ(manager->pre, 1);
}

TEST_P(OxSGWindowGui, DepthRemapCountsValuesAboveTheBackgroundAsEmpty) {
  ASSERT_TRUE(m_window.renderScene(false));
  OxImage image;
  osg::ref_ptr<OxSGWindow::ImageCaptureDrawCallback> capture =
      new OxSGWindow::ImageCaptureDrawCallback(&image, OxSGWindow::ImageCaptureDrawCallback::DEPTH);
  // This frame gives the callback a buffer of the window's size, which the test then overwrites
  // with chosen depths.
  m_window.setDrawCallback(capture);
  ASSERT_TRUE(m_window.renderScene(false));
  m_window.makeCurrent();
  unsigned int const background = OxSGWindow::ImageCaptureDrawCallback::backgroundDepth();
  osg::ref_ptr<osg::Image> buffer = capture->getCapturedImage();
  // The fill below writes this many values straight into the buffer.
  ASSERT_EQ(buffer->s() * buffer->t(), 64 * 48);
  auto* values = reinterpret_cast<unsigned int*>(buffer->data());
  // The largest value an unsigned int holds lies at or beyond the background depth. Were it
  // counted as drawn, it would become the farthest depth and push 100, 200 and 300 all down to
  // about 0.
  std::fill(values, values + 64 * 48, 0xFFFFFFFFu);
  unsigned int const sample[4] = {background, 100, 200, 300};
  std::copy(sample, sample + 4, values);
  // Only 100, 200 and 300 count as drawn. They map to 0, 255 * 100 / 200 = 127.5 rounded to 128,
  // and 255; the background becomes 0.
  capture->remapDepthBuffer();
  unsigned char const* bytes = image.multibytePointer();
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 128);
  EXPECT_EQ(bytes[3], 255);
  EXPECT_EQ(*std::max_element(bytes + 4, bytes + 64 * 48), 0);
}

TEST_P(OxSGWindowGui, OffScreenCaptureHoldsTheDrawing) {
  m_window.setWindowSize(320, 240);
  lookDownTheZAxis();
  m_window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  ASSERT_TRUE(m_window.setNode(ballAt(osg::Vec3(0.0f, 1.5f, 0.0f), 0.5f)));
  // The scene and the bounds are those of the on-screen colour capture, so the off-screen target
  // has to deliver the same picture in the same row order.
  ASSERT_TRUE(m_window.setOffScreenRendering(true));
  OxImage image;
  ASSERT_TRUE(m_window.renderSceneAndCaptureImage(image, 9));
  ASSERT_EQ(image.imageWidth(), 320u);
  OxImageStatistics const drawn = OxImageStatistics::of(image.multibytePointer(), 320, 240, 3, {0, 0, 0}, 8);
  ASSERT_GT(drawn.differingCount, 0u);
  EXPECT_LT(drawn.centroidY, 100.0);
  EXPECT_NEAR(drawn.centroidX, 159.5, 2.0);
}

TEST_P(OxSGWindowGui, ACaptureThatReadsNoWholeFrameFails) {
  ASSERT_TRUE(m_window.init());
  // The render stage reads the camera's viewport: half the window is not a
  // capture of it.
  m_window.getViewer()->getCamera()->setViewport(0, 0, 32, 24);
  Ox::PrintCapture messages;
  OxImage image;
  EXPECT_FALSE(m_window.renderSceneAndCaptureImage(image, 9));
  EXPECT_EQ(messages.text(), "ImageCaptureCallback::postRender - Read 32 x 24 pixels of a 64 x 48 window.\n");
  // This block of 8 x 8 pixels lies inside the 32 x 24 that were read, and is refused all the
  // same: a partial frame is no basis for any cut-out.
  OxImageBlock const block(OxPixel(0, 0), OxPixel(7, 7));
  OxImage part;
  EXPECT_FALSE(m_window.renderSceneAndCaptureImage(part, 9, &block));
  // With the full viewport back, the same window and image work again, so a failed capture leaves
  // nothing behind that blocks the next.
  m_window.getViewer()->getCamera()->setViewport(0, 0, 64, 48);
  EXPECT_TRUE(m_window.renderSceneAndCaptureImage(image, 9));
}

// The viewer attributes set the render modes on the root's state: an
// attribute that is off overrides what the nodes below ask for.
TEST_P(OxSGWindowGui, ViewerAttributesSetTheRootsRenderModes) {
  unsigned int const on = osg::StateAttribute::ON;
  unsigned int const off = osg::StateAttribute::OFF;
  unsigned int const offOverride = osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE;
  unsigned int const onOverride = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;
  // The union of the bits that the cases use. It is cleared before each case, so no attribute
  // carries over from the one before.
  unsigned int const modeBits = OxSGWindow::LIGHTING | OxSGWindow::TEXTURE | OxSGWindow::WIRE_FRAME |
                                OxSGWindow::SMOOTH_SHADING | OxSGWindow::BACK_FACE_CULLING;
  struct Case {
    char const* name;
    unsigned int attributes;
    unsigned int lighting, texture;
    osg::PolygonMode::Mode polygon;
    osg::ShadeModel::Mode shading;
    unsigned int culling;
  };
  // Run in order on one window: a mode made once is switched, not remade.
  Case const cases[] = {
      {"fresh", OxSGWindow::LIGHTING | OxSGWindow::TEXTURE | OxSGWindow::SMOOTH_SHADING, on, on,
       osg::PolygonMode::FILL, osg::ShadeModel::SMOOTH, off},
      {"all off", 0, offOverride, offOverride, osg::PolygonMode::FILL, osg::ShadeModel::FLAT, off},
      {"wire frame, culled", OxSGWindow::WIRE_FRAME | OxSGWindow::BACK_FACE_CULLING, offOverride, offOverride,
       osg::PolygonMode::LINE, osg::ShadeModel::FLAT, onOverride},
      {"fresh again", OxSGWindow::LIGHTING | OxSGWindow::TEXTURE | OxSGWindow::SMOOTH_SHADING, on, on,
       osg::PolygonMode::FILL, osg::ShadeModel::SMOOTH, off},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing and then setting makes the case's bits the exact state of these five attributes.
    m_window.setViewerAttribute(modeBits, false);
    m_window.setViewerAttribute(c.attributes, true);
    ASSERT_TRUE(m_window.renderScene(false));
    osg::StateSet const* state = m_window.getNode()->getStateSet();
    ASSERT_NE(state, nullptr);
    // The whole value is compared, override bit included: lighting that is on leaves the nodes
    // below free to turn it off, while lighting that is off binds them.
    EXPECT_EQ(state->getMode(GL_LIGHTING), c.lighting);
    EXPECT_EQ(state->getTextureMode(0, GL_TEXTURE_2D), c.texture);
    auto const* polygon =
        dynamic_cast<osg::PolygonMode const*>(state->getAttribute(osg::StateAttribute::POLYGONMODE));
    // A root without this attribute counts as filled, which is GL's default, so the test does not
    // demand that one be made before it is needed.
    EXPECT_EQ(polygon ? polygon->getMode(osg::PolygonMode::FRONT) : osg::PolygonMode::FILL, c.polygon);
    auto const* shading =
        dynamic_cast<osg::ShadeModel const*>(state->getAttribute(osg::StateAttribute::SHADEMODEL));
    // Smooth shading is GL's default in the same way.
    EXPECT_EQ(shading ? shading->getMode() : osg::ShadeModel::SMOOTH, c.shading);
    // Culling works the other way round from lighting: it overrides the nodes when on, and is a
    // plain off otherwise.
    EXPECT_EQ(state->getMode(GL_CULL_FACE), c.culling);
  }
}
