// Copies of one image on several threads: the share counter is atomic, so
// each thread's copies un-share and let go without losing or freeing the
// bytes the others still hold.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "sensCore/image/oxImage.h"

TEST(OxSensorDataThreads, CopiesOnThreadsUnshareAndLetGoIndependently) {
  OxImage const source = OxImage::testObject2();
  unsigned int const threads = 8;
  std::vector<int> failures(threads, 0);
  std::vector<std::thread> workers;
  for (unsigned int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        OxImage kept = source;
        OxImage changed = kept;
        changed.setMultibyteValue(1, 1, 0, static_cast<unsigned char>(t + 100));
        changed.multibytePointer()[0] = static_cast<unsigned char>(t + 1);
        if (changed.multibyteValue(1, 1, 0) != t + 100 || changed.multibyteValue(0, 0, 0) != t + 1 ||
            kept.multibyteValue(0, 0, 0) != 0 || !(kept == source))
          ++failures[t];
      }
    });
  for (std::thread& worker : workers) worker.join();
  for (unsigned int t = 0; t < threads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
  EXPECT_TRUE(source == OxImage::testObject2());
}
