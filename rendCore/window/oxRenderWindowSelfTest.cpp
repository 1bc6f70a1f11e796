// The render window's self test: a demo model in several windows, on and
// off screen, with captures compared and written under "./selfTest/".
#include <GL/gl.h>

#include <osg/Group>
#include <string>
#include <vector>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/window/oxRenderWindow.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/processing/oxImageManip.h"
#include "visualization/oxLight.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// Seconds each capture is shown in an image window.
double const theDisplaySeconds = 0.5;

// Runs the groups of checks one after another and gathers their outcome in m_result, which starts
// true and only ever turns false. A failed check is reported and the run goes on, except when the
// document cannot be loaded. The numbers identify the checks in the messages; a check inside a
// loop keeps one number for all its passes.
class RenderWindowSelfTest {
public:
  bool run();

private:
  /// Reports check `number` when it failed.
  bool check(bool ok, int number) {
    if (!ok) {
      Ox::Print::instance().write(4, "Failed on line %d\n", number);
      m_result = false;
    }
    // Handing the outcome back lets a caller skip steps that depend on it.
    return ok;
  }
  bool sameCaptures(OxRenderWindow& window, unsigned int flags, int number);
  void showWindows(OxVisualizableStatedSystem const& document);
  void offScreen(OxVisualizableStatedSystem const& document);
  void lights(OxVisualizableStatedSystem const& document);
  void samples();
  void hideAndRawGl(OxVisualizableStatedSystem const& document);

  bool m_result = true;
};

bool RenderWindowSelfTest::sameCaptures(OxRenderWindow& window, unsigned int flags, int number) {
  OxImage first, second;
  bool const captured =
      window.renderSceneAndCaptureImage(first, flags) && window.renderSceneAndCaptureImage(second, flags);
  // The captured flag is tested first, so two images left empty by failed captures do not count as
  // equal.
  return check(captured && first == second, number);
}

void RenderWindowSelfTest::showWindows(OxVisualizableStatedSystem const& document) {
  OxRenderWindow large, small;
  // The large window spans x from 20 to 20 + 512 = 532, so the small one at 550 stands beside it
  // without overlap.
  large.setWindowSizeAndPos(512, 512, 20, 20);
  small.setWindowSizeAndPos(256, 256, 550, 20);
  check(large.setVisualizableStatedSystem(document), 1);
  check(small.setVisualizableStatedSystem(document), 2);
  check(large.renderScene(true), 3);
  check(small.renderScene(true), 4);

  OxRenderWindow empty1, empty2;
  for (OxRenderWindow* window : {&empty1, &empty2}) window->setWindowSizeAndPos(128, 128, 0, 0);
  OxImage image1, image2;
  // These two windows were given no system; capturing must succeed all the same, and twice in a
  // row with the same picture.
  check(empty1.renderSceneAndCaptureImage(image1, 9), 5);
  check(empty2.renderSceneAndCaptureImage(image2, 9), 6);
  sameCaptures(empty1, 9, 7);

  // Opens and closes both windows repeatedly. closeWindow also forgets the system, so it has to be
  // set again before each rendering. The two pauses of 100 ms add up to 12 x 200 ms = 2.4 s.
  for (int i = 0; i < 12; ++i) {
    large.closeWindow();
    small.closeWindow();
    OxSLEEPMS(100);
    check(large.setVisualizableStatedSystem(document) && large.renderScene(true), 8);
    check(small.setVisualizableStatedSystem(document) && small.renderScene(true), 9);
    OxSLEEPMS(100);
  }
}

