#include "xml/oxXmlRealText.h"

#include <string>

#include "foundCore/oxClassicLocale.h"

namespace OxXmlRealText {

bool parseWithStrtod(char const* text, double& value) {
  char* end = nullptr;
  double const number = OxClassicStrtod(text, &end);
  if (end == text) return false;
  value = number;
  return true;
}

[[gnu::noinline]] bool parseRangeWithStrtod(char const* begin, char const* last, double& value) {
  // strtod needs the terminating NUL that a range lacks.
  thread_local std::string text;
  text.assign(begin, last);
  return parseWithStrtod(text.c_str(), value);
}

}  // namespace OxXmlRealText
