#ifndef OX_TESTS_VIEWERCORE_WINDOW_OXMAINWINDOWFILEDOUBLES_H
#define OX_TESTS_VIEWERCORE_WINDOW_OXMAINWINDOWFILEDOUBLES_H

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <string>

#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"
#include "viewerCore/window/oxFileEditDlg.h"
#include "viewerCore/window/oxLoadOptionDialog.h"

/// A main window whose file dialogs answer with queued names instead of
/// opening, and keep "caption | filter" of every question.
class OxFileAnsweringWindow : public OxBaseViewerMainWindow {
public:
  OxBaseViewerMainWidget* newMainWidget() override { return new ChildWidget(this); }

  QStringList m_openAnswers, m_saveAnswers;
  QStringList m_openQuestions, m_saveQuestions;

  std::string const& shownFileName() const { return m_saveFileName; }
  void setShownFileName(std::string const& name) {
    m_saveFileName = name;
    setWindowName(QString());
  }
  std::string const& mruLocation() const { return m_mruLocation; }
  // Qt hands a drop only to the target of a running drag.
  using OxBaseViewerMainWindow::dropEvent;

protected:
  QString chooseOpenFileName(QString const& caption, QString const& filter) override {
    m_openQuestions.append(caption + " | " + filter);
    return m_openAnswers.isEmpty() ? QString() : m_openAnswers.takeFirst();
  }
  QString chooseSaveFileName(QString const& caption, QString const& filter) override {
    m_saveQuestions.append(caption + " | " + filter);
    return m_saveAnswers.isEmpty() ? QString() : m_saveAnswers.takeFirst();
  }

private:
  class ChildWidget : public OxTimedMainWidget {
  public:
    explicit ChildWidget(QWidget* parent) { setParent(parent); }
  };
};

/// While it lives, answers the modal dialogs of File > Open as the user
/// would: the load-option dialog with `option` (-1 chooses none), the
/// file-name dialog with `typed`, each by OK or by Cancel as its flag says;
/// message boxes by OK. Keeps what it saw: "options", "file name",
/// and "title: text" of each box.
class OxOpenDialogAnswerer {
public:
  OxOpenDialogAnswerer(int option, QString const& typed, bool acceptOption = true, bool acceptName = true) {
    QObject::connect(&m_timer, &QTimer::timeout, [this, option, typed, acceptOption, acceptName]() {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) return;
      if (QMessageBox* box = qobject_cast<QMessageBox*>(modal)) {
        m_seen.append(box->windowTitle() + ": " + box->text());
        box->accept();
      } else if (OxLoadOptionDialog* options = qobject_cast<OxLoadOptionDialog*>(modal)) {
        m_seen.append("options");
        char const* const buttons[] = {"radioButton", "radioButton_2", "radioButton_3", "radioButton_4",
                                       "radioButton_5"};
        if (option >= 0) options->findChild<QRadioButton*>(buttons[option])->click();
        finish(options, acceptOption);
      } else if (OxFileEditDlg* name = dynamic_cast<OxFileEditDlg*>(modal)) {
        m_seen.append("file name");
        name->findChild<QLineEdit*>("lineEdit")->setText(typed);
        finish(name, acceptName);
      }
    });
    m_timer.start(10);
  }
  QStringList const& seen() const { return m_seen; }

private:
  static void finish(QDialog* dialog, bool accept) {
    if (accept) {
      dialog->accept();
    } else {
      dialog->reject();
    }
  }

  QTimer m_timer;
  QStringList m_seen;
};

#endif
