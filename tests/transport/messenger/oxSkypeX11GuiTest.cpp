// The messenger session and transport against the fake messenger client on
// the private Xvfb display.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "tests/support/oxXvfbServer.h"
#include "tests/transport/messenger/oxFakeMessengerProcess.h"
#include "transport/messenger/oxSkype.h"
#include "transport/messenger/oxSkypeFactory.h"
#include "transport/messenger/oxSkypeX11Impl.h"

using OxComm::Transports::Skype;
using OxComm::Transports::SkypeX11Impl;

namespace {

constexpr long long Timeout = 5000;
/// Waits for what the client process does that only bound a failure: a
/// loaded machine under the sanitizers may take seconds.
constexpr std::chrono::seconds Patient{30};

/// Every line a session delivers.
struct Lines {
  std::mutex mutex;
  std::vector<std::string> lines;
  void operator()(std::string const& line) {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(line);
  }
  bool has(std::string const& line) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& l : lines)
      if (l == line) return true;
    return false;
  }
};

/// A session that pings after `intervalUs` of silence instead of 180 s.
class QuickPingSession : public SkypeX11Impl {
public:
  explicit QuickPingSession(long long intervalUs) { m_keepAliveInterval = intervalUs; }
};

/// The process's open file descriptors: a display connection is one.
std::size_t openDescriptors() {
  std::size_t count = 0;
  for (auto const& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

std::string patterned(std::size_t size) {
  std::string text(size, ' ');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('!' + (i * 7 + i / 251) % 90);
  return text;
}

}  // namespace

TEST(SkypeX11Gui, WithoutAClientOrDisplayInitFailsAfterItsTimeout) {
  struct Case {
    char const* name;
    bool display;
    long long timeout;
  } const cases[] = {{"no client", true, 3000}, {"DISPLAY unset", false, 1000}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    if (!c.display) unsetenv("DISPLAY");
    Ox::PrintCapture capture;
    std::size_t const descriptors = openDescriptors();
    std::unique_ptr<OxComm::Transports::SkypeImplBase> session(OxComm::Transports::SkypeFactory::create());
    auto const start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session->init("app", c.timeout, [](std::string const&) {}));
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, c.timeout / 1000.0 - 0.2);
    EXPECT_LT(seconds, c.timeout / 1000.0 + 5);
    session->deinit(1000);
    EXPECT_EQ(openDescriptors(), descriptors) << "the display of a failed attach is closed";
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_NE(capture.text().find("Failed to attach to local skype client\n"), std::string::npos);
    EXPECT_FALSE(session->sendToSkype("#3 PING"));
  }
}

TEST(SkypeX11Gui, TheLongestTimeoutWaitsForALateClientAndALateReply) {
  // Should the attach give up at once, init would wait for years: the thread
  // and the session are then left to the process's end. The handshake's
  // pong comes later than one poll of the replies.
  auto* const session = new SkypeX11Impl;
  auto const done = std::make_shared<std::promise<bool>>();
  std::future<bool> result = done->get_future();
  std::thread([session, done] {
    done->set_value(session->init("app", LLONG_MAX, [](std::string const&) {}));
  }).detach();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start({"--late-pongs", "300"}));
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the attach gave up";
  EXPECT_TRUE(result.get());
  EXPECT_TRUE(session->deinit(1000));
  delete session;
}

TEST(SkypeX11Gui, TheSessionHandshakesAndPingsWithoutBlockingReception) {
  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start());
  QuickPingSession session(200000);
  Lines lines;
  ASSERT_TRUE(session.init("app", Timeout, std::ref(lines)));
  // The pong is delivered as soon as it comes, not after a whole time-out.
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!lines.has("#5 PONG") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(lines.has("#5 PONG"));
  std::string const long_(45, 'z');
  EXPECT_TRUE(session.sendToSkype("#9 " + long_));
  EXPECT_TRUE(session.deinit(1000));
  EXPECT_FALSE(session.sendToSkype("#3 PING"));
}

