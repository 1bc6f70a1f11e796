#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "socket/oxTcpSocket.h"
#include "tests/support/oxReservedPort.h"
#include "tests/support/oxSignalStorm.h"

namespace {

/// Polls `done` every 5 ms until it holds or a generous bound has passed (a
/// loaded machine under the sanitizers may take seconds); whether it held.
bool eventually(std::function<bool()> const& done) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

/// A listener on a free loopback port, its accepted peer, and a client.
struct Pair {
  OxTcpSocket listener;
  std::unique_ptr<OxTcpSocket> client;
  std::unique_ptr<OxTcpSocket> server;

  Pair() {
    EXPECT_TRUE(listener.listen(0, 1, "127.0.0.1"));
    bool ok = false;
    client.reset(new OxTcpSocket("127.0.0.1", listener.localPort(), ok));
    EXPECT_TRUE(ok);
    server.reset(listener.accept(true));
    EXPECT_NE(server, nullptr);
  }
};

/// A plain POSIX connection to the listener, for bytes no well-behaved
/// sender would write.
struct RawPeer {
  int fd = -1;
  std::unique_ptr<OxTcpSocket> server;

  explicit RawPeer(OxTcpSocket& listener) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(listener.localPort());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    server.reset(listener.accept(true));
  }
  ~RawPeer() {
    if (fd >= 0) ::close(fd);
  }
  void send(std::string const& bytes) {
    EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
  }
  std::string receive(std::size_t n) {
    std::string bytes(n, '\0');
    std::size_t done = 0;
    while (done < n) {
      ssize_t const got = ::recv(fd, &bytes[done], n - done, 0);
      if (got <= 0) break;
      done += std::size_t(got);
    }
    bytes.resize(done);
    return bytes;
  }
  void closeNow() {
    ::close(fd);
    fd = -1;
  }
};

std::string word(std::uint32_t v) {
  return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

}  // namespace

TEST(OxTcpSocket, MessagesCrossTheConnectionWhole) {
  Pair p;
  std::string const text("payload with \0 zero and \xff bytes", 32);
  int header[2] = {int(text.size()), 7};
  EXPECT_EQ(p.client->sendMessage(header, text.data()), int(text.size()));
  int empty[2] = {0, -1};
  EXPECT_EQ(p.server->sendMessage(empty, nullptr), 0);

  int got[2] = {0, 0};
  char* payload = nullptr;
  ASSERT_EQ(p.server->receiveMessage(got, payload), int(text.size()));
  EXPECT_EQ(got[0], int(text.size()));
  EXPECT_EQ(got[1], 7);
  EXPECT_EQ(std::string(payload, text.size()), text);
  delete[] payload;

  ASSERT_EQ(p.client->receiveMessage(got, payload), 0);
  EXPECT_EQ(got[1], -1);
  EXPECT_EQ(payload, nullptr);

  // Into a string: exactly the payload, in the room the string has, and
  // nothing left of an earlier, longer message.
  std::string received(100, '#');
  char const* const room = received.data();
  for (std::string const& sent : {text, std::string("abc"), std::string()}) {
    int const frame[2] = {int(sent.size()), 3};
    ASSERT_EQ(p.client->sendMessage(frame, sent.data()), int(sent.size()));
    ASSERT_EQ(p.server->receiveMessage(got, received), int(sent.size()));
    EXPECT_EQ(got[1], 3);
    EXPECT_EQ(received, sent);
    EXPECT_EQ(received.data(), room);
  }
  p.client->close();
  EXPECT_EQ(p.server->receiveMessage(got, received), -1);
  EXPECT_EQ(received, "");
}

TEST(OxTcpSocket, BothEndsKnowThePeersAddress) {
  Pair pair;
  EXPECT_EQ(pair.server->peerAddress(), "127.0.0.1");
  EXPECT_EQ(pair.client->peerAddress(), "127.0.0.1");
  EXPECT_EQ(pair.listener.peerAddress(), "");
  pair.server->close();
  EXPECT_EQ(pair.server->peerAddress(), "");
}

