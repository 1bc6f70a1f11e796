// The base main window: its title, the recent-file menu and settings, the
// mouse modes and display toggles, the status bar, loading and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>

#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "tests/viewerCore/window/oxModalBoxAnswerer.h"
#include "viewerCore/window/oxBaseViewerForm.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"

namespace {

// Drives the base main window through its actions and methods, then reads the effect back from the
// widget's masks, the form's actions and labels, and the settings. The fixture gives each test a
// new TestWindow on cleared settings, and TestWindow supplies a main widget whose meter never
// changes, so that status texts can be compared exactly. Window and tests meet in the shared
// QSettings store: a test writes a value there, then rebuilds the window or calls the method that
// reads it again. Tests that load a file first show the window and wait for its viewer, since a
// load takes full effect only with the next painted frame.
std::string const theDir = OX_TEST_BINARY_DIR;

/// A meter that reports an update after every frame, with fixed numbers.
class FixedPerformance : public OxPerformance {
public:
  bool update() override { return true; }
  double frameRate() const override { return 1.0; }
  // The times are in seconds while the status bar shows milliseconds, so 0.006 here is expected
  // there as "6.0000 ms".
  double renderAverageTime() const override { return 0.006; }
  double backEndAverageTime() const override { return 0.004; }
};

class MeteredMainWidget : public OxTimedMainWidget {
public:
  // Parenting the widget to the window makes Qt delete it together with the window, the ownership
  // that the lifetime test relies on.
  explicit MeteredMainWidget(QWidget* parent) { setParent(parent); }
  OxPerformance* performance() override { return &m_fixed; }

private:
  FixedPerformance m_fixed;
};

class TestWindow : public OxBaseViewerMainWindow {
public:
  OxBaseViewerMainWidget* newMainWidget() override { return new MeteredMainWidget(this); }
  void setSavedFileName(std::string const& name) { m_saveFileName = name; }
  QList<QAction*> const& recentFileActions() const { return m_recentFileActs; }
  QAction* recentFileSeparator() const { return m_recentFileSeparator; }
  // Tells the entries in use from the spare ones. The window keeps one action per allowed entry
  // and hides those without a file, so a maximum of 5 with two stored files gives five actions but
  // two texts.
  QStringList visibleRecentTexts() const {
    QStringList texts;
    for (QAction* action : m_recentFileActs) {
      if (action->isVisible()) texts.append(action->text());
    }
    return texts;
  }
};

// A new QSettings object sees at once what another one in the same process has written, so this
// needs no sync after the window stores its list.
QStringList storedRecentFiles() { return QSettings().value("menu/file/recentFileList").toStringList(); }

class OxBaseViewerMainWindowGui : public ::testing::Test {
protected:
  void SetUp() override {
    // Settings outlast the process, so leftovers of an earlier run must go before init, which
    // builds the recent-file menu from them.
    QSettings().clear();
    m_window = std::make_unique<TestWindow>();
    m_window->init();
  }
  void TearDown() override {
    // The window goes first, so that anything it might store while being destroyed is cleared as
    // well.
    m_window.reset();
    QSettings().clear();
  }
  OxBaseViewerMainWidget& widget() { return *m_window->mainWidget(); }
  Ui_oxBaseViewer& form() { return *m_window->form(); }
  /// The window rebuilt on the settings as they now are.
  void rebuild() {
    // Without this reset the assignment below would construct the new window while the old one
    // still lived, because the right side is evaluated first.
    m_window.reset();
    m_window = std::make_unique<TestWindow>();
    m_window->init();
  }
  void showAndWait() {
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // The viewer may come only after some events have been handled. The limit of 20 rounds ends
    // the wait if it never comes.
    for (int i = 0; i < 20 && !widget().getViewer(); ++i) QApplication::processEvents();
  }

  std::unique_ptr<TestWindow> m_window;
};

}  // namespace