TEST(SkypeX11Gui, ASessionStoppedAndInitialisedAgainWorksAsAtFirst) {
  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start());
  SkypeX11Impl session;
  Lines first;
  ASSERT_TRUE(session.init("app", Timeout, std::ref(first)));
  ASSERT_TRUE(session.deinit(1000));
  EXPECT_FALSE(session.sendToSkype("#3 PING"));

  Lines second;
  ASSERT_TRUE(session.init("app", Timeout, std::ref(second)));
  EXPECT_TRUE(session.sendToSkype("#7 PING"));
  auto const deadline = std::chrono::steady_clock::now() + Patient;
  while (!second.has("#7 PONG") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(second.has("#7 PONG"));
  EXPECT_FALSE(first.has("#7 PONG")) << "the first callback went with the first deinit";
  EXPECT_TRUE(session.deinit(1000));
  EXPECT_FALSE(session.sendToSkype("#3 PING"));
}

// A line the client had begun when the session stopped is not taken as the
// start of the first line of the next start.
TEST(SkypeX11Gui, ALineCutShortByAStopIsNotJoinedToTheNextStart) {
  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start({"--cut-after-pong"}));
  SkypeX11Impl session;
  Lines first;
  ASSERT_TRUE(session.init("app", Timeout, std::ref(first)));
  // The event thread takes the piece after the handshake's last reply.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(session.deinit(1000));
  Lines second;
  EXPECT_TRUE(session.init("app", Timeout, std::ref(second)));
  EXPECT_TRUE(session.deinit(1000));
}

TEST(SkypeX11Gui, MessagesAndDatagramsLoopBack) {
  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start());
  Skype transport("bob", "app");
  ASSERT_TRUE(transport.connect(Timeout));
  EXPECT_EQ(transport.streamName(), "bob:1");
  for (std::size_t size : {std::size_t(1), std::size_t(65000), std::size_t(130001), std::size_t(1) << 20}) {
    SCOPED_TRACE(size);
    std::string const message = patterned(size);
    ASSERT_TRUE(transport.write(message, Timeout));
    std::string got;
    ASSERT_TRUE(transport.read(got, Timeout));
    EXPECT_EQ(got, message);
  }
  std::mutex mutex;
  std::vector<std::string> datagrams;
  transport.subscribe([&](std::string const& d) {
    std::lock_guard<std::mutex> lock(mutex);
    datagrams.push_back(d);
  });
  ASSERT_TRUE(transport.datagram("ping 1", Timeout));
  auto const deadline = std::chrono::steady_clock::now() + Patient;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (!datagrams.empty() || std::chrono::steady_clock::now() > deadline) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  {
    // Not held across disconnect, which waits for the thread that calls the subscriber.
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(datagrams, (std::vector<std::string>{"ping 1"}));
  }
  EXPECT_TRUE(transport.disconnect(Timeout));
  EXPECT_FALSE(transport.isConnected());
}

TEST(SkypeX11Gui, TwoTransportsTalkThroughOneClient) {
  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start());
  Skype toBob("bob", "app");
  Skype toAlice("alice", "app");
  ASSERT_TRUE(toBob.connect(Timeout));
  ASSERT_TRUE(toAlice.connect(Timeout));
  std::string const message = patterned(std::size_t(1) << 20);
  ASSERT_TRUE(toBob.write(message, Timeout));
  std::string got;
  ASSERT_TRUE(toAlice.read(got, Timeout));
  EXPECT_EQ(got, message);
  std::atomic<int> count{0};
  std::atomic<bool> intact{true};
  std::string const data = patterned(1000);
  toBob.subscribe([&](std::string const& d) {
    if (d != data) intact = false;
    ++count;
  });
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(toAlice.datagram(data, Timeout));
  auto const deadline = std::chrono::steady_clock::now() + Patient;
  while (count < 100 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(count.load(), 100);
  EXPECT_TRUE(intact);
}

TEST(SkypeX11Gui, FaultsOfTheClientLeaveTheTransportUsable) {
  struct Case {
    char const* name;
    std::vector<std::string> options;
    int lost;  // messages lost to the fault
  } const cases[] = {{"dropped write reply", {"--drop-write-replies", "1"}, 1},
                     {"foreign users", {"--foreign"}, 0},
                     {"lying count", {"--lie"}, 2}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxFakeMessengerProcess fake;
    ASSERT_TRUE(fake.start(c.options));
    Skype transport("bob", "app");
    ASSERT_TRUE(transport.connect(Timeout));
    EXPECT_EQ(transport.streamName(), "bob:1");
    // A reply the client drops fails its write at this time-out, and the
    // reads end at a silence this long; a loaded machine may be slow to
    // answer within either.
    long long const answered = 3000;
    int written = 0;
    for (int i = 0; i < 4; ++i) written += transport.write("message " + std::to_string(i), answered) ? 1 : 0;
    EXPECT_EQ(written, c.name == std::string("dropped write reply") ? 3 : 4);
    std::vector<std::string> got;
    std::string m;
    while (transport.read(m, answered)) got.push_back(m);
    EXPECT_EQ(static_cast<int>(got.size()), 4 - c.lost);
    if (!got.empty()) {
      EXPECT_EQ(got.back(), "message 3");
    }
  }
}

