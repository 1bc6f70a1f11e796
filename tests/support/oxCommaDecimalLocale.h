#ifndef OX_TESTS_SUPPORT_OXCOMMADECIMALLOCALE_H
#define OX_TESTS_SUPPORT_OXCOMMADECIMALLOCALE_H

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

/// For its lifetime, the process's C locale is the named one, as a Qt
/// application makes it at start for a user whose environment says
/// LANG=<name>; the locale before comes back at the end. The system's
/// locale serves when it is installed, else the one that the build
/// generates into OX_TEST_LOCALE_DIR. When neither loads, the test fails (a
/// skip would let a locale-bound reader or writer pass unseen): the
/// generation needs the `locales` package's sources.
class OxUserLocale {
public:
  explicit OxUserLocale(char const* name) {
    char const* const current = std::setlocale(LC_ALL, nullptr);
    m_previous = current != nullptr ? current : "C";
    char const* const path = std::getenv("LOCPATH");
    m_hadPath = path != nullptr;
    if (m_hadPath) m_previousPath = path;
    m_active = std::setlocale(LC_ALL, name) != nullptr;
    if (!m_active) {
      setenv("LOCPATH", OX_TEST_LOCALE_DIR, 1);
      m_active = std::setlocale(LC_ALL, name) != nullptr;
    }
    if (!m_active)
      ADD_FAILURE() << "no " << name << " locale, neither installed nor in " OX_TEST_LOCALE_DIR
                    << " (built by the oxTestLocale target from the locales package's sources)";
  }

  ~OxUserLocale() {
    std::setlocale(LC_ALL, m_previous.c_str());
    if (m_hadPath)
      setenv("LOCPATH", m_previousPath.c_str(), 1);
    else
      unsetenv("LOCPATH");
  }

  OxUserLocale(OxUserLocale const&) = delete;
  OxUserLocale& operator=(OxUserLocale const&) = delete;

  /// Whether the locale is in force.
  bool active() const { return m_active; }

private:
  std::string m_previous;
  std::string m_previousPath;
  bool m_hadPath = false;
  bool m_active = false;
};

/// German, whose decimal separator is a comma.
class OxCommaDecimalLocale {
public:
  OxCommaDecimalLocale() {
    char const* const point = std::localeconv()->decimal_point;
    m_active = m_locale.active() && point != nullptr && std::strcmp(point, ",") == 0;
  }
  bool active() const { return m_active; }

private:
  OxUserLocale const m_locale{"de_DE.UTF-8"};
  bool m_active = false;
};

/// Turkish, in which the upper case of "i" is no ASCII letter: toupper('i')
/// gives 'i' back.
class OxTurkishLocale {
public:
  OxTurkishLocale() {
    // Through volatiles: the compiler takes toupper as the C locale has it
    // and folds a comparison of its result.
    volatile int const i = 'i';
    volatile int const upper = std::toupper(i);
    m_active = m_locale.active() && upper == 'i';
  }
  bool active() const { return m_active; }

private:
  OxUserLocale const m_locale{"tr_TR.UTF-8"};
  bool m_active = false;
};

#endif
