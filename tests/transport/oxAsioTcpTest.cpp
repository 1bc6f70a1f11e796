#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <future>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "filterStream/oxFilterStream.h"
#include "filterStream/oxFilters.h"
#include "foundCore/oxPrint.h"
#include "socket/oxTcpSocket.h"
#include "tests/support/oxAllocationCount.h"
#include "tests/support/oxReservedPort.h"
#include "transport/tcp/oxAsioTcp.h"

using OxComm::Transports::AsioTcp;

namespace {

using Clock = std::chrono::steady_clock;

/// Time-outs that only bound a failure: a loaded machine under the
/// sanitizers may take seconds to start a thread or run a bzip2 round trip.
long long const Patient = 30000;

long long msSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

/// A loopback port that no other socket takes while this program runs.
unsigned short freePort() {
  unsigned short const port = oxReservedLoopbackPort();
  EXPECT_NE(port, 0);
  return port;
}

std::string word(std::uint32_t v) {
  return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

bool endsWith(std::string const& text, std::string const& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string frame(std::string const& payload, int type = 0) {
  return word(std::uint32_t(payload.size())) + word(std::uint32_t(type)) + payload;
}

/// A plain POSIX client on 127.0.0.1, for bytes that no transport would send.
struct RawPeer {
  int fd = -1;
  explicit RawPeer(unsigned short port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~RawPeer() { closeNow(); }
  void send(std::string const& bytes) {
    EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
  }
  void closeNow() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

/// A server transport that has taken `peer`: the first connect opens the
/// listening socket, the peer queues on it, the second takes it.
void acceptPeer(AsioTcp& server, std::unique_ptr<RawPeer>& peer, unsigned short port) {
  if (!server.isConnected()) server.connect(0);
  peer.reset(new RawPeer(port));
  ASSERT_TRUE(server.connect(0));
}

/// A server and a client transport connected to each other on 127.0.0.1.
struct ConnectedPair {
  unsigned short port = freePort();
  AsioTcp server{"127.0.0.1", port, true};
  AsioTcp client{"127.0.0.1", port, false};

  ConnectedPair() {
    bool served = false;
    std::thread accepting([&] { served = server.connect(Patient); });
    EXPECT_TRUE(client.connect(Patient));
    accepting.join();
    EXPECT_TRUE(served);
  }
  void setFilters(Ox::OxFilters const& list) {
    for (AsioTcp* t : {&server, &client}) {
      t->setWriteFilters(list);
      t->setReadFilters(list.invert());
    }
  }
};

Ox::OxFilters bzip2Base64() {
  Ox::OxFilters list;
  list.addBzip2Compress();
  list.addBase64Encode();
  return list;
}

Ox::OxFilters zlib() {
  Ox::OxFilters list;
  list.addZlibCompress();
  return list;
}

/// Whether something listens on `port` at `hexAddress` (as /proc/net/tcp
/// writes it: "0100007F" is 127.0.0.1).
bool listensOn(unsigned short port, std::string const& hexAddress) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  char wanted[32];
  std::snprintf(wanted, sizeof wanted, "%s:%04X", hexAddress.c_str(), unsigned(port));
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (local == wanted && state == "0A") return true;
  }
  return false;
}

}  // namespace

TEST(AsioTcp, ANewTransportSaysWhatItHasAndOpensNothing) {
  unsigned short const port = freePort();
  Ox::PrintCapture capture;
  AsioTcp transport("localhost", port, true);
  EXPECT_EQ(capture.text(), "AsioTcp: have host=localhost port=" + std::to_string(port) + " beServer=true\n");
  EXPECT_EQ(capture.lastType(), 0);
  EXPECT_EQ(transport.bindAddress(), "127.0.0.1");
  EXPECT_FALSE(transport.isConnected());
  EXPECT_EQ(transport.in_avail(), 0);
  capture.clear();
  std::string message = "stale";
  EXPECT_FALSE(transport.read(message, 10));
  EXPECT_EQ(capture.text(), "rawRead failed\n");
  EXPECT_EQ(message, "");
  EXPECT_FALSE(transport.write("abc", 10));
  EXPECT_TRUE(transport.disconnect(0));
  EXPECT_FALSE(listensOn(port, "0100007F"));
}

TEST(AsioTcp, AClientWithoutServerGivesUpAtItsDeadline) {
  unsigned short const port = freePort();
  AsioTcp client("127.0.0.1", port, false);
  struct Case {
    long long timeout;
    long long atLeastMs;
  } const cases[] = {{0, 95}, {-5, 95}, {350, 350}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.timeout);
    auto const start = Clock::now();
    EXPECT_FALSE(client.connect(c.timeout));
    long long const took = msSince(start);
    EXPECT_GE(took, c.atLeastMs);
    // Generous: a loaded machine may be slow to give up, never this slow.
    EXPECT_LT(took, c.atLeastMs + 5000);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.in_avail(), 0);
  }
}

