/*
 * Builds the qualified names under which the function classes are registered, written and read.
 * Each name is the library's namespace string followed by a local name, and the classes hand them
 * out through classToken or pass them to registerComponent. Changing a text here changes the XML
 * format, so documents written before would no longer match.
 */
#ifndef OX_FUNCTION_OXFUNCTIONTOKENS_H
#define OX_FUNCTION_OXFUNCTIONTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and element tokens of the function library.
namespace OxFunction {

// Must stay above the tokens, which are built from it during static initialization. Being inline,
// it is one object shared by the files that include this header.
inline std::string const OxFunctionNamespace = OxXml::OxNamespaceBase + "fn#";

// Scalar functions of one variable and their container.
inline OxToken const OxLinearScalarFunctionToken = OxFunctionNamespace + "linearScalarFunction";
inline OxToken const OxScalarFunctionContainerToken = OxFunctionNamespace + "scalarFunctionContainer";
// Registered by the scalar function base, so the kinds derived from it share these two member
// names.
inline OxToken const OxStartValueToken = OxFunctionNamespace + "startValue";
inline OxToken const OxEndValueToken = OxFunctionNamespace + "endValue";

// Unitary maps and their container.
inline OxToken const OxSCurveUnitaryMapToken = OxFunctionNamespace + "sCurveUnitaryMap";
inline OxToken const OxUnitaryMapContainerToken = OxFunctionNamespace + "unitaryMapContainer";
// This and the three slope names below are the members OxSCurveUnitaryMap registers.
inline OxToken const OxCenterToken = OxFunctionNamespace + "center";
inline OxToken const OxInitialSlopeToken = OxFunctionNamespace + "initialSlope";
inline OxToken const OxFinalSlopeToken = OxFunctionNamespace + "finalSlope";
inline OxToken const OxCenterSlopeToken = OxFunctionNamespace + "centerSlope";

// Table functions, their breakpoint search and the composite container.
inline OxToken const OxTableFunctionVectorSearchToken = OxFunctionNamespace + "tableFunctionVectorSearch";
inline OxToken const OxIndependentVectorToken = OxFunctionNamespace + "independentVector";
inline OxToken const OxLowerBoundaryOptionToken = OxFunctionNamespace + "lowerBoundaryOption";
inline OxToken const OxUpperBoundaryOptionToken = OxFunctionNamespace + "upperBoundaryOption";
inline OxToken const OxSearchOptionToken = OxFunctionNamespace + "searchOption";
inline OxToken const OxTableFunctionInterpolatorToken = OxFunctionNamespace + "tableFunctionInterpolator";
inline OxToken const OxIndependentDataToken = OxFunctionNamespace + "independentData";
inline OxToken const OxDependentDataToken = OxFunctionNamespace + "dependentData";
inline OxToken const OxCompositeFunctionContainerToken = OxFunctionNamespace + "compositeFunctionContainer";

}  // namespace OxFunction

#endif
