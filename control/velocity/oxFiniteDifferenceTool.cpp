/*
 * Estimates derivatives of a scalar function of a manipulator state by evaluating it at a base
 * state and again after small displacements, then dividing the change by the step. One method
 * displaces the joints and base freedoms one at a time; the other moves them together along each
 * column of a basis. Both build the displaced configuration in m_working and hand it to the
 * function through m_activeState, so a function and a usable step must be set first. Both size the
 * result before checking for these, so a call that returns false can still have reshaped it.
 */
#include "control/velocity/oxFiniteDifferenceTool.h"

#include <cmath>

#include "control/oxSamePointee.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "measure/oxScalarManipulatorFunction.h"

namespace {

/// The base degrees of freedom of a free base: translation x, y, z, then
/// rotation about x, y, z.
constexpr unsigned int baseDof = 6;

OxVector unitAxis(unsigned int a) {
  return OxVector(a == 0 ? 1.0 : 0.0, a == 1 ? 1.0 : 0.0, a == 2 ? 1.0 : 0.0);
}

/// Whether the differences can be taken with this step; a zero or infinite
/// step would turn every difference into NaN. False with a message.
bool usableStep(double epsilon, char const* operation) {
  // isfinite also rejects NaN. A negative step passes: it is divided out with its sign, so the
  // result becomes a backward difference.
  if (std::isfinite(epsilon) && epsilon != 0.0) return true;
  Ox::Print::instance().write(4, "OxFiniteDifferenceTool::%s(): the step %g is not a finite non-zero number.\n",
                              operation, epsilon);
  return false;
}

}  // namespace

OxFiniteDifferenceTool::OxFiniteDifferenceTool(OxFiniteDifferenceTool const& other)
    : m_function(other.m_function),
      m_manipulator(other.m_manipulator),
      m_epsilon(other.m_epsilon),
      m_isFixedBase(other.m_isFixedBase),
      m_activeState(other.m_activeState) {}

OxFiniteDifferenceTool& OxFiniteDifferenceTool::operator=(OxFiniteDifferenceTool const& other) {
  if (this != &other) {
    m_function = other.m_function;
    m_manipulator = other.m_manipulator;
    m_epsilon = other.m_epsilon;
    m_isFixedBase = other.m_isFixedBase;
    m_activeState = other.m_activeState;
  }
  return *this;
}

// The function is compared by address and the step exactly. m_activeState takes part and is
// reloaded by every evaluation, so a tool may stop being equal to its copy just by computing; the
// work storage is left out.
bool OxFiniteDifferenceTool::operator==(OxFiniteDifferenceTool const& other) const {
  return m_function == other.m_function && OxControl::samePointee(m_manipulator, other.m_manipulator) &&
         m_epsilon == other.m_epsilon && m_isFixedBase == other.m_isFixedBase &&
         m_activeState == other.m_activeState;
}

double OxFiniteDifferenceTool::evaluateWorkingState() {
  m_activeState.setPositionState(m_working);
  return m_function->evaluate(m_activeState);
}

bool OxFiniteDifferenceTool::calculateGradient(OxManipulatorActiveState& state, OxReArray& gradient) {
  OxPositionState const& P = state.activePositionState().positionState();
  unsigned int const n = P.jointPositions().size();
  unsigned int const d = m_isFixedBase ? n : n + baseDof;
  if (gradient.rows() < d) gradient.setToZeros(d, 1);
  if (m_function == nullptr || !usableStep(m_epsilon, "calculateGradient")) return false;

  double const f0 = m_function->evaluate(state);
  double const h = 1.0 / m_epsilon;
  m_working = P;
  OxPositionState::JointVector& q = m_working.jointPositions();
  for (unsigned int i = 0; i < n; ++i) {
    double const qi = P.jointPositions()[i].value();
    // With f = q * q at q = 2 and a step of 0.001, f0 is 4, the displaced value 4.004001 and the
    // entry 4.001, against an exact slope of 4.
    q[i].value() = qi + m_epsilon;
    gradient[i][0] = (evaluateWorkingState() - f0) * h;
    // Puts the saved value back instead of subtracting the step, which could leave a rounding
    // error in all later entries.
    q[i].value() = qi;
  }
  if (m_isFixedBase) return true;

  OxCoordinateSystemTransformation const& base = P.coordSysXForm();
  OxCoordinateSystemTransformation& placement = m_working.coordSysXForm();
  OxVector const t = base.translation();
  for (unsigned int a = 0; a < 3; ++a) {
    placement.setTranslation(t + unitAxis(a) * m_epsilon);
    gradient[n + a][0] = (evaluateWorkingState() - f0) * h;
  }
  // Undoes the last z shift, which would otherwise enter all three rotation differences. With 7
  // joints the translations fill rows 7 to 9 and the rotations rows 10 to 12.
  placement.setTranslation(t);
  for (unsigned int a = 0; a < 3; ++a) {
    // Each pass starts from the base orientation again, so the three rotations do not add up.
    OxOrientation R = base.orientation();
    R.integrateReferenceFrameAngularVelocity(unitAxis(a), m_epsilon);
    placement.setOrientation(R);
    gradient[n + 3 + a][0] = (evaluateWorkingState() - f0) * h;
  }
  return true;
}

