/*
 * Keeps interval totals in a map by name, with a separate list of names that preserves creation
 * order for the report. Timers are created through a single lookup function, which tic calls on
 * demand. Both toc and the readers only search, so an unknown name adds no timer.
 */
#include "foundCore/oxTimerUtil.h"

#include "foundCore/oxPrint.h"

OxTimerUtil::Timer& OxTimerUtil::timer(std::string const& name) {
  auto const found = m_timers.find(name);
  if (found != m_timers.end()) {
    return found->second;
  }
  // Reached once per name, which keeps m_order free of duplicates and in step with the map.
  m_order.push_back(name);
  return m_timers[name];
}

void OxTimerUtil::createTimer(std::string const& name) {
  timer(name);
}

void OxTimerUtil::tic(std::string const& name) {
  Timer& t = timer(name);
  // Read after the lookup, as toc reads it before its own, to keep map work out of the interval. A
  // tic on a running timer discards the interval begun earlier.
  t.start = Clock::now();
  t.running = true;
}

bool OxTimerUtil::toc(std::string const& name) {
  Clock::time_point const now = Clock::now();
  auto const found = m_timers.find(name);
  if (found == m_timers.end() || !found->second.running) {
    Ox::Print::instance().write(4, "OxTimerUtil::toc(): timer \"%s\" is not running\n", name.c_str());
    return false;
  }
  Timer& t = found->second;
  t.total += now - t.start;
  ++t.count;
  t.running = false;
  return true;
}

double OxTimerUtil::seconds(std::string const& name) const {
  auto const found = m_timers.find(name);
  return found == m_timers.end() ? 0.0 : std::chrono::duration<double>(found->second.total).count();
}

unsigned int OxTimerUtil::count(std::string const& name) const {
  auto const found = m_timers.find(name);
  return found == m_timers.end() ? 0u : found->second.count;
}

void OxTimerUtil::report() const {
  for (std::string const& name : m_order) {
    Ox::Print::instance().write(0, "OxTimerUtil: %s: %.6f s in %u intervals\n", name.c_str(), seconds(name),
                                count(name));
  }
}
