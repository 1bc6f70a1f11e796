// Loading viewer plug-ins into the main window: binding GUI plug-ins to the
// window, failures, the Plugins menu entries and the default plug-in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "tests/support/oxFileDialogChoice.h"
#include "tests/viewerCore/window/oxModalBoxAnswerer.h"
#include "tests/viewerCore/window/oxStubGuiPlugin.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerForm.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"

namespace {

// Loads stub plug-ins into a main window and compares what the plug-in manager, the Plugins menu,
// the printed messages and the stub itself show afterwards. Each stub library holds one control
// struct. control() opens the library first, resets the struct and returns it, and the window then
// loads the same file, so test and plug-in share that struct: the test sets the result of init()
// and reads back the calls and the live implementations. Message boxes and file dialogs block the
// caller in their own event loop, so the timers that answer them must be started beforehand.
std::string const theStubDir = OX_STUB_PLUGIN_DIR;

// Call this before the plug-in is loaded: the struct outlives a test and is reset here, and a
// reset while an implementation lives would lose count of it.
StubGuiPluginControl* control(std::string const& name, std::string const& dir = theStubDir) {
  // The handle is not closed, so the library stays in memory and the returned struct can still be
  // read after the plug-in is unloaded.
  void* library = dlopen((dir + "/" + name + ".oxp").c_str(), RTLD_NOW | RTLD_GLOBAL);
  EXPECT_NE(library, nullptr) << dlerror();
  if (library == nullptr) {
    return nullptr;
  }
  // The stub exports its accessor under the plug-in's name followed by Control, for example
  // oxStubGuiPluginControl.
  auto function = reinterpret_cast<StubGuiPluginControlFunction>(dlsym(library, (name + "Control").c_str()));
  EXPECT_NE(function, nullptr);
  if (function == nullptr) {
    return nullptr;
  }
  *function() = StubGuiPluginControl();
  return function();
}

QString path(std::string const& name) { return QString::fromStdString(theStubDir + "/" + name); }

class OxPluginLoadingGui : public ::testing::Test {
protected:
  void SetUp() override { m_window.init(); }
  // Runs before m_window is destroyed, so the plug-ins go while the window they were given still
  // exists.
  void TearDown() override { Ox::PluginManager::unloadAllPlugins(); }

  /// The loaded-plug-in entries at the end of the Plugins menu, after its
  /// separator.
  QStringList entries() const {
    QStringList names;
    QList<QAction*> const actions = m_window.form()->menuPlugins->actions();
    bool afterSeparator = false;
    for (QAction* action : actions) {
      if (afterSeparator) {
        EXPECT_FALSE(action->isEnabled());
        EXPECT_EQ(action->objectName(), "actionUnload_" + action->text());
        names.append(action->text());
      }
      // Updated after the action was looked at, so the separator itself is not taken for an entry.
      afterSeparator = afterSeparator || action->isSeparator();
    }
    return names;
  }

  OxBaseViewerMainWindow m_window;
};

}  // namespace

TEST_F(OxPluginLoadingGui, BindsByTheGuiFlagAndUnloadsWhatFails) {
  // The window is bound before init() runs, so a GUI plug-in whose init() fails has still seen it.
  // oxStubWrongGuiPlugin announces the GUI flag but makes a plain implementation; it is refused
  // before init(), hence 0 calls.
  struct {
    char const* name;
    bool initResult;
    bool loaded;
    bool givenWindow;
    int initCalls;
  } const cases[] = {
      {"oxStubGuiPlugin", true, true, true, 1},        {"oxStubGuiPlugin", false, false, true, 1},
      {"oxStubWrongGuiPlugin", true, false, false, 0}, {"oxStubPlainPlugin", true, true, false, 1},
      {"oxStubPlainPlugin", false, false, false, 1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.initResult ? " init ok" : " init fails"));
    StubGuiPluginControl* stub = control(c.name);
    ASSERT_NE(stub, nullptr);
    stub->initResult = c.initResult;
    Ox::PrintCapture messages;
    // A failing load opens a modal box and would wait here for good without the answerer.
    OxModalBoxAnswerer answerer;
    EXPECT_EQ(m_window.loadPlugin(path(c.name)), c.loaded);
    EXPECT_EQ(stub->initCalls, c.initCalls);
    // Only the GUI implementation records a window, from inside init(), so the other rows keep the
    // reset value.
    EXPECT_EQ(stub->seenWindow == &m_window, c.givenWindow);
    EXPECT_EQ(stub->sawMainWidget, c.givenWindow);
    Ox::PluginManager::PluginList const plugins = Ox::PluginManager::plugins();
    if (c.loaded) {
      ASSERT_EQ(plugins.size(), 1u);
      EXPECT_EQ(plugins[0].second, c.name);
      // Only the last entry is compared, because entries of earlier rows are still in the menu.
      EXPECT_EQ(entries().back(), c.name);
      EXPECT_EQ(messages.count(), 0);
      EXPECT_TRUE(answerer.boxes().isEmpty());
    } else {
      EXPECT_TRUE(plugins.empty());
      // The implementation that failed must have been destroyed, not just left out of the list.
      EXPECT_EQ(stub->liveImpls, 0);
      EXPECT_EQ(messages.text(), std::string("Problem initializing GUI plugin (") + c.name + ")\n");
      EXPECT_EQ(messages.lastType(), 4);
      ASSERT_EQ(answerer.boxes().size(), 1);
      EXPECT_EQ(answerer.boxes()[0],
                QString("Plugin Creation Failure: Unable to create GUI component of plugin ") + c.name);
    }
    Ox::PluginManager::unloadAllPlugins();
  }
  // Unloading through the manager leaves the menu as it is, so the two rows that loaded are still
  // listed and the three that failed are not.
  EXPECT_EQ(entries(), QStringList({"oxStubGuiPlugin", "oxStubPlainPlugin"}));
}