// The server goes away under an attached session: its sends fail with a
// message, and the process goes on to stop the session.
TEST(SkypeX11Gui, ALostDisplayFailsTheSessionWithoutEndingTheProcess) {
  std::string const display = std::getenv("DISPLAY");
  SkypeX11Impl session;
  Lines lines;
  {
    OxXvfbServer server;
    ASSERT_TRUE(server.start()) << server.error();
    OxFakeMessengerProcess fake;
    bool const started = fake.start();
    bool const ready = started && session.init("app", Timeout, std::ref(lines));
    setenv("DISPLAY", display.c_str(), 1);
    ASSERT_TRUE(ready);
    server.stop();
  }
  Ox::PrintCapture capture;
  EXPECT_FALSE(session.sendToSkype("#3 PING"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(session.deinit(1000));
  std::string const text = capture.text();
  EXPECT_NE(text.find("SkypeX11Impl::sendToSkype: the connection to the X display is lost\n"),
            std::string::npos)
      << text;
}

// Names of the client's messages are the server's own: a session whose
// display was lost starts again on the display it finds next, as at first.
TEST(SkypeX11Gui, ASessionWhoseDisplayWasLostStartsAgainOnAnotherDisplay) {
  std::string const display = std::getenv("DISPLAY");
  SkypeX11Impl session;
  Lines first;
  {
    OxXvfbServer server;
    ASSERT_TRUE(server.start()) << server.error();
    // Atoms made first on this server give the client's names other
    // numbers here than on the next display.
    Display* const other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    for (int k = 0; k < 200; ++k) XInternAtom(other, ("OX_TEST_ATOM_" + std::to_string(k)).c_str(), False);
    XCloseDisplay(other);
    OxFakeMessengerProcess fake;
    bool const started = fake.start();
    bool const ready = started && session.init("app", Timeout, std::ref(first));
    setenv("DISPLAY", display.c_str(), 1);
    ASSERT_TRUE(ready);
    server.stop();
  }
  Ox::PrintCapture capture;
  EXPECT_FALSE(session.sendToSkype("#3 PING"));
  EXPECT_TRUE(session.deinit(1000));

  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start());
  Lines second;
  ASSERT_TRUE(session.init("app", Timeout, std::ref(second))) << capture.text();
  EXPECT_TRUE(session.sendToSkype("#7 PING"));
  auto const deadline = std::chrono::steady_clock::now() + Patient;
  while (!second.has("#7 PONG") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(second.has("#7 PONG"));
  EXPECT_TRUE(session.deinit(1000));
}

// A process with more descriptors open than a select set holds: the session
// waits on its display connection past that count, and lines still come.
TEST(SkypeX11Gui, ASessionWorksOnDescriptorsBeyondTheSelectLimit) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  rlimit const before = limit;
  rlim_t const wanted = FD_SETSIZE + 256;
  if (limit.rlim_cur < wanted && (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted)) {
    limit.rlim_cur = wanted;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur < wanted) GTEST_SKIP() << "a process may open only " << limit.rlim_cur << " files";
  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start());
  std::vector<int> filler;
  while (filler.size() < FD_SETSIZE) {
    int const fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) break;
    filler.push_back(fd);
  }
  ASSERT_EQ(filler.size(), std::size_t(FD_SETSIZE)) << "the descriptor limit is too low for this test";
  {
    SkypeX11Impl session;
    Lines lines;
    ASSERT_TRUE(session.init("app", Timeout, std::ref(lines)));
    EXPECT_TRUE(session.sendToSkype("#7 PING"));
    auto const deadline = std::chrono::steady_clock::now() + Patient;
    while (!lines.has("#7 PONG") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(lines.has("#7 PONG"));
    EXPECT_TRUE(session.deinit(1000));
  }
  for (int fd : filler) ::close(fd);
  setrlimit(RLIMIT_NOFILE, &before);
}
