/*
 * Closes a dialog when the widget clears its contents, raising the caller's flag first.
 */
#include "viewerCore/dialogs/oxRejectOnClearedContents.h"

#include <QDialog>

#include "viewerCore/widget/oxBaseViewerMainWidget.h"

void oxRejectOnClearedContents(QDialog& dialog, OxBaseViewerMainWidget* widget, bool& cleared) {
  if (widget == nullptr) return;
  // The dialog as context ends the connection with it; `cleared` is held by reference and must
  // live as long.
  QObject::connect(widget, &OxBaseViewerMainWidget::signalDeleteContents, &dialog, [&dialog, &cleared]() {
    cleared = true;
    dialog.QDialog::reject();
  });
}
