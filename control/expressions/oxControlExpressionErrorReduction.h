#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONERRORREDUCTION_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONERRORREDUCTION_H

#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxFiniteDifferenceTool.h"
#include "matrixUtilities/oxReArray.h"
#include "measure/oxErrorReductionFunction.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// Error reduction ("errorReduction"): the gradient over the joints (n rows,
/// also for a free base) of trace(J^T A J C) for the context's hard
/// end-effectors. A is given m x m (used as its symmetric part) or m x 1 (a
/// diagonal), the covariance C n x n or n x 1 (a diagonal, used as given).
///
/// The matrices handed to the measure are derived from the document's when
/// it is read and when a setter is called; editing through the getters does
/// not update them. The end-effector forces are held and copied but neither
/// written nor used. Equality compares the element part only.
class OxControlExpressionErrorReduction : public OxExpressionElement {
public:
  typedef OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > Rows;

  OxControlExpressionErrorReduction() = default;
  OxControlExpressionErrorReduction(OxControlExpressionErrorReduction const& other);
  OxControlExpressionErrorReduction& operator=(OxControlExpressionErrorReduction const& other);
  ~OxControlExpressionErrorReduction() override = default;

  bool operator==(OxControlExpressionErrorReduction const& other) const {
    return OxExpressionElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionErrorReduction(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionErrorReduction(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// The members, then the derived matrices; the base read's result.
  bool read(OxXmlReader& reader) override;

  /// Outside a control expression container the result is left as it was;
  /// without an active state, a warning and n zeros.
  OxVelocityControlData const& value() const override;

  virtual void setManipulatorEndEffectorForces(OxManipulatorEndEffectorForce const& forces) {
    m_forces = forces;
  }
  virtual OxManipulatorEndEffectorForce const& manipulatorEndEffectorForces() const { return m_forces; }
  virtual void setAMatrix(Rows const& a);
  virtual Rows const& aMatrix() const { return m_aMatrix; }
  virtual Rows& aMatrix() { return m_aMatrix; }
  virtual void setCovarianceMatrix(Rows const& c);
  virtual Rows const& covarianceMatrix() const { return m_covarianceMatrix; }
  virtual Rows& covarianceMatrix() { return m_covarianceMatrix; }

  /// The matrices the measure gets: A' (symmetrised) and C'.
  OxReArray const& derivedAMatrix() const { return m_a; }
  OxReArray const& derivedCovarianceMatrix() const { return m_c; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionErrorReduction(); }
  static OxControlExpressionErrorReduction nullObject() { return OxControlExpressionErrorReduction(); }
  static OxControlExpressionErrorReduction testObject() { return OxControlExpressionErrorReduction(); }

private:
  void deriveMatrices();

  Rows m_aMatrix;
  Rows m_covarianceMatrix;
  // The measure's interface takes modifiable matrices; it only reads them.
  mutable OxReArray m_a;
  mutable OxReArray m_c;
  OxManipulatorEndEffectorForce m_forces;
  mutable OxErrorReductionFunction m_measure;
  mutable OxFiniteDifferenceTool m_tool;
};

#endif
