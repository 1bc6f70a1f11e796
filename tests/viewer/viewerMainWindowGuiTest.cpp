// The viewer program's main window on the private display: its form merged
// into the base window, the enabled states, recording and playback, path
// files, merging and the manipulator configuration.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <string>

#include "manipulator/state/oxManipSysState.h"
#include "tests/viewer/viewerModalAnswerer.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewer/oxNorixViewerForm.h"
#include "viewer/viewerMainWidget.h"
#include "viewer/viewerMainWindow.h"
#include "viewerCore/dialogs/oxManipulatorConfigurationDlg.h"
#include "viewerCore/model/oxViewSimulation.h"
#include "viewerCore/window/oxBaseViewerForm.h"

// GoogleTest finds this overload by argument-dependent lookup when it prints a failed comparison.
// QString lives in the global namespace, so the function has to stand there too and not in the
// unnamed namespace below. Without it a QString would be printed as a container of characters and
// not as readable text. The elements of a QStringList go through it as well.
inline void PrintTo(QString const& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

std::string const theDir = OX_TEST_BINARY_DIR;
using norix::viewerMainWidget;
using norix::viewerMainWindow;

/// The object names of the visible entries, "-" for a separator.
QStringList names(QList<QAction*> const& actions) {
  QStringList result;
  for (QAction* action : actions) {
    // Hidden entries are skipped, so an expected list describes what a user sees. An action that
    // exists but is not shown counts as absent.
    if (!action->isVisible()) {
      continue;
    }
    if (action->isSeparator()) {
      result.append("-");
    } else if (action->menu() != nullptr) {
      // A submenu appears in its parent's list as the action that opens it. The name the form
      // gives belongs to the QMenu and not to that action, so it is read from the menu.
      result.append(action->menu()->objectName());
    } else {
      result.append(action->objectName());
    }
  }
  return result;
}

/// The program's widget, noting each save it is asked for ("<kind> <name>")
/// and failing them while `failSaves` is set.
class SavingWidget : public viewerMainWidget {
public:
  explicit SavingWidget(QWidget* parent) : viewerMainWidget(parent) {}
  bool saveAs(std::string const& name) override {
    // The note comes first and the && stops after it when failSaves is set. A refused save is
    // therefore still listed in saves, but the program's own save is not reached and no file is
    // written.
    return note("original", name) && viewerMainWidget::saveAs(name);
  }
  bool saveCurrentAs(std::string const& name) override {
    return note("current", name) && viewerMainWidget::saveCurrentAs(name);
  }
  bool saveSystemAs(std::string const& name) override {
    return note("system", name) && viewerMainWidget::saveSystemAs(name);
  }
  // Unlike the other saves this one does not pass on to the base class: it notes the name and
  // reports success or failure by failSaves alone. A test can check the name and the error box,
  // but must not expect a file on disk.
  bool saveDepthImageAs(std::string const& name) override { return note("depth", name); }
  // One entry for each request, in call order, with refused ones included. Nothing here empties
  // it, so a test clears it before the step whose saves it wants to compare.
  QStringList saves;
  bool failSaves = false;

private:
  bool note(char const* kind, std::string const& name) {
    saves.append(QString::fromLatin1(kind) + " " + QString::fromStdString(name));
    return !failSaves;
  }
};

// Swaps the main widget for the noting one by overriding the factory method. The unchecked cast in
// the fixture's widget() is valid because of this override, so the two have to change together.
class TestWindow : public viewerMainWindow {
public:
  OxBaseViewerMainWidget* newMainWidget() override { return new SavingWidget(this); }
};

// Gives each test a fresh window with empty settings and no file loaded. Tests that need a
// simulation call showLoaded() first, and those that need samples call record() after it, since
// record() works on the loaded simulation's interface. References taken from widget(), ui() or
// base() hold until TearDown destroys the window.
class ViewerMainWindowGui : public ::testing::Test {
protected:
  void SetUp() override {
    // The stored settings outlast a window, so they are emptied before the window is built.
    // Otherwise what one test left behind could change the start state of the next.
    QSettings().clear();
    m_window = std::make_unique<TestWindow>();
    m_window->init();
    widget().setWindowSize(160, 120);
  }
  void TearDown() override {
    // The window goes first and the settings are emptied afterwards, so that anything stored while
    // it is being destroyed is removed too.
    m_window.reset();
    QSettings().clear();
  }
  SavingWidget& widget() { return static_cast<SavingWidget&>(*m_window->mainWidget()); }
  Ui_oxNorixViewer& ui() { return *m_window->viewerForm(); }
  Ui_oxBaseViewer& base() { return *m_window->form(); }
  // Shows the window, waits for its viewer and loads a freshly written file. The ASSERT macros
  // return from the function they stand in, so a helper using them has to return void.
  void showLoaded() {
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // The viewer may not exist yet when the window is first exposed, so events are processed until
    // it does. The bound of 20 rounds keeps a viewer that never comes from hanging the test.
    for (int i = 0; i < 20 && !widget().getViewer(); ++i) QApplication::processEvents();
    ASSERT_TRUE(m_window->loadLocalFile(OxTimedMainWidget::write(theDir, "window.xml", false, 0)));
    ASSERT_NE(widget().simulationInterface(), nullptr);
  }
  /// Records a few states and guide frames, as frames in recording mode
  /// do; the animation mode is kept.
  void record() {
    OxSimulationInterface& iface = *widget().simulationInterface();
    OxSimulationInterface::OxAnimationMode const mode = iface.getAnimationMode();
    iface.setAnimationMode(OxSimulationInterface::Recording);
    // The samples are taken on a copy of the widget's state, so getState() is not handed the
    // widget's own object to fill.
    OxManipulatorSystemState state = *widget().state();
    // Three calls in recording mode, at times 0.0, 0.5 and 1.0, stand in for three drawn frames
    // and add to both paths.
    for (double t : {0.0, 0.5, 1.0}) iface.getState(widget().systemSimulation(), state, t);
    // The mode is put back before the checks, so a failing check does not leave the interface
    // recording. When the caller was already recording, this keeps it recording.
    iface.setAnimationMode(mode);
    ASSERT_GT(iface.getStatePathSize(), 0u);
    ASSERT_GT(iface.getGuideFramePathSize(), 0u);
  }
  std::string file(char const* name) const {
    // The running test's name goes in front, so two tests asking for the same short name do not
    // share a file. In the test SaveRepeatsTheKindOfSaveThatGaveTheName, file("system") gives a
    // path ending in "/SaveRepeatsTheKindOfSaveThatGaveTheName_system".
    return theDir + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
  }

  std::unique_ptr<TestWindow> m_window;
};

}  // namespace

