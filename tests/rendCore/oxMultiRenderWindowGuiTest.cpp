// The tiled window's cameras and frames in a real GL window.
#include <gtest/gtest.h>

#include <cmath>
#include <osg/Camera>
#include <osg/Matrixd>
#include <osg/Vec3d>
#include <osg/Viewport>
#include <osgViewer/Viewer>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "rendCore/window/oxMultiRenderWindow.h"
#include "sensCore/image/oxImage.h"
#include "tests/support/oxImageStatistics.h"
#include "visualization/oxColor.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

OxPovParameters view(OxVector const& eye, double fieldOfView) {
  return OxPovParameters(eye, OxVector(0, 0, 0), fieldOfView, OxVector(0, 1, 0));
}

// Holds the scene that the tests draw. The tests create their windows as locals, so a window is
// destroyed before the document and the system kept here.
class OxMultiRenderWindowGui : public ::testing::Test {
protected:
  /// A box of edge 0.8 at the origin, seen from z = 5.
  void show(OxMultiRenderWindow& window) {
    m_document = OxVisualizableStatedSystem::testObjectBox(0.8, 0.8, 0.8, "box", 0.0, 0.0, 0.0);
    OxVisualizationParameters parameters = m_document.visualizationParameters();
    parameters.setPovParameters(view(OxVector(0, 0, 5), 0.6));
    m_system = m_document.statedSystem();
    window.setHideWindow(true);
    window.setStatedSystem(m_system, parameters);
    window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  }

  // The ASSERT macros return from this helper alone; the calling test carries on after a null
  // camera or viewport.
  static void expectViewport(osg::Camera const* camera, int x, int y, int width, int height) {
    ASSERT_NE(camera, nullptr);
    osg::Viewport const* viewport = camera->getViewport();
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(int(viewport->x()), x);
    EXPECT_EQ(int(viewport->y()), y);
    EXPECT_EQ(int(viewport->width()), width);
    EXPECT_EQ(int(viewport->height()), height);
  }

  /// Pixels of tile `tile` of a one-row grid of RGBA pixels that differ
  /// from the background: black in tile 0, the slaves' red elsewhere.
  static std::size_t boxPixels(std::vector<unsigned char> const& frame, unsigned int tile,
                               unsigned int size) {
    // The row length is fixed at three tiles, so a frame with another number of tiles would be
    // read at wrong offsets. For size 64, tile 1 covers the columns 64 to 127.
    unsigned int const width = 3 * size;
    std::vector<unsigned char> pixels;
    for (unsigned int y = 0; y < size; ++y)
      for (unsigned int x = tile * size; x < (tile + 1) * size; ++x)
        for (unsigned int c = 0; c < 3; ++c) pixels.push_back(frame[4 * (y * width + x) + c]);
    // The counts hold only while show() sets a black background and the slaves clear to red.
    std::vector<unsigned char> const background =
        tile == 0 ? std::vector<unsigned char>{0, 0, 0} : std::vector<unsigned char>{255, 0, 0};
    return OxImageStatistics::of(pixels.data(), size, size, 3, background, 8).differingCount;
  }

  OxVisualizableStatedSystem m_document;
  OxStatedSystem m_system;
};

}  // namespace

// With 20 columns the 300 tiles fill 15 rows, a window of 640 x 480. GL counts y from the bottom,
// so the top row starts at 480 - 32 = 448 and the second at 416. Tile 299 is column 19 of the last
// row: x = 19 * 32 = 608, y = 0.
TEST_F(OxMultiRenderWindowGui, TilesGetViewportsRowByRowFromTheTop) {
  OxMultiRenderWindow window(32, 32, 300);
  window.setNumColumnsHint(20);
  show(window);
  ASSERT_TRUE(window.renderScene(false));
  ASSERT_EQ(window.tileCameras().size(), 300u);
  // Tile 0 is the viewer's own camera and the other tiles are its slaves, hence one slave fewer
  // than tiles.
  EXPECT_EQ(window.tileCameras()[0].get(), window.getViewer()->getCamera());
  EXPECT_EQ(window.getViewer()->getNumSlaves(), 299u);
  expectViewport(window.tileCameras()[0].get(), 0, 448, 32, 32);
  expectViewport(window.tileCameras()[20].get(), 0, 416, 32, 32);
  expectViewport(window.tileCameras()[299].get(), 608, 0, 32, 32);

  // A new count replaces the slaves instead of piling them up.
  ASSERT_TRUE(window.setWindowParams(32, 32, 4));
  EXPECT_EQ(window.getViewer()->getNumSlaves(), 3u);
  // OSG returns the number of slaves for a camera it does not find, so an index below 3 proves
  // that the tile's camera is attached.
  for (unsigned int i = 1; i < 4; ++i)
    EXPECT_LT(window.getViewer()->findSlaveIndexForCamera(window.tileCameras()[i].get()), 3u) << i;
  // Four tiles do not fill the hinted 20 columns; they form one row, with tile 3 at 3 * 32 = 96.
  expectViewport(window.tileCameras()[3].get(), 96, 0, 32, 32);

  // Another column count lays the viewports out afresh.
  window.setNumColumnsHint(2);
  // Two columns make two rows and a height of 64, which puts tile 0 at y = 32 and tile 3 at the
  // bottom right.
  expectViewport(window.tileCameras()[0].get(), 0, 32, 32, 32);
  expectViewport(window.tileCameras()[3].get(), 32, 0, 32, 32);
  EXPECT_EQ(window.getViewer()->getNumSlaves(), 3u);
}

