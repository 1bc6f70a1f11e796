#ifndef OX_VIEWERCORE_DIALOGS_OXDIALOGNUMBERLOCALE_H
#define OX_VIEWERCORE_DIALOGS_OXDIALOGNUMBERLOCALE_H

#include <QLocale>

/// The locale in which the dialogs' validators check the numbers typed into
/// their fields and cells. The dialogs show numbers in the C locale's form
/// (QString::number, OxDOUBLE2STRING, decimal integers) and read them back
/// the same way whatever the user's locale, so the check is the C locale's,
/// group separators refused. Qt's default follows the user's locale, in
/// which a German user's "1,5" passed and then read as 1 or 0, "5.001"
/// passed as a port and then read as 0, and the "0.5" shown did not pass.
QLocale oxDialogNumberLocale();

#endif
