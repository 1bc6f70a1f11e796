// The main window's commands that open the guide, network and preferences
// dialogs, each answered by closing it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <memory>

#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewerCore/window/oxBasePreferencePage.h"
#include "viewerCore/window/oxBaseViewerForm.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"
#include "viewerCore/window/oxPreferenceDlg.h"

namespace {

// Runs the dialog commands on a window whose main widget is an OxTimedMainWidget. A command blocks
// in its modal dialog, so a DialogCloser must exist before the trigger: its timer fires inside the
// dialog's own event loop, notes what opened and rejects it, which lets the trigger return.
class DialogWindow : public OxBaseViewerMainWindow {
public:
  OxBaseViewerMainWidget* newMainWidget() override {
    OxTimedMainWidget* widget = new OxTimedMainWidget;
    widget->setParent(this);
    return widget;
  }
};

class EmptyPage : public OxBasePreferencePage {
public:
  EmptyPage() : OxBasePreferencePage(nullptr) {}
  void apply() override {}
};

/// While it lives, cancels every modal dialog that opens and keeps its class
/// name, and for the preferences whether OK was enabled.
class DialogCloser {
public:
  DialogCloser() {
    QObject::connect(&m_timer, &QTimer::timeout, [this]() {
      QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Ticks also arrive when no dialog is open or one is already hidden; skipping those keeps a
      // dialog from being noted twice.
      if (dialog == nullptr || !dialog->isVisible()) return;
      opened.append(dialog->metaObject()->className());
      if (QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>("buttonBox"))
        okEnabled.append(box->button(QDialogButtonBox::Ok)->isEnabled());
      dialog->reject();
    });
    m_timer.start(10);
  }
  QStringList opened;
  QList<bool> okEnabled;

private:
  QTimer m_timer;
};

}  // namespace

TEST(OxBaseViewerMainWindowDialogsGui, CommandsOpenTheirDialogs) {
  QSettings().clear();
  DialogWindow window;
  window.init();
  // The mask is switched off first, so finding it on afterwards shows that the guide command
  // turned it on.
  window.mainWidget()->setDisplayMask(0x1000, false, false);
  DialogCloser closer;
  window.form()->actionGuideSetting->trigger();
  EXPECT_TRUE(window.mainWidget()->displayMask(0x1000));
  window.form()->actionNetwork->trigger();
  EXPECT_EQ(closer.opened, QStringList({"OxGuideDlg", "OxNetworkDlg"}));
}

TEST(OxBaseViewerMainWindowDialogsGui, ThePreferencesAreMadeOnceAndStartUnchanged) {
  QSettings().clear();
  DialogWindow window;
  window.init();
  EXPECT_FALSE(window.preferenceDialog());
  DialogCloser closer;
  window.form()->actionPreference->trigger();
  std::shared_ptr<OxPreferenceDlg> const first = window.preferenceDialog();
  ASSERT_TRUE(first);
  // The page is marked as modified between the two openings, yet OK is expected disabled both
  // times: opening the preferences starts from an unmodified state.
  EmptyPage* page = new EmptyPage;
  EXPECT_TRUE(first->addPreferenceCategory("Extra", page));
  page->setIsModified();
  window.form()->actionPreference->trigger();
  EXPECT_EQ(window.preferenceDialog(), first);
  EXPECT_EQ(closer.opened, QStringList({"OxPreferenceDlg", "OxPreferenceDlg"}));
  EXPECT_EQ(closer.okEnabled, QList<bool>({false, false}));
  // A category name already in use is refused.
  EXPECT_FALSE(first->addPreferenceCategory("Extra", page));
  QSettings().clear();
}