TEST_F(ViewerMainWindowGui, TheActionsAreMadeAsTheFormSays) {
  // One row holds what an action must look like right after init(), before any file is loaded. A
  // null icon means that the action must have no icon at all.
  struct Case {
    QAction* action;
    char const* name;
    char const* icon;
    bool checkable;
    bool checked;
    char const* text;
    char const* toolTip;
    char const* statusTip;
  } const cases[] = {
      {ui().actionMerge, "actionMerge", nullptr, false, false, "&Merge...", "Merge",
       "Merge with existing file"},
      {ui().actionSaveCurrentSimulation, "actionSaveCurrentSimulation", nullptr, false, false,
       "Current Simulation As...", "Current Simulation As",
       "Save the simulation with current changes to a file."},
      {ui().actionSaveOriginalSimulation, "actionSaveOriginalSimulation", nullptr, false, false,
       "Original Simulation As...", "Original Simulation As", "Save the unmodified simulation to a file."},
      {ui().actionSaveSystem, "actionSaveSystem", nullptr, false, false, "Save System As...",
       "Save System As", "Save just the system to a file"},
      {ui().actionSaveDepthBuffer, "actionSaveDepthBuffer", nullptr, false, false, "Save Depth Buffer As...",
       "Save Depth Buffer As", "Save ZBuffer Information to a file"},
      {ui().actionRun, "actionRun", ":/images/play.png", false, false, "&Run", "Run simulation",
       "Run simulation"},
      {ui().actionPause, "actionPause", ":/images/pause.png", false, false, "&Pause", "Pause simulation",
       "Pause simulation"},
      {ui().actionStop, "actionStop", ":/images/stop.png", false, false, "&Stop", "Stop", "Stop simulation"},
      {ui().actionRecord, "actionRecord", ":/images/record.png", true, false, "Record", "Record simulation",
       "Record simulation"},
      {ui().actionPlayBack, "actionPlayBack", ":/images/repeat.png", true, false, "Play Back",
       "Playback simulation", "Playback simulation"},
      {ui().actionManipulatorConfiguration, "actionManipulatorConfiguration", ":/images/configureValues.png",
       false, false, "Manipulator Configuration", "Numerical Configuration of Manipulators",
       "Numerical Configuration of Manipulators"},
      {ui().actionSavePath, "actionSavePath", ":/images/savePath.png", false, false, "Save Path", "Save Path",
       "Save Path"},
      {ui().actionLoadPath, "actionLoadPath", ":/images/loadPath.png", false, false, "Load Path", "Load Path",
       "Load Path"},
      {ui().actionRepeatPlayback, "actionRepeatPlayback", ":/images/refresh.png", true, false,
       "Repeat Playback", "Loop playback indefinitely until stopped", ""},
      {ui().actionSelectGuideFrameManip, "actionSelectGuideFrameManip", nullptr, false, false,
       "Guide Frame Manipulators", "Select Manipulators for Guide Frame Playback", ""},
      {ui().actionPlayBackGuideFrame, "actionPlayBackGuideFrame", ":/images/playbackGuide.png", true, false,
       "Guide Frame Mode for Record/Playback", "Guide Frame Mode for Record/Playback",
       "Guide Frame Mode for Record/Playback"},
      {ui().actionPlayBackManipulator, "actionPlayBackManipulator", ":/images/playbackManipulator.png", true,
       true, "Manipulator (Joint) Mode for Record/Playback", "Manipulator (Joint) Mode for Record/Playback",
       "Manipulator (Joint) Mode for Record/Playback"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.action, nullptr);
    EXPECT_EQ(c.action->objectName(), c.name);
    // The lookup by name must end at the same object the form points to, which shows that the
    // action belongs to the window and that no other action of that name is found before it.
    EXPECT_EQ(m_window->findChild<QAction*>(c.name), c.action);
    EXPECT_EQ(c.action->isCheckable(), c.checkable);
    EXPECT_EQ(c.action->isChecked(), c.checked);
    EXPECT_EQ(c.action->text(), c.text);
    // Qt's default tool tip is the text without its mnemonic and dots.
    EXPECT_EQ(c.action->toolTip(), c.toolTip);
    EXPECT_EQ(c.action->statusTip(), c.statusTip);
    EXPECT_EQ(c.action->icon().isNull(), c.icon == nullptr);
    if (c.icon != nullptr) {
      // Both sides are converted to one pixel format, so the comparison is about the picture and
      // not about how it is stored. A QIcon does not enlarge its pixmap beyond the source, so a 16
      // by 15 image such as savePath.png comes back at its own size and still compares equal.
      EXPECT_EQ(c.action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                QImage(c.icon).convertToFormat(QImage::Format_ARGB32))
          << c.icon;
    }
  }
  EXPECT_EQ(ui().actionMerge->shortcut(), QKeySequence("Ctrl+M"));
  EXPECT_TRUE(ui().actionSaveCurrentSimulation->shortcut().isEmpty());
  EXPECT_EQ(ui().actionPlayBack->iconText(), "Play Back");
  EXPECT_EQ(ui().actionPlayBackGuideFrame->actionGroup(), ui().actionGroupPlayback);
  EXPECT_EQ(ui().actionPlayBackManipulator->actionGroup(), ui().actionGroupPlayback);
  EXPECT_TRUE(ui().actionGroupPlayback->isExclusive());
  // The manipulator mode starts checked, so checking the guide-frame mode has to uncheck it
  // through the exclusive group.
  ui().actionPlayBackGuideFrame->setChecked(true);
  EXPECT_FALSE(ui().actionPlayBackManipulator->isChecked());
}

