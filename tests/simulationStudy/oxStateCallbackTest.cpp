/*
 * Exercises a publisher of simulation states from outside: subscribing fills in an identifier,
 * publishing calls the connected functions, and unsubscribing takes the identifier back. Several
 * tests connect recorders that append a subscriber number and the published time to one log, then
 * compare the whole log, so wrong order, missing calls and repeated calls all show up in a single
 * check. The last two tests work from several threads, where the interleaving varies, so they
 * check identifiers, counts and lower bounds instead of an exact log.
 */
#include "simulationStudy/callback/oxStateCallback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Records which subscriber saw which published time.
struct CallLog {
  std::vector<std::pair<int, double>> calls;
  // The returned function keeps a pointer to this log, so the log must stay alive and in place for
  // as long as a publication can reach it.
  OxStateCallback::Subscriber recorder(int who) {
    return [this, who](OxIndexManipulatorsSytemState const& s) { calls.emplace_back(who, s.systemState.time()); };
  }
};

OxIndexManipulatorsSytemState stateAt(double t) {
  OxIndexManipulatorsSytemState s;
  s.systemState.setTime(t);
  return s;
}

}  // namespace

TEST(OxStateCallback, SubscribersGetConsecutiveIdentifiersAndAreCalledInSubscriptionOrder) {
  OxStateCallback publisher;
  CallLog log;
  unsigned int first = 0, second = 0, third = 0;
  ASSERT_TRUE(publisher.subscribe(first, log.recorder(1)));
  ASSERT_TRUE(publisher.subscribe(second, log.recorder(2)));
  ASSERT_TRUE(publisher.subscribe(third, log.recorder(3)));
  // The exact step of one holds because nothing else subscribes in between; identifiers are
  // distinct across publishers, so a subscription elsewhere could open a gap.
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(third, second + 1);
  EXPECT_EQ(publisher.numSubscribers(), 3u);

  ASSERT_TRUE(publisher.publish(stateAt(0.5)));
  std::vector<std::pair<int, double>> const expected = {{1, 0.5}, {2, 0.5}, {3, 0.5}};
  EXPECT_EQ(log.calls, expected);
}

TEST(OxStateCallback, IdentifiersAreNotSharedBetweenPublishers) {
  OxStateCallback a, b;
  unsigned int idA = 0, idB = 0, idA2 = 0;
  a.subscribe(idA, [](OxIndexManipulatorsSytemState const&) {});
  b.subscribe(idB, [](OxIndexManipulatorsSytemState const&) {});
  a.subscribe(idA2, [](OxIndexManipulatorsSytemState const&) {});
  EXPECT_NE(idA, idB);
  EXPECT_NE(idA2, idB);
  // Another publisher issued idB between the two subscriptions on a, so this shows the numbering
  // rising across publishers and not separately within each.
  EXPECT_GT(idA2, idB);
}

TEST(OxStateCallback, UnsubscribeDisconnectsAndLowersTheCountOnlyForItsOwnSubscription) {
  OxStateCallback publisher, other;
  CallLog log;
  unsigned int first = 0, second = 0, foreign = 0;
  publisher.subscribe(first, log.recorder(1));
  publisher.subscribe(second, log.recorder(2));
  // Recorder 9 is connected to the other publisher only, so a call that strayed there would stand
  // out in the shared log.
  other.subscribe(foreign, log.recorder(9));

  EXPECT_TRUE(publisher.unsubscribe(first));
  EXPECT_EQ(publisher.numSubscribers(), 1u);
  // Given twice, or an identifier of another publisher: nothing is connected
  // under it, so the count must keep matching the connected functions.
  EXPECT_TRUE(publisher.unsubscribe(first));
  EXPECT_TRUE(publisher.unsubscribe(foreign));
  EXPECT_EQ(publisher.numSubscribers(), 1u);
  EXPECT_EQ(other.numSubscribers(), 1u);

  publisher.publish(stateAt(1.0));
  std::vector<std::pair<int, double>> const expected = {{2, 1.0}};
  EXPECT_EQ(log.calls, expected);
}

