/*
 * Builds the viewer's main window: actions first, then the central widget, labels, menus, status
 * bar and tool bars, and last the links between them. setupUi creates the objects and stores them
 * in members, fills menus and tool bars with the shared actions, has retranslateUi set the
 * captions and shortcuts, and connects signals to slots of the window. The window has to supply
 * those slots and signalActionsEnabled, since they are looked up by name at run time.
 * retranslateUi works on the members alone, so it can run again later but not before setupUi.
 */
#include "viewerCore/window/oxBaseViewerForm.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "viewerCore/window/oxFormParts.h"

namespace {

using OxFormParts::icon;
using OxFormParts::newAction;
using OxFormParts::newMenu;
using OxFormParts::newToolBar;

// Makes a sunken 46 by 14 pixel label at x = 170, so y = 340 covers the rows 340 to 353. No layout
// manages it, so this geometry holds until other code moves the label.
QLabel* newLabel(QMainWindow* window, char const* name, int y) {
  QLabel* label = new QLabel(window);
  label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(QRect(170, y, 46, 14));
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  return label;
}

// Looks the text up under the context "oxBaseViewer", which a translation has to use as well;
// without a matching entry Qt returns the source text unchanged.
QString text(char const* source) { return QCoreApplication::translate("oxBaseViewer", source, nullptr); }

}  // namespace

