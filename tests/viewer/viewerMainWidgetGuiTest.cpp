// The viewer program's main widget on the private display: the frame timer,
// each frame's state by network role, recording readiness and the hardware
// exchange.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <string>
#include <thread>

#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/manipulator/oxFakeHardwarePlugin.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewer/viewerMainWidget.h"
#include "viewerCore/dialogs/oxSelectGuideFrameManipDlg.h"
#include "viewerCore/network/oxTransportHandle.h"

namespace {

std::string const theDir = OX_TEST_BINARY_DIR;
using norix::viewerMainWidget;

/// The widget with its timer and display options in reach of the tests.
class TestedWidget : public viewerMainWidget {
public:
  // The view is set to 160 by 120 before a test shows the widget.
  TestedWidget() { OxRenderWindow::setWindowSize(160, 120); }
  QTimer* timer() const { return m_frameTimer; }
  OxDisplayOptions& options() { return m_displayOptions; }
  void markDisplayOptions() { updateDisplayOptions(); }
  /// Once set, these results stand for the simulation's.
  PropagationResults const& propagationResultDataVector() const override {
    // An empty script falls through to the simulation's own results, so a test cannot use it to
    // stand for "no results".
    return m_scriptedResults.size() ? m_scriptedResults : viewerMainWidget::propagationResultDataVector();
  }
  // Handed out by reference, so a test may change the entries in place and the next update of the
  // display options sees them.
  PropagationResults m_scriptedResults;
};

class ViewerMainWidgetGui : public ::testing::Test {
protected:
  // Runs while m_widget still exists, since gtest destroys the fixture only after TearDown.
  // Unloading here keeps one test's plug-in from serving the next.
  void TearDown() override { Ox::PluginManager::unloadAllPlugins(); }

  /// Shows the widget with the test simulation loaded and stopped; its
  /// timer is stopped so that only the test runs frames.
  void showLoaded() {
    // An ASSERT that fails in this helper returns from the helper only; the calling test goes on.
    m_widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
    // The viewer may not exist yet when the window is exposed, so events are processed for up to
    // 20 rounds until it does.
    for (int i = 0; i < 20 && !m_widget.getViewer(); ++i) QApplication::processEvents();
    ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "viewer.xml", false, 0)));
    // The timer runs from construction; a frame of its own would change the state and the hardware
    // call counts that the tests compare.
    m_widget.timer()->stop();
    ASSERT_NE(m_widget.simulationInterface(), nullptr);
    ASSERT_NE(m_widget.state(), nullptr);
  }
  OxTransportHandle& transport() { return m_widget.simulation()->transportHandle(); }

  /// Loads a fake hardware plug-in and returns its control block, reset.
  static FakeHardwareControl& loadHardware() {
    std::string const name = "oxFakeHardwareA";
    EXPECT_NE(Ox::PluginManager::loadPlugin(std::string(OX_FAKE_PLUGIN_DIR) + "/" + name), nullptr);
    // The control function is looked up by name, here oxFakeHardwareAControl, among the symbols
    // visible to the whole process. The plug-in must therefore be loaded first, with its symbols
    // made global.
    auto control =
        reinterpret_cast<FakeHardwareControlFunction>(dlsym(RTLD_DEFAULT, (name + "Control").c_str()));
    EXPECT_NE(control, nullptr);
    FakeHardwareControl& c = *control();
    // The reset covers the replies and counters but must not forget instances that already exist,
    // so their number is carried over.
    int const live = c.liveInstances;
    c = FakeHardwareControl();
    c.liveInstances = live;
    return c;
  }

  TestedWidget m_widget;
};

}  // namespace

