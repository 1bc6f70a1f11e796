// The preferences dialog and its two pages: categories, what the pages read
// from and write to the settings, OK, Apply and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <memory>
#include <vector>

#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewerCore/window/oxBasePreferencePage.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"
#include "viewerCore/window/oxPreferenceDlg.h"

namespace {

// Works the preferences dialog through its child widgets, found by object name, and compares what
// reaches QSettings and the main window. RecordingWindow and its widget note each setter call
// before passing it on, and SpyPage counts calls of apply(). The fixture empties settings and
// notes, so what a test finds there comes from the dialog or the test itself, apart from what the
// window stored at its start. init() disables OK and Apply until a page changes; Apply and
// accept() write the pages marked as changed.
char const* const mouseOverKey = "preferences/general/mouseOver";
char const* const maxRecentKey = "preferences/general/maxRecentFiles";
char const* const pluginKey = "preferences/plugin/autoLoadPluginList";

class MouseOverWidget : public OxTimedMainWidget {
public:
  explicit MouseOverWidget(QWidget* parent) { setParent(parent); }
  void setLinkLabelMouseOver(bool on) override {
    mouseOverCalls.push_back(on);
    OxTimedMainWidget::setLinkLabelMouseOver(on);
  }
  std::vector<bool> mouseOverCalls;
};

class RecordingWindow : public OxBaseViewerMainWindow {
public:
  OxBaseViewerMainWidget* newMainWidget() override { return new MouseOverWidget(this); }
  void setMaxRecentFiles(int n) override {
    maxRecentCalls.push_back(n);
    OxBaseViewerMainWindow::setMaxRecentFiles(n);
  }
  // The cast holds only because newMainWidget() above makes the main widget, so call this after
  // the window's init().
  MouseOverWidget& widget() { return static_cast<MouseOverWidget&>(*mainWidget()); }
  std::vector<int> maxRecentCalls;
};

class SpyPage : public OxBasePreferencePage {
public:
  SpyPage() : OxBasePreferencePage(nullptr) {}
  void apply() override { ++applied; }
  int applied = 0;
};

class OxPreferenceDlgGui : public ::testing::Test {
protected:
  void SetUp() override {
    QSettings().clear();
    m_window = std::make_unique<RecordingWindow>();
    m_window->init();
    // Drops whatever the window's own init() passed on, so that the tests see only later calls.
    m_window->maxRecentCalls.clear();
    m_window->widget().mouseOverCalls.clear();
  }
  void TearDown() override {
    // The window goes first, so that anything it stores while closing is cleared too.
    m_window.reset();
    QSettings().clear();
  }
  static QStringList categories(OxPreferenceDlg& dialog) {
    QListWidget* list = dialog.findChild<QListWidget*>("listWidget");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }
  static QPushButton* button(OxPreferenceDlg& dialog, QDialogButtonBox::StandardButton which) {
    return dialog.findChild<QDialogButtonBox*>("buttonBox")->button(which);
  }
  // The page's list has the same object name as the dialog's category list, so the search starts
  // at the page.
  static QListWidget* plugins(OxPreferenceDlg& dialog) {
    return dialog.findChild<QWidget*>("oxPluginPreferencePage")->findChild<QListWidget*>("listWidget");
  }

  std::unique_ptr<RecordingWindow> m_window;
};

}  // namespace

