// The render window drawing stated systems into a real GL window: the scene
// it builds, how it follows state, selection and transparency, and what the
// frames show, judged by image statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <osg/Camera>
#include <osg/Image>
#include <osgViewer/Viewer>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/scene/oxRenderLink.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/window/oxRenderWindow.h"
#include "rendCore/window/oxSGBaseInputHandler.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/processing/oxImageManip.h"
#include "tests/support/oxImageStatistics.h"
#include "tests/support/oxWindowImplTest.h"
#include "visualization/oxColor.h"
#include "visualization/oxLight.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// The pixel figures in the tests below rest on this size: the image centre falls at (80, 60), and
// half the image height is 60 pixels.
unsigned int const theWidth = 160;
unsigned int const theHeight = 120;
// The shape of a base link, as the stated system keys it.
int const theBaseLink = -2;

// The eye sits on the z axis at eyeZ, looks at the origin and has y up, so a distance to the plane
// z = 0 equals eyeZ. The field of view is the full vertical angle in radians: 0.6 gives a
// half-angle of 0.3.
OxPovParameters view(double eyeZ, double fieldOfView) {
  return OxPovParameters(OxVector(0, 0, eyeZ), OxVector(0, 0, 0), fieldOfView, OxVector(0, 1, 0));
}

// The state is taken by value, so the caller's copy stays as it was and calls can be nested to
// place several manipulators. The index is not checked here and must name an existing manipulator.
OxManipulatorSystemState placed(OxManipulatorSystemState state, unsigned int manipulator,
                                OxVector const& at) {
  state.positionStates()[manipulator].setCoordSysXForm(OxCoordinateSystemTransformation(at));
  return state;
}

// Each test runs once per window implementation that oxWindowImpls() lists. A test fills
// m_parameters first, either itself or through twoBoxes(), then calls show() and capture().
class OxRenderWindowGui : public OxWindowImplTest {
protected:
  // The window is hidden and sized before the first frame, since that frame is what creates the
  // viewer.
  void SetUp() override {
    OxWindowImplTest::SetUp();
    m_window.setWindowSize(theWidth, theHeight);
    m_window.setHideWindow(true);
    m_window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  }

  /// A grey box of edge `size` as document of one manipulator.
  static OxVisualizableStatedSystem box(double size, std::string const& label) {
    return OxVisualizableStatedSystem::testObjectBox(size, size, size, label, 0.0, 0.0, 0.0);
  }

  /// Two boxes of edge 0.4, at x = -0.5 and x = 0.5, seen from z = 5.
  OxStatedSystem twoBoxes() {
    // mergeWith appends the right box after the left one, so the left box is manipulator 0 and the
    // right box manipulator 1. The shape keys in the tests count on this order. m_parameters is
    // set here as a side effect, so show() has to come after this call.
    OxVisualizableStatedSystem both = box(0.4, "left");
    both.mergeWith(box(0.4, "right"));
    OxStatedSystem system = both.statedSystem();
    // The inner call moves manipulator 0 to the left, and the outer call moves manipulator 1 in
    // the state that results.
    system.setState(placed(placed(system.state(), 0, OxVector(-0.5, 0, 0)), 1, OxVector(0.5, 0, 0)));
    m_parameters = both.visualizationParameters();
    m_parameters.setPovParameters(view(5.0, 0.6));
    return system;
  }

  // The window refers to the system passed in rather than to a copy, so the system must outlive
  // the frames drawn from it; the tests use this to change it between frames. The background is
  // set again after the system so that it is black whatever the parameters brought along, which
  // statistics() relies on.
  void show(OxStatedSystem const& system) {
    m_window.setStatedSystem(system, m_parameters);
    m_window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  }

  /// One frame's colour, rows from the top.
  OxImage capture() {
    // A failed capture is reported but does not stop the test, so the image returned may then be
    // empty. Callers that depend on its content assert on size or pixel count first.
    OxImage image;
    EXPECT_TRUE(m_window.renderSceneAndCaptureImage(image, 9));
    return image;
  }