TEST_F(ViewerMainWidgetGui, TheTimerRunsFromConstructionAndNothingIsForwardedWithoutASimulation) {
  EXPECT_TRUE(m_widget.timer()->isActive());
  EXPECT_EQ(m_widget.timer()->interval(), 1000);
  EXPECT_EQ(m_widget.timer()->parent(), &m_widget);
  EXPECT_EQ(m_widget.animationMode(), 0);
  EXPECT_EQ(m_widget.animationTarget(), 0);
  EXPECT_FALSE(m_widget.isPlayBackReady());
  EXPECT_FALSE(m_widget.isPlayBackGuideFrameReady());
  EXPECT_FALSE(m_widget.isPlayBackManipulatorReady());
  EXPECT_EQ(m_widget.propagationResultDataVector().size(), 0u);
  EXPECT_EQ(m_widget.getGuideTransMatrix(0, 0), nullptr);
  std::string const path = theDir + "/viewerNoInterfacePath.xml";
  // A file left by an earlier run would make the check for its absence fail.
  QFile::remove(QString::fromStdString(path));
  EXPECT_FALSE(m_widget.writePathXML(path));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  EXPECT_FALSE(m_widget.readPathXML(path));
  EXPECT_FALSE(m_widget.renderScene());
}

TEST_F(ViewerMainWidgetGui, ReloadRestartsTheTimer) {
  showLoaded();
  // showLoaded stopped the timer, so the active timer seen afterwards is the work of reload.
  EXPECT_FALSE(m_widget.timer()->isActive());
  m_widget.reload();
  EXPECT_TRUE(m_widget.timer()->isActive());
}

TEST_F(ViewerMainWidgetGui, AReloadShowsTheSimulationAsALoadDoes) {
  showLoaded();
  // Copied, not referenced: the reload replaces the simulation, and the comparison needs the
  // values as first loaded.
  OxVisualizationParameters const loaded = m_widget.systemSimulation().visualizationParameters();
  unsigned int const n = m_widget.systemSimulation().statedSystem().system().numberOfManipulators();
  ASSERT_GT(n, 0u);
  // The user has turned the view away from the file's.
  OxPovParameters turned = loaded.povParameters();
  // Only the eyepoint moves, by (3, 2, 1), which is enough to make the view differ from the
  // file's.
  turned.setEyepoint(turned.eyepoint() + OxVector(3, 2, 1));
  m_widget.setPovParameters(turned);
  m_widget.reload();
  EXPECT_TRUE(m_widget.systemReady());
  EXPECT_EQ(m_widget.systemSimulation().statedSystem().system().numberOfManipulators(), n);
  EXPECT_TRUE(m_widget.getPovParameters() == loaded.povParameters());
  // The scene must be drawn before the manipulators are counted, as the draw builds them.
  EXPECT_TRUE(m_widget.renderScene());
  EXPECT_EQ(m_widget.renderManipulators().size(), n);
}

TEST_F(ViewerMainWidgetGui, ServerAndResponderFramesTouchNothing) {
  showLoaded();
  ASSERT_FALSE(m_widget.vvTrans().empty());
  ASSERT_FALSE(m_widget.vvTrans()[0].empty());
  // Entry 12 is the x part of the translation. The guide frame now disagrees with its desired
  // placement, so a frame that converted either into the other would be noticed below.
  m_widget.vvTrans()[0][0].getEntry()[12] += 0.25;
  // The copies are taken after the move, so they hold the mismatch that the server and responder
  // frames have to leave alone.
  OxBaseViewerMainWidget::GuideTransforms const guides = m_widget.vvTrans();
  OxManipulatorSystemState const shown = *m_widget.state();
  OxBaseViewerMainWidget::Placements const desired = m_widget.desiredPlacementVector();
  for (auto mode : {OxTransportHandle::Server, OxTransportHandle::Responder}) {
    SCOPED_TRACE(mode);
    transport().setNetworkMode(mode);
    m_widget.updateStateFromNetwork();
    EXPECT_TRUE(*m_widget.state() == shown);
    EXPECT_TRUE(m_widget.desiredPlacementVector() == desired);
    EXPECT_EQ(m_widget.vvTrans()[0][0].getEntry()[12], guides[0][0].getEntry()[12]);
  }
  // A local frame makes the moved guide frame a desired placement.
  transport().setNetworkMode(OxTransportHandle::Local);
  m_widget.updateStateFromNetwork();
  // Shows that the moved guide frame does matter to a frame that works locally, and so that the
  // unchanged placements above mean something.
  EXPECT_FALSE(m_widget.desiredPlacementVector() == desired);
}

