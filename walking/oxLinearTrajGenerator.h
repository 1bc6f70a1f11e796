#ifndef OX_WALKING_OXLINEARTRAJGENERATOR_H
#define OX_WALKING_OXLINEARTRAJGENERATOR_H

#include "walking/oxBaseTrajGenerator.h"

/// Samples along the straight line from start to end
/// ("linearTrajectoryGenerator"): sample i at start + i (end - start) dt / T
/// with the identity orientation, then the end placement itself. Refuses a
/// total time or time step of zero or less and a total time shorter than
/// the time step.
class OxLinearTrajectoryGenerator : public OxBaseTrajectoryGenerator {
public:
  OxLinearTrajectoryGenerator() = default;
  OxLinearTrajectoryGenerator(OxLinearTrajectoryGenerator const& other) = default;
  OxLinearTrajectoryGenerator& operator=(OxLinearTrajectoryGenerator const& other) = default;
  ~OxLinearTrajectoryGenerator() override = default;

  bool operator==(OxLinearTrajectoryGenerator const& other) const {
    return OxBaseTrajectoryGenerator::operator==(other);
  }
  bool operator!=(OxLinearTrajectoryGenerator const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxLinearTrajectoryGenerator(*this); }
  OxXmlObject* newObject() const override { return new OxLinearTrajectoryGenerator(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip with copies, then the 101 samples of a unit travel.
  bool selfTest() const override;

  OxToken const& token() const override { return classToken(); }
  bool generateTrajectory(OxCoordinateSystemTransformation const& start,
                          OxCoordinateSystemTransformation const& end, double totalTime, double timeStep,
                          Samples& samples) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxLinearTrajectoryGenerator(); }
  static OxLinearTrajectoryGenerator nullObject() { return OxLinearTrajectoryGenerator(); }
  static OxLinearTrajectoryGenerator testObject() { return OxLinearTrajectoryGenerator(); }
};

#endif
