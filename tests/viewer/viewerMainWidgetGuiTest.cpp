// The viewer program's main widget on the private display: the frame timer,
// each frame's state by network role, recording readiness and the hardware
// exchange.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QTimer>
#include <string>

#include "foundCore/oxPluginManager.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/manipulator/oxFakeHardwarePlugin.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewer/viewerMainWidget.h"
#include "viewerCore/network/oxTransportHandle.h"

namespace {

std::string const theDir = OX_TEST_BINARY_DIR;
using norix::viewerMainWidget;

/// The widget with its timer and display options in reach of the tests.
class TestedWidget : public viewerMainWidget {
public:
  TestedWidget() { OxRenderWindow::setWindowSize(160, 120); }
  QTimer* timer() const { return m_frameTimer; }
  OxDisplayOptions& options() { return m_displayOptions; }
  void markDisplayOptions() { updateDisplayOptions(); }
};

class ViewerMainWidgetGui : public ::testing::Test {
protected:
  void TearDown() override { Ox::PluginManager::unloadAllPlugins(); }

  /// Shows the widget with the test simulation loaded and stopped; its
  /// timer is stopped so that only the test runs frames.
  void showLoaded() {
    m_widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
    for (int i = 0; i < 20 && !m_widget.getViewer(); ++i) QApplication::processEvents();
    ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "viewer.xml", false, 0)));
    m_widget.timer()->stop();
    ASSERT_NE(m_widget.simulationInterface(), nullptr);
    ASSERT_NE(m_widget.state(), nullptr);
  }
  OxTransportHandle& transport() { return m_widget.simulation()->transportHandle(); }

  /// Loads a fake hardware plug-in and returns its control block, reset.
  static FakeHardwareControl& loadHardware() {
    std::string const name = "oxFakeHardwareA";
    EXPECT_NE(Ox::PluginManager::loadPlugin(std::string(OX_FAKE_PLUGIN_DIR) + "/" + name), nullptr);
    auto control =
        reinterpret_cast<FakeHardwareControlFunction>(dlsym(RTLD_DEFAULT, (name + "Control").c_str()));
    EXPECT_NE(control, nullptr);
    FakeHardwareControl& c = *control();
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
  QFile::remove(QString::fromStdString(path));
  EXPECT_FALSE(m_widget.writePathXML(path));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  EXPECT_FALSE(m_widget.readPathXML(path));
  EXPECT_FALSE(m_widget.renderScene());
}

TEST_F(ViewerMainWidgetGui, ReloadRestartsTheTimer) {
  showLoaded();
  EXPECT_FALSE(m_widget.timer()->isActive());
  m_widget.reload();
  EXPECT_TRUE(m_widget.timer()->isActive());
}

TEST_F(ViewerMainWidgetGui, ServerAndResponderFramesTouchNothing) {
  showLoaded();
  ASSERT_FALSE(m_widget.vvTrans().empty());
  ASSERT_FALSE(m_widget.vvTrans()[0].empty());
  m_widget.vvTrans()[0][0].getEntry()[12] += 0.25;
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
  EXPECT_FALSE(m_widget.desiredPlacementVector() == desired);
}

TEST_F(ViewerMainWidgetGui, PlaybackIsNotReadyWhileRecording) {
  showLoaded();
  OxSimulationInterface& iface = *m_widget.simulationInterface();
  m_widget.setAnimationMode(OxSimulationInterface::Recording);
  EXPECT_EQ(m_widget.animationMode(), 1);
  OxManipulatorSystemState state = *m_widget.state();
  for (double t : {0.0, 0.5, 1.0}) iface.getState(m_widget.systemSimulation(), state, t);
  ASSERT_GT(iface.getStatePathSize(), 0u);
  ASSERT_GT(iface.getGuideFramePathSize(), 0u);
  for (auto target : {OxSimulationInterface::ManipulatorStates, OxSimulationInterface::GuideFrames}) {
    m_widget.setAnimationTarget(target);
    EXPECT_EQ(m_widget.animationTarget(), int(target));
    m_widget.setAnimationMode(OxSimulationInterface::Recording);
    EXPECT_FALSE(m_widget.isPlayBackReady());
    m_widget.setAnimationMode(OxSimulationInterface::Playback);
    EXPECT_TRUE(m_widget.isPlayBackReady());
  }
  m_widget.clearPath();
  EXPECT_FALSE(m_widget.isPlayBackReady());
  EXPECT_FALSE(m_widget.isPlayBackManipulatorReady());
}

TEST_F(ViewerMainWidgetGui, TheFirstFrameReadsTheHardwareOnceAndEveryFrameSendsIt) {
  FakeHardwareControl& hardware = loadHardware();
  hardware.reply = FakeHardwareControl::Reply::SetJoint;
  hardware.value = 0.3;
  showLoaded();
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.getCalls, 1);
  EXPECT_EQ(hardware.setCalls, 1);
  EXPECT_DOUBLE_EQ(m_widget.state()->positionStates()[0].jointPositions()[0].value(), 0.3);
  EXPECT_DOUBLE_EQ(
      m_widget.systemSimulation().statedSystem().state().positionStates()[0].jointPositions()[0].value(),
      0.3);
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.getCalls, 1);
  EXPECT_EQ(hardware.setCalls, 2);
  m_widget.initParams();
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.getCalls, 2);
}

TEST_F(ViewerMainWidgetGui, AFrameThatGotNoStateSendsNothingToTheHardware) {
  FakeHardwareControl& hardware = loadHardware();
  showLoaded();
  m_widget.updateStateFromNetwork();
  ASSERT_EQ(hardware.setCalls, 1);
  // No server answers this client: the frame obtains no state.
  transport().setNetworkMode(OxTransportHandle::Client);
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.setCalls, 1);
  // Nor is a state that does not fit the system sent.
  transport().setNetworkMode(OxTransportHandle::Local);
  m_widget.setAnimationMode(OxSimulationInterface::OxAnimationMode(3));
  m_widget.state()->positionStates()[0].jointPositions()[0].value() = std::nan("");
  m_widget.updateStateFromNetwork();
  EXPECT_EQ(hardware.setCalls, 1);
}
