#ifndef OX_FOUNDCORE_OXELAPSEDTIME_H
#define OX_FOUNDCORE_OXELAPSEDTIME_H

#include <chrono>

/// A wall-clock stopwatch on the monotonic clock (OxTimeSource). A new clock is stopped at
/// zero. Copyable; two clocks compare equal when they have counted the same
/// time, are in the same running state and (when running) started at the
/// same instant, so a copy equals its original.
class OxElapsedTime {
public:
  /// Runs the clock; a paused clock continues from the time counted so far.
  void restart();
  /// Stops counting and keeps the time counted so far.
  void pause();
  /// Stops the clock at zero.
  void reset();
  bool isRunning() const { return m_running; }
  /// Counted seconds: the paused total plus the current run.
  double elapsedTime() const;

  bool operator==(OxElapsedTime const& other) const;
  bool operator!=(OxElapsedTime const& other) const { return !(*this == other); }

private:
  using Clock = std::chrono::steady_clock;

  Clock::duration m_counted{};
  Clock::time_point m_start{};
  bool m_running = false;
};

#endif