TEST(OxTcpSocket, HeaderWordsAreLittleEndianOnTheWire) {
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  RawPeer peer(listener);
  int header[2] = {3, -2};
  ASSERT_EQ(peer.server->sendMessage(header, "abc"), 3);
  EXPECT_EQ(peer.receive(11), std::string("\x03\0\0\0\xfe\xff\xff\xff"
                                          "abc",
                                          11));

  peer.send(word(2) + word(0x01020304) + "hi");
  int got[2];
  char* payload = nullptr;
  ASSERT_EQ(peer.server->receiveMessage(got, payload), 2);
  EXPECT_EQ(got[1], 0x01020304);
  EXPECT_EQ(std::string(payload, 2), "hi");
  delete[] payload;
}

TEST(OxTcpSocket, RefusesHostileHeadersAndCutShortPayloads) {
  struct Case {
    char const* name;
    std::string bytes;
    char const* message;
    int cutReceived;  ///< payload bytes that came of a cut payload, -1: none cut
  } const cases[] = {
      {"negative length", word(0xffffffffu) + word(0),
       "OxTcpSocket receiveMessage(): refused payload length -1 (limit 1000)\n", -1},
      {"length above the cap", word(1001) + word(0),
       "OxTcpSocket receiveMessage(): refused payload length 1001 (limit 1000)\n", -1},
      {"huge length", word(0x7fffffffu) + word(-1),
       "OxTcpSocket receiveMessage(): refused payload length 2147483647 (limit 1000)\n", -1},
      {"payload cut short", word(10) + word(0) + "12345",
       "OxTcpSocket receiveMessage(): payload of 10 bytes cut short\n", 5},
      {"header cut short", word(10) + "12", "OxTcpSocket receiveMessage(): incomplete header\n", -1},
      {"closed before a message", "", "OxTcpSocket receiveMessage(): connection closed by peer\n", -1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTcpSocket listener;
    listener.setMaxMessageLength(1000);
    ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
    RawPeer peer(listener);
    ASSERT_NE(peer.server, nullptr);
    EXPECT_EQ(peer.server->maxMessageLength(), 1000);
    if (!c.bytes.empty()) peer.send(c.bytes);
    peer.closeNow();
    Ox::PrintCapture capture;
    int header[2] = {99, 99};
    char* payload = reinterpret_cast<char*>(&header);
    EXPECT_EQ(peer.server->receiveMessage(header, payload), -1);
    EXPECT_EQ(payload, nullptr);
    EXPECT_EQ(header[0], 0);
    EXPECT_EQ(capture.text(), c.message);
    int announced = -1, received = -1;
    EXPECT_EQ(peer.server->lastCutShort(announced, received), c.cutReceived >= 0);
    EXPECT_EQ(announced, c.cutReceived >= 0 ? 10 : 0);
    EXPECT_EQ(received, c.cutReceived >= 0 ? c.cutReceived : 0);
    // The framing is lost: the connection is closed, later calls fail cleanly.
    EXPECT_FALSE(peer.server->isConnected());
    EXPECT_EQ(peer.server->receiveMessage(header, payload), -1);
    EXPECT_FALSE(peer.server->lastCutShort(announced, received)) << "each receive tells of its own payload";
    EXPECT_EQ(peer.server->sendMessage(header, nullptr), -1);
  }
}

TEST(OxTcpSocket, AStringTakesRoomAsThePayloadComesNotAsItsHeaderAnnounces) {
  // A header of eight bytes announcing 200 MB must not make the receiver
  // hold 200 MB; a long payload still arrives whole.
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  {
    RawPeer peer(listener);
    ASSERT_NE(peer.server, nullptr);
    peer.send(word(200u << 20) + word(0) + "12345");
    peer.closeNow();
    Ox::PrintCapture capture;
    int header[2] = {0, 0};
    std::string payload;
    EXPECT_EQ(peer.server->receiveMessage(header, payload), -1);
    EXPECT_EQ(payload, "");
    EXPECT_LT(payload.capacity(), std::size_t(1) << 20);
    int announced = 0, received = 0;
    EXPECT_TRUE(peer.server->lastCutShort(announced, received));
    EXPECT_EQ(announced, 200 << 20);
    EXPECT_EQ(received, 5);
  }
  RawPeer peer(listener);
  ASSERT_NE(peer.server, nullptr);
  std::string big(3 << 20, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 4093);
  std::thread sender([&] { peer.send(word(std::uint32_t(big.size())) + word(5) + big); });
  int header[2] = {0, 0};
  std::string payload;
  EXPECT_EQ(peer.server->receiveMessage(header, payload), int(big.size()));
  sender.join();
  EXPECT_EQ(header[1], 5);
  EXPECT_TRUE(payload == big);
}

TEST(OxTcpSocket, AReceiveTimeOutKeepsTheConnection) {
  Pair p;
  ASSERT_TRUE(p.server->setReceiveTimeout(50));
  EXPECT_FALSE(p.server->setReceiveTimeout(-1));
  int header[2] = {0, 0};
  char* payload = nullptr;
  {
    Ox::PrintCapture capture;
    EXPECT_EQ(p.server->receiveMessage(header, payload), -1);
    EXPECT_EQ(capture.text(), "OxTcpSocket receiveMessage(): timed out\n");
  }
  EXPECT_TRUE(p.server->isConnected());
  int sent[2] = {2, 5};
  ASSERT_EQ(p.client->sendMessage(sent, "ok"), 2);
  ASSERT_EQ(p.server->receiveMessage(header, payload), 2);
  EXPECT_EQ(std::string(payload, 2), "ok");
  delete[] payload;
}

TEST(OxTcpSocket, ATricklingPeerCannotStretchAMessagePastTheTimeOut) {
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  RawPeer peer(listener);
  ASSERT_NE(peer.server, nullptr);
  ASSERT_TRUE(peer.server->setReceiveTimeout(300));
  // One byte every 100 ms until the receive gives up: each wait is short, and
  // the message would take 20 s. A time-out that each byte renewed would
  // hold the receive for all of it, far past the bound below, which leaves a
  // loaded machine seconds of room.
  std::atomic<bool> receiving{true};
  std::thread trickle([&] {
    std::string const bytes = word(200) + word(0) + std::string(200, 'x');
    for (std::size_t i = 0; i < bytes.size() && receiving; ++i) {
      ::send(peer.fd, &bytes[i], 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  int header[2] = {0, 0};
  char* payload = nullptr;
  auto const start = std::chrono::steady_clock::now();
  EXPECT_EQ(peer.server->receiveMessage(header, payload), -1);
  auto const took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  receiving = false;
  trickle.join();
  EXPECT_LT(took.count(), 5000);
  EXPECT_FALSE(peer.server->isConnected());
}

TEST(OxTcpSocket, PeerClosedOnlyWhenNothingIsLeftToRead) {
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 2, "127.0.0.1"));
  RawPeer silent(listener);
  RawPeer talking(listener);
  ASSERT_NE(silent.server, nullptr);
  ASSERT_NE(talking.server, nullptr);
  EXPECT_FALSE(silent.server->peerClosed());
  talking.send("x");
  // The closes reach the servers a moment later, the talking one's first.
  talking.closeNow();
  silent.closeNow();
  EXPECT_TRUE(eventually([&] { return silent.server->peerClosed(); }));
  EXPECT_FALSE(talking.server->peerClosed());  // a byte still waits
  EXPECT_FALSE(listener.peerClosed());
}

TEST(OxTcpSocket, ListenerRolesAndPolling) {
  OxTcpSocket listener;
  EXPECT_EQ(listener.accept(false), nullptr);  // not listening
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  unsigned short const port = listener.localPort();
  EXPECT_NE(port, 0);
  EXPECT_TRUE(listener.isListening());
  EXPECT_TRUE(listener.listen(port, 1, "127.0.0.1"));  // again: kept
  EXPECT_EQ(listener.localPort(), port);
  EXPECT_EQ(listener.accept(false), nullptr);  // nobody waiting

  OxTcpSocket client;
  ASSERT_TRUE(client.setBlocking(false));
  ASSERT_TRUE(client.connect("127.0.0.1", port));
  std::unique_ptr<OxTcpSocket> server;
  EXPECT_TRUE(eventually([&] {
    server.reset(listener.accept(false));
    return server != nullptr;
  }));
  ASSERT_NE(server, nullptr);
  EXPECT_TRUE(server->isConnected());

  int header[2] = {4, 0};
  ASSERT_EQ(client.sendMessage(header, "four"), 4);
  eventually([&] { return server->bytesWaiting() >= 12; });
  EXPECT_EQ(server->bytesWaiting(), 12);
  EXPECT_EQ(listener.bytesWaiting(), 0);

  // Non-blocking bounded the connect only: the connection waits for a
  // message that comes a moment later.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int reply[2] = {5, 1};
    EXPECT_EQ(server->sendMessage(reply, "reply"), 5);
  });
  int got[2];
  std::string payload;
  EXPECT_EQ(client.receiveMessage(got, payload), 5);
  later.join();
  EXPECT_EQ(payload, "reply");
}

TEST(OxTcpSocket, ListeningAgainKeepsTheListenerOnlyWhereItWasAsked) {
  struct Case {
    char const* name;
    char const* first;
    bool samePort;  // else port 0 the second time
    char const* second;
    bool result;
    char const* listensOn;  // afterwards
    bool kept;
  };
  Case const cases[] = {
      {"same port and address", "127.0.0.1", true, "127.0.0.1", true, "127.0.0.1", true},
      {"any port, same address", "127.0.0.1", false, "127.0.0.1", true, "127.0.0.1", true},
      {"same port, every address", "127.0.0.1", true, "", true, "0.0.0.0", false},
      {"any port, every address", "127.0.0.1", false, "", true, "0.0.0.0", false},
      {"every address, then loopback only", "", true, "127.0.0.1", true, "127.0.0.1", false},
      {"a malformed address", "127.0.0.1", true, "127.0.0.300", false, "127.0.0.1", true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTcpSocket listener;
    ASSERT_TRUE(listener.listen(0, 1, c.first));
    unsigned short const port = listener.localPort();
    // A client waiting in the backlog tells a kept listener from a new one.
    OxTcpSocket client;
    ASSERT_TRUE(client.connect("127.0.0.1", port));
    Ox::PrintCapture capture;
    EXPECT_EQ(listener.listen(c.samePort ? port : 0, 1, c.second), c.result);
    EXPECT_EQ(capture.text().empty(), c.result) << capture.text();
    EXPECT_TRUE(listener.isListening());
    EXPECT_EQ(listener.localAddress(), c.listensOn);
    if (c.samePort) {
      EXPECT_EQ(listener.localPort(), port);
    }
    std::unique_ptr<OxTcpSocket> waiting(listener.accept(false));
    EXPECT_EQ(waiting != nullptr, c.kept);
  }
  OxTcpSocket closed;
  EXPECT_EQ(closed.localAddress(), "");
}

TEST(OxTcpSocket, FailedConnectionsAreReportedAndRetryable) {
  unsigned short const port = oxReservedLoopbackPort();
  ASSERT_NE(port, 0);
  OxTcpSocket listener;

  bool ok = true;
  OxTcpSocket refused("127.0.0.1", port, ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(refused.isConnected());
  int header[2] = {0, 0};
  char* payload = nullptr;
  {
    Ox::PrintCapture capture;
    EXPECT_EQ(refused.sendMessage(header, nullptr), -1);
    EXPECT_EQ(refused.receiveMessage(header, payload), -1);
    EXPECT_EQ(capture.text(),
              "OxTcpSocket sendMessage(): not connected\n"
              "OxTcpSocket receiveMessage(): not connected\n");
  }
  {
    Ox::PrintCapture capture;
    OxTcpSocket bad;
    EXPECT_FALSE(bad.listen(0, 1, "localhost"));
    EXPECT_EQ(capture.text(), "OxTcpSocket listen(): not an IPv4 address: localhost\n");
  }

  ASSERT_TRUE(listener.listen(port, 1, "127.0.0.1"));
  EXPECT_TRUE(refused.connect("127.0.0.1", port));
}

namespace {

volatile sig_atomic_t s_alarms = 0;
void countAlarm(int) { s_alarms = s_alarms + 1; }

// Connects until the listener's queue is full, so that the kernel drops the
// next handshake; the connections stay open while the result lives.
std::vector<std::unique_ptr<OxTcpSocket>> fillListenQueue(unsigned short port) {
  std::vector<std::unique_ptr<OxTcpSocket>> queued;
  for (int i = 0; i < 8; ++i) {
    auto filler = std::make_unique<OxTcpSocket>();
    filler->setBlocking(false);
    filler->setSendTimeout(50);
    if (!filler->connect("127.0.0.1", port)) break;
    queued.push_back(std::move(filler));
  }
  return queued;
}

}  // namespace

// A timer signal during a blocking connect: the attempt goes on and the
// connection is made once the listener has room. The listener's queue is
// full first, so that the kernel drops the handshake and retries it a second
// later, which keeps connect waiting while the signal comes.
TEST(OxTcpSocket, ASignalDuringConnectDoesNotLoseTheConnection) {
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 0, "127.0.0.1"));
  unsigned short const port = listener.localPort();
  std::vector<std::unique_ptr<OxTcpSocket>> const queued = fillListenQueue(port);
  ASSERT_FALSE(queued.empty());

  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = countAlarm;  // no SA_RESTART: connect returns EINTR
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
  s_alarms = 0;
  itimerval timer{};
  timer.it_value.tv_usec = 200 * 1000;
  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);

  std::vector<std::unique_ptr<OxTcpSocket>> accepted;
  std::thread drain([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    for (std::size_t i = 0; i < queued.size(); ++i) accepted.emplace_back(listener.accept(true));
    for (int i = 0; i < 300 && accepted.size() == queued.size(); ++i) {
      if (OxTcpSocket* const late = listener.accept(false))
        accepted.emplace_back(late);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  OxTcpSocket client;
  client.setSendTimeout(10000);
  bool const connected = client.connect("127.0.0.1", port);
  drain.join();
  sigaction(SIGALRM, &previous, nullptr);

  EXPECT_EQ(s_alarms, 1);
  EXPECT_TRUE(connected);
  EXPECT_TRUE(client.isConnected());
  int header[2] = {2, 0};
  EXPECT_EQ(client.sendMessage(header, "ok"), 2);
}

// Signals every few milliseconds while frames come split at every byte, two
// in one segment, and go out larger than the socket buffers: each frame
// arrives whole and in order, with and without a receive time-out.
TEST(OxTcpSocket, SignalsDuringTransfersLoseAndRepeatNothing) {
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  RawPeer peer(listener);
  ASSERT_NE(peer.server, nullptr);
  std::string const big(8 << 20, 'b');
  std::string const frames =
      word(5) + word(1) + "split" + word(3) + word(2) + "two" + word(5) + word(3) + "three";
  int const before = OxSignalStorm::handled();
  OxSignalStorm storm(std::chrono::milliseconds(2));
  std::thread sender([&] {
    std::size_t const firstFrame = 13;
    for (std::size_t i = 0; i < firstFrame; ++i) {
      ::send(peer.fd, &frames[i], 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ::send(peer.fd, frames.data() + firstFrame, frames.size() - firstFrame, MSG_NOSIGNAL);
  });
  struct Expected {
    int timeoutMs;
    int flag;
    char const* payload;
  };
  for (Expected const& e : {Expected{0, 1, "split"}, Expected{5000, 2, "two"}, Expected{0, 3, "three"}}) {
    SCOPED_TRACE(e.payload);
    ASSERT_TRUE(peer.server->setReceiveTimeout(e.timeoutMs));
    int header[2] = {0, 0};
    std::string payload;
    EXPECT_EQ(peer.server->receiveMessage(header, payload), int(std::strlen(e.payload)));
    EXPECT_EQ(header[1], e.flag);
    EXPECT_EQ(payload, e.payload);
  }
  sender.join();

  // The other way: the peer drains slowly, so that the send waits for room.
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string const got = peer.receive(8 + big.size());
    EXPECT_EQ(got.size(), 8 + big.size());
    EXPECT_EQ(got.substr(0, 8), word(std::uint32_t(big.size())) + word(7));
    EXPECT_TRUE(got.compare(8, std::string::npos, big) == 0);
  });
  int const header[2] = {int(big.size()), 7};
  EXPECT_EQ(peer.server->sendMessage(header, big.data()), int(big.size()));
  reader.join();
  storm.stop();
  EXPECT_FALSE(storm.ranOut());
  EXPECT_GT(OxSignalStorm::handled(), before);
}

// A peer that takes nothing: the send time-out ends the frame however often
// a signal cuts the wait short, and the connection, its framing lost, closes.
TEST(OxTcpSocket, ASendTimeOutHoldsThroughSignals) {
  Pair p;
  ASSERT_TRUE(p.client->setSendTimeout(200));
  std::string const payload(64 << 20, 'x');
  int const header[2] = {int(payload.size()), 0};
  int sent = -1;
  std::chrono::milliseconds took{0};
  bool ranOut = true;
  {
    Ox::PrintCapture capture;
    OxSignalStorm storm(std::chrono::milliseconds(20), std::chrono::milliseconds(3000));
    auto const start = std::chrono::steady_clock::now();
    sent = p.client->sendMessage(header, payload.data());
    took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    storm.stop();
    ranOut = storm.ranOut();
    EXPECT_EQ(capture.text(), "OxTcpSocket sendMessage(): Resource temporarily unavailable\n");
  }
  EXPECT_EQ(sent, 0);
  EXPECT_FALSE(ranOut) << "the send outlasted the signals";
  EXPECT_LT(took.count(), 1500);
  EXPECT_FALSE(p.client->isConnected());
}

// Sends to a peer that has closed fail with a message, with or without a
// send time-out, and raise no SIGPIPE that would end the process.
TEST(OxTcpSocket, SendsToAClosedPeerFailWithoutEndingTheProcess) {
  for (int const timeoutMs : {0, 200}) {
    SCOPED_TRACE(timeoutMs);
    OxTcpSocket listener;
    ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
    RawPeer peer(listener);
    ASSERT_NE(peer.server, nullptr);
    ASSERT_TRUE(peer.server->setSendTimeout(timeoutMs));
    peer.closeNow();
    Ox::PrintCapture capture;
    std::string const payload(1000, 'p');
    int const header[2] = {int(payload.size()), 0};
    int sent = 0;
    // The first frames may still go out: the peer's reset comes back later.
    eventually([&] {
      sent = peer.server->sendMessage(header, payload.data());
      return sent < 0 || !peer.server->isConnected();
    });
    EXPECT_FALSE(peer.server->isConnected());
    EXPECT_EQ(capture.text().rfind("OxTcpSocket sendMessage(): ", 0), 0u) << capture.text();
    EXPECT_EQ(peer.server->sendMessage(header, payload.data()), -1);
  }
}

// A listener whose queue is full drops the handshake: a connect with a send
// time-out gives up once that time has passed since it began, blocking or
// not, rather than wait it out once more after the kernel's own wait.
TEST(OxTcpSocket, AConnectGivesUpOnceItsSendTimeOutHasPassed) {
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 0, "127.0.0.1"));
  unsigned short const port = listener.localPort();
  std::vector<std::unique_ptr<OxTcpSocket>> const queued = fillListenQueue(port);
  ASSERT_FALSE(queued.empty());
  for (bool const blocking : {true, false}) {
    SCOPED_TRACE(blocking ? "blocking" : "non-blocking");
    OxTcpSocket client;
    client.setBlocking(blocking);
    // Waiting the time-out out twice would take 3 s: the bound leaves a
    // loaded machine a second.
    ASSERT_TRUE(client.setSendTimeout(1500));
    auto const start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.connect("127.0.0.1", port));
    auto const took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(took.count(), 1450);
    EXPECT_LT(took.count(), 2500);
  }
}

// A message that has arrived whole is received however short the receive
// time-out: only the waits are bounded by it.
TEST(OxTcpSocket, AMessageThatHasArrivedIsReceivedWithTheShortestTimeOut) {
  Pair p;
  ASSERT_TRUE(p.server->setReceiveTimeout(1));
  int const sent[2] = {5, 9};
  ASSERT_EQ(p.client->sendMessage(sent, "ready"), 5);
  while (p.server->bytesWaiting() < 13) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int i = 0; i < 20; ++i) {
    int header[2] = {0, 0};
    std::string payload;
    ASSERT_EQ(p.server->receiveMessage(header, payload), 5) << "attempt " << i;
    EXPECT_EQ(payload, "ready");
    EXPECT_EQ(header[1], 9);
    ASSERT_EQ(p.client->sendMessage(sent, "ready"), 5);
    while (p.server->bytesWaiting() < 13) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
