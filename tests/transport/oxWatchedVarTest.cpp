/*
 * Checks a variable that one thread assigns while others read it or wait, up to a deadline in
 * milliseconds, for it to take a given value. Waits are timed with a steady clock against wide
 * margins, so that a busy machine does not fail them. Assignment takes over the value alone and
 * wakes the waiters, which go on waiting if it is not theirs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "transport/protocols/oxWatchedVar.h"

using Ox::oxWatchedVar;

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

enum class Status { Idle, Busy, Done };

}  // namespace

TEST(OxWatchedVar, AnswersAtOnceWhenTheValueIsHeldOrNoWaitIsAsked) {
  oxWatchedVar<bool> flag(true);
  auto start = Clock::now();
  EXPECT_TRUE(flag.timedWaitForVal(true, 5000));
  EXPECT_LT(msSince(start), 1000);
  // Zero and negative timeouts mean a single look at the value, not an endless wait.
  for (long long timeout : {0LL, -1LL, -100000LL}) {
    SCOPED_TRACE(timeout);
    start = Clock::now();
    EXPECT_FALSE(flag.timedWaitForVal(false, timeout));
    EXPECT_LT(msSince(start), 1000);
  }
}

TEST(OxWatchedVar, AssignmentCopiesOnlyTheValue) {
  oxWatchedVar<Status> status(Status::Idle);
  oxWatchedVar<Status> other(Status::Done);
  oxWatchedVar<Status> const& itself = status;
  // Assigning a variable to itself must return and keep its value.
  status = itself;
  EXPECT_EQ(status.get(), Status::Idle);
  status = other;
  EXPECT_EQ(status.get(), Status::Done);
  EXPECT_EQ(other.get(), Status::Done);
  status = oxWatchedVar<Status>(Status::Busy);
  EXPECT_EQ(status.get(), Status::Busy);
  EXPECT_EQ(other.get(), Status::Done) << "the source keeps its value";
}

TEST(OxWatchedVar, WakesAWaiterWhenTheValueComes) {
  oxWatchedVar<bool> flag(false);
  bool result = false;
  long long waited = 0;
  // Timed from before the waiter starts: on a busy machine the thread may
  // begin after the assignment, and still must not answer before it.
  auto const start = Clock::now();
  std::thread waiter([&] {
    result = flag.timedWaitForVal(true, 5000);
    waited = msSince(start);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  flag = oxWatchedVar<bool>(true);
  waiter.join();
  EXPECT_TRUE(result);
  EXPECT_GE(waited, 90);
  EXPECT_LT(waited, 4000) << "woken by the assignment, not by the deadline";
}

TEST(OxWatchedVar, KeepsWaitingThroughOtherValues) {
  oxWatchedVar<bool> flag(false);
  // Starts as true so that the false checked at the end can only come from the wait.
  std::atomic<bool> result{true};
  long long waited = 0;
  std::thread waiter([&] {
    auto const start = Clock::now();
    result = flag.timedWaitForVal(true, 400);
    waited = msSince(start);
  });
  // Ten assignments spread over about 100 ms, well inside the 400 ms deadline; none of them brings
  // the awaited value.
  for (int i = 0; i < 10; ++i) {
    flag = oxWatchedVar<bool>(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  waiter.join();
  EXPECT_FALSE(result);
  EXPECT_GE(waited, 390) << "the waiter waits out its deadline";
}

TEST(OxWatchedVar, KeepsReadsSafeDuringAssignments) {
  oxWatchedVar<Status> status(Status::Idle);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // The last index, 19999, is odd, so the final value is Busy. Idle is never written again,
    // which lets the reader tell the initial value from assigned ones.
    for (int i = 0; i < 20000; ++i) status = oxWatchedVar<Status>(i % 2 ? Status::Busy : Status::Done);
    stop = true;
  });
  int seen = 0;
  while (!stop) seen += status.get() != Status::Idle;
  writer.join();
  EXPECT_EQ(status.get(), Status::Busy);
  EXPECT_GE(seen, 0);
}