// The widget is also the window's Qt child, which the window deletes: a copy
// of it kept past the window (a plug-in's) has nothing left to delete.
TEST(OxBaseViewerMainWindowLifetimeGui, ACopyOfTheMainWidgetKeptPastTheWindowDeletesNothing) {
  QSettings().clear();
  auto window = std::make_unique<TestWindow>();
  window->init();
  std::shared_ptr<OxBaseViewerMainWidget> kept = window->mainWidget();
  // QPointer turns null when its object is destroyed, so the deletion can be checked without
  // touching the dangling address that the copy still holds.
  QPointer<QObject> const watched(kept.get());
  window.reset();
  EXPECT_TRUE(watched.isNull());
  // This releases the last owner. A deleter that really deleted would destroy the widget a second
  // time here.
  kept.reset();
  QSettings().clear();
}

TEST_F(OxBaseViewerMainWindowGui, TheTitleNamesTheShownFile) {
  EXPECT_EQ(m_window->windowName(), "Tolvane Viewer");
  // An empty name keeps the present window name and only composes the title again, which is how a
  // changed file name reaches the title.
  m_window->setWindowName(QString());
  EXPECT_EQ(m_window->windowTitle(), "Tolvane Viewer");
  // Only the field changes here; the title follows with the next setWindowName call.
  m_window->setSavedFileName("/data/arm.oxz");
  m_window->setWindowName(QString());
  EXPECT_EQ(m_window->windowTitle(), "[/data/arm.oxz] - Tolvane Viewer");
  m_window->setWindowName("Norix Viewer");
  EXPECT_EQ(m_window->windowTitle(), "[/data/arm.oxz] - Norix Viewer");
  EXPECT_EQ(m_window->windowName(), "Norix Viewer");
}

TEST_F(OxBaseViewerMainWindowGui, RecentFilesFollowTheStoredMaximum) {
  // Nothing was stored before init, so the 5 found here was written by the window itself as its
  // default.
  EXPECT_EQ(QSettings().value("preferences/general/maxRecentFiles").toInt(), 5);
  EXPECT_EQ(m_window->recentFileActions().size(), 5);
  EXPECT_EQ(form().menuFile->actions().size(), 9 + 5 + 1);
  EXPECT_TRUE(m_window->visibleRecentTexts().isEmpty());
  EXPECT_FALSE(m_window->recentFileSeparator()->isVisible());

  QStringList const seven = {"/d/a.xml", "/d/b.oxz", "/d/c.xml", "/d/d.xml",
                             "/d/e.xml", "/d/f.xml", "/d/g.xml"};
  // Seven files meet five actions: the first five are shown and f.xml and g.xml are not. The text
  // holds a mnemonic digit and the bare file name, while the full path stays in the action's data
  // and status tip.
  QSettings().setValue("menu/file/recentFileList", seven);
  rebuild();
  EXPECT_EQ(m_window->visibleRecentTexts(),
            QStringList({"&1 a.xml", "&2 b.oxz", "&3 c.xml", "&4 d.xml", "&5 e.xml"}));
  EXPECT_EQ(m_window->recentFileActions()[1]->data().toString(), "/d/b.oxz");
  EXPECT_EQ(m_window->recentFileActions()[1]->statusTip(), "/d/b.oxz");
  EXPECT_TRUE(m_window->recentFileSeparator()->isVisible());

  // A maximum stored by another instance shows no more entries than exist.
  QSettings().setValue("preferences/general/maxRecentFiles", 9);
  // The update reads a maximum of 9 but has only five actions to fill. It must stop at the smaller
  // number, or it would index past the end of the list.
  m_window->updateRecentFileActions();
  EXPECT_EQ(m_window->visibleRecentTexts().size(), 5);

  QSettings().setValue("preferences/general/maxRecentFiles", 2);
  // Lowering the maximum also cuts the stored list. That is why raising it to 5 again below brings
  // back five actions but only two visible files.
  m_window->setMaxRecentFiles(2);
  EXPECT_EQ(m_window->recentFileActions().size(), 2);
  EXPECT_EQ(storedRecentFiles(), QStringList({"/d/a.xml", "/d/b.oxz"}));
  // The form's nine entries, the recent files and their separator.
  EXPECT_EQ(form().menuFile->actions().size(), 9 + 2 + 1);
  QSettings().setValue("preferences/general/maxRecentFiles", 5);
  m_window->setMaxRecentFiles(5);
  EXPECT_EQ(m_window->recentFileActions().size(), 5);
  EXPECT_EQ(m_window->visibleRecentTexts(), QStringList({"&1 a.xml", "&2 b.oxz"}));

  QSettings().setValue("preferences/general/maxRecentFiles", 0);
  // With a maximum of 0 the actions and the stored list are emptied, and the separator is hidden
  // because it has nothing left to set apart.
  m_window->setMaxRecentFiles(0);
  EXPECT_TRUE(m_window->recentFileActions().isEmpty());
  EXPECT_TRUE(storedRecentFiles().isEmpty());
  EXPECT_FALSE(m_window->recentFileSeparator()->isVisible());
}