// Must run before any member is used, and on a window whose class declares the slots and the
// signal connected below. The order matters: objects are created before they are placed, captioned
// and connected.
void Ui_oxBaseViewer::setupUi(QMainWindow* window) {
  // A name that the caller has already given is kept.
  if (window->objectName().isEmpty()) {
    window->setObjectName(QString::fromUtf8("oxBaseViewer"));
  }
  window->resize(800, 600);
  // Paths that begin with ":/" name Qt resources built into the program, not files on disk.
  window->setWindowIcon(icon(":/images/tolvane.png"));

  actionSaveImage = newAction(window, "actionSaveImage");
  actionHelpAbout = newAction(window, "actionHelpAbout");
  actionOpen = newAction(window, "actionOpen");
  actionOpen->setIcon(icon(":/images/open.png"));
  actionExit = newAction(window, "actionExit");
  // Every action whose toggled(bool) or triggered(bool) is connected below passes true as its
  // third argument; Qt emits toggled only for checkable actions.
  actionStatusBar = newAction(window, "actionStatusBar", true, true);
  actionSave = newAction(window, "actionSave");
  // Save stays greyed out until the window emits signalActionsEnabled(true), which is connected
  // below.
  actionSave->setEnabled(false);
  actionSave->setIcon(icon(":/images/save.png"));
  QFont saveFont;
  saveFont.setFamily(QString::fromUtf8("MS Shell Dlg 2"));
  saveFont.setPointSize(8);
  saveFont.setBold(false);
  saveFont.setItalic(false);
  saveFont.setUnderline(false);
  // 50 is the normal weight on Qt's scale of 0 to 99, so it agrees with setBold(false) above.
  saveFont.setWeight(50);
  saveFont.setStrikeOut(false);
  actionSave->setFont(saveFont);
  actionStereo = newAction(window, "actionStereo", true);
  // Greyed out from the start like Save, but not tied to signalActionsEnabled.
  actionStereo->setEnabled(false);
  actionStereo->setIcon(icon(":/images/stereoMode.png"));
  actionBoundingVolume = newAction(window, "actionBoundingVolume", true);
  actionBoundingVolume->setIcon(icon(":/images/boundingVolume.png"));
  actionMassProperties = newAction(window, "actionMassProperties", true);
  actionMassProperties->setIcon(icon(":/images/ellipsoid.png"));
  actionNetwork = newAction(window, "actionNetwork");
  actionNetwork->setIcon(icon(":/images/network.png"));
  actionGuideAxis = newAction(window, "actionGuideAxis", true);
  actionGuideAxis->setIcon(icon(":/images/guideAxis.png"));
  actionGuideSetting = newAction(window, "actionGuideSetting");
  // Held in a variable because the guide setting and the guide mode action both show it.
  QIcon const guideIcon = icon(":/images/guideMode.png");
  actionGuideSetting->setIcon(guideIcon);
  actionLoadState = newAction(window, "actionLoadState");
  actionSaveState = newAction(window, "actionSaveState");
  actionLoadPlugin = newAction(window, "actionLoadPlugin");
  actionClose = newAction(window, "actionClose");
  actionWireFrameMode = newAction(window, "actionWireFrameMode", true);
  actionLightingMode = newAction(window, "actionLightingMode", true);
  actionTextureMode = newAction(window, "actionTextureMode", true);
  actionShadingMode = newAction(window, "actionShadingMode", true);
  actionCullingMode = newAction(window, "actionCullingMode", true);
  actionPreference = newAction(window, "actionPreference");
  // A QActionGroup is exclusive by default: checking one of its actions unchecks the others, so a
  // single mouse mode is marked at a time.
  actionGroupMode = new QActionGroup(window);
  actionGroupMode->setObjectName(QString::fromUtf8("actionGroupMode"));
  // The group, not the window, is passed as parent for the three modes, because Qt enters an
  // action into the group that is its parent. With the window as parent, the modes could be
  // checked side by side.
  actionViewMode = newAction(actionGroupMode, "actionViewMode", true, true);
  actionViewMode->setIcon(icon(":/images/eyeMode.png"));
  actionGuideMode = newAction(actionGroupMode, "actionGuideMode", true);
  actionGuideMode->setIcon(guideIcon);
  actionCOIMode = newAction(actionGroupMode, "actionCOIMode", true);
  actionCOIMode->setIcon(icon(":/images/centerOfInterestMode.png"));

  centralwidget = new QWidget(window);
  centralwidget->setObjectName(QString::fromUtf8("centralwidget"));
  // The window now owns this empty widget. Setting another central widget later makes Qt delete
  // this one, after which the member must not be used.
  window->setCentralWidget(centralwidget);

  // The three labels differ only in name and y; retranslateUi gives them their captions.
  FPS = newLabel(window, "FPS", 340);
  FrontEndPerformance = newLabel(window, "FrontEndPerformance", 430);
  BackEndPerformance = newLabel(window, "BackEndPerformance", 510);

  menubar = new QMenuBar(window);
  menubar->setObjectName(QString::fromUtf8("menubar"));
  menubar->setGeometry(QRect(0, 0, 800, 21));
  // The parent given here says where a menu belongs, not where it appears; its place comes from
  // the addAction calls further down.
  menuFile = newMenu(menubar, "menuFile");
  menuState = newMenu(menuFile, "menuState");
  menuView = newMenu(menubar, "menuView");
  menuToolBars = newMenu(menuView, "menuToolBars");
  menuViewOverlay = newMenu(menuView, "menuViewOverlay");
  menuViewDisplayAttributes = newMenu(menuView, "menuViewDisplayAttributes");
  menuPlugins = newMenu(menubar, "menuPlugins");
  menuUnloadPlugin = newMenu(menuPlugins, "menuUnloadPlugin");
  menuHelp = newMenu(menubar, "menuHelp");
  menuEdit = newMenu(menubar, "menuEdit");
  window->setMenuBar(menubar);

  statusBar = new QStatusBar(window);
  statusBar->setObjectName(QString::fromUtf8("statusBar"));
  window->setStatusBar(statusBar);

  fileToolBar = newToolBar(window, "fileToolBar");
  // Belongs to the window rather than to the menu bar, so it is not part of the menu bar's tree.
  guideModeMenu = newMenu(window, "guideModeMenu");
  guideModeButton = new QToolButton(window);
  guideModeButton->setObjectName(QString::fromUtf8("guideModeButton"));
  // Splits the button in two: the arrow opens its menu, while a click on the main part triggers
  // its default action.
  guideModeButton->setPopupMode(QToolButton::MenuButtonPopup);
  mouseModeToolBar = newToolBar(window, "mouseModeToolBar");
  overlayToolBar = newToolBar(window, "overlayToolBar");
  displayAttributesToolBar = newToolBar(window, "displayAttributesToolBar");
  miscellaneousToolBar = newToolBar(window, "miscellaneousToolBar");

  // The order of these calls is the order on screen. Edit comes second although its menu was
  // created last.
  menubar->addAction(menuFile->menuAction());
  menubar->addAction(menuEdit->menuAction());
  menubar->addAction(menuView->menuAction());
  menubar->addAction(menuPlugins->menuAction());
  menubar->addAction(menuHelp->menuAction());
  menuFile->addAction(actionOpen);
  // A submenu is entered through its menuAction, which is also what shows its title in the parent
  // menu.
  menuFile->addAction(menuState->menuAction());
  menuFile->addAction(actionClose);
  menuFile->addSeparator();
  menuFile->addAction(actionSave);
  menuFile->addSeparator();
  menuFile->addAction(actionSaveImage);
  menuFile->addSeparator();
  menuFile->addAction(actionExit);
  menuState->addAction(actionLoadState);
  menuState->addAction(actionSaveState);
  menuView->addAction(menuToolBars->menuAction());
  menuView->addAction(actionStatusBar);
  menuView->addAction(menuViewOverlay->menuAction());
  menuView->addAction(menuViewDisplayAttributes->menuAction());
  // These actions go into the tool bars below as well. Menu entry and tool button are the same
  // QAction, so check mark, enabling and caption cannot drift apart.
  menuViewOverlay->addAction(actionBoundingVolume);
  menuViewOverlay->addAction(actionMassProperties);
  menuViewOverlay->addAction(actionGuideAxis);
  menuViewDisplayAttributes->addAction(actionWireFrameMode);
  menuViewDisplayAttributes->addAction(actionLightingMode);
  menuViewDisplayAttributes->addAction(actionTextureMode);
  menuViewDisplayAttributes->addAction(actionShadingMode);
  menuViewDisplayAttributes->addAction(actionCullingMode);
  menuPlugins->addAction(actionLoadPlugin);
  menuPlugins->addAction(menuUnloadPlugin->menuAction());
  // Entries that are appended to this menu later come below the separator.
  menuPlugins->addSeparator();
  menuHelp->addAction(actionHelpAbout);
  menuEdit->addAction(actionPreference);
  fileToolBar->addAction(actionOpen);
  fileToolBar->addAction(actionSave);
  guideModeMenu->addAction(actionGuideSetting);
  mouseModeToolBar->addAction(actionViewMode);
  mouseModeToolBar->addAction(actionCOIMode);
  overlayToolBar->addAction(actionStereo);
  overlayToolBar->addAction(actionBoundingVolume);
  overlayToolBar->addAction(actionMassProperties);
  overlayToolBar->addAction(actionGuideAxis);
  displayAttributesToolBar->addAction(actionWireFrameMode);
  displayAttributesToolBar->addAction(actionLightingMode);
  displayAttributesToolBar->addAction(actionTextureMode);
  displayAttributesToolBar->addAction(actionShadingMode);
  displayAttributesToolBar->addAction(actionCullingMode);
  miscellaneousToolBar->addAction(actionNetwork);

  // Called only now because it dereferences the actions, labels, menus and tool bars made above.
  retranslateUi(window);

  // Needs no slot in the window: the status bar follows the check mark directly, also when code
  // changes it.
  QObject::connect(actionStatusBar, SIGNAL(toggled(bool)), statusBar, SLOT(setVisible(bool)));
  // SIGNAL and SLOT are matched as text at run time. A renamed slot or a changed parameter list
  // still compiles, but the connection fails with a warning and the action does nothing.
  QObject::connect(actionOpen, SIGNAL(triggered()), window, SLOT(onFileOpen()));
  QObject::connect(actionLoadState, SIGNAL(triggered()), window, SLOT(onFileLoadState()));
  QObject::connect(actionSaveState, SIGNAL(triggered()), window, SLOT(onFileSaveState()));
  QObject::connect(actionSave, SIGNAL(triggered()), window, SLOT(onFileSave()));
  QObject::connect(actionExit, SIGNAL(triggered()), window, SLOT(onFileExit()));
  // One emission of signalActionsEnabled switches four targets: this menu, Save, Save Image and
  // Close. A further action that depends on the same state needs its own connection.
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), menuState, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionSave, SLOT(setEnabled(bool)));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionSaveImage, SLOT(setEnabled(bool)));
  QObject::connect(actionLoadPlugin, SIGNAL(triggered()), window, SLOT(onActionLoadPlugin()));
  QObject::connect(actionHelpAbout, SIGNAL(triggered()), window, SLOT(onHelpAbout()));
  // The modes use triggered, which fires on activation but not on setChecked, so code can move the
  // check mark without running the slot. Choosing the mode that is already checked still calls it.
  QObject::connect(actionCOIMode, SIGNAL(triggered()), window, SLOT(onActionCOIMode()));
  QObject::connect(actionGuideMode, SIGNAL(triggered()), window, SLOT(onActionGuideMode()));
  QObject::connect(actionViewMode, SIGNAL(triggered()), window, SLOT(onActionViewMode()));
  QObject::connect(actionGuideSetting, SIGNAL(triggered()), window, SLOT(onActionGuideSetting()));
  // toggled also fires when code calls setChecked with a new value, so for the three overlays the
  // slot runs whether the user or the program makes the change.
  QObject::connect(actionGuideAxis, SIGNAL(toggled(bool)), window, SLOT(onActionGuideAxis(bool)));
  QObject::connect(actionBoundingVolume, SIGNAL(toggled(bool)), window, SLOT(onActionBoundingVolume(bool)));
  QObject::connect(actionMassProperties, SIGNAL(toggled(bool)), window, SLOT(onActionMassProperties(bool)));
  QObject::connect(actionNetwork, SIGNAL(triggered()), window, SLOT(onActionNetwork()));
  QObject::connect(actionClose, SIGNAL(triggered()), window, SLOT(onFileClose()));
  QObject::connect(window, SIGNAL(signalActionsEnabled(bool)), actionClose, SLOT(setEnabled(bool)));
  // For the five display attributes the slot gets the new check state, and only on activation; a
  // setChecked that merely brings the mark up to date does not call it.
  QObject::connect(actionLightingMode, SIGNAL(triggered(bool)), window, SLOT(onActionLightingMode(bool)));
  QObject::connect(actionTextureMode, SIGNAL(triggered(bool)), window, SLOT(onActionTextureMode(bool)));
  QObject::connect(actionWireFrameMode, SIGNAL(triggered(bool)), window, SLOT(onActionWireFrameMode(bool)));
  QObject::connect(actionShadingMode, SIGNAL(triggered(bool)), window, SLOT(onActionShadingMode(bool)));
  QObject::connect(actionCullingMode, SIGNAL(triggered(bool)), window, SLOT(onActionCullingMode(bool)));
  QObject::connect(actionSaveImage, SIGNAL(triggered()), window, SLOT(onFileSaveImage()));
  QObject::connect(actionPreference, SIGNAL(triggered()), window, SLOT(onEditPreference()));
  // Connects window slots named on_<object name>_<signal> to the child of that name, so it has to
  // follow the naming of the objects. The slots connected above lack that form and are not
  // connected twice.
  QMetaObject::connectSlotsByName(window);
}