TEST_F(ViewerMainWindowGui, TheProgramsEntriesJoinTheBaseMenusAndToolBars) {
  EXPECT_EQ(m_window->windowTitle(), "Norix Viewer");
  EXPECT_EQ(names(base().menuFile->actions()),
            QStringList({"actionOpen", "actionMerge", "menuState", "actionClose", "-", "menuSaveSimulation",
                         "actionSaveSystem", "actionSave", "-", "actionSaveDepthBuffer", "actionSaveImage",
                         "-", "actionExit"}));
  EXPECT_EQ(names(ui().menuSaveSimulation->actions()),
            QStringList({"actionSaveCurrentSimulation", "actionSaveOriginalSimulation"}));
  EXPECT_EQ(ui().menuSaveSimulation->title(), "Save Simulation...");
  EXPECT_EQ(names(ui().menuSimulation->actions()),
            QStringList({"actionPlayBack", "actionRecord", "actionRun", "actionPause", "actionStop"}));
  QStringList menus;
  // The bar's menus are compared by title, mnemonic included, and the order matters: Simulation
  // has to stand between View and Plugins and not at the end.
  for (QAction* action : base().menubar->actions()) menus.append(action->text());
  EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Simulation", "&Plugins", "&Help"}));

  QStringList bars;
  for (QAction* action : base().menuToolBars->actions()) bars.append(action->text());
  // Just the last two entries are compared, so the base window's own tool bars ahead of them can
  // change without touching this test.
  EXPECT_EQ(bars.mid(bars.size() - 2), QStringList({"Recording", "Manipulator"}));
  EXPECT_EQ(names(ui().recordingToolBar->actions()),
            QStringList({"actionSavePath", "actionLoadPath", "-", "actionPlayBackManipulator",
                         "actionPlayBackGuideFrame"}));
  QList<QAction*> const simulation = ui().simulationToolBar->actions();
  // The first entry is the Play Back button's own widget action, followed by four commands and a
  // separator, which makes six. The size is asserted because simulation[0] is used below, and the
  // names are compared from the second entry on.
  ASSERT_EQ(simulation.size(), 6);
  EXPECT_EQ(names(simulation.mid(1)),
            QStringList({"actionRecord", "-", "actionRun", "actionPause", "actionStop"}));
  // The button is placed in the bar as a widget, so it has to be fetched through the action that
  // stands for it. The cast gives null if that widget is of another kind.
  auto* button = qobject_cast<QToolButton*>(ui().simulationToolBar->widgetForAction(simulation[0]));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->defaultAction(), ui().actionPlayBack);
  // In this mode a click on the button runs its default action, Play Back, while the arrow beside
  // it opens the menu with the playback options.
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  ASSERT_NE(button->menu(), nullptr);
  EXPECT_EQ(names(button->menu()->actions()),
            QStringList({"actionRepeatPlayback", "actionSelectGuideFrameManip"}));
  EXPECT_EQ(names(base().miscellaneousToolBar->actions()),
            QStringList({"actionNetwork", "actionManipulatorConfiguration"}));

  // One row or several, the bars stand in this order from the top left.
  m_window->show();
  // The bars get their final places when the window is laid out, so their geometry is read after
  // it has been exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  QToolBar* const order[] = {base().fileToolBar,      ui().recordingToolBar, ui().simulationToolBar,
                             base().mouseModeToolBar, base().overlayToolBar, base().miscellaneousToolBar};
  // Neighbours are compared, so six bars make five pairs and the loop stops one short of the end.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    SCOPED_TRACE(order[i + 1]->objectName().toStdString());
    EXPECT_EQ(m_window->toolBarArea(order[i + 1]), Qt::TopToolBarArea);
    QRect const a = order[i]->geometry(), b = order[i + 1]->geometry();
    // The order is that of reading: a bar comes later if it lies in a lower row, or in the same
    // row further right. This way the result does not depend on how many bars fit into one row of
    // the window.
    EXPECT_TRUE(b.top() > a.top() || (b.top() == a.top() && b.left() > a.left()));
  }
  EXPECT_EQ(ui().recordingToolBar->iconSize(), QSize(16, 16));
  EXPECT_EQ(ui().simulationToolBar->windowTitle(), "Manipulator");
}

