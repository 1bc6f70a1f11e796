// The main window's form: its objects, texts, states, menus, tool bars and
// connections, as the window completes them.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <string>

#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerForm.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"

namespace {

// Tests the window as its constructor leaves it, with no init() call, so that what is checked is
// the form. A widget's actions are turned into a list of object names, which lets a whole menu or
// tool bar be compared with one literal list. CountingWindow replaces the command slots with
// recorders, so triggering an action leaves a string in `calls` instead of opening a dialog or
// ending the program. The first two tests read the form's initial state; the last two drive its
// actions and read `calls`, which they clear before a step whose record must stand alone.
QStringList names(QList<QAction*> const& actions) {
  QStringList result;
  for (QAction* action : actions) {
    if (action->isSeparator()) {
      result.append("-");
    } else if (action->menu() != nullptr) {
      // A submenu sits in its parent as an action that has no name of its own, so the menu's name
      // is taken. This must come before the test for an empty name, or "menuState" inside the File
      // menu would read "?".
      result.append(action->menu()->objectName());
    } else if (action->objectName().isEmpty()) {
      // The placeholder keeps a nameless action's position and count in the comparison: five tool
      // bar toggles read as five "?" entries, and one too many or too few fails.
      result.append("?");
    } else {
      result.append(action->objectName());
    }
  }
  return result;
}

/// A window whose slots only record their calls.
class CountingWindow : public OxBaseViewerMainWindow {
public:
  // None of the overrides calls the base class, so a trigger has no effect beyond its record.
  void onFileOpen() override { calls.append("open"); }
  void onFileLoadState() override { calls.append("loadState"); }
  void onFileSaveState() override { calls.append("saveState"); }
  void onFileSave() override { calls.append("save"); }
  void onFileSaveImage() override { calls.append("saveImage"); }
  void onFileClose() override { calls.append("close"); }
  void onFileExit() override { calls.append("exit"); }
  void onActionLoadPlugin() override { calls.append("loadPlugin"); }
  void onHelpAbout() override { calls.append("about"); }
  void onActionCOIMode() override { calls.append("coi"); }
  void onActionGuideMode() override { calls.append("guide"); }
  void onActionViewMode() override { calls.append("view"); }
  // QString::arg() formats a bool as a number, so the record shows which state was passed:
  // "bounding 1" for on, "bounding 0" for off.
  void onActionBoundingVolume(bool on) override { calls.append(QString("bounding %1").arg(on)); }
  void onActionGuideAxis(bool on) override { calls.append(QString("axis %1").arg(on)); }
  void onActionMassProperties(bool on) override { calls.append(QString("mass %1").arg(on)); }
  void onActionCullingMode(bool on) override { calls.append(QString("culling %1").arg(on)); }
  void onActionLightingMode(bool on) override { calls.append(QString("lighting %1").arg(on)); }
  void onActionShadingMode(bool on) override { calls.append(QString("shading %1").arg(on)); }
  void onActionTextureMode(bool on) override { calls.append(QString("texture %1").arg(on)); }
  void onActionWireFrameMode(bool on) override { calls.append(QString("wire %1").arg(on)); }
  void onActionGuideSetting() override { calls.append("guideSetting"); }
  void onActionNetwork() override { calls.append("network"); }
  void onEditPreference() override { calls.append("preference"); }
  // The calls in order of arrival. Nothing in the window empties the list; a test that skips
  // clear() sees earlier calls too.
  QStringList calls;
};

// Google Test makes a new fixture for each test, and with it a new window, so marks and enabled
// states changed by one test don't reach the next.
class OxBaseViewerFormGui : public ::testing::Test {
protected:
  Ui_oxBaseViewer& form() { return *m_window.form(); }
  CountingWindow m_window;
};

}  // namespace

