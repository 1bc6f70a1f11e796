#ifndef OX_FOUNDCORE_OXTIMESOURCE_H
#define OX_FOUNDCORE_OXTIMESOURCE_H

#include <chrono>

/// The monotonic clock that OxElapsedTime, OxTimer and the toolkit's other
/// stopwatches read: the steady clock unless a program (a test, a replay)
/// sets a source of its own, which then makes every measured duration exact.
/// The source is process-wide and may be set and read from any thread.
class OxTimeSource {
public:
  using Clock = std::chrono::steady_clock;
  using Function = Clock::time_point (*)();

  static Clock::time_point now();
  /// Replaces the source; null restores the steady clock.
  static void set(Function source);
};

#endif
