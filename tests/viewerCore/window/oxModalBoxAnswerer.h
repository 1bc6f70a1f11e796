#ifndef OX_TESTS_VIEWERCORE_WINDOW_OXMODALBOXANSWERER_H
#define OX_TESTS_VIEWERCORE_WINDOW_OXMODALBOXANSWERER_H

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

/// While it lives, closes every message box that opens, as its OK button
/// would, and keeps "title: text" of each.
class OxModalBoxAnswerer {
public:
  OxModalBoxAnswerer() {
    QObject::connect(&m_timer, &QTimer::timeout, [this]() {
      QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box != nullptr && box->isVisible()) {
        m_boxes.append(box->windowTitle() + ": " + box->text());
        box->accept();
      }
    });
    m_timer.start(10);
  }
  QStringList const& boxes() const { return m_boxes; }

private:
  QTimer m_timer;
  QStringList m_boxes;
};

#endif
