// The base main widget on the private display: frame rates, showing, merging,
// clearing and saving simulations, and a drawn test simulation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <new>
#include <sstream>
#include <string>

#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"
#include "manipulator/state/oxManipSysState.h"
#include "rendCore/window/oxSGBaseInputHandler.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/support/oxImageStatistics.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "xml/oxXmlReader.h"

namespace {

// Takes one main widget through opening, merging, saving, streaming and drawing simulations, and
// after each step compares what must change together: the held simulation, its interface,
// readiness, the timer and the per-manipulator vectors. The input files are made on the spot by
// `write` in the test binary directory. Several tests use the same file name, so each writes its
// file before opening it. Signal spies are set up just before the step they watch, so that they
// count only what that step emits.
std::string const theDir = OX_TEST_BINARY_DIR;

class OxBaseViewerMainWidgetGui : public ::testing::Test {
protected:
  // Left to each test instead of a SetUp, because the frame rate test reads the timer before the
  // widget is shown.
  void show() { m_widget.showAndWait(); }
  // Returns the path of the file it wrote, so that a call can stand directly inside openFile. With
  // `controlMode` 0 the opened file gives an interface without external control, with 1 one that
  // has it; `controlled` comes back as the selected manipulator.
  static std::string write(std::string const& name, bool runOnLoad, unsigned int controlMode,
                           unsigned int controlled = 0) {
    return OxTimedMainWidget::write(theDir, name, runOnLoad, controlMode, controlled);
  }

  // Built anew for each test, as the fixture is, so no simulation or frame rate carries over to
  // the next test.
  OxTimedMainWidget m_widget;
};

/// A widget that follows a sensor keeps what reaches its slot.
class OxSensorFollowingWidget : public OxTimedMainWidget {
public:
  // Counting the calls as well as keeping the frames tells one delivery of the whole vector from
  // one delivery per frame.
  void onSensorInput(OxCoordinateSystemTransformationVector sensorData) override {
    received = sensorData;
    ++calls;
  }
  OxCoordinateSystemTransformationVector received;
  int calls = 0;
};

// The slot is looked up by name and argument type at run time, so a false result means that no
// such slot was found. The direct connection runs it in this thread before the call returns, and
// callers can check its effect at once. Though the parameter is the base class, a derived widget's
// override is what runs.
bool sendSensorFrames(OxBaseViewerMainWidget& widget, OxCoordinateSystemTransformationVector const& frames) {
  return QMetaObject::invokeMethod(&widget, "onSensorInput", Qt::DirectConnection,
                                   Q_ARG(OxCoordinateSystemTransformationVector, frames));
}

}  // namespace

// Building the widget sends it events (a child added); they must find every
// member set. Over storage full of a byte that is no bool, a member read
// before its initialiser is a report of the undefined-behaviour sanitizer.
TEST_F(OxBaseViewerMainWidgetGui, BuildingOverDirtyStorageReadsNoUnsetMember) {
  // The array has the size and alignment of the base class itself, so only that class may be built
  // in it, not a derived one.
  alignas(OxBaseViewerMainWidget) unsigned char storage[sizeof(OxBaseViewerMainWidget)];
  std::memset(storage, 0xA5, sizeof storage);
  auto* const widget = new (storage) OxBaseViewerMainWidget;
  // An EXPECT, not an ASSERT: a failing ASSERT would leave the function here and skip the
  // destructor call below.
  EXPECT_NE(widget->findChild<QMenu*>("mainWidgetContextMenu"), nullptr);
  // An object built by placement new in a local array must be destroyed by hand; `delete` would
  // try to free stack memory.
  widget->~OxBaseViewerMainWidget();
}

TEST_F(OxBaseViewerMainWidgetGui, FrameRatesSetTheTimersInterval) {
  // Before the first showing the interval is 1000 ms; showing brings the rate of 100 and with it
  // 1000 / 100 = 10 ms.
  EXPECT_EQ(m_widget.timer()->interval(), 1000);
  show();
  ASSERT_NE(m_widget.getViewer(), nullptr);
  EXPECT_EQ(m_widget.frameRate(), 100u);
  EXPECT_EQ(m_widget.timer()->interval(), 10);
  EXPECT_EQ(m_widget.selectedManipulator(), OxBaseViewerMainWidget::None);
  EXPECT_STREQ(m_widget.getInputHandler()->className(), "OxDefaultInputHandler");
  // The interval is 1000 / rate in whole milliseconds: 40 gives 25, 3 gives 333 and 1001 gives 0.
  // A rate of 0 is stored but leaves the interval alone, so its expected 333 is left over from the
  // case before it, and the order of the cases matters.
  struct {
    unsigned int rate;
    int interval;
  } const cases[] = {{40, 25}, {3, 333}, {0, 333}, {1001, 0}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.rate);
    m_widget.setFrameRate(c.rate);
    EXPECT_EQ(m_widget.frameRate(), c.rate);
    EXPECT_EQ(m_widget.timer()->interval(), c.interval);
  }
}

