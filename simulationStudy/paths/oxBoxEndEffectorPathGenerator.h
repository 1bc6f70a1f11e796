#ifndef OX_SIMULATIONSTUDY_PATHS_OXBOXENDEFFECTORPATHGENERATOR_H
#define OX_SIMULATIONSTUDY_PATHS_OXBOXENDEFFECTORPATHGENERATOR_H

#include <vector>

#include "geometry/primitives/oxBox.h"
#include "geometry/spatial/oxXmlVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "simulationStudy/paths/oxBaseEndEffectorPathGenerator.h"
#include "xml/oxXmlPairType.h"

/// Sweeps an oriented box with one end-effector: a grid of positions, r_k
/// apart along the box's axes (the last step of an axis stops at the face),
/// visited plane by plane from -h_z up and within a plane in serpentine rows
/// from (-h_x, -h_y); at each position the end-effector turns through the
/// angles lower_k, lower_k + s_k, ... (stopping at upper_k) about box axis x,
/// then y, then z, one axis at a time. Consecutive placements are
/// "timeBetweenNearPoints" apart and "timeBetweenFarPoints" is added after
/// each plane. Lengths in the box's frame, angles in radians, times in
/// seconds. Element "boxEndEffectorPathGenerator".
class OxBoxEndEffectorPathGenerator : public OxBaseEndEffectorPathGenerator {
public:
  typedef OxXmlPairType<OxXmlVector, OxXmlVector> AngleRange;

  /// The most placements one generation produces: a larger sweep is refused,
  /// and so are indices that would grow its entries past as many manipulator
  /// or end-effector placements.
  static unsigned int const MaxPlacements = 1000000u;

  OxBoxEndEffectorPathGenerator() = default;
  /// The nine members; the counts of the last generation are not copied.
  OxBoxEndEffectorPathGenerator(OxBoxEndEffectorPathGenerator const& other);
  OxBoxEndEffectorPathGenerator& operator=(OxBoxEndEffectorPathGenerator const& other);
  ~OxBoxEndEffectorPathGenerator() override;

  bool operator==(OxBoxEndEffectorPathGenerator const& other) const;
  bool operator!=(OxBoxEndEffectorPathGenerator const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// generateDenseLinearSparseAngularPath.
  bool generateSimulationTimesAndEndEffectorPath(Times& times, Path& path) override;
  virtual OxBox const& workEnvelope() const { return m_workEnvelope; }
  virtual void setWorkEnvelope(OxBox const& box) { m_workEnvelope = box; }
  /// The box of that centre, axes (which set the frame's orientation) and
  /// half-extents.
  virtual void setWorkEnvelope(OxVector const& center, OxXmlVectorVector const& axes,
                               OxVector const& halfExtents);
  virtual OxVector const& linearResolutions() const { return m_linearResolutions.value(); }
  virtual void setLinearResolutions(OxVector const& r) { m_linearResolutions = OxXmlVector(r); }
  virtual AngleRange const& angularWorkEnvelope() const { return m_angularWorkEnvelope; }
  virtual void setAngularWorkEnvelope(AngleRange const& range) { m_angularWorkEnvelope = range; }
  virtual OxVector const& angularResolutions() const { return m_angularResolutions.value(); }
  virtual void setAngularResolutions(OxVector const& s) { m_angularResolutions = OxXmlVector(s); }
  virtual unsigned int manipulatorIndex() const { return m_manipulatorIndex.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorIndex.setValue(index); }
  virtual unsigned int endEffectorIndex() const { return m_endEffectorIndex.value(); }
  virtual void setEndEffectorIndex(unsigned int index) { m_endEffectorIndex.setValue(index); }
  virtual double startTime() const { return m_startTime.value(); }
  virtual void setStartTime(double t) { m_startTime.setValue(t); }
  virtual double timeBetweenFarPoints() const { return m_timeBetweenFarPoints.value(); }
  virtual void setTimeBetweenFarPoints(double dt) { m_timeBetweenFarPoints.setValue(dt); }
  virtual double timeBetweenNearPoints() const { return m_timeBetweenNearPoints.value(); }
  virtual void setTimeBetweenNearPoints(double dt) { m_timeBetweenNearPoints.setValue(dt); }

  /// Sizes both outputs once to the total and fills them. Refuses, with a
  /// message, false and the outputs untouched, negative or non-finite
  /// half-extents, resolutions that are not positive and finite, an upper
  /// angle below its lower one and a sweep of more than MaxPlacements, also
  /// counted in the placements its entries grow to hold.
  /// Entries keep the placements they hold for other manipulators; the
  /// addressed placement grows to hold the end-effector. False also when
  /// fewer placements than the total were produced (outputs cut to them).
  virtual bool generateDenseLinearSparseAngularPath(Times& times, Path& path);
  /// One plane at height z of the last generation's grid, serpentine from
  /// (-h_x, -h_y). Advances t and the counter.
  virtual void generatePathOnXyPlane(double& t, Times& times, double z, unsigned int& counter, Path& path);
  /// The placements of one position (box coordinates), axis x, then y, then
  /// z; stops at the end of the outputs. Advances t and the counter.
  virtual void generateSparseAngularPath(double& t, Times& times, OxVector const& position,
                                         unsigned int& counter, Path& path);

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxBoxEndEffectorPathGenerator(*this); }
  OxXmlObject* newObject() const override { return new OxBoxEndEffectorPathGenerator(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxBoxEndEffectorPathGenerator.xml", copies, and a
  /// generation from the sample.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxBoxEndEffectorPathGenerator(); }
  static OxBoxEndEffectorPathGenerator nullObject() { return OxBoxEndEffectorPathGenerator(); }
  /// Half-extents (0.15, 0.15, 0.25) about the origin, resolutions 0.1,
  /// angles (-pi/2, -pi/2, -pi) to (pi/2, pi/2, pi) in steps of pi/2,
  /// 5 s between far and 2 s between near points.
  static OxBoxEndEffectorPathGenerator testObject();

private:
  /// Checks the members and computes the counts; false with a message.
  bool computeCounts(unsigned long long& total);
  /// Count k of a list of the last generation, 0 before the first.
  static unsigned int countAt(std::vector<unsigned int> const& counts, unsigned int k) {
    return k < counts.size() ? counts[k] : 0u;
  }

  OxBox m_workEnvelope;
  OxXmlVector m_linearResolutions;
  AngleRange m_angularWorkEnvelope;
  OxXmlVector m_angularResolutions;
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxXmlBasicType<unsigned int> m_endEffectorIndex{0u};
  OxXmlBasicType<double> m_startTime{0.0};
  OxXmlBasicType<double> m_timeBetweenFarPoints{0.0};
  OxXmlBasicType<double> m_timeBetweenNearPoints{0.0};
  /// Grid points (n_x, n_y, n_z) and angle samples (a_x, a_y, a_z) of the
  /// last generation.
  std::vector<unsigned int> m_pointCounts;
  std::vector<unsigned int> m_angleCounts;
};

#endif
