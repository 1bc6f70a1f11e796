#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONOBSTACLEAVOIDANCEAB_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONOBSTACLEAVOIDANCEAB_H

#include "control/expressions/oxControlExpressionObstacleAvoidanceBase.h"

/// Obstacle avoidance in articulated-body form ("obstacleAvoidanceAb"): the
/// derivatives of the obstacle proximity along each column of the null-space
/// basis that the manipulator's active position state holds (along the
/// joints' unit directions without one). Each direction moves the joints
/// only, also for a free base. A leaf.
class OxControlExpressionObstacleAvoidanceAB : public OxControlExpressionObstacleAvoidanceBase {
public:
  OxControlExpressionObstacleAvoidanceAB() = default;
  OxControlExpressionObstacleAvoidanceAB(OxControlExpressionObstacleAvoidanceAB const& other) = default;
  OxControlExpressionObstacleAvoidanceAB& operator=(OxControlExpressionObstacleAvoidanceAB const& other) =
      default;
  ~OxControlExpressionObstacleAvoidanceAB() override = default;

  bool operator==(OxControlExpressionObstacleAvoidanceAB const& other) const {
    return OxControlExpressionObstacleAvoidanceBase::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionObstacleAvoidanceAB(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionObstacleAvoidanceAB(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  /// Outside a control expression container the result is left as it was;
  /// without an active state, a warning and n zeros.
  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionObstacleAvoidanceAB(); }
  static OxControlExpressionObstacleAvoidanceAB nullObject() {
    return OxControlExpressionObstacleAvoidanceAB();
  }
  /// Exponent 2, avoidance distance 0.25, boundary value 1e8, one capsule.
  static OxControlExpressionObstacleAvoidanceAB testObject();
};

#endif
