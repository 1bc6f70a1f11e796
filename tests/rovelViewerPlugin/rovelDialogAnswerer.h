#ifndef OX_TESTS_ROVELVIEWERPLUGIN_ROVELDIALOGANSWERER_H
#define OX_TESTS_ROVELVIEWERPLUGIN_ROVELDIALOGANSWERER_H

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

/// While it lives, answers every modal dialog that opens: `answer` when one
/// is given (it must close the dialog), otherwise Cancel. Keeps the class
/// name of each, with "title: text" for message boxes.
class RovelDialogAnswerer {
public:
  explicit RovelDialogAnswerer(std::function<void(QDialog*)> answer = nullptr) : m_answer(answer) {
    QObject::connect(&m_timer, &QTimer::timeout, [this]() {
      QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible() || dialog == m_last) return;
      m_last = dialog;
      QMessageBox* box = qobject_cast<QMessageBox*>(dialog);
      m_seen.append(box ? box->windowTitle() + ": " + box->text()
                        : QString::fromLatin1(dialog->metaObject()->className()));
      if (m_answer && !box)
        m_answer(dialog);
      else
        dialog->reject();
      m_last = nullptr;
    });
    m_timer.start(10);
  }
  QStringList const& seen() const { return m_seen; }

private:
  std::function<void(QDialog*)> m_answer;
  QTimer m_timer;
  QStringList m_seen;
  QDialog* m_last = nullptr;
};

#endif
