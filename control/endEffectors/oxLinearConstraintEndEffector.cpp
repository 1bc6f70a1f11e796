/*
 * Steers a weighted sum of joint positions towards a target value, as a constraint with a single
 * row. Link labels are resolved to indices on first use and cached; the constraint value, the
 * Jacobian row and the sparsity row read that cache, so changing the labels must clear it. The
 * placement carries the sum minus its target as z translation, and the velocity filter compares
 * the desired z with the same quantity to get a clipped proportional command.
 */
#include "control/endEffectors/oxLinearConstraintEndEffector.h"

#include <algorithm>
#include <typeinfo>

#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

OxLinearConstraintEndEffector::OxLinearConstraintEndEffector() {
  // The count, the labels and the slot order used in editableValues() and setEditableValues() must
  // stay in step.
  setEditableValueCount(4);
  setEditingLabels({"link", "joint_value", "gain", "threshold"});
}

// The cached indices are not copied; the new object resolves its labels on first use.
OxLinearConstraintEndEffector::OxLinearConstraintEndEffector(OxLinearConstraintEndEffector const& other)
    : OxEndEffector(other),
      m_linkLabels(other.m_linkLabels),
      m_linkWeights(other.m_linkWeights),
      m_weightedSum(other.m_weightedSum),
      m_gain(other.m_gain),
      m_threshold(other.m_threshold),
      m_isInteractive(other.m_isInteractive),
      m_errorWeight(other.m_errorWeight) {}

OxLinearConstraintEndEffector& OxLinearConstraintEndEffector::operator=(OxLinearConstraintEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    m_linkLabels = other.m_linkLabels;
    m_linkWeights = other.m_linkWeights;
    m_weightedSum.value() = other.m_weightedSum.value();
    m_gain.value() = other.m_gain.value();
    m_threshold.value() = other.m_threshold.value();
    m_isInteractive.value() = other.m_isInteractive.value();
    m_errorWeight.value() = other.m_errorWeight.value();
    // Indices cached so far belong to the labels just replaced.
    clearLinkIndices();
  }
  return *this;
}

// The index cache is left out, so an object that has already resolved its labels still equals one
// that has not.
bool OxLinearConstraintEndEffector::operator==(OxLinearConstraintEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_linkLabels == other.m_linkLabels &&
         m_linkWeights == other.m_linkWeights && m_weightedSum.value() == other.m_weightedSum.value() &&
         m_gain.value() == other.m_gain.value() && m_threshold.value() == other.m_threshold.value() &&
         m_isInteractive.value() == other.m_isInteractive.value() &&
         m_errorWeight.value() == other.m_errorWeight.value();
}

OxToken const& OxLinearConstraintEndEffector::classToken() { return OxControl::OxLinearConstraintEndEffectorToken; }

OxToken const& OxLinearConstraintEndEffector::token() const { return classToken(); }

OxLinearConstraintEndEffector OxLinearConstraintEndEffector::testObject() {
  OxLinearConstraintEndEffector result;
  StringVector labels(2);
  labels[0].value() = "first";
  labels[1].value() = "second";
  ValueVector weights(2);
  weights[0].value() = 1.0;
  weights[1].value() = 2.0;
  result.setLinkLabels(labels);
  result.setLinkWeights(weights);
  // With weights 1 and 2 the sample stands for first + 2 * second = 3. Gain, threshold and the
  // interactive flag keep their defaults.
  result.setWeightedSum(3.0);
  result.setErrorWeight(0.5);
  return result;
}

OxXmlObject* OxLinearConstraintEndEffector::clone() const { return new OxLinearConstraintEndEffector(*this); }

OxXmlObject* OxLinearConstraintEndEffector::newObject() const { return new OxLinearConstraintEndEffector(); }

bool OxLinearConstraintEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinearConstraintEndEffector const*>(other);
}

bool OxLinearConstraintEndEffector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxLinearConstraintEndEffector.xml",
                                  OxControl::OxLinearConstraintEndEffectorToken);
}

