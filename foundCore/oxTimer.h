#ifndef OX_FOUNDCORE_OXTIMER_H
#define OX_FOUNDCORE_OXTIMER_H

#include <chrono>
#include <cstdint>

/// A microsecond stopwatch on the monotonic clock (OxTimeSource) that starts running at
/// construction.
class OxTimer {
public:
  OxTimer();

  /// Runs again after stop, continuing the accumulated time.
  void start();
  /// Stops and keeps the accumulated time.
  void stop();
  /// Zero accumulated time, running from now.
  void restart();
  bool isRunning() const { return m_running; }

  /// Accumulated plus running time in whole microseconds.
  std::int64_t elapsedMicroseconds() const;
  /// Accumulated plus running time in seconds, truncated to whole
  /// milliseconds.
  double elapsedInSeconds() const;

private:
  using Clock = std::chrono::steady_clock;

  Clock::duration m_accumulated{};
  Clock::time_point m_start;
  bool m_running = true;
};

#endif
