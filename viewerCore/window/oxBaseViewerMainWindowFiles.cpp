// The main window's ways of opening a file: File > Open with the network
// client's load options, the local load that every way ends in, reopening a
// recent file, drag and drop, and closing.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QUrl>
#include <algorithm>

#include "foundCore/oxDllLoader.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerForm.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"
#include "viewerCore/window/oxFileEditDlg.h"
#include "viewerCore/window/oxFileNameText.h"
#include "viewerCore/window/oxLoadOptionDialog.h"

namespace {

// Entries are split by ";;" and the dialog starts on the first one. A new format has to be added
// here for File > Open and in checkSuffix for drag and drop.
char const* const theOpenFilter =
    "All Files (*.xml *.xml.gz *.oxx *.oxz *.3ds *.cfg *.vec *.wrl *.osg *.ive *.flt *.zip *.scl);;Tolvane "
    "Files (*.oxx *.oxz);;xml Files (*.xml *.xml.gz);;3ds Files (*.3ds *.s3ds);;ase Files (*.ase "
    "*.sase);;cfg Files (*.cfg);;dted Files (*.dted *.sdted);;pntp Files (*.pntp);;tecplot Files "
    "(*.stec);;VRML97 Files (*.wrl);;OSG Files (*.osg *.ive *.zip *.scl);;OpenFlight Files (*.flt);;vec "
    "Files (*.vec)";

char const* const theServerLoadFailure = "OxViewerMainWindow::onFileOpen() failed to load server file.\n";

// The first dragged or dropped file; empty when the data names none.
QString firstLocalFile(QMimeData const* data) {
  if (data == nullptr || !data->hasUrls()) {
    return QString();
  }
  // toLocalFile is empty for a URL that names no local file, such as a web address, so callers
  // treat such a drop as no file.
  return data->urls().first().toLocalFile();
}

bool isLibrary(QString const& name) {
  return name.endsWith(QString::fromStdString(OxDllLoader::librarySuffix()), Qt::CaseSensitive);
}

}  // namespace

// On failure the shown name, the title and the recent list stay as they were. Without a main
// widget the result is false and no box appears.
bool OxBaseViewerMainWindow::loadLocalFile(std::string const& name) {
  if (!m_mainWidget) {
    return false;
  }
  m_mainWidget->setCursor(Qt::WaitCursor);
  bool const loaded = m_mainWidget->openFile(name);
  if (!loaded) {
    QMessageBox::critical(this, tr("File Open Error"), tr("Error loading ") + OxFileNameText::text(name),
                          QMessageBox::Ok);
  } else {
    m_saveFileName = OxFileUtil::findFile(name);
    // The title is built from m_saveFileName, so this has to follow the assignment; the empty
    // argument keeps the window's own name.
    setWindowName(QString());
    // The absolute path makes the remembered location independent of the working directory.
    OxFileUtil::setMRU(OxFileNameText::bytes(QFileInfo(OxFileNameText::text(name)).absoluteFilePath()));
    m_mruLocation = OxFileUtil::getMRU();
    Q_EMIT signalActionsEnabled(true);
    m_ui->actionViewMode->setChecked(true);
    checkActionsFromWindow();
    addRecentFile(name);
  }
  m_mainWidget->setCursor(Qt::ArrowCursor);
  return loaded;
}

bool OxBaseViewerMainWindow::loadLocalFile(QString const& filter) {
  QString const name = chooseOpenFileName(QString(), filter);
  if (name.isEmpty()) {
    return false;
  }
  return loadLocalFile(OxFileNameText::bytes(name));
}

QString OxBaseViewerMainWindow::chooseOpenFileName(QString const& caption, QString const& filter) {
  return QFileDialog::getOpenFileName(this, caption, QString::fromLocal8Bit(m_mruLocation.c_str()), filter);
}

// The overlay actions run their slots on a changed check mark, which write
// the same bit back; the display attributes change only their mark.
void OxBaseViewerMainWindow::checkActionsFromWindow() {
  // Callers must have a main widget, for it is not tested here. A mask of 0x6 checks the guide
  // axis and the bounding volume and unchecks mass properties. The mask is read once, before any
  // mark changes, so bits written back by the slots cannot affect the later tests.
  unsigned int const mask = m_mainWidget->displayMask();
  m_ui->actionGuideAxis->setChecked((mask & 0x4) != 0);
  m_ui->actionBoundingVolume->setChecked((mask & 0x2) != 0);
  m_ui->actionMassProperties->setChecked((mask & 0x8) != 0);
  unsigned int const attributes = m_mainWidget->viewerAttribute();
  m_ui->actionWireFrameMode->setChecked((attributes & 0x8) != 0);
  m_ui->actionLightingMode->setChecked((attributes & 0x1) != 0);
  m_ui->actionTextureMode->setChecked((attributes & 0x4) != 0);
  m_ui->actionShadingMode->setChecked((attributes & 0x10) != 0);
  m_ui->actionCullingMode->setChecked((attributes & 0x20) != 0);
}

void OxBaseViewerMainWindow::addRecentFile(std::string const& name) {
  QSettings settings;
  QStringList files = settings.value("menu/file/recentFileList").toStringList();
  int const max = std::max(settings.value("preferences/general/maxRecentFiles").toInt(), 0);
  QString const file = OxFileNameText::text(name);
  // Removing the name before prepending it moves a reopened file to the front without a duplicate:
  // with a limit of 3, A B C becomes C A B on opening C, and D A B on opening D. A limit of 0
  // leaves the list empty.
  files.removeAll(file);
  files.prepend(file);
  while (files.size() > max) {
    files.removeLast();
  }
  settings.setValue("menu/file/recentFileList", files);
  updateRecentFileActions();
}

