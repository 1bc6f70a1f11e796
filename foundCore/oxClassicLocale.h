#ifndef OX_FOUNDCORE_OXCLASSICLOCALE_H
#define OX_FOUNDCORE_OXCLASSICLOCALE_H

#include <locale.h>

/// The C library's number reading in the "C" locale whatever the process
/// locale: a Qt application takes the user's locale at start, under which
/// strtod reads "0.5" as 0 and printf writes "0,5". strtod's rules
/// otherwise: leading white space skipped, decimal and hexadecimal forms,
/// infinities and not-a-number, *end (when given) past the number or at
/// text when there is none, errno ERANGE out of range.
double OxClassicStrtod(char const* text, char** end = nullptr);

/// For its lifetime, the printf and scanf family of the calling thread
/// formats and reads numbers in the "C" locale; the thread's locale before
/// comes back at the end. Other threads are not touched.
class OxClassicLocaleScope {
public:
  OxClassicLocaleScope();
  ~OxClassicLocaleScope();
  OxClassicLocaleScope(OxClassicLocaleScope const&) = delete;
  OxClassicLocaleScope& operator=(OxClassicLocaleScope const&) = delete;

private:
  locale_t m_previous;
};

#endif
