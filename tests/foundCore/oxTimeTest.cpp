#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <regex>
#include <thread>

#include "foundCore/oxDeadline.h"
#include "foundCore/oxDeque.h"
#include "foundCore/oxElapsedTime.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "foundCore/oxTimeSource.h"
#include "foundCore/oxTimer.h"
#include "foundCore/oxTimerUtil.h"

// Only lower bounds are checked on measured times: a busy machine may make
// any interval longer, never shorter.
namespace {

TEST(ElapsedTime, RestartPauseReset) {
  OxElapsedTime clock;
  EXPECT_FALSE(clock.isRunning());
  EXPECT_EQ(clock.elapsedTime(), 0.0);
  clock.restart();
  EXPECT_TRUE(clock.isRunning());
  OxSLEEPMS(20);
  clock.pause();
  double const first = clock.elapsedTime();
  EXPECT_GE(first, 0.019);
  EXPECT_FALSE(clock.isRunning());
  OxSLEEPMS(5);
  EXPECT_EQ(clock.elapsedTime(), first);  // paused: no counting
  clock.restart();
  OxSLEEPMS(10);
  EXPECT_GE(clock.elapsedTime(), first + 0.009);  // continues from the paused total
  clock.reset();
  EXPECT_FALSE(clock.isRunning());
  EXPECT_EQ(clock.elapsedTime(), 0.0);
}

TEST(ElapsedTime, CopiesCompareEqual) {
  OxElapsedTime a;
  OxElapsedTime b;
  EXPECT_EQ(a, b);
  a.restart();
  OxElapsedTime const copy = a;
  EXPECT_EQ(copy, a);
  EXPECT_NE(a, b);
  a.pause();
  EXPECT_NE(a, copy);
}

TEST(Timer, RunsFromConstructionInWholeMilliseconds) {
  OxTimer timer;
  EXPECT_TRUE(timer.isRunning());
  OxSLEEPMS(15);
  double const seconds = timer.elapsedInSeconds();
  EXPECT_GE(seconds, 0.015);
  double const ms = seconds * 1000.0;
  EXPECT_NEAR(ms, std::round(ms), 1e-6);
  timer.stop();
  std::int64_t const stopped = timer.elapsedMicroseconds();
  EXPECT_GE(stopped, 15000);
  OxSLEEPMS(5);
  EXPECT_EQ(timer.elapsedMicroseconds(), stopped);
  timer.start();
  OxSLEEPMS(5);
  EXPECT_GE(timer.elapsedMicroseconds(), stopped + 5000);
  // From zero: no more than has passed since just before the restart (a
  // loaded machine may pause the test for longer than the time before).
  auto const beforeRestart = std::chrono::steady_clock::now();
  timer.restart();
  std::int64_t const sinceRestart = timer.elapsedMicroseconds();
  EXPECT_LE(sinceRestart, std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - beforeRestart)
                              .count());
}

TEST(Sleep, ZeroYieldsAndReturns) {
  OxTimer timer;
  OxSLEEPMS(0);
  OxSLEEPMS(3);
  EXPECT_GE(timer.elapsedMicroseconds(), 3000);
}

TEST(TimerUtil, NamedTimersAndReport) {
  OxTimerUtil timers;
  timers.createTimer("setup");
  timers.tic("step");
  OxSLEEPMS(2);
  EXPECT_TRUE(timers.toc("step"));
  timers.tic("step");
  EXPECT_TRUE(timers.toc("step"));
  EXPECT_EQ(timers.count("step"), 2u);
  EXPECT_GE(timers.seconds("step"), 0.002);
  EXPECT_EQ(timers.count("setup"), 0u);
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(timers.toc("setup"));
    EXPECT_EQ(capture.text(), "OxTimerUtil::toc(): timer \"setup\" is not running\n");
    EXPECT_EQ(capture.lastType(), 4);
  }
  Ox::PrintCapture capture;
  timers.report();
  EXPECT_TRUE(
      std::regex_match(capture.text(), std::regex("OxTimerUtil: setup: 0\\.000000 s in 0 intervals\n"
                                                  "OxTimerUtil: step: [0-9]+\\.[0-9]{6} s in 2 intervals\n")))
      << capture.text();
  EXPECT_EQ(capture.lastType(), 0);
}

TEST(Deque, FirstInFirstOut) {
  Ox::OxDeque queue;
  std::string text = "unchanged";
  EXPECT_FALSE(queue.getRec(text, 0));
  EXPECT_FALSE(queue.getRec(text, -5));
  EXPECT_EQ(text, "unchanged");
  queue.add("a");
  queue.add("b");
  EXPECT_EQ(queue.in_avail(), 2);
  EXPECT_TRUE(queue.getRec(text, 0));
  EXPECT_EQ(text, "a");
  EXPECT_TRUE(queue.getRec(text, 0));
  EXPECT_EQ(text, "b");
  EXPECT_EQ(queue.in_avail(), 0);
}