void OxBaseViewerMainWindow::onFileOpen() {
  if (!m_mainWidget) {
    return;
  }
  OxTransportHandle::NetworkMode const mode = m_mainWidget->transportHandle()->networkMode();
  if (mode != OxTransportHandle::Client && mode != OxTransportHandle::Controller) {
    loadLocalFile(QString::fromLatin1(theOpenFilter));
    return;
  }
  OxLoadOptionDialog options(this);
  if (options.exec() != QDialog::Accepted) {
    return;
  }
  // Done only once the options are accepted, so cancelling that dialog leaves the running system
  // as it was.
  m_mainWidget->setSystemReady(false);
  openWithLoadOption(options.loadOption());
}

// Options 0 to 2 load a local file first; 0 then has the server load the same name, 1 sends the
// loaded system to the server, and 2 stops there. Option 3 has only the server load a name, 4
// fetches the server's system for a name, and other values do nothing.
void OxBaseViewerMainWindow::openWithLoadOption(int option) {
  OxTransportHandle* handle = m_mainWidget->transportHandle();
  Ox::Print& print = Ox::Print::instance();
  if (option >= 0 && option <= 2) {
    if (!loadLocalFile(QString::fromLatin1(theOpenFilter))) {
      // The server is asked for nothing when the local load fails or is cancelled.
      return;
    }
    // The local load left the name it loaded as the shown file.
    if (option == 0 && !handle->loadSystemFromFile(m_saveFileName)) {
      print.write(4, theServerLoadFailure);
    } else if (option == 1 && !handle->sendSystemToServer()) {
      print.write(4, "OxViewerMainWindow::onFileOpen() failed to send system to server.\n");
    }
    return;
  }
  if (option != 3 && option != 4) {
    return;
  }
  OxFileEditDlg nameDialog(this);
  if (nameDialog.exec() != QDialog::Accepted) {
    return;
  }
  std::string const name = nameDialog.fileName();
  if (option == 3) {
    if (!handle->loadSystemFromFile(name)) {
      print.write(4, theServerLoadFailure);
    }
  } else if (handle->getSystemFromServerGivenFilename(name, *m_mainWidget->simulation())) {
    showReceivedSimulation();
    // The shown simulation is the server's: Save must not write it over the
    // file that was shown before.
    m_saveFileName.clear();
    setWindowName(QString());
    Q_EMIT signalActionsEnabled(true);
  } else {
    print.write(4, theServerLoadFailure);
  }
}

// The received simulation replaced the held one under the tables, the shown
// state and the interface made for the old one; it is shown afresh as a
// stream read is.
void OxBaseViewerMainWindow::showReceivedSimulation() {
  // Held in a local object across deleteContents and then handed back to the simulation, so the
  // received system outlasts the clearing of what was built for the old one. The data is set for
  // display before the animation starts.
  OxSystemSimulation const received = m_mainWidget->systemSimulation();
  m_mainWidget->initParams();
  m_mainWidget->deleteContents();
  m_mainWidget->simulation()->setSystemSimulation(received);
  m_mainWidget->setDataFromSystemSimulation(m_mainWidget->systemSimulation());
  m_mainWidget->startAnimation();
}

void OxBaseViewerMainWindow::openRecentFile() {
  // sender() is set only while a signal is being delivered, so a direct call does nothing. The
  // name is converted before the load, which may rewrite this very action's data when it reorders
  // the list.
  QAction* action = qobject_cast<QAction*>(sender());
  if (action != nullptr) {
    loadLocalFile(OxFileNameText::bytes(action->data().toString()));
  }
}

bool OxBaseViewerMainWindow::checkSuffix(QFileInfo const& info) {
  static char const* const suffixes[] = {"xml",  "xml.gz", "oxx",  "oxz",   "3ds",  "s3ds", "ase",
                                         "sase", "cfg",    "dted", "sdted", "pntp", "stec", "wrl",
                                         "osg",  "ive",    "zip",  "scl",   "flt",  "vec"};
  // "arm.XML.gz" gives "XML.gz" and matches; "arm.v2.oxz" gives "v2.oxz" and does not.
  QString const suffix = info.completeSuffix();
  return std::any_of(std::begin(suffixes), std::end(suffixes), [&](char const* known) {
    return suffix.compare(QString::fromLatin1(known), Qt::CaseInsensitive) == 0;
  });
}

// Other roles take their simulations from the network, which a dropped file
// would silently replace.
void OxBaseViewerMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!m_mainWidget || m_mainWidget->transportHandle()->networkMode() != OxTransportHandle::Local) {
    return;
  }
  if (!event->mimeData()->hasFormat("text/uri-list")) {
    return;
  }
  QString const name = firstLocalFile(event->mimeData());
  if ((!name.isEmpty() && checkSuffix(QFileInfo(name))) || isLibrary(name)) {
    // Without this Qt sends no dropEvent for the drag, so the role and suffix checks made here are
    // not repeated there.
    event->acceptProposedAction();
  }
}

void OxBaseViewerMainWindow::dropEvent(QDropEvent* event) {
  QString const name = firstLocalFile(event->mimeData());
  if (name.isEmpty()) {
    return;
  }
  if (isLibrary(name)) {
    loadPlugin(name);
  } else {
    loadLocalFile(OxFileNameText::bytes(name));
  }
}

// The connection and the animation are stopped before the file is closed. The file name is cleared
// before the title is rebuilt, which then shows the window name alone. Without a main widget only
// the name, title and commands are reset.
void OxBaseViewerMainWindow::onFileClose() {
  cleanUp();
  if (m_mainWidget) {
    m_mainWidget->closeFile();
  }
  m_saveFileName.clear();
  setWindowName(QString());
  Q_EMIT signalActionsEnabled(false);
}
