#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONOBSTACLEAVOIDANCE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONOBSTACLEAVOIDANCE_H

#include "control/expressions/oxControlExpressionObstacleAvoidanceBase.h"

/// Obstacle avoidance ("obstacleAvoidance"): the gradient of the obstacle
/// proximity of the context's manipulator over its joints and, for a free
/// base, its base pose (n or n + 6 rows). A leaf.
class OxControlExpressionObstacleAvoidance : public OxControlExpressionObstacleAvoidanceBase {
public:
  OxControlExpressionObstacleAvoidance() = default;
  OxControlExpressionObstacleAvoidance(OxControlExpressionObstacleAvoidance const& other) = default;
  OxControlExpressionObstacleAvoidance& operator=(OxControlExpressionObstacleAvoidance const& other) =
      default;
  ~OxControlExpressionObstacleAvoidance() override = default;

  bool operator==(OxControlExpressionObstacleAvoidance const& other) const {
    return OxControlExpressionObstacleAvoidanceBase::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionObstacleAvoidance(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionObstacleAvoidance(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  /// Outside a control expression container the result is left as it was;
  /// without an active state, a warning and n (or n + 6) zeros.
  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionObstacleAvoidance(); }
  static OxControlExpressionObstacleAvoidance nullObject() { return OxControlExpressionObstacleAvoidance(); }
  /// Exponent 2, avoidance distance 0.25, boundary value 1e8, one capsule.
  static OxControlExpressionObstacleAvoidance testObject();
};

#endif