TEST_F(ViewerMainWidgetGui, PlaybackIsNotReadyWhileRecording) {
  showLoaded();
  OxSimulationInterface& iface = *m_widget.simulationInterface();
  m_widget.setAnimationMode(OxSimulationInterface::Recording);
  EXPECT_EQ(m_widget.animationMode(), 1);
  OxManipulatorSystemState state = *m_widget.state();
  // In recording mode each getState call adds to the paths, so three times are enough to fill both
  // the manipulator and the guide frame path.
  for (double t : {0.0, 0.5, 1.0}) iface.getState(m_widget.systemSimulation(), state, t);
  ASSERT_GT(iface.getStatePathSize(), 0u);
  ASSERT_GT(iface.getGuideFramePathSize(), 0u);
  // With both paths filled, readiness depends on the mode alone: for either target it is false
  // while recording and true in playback.
  for (auto target : {OxSimulationInterface::ManipulatorStates, OxSimulationInterface::GuideFrames}) {
    m_widget.setAnimationTarget(target);
    EXPECT_EQ(m_widget.animationTarget(), int(target));
    m_widget.setAnimationMode(OxSimulationInterface::Recording);
    EXPECT_FALSE(m_widget.isPlayBackReady());
    m_widget.setAnimationMode(OxSimulationInterface::Playback);
    EXPECT_TRUE(m_widget.isPlayBackReady());
  }
  // The mode is still Playback here, so only the emptied paths can make the answer false.
  m_widget.clearPath();
  EXPECT_FALSE(m_widget.isPlayBackReady());
  EXPECT_FALSE(m_widget.isPlayBackManipulatorReady());
}

TEST_F(ViewerMainWidgetGui, TheFirstFrameReadsTheHardwareOnceAndEveryFrameSendsIt) {
  FakeHardwareControl& hardware = loadHardware();
  // The fake hardware answers a read by setting a joint to 0.3, a value the test can recognise in
  // the state.
  hardware.reply = FakeHardwareControl::Reply::SetJoint;
  hardware.value = 0.3;
  showLoaded();
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.getCalls, 1);
  EXPECT_EQ(hardware.setCalls, 1);
  // The value read must arrive in both places, the state that is shown and the state held by the
  // simulation.
  EXPECT_DOUBLE_EQ(m_widget.state()->positionStates()[0].jointPositions()[0].value(), 0.3);
  EXPECT_DOUBLE_EQ(
      m_widget.systemSimulation().statedSystem().state().positionStates()[0].jointPositions()[0].value(),
      0.3);
  m_widget.updateStateFromNetwork();
  // The second frame sends again without reading: one read in total, two sends.
  EXPECT_EQ(hardware.getCalls, 1);
  EXPECT_EQ(hardware.setCalls, 2);
  // initParams makes the next frame count as a first one, so the hardware is read a second time.
  m_widget.initParams();
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.getCalls, 2);
}

TEST_F(ViewerMainWidgetGui, AFrameThatGotNoStateSendsNothingToTheHardware) {
  FakeHardwareControl& hardware = loadHardware();
  showLoaded();
  m_widget.updateStateFromNetwork();
  // The local frame has sent once; this count of 1 is what the two refused frames below must leave
  // unchanged.
  ASSERT_EQ(hardware.setCalls, 1);
  // No server answers this client: the frame obtains no state.
  transport().setNetworkMode(OxTransportHandle::Client);
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.setCalls, 1);
  // Nor is a state that does not fit the system sent.
  transport().setNetworkMode(OxTransportHandle::Local);
  m_widget.setAnimationMode(OxSimulationInterface::OxAnimationMode(3));
  // A joint value that is not a number makes the state unfit to send.
  m_widget.state()->positionStates()[0].jointPositions()[0].value() = std::nan("");
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.setCalls, 1);
}

