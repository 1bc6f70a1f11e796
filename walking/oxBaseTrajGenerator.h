#ifndef OX_WALKING_OXBASETRAJGENERATOR_H
#define OX_WALKING_OXBASETRAJGENERATOR_H

#include <deque>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// A foot trajectory generator: fills a queue with placements sampled every
/// time step between a start and an end placement, the last sample being the
/// end placement itself. Times in seconds, placements in system coordinates.
///
/// "generateOrientationFlag" is stored, read, written, copied and compared;
/// no generator consults it.
class OxBaseTrajectoryGenerator : public OxXmlCompoundType {
public:
  typedef std::deque<OxCoordinateSystemTransformation> Samples;

  /// The most samples one trajectory may hold: a tiny time step read from a
  /// document must not fill the memory.
  static unsigned int const theMaxSamples = 1000000u;

  OxBaseTrajectoryGenerator() = default;
  OxBaseTrajectoryGenerator(OxBaseTrajectoryGenerator const& other);
  OxBaseTrajectoryGenerator& operator=(OxBaseTrajectoryGenerator const& other);
  ~OxBaseTrajectoryGenerator() override = default;

  bool operator==(OxBaseTrajectoryGenerator const& other) const;
  bool operator!=(OxBaseTrajectoryGenerator const& other) const { return !(*this == other); }

  void registerComponents() override;

  virtual OxToken const& token() const = 0;
  virtual bool generateOrientationFlag() const { return m_generateOrientationFlag.value(); }
  virtual void setGenerateOrientationFlag(bool flag) { m_generateOrientationFlag.value() = flag; }
  /// Replaces `samples` with N + 1 placements, N = totalTime / timeStep
  /// rounded half up, and returns true; false with `samples` unchanged when
  /// the request is refused.
  virtual bool generateTrajectory(OxCoordinateSystemTransformation const& start,
                                  OxCoordinateSystemTransformation const& end, double totalTime,
                                  double timeStep, Samples& samples) const = 0;

protected:
  /// N for the request, or false with "<owner>::generateTrajectory - ..."
  /// when totalTime or timeStep is not positive or N would pass
  /// theMaxSamples.
  static bool sampleIntervals(double totalTime, double timeStep, char const* owner, unsigned int& n);

private:
  OxXmlBasicType<bool> m_generateOrientationFlag{false};
};

#endif