TEST_F(ViewerMainWindowGui, TheFileCommandsNeedAShownFileAndPlayBackARecordedPath) {
  // The actions whose enabled state follows whether a file is shown. Play Back is left out because
  // it needs a recorded path as well, and it is checked on its own after each step.
  QList<QAction*> const followers = {ui().actionMerge,
                                     ui().actionSaveCurrentSimulation,
                                     ui().actionSaveOriginalSimulation,
                                     ui().actionSaveSystem,
                                     ui().actionSaveDepthBuffer,
                                     ui().actionLoadPath,
                                     ui().actionSavePath,
                                     ui().actionPlayBackGuideFrame,
                                     ui().actionPlayBackManipulator,
                                     ui().actionRecord,
                                     ui().actionRun,
                                     ui().actionPause,
                                     ui().actionStop,
                                     ui().actionManipulatorConfiguration};
  auto expectEnabled = [&](bool enabled) {
    for (QAction* action : followers)
      EXPECT_EQ(action->isEnabled(), enabled) << action->objectName().toStdString();
    // These two are playback options and not commands on a file, so they have to stay enabled in
    // both states.
    EXPECT_TRUE(ui().actionRepeatPlayback->isEnabled());
    EXPECT_TRUE(ui().actionSelectGuideFrameManip->isEnabled());
  };
  expectEnabled(false);
  EXPECT_FALSE(ui().actionPlayBack->isEnabled());

  showLoaded();
  expectEnabled(true);
  EXPECT_FALSE(ui().actionPlayBack->isEnabled());
  EXPECT_TRUE(m_window->windowTitle().endsWith("] - Norix Viewer"));

  record();
  // record() fills the paths through the interface, past the window's actions. The signal is sent
  // by hand to make the window work out the enabled states again, and this time Play Back finds a
  // path.
  Q_EMIT m_window->signalActionsEnabled(true);
  EXPECT_TRUE(ui().actionPlayBack->isEnabled());

  m_window->onFileClose();
  expectEnabled(false);
  EXPECT_FALSE(ui().actionPlayBack->isEnabled());
  EXPECT_EQ(m_window->windowTitle(), "Norix Viewer");
}

TEST_F(ViewerMainWindowGui, RecordingHoldsThePathCommandsUntilItEnds) {
  showLoaded();
  // Both paths are filled beforehand, which record() asserts. The sizes of zero seen after Record
  // is checked therefore show that they were cleared and not that they were empty all along.
  record();
  ui().actionRecord->setChecked(true);
  // animationMode() gives a number: in this test 1 while Record is checked, 2 while Play Back is
  // checked, and 0 once either has been unchecked.
  EXPECT_EQ(widget().animationMode(), 1);
  // Starting clears what was recorded before.
  EXPECT_EQ(widget().simulationInterface()->getStatePathSize(), 0u);
  EXPECT_EQ(widget().simulationInterface()->getGuideFramePathSize(), 0u);
  for (QAction* action : {ui().actionLoadPath, ui().actionSavePath, ui().actionPlayBack}) {
    EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
  }

  // Unchecked while no longer recording: nothing changes.
  widget().setAnimationMode(OxSimulationInterface::Live);
  ui().actionRecord->setChecked(false);
  EXPECT_FALSE(ui().actionLoadPath->isEnabled());
  EXPECT_FALSE(ui().actionSavePath->isEnabled());

  // An empty recording leaves Play Back off, a filled one turns it on.
  for (bool filled : {false, true}) {
    SCOPED_TRACE(filled);
    ui().actionRecord->setChecked(true);
    if (filled) {
      record();
    }
    ui().actionRecord->setChecked(false);
    EXPECT_EQ(widget().animationMode(), 0);
    EXPECT_TRUE(ui().actionLoadPath->isEnabled());
    EXPECT_TRUE(ui().actionSavePath->isEnabled());
    EXPECT_EQ(ui().actionPlayBack->isEnabled(), filled);
  }

  ui().actionPlayBack->setChecked(true);
  EXPECT_EQ(widget().animationMode(), 2);
  ui().actionPlayBack->setChecked(false);
  EXPECT_EQ(widget().animationMode(), 0);

  ui().actionRepeatPlayback->setChecked(true);
  EXPECT_TRUE(widget().simulationInterface()->statePath().repeatPath());
  ui().actionRepeatPlayback->setChecked(false);
  EXPECT_FALSE(widget().simulationInterface()->statePath().repeatPath());
}

