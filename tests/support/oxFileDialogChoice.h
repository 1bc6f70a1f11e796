#ifndef OX_TESTS_SUPPORT_OXFILEDIALOGCHOICE_H
#define OX_TESTS_SUPPORT_OXFILEDIALOGCHOICE_H

#include <QFileDialog>
#include <QString>
#include <QWidget>

/// Chooses `name` in an open file dialog as a user typing it would. The
/// dialog's selectFile leaves its name field as it is while that field has
/// the focus, which the window's activation gives it at a moment of its own:
/// an answer given after that moment would accept an empty field, which the
/// dialog refuses, and leave it open.
inline void chooseFileIn(QFileDialog& dialog, QString const& name) {
  if (QWidget* focused = dialog.focusWidget()) focused->clearFocus();
  dialog.selectFile(name);
}

#endif