TEST_F(OxBaseViewerMainWidgetGui, OpeningShowsTheSimulationAndStartsTheTimer) {
  show();
  std::string const path = write("mainWidgetPlain.xml", false, 0);
  // Listening starts before the file is opened, since a start would be signalled during openFile.
  QSignalSpy started(&m_widget, &OxBaseViewerMainWidget::signalStartSimulation);
  ASSERT_TRUE(m_widget.openFile(path));
  // Opening the file replaces the rate of 100 that showing had set, and the interval follows: 1000
  // / 40 = 25 ms.
  EXPECT_EQ(m_widget.frameRate(), 40u);
  EXPECT_EQ(m_widget.timer()->interval(), 25);
  // The timer runs although the simulation does not: drawing and simulating are separate states.
  EXPECT_TRUE(m_widget.timer()->isActive());
  ASSERT_NE(m_widget.simulationInterface(), nullptr);
  EXPECT_FALSE(m_widget.simulationInterface()->externalControl());
  EXPECT_TRUE(m_widget.systemReady());
  EXPECT_FALSE(m_widget.simulation()->isSimulationRunning());
  EXPECT_EQ(started.count(), 0);
  unsigned int const n = m_widget.systemSimulation().statedSystem().system().manipulators().size();
  // With no manipulators the size comparisons below would hold for empty vectors and prove
  // nothing.
  ASSERT_GT(n, 0u);
  EXPECT_EQ(m_widget.vvTrans().size(), n);
  EXPECT_EQ(m_widget.systemActiveState().manipulatorActiveStateVector().size(), n);
  // The mask limits the check to the seven lowest flags, which must all be set; higher bits may
  // have either value.
  EXPECT_EQ(m_widget.updateFlags() & 0x7Fu, 0x7Fu);
}

TEST_F(OxBaseViewerMainWidgetGui, AFileCanRunOnLoadAndHandTheGuideFramesControl) {
  show();
  QSignalSpy started(&m_widget, &OxBaseViewerMainWidget::signalStartSimulation);
  // Run on load, external control and manipulator 1 are all asked for by the file; nothing after
  // openFile sets them.
  ASSERT_TRUE(m_widget.openFile(write("mainWidgetRunning.xml", true, 1, 1)));
  EXPECT_TRUE(m_widget.simulation()->isSimulationRunning());
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(m_widget.selectedManipulator(), 1u);
  EXPECT_EQ(m_widget.selectedEndEffector(), 0u);
  ASSERT_NE(m_widget.simulationInterface(), nullptr);
  EXPECT_TRUE(m_widget.simulationInterface()->externalControl());
}

TEST_F(OxBaseViewerMainWidgetGui, AFailedOpenLeavesNothingShown) {
  show();
  ASSERT_TRUE(m_widget.openFile(write("mainWidgetPlain.xml", false, 0)));
  // Created after the successful open, so that only stops caused by the failed one are counted.
  QSignalSpy stopped(&m_widget, &OxBaseViewerMainWidget::signalStopSimulation);
  // Opening gives up the earlier simulation even when the new file cannot be read, whereas a
  // failed merge keeps it.
  EXPECT_FALSE(m_widget.openFile(theDir + "/no such simulation.xml"));
  EXPECT_EQ(m_widget.simulationInterface(), nullptr);
  EXPECT_FALSE(m_widget.systemReady());
  EXPECT_FALSE(m_widget.timer()->isActive());
  // At least one stop is required; the exact number is left open.
  EXPECT_GE(stopped.count(), 1);
  EXPECT_FALSE(m_widget.renderScene());
  // Without a simulation nothing starts.
  QSignalSpy started(&m_widget, &OxBaseViewerMainWidget::signalStartSimulation);
  m_widget.startSimulation();
  EXPECT_EQ(started.count(), 0);
  EXPECT_FALSE(m_widget.simulation()->isSimulationRunning());
}

TEST_F(OxBaseViewerMainWidgetGui, AFileWithoutManipulatorsLoadsButIsNotDrawn) {
  show();
  std::string const path = theDir + "/mainWidgetEmpty.xml";
  // A default-constructed simulation has no manipulators, yet it is written as a valid file.
  ASSERT_TRUE(OxSystemSimulation().writeToFile(path, OxSim::OxSimulationToken));
  // Loading and readiness are separate results: openFile succeeds and the interface exists, but
  // systemReady stays false with nothing to draw.
  EXPECT_TRUE(m_widget.openFile(path));
  EXPECT_NE(m_widget.simulationInterface(), nullptr);
  EXPECT_FALSE(m_widget.systemReady());
  EXPECT_TRUE(m_widget.vvTrans().empty());
}

