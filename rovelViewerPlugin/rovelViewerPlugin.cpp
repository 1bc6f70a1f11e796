/*
 * Adapts the generic viewer to the arm: it loads the hardware plug-in, trims the main window's
 * menus and tool bars, and opens the arm's own dialogs. init brings up the hardware before it
 * touches the window, so a hardware failure leaves the menus as they were. applyChanges then
 * redirects existing actions to this class's slots. As the hardware may be unloaded later, the
 * slot that needs it goes through hardware(), which checks the stored pointer again. The main
 * widget is held weakly and locked for each use.
 */
#include "rovelViewerPlugin/rovelViewerPlugin.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>
#include <memory>

#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "rovelViewerPlugin/oxGuideDlg.h"
#include "rovelViewerPlugin/oxManipConfigDlg.h"
#include "rovelViewerPlugin/rovelConfigDlg.h"
#include "rovelViewerPlugin/rovelInputHandler.h"
#include "rovelViewerPlugin/rovelNamedChildren.h"
#include "rovelViewerPlugin/rovelPlugin.h"
#include "rovelViewerPlugin/rovelToolBarRemoval.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"

namespace {

char const* const theHardwareName = "rovelPlugin";

void removeFromWidgets(QAction* action) {
  // associatedWidgets returns a list of its own, so the loop is not disturbed when removeAction
  // shortens the action's list.
  QList<QWidget*> const widgets = action->associatedWidgets();
  for (QWidget* widget : widgets) widget->removeAction(action);
}

}  // namespace

rovelViewerPluginHelper::rovelViewerPluginHelper() {
  m_flags = 0x42;
  m_word = 0x01010000;
}

rovelViewerPluginHelper::~rovelViewerPluginHelper() { delete m_impl; }

char const* rovelViewerPluginHelper::pluginName() const { return "rovelViewerPlugin"; }

Ox::PluginImpl* rovelViewerPluginHelper::newImpl() {
  // A helper has at most one implementation. The pointer is cleared before the allocation, so that
  // a throwing constructor does not leave it dangling for the destructor.
  delete m_impl;
  m_impl = nullptr;
  rovelViewerPlugin* plugin = new rovelViewerPlugin;
  plugin->m_plugin = this;
  m_impl = plugin;
  return plugin;
}

// C linkage keeps the symbol unmangled for lookup by name, and default visibility exports it even
// in a build that hides symbols. The caller receives a new helper object.
extern "C" __attribute__((visibility("default"))) Ox::Plugin* loadPlugin() {
  return new rovelViewerPluginHelper;
}

rovelViewerPlugin::rovelViewerPlugin() = default;

rovelViewerPlugin::~rovelViewerPlugin() = default;

bool rovelViewerPlugin::init() {
  if (!Ox::PluginGUI::init()) return false;
  // A second init reuses hardware that is still loaded; loadHardware runs only when hardware()
  // gives null.
  if (hardware() == nullptr && !loadHardware()) return false;
  if (!m_hardware->init()) {
    // The hardware bridge commands every loaded hardware plug-in each frame.
    Ox::Print::instance().write(4, "rovelPlugin failed to initialize; unloading it.\n");
    // Both pointers are cleared before the unload, which may free what they point to.
    m_hardware = nullptr;
    m_hardwareHandle = nullptr;
    Ox::PluginManager::unloadPlugin(theHardwareName);
    return false;
  }
  m_mainWidget = m_mainWindow->mainWidget();
  std::shared_ptr<OxBaseViewerMainWidget> const widget = m_mainWidget.lock();
  if (!widget) return false;
  applyChanges();
  widget->setInputHandler(new rovel::InputHandler(widget.get()));
  m_mainWindow->setWindowName(QString::fromLatin1("Rovel Viewer"));
  return true;
}

