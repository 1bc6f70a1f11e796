// Two viewers in one process on 127.0.0.1: a client viewer's requests served
// by a server viewer, each request made on a thread of its own while the
// server's frames serve it.
#include <gtest/gtest.h>

#include <QSettings>
#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"

namespace {

std::string const theDir = OX_TEST_BINARY_DIR;

bool contains(std::string const& text, std::string const& part) {
  return text.find(part) != std::string::npos;
}

class TwoViewersGui : public ::testing::Test {
protected:
  void SetUp() override {
    QSettings().setValue("network/servedFolder", QString::fromStdString(theDir));
    m_server.showAndWait();
    m_client.showAndWait();
    std::string const path = OxTimedMainWidget::write(theDir, "twoViewers.xml", false, 0);
    m_served = path.substr(theDir.size() + 1);
    ASSERT_TRUE(m_server.openFile(path));
    ASSERT_TRUE(m_client.openFile(path));
    m_server.timer()->stop();
    m_client.timer()->stop();
    waitOutRetryPause();
    unsigned short const port = freeViewerPort();
    configure(server(), OxTransportHandle::Server, port);
    configure(client(), OxTransportHandle::Client, port);
    server().setViewer(&m_server);
    client().setViewer(&m_client);
    // The server viewer loads and writes systems before it answers, which a
    // loaded machine under the sanitizers may take seconds to.
    client().setReadTimeout(30000);
    ASSERT_TRUE(connectHandles(server(), client()));
  }
  void TearDown() override { QSettings().remove("network/servedFolder"); }

  OxTransportHandle& server() { return *m_server.transportHandle(); }
  OxTransportHandle& client() { return *m_client.transportHandle(); }

  /// Makes `request` on a thread while the server viewer's frames serve it;
  /// the request's result.
  bool exchange(std::function<bool()> const& request) {
    std::atomic<bool> done{false};
    bool result = false;
    std::thread requester([&] {
      result = request();
      done = true;
    });
    while (!done) server().listen(&m_server);
    requester.join();
    // What the request left waiting.
    server().listen(&m_server);
    return result;
  }

  OxTimedMainWidget m_server, m_client;
  std::string m_served;
  Ox::PrintCapture m_capture;
};

}  // namespace

TEST_F(TwoViewersGui, TheClientTakesTheServersStateAndHandsItsPlacements) {
  OxManipulatorSystemState* const shown = m_client.OxRenderWindow::state();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(exchange([&] { return client().getSystemStateFromServer(0.5); }));
  EXPECT_TRUE(shown->checkCompatibleState(*m_server.OxRenderWindow::state()));
  EXPECT_EQ(*shown, *m_server.OxRenderWindow::state());
  EXPECT_TRUE(m_server.simulationInterface()->externalControl());

  // A controller tells the time and reads nothing back. The switch says
  // "TERMINATE" to the server, which has to listen again.
  client().setNetworkMode(OxTransportHandle::Controller);
  EXPECT_FALSE(server().handleClient());
  server().setNetworkMode(OxTransportHandle::Server);
  ASSERT_TRUE(connectHandles(server(), client()));
  OxBaseViewerMainWidget::Placements moved = m_client.desiredPlacementVector();
  ASSERT_GT(moved.size(), 0u);
  ASSERT_GT(moved[0].size(), 0u);
  moved[0].setOffsetInSystem(0, OxCoordinateSystemTransformation(OxVector(0.5, 0.25, 0.125)));
  m_client.setDesiredPlacementVector(moved);
  EXPECT_TRUE(exchange([&] { return client().sendGuideFrameToServer(0.25); }));
  EXPECT_EQ(m_server.desiredPlacementVector(), moved);
  EXPECT_DOUBLE_EQ(m_server.OxRenderWindow::state()->time(), 0.25);
}

