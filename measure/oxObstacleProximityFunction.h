#ifndef OX_MEASURE_OXOBSTACLEPROXIMITYFUNCTION_H
#define OX_MEASURE_OXOBSTACLEPROXIMITYFUNCTION_H

#include "geometry/convex/oxGjk.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "measure/oxScalarManipulatorFunction.h"
#include "xml/oxXmlVectorType.h"

class OxCoordinateSystemTransformation;
class OxIndividualManipulator;
class OxManipulatorLink;

/// A penalty that grows as the manipulator's joint links (not its base) come
/// closer than the avoidance distance to obstacle capsules given in system
/// coordinates: a link at distance d < a from a capsule adds
/// boundaryValue * (a - d)^exponent / a^exponent.
///
/// The distance is the signed shape distance (negative in contact) of the
/// link's shape, placed at its primary frame for the evaluated state, to the
/// capsule: the shapes' own pair computation, GJK with penetration for a
/// mesh, and a union or intersection taken apart into its operands (the
/// nearer or farther one). Obstacles are no part of the system, so nothing
/// is cached between evaluations.
///
/// A distance that cannot be computed adds nothing to the sum but is
/// counted in failures() (the first one with a message): the sum then
/// leaves that obstacle unknown, not clear, and callers must not take it
/// as an answer.
class OxObstacleProximityFunction : public OxScalarManipulatorFunction {
public:
  typedef OxXmlVectorType<OxCapsule> CapsuleVector;

  OxObstacleProximityFunction() = default;
  OxObstacleProximityFunction(OxObstacleProximityFunction const& other);
  OxObstacleProximityFunction& operator=(OxObstacleProximityFunction const& other);
  ~OxObstacleProximityFunction() override;

  /// The penalty sum; 0 without a manipulator (with a message), without
  /// joints or without capsules.
  double evaluate(OxManipulatorActiveState& state) const override;
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  /// The obstacles (not owned), or null.
  virtual CapsuleVector const* capsules() const { return m_capsules; }
  virtual void setCapsules(CapsuleVector const* capsules) { m_capsules = capsules; }
  virtual double exponent() const { return m_exponent; }
  virtual void setExponent(double exponent) { m_exponent = exponent; }
  virtual double boundaryValue() const { return m_boundaryValue; }
  virtual void setBoundaryValue(double value) { m_boundaryValue = value; }
  virtual double avoidanceDistance() const { return m_avoidanceDistance; }
  virtual void setAvoidanceDistance(double distance) { m_avoidanceDistance = distance; }
  virtual bool selfTest() const;

  /// The signed distance of the link's shape placed at `X_SL` (system
  /// frame) to the capsule; OxShape::failedDistance() for a link without a
  /// shape or when it cannot be computed.
  double linkDistance(OxManipulatorLink const& link, OxCoordinateSystemTransformation const& X_SL,
                      OxCapsule const& capsule) const;
  /// The distances that could not be computed since clearFailures().
  unsigned int failures() const { return m_failures; }
  void clearFailures() { m_failures = 0; }

  static OxObstacleProximityFunction testObject() { return OxObstacleProximityFunction(); }

private:
  /// The signed distance d of `shape` placed at `X_SL` to the capsule;
  /// false when it cannot be computed.
  bool shapeDistance(OxShape const& shape, OxCoordinateSystemTransformation const& X_SL,
                     OxCapsule const& capsule, double& d) const;

  OxIndividualManipulator const* m_manipulator = nullptr;
  CapsuleVector const* m_capsules = nullptr;
  double m_exponent = 2.0;
  double m_boundaryValue = 1.0e9;
  double m_avoidanceDistance = 0.3;
  /// Working storage of the shapes' pair computation; it holds no record
  /// of the obstacles.
  mutable OxSystemShapeProximityState m_scratch;
  /// The convex distance engine of mesh links.
  mutable OxGJK m_gjk;
  mutable unsigned int m_failures = 0;
};

#endif
