#ifndef OX_CONTROL_EXPRESSIONS_OXARTICULATEDBODYFORM_H
#define OX_CONTROL_EXPRESSIONS_OXARTICULATEDBODYFORM_H

#include "matrixUtilities/oxReArray.h"

class OxControlExpressionContainer;
class OxJacobianTool;
class OxManipulatorActivePositionState;

/// The steps the two articulated-body conversions share.
namespace OxArticulatedBodyForm {

/// The active position state of the context's manipulator, its hard
/// Jacobian computed with `tool` (joint columns only) when it is not valid.
/// Null without a velocity control system, and, after "<className>::value()->
/// Bad manipulator index, %d.\n", for an index outside the active states.
/// Without a position state in the context the Jacobian is computed at the
/// tool's earlier one, after "<className>::value: NULL position state.\n".
OxManipulatorActivePositionState* positionStateWithJacobian(OxControlExpressionContainer const& context,
                                                            OxJacobianTool& tool, char const* className);

/// out = N^T V, (columns of N) x (columns of V), summed over the rows N and V
/// have in common.
void transposedProduct(OxReArray const& N, OxReArray const& V, OxReArray& out);

}  // namespace OxArticulatedBodyForm

#endif
