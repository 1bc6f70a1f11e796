// The main window's file commands with their dialogs answered by name: the
// loadable suffixes, drag and drop, recent files, File > Open outside the
// client roles, the save names, Save's choice between writing and asking,
// Save Image, and saving and loading states.
#include <gtest/gtest.h>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <string>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "tests/viewerCore/window/oxMainWindowFileDoubles.h"
#include "viewerCore/window/oxBaseViewerForm.h"

namespace {

// Runs the file commands against real files in this folder. A test queues names in m_openAnswers
// or m_saveAnswers before it triggers a command; the window takes them in place of a file dialog
// and notes what it asked in m_openQuestions or m_saveQuestions. An OxOpenDialogAnswerer, made
// before the command, collects the messages shown. Results are read from the shown name, the files
// and the recent list, which lives in QSettings and is therefore cleared around each test.
std::string const theDir = OX_TEST_BINARY_DIR;

// Compared character for character with what the window asks, so a change to its list of formats
// has to be repeated here. In Qt's filter syntax ";;" separates the groups.
QString const theOpenFilter = QString::fromLatin1(
    "All Files (*.xml *.xml.gz *.oxx *.oxz *.3ds *.cfg *.vec *.wrl *.osg *.ive *.flt *.zip *.scl);;Tolvane "
    "Files (*.oxx *.oxz);;xml Files (*.xml *.xml.gz);;3ds Files (*.3ds *.s3ds);;ase Files (*.ase "
    "*.sase);;cfg Files (*.cfg);;dted Files (*.dted *.sdted);;pntp Files (*.pntp);;tecplot Files "
    "(*.stec);;VRML97 Files (*.wrl);;OSG Files (*.osg *.ive *.zip *.scl);;OpenFlight Files (*.flt);;vec "
    "Files (*.vec)");
QString const theStateFilter = QString::fromLatin1(
    "All Files (*.xml *.xml.gz *.oxx *.oxz);;Tolvane Files (*.oxx *.oxz);;xml Files (*.xml *.xml.gz)");

// Reads the stored setting rather than the menu, and gives an empty list when nothing is stored.
QStringList storedRecentFiles() { return QSettings().value("menu/file/recentFileList").toStringList(); }

/// A name under the test folder, prefixed by the running test's name: CTest
/// runs the cases in parallel processes.
std::string scratch(std::string const& name) {
  // Builds the same form of name as OxTimedMainWidget::write. current_test_info() is null while no
  // test runs, so this can't be used to initialise a global.
  return theDir + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// Converts from UTF-8, so names beyond ASCII keep their characters.
QString q(std::string const& text) { return QString::fromStdString(text); }

class OxBaseViewerMainWindowFilesGui : public ::testing::Test {
protected:
  void SetUp() override {
    // Cleared before the window is made, so init() finds no recent files from an earlier run.
    QSettings().clear();
    m_window = std::make_unique<OxFileAnsweringWindow>();
    m_window->init();
  }
  void TearDown() override {
    // Some tests end in the server or responder role, so the handle goes back to Local while the
    // widget still exists. The window goes before the settings are cleared, so anything stored up
    // to then is removed as well.
    widget().transportHandle()->setNetworkMode(OxTransportHandle::Local);
    m_window.reset();
    QSettings().clear();
  }
  OxBaseViewerMainWidget& widget() { return *m_window->mainWidget(); }
  Ui_oxBaseViewer& form() { return *m_window->form(); }
  void showAndWait() {
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // The viewer appears only while events are processed. The loop gives up after 20 rounds, so a
    // missing viewer shows up in the test that needs it instead of hanging here.
    for (int i = 0; i < 20 && !widget().getViewer(); ++i) QApplication::processEvents();
  }
  /// A simulation file, loaded and shown.
  std::string loadSimulation(std::string const& name = "shown.xml") {
    std::string const path = OxTimedMainWidget::write(theDir, name, false, 0);
    EXPECT_TRUE(m_window->loadLocalFile(path));
    return path;
  }
  /// Whether a drag of `names` (as file URLs) over the window is accepted.
  bool dragAccepted(QStringList const& names) {
    QMimeData data;
    QList<QUrl> urls;
    for (QString const& name : names) urls.append(QUrl::fromLocalFile(name));
    data.setUrls(urls);
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the window has handled the event, so the answer can be read at
    // once. The event only points to `data`, which must outlive it.
    QApplication::sendEvent(m_window.get(), &event);
    return event.isAccepted();
  }
  void drop(QStringList const& names) {
    QMimeData data;
    QList<QUrl> urls;
    for (QString const& name : names) urls.append(QUrl::fromLocalFile(name));
    data.setUrls(urls);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Calls the handler directly, so no drag has to be accepted beforehand.
    m_window->dropEvent(&event);
  }

  // Held by pointer so that SetUp and TearDown decide when the window is made and destroyed
  // relative to the settings.
  std::unique_ptr<OxFileAnsweringWindow> m_window;
};

}  // namespace

// The complete suffix is what follows the first dot of the file name, without regard to case.
// "arm.new.xml" has "new.xml" and is refused, "arm.Xml.Gz" passes while "arm.gz" doesn't, and the
// dot in the folder "/d.v2" doesn't count.
TEST_F(OxBaseViewerMainWindowFilesGui, TheCompleteSuffixDecidesWhatLoads) {
  struct {
    char const* name;
    bool loadable;
  } const cases[] = {
      {"arm.XML", true},       {"arm.Xml.Gz", true},   {"/d/arm.oxx", true}, {"arm.oxz", true},
      {"a.3ds", true},         {"a.s3ds", true},       {"a.ase", true},      {"a.sase", true},
      {"a.cfg", true},         {"a.dted", true},       {"a.sdted", true},    {"a.pntp", true},
      {"a.stec", true},        {"a.wrl", true},        {"a.osg", true},      {"a.ive", true},
      {"a.zip", true},         {"a.scl", true},        {"a.flt", true},      {"a.vec", true},
      {"/d.v2/arm.xml", true}, {"arm.new.xml", false}, {"arm", false},       {"/d.v2/arm", false},
      {"arm.xml.bak", false},  {"notes.txt", false},   {"arm.gz", false},    {"arm.", false},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(m_window->checkSuffix(QFileInfo(c.name)), c.loadable) << c.name;
  }
}

TEST_F(OxBaseViewerMainWindowFilesGui, DragsAreTakenOnlyInTheLocalRole) {
  // A free port, since the server roles may run beside other test processes.
  unsigned short const port = freeViewerPort();
  widget().transportHandle()->setServerPort(port);
  for (auto mode : {OxTransportHandle::Client, OxTransportHandle::Controller, OxTransportHandle::Server,
                    OxTransportHandle::Responder}) {
    widget().transportHandle()->setNetworkMode(mode);
    // Both names are accepted in the Local role below, so the refusal here is due to the role and
    // not to the name.
    EXPECT_FALSE(dragAccepted({"/d/arm.oxz"})) << mode;
    EXPECT_FALSE(dragAccepted({"/d/viewerPlugin.so"})) << mode;
  }
  widget().transportHandle()->setNetworkMode(OxTransportHandle::Local);
  // The first name decides for the whole drag: a loadable file followed by notes.txt is accepted,
  // the reverse order isn't. Unlike a model's suffix, a library's is case-sensitive, so ".SO" is
  // refused.
  struct {
    QStringList names;
    bool accepted;
  } const cases[] = {
      {{"/d/arm.oxz"}, true},
      {{"/d/viewerPlugin.so"}, true},
      {{"/d/notes.txt"}, false},
      {{"/d/viewerPlugin.SO"}, false},
      {{"/d/arm.oxz", "/d/notes.txt"}, true},
      {{"/d/notes.txt", "/d/arm.oxz"}, false},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(dragAccepted(c.names), c.accepted) << c.names.join(",").toStdString();
  }
  // Plain text that names a loadable file isn't enough; the drag must carry URLs.
  QMimeData text;
  text.setText("/d/arm.oxz");
  QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(m_window.get(), &event);
  EXPECT_FALSE(event.isAccepted());
}

TEST_F(OxBaseViewerMainWindowFilesGui, ADropOpensOnlyTheFirstFileAndLoadsALibraryAsAPlugin) {
  showAndWait();
  std::string const first = OxTimedMainWidget::write(theDir, "first.xml", false, 0);
  std::string const second = OxTimedMainWidget::write(theDir, "second.xml", false, 0);
  drop({q(first), q(second)});
  EXPECT_EQ(m_window->shownFileName(), first);
  // The second file is neither shown nor entered in the recent list.
  EXPECT_EQ(storedRecentFiles(), QStringList({q(first)}));

  Ox::PrintCapture capture;
  drop({"/nowhere/viewerPlugin.so"});
  // The library doesn't exist, so its path in the printed output is the sign that loading it was
  // tried. The shown file stays.
  EXPECT_NE(capture.text().find("/nowhere/viewerPlugin.so"), std::string::npos) << capture.text();
  EXPECT_EQ(m_window->shownFileName(), first);
}

TEST_F(OxBaseViewerMainWindowFilesGui, RecentFilesPutTheLatestFirstAndKeepOnesThatNoLongerLoad) {
  showAndWait();
  std::string const a = loadSimulation("a.xml");
  std::string const b = loadSimulation("b.xml");
  // Loading the first file again moves it to the front instead of adding a second entry: a, b, a
  // leaves {a, b}.
  loadSimulation("a.xml");
  EXPECT_EQ(storedRecentFiles(), QStringList({q(a), q(b)}));

  QList<QAction*> entries;
  for (QAction* action : form().menuFile->actions()) {
    // An entry is recognised by its data, which holds the full path.
    if (action->isVisible() && action->data().toString() == q(b)) entries.append(action);
  }
  ASSERT_EQ(entries.size(), 1);
  entries[0]->trigger();
  EXPECT_EQ(m_window->shownFileName(), b);
  EXPECT_EQ(storedRecentFiles(), QStringList({q(b), q(a)}));

  // With the file gone its entry fails with a message, but neither the entry nor the order of the
  // list changes.
  ASSERT_TRUE(QFile::remove(q(a)));
  {
    OxOpenDialogAnswerer answerer(-1, QString());
    for (QAction* action : form().menuFile->actions()) {
      if (action->isVisible() && action->data().toString() == q(a)) action->trigger();
    }
    EXPECT_EQ(answerer.seen(), QStringList({q("File Open Error: Error loading " + a)}));
  }
  EXPECT_EQ(storedRecentFiles(), QStringList({q(b), q(a)}));
  EXPECT_EQ(m_window->shownFileName(), b);
}

TEST_F(OxBaseViewerMainWindowFilesGui, ANameBeyondAsciiOpensFromTheDialogADropAndTheRecentList) {
  showAndWait();
  // UTF-8 bytes, as the file system holds the name.
  std::string const path =
      OxTimedMainWidget::write(theDir, "d\xc3\xbcse \xe6\xa8\xa1\xe5\x9e\x8b.xml", false, 0);
  QString const name = QString::fromUtf8(path.c_str());
  OxOpenDialogAnswerer answerer(-1, QString());
  m_window->m_openAnswers = QStringList({name});
  // The same name is opened in three ways, and the shown name must match the original bytes after
  // each, so no conversion on the way may lose a character.
  form().actionOpen->trigger();
  EXPECT_EQ(m_window->shownFileName(), path);
  EXPECT_EQ(m_window->mruLocation(), path);
  EXPECT_EQ(storedRecentFiles(), QStringList({name}));

  // Closing first makes sure that the name found next comes from the drop and not from the dialog
  // before it.
  m_window->onFileClose();
  drop({name});
  EXPECT_EQ(m_window->shownFileName(), path);

  m_window->onFileClose();
  for (QAction* action : form().menuFile->actions()) {
    if (action->isVisible() && action->data().toString() == name) action->trigger();
  }
  EXPECT_EQ(m_window->shownFileName(), path);
  // None of the three ways may have raised a message.
  EXPECT_TRUE(answerer.seen().isEmpty()) << answerer.seen().join("\n").toStdString();
}

TEST_F(OxBaseViewerMainWindowFilesGui, OpenOutsideTheClientRolesLoadsTheChosenFileAtOnce) {
  showAndWait();
  widget().transportHandle()->setServerPort(freeViewerPort());
  for (auto mode : {OxTransportHandle::Local, OxTransportHandle::Server, OxTransportHandle::Responder}) {
    SCOPED_TRACE(mode);
    widget().transportHandle()->setNetworkMode(mode);
    std::string const path = OxTimedMainWidget::write(theDir, "open.xml", false, 0);
    // Each round starts with nothing loaded and no questions noted, so the checks below speak for
    // this role alone.
    m_window->onFileClose();
    m_window->m_openQuestions.clear();
    m_window->m_openAnswers = QStringList({q(path)});
    OxOpenDialogAnswerer answerer(2, QString());
    form().actionOpen->trigger();
    EXPECT_EQ(m_window->m_openQuestions, QStringList({" | " + theOpenFilter}));
    // Outside the client roles the file is loaded without a further question.
    EXPECT_TRUE(answerer.seen().isEmpty());
    EXPECT_EQ(m_window->shownFileName(), path);
    EXPECT_TRUE(widget().systemReady());
  }
  // A cancelled file dialog changes nothing.
  std::string const shown = m_window->shownFileName();
  // The single queued answer was used up in the loop, so this Open gets no name, as if the user
  // had cancelled.
  m_window->onFileOpen();
  EXPECT_EQ(m_window->shownFileName(), shown);
}

TEST_F(OxBaseViewerMainWindowFilesGui, SaveAsGivesANameWithoutSuffixTheDefaultOne) {
  showAndWait();
  loadSimulation();
  struct {
    char const* chosen;
    char const* stored;
  } const cases[] = {{"arm", "arm.oxz"}, {"arm.xml", "arm.xml"}, {"arm.xml.gz", "arm.xml.gz"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.chosen);
    std::string const stored = scratch(c.stored);
    // Removed first, so that reading the file back proves this run wrote it.
    QFile::remove(q(stored));
    m_window->m_saveAnswers = QStringList({q(scratch(c.chosen))});
    m_window->onFileSaveAs();
    EXPECT_EQ(m_window->shownFileName(), stored);
    EXPECT_EQ(m_window->windowTitle(), q("[" + stored + "] - Tolvane Viewer"));
    EXPECT_EQ(m_window->mruLocation(), OxFileUtil::getMRU());
    // The remembered location is the name as chosen, without the added suffix: for "arm" it ends
    // in "arm", while the shown name ends in "arm.oxz".
    EXPECT_EQ(m_window->mruLocation(), scratch(c.chosen));
    OxSystemSimulation written;
    EXPECT_TRUE(written.readFromFile(stored));
  }
  EXPECT_EQ(m_window->m_saveQuestions.last(),
            " | Tolvane Files (*.oxx *.oxz);;XML Files (*.xml);;Compressed XML Files (*.xml.gz)");

  OxOpenDialogAnswerer answerer(-1, QString());
  // The folder doesn't exist, so writing fails and the message must appear.
  m_window->m_saveAnswers = QStringList({"/nonexistent/folder/arm.oxz"});
  m_window->onFileSaveAs();
  EXPECT_EQ(answerer.seen(), QStringList({"File Save Error: Error saving original simulation."}));
}

TEST_F(OxBaseViewerMainWindowFilesGui, SaveWritesOnlyOverSimulationDocumentsAndReportsFailures) {
  showAndWait();
  loadSimulation();
  // `asks` marks names that Save won't write over, so that it asks for one as Save As does. Only
  // the complete suffixes of simulation documents are written directly: "robot.xml.gz" is,
  // "robot.new.xml" isn't.
  struct {
    std::string shown;
    bool asks;
  } const cases[] = {
      {"/data/robot.3ds", true},        {scratch("robot.xml"), false},
      {scratch("robot.XML"), false},    {scratch("robot.oxz"), false},
      {scratch("robot.oxx"), false},    {scratch("robot.xml.gz"), false},
      {scratch("robot.new.xml"), true}, {scratch("robot.xml.bak"), true},
      {scratch("robot.oxz.old"), true}, {"", true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.shown);
    QFile::remove(q(c.shown));
    // Changes only the name; the simulation loaded above stays the one to be saved.
    m_window->setShownFileName(c.shown);
    m_window->m_saveQuestions.clear();
    m_window->onFileSave();
    EXPECT_EQ(m_window->m_saveQuestions.size(), c.asks ? 1 : 0);
    // No answer is queued, so a row that asks ends as cancelled and leaves no file. The empty name
    // fits too, since no file exists under it.
    EXPECT_EQ(QFile::exists(q(c.shown)), !c.asks);
    EXPECT_EQ(m_window->shownFileName(), c.shown);
  }

  OxOpenDialogAnswerer answerer(-1, QString());
  m_window->setShownFileName("/nonexistent/folder/robot.xml");
  m_window->onFileSave();
  EXPECT_EQ(answerer.seen(), QStringList({"File Save Error: Error saving original simulation."}));
}

TEST_F(OxBaseViewerMainWindowFilesGui, AFailedSaveAsKeepsTheNameOfTheLastFileWritten) {
  showAndWait();
  std::string const shown = loadSimulation();
  QString const title = m_window->windowTitle();
  OxOpenDialogAnswerer answerer(-1, QString());
  m_window->m_saveAnswers = QStringList({"/nonexistent/folder/robot.oxz"});
  m_window->onFileSaveAs();
  EXPECT_EQ(answerer.seen(), QStringList({"File Save Error: Error saving original simulation."}));
  // The window must go on naming the file it last loaded or wrote, or a later Save would aim at
  // the name that failed.
  EXPECT_EQ(m_window->shownFileName(), shown);
  EXPECT_EQ(m_window->windowTitle(), title);
}

TEST_F(OxBaseViewerMainWindowFilesGui, SaveImageWritesATiffAndKeepsTheShownName) {
  showAndWait();
  std::string const shown = loadSimulation();
  QString const title = m_window->windowTitle();
  QFile::remove(q(scratch("shot.tif")));
  // Chosen without a suffix; the image is expected under "shot.tif".
  m_window->m_saveAnswers = QStringList({q(scratch("shot"))});
  form().actionSaveImage->trigger();
  EXPECT_EQ(m_window->m_saveQuestions, QStringList({" | TIFF Files (*.tif *.tiff)"}));
  EXPECT_TRUE(QFile::exists(q(scratch("shot.tif"))));
  EXPECT_GT(QFileInfo(q(scratch("shot.tif"))).size(), 0);
  // An image is an export: it must not become the file that Save writes to.
  EXPECT_EQ(m_window->shownFileName(), shown);
  EXPECT_EQ(m_window->windowTitle(), title);

  OxOpenDialogAnswerer answerer(-1, QString());
  m_window->m_saveAnswers = QStringList({"/nonexistent/folder/shot.tif"});
  m_window->onFileSaveImage();
  EXPECT_EQ(answerer.seen(), QStringList({"File Save Error: Error saving image."}));
}

TEST_F(OxBaseViewerMainWindowFilesGui, SavedStatesComeBackAndOthersAreRefused) {
  showAndWait();
  loadSimulation();
  // A copy, so it keeps the starting pose while later loads change the system.
  OxManipulatorSystemState const original = widget().systemSimulation().statedSystem().state();
  // ASSERTs, because the first joint of the first position state is indexed below.
  ASSERT_GT(original.positionStates().size(), 0u);
  ASSERT_GT(original.positionStates()[0].jointPositions().size(), 0u);

  std::string const saved = scratch("state.xml");
  m_window->m_saveAnswers = QStringList({q(saved)});
  form().actionSaveState->trigger();
  EXPECT_EQ(m_window->m_saveQuestions, QStringList({"Save State As | " + theStateFilter}));
  OxManipulatorSystemState written;
  ASSERT_TRUE(written.readFromFile(saved));
  EXPECT_TRUE(written.approxEq(original, 1e-12));

  // A moved joint at another time: the pose is taken, the time is the view's.
  OxManipulatorSystemState moved = original;
  moved.positionStates()[0].jointPositions()[0].value() += 0.25;
  moved.setTime(original.time() + 3.0);
  std::string const movedName = scratch("moved.oxz");
  ASSERT_TRUE(moved.writeToFile(movedName, OxManip::OxManipulatorSystemStateToken));
  m_window->m_openAnswers = QStringList({q(movedName)});
  form().actionLoadState->trigger();
  EXPECT_EQ(m_window->m_openQuestions, QStringList({"Open State File | " + theStateFilter}));
  // The expected state combines both: the joint moved by 0.25 from the file, and the original time
  // instead of the file's, which was 3.0 later.
  moved.setTime(original.time());
  EXPECT_TRUE(widget().systemSimulation().statedSystem().state().approxEq(moved, 1e-12));
  ASSERT_NE(widget().state(), nullptr);
  // The widget's own state must follow the system's, or the two would disagree on the pose.
  EXPECT_TRUE(widget().state()->approxEq(moved, 1e-12));

  // A readable state document without positions and velocities. It gets past reading and is
  // refused for not fitting the system, hence a message different from that of the other two
  // files.
  OxManipulatorSystemState fewer = original;
  fewer.setPositionStates(OxManipulatorSystemState::PositionStates());
  fewer.setVelocityStates(OxManipulatorSystemState::VelocityStates());
  std::string const fewerName = scratch("fewer.xml");
  ASSERT_TRUE(fewer.writeToFile(fewerName, OxManip::OxManipulatorSystemStateToken));
  std::string const notes = scratch("notes.xml");
  {
    QFile file(q(notes));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no state here");
  }
  OxOpenDialogAnswerer answerer(-1, QString());
  // Three answers for the three loads below, taken in order: a state that doesn't fit, a file that
  // isn't a state, and one that doesn't exist.
  m_window->m_openAnswers = QStringList({q(fewerName), q(notes), q(scratch("absent.xml"))});
  for (int i = 0; i < 3; ++i) m_window->onFileLoadState();
  EXPECT_EQ(answerer.seen(),
            QStringList({q("File Open Error: Error loading " + fewerName +
                           ": The state is incompatible with the system!"),
                         q("File Open Error: Error loading " + notes +
                           ": The file does not appear to contain a OxManipulatorSystemState!"),
                         q("File Open Error: Error loading " + scratch("absent.xml") +
                           ": The file does not appear to contain a OxManipulatorSystemState!")}));
  // The refused files leave the pose from the last good load untouched.
  EXPECT_TRUE(widget().systemSimulation().statedSystem().state().approxEq(moved, 1e-12));
  // The cursor must be back to the arrow after failed loads too.
  EXPECT_EQ(widget().cursor().shape(), Qt::ArrowCursor);

  m_window->m_saveAnswers = QStringList({"/nonexistent/folder/state.xml"});
  m_window->onFileSaveState();
  EXPECT_EQ(answerer.seen().last(), "File Save Error: Error saving state.");
}
