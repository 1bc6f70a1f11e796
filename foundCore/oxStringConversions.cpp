#include "foundCore/oxStringConversions.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundCore/oxDecimalReal.h"

namespace {

// Whether the decimal number in [digits, end), which no double can hold, lies
// below the smallest one rather than above the largest: its value is under 1,
// the leading digits being zeros or the exponent negative enough to outweigh
// them (either way it is many orders away from 1).
bool belowRange(char const* digits, char const* end) {
  // Digits from the first significant one to the point, or minus the zeros
  // between the point and the first significant one.
  long long magnitude = 0;
  bool point = false;
  bool significant = false;
  char const* p = digits;
  for (; p != end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      point = true;
    } else if (!point) {
      significant = significant || *p != '0';
      if (significant) {
        ++magnitude;
      }
    } else if (!significant) {
      significant = *p != '0';
      if (!significant) {
        --magnitude;
      }
    }
  }
  long long exponent = 0;
  if (p != end) {
    ++p;
    bool const negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) {
      ++p;
    }
    // Saturated far beyond any digit count a text can reach.
    constexpr long long Saturation = 1000000000000LL;
    for (; p != end && exponent < Saturation; ++p) {
      exponent = exponent * 10 + (*p - '0');
    }
    if (negative) {
      exponent = -exponent;
    }
  }
  return magnitude + exponent < 0;
}

}  // namespace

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
    value = belowRange(digits, result.ptr) ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) {
      value = -value;
    }
  }
  if (ok != nullptr) {
    *ok = parsed;
  }
  return parsed ? value : 0.0;
}
