#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCOLLISIONAVOIDANCEAB_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCOLLISIONAVOIDANCEAB_H

#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxFiniteDifferenceTool.h"
#include "measure/oxCollisionProximityFunction.h"
#include "xml/oxXmlBasicType.h"

/// Collision avoidance in articulated-body form ("collisionAvoidanceAb"):
/// the derivatives of the collision proximity of the context's manipulator
/// (against itself and the other manipulators of the system) along each
/// column of the null-space basis its active position state holds. A leaf;
/// the measure and the tool are working storage (not written, not compared,
/// fresh in a copy).
class OxControlExpressionCollisionAvoidanceAB : public OxExpressionElement {
public:
  /// Exponent 3, avoidance distance 0.5, boundary value 1e9, both checks
  /// off, precision level 1, no interval processing.
  OxControlExpressionCollisionAvoidanceAB();
  OxControlExpressionCollisionAvoidanceAB(OxControlExpressionCollisionAvoidanceAB const& other);
  OxControlExpressionCollisionAvoidanceAB& operator=(OxControlExpressionCollisionAvoidanceAB const& other);
  ~OxControlExpressionCollisionAvoidanceAB() override = default;

  /// The element part and every parameter.
  bool operator==(OxControlExpressionCollisionAvoidanceAB const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionCollisionAvoidanceAB(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionCollisionAvoidanceAB(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// Outside a control expression container the result is left as it was.
  /// Every evaluation with a velocity control system sets the system active
  /// state's box tolerance to the avoidance distance. Without a velocity
  /// control system (a warning) or with an index outside its active states
  /// (the invalid-index message) nothing is differentiated and the result
  /// is n (or n + 6) zeros.
  OxVelocityControlData const& value() const override;

  virtual double exponent() const { return m_exponent.value(); }
  virtual void setExponent(double exponent) { m_exponent = exponent; }
  virtual double avoidanceDistance() const { return m_avoidanceDistance.value(); }
  virtual void setAvoidanceDistance(double distance) { m_avoidanceDistance = distance; }
  virtual double boundaryValue() const { return m_boundaryValue.value(); }
  virtual void setBoundaryValue(double value) { m_boundaryValue = value; }
  virtual void setCheckSelfCollision(bool check) { m_checkSelfCollision = check; }
  virtual bool checkSelfCollision() const { return m_checkSelfCollision.value(); }
  virtual void setCheckEnvironmentCollisions(bool check) { m_checkEnvironmentCollision = check; }
  virtual bool checkEnvironmentCollisions() const { return m_checkEnvironmentCollision.value(); }
  virtual unsigned int const& precisionLevel() const { return m_precisionLevel.value(); }
  virtual void setPrecisionLevel(unsigned int const& level) { m_precisionLevel = level; }
  virtual void setUseIntervalProcessing(bool use) { m_useIntervalProcessing = use; }
  virtual bool useIntervalProcessing() const { return m_useIntervalProcessing.value(); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionCollisionAvoidanceAB(); }
  static OxControlExpressionCollisionAvoidanceAB nullObject() {
    return OxControlExpressionCollisionAvoidanceAB();
  }
  /// Exponent 2, avoidance distance 0.25, boundary value 1e8, environment
  /// collisions checked, self collisions not.
  static OxControlExpressionCollisionAvoidanceAB testObject();

private:
  OxXmlBasicType<double> m_exponent;
  OxXmlBasicType<double> m_avoidanceDistance;
  OxXmlBasicType<double> m_boundaryValue;
  OxXmlBasicType<bool> m_checkSelfCollision;
  OxXmlBasicType<bool> m_checkEnvironmentCollision;
  OxXmlBasicType<unsigned int> m_precisionLevel;
  OxXmlBasicType<bool> m_useIntervalProcessing;
  mutable OxCollisionProximityFunction m_measure;
  mutable OxFiniteDifferenceTool m_tool;
};

#endif
