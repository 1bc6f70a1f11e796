#ifndef OX_WALKING_OXCYCLOIDTRAJGENERATOR_H
#define OX_WALKING_OXCYCLOIDTRAJGENERATOR_H

#include "geometry/spatial/oxXmlVector.h"
#include "walking/oxBaseTrajGenerator.h"

/// Samples along one arch of a cycloid ("cycloidTrajectoryGenerator"): with
/// theta_i = 2 pi i dt / T, sample i lies at start + x_i u + y_i v, where
/// x_i = L (theta_i - sin theta_i) / (2 pi) runs along the travel u (length L)
/// and y_i = h/2 (1 - cos theta_i) lifts along v, the unit part of the
/// direction vector perpendicular to the travel, up to the trajectory height
/// h at mid-swing; every sample keeps the start orientation, the last is
/// the end placement.
///
/// Settled cases: a total time or time step of zero or less is refused; a
/// start and end at the same point give a lift in place along the direction
/// vector; a direction vector parallel to the travel gives a straight move
/// without lift. A direction vector read from a document is used normalised.
class OxCycloidTrajectoryGenerator : public OxBaseTrajectoryGenerator {
public:
  OxCycloidTrajectoryGenerator() = default;
  OxCycloidTrajectoryGenerator(OxCycloidTrajectoryGenerator const& other);
  OxCycloidTrajectoryGenerator& operator=(OxCycloidTrajectoryGenerator const& other);
  ~OxCycloidTrajectoryGenerator() override = default;

  bool operator==(OxCycloidTrajectoryGenerator const& other) const;
  bool operator!=(OxCycloidTrajectoryGenerator const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxCycloidTrajectoryGenerator(*this); }
  OxXmlObject* newObject() const override { return new OxCycloidTrajectoryGenerator(); }
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;
  /// The round trip with copies, then the 101 samples of a unit travel at
  /// height 0.1.
  bool selfTest() const override;

  OxToken const& token() const override { return classToken(); }
  bool generateTrajectory(OxCoordinateSystemTransformation const& start,
                          OxCoordinateSystemTransformation const& end, double totalTime, double timeStep,
                          Samples& samples) const override;

  /// Length; stored as given.
  virtual double trajectoryHeight() const { return m_trajectoryHeight.value(); }
  virtual void setTrajectoryHeight(double height) { m_trajectoryHeight.value() = height; }
  virtual OxVector const& directionVector() const { return m_directionVector.value(); }
  /// Stores the unit vector; a vector of squared length 0 is ignored.
  virtual void setDirectionVector(OxVector const& direction);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxCycloidTrajectoryGenerator(); }
  static OxCycloidTrajectoryGenerator nullObject() { return OxCycloidTrajectoryGenerator(); }
  /// Height 0.01, direction (0, 1, 0).
  static OxCycloidTrajectoryGenerator testObject();

private:
  OxXmlBasicType<double> m_trajectoryHeight{0.0};
  OxXmlVector m_directionVector{OxVector(0.0, 1.0, 0.0)};
};

#endif
