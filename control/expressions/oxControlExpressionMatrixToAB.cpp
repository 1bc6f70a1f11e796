/*
 * Projects a joint-space weighting onto the null space of the hard constraints by multiplying it
 * from the left with the transposed basis. value() gets the position state with a current
 * Jacobian, evaluates the operand and then picks one of four cases, by whether hard rows exist and
 * whether the operand is a matrix or a column of weights.
 */
#include "control/expressions/oxControlExpressionMatrixToAB.h"

#include <algorithm>
#include <typeinfo>

#include "control/expressions/oxArticulatedBodyForm.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/oxControlTokens.h"
#include "manipulator/state/oxManipActivePositionState.h"

OxControlExpressionMatrixToAB& OxControlExpressionMatrixToAB::operator=(
    OxControlExpressionMatrixToAB const& other) {
  OxExpressionBaseUnary::operator=(other);
  return *this;
}

OxControlExpressionMatrixToAB::~OxControlExpressionMatrixToAB() = default;

OxToken const& OxControlExpressionMatrixToAB::classToken() {
  return OxControl::OxControlExpressionMatrixToAbToken;
}

bool OxControlExpressionMatrixToAB::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionMatrixToAB const*>(other);
}

OxControlExpressionMatrixToAB OxControlExpressionMatrixToAB::testObject() {
  OxControlExpressionMatrixToAB object;
  object.setChild(OxExpressionIdentityMatrix::testObject());
  return object;
}

OxVelocityControlData const& OxControlExpressionMatrixToAB::value() const {
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context == nullptr) return result();
  OxManipulatorActivePositionState* P =
      OxArticulatedBodyForm::positionStateWithJacobian(*context, m_tool, "OxControlExpressionMatrixToAB");
  if (P == nullptr || child() == nullptr) return result();
  unsigned int const m = P->jacobian().rows();
  OxReArray const& V = child()->value();
  OxVelocityControlData& out = result();
  // Shape alone marks the operand as weights, so a matrix that happens to have one column is read
  // as a diagonal.
  bool const weights = V.columns() == 1;
  if (m == 0) {
    if (!weights) {
      out = V;
      return out;
    }
    unsigned int const r = V.rows();
    out.setToZeros(r, r);
    // The weights (2, 3) become the 2 x 2 matrix with 2 and 3 on its diagonal.
    for (unsigned int k = 0; k < r; ++k) out[k][k] = V[k][0];
    return out;
  }
  OxReArray const& N = P->nullSpace();
  if (!weights) {
    OxArticulatedBodyForm::transposedProduct(N, V, out);
    return out;
  }
  // N^T diag(w): column k of the result is row k of N scaled by w_k.
  unsigned int const nr = N.rows();
  unsigned int const nc = N.columns();
  unsigned int const common = std::min(V.rows(), nr);
  // Zeroing first gives the columns beyond the shared rows their value of 0, while weights beyond
  // the rows of N are ignored. For N with the single column (1, 2) and weights (3, 4) the result
  // is the row (3, 8), found without forming the diagonal matrix.
  out.setToZeros(nc, nr);
  for (unsigned int k = 0; k < common; ++k) {
    double const w = V[k][0];
    for (unsigned int j = 0; j < nc; ++j) out[j][k] = w * N[k][j];
  }
  return out;
}
