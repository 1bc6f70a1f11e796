/*
 * Sums the back-end and front-end time of the frames and turns the sums into averages once a
 * window has passed; each frame must mark its start, back end and accumulation in that order.
 */
#include "viewerCore/widget/oxPerformance.h"

namespace {

double const AveragingWindow = 5.0;

}  // namespace

void OxPerformance::setRenderStartTime() { m_renderStart = m_stopwatch.elapsedInSeconds(); }

void OxPerformance::setBackEndTime() {
  m_backEndEnd = m_stopwatch.elapsedInSeconds();
  m_backEndSum += m_backEndEnd - m_renderStart;
}

void OxPerformance::setAccumRenderTime() {
  m_renderSum += m_stopwatch.elapsedInSeconds() - m_backEndEnd;
  ++m_frameCount;
}

bool OxPerformance::update() {
  double const now = m_stopwatch.elapsedInSeconds();
  double const dt = now - m_lastUpdate;
  if (dt < AveragingWindow) {
    return false;
  }
  if (m_frameCount > 0) {
    m_backEndAverage = m_backEndSum / m_frameCount;
    m_renderAverage = m_renderSum / m_frameCount;
  } else {
    m_backEndAverage = 0.0;
    m_renderAverage = 0.0;
  }
  // Divides by the time really elapsed, not by 5: 330 frames in 5.5 s give 60.
  m_frameRate = m_frameCount / dt;
  m_lastUpdate = now;
  m_backEndSum = 0.0;
  m_renderSum = 0.0;
  m_frameCount = 0;
  return true;
}