// Three situations times two actions give six rounds. Each starts from the opposite target, so a
// target that was accepted can be told from one that was refused.
TEST_F(ViewerMainWindowGui, APlaybackTargetWithoutSamplesIsRefusedWhilePlayingBack) {
  showLoaded();
  OxSimulationInterface& iface = *widget().simulationInterface();
  struct Case {
    char const* name;
    OxSimulationInterface::OxAnimationMode mode;
    bool recorded;
    bool accepted;
  } const cases[] = {
      {"live, empty paths", OxSimulationInterface::Live, false, true},
      {"playback, empty paths", OxSimulationInterface::Playback, false, false},
      {"playback, recorded", OxSimulationInterface::Playback, true, true},
  };
  struct Mode {
    QAction* action;
    QAction* other;
    int target;
  } const modes[] = {{ui().actionPlayBackGuideFrame, ui().actionPlayBackManipulator, 1},
                     {ui().actionPlayBackManipulator, ui().actionPlayBackGuideFrame, 0}};
  for (Case const& c : cases) {
    for (Mode const& m : modes) {
      SCOPED_TRACE(std::string(c.name) + ", " + m.action->objectName().toStdString());
      // The paths are emptied in each round, because samples from an earlier one would turn an
      // empty-path case into a recorded one.
      iface.clearPath();
      if (c.recorded) {
        record();
      }
      // setChecked() on an action that is already checked sends no signal. Checking the other one
      // of the exclusive pair first makes the later check a real change.
      m.other->setChecked(true);
      // Set explicitly after the other action was checked, since that step may itself be refused
      // in the mode the previous round left. The targets are 0 and 1, so 1 - target is the
      // opposite one.
      widget().setAnimationTarget(OxSimulationInterface::OxAnimationTarget(1 - m.target));
      widget().setAnimationMode(c.mode);
      m.action->setChecked(true);
      EXPECT_TRUE(m.action->isChecked());
      // A refusal shows in the target alone, as the action stays checked either way. Playing back
      // with empty paths, the guide-frame action has target 1, starts from 0 and must leave 0;
      // live, the same step must give 1.
      EXPECT_EQ(widget().animationTarget(), c.accepted ? m.target : 1 - m.target);
    }
  }
}

TEST_F(ViewerMainWindowGui, PathFilesChooseThePlaybackTargetByWhatThePathsHold) {
  showLoaded();
  OxSimulationInterface& iface = *widget().simulationInterface();
  record();
  std::string const states = file("states.xml");
  std::string const guides = file("guides.xml");
  // The one recording filled both paths, and each is written to a file of its own. Either kind can
  // then be loaded alone.
  ASSERT_TRUE(iface.writeStatePathXML(states));
  ASSERT_TRUE(iface.writeGuideFramePathXML(guides));

  ViewerModalAnswerer answer;
  struct Case {
    char const* name;
    // A reference to one of the two strings above, which have to outlive the table.
    std::string const& file;
    bool keepStates;
    int target;
    bool manipulatorChecked;
  } const cases[] = {
      {"a state path", states, false, 0, true},
      {"a guide-frame path", guides, false, 1, false},
      // The manipulator mode wins while an earlier state recording is held.
      {"a guide-frame path over states", guides, true, 0, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // With both paths empty, the loaded file alone decides the target. In the last case the states
    // are read back first, so that a guide-frame file meets a state path already held.
    iface.clearPath();
    if (c.keepStates) {
      ASSERT_TRUE(iface.readStatePathXML(states));
    }
    // The target is set even when its action is checked already.
    widget().setAnimationTarget(c.target == 0 ? OxSimulationInterface::GuideFrames
                                              : OxSimulationInterface::ManipulatorStates);
    // Turned off by hand, so that finding it enabled below proves that the load did it.
    ui().actionPlayBack->setEnabled(false);
    answer.names = QStringList({QString::fromStdString(c.file)});
    m_window->onActionLoadPath();
    EXPECT_TRUE(answer.boxes.isEmpty());
    EXPECT_EQ(widget().animationTarget(), c.target);
    EXPECT_EQ(ui().actionPlayBackManipulator->isChecked(), c.manipulatorChecked);
    EXPECT_NE(ui().actionPlayBackGuideFrame->isChecked(), c.manipulatorChecked);
    EXPECT_TRUE(ui().actionPlayBack->isEnabled());
  }
  EXPECT_EQ(answer.filters.first(), "XML Files (*.xml *.xml.gz)");

  // Save Path writes the current target's path to the name as chosen.
  std::string const saved = file("saved");
  // A file left by an earlier run would satisfy the existence check even if nothing were written
  // now.
  QFile::remove(QString::fromStdString(saved));
  answer.names = QStringList({QString::fromStdString(saved)});
  m_window->onActionSavePath();
  EXPECT_TRUE(answer.boxes.isEmpty());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(saved)));
  // The paths are emptied before reading, so the sizes describe the file alone. After the last
  // case both paths were held and the target was 0, so state samples without guide frames show
  // that just the current target's path was saved.
  iface.clearPath();
  ASSERT_TRUE(iface.readPathXML(saved));
  EXPECT_GT(iface.getStatePathSize(), 0u);
  EXPECT_EQ(iface.getGuideFramePathSize(), 0u);
}