rovelPlugin* rovelViewerPlugin::hardware() const {
  // A plug-in that was unloaded or given another implementation since loading gives null here, not
  // the stale pointer.
  return m_hardware != nullptr && rovel::ConfigDlg::isHeld(m_hardwareHandle, m_hardware) ? m_hardware : nullptr;
}

bool rovelViewerPlugin::loadHardware() {
  // Cleared first, so that a failed load leaves no pointer from an earlier one.
  m_hardware = nullptr;
  m_hardwareHandle = nullptr;
  Ox::Plugin* handle = Ox::PluginManager::loadPlugin(theHardwareName, Ox::PluginExtension);
  if (handle == nullptr) {
    Ox::Print::instance().write(4, "loadPlugin returned OxNULL for rovelPlugin.\n");
    return false;
  }
  if (handle->m_impl == nullptr) handle->m_impl = handle->newImpl();
  m_hardware = dynamic_cast<rovelPlugin*>(handle->m_impl);
  m_hardwareHandle = handle;
  // The cast gives null for an object of another type. hardware() then returns null too, so the
  // next init tries to load again.
  if (m_hardware == nullptr) {
    Ox::Print::instance().write(4, "Failed to recast as rovelPlugin.\n");
    return false;
  }
  return true;
}

void rovelViewerPlugin::applyChanges() {
  rovel::NamedChild rewired[] = {{"actionGuideSetting", &QAction::staticMetaObject, nullptr},
                                 {"actionManipulatorConfiguration", &QAction::staticMetaObject, nullptr},
                                 {"actionHelpAbout", &QAction::staticMetaObject, nullptr}};
  rovel::findNamedChildren(*m_mainWindow, rewired, 3);
  // The casts are valid because findNamedChildren matches the kind as well as the name; a name not
  // found stays null, which rewire ignores.
  rewire(static_cast<QAction*>(rewired[0].found), &rovelViewerPlugin::onActionGuideSetting);
  rewire(static_cast<QAction*>(rewired[1].found), &rovelViewerPlugin::onActionConfigureManipulators);
  rewire(static_cast<QAction*>(rewired[2].found), &rovelViewerPlugin::onHelpAbout);
  replaceEditMenu();
  // Looked up after the Edit menu is cleared, which may delete actions.
  QMetaObject const* const action = &QAction::staticMetaObject;
  QMetaObject const* const menu = &QMenu::staticMetaObject;
  rovel::NamedChild hidden[] = {{"overlayToolBar", &QToolBar::staticMetaObject, nullptr},
                                {"displayAttributesToolBar", &QToolBar::staticMetaObject, nullptr},
                                {"actionMerge", action, nullptr},
                                {"actionSaveSystem", action, nullptr},
                                {"actionSaveDepthBuffer", action, nullptr},
                                {"actionSave", action, nullptr},
                                {"menuSaveSimulation", menu, nullptr},
                                {"menuState", menu, nullptr},
                                {"menuViewOverlay", menu, nullptr},
                                {"menuViewDisplayAttributes", menu, nullptr},
                                {"actionStereo", action, nullptr},
                                {"actionGuideAxis", action, nullptr},
                                {"actionMassProperties", action, nullptr},
                                {"actionBoundingVolume", action, nullptr},
                                {"actionNetwork", action, nullptr}};
  rovel::findNamedChildren(*m_mainWindow, hidden, int(sizeof(hidden) / sizeof(hidden[0])));
  removeToolBars(static_cast<QToolBar*>(hidden[0].found), static_cast<QToolBar*>(hidden[1].found));
  // The loop goes by position: 0 and 1 are the tool bars handled above, 2 to 13 are taken out of
  // their widgets, and 14 is only disabled. A new entry before the last one shifts these bounds.
  for (int i = 2; i < 14; ++i) {
    if (hidden[i].found == nullptr) continue;
    bool const isMenu = hidden[i].kind == menu;
    removeFromWidgets(isMenu ? static_cast<QMenu*>(hidden[i].found)->menuAction()
                             : static_cast<QAction*>(hidden[i].found));
  }
  if (QAction* network = static_cast<QAction*>(hidden[14].found)) network->setEnabled(false);
}