void RenderWindowSelfTest::offScreen(OxVisualizableStatedSystem const& document) {
  OxRenderWindow first, second;
  first.setWindowSizeAndPos(512, 512, 20, 20);
  second.setWindowSizeAndPos(256, 256, 550, 20);
  // Chosen before the first frame, because that is when the GL resources are made.
  first.setOffScreenRendering(true);
  second.setOffScreenRendering(true);
  check(first.setVisualizableStatedSystem(document), 10);
  check(second.setVisualizableStatedSystem(document), 11);
  struct Capture {
    OxRenderWindow* window;
    unsigned int flags;
    char const* file;
  };
  Capture const captures[] = {{&first, 9, "spaceShuttlePBuffer.tif"},
                              {&second, 9, "spaceShuttlePBuffer256.tif"},
                              {&second, 2, "spaceShuttlePBuffer256Z.tif"}};
  // The file is written only after a successful capture, and the image is displayed only when both
  // worked, so one failure gives one message per entry.
  for (Capture const& capture : captures) {
    OxImage image;
    bool const ok = capture.window->renderSceneAndCaptureImage(image, capture.flags) &&
                    OxImageReaderWriter::write(image, OxXml::selfTestPath(capture.file));
    if (check(ok, 12))
      check(OxSimpleWindow::displayImage(image, theDisplaySeconds, "OxSimpleWindow", 600, 300), 13);
  }

  // A window on the first one's GL resources draws its scene.
  OxRenderWindow shared;
  shared.setName("Share Window");
  shared.setWindowSizeAndPos(512, 512, 20, 20);
  shared.setOffScreenRendering(true);
  // The captures above have already made the GL resources and the scene of the first window, which
  // this window now uses. It is declared after the first window and is therefore destroyed before
  // it.
  check(shared.share(&first), 14);
  check(shared.init(), 15);
  // This window never gets a stated system, so the document's parameters are handed over
  // separately.
  check(shared.setVisualizationParameters(document.visualizationParameters()), 16);
  check(shared.setNode(first.getNode()), 17);
  OxImage image;
  check(shared.renderSceneAndCaptureImage(image, 9), 18);
  // The corners are pixel indices, so the last one of a 512-pixel side is 511.
  OxImageBlock const whole(OxPixel(0, 0), OxPixel(511, 511));
  check(OxImageManip::blockMean(image, whole) > 0.0, 19);
}

void RenderWindowSelfTest::lights(OxVisualizableStatedSystem const& document) {
  OxRenderWindow window;
  window.setWindowSizeAndPos(256, 256, 20, 20);
  window.setOffScreenRendering(true);
  OxVisualizationParameters parameters = document.visualizationParameters();
  OxXmlVectorType<OxLight> spots;
  for (double x : {-5.0, 5.0}) {
    OxLight spot;
    spot.setIsOn(true);
    spot.setIsPositional(true);
    spot.setPosition(OxVector(x, 5.0, 10.0));
    // The direction is the negated position, which aims each spot at the origin: from (-5, 5, 10)
    // along (5, -5, -10).
    spot.setSpotDirection(OxVector(-x, -5.0, -10.0));
    spot.setLightAtEye(false);
    spot.setSpotCutoff(0.5);
    spot.setDiffuse(OxColor(0.8, 0.8, 0.8, 1.0));
    spots.pushBack(spot);
  }
  // A copy is changed and then put back into the parameters, which are themselves a copy, so the
  // document keeps its own lights.
  OxLightParameters lightParameters = parameters.lightParameters();
  lightParameters.setLights(spots);
  parameters.setLightParameters(lightParameters);
  check(window.setStatedSystem(document.statedSystem(), parameters), 20);
  window.setBackgroundColor(OxColor(0.1, 0.2, 0.4, 1.0));
  OxImage image;
  check(window.renderSceneAndCaptureImage(image, 9), 21);
  OxImageBlock const whole(OxPixel(0, 0), OxPixel(255, 255));
  check(OxImageManip::blockMean(image, whole) > 0.0, 22);
  check(OxImageReaderWriter::write(image, OxXml::selfTestPath("spaceShuttle2.tif")), 23);
}