// Only a state that fits the shown one replaces it: the same shape, and
// finite time, joint values, base frames and joint velocities.
TEST_F(TwoViewersGui, AServerStateThatDoesNotFitTheShownOneIsRefused) {
  OxManipulatorSystemState* const shown = m_client.OxRenderWindow::state();
  ASSERT_NE(shown, nullptr);
  OxManipulatorSystemState const before = *shown;
  ASSERT_GT(before.positionStates().size(), 0u);
  ASSERT_GT(before.positionStates()[0].jointPositions().size(), 0u);
  ASSERT_GT(before.velocityStates().size(), 0u);
  ASSERT_GT(before.velocityStates()[0].jointVelocities().size(), 0u);
  double const NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* name;
    std::function<void(OxManipulatorSystemState&)> spoil;
  } const cases[] = {
      {"fits", [](OxManipulatorSystemState&) {}},
      {"another shape", [](OxManipulatorSystemState& s) { s = OxManipulatorSystemState(); }},
      {"time", [&](OxManipulatorSystemState& s) { s.setTime(NaN); }},
      {"joint value",
       [&](OxManipulatorSystemState& s) { s.positionStates()[0].jointPositions()[0].value() = NaN; }},
      {"base frame",
       [&](OxManipulatorSystemState& s) {
         s.positionStates()[0].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(NaN, 0.0, 0.0)));
       }},
      {"joint velocity",
       [&](OxManipulatorSystemState& s) { s.velocityStates()[0].jointVelocities()[0].value() = NaN; }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    bool const fits = std::string(c.name) == "fits";
    OxManipulatorSystemState sent = before;
    sent.setTime(0.75);
    c.spoil(sent);
    // The server's half by hand: the placements and the time come, the
    // state goes back.
    std::thread script([&] {
      std::string request;
      for (int i = 0; i < 2; ++i) EXPECT_TRUE(eventually([&] { return server().receive(request); }));
      EXPECT_TRUE(server().sendXml(sent, OxXml::OxDefaultToken));
    });
    EXPECT_EQ(client().getSystemStateFromServer(0.5), fits);
    script.join();
    if (fits)
      EXPECT_DOUBLE_EQ(shown->time(), 0.75);
    else
      EXPECT_EQ(*shown, before);
    *shown = before;
  }
}

TEST_F(TwoViewersGui, TheClientMakesTheServerLoadAndSendSystems) {
  EXPECT_TRUE(exchange([&] { return client().loadSystemFromFile(m_served); }));
  EXPECT_FALSE(exchange([&] { return client().loadSystemFromFile("nofile.oxz"); }));
  EXPECT_TRUE(
      contains(m_capture.text(),
               "OxTransportHandle::handleClient LOAD_SYSTEM_FILE server could not open file: nofile.oxz.\n"));
  EXPECT_TRUE(contains(m_capture.text(),
                       "OxTransportHandle::loadSystemFromFile server could not open file: nofile.oxz.\n"));
  EXPECT_TRUE(exchange([&] { return client().sendSystemToServer(); }));
  OxViewSimulation fetched;
  EXPECT_TRUE(exchange([&] { return client().getSystemFromServerGivenFilename(m_served, fetched); }));
  EXPECT_EQ(fetched.systemSimulation().statedSystem().system().manipulators().size(),
            m_server.systemSimulation().statedSystem().system().manipulators().size());
  OxTransportHandle::PropagationResults results;
  EXPECT_TRUE(exchange([&] { return client().getPropagationResultDataVector(results); }));
  EXPECT_TRUE(exchange([&] { return client().setDesiredForceVec3D(OxTransportHandle::DesiredForces()); }));
  // The client's sets, one per manipulator of the simulation it sent.
  OxTransportHandle::EndEffectorSets const sets = m_client.systemSimulation().guideFrameEndEffectorSetVec();
  EXPECT_TRUE(exchange([&] { return client().setGuideFrameEndEffectorSetVec(sets); }));
  EXPECT_TRUE(m_server.systemReady());
}
