/*
 * Supplies a C locale that neither writes nor accepts group separators.
 */
#include "viewerCore/dialogs/oxPointDecimalLocale.h"

QLocale oxPointDecimalLocale() {
  QLocale locale = QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}