TEST(AsioTcp, AClientReachesAServerThatStartsLater) {
  unsigned short const port = freePort();
  AsioTcp client("127.0.0.1", port, false);
  std::unique_ptr<OxTcpSocket> accepted;
  auto const start = Clock::now();
  std::atomic<long long> listeningAtMs{-1};
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    OxTcpSocket listener;
    ASSERT_TRUE(listener.listen(port, 1, "127.0.0.1"));
    listeningAtMs = msSince(start);
    accepted.reset(listener.accept(true));
  });
  // A loaded machine may start the listener late: the deadline only bounds
  // a failure, and the client must come soon after the listener did.
  EXPECT_TRUE(client.connect(Patient));
  long long const took = msSince(start);
  late.join();
  EXPECT_GE(took, 1900);
  ASSERT_GE(listeningAtMs, 0);
  EXPECT_LT(took - listeningAtMs, 3000);
  EXPECT_TRUE(client.isConnected());
  ASSERT_NE(accepted, nullptr);
}

TEST(AsioTcp, AServerKnowsItsPeersAddress) {
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true);
  EXPECT_EQ(server.peerAddress(), "");
  std::unique_ptr<RawPeer> peer;
  acceptPeer(server, peer, port);
  EXPECT_EQ(server.peerAddress(), "127.0.0.1");
  server.disconnect(0);
  EXPECT_EQ(server.peerAddress(), "");
}