  // Pixels are judged against black, so this must agree with the background colour set in show().
  // The image has to hold three channels per pixel.
  static OxImageStatistics statistics(OxImage const& image) {
    return OxImageStatistics::of(image.multibytePointer(), image.imageWidth(), image.imageHeight(), 3,
                                 {0, 0, 0}, 8);
  }

  /// Mean of the three channels at the pixel.
  static double brightness(OxImage const& image, unsigned int x, unsigned int y) {
    // The sum is divided by 3.0 and not by 3, which keeps the fraction: channels 10, 10 and 11
    // give 10.33.
    return (image.multibyteValue(x, y, 0) + image.multibyteValue(x, y, 1) + image.multibyteValue(x, y, 2)) /
           3.0;
  }

  // Counts direct children of the root whose name starts with the prefix, so "Base " matches both
  // "Base 0" and "Base 1". Comparing this count with renderManipulators() reveals old nodes that a
  // rebuild left hanging in the scene.
  unsigned int rootChildrenNamed(std::string const& prefix) {
    unsigned int count = 0;
    osg::Group* root = m_window.getNode().get();
    for (unsigned int i = 0; i < root->getNumChildren(); ++i)
      if (root->getChild(i)->getName().compare(0, prefix.size(), prefix) == 0) ++count;
    return count;
  }

  // Read by show(), so it has to be filled before that call.
  OxVisualizationParameters m_parameters;
  OxRenderWindow m_window;
};

INSTANTIATE_TEST_SUITE_P(Impl, OxRenderWindowGui, oxWindowImpls(), oxWindowImplName);

}  // namespace

// Follows one window through its first frame, a repeated system and a structural change, checking
// both the list of manipulator nodes and the children of the root.
TEST_P(OxRenderWindowGui, FirstFrameInitialisesAndBuildsOneNodePerManipulator) {
  OxStatedSystem const system = twoBoxes();
  show(system);
  // Handing over a system creates no viewer yet; the first frame does.
  EXPECT_EQ(m_window.getViewer(), nullptr);
  ASSERT_TRUE(m_window.renderScene(false));
  ASSERT_EQ(m_window.renderManipulators().size(), 2u);
  EXPECT_EQ(m_window.renderManipulators()[0]->getName(), "Base 0");
  EXPECT_EQ(m_window.renderManipulators()[1]->getName(), "Base 1");
  EXPECT_EQ(rootChildrenNamed("Base "), 2u);
  // The frame has dealt with all pending updates, where a fresh window starts with every flag
  // raised.
  EXPECT_EQ(m_window.updateFlags(), 0u);
  EXPECT_EQ(m_window.displayMask(), 1u);
  EXPECT_EQ(m_window.getInputHandler()->getNode(), m_window.getNode().get());

  // The same system again is a fresh scene; so is a changed structure.
  osg::ref_ptr<OxRenderManipulator> const first = m_window.renderManipulators()[0];
  m_window.setStatedSystem(system);
  ASSERT_TRUE(m_window.renderScene(false));
  ASSERT_EQ(m_window.renderManipulators().size(), 2u);
  // The reference held in `first` keeps the old node alive, so a new node cannot reuse its address
  // and the inequality proves a rebuild.
  EXPECT_NE(m_window.renderManipulators()[0], first);
  // Still two, not four: the old nodes were taken out of the root when the new ones went in.
  EXPECT_EQ(rootChildrenNamed("Base "), 2u);

  // A copy that can be modified is needed, and the window must be given this very object, since it
  // watches the flags of the system it was handed.
  OxStatedSystem changed = system;
  m_window.setStatedSystem(changed);
  ASSERT_TRUE(m_window.renderScene(false));
  changed.deleteManipulator("right");
  // The deletion raises the flag, and the next frame rebuilds because of it without another
  // setStatedSystem call.
  ASSERT_TRUE(changed.isSystemModified());
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_FALSE(changed.isSystemModified());
  EXPECT_EQ(m_window.renderManipulators().size(), 1u);
  EXPECT_EQ(rootChildrenNamed("Base "), 1u);
}