void OxLinearConstraintEndEffector::registerComponents() {
  OxEndEffector::registerComponents();
  // The link labels and weights are stored under the joint tokens, so the XML names differ from
  // the member names.
  registerComponent(OxControl::OxJointLabelsToken, &m_linkLabels);
  registerComponent(OxControl::OxJointWeightsToken, &m_linkWeights);
  registerComponent(OxControl::OxWeightedSumToken, &m_weightedSum);
  registerComponent(OxControl::OxGainToken, &m_gain);
  registerComponent(OxControl::OxThresholdToken, &m_threshold);
  registerComponent(OxControl::OxIsInteractiveToken, &m_isInteractive);
  registerComponent(OxControl::OxErrorWeightToken, &m_errorWeight);
}

void OxLinearConstraintEndEffector::setLinkLabels(StringVector const& labels) {
  m_linkLabels = labels;
  clearLinkIndices();
}

// Const because the cache is not part of the object's value. Both vectors must be emptied
// together, since they are read with the same index.
void OxLinearConstraintEndEffector::clearLinkIndices() const {
  m_linkIndices.clear();
  m_linkIndexIsValid.clear();
}

void OxLinearConstraintEndEffector::setLinkIndices(OxIndividualManipulator const& manipulator) const {
  // A filled cache is reused without looking at the manipulator argument; clearLinkIndices() has
  // to run before labels are looked up again.
  if (!m_linkIndices.empty()) return;
  // Surplus labels or weights without a partner are ignored.
  unsigned int const count = std::min(m_linkLabels.size(), m_linkWeights.size());
  for (unsigned int i = 0; i < count; ++i) {
    std::string const& label = m_linkLabels[i].value();
    OxManipulatorLink const* link = manipulator.linkByIdentifier(label);
    bool valid = false;
    if (link == nullptr) {
      Ox::Print::instance().write(4, "OxLinearConstraintEndEffector::setLinkIndices(): bad label: %s.\n",
                                  label.c_str());
    } else if (link->parentLink() == nullptr) {
      // A link without a parent has no joint position to constrain, so it is rejected like an
      // unknown label.
      Ox::Print::instance().write(4, "OxLinearConstraintEndEffector::setLinkIndices(): error: label is for base link\n");
    } else {
      valid = true;
    }
    // A rejected label still takes a slot, with dummy index 0 and a false flag, so that slot i
    // keeps matching weight i. Testing the flag first also avoids dereferencing a null link.
    m_linkIndices.push_back(valid ? link->linkIndex() : 0u);
    m_linkIndexIsValid.push_back(valid);
  }
}

double OxLinearConstraintEndEffector::constraintValue(OxIndividualManipulator const& manipulator,
                                                      OxManipulatorActiveState& state, bool& hasTerm) const {
  setLinkIndices(manipulator);
  auto const& q = state.positionState().jointPositions();
  unsigned int const m = std::min<unsigned int>(m_linkIndices.size(), q.size());
  // Starting from minus the target makes the value zero when the constraint is met. Weights 1 and
  // 2, target 3 and positions 0.5 and 1 give -3 + 0.5 + 2 = -0.5.
  double value = -m_weightedSum.value();
  hasTerm = false;
  for (unsigned int i = 0; i < m; ++i) {
    // Skips rejected labels and indices beyond the given positions. If nothing remains, hasTerm
    // stays false and the value is just minus the target.
    if (!m_linkIndexIsValid[i] || m_linkIndices[i] >= q.size()) continue;
    value += q[m_linkIndices[i]].value() * m_linkWeights[i].value();
    hasTerm = true;
  }
  return value;
}

void OxLinearConstraintEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator,
                                                       OxManipulatorActiveState& state,
                                                       OxCoordinateSystemTransformation& placement) const {
  // When not interactive the placement is left as the caller passed it; otherwise just its z
  // translation is set.
  if (!m_isInteractive.value()) return;
  bool hasTerm = false;
  placement.setTranslationZ(constraintValue(manipulator, state, hasTerm));
}

void OxLinearConstraintEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                              OxCoordinateSystemTransformation const& desired,
                                                              ValueVector const&, double,
                                                              OxManipulatorActiveState& state,
                                                              ValueVector& filtered) const {
  double error = 0.0;
  if (m_isInteractive.value()) {
    bool hasTerm = false;
    double const value = constraintValue(manipulator, state, hasTerm);
    // Without a usable joint the error stays 0, so a constraint that cannot be influenced commands
    // no motion.
    if (hasTerm) error = desired.translation().z - value;
  }
  double v = m_gain.value() * error;
  // The command is limited to plus or minus the threshold. For desired z 0, value -0.5, gain 2 and
  // threshold 0.4, the error 0.5 gives 1.0, cut to 0.4. The unnamed vector and double arguments do
  // not enter the result.
  v = std::min(v, m_threshold.value());
  v = std::max(v, -m_threshold.value());
  filtered.resize(1);
  filtered[0].value() = v;
}

