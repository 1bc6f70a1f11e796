/*
 * Gives null-space projections the Jacobian they start from and forms the product N^T V without
 * building a transpose. The Jacobian lives in the manipulator's active position state, reached
 * through the context, and is computed only when that state does not already hold a valid one.
 */
#include "control/expressions/oxArticulatedBodyForm.h"

#include <algorithm>
#include <string>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/velocity/oxJacobianTool.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActiveState.h"

OxManipulatorActivePositionState* OxArticulatedBodyForm::positionStateWithJacobian(
    OxControlExpressionContainer const& context, OxJacobianTool& tool, char const* className) {
  if (context.velocityControlSystem() == nullptr) return nullptr;
  OxManipulatorActiveState* state = nullptr;
  std::string const where = std::string(className) + "::value()";
  if (!OxControlExpressionContext::activeState(context, where.c_str(), state)) return nullptr;
  OxManipulatorActivePositionState& P = state->activePositionState();
  // Returns before the tool is touched, so after a cache hit the tool still has its earlier
  // manipulator, position and set.
  if (P.jacobianValid()) return &P;
  tool.setManipulator(context.individualManipulator());
  if (context.positionState() != nullptr)
    tool.setPositionState(*context.positionState());
  else
    Ox::Print::instance().write(4, "%s::value: NULL position state.\n", className);
  tool.setEndEffectorSet(context.endEffectorSet());
  tool.getHardJacobian(P.jacobianReferenceToSet());
  return &P;
}

void OxArticulatedBodyForm::transposedProduct(OxReArray const& N, OxReArray const& V, OxReArray& out) {
  unsigned int const rows = N.columns();
  unsigned int const columns = V.columns();
  // With N of 7 x 4 and V of 6 x 1, the first six rows are summed and out is 4 x 1.
  unsigned int const inner = std::min(N.rows(), V.rows());
  // The loops accumulate, so out must start at zero; it must not be N or V, whose entries would be
  // cleared before they are read.
  out.setToZeros(rows, columns);
  for (unsigned int k = 0; k < inner; ++k) {
    double const* n = N[k].data();
    double const* v = V[k].data();
    for (unsigned int i = 0; i < rows; ++i) {
      double const nki = n[i];
      if (nki == 0.0) continue;
      double* o = out[i].data();
      for (unsigned int j = 0; j < columns; ++j) o[j] += nki * v[j];
    }
  }
}
