#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONOBSTACLEAVOIDANCEBASE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONOBSTACLEAVOIDANCEBASE_H

#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxFiniteDifferenceTool.h"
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
  /// and the tool at the measure.
  void configure(OxControlExpressionContainer const& context) const;

  mutable OxObstacleProximityFunction m_measure;
  mutable OxFiniteDifferenceTool m_tool;

private:
  OxXmlBasicType<double> m_exponent;
  OxXmlBasicType<double> m_avoidanceDistance;
  OxXmlBasicType<double> m_boundaryValue;
  Capsules m_capsules;
};

#endif
