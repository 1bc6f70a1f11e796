#include "foundCore/oxClassicLocale.h"

#include <cstdlib>

namespace {

/// Made once, shared by every thread; null only when the C library cannot
/// make the "C" locale, which then leaves the process locale in charge.
locale_t classicLocale() {
  static locale_t const locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return locale;
}

}  // namespace

double OxClassicStrtod(char const* text, char** end) {
  locale_t const locale = classicLocale();
  return locale != locale_t(0) ? strtod_l(text, end, locale) : std::strtod(text, end);
}

OxClassicLocaleScope::OxClassicLocaleScope() : m_previous(locale_t(0)) {
  locale_t const locale = classicLocale();
  if (locale != locale_t(0)) m_previous = uselocale(locale);
}

OxClassicLocaleScope::~OxClassicLocaleScope() {
  if (m_previous != locale_t(0)) uselocale(m_previous);
}
