#ifndef OX_CONTROL_VELOCITY_OXWLSSOFTCONSTRAINTHANDLER_H
#define OX_CONTROL_VELOCITY_OXWLSSOFTCONSTRAINTHANDLER_H

#include <vector>

#include "control/velocity/oxBaseSoftConstraintHandler.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlBasicType.h"

class OxEndEffectorSet;
class OxManipulatorActivePositionState;

/// The weighted-least-squares handler ("wlsSoftConstraintHandler"): the
/// core's objective gains w (Js q - Vs)^T diag(E) (Js q - Vs), the error-
/// weighted squared deviation of the soft end-effector velocities from their
/// desired values: W' = W + 2w Js^T diag(E) Js, F' = alpha F - 2w Js^T
/// diag(E) Vs, alpha' = [1].
///
/// Work storage (not part of the value; copies start empty) holds the
/// outputs, so one handler serves one evaluation at a time.
class OxWlsSoftConstraintHandler : public OxBaseSoftConstraintHandler {
public:
  OxWlsSoftConstraintHandler() = default;
  explicit OxWlsSoftConstraintHandler(double const& weight) { m_weight.value() = weight; }
  OxWlsSoftConstraintHandler(OxWlsSoftConstraintHandler const& other);
  OxWlsSoftConstraintHandler& operator=(OxWlsSoftConstraintHandler const& other);
  ~OxWlsSoftConstraintHandler() override = default;

  bool operator==(OxWlsSoftConstraintHandler const& other) const;
  bool operator!=(OxWlsSoftConstraintHandler const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxWlsSoftConstraintHandler(*this); }
  OxXmlObject* newObject() const override { return new OxWlsSoftConstraintHandler(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  void integrateSoftConstraints(OxReArray const& W, OxReArray const& F, OxReArray const& alpha,
                                OxControlExpressionContainer const* context, OxReArray const*& outW,
                                OxReArray const*& outF, OxReArray const*& outAlpha) const override;
  void integrateSoftConstraintsAB(OxReArray const& W, OxReArray const& F, OxReArray const& alpha,
                                  OxControlExpressionContainer const* context, OxReArray const*& outW,
                                  OxReArray const*& outF, OxReArray const*& outAlpha) const override;

  virtual double weight() const { return m_weight.value(); }
  virtual void setWeight(double weight) { m_weight.value() = weight; }
  /// The manipulator's active position state (null without a velocity
  /// control system, or with a bad index and its message) and the set.
  virtual void getPointers(OxControlExpressionContainer const*& context, OxManipulatorActivePositionState*& state,
                           OxEndEffectorSet const*& set) const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxWlsSoftConstraintHandler(); }
  static OxWlsSoftConstraintHandler nullObject() { return OxWlsSoftConstraintHandler(); }
  /// Weight 0.6.
  static OxWlsSoftConstraintHandler testObject() { return OxWlsSoftConstraintHandler(0.6); }

private:
  /// The soft Jacobian, error weights and desired soft velocities, or false
  /// when there is nothing to fold in (the outputs then point at the inputs).
  bool gatherSoftRows(OxReArray const& W, OxReArray const& F, OxReArray const& alpha,
                      OxControlExpressionContainer const* context, bool articulated, OxReArray const*& outW,
                      OxReArray const*& outF, OxReArray const*& outAlpha,
                      OxManipulatorActivePositionState*& state) const;
  /// F' = a F - 2w Js'^T diag(E) Vs, with at least a row per column of Js'
  /// (an empty F would drop the soft velocities), alpha' = [1].
  void foldGradient(OxReArray const& F, OxReArray const& alpha, OxReArray const& Js) const;

  OxXmlBasicType<double> m_weight{1.0};
  mutable OxReArray m_W, m_F, m_alpha, m_projectedJs;
  mutable std::vector<double> m_softVelocities;
  mutable OxReArray m_errorWeights;
  /// One row's soft sums of W'.
  mutable std::vector<double> m_sums;
  mutable OxReArray const* m_softJacobian = nullptr;
};

#endif
