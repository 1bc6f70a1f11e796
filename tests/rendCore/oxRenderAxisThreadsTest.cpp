/*
 * Eight threads fetch the shared axis node at once while thread 0 also rescales it midway; after
 * the joins, each thread's first pointer is compared with one fetched on the main thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "rendCore/scene/oxRenderAxis.h"

// Threads that build scenes at once all get the one shared triad.
TEST(OxRenderAxisThreads, AllThreadsShareOneTriad) {
  int const threadCount = 8;
  std::vector<osg::Node*> seen(threadCount, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t)
    threads.emplace_back([&seen, t] {
      for (int k = 0; k < 50; ++k) {
        osg::ref_ptr<osg::Node> const axis = OxRenderAxis::linkAxis(false);
        // Each thread writes its own element, so the vector needs no lock.
        if (k == 0) seen[t] = axis.get();
        if (t == 0 && k == 25) OxRenderAxis::scaleAxis(0.5);
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < threadCount; ++t) EXPECT_EQ(seen[t], OxRenderAxis::linkAxis(false).get());
  OxRenderAxis::scaleAxis(0.2f);
}
