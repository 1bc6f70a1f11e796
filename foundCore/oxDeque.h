#ifndef OX_FOUNDCORE_OXDEQUE_H
#define OX_FOUNDCORE_OXDEQUE_H

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

namespace Ox {

/// A queue of strings handed between threads: producers add, consumers
/// take or wait. Every operation is safe from several threads. Time-outs
/// are in milliseconds; 0 or a negative one does not wait, and ten years
/// or more (up to the largest count) waits ten years.
class OxDeque {
public:
  /// Appends one entry and wakes the waiting threads.
  void add(std::string const& text);
  /// Takes the oldest entry into text, waiting up to timeout for one; false
  /// (text unchanged) when none came.
  bool getRec(std::string& text, long long timeout);
  /// True when an entry equal to text is queued or arrives within timeout;
  /// the first such entry is removed, the others stay in order.
  bool timedWaitForVal(std::string const& text, long long timeout);
  /// Number of queued entries.
  int in_avail() const;

private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::string> m_entries;
};

} // namespace Ox

#endif
