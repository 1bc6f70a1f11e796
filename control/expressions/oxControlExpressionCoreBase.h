#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCOREBASE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCOREBASE_H

#include <vector>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxCoreVelocityControlTool.h"
#include "control/velocity/oxSoftConstraintHandlerContainer.h"

class OxManipulatorActivePositionState;

/// What the two core expressions share: the weighting ("matrix"), gradient
/// ("vector") and gain ("scalar") sub-trees, the soft-constraint handler,
/// and the work storage of the solve (the tool and its columns; not part of
/// the value, fresh in a copy). The sub-trees are evaluated against the
/// outermost container's context.
class OxControlExpressionCoreBase : public OxExpressionElement {
public:
  ~OxControlExpressionCoreBase() override = default;

  /// The element part, the three sub-trees and the handler.
  bool operator==(OxControlExpressionCoreBase const& other) const;

  void registerComponents() override;
  /// Stores the owner and hands it on to the matrix, vector and scalar trees.
  void setContainer(OxXmlBaseVariableCompoundType const* owner) override;

  virtual OxControlExpressionContainer const& matrix() const { return m_matrix; }
  virtual void setMatrixContainer(OxControlExpressionContainer const& container);
  virtual void setMatrixElement(OxExpressionElement const& element);
  virtual OxControlExpressionContainer const& vector() const { return m_vector; }
  virtual void setVectorContainer(OxControlExpressionContainer const& container);
  virtual void setVectorElement(OxExpressionElement const& element);
  virtual OxControlExpressionContainer const& scalar() const { return m_scalar; }
  virtual void setScalarContainer(OxControlExpressionContainer const& container);
  virtual void setScalarElement(OxExpressionElement const& element);
  virtual OxSoftConstraintHandlerContainer const& softConstraintHandler() const { return m_handler; }
  virtual void setSoftConstraintHandler(OxSoftConstraintHandlerContainer const& handler) { m_handler = handler; }
  virtual void setSoftConstraintHandler(OxBaseSoftConstraintHandler const& handler) { m_handler.setTopElement(handler); }

protected:
  /// The default handler: weighted least squares of weight 1.
  OxControlExpressionCoreBase();
  /// No handler: the soft end-effectors are passed by until one is set.
  explicit OxControlExpressionCoreBase(OxControlExpressionContainer const* container);
  OxControlExpressionCoreBase(OxControlExpressionCoreBase const& other);
  OxControlExpressionCoreBase& operator=(OxControlExpressionCoreBase const& other);

  /// Points a sub-tree at this element's container (its own without one).
  void pointTree(OxControlExpressionContainer& tree) const;
  /// The context, when the element sits in a control expression container.
  OxControlExpressionContainer const* context() const;
  /// The rate count: joints, plus 6 for a free base; 0 without a manipulator.
  static unsigned int rateCount(OxControlExpressionContainer const& context);
  /// Evaluates the matrix, vector and scalar sub-trees and folds the soft
  /// end-effectors in (the articulated-body fold for `articulated`): W' and
  /// F' point at the handler's storage or the sub-trees' results; the gain
  /// is alpha'(0, 0), or 0 for an empty alpha'.
  void foldSubTrees(OxControlExpressionContainer const& context, bool articulated, OxReArray const*& W,
                    OxReArray const*& F, double& gain) const;
  /// g = F' padded with zeros to at least `length` entries.
  void fillGradient(OxReArray const& F, unsigned int length) const;
  /// Records the solve in the context's core result and the element's result;
  /// a failed solve leaves no rates from an earlier cycle.
  void record(OxControlExpressionContainer const& context, bool solved, OxVelocityControlData& data) const;

  OxControlExpressionContainer m_matrix, m_vector, m_scalar;
  OxSoftConstraintHandlerContainer m_handler;
  mutable OxCoreVelocityControlTool m_tool;
  mutable std::vector<double> m_gradient, m_total, m_nullRates, m_desired;
  mutable double m_determinant = 0.0;
};

#endif
