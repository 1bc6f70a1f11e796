/*
 * Folds soft end-effector constraints into a weighted least-squares problem given by W, F and
 * alpha. Both integrate methods start with gatherSoftRows, which points the outputs at the inputs
 * and then collects the soft Jacobian, error weights and desired velocities into mutable members.
 * If that succeeds, each method builds its own W', foldGradient builds F' and alpha', and the
 * outputs are turned to these members. The results therefore last only until the next evaluation
 * on the same handler. Jacobians are cached in the manipulator's active position state and
 * recomputed only when marked invalid.
 */
#include "control/velocity/oxWlsSoftConstraintHandler.h"

#include <algorithm>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorValueLists.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// The outputs are references to pointers, so the caller receives its own arrays back without a
// copy and must keep them alive while it uses the outputs.
void passThrough(OxReArray const& W, OxReArray const& F, OxReArray const& alpha, OxReArray const*& outW,
                 OxReArray const*& outF, OxReArray const*& outAlpha) {
  outW = &W;
  outF = &F;
  outAlpha = &alpha;
}

// An empty alpha, or one with an empty first row, counts as gain 0, so foldGradient then drops F
// and keeps only the soft term.
double gainOf(OxReArray const& alpha) { return alpha.rows() > 0 && !alpha[0].empty() ? alpha[0][0] : 0.0; }

}  // namespace

// Only the base part and the weight are copied. The work arrays and the borrowed Jacobian pointer
// belong to one evaluation and are filled again by the next.
OxWlsSoftConstraintHandler::OxWlsSoftConstraintHandler(OxWlsSoftConstraintHandler const& other)
    : OxBaseSoftConstraintHandler(other), m_weight(other.m_weight) {}

OxWlsSoftConstraintHandler& OxWlsSoftConstraintHandler::operator=(OxWlsSoftConstraintHandler const& other) {
  if (this != &other) {
    OxBaseSoftConstraintHandler::operator=(other);
    m_weight.value() = other.m_weight.value();
  }
  return *this;
}

bool OxWlsSoftConstraintHandler::operator==(OxWlsSoftConstraintHandler const& other) const {
  return OxBaseSoftConstraintHandler::operator==(other) && m_weight.value() == other.m_weight.value();
}

// The exact type match comes first because it makes the static_cast valid; an object of a derived
// class compares unequal even with the same weight.
bool OxWlsSoftConstraintHandler::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxWlsSoftConstraintHandler const*>(other);
}

OxToken const& OxWlsSoftConstraintHandler::classToken() { return OxControl::OxWlsSoftConstraintHandlerToken; }

bool OxWlsSoftConstraintHandler::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxWlsSoftConstraintHandler.xml",
                                  OxControl::OxWlsSoftConstraintHandlerToken);
}

// The weight is the one member registered here, so the work storage stays out of the document.
void OxWlsSoftConstraintHandler::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxWlsSoftConstraintHandler));
  OxBaseSoftConstraintHandler::registerComponents();
  registerComponent(OxControl::OxWeightToken, &m_weight);
}

// The context must not be null, since it is dereferenced at once; gatherSoftRows checks it
// beforehand.
void OxWlsSoftConstraintHandler::getPointers(OxControlExpressionContainer const*& context,
                                             OxManipulatorActivePositionState*& state,
                                             OxEndEffectorSet const*& set) const {
  // Cleared first, so that a missing system and a bad index both leave null, which the caller
  // takes as nothing to fold.
  state = nullptr;
  if (OxVelocityControlSystem const* system = context->velocityControlSystem()) {
    if (OxManipulatorActiveState* active = OxVelocityControlActiveStates::activeState(system, context->index()))
      state = &active->activePositionState();
    else
      Ox::Print::instance().write(4, "OxWlsSoftConstraintHandler::getPointers()-> bad manipulator index, %d.\n",
                                  context->index());
  }
  set = context->endEffectorSet();
}