TEST_F(OxMultiRenderWindowGui, NoViewModeIsReportedOnlyWithSeveralTiles) {
  struct Case {
    unsigned int tiles;
    int messages;
  } const cases[] = {{1, 0}, {2, 1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.tiles);
    OxMultiRenderWindow window(32, 32, c.tiles);
    show(window);
    ASSERT_TRUE(window.renderScene(false));
    // The capture starts after the first frame, so whatever that frame printed stays out of the
    // comparison.
    Ox::PrintCapture messages;
    // The eye moves from z = 5 to z = 6 before the second frame, which is expected to bring
    // exactly one message with two tiles and none with one.
    window.setPovParameters(view(OxVector(0, 0, 6), 0.6));
    ASSERT_TRUE(window.renderScene(false));
    std::string const expected =
        c.messages != 0 ? "OxMultiRenderWindow::setGL - No view mode specified.\n" : "";
    EXPECT_EQ(messages.text(), expected);
  }
}

TEST_F(OxMultiRenderWindowGui, PovTilesGetTheirOwnPerspective) {
  OxMultiRenderWindow window(32, 32, 3);
  show(window);
  OxVisualizationParameters parameters = window.visualizationParameters();
  // This is a copy, as is parameters, so the new far distance reaches the window only after both
  // have been set back.
  OxRenderParameters render = parameters.renderParameters();
  render.setFarClippingDistance(10.0);
  parameters.setRenderParameters(render);
  parameters.setPovParameters(view(OxVector(0, 0, 5), 0.6));
  window.setVisualizationParameters(parameters);
  OxXmlVectorType<OxPovParameters> povs;
  // Fills the place of tile 0, whose projection is not compared below.
  povs.pushBack(OxPovParameters());
  povs.pushBack(view(OxVector(0, 0, 0.004), 0.5));
  povs.pushBack(view(OxVector(0, 8, 0), 0.5));
  ASSERT_TRUE(window.renderScene(false));
  window.setPovParametersVector(povs);
  // The viewer's own near and far computation of a drawn frame aside.
  window.updateScene();
  // From distance 8 the expected planes are 1 and 16, an eighth and twice the distance. From 0.004
  // the same ratios would give 0.0005 and 0.008; expected instead are 0.001 and the far distance
  // 10 set above.
  struct Case {
    unsigned int tile;
    double zNear, zFar;
  } const cases[] = {{1, 0.001, 10.0}, {2, 1.0, 16.0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.tile);
    double fovy = 0, aspect = 0, zNear = 0, zFar = 0;
    ASSERT_TRUE(window.tileCameras()[c.tile]->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar));
    // The tolerance grows with the far plane: for tile 1 it is 1e-5, one hundredth of the near
    // distance.
    EXPECT_NEAR(zNear, c.zNear, 1e-6 * c.zFar);
    EXPECT_NEAR(zFar, c.zFar, 1e-6 * c.zFar);
    // The tile's opening angle in radians, as the main view reads it.
    EXPECT_NEAR(fovy, 0.5 * 180.0 / M_PI, 1e-6);
    EXPECT_NEAR(aspect, 1.0, 1e-9);
  }
}

TEST_F(OxMultiRenderWindowGui, EyePointTilesShowTheSystemFromTheirPoints) {
  OxMultiRenderWindow window(64, 64, 3);
  show(window);
  // Tile 1 looks from farther away, tile 2 from the side; both at the box.
  window.setEyePoints({OxVector(0, 0, 0), OxVector(0, 0, 12), OxVector(5, 0, 0)});
  ASSERT_TRUE(window.renderScene(false));
  // Three tiles of 64 pixels in one row give 192 x 64.
  std::vector<unsigned char> frame = oxReadFrameBuffer(192, 64);
  std::size_t const near = boxPixels(frame, 0, 64);
  std::size_t const far = boxPixels(frame, 1, 64);
  std::size_t const side = boxPixels(frame, 2, 64);
  // The box's front face is 4.6 from the eye, where an opening angle of 0.6 spans about 2.85
  // units. The edge of 0.8 then takes about 18 of 64 pixels, some 320 in area. From z = 12 it is
  // about 7 pixels wide, some 50 in area, well below a third.
  EXPECT_GT(near, 150u);
  EXPECT_GT(far, 20u);
  EXPECT_LT(far * 3, near);
  EXPECT_GT(side, 150u);

  // View matrices taken straight from the transformations: a tile looking
  // away from the box shows nothing of it.
  OxXmlVectorType<OxCoordinateSystemTransformation> coords(3);
  // A GL camera looks along its negative z axis. Moving the scene by -5 puts the box in front of
  // tile 1's camera, and +5 puts it behind that of tile 2.
  coords.vectorContainer()[1] = OxCoordinateSystemTransformation(OxVector(0, 0, -5));
  coords.vectorContainer()[2] = OxCoordinateSystemTransformation(OxVector(0, 0, 5));
  window.setCoords(coords, OxMultiRenderWindow::COORDINATES_AS_VIEW_MATRICES);
  ASSERT_TRUE(window.renderScene(false));
  // The pixels are a copy of the earlier frame, so they must be read again after the new one is
  // drawn.
  frame = oxReadFrameBuffer(192, 64);
  EXPECT_GT(boxPixels(frame, 1, 64), 150u);
  EXPECT_EQ(boxPixels(frame, 2, 64), 0u);
}