// The preferences offer at most 99 entries; a larger count can only come
// from an edited or damaged settings file and must not build that many.
TEST_F(OxBaseViewerMainWindowGui, AStoredMaximumBeyondThePreferencesBuildsNinetyNineEntries) {
  // 100 is the first count above the limit and 2147483647 the largest 32-bit int, where even
  // adding one would overflow.
  for (int const stored : {100, 1000000, 2147483647}) {
    SCOPED_TRACE(stored);
    QSettings().setValue("preferences/general/maxRecentFiles", stored);
    QSettings().setValue("menu/file/recentFileList", QStringList({"/d/a.xml"}));
    rebuild();
    EXPECT_EQ(m_window->recentFileActions().size(), 99);
    EXPECT_EQ(m_window->visibleRecentTexts(), QStringList({"&1 a.xml"}));
    // The limit applies to what is built; the stored number itself is left as it was.
    EXPECT_EQ(QSettings().value("preferences/general/maxRecentFiles").toInt(), stored);
  }
}

TEST_F(OxBaseViewerMainWindowGui, MouseModesSetTheMarkerBits) {
  // Guide mode asks for the guide settings when no arm or end effector is selected, so a selection
  // is made before the actions are triggered.
  widget().setSelectedArm(0);
  widget().setSelectedEndEffectorID(0);
  // Starting with both marker bits set makes each mode prove that it clears the bits it does not
  // want: guide mode must turn 0x3000 into 0x1000, not merely add its own bit.
  widget().setDisplayMask(0x3000, true, true);
  struct {
    QAction* action;
    unsigned int bits;
  } const cases[] = {
      {form().actionGuideMode, 0x1000}, {form().actionCOIMode, 0x2000}, {form().actionViewMode, 0x0000}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.action->objectName().toStdString());
    unsigned int const others = widget().displayMask() & ~0x3000u;
    c.action->trigger();
    EXPECT_EQ(widget().displayMask() & 0x3000u, c.bits);
    EXPECT_EQ(widget().displayMask() & ~0x3000u, others);
    EXPECT_EQ(widget().guiMarkerMask() & 0x3000u, 0u);
  }
}

TEST_F(OxBaseViewerMainWindowGui, AMouseModeChosenBeforeTheFirstFrameOfALoadIsKept) {
  showAndWait();
  std::string const path = OxTimedMainWidget::write(theDir, "mode.xml", false, 0);
  ASSERT_TRUE(m_window->loadLocalFile(path));
  // Triggered after the load but before its first frame, which rebuilds the scene and sets the
  // display mask anew. The chosen 0x2000 has to survive that step.
  form().actionCOIMode->trigger();
  // repaint draws immediately instead of queuing a paint event, so the first frame of the load is
  // done when it returns.
  widget().repaint();
  EXPECT_TRUE(form().actionCOIMode->isChecked());
  EXPECT_EQ(widget().displayMask() & 0x3000u, 0x2000u);
  // The rebuilt scene still shows the shapes alone.
  EXPECT_EQ(widget().displayMask() & ~0x3000u, 1u);
  // A later load starts in view mode, as its check mark says.
  ASSERT_TRUE(m_window->loadLocalFile(path));
  widget().repaint();
  EXPECT_TRUE(form().actionViewMode->isChecked());
  EXPECT_EQ(widget().displayMask() & 0x3000u, 0u);
}

