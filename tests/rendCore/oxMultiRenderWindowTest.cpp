// The tiled window's layout, lists and refusals, without a GL window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "rendCore/window/oxMultiRenderWindow.h"

namespace {

// Compared with the whole captured text, so the line break at the end counts and a second message
// would fail the test.
std::string const theTooWide =
    "OxMultiRenderWindow::init - Desired window size exceeds max dimension (2048)\n";
std::string const theTooHigh = "OxMultiRenderWindow::init - Exceeded height dimension (2048).\n";

void expectSize(OxMultiRenderWindow const& window, unsigned int width, unsigned int height) {
  unsigned int w = 0, h = 0;
  window.getWindowSize(w, h);
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);
}

}  // namespace

// The grid may be at most 2048 pixels wide and high. Tiles of 512 fit four to a row: ten need 3
// rows, 1536 high, while twenty need 5 rows, 2560 high, and are refused. A hint of 5 would need
// 2560 pixels of width, so 4 columns are used.
TEST(OxMultiRenderWindow, GridIsLaidOutFromTileSizeCountAndHint) {
  struct Case {
    char const* name;
    unsigned int tileWidth, tileHeight, count, hint;
    bool laidOut;
    // Zero columns means that the grid is not compared, as for a tile that is wider than the limit
    // by itself. In the wrapping cases 2 * 2147483649 comes to 2 in 32 bits, which would look as
    // if it fitted.
    unsigned int columns, rows, width, height;
    std::string message;
  } const cases[] = {
      {"300 tiles, hint 20", 32, 32, 300, 20, true, 20, 15, 640, 480, ""},
      {"ten 512 tiles", 512, 512, 10, 0, true, 4, 3, 2048, 1536, ""},
      {"twenty 512 tiles", 512, 512, 20, 0, false, 4, 5, 128, 128, theTooHigh},
      {"tile wider than the limit", 3000, 10, 2, 0, false, 0, 0, 128, 128, theTooWide},
      {"hint that does not fit", 512, 16, 6, 5, true, 4, 2, 2048, 32, ""},
      {"fewer tiles than fit", 100, 50, 3, 0, true, 3, 1, 300, 50, ""},
      {"hint whose width wraps", 2, 16, 4, 2147483649u, true, 4, 1, 8, 16, ""},
      {"tile height that wraps", 1024, 2147483649u, 4, 0, false, 2, 2, 128, 128, theTooHigh},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxMultiRenderWindow window;
    // The qualified call runs the base class's version, which gives the window a known size
    // without going through the tiled override. A refused layout must leave these 128 x 128 in
    // place.
    window.OxWindow::setWindowSize(128, 128);
    window.setNumColumnsHint(c.hint);
    Ox::PrintCapture messages;
    EXPECT_EQ(window.setWindowParams(c.tileWidth, c.tileHeight, c.count), c.laidOut);
    EXPECT_EQ(messages.text(), c.message);
    // The new count is kept even when the layout is refused for its size.
    EXPECT_EQ(window.getNumWindows(), c.count);
    if (c.columns != 0) {
      EXPECT_EQ(window.columns(), c.columns);
      EXPECT_EQ(window.rows(), c.rows);
    }
    expectSize(window, c.width, c.height);
    if (c.laidOut) {
      // The ratio is that of one tile, not of the whole window.
      EXPECT_DOUBLE_EQ(window.aspectRatio(), double(c.tileWidth) / c.tileHeight);
    }
  }
}

TEST(OxMultiRenderWindow, SizedConstructorAndHintRelayTheGrid) {
  OxMultiRenderWindow window(32, 32, 300);
  EXPECT_EQ(window.getNumWindows(), 300u);
  unsigned int w = 0, h = 0;
  window.getSingleWindowSize(w, h);
  EXPECT_EQ(w, 32u);
  EXPECT_EQ(h, 32u);
  // Without a hint 2048 / 32 = 64 columns fit, and 300 tiles need 5 rows, 160 high. The hint alone
  // then lays the same tiles out again as 20 x 15.
  EXPECT_EQ(window.columns(), 64u);
  expectSize(window, 2048, 160);
  window.setNumColumnsHint(20);
  EXPECT_EQ(window.columns(), 20u);
  EXPECT_EQ(window.rows(), 15u);
  expectSize(window, 640, 480);
  EXPECT_EQ(window.tileCameras().size(), 300u);
  EXPECT_EQ(window.eyePoints().size(), 300u);
}

