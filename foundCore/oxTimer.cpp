/*
 * Finished intervals are summed at each stop, and a reading adds the running interval to a copy of
 * that sum, so reading does not disturb the stopwatch.
 */
#include "foundCore/oxTimer.h"

#include "foundCore/oxTimeSource.h"

OxTimer::OxTimer() : m_start(OxTimeSource::now()) {}

void OxTimer::start() {
  // A start while running must not move m_start, or the time of the current interval would be
  // lost.
  if (!m_running) {
    m_start = OxTimeSource::now();
    m_running = true;
  }
}

void OxTimer::stop() {
  if (m_running) {
    m_accumulated += OxTimeSource::now() - m_start;
    m_running = false;
  }
}

void OxTimer::restart() {
  m_accumulated = Clock::duration::zero();
  m_start = OxTimeSource::now();
  m_running = true;
}

std::int64_t OxTimer::elapsedMicroseconds() const {
  Clock::duration total = m_accumulated;
  if (m_running) {
    total += OxTimeSource::now() - m_start;
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(total).count();
}

double OxTimer::elapsedInSeconds() const {
  // The integer division drops the partial millisecond: 1234567 microseconds give 1234, then
  // 1.234.
  return static_cast<double>(elapsedMicroseconds() / 1000) / 1000.0;
}