void rovelViewerPlugin::rewire(QAction* action, void (rovelViewerPlugin::*slot)()) {
  if (action == nullptr) return;
  // Drops the connections from all the action's signals, so that the viewer's own handler does not
  // run beside the new slot and a second init does not connect the slot twice.
  QObject::disconnect(action, nullptr, nullptr, nullptr);
  connect(action, &QAction::triggered, this, slot);
}

void rovelViewerPlugin::replaceEditMenu() {
  QMenu* edit = m_mainWindow->menuBar()->findChild<QMenu*>(QString::fromLatin1("menuEdit"));
  if (edit == nullptr) return;
  // clear() deletes actions that the menu owns and no other widget shows. m_configAction belongs
  // to this object, so it survives a second call and is added again.
  edit->clear();
  // Made once, so that a second init leaves one entry and one connection.
  if (m_configAction == nullptr) {
    m_configAction = new QAction(this);
    m_configAction->setObjectName(QString::fromLatin1("actionConfigRovel"));
    m_configAction->setText(QString::fromLatin1("Configure Rovel Hardware..."));
    m_configAction->setStatusTip(QString::fromLatin1("Configure Rovel settings"));
    connect(m_configAction, &QAction::triggered, this, &rovelViewerPlugin::onActionConfig);
  }
  edit->addAction(m_configAction);
}

void rovelViewerPlugin::removeToolBars(QToolBar* overlay, QToolBar* attributes) {
  QMenu* view = m_mainWindow->menuBar()->findChild<QMenu*>(QString::fromLatin1("menuView"));
  // Either both tool bars go or neither: a missing menu or tool bar leaves the window as it is.
  if (view == nullptr || view->findChild<QMenu*>(QString::fromLatin1("menuToolBars")) == nullptr) return;
  if (overlay == nullptr || attributes == nullptr) return;
  rovel::removeToolBar(*m_mainWindow, *overlay);
  rovel::removeToolBar(*m_mainWindow, *attributes);
}

void rovelViewerPlugin::removeAction(char const* name) {
  if (m_mainWindow == nullptr) return;
  if (QAction* action = m_mainWindow->findChild<QAction*>(QString::fromLatin1(name)))
    removeFromWidgets(action);
}

void rovelViewerPlugin::removeMenuAction(char const* name) {
  if (m_mainWindow == nullptr) return;
  if (QMenu* menu = m_mainWindow->findChild<QMenu*>(QString::fromLatin1(name)))
    removeFromWidgets(menu->menuAction());
}

void rovelViewerPlugin::onActionConfig() {
  // Asked again on each click, since the hardware may have been unloaded after init.
  rovelPlugin* const instance = hardware();
  if (instance == nullptr) return;
  rovel::ConfigDlg dialog(this, *instance);
  dialog.exec();
}

void rovelViewerPlugin::onActionGuideSetting() {
  // The local shared_ptr keeps the widget alive until exec returns, as the dialog stores a raw
  // pointer.
  std::shared_ptr<OxBaseViewerMainWidget> const widget = m_mainWidget.lock();
  if (!widget) return;
  rovel::OxGuideDlg dialog(widget.get(), this);
  dialog.exec();
}

void rovelViewerPlugin::onActionConfigureManipulators() {
  // Locked for the whole of exec, as in onActionGuideSetting.
  std::shared_ptr<OxBaseViewerMainWidget> const widget = m_mainWidget.lock();
  if (!widget) return;
  rovel::OxManipulatorConfigurationDlg dialog(widget.get(), this);
  dialog.exec();
}

void rovelViewerPlugin::onHelpAbout() {
  QMessageBox::about(this, QString::fromLatin1("About Rovel Viewer"),
                     QString::fromLatin1("Rovel Viewer version 1.1\n"
                                         "The Ox viewer adapted to the Rovel arm."));
}
