#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONJOINTRATEFILTER_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONJOINTRATEFILTER_H

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"

class OxIndividualManipulator;

/// The joint-rate filter ("jointRateFilter"): scales the rates q of its
/// "unfilteredRates" tree by one common factor, so that the largest weighted
/// rate m is at most "threshold" while the direction of q is kept.
///
/// Weights W ("weights" tree): a column gives m = max |W(i) q(i)|, a matrix
/// m = max over its rows of |(W q)(i)|, both over the rows the two share.
/// The result is a copy of q (its primary determinant included), multiplied
/// by threshold / m when m exceeds the threshold.
class OxControlExpressionJointRateFilter : public OxExpressionElement {
public:
  OxControlExpressionJointRateFilter();
  explicit OxControlExpressionJointRateFilter(OxControlExpressionContainer const* container);
  OxControlExpressionJointRateFilter(OxControlExpressionJointRateFilter const& other);
  OxControlExpressionJointRateFilter& operator=(OxControlExpressionJointRateFilter const& other);
  ~OxControlExpressionJointRateFilter() override;

  /// The element part and the three members (the trees by their content).
  bool operator==(OxControlExpressionJointRateFilter const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionJointRateFilter(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionJointRateFilter(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Stores the owner and hands it on to both operand trees.
  void setContainer(OxXmlBaseVariableCompoundType const* owner) override;
  OxVelocityControlData const& value() const override;

  virtual OxControlExpressionContainer const& weights() const { return m_weights; }
  virtual void setWeightsContainer(OxControlExpressionContainer const& container);
  virtual void setWeightsElement(OxExpressionElement const& element);
  virtual OxControlExpressionContainer const& unfilteredRates() const { return m_unfilteredRates; }
  virtual void setUnfilteredRatesContainer(OxControlExpressionContainer const& container);
  virtual void setUnfilteredRatesElement(OxExpressionElement const& element);
  virtual double threshold() const { return m_threshold.value(); }
  virtual void setThreshold(double threshold) { m_threshold.value() = threshold; }
  /// Threshold 1 and the weights 1 / r per joint, r its actuator's maximum
  /// output rate (1e300 for r <= 1e-300): every joint then stays at or
  /// below its maximum rate.
  virtual void assignParametersFromManip(OxIndividualManipulator const& manipulator);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionJointRateFilter(); }
  static OxControlExpressionJointRateFilter nullObject() { return OxControlExpressionJointRateFilter(); }
  /// The general column's test object as weights and as unfiltered rates.
  static OxControlExpressionJointRateFilter testObject();

private:
  /// Points an operand tree at this element's container (its own without one).
  void pointTree(OxControlExpressionContainer& tree) const;

  OxControlExpressionContainer m_weights;
  OxControlExpressionContainer m_unfilteredRates;
  OxXmlBasicType<double> m_threshold{1.0};
};

#endif