// With no manipulators there is nothing to select or make transparent, yet the frame must still
// lower both request flags, or they would stay pending. The flags can be set on a const system.
TEST_P(OxRenderWindowGui, SystemWithoutManipulatorsShowsTheFixedNodesOnly) {
  OxStatedSystem const system;
  system.setIsSelectionDataChanged(true);
  system.setIsTransparentDisplay(true);
  m_window.setStatedSystem(system);
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_TRUE(m_window.renderManipulators().empty());
  // Three nodes belong to the window itself and are there without any manipulator.
  EXPECT_EQ(m_window.getNode()->getNumChildren(), 3u);
  EXPECT_FALSE(system.isSelectionDataChanged());
  EXPECT_FALSE(system.isTransparentDisplay());

  // Once forgotten, a frame runs the base update alone.
  m_window.deleteContents();
  ASSERT_TRUE(m_window.renderScene(false));
  EXPECT_EQ(m_window.getNode()->getNumChildren(), 0u);
  EXPECT_EQ(m_window.updateFlags(), 0u);
}

// A key that points outside the scene must be reported and passed over, without failing the frame
// or leaving a request pending.
TEST_P(OxRenderWindowGui, KeysNamingNoManipulatorNodeAreSkipped) {
  OxStatedSystem system = twoBoxes();
  show(system);
  ASSERT_TRUE(m_window.renderScene(false));
  // Manipulator 7 does not exist in a scene that holds 0 and 1. The key goes into two lists and
  // two flags are raised; the one frame is expected to report it three times.
  OxShapeStateCacheKey const stale(7, theBaseLink, 0);
  system.modifiedShapeKeyVec().push_back(stale);
  system.setSelectedShapeKeyVector({stale});
  system.setIsSelectionDataChanged(true);
  system.setIsTransparentDisplay(true);
  Ox::PrintCapture log;
  ASSERT_TRUE(m_window.renderScene(false));
  std::string const message = "OxRenderWindow::updateScene - shape key of manipulator 7, the scene has 2.\n";
  EXPECT_EQ(log.text(), message + message + message);
  EXPECT_FALSE(system.isSelectionDataChanged());
  EXPECT_FALSE(system.isTransparentDisplay());
}

// The box is centred on the view axis, so both its position and its colour can be checked at the
// middle of the image.
TEST_P(OxRenderWindowGui, BoxShowsItsColourAtTheImageCentre) {
  OxVisualizableStatedSystem const document = box(0.4, "box");
  m_parameters = document.visualizationParameters();
  m_parameters.setPovParameters(view(3.0, 0.6));
  show(document.statedSystem());
  OxImage const image = capture();
  ASSERT_EQ(image.imageWidth(), theWidth);
  ASSERT_EQ(image.imageHeight(), theHeight);
  EXPECT_GT(OxImageManip::blockMean(image, OxImageBlock(OxPixel(0, 0), OxPixel(theWidth - 1, theHeight - 1))),
            0.0);
  OxImageStatistics const drawn = statistics(image);
  // Without any drawn pixel the centroid would mean nothing, so the test stops here.
  ASSERT_GT(drawn.differingCount, 0u);
  // Pixel indices run from 0 to 159 and 0 to 119, which puts the centre at (79.5, 59.5).
  EXPECT_NEAR(drawn.centroidX, (theWidth - 1) / 2.0, 1.5);
  EXPECT_NEAR(drawn.centroidY, (theHeight - 1) / 2.0, 1.5);
  // Yellow metal: red and green well above blue.
  unsigned int const x = theWidth / 2, y = theHeight / 2;
  // The front face is 2.8 from the eye and reaches about 0.2 / (2.8 tan(0.3)) * 60 = 14 pixels to
  // each side of the centre, so this pixel lies well inside the box.
  EXPECT_GT(image.multibyteValue(x, y, 0), image.multibyteValue(x, y, 2) + 30);
  EXPECT_GT(image.multibyteValue(x, y, 1), image.multibyteValue(x, y, 2) + 30);
}