// Decimals such as 0.1 differ between float and double, so a view built from the unrounded points
// would not match the exact comparison below.
TEST_F(OxMultiRenderWindowGui, EyePointViewsAreBuiltFromSinglePrecisionPoints) {
  OxMultiRenderWindow window(32, 32, 3);
  show(window);
  OxVisualizationParameters parameters = window.visualizationParameters();
  parameters.setPovParameters(
      OxPovParameters(OxVector(0, 0, 5), OxVector(0.01, 0.02, 0.03), 0.6, OxVector(0.1, 0.9, 0.3)));
  window.setVisualizationParameters(parameters);
  ASSERT_TRUE(window.renderScene(false));
  window.setEyePoints({OxVector(0, 0, 0), OxVector(0.1, 0.2, 5.3), OxVector(4.7, -0.3, 0.7)});
  window.updateScene();
  // The rounded points as literals: the compiler folds those exactly.
  osg::Vec3d const centre(0.01f, 0.02f, 0.03f), up(0.1f, 0.9f, 0.3f);
  // The list starts with tile 1, hence the index tile - 1 below.
  osg::Vec3d const eyes[] = {{0.1f, 0.2f, 5.3f}, {4.7f, -0.3f, 0.7f}};
  for (unsigned int tile = 1; tile < 3; ++tile) {
    SCOPED_TRACE(tile);
    EXPECT_EQ(window.tileCameras()[tile]->getViewMatrix(), osg::Matrixd::lookAt(eyes[tile - 1], centre, up));
  }
}

TEST_F(OxMultiRenderWindowGui, CaptureReadsTheWholeGrid) {
  OxMultiRenderWindow window(64, 64, 3);
  show(window);
  window.setEyePoints({OxVector(0, 0, 0), OxVector(0, 0, 12), OxVector(5, 0, 0)});
  OxImage image;
  ASSERT_TRUE(window.renderSceneAndCaptureImage(image, 9));
  // The image spans the three tiles, not just the main camera's 64 x 64 viewport.
  ASSERT_EQ(image.imageWidth(), 192u);
  ASSERT_EQ(image.imageHeight(), 64u);
  // Corners: black behind tile 0, the slaves' red elsewhere; the box at the
  // centre of each tile.
  for (unsigned int tile = 0; tile < 3; ++tile) {
    SCOPED_TRACE(tile);
    EXPECT_EQ(image.multibyteValue(64 * tile + 1, 1, 0), tile == 0 ? 0 : 255);
    // Green is 0 in both black and red, so this holds for the background of each tile.
    EXPECT_EQ(image.multibyteValue(64 * tile + 1, 62, 1), 0);
    unsigned int const centre = 64 * tile + 32;
    // Since both backgrounds have no green, a nonzero green value can come only from the box.
    EXPECT_NE(image.multibyteValue(centre, 32, 1), 0) << "box in the middle";
  }
}

// The callback sits on a camera that covers one tile, 32 x 32 of a 128 x 32 window. The capture
// must report this and leave the image empty, while the frame itself still succeeds.
TEST_F(OxMultiRenderWindowGui, CaptureOfTheMainCameraAloneIsRefused) {
  OxMultiRenderWindow window(32, 32, 4);
  show(window);
  window.setEyePoints(std::vector<OxVector>(4, OxVector(0, 0, 6)));
  ASSERT_TRUE(window.renderScene(false));
  OxImage image;
  osg::ref_ptr<OxSGWindow::ImageCaptureDrawCallback> capture =
      new OxSGWindow::ImageCaptureDrawCallback(&image, 9);
  window.setDrawCallback(capture.get());
  Ox::PrintCapture messages;
  ASSERT_TRUE(window.renderScene(false));
  // The callback was given the address of image, which is destroyed before window, so it is
  // detached here.
  window.setDrawCallback(nullptr);
  EXPECT_EQ(messages.text(),
            "ImageCaptureCallback::postRender - Read 32 x 32 pixels of a 128 x 32 window.\n");
  EXPECT_EQ(image.imageWidth(), 0u);
}
