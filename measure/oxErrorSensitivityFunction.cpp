/*
 * Measures one column of the hard Jacobian. evaluate fetches that matrix, checks the set, the
 * weights and the focus column, then walks the hard end-effectors in the order of their row
 * blocks, adding weighted squares. The matrix lives in the mutable m_jacobian and is rewritten by
 * later evaluations.
 */
#include "measure/oxErrorSensitivityFunction.h"

#include <algorithm>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "foundCore/oxPrint.h"

namespace {

/// The base link's index as a link index reads unsigned.
unsigned int const theBaseLinkIndex = static_cast<unsigned int>(-2);

}  // namespace

OxErrorSensitivityFunction::OxErrorSensitivityFunction(OxErrorSensitivityFunction const& other)
    : OxScalarManipulatorFunction(other),
      m_manipulator(other.m_manipulator),
      m_endEffectorSet(other.m_endEffectorSet),
      m_weights(other.m_weights) {}

OxErrorSensitivityFunction& OxErrorSensitivityFunction::operator=(OxErrorSensitivityFunction const& other) {
  m_manipulator = other.m_manipulator;
  m_endEffectorSet = other.m_endEffectorSet;
  m_weights = other.m_weights;
  return *this;
}

OxErrorSensitivityFunction::~OxErrorSensitivityFunction() = default;

double OxErrorSensitivityFunction::evaluate(OxManipulatorActiveState& state) const {
  if (!m_manipulator) {
    Ox::Print::instance().write(4, "OxErrorSensitivityFunction::evaluate: NULL manipulator pointer.\n");
    return 0.0;
  }
  OxReArray const& J = m_jacobian.hardJacobian(*m_manipulator, m_endEffectorSet, state);
  if (!m_endEffectorSet || !m_weights || m_endEffectorSet->endEffectors().size() == 0) return 0.0;
  unsigned int const f = m_focusJoint;
  // Must come before J[r][f] is read. The base link's index, -2 read as unsigned, is a huge number
  // and so lands here too.
  if (f >= J.columns()) {
    if (f == theBaseLinkIndex) {
      Ox::Print::instance().write(4,
                                  "OxErrorSensitivityFunction::evaluate: the focus is the base link, which "
                                  "has no joint column.\n");
    } else {
      Ox::Print::instance().write(
          4, "OxErrorSensitivityFunction::evaluate: focus joint %u is beyond the Jacobian's %u columns.\n", f,
          J.columns());
    }
    return 0.0;
  }
  // The hard Jacobian holds the hard end-effectors' blocks only, each
  // doc() rows; soft ones take no rows.
  OxEndEffectorVector const& endEffectors = m_endEffectorSet->endEffectors();
  unsigned int row = 0;
  double sum = 0.0;
  for (unsigned int i : m_endEffectorSet->hardConstraintIndices()) {
    unsigned int const doc = endEffectors[i].doc();
    // i is the position in the whole set, not among the hard ones: with hard indices 0 and 2, the
    // second block takes (*m_weights)[2].
    double const w = i < m_weights->size() ? (*m_weights)[i] : 1.0;
    unsigned int const last = std::min(row + std::min(doc, 3u), J.rows());
    for (unsigned int r = row; r < last; ++r) sum += w * J[r][f] * J[r][f];
    // Steps over the whole block although at most three of its rows were summed. With doc() values
    // 6 and 2, rows 0 to 2 and then 6 to 7 are read.
    row += doc;
  }
  return sum;
}

bool OxErrorSensitivityFunction::selfTest() const {
  OxErrorSensitivityFunction const first;
  OxErrorSensitivityFunction const second;
  return true;
}
