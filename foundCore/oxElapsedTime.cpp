/*
 * Keeps finished runs as one total and adds the current run, measured from its start instant, when
 * it is paused or read.
 */
#include "foundCore/oxElapsedTime.h"

#include "foundCore/oxTimeSource.h"

void OxElapsedTime::restart() {
  // A clock already running keeps its start; moving it would drop the time since then.
  if (!m_running) {
    m_start = OxTimeSource::now();
    m_running = true;
  }
}

void OxElapsedTime::pause() {
  if (m_running) {
    m_counted += OxTimeSource::now() - m_start;
    m_running = false;
  }
}

void OxElapsedTime::reset() {
  m_counted = Clock::duration::zero();
  m_running = false;
}

double OxElapsedTime::elapsedTime() const {
  Clock::duration total = m_counted;
  if (m_running) {
    total += OxTimeSource::now() - m_start;
  }
  return std::chrono::duration<double>(total).count();
}

bool OxElapsedTime::operator==(OxElapsedTime const& other) const {
  return m_counted == other.m_counted && m_running == other.m_running &&
         (!m_running || m_start == other.m_start);
}
