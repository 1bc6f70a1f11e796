#ifndef OX_CONVERTSYSTEM_FORMATS_OXSHORTDECIMAL_H
#define OX_CONVERTSYSTEM_FORMATS_OXSHORTDECIMAL_H

#include <charconv>

#include "foundCore/oxDecimalReal.h"

/// std::from_chars for a double in the general format, by the toolkit's own
/// correctly rounded conversion: the same value, end and error for every text.
inline std::from_chars_result oxFromChars(char const* first, char const* last, double& value) {
  return OxDecimalReal::fromChars(first, last, value);
}

#endif
