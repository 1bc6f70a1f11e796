// The tiled window's self test: a demo model in one tile, then in 300 tiles
// seen from the orientations of the 600-cell, captured under "./selfTest/".
#include <string>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "geometry/elements/ox600Cell.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "rendCore/window/oxMultiRenderWindow.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Runs numbered steps and remembers any failure in m_result, which never returns to true. A failed
// step does not end the test by itself; run only skips the part whose document could not be
// loaded.
class MultiRenderWindowSelfTest {
public:
  bool run();

private:
  // Hands ok back so that a caller can use the check as a condition.
  bool check(bool ok, int number) {
    if (!ok) {
      Ox::Print::instance().write(4, "Failed on line %d\n", number);
      m_result = false;
    }
    return ok;
  }
  void oneTile(OxVisualizableStatedSystem const& document);
  void sampledViews(OxVisualizableStatedSystem const& document);

  bool m_result = true;
};

// The window stores a pointer to the document's stated system, so the document must outlive it. It
// closes on return, hence the sleep that keeps the picture up.
void MultiRenderWindowSelfTest::oneTile(OxVisualizableStatedSystem const& document) {
  OxMultiRenderWindow window;
  window.setWindowSizeAndPos(512, 512, 20, 20);
  check(window.setVisualizableStatedSystem(document), 2);
  check(window.renderScene(true), 3);
  OxSLEEPMS(2000);
}

void MultiRenderWindowSelfTest::sampledViews(OxVisualizableStatedSystem const& document) {
  Ox600Cell cell;
  check(cell.setupForSampling(1), 5);
  unsigned int const count = cell.totalSampleCount();
  // The tile count is given here because setCoords cuts its list to the tiles that exist.
  OxMultiRenderWindow window(32, 32, count);
  OxXmlVectorType<OxCoordinateSystemTransformation> coords;
  for (unsigned int i = 0; i < count; ++i)
    coords.pushBack(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0), cell.sample(i)));
  window.setCoords(coords, OxMultiRenderWindow::COORDINATES_AS_EYE_TRANSFORMS);
  // 20 columns turn 300 tiles into 15 rows, a 640 x 480 window; without the hint it would be 64
  // columns and 5 rows, 2048 x 160.
  window.setNumColumnsHint(20);
  window.setWindowPos(600, 0, true);
  check(window.setVisualizableStatedSystem(document), 6);
  OxImage image;
  check(window.renderSceneAndCaptureImage(image, 9), 7);
  check(OxImageReaderWriter::write(image, OxXml::selfTestPath("gridPEoutput.tif")), 8);
  check(OxSimpleWindow::displayImage(image, 2.0, "OxSimpleWindow", 0, 0), 9);
}

bool MultiRenderWindowSelfTest::run() {
  // Comes before the searches so that findFile also looks in this folder.
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/render");
  std::string const shuttle = OxFileUtil::findFile("spaceShuttle.xml");
  OxVisualizableStatedSystem first;
  if (check(!shuttle.empty() && first.readFromFile(shuttle), 1)) oneTile(first);

  std::string plume = OxFileUtil::findFile("plumegpe.xml");
  // If the shuttle is missing too, the path stays empty and step 4 fails without trying to read
  // it.
  if (plume.empty()) plume = shuttle;
  OxVisualizableStatedSystem second;
  if (check(!plume.empty() && second.readFromFile(plume), 4)) sampledViews(second);
  return m_result;
}

}  // namespace

bool OxMultiRenderWindow::selfTest() const { return MultiRenderWindowSelfTest().run(); }
