/*
 * A first-in, first-out queue of strings that threads share under one mutex. Adding wakes the
 * waiters, which remove either the front entry or the first one equal to a given text.
 */
#include "foundCore/oxDeque.h"

#include <algorithm>

#include "foundCore/oxDeadline.h"

namespace Ox {

void OxDeque::add(std::string const& text) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(text);
  }
  // Wakes all: a single wake-up could reach a waiter for a different text.
  m_changed.notify_all();
}

bool OxDeque::getRec(std::string& text, long long timeout) {
  std::unique_lock<std::mutex> lock(m_mutex);
  auto const ready = [this] { return !m_entries.empty(); };
  // A deadline, not a wait of `timeout`: the longest time-outs would
  // overflow the clock's count and end the wait at once.
  if (!ready() && (timeout <= 0 || !m_changed.wait_until(lock, deadlineAfter(timeout), ready))) {
    // A time-out of zero or less only polls; `text` stays unchanged.
    return false;
  }
  text = std::move(m_entries.front());
  m_entries.pop_front();
  return true;
}

bool OxDeque::timedWaitForVal(std::string const& text, long long timeout) {
  std::unique_lock<std::mutex> lock(m_mutex);
  auto found = m_entries.end();
  auto const ready = [this, &text, &found] {
    found = std::find(m_entries.begin(), m_entries.end(), text);
    return found != m_entries.end();
  };
  if (!ready() && (timeout <= 0 || !m_changed.wait_until(lock, deadlineAfter(timeout), ready))) {
    return false;
  }
  // The last ready() call set `found` under the lock still held, so it is valid.
  m_entries.erase(found);
  return true;
}

int OxDeque::in_avail() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<int>(m_entries.size());
}

} // namespace Ox
