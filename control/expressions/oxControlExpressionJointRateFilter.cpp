/*
 * Limits joint rates by scaling them together, so that their proportions to one another survive.
 * value() evaluates the weights tree and the rates tree, gets the largest weighted rate from
 * largestWeightedRate and shrinks a copy of the rates when that measure is above the threshold.
 * Both trees are members held by value, so copying, assigning, replacing a tree or changing the
 * owner ends in pointTree, which sets the container the tree belongs to. assignParametersFromManip
 * derives weights and threshold from the actuators' limits instead of taking them from the caller.
 */
#include "control/expressions/oxControlExpressionJointRateFilter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/oxControlTokens.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

/// The largest weighted rate: |W(i) q(i)| for a column of weights,
/// |(W q)(i)| for a matrix, over the rows and columns both reach.
double largestWeightedRate(OxReArray const& W, OxReArray const& q) {
  double m = 0.0;
  unsigned int const rates = q.rows();
  // An empty row counts as rate 0. Just the first column of q is measured, although value() scales
  // every column.
  auto rate = [&q](unsigned int j) { return q[j].empty() ? 0.0 : q[j][0]; };
  // The column count alone decides how W is read. The column (2, 0.5) with rates (1, -6) compares
  // |2| with |-3| and gives 3.
  if (W.columns() == 1) {
    unsigned int const k = std::min(rates, W.rows());
    for (unsigned int i = 0; i < k; ++i) m = std::max(m, std::fabs(W[i][0] * rate(i)));
    return m;
  }
  for (unsigned int i = 0; i < W.rows(); ++i) {
    // Row lengths are taken one by one, so a short row adds just the entries it has. Signs stay
    // inside the sum: the row (1, 1) with rates (2, -2) gives 0, not 4.
    unsigned int const k = std::min<unsigned int>(rates, W[i].size());
    double s = 0.0;
    for (unsigned int j = 0; j < k; ++j) s += W[i][j] * rate(j);
    m = std::max(m, std::fabs(s));
  }
  return m;
}

}  // namespace

OxControlExpressionJointRateFilter::OxControlExpressionJointRateFilter() { setContainer(nullptr); }

OxControlExpressionJointRateFilter::OxControlExpressionJointRateFilter(
    OxControlExpressionContainer const* container)
    : OxExpressionElement(container) {
  setContainer(container);
}

OxControlExpressionJointRateFilter::OxControlExpressionJointRateFilter(
    OxControlExpressionJointRateFilter const& other)
    : OxExpressionElement(other),
      m_weights(other.m_weights),
      m_unfilteredRates(other.m_unfilteredRates),
      m_threshold(other.m_threshold) {
  // The copied trees must be pointed at this object's container. Inside a constructor the virtual
  // call runs this class's own setContainer, which does that.
  setContainer(container());
}

OxControlExpressionJointRateFilter& OxControlExpressionJointRateFilter::operator=(
    OxControlExpressionJointRateFilter const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_weights = other.m_weights;
    m_unfilteredRates = other.m_unfilteredRates;
    m_threshold = other.m_threshold;
    setContainer(container());
  }
  return *this;
}

OxControlExpressionJointRateFilter::~OxControlExpressionJointRateFilter() = default;

bool OxControlExpressionJointRateFilter::operator==(OxControlExpressionJointRateFilter const& other) const {
  return OxExpressionElement::operator==(other) && m_weights == other.m_weights &&
         m_unfilteredRates == other.m_unfilteredRates && m_threshold == other.m_threshold;
}

OxToken const& OxControlExpressionJointRateFilter::classToken() { return OxControl::OxJointRateFilterToken; }

// The exact types are compared before the cast, so an object of a derived class is unequal even
// when its members agree.
bool OxControlExpressionJointRateFilter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionJointRateFilter const*>(other);
}

OxControlExpressionJointRateFilter OxControlExpressionJointRateFilter::testObject() {
  OxControlExpressionJointRateFilter filter;
  filter.setWeightsElement(OxExpressionGeneralColumn::testObject());
  filter.setUnfilteredRatesElement(OxExpressionGeneralColumn::testObject());
  return filter;
}

void OxControlExpressionJointRateFilter::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxControlExpressionJointRateFilter));
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxWeightsToken, &m_weights);
  registerComponent(OxControl::OxUnfilteredRatesToken, &m_unfilteredRates);
  registerComponent(OxControl::OxThresholdToken, &m_threshold);
}

void OxControlExpressionJointRateFilter::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  OxExpressionElement::setContainer(owner);
  pointTree(m_weights);
  pointTree(m_unfilteredRates);
}

void OxControlExpressionJointRateFilter::pointTree(OxControlExpressionContainer& tree) const {
  if (container() != nullptr)
    tree.setContainer(container());
  else
    tree.setTopElementContainerToThis();
}

void OxControlExpressionJointRateFilter::setWeightsContainer(OxControlExpressionContainer const& container) {
  m_weights = container;
  pointTree(m_weights);
}

void OxControlExpressionJointRateFilter::setWeightsElement(OxExpressionElement const& element) {
  m_weights.setTopElement(element);
  pointTree(m_weights);
}

void OxControlExpressionJointRateFilter::setUnfilteredRatesContainer(
    OxControlExpressionContainer const& container) {
  m_unfilteredRates = container;
  pointTree(m_unfilteredRates);
}

void OxControlExpressionJointRateFilter::setUnfilteredRatesElement(OxExpressionElement const& element) {
  m_unfilteredRates.setTopElement(element);
  pointTree(m_unfilteredRates);
}

void OxControlExpressionJointRateFilter::assignParametersFromManip(
    OxIndividualManipulator const& manipulator) {
  unsigned int const n = manipulator.jointDof();
  OxXmlVectorType<OxXmlBasicType<double> > column(n);
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    // A missing link counts as a maximum rate of 0 and so gets the weight 1e300. An ordinary
    // nonzero rate on that joint then brings the common factor close to 0 and practically stops
    // the other joints too.
    double const r = link != nullptr ? link->jointActuator().maxOutputRate() : 0.0;
    // The lower bound on r keeps the weight finite. A maximum rate of 2 gives the weight 0.5; a
    // requested rate of 3 then measures 1.5, and the factor 1 / 1.5 brings it back to 2.
    column[i].value() = r > 1e-300 ? 1.0 / r : 1e300;
  }
  OxExpressionGeneralColumn weights;
  weights.setColumn(column);
  setWeightsElement(weights);
  // The weights turn each rate into a fraction of its maximum, so the matching threshold is 1. A
  // threshold set earlier is overwritten.
  setThreshold(1.0);
}

OxVelocityControlData const& OxControlExpressionJointRateFilter::value() const {
  OxVelocityControlData const& W = m_weights.value();
  OxVelocityControlData const& q = m_unfilteredRates.value();
  OxVelocityControlData& out = result();
  // The copy comes before the test because rates within the threshold are returned unscaled, and
  // because the scaling below must not alter the operand's own result.
  out = q;
  double const m = largestWeightedRate(W, q);
  double const threshold = m_threshold.value();
  // The comparison is strict, so a measure equal to the threshold changes nothing. With m = 4 and
  // threshold 1 each rate is multiplied by 0.25.
  if (m > threshold) {
    // A zero measure exceeds only a negative threshold: then every rate stops.
    double const factor = m > 0.0 ? threshold / m : 0.0;
    for (std::vector<double>& row : out)
      for (double& x : row) x *= factor;
  }
  return out;
}
