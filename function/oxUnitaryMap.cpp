/*
 * Defines the abstract map's virtual destructor outside the header.
 */
#include "function/oxUnitaryMap.h"

OxUnitaryMap::~OxUnitaryMap() = default;