TEST_F(OxPreferenceDlgGui, CategoriesAreAddedOnceAndRemovedByName) {
  OxPreferenceDlg dialog(m_window.get());
  EXPECT_EQ(dialog.windowTitle(), "Preferences");
  EXPECT_EQ(categories(dialog), QStringList({"General", "Plugin"}));
  QStackedWidget* pages = dialog.findChild<QStackedWidget*>("stackedWidget");
  EXPECT_EQ(pages->currentWidget()->objectName(), "oxGeneralPreferencePage");
  // Declared after the dialog and so destroyed before it. The dialog would otherwise delete its
  // child page, which lives on the stack.
  SpyPage extra;
  EXPECT_TRUE(dialog.addPreferenceCategory("Extra", &extra));
  SpyPage second;
  // The name alone decides: a different page under a listed name is refused.
  EXPECT_FALSE(dialog.addPreferenceCategory("Extra", &second));
  EXPECT_EQ(categories(dialog), QStringList({"General", "Plugin", "Extra"}));
  EXPECT_EQ(pages->count(), 3);
  // Names are matched with their case, so "extra" does not find "Extra".
  EXPECT_FALSE(dialog.removePreferenceCategory("extra"));
  EXPECT_TRUE(dialog.removePreferenceCategory("Plugin"));
  EXPECT_EQ(categories(dialog), QStringList({"General", "Extra"}));
  ASSERT_EQ(pages->count(), 2);
  dialog.findChild<QListWidget*>("listWidget")->setCurrentRow(1);
  EXPECT_EQ(pages->currentWidget(), &extra);
  EXPECT_TRUE(dialog.removePreferenceCategory("Extra"));
  // Removal takes the page out of the stack but leaves the stack as its parent, so the caller has
  // to take the page back.
  EXPECT_EQ(extra.parent(), pages);
  extra.setParent(nullptr);
}

// A page its owner deletes while the dialog still lists it (a plug-in
// unloaded) takes its row and name along: the rows after it keep their own
// pages, and removing them by name takes out the right one.
TEST_F(OxPreferenceDlgGui, ADeletedPageTakesItsCategoryAlong) {
  OxPreferenceDlg dialog(m_window.get());
  auto* gone = new SpyPage;
  SpyPage kept;
  ASSERT_TRUE(dialog.addPreferenceCategory("Gone", gone));
  ASSERT_TRUE(dialog.addPreferenceCategory("Kept", &kept));
  delete gone;
  EXPECT_EQ(categories(dialog), QStringList({"General", "Plugin", "Kept"}));
  QStackedWidget* pages = dialog.findChild<QStackedWidget*>("stackedWidget");
  // Kept was row 3 behind General, Plugin and Gone. With Gone deleted it must be row 2 in both the
  // list and the stack.
  dialog.findChild<QListWidget*>("listWidget")->setCurrentRow(2);
  EXPECT_EQ(pages->currentWidget(), &kept);
  EXPECT_FALSE(dialog.removePreferenceCategory("Gone"));
  EXPECT_TRUE(dialog.removePreferenceCategory("Kept"));
  EXPECT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->indexOf(&kept), -1);
  // The freed name can be used again. This page is left to its parent, which deletes it along with
  // the dialog.
  auto* again = new SpyPage;
  EXPECT_TRUE(dialog.addPreferenceCategory("Gone", again));
  EXPECT_EQ(pages->indexOf(again), 2);
  kept.setParent(nullptr);
}

TEST_F(OxPreferenceDlgGui, PagesShowTheStoredValues) {
  // Above what the spin box allows: it shows 99, while the stored 150 stays, as showing the page
  // writes nothing.
  QSettings().setValue(maxRecentKey, 150);
  QSettings().setValue(pluginKey,
                       QStringList({"oxMoviePlugin", "oxcameraplugin", "unknownPlugin", "oxXmlTreePlugin"}));
  QSettings().remove(mouseOverKey);
  OxPreferenceDlg dialog(m_window.get());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("checkBoxLinkLabelMouseOver")->isChecked());
  EXPECT_EQ(dialog.findChild<QSpinBox*>("spinBoxMaxRecentFiles")->value(), 99);
  QListWidget* list = plugins(dialog);
  QStringList names;
  QStringList checked;
  for (int i = 0; i < list->count(); ++i) {
    names << list->item(i)->text();
    if (list->item(i)->checkState() == Qt::Checked) checked << list->item(i)->text();
  }
  // The order is the page's own, not the stored one. Of the four stored names two are ticked:
  // oxcameraplugin differs in case and unknownPlugin is not on the list.
  EXPECT_EQ(names, QStringList({"defaultContextMenuPlugin", "oxCameraPlugin", "oxDataPlotPlugin",
                                "oxXmlTreePlugin", "oxMoviePlugin"}));
  EXPECT_EQ(checked, QStringList({"oxXmlTreePlugin", "oxMoviePlugin"}));
  EXPECT_EQ(QSettings().value(maxRecentKey).toInt(), 150);
  dialog.init();
  // Filling the pages, including the cut from 150 to 99, must not count as a change.
  EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
  EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
}