namespace {

/// End-effector 0 of manipulator 0 made relative to the link named `link`
/// in both places the widget reads it from.
void makeRelative(TestedWidget& widget, std::string const& link) {
  OxEndEffectorRelativeLinkData data;
  data.setIsRelativeLink(true);
  data.setRelativeLinkID(link);
  // Works on a copy that is handed back through the setter.
  OxBaseViewerMainWidget::EndEffectorSets sets = widget.systemSimulation().guideFrameEndEffectorSetVec();
  ASSERT_GT(sets.size(), 0u);
  ASSERT_TRUE(sets[0].setRelativeLinkData(0, data));
  widget.setGuideFrameEndEffectorSetVec(sets);
  ASSERT_TRUE(widget.systemSimulation().setEndEffectorRelativeLinkData(0, 0, data));
  ASSERT_TRUE(
      widget.systemSimulation().positionControlSystem().endEffectorRelativeLinkData(0, 0).isRelativeLink());
}

OxVector translationOf(OxTransformation const& frame) {
  // The 16 entries are stored column by column, so the translation sits in 12, 13 and 14.
  double const* m = frame.getEntry();
  return OxVector(m[12], m[13], m[14]);
}

}  // namespace

TEST_F(ViewerMainWidgetGui, LinkRelativeGuideFramesAreHeldRelativeToTheirLinkAndFollowIt) {
  showLoaded();
  OxManipulatorLink const* link =
      m_widget.systemSimulation().statedSystem().system().manipulators()[0].linkByIndex(1);
  ASSERT_NE(link, nullptr);
  makeRelative(m_widget, link->label());
  OxBaseViewerMainWidget::GuideTransforms& guides = m_widget.vvTrans();
  ASSERT_FALSE(guides[0].empty());
  // The goal is given in the system frame and written straight into the guide frame, as if the
  // user had dragged it to (1, 2, 0).
  OxCoordinateSystemTransformation const goal(OxVector(1, 2, 0));
  goal.assign16(guides[0][0].getEntry());
  m_widget.updateDesiredPlacement(0, 0, guides);
  // The link's frame in the system for the current joint positions; it must be taken before the
  // arm is moved below.
  OxCoordinateSystemTransformation const p =
      link->primaryFrameInSystem(m_widget.activeState(0)->activePositionState());
  OxCoordinateSystemTransformation const desired =
      m_widget.desiredPlacementVector()[0].offsetTransformations()[0];
  // A relative placement is the goal seen from the link, p.inverse() * goal, so that p * desired
  // gives the goal back.
  EXPECT_TRUE(desired.approxEq(p.inverse() * goal, 1e-12));
  // The whole arm moves by (2, 0, 0): the guide frame moves with its link.
  OxPositionState& position = m_widget.state()->positionStates()[0];
  // Multiplying on the left shifts the arm along the system's axes, whatever its own orientation.
  position.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(2, 0, 0)) * position.coordSysXForm());
  m_widget.updateGuideFrame(guides);
  // The link's frame is now T * p with T the shift by (2, 0, 0), so the guide frame becomes T * p
  // * desired = T * goal, which is (1 + 2, 2, 0) = (3, 2, 0).
  OxVector const moved = translationOf(guides[0][0]);
  EXPECT_NEAR(moved.x, 3.0, 1e-9);
  EXPECT_NEAR(moved.y, 2.0, 1e-9);
  EXPECT_NEAR(moved.z, 0.0, 1e-9);
}

TEST_F(ViewerMainWidgetGui, AnEndEffectorRelativeToNoLinkIsSkippedInBothConversions) {
  showLoaded();
  // An empty name and a name that no link has both leave the end-effector marked as relative, but
  // with nothing to be relative to.
  for (std::string const name : {"", "noSuchLink"}) {
    SCOPED_TRACE(name);
    makeRelative(m_widget, name);
    OxBaseViewerMainWidget::GuideTransforms& guides = m_widget.vvTrans();
    // Must be a copy: the update below works on the widget's own placements.
    OxBaseViewerMainWidget::Placements const before = m_widget.desiredPlacementVector();
    OxCoordinateSystemTransformation(OxVector(1, 2, 0)).assign16(guides[0][0].getEntry());
    m_widget.updateDesiredPlacement(0, 0, guides);
    EXPECT_TRUE(m_widget.desiredPlacementVector()[0].offsetTransformations()[0] ==
                before[0].offsetTransformations()[0]);
    m_widget.updateGuideFrame(guides);
    OxVector const kept = translationOf(guides[0][0]);
    // Compared exactly, because a skipped conversion leaves the entries as they were written,
    // without any arithmetic.
    EXPECT_EQ(kept.x, 1.0);
    EXPECT_EQ(kept.y, 2.0);
  }
}