TEST(Deque, WaitsForEntriesFromAnotherThread) {
  Ox::OxDeque queue;
  std::thread producer([&queue] {
    OxSLEEPMS(20);
    queue.add("noise");
    queue.add("#5 PONG");
    queue.add("later");
  });
  EXPECT_TRUE(queue.timedWaitForVal("#5 PONG", 5000));
  producer.join();
  // Only the matched entry is taken.
  EXPECT_EQ(queue.in_avail(), 2);
  std::string text;
  EXPECT_TRUE(queue.getRec(text, 5000));
  EXPECT_EQ(text, "noise");
  EXPECT_FALSE(queue.timedWaitForVal("#5 PONG", 0));
  EXPECT_TRUE(queue.timedWaitForVal("later", 0));

  std::thread late([&queue] {
    OxSLEEPMS(10);
    queue.add("message");
  });
  EXPECT_TRUE(queue.getRec(text, 5000));
  EXPECT_EQ(text, "message");
  late.join();
}

// The longest time-outs wait for the entry rather than give up at once.
TEST(Deque, TheLongestTimeOutsWaitForTheEntry) {
  for (long long const timeout : {std::numeric_limits<long long>::max(), 1000000000000000LL}) {
    SCOPED_TRACE(timeout);
    Ox::OxDeque queue;
    std::thread producer([&queue] {
      OxSLEEPMS(20);
      queue.add("first");
      OxSLEEPMS(20);
      queue.add("second");
    });
    std::string text;
    EXPECT_TRUE(queue.getRec(text, timeout));
    EXPECT_EQ(text, "first");
    EXPECT_TRUE(queue.timedWaitForVal("second", timeout));
    producer.join();
  }
}

// A time-out of 0 or less has its deadline now or before; the most negative
// ones used to overflow the clock's count and land centuries ahead, so that
// a connect given one retried for ever where it should try once.
TEST(Deadline, NoTimeOutLandsPastTheClocksRange) {
  using Clock = std::chrono::steady_clock;
  long long const lowest = std::numeric_limits<long long>::min();
  for (long long const timeout : {0LL, -1LL, -9223372036855LL, lowest / 1000, lowest}) {
    SCOPED_TRACE(timeout);
    Clock::time_point const deadline = Ox::deadlineAfter(timeout);
    EXPECT_LE(deadline, Clock::now());
  }
  Clock::time_point const before = Clock::now();
  for (long long const timeout : {1000LL, 9223372036855LL, std::numeric_limits<long long>::max()}) {
    SCOPED_TRACE(timeout);
    EXPECT_GT(Ox::deadlineAfter(timeout), before);
  }
}

TEST(SleepRecord, RecordsInPlaceOfSleepingAndRestoresTheOuterRecord) {
  Ox::SleepRecord outer;
  OxSLEEPMS(3);
  {
    Ox::SleepRecord inner;
    OxElapsedTime clock;
    clock.restart();
    OxSLEEPMS(60000);
    OxSLEEPMS(0);
    EXPECT_LT(clock.elapsedTime(), 30.0);
    EXPECT_EQ(inner.calls(), (std::vector<unsigned int>{60000u, 0u}));
  }
  OxSLEEPMS(4);
  EXPECT_EQ(outer.calls(), (std::vector<unsigned int>{3u, 4u}));
}

// Records of different threads need not end in the reverse order of their
// making: the one that outlives an earlier one keeps recording, and after
// both the calls sleep again.
TEST(SleepRecord, RecordsEndingOutOfOrderLeaveTheLaterOneRecording) {
  auto first = std::make_unique<Ox::SleepRecord>();
  auto second = std::make_unique<Ox::SleepRecord>();
  first.reset();
  OxSLEEPMS(5);
  EXPECT_EQ(second->calls(), (std::vector<unsigned int>{5u}));
  {
    Ox::SleepRecord inner;
    second.reset();
    OxSLEEPMS(6);
    EXPECT_EQ(inner.calls(), (std::vector<unsigned int>{6u}));
  }
  OxSLEEPMS(0);
}

TEST(SleepRecord, RecordsCallsOfOtherThreads) {
  Ox::SleepRecord record;
  std::thread sleeper([] { OxSLEEPMS(7); });
  sleeper.join();
  EXPECT_EQ(record.calls(), (std::vector<unsigned int>{7u}));
}

}  // namespace

namespace {

// A source that the test moves by hand.
OxTimeSource::Clock::time_point g_testNow{};
OxTimeSource::Clock::time_point testNow() { return g_testNow; }

struct TestTimeSource {
  TestTimeSource() { OxTimeSource::set(&testNow); }
  ~TestTimeSource() { OxTimeSource::set(nullptr); }
};

TEST(TimeSource, DrivesElapsedTimeAndTimerExactly) {
  TestTimeSource source;
  OxElapsedTime clock;
  clock.restart();
  OxTimer timer;
  g_testNow += std::chrono::microseconds(1234567);
  EXPECT_EQ(clock.elapsedTime(), 1.234567);
  EXPECT_EQ(timer.elapsedMicroseconds(), 1234567);
  EXPECT_EQ(timer.elapsedInSeconds(), 1.234);
  clock.pause();
  g_testNow += std::chrono::seconds(5);
  EXPECT_EQ(clock.elapsedTime(), 1.234567);
}

TEST(TimeSource, NullRestoresTheSteadyClock) {
  {
    TestTimeSource source;
    EXPECT_EQ(OxTimeSource::now(), g_testNow);
  }
  auto const before = std::chrono::steady_clock::now();
  EXPECT_GE(OxTimeSource::now(), before);
}

}  // namespace