// Turns a raw depth value back into a distance from the eye and compares it with the known
// position of the plate.
TEST_P(OxRenderWindowGui, PlateLiesAtItsDistanceInTheDepthBuffer) {
  OxVisualizableStatedSystem const document = OxVisualizableStatedSystem::testObject4();
  m_parameters = document.visualizationParameters();
  m_parameters.setPovParameters(view(3.0, 0.5));
  show(document.statedSystem());
  OxImage depth;
  osg::ref_ptr<OxSGWindow::ImageCaptureDrawCallback> capture =
      new OxSGWindow::ImageCaptureDrawCallback(&depth, OxSGWindow::ImageCaptureDrawCallback::DEPTH);
  // The first frame creates the viewer and builds the scene. The callback is installed afterwards,
  // and the second frame is the one it captures.
  ASSERT_TRUE(m_window.renderScene(false));
  m_window.setDrawCallback(capture);
  ASSERT_TRUE(m_window.renderScene(false));
  osg::ref_ptr<osg::Image> const raw = capture->getCapturedImage();
  ASSERT_EQ(raw->s(), int(theWidth));
  ASSERT_EQ(raw->t(), int(theHeight));
  // The planes are read from the camera after the frame, because a depth value can only be
  // converted with the near and far distances it was drawn with.
  double left, right, bottom, top, zNear, zFar;
  ASSERT_TRUE(
      m_window.getViewer()->getCamera()->getProjectionMatrixAsFrustum(left, right, bottom, top, zNear, zFar));
  auto const* values = reinterpret_cast<unsigned int const*>(raw->data());
  // Depth is stored as a 32 bit unsigned integer, so dividing by 2^32 - 1 maps it to 0..1. The
  // index is row 60, column 80: 60 * 160 + 80 = 9680.
  double const window = values[(theHeight / 2) * theWidth + theWidth / 2] / 4294967295.0;
  double const ndc = 2.0 * window - 1.0;
  // Inverts the perspective depth mapping: ndc -1 gives zNear and ndc 1 gives zFar. With planes at
  // 1 and 5, a window depth of 0.8333 gives ndc 0.6667 and 10 / (6 - 2.6667) = 3.
  double const distance = 2.0 * zNear * zFar / (zFar + zNear - ndc * (zFar - zNear));
  EXPECT_NEAR(distance, 3.0, 0.01);
  // The corners see past the plate.
  EXPECT_GE(values[0], OxSGWindow::ImageCaptureDrawCallback::backgroundDepth());
}

// A state set on the window moves the drawn box but must not reach back into the stated system.
TEST_P(OxRenderWindowGui, LinkFollowsTheWindowsState) {
  OxVisualizableStatedSystem const document = box(0.2, "box");
  m_parameters = document.visualizationParameters();
  m_parameters.setPovParameters(view(5.0, 0.6));
  show(document.statedSystem());
  OxImageStatistics const before = statistics(capture());
  m_window.setState(placed(document.statedSystem().state(), 0, OxVector(0.6, 0, 0)));
  OxImageStatistics const after = statistics(capture());
  ASSERT_GT(before.differingCount, 0u);
  ASSERT_GT(after.differingCount, 0u);
  // 0.6 at distance 5 with half-height 5 tan(0.3) over 60 pixels.
  double const expected = 0.6 / (5.0 * std::tan(0.3)) * (theHeight / 2.0);
  // The expected shift is 0.6 / 1.547 * 60, about 23 pixels. The tolerance leaves room for the
  // faces of the box lying nearer or farther than 5.
  EXPECT_NEAR(after.centroidX - before.centroidX, expected, 2.0);
  EXPECT_NEAR(after.centroidY, before.centroidY, 1.0);
  // The stated system keeps its own state.
  EXPECT_TRUE(document.statedSystem().state().positionStates()[0].coordSysXForm() ==
              OxCoordinateSystemTransformation());
}

