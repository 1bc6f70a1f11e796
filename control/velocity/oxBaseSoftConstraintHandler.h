#ifndef OX_CONTROL_VELOCITY_OXBASESOFTCONSTRAINTHANDLER_H
#define OX_CONTROL_VELOCITY_OXBASESOFTCONSTRAINTHANDLER_H

#include "xml/oxBaseExpressionTreeElement.h"

class OxControlExpressionContainer;
class OxReArray;

/// Folds the soft end-effectors of a control description into the inputs of
/// the core solve: the weighting W, the gradient F and its gain alpha become
/// W', F' and alpha' (the outputs point either at the inputs or at storage
/// of the handler, valid until its next call). The context comes as an
/// argument, not through the container.
class OxBaseSoftConstraintHandler : public OxBaseExpressionTreeElement {
public:
  OxBaseSoftConstraintHandler() = default;
  OxBaseSoftConstraintHandler(OxBaseSoftConstraintHandler const& other) = default;
  OxBaseSoftConstraintHandler& operator=(OxBaseSoftConstraintHandler const& other) = default;
  ~OxBaseSoftConstraintHandler() override = default;

  /// The joint-space form.
  virtual void integrateSoftConstraints(OxReArray const& W, OxReArray const& F, OxReArray const& alpha,
                                        OxControlExpressionContainer const* context, OxReArray const*& outW,
                                        OxReArray const*& outF, OxReArray const*& outAlpha) const = 0;
  /// The articulated-body form: W holds the lower rows N^T W0 and F the
  /// projected gradient N^T F0.
  virtual void integrateSoftConstraintsAB(OxReArray const& W, OxReArray const& F, OxReArray const& alpha,
                                          OxControlExpressionContainer const* context, OxReArray const*& outW,
                                          OxReArray const*& outF, OxReArray const*& outAlpha) const = 0;
};

#endif
