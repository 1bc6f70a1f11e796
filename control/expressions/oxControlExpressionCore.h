#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCORE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCORE_H

#include "control/expressions/oxControlExpressionCoreBase.h"
#include "manipulator/state/oxManipActivePositionState.h"

/// The joint-space core ("controlCore"): the rates q with J q = V exactly
/// for the hard end-effectors that minimise 1/2 q^T W q + alpha F^T q, W,
/// F and alpha from its sub-trees with the soft end-effectors folded in. The
/// result is the rate column (for a free base followed by the base rates)
/// with the solve's determinant; the split into base and null-space parts
/// goes to the context's core result, the null space to the manipulator's
/// active position state.
class OxControlExpressionCore : public OxControlExpressionCoreBase {
public:
  OxControlExpressionCore() = default;
  explicit OxControlExpressionCore(OxControlExpressionContainer const* container)
      : OxControlExpressionCoreBase(container) {}
  OxControlExpressionCore(OxControlExpressionCore const& other) : OxControlExpressionCoreBase(other) {}
  OxControlExpressionCore& operator=(OxControlExpressionCore const& other) = default;
  ~OxControlExpressionCore() override = default;

  bool operator==(OxControlExpressionCore const& other) const { return OxControlExpressionCoreBase::operator==(other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionCore(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionCore(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  OxVelocityControlData const& value() const override;
  /// The solve into `data`; data is left as it was without a context or a
  /// set, or without desired velocities (with a message).
  virtual void calculateJointRates(OxVelocityControlData& data) const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionCore(); }
  static OxControlExpressionCore nullObject() { return OxControlExpressionCore(); }
  /// A 0.1 diagonal weighting of twelve entries, no gradient.
  static OxControlExpressionCore testObject();

private:
  /// Used when the context offers no velocity control system.
  mutable OxManipulatorActivePositionState m_ownPositionState;
};

#endif
