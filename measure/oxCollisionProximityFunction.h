#ifndef OX_MEASURE_OXCOLLISIONPROXIMITYFUNCTION_H
#define OX_MEASURE_OXCOLLISIONPROXIMITYFUNCTION_H

#include "manipulator/state/oxManipActiveState.h"
#include "measure/oxScalarManipulatorFunction.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxManipulatorLink;
class OxManipulatorSystem;
class OxSystemActiveBoundingBoxState;
class OxSystemShapeProximityState;

/// A penalty that grows as links come closer than the avoidance distance:
/// pairs of the manipulator's own links, and its links against those of the
/// other manipulators of the system. A pair at distance d < a (the avoidance
/// distance) adds boundaryValue * (a - d)^exponent / a^exponent, so a pair
/// in contact adds boundaryValue and a penetrating one more; self pairs and
/// box-candidate pairs are weighted by both links' collision-avoidance
/// metrics.
///
/// The own links are placed by the evaluated state, the other manipulators'
/// by the active-state vector (index = manipulator index). With interval
/// processing only the pairs whose bounding boxes overlap are measured; the
/// boxes come from the active-state vector.
///
/// Every pointer is the caller's; none is owned or copied deeply. Each
/// evaluation invalidates the whole proximity cache first.
class OxCollisionProximityFunction : public OxScalarManipulatorFunction {
public:
  typedef OxXmlVectorType<OxManipulatorActiveState> ActiveStateVector;

  OxCollisionProximityFunction() = default;
  /// Copies everything but the proximity state (a copy has none) and the
  /// stored manipulator index.
  OxCollisionProximityFunction(OxCollisionProximityFunction const& other);
  OxCollisionProximityFunction& operator=(OxCollisionProximityFunction const& other);
  ~OxCollisionProximityFunction() override;

  /// The penalty sum; 0 with a message when the manipulator, the system,
  /// the proximity state or the bounding-box state is missing, or when a
  /// pair needs an active state beyond the active-state vector.
  double evaluate(OxManipulatorActiveState& state) const override;
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  virtual double exponent() const { return m_exponent; }
  virtual void setExponent(double exponent) { m_exponent = exponent; }
  virtual double boundaryValue() const { return m_boundaryValue; }
  virtual void setBoundaryValue(double value) { m_boundaryValue = value; }
  /// The bounding-volume level of the distance queries.
  virtual unsigned int const& precisionLevel() const { return m_precisionLevel; }
  virtual void setPrecisionLevel(unsigned int const& level) { m_precisionLevel = level; }
  virtual double avoidanceDistance() const { return m_avoidanceDistance; }
  virtual void setAvoidanceDistance(double distance) { m_avoidanceDistance = distance; }
  virtual void setCheckSelfCollision(bool check) { m_checkSelfCollision = check; }
  virtual bool checkSelfCollision() const { return m_checkSelfCollision; }
  virtual void setCheckEnvironmentCollisions(bool check) { m_checkEnvironmentCollisions = check; }
  virtual bool checkEnvironmentCollisions() const { return m_checkEnvironmentCollisions; }
  virtual void setManipulatorSystem(OxManipulatorSystem const* system) { m_system = system; }
  virtual OxManipulatorSystem const* manipulatorSystem() const { return m_system; }
  virtual void setActiveProximityState(OxSystemShapeProximityState* state) { m_proximityState = state; }
  /// The set state, or the shared m_theNullActiveProximityState.
  virtual OxSystemShapeProximityState& activeProximityState() const;
  virtual void setActiveBoundingBoxState(OxSystemActiveBoundingBoxState* state) {
    m_boundingBoxState = state;
  }
  /// The set state, or the shared m_theNullActiveBoundingBoxState.
  virtual OxSystemActiveBoundingBoxState& activeBoundingBoxState() const;
  virtual void setUseIntervalProcessing(bool use) { m_useIntervalProcessing = use; }
  virtual bool useIntervalProcessing() const { return m_useIntervalProcessing; }
  /// Kept for the caller; the evaluation recognises the own links by the
  /// manipulator's own manipulatorIndex().
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorIndex = index; }
  virtual unsigned int manipulatorIndex() const { return m_manipulatorIndex; }
  /// Evaluates the test object on the first manipulator of the sample
  /// stated system with its base moved by -0.02 in x: true for 10.8.
  virtual bool selfTest() const;

  /// The set vector, or the shared m_theNullManipulatorActiveStateVector;
  /// the argument is not read.
  ActiveStateVector& manipulatorActiveStateVector(ActiveStateVector& unused) const;
  void setManipulatorActiveStateVector(ActiveStateVector* states) { m_activeStates = states; }

  /// Self collision checked, avoidance distance 0.05, boundary value 30,
  /// exponent 2.
  static OxCollisionProximityFunction testObject();

  static ActiveStateVector m_theNullManipulatorActiveStateVector;
  static OxSystemShapeProximityState m_theNullActiveProximityState;
  static OxSystemActiveBoundingBoxState m_theNullActiveBoundingBoxState;

private:
  /// Sum over the box-candidate pairs; false (with a message) for a pair
  /// that names a manipulator without an active state.
  bool sumIntervalPairs(OxManipulatorActiveState& state, double d0, double& sum) const;
  /// Sum over every own pair and every own-to-other pair; false as above.
  bool sumAllPairs(OxManipulatorActiveState& state, double d0, double& sum) const;
  /// The penalty of one pair at distance d (0 from the avoidance distance on).
  double penalty(double d, double d0) const;
  /// The penalty times both links' collision-avoidance metrics.
  static double weighted(double penalty, OxManipulatorLink const& a, OxManipulatorLink const& b);
  /// The distance of `a` (state `stateA`, manipulator `manipA`) to `b`.
  double distance(OxManipulatorLink const& a, unsigned int manipA, OxManipulatorActiveState& stateA,
                  OxManipulatorLink const& b, unsigned int manipB, OxManipulatorActiveState& stateB) const;
  /// False, with a message, when the vector holds no state for `index`.
  bool hasActiveState(unsigned int index) const;

  OxIndividualManipulator const* m_manipulator = nullptr;
  double m_exponent = 2.0;
  double m_boundaryValue = 1.0e9;
  double m_avoidanceDistance = 0.3;
  unsigned int m_precisionLevel = 1;
  bool m_useIntervalProcessing = false;
  bool m_checkSelfCollision = true;
  bool m_checkEnvironmentCollisions = true;
  OxManipulatorSystem const* m_system = nullptr;
  ActiveStateVector* m_activeStates = nullptr;
  OxSystemShapeProximityState* m_proximityState = nullptr;
  OxSystemActiveBoundingBoxState* m_boundingBoxState = nullptr;
  unsigned int m_manipulatorIndex = 0;
};

#endif