TEST(OxStateCallback, PublishWithoutSubscribersCallsNothing) {
  OxStateCallback publisher;
  EXPECT_EQ(publisher.numSubscribers(), 0u);
  EXPECT_TRUE(publisher.publish(stateAt(0.0)));
}

TEST(OxStateCallback, ThrowingSubscriberFailsThePublicationAndLeavesThePublisherUsable) {
  OxStateCallback publisher;
  CallLog log;
  unsigned int before = 0, thrower = 0, after = 0;
  publisher.subscribe(before, log.recorder(1));
  publisher.subscribe(thrower, [](OxIndexManipulatorsSytemState const&) { throw std::runtime_error("bad"); });
  publisher.subscribe(after, log.recorder(3));

  // Publication stops at the subscriber that throws: recorder 1 has already run, recorder 3 is not
  // reached, and the exception becomes a false result.
  EXPECT_FALSE(publisher.publish(stateAt(0.1)));
  std::vector<std::pair<int, double>> expected = {{1, 0.1}};
  EXPECT_EQ(log.calls, expected);

  // The lock was released: the publisher takes new work.
  ASSERT_TRUE(publisher.unsubscribe(thrower));
  EXPECT_TRUE(publisher.publish(stateAt(0.2)));
  // The log is never cleared, so the entry from the failed publication stays in front of the two
  // new ones.
  expected = {{1, 0.1}, {1, 0.2}, {3, 0.2}};
  EXPECT_EQ(log.calls, expected);
}

TEST(OxStateCallbackThreads, ConcurrentSubscriptionsOnManyPublishersGetDistinctIdentifiers) {
  constexpr int threads = 8;
  constexpr int perThread = 200;
  // Each worker touches only the publisher and identifier list at its own index, so the test needs
  // no lock; what the threads contend for is the source of identifiers.
  std::vector<OxStateCallback> publishers(threads);
  std::vector<std::vector<unsigned int>> ids(threads);
  std::vector<std::thread> workers;
  for (int w = 0; w < threads; ++w) {
    workers.emplace_back([&, w] {
      for (int k = 0; k < perThread; ++k) {
        unsigned int id = 0;
        publishers[w].subscribe(id, [](OxIndexManipulatorsSytemState const&) {});
        ids[w].push_back(id);
        publishers[w].publish(stateAt(k));
      }
    });
  }
  for (auto& worker : workers) worker.join();

  std::vector<unsigned int> all;
  for (auto const& list : ids) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  // After sorting the 8 * 200 = 1600 identifiers, equal ones would be neighbours, so finding no
  // adjacent pair proves them distinct.
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  for (auto const& p : publishers) EXPECT_EQ(p.numSubscribers(), unsigned(perThread));
}

TEST(OxStateCallbackThreads, SubscribingFromAnotherThreadWhilePublishing) {
  OxStateCallback publisher;
  std::atomic<int> calls{0};
  unsigned int id = 0;
  publisher.subscribe(id, [&](OxIndexManipulatorsSytemState const&) { ++calls; });
  std::thread subscriber([&] {
    for (int k = 0; k < 100; ++k) {
      unsigned int extra = 0;
      publisher.subscribe(extra, [&](OxIndexManipulatorsSytemState const&) { ++calls; });
      publisher.unsubscribe(extra);
    }
  });
  for (int k = 0; k < 100; ++k) EXPECT_TRUE(publisher.publish(stateAt(k)));
  subscriber.join();
  // The first subscriber is connected throughout and gives 100 calls; an extra one adds calls only
  // when a publication falls between its subscribe and unsubscribe, so only a lower bound is
  // certain.
  EXPECT_GE(calls.load(), 100);
  EXPECT_EQ(publisher.numSubscribers(), 1u);
}
