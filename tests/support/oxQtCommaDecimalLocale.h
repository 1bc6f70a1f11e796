#ifndef OX_TESTS_SUPPORT_OXQTCOMMADECIMALLOCALE_H
#define OX_TESTS_SUPPORT_OXQTCOMMADECIMALLOCALE_H

#include <QLocale>

#include "tests/support/oxCommaDecimalLocale.h"

/// For its lifetime, the locales of a Qt application run by a German user
/// (LANG=de_DE.UTF-8): the C library's (OxCommaDecimalLocale) and Qt's
/// default locale, which Qt takes from the environment and which its
/// validators and its number conversions by locale follow.
class OxQtCommaDecimalLocale {
public:
  OxQtCommaDecimalLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  ~OxQtCommaDecimalLocale() { QLocale::setDefault(m_previous); }
  OxQtCommaDecimalLocale(OxQtCommaDecimalLocale const&) = delete;
  OxQtCommaDecimalLocale& operator=(OxQtCommaDecimalLocale const&) = delete;

  bool active() const { return m_c.active() && QLocale().decimalPoint() == QLatin1Char(','); }

private:
  OxCommaDecimalLocale const m_c;
  QLocale const m_previous;
};

#endif
