// The main window's plug-in loading: binding a GUI plug-in to the window,
// the default plug-in after the first frame, and the Plugins menu.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerForm.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"
#include "viewerCore/window/oxFileNameText.h"
#include "viewerCore/window/oxPluginGUI.h"

namespace {

char const* const theDefaultPlugin = "rovelViewerPlugin";

// A plug-in without the GUI flag needs no window; one with it must make a
// GUI implementation that accepts the window.
bool bind(Ox::Plugin& plugin, OxBaseViewerMainWindow* window) {
  if ((plugin.m_flags & 0x2) == 0) {
    return true;
  }
  if (plugin.m_impl == nullptr) {
    plugin.m_impl = plugin.newImpl();
  }
  Ox::PluginGUI* gui = dynamic_cast<Ox::PluginGUI*>(plugin.m_impl);
  return gui != nullptr && gui->setMainWindow(window);
}

}  // namespace

bool OxBaseViewerMainWindow::loadPlugin(QString const& name) {
  if (name.isEmpty()) {
    return false;
  }
  if (m_mainWidget) {
    m_mainWidget->setCursor(Qt::WaitCursor);
  }
  bool result = false;
  Ox::Plugin* plugin = Ox::PluginManager::loadPlugin(OxFileNameText::bytes(name), Ox::PluginExtension);
  if (plugin != nullptr) {
    QString const pluginName = QString::fromLatin1(plugin->pluginName());
    if (bind(*plugin, this) && plugin->init()) {
      QAction* entry = new QAction(this);
      entry->setObjectName(QString::fromLatin1("actionUnload_") + pluginName);
      entry->setText(pluginName);
      entry->setEnabled(false);
      m_ui->menuPlugins->addAction(entry);
      result = true;
    } else {
      Ox::Print::instance().write(4, "Problem initializing GUI plugin (%s)\n", plugin->pluginName());
      if (m_pluginFailureBox) {
        QMessageBox::warning(this, QString::fromLatin1("Plugin Creation Failure"),
                             QString::fromLatin1("Unable to create GUI component of plugin ") + pluginName,
                             QMessageBox::Ok);
      }
      Ox::PluginManager::unloadPlugin(pluginName.toLatin1().toStdString());
    }
  }
  if (m_mainWidget) {
    m_mainWidget->setCursor(Qt::ArrowCursor);
  }
  return result;
}

// Runs inside the first frame's signal. The default plug-in drives the
// robot arm and cannot start without the arm's own hardware plug-in, so its
// absence is common: the viewer says so and goes on, without the warning box,
// which would catch the first keys of every start.
void OxBaseViewerMainWindow::initializeDefaultPlugins() {
  if (m_mainWidget) {
    disconnect(m_mainWidget.get(), &OxBaseViewerMainWidget::signalFrameDone, this,
               &OxBaseViewerMainWindow::initializeDefaultPlugins);
  }
  m_pluginFailureBox = false;
  bool const loaded = loadPlugin(QString::fromLatin1(theDefaultPlugin));
  m_pluginFailureBox = true;
  // Either way a line says how the start went: scripts driving the viewer
  // wait for it before they send keys.
  if (loaded) {
    Ox::Print::instance().write(0, "Initialized rovel viewer plugin.\n");
  } else {
    Ox::Print::instance().write(4, "Cannot initialize rovel viewer plugin.  continuing without it.\n");
  }
}

void OxBaseViewerMainWindow::onActionLoadPlugin() {
  QString const filter =
      QString::fromLatin1("Tolvane Plugin Files (*") + QString::fromStdString(Ox::PluginExtension) + ")";
  QString const name =
      QFileDialog::getOpenFileName(this, QString(), OxFileNameText::text(OxFileUtil::getPluginMRU()), filter);
  if (loadPlugin(name)) {
    OxFileUtil::setPluginMRU(OxFileNameText::bytes(QDir::cleanPath(name)));
  }
}

void OxBaseViewerMainWindow::onActionRemoveFromPluginList(QAction* action) {
  if (action == nullptr) {
    return;
  }
  std::string const name = action->text().section(' ', 0, 0).toLatin1().toStdString();
  if (Ox::PluginManager::unloadPlugin(name)) {
    m_ui->menuPlugins->removeAction(action);
  }
}
