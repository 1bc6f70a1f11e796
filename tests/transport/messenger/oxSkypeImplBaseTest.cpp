// The session base over a client in memory: what a second init does with
// the event thread of the first.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "tests/support/oxNoNewThreads.h"
#include "transport/messenger/oxSkypeImplBase.h"

namespace {

using OxComm::Transports::SkypeImplBase;

/// A client that is reached (`reachable`) and answers (`answering`) as the
/// test says: the handshake's commands get their replies, every other
/// command is echoed. `loops` counts the event loops running; `detachFails`
/// keeps the client attached when it is told to detach.
class InMemorySession : public SkypeImplBase {
public:
  ~InMemorySession() override { deinit(1000); }

  bool sendToSkype(std::string const& command) override {
    if (command.empty() || !m_attached.get() || m_stop) return false;
    if (!answering) return true;
    if (command.rfind("#1 NAME ", 0) == 0)
      emitLine("#1 OK");
    else if (command == "#3 PING")
      emitLine("#3 PONG");
    else
      emitLine(command);
    return true;
  }
  bool Attach() override {
    if (!reachable) return false;
    m_attached = Ox::oxWatchedVar<bool>(true);
    return true;
  }
  bool Detach() override {
    if (detachFails) return false;
    m_attached = Ox::oxWatchedVar<bool>(false);
    return true;
  }
  bool ProcessEvents() override {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  void eventLoop() override {
    ++loops;
    SkypeImplBase::eventLoop();
    --loops;
  }
  bool findResponse(long long timeout, std::string const& expected) override {
    return m_responses.timedWaitForVal(expected, timeout);
  }

  /// Replies kept for the handshake and not yet taken by it.
  int storedReplies() const { return m_responses.in_avail(); }

  std::atomic<bool> reachable{false};
  std::atomic<bool> answering{false};
  std::atomic<int> loops{0};
  std::atomic<bool> detachFails{false};
};

struct Lines {
  void operator()(std::string const& line) {
    std::lock_guard<std::mutex> lock(*mutex);
    received->push_back(line);
  }
  bool has(std::string const& line) const {
    std::lock_guard<std::mutex> lock(*mutex);
    for (auto const& each : *received)
      if (each == line) return true;
    return false;
  }
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<std::string>> received = std::make_shared<std::vector<std::string>>();
};

/// Starts that only time out on a failure: a loaded machine under the
/// sanitizers may take seconds to start the event thread.
long long const Patient = 30000;

bool settlesAt(std::atomic<int> const& value, int wanted) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Patient);
  while (value != wanted && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return value == wanted;
}

}  // namespace

TEST(SkypeImplBase, ASecondInitEndsTheFirstsEventThreadAndStartsAfresh) {
  Ox::PrintCapture capture;  // the failed attach reports itself
  struct Case {
    char const* name;
    bool reachable;  // at the first init
    bool answering;
    int loopsAfterFirst;
  } const cases[] = {
      {"no client: the first attach failed", false, false, 0},
      {"a silent client: the first handshake timed out", true, false, 1},
      {"a session that runs", true, true, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    InMemorySession session;
    session.reachable = c.reachable;
    session.answering = c.answering;
    Lines first;
    // Only the silent client's handshake is meant to time out.
    EXPECT_EQ(session.init("app", c.answering ? Patient : 50, std::ref(first)), c.answering);
    ASSERT_TRUE(settlesAt(session.loops, c.loopsAfterFirst));

    session.reachable = true;
    session.answering = true;
    Lines second;
    EXPECT_TRUE(session.init("app", Patient, std::ref(second)));
    EXPECT_TRUE(settlesAt(session.loops, 1)) << session.loops << " event loops run";
    EXPECT_TRUE(session.sendToSkype("#7 PING"));
    EXPECT_TRUE(second.has("#7 PING"));
    EXPECT_FALSE(first.has("#7 PING")) << "the first callback went with the first session";

    EXPECT_TRUE(session.deinit(1000));
    EXPECT_TRUE(settlesAt(session.loops, 0)) << session.loops << " event loops run after deinit";
    EXPECT_FALSE(session.sendToSkype("#3 PING"));
  }
}

// Each start collects the client's replies once, whatever earlier starts
// failed: the start that succeeds after many failed ones takes each reply
// once, and no copies of them are left behind.
TEST(SkypeImplBase, FailedStartsAddNoCopiesOfTheReplies) {
  Ox::PrintCapture capture;
  InMemorySession session;
  session.reachable = true;
  Lines lines;
  for (int attempt = 0; attempt < 20; ++attempt) EXPECT_FALSE(session.init("app", 5, std::ref(lines)));
  session.answering = true;
  ASSERT_TRUE(session.init("app", Patient, std::ref(lines)));
  EXPECT_EQ(session.storedReplies(), 0);
  // Lines of the running session are the callback's alone.
  EXPECT_TRUE(session.sendToSkype("#7 PING"));
  EXPECT_TRUE(lines.has("#7 PING"));
  EXPECT_EQ(session.storedReplies(), 0);
}

TEST(SkypeImplBase, AnEventThreadThatCannotStartFailsTheInitAndALaterOneRuns) {
  InMemorySession session;
  session.reachable = true;
  session.answering = true;
  Lines lines;
  {
    OxNoNewThreads noThreads;
    Ox::PrintCapture capture;
    EXPECT_FALSE(session.init("app", 50, std::ref(lines)));
    EXPECT_EQ(capture.text(), "new failed for boost thread\n");
  }
  EXPECT_EQ(session.loops, 0);
  ASSERT_TRUE(session.init("app", Patient, std::ref(lines)));
  EXPECT_TRUE(settlesAt(session.loops, 1));
  EXPECT_TRUE(session.sendToSkype("#7 PING"));
  EXPECT_TRUE(lines.has("#7 PING"));
}

// The display connection that would not close is reported: a stop is not
// taken for done while the client is still attached.
TEST(SkypeImplBase, ADetachThatFailsFailsTheDeinit) {
  InMemorySession session;
  session.reachable = true;
  session.answering = true;
  Lines lines;
  ASSERT_TRUE(session.init("app", Patient, std::ref(lines)));
  session.detachFails = true;
  EXPECT_FALSE(session.deinit(1000));
  session.detachFails = false;
  EXPECT_TRUE(session.deinit(1000));
}