TEST(AsioTcp, InAvailNoticesAPeerThatClosed) {
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true);
  std::unique_ptr<RawPeer> peer;
  acceptPeer(server, peer, port);
  EXPECT_EQ(server.in_avail(), 0);
  EXPECT_TRUE(server.isConnected());
  peer->closeNow();
  // The peer's close reaches the server a moment later: in_avail alone,
  // without a read, must see it.
  auto const start = Clock::now();
  while (server.isConnected() && msSince(start) < Patient) {
    EXPECT_EQ(server.in_avail(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(server.isConnected());
}

TEST(AsioTcp, AServerPollsOnceAndKeepsListeningUntilAClientComes) {
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true);
  Ox::PrintCapture capture;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(server.connect(0));
  EXPECT_EQ(capture.text(),
            "Connect as tcp server FAILED\nConnect as tcp server FAILED\nConnect as tcp server FAILED\n");
  EXPECT_TRUE(listensOn(port, "0100007F")) << "a default server listens on loopback only";
  EXPECT_FALSE(listensOn(port, "00000000"));
  RawPeer peer(port);  // queues on the listening socket kept between calls
  capture.clear();
  EXPECT_TRUE(server.connect(0));
  EXPECT_EQ(capture.text(), "Connect as tcp server OK\n");
  EXPECT_EQ(capture.lastType(), 0);
  capture.clear();
  EXPECT_TRUE(server.connect(0)) << "already connected";
  EXPECT_EQ(capture.text(), "");
  peer.send(frame("still here"));
  std::string message;
  EXPECT_TRUE(server.read(message, 2000));
  EXPECT_EQ(message, "still here");
}

TEST(AsioTcp, AServerRefusesAnAddressItCannotBindTo) {
  AsioTcp server("127.0.0.1", freePort(), true);
  server.setBindAddress("not an address");
  Ox::PrintCapture capture;
  EXPECT_FALSE(server.connect(0));
  EXPECT_NE(capture.text().find("not an IPv4 address: not an address\n"), std::string::npos);
  EXPECT_NE(capture.text().find("Connect as tcp server FAILED\n"), std::string::npos);
}

TEST(AsioTcp, AServerThatCannotListenSaysSoAtOnce) {
  // A port taken by another server: without a deadline the second server
  // would otherwise poll a socket that never listens until a disconnect.
  unsigned short const port = freePort();
  AsioTcp first("127.0.0.1", port, true);
  EXPECT_FALSE(first.connect(0));
  ASSERT_TRUE(listensOn(port, "0100007F"));
  AsioTcp second("127.0.0.1", port, true);
  Ox::PrintCapture capture;
  auto const start = Clock::now();
  std::future<bool> served = std::async(std::launch::async, [&] { return second.connect(-1); });
  if (served.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    second.disconnect(0);
    ADD_FAILURE() << "the second server waited on a port it could not listen on";
  }
  EXPECT_FALSE(served.get());
  EXPECT_LT(msSince(start), 1000);
  EXPECT_NE(capture.text().find("AsioTcp::connectAsServer - cannot listen on port " + std::to_string(port) +
                                " of 127.0.0.1\n"),
            std::string::npos)
      << capture.text();
  EXPECT_FALSE(second.isConnected());
  // The first server still takes its client.
  RawPeer peer(port);
  EXPECT_TRUE(first.connect(0));
}

TEST(AsioTcp, AServerWithoutDeadlineWaitsForItsClient) {
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true);
  bool served = false;
  std::thread waiting([&] { served = server.connect(-1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(server.isConnected());
  AsioTcp client("127.0.0.1", port, false);
  // The waiting thread may not listen yet on a loaded machine: the client
  // retries until it does.
  EXPECT_TRUE(client.connect(Patient));
  waiting.join();
  EXPECT_TRUE(served);
  EXPECT_TRUE(client.write("hello", Patient));
  std::string message;
  EXPECT_TRUE(server.read(message, Patient));
  EXPECT_EQ(message, "hello");
}

TEST(AsioTcp, ConcurrentConnectsShareTheConnectionTheFirstMade) {
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true);
  bool first = false, second = false;
  std::thread a([&] { first = server.connect(Patient); });
  std::thread b([&] { second = server.connect(Patient); });
  AsioTcp client("127.0.0.1", port, false);
  EXPECT_TRUE(client.connect(Patient));
  a.join();
  b.join();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(client.write("one connection", Patient));
  std::string message;
  EXPECT_TRUE(server.read(message, Patient));
  EXPECT_EQ(message, "one connection");
}

TEST(AsioTcp, DisconnectAnswersAtOnceAndEndsAWaitingConnect) {
  struct Case {
    char const* name;
    bool beServer;
    long long timeout;
  } const cases[] = {{"server without deadline", true, -1}, {"client with a long deadline", false, 60000}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    AsioTcp transport("127.0.0.1", freePort(), c.beServer);
    bool connected = true;
    std::atomic<bool> returned{false};
    auto const start = Clock::now();
    std::thread connecting([&] {
      connected = transport.connect(c.timeout);
      returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // These would wait for the connect if it held the transport lock.
    EXPECT_FALSE(transport.isConnected());
    EXPECT_EQ(transport.in_avail(), 0);
    // A loaded machine may start the thread's connect only after a disconnect,
    // which a connect begun later rightly outlives: disconnect until it ends.
    while (!returned && msSince(start) < 10000) {
      EXPECT_TRUE(transport.disconnect(0));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    connecting.join();
    EXPECT_FALSE(connected);
    EXPECT_LT(msSince(start), 10000);
    EXPECT_FALSE(transport.isConnected());
  }
}

// A client connected to a listener on this host, and the peer it accepted.
class AsioTcpConnected : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
    client = std::make_unique<AsioTcp>("127.0.0.1", listener.localPort(), false);
    ASSERT_TRUE(client->connect(1000));
    peer.reset(listener.accept(true));
    ASSERT_NE(peer, nullptr);
  }

  OxTcpSocket listener;
  std::unique_ptr<AsioTcp> client;
  std::unique_ptr<OxTcpSocket> peer;
};

TEST_F(AsioTcpConnected, WritesOneFrameOfTypeZeroAndReadsFramesOfAnyType) {
  ASSERT_TRUE(client->write("abc", 1000));
  int header[2] = {-1, -1};
  char* payload = nullptr;
  ASSERT_EQ(peer->receiveMessage(header, payload), 3);
  std::unique_ptr<char[]> owned(payload);
  EXPECT_EQ(header[0], 3);
  EXPECT_EQ(header[1], 0);
  EXPECT_EQ(std::string(payload, 3), "abc");

  int const typed[2] = {4, 77};
  ASSERT_EQ(peer->sendMessage(typed, "data"), 4);
  std::string message;
  EXPECT_TRUE(client->read(message, 1000));
  EXPECT_EQ(message, "data");
  int type = 0;
  ASSERT_EQ(peer->sendMessage(typed, "more"), 4);
  EXPECT_TRUE(client->rawRead(type, message, 1000));
  EXPECT_EQ(type, 77);
  EXPECT_EQ(message, "more");
  // The buffer form reports the frame's type and length too.
  int const typedFive[2] = {5, 78};
  ASSERT_EQ(peer->sendMessage(typedFive, "bytes"), 5);
  int length = 0;
  char* received = nullptr;
  EXPECT_TRUE(client->rawRead(type, length, received, 1000));
  std::unique_ptr<char[]> ownedReceived(received);
  EXPECT_EQ(type, 78);
  ASSERT_EQ(length, 5);
  EXPECT_EQ(std::string(received, 5), "bytes");
}

TEST_F(AsioTcpConnected, AFrameCutShortByTheSendTimeOutIsAFailedWrite) {
  // The peer reads nothing: the header goes out, the payload fills the
  // socket buffers and the rest waits past the time-out.
  Ox::PrintCapture capture;
  EXPECT_FALSE(client->write(std::string(64 << 20, 'x'), 200));
  EXPECT_FALSE(client->isConnected());
}

TEST(AsioTcp, MessagesCrossBothWaysThroughEveryFilterList) {
  std::mt19937 random(7);
  std::string large(200000, '\0');
  for (char& c : large) c = char(random() % 7);  // compressible, with zero bytes
  std::vector<std::string> const messages = {"", "abc", std::string("\0\0zero\0", 7), large};
  struct Case {
    char const* name;
    Ox::OxFilters list;
  } const cases[] = {{"no filters", Ox::OxFilters()}, {"bzip2 then base64", bzip2Base64()}, {"zlib", zlib()}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectedPair pair;
    pair.setFilters(c.list);
    for (auto const& sent : messages) {
      SCOPED_TRACE(sent.size());
      std::string got = "stale";
      ASSERT_TRUE(pair.client.write(sent, Patient));
      ASSERT_TRUE(pair.server.read(got, Patient));
      EXPECT_EQ(got, sent);
      ASSERT_TRUE(pair.server.write(sent, Patient));
      ASSERT_TRUE(pair.client.read(got, Patient));
      EXPECT_EQ(got, sent);
    }
    EXPECT_EQ(pair.client.in_avail(), 0);
  }
}

TEST(AsioTcp, WarmRoundTripsAllocateNothingOnEitherEnd) {
  if (!OxAllocationCount::counts()) GTEST_SKIP() << "this build cannot count allocations";
  std::string sent;
  for (int i = 0; sent.size() < 1024; ++i)
    sent += "<v i=\"" + std::to_string(i) + "\">" + std::to_string(i * 7) + "</v>\n";
  struct Case {
    char const* name;
    Ox::OxFilters list;
  } const cases[] = {{"no filters", Ox::OxFilters()}, {"bzip2 then base64", bzip2Base64()}, {"zlib", zlib()}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectedPair pair;
    pair.setFilters(c.list);
    std::size_t echoAllocations = 0;
    std::thread echo([&] {
      std::string m;
      // The first round trips size the buffers.
      for (int i = 0; i < 2; ++i) ASSERT_TRUE(pair.server.read(m, Patient) && pair.server.write(m, Patient));
      for (;;) {
        OxAllocationCount const count;
        // The last read fails when the client has gone; it does not count.
        if (!pair.server.read(m, Patient) || !pair.server.write(m, Patient)) break;
        echoAllocations += count.count();
      }
    });
    Ox::PrintCapture quiet;  // the echo's last read fails
    std::string back;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(pair.client.write(sent, Patient) && pair.client.read(back, Patient));
    std::size_t clientAllocations = 0;
    {
      OxAllocationCount const count;
      for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(pair.client.write(sent, Patient));
        ASSERT_TRUE(pair.client.read(back, Patient));
      }
      clientAllocations = count.count();
    }
    EXPECT_EQ(back, sent);
    pair.client.disconnect(0);
    echo.join();
    EXPECT_EQ(clientAllocations, 0u);
    EXPECT_EQ(echoAllocations, 0u);
  }
}

TEST(AsioTcp, HostilePeersLeaveTheTransportClosedAndReconnectable) {
  struct Case {
    char const* name;
    std::string bytes;
    char const* transportLines;  ///< what the transport says, after the socket's line
  } const cases[] = {
      {"100 announced, 60 delivered", word(100) + word(0) + std::string(60, 'x'),
       "rawRead: expected 100 bytes but got 60\nrawRead failed\n"},
      {"negative length", word(0xfffffff0u) + word(0), "rawRead failed\n"},
      {"length above the cap", word(1001) + word(0), "rawRead failed\n"},
      {"huge length", word(0x7fffffffu) + word(0), "rawRead failed\n"},
      {"closed mid-header", word(5) + "\1", "rawRead failed\n"},
      {"closed before a frame", "", "rawRead failed\n"},
  };
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true);
  server.setMaxMessageLength(1000);
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<RawPeer> peer;
    acceptPeer(server, peer, port);
    peer->send(c.bytes);
    peer->closeNow();
    Ox::PrintCapture capture;
    std::string message = "stale";
    EXPECT_FALSE(server.read(message, 2000));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(endsWith(capture.text(), c.transportLines)) << capture.text();
    EXPECT_FALSE(server.isConnected()) << "no later read may take payload bytes for a header";
    EXPECT_FALSE(server.write("x", 100));

    acceptPeer(server, peer, port);
    peer->send(frame("fine"));
    EXPECT_TRUE(server.read(message, 2000));
    EXPECT_EQ(message, "fine");
    EXPECT_TRUE(server.disconnect(0));
  }
}