// Selecting one box dims the other, which is measured at one pixel inside each box before, during
// and after the selection.
TEST_P(OxRenderWindowGui, SelectionLeavesTheOthersTranslucent) {
  OxStatedSystem system = twoBoxes();
  show(system);
  OxImage const plain = capture();
  // A box centre at x = 0.5 projects to 0.5 / (5 tan(0.3)) * 60 = 19 pixels from the middle, so
  // the samples lie at columns 61 and 99.
  unsigned int const leftX = theWidth / 2 - 19, rightX = theWidth / 2 + 19, y = theHeight / 2;
  ASSERT_GT(brightness(plain, leftX, y), 40.0);
  ASSERT_GT(brightness(plain, rightX, y), 40.0);

  system.setTransparencyAlpha(0.2);
  // The first number of the key is the manipulator, so this selects the left box.
  system.setSelectedShapeKeyVector({OxShapeStateCacheKey(0, theBaseLink, 0)});
  system.setIsSelectionDataChanged(true);
  OxImage const selected = capture();
  EXPECT_FALSE(system.isSelectionDataChanged());
  EXPECT_GT(brightness(selected, leftX, y), 40.0);
  // One layer blended at alpha 0.2 over black keeps about a fifth of its brightness: 200 would
  // drop to 40, well below the limit of 100.
  EXPECT_LT(brightness(selected, rightX, y), 0.5 * brightness(plain, rightX, y));

  // An empty selection brings every shape back to its own look.
  system.setSelectedShapeKeyVector({});
  // The previous frame lowered the flag, so it must be raised again for the emptied selection to
  // be applied.
  system.setIsSelectionDataChanged(true);
  OxImage const cleared = capture();
  EXPECT_NEAR(brightness(cleared, rightX, y), brightness(plain, rightX, y), 2.0);
  EXPECT_NEAR(brightness(cleared, leftX, y), brightness(plain, leftX, y), 2.0);
}

// Shape keys must find their way to the new nodes after a rebuild. The selection is made after the
// rebuild here, while the next test makes it before.
TEST_P(OxRenderWindowGui, SceneRebuiltForAChangedSystemStillSelectsItsShapes) {
  OxStatedSystem system = twoBoxes();
  show(system);
  OxImage const plain = capture();
  unsigned int const leftX = theWidth / 2 - 19, rightX = theWidth / 2 + 19, y = theHeight / 2;
  ASSERT_GT(brightness(plain, rightX, y), 40.0);

  // A structural change rebuilds every manipulator node on the next frame.
  system.aboutToModifySystem();
  ASSERT_TRUE(m_window.renderScene(false));
  // The lowered flag shows that the rebuild took place in that frame and will not happen again
  // during the capture below.
  ASSERT_FALSE(system.isSystemModified());
  ASSERT_EQ(m_window.renderManipulators().size(), 2u);
  // One box gives one entry per node; a rebuild that left the maps empty or added entries twice
  // would show up here.
  for (osg::ref_ptr<OxRenderManipulator> const& node : m_window.renderManipulators())
    EXPECT_EQ(node->getMap().size(), 1u) << node->getName();

  system.setTransparencyAlpha(0.2);
  system.setSelectedShapeKeyVector({OxShapeStateCacheKey(0, theBaseLink, 0)});
  system.setIsSelectionDataChanged(true);
  Ox::PrintCapture log;
  OxImage const selected = capture();
  // A key that matched no manipulator node would have printed a message, so an empty log shows
  // that the selected key was resolved.
  EXPECT_EQ(log.text(), "");
  EXPECT_GT(brightness(selected, leftX, y), 40.0);
  EXPECT_LT(brightness(selected, rightX, y), 0.5 * brightness(plain, rightX, y));
}

// The selection is already applied and its changed flag lowered when the rebuild comes, so the new
// nodes must take it from the system without being told of a change.
TEST_P(OxRenderWindowGui, ARebuiltSceneShowsTheSelectionAtOnce) {
  OxStatedSystem system = twoBoxes();
  show(system);
  OxImage const plain = capture();
  unsigned int const leftX = theWidth / 2 - 19, rightX = theWidth / 2 + 19, y = theHeight / 2;
  ASSERT_GT(brightness(plain, rightX, y), 40.0);
  system.setTransparencyAlpha(0.2);
  system.setSelectedShapeKeyVector({OxShapeStateCacheKey(0, theBaseLink, 0)});
  system.setIsSelectionDataChanged(true);
  OxImage const selected = capture();
  // Makes sure the selection is visible before the rebuild; otherwise the comparison at the end
  // would prove nothing.
  ASSERT_LT(brightness(selected, rightX, y), 0.5 * brightness(plain, rightX, y));

  // A structural change rebuilds the nodes: the first frame of the new
  // scene shows the same selection, which has not changed since.
  system.aboutToModifySystem();
  OxImage const rebuilt = capture();
  ASSERT_FALSE(system.isSystemModified());
  EXPECT_GT(brightness(rebuilt, leftX, y), 40.0);
  // Compared with the selected frame and not the plain one: the right box must be as dim as before
  // the rebuild.
  EXPECT_NEAR(brightness(rebuilt, rightX, y), brightness(selected, rightX, y), 2.0);
}