OxReArray const& OxFiniteDifferenceTool::basisOf(OxManipulatorActiveState& state, unsigned int dimension) {
  OxManipulatorActivePositionState& position = state.activePositionState();
  // Without a stored basis or a Jacobian to derive one from, and when the
  // derivation fails, there is no basis: its stale contents are not used.
  if (position.nullSpaceValid() || position.jacobianValid()) {
    OxReArray const& N = position.nullSpace();
    if (position.nullSpaceValid() && N.rows() > 0) return N;
  }
  // The identity is kept between calls. Testing its rows is enough, because it is only ever made
  // square.
  if (m_identityBasis.rows() != dimension) m_identityBasis.setToIdentity(dimension, dimension);
  return m_identityBasis;
}

bool OxFiniteDifferenceTool::calculateDirectionalDerivativeInNull(OxManipulatorActiveState& state,
                                                                  OxReArray& derivatives) {
  OxPositionState const& P = state.activePositionState().positionState();
  unsigned int const n = P.jointPositions().size();
  unsigned int const d = m_isFixedBase ? n : n + baseDof;
  OxReArray const& N = basisOf(state, d);
  unsigned int const c = N.columns();
  unsigned int const r = N.rows();
  // A free base reads six base rows after the joints: a shorter basis would
  // be read past its end.
  bool const basisFits = d <= r;
  // For 7 joints and a free base d is 13: a basis of 7 rows is refused, while one of 14 passes and
  // its last row is not read.
  if (!basisFits)
    Ox::Print::instance().write(
        4,
        "OxFiniteDifferenceTool::calculateDirectionalDerivativeInNull(): the joint dof (%d) "
        "is larger than the total dof (%d).\n",
        d, r);
  if (derivatives.rows() != c || derivatives.columns() != 1) derivatives.setToZeros(c, 1);
  if (!basisFits || m_function == nullptr || !usableStep(m_epsilon, "calculateDirectionalDerivativeInNull"))
    return false;

  double const f0 = m_function->evaluate(state);
  OxCoordinateSystemTransformation const& base = P.coordSysXForm();
  for (unsigned int k = 0; k < c; ++k) {
    m_working = P;
    OxPositionState::JointVector& q = m_working.jointPositions();
    // All joints move at once, so the result approximates the dot product of gradient and column:
    // (4, 2) with (0.6, 0.8) gives about 4. The column is not normalised; doubling it doubles the
    // result.
    for (unsigned int j = 0; j < n; ++j) q[j].value() = P.jointPositions()[j].value() + m_epsilon * N[j][k];
    if (!m_isFixedBase) {
      OxCoordinateSystemTransformation& placement = m_working.coordSysXForm();
      placement.setTranslation(base.translation() + OxVector(N[n][k], N[n + 1][k], N[n + 2][k]) * m_epsilon);
      OxOrientation R = base.orientation();
      // The three rotation entries act as one angular velocity in a single step; three rotations
      // in turn would depend on their order.
      R.integrateReferenceFrameAngularVelocity(OxVector(N[n + 3][k], N[n + 4][k], N[n + 5][k]), m_epsilon);
      placement.setOrientation(R);
    }
    derivatives[k][0] = (evaluateWorkingState() - f0) / m_epsilon;
  }
  return true;
}