TEST_F(OxBaseViewerMainWidgetGui, AFailedMergeKeepsEverythingAsItWas) {
  show();
  ASSERT_TRUE(m_widget.openFile(write("mainWidgetRunning.xml", true, 1, 1)));
  // A copy, so that a change made by the merge would show in the comparison.
  OxSystemSimulation const before = m_widget.systemSimulation();
  // Kept only to compare addresses: another pointer afterwards would mean that the interface had
  // been replaced.
  OxSimulationInterface const* interface = m_widget.simulationInterface();
  EXPECT_FALSE(m_widget.merge(theDir + "/no such simulation.xml"));
  EXPECT_TRUE(m_widget.systemSimulation() == before);
  EXPECT_EQ(m_widget.simulationInterface(), interface);
  EXPECT_TRUE(m_widget.systemReady());
  EXPECT_EQ(m_widget.selectedManipulator(), 1u);
  EXPECT_TRUE(m_widget.simulation()->isSimulationRunning());
}

TEST_F(OxBaseViewerMainWidgetGui, AMergeAddsTheFilesManipulators) {
  show();
  std::string const path = write("mainWidgetPlain.xml", false, 0);
  ASSERT_TRUE(m_widget.openFile(path));
  unsigned int const n = m_widget.systemSimulation().statedSystem().system().manipulators().size();
  // The file is merged into a simulation opened from the same file. Equal manipulators are not
  // folded together, so n becomes 2 * n, and the vector of transformations must grow with them.
  ASSERT_TRUE(m_widget.merge(path));
  EXPECT_EQ(m_widget.systemSimulation().statedSystem().system().manipulators().size(), 2 * n);
  EXPECT_EQ(m_widget.vvTrans().size(), 2 * n);
  EXPECT_TRUE(m_widget.systemReady());
}

TEST_F(OxBaseViewerMainWidgetGui, ChangingEndEffectorSetsRestoresTheReadinessItFound) {
  show();
  OxBaseViewerMainWidget::EndEffectorSets const none;
  // With nothing loaded the setters still report success, but they must not leave the widget
  // ready. Together with the check after openFile this shows that they put back the value they
  // found instead of a fixed one.
  EXPECT_TRUE(m_widget.setGuideFrameEndEffectorSetVec(none));
  EXPECT_FALSE(m_widget.systemReady());
  EXPECT_TRUE(m_widget.setDesiredForceVec3D(OxBaseViewerMainWidget::DesiredForces()));
  EXPECT_FALSE(m_widget.systemReady());
  ASSERT_TRUE(m_widget.openFile(write("mainWidgetPlain.xml", false, 0)));
  EXPECT_TRUE(
      m_widget.setGuideFrameEndEffectorSetVec(m_widget.systemSimulation().guideFrameEndEffectorSetVec()));
  EXPECT_TRUE(m_widget.systemReady());
}

TEST_F(OxBaseViewerMainWidgetGui, SaveCurrentWritesTheShownPoseAtTimeZero) {
  show();
  ASSERT_TRUE(m_widget.openFile(write("mainWidgetPlain.xml", false, 0)));
  // Moves the time away from zero; otherwise the saved zero could not be told from the shown time.
  ASSERT_TRUE(m_widget.updateState(0.5));
  double const shownTime = m_widget.state()->time();
  ASSERT_GT(shownTime, 0.0);
  std::string const path = theDir + "/mainWidgetCurrent.xml";
  ASSERT_TRUE(m_widget.saveCurrentAs(path));
  // Saving resets the time only in what is written; the live state keeps its own.
  EXPECT_EQ(m_widget.state()->time(), shownTime);
  OxSystemSimulation saved;
  ASSERT_TRUE(saved.readFromFile(path));
  // The time is the only difference allowed, so the rest of the shown state must come back equal
  // from the file.
  OxManipulatorSystemState expected = *m_widget.state();
  expected.setTime(0.0);
  EXPECT_TRUE(saved.statedSystem().state() == expected);
  EXPECT_TRUE(saved.visualizationParameters().povParameters() == m_widget.getPovParameters());
}

TEST_F(OxBaseViewerMainWidgetGui, ATestSimulationIsDrawn) {
  show();
  m_widget.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  ASSERT_TRUE(m_widget.openFile(write("mainWidgetPlain.xml", false, 0)));
  m_widget.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  QSignalSpy done(&m_widget, &OxBaseViewerMainWidget::signalFrameDone);
  // repaint() paints before it returns, so the frame signal can be counted without running the
  // event loop.
  m_widget.repaint();
  EXPECT_EQ(done.count(), 1);
  OxImage image;
  ASSERT_TRUE(m_widget.renderSceneAndCaptureImage(image, 9));
  ASSERT_EQ(image.imageWidth(), 160u);
  OxImageStatistics const drawn = OxImageStatistics::of(image.multibytePointer(), 160, 120, 3, {0, 0, 0}, 8);
  // Of 160 * 120 = 19200 pixels more than 192 must differ from the black background, so something
  // was drawn, and fewer than 17280, so the background still shows.
  EXPECT_GT(drawn.differingFraction, 0.01);
  EXPECT_LT(drawn.differingFraction, 0.9);
  // Kept for a look at what the test saw.
  EXPECT_TRUE(m_widget.saveImageAs(theDir + "/mainWidgetTestSimulation.bmp"));
}