TEST_F(ViewerMainWindowGui, FailedPathFilesAndMergesSayWhichFile) {
  showLoaded();
  ViewerModalAnswerer answer;
  QString const missing = QString::fromStdString(file("missing.xml"));
  QString const unwritable = QString::fromStdString(theDir + "/no/such/folder/path.xml");

  // The states are remembered here because a failed load must leave both the playback mode and
  // Play Back as they were.
  bool const manipulatorChecked = ui().actionPlayBackManipulator->isChecked();
  bool const playBackEnabled = ui().actionPlayBack->isEnabled();
  // The open dialogs only take existing files, so the missing one is
  // written as an empty file first: it holds no path.
  QFile(missing).open(QIODevice::WriteOnly);
  answer.names = QStringList({missing});
  m_window->onActionLoadPath();
  answer.names = QStringList({unwritable});
  m_window->onActionSavePath();
  answer.names = QStringList({missing});
  m_window->onFileMerge();
  EXPECT_EQ(answer.boxes, QStringList({"Load Path Error: Error loading path from file " + missing,
                                       "Save Path Error: Error saving path to file " + unwritable,
                                       "File Merge Error: Error merging " + missing}));
  EXPECT_EQ(ui().actionPlayBackManipulator->isChecked(), manipulatorChecked);
  EXPECT_EQ(ui().actionPlayBack->isEnabled(), playBackEnabled);
  // The third dialog is the merge, after one for loading and one for saving. The first 25
  // characters are compared, which is exactly the length of the expected text, so the list of
  // further file types is left open.
  EXPECT_EQ(answer.filters[2].left(25), "All Files (*.xml *.xml.gz");

  // Cancelled dialogs end the commands quietly.
  answer.names.clear();
  m_window->onActionLoadPath();
  m_window->onActionSavePath();
  m_window->onFileMerge();
  EXPECT_EQ(answer.boxes.size(), 3);
}

TEST_F(ViewerMainWindowGui, MergingAddsTheFilesManipulators) {
  showLoaded();
  unsigned int const before = widget().systemSimulation().statedSystem().system().numberOfManipulators();
  ViewerModalAnswerer answer;
  // The file is written with the same arguments as the one showLoaded() opens, so it holds as many
  // manipulators. Merging has to add them to those present, giving twice the first count;
  // replacing them would give the first count again.
  answer.names =
      QStringList({QString::fromStdString(OxTimedMainWidget::write(theDir, "merged.xml", false, 0))});
  m_window->onFileMerge();
  EXPECT_TRUE(answer.boxes.isEmpty());
  EXPECT_EQ(widget().systemSimulation().statedSystem().system().numberOfManipulators(), 2 * before);
}

TEST_F(ViewerMainWindowGui, ManipulatorConfigurationPausesARunningSimulationWhileItIsOpen) {
  showLoaded();
  EXPECT_TRUE(ui().actionManipulatorConfiguration->isEnabled());
  OxViewSimulation& simulation = *widget().simulation();
  ViewerModalAnswerer answer;
  int opened = 0;
  bool runningInside = true;
  // Called while the dialog is open, which is the one moment at which the pause can be seen. The
  // dialog runs its own event loop, so the handler has to end it with reject() for trigger() to
  // return.
  answer.other = [&](QDialog* dialog) {
    EXPECT_NE(qobject_cast<OxManipulatorConfigurationDlg*>(dialog), nullptr);
    EXPECT_EQ(dialog->parentWidget(), m_window.get());
    runningInside = simulation.isSimulationRunning();
    ++opened;
    dialog->reject();
  };
  for (bool running : {true, false}) {
    SCOPED_TRACE(running);
    running ? simulation.go() : simulation.pause();
    // Set to the wrong answer before each round. If the handler were not called, the check below
    // would fail instead of passing on the value left by the round before.
    runningInside = true;
    ui().actionManipulatorConfiguration->trigger();
    EXPECT_FALSE(runningInside);
    // The simulation must come back to what it was: running again if it ran before, and still
    // paused if it was paused.
    EXPECT_EQ(simulation.isSimulationRunning(), running);
  }
  EXPECT_EQ(opened, 2);
}

// The dialog runs in an event loop of its own, where the frames go on and a
// server serves its peer: a served command may clear what is shown, or show
// another simulation that its load left stopped.
TEST_F(ViewerMainWindowGui, ManipulatorConfigurationResumesNoSimulationShownMeanwhile) {
  for (bool const load : {false, true}) {
    SCOPED_TRACE(load ? "loaded" : "cleared");
    // Both rounds use the same window, and the first one clears its contents, so a file is loaded
    // anew and the simulation is fetched again each time.
    showLoaded();
    OxViewSimulation& simulation = *widget().simulation();
    // The simulation has to run when the dialog opens. Otherwise there would be nothing to resume
    // afterwards, and the check at the end would pass without testing anything.
    simulation.go();
    ViewerModalAnswerer answer;
    answer.other = [&](QDialog* dialog) {
      // As a served command that opens a file does.
      if (load)
        EXPECT_TRUE(widget().openFile(OxTimedMainWidget::write(theDir, "meanwhile.xml", false, 0)));
      else
        widget().deleteContents();
      dialog->reject();
    };
    ui().actionManipulatorConfiguration->trigger();
    EXPECT_FALSE(simulation.isSimulationRunning());
  }
}