// Expects the state before any signalActionsEnabled, which is why Save, Save Image and Close are
// listed as disabled.
TEST_F(OxBaseViewerFormGui, ActionsHaveTheirTextsAndStates) {
  EXPECT_EQ(m_window.objectName(), "oxBaseViewer");
  EXPECT_EQ(m_window.size(), QSize(800, 600));
  EXPECT_TRUE(m_window.windowTitle().isEmpty());
  // One row per action, with texts as stored, "&" mnemonics included. QAction derives an icon text
  // and a tool tip from the text when none is set, dropping the "&" and the trailing dots:
  // "&Open..." gives "Open". Changing a text can therefore change three columns of its row.
  struct {
    QAction* action;
    char const* name;
    char const* text;
    char const* iconText;
    char const* toolTip;
    char const* statusTip;
    char const* shortcut;
    bool checkable;
    bool checked;
    bool enabled;
  } const cases[] = {
      {form().actionSaveImage, "actionSaveImage", "Save Image As...", "Save Image As", "Save Image As",
       "Save a TIFF image of the screen.", "", false, false, false},
      {form().actionOpen, "actionOpen", "&Open...", "Open", "Open", "Open a file", "Ctrl+O", false, false,
       true},
      {form().actionExit, "actionExit", "E&xit", "Exit", "Exit", "Exit the program", "Ctrl+X", false, false,
       true},
      {form().actionStatusBar, "actionStatusBar", "Status Bar", "Status Bar", "Status Bar",
       "Show or hide the Status Bar", "", true, true, true},
      {form().actionSave, "actionSave", "&Save", "Save", "Save", "Save", "Ctrl+S", false, false, false},
      {form().actionStereo, "actionStereo", "Stereo", "Stereo", "Stereo", "Stereo", "", true, false, false},
      {form().actionBoundingVolume, "actionBoundingVolume", "Bounding Volume", "Bounding",
       "Show Bounding Volume (Ctrl+B)", "Show Bounding Volume", "Ctrl+B", true, false, true},
      {form().actionMassProperties, "actionMassProperties", "Mass Property Ellipsoids",
       "Mass Property Ellipsoids", "Display Mass Property Ellipsoids", "", "", true, false, true},
      {form().actionGuideAxis, "actionGuideAxis", "Guide Axis", "Guide Axis", "Show Guide Axis",
       "Show Guide Axis", "", true, false, true},
      {form().actionLoadState, "actionLoadState", "&Load State...", "Load State", "Load State", "", "", false,
       false, true},
      {form().actionSaveState, "actionSaveState", "&Save State ...", "Save State", "Save State", "", "",
       false, false, true},
      {form().actionLoadPlugin, "actionLoadPlugin", "&Load Plugin...", "Load Plugin", "Load Plugin", "", "",
       false, false, true},
      {form().actionClose, "actionClose", "Close", "Close", "Close", "", "", false, false, false},
      {form().actionWireFrameMode, "actionWireFrameMode", "WireFrame Mode", "W", "WireFrame Mode",
       "Enable or Disable WireFrame Mode", "W", true, false, true},
      {form().actionLightingMode, "actionLightingMode", "Lighting", "L", "Lighting",
       "Enable or Disable Lighting", "L", true, false, true},
      {form().actionTextureMode, "actionTextureMode", "Texturing", "T", "Texturing",
       "Enable or Disable Texturing", "T", true, false, true},
      {form().actionShadingMode, "actionShadingMode", "Shading Mode", "S", "Shading Mode",
       "Enable or Disable Smooth Shading", "S", true, false, true},
      {form().actionCullingMode, "actionCullingMode", "Culling Mode", "C", "Culling Mode",
       "Enable or Disable Backface Culling of Geometry", "C", true, false, true},
      {form().actionViewMode, "actionViewMode", "View mode", "View", "View mode (Ctrl+V)", "View mode",
       "Ctrl+V", true, true, true},
      {form().actionGuideMode, "actionGuideMode", "Guide mode", "Guide", "Guide mode (Ctrl+G)", "Guide mode",
       "Ctrl+G", true, false, true},
      {form().actionCOIMode, "actionCOIMode", "Change Center of Interest", "COI", "Change Center of Interest",
       "Center of Interest Mode", "", true, false, true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.action->objectName(), c.name);
    EXPECT_EQ(c.action->text(), c.text);
    EXPECT_EQ(c.action->iconText(), c.iconText);
    EXPECT_EQ(c.action->toolTip(), c.toolTip);
    EXPECT_EQ(c.action->statusTip(), c.statusTip);
    // An empty string makes an empty key sequence, so a row with "" requires that the action has
    // no shortcut.
    EXPECT_EQ(c.action->shortcut(), QKeySequence(c.shortcut));
    EXPECT_EQ(c.action->isCheckable(), c.checkable);
    EXPECT_EQ(c.action->isChecked(), c.checked);
    EXPECT_EQ(c.action->isEnabled(), c.enabled);
  }
  for (QAction* action : {form().actionGuideSetting, form().actionNetwork, form().actionPreference}) {
    EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
  }
  EXPECT_EQ(form().actionGuideSetting->iconText(), "GuideSetting");
  EXPECT_EQ(form().actionNetwork->toolTip(), "Network Setting");
  EXPECT_EQ(form().actionPreference->text(), "&Preferences...");
  // QFont::family() gives the family that was requested, not the one the platform substitutes, so
  // this holds on a machine without that font.
  EXPECT_EQ(form().actionSave->font().family(), "MS Shell Dlg 2");
  EXPECT_EQ(form().actionSave->font().pointSize(), 8);
  // Exclusivity makes the mouse modes alternatives: checking one unchecks the one before it. The
  // table above relies on this for its start, with View mode checked and the Guide and COI modes
  // not.
  EXPECT_TRUE(form().actionGroupMode->isExclusive());
  EXPECT_EQ(form().actionGuideMode->actionGroup(), form().actionGroupMode);
  EXPECT_EQ(form().FPS->text(), "FPS:");
  EXPECT_EQ(form().FrontEndPerformance->text(), "Front: ");
  EXPECT_EQ(form().BackEndPerformance->text(), "Back: ");
  EXPECT_EQ(form().FPS->frameShape(), QFrame::Panel);
  EXPECT_EQ(form().FPS->frameShadow(), QFrame::Sunken);
}

