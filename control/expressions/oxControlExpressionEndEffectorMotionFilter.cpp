/*
 * Limits joint rates in proportion to the hand velocity that is wanted. An evaluation first
 * computes the three operand trees, then measures the desired hand velocity and the rates with
 * their weights, and finally copies the rates into the result, scaled down if they are too large.
 * The operand trees must share this element's container, so whatever replaces a tree or the
 * container points them again. The last hand velocity read is kept in mutable work members and
 * measured again when no new one is available, so a result can depend on earlier calls.
 */
#include "control/expressions/oxControlExpressionEndEffectorMotionFilter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"

OxControlExpressionEndEffectorMotionFilter::OxControlExpressionEndEffectorMotionFilter() {
  // Even without an owner this call is needed: it makes each operand tree the container of its own
  // top element.
  setContainer(nullptr);
}

OxControlExpressionEndEffectorMotionFilter::OxControlExpressionEndEffectorMotionFilter(
    OxControlExpressionContainer const* container)
    : OxExpressionElement(container), m_maxRatio(1e10) {
  // The base constructor has already taken the container, but the operand trees did not exist
  // then; this second call hands it on to them.
  setContainer(container);
}

// The work vectors are left out, so a copy starts with no remembered hand velocity.
OxControlExpressionEndEffectorMotionFilter::OxControlExpressionEndEffectorMotionFilter(
    OxControlExpressionEndEffectorMotionFilter const& other)
    : OxExpressionElement(other),
      m_handVelocityWeights(other.m_handVelocityWeights),
      m_jointRateWeights(other.m_jointRateWeights),
      m_unfilteredRates(other.m_unfilteredRates),
      m_maxRatio(other.m_maxRatio),
      m_useInfinityNorm(other.m_useInfinityNorm) {
  setContainer(container());
}

OxControlExpressionEndEffectorMotionFilter& OxControlExpressionEndEffectorMotionFilter::operator=(
    OxControlExpressionEndEffectorMotionFilter const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_handVelocityWeights = other.m_handVelocityWeights;
    m_jointRateWeights = other.m_jointRateWeights;
    m_unfilteredRates = other.m_unfilteredRates;
    m_maxRatio = other.m_maxRatio;
    m_useInfinityNorm = other.m_useInfinityNorm;
    // Runs after the trees are assigned, so that they follow this element's container. The
    // remembered hand velocity of the target is kept.
    setContainer(container());
  }
  return *this;
}

OxControlExpressionEndEffectorMotionFilter::~OxControlExpressionEndEffectorMotionFilter() = default;

bool OxControlExpressionEndEffectorMotionFilter::operator==(
    OxControlExpressionEndEffectorMotionFilter const& other) const {
  return OxExpressionElement::operator==(other) && m_handVelocityWeights == other.m_handVelocityWeights &&
         m_jointRateWeights == other.m_jointRateWeights && m_unfilteredRates == other.m_unfilteredRates &&
         m_maxRatio == other.m_maxRatio && m_useInfinityNorm == other.m_useInfinityNorm;
}

OxToken const& OxControlExpressionEndEffectorMotionFilter::classToken() {
  return OxControl::OxEndEffectorMotionFilterToken;
}

bool OxControlExpressionEndEffectorMotionFilter::equality(OxXmlObject const* other) const {
  // Comparing the dynamic types first keeps the cast valid and makes objects of different classes
  // unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionEndEffectorMotionFilter const*>(other);
}

OxControlExpressionEndEffectorMotionFilter OxControlExpressionEndEffectorMotionFilter::testObject() {
  OxControlExpressionEndEffectorMotionFilter filter;
  filter.setHandVelocityWeightsElement(OxExpressionGeneralColumn::testObject());
  filter.setJointRateWeightsElement(OxExpressionGeneralColumn::testObject());
  filter.setUnfilteredRatesElement(OxExpressionGeneralColumn::testObject());
  filter.setMaxRatio(1000.0);
  return filter;
}

void OxControlExpressionEndEffectorMotionFilter::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxHandVelocityWeightsToken, &m_handVelocityWeights);
  registerComponent(OxControl::OxJointRateWeightsToken, &m_jointRateWeights);
  registerComponent(OxControl::OxUnfilteredRatesToken, &m_unfilteredRates);
  registerComponent(OxControl::OxMaxRatioToken, &m_maxRatio);
  registerComponent(OxControl::OxUseInfinityNormToken, &m_useInfinityNorm);
}

void OxControlExpressionEndEffectorMotionFilter::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  // The base call comes first because pointTree reads the owner back through container().
  OxExpressionElement::setContainer(owner);
  pointTree(m_handVelocityWeights);
  pointTree(m_jointRateWeights);
  pointTree(m_unfilteredRates);
}

void OxControlExpressionEndEffectorMotionFilter::pointTree(OxControlExpressionContainer& tree) const {
  if (container() != nullptr)
    tree.setContainer(container());
  else
    tree.setTopElementContainerToThis();
}

void OxControlExpressionEndEffectorMotionFilter::setHandVelocityWeightsContainer(
    OxControlExpressionContainer const& container) {
  m_handVelocityWeights = container;
  pointTree(m_handVelocityWeights);
}

void OxControlExpressionEndEffectorMotionFilter::setHandVelocityWeightsElement(
    OxExpressionElement const& element) {
  // The element goes in before pointTree runs, so that the new top element is covered by the
  // pointing too.
  m_handVelocityWeights.setTopElement(element);
  pointTree(m_handVelocityWeights);
}

void OxControlExpressionEndEffectorMotionFilter::setJointRateWeightsContainer(
    OxControlExpressionContainer const& container) {
  m_jointRateWeights = container;
  pointTree(m_jointRateWeights);
}

