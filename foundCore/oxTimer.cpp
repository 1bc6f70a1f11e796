#include "foundCore/oxTimer.h"

OxTimer::OxTimer() : m_start(Clock::now()) {}

void OxTimer::start() {
  if (!m_running) {
    m_start = Clock::now();
    m_running = true;
  }
}

void OxTimer::stop() {
  if (m_running) {
    m_accumulated += Clock::now() - m_start;
    m_running = false;
  }
}

void OxTimer::restart() {
  m_accumulated = Clock::duration::zero();
  m_start = Clock::now();
  m_running = true;
}

std::int64_t OxTimer::elapsedMicroseconds() const {
  Clock::duration total = m_accumulated;
  if (m_running) {
    total += Clock::now() - m_start;
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(total).count();
}

double OxTimer::elapsedInSeconds() const {
  return static_cast<double>(elapsedMicroseconds() / 1000) / 1000.0;
}
