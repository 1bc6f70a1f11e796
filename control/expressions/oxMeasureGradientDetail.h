#ifndef OX_CONTROL_EXPRESSIONS_OXMEASUREGRADIENTDETAIL_H
#define OX_CONTROL_EXPRESSIONS_OXMEASUREGRADIENTDETAIL_H

#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxControlExpressionContainer;
class OxExpressionElement;
class OxManipulatorActiveState;
class OxReArray;

/// What the expressions that differentiate a measure share: finding their
/// context and the active state the finite-difference tool works from.
namespace OxMeasureGradient {

/// The element's container when it is a control expression container (the
/// context), null otherwise.
OxControlExpressionContainer const* contextOf(OxExpressionElement const& element);

/// The active state of the context's manipulator (element index() of the
/// velocity control system's active states). Null, with a warning that
/// begins with `where` ("Class::value()"), when the context has no velocity
/// control system or its index is outside the active states.
OxManipulatorActiveState* activeStateOf(OxControlExpressionContainer const& context, char const* where);

/// The joints of the context's manipulator, plus six for a free base (when
/// `fixedBase` is false); 0 without a manipulator.
unsigned int dofOf(OxControlExpressionContainer const& context, bool fixedBase);

/// What an expression yields when it has no state to differentiate at: a
/// column of `rows` zeros.
void zeroColumn(OxReArray& result, unsigned int rows);

/// The document's reals as the plain list a measure reads (no allocation
/// once the list has the size).
void copyValues(OxXmlVectorType<OxXmlBasicType<double> > const& values, std::vector<double>& out);

}  // namespace OxMeasureGradient

#endif
