#include <gtest/gtest.h>

#include <chrono>

#include "tests/viewerCore/oxViewerTestClock.h"
#include "viewerCore/widget/oxPerformance.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// One frame: `backEnd` from the paint to the state, `front` from there to
// the end of the scene update, then `idle` until the next paint.
void frame(OxPerformance& meter, OxViewerTestClock& clock, milliseconds backEnd, milliseconds front,
           milliseconds idle) {
  meter.setRenderStartTime();
  clock.advance(backEnd);
  meter.setBackEndTime();
  clock.advance(front);
  meter.setAccumRenderTime();
  clock.advance(idle);
}

TEST(Performance, FiveFramesInAFiveSecondWindowAverageTheirPhases) {
  OxViewerTestClock clock;
  OxPerformance meter;
  for (int i = 0; i < 5; ++i) {
    frame(meter, clock, milliseconds(20), milliseconds(30), milliseconds(950));
  }
  ASSERT_TRUE(meter.update());
  EXPECT_DOUBLE_EQ(meter.frameRate(), 1.0);
  EXPECT_NEAR(meter.backEndAverageTime(), 0.020, 1e-12);
  EXPECT_NEAR(meter.renderAverageTime(), 0.030, 1e-12);
}

TEST(Performance, AnUpdateBeforeFiveSecondsKeepsTheOldValues) {
  OxViewerTestClock clock;
  OxPerformance meter;
  for (int i = 0; i < 5; ++i) {
    frame(meter, clock, milliseconds(10), milliseconds(10), milliseconds(980));
  }
  ASSERT_TRUE(meter.update());
  frame(meter, clock, milliseconds(100), milliseconds(100), milliseconds(4799));
  EXPECT_FALSE(meter.update());
  EXPECT_DOUBLE_EQ(meter.frameRate(), 1.0);
  EXPECT_NEAR(meter.backEndAverageTime(), 0.010, 1e-12);
  // The frame of the refused update still counts in the window that follows.
  clock.advance(milliseconds(1));
  ASSERT_TRUE(meter.update());
  EXPECT_DOUBLE_EQ(meter.frameRate(), 0.2);
  EXPECT_NEAR(meter.backEndAverageTime(), 0.100, 1e-12);
}

TEST(Performance, AWindowWithoutFramesGivesZeros) {
  OxViewerTestClock clock;
  OxPerformance meter;
  frame(meter, clock, milliseconds(10), milliseconds(10), milliseconds(4980));
  ASSERT_TRUE(meter.update());
  clock.advance(milliseconds(6000));
  // A paint without a scene update is not a frame.
  meter.setRenderStartTime();
  meter.setBackEndTime();
  ASSERT_TRUE(meter.update());
  EXPECT_EQ(meter.frameRate(), 0.0);
  EXPECT_EQ(meter.backEndAverageTime(), 0.0);
  EXPECT_EQ(meter.renderAverageTime(), 0.0);
}

TEST(Performance, PhasesShorterThanAMillisecondCanCountAsZero) {
  OxViewerTestClock clock;
  OxPerformance meter;
  clock.advance(microseconds(200));
  meter.setRenderStartTime();
  clock.advance(microseconds(700));
  meter.setBackEndTime();
  clock.advance(microseconds(5000000));
  meter.setAccumRenderTime();
  ASSERT_TRUE(meter.update());
  EXPECT_EQ(meter.backEndAverageTime(), 0.0);
  EXPECT_DOUBLE_EQ(meter.renderAverageTime(), 5.0);
}

}  // namespace
