#ifndef OX_TESTS_SUPPORT_OXCOMMADECIMALLOCALE_H
#define OX_TESTS_SUPPORT_OXCOMMADECIMALLOCALE_H

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

/// For its lifetime, the process's C locale is German, whose decimal
/// separator is a comma, as a Qt application makes it at start for a user
/// whose environment says LANG=de_DE.UTF-8; the locale before comes back at
/// the end. The system's German locale serves when it is installed, else the
/// one that the build generates into OX_TEST_LOCALE_DIR. When neither loads,
/// the test fails (a skip would let a locale-bound reader or writer pass
/// unseen): the generation needs the `locales` package's sources.
class OxCommaDecimalLocale {
public:
  OxCommaDecimalLocale() {
    char const* const current = std::setlocale(LC_ALL, nullptr);
    m_previous = current != nullptr ? current : "C";
    char const* const path = std::getenv("LOCPATH");
    m_hadPath = path != nullptr;
    if (m_hadPath) m_previousPath = path;
    if (std::setlocale(LC_ALL, theName) == nullptr) {
      setenv("LOCPATH", OX_TEST_LOCALE_DIR, 1);
      std::setlocale(LC_ALL, theName);
    }
    char const* const point = std::localeconv()->decimal_point;
    m_active = point != nullptr && std::strcmp(point, ",") == 0;
    if (!m_active)
      ADD_FAILURE() << "no " << theName << " locale, neither installed nor in " OX_TEST_LOCALE_DIR
                    << " (built by the oxTestLocale target from the locales package's sources)";
  }

  ~OxCommaDecimalLocale() {
    std::setlocale(LC_ALL, m_previous.c_str());
    if (m_hadPath)
      setenv("LOCPATH", m_previousPath.c_str(), 1);
    else
      unsetenv("LOCPATH");
  }

  OxCommaDecimalLocale(OxCommaDecimalLocale const&) = delete;
  OxCommaDecimalLocale& operator=(OxCommaDecimalLocale const&) = delete;

  /// Whether the comma locale is in force.
  bool active() const { return m_active; }

private:
  static constexpr char const* theName = "de_DE.UTF-8";
  std::string m_previous;
  std::string m_previousPath;
  bool m_hadPath = false;
  bool m_active = false;
};

#endif