void RenderWindowSelfTest::samples() {
  // The window only points at the shown system, so the documents are declared before it and
  // outlive it.
  std::vector<OxVisualizableStatedSystem> const documents = {
      OxVisualizableStatedSystem::testObject(),  OxVisualizableStatedSystem::testObject2(),
      OxVisualizableStatedSystem::testObject3(), OxVisualizableStatedSystem::testObject4(),
      OxVisualizableStatedSystem::testObject5(), OxVisualizableStatedSystem::testObject6()};
  OxRenderWindow window;
  window.setWindowSizeAndPos(256, 256, 20, 20);
  // Taken by reference on purpose: a copy would end with each pass while the window still pointed
  // at its system.
  for (OxVisualizableStatedSystem const& document : documents) {
    check(window.setVisualizableStatedSystem(document) && window.renderScene(true), 24);
  }

  OxVisualizableStatedSystem const& arms = documents.front();
  check(window.setVisualizableStatedSystem(arms), 25);
  // A copy to be moved freely; the window sees a change only when setState hands it over.
  OxManipulatorSystemState state = arms.statedSystem().state();
  // The steps accumulate to 200 x 0.0001 = 0.02 on the first joint. Without joints the state stays
  // as it is, but the frames are still drawn.
  for (int i = 0; i < 200; ++i) {
    if (state.positionStates()[0].jointPositions().size() > 0)
      state.positionStates()[0].jointPositions()[0].value() += 0.0001;
    window.setState(state);
    check(window.renderScene(true), 26);
  }
  // Each pass replaces the whole transformation, so the offset is absolute and runs from 0 to
  // 0.099 along x. The joint displacement from the loop before remains.
  for (int i = 0; i < 100; ++i) {
    state.positionStates()[0].setCoordSysXForm(
        OxCoordinateSystemTransformation(OxVector(0.001 * i, 0.0, 0.0)));
    window.setState(state);
    check(window.renderScene(true), 27);
  }
  OxPovParameters pov = window.getPovParameters();
  // Here the steps add up: the eye point ends 100 x 0.01 = 1.0 further along x.
  for (int i = 0; i < 100; ++i) {
    pov.setEyepoint(pov.eyepoint() + OxVector(0.01, 0.0, 0.0));
    window.setPovParameters(pov);
    check(window.renderScene(true), 28);
  }
  OxVisualizationParameters parameters = window.visualizationParameters();
  OxLightParameters lightParameters = parameters.lightParameters();
  OxXmlVectorType<OxLight> lights = lightParameters.lights();
  // The loop changes the first light, so an empty list counts as a failure and skips it.
  if (check(lights.size() > 0, 29)) {
    for (int i = 0; i < 100; ++i) {
      OxColor ambient = lights[0].ambient();
      // Runs from 0 to 0.99. The list is a copy, so it must go back through setLights before
      // loadLight can pass the change on.
      ambient.setAlpha(0.01 * i);
      lights[0].setAmbient(ambient);
      lightParameters.setLights(lights);
      window.loadLight(lightParameters);
      check(window.renderScene(true), 30);
    }
  }

  // One state drawn again and again gives the same picture.
  OxImage first;
  check(window.renderSceneAndCaptureImage(first, 9), 31);
  bool same = true;
  for (int i = 0; i < 60; ++i) {
    OxImage again;
    // The old result stands last, so every pass still draws and compares after a mismatch, and the
    // single check below reports at most once.
    same = window.renderSceneAndCaptureImage(again, 9) && again == first && same;
  }
  check(same, 32);
}

void RenderWindowSelfTest::hideAndRawGl(OxVisualizableStatedSystem const& document) {
  OxRenderWindow window;
  window.setWindowSizeAndPos(256, 256, 20, 20);
  check(window.setVisualizableStatedSystem(document), 33);
  OxImage shown, hidden;
  window.setHideWindow(false);
  check(window.renderSceneAndCaptureImage(shown, 9), 34);
  window.setHideWindow(true);
  check(window.renderSceneAndCaptureImage(hidden, 9), 35);
  // Both pictures are written before they are compared, so they are there to look at when the
  // comparison fails.
  check(OxImageReaderWriter::write(shown, OxXml::selfTestPath("imageUnhide.tif")), 36);
  check(OxImageReaderWriter::write(hidden, OxXml::selfTestPath("imageHide.tif")), 37);
  check(shown == hidden, 38);

  // Raw GL over the last frame: a red block of 10 x 10 pixels.
  window.makeCurrent();
  // glClear ignores the viewport but obeys the scissor box; without it the whole frame would turn
  // red. The box covers x and y from 10 to 19, counted from the lower left.
  glEnable(GL_SCISSOR_TEST);
  glScissor(10, 10, 10, 10);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Scissoring is context state and would clip later drawing if left on.
  glDisable(GL_SCISSOR_TEST);
  OxImage drawn;
  drawn.zeroFlippedImage(3, 0, 256, 256);
  // Rows are to be packed without padding. At 256 x 3 = 768 bytes a row is also a multiple of the
  // default alignment of 4, but other widths need not be.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 256, 256, GL_RGB, GL_UNSIGNED_BYTE, drawn.flippedMultibytePointer());
  // GL counts rows from the bottom, the image from the top: row 256 - 15 = 241 is GL row 255 - 241
  // = 14, inside the red block.
  check(drawn.multibyteValue(15, 256 - 15, 0) == 255 && drawn.multibyteValue(15, 256 - 15, 1) == 0, 39);
  check(OxImageReaderWriter::write(drawn, OxXml::selfTestPath("test.tif")), 40);
}

bool RenderWindowSelfTest::run() {
  // Has to come before findFile, so that the search includes this folder.
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/render");
  OxVisualizableStatedSystem document;
  std::string const file = OxFileUtil::findFile("spaceShuttle.xml");
  // All groups but the samples need this document, so a failure ends the run. The document lives
  // here and so outlasts the windows each group makes.
  if (!check(!file.empty() && document.readFromFile(file), 0)) return false;
  showWindows(document);
  offScreen(document);
  lights(document);
  samples();
  hideAndRawGl(document);
  return m_result;
}

}  // namespace

bool OxRenderWindow::selfTest() const {
  // Once false, false for the rest of the process.
  static bool result = true;
  // run stands first, so the checks are carried out on each call even when an earlier one failed.
  result = RenderWindowSelfTest().run() && result;
  return result;
}
