#ifndef OX_TRANSPORT_PROTOCOLS_OXWATCHEDVAR_H
#define OX_TRANSPORT_PROTOCOLS_OXWATCHEDVAR_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "foundCore/oxDeadline.h"

namespace Ox {

/// A value that one thread changes and others wait for. It changes only by
/// assignment from another watched variable (usually a temporary made from
/// the new value); only the value travels, and every assignment wakes the
/// waiters, also when the value stays the same. T is a small trivially
/// copyable type with `==` (bool, an enumeration).
template <typename T>
class oxWatchedVar {
public:
  explicit oxWatchedVar(T const& value) : m_value(value) {}
  virtual ~oxWatchedVar() = default;
  oxWatchedVar(oxWatchedVar const&) = delete;

  /// Takes `other`'s value and wakes this variable's waiters. Self-assignment
  /// changes nothing and wakes nobody.
  oxWatchedVar& operator=(oxWatchedVar const& other) {
    if (&other == this) return *this;
    T const value = other.get();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_value.store(value);
    m_cond.notify_all();
    return *this;
  }

  /// The current value, read without waiting; it may be one change old, so
  /// whoever waits for a value uses `timedWaitForVal`.
  T get() const { return m_value.load(); }

  /// Whether the value equals `wanted`, waiting at most `timeoutMs`
  /// milliseconds (0 or less: no wait) for an assignment that makes it so.
  /// The deadline is on a steady clock, so clock changes do not move it.
  bool timedWaitForVal(T const& wanted, long long timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_value.load() == wanted) return true;
    if (timeoutMs <= 0) return false;
    return m_cond.wait_until(lock, deadlineAfter(timeoutMs), [&] { return m_value.load() == wanted; });
  }

private:
  std::atomic<T> m_value;
  // Waits take only `m_mutex`, so the plain condition variable serves; the
  // any-lock kind would allocate for every temporary that carries a value.
  std::condition_variable m_cond;
  std::mutex m_mutex;
};

}  // namespace Ox

#endif