TEST_F(ViewerMainWindowGui, RunPauseAndStopDriveTheViewSimulationsClock) {
  showLoaded();
  OxViewSimulation& simulation = *widget().simulation();
  ui().actionRun->trigger();
  EXPECT_TRUE(simulation.isSimulationRunning());
  ui().actionPause->trigger();
  EXPECT_FALSE(simulation.isSimulationRunning());
  ui().actionRun->trigger();
  // Lets the clock run for a moment after Run, so that the elapsed time of 0.0 after Stop comes
  // from a reset and not from a clock that had not moved.
  QTest::qWait(30);
  ui().actionStop->trigger();
  EXPECT_FALSE(simulation.isSimulationRunning());
  EXPECT_EQ(simulation.elapsedTime(), 0.0);
}

TEST_F(ViewerMainWindowGui, SaveRepeatsTheKindOfSaveThatGaveTheName) {
  showLoaded();
  ViewerModalAnswerer answer;
  struct Case {
    char const* name;
    QAction* action;
    char const* kind;
  } const cases[] = {
      {"system", ui().actionSaveSystem, "system"},
      {"current", ui().actionSaveCurrentSimulation, "current"},
      {"original", ui().actionSaveOriginalSimulation, "original"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is given without an ending and the window adds ".oxz", so the title, the file and
    // the noted name are all expected with it.
    QString const chosen = QString::fromStdString(file(c.name));
    QString const saved = chosen + ".oxz";
    QFile::remove(saved);
    widget().saves.clear();
    answer.names = QStringList({chosen});
    c.action->trigger();
    EXPECT_EQ(m_window->windowTitle(), "[" + saved + "] - Norix Viewer");
    EXPECT_TRUE(QFile::exists(saved));
    base().actionSave->trigger();
    // The first entry comes from the chosen command and the second from Save, which must repeat
    // both kind and name. For the system row this is "system" followed by the same .oxz path,
    // twice.
    EXPECT_EQ(widget().saves, QStringList({QString(c.kind) + " " + saved, QString(c.kind) + " " + saved}));
  }
  // Three rounds made six saves but opened three file dialogs, so Save itself asked for no name.
  EXPECT_EQ(answer.filters.size(), 3);
  EXPECT_EQ(answer.filters[0],
            "Tolvane Files (*.oxx *.oxz);;XML Files (*.xml);;Compressed XML Files (*.xml.gz)");
  EXPECT_TRUE(answer.boxes.isEmpty());

  // A loaded file is saved as loaded, also under a name a save of the
  // current simulation or of the system alone gave.
  for (QAction* save : {ui().actionSaveCurrentSimulation, ui().actionSaveSystem}) {
    SCOPED_TRACE(save->objectName().toStdString());
    QString const saved = QString::fromStdString(file("reloaded")) + ".oxz";
    answer.names = QStringList({QString::fromStdString(file("reloaded"))});
    save->trigger();
    // The file just written is loaded under the very name the save gave. The name alone must
    // therefore not decide the kind: after a load, Save has to go back to the original simulation.
    ASSERT_TRUE(m_window->loadLocalFile(saved.toStdString()));
    widget().saves.clear();
    base().actionSave->trigger();
    EXPECT_EQ(widget().saves.size(), 1);
    EXPECT_TRUE(widget().saves.value(0).startsWith("original "));
  }
  EXPECT_TRUE(answer.boxes.isEmpty());
}

TEST_F(ViewerMainWindowGui, FailedSavesSayWhatWasNotSavedAndKeepTheShownName) {
  showLoaded();
  ViewerModalAnswerer answer;
  QString const system = QString::fromStdString(file("kept"));
  answer.names = QStringList({system});
  // One good save comes first, to give the window a name and a kind of save that the failures
  // after it must not replace.
  ui().actionSaveSystem->trigger();
  QString const title = m_window->windowTitle();
  ASSERT_EQ(title, "[" + system + ".oxz] - Norix Viewer");

  widget().failSaves = true;
  widget().saves.clear();
  // One name for each of the three dialogs, taken in turn. The plain Save that follows opens none
  // and uses the name it has kept.
  answer.names = QStringList({system + "2", system + "3", system + "4"});
  ui().actionSaveSystem->trigger();
  ui().actionSaveCurrentSimulation->trigger();
  ui().actionSaveOriginalSimulation->trigger();
  base().actionSave->trigger();
  EXPECT_EQ(answer.boxes, QStringList({"File Save Error: Error saving system.",
                                       "File Save Error: Error saving current simulation.",
                                       "File Save Error: Error saving original simulation.",
                                       "File Save Error: Error saving system."}));
  EXPECT_EQ(m_window->windowTitle(), title);
  // The last request is the plain Save. It still asks for the system under the first name, without
  // the 2, 3 or 4 of the failed attempts, which is also why the last box speaks of the system
  // again.
  EXPECT_EQ(widget().saves.last(), "system " + system + ".oxz");
}

TEST_F(ViewerMainWindowGui, TheDepthBufferGoesToATiffFileAndLeavesTheShownName) {
  showLoaded();
  ViewerModalAnswerer answer;
  QString const title = m_window->windowTitle();
  QString const shot = QString::fromStdString(file("shot"));
  // Two names for the two depth saves below, the first of which succeeds while the second is made
  // to fail.
  answer.names = QStringList({shot, shot});
  ui().actionSaveDepthBuffer->trigger();
  EXPECT_EQ(widget().saves, QStringList({"depth " + shot + ".tif"}));
  // A depth image is not the shown simulation, so saving one must not change the title, whether it
  // works or fails.
  EXPECT_EQ(m_window->windowTitle(), title);
  EXPECT_TRUE(answer.boxes.isEmpty());
  EXPECT_EQ(answer.filters.value(0), "TIFF Files (*.tif *.tiff)");
  widget().failSaves = true;
  ui().actionSaveDepthBuffer->trigger();
  EXPECT_EQ(answer.boxes, QStringList({"File Save Error: Error saving depth buffer."}));
  EXPECT_EQ(m_window->windowTitle(), title);

  // Cancelled, nothing is written.
  widget().saves.clear();
  answer.names.clear();
  ui().actionSaveDepthBuffer->trigger();
  ui().actionSaveSystem->trigger();
  EXPECT_TRUE(widget().saves.isEmpty());
}

TEST_F(ViewerMainWindowGui, TheAboutBoxNamesTheProgram) {
  ViewerModalAnswerer answer;
  base().actionHelpAbout->trigger();
  ASSERT_EQ(answer.boxes.size(), 1);
  EXPECT_TRUE(answer.boxes[0].startsWith("About Viewer: Norix Viewer v2.0\n\nCopyright"));
  EXPECT_TRUE(answer.boxes[0].endsWith("\n"));
  EXPECT_EQ(answer.boxes[0].count('\n'), 3);
}

// Needs no window, as it reads the images straight from the resources built into the program. The
// table is checked both ways: each listed image must load in its size, and the folder must hold no
// more entries than the table lists.
TEST(ViewerResources, TheBundleHoldsEveryImageInItsSize) {
  struct Case {
    QSize size;
    QStringList images;
  } const cases[] = {
      {QSize(32, 32), {"tolvane.png"}},
      {QSize(168, 180), {"loadOption.bmp"}},
      {QSize(16, 15),
       {"centerOfInterestMode.png", "eyeMode.png", "guideAxis.png", "loadPath.png", "savePath.png",
        "stereoMode.png"}},
      {QSize(16, 16),
       {"backfaceCullMode.png",
        "boundingVolume.png",
        "centerOfMass.png",
        "configureValues.png",
        "detail.png",
        "ellipsoid.png",
        "flatShadedMode.png",
        "graph.png",
        "guideMode.png",
        "hierarchy.png",
        "lightingMode.png",
        "movieMode.png",
        "network.png",
        "open.png",
        "pause.png",
        "play.png",
        "playbackGuide.png",
        "playbackManipulator.png",
        "record.png",
        "refresh.png",
        "repeat.png",
        "save.png",
        "smoothShadingMode.png",
        "stop.png",
        "textureMode.png",
        "threeAxisMode.png",
        "ultrasoundMode.png",
        "wireframeMode.png",
        "xmlHierarchy.png",
        "zeroMomentPoint.png"}},
  };
  int count = 0;
  for (Case const& c : cases) {
    for (QString const& name : c.images) {
      SCOPED_TRACE(name.toStdString());
      QImage const image(":/images/" + name);
      // A name that is not in the bundle gives a null image, so this is where a missing or
      // misspelt entry shows up.
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.size(), c.size);
      // A drawing, not a blank.
      QSet<QRgb> colours;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
      }
      // An image of one colour throughout would give a set of one, so two different pixel values
      // are enough to pass.
      EXPECT_GT(colours.size(), 1);
      ++count;
    }
  }
  // The groups hold 1, 1, 6 and 30 images, 38 in all. Adding an image to the bundle means adding
  // it to the table and raising both numbers.
  EXPECT_EQ(count, 38);
  EXPECT_EQ(QDir(":/images").entryList().size(), 38);
  QResource const bitmap(":/images/loadOption.bmp");
  // The bitmap has to be stored compressed. PNG data is compressed by its own format already, so
  // play.png below is expected to be stored as it is.
  EXPECT_NE(bitmap.compressionAlgorithm(), QResource::NoCompression);
  QImage const options(":/images/loadOption.bmp");
  EXPECT_EQ(options.format(), QImage::Format_Indexed8);
  // The bitmap is a palette image, and 16 colours are as many as four bits a pixel can address.
  EXPECT_LE(options.colorCount(), 16);
  EXPECT_EQ(QResource(":/images/play.png").compressionAlgorithm(), QResource::NoCompression);
}
