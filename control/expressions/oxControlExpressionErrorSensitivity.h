#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONERRORSENSITIVITY_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONERRORSENSITIVITY_H

#include <string>
#include <vector>

#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxFiniteDifferenceTool.h"
#include "measure/oxErrorSensitivityFunction.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// Error sensitivity ("errorSensitivity"): the gradient over the joints (n
/// rows, also for a free base) of how strongly the joint of the named link
/// moves the first three task coordinates of each end-effector, weighted
/// per end-effector. A leaf; the measure and the tool are working storage.
class OxControlExpressionErrorSensitivity : public OxExpressionElement {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > Weights;

  OxControlExpressionErrorSensitivity() = default;
  OxControlExpressionErrorSensitivity(OxControlExpressionErrorSensitivity const& other);
  OxControlExpressionErrorSensitivity& operator=(OxControlExpressionErrorSensitivity const& other);
  ~OxControlExpressionErrorSensitivity() override = default;

  /// The element part, the link identifier and the weights.
  bool operator==(OxControlExpressionErrorSensitivity const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionErrorSensitivity(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionErrorSensitivity(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// Outside a control expression container the result is left as it was.
  /// The focus joint is the named link's joint in the context's manipulator
  /// (index() of the stated system); an unknown identifier is reported and
  /// joint 0 used. Without an active state, or without that manipulator, a
  /// warning and n zeros.
  OxVelocityControlData const& value() const override;

  virtual std::string const& linkIdentifier() const { return m_linkIdentifier.value(); }
  virtual void setLinkIdentifier(std::string const& identifier) { m_linkIdentifier = identifier; }
  virtual Weights const& endEffectorWeights() const { return m_endEffectorWeights; }
  virtual void setEndEffectorWeights(Weights const& weights) { m_endEffectorWeights = weights; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionErrorSensitivity(); }
  static OxControlExpressionErrorSensitivity nullObject() { return OxControlExpressionErrorSensitivity(); }
  static OxControlExpressionErrorSensitivity testObject() { return OxControlExpressionErrorSensitivity(); }

private:
  OxXmlBasicType<std::string> m_linkIdentifier;
  Weights m_endEffectorWeights;
  // The weights as the measure reads them, refreshed at every evaluation.
  mutable std::vector<double> m_weightValues;
  mutable OxErrorSensitivityFunction m_measure;
  mutable OxFiniteDifferenceTool m_tool;
};

#endif