TEST_F(ViewerMainWidgetGui, JointsAreMarkedStrictlyBeyondTheirLimitsLessTheTolerance) {
  showLoaded();
  // The parameters are changed in a copy and set back; without the option switched on no joint
  // would be marked.
  OxJointLimitDisplayParameters limits = m_widget.options().jointLimitDisplayOptionParas();
  limits.setIsOn(true);
  m_widget.options().setJointLimitDisplayOptionParas(limits);
  // The marking covers the manipulators the scene shows, built by a draw.
  m_widget.renderScene();
  ASSERT_GT(m_widget.renderManipulators().size(), 0u);
  double const tol = m_widget.options().jointLimitDisplayOptionParas().tolerance().value();
  OxManipulatorLink const* link =
      m_widget.systemSimulation().statedSystem().system().manipulators()[0].linkByIndex(0);
  ASSERT_NE(link, nullptr);
  double const upper = link->jointActuator().upperLimit();
  double const lower = link->jointActuator().lowerLimit();
  // Each threshold is tried exactly, where the joint stays unmarked, and 1e-6 beyond it, where it
  // is marked. With limits of -1 and 1 and a tolerance of 0.1, for example, 0.9 and -0.9 are
  // unmarked and 0.900001 is marked.
  struct {
    double q;
    bool marked;
  } const cases[] = {{upper - tol, false},
                     {upper - tol + 1e-6, true},
                     {lower + tol, false},
                     {lower + tol - 1e-6, true},
                     {0.5 * (upper + lower), false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.q);
    // The joint is written directly into the shown state, and the flags follow only when the
    // display options are updated.
    m_widget.state()->positionStates()[0].jointPositions()[0].value() = c.q;
    m_widget.markDisplayOptions();
    EXPECT_EQ(m_widget.options().jointLimitDisplayFlagVec2D()[0][0].value(), c.marked);
  }
}

TEST_F(ViewerMainWidgetGui, ACollisionWithABaseMarksTheLastFlagOfItsRow) {
  showLoaded();
  OxDisplayOptionsParameters collisions = m_widget.options().collisionDisplayOptionParas();
  collisions.setIsOn(true);
  m_widget.options().setCollisionDisplayOptionParas(collisions);
  OxBaseViewerMainWidget::PropagationResults& results = m_widget.m_scriptedResults;
  results.resize(1);
  results[0].setCollisionOccurred(true);
  // 0xFFFFFFFE stands for the base instead of a link index. The base has no index of its own in
  // the row, so its mark goes into the last flag.
  results[0].setCollidedLink(0xFFFFFFFE);
  // The test simulation has two manipulators, so 57 has no row in the table; the mark for the
  // first manipulator must come all the same.
  results[0].setOtherCollidedManipulator(57);
  results[0].setOtherCollidedLink(0xFFFFFFFE);
  m_widget.markDisplayOptions();
  auto const& row = m_widget.options().collisionDisplayFlagVec2D()[0];
  for (unsigned int k = 0; k < row.size(); ++k) EXPECT_EQ(row[k].value(), k + 1 == row.size()) << k;
}