TEST_F(OxPluginLoadingGui, LoadingTwiceListsTwiceAndInitialisesOnce) {
  StubGuiPluginControl* stub = control("oxStubGuiPlugin");
  ASSERT_NE(stub, nullptr);
  ASSERT_TRUE(m_window.loadPlugin(path("oxStubGuiPlugin")));
  ASSERT_TRUE(m_window.loadPlugin(path("oxStubGuiPlugin")));
  // The second load succeeds without making or initialising another implementation, but the window
  // adds a menu entry for each call.
  EXPECT_EQ(stub->initCalls, 1);
  EXPECT_EQ(stub->liveImpls, 1);
  EXPECT_EQ(Ox::PluginManager::plugins().size(), 1u);
  EXPECT_EQ(entries(), QStringList({"oxStubGuiPlugin", "oxStubGuiPlugin"}));
}

TEST_F(OxPluginLoadingGui, AMissingPluginOrNameFailsQuietly) {
  Ox::PrintCapture messages;
  OxModalBoxAnswerer answerer;
  EXPECT_FALSE(m_window.loadPlugin(QString()));
  EXPECT_EQ(messages.count(), 0);
  EXPECT_FALSE(m_window.loadPlugin(path("noSuchPlugin")));
  // Only the initialising message is ruled out; other text about the missing file would pass.
  EXPECT_EQ(messages.text().find("Problem initializing"), std::string::npos);
  EXPECT_TRUE(answerer.boxes().isEmpty());
  EXPECT_TRUE(entries().isEmpty());
}

// Without the robot arm's own hardware plug-in the default plug-in cannot
// start: the viewer goes on, without a box, and tries only once.
TEST_F(OxPluginLoadingGui, TheDefaultPluginIsTriedOnceAfterTheFirstFrame) {
  std::string const dir = theStubDir + "/defaultPlugin";
  StubGuiPluginControl* stub = control("rovelViewerPlugin", dir);
  ASSERT_NE(stub, nullptr);
  stub->initResult = false;
  // The test gives the window no path for the default plug-in, so its folder is made known first.
  OxFileUtil::addDirectory(dir);
  Ox::PrintCapture messages;
  OxModalBoxAnswerer answerer;
  Q_EMIT m_window.mainWidget()->signalFrameDone(0.0);
  // The second frame must not start another attempt, even though the first one failed.
  Q_EMIT m_window.mainWidget()->signalFrameDone(0.1);
  QApplication::processEvents();
  EXPECT_EQ(stub->initCalls, 1);
  EXPECT_EQ(messages.text(),
            "Problem initializing GUI plugin (rovelViewerPlugin)\n"
            "Cannot initialize rovel viewer plugin.  continuing without it.\n");
  EXPECT_EQ(messages.lastType(), 4);
  EXPECT_TRUE(answerer.boxes().isEmpty());
}

TEST_F(OxPluginLoadingGui, RemovingFromTheListUnloadsByTheFirstWord) {
  ASSERT_NE(control("oxStubPlainPlugin"), nullptr);
  ASSERT_TRUE(m_window.loadPlugin(path("oxStubPlainPlugin")));
  // The first word, otherPlugin, names nothing that is loaded, so the plug-in must stay.
  QAction stranger(QString("otherPlugin extra"), nullptr);
  m_window.onActionRemoveFromPluginList(&stranger);
  EXPECT_EQ(Ox::PluginManager::plugins().size(), 1u);
  QAction* entry = m_window.form()->menuPlugins->actions().back();
  // Only the text up to the space counts: oxStubPlainPlugin is still found with "(loaded)" behind
  // it.
  entry->setText("oxStubPlainPlugin (loaded)");
  m_window.onActionRemoveFromPluginList(entry);
  EXPECT_TRUE(Ox::PluginManager::plugins().empty());
  EXPECT_TRUE(entries().isEmpty());
}

