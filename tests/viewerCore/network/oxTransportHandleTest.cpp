/*
 * Checks OxTransportHandle, which connects viewers as server or client and passes XML messages
 * between them. Connects run on a connector thread, so the tests poll testTransport() or listen()
 * until the link stands or the failure is reported. Two handles joined by connectHandles() serve
 * for whole messages, while RawPeer plays a peer that stays silent, sends half a header, vanishes
 * or comes from another address. Where a request waits for its reply, a second thread answers.
 * After a failed connect comes a pause, which a test either waits out or skips on the test clock.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSettings>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "tests/support/oxNoNewThreads.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "tests/viewerCore/oxViewerTestClock.h"
#include "viewerCore/network/oxTransportHandle.h"
#include "viewerCore/network/oxViewerCommands.h"
#include "xml/oxXmlBasicType.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Real time on the steady clock, rounded down to whole milliseconds. An OxViewerTestClock does not
// affect it, so calls can be timed while the handle's own clock stands still.
long long msSince(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

bool contains(std::string const& text, std::string const& part) {
  return text.find(part) != std::string::npos;
}

// The four bytes of a number, lowest first: word(40) gives 28 00 00 00 in hexadecimal.
std::string word(std::uint32_t v) {
  return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

/// A plain POSIX client from `source` (any address of 127/8) to the port.
struct RawPeer {
  int fd = -1;
  // Binds to the source address before connecting, so that the server sees the peer come from
  // there. The port in `from` stays 0, which lets the system pick a free one. A refused connect is
  // no test failure: it leaves `connected` false, and the caller may try again with a new peer.
  RawPeer(unsigned short port, char const* source = "127.0.0.1") {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~RawPeer() { closeNow(); }
  // Without MSG_NOSIGNAL, writing to a link the server has closed would raise SIGPIPE and end the
  // whole test program. The result is ignored.
  void send(std::string const& bytes) { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void closeNow() {
    if (fd >= 0) ::close(fd);
    // Marks the socket as closed, so that the destructor does not close the same number again
    // after the system may have given it to another socket.
    fd = -1;
  }
  bool connected = false;
};

/// A server handle that a raw peer has reached (the connect runs on the
/// handle's connector; the frames here are the test's polls).
bool serveRawPeer(OxTransportHandle& server, std::unique_ptr<RawPeer>& peer, unsigned short port,
                  char const* source = "127.0.0.1") {
  // Also begins the connect when there is no link yet. If a link is already up, `peer` is left as
  // it was.
  if (server.testTransport()) return true;
  if (!eventually([&] { return server.linkPending(); })) return false;
  // The listening socket comes up on the connector thread.
  if (!eventually([&] {
        // A new socket for each try, since one whose connect was refused is not used again.
        peer.reset(new RawPeer(port, source));
        return peer->connected;
      }))
    return false;
  // Polling also stops when the attempt has ended without a link; the last call then decides the
  // result.
  return eventually([&] { return server.testTransport() || !server.linkPending(); }) &&
         server.testTransport();
}

/// Network tests begin with no pause after a failed connect in force.
class TransportHandle : public ::testing::Test {
protected:
  void SetUp() override { waitOutRetryPause(); }
};

TEST_F(TransportHandle, DefaultsAndChangeMarks) {
  OxTransportHandle handle;
  EXPECT_EQ(handle.networkMode(), OxTransportHandle::Local);
  EXPECT_EQ(handle.serverAddress(), "127.0.0.1");
  EXPECT_EQ(handle.serverPort(), 7654);
  EXPECT_EQ(handle.skypeUser(), "");
  EXPECT_EQ(handle.skypeApp(), "");
  EXPECT_EQ(handle.readTimeout(), 2000);
  EXPECT_EQ(handle.transportProtocol(), OxComm::TCP);
  handle.setTransportProtocol(OxComm::SKYPE);
  EXPECT_EQ(handle.transportProtocol(), OxComm::TCP);  // none connected yet
  handle.setTransportProtocol(OxComm::TCP);
  // Mode 0 makes no transport.
  handle.setNetworkMode(OxTransportHandle::Local);
  Ox::PrintCapture capture;
  EXPECT_FALSE(handle.testTransport());
  EXPECT_FALSE(handle.linkPending());
  EXPECT_EQ(capture.count(), 0);
  // True means that nothing went wrong, not that a client was served: with no server role there is
  // nothing to listen for.
  EXPECT_TRUE(handle.listen(nullptr));
}

TEST_F(TransportHandle, ListenOutsideTheServerRolesDoesNothing) {
  for (auto mode : {OxTransportHandle::Local, OxTransportHandle::Client, OxTransportHandle::Controller}) {
    OxTransportHandle handle;
    configure(handle, mode, freeViewerPort());
    Ox::PrintCapture capture;
    EXPECT_TRUE(handle.listen(nullptr));
    EXPECT_EQ(capture.count(), 0);
  }
}

TEST_F(TransportHandle, FilterLists) {
  struct Case {
    char const* spec;
    std::string message;
  };
  std::string const noTransport = "Cannot set filters... m_pTcp is NULL\n";
  // Comma, semicolon and space all separate names, and a list of nothing but separators succeeds.
  // Names are checked before the transport is needed, so a bad name is reported even after a good
  // one, and good names alone fail here just because this handle has no transport. Case counts:
  // BZIP2 is not bzip2.
  Case const cases[] = {
      {"", ""},
      {" ,; ", ""},
      {"bzip2,base64", noTransport},
      {"bzip2, base64", noTransport},
      {"bzip2 base64", noTransport},
      {"zlib;raw", noTransport},
      {"gzip", "gzip has filter issues... do not use!\n"},
      {"bzip2,gzip", "gzip has filter issues... do not use!\n"},
      {"BZIP2", "Unhandled filter name [BZIP2]\n"},
      {"base64,rot13", "Unhandled filter name [rot13]\n"},
  };
  OxTransportHandle handle;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.spec);
    Ox::PrintCapture capture;
    EXPECT_EQ(handle.setFilters(c.spec), c.message.empty());
    EXPECT_EQ(capture.text(), c.message);
  }
}

TEST_F(TransportHandle, UdpAndAMessengerWithoutUserAreRefused) {
  OxTransportHandle handle;
  handle.setTransportProtocol(OxComm::UDP);
  configure(handle, OxTransportHandle::Client, freeViewerPort());
  // The second round shows that a refused protocol starts no pause: the same message comes again
  // at once and nothing is pending.
  for (int i = 0; i < 2; ++i) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(handle.testTransport());
    EXPECT_EQ(capture.text(), "cannot connect via unsupported protocol 1\n");
    EXPECT_FALSE(handle.linkPending());
  }
  handle.setTransportProtocol(OxComm::SKYPE);
  Ox::PrintCapture capture;
  EXPECT_FALSE(handle.testTransport());
  EXPECT_EQ(capture.text(), "testTransport: no messenger user is set\n");
}

TEST_F(TransportHandle, AFailedConnectPausesFurtherAttemptsWithoutSleeping) {
  OxViewerTestClock clock;
  OxTransportHandle handle;
  // The attempt gives up at once, and nobody listens on the free port anyway.
  handle.setConnectTimeout(0);
  unsigned short const port = freeViewerPort();
  configure(handle, OxTransportHandle::Client, port);
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(handle.testTransport());  // the connector begins
    EXPECT_TRUE(contains(capture.text(),
                         "creating new asio tcp transport with host=127.0.0.1 port=" + std::to_string(port)));
    // The first call only starts the connector; the failure is printed by whichever later call
    // collects its result.
    ASSERT_TRUE(eventually([&] {
      handle.testTransport();
      return contains(capture.text(), "connection failed... deleting tranport and cleaning up");
    }));
  }
  // A 100 ms sleep would be in every call; a busy machine delays some.
  long long fastest = std::numeric_limits<long long>::max();
  // The test clock stands still, so all five calls fall within the pause. They print nothing, and
  // linkPending() stays true although no connect is running.
  for (int i = 0; i < 5; ++i) {
    Ox::PrintCapture capture;
    auto const start = Clock::now();
    EXPECT_FALSE(handle.testTransport());
    fastest = std::min(fastest, msSince(start));
    EXPECT_EQ(capture.count(), 0);
    EXPECT_TRUE(handle.linkPending());
  }
  EXPECT_LT(fastest, 50);
  // Just enough to pass the pause, after which the next call begins a new connect itself.
  clock.advance(milliseconds(251));
  Ox::PrintCapture capture;
  EXPECT_FALSE(handle.testTransport());
  EXPECT_TRUE(contains(capture.text(), "creating new asio tcp transport"));
}

TEST_F(TransportHandle, AConnectorThreadThatCannotStartFailsTheAttemptAndPauses) {
  OxViewerTestClock clock;
  OxTransportHandle server;
  configure(server, OxTransportHandle::Server, freeViewerPort());
  {
    // While this object lives no thread can be started. It goes out of scope before the second
    // half, where the connector has to run.
    OxNoNewThreads noThreads;
    Ox::PrintCapture capture;
    // The failure is known within this very call, so listen() reports it at once. While a
    // connector is waiting for a client, listen() returns true instead.
    EXPECT_FALSE(server.listen(nullptr));
    EXPECT_TRUE(contains(capture.text(), "OxTransportConnector::start(): cannot start the connect: "));
    EXPECT_TRUE(contains(capture.text(), "connection failed... deleting tranport and cleaning up"));
    EXPECT_TRUE(contains(capture.text(), "listen: testTransport() failed"));
    EXPECT_TRUE(server.linkPending());  // the pause after a failed connect
    EXPECT_FALSE(server.testTransport());
  }
  // Threads start again: after the pause the next attempt runs as usual.
  clock.advance(milliseconds(251));
  Ox::PrintCapture quiet;
  EXPECT_FALSE(server.testTransport());
  EXPECT_TRUE(server.listen(nullptr));  // a client is awaited: no verdict
  // Leaving the server role gives up the attempt still waiting for a client, so nothing stays
  // pending.
  server.setNetworkMode(OxTransportHandle::Local);
  EXPECT_FALSE(server.linkPending());
}

TEST_F(TransportHandle, ConnectsRunOffTheCallingThread) {
  OxTransportHandle server;
  server.setConnectTimeout(5000);
  configure(server, OxTransportHandle::Server, freeViewerPort());
  Ox::PrintCapture quiet;
  // The time taken covers both starting the connect and ending the waiting accept, so a block in
  // either would show.
  auto const start = Clock::now();
  EXPECT_FALSE(server.testTransport());
  EXPECT_TRUE(server.listen(nullptr));  // a client is awaited: no verdict
  EXPECT_TRUE(server.linkPending());
  server.setNetworkMode(OxTransportHandle::Local);  // ends the waiting accept
  // A connect on the calling thread would hold it the whole 5 s; half of
  // that leaves a loaded machine room to start and end the connector.
  EXPECT_LT(msSince(start), 2500);
  EXPECT_FALSE(server.linkPending());
}

TEST_F(TransportHandle, ServerAndClientConnectAndSettingsKeepTheLink) {
  unsigned short const port = freeViewerPort();
  OxTransportHandle server, client;
  configure(server, OxTransportHandle::Server, port);
  configure(client, OxTransportHandle::Client, port);
  Ox::PrintCapture capture;
  ASSERT_TRUE(connectHandles(server, client));
  EXPECT_EQ(client.transportProtocol(), OxComm::TCP);
  capture.clear();
  // Setting the values already in force must not count as a change: the link stays up and nothing
  // is printed.
  client.setServerAddress("127.0.0.1");
  client.setServerPort(port);
  client.setNetworkMode(OxTransportHandle::Client);
  EXPECT_TRUE(client.testTransport());
  EXPECT_EQ(capture.count(), 0);
  // A real change tears the link down (telling the server) and starts anew.
  client.setServerPort(port + 1);
  EXPECT_FALSE(client.testTransport());
  EXPECT_TRUE(contains(capture.text(), "creating new asio tcp transport"));
}

TEST_F(TransportHandle, MessagesGoInTheEnvelope) {
  unsigned short const port = freeViewerPort();
  OxTransportHandle server, client;
  configure(server, OxTransportHandle::Server, port);
  configure(client, OxTransportHandle::Client, port);
  Ox::PrintCapture quiet;
  ASSERT_TRUE(connectHandles(server, client));
  ASSERT_TRUE(client.sendXml(OxXmlBasicType<double>(1.5), OxViewer::commandToken("TIME_NO_STATE")));
  std::string message;
  ASSERT_TRUE(server.receive(message));
  std::size_t const root = message.find("<TIME_NO_STATE ");
  ASSERT_NE(root, std::string::npos);
  EXPECT_TRUE(contains(message, "namespace/sm\""));
  // The search begins at the root element because an XML declaration in front of it carries a
  // version of its own.
  EXPECT_EQ(message.find(" version=", root), std::string::npos);
  OxXmlBasicType<double> time(0.0);
  // The value can be read although the root is named after the command and not after the type.
  EXPECT_TRUE(time.readFromBuffer(message));
  EXPECT_EQ(time.value(), 1.5);
}

TEST_F(TransportHandle, TerminateSwitchesTheServerToLocalAndIsAnswered) {
  unsigned short const port = freeViewerPort();
  OxTransportHandle server, client;
  configure(server, OxTransportHandle::Server, port);
  configure(client, OxTransportHandle::Client, port);
  Ox::PrintCapture capture;
  ASSERT_TRUE(connectHandles(server, client));
  ASSERT_TRUE(client.sendTerminate());
  // The request arrives a moment after it was sent, and until then listen() returns true. The
  // first false is the termination.
  ASSERT_TRUE(eventually([&] { return !server.listen(nullptr); }));
  EXPECT_EQ(server.networkMode(), OxTransportHandle::Local);
  EXPECT_TRUE(contains(capture.text(), "listen: error in handleClient... disconnecting\n"));
  std::string reply;
  // The answer goes out before the server drops the link, so the client can still read it.
  ASSERT_TRUE(client.receive(reply));
  EXPECT_TRUE(contains(reply, "TERMINATE"));
}

TEST_F(TransportHandle, AnUnknownWordIsRefusedAndTheLinkKept) {
  unsigned short const port = freeViewerPort();
  OxTransportHandle server, client;
  configure(server, OxTransportHandle::Server, port);
  configure(client, OxTransportHandle::Client, port);
  Ox::PrintCapture capture;
  ASSERT_TRUE(connectHandles(server, client));
  capture.clear();
  ASSERT_TRUE(client.sendXml(OxXmlBasicType<bool>(true), OxViewer::commandToken("REBOOT")));
  ASSERT_TRUE(eventually([&] {
    // The refusal must not make listen() fail in any frame, as a failure would mean a dropped
    // link.
    EXPECT_TRUE(server.listen(nullptr));
    return contains(capture.text(), "Message ID");
  }));
  // The whole text is compared, so the polls before the message arrived must have printed nothing.
  EXPECT_EQ(capture.text(), "OxTransportHandle::handleClient(): Message ID is not allowed.\n");
  EXPECT_TRUE(server.testTransport());
  EXPECT_EQ(server.networkMode(), OxTransportHandle::Server);
}

TEST_F(TransportHandle, ASilentHalfSendingOrVanishingPeerNeverHoldsTheCaller) {
  unsigned short const port = freeViewerPort();
  OxTransportHandle server;
  // A call that waits on the peer takes the read time-out; the margin tells
  // one that returns, and is wide because sanitizers and a busy machine
  // stretch any call (the idle cost itself is measured by the benchmark).
  long long const readTimeout = 1500;
  // Half the read time-out: a call that waited for the peer would take at least 1500 ms and could
  // not pass below 750.
  long long const margin = 750;
  server.setReadTimeout(readTimeout);
  configure(server, OxTransportHandle::Server, port);
  Ox::PrintCapture quiet;
  std::unique_ptr<RawPeer> peer;
  ASSERT_TRUE(serveRawPeer(server, peer, port));
  long long longest = 0;
  for (int i = 0; i < 20; ++i) {  // silent
    auto const start = Clock::now();
    EXPECT_TRUE(server.listen(nullptr));
    longest = std::max(longest, msSince(start));
  }
  EXPECT_LT(longest, margin);
  // Half a header, then nothing: the message time-out drops the link. The
  // bytes reach the server a moment later; until then it hears silence.
  peer->send(word(40).substr(0, 3));
  long long dropping = 0;
  EXPECT_TRUE(eventually([&] {
    auto const start = Clock::now();
    bool const served = server.listen(nullptr);
    // Overwritten in each round, so it ends up with the duration of the call that dropped the
    // link. That call may use the full read time-out, hence the limit of 1500 + 750 ms.
    dropping = msSince(start);
    return !served;
  }));
  EXPECT_LT(dropping, readTimeout + margin);
  EXPECT_FALSE(server.testTransport());  // a new peer is awaited
  // A peer that vanishes is noticed without a read, once its close arrives.
  ASSERT_TRUE(serveRawPeer(server, peer, port));
  peer->closeNow();
  longest = 0;
  EXPECT_TRUE(eventually([&] {
    auto const start = Clock::now();
    EXPECT_TRUE(server.listen(nullptr));
    // listen() still returns true in the frame that finds the peer gone; the loss shows in
    // testTransport(). Both calls are within the measured time.
    bool const noticed = !server.testTransport();
    longest = std::max(longest, msSince(start));
    return noticed;
  }));
  EXPECT_LT(longest, margin);
}

TEST_F(TransportHandle, AtMostThirtyTwoMessagesPerListen) {
  unsigned short const port = freeViewerPort();
  OxTransportHandle server, client;
  configure(server, OxTransportHandle::Server, port);
  configure(client, OxTransportHandle::Client, port);
  Ox::PrintCapture capture;
  ASSERT_TRUE(connectHandles(server, client));
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(client.sendXml(OxXmlBasicType<bool>(true), OxViewer::commandToken("UNKNOWN")));
  // Gives all 40 messages time to arrive, so that the first listen() stops at its limit and not
  // for lack of input.
  std::this_thread::sleep_for(milliseconds(50));
  capture.clear();
  EXPECT_TRUE(server.listen(nullptr));
  // Each unknown word prints one message, so the number of prints is the number of messages
  // handled. The first call takes 32 and the second the remaining 8; none is lost.
  EXPECT_EQ(capture.count(), OxTransportHandle::MaxMessagesPerListen);
  capture.clear();
  EXPECT_TRUE(server.listen(nullptr));
  EXPECT_EQ(capture.count(), 8);
}

TEST_F(TransportHandle, APeerFromAnotherAddressIsClosedUnlessAllowed) {
  unsigned short const port = freeViewerPort();
  OxTransportHandle server;
  server.setConnectTimeout(30000);  // only bounds a failure: each attempt ends when the peer comes
  configure(server, OxTransportHandle::Server, port);
  {
    // The connect never succeeds: wait for the refusal, not for a link.
    Ox::PrintCapture capture;
    EXPECT_FALSE(server.testTransport());
    ASSERT_TRUE(eventually([&] { return server.linkPending(); }));
    std::unique_ptr<RawPeer> peer;
    // The peer's own connect succeeds, because the system accepts it for the listening socket. The
    // refusal comes afterwards, when the server looks at the address, so `connected` says nothing
    // about being allowed.
    ASSERT_TRUE(eventually([&] {
      peer.reset(new RawPeer(port, "127.0.0.2"));
      return peer->connected;
    }));
    EXPECT_TRUE(eventually([&] {
      EXPECT_FALSE(server.testTransport());
      return contains(capture.text(), "testTransport: refused a peer from 127.0.0.2");
    }));
    EXPECT_FALSE(server.testTransport());
  }
  server.localDisconnect();
  // No test clock is in use here, so the pause has to pass in real time.
  std::this_thread::sleep_for(milliseconds(300));  // past the pause after the refusal
  // Set before the next connect, so that it is in force when the peer's address is checked. The
  // list holds two addresses, and the peer matches the second.
  QSettings().setValue("network/allowedPeers", "127.0.0.5, 127.0.0.2");
  Ox::PrintCapture capture;
  std::unique_ptr<RawPeer> peer;
  EXPECT_TRUE(serveRawPeer(server, peer, port, "127.0.0.2"));
  // QSettings keeps the value beyond this test, so it is removed again; otherwise later tests
  // would also accept that address.
  QSettings().remove("network/allowedPeers");
  EXPECT_FALSE(contains(capture.text(), "refused"));
}

TEST_F(TransportHandle, ClientRequestsReadTheAcknowledgement) {
  unsigned short const port = freeViewerPort();
  OxTransportHandle server, client;
  configure(server, OxTransportHandle::Server, port);
  configure(client, OxTransportHandle::Controller, port);
  client.setReadTimeout(30000);  // the peer thread may be slow to answer
  Ox::PrintCapture capture;
  ASSERT_TRUE(connectHandles(server, client));
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    // The request waits for its acknowledgement, so the answer has to come from another thread.
    // The lambda refers to `answer` in this loop, which is why it is joined before the next round.
    std::thread peer([&] {
      std::string request;
      ASSERT_TRUE(eventually([&] { return server.receive(request); }));
      EXPECT_TRUE(contains(request, "LOAD_END_EFFECTOR_SET"));
      EXPECT_TRUE(server.sendXml(OxXmlBasicType<bool>(answer), OxXml::OxDefaultToken));
    });
    capture.clear();
    // The result is the server's answer, not whether the message was sent: a delivered request
    // still returns false when the server says false, and then the error text is printed.
    EXPECT_EQ(client.setGuideFrameEndEffectorSetVec(OxTransportHandle::EndEffectorSets()), answer);
    peer.join();
    EXPECT_EQ(contains(capture.text(),
                       "OxTransportHandle::setGuideFrameEndEffectorSetVec server could not set "
                       "the end effector set vector.\n"),
              !answer);
  }
  std::thread peer([&] {
    std::string request;
    ASSERT_TRUE(eventually([&] { return server.receive(request); }));
    EXPECT_TRUE(contains(request, "PROP_RESULT"));
    OxTransportHandle::PropagationResults results;
    results.resize(2);
    EXPECT_TRUE(server.sendXml(results, OxXml::OxDefaultToken));
  });
  OxTransportHandle::PropagationResults results;
  EXPECT_TRUE(client.getPropagationResultDataVector(results));
  peer.join();
  // The vector was empty before the call, so its two entries are those the peer sent.
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(TransportHandle, RequestsFailQuietlyWithoutALink) {
  OxTransportHandle client;
  configure(client, OxTransportHandle::Client, freeViewerPort());
  // With no time to connect and no server on the port, the requests below return false at once
  // instead of waiting for a reply.
  client.setConnectTimeout(0);
  Ox::PrintCapture quiet;
  EXPECT_FALSE(client.setDesiredForceVec3D(OxTransportHandle::DesiredForces()));
  OxTransportHandle::PropagationResults results;
  EXPECT_FALSE(client.getPropagationResultDataVector(results));
  EXPECT_TRUE(client.sendTerminate());  // nothing to tell
}

}  // namespace
