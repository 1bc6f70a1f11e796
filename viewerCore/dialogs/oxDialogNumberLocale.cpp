/*
 * Builds the C locale with group separators neither written nor accepted.
 */
#include "viewerCore/dialogs/oxDialogNumberLocale.h"

QLocale oxDialogNumberLocale() {
  QLocale locale = QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}