// A default plug-in that is there but does not initialise (as without the
// arm's hardware plug-in) is reported and dropped, without a box.
TEST_F(OxPluginLoadingGui, AFailingDefaultPluginShowsNoBox) {
  std::string const dir = theStubDir + "/defaultPlugin";
  StubGuiPluginControl* stub = control("rovelViewerPlugin", dir);
  ASSERT_NE(stub, nullptr);
  OxFileUtil::addDirectory(dir);
  // The failure comes first, to show that it does not block a later success. Called directly, the
  // method tries on each pass, unlike the frame signal, so initCalls is set back by hand.
  for (bool initResult : {false, true}) {
    SCOPED_TRACE(initResult);
    stub->initResult = initResult;
    stub->initCalls = 0;
    Ox::PrintCapture messages;
    OxModalBoxAnswerer answerer;
    m_window.initializeDefaultPlugins();
    QApplication::processEvents();
    EXPECT_EQ(stub->initCalls, 1);
    EXPECT_TRUE(answerer.boxes().isEmpty());
    if (initResult) {
      // The start-up script waits for one of the two lines.
      EXPECT_EQ(messages.text(), "Initialized rovel viewer plugin.\n");
      EXPECT_EQ(messages.lastType(), 0);
      EXPECT_EQ(entries(), QStringList({"rovelViewerPlugin"}));
    } else {
      EXPECT_EQ(messages.text(),
                "Problem initializing GUI plugin (rovelViewerPlugin)\n"
                "Cannot initialize rovel viewer plugin.  continuing without it.\n");
      EXPECT_TRUE(Ox::PluginManager::plugins().empty());
      EXPECT_TRUE(entries().isEmpty());
    }
  }
}

namespace {

/// Answers the next file dialog: chooses `file`, or cancels when it is empty.
void answerFileDialog(QString const& file) {
  QTimer* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, file]() {
    QFileDialog* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    if (file.isEmpty()) {
      dialog->reject();
    } else {
      chooseFileIn(*dialog, file);
      // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual, so
      // the file dialog's own version still runs.
      static_cast<QDialog*>(dialog)->accept();
    }
    // The timer is still emitting the signal that runs this lambda, so it must not be deleted on
    // the spot.
    timer->deleteLater();
  });
  timer->start(10);
}

}  // namespace

TEST(FileDialogChoiceGui, ReachesTheNameFieldAlsoWhileItHasTheFocus) {
  QFileDialog dialog(nullptr, QString(), QString::fromStdString(theStubDir));
  // The name field is a child widget only in Qt's own dialog; a native one would not have it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.show();
  QLineEdit* field = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(field, nullptr);
  dialog.activateWindow();
  // QFileDialog::selectFile() leaves the name field of a visible dialog alone while that field has
  // the focus, so this case needs its own check.
  field->setFocus();
  QApplication::processEvents();
  std::string const file = theStubDir + "/oxStubPlainPlugin.oxp";
  chooseFileIn(dialog, QString::fromStdString(file));
  EXPECT_EQ(dialog.selectedFiles(), QStringList({QString::fromStdString(file)}));
}

TEST_F(OxPluginLoadingGui, TheLoadCommandRemembersWhereAPluginWasChosen) {
  ASSERT_NE(control("oxStubPlainPlugin"), nullptr);
  OxFileUtil::setPluginMRU(theStubDir);
  answerFileDialog(QString());
  m_window.form()->actionLoadPlugin->trigger();
  // Cancelling must leave the remembered place as it was.
  EXPECT_EQ(OxFileUtil::getPluginMRU(), theStubDir);
  EXPECT_TRUE(entries().isEmpty());

  std::string const file = theStubDir + "/oxStubPlainPlugin.oxp";
  answerFileDialog(QString::fromStdString(file));
  m_window.form()->actionLoadPlugin->trigger();
  EXPECT_EQ(entries(), QStringList({"oxStubPlainPlugin"}));
  // What is remembered is the chosen file with its full path, not just its folder.
  EXPECT_EQ(OxFileUtil::getPluginMRU(), file);
}

TEST_F(OxPluginLoadingGui, APluginInAFolderNamedBeyondAsciiLoadsAndIsRemembered) {
  ASSERT_NE(control("oxStubPlainPlugin"), nullptr);
  // UTF-8 bytes, as the file system holds the name.
  std::string const folder = theStubDir + "/pl\xc3\xbcgins \xe6\xa8\xa1";
  std::string const file = folder + "/oxStubPlainPlugin.oxp";
  // Errors are ignored because the folder may remain from an earlier run; a link that could not be
  // made shows as a failed load below.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // create_symlink() fails on an existing name, so an old link is removed first.
  std::filesystem::remove(file, ignored);
  std::filesystem::create_symlink(theStubDir + "/oxStubPlainPlugin.oxp", file, ignored);
  answerFileDialog(QString::fromUtf8(file.c_str()));
  m_window.form()->actionLoadPlugin->trigger();
  EXPECT_EQ(entries(), QStringList({"oxStubPlainPlugin"}));
  // The same UTF-8 bytes must come back after the name has passed through QString.
  EXPECT_EQ(OxFileUtil::getPluginMRU(), file);
}