TEST_F(ViewerMainWidgetGui, ACollisionMarksTheCollidedLinkOfEachManipulator) {
  showLoaded();
  OxDisplayOptionsParameters collisions = m_widget.options().collisionDisplayOptionParas();
  collisions.setIsOn(true);
  m_widget.options().setCollisionDisplayOptionParas(collisions);
  // A reference, so each update of the options is seen through it without fetching the table
  // again.
  auto const& table = m_widget.options().collisionDisplayFlagVec2D();
  ASSERT_GE(table.size(), 2u);
  // The base of the second manipulator is marked in this last flag of its row, the links in the
  // flags before it.
  unsigned int const lastOfOther = table[1].size() - 1;
  struct Case {
    char const* name;
    unsigned int otherLink;
    unsigned int otherFlag;
  } const cases[] = {{"a link of the other manipulator", 1, 1},
                     {"the other's base", 0xFFFFFFFE, lastOfOther}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxBaseViewerMainWidget::PropagationResults& results = m_widget.m_scriptedResults;
    results.resize(1);
    results[0].setCollisionOccurred(true);
    results[0].setCollidedLink(0);
    results[0].setOtherCollidedManipulator(1);
    results[0].setOtherCollidedLink(c.otherLink);
    m_widget.markDisplayOptions();
    // Every flag of both rows is compared, so a mark in a wrong place fails as well as a missing
    // one: only link 0 of manipulator 0 and the expected flag of manipulator 1 may be set.
    for (unsigned int m = 0; m < 2; ++m)
      for (unsigned int k = 0; k < table[m].size(); ++k)
        EXPECT_EQ(table[m][k].value(), (m == 0 && k == 0) || (m == 1 && k == c.otherFlag)) << m << " " << k;
  }
}

namespace {

/// A server viewer (the base widget) and this widget as its client, on
/// 127.0.0.1; the client's frames run on a thread while the server's frames
/// serve them.
class ViewerMainWidgetNetworkGui : public ViewerMainWidgetGui {
protected:
  // Both widgets are loaded, their timers stopped, and both handles given the same port and their
  // viewers before the connection is made, so that only the tests' own frames use it.
  void SetUp() override {
    m_server.showAndWait();
    showLoaded();
    ASSERT_TRUE(m_server.openFile(OxTimedMainWidget::write(theDir, "viewerServer.xml", false, 0)));
    m_server.timer()->stop();
    waitOutRetryPause();
    unsigned short const port = freeViewerPort();
    configure(server(), OxTransportHandle::Server, port);
    configure(transport(), OxTransportHandle::Client, port);
    server().setViewer(&m_server);
    transport().setViewer(&m_widget);
    transport().setReadTimeout(30000);  // the server's frames may be slow to answer
    ASSERT_TRUE(connectHandles(server(), transport()));
  }
  OxTransportHandle& server() { return *m_server.transportHandle(); }

  /// One client frame while the server serves.
  void frame() {
    // Atomic because the requester thread sets it while the test's thread polls it.
    std::atomic<bool> done{false};
    // The client's frame waits for the server's answer, so it needs a thread of its own; on one
    // thread the server would never get to serve it. The test must leave m_widget alone until the
    // join.
    std::thread requester([&] {
      m_widget.updateStateFromNetwork();
      done = true;
    });
    while (!done) server().listen(&m_server);
    requester.join();
    // The flag may be set before the loop has taken the client's last message, so the server
    // listens once more.
    server().listen(&m_server);
  }

  OxTimedMainWidget m_server;
};

}  // namespace

TEST_F(ViewerMainWidgetNetworkGui, AClientShowsAndSendsToTheHardwareTheServersState) {
  FakeHardwareControl& hardware = loadHardware();
  frame();
  // The comparison needs no lock, as frame has joined the client's thread.
  EXPECT_TRUE(*m_widget.state() == *m_server.OxRenderWindow::state());
  // One frame gives one send, made by the client; the values it passed on are compared joint by
  // joint below.
  ASSERT_EQ(hardware.setCalls, 1);
  auto const& shown = m_widget.state()->positionStates()[0].jointPositions();
  ASSERT_GT(hardware.seenJointPositions.size(), 0u);
  ASSERT_EQ(hardware.seenJointPositions[0].size(), shown.size());
  for (unsigned int j = 0; j < shown.size(); ++j)
    EXPECT_DOUBLE_EQ(hardware.seenJointPositions[0][j], shown[j].value()) << j;
}

