/*
 * Defines the element's virtual destructor out of line, in one place.
 */
#include "function/oxCompositeFunctionElement.h"

OxCompositeFunctionElement::~OxCompositeFunctionElement() = default;
