#ifndef OX_TESTS_VIEWER_VIEWERMODALANSWERER_H
#define OX_TESTS_VIEWER_VIEWERMODALANSWERER_H

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "tests/support/oxFileDialogChoice.h"

/// While it lives, answers every modal dialog that opens: a file dialog
/// with the next of the queued names (an empty name cancels it), a message
/// box with OK, any other dialog by `other` (rejected when unset). It keeps
/// the file dialogs' filters and "title: text" of each box.
class ViewerModalAnswerer {
public:
  ViewerModalAnswerer() {
    QObject::connect(&m_timer, &QTimer::timeout, [this]() { answer(); });
    m_timer.start(10);
  }
  QStringList names;
  QStringList filters;
  QStringList boxes;
  std::function<void(QDialog*)> other;

private:
  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal->property("answered").toBool()) {
      return;
    }
    if (QMessageBox* box = qobject_cast<QMessageBox*>(modal)) {
      boxes.append(box->windowTitle() + ": " + box->text());
      box->accept();
    } else if (QFileDialog* files = qobject_cast<QFileDialog*>(modal)) {
      files->setProperty("answered", true);
      filters.append(files->nameFilters().join(";;"));
      QString const name = names.isEmpty() ? QString() : names.takeFirst();
      if (name.isEmpty()) {
        files->reject();
      } else {
        chooseFileIn(*files, name);
        // The file dialog's own accept checks the name, as a click would,
        // and may ask about it in a box of its own, which this timer answers
        // once this call has returned.
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
      }
    } else if (QDialog* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->setProperty("answered", true);
      if (other) {
        other(dialog);
      } else {
        dialog->reject();
      }
    }
  }
  QTimer m_timer;
};

#endif