// Sets every caption, tip and shortcut again from the current translation, overwriting texts
// changed in the meantime. The window argument is not used.
void Ui_oxBaseViewer::retranslateUi(QMainWindow*) {
  // An & in a caption marks the letter that selects the entry by keyboard. The titles in the menu
  // bar use F, E, V, P and H, which must stay distinct.
  actionSaveImage->setText(text("Save Image As..."));
  // The main window shows a status tip in its status bar while the mouse is over the action.
  actionSaveImage->setStatusTip(text("Save a TIFF image of the screen."));
  actionHelpAbout->setText(text("About Viewer..."));
  actionHelpAbout->setStatusTip(text("Show the About Box"));
  actionOpen->setText(text("&Open..."));
  actionOpen->setStatusTip(text("Open a file"));
  // Shortcuts pass through the translation too, so a translated text must still be a key sequence
  // that Qt can read.
  actionOpen->setShortcut(QKeySequence(text("Ctrl+O")));
  actionExit->setText(text("E&xit"));
  actionExit->setStatusTip(text("Exit the program"));
  actionExit->setShortcut(QKeySequence(text("Ctrl+X")));
  actionStatusBar->setText(text("Status Bar"));
  actionStatusBar->setStatusTip(text("Show or hide the Status Bar"));
  actionSave->setText(text("&Save"));
  actionSave->setStatusTip(text("Save"));
  actionSave->setShortcut(QKeySequence(text("Ctrl+S")));
  actionStereo->setText(text("Stereo"));
  actionStereo->setStatusTip(text("Stereo"));
  actionBoundingVolume->setText(text("Bounding Volume"));
  actionBoundingVolume->setIconText(text("Bounding"));
  // "Ctrl+V" stays with the view mode; two actions sharing a key would
  // trigger neither.
  actionBoundingVolume->setToolTip(text("Show Bounding Volume (Ctrl+B)"));
  actionBoundingVolume->setStatusTip(text("Show Bounding Volume"));
  actionBoundingVolume->setShortcut(QKeySequence(text("Ctrl+B")));
  actionMassProperties->setText(text("Mass Property Ellipsoids"));
  actionMassProperties->setIconText(text("Mass Property Ellipsoids"));
  actionMassProperties->setToolTip(text("Display Mass Property Ellipsoids"));
  actionNetwork->setText(text("Network"));
  actionNetwork->setToolTip(text("Network Setting"));
  actionNetwork->setStatusTip(text("Network Setting"));
  actionGuideAxis->setText(text("Guide Axis"));
  actionGuideAxis->setToolTip(text("Show Guide Axis"));
  actionGuideAxis->setStatusTip(text("Show Guide Axis"));
  actionGuideSetting->setText(text("Set guide frames"));
  actionGuideSetting->setIconText(text("GuideSetting"));
  actionGuideSetting->setToolTip(text("Set guide frames"));
  actionGuideSetting->setStatusTip(text("Set guide frames"));
  actionLoadState->setText(text("&Load State..."));
  actionSaveState->setText(text("&Save State ..."));
  actionLoadPlugin->setText(text("&Load Plugin..."));
  actionClose->setText(text("Close"));
  actionWireFrameMode->setText(text("WireFrame Mode"));
  // The five display attribute actions get no icon in setupUi, so a tool button has this letter to
  // show; the tool tip falls back to the full text.
  actionWireFrameMode->setIconText(text("W"));
  actionWireFrameMode->setStatusTip(text("Enable or Disable WireFrame Mode"));
  // A bare letter, as for the four actions that follow. Qt tries shortcuts before it delivers a
  // key press, so a focused widget that does not claim W does not receive it. The S used for
  // shading is distinct from Ctrl+S for Save.
  actionWireFrameMode->setShortcut(QKeySequence(text("W")));
  actionLightingMode->setText(text("Lighting"));
  actionLightingMode->setIconText(text("L"));
  actionLightingMode->setStatusTip(text("Enable or Disable Lighting"));
  actionLightingMode->setShortcut(QKeySequence(text("L")));
  actionTextureMode->setText(text("Texturing"));
  actionTextureMode->setIconText(text("T"));
  actionTextureMode->setStatusTip(text("Enable or Disable Texturing"));
  actionTextureMode->setShortcut(QKeySequence(text("T")));
  actionShadingMode->setText(text("Shading Mode"));
  actionShadingMode->setIconText(text("S"));
  actionShadingMode->setStatusTip(text("Enable or Disable Smooth Shading"));
  actionShadingMode->setShortcut(QKeySequence(text("S")));
  actionCullingMode->setText(text("Culling Mode"));
  actionCullingMode->setIconText(text("C"));
  actionCullingMode->setStatusTip(text("Enable or Disable Backface Culling of Geometry"));
  actionCullingMode->setShortcut(QKeySequence(text("C")));
  actionPreference->setText(text("&Preferences..."));
  actionViewMode->setText(text("View mode"));
  actionViewMode->setIconText(text("View"));
  // The key is written out in the tip by hand, so it has to be changed together with the shortcut
  // below.
  actionViewMode->setToolTip(text("View mode (Ctrl+V)"));
  actionViewMode->setStatusTip(text("View mode"));
  actionViewMode->setShortcut(QKeySequence(text("Ctrl+V")));
  actionGuideMode->setText(text("Guide mode"));
  actionGuideMode->setIconText(text("Guide"));
  actionGuideMode->setToolTip(text("Guide mode (Ctrl+G)"));
  actionGuideMode->setStatusTip(text("Guide mode"));
  actionGuideMode->setShortcut(QKeySequence(text("Ctrl+G")));
  actionCOIMode->setText(text("Change Center of Interest"));
  actionCOIMode->setIconText(text("COI"));
  actionCOIMode->setStatusTip(text("Center of Interest Mode"));
  // Replaces whatever the three labels show at the moment, so a value displayed after the caption
  // is gone until it is set again.
  FPS->setText(text("FPS:"));
  FrontEndPerformance->setText(text("Front: "));
  BackEndPerformance->setText(text("Back: "));
  menuFile->setTitle(text("&File"));
  menuState->setTitle(text("State"));
  menuView->setTitle(text("&View"));
  menuToolBars->setTitle(text("Toolbars"));
  menuViewOverlay->setTitle(text("Overlay"));
  menuViewDisplayAttributes->setTitle(text("Display Attributes"));
  menuPlugins->setTitle(text("&Plugins"));
  // The only member tested for null: without this menu its title is skipped, while the other
  // pointers have to be valid.
  if (menuUnloadPlugin != nullptr) {
    menuUnloadPlugin->setTitle(text("&Unload Plugin"));
  }
  menuHelp->setTitle(text("&Help"));
  menuEdit->setTitle(text("&Edit"));
  // A tool bar's window title is also its name in the list of tool bars that Qt offers on a right
  // click.
  fileToolBar->setWindowTitle(text("File"));
  mouseModeToolBar->setWindowTitle(text("Mouse Mode"));
  overlayToolBar->setWindowTitle(text("Overlay"));
  displayAttributesToolBar->setWindowTitle(text("Display Attributes"));
  miscellaneousToolBar->setWindowTitle(text("Miscellaneous"));
}
