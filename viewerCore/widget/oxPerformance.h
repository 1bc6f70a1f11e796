#ifndef OX_VIEWERCORE_WIDGET_OXPERFORMANCE_H
#define OX_VIEWERCORE_WIDGET_OXPERFORMANCE_H

#include "foundCore/oxTimer.h"

/// Measures the viewer's frame loop: frames per second, the back end of a
/// frame (paint start to the end of the state computation) and its front end
/// (from there to the end of the scene update). The widget marks the phases
/// of every frame; averages are taken over windows of at least 5 s. Times are
/// in seconds on the meter's own stopwatch, read in whole milliseconds, so a
/// phase shorter than 1 ms can count as 0. Marking allocates nothing.
class OxPerformance {
public:
  /// Starts the stopwatch; the first averages come at least 5 s later.
  OxPerformance() = default;
  virtual ~OxPerformance() = default;

  /// The paint of a frame starts.
  virtual void setRenderStartTime();
  /// The state of the frame is computed.
  virtual void setBackEndTime();
  /// The scene of the frame is updated; the frame is counted.
  virtual void setAccumRenderTime();
  /// At least 5 s after the last successful update: averages over the frames
  /// counted since (both 0 without frames), the frame rate over the window,
  /// and a new window; true. Earlier: false, nothing changed.
  virtual bool update();
  /// Seconds per frame of the back end, as of the last update.
  virtual double backEndAverageTime() const { return m_backEndAverage; }
  /// Seconds per frame of the front end, as of the last update.
  virtual double renderAverageTime() const { return m_renderAverage; }
  /// Frames per second, as of the last update.
  virtual double frameRate() const { return m_frameRate; }

private:
  OxTimer m_stopwatch;
  double m_renderStart = 0.0;
  double m_backEndEnd = 0.0;
  double m_backEndSum = 0.0;
  double m_renderSum = 0.0;
  unsigned int m_frameCount = 0;
  double m_backEndAverage = 0.0;
  double m_renderAverage = 0.0;
  double m_frameRate = 0.0;
  double m_lastUpdate = 0.0;
};

#endif
