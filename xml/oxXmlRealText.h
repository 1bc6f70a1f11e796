#ifndef OX_XML_OXXMLREALTEXT_H
#define OX_XML_OXXMLREALTEXT_H

#include <cctype>
#include <system_error>

#include "foundCore/oxDecimalReal.h"

/// Reals in the text of documents, read as strtod reads them in the "C"
/// locale whatever the process locale (leading white space skipped, text
/// after the number ignored), from a range in place.
namespace OxXmlRealText {

/// A character that begins a decimal number: a digit, a sign or a point,
/// none of which is white space in any locale.
inline bool isNumberStart(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

/// The plain decimal real at the start of [begin, last) by the fast
/// correctly rounded parser; false when the text is anything else (signs,
/// hexadecimal, infinities, not-a-number, out of range), which goes to
/// strtod, whose rules hold throughout. `value` is untouched on false.
[[gnu::always_inline]] inline bool parsePlain(char const* begin, char const* last, double& value) {
  // A lone digit, the commonest number of documents ("0", "1"), is its value.
  if (last - begin == 1 && static_cast<unsigned char>(*begin - '0') < 10) {
    value = *begin - '0';
    return true;
  }
  char const* start = begin;
  // Texts mostly begin with a digit or a minus sign, which no locale counts
  // as white space: those ask the library nothing.
  while (start < last && !isNumberStart(*start) && std::isspace(static_cast<unsigned char>(*start))) ++start;
  char const* digits = start < last && *start == '-' ? start + 1 : start;
  bool const plain = digits < last && ((*digits >= '0' && *digits <= '9') || *digits == '.') &&
                     !(digits[0] == '0' && digits + 1 < last && (digits[1] == 'x' || digits[1] == 'X'));
  if (!plain) return false;
  // The parser leaves the value untouched when it fails.
  return OxDecimalReal::fromChars(start, last, value).ec == std::errc();
}

/// strtod in the "C" locale on a NUL-terminated text; false, `value`
/// untouched, when it finds no number.
bool parseWithStrtod(char const* text, double& value);

/// parseWithStrtod() of a range, for the texts that parsePlain() refuses:
/// out of line, so that a plain number sets up no frame for the copy.
bool parseRangeWithStrtod(char const* begin, char const* last, double& value);

/// The real at the start of [begin, last); false, `value` untouched, when
/// the text holds none.
inline bool parse(char const* begin, char const* last, double& value) {
  return parsePlain(begin, last, value) || parseRangeWithStrtod(begin, last, value);
}

/// strtod's value of [begin, last): 0 when the text holds no number.
inline double valueOf(char const* begin, char const* last) {
  double value = 0.0;
  parse(begin, last, value);
  return value;
}

}  // namespace OxXmlRealText

#endif