TEST_F(OxBaseViewerMainWindowGui, OverlayMarksFollowTheSceneALoadRebuilds) {
  showAndWait();
  std::string const path = OxTimedMainWidget::write(theDir, "overlays.xml", false, 0);
  ASSERT_TRUE(m_window->loadLocalFile(path));
  widget().repaint();
  QAction* const overlays[] = {form().actionBoundingVolume, form().actionGuideAxis,
                               form().actionMassProperties};
  for (QAction* action : overlays) action->trigger();
  // The three overlay bits are 0x2, 0x4 and 0x8, together 0xE. Without this check the test could
  // pass below with overlays that were never on.
  ASSERT_EQ(widget().displayMask() & 0xEu, 0xEu);
  // The next load's first frame shows the shapes alone, and no overlay is marked.
  ASSERT_TRUE(m_window->loadLocalFile(path));
  widget().repaint();
  EXPECT_EQ(widget().displayMask() & 0xEu, 0u);
  for (QAction* action : overlays) EXPECT_FALSE(action->isChecked()) << action->objectName().toStdString();
}

TEST_F(OxBaseViewerMainWindowGui, GuideModeAsksForGuideSettingsWithoutASelection) {
  // The settings dialog itself is opened elsewhere; here only the request counts.
  QObject::disconnect(form().actionGuideSetting, nullptr, m_window.get(), nullptr);
  QSignalSpy settings(form().actionGuideSetting, &QAction::triggered);
  // A selection needs both parts: None in either one makes guide mode ask once, while arm 1 with
  // end effector 0 is complete and asks nothing.
  struct {
    std::uint32_t arm;
    std::uint32_t endEffector;
    int asked;
  } const cases[] = {{OxBaseViewerMainWidget::None, 0, 1},
                     {0, OxBaseViewerMainWidget::None, 1},
                     {OxBaseViewerMainWidget::None, OxBaseViewerMainWidget::None, 1},
                     {1, 0, 0}};
  for (auto const& c : cases) {
    settings.clear();
    widget().setSelectedArm(c.arm);
    widget().setSelectedEndEffectorID(c.endEffector);
    m_window->onActionGuideMode();
    EXPECT_EQ(settings.count(), c.asked) << c.arm << " " << c.endEffector;
    // The mode is switched on in every case, whether or not the settings were asked for.
    EXPECT_TRUE(widget().displayMask(0x1000));
  }
}

TEST_F(OxBaseViewerMainWindowGui, TogglesSetTheirBits) {
  // Display mask and viewer attributes are separate words that reuse the same bit values: 0x4 is
  // the guide axis in one and texture in the other. The flag says which word an action must
  // change, and the other word must stay equal.
  struct {
    QAction* action;
    unsigned int bit;
    bool attribute;
  } const cases[] = {
      {form().actionBoundingVolume, 0x2, false}, {form().actionGuideAxis, 0x4, false},
      {form().actionMassProperties, 0x8, false}, {form().actionLightingMode, 0x1, true},
      {form().actionTextureMode, 0x4, true},     {form().actionWireFrameMode, 0x8, true},
      {form().actionShadingMode, 0x10, true},    {form().actionCullingMode, 0x20, true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.action->objectName().toStdString());
    // Both values are taken before the first trigger, so an action that starts unchecked runs
    // through true, then false, and ends in the state it began with.
    for (bool on : {!c.action->isChecked(), c.action->isChecked()}) {
      unsigned int const mask = widget().displayMask();
      unsigned int const attributes = widget().viewerAttribute();
      c.action->trigger();
      unsigned int const word = c.attribute ? widget().viewerAttribute() : widget().displayMask();
      EXPECT_EQ((word & c.bit) != 0, on);
      EXPECT_EQ(word & ~c.bit, (c.attribute ? attributes : mask) & ~c.bit);
      EXPECT_EQ(c.attribute ? widget().displayMask() : widget().viewerAttribute(),
                c.attribute ? mask : attributes);
    }
  }
}