TEST_F(OxBaseViewerMainWidgetGui, SensorFramesReachTheSlotAndTheBaseIgnoresThem) {
  show();
  ASSERT_TRUE(m_widget.openFile(write("mainWidgetSensed.xml", false, 0)));
  OxSystemSimulation const before = m_widget.systemSimulation();
  OxCoordinateSystemTransformationVector frames;
  // One frame with a displacement and one with an orientation, so both parts of a transformation
  // must arrive intact.
  frames.pushBack(OxCoordinateSystemTransformation(OxVector(0.1, 0.2, 0.3)));
  frames.pushBack(OxCoordinateSystemTransformation(OxOrientation(0.0, 1.0, 0.0, 0.0)));
  ASSERT_TRUE(sendSensorFrames(m_widget, frames));
  EXPECT_TRUE(m_widget.systemSimulation() == before);
  EXPECT_TRUE(m_widget.systemReady());

  // Neither shown nor given a simulation: the slot is reached without them.
  OxSensorFollowingWidget follower;
  ASSERT_TRUE(sendSensorFrames(follower, frames));
  EXPECT_EQ(follower.calls, 1);
  EXPECT_TRUE(follower.received == frames);
}

TEST_F(OxBaseViewerMainWidgetGui, AStreamIsShownOnlyWhenItHoldsASimulation) {
  show();
  std::ostringstream written;
  ASSERT_TRUE(OxSystemSimulation::testObject().writeToStream(written, "buffer", OxSim::OxSimulationToken));
  // All cases use the same widget, and the good one comes first. The broken stream after it
  // therefore meets a shown simulation, which it must clear and not merely leave undrawn. Half of
  // the text starts like a valid simulation, so there the failure comes only while reading its
  // contents.
  struct {
    char const* name;
    std::string text;
    bool shown;
  } const cases[] = {{"a simulation", written.str(), true},
                     {"cut off", "<notASimulation", false},
                     {"half a simulation", written.str().substr(0, written.str().size() / 2), false},
                     {"empty", "", false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // As the network service hands it over: the reader on the root element.
    std::istringstream in(c.text);
    OxXmlReader reader("buffer", in);
    reader.readXml();
    // Made anew for each case, so the last message type checked below cannot come from an earlier
    // case.
    Ox::PrintCapture capture;
    EXPECT_EQ(m_widget.openStream(reader), c.shown);
    EXPECT_EQ(m_widget.systemReady(), c.shown);
    EXPECT_EQ(m_widget.timer()->isActive(), c.shown);
    if (c.shown) {
      EXPECT_NE(m_widget.simulationInterface(), nullptr);
      EXPECT_EQ(m_widget.vvTrans().size(),
                m_widget.systemSimulation().statedSystem().system().manipulators().size());
    } else {
      EXPECT_EQ(capture.lastType(), 4);
      EXPECT_EQ(m_widget.simulationInterface(), nullptr);
      // Empty: what a broken stream gave is not held (nor saved) either.
      EXPECT_TRUE(m_widget.systemSimulation() == OxSystemSimulation::nullObject());
    }
  }
}

TEST_F(OxBaseViewerMainWidgetGui, ASimulationIsShownFromACopyOrFromTheOneHeld) {
  show();
  for (bool const own : {false, true}) {
    SCOPED_TRACE(own ? "the held simulation" : "a copy");
    ASSERT_TRUE(m_widget.openFile(write("mainWidgetPlain.xml", false, 0)));
    // This copy stays whole whatever the widget clears, so it serves as the expected value in both
    // passes.
    OxSystemSimulation const loaded = m_widget.systemSimulation();
    ASSERT_GT(loaded.statedSystem().system().manipulators().size(), 0u);
    // Clearing first must not empty the simulation it was given.
    EXPECT_TRUE(m_widget.openSimulation(own ? m_widget.systemSimulation() : loaded));
    EXPECT_TRUE(m_widget.systemSimulation() == loaded);
    EXPECT_TRUE(m_widget.systemReady());
    EXPECT_NE(m_widget.simulationInterface(), nullptr);
    EXPECT_EQ(m_widget.vvTrans().size(), loaded.statedSystem().system().manipulators().size());
  }
}
