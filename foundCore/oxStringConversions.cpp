#include "foundCore/oxStringConversions.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundCore/oxDecimalReal.h"

std::string OxINT2STRING(unsigned int value, unsigned int base) {
  if (base < 2 || base > 36) {
    base = 10;
  }
  char buffer[40];
  auto const result = std::to_chars(buffer, buffer + sizeof(buffer), value, static_cast<int>(base));
  return std::string(buffer, result.ptr);
}

std::string OxDOUBLE2STRING(double value) {
  char buffer[64];
  auto const result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

double OxSTRING2DOUBLE(std::string const& text, bool* ok) {
  char const* first = text.c_str();
  char const* last = first + text.size();
  while (first != last && std::strchr(" \t\n\r\f\v", *first) != nullptr) {
    ++first;
  }
  if (first != last && *first == '+') {
    ++first;
  }
  double value = 0.0;
  auto const result = OxDecimalReal::fromChars(first, last, value);
  bool const parsed = result.ec == std::errc() || result.ec == std::errc::result_out_of_range;
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched here; give the limit instead.
    bool const negative = *first == '-';
    char const* digits = negative ? first + 1 : first;
    bool tiny = false;
    // Out of range toward zero when the exponent is negative.
    for (char const* p = digits; p != result.ptr; ++p) {
      if ((*p == 'e' || *p == 'E') && p + 1 != result.ptr && p[1] == '-') {
        tiny = true;
      }
    }
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) {
      value = -value;
    }
  }
  if (ok != nullptr) {
    *ok = parsed;
  }
  return parsed ? value : 0.0;
}
