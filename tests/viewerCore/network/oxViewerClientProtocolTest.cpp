// The client viewer's requests against a scripted server on 127.0.0.1: what
// each request sends, how its reply is read, and the replies that must not
// be taken (another root, a "TERMINATE", a late one, one cut short).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "simulation/oxSystemSimulation.h"
#include "socket/oxTcpSocket.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "viewerCore/model/oxViewSimulation.h"
#include "viewerCore/network/oxViewerCommands.h"
#include "xml/oxXmlBasicType.h"

namespace {

bool contains(std::string const& text, std::string const& part) {
  return text.find(part) != std::string::npos;
}

/// A connected client and a server that answers each request with the
/// scripted replies on a thread of its own, collecting the requests.
class ViewerClientProtocol : public ::testing::Test {
protected:
  void SetUp() override {
    waitOutRetryPause();
    unsigned short const port = freeViewerPort();
    configure(m_server, OxTransportHandle::Server, port);
    configure(m_client, OxTransportHandle::Client, port);
    // The scripted server answers on a thread of its own, which a loaded
    // machine may be slow to run.
    m_client.setReadTimeout(30000);
    ASSERT_TRUE(connectHandles(m_server, m_client));
  }
  void TearDown() override {
    if (m_script.joinable()) m_script.join();
  }

  /// Reads `requests` messages, then sends `replies` (texts as they go on
  /// the wire, made by `reply`).
  void script(int requests, std::vector<std::function<bool()> > replies) {
    m_script = std::thread([this, requests, replies] {
      for (int i = 0; i < requests; ++i) {
        std::string request;
        if (!eventually([&] { return m_server.receive(request); })) return;
        m_requests.push_back(request);
      }
      for (auto const& reply : replies) EXPECT_TRUE(reply());
    });
  }
  template <class T>
  std::function<bool()> reply(T const& payload, OxToken const& root = OxXml::OxDefaultToken) {
    return [this, payload, root] { return m_server.sendXml(payload, root); };
  }
  void finish() { m_script.join(); }

  OxTransportHandle m_server, m_client;
  std::thread m_script;
  std::vector<std::string> m_requests;
  Ox::PrintCapture m_capture;
};

}  // namespace

TEST_F(ViewerClientProtocol, AcknowledgedRequestsAndTheirRefusals) {
  struct {
    char const* word;
    std::function<bool()> request;
    char const* refusal;
  } const cases[] = {
      {"LOAD_SYSTEM_FROM_FILE", [&] { return m_client.loadSystemFromFile("robot.xml"); },
       "OxTransportHandle::loadSystemFromFile server could not open file: robot.xml.\n"},
      {"LOAD_END_EFFECTOR_SET",
       [&] { return m_client.setGuideFrameEndEffectorSetVec(OxTransportHandle::EndEffectorSets()); },
       "OxTransportHandle::setGuideFrameEndEffectorSetVec server could not set the end effector set "
       "vector.\n"},
      {"LOAD_DESIRED_FORCE_VECTOR",
       [&] { return m_client.setDesiredForceVec3D(OxTransportHandle::DesiredForces()); },
       "OxTransportHandle::setDesiredForceVec3D server could not set the desired force vector.\n"},
  };
  for (auto const& c : cases) {
    for (bool answer : {true, false}) {
      SCOPED_TRACE(std::string(c.word) + (answer ? " yes" : " no"));
      m_capture.clear();
      m_requests.clear();
      script(1, {reply(OxXmlBasicType<bool>(answer))});
      EXPECT_EQ(c.request(), answer);
      finish();
      ASSERT_EQ(m_requests.size(), 1u);
      EXPECT_TRUE(contains(m_requests[0], c.word));
      EXPECT_EQ(contains(m_capture.text(), c.refusal), !answer);
    }
  }
}

TEST_F(ViewerClientProtocol, ASystemComesBackOnlyWhenTheServerOpenedIt) {
  OxViewSimulation simulation;
  OxSystemSimulation const sent = OxSystemSimulation::testObject();
  script(1, {reply(OxXmlBasicType<bool>(true)), reply(sent)});
  EXPECT_TRUE(m_client.getSystemFromServerGivenFilename("robot.xml", simulation));
  finish();
  EXPECT_EQ(simulation.systemSimulation().statedSystem().system().manipulators().size(),
            sent.statedSystem().system().manipulators().size());

  // A refusal reads no second message: the simulation the server would
  // have sent next is left for the next request.
  OxViewSimulation untouched;
  script(1, {reply(OxXmlBasicType<bool>(false))});
  EXPECT_FALSE(m_client.getSystemFromServerGivenFilename("nofile.oxz", untouched));
  finish();
  EXPECT_TRUE(contains(m_capture.text(),
                       "OxTransportHandle::getSystemFromServerGivenFilename server could not open file: "
                       "nofile.oxz.\n"));
  EXPECT_EQ(untouched.systemSimulation().statedSystem().system().manipulators().size(), 0u);

  // A yes followed by something else than a simulation leaves it as it was.
  script(1, {reply(OxXmlBasicType<bool>(true)),
             reply(OxXmlBasicType<double>(1.0), OxViewer::commandToken("x"))});
  EXPECT_FALSE(m_client.getSystemFromServerGivenFilename("robot.xml", untouched));
  finish();
  EXPECT_TRUE(
      contains(m_capture.text(),
               "OxTransportHandle::getSystemFromServerGivenFilename client failed to receive system.\n"));
  EXPECT_EQ(untouched.systemSimulation().statedSystem().system().manipulators().size(), 0u);
}

