/*
 * Six threads fill their own rows of holders from two files, and after the join the main thread
 * checks that the holders of each file share one texture.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "rendCore/scene/oxSGTexture.h"
#include "tests/rendCore/oxRendCoreTestImages.h"

// Holders on several threads load two files at once: each file becomes one
// texture that all its holders share.
TEST(OxSGTextureThreads, ConcurrentLoadsShareOneTexturePerFile) {
  OxTestImageFolder folder;
  std::string const files[2] = {folder.writeImage("even.bmp", 4, 4), folder.writeImage("odd.bmp", 8, 8)};
  ASSERT_FALSE(files[0].empty());
  ASSERT_FALSE(files[1].empty());
  int const threadCount = 6;
  int const loadsPerThread = 10;
  // Both vectors get their full size before the threads start, so nothing is reallocated and each
  // thread writes only its own elements, without a lock.
  std::vector<std::vector<OxSGTexture>> holders(threadCount, std::vector<OxSGTexture>(loadsPerThread));
  std::vector<int> failures(threadCount, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t)
    threads.emplace_back([&, t] {
      for (OxSGTexture& holder : holders[t])
        if (!holder.loadFromFile(files[t % 2], OxTextureParameters(), OxImage::TopDown)) ++failures[t];
    });
  for (std::thread& thread : threads) thread.join();
  // Thread t loads file t % 2, so threads 0 and 1 supply the reference texture of each file.
  osg::Texture* const shared[2] = {holders[0][0].getTexture(), holders[1][0].getTexture()};
  ASSERT_NE(shared[0], nullptr);
  ASSERT_NE(shared[1], nullptr);
  EXPECT_NE(shared[0], shared[1]);
  for (int t = 0; t < threadCount; ++t) {
    EXPECT_EQ(failures[t], 0);
    for (OxSGTexture& holder : holders[t]) EXPECT_EQ(holder.getTexture(), shared[t % 2]);
  }
  // No thread made a window current, so the entries are under the null window.
  OxSGTexture::removeTexturesFromContext(nullptr);
}
