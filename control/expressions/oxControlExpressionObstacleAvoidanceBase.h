#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONOBSTACLEAVOIDANCEBASE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONOBSTACLEAVOIDANCEBASE_H

#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxFiniteDifferenceTool.h"
#include "control/velocity/oxVelocityControlData.h"
#include "geometry/primitives/oxCapsule.h"
#include "measure/oxObstacleProximityFunction.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxControlExpressionContainer;

/// What the two obstacle-avoidance expressions share: the penalty's
/// parameters, the obstacle capsules, and the measure and tool they work
/// with (working storage: not written, not compared, fresh in a copy).
class OxControlExpressionObstacleAvoidanceBase : public OxExpressionElement {
public:
  typedef OxXmlVectorType<OxCapsule> Capsules;

  ~OxControlExpressionObstacleAvoidanceBase() override = default;

  /// The element part and every parameter.
  bool operator==(OxControlExpressionObstacleAvoidanceBase const& other) const;

  void registerComponents() override;

  virtual double exponent() const { return m_exponent.value(); }
  virtual void setExponent(double exponent) { m_exponent = exponent; }
  virtual double avoidanceDistance() const { return m_avoidanceDistance.value(); }
  virtual void setAvoidanceDistance(double distance) { m_avoidanceDistance = distance; }
  virtual double boundaryValue() const { return m_boundaryValue.value(); }
  virtual void setBoundaryValue(double value) { m_boundaryValue = value; }
  virtual Capsules const& capsules() const { return m_capsules; }
  virtual void setCapsules(Capsules const& capsules) { m_capsules = capsules; }

protected:
  /// Exponent 3, avoidance distance 0.5, boundary value 1e9, no capsules.
  OxControlExpressionObstacleAvoidanceBase();
  OxControlExpressionObstacleAvoidanceBase(OxControlExpressionObstacleAvoidanceBase const& other);
  OxControlExpressionObstacleAvoidanceBase& operator=(OxControlExpressionObstacleAvoidanceBase const& other);

  /// Exponent 2, avoidance distance 0.25, boundary value 1e8, the capsule
  /// test object.
  void setTestValues();
  /// Points the measure at the context's manipulator and these parameters,
  /// and the tool at the measure, and clears the measure's failures.
  void configure(OxControlExpressionContainer const& context) const;
  /// The work column as the result, unless an obstacle distance failed
  /// since configure(): an unknown distance is no clearance, so the result
  /// then keeps its previous value (zeros of `rows` before there is one),
  /// with a message naming `caller`.
  void takeUnlessAnObstacleWasUnknown(unsigned int rows, char const* caller) const;

  mutable OxObstacleProximityFunction m_measure;
  mutable OxFiniteDifferenceTool m_tool;
  /// The gradient as the tool computes it, before it is taken.
  mutable OxVelocityControlData m_work;

private:
  OxXmlBasicType<double> m_exponent;
  OxXmlBasicType<double> m_avoidanceDistance;
  OxXmlBasicType<double> m_boundaryValue;
  Capsules m_capsules;
};

#endif
