#ifndef OX_SIMULATION_DEFORMATION_OXTWITCHCLOCK_H
#define OX_SIMULATION_DEFORMATION_OXTWITCHCLOCK_H

#include "foundCore/oxElapsedTime.h"

/// The stopwatch that paces a visible twitch. The processor owns one and
/// takes its time through this interface, so that a test can drive it.
class OxTwitchClock {
public:
  virtual ~OxTwitchClock();
  /// Stops the clock at zero.
  virtual void reset() = 0;
  /// Runs the clock on from the time counted so far.
  virtual void restart() = 0;
  virtual bool isRunning() const = 0;
  /// Counted seconds.
  virtual double elapsedTime() const = 0;
  /// A clock of the same kind with the same reading.
  virtual OxTwitchClock* clone() const = 0;
  /// A new clock of the same kind, stopped at zero.
  virtual OxTwitchClock* fresh() const = 0;
  /// Same kind and the kind's own comparison of the readings.
  virtual bool equals(OxTwitchClock const& other) const = 0;
};

/// The wall clock (the monotonic clock of the foundation stopwatch).
class OxWallTwitchClock : public OxTwitchClock {
public:
  void reset() override { m_time.reset(); }
  void restart() override { m_time.restart(); }
  bool isRunning() const override { return m_time.isRunning(); }
  double elapsedTime() const override { return m_time.elapsedTime(); }
  OxTwitchClock* clone() const override { return new OxWallTwitchClock(*this); }
  OxTwitchClock* fresh() const override { return new OxWallTwitchClock(); }
  bool equals(OxTwitchClock const& other) const override;

private:
  OxElapsedTime m_time;
};

#endif