TEST_F(OxBaseViewerMainWindowGui, TheStatusBarShowsTheMeterAfterEachFrame) {
  EXPECT_EQ(form().FPS->text(), "FPS:");
  // The signal is emitted by hand, so the labels are filled without showing the window or drawing
  // a frame.
  Q_EMIT widget().signalFrameDone(0.0);
  EXPECT_EQ(form().FPS->text(), "FPS: 1.00");
  EXPECT_EQ(form().FrontEndPerformance->text(), "Front: 6.0000 ms");
  EXPECT_EQ(form().BackEndPerformance->text(), "Back: 4.0000 ms");
}

TEST_F(OxBaseViewerMainWindowGui, LoadingShowsTheFileAndClosingForgetsIt) {
  showAndWait();
  std::string const path = OxTimedMainWidget::write(theDir, "window.xml", false, 0);
  QSignalSpy enabled(m_window.get(), &OxBaseViewerMainWindow::signalActionsEnabled);
  // These three settings differ from a plain view, so the check marks compared after the load have
  // to come from the widget's real state.
  widget().setViewerAttribute(0x8, true);
  widget().setDisplayMask(0x2, true, false);
  form().actionCOIMode->setChecked(true);
  ASSERT_TRUE(m_window->loadLocalFile(path));
  // The same file is loaded twice on purpose: the recent list must still hold it once.
  ASSERT_TRUE(m_window->loadLocalFile(path));
  EXPECT_EQ(m_window->windowTitle(), QString::fromStdString("[" + path + "] - Tolvane Viewer"));
  // Reading last() from an empty spy would be invalid, so the test stops here if no signal came.
  ASSERT_GE(enabled.count(), 1);
  EXPECT_TRUE(enabled.last().at(0).toBool());
  EXPECT_TRUE(form().actionClose->isEnabled());
  EXPECT_TRUE(form().actionViewMode->isChecked());
  EXPECT_EQ(form().actionWireFrameMode->isChecked(), (widget().viewerAttribute() & 0x8) != 0);
  EXPECT_EQ(form().actionBoundingVolume->isChecked(), widget().displayMask(0x2));
  EXPECT_EQ(storedRecentFiles(), QStringList({QString::fromStdString(path)}));
  EXPECT_EQ(m_window->visibleRecentTexts().size(), 1);

  {
    // The error box is modal and would block the load call, so its answerer must exist before the
    // call is made.
    OxModalBoxAnswerer answerer;
    EXPECT_FALSE(m_window->loadLocalFile(theDir + "/noSuchFile.xml"));
    EXPECT_EQ(answerer.boxes(), QStringList({QString::fromStdString("File Open Error: Error loading " +
                                                                    theDir + "/noSuchFile.xml")}));
  }
  // A failed load leaves the shown file, its title and the recent list untouched.
  EXPECT_EQ(m_window->windowTitle(), QString::fromStdString("[" + path + "] - Tolvane Viewer"));
  EXPECT_EQ(storedRecentFiles().size(), 1);

  // Closing does not destroy the window, which the fixture still owns, so its title and actions
  // can be read afterwards.
  m_window->close();
  EXPECT_EQ(m_window->windowTitle(), "Tolvane Viewer");
  EXPECT_FALSE(enabled.last().at(0).toBool());
  EXPECT_FALSE(form().actionClose->isEnabled());
  EXPECT_FALSE(widget().systemReady());
}

TEST_F(OxBaseViewerMainWindowGui, NoMaximumKeepsNoRecentFile) {
  QSettings().setValue("preferences/general/maxRecentFiles", 0);
  // The maximum has to be stored before the window is built, so that it starts without any
  // recent-file action and the load has no entry to fill.
  rebuild();
  showAndWait();
  std::string const path = OxTimedMainWidget::write(theDir, "window.xml", false, 0);
  ASSERT_TRUE(m_window->loadLocalFile(path));
  EXPECT_TRUE(storedRecentFiles().isEmpty());
  EXPECT_FALSE(m_window->recentFileSeparator()->isVisible());
}
