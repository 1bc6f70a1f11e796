#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONSINGULARITYAVOIDANCE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONSINGULARITYAVOIDANCE_H

#include <vector>

#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxFiniteDifferenceTool.h"
#include "measure/oxSingularityProximityFunction.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// Singularity avoidance ("singularityAvoidance"): the gradient over the
/// joints (n rows, also for a free base) of the singularity proximity of the
/// context's hard end-effectors, with optional weights per Jacobian column
/// (input) and row (output). A leaf. The measure and the tool are working
/// storage: not written, not compared, fresh in a copy.
class OxControlExpressionSingularityAvoidance : public OxExpressionElement {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > Weights;

  OxControlExpressionSingularityAvoidance() = default;
  OxControlExpressionSingularityAvoidance(OxControlExpressionSingularityAvoidance const& other);
  OxControlExpressionSingularityAvoidance& operator=(OxControlExpressionSingularityAvoidance const& other);
  ~OxControlExpressionSingularityAvoidance() override = default;

  /// The element part and both weight vectors.
  bool operator==(OxControlExpressionSingularityAvoidance const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionSingularityAvoidance(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionSingularityAvoidance(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// Outside a control expression container the result is left as it was;
  /// without an active state for the context's manipulator, a warning and
  /// n zeros.
  OxVelocityControlData const& value() const override;

  virtual Weights const& inputWeights() const { return m_inputWeights; }
  virtual void setInputWeights(Weights const& weights) { m_inputWeights = weights; }
  virtual Weights const& outputWeights() const { return m_outputWeights; }
  virtual void setOutputWeights(Weights const& weights) { m_outputWeights = weights; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionSingularityAvoidance(); }
  static OxControlExpressionSingularityAvoidance nullObject() {
    return OxControlExpressionSingularityAvoidance();
  }
  static OxControlExpressionSingularityAvoidance testObject() {
    return OxControlExpressionSingularityAvoidance();
  }

private:
  Weights m_inputWeights;
  Weights m_outputWeights;
  // The weights as the measure reads them, refreshed at every evaluation.
  mutable std::vector<double> m_inputValues, m_outputValues;
  mutable OxSingularityProximityFunction m_measure;
  mutable OxFiniteDifferenceTool m_tool;
};

#endif