TEST_F(ViewerClientProtocol, RepliesThatAreNotAnswers) {
  // Another root fails the request and keeps the link.
  script(1, {reply(OxXmlBasicType<bool>(true), OxViewer::commandToken("SEND_GUIDE_FRAME"))});
  EXPECT_FALSE(m_client.loadSystemFromFile("robot.xml"));
  finish();
  EXPECT_TRUE(contains(m_capture.text(), "conversion from xml failed"));
  EXPECT_TRUE(m_client.testTransport());

  // "TERMINATE" in place of the reply ends the link.
  script(1, {reply(OxXmlBasicType<bool>(true), OxViewer::commandToken("TERMINATE"))});
  EXPECT_FALSE(m_client.loadSystemFromFile("robot.xml"));
  finish();
  EXPECT_FALSE(m_client.linkPending() || m_client.testTransport());
}

TEST_F(ViewerClientProtocol, ASilentServerFailsTheRequestAndItsLateReplyAnswersNothing) {
  m_client.setReadTimeout(300);
  script(1, {});
  EXPECT_FALSE(m_client.loadSystemFromFile("robot.xml"));
  finish();
  // The link is gone, so the late yes cannot answer the next request.
  m_server.sendXml(OxXmlBasicType<bool>(true), OxXml::OxDefaultToken);
  EXPECT_FALSE(m_client.setDesiredForceVec3D(OxTransportHandle::DesiredForces()));
}

TEST_F(ViewerClientProtocol, RequestsWithoutAViewerOrALink) {
  EXPECT_FALSE(m_client.getSystemStateFromServer(0.5));
  EXPECT_TRUE(contains(m_capture.text(),
                       "OxTransportHandle::getSystemStateFromServer null pointer to viewer... cannot send "
                       "desiredPlacementVector\n"));
  EXPECT_FALSE(m_client.sendSystemToServer());
  m_client.localDisconnect();
  m_capture.clear();
  m_client.setNetworkMode(OxTransportHandle::Local);
  EXPECT_TRUE(m_client.sendTerminate());
  EXPECT_EQ(m_capture.count(), 0);
}

// An answer is taken only when it was read whole: results whose document
// ends before the root's end tag answer nothing and leave the caller's
// results as they were.
TEST(ViewerClientReplies, AnAnswerCutShortIsNotTaken) {
  waitOutRetryPause();
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  OxTransportHandle client;
  configure(client, OxTransportHandle::Client, listener.localPort());
  client.setReadTimeout(30000);  // the server's half runs on a thread
  ASSERT_TRUE(eventually([&] { return client.testTransport(); }));
  std::unique_ptr<OxTcpSocket> server(listener.accept(true));
  ASSERT_NE(server, nullptr);
  OxTransportHandle::PropagationResults sent;
  OxPropagationResultData hit;
  hit.setCollisionOccurred(true);
  sent.pushBack(hit);
  sent.pushBack(hit);
  std::string whole;
  ASSERT_TRUE(sent.writeToBuffer(whole, OxXml::OxDefaultToken));
  struct Case {
    char const* name;
    std::string reply;
    bool taken;
  } const cases[] = {{"whole", whole, true},
                     {"cut before the root's end tag", whole.substr(0, whole.rfind("</")), false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's half by hand, as its frames go on the wire.
    std::thread script([&] {
      int header[2];
      std::string request;
      EXPECT_GT(server->receiveMessage(header, request), 0);
      int reply[2] = {int(c.reply.size()), 0};
      EXPECT_EQ(server->sendMessage(reply, c.reply.data()), reply[0]);
    });
    Ox::PrintCapture capture;
    OxTransportHandle::PropagationResults results;
    EXPECT_EQ(client.getPropagationResultDataVector(results), c.taken);
    script.join();
    EXPECT_EQ(results.size(), c.taken ? 2u : 0u);
  }
}
