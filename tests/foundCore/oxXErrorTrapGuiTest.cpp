// The X error trap on the private Xvfb display.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxXErrorTrap.h"
#include "tests/support/oxXvfbEnvironment.h"

using Ox::OxXErrorTrap;

namespace {

::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);

// No window has this id on a fresh server.
constexpr Window NoSuchWindow = 0x3fffff0;

std::atomic<int> g_seenByPrevious{0};

int previousHandler(Display*, XErrorEvent*) {
  ++g_seenByPrevious;
  return 0;
}

/// A display with `previousHandler` as the process's error handler, which
/// the test checks is in place again afterwards.
class XErrorTrapGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_display = XOpenDisplay(nullptr);
    ASSERT_NE(m_display, nullptr);
    m_saved = XSetErrorHandler(&previousHandler);
    g_seenByPrevious = 0;
  }
  void TearDown() override {
    EXPECT_EQ(XSetErrorHandler(m_saved), &previousHandler) << "the previous handler is back";
    if (m_display != nullptr) XCloseDisplay(m_display);
  }

  Display* m_display = nullptr;

private:
  XErrorHandler m_saved = nullptr;
};

}  // namespace

TEST_F(XErrorTrapGui, ABadWindowFailsTheCheckNamingTheRequest) {
  Ox::PrintCapture capture;
  {
    OxXErrorTrap trap(m_display);
    EXPECT_TRUE(trap.check("nothing yet"));
    XMapWindow(m_display, NoSuchWindow);
    EXPECT_FALSE(trap.check("mapping"));
    ASSERT_EQ(trap.errors().size(), 1u);
    EXPECT_EQ(trap.errors()[0].code, BadWindow);
  }
  EXPECT_EQ(capture.text(),
            "mapping: X error 3 (BadWindow (invalid Window parameter)) in request X_MapWindow\n");
  EXPECT_EQ(g_seenByPrevious.load(), 0);
  // Without a trap the error goes to the handler that was there before.
  XMapWindow(m_display, NoSuchWindow);
  XSync(m_display, False);
  EXPECT_EQ(g_seenByPrevious.load(), 1);
}

TEST_F(XErrorTrapGui, ErrorsGoToTheInnermostTrapOfTheirDisplay) {
  Display* const other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  {
    OxXErrorTrap outer(m_display);
    {
      OxXErrorTrap inner(other);
      XMapWindow(m_display, NoSuchWindow);
      XUnmapWindow(other, NoSuchWindow);
      XUnmapWindow(other, NoSuchWindow);
      inner.sync();
      outer.sync();
      EXPECT_EQ(inner.errors().size(), 2u);
      EXPECT_EQ(outer.errors().size(), 1u);
    }
    // The inner trap is gone: its display's errors go on to the previous handler.
    XUnmapWindow(other, NoSuchWindow);
    XSync(other, False);
    EXPECT_EQ(g_seenByPrevious.load(), 1);
    EXPECT_EQ(outer.errorCount(), 1u);
  }
  XCloseDisplay(other);
}

TEST_F(XErrorTrapGui, ManyErrorsAreCountedBeyondTheKeptOnes) {
  OxXErrorTrap trap(m_display);
  for (int i = 0; i < 40; ++i) XMapWindow(m_display, NoSuchWindow);
  trap.sync();
  EXPECT_EQ(trap.errors().size(), OxXErrorTrap::MaxErrors);
  EXPECT_EQ(trap.errorCount(), 40u);
}

// Traps on several threads at once each see their own thread's errors, and
// the last one to end puts the previous handler back.
TEST_F(XErrorTrapGui, TrapsOnSeveralThreadsSeeOnlyTheirOwnErrors) {
  constexpr int Threads = 4;
  std::atomic<int> right{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([t, &right] {
      Display* const display = XOpenDisplay(nullptr);
      if (display == nullptr) return;
      for (int round = 0; round < 20; ++round) {
        OxXErrorTrap trap(display);
        for (int i = 0; i <= t; ++i) XMapWindow(display, NoSuchWindow);
        trap.sync();
        if (trap.errorCount() == static_cast<std::size_t>(t + 1)) ++right;
      }
      XCloseDisplay(display);
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(right.load(), Threads * 20);
  EXPECT_EQ(g_seenByPrevious.load(), 0);
}
