#ifndef OX_FOUNDCORE_OXTIMERUTIL_H
#define OX_FOUNDCORE_OXTIMERUTIL_H

#include <chrono>
#include <map>
#include <string>
#include <vector>

/// Named timers for profiling: tic starts a timer, toc stops it and adds the
/// interval to its total. One object belongs to one thread at a time.
class OxTimerUtil {
public:
  /// Adds a timer of that name at zero (an existing one is kept).
  void createTimer(std::string const& name);
  /// Starts the timer, creating it when needed.
  void tic(std::string const& name);
  /// Stops the timer and adds the interval; false, with a type 4 message,
  /// when the timer is not running.
  bool toc(std::string const& name);
  /// Total seconds of the finished intervals; 0 for an unknown name.
  double seconds(std::string const& name) const;
  /// Number of finished intervals; 0 for an unknown name.
  unsigned int count(std::string const& name) const;
  /// Writes one information line (type 0) per timer, in creation order:
  /// "OxTimerUtil: <name>: <total> s in <n> intervals\n", the total with six
  /// decimals.
  void report() const;

private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    Clock::duration total{};
    Clock::time_point start{};
    unsigned int count = 0;
    bool running = false;
  };

  Timer& timer(std::string const& name);

  std::map<std::string, Timer> m_timers;
  std::vector<std::string> m_order;
};

#endif
