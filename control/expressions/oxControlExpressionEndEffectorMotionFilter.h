#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONENDEFFECTORMOTIONFILTER_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONENDEFFECTORMOTIONFILTER_H

#include <vector>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"

/// The end-effector-motion filter ("endEffectorMotionFilter"): keeps the
/// joint motion in proportion to the desired hand motion. Near a
/// singularity small hand velocities ask for large joint rates; when the
/// weighted joint-rate measure m_j exceeds maxRatio() times the weighted
/// measure m_h of the desired end-effector velocity, every rate is scaled
/// by maxRatio() m_h / m_j.
///
/// Measures use the first column of the measured vector and weights given
/// as a column (one per entry) or a matrix, over the rows both reach: the
/// weighted 2-norm, or with "useInfinityNorm" the weighted infinity norm.
/// The result copies the rates' array only, so its determinant stays unset.
class OxControlExpressionEndEffectorMotionFilter : public OxExpressionElement {
public:
  OxControlExpressionEndEffectorMotionFilter();
  /// In a container the default ratio is 1e10 instead of 1e6.
  explicit OxControlExpressionEndEffectorMotionFilter(OxControlExpressionContainer const* container);
  OxControlExpressionEndEffectorMotionFilter(OxControlExpressionEndEffectorMotionFilter const& other);
  OxControlExpressionEndEffectorMotionFilter& operator=(OxControlExpressionEndEffectorMotionFilter const& other);
  ~OxControlExpressionEndEffectorMotionFilter() override;

  /// The element part and every member (the trees by their content).
  bool operator==(OxControlExpressionEndEffectorMotionFilter const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionEndEffectorMotionFilter(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionEndEffectorMotionFilter(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Stores the owner and hands it on to the three operand trees.
  void setContainer(OxXmlBaseVariableCompoundType const* owner) override;
  OxVelocityControlData const& value() const override;

  virtual OxControlExpressionContainer const& handVelocityWeights() const { return m_handVelocityWeights; }
  virtual void setHandVelocityWeightsContainer(OxControlExpressionContainer const& container);
  virtual void setHandVelocityWeightsElement(OxExpressionElement const& element);
  virtual OxControlExpressionContainer const& jointRateWeights() const { return m_jointRateWeights; }
  virtual void setJointRateWeightsContainer(OxControlExpressionContainer const& container);
  virtual void setJointRateWeightsElement(OxExpressionElement const& element);
  virtual OxControlExpressionContainer const& unfilteredRates() const { return m_unfilteredRates; }
  virtual void setUnfilteredRatesContainer(OxControlExpressionContainer const& container);
  virtual void setUnfilteredRatesElement(OxExpressionElement const& element);
  /// The stored ratio when positive, else 0 (any joint motion then stops).
  virtual double maxRatio() const { return m_maxRatio.value() > 0.0 ? m_maxRatio.value() : 0.0; }
  virtual void setMaxRatio(double ratio) { m_maxRatio.value() = ratio; }
  virtual bool useInfinityNorm() const { return m_useInfinityNorm.value(); }
  virtual void setUseInfinityNorm(bool use) { m_useInfinityNorm.value() = use; }
  /// Sets the result to the rates, scaled down when the ratio of the
  /// measures exceeds maxRatio(). Returns true.
  virtual bool calculateFilteredRates(OxReArray const& rates, OxReArray const& handVelocityWeights,
                                      OxReArray const& jointRateWeights) const;
  virtual double calculateJointRateMeasure(OxReArray const& rates, OxReArray const& weights) const;
  /// Measures the context's desired end-effector velocity; without one the
  /// previous velocity is measured (with a warning when in a container).
  virtual double calculateHandVelocityMeasure(OxReArray const& weights) const;
  virtual double measureArray(OxReArray const& vector, OxReArray const& weights) const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionEndEffectorMotionFilter(); }
  static OxControlExpressionEndEffectorMotionFilter nullObject() {
    return OxControlExpressionEndEffectorMotionFilter();
  }
  /// General-column test objects for the three trees, maxRatio 1000.
  static OxControlExpressionEndEffectorMotionFilter testObject();

private:
  /// Points an operand tree at this element's container (its own without one).
  void pointTree(OxControlExpressionContainer& tree) const;

  OxControlExpressionContainer m_handVelocityWeights;
  OxControlExpressionContainer m_jointRateWeights;
  OxControlExpressionContainer m_unfilteredRates;
  OxXmlBasicType<double> m_maxRatio{1e6};
  OxXmlBasicType<bool> m_useInfinityNorm{false};
  /// Work: the last desired end-effector velocity as one column.
  mutable std::vector<double> m_handVelocityVector;
  mutable OxReArray m_handVelocityColumn;
};

#endif
