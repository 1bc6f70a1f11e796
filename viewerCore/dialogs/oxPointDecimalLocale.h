#ifndef OX_VIEWERCORE_DIALOGS_OXPOINTDECIMALLOCALE_H
#define OX_VIEWERCORE_DIALOGS_OXPOINTDECIMALLOCALE_H

#include <QLocale>

/// The locale in which the dialogs' validators check the reals typed into
/// their fields and cells. The dialogs show reals with a decimal point
/// (QString::number, OxDOUBLE2STRING) and read them back the same way
/// whatever the user's locale, so the check is the C locale's, group
/// separators refused; Qt's default follows the user's locale, in which a
/// German user's "1,5" passed and then read as 1 or 0, and the "0.5" shown
/// did not.
QLocale oxPointDecimalLocale();

#endif