TEST_F(ViewerMainWidgetNetworkGui, AControllerInformsTheServerOnlyWhileItsSimulationRuns) {
  // The change of mode ends the connection that SetUp made: handleClient answers false, and the
  // two handles have to be connected anew before the controller can reach the server.
  transport().setNetworkMode(OxTransportHandle::Controller);
  EXPECT_FALSE(server().handleClient());
  server().setNetworkMode(OxTransportHandle::Server);
  ASSERT_TRUE(connectHandles(server(), transport()));
  OxBaseViewerMainWidget::GuideTransforms& guides = m_widget.vvTrans();
  OxCoordinateSystemTransformation(OxVector(0.5, 0.25, 0.125)).assign16(guides[0][0].getEntry());
  // A copy, so that it still holds the server's placements after the controller has informed it.
  OxBaseViewerMainWidget::Placements const before = m_server.desiredPlacementVector();
  m_widget.updateStateFromNetwork();  // stopped: nothing is sent, so nothing blocks
  server().listen(&m_server);
  EXPECT_TRUE(m_server.desiredPlacementVector() == before);
  // With the simulation running, the same frame now sends its placements, and needs the server to
  // be served at the same time.
  m_widget.simulation()->go();
  frame();
  EXPECT_TRUE(m_server.desiredPlacementVector() == m_widget.desiredPlacementVector());
  // Guards against the two sides agreeing merely because nothing had moved.
  EXPECT_FALSE(m_server.desiredPlacementVector() == before);
}

TEST_F(ViewerMainWidgetGui, RenderingWithoutASystemSaysSo) {
  // showLoaded is not called, so the widget has no system; the capture takes the message that
  // renderScene prints.
  Ox::PrintCapture capture;
  EXPECT_FALSE(m_widget.renderScene());
  EXPECT_EQ(capture.text(), "Calling norixViewer::renderScene when system is not ready.\n");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST_F(ViewerMainWidgetGui, TheSelectionDialogSetsTheGuideFramePathFlagsOnlyWhenAccepted) {
  // No timer is armed to close a dialog here, so one that opened would block the test for good.
  m_widget.onActionSelectGuideFrameManip();  // nothing loaded: no dialog
  showLoaded();
  unsigned int const n = m_widget.systemSimulation().statedSystem().system().numberOfManipulators();
  // All flags start as true, the opposite of what selectNone gives, so a change cannot be missed.
  std::vector<bool> const start(n, true);
  m_widget.simulationInterface()->setGuideFramePathManipulatorFlags(start);
  // Rejecting comes first, while the flags still hold their start value; accepting then turns them
  // all to false.
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    // The action blocks until its dialog closes, so the answer is queued beforehand and given from
    // within the dialog's own event loop.
    QTimer::singleShot(50, [accept] {
      auto* dialog = qobject_cast<OxSelectGuideFrameManipDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // Done in both rounds: a rejected dialog must drop a selection that was really changed.
      dialog->selectNone();
      if (accept)
        dialog->accept();
      else
        dialog->reject();
    });
    m_widget.onActionSelectGuideFrameManip();
    EXPECT_EQ(m_widget.simulationInterface()->guideFramePathManipulatorFlags(),
              accept ? std::vector<bool>(n, false) : start);
  }
}

// The dialog runs in an event loop of its own, where the frames go on and a
// server serves its peer: a served command may clear what is shown.
TEST_F(ViewerMainWidgetGui, ContentsClearedWhileTheSelectionDialogRunsTakeNoFlags) {
  showLoaded();
  QTimer::singleShot(50, [this] {
    auto* dialog = qobject_cast<OxSelectGuideFrameManipDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // As a served command that opens a file does first.
    m_widget.deleteContents();
    dialog->accept();
    // The dialog still holds one flag for each of the two manipulators, although they are gone, so
    // its answer alone does not tell that it is out of date.
    EXPECT_EQ(dialog->guideFrameManipFlags().size(), 2u);
  });
  m_widget.onActionSelectGuideFrameManip();
  EXPECT_EQ(m_widget.simulationInterface(), nullptr);
}