TEST(AsioTcp, AReceiveTimeOutKeepsTheConnection) {
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true);
  std::unique_ptr<RawPeer> peer;
  acceptPeer(server, peer, port);
  std::string message;
  EXPECT_FALSE(server.read(message, 50));
  EXPECT_TRUE(server.isConnected());
  peer->send(frame("late"));
  EXPECT_TRUE(server.read(message, 2000));
  EXPECT_EQ(message, "late");
}

TEST(AsioTcp, ACompressedBombIsRefusedAtTheOutputCap) {
  std::string bomb;
  Ox::OxFilterStream compressor;
  ASSERT_TRUE(compressor.filterInput(zlib(), std::string(8 << 20, '\0'), bomb));
  ASSERT_LT(bomb.size(), 64u << 10);
  std::size_t const previous = Ox::OxFilterStream::defaultMaxOutputSize();
  Ox::OxFilterStream::setDefaultMaxOutputSize(1 << 20);
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true);
  Ox::OxFilterStream::setDefaultMaxOutputSize(previous);
  server.setReadFilters(zlib().invert());
  std::unique_ptr<RawPeer> peer;
  acceptPeer(server, peer, port);
  peer->send(frame(bomb));
  Ox::PrintCapture capture;
  std::string message = "kept";
  EXPECT_FALSE(server.read(message, 2000));
  EXPECT_EQ(message, "kept");
  EXPECT_TRUE(endsWith(capture.text(), "applyReadFilters failed\n")) << capture.text();
  EXPECT_TRUE(server.isConnected()) << "the frame itself was whole";
  std::string small;
  ASSERT_TRUE(compressor.filterInput(zlib(), "small", small));
  peer->send(frame(small));
  EXPECT_TRUE(server.read(message, 2000));
  EXPECT_EQ(message, "small");
}

TEST(AsioTcp, FramesFromTwoWritingThreadsNeverInterleave) {
  ConnectedPair pair;
  int const perThread = 100;
  auto writer = [&](char mark) {
    for (int i = 0; i < perThread; ++i) EXPECT_TRUE(pair.client.write(std::string(5000 + i, mark), Patient));
  };
  std::thread first(writer, 'a'), second(writer, 'b');
  int whole = 0;
  for (int i = 0; i < 2 * perThread; ++i) {
    std::string message;
    ASSERT_TRUE(pair.server.read(message, Patient));
    whole += message.find_first_not_of(message[0]) == std::string::npos;
  }
  first.join();
  second.join();
  EXPECT_EQ(whole, 2 * perThread);
}