// Fills m_softJacobian, m_errorWeights and m_softVelocities for the two integrate methods. They
// may be read only after a true return, because a later check can still fail once some of them
// have been set.
bool OxWlsSoftConstraintHandler::gatherSoftRows(OxReArray const& W, OxReArray const& F, OxReArray const& alpha,
                                                OxControlExpressionContainer const* context, bool articulated,
                                                OxReArray const*& outW, OxReArray const*& outF,
                                                OxReArray const*& outAlpha,
                                                OxManipulatorActivePositionState*& state) const {
  // Done before any check, so that every early return leaves the outputs pointing at usable
  // arrays.
  passThrough(W, F, alpha, outW, outF, outAlpha);
  if (context == nullptr) return false;
  // Without soft rows the inputs pass through: the active state, looked up
  // only to fold them, is not needed.
  OxEndEffectorSet const* set = context->endEffectorSet();
  if (set == nullptr || set->softDoc() == 0) return false;
  getPointers(context, state, set);
  if (state == nullptr) return false;
  // Only the articulated form asks for the hard Jacobian, since integrateSoftConstraintsAB goes on
  // to read it from the state.
  if (articulated && !state->jacobianValid()) set->getHardJacobian(context, state->jacobianReferenceToSet());
  if (!state->softJacobianValid()) set->getSoftJacobian(context, state->softJacobianReferenceToSet());
  // Borrowed from the position state, not copied, so it must be used before that state changes.
  m_softJacobian = &state->softJacobian();
  set->getSoftErrorWeights(m_errorWeights);
  OxManipulatorEndEffectorVelocity const* desired = context->desiredEndEffectorVelocity();
  if (desired == nullptr) {
    Ox::Print::instance().write(4, "OxWlsSoftConstraintHandler::integrateSoftConstraints(): attempt to calculate joint "
                                   "rates with a NULL end-effector velocity\n");
    return false;
  }
  // Velocities edited in place may lack end-effectors of the set: the soft
  // rows are left out then, as without any desired velocity.
  if (!OxEndEffectorValueLists::namesLists(desired->generalEndEffectorVelocities(),
                                           set->softConstraintIndices())) {
    Ox::Print::instance().write(
        4,
        "OxWlsSoftConstraintHandler::integrateSoftConstraints(): the desired end-effector velocity lacks "
        "soft end-effectors of the set; the soft rows are left out.\n");
    return false;
  }
  // Row k of the soft Jacobian, of the error weights and of this vector must describe the same
  // soft constraint; the sums below pair them by k.
  desired->getSingleVector(set->softConstraintIndices(), m_softVelocities);
  return true;
}

// Js is the matrix whose transpose multiplies the weighted velocities: the soft Jacobian itself,
// or its projection in the AB form. For example, w = 0.6, a single row Js = [1 2], E = 3 and Vs =
// 0.5 give s = 1.5 and 3, so 1.8 and 3.6 are subtracted from the scaled gradient.
void OxWlsSoftConstraintHandler::foldGradient(OxReArray const& F, OxReArray const& alpha, OxReArray const& Js) const {
  double const a = gainOf(alpha);
  double const w = m_weight.value();
  // An empty or short gradient still carries the soft velocities: F' has a
  // row for every column of Js.
  unsigned int const columns = Js.columns();
  m_F.resizeArray(std::max(F.rows(), columns), 1);
  for (unsigned int i = 0; i < m_F.rows(); ++i) m_F[i][0] = i < F.rows() && !F[i].empty() ? a * F[i][0] : 0.0;
  // Limiting the sum to the shortest of the three keeps every index in range when their row counts
  // differ.
  unsigned int const r =
      std::min({Js.rows(), m_errorWeights.rows(), static_cast<unsigned int>(m_softVelocities.size())});
  for (unsigned int i = 0; i < m_F.rows() && i < columns; ++i) {
    double s = 0.0;
    for (unsigned int k = 0; k < r; ++k) s += Js[k][i] * m_errorWeights[k][0] * m_softVelocities[k];
    m_F[i][0] -= 2.0 * w * s;
  }
  // The gain is already multiplied into m_F, so passing alpha on would apply it twice.
  m_alpha.resizeArray(1, 1);
  m_alpha[0][0] = 1.0;
}

