#ifndef OX_CONTROL_OXCONTROLTOKENS_H
#define OX_CONTROL_OXCONTROLTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and token constants of the control library. Element
/// tokens carry the namespace.
namespace OxControl {

inline std::string const OxControlNamespace = OxXml::OxNamespaceBase + "ct#";

// Expression trees: the container and its node kinds.
inline OxToken const OxExpressionContainerToken = OxControlNamespace + "expressionContainer";
inline OxToken const OxExpressionScalarConstantToken = OxControlNamespace + "scalarConstant";
inline OxToken const OxExpressionPlusToken = OxControlNamespace + "plus";
inline OxToken const OxExpressionMinusToken = OxControlNamespace + "minus";
inline OxToken const OxExpressionTimesToken = OxControlNamespace + "times";
inline OxToken const OxExpressionElementInverseToken = OxControlNamespace + "elementInverse";
inline OxToken const OxExpressionNegativeToken = OxControlNamespace + "negative";
inline OxToken const OxExpressionSineToken = OxControlNamespace + "sine";
inline OxToken const OxExpressionCosineToken = OxControlNamespace + "cosine";
inline OxToken const OxExpressionElementPowToken = OxControlNamespace + "elementPow";
inline OxToken const OxExpressionElementRootToken = OxControlNamespace + "elementRoot";
inline OxToken const OxExpressionAndToken = OxControlNamespace + "and";
inline OxToken const OxExpressionOrToken = OxControlNamespace + "or";
inline OxToken const OxExpressionLessThanToken = OxControlNamespace + "lessThan";
inline OxToken const OxExpressionGreaterThanToken = OxControlNamespace + "greaterThan";
inline OxToken const OxExpressionLessThanOrEqualToToken = OxControlNamespace + "lessThanOrEqualTo";
inline OxToken const OxExpressionGreaterThanOrEqualToToken = OxControlNamespace + "greaterThanOrEqualTo";
inline OxToken const OxExpressionSingleElementColumnToken = OxControlNamespace + "singleElementColumn";
inline OxToken const OxExpressionTransposeToken = OxControlNamespace + "transpose";
inline OxToken const OxExpressionSingleElementMatrixToken = OxControlNamespace + "singleElementMatrix";
inline OxToken const OxExpressionIdentityMatrixToken = OxControlNamespace + "identityMatrix";
inline OxToken const OxExpressionDiagonalMatrixToken = OxControlNamespace + "diagonalMatrix";
inline OxToken const OxExpressionGeneralColumnToken = OxControlNamespace + "generalColumn";
inline OxToken const OxExpressionElementLogToken = OxControlNamespace + "elementLog";
inline OxToken const OxExpressionElementLogNToken = OxControlNamespace + "elementLogN";

// Members of the matrix-building nodes.
inline OxToken const OxElementValueToken = OxControlNamespace + "elementValue";
inline OxToken const OxSizeToken = OxControlNamespace + "size";
inline OxToken const OxPositionToken = OxControlNamespace + "position";
inline OxToken const OxRowSizeToken = OxControlNamespace + "rowSize";
inline OxToken const OxColumnSizeToken = OxControlNamespace + "columnSize";
inline OxToken const OxRowPositionToken = OxControlNamespace + "rowPosition";
inline OxToken const OxColumnPositionToken = OxControlNamespace + "columnPosition";
inline OxToken const OxDiagonalToken = OxControlNamespace + "diagonal";
inline OxToken const OxColumnToken = OxControlNamespace + "column";

}  // namespace OxControl

#endif