TEST_F(OxPreferenceDlgGui, ApplyWritesChangedPagesAndKeepsTheDialogOpen) {
  OxPreferenceDlg dialog(m_window.get());
  dialog.init();
  dialog.show();
  dialog.findChild<QCheckBox*>("checkBoxLinkLabelMouseOver")->setChecked(true);
  EXPECT_TRUE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
  EXPECT_TRUE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
  // Read before Apply because the page writes all its values together: ticking the box also passes
  // on the unchanged number.
  int const shownMaximum = dialog.findChild<QSpinBox*>("spinBoxMaxRecentFiles")->value();
  button(dialog, QDialogButtonBox::Apply)->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
  EXPECT_TRUE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
  EXPECT_TRUE(QSettings().value(mouseOverKey).toBool());
  EXPECT_EQ(m_window->widget().mouseOverCalls, std::vector<bool>({true}));
  EXPECT_EQ(m_window->maxRecentCalls, std::vector<int>({shownMaximum}));
  // The plug-in page was not changed, so its key must not appear at all.
  EXPECT_FALSE(QSettings().contains(pluginKey));

  QListWidget* list = plugins(dialog);
  // Row 1 is oxCameraPlugin.
  list->item(1)->setCheckState(Qt::Checked);
  EXPECT_TRUE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
  button(dialog, QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(QSettings().value(pluginKey).toStringList(), QStringList({"oxCameraPlugin"}));
  // Still the one call from Apply: the general page has not changed since, so OK leaves it out.
  EXPECT_EQ(m_window->maxRecentCalls.size(), 1u);

  list->item(1)->setCheckState(Qt::Unchecked);
  dialog.accept();
  // Unticking the last plug-in stores an empty list instead of removing the key.
  EXPECT_TRUE(QSettings().contains(pluginKey));
  EXPECT_TRUE(QSettings().value(pluginKey).toStringList().isEmpty());
}

TEST_F(OxPreferenceDlgGui, CancelWritesNothingAndTheNextOkWritesWhatStayed) {
  OxPreferenceDlg dialog(m_window.get());
  SpyPage extra;
  ASSERT_TRUE(dialog.addPreferenceCategory("Extra", &extra));
  dialog.init();
  dialog.show();
  dialog.findChild<QSpinBox*>("spinBoxMaxRecentFiles")->setValue(7);
  extra.setIsModified();
  button(dialog, QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // An absent key would read as 0, so 5 was already stored before the edit, and Cancel left it
  // alone.
  EXPECT_EQ(QSettings().value(maxRecentKey).toInt(), 5);
  EXPECT_TRUE(m_window->maxRecentCalls.empty());
  EXPECT_EQ(extra.applied, 0);
  // Neither Cancel nor init() resets the pages: the 7 and both change marks are still there,
  // although OK is disabled again.
  dialog.init();
  dialog.show();
  EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
  // Called directly, since the disabled button could not be clicked. It writes what was left from
  // the cancelled round.
  dialog.accept();
  EXPECT_EQ(QSettings().value(maxRecentKey).toInt(), 7);
  EXPECT_EQ(m_window->maxRecentCalls, std::vector<int>({7}));
  // The box was never touched; its value goes out because the changed number belongs to the same
  // page.
  EXPECT_EQ(m_window->widget().mouseOverCalls, std::vector<bool>({false}));
  EXPECT_EQ(extra.applied, 1);
  EXPECT_TRUE(dialog.removePreferenceCategory("Extra"));
  extra.setParent(nullptr);
}
