/*
 * Checks OxViewSimulation, which joins a simulation, a start/pause/stop clock and a network
 * handle. The timing tests drive the view with a test clock, and the loading tests compare the
 * simulation before and after as text. The others set the handle's role and look at whether calls
 * stay local, reach a server or begin a connect attempt. The last test counts failed listens
 * through two helpers that carry one attempt from its start to its end, each leaving the handle
 * ready for the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "foundCore/oxPrint.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "tests/viewerCore/oxViewerTestClock.h"
#include "viewerCore/model/oxViewSimulation.h"
#include "xml/oxXmlBasicType.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

std::string const theDir = OX_TEST_BINARY_DIR;

// The parameters are set as a whole, so they are read, changed and written back; building new ones
// would reset the other settings.
void setTimeScale(OxViewSimulation& view, double factor) {
  OxViewerParameters parameters = view.systemSimulation().viewerParameters();
  parameters.setTimeScaleFactor(factor);
  view.systemSimulation().setViewerParameters(parameters);
}

TEST(ViewSimulation, SimulatedTimeIsTheClockTimesTheTimeScaleNeverNegative) {
  struct Case {
    double factor, expected;
  };
  // With 3 s on the clock the factors give 6, 1.5 and so on. Factor -1 would give -3, which is
  // held at 0.
  for (Case const c : {Case{1.0, 3.0}, Case{2.0, 6.0}, Case{-1.0, 0.0}, Case{0.5, 1.5}}) {
    SCOPED_TRACE(c.factor);
    OxViewerTestClock clock;
    OxViewSimulation view;
    setTimeScale(view, c.factor);
    EXPECT_FALSE(view.isSimulationRunning());
    view.go();
    EXPECT_TRUE(view.isSimulationRunning());
    clock.advance(seconds(3));
    EXPECT_DOUBLE_EQ(view.elapsedTime(), c.expected);
  }
}

TEST(ViewSimulation, StopThenGoStartsFromZeroAndPauseHolds) {
  OxViewerTestClock clock;
  OxViewSimulation view;
  view.go();
  clock.advance(seconds(2));
  view.pause();
  clock.advance(seconds(5));
  // Only the 2 s before the pause count; the 5 s spent paused do not.
  EXPECT_DOUBLE_EQ(view.elapsedTime(), 2.0);
  EXPECT_FALSE(view.isSimulationRunning());
  view.stop();
  EXPECT_EQ(view.elapsedTime(), 0.0);
  view.go();
  clock.advance(milliseconds(250));
  // Counting starts afresh after stop(): 0.25 and not 2.25.
  EXPECT_DOUBLE_EQ(view.elapsedTime(), 0.25);
}

TEST(ViewSimulation, TheLoadMessageGivesWholeMilliseconds) {
  // Every reading of the clock moves it 1.2345 s: the load takes exactly that.
  OxViewerTestClock clock(std::chrono::microseconds(1234500));
  OxViewSimulation view;
  Ox::PrintCapture capture;
  EXPECT_FALSE(view.loadFile(theDir + "/no such simulation.xml"));
  // 1.2345 s is cut to 1234 ms, where rounding up would print 1.235. The message appears although
  // the load fails.
  EXPECT_EQ(capture.text(), "File loaded in 1.234000 seconds\n");
  EXPECT_EQ(capture.lastType(), 0);
}

TEST(ViewSimulation, AFailedLoadKeepsThePreviousSimulation) {
  std::string const good = theDir + "/viewGood.xml", bad = theDir + "/viewTruncated.xml";
  OxSystemSimulation const original = OxSystemSimulation::testObject();
  ASSERT_TRUE(original.writeToFile(good, OxSim::OxSimulationToken));
  std::ifstream in(good.c_str());
  std::stringstream text;
  text << in.rdbuf();
  std::string const whole = text.str();
  // Two thirds of the text leave the document without its closing tags, so the reader meets an
  // error after it has already seen valid content.
  std::ofstream(bad.c_str()) << whole.substr(0, whole.size() * 2 / 3);

  OxViewSimulation view;
  {
    Ox::PrintCapture capture;
    ASSERT_TRUE(view.loadFile(good));
    EXPECT_NE(capture.text().find("File loaded in "), std::string::npos);
  }
  unsigned int const manipulators = view.systemSimulation().statedSystem().system().numberOfManipulators();
  ASSERT_EQ(manipulators, 2u);
  std::string before;
  // The written text stands in for the whole simulation: a half-applied load would show up as a
  // difference from it.
  ASSERT_TRUE(view.systemSimulation().writeToBuffer(before, OxSim::OxSimulationToken));
  Ox::PrintCapture capture;
  // A second load of the same document does not add to what is shown.
  ASSERT_TRUE(view.loadFile(good));
  EXPECT_FALSE(view.loadFile(bad));
  EXPECT_NE(capture.text().find("File loaded in "), std::string::npos);
  std::string after;
  ASSERT_TRUE(view.systemSimulation().writeToBuffer(after, OxSim::OxSimulationToken));
  EXPECT_EQ(after, before);
}

TEST(ViewSimulation, CopiesTakeTheModelButNotTheEndpoint) {
  OxViewSimulation view;
  view.setFrameRate(30);
  view.setSystemReady(true);
  view.transportHandle().setServerPort(9000);
  OxViewSimulation copy(view);
  // Equality leaves out the ready mark and the server port: both differ between the two views, as
  // the next lines show, and the comparison still holds.
  EXPECT_TRUE(copy == view);
  EXPECT_EQ(copy.frameRate(), 30u);
  EXPECT_FALSE(copy.systemReady());
  EXPECT_EQ(copy.transportHandle().serverPort(), 7654);
  EXPECT_EQ(view.updateState(OxManipulatorSystemState()), false);
}

TEST(ViewSimulation, OutsideTheServerRolesUpdateNeverListens) {
  for (auto mode : {OxTransportHandle::Local, OxTransportHandle::Client, OxTransportHandle::Controller}) {
    SCOPED_TRACE(int(mode));
    OxViewSimulation view;
    configure(view.transportHandle(), mode, freeViewerPort());
    Ox::PrintCapture capture;
    // Called twice, so that an attempt begun in one frame and reported in the next would be seen
    // as well.
    view.update(nullptr);
    view.update(nullptr);
    EXPECT_EQ(capture.count(), 0);
    EXPECT_FALSE(view.transportHandle().linkPending());
  }
}

TEST(ViewSimulation, LocalResultsOutsideTheClientRole) {
  OxViewSimulation view;
  view.setSystemSimulation(OxSystemSimulation::testObject());
  configure(view.transportHandle(), OxTransportHandle::Controller, freeViewerPort());
  OxViewSimulation::PropagationResults given;
  given.resize(3);
  auto const& results = view.propagationResultDataVector(given);
  // Compares addresses: the caller gets the simulation's own vector, and the one passed in keeps
  // its three entries.
  EXPECT_EQ(&results, &view.systemSimulation().positionControlSystem().propagationResultDataVector());
  EXPECT_EQ(given.size(), 3u);
}

TEST(ViewSimulation, EndEffectorSetsStayLocalOutsideTheClientRoles) {
  for (auto mode : {OxTransportHandle::Local, OxTransportHandle::Server, OxTransportHandle::Responder}) {
    SCOPED_TRACE(int(mode));
    OxViewSimulation view;
    view.setSystemSimulation(OxSystemSimulation::testObject());
    configure(view.transportHandle(), mode, freeViewerPort());
    OxViewSimulation::EndEffectorSets sets = view.systemSimulation().guideFrameEndEffectorSetVec();
    // One set more than before, so that the equality below proves the new sets were stored.
    sets.resize(sets.size() + 1);
    Ox::PrintCapture capture;
    view.setGuideFrameEndEffectorSetVec(sets);
    EXPECT_TRUE(view.systemSimulation().guideFrameEndEffectorSetVec() == sets);
    EXPECT_EQ(capture.text().find("creating new asio tcp transport"), std::string::npos);
  }
}

TEST(ViewSimulationNetwork, TheClientRolesAlsoSendToTheServer) {
  // The pause after a failed connect may come from an earlier test and would hold back the connect
  // here.
  waitOutRetryPause();
  unsigned short const port = freeViewerPort();
  OxTransportHandle server;
  configure(server, OxTransportHandle::Server, port);
  OxViewSimulation view;
  view.setSystemSimulation(OxSystemSimulation::testObject());
  configure(view.transportHandle(), OxTransportHandle::Client, port);
  view.transportHandle().setReadTimeout(30000);  // the peer thread may be slow to answer
  Ox::PrintCapture quiet;
  ASSERT_TRUE(connectHandles(server, view.transportHandle()));
  std::string request;
  // The client calls below wait for their replies, so the server side has to answer from another
  // thread. It expects the end-effector sets first and the results second; changing the order of
  // the calls would break the exchange.
  std::thread peer([&] {
    ASSERT_TRUE(eventually([&] { return server.receive(request); }));
    server.sendXml(OxXmlBasicType<bool>(true), OxXml::OxDefaultToken);
    std::string second;
    ASSERT_TRUE(eventually([&] { return server.receive(second); }));
    EXPECT_NE(second.find("PROP_RESULT"), std::string::npos);
    OxViewSimulation::PropagationResults remote;
    remote.resize(4);
    server.sendXml(remote, OxXml::OxDefaultToken);
  });
  OxViewSimulation::EndEffectorSets const sets = view.systemSimulation().guideFrameEndEffectorSetVec();
  view.setGuideFrameEndEffectorSetVec(sets);
  OxViewSimulation::PropagationResults given;
  auto const& results = view.propagationResultDataVector(given);
  // Joined before `request` is read, since the peer thread writes it.
  peer.join();
  EXPECT_NE(request.find("LOAD_END_EFFECTOR_SET"), std::string::npos);
  // In the client role the server's four results are put into the caller's vector and that same
  // vector is returned, instead of the simulation's own.
  EXPECT_EQ(&results, &given);
  EXPECT_EQ(given.size(), 4u);
}

/// One connect attempt of a server view that no client reaches: started by
/// one frame, collected as a failure by a later one; then the pause after
/// it is skipped on the test clock.
void failOneAttempt(OxViewSimulation& view, OxViewerTestClock& clock) {
  Ox::PrintCapture capture;
  view.update(nullptr);
  ASSERT_TRUE(view.transportHandle().linkPending());
  // The attempt ends on another thread in real time, so frames are repeated until one of them
  // reports the failure.
  ASSERT_TRUE(eventually([&] {
    view.update(nullptr);
    return capture.text().find("listen: testTransport() failed\n") != std::string::npos;
  }));
  // The pause is measured on the test clock, which does not move by itself. Without this step the
  // next attempt would never begin.
  clock.advance(milliseconds(300));
}

/// One attempt that a client reaches, then leaves.
void succeedOnce(OxViewSimulation& view, unsigned short port) {
  OxTransportHandle& handle = view.transportHandle();
  handle.setConnectTimeout(30000);  // only bounds a failure: the client comes in the frames below
  view.update(nullptr);
  OxTransportHandle client;
  configure(client, OxTransportHandle::Client, port);
  // Client and server both connect in the background, so the two are polled in turn until the
  // server's attempt is over.
  ASSERT_TRUE(eventually([&] {
    client.testTransport();
    view.update(nullptr);
    return !handle.linkPending();
  }));
  view.update(nullptr);  // a frame with the link up: a served listen
  client.localDisconnect();
  // The next frames notice the link gone and begin a new attempt.
  ASSERT_TRUE(eventually([&] {
    view.update(nullptr);
    return handle.linkPending();
  }));
  // Drops the attempt just begun under the 30 s limit. The next one then starts with the 30 ms
  // limit that lets failOneAttempt() finish quickly.
  handle.localDisconnect();
  handle.setConnectTimeout(30);
}

TEST(ViewSimulationNetwork, FiveFailedListensInARowDropAServerToLocal) {
  waitOutRetryPause();
  OxViewerTestClock clock;
  unsigned short const port = freeViewerPort();
  OxViewSimulation view;
  OxTransportHandle& handle = view.transportHandle();
  handle.setConnectTimeout(30);
  configure(handle, OxTransportHandle::Server, port);
  Ox::PrintCapture quiet;
  succeedOnce(view, port);  // the allowance is full whatever came before
  for (int i = 0; i < 4; ++i) failOneAttempt(view, clock);
  EXPECT_EQ(handle.networkMode(), OxTransportHandle::Server);
  // A served link between the two runs of four: eight failures in all, but never five in a row, so
  // the role stays Server.
  succeedOnce(view, port);
  for (int i = 0; i < 4; ++i) failOneAttempt(view, clock);
  EXPECT_EQ(handle.networkMode(), OxTransportHandle::Server);
  failOneAttempt(view, clock);
  // The fifth failure in a row switches the handle to Local, so later frames no longer listen.
  EXPECT_EQ(handle.networkMode(), OxTransportHandle::Local);
  // Re-armed: a server again takes five more failures.
  configure(handle, OxTransportHandle::Server, port);
  for (int i = 0; i < 4; ++i) failOneAttempt(view, clock);
  EXPECT_EQ(handle.networkMode(), OxTransportHandle::Server);
}

}  // namespace