void OxLinearConstraintEndEffector::calculateVelocity(OxIndividualManipulator const&, OxManipulatorActiveState&,
                                                      ValueVector& values, unsigned int index) const {
  // Resizing makes index the last entry and drops later ones, so callers sharing one vector must
  // fill it in ascending order.
  values.resize(index + 1);
  values[index].value() = 0.0;
}

void OxLinearConstraintEndEffector::calculateAcceleration(OxIndividualManipulator const&, OxManipulatorActiveState&,
                                                          ValueVector& values, unsigned int index) const {
  // As for the velocity, entries past index are dropped.
  values.resize(index + 1);
  values[index].value() = 0.0;
}

void OxLinearConstraintEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                            unsigned int first, OxEndEffectorRelativeLinkData const&,
                                                            bool isFixedBase, OxManipulatorActiveState&,
                                                            OxReArray& J) const {
  // A floating base adds its own columns to those of the joints.
  unsigned int const columns = manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof);
  // Sizing comes first because the loop writes straight into row first.
  rightSizeJacobian(first, columns, J);
  setLinkIndices(manipulator);
  // The derivative of the weighted sum with respect to a joint position is that joint's weight.
  // The interactive flag is not consulted, so the row is present even when the filter commands
  // zero.
  for (unsigned int i = 0; i < m_linkIndices.size(); ++i)
    if (m_linkIndexIsValid[i] && m_linkIndices[i] < columns) J[first][m_linkIndices[i]] = m_linkWeights[i].value();
}

void OxLinearConstraintEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                            unsigned int first, OxEndEffectorRelativeLinkData const&,
                                                            bool isFixedBase, SparsityMatrix& S) const {
  unsigned int const columns = manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof);
  rightSizeSparsityDescriptionMatrix(first, columns, S);
  setLinkIndices(manipulator);
  // Uses the same validity and column tests as the Jacobian loop; change the two together, or the
  // pattern will no longer match the entries. A column is marked even if its weight is 0.
  for (unsigned int i = 0; i < m_linkIndices.size(); ++i)
    if (m_linkIndexIsValid[i] && m_linkIndices[i] < columns) S[first][m_linkIndices[i]] = true;
}

void OxLinearConstraintEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  double const w = m_errorWeight.value();
  // The constraint has one row, so the address of a single double serves as the weight array.
  insertWeights(first, 1, &w, W);
}

OxEndEffector::StringVector const& OxLinearConstraintEndEffector::editableValues() const {
  // The returned reference points to a buffer that is refilled on each call; copy the values to
  // keep them.
  StringVector& buffer = editableValueBuffer();
  buffer.resize(editableValueCount());
  // Just the first label is shown, or an empty string if there is none; further labels and the
  // weights do not appear.
  buffer[0].value() = m_linkLabels.size() > 0 ? m_linkLabels[0].value() : std::string();
  buffer[1].value() = OxDOUBLE2STRING(m_weightedSum.value());
  buffer[2].value() = OxDOUBLE2STRING(m_gain.value());
  buffer[3].value() = OxDOUBLE2STRING(m_threshold.value());
  return buffer;
}

void OxLinearConstraintEndEffector::setEditableValues(StringVector const& values) {
  // A list of the wrong length is ignored without a message and changes nothing.
  if (values.size() != editableValueCount()) return;
  StringVector labels(1);
  labels[0].value() = values[0].value();
  ValueVector weights(1);
  // Editing reduces the constraint to one joint with weight 1. Passing back the unchanged values
  // of the sample object leaves "first" = 3 and drops "second". The interactive flag and error
  // weight are kept.
  weights[0].value() = 1.0;
  m_linkLabels = labels;
  m_linkWeights = weights;
  m_weightedSum.value() = OxSTRING2DOUBLE(values[1].value());
  m_gain.value() = OxSTRING2DOUBLE(values[2].value());
  m_threshold.value() = OxSTRING2DOUBLE(values[3].value());
  // Needed because the labels were assigned directly instead of through setLinkLabels().
  clearLinkIndices();
}