// Parameters given with one system stay in force when a later system is set without any.
TEST_P(OxRenderWindowGui, ASystemGivenAloneIsLitAsItsParametersSay) {
  OxVisualizableStatedSystem const document = box(0.4, "box");
  m_parameters = document.visualizationParameters();
  m_parameters.setPovParameters(view(3.0, 0.6));
  // One red light in front of the box, in place of the viewer's white one.
  OxLight red;
  red.setIsOn(true);
  red.setIsPositional(true);
  red.setPosition(OxVector(0.0, 0.0, 5.0));
  // Ambient and specular are black, so the light adds nothing but red diffuse light and the green
  // channel of the yellow box stays low.
  red.setAmbient(OxColor(0.0, 0.0, 0.0, 1.0));
  red.setDiffuse(OxColor(1.0, 0.0, 0.0, 1.0));
  red.setSpecular(OxColor(0.0, 0.0, 0.0, 1.0));
  OxXmlVectorType<OxLight> lights;
  lights.pushBack(red);
  OxLightParameters lightParameters;
  lightParameters.setLights(lights);
  // The light has to be in the parameters before show(), which hands them to the window.
  m_parameters.setLightParameters(lightParameters);
  show(document.statedSystem());
  OxImage const lit = capture();
  unsigned int const x = theWidth / 2, y = theHeight / 2;
  // Green well below red, where white light saturates both.
  ASSERT_LT(lit.multibyteValue(x, y, 1) + 30, lit.multibyteValue(x, y, 0));

  // Another system under the same parameters is lit by the same light.
  m_window.setStatedSystem(document.statedSystem());
  OxImage const again = capture();
  EXPECT_LT(again.multibyteValue(x, y, 1) + 30, again.multibyteValue(x, y, 0));
  // Both frames show the same scene under the same light, so they must match exactly and not just
  // in the sampled pixel.
  EXPECT_TRUE(again == lit);
}

// A one-off capture uses the draw callback for one frame. A callback installed earlier must be
// back in place afterwards and go on filling its own image.
TEST_P(OxRenderWindowGui, CaptureManagerKeepsCapturingAfterAOneOffCapture) {
  OxVisualizableStatedSystem const document = box(0.2, "box");
  m_parameters = document.visualizationParameters();
  m_parameters.setPovParameters(view(5.0, 0.6));
  show(document.statedSystem());
  ASSERT_TRUE(m_window.renderScene(false));
  OxImage managed;
  osg::ref_ptr<OxSGWindow::ImageCaptureDrawCallback> manager =
      new OxSGWindow::ImageCaptureDrawCallback(&managed, 9);
  m_window.setDrawCallback(manager);
  ASSERT_TRUE(m_window.renderScene(false));
  // The statistics are taken now because `managed` is overwritten by later frames.
  OxImageStatistics const before = statistics(managed);

  OxImage once;
  {
    // Catches whatever the one-off capture prints, and the braces end the catching right after it.
    Ox::PrintCapture log;
    ASSERT_TRUE(m_window.renderSceneAndCaptureImage(once, 9));
  }
  EXPECT_EQ(m_window.getDrawCallback(), manager);
  m_window.setState(placed(document.statedSystem().state(), 0, OxVector(0.6, 0, 0)));
  ASSERT_TRUE(m_window.renderScene(false));
  OxImageStatistics const after = statistics(managed);
  ASSERT_GT(before.differingCount, 0u);
  EXPECT_NEAR(statistics(once).centroidX, before.centroidX, 1.0);
  // The box moves by about 23 pixels. Had the installed callback been lost, `managed` would still
  // hold the old frame and the shift would be 0.
  EXPECT_GT(after.centroidX, before.centroidX + 10.0);
}