TEST_F(OxBaseViewerFormGui, MenusAndToolBarsHoldTheirEntriesInOrder) {
  struct {
    // Declared as QWidget because the menu bar, menus and tool bars share actions() from there;
    // the loop below finds the real type by casting.
    QWidget* widget;
    QStringList entries;
    // Compared for menus and tool bars. The menu bar is neither, so its empty title takes no part.
    char const* title;
  } const cases[] = {
      {form().menubar, {"menuFile", "menuEdit", "menuView", "menuPlugins", "menuHelp"}, ""},
      {form().menuFile,
       {"actionOpen", "menuState", "actionClose", "-", "actionSave", "-", "actionSaveImage", "-", "?", "?",
        "?", "?", "?", "-", "actionExit"},
       "&File"},
      {form().menuState, {"actionLoadState", "actionSaveState"}, "State"},
      {form().menuView,
       {"menuToolBars", "actionStatusBar", "menuViewOverlay", "menuViewDisplayAttributes"},
       "&View"},
      {form().menuToolBars, {"?", "?", "?", "?", "?"}, "Toolbars"},
      {form().menuViewOverlay,
       {"actionBoundingVolume", "actionMassProperties", "actionGuideAxis"},
       "Overlay"},
      {form().menuViewDisplayAttributes,
       {"actionWireFrameMode", "actionLightingMode", "actionTextureMode", "actionShadingMode",
        "actionCullingMode"},
       "Display Attributes"},
      {form().menuPlugins, {"actionLoadPlugin", "-"}, "&Plugins"},
      {form().menuHelp, {"actionHelpAbout"}, "&Help"},
      {form().menuEdit, {"actionPreference"}, "&Edit"},
      {form().guideModeMenu, {"actionGuideSetting"}, ""},
      {form().fileToolBar, {"actionOpen", "actionSave"}, "File"},
      {form().mouseModeToolBar, {"actionViewMode", "?", "actionCOIMode"}, "Mouse Mode"},
      {form().overlayToolBar,
       {"actionStereo", "actionBoundingVolume", "actionMassProperties", "actionGuideAxis"},
       "Overlay"},
      {form().displayAttributesToolBar,
       {"actionWireFrameMode", "actionLightingMode", "actionTextureMode", "actionShadingMode",
        "actionCullingMode"},
       "Display Attributes"},
      {form().miscellaneousToolBar, {"actionNetwork"}, "Miscellaneous"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.widget->objectName().toStdString());
    // Comparing complete lists catches a missing, an additional and a misplaced entry alike,
    // separators included.
    EXPECT_EQ(names(c.widget->actions()), c.entries);
    if (QMenu* menu = qobject_cast<QMenu*>(c.widget)) {
      EXPECT_EQ(menu->title(), c.title);
    } else if (QToolBar* bar = qobject_cast<QToolBar*>(c.widget)) {
      EXPECT_EQ(bar->windowTitle(), c.title);
      EXPECT_EQ(bar->iconSize(), QSize(16, 16));
      EXPECT_EQ(m_window.toolBarArea(bar), Qt::TopToolBarArea);
    }
  }
  EXPECT_EQ(form().menuUnloadPlugin, nullptr);
  // Asked apart from the form's pointer, since a menu of that name could hang under the window
  // while the pointer is null.
  EXPECT_EQ(m_window.findChild<QMenu*>("menuUnloadPlugin"), nullptr);
  EXPECT_EQ(form().guideModeButton->defaultAction(), form().actionGuideMode);
  EXPECT_EQ(form().guideModeButton->menu(), form().guideModeMenu);
  EXPECT_EQ(form().guideModeButton->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(form().guideModeButton->parentWidget(), form().mouseModeToolBar);
  // Copies of a QIcon share their cache key, so equal keys show that both actions carry the same
  // icon rather than two separately loaded ones.
  EXPECT_EQ(form().actionGuideMode->icon().cacheKey(), form().actionGuideSetting->icon().cacheKey());
  // The toggles have no object names, so the table could only count them as "?". Here their
  // identity and order are checked by pointer. The index needs the menu to hold at least as many
  // actions as `bars`.
  QList<QAction*> const toggles = form().menuToolBars->actions();
  QList<QToolBar*> const bars = {form().fileToolBar, form().mouseModeToolBar, form().overlayToolBar,
                                 form().displayAttributesToolBar, form().miscellaneousToolBar};
  for (int i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(toggles[i], bars[i]->toggleViewAction());
  }
  // The window isn't shown in this test, so isVisible() would be false for any bar; isHidden()
  // reads the bar's own state.
  EXPECT_TRUE(form().displayAttributesToolBar->isHidden());
  for (QLabel* label : {form().FPS, form().FrontEndPerformance, form().BackEndPerformance}) {
    EXPECT_TRUE(form().statusBar->isAncestorOf(label));
  }
  // createPopupMenu() hands the menu over to its caller, so the test must delete it.
  std::unique_ptr<QMenu> popup(m_window.createPopupMenu());
  // An ASSERT, because the next line indexes the first action.
  ASSERT_EQ(popup->actions().size(), 1);
  EXPECT_EQ(popup->actions()[0]->menu(), form().menuToolBars);
}

TEST_F(OxBaseViewerFormGui, EachActionReachesItsSlot) {
  // trigger() does nothing on a disabled action. Save, Save Image and Close start disabled, and
  // without this signal their rows would record no call.
  Q_EMIT m_window.signalActionsEnabled(true);
  // The toggles expect "1" because they start unchecked and one trigger checks them.
  struct {
    QAction* action;
    char const* call;
  } const cases[] = {
      {form().actionOpen, "open"},
      {form().actionLoadState, "loadState"},
      {form().actionSaveState, "saveState"},
      {form().actionSave, "save"},
      {form().actionExit, "exit"},
      {form().actionLoadPlugin, "loadPlugin"},
      {form().actionHelpAbout, "about"},
      {form().actionCOIMode, "coi"},
      {form().actionGuideMode, "guide"},
      {form().actionViewMode, "view"},
      {form().actionGuideAxis, "axis 1"},
      {form().actionBoundingVolume, "bounding 1"},
      {form().actionMassProperties, "mass 1"},
      {form().actionClose, "close"},
      {form().actionLightingMode, "lighting 1"},
      {form().actionTextureMode, "texture 1"},
      {form().actionWireFrameMode, "wire 1"},
      {form().actionShadingMode, "shading 1"},
      {form().actionCullingMode, "culling 1"},
      {form().actionGuideSetting, "guideSetting"},
      {form().actionNetwork, "network"},
      {form().actionSaveImage, "saveImage"},
      {form().actionPreference, "preference"},
  };
  for (auto const& c : cases) {
    m_window.calls.clear();
    c.action->trigger();
    // The list must hold exactly one call, so an action connected twice fails as surely as one not
    // connected. It also shows that a mode losing its mark stays silent: triggering Guide unchecks
    // COI, yet only "guide" is recorded.
    EXPECT_EQ(m_window.calls, QStringList({c.call})) << c.action->objectName().toStdString();
  }
}

// The overlay toggles answer any change of their mark, the display
// attributes only the user's trigger; the file commands follow the window's
// signal.
TEST_F(OxBaseViewerFormGui, ConnectionsReachTheWindowsSlots) {
  m_window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  // No window manager runs on the private display to activate it.
  QApplication::setActiveWindow(&m_window);
  // setChecked() emits toggled() but not triggered(). Both marks change here, yet only the
  // bounding volume, which listens to toggled(), records a call.
  form().actionLightingMode->setChecked(true);
  form().actionBoundingVolume->setChecked(true);
  EXPECT_EQ(m_window.calls, QStringList({"bounding 1"}));
  m_window.calls.clear();
  QTest::keyClick(&m_window, Qt::Key_W);
  QTest::keyClick(&m_window, Qt::Key_L);
  QTest::keyClick(&m_window, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(&m_window, Qt::Key_B, Qt::ControlModifier);
  QTest::keyClick(&m_window, Qt::Key_G, Qt::ControlModifier);
  QTest::keyClick(&m_window, Qt::Key_V, Qt::ControlModifier);
  // The digits follow from the marks set above: Lighting and Bounding Volume were on, so their
  // keys turn them off and give 0, while WireFrame was off and gives 1.
  EXPECT_EQ(m_window.calls, QStringList({"wire 1", "lighting 0", "exit", "bounding 0", "guide", "view"}));
  EXPECT_TRUE(form().actionWireFrameMode->isChecked());

  // True comes first because Save, Save Image and Close start disabled: a false pass alone would
  // succeed even with no connection.
  for (bool enabled : {true, false}) {
    Q_EMIT m_window.signalActionsEnabled(enabled);
    EXPECT_EQ(form().menuState->isEnabled(), enabled);
    EXPECT_EQ(form().actionSave->isEnabled(), enabled);
    EXPECT_EQ(form().actionSaveImage->isEnabled(), enabled);
    EXPECT_EQ(form().actionClose->isEnabled(), enabled);
  }
  form().actionStatusBar->setChecked(false);
  EXPECT_TRUE(form().statusBar->isHidden());
  // A label inside a hidden status bar isn't visible either. isVisible() is meaningful here
  // because the window is on screen.
  EXPECT_FALSE(form().FPS->isVisible());
  form().actionStatusBar->setChecked(true);
  EXPECT_TRUE(form().FPS->isVisible());

  // Ctrl+V left View mode checked, so its lost mark comes from this trigger.
  form().actionCOIMode->trigger();
  EXPECT_FALSE(form().actionViewMode->isChecked());
  // The spy is made after the first trigger and so counts only the second. Triggering the mode
  // that is already checked keeps its mark and still emits triggered(), so choosing the current
  // mode again reaches its slot.
  QSignalSpy triggered(form().actionCOIMode, &QAction::triggered);
  form().actionCOIMode->trigger();
  EXPECT_TRUE(form().actionCOIMode->isChecked());
  EXPECT_EQ(triggered.count(), 1);
}