void OxWlsSoftConstraintHandler::integrateSoftConstraints(OxReArray const& W, OxReArray const& F,
                                                          OxReArray const& alpha,
                                                          OxControlExpressionContainer const* context,
                                                          OxReArray const*& outW, OxReArray const*& outF,
                                                          OxReArray const*& outAlpha) const {
  OxManipulatorActivePositionState* state = nullptr;
  if (!gatherSoftRows(W, F, alpha, context, false, outW, outF, outAlpha, state)) return;
  OxReArray const& Js = *m_softJacobian;
  // A column of weights stands for its diagonal matrix.
  if (W.columns() <= 1) {
    unsigned int const n = W.rows();
    // The soft term couples the joints, so a diagonal is no longer enough: the column (2, 3)
    // becomes [2 0; 0 3] before anything is added.
    m_W.resizeArray(n, n);
    for (unsigned int i = 0; i < n; ++i) {
      std::fill(m_W[i].begin(), m_W[i].end(), 0.0);
      m_W[i][i] = W[i].empty() ? 0.0 : W[i][0];
    }
  } else {
    m_W = W;
  }
  double const w = m_weight.value();
  // Rows and columns of W beyond those of Js take no soft term and keep their values.
  unsigned int const b = std::min({m_W.rows(), m_W.columns(), Js.columns()});
  unsigned int const common = std::min(Js.rows(), m_errorWeights.rows());
  // The upper triangle, mirrored: W' is symmetric in its first b rows and
  // columns. A row's sums advance side by side along the rows of Js, each
  // still taking its terms in the order of k.
  m_sums.resize(b);
  double* sums = m_sums.data();
  for (unsigned int i = 0; i < b; ++i) {
    // Entries before i are neither cleared nor read, because row i only needs the columns from the
    // diagonal on.
    std::fill(sums + i, sums + b, 0.0);
    for (unsigned int k = 0; k < common; ++k) {
      double const* row = Js[k].data();
      double const left = row[i] * m_errorWeights[k][0];
      for (unsigned int j = i; j < b; ++j) sums[j] += left * row[j];
    }
    double* rowW = m_W[i].data();
    for (unsigned int j = i; j < b; ++j) {
      // The sum is added to the upper entry and written to both places, so what W held below the
      // diagonal in this block is replaced. W must be symmetric there for the result to be W plus
      // the soft term.
      double const v = rowW[j] + 2.0 * w * sums[j];
      rowW[j] = v;
      m_W[j][i] = v;
    }
  }
  foldGradient(F, alpha, Js);
  outW = &m_W;
  outF = &m_F;
  outAlpha = &m_alpha;
}

// Here the left factor is the soft Jacobian projected by the null space, while the right factor
// stays the full one. The added term is then not symmetric in general, so every entry is computed
// and nothing is mirrored.
void OxWlsSoftConstraintHandler::integrateSoftConstraintsAB(OxReArray const& W, OxReArray const& F,
                                                            OxReArray const& alpha,
                                                            OxControlExpressionContainer const* context,
                                                            OxReArray const*& outW, OxReArray const*& outF,
                                                            OxReArray const*& outAlpha) const {
  OxManipulatorActivePositionState* state = nullptr;
  if (!gatherSoftRows(W, F, alpha, context, true, outW, outF, outAlpha, state)) return;
  OxReArray const& Js = *m_softJacobian;
  OxReArray const* projected = &Js;
  // Without hard constraint rows there is nothing to project against, and the soft Jacobian serves
  // as both factors.
  if (state->jacobian().rows() > 0) {
    Js.transform(state->nullSpace(), m_projectedJs);
    projected = &m_projectedJs;
  }
  // W is taken as a full matrix; unlike in the other form, a single column is not expanded to a
  // diagonal.
  m_W = W;
  double const w = m_weight.value();
  unsigned int const common = std::min(projected->rows(), m_errorWeights.rows());
  unsigned int const rows = std::min(m_W.rows(), projected->columns());
  unsigned int const columns = std::min(m_W.columns(), Js.columns());
  for (unsigned int i = 0; i < rows; ++i)
    for (unsigned int j = 0; j < columns; ++j) {
      double s = 0.0;
      for (unsigned int k = 0; k < common; ++k) s += (*projected)[k][i] * m_errorWeights[k][0] * Js[k][j];
      m_W[i][j] += 2.0 * w * s;
    }
  // The gradient must use the same projected factor as the rows of W', or the two sides of the
  // equations would not match.
  foldGradient(F, alpha, *projected);
  outW = &m_W;
  outF = &m_F;
  outAlpha = &m_alpha;
}
