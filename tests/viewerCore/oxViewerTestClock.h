#ifndef OX_TESTS_VIEWERCORE_OXVIEWERTESTCLOCK_H
#define OX_TESTS_VIEWERCORE_OXVIEWERTESTCLOCK_H

#include <atomic>
#include <chrono>

#include "foundCore/oxTimeSource.h"

/// Puts the process's clocks on a time that the test moves by hand (and,
/// with a step, that moves by itself at every reading), for its lifetime.
class OxViewerTestClock {
public:
  using Clock = OxTimeSource::Clock;

  explicit OxViewerTestClock(std::chrono::microseconds step = std::chrono::microseconds(0)) {
    // Past the real clock, so that a pause the real clock began is over.
    now().store((Clock::now() + std::chrono::seconds(1)).time_since_epoch().count());
    stepTicks().store(std::chrono::duration_cast<Clock::duration>(step).count());
    OxTimeSource::set(&read);
  }
  ~OxViewerTestClock() { OxTimeSource::set(nullptr); }
  OxViewerTestClock(OxViewerTestClock const&) = delete;
  OxViewerTestClock& operator=(OxViewerTestClock const&) = delete;

  void advance(std::chrono::microseconds by) {
    now() += std::chrono::duration_cast<Clock::duration>(by).count();
  }

private:
  static std::atomic<Clock::rep>& now() {
    static std::atomic<Clock::rep> ticks{0};
    return ticks;
  }
  static std::atomic<Clock::rep>& stepTicks() {
    static std::atomic<Clock::rep> ticks{0};
    return ticks;
  }
  static Clock::time_point read() {
    return Clock::time_point(Clock::duration(now().fetch_add(stepTicks().load())));
  }
};

#endif