void OxControlExpressionEndEffectorMotionFilter::setJointRateWeightsElement(OxExpressionElement const& element) {
  m_jointRateWeights.setTopElement(element);
  pointTree(m_jointRateWeights);
}

void OxControlExpressionEndEffectorMotionFilter::setUnfilteredRatesContainer(
    OxControlExpressionContainer const& container) {
  m_unfilteredRates = container;
  pointTree(m_unfilteredRates);
}

void OxControlExpressionEndEffectorMotionFilter::setUnfilteredRatesElement(OxExpressionElement const& element) {
  m_unfilteredRates.setTopElement(element);
  pointTree(m_unfilteredRates);
}

OxVelocityControlData const& OxControlExpressionEndEffectorMotionFilter::value() const {
  OxVelocityControlData const& handWeights = m_handVelocityWeights.value();
  OxVelocityControlData const& jointWeights = m_jointRateWeights.value();
  OxVelocityControlData const& rates = m_unfilteredRates.value();
  // Works on the evaluated operands and leaves its outcome in result(); the returned flag is not
  // needed here.
  calculateFilteredRates(rates, handWeights, jointWeights);
  return result();
}

bool OxControlExpressionEndEffectorMotionFilter::calculateFilteredRates(OxReArray const& rates,
                                                                        OxReArray const& handVelocityWeights,
                                                                        OxReArray const& jointRateWeights) const {
  double const hand = calculateHandVelocityMeasure(handVelocityWeights);
  double const joint = calculateJointRateMeasure(rates, jointRateWeights);
  OxReArray& out = result();
  out = rates;
  // Comparing with a product avoids dividing by a hand measure of zero. With a ratio of 1000 and a
  // hand measure of 0.002 the bound is 2; a joint measure of 8 then gives the factor 0.25, and a
  // rate of 4 becomes 1. A hand measure of 0 gives the bound 0, so rates with a positive measure
  // all become 0.
  double const bound = maxRatio() * hand;
  if (joint > bound) {
    double const factor = bound / joint;
    // One common factor keeps the proportions between the joints. It also reaches rates that the
    // measure skipped for lack of a weight.
    for (std::vector<double>& row : out)
      for (double& x : row) x *= factor;
  }
  return true;
}

double OxControlExpressionEndEffectorMotionFilter::calculateJointRateMeasure(OxReArray const& rates,
                                                                             OxReArray const& weights) const {
  return measureArray(rates, weights);
}

double OxControlExpressionEndEffectorMotionFilter::calculateHandVelocityMeasure(OxReArray const& weights) const {
  // The cast gives null both without a container and for one of another type. The column from the
  // last successful read is then measured; on a new filter it is empty and measures 0.
  auto const* context = dynamic_cast<OxControlExpressionContainer const*>(container());
  if (context != nullptr) {
    OxManipulatorEndEffectorVelocity const* desired = context->desiredEndEffectorVelocity();
    if (desired != nullptr) {
      desired->getSingleVector(m_handVelocityVector);
      m_handVelocityColumn.resize(m_handVelocityVector.size());
      // Turns the flat vector into one row per entry with a single column, the shape measureArray
      // reads.
      for (unsigned int i = 0; i < m_handVelocityVector.size(); ++i)
        m_handVelocityColumn[i].assign(1, m_handVelocityVector[i]);
    } else {
      Ox::Print::instance().write(4,
                "OxControlExpressionEndEffectorMotionFilter::calculateHandVelocityMeasure(): attempt to measure a "
                "NULL end-effector velocity\n");
    }
  }
  return measureArray(m_handVelocityColumn, weights);
}

double OxControlExpressionEndEffectorMotionFilter::measureArray(OxReArray const& vector,
                                                                OxReArray const& weights) const {
  // Entries beyond the shorter operand do not count: 7 rates with a column of 6 weights are
  // measured over the first 6. For a matrix, c limits the sum across each row in the same way.
  unsigned int const k = std::min(vector.rows(), weights.rows());
  unsigned int const c = std::min(vector.rows(), weights.columns());
  // Rows may differ in length, so a missing entry reads as zero instead of being indexed out of
  // range.
  auto entry = [&vector](unsigned int i) { return vector[i].empty() ? 0.0 : vector[i][0]; };
  auto weight = [&weights](unsigned int i, unsigned int j) {
    return j < weights[i].size() ? weights[i][j] : 0.0;
  };
  // A single column is taken as the diagonal of a weight matrix, so each weight meets only its own
  // entry.
  bool const isColumn = weights.columns() == 1;
  auto weighted = [&](unsigned int i) {
    if (isColumn) return weight(i, 0) * entry(i);
    double s = 0.0;
    for (unsigned int j = 0; j < c; ++j) s += weight(i, j) * entry(j);
    return s;
  };
  // Takes the largest magnitude of the weighted entries. For the vector (3, 4) with the column
  // weights (4, 1) these are 12 and 4, so the measure is 12.
  if (m_useInfinityNorm.value()) {
    double m = 0.0;
    for (unsigned int i = 0; i < k; ++i) m = std::max(m, std::fabs(weighted(i)));
    return m;
  }
  double sum = 0.0;
  // Each weight enters once, not squared: (3, 4) with the weights (4, 1) gives 36 + 16 = 52, and a
  // measure of about 7.21.
  for (unsigned int i = 0; i < k; ++i) sum += isColumn ? weight(i, 0) * entry(i) * entry(i) : entry(i) * weighted(i);
  // Negative weights or an indefinite matrix can make the sum negative; the clamp turns that into
  // a measure of 0 where the root would give NaN.
  return std::sqrt(std::max(sum, 0.0));
}