TEST(OxMultiRenderWindow, ZeroTileSizeIsRefused) {
  for (auto size : {std::vector<unsigned int>{0, 32}, std::vector<unsigned int>{32, 0}}) {
    OxMultiRenderWindow window(16, 16, 4);
    Ox::PrintCapture messages;
    EXPECT_FALSE(window.setWindowParams(size[0], size[1], 8));
    EXPECT_NE(messages.text().find("OxMultiRenderWindow::setWindowParams - "), std::string::npos)
        << messages.text();
    // Unlike a grid that is too large, a zero tile size leaves the old count of 4 and the old
    // layout untouched.
    EXPECT_EQ(window.getNumWindows(), 4u);
    expectSize(window, 64, 16);
  }
  Ox::PrintCapture messages;
  // The constructor reports a zero size once and leaves a window without tiles.
  OxMultiRenderWindow const empty(0, 10, 3);
  EXPECT_EQ(messages.count(), 1);
  EXPECT_EQ(empty.getNumWindows(), 0u);
}

TEST(OxMultiRenderWindow, SetWindowSizeLaysOutWhenSizeOrAspectChanged) {
  OxMultiRenderWindow window;
  ASSERT_DOUBLE_EQ(window.aspectRatio(), 1.0);
  // Only the size changes here: the grid is laid out all the same.
  EXPECT_TRUE(window.setWindowSize(512, 512));
  EXPECT_EQ(window.getNumWindows(), 1u);
  expectSize(window, 512, 512);
  EXPECT_TRUE(window.setWindowSize(512, 256));
  expectSize(window, 512, 256);
  EXPECT_DOUBLE_EQ(window.aspectRatio(), 2.0);
  // Neither the size nor the aspect ratio differs from the call before, so nothing is laid out and
  // the result is false.
  EXPECT_FALSE(window.setWindowSize(512, 256));

  OxMultiRenderWindow tiles(32, 32, 4);
  // The size given is that of one tile: four tiles of 64 x 64 in a row make a window of 256 x 64.
  EXPECT_TRUE(tiles.setWindowSize(64, 64));
  expectSize(tiles, 256, 64);
  EXPECT_TRUE(tiles.setWindowSizeAndPos(64, 32, 5, 6));
  expectSize(tiles, 256, 32);
  unsigned int x = 0, y = 0;
  tiles.getWindowPos(x, y);
  EXPECT_EQ(x, 5u);
  EXPECT_EQ(y, 6u);
}

TEST(OxMultiRenderWindow, LongerListsThanTilesAreCut) {
  OxMultiRenderWindow window(16, 16, 3);
  {
    // Each block has its own capture, so messages from one list do not count for the next.
    Ox::PrintCapture messages;
    window.setEyePoints(std::vector<OxVector>(4, OxVector(1, 2, 3)));
    EXPECT_EQ(messages.text(),
              "OxMultiRenderWindow::setEyePoints - Setting more values than windows.  Truncating.\n");
    EXPECT_EQ(messages.lastType(), 4);
    EXPECT_EQ(window.eyePoints().size(), 3u);
    EXPECT_EQ(window.viewMode(), OxMultiRenderWindow::EYE_POINTS);
    // Tests a single bit, since other updates may be pending as well.
    EXPECT_TRUE(window.updateFlags() & OxSGWindow::POINT_OF_VIEW);
  }
  {
    Ox::PrintCapture messages;
    window.setEyePoints(std::vector<OxVector>(2, OxVector(1, 2, 3)));
    EXPECT_EQ(messages.count(), 0);
    // A list shorter than the number of tiles is kept as it is and not filled up to 3.
    EXPECT_EQ(window.eyePoints().size(), 2u);
  }
  {
    Ox::PrintCapture messages;
    window.setCoords(OxXmlVectorType<OxCoordinateSystemTransformation>(5),
                     OxMultiRenderWindow::COORDINATES_AS_VIEW_MATRICES);
    EXPECT_EQ(messages.text(),
              "OxMultiRenderWindow::setCoords - Setting more values than windows.  Truncating.\n");
    // The view mode follows the list set last, even when that list was cut.
    EXPECT_EQ(window.viewMode(), OxMultiRenderWindow::COORDINATES_AS_VIEW_MATRICES);
  }
  {
    Ox::PrintCapture messages;
    window.setPovParametersVector(OxXmlVectorType<OxPovParameters>(4));
    EXPECT_EQ(
        messages.text(),
        "OxMultiRenderWindow::setPovParametersVector - Setting more values than windows.  Truncating.\n");
    EXPECT_EQ(window.viewMode(), OxMultiRenderWindow::POV_PARAMETERS);
  }
}
