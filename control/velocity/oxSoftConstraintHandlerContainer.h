#ifndef OX_CONTROL_VELOCITY_OXSOFTCONSTRAINTHANDLERCONTAINER_H
#define OX_CONTROL_VELOCITY_OXSOFTCONSTRAINTHANDLERCONTAINER_H

#include "control/velocity/oxBaseSoftConstraintHandler.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds the soft-constraint handler of a core expression
/// ("softConstraintHandlerContainer"), created by element name. Without a
/// handler the soft end-effectors are passed by: the outputs are the inputs.
class OxSoftConstraintHandlerContainer : public OxBaseExpressionTreeContainer<OxBaseSoftConstraintHandler> {
public:
  OxSoftConstraintHandlerContainer() = default;
  OxSoftConstraintHandlerContainer(OxSoftConstraintHandlerContainer const& other) = default;
  OxSoftConstraintHandlerContainer& operator=(OxSoftConstraintHandlerContainer const& other) = default;
  ~OxSoftConstraintHandlerContainer() override = default;

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxSoftConstraintHandlerContainer(*this); }
  OxXmlObject* newObject() const override { return new OxSoftConstraintHandlerContainer(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  virtual void integrateSoftConstraints(OxReArray const& W, OxReArray const& F, OxReArray const& alpha,
                                        OxControlExpressionContainer const* context, OxReArray const*& outW,
                                        OxReArray const*& outF, OxReArray const*& outAlpha) const;
  virtual void integrateSoftConstraintsAB(OxReArray const& W, OxReArray const& F, OxReArray const& alpha,
                                          OxControlExpressionContainer const* context, OxReArray const*& outW,
                                          OxReArray const*& outF, OxReArray const*& outAlpha) const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSoftConstraintHandlerContainer(); }
  static OxSoftConstraintHandlerContainer nullObject() { return OxSoftConstraintHandlerContainer(); }
  /// A weighted-least-squares handler of weight 1: what core expressions start with.
  static OxSoftConstraintHandlerContainer defaultObject();
  /// Holds the handler's test object.
  static OxSoftConstraintHandlerContainer testObject();
};

#endif
