// File > Open of a network client against a scripted server on 127.0.0.1
// (a thread of its own): the five load options, what each one asks of the
// server, what it shows, and choosing none or cancelling.
#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>
#include <QTest>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "tests/viewerCore/window/oxMainWindowFileDoubles.h"
#include "viewerCore/window/oxBaseViewerForm.h"
#include "xml/oxXmlBasicType.h"

namespace {

// Triggers File > Open in a main window whose client handle talks to a server handle in the same
// process. A test queues its replies with script(), which starts a thread that reads the requests
// and then answers them; open() runs the command with its dialogs answered, and finish() joins the
// thread. Only then are m_requests, the captured messages, the window's name and the widget's
// state compared. The main thread reads m_server only while no script thread is running.
std::string const theDir = OX_TEST_BINARY_DIR;
char const* const theServerLoadFailure = "OxViewerMainWindow::onFileOpen() failed to load server file.\n";
char const* const theSendFailure = "OxViewerMainWindow::onFileOpen() failed to send system to server.\n";

bool contains(std::string const& text, std::string const& part) {
  return text.find(part) != std::string::npos;
}

QStringList storedRecentFiles() { return QSettings().value("menu/file/recentFileList").toStringList(); }

class OxMainWindowLoadOptionsThreadsGui : public ::testing::Test {
protected:
  void SetUp() override {
    // Cleared before the window is made, so that recent files of an earlier test cannot enter it.
    QSettings().clear();
    m_window = std::make_unique<OxFileAnsweringWindow>();
    m_window->init();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // Stops at the first round that finds a viewer and gives up quietly after 20.
    for (int i = 0; i < 20 && !widget().getViewer(); ++i) QApplication::processEvents();
    waitOutRetryPause();
    unsigned short const port = freeViewerPort();
    configure(m_server, OxTransportHandle::Server, port);
    configure(client(), OxTransportHandle::Client, port);
    // Every scripted request is answered; a loaded machine may be slow to.
    client().setReadTimeout(30000);
    ASSERT_TRUE(connectHandles(m_server, client()));
    // The handle learns its widget at a frame; on a fast run the first
    // options can come before the timer's first one.
    widget().triggerFrame();
    m_shown = OxTimedMainWidget::write(theDir, "client.xml", false, 0);
  }
  void TearDown() override {
    // A std::thread destroyed while joinable ends the program. The join comes first because the
    // script may still be using the connection to the window's client.
    if (m_script.joinable()) m_script.join();
    client().setNetworkMode(OxTransportHandle::Local);
    m_window.reset();
    QSettings().clear();
  }
  OxBaseViewerMainWidget& widget() { return *m_window->mainWidget(); }
  OxTransportHandle& client() { return *widget().transportHandle(); }

  /// Reads `requests` messages, then sends `replies`. The client may first
  /// load a file of its own.
  void script(int requests, std::vector<std::function<bool()> > replies) {
    m_requests.clear();
    // Assigning to a joinable std::thread ends the program, so each script() needs a finish()
    // before the next. The arguments are captured by value because the thread outlives this call.
    m_script = std::thread([this, requests, replies] {
      for (int i = 0; i < requests; ++i) {
        std::string request;
        // Without a request in time the thread leaves before sending any reply, which shows as a
        // short m_requests.
        if (!eventually([&] { return m_server.receive(request); }, 15000)) return;
        m_requests.push_back(request);
      }
      for (auto const& reply : replies) EXPECT_TRUE(reply());
    });
  }
  // Packs a message for the script thread to send later. The lambda keeps its own copy of the
  // payload, so a temporary may be passed.
  template <class T>
  std::function<bool()> reply(T const& payload) {
    return [this, payload] { return m_server.sendXml(payload, OxXml::OxDefaultToken); };
  }
  // After the join the main thread can read m_requests without a lock.
  void finish() { m_script.join(); }
  /// Runs File > Open with the dialogs answered; what they showed.
  QStringList open(int option, QString const& typed = QString(), bool acceptOption = true,
                   bool acceptName = true) {
    m_capture.clear();
    // trigger() runs the command before it returns, so the answerer must already be there to meet
    // the dialogs.
    OxOpenDialogAnswerer answerer(option, typed, acceptOption, acceptName);
    m_window->form()->actionOpen->trigger();
    return answerer.seen();
  }
  // Waits only briefly, as silence is the expected outcome. A message that does arrive is taken
  // off the handle.
  bool serverHeardNothing() {
    std::string request;
    return !eventually([&] { return m_server.receive(request); }, 200);
  }

  std::unique_ptr<OxFileAnsweringWindow> m_window;
  OxTransportHandle m_server;
  std::thread m_script;
  std::vector<std::string> m_requests;
  Ox::PrintCapture m_capture;
  std::string m_shown;
};

}  // namespace

TEST_F(OxMainWindowLoadOptionsThreadsGui, TheFirstThreeOptionsLoadTheChosenFileOnTheClient) {
  // A null word means that the server must hear nothing, a null failure that neither message is
  // printed.
  struct {
    int option;
    bool answer;
    char const* word;
    char const* failure;
  } const cases[] = {
      {0, true, "LOAD_SYSTEM_FROM_FILE", nullptr},
      {0, false, "LOAD_SYSTEM_FROM_FILE", theServerLoadFailure},
      {1, true, "LOAD_SYSTEM_FROM_CLIENT", nullptr},
      {1, false, "LOAD_SYSTEM_FROM_CLIENT", theSendFailure},
      {2, true, nullptr, nullptr},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + (c.answer ? " yes" : " no"));
    // The window takes the local file from this list and not from a dialog the answerer sees, so
    // open() reports only "options".
    m_window->m_openAnswers = QStringList({QString::fromStdString(m_shown)});
    if (c.word != nullptr) script(1, {reply(OxXmlBasicType<bool>(c.answer))});
    EXPECT_EQ(open(c.option), QStringList({"options"}));
    if (c.word != nullptr) {
      finish();
      ASSERT_EQ(m_requests.size(), 1u);
      EXPECT_TRUE(contains(m_requests[0], c.word));
      if (c.option == 0) {
        EXPECT_TRUE(contains(m_requests[0], m_shown));
      }
    } else {
      EXPECT_TRUE(serverHeardNothing());
    }
    // Failures are compared as pointers, so every row checks both messages: {1, false} needs
    // theSendFailure without theServerLoadFailure, and {2, true} needs neither.
    EXPECT_EQ(contains(m_capture.text(), theServerLoadFailure), c.failure == theServerLoadFailure);
    EXPECT_EQ(contains(m_capture.text(), theSendFailure), c.failure == theSendFailure);
    // The local part stays loaded whatever the server answered.
    EXPECT_EQ(m_window->shownFileName(), m_shown);
    EXPECT_TRUE(widget().systemReady());
    // The file is listed once, although by the last row it has been opened five times.
    EXPECT_EQ(storedRecentFiles(), QStringList({QString::fromStdString(m_shown)}));
  }
}

TEST_F(OxMainWindowLoadOptionsThreadsGui, OptionThreeHasTheServerLoadATypedNameAndShowsNothing) {
  ASSERT_TRUE(m_window->loadLocalFile(m_shown));
  QString const title = m_window->windowTitle();
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    script(1, {reply(OxXmlBasicType<bool>(answer))});
    EXPECT_EQ(open(3, "server/arm.oxz"), QStringList({"options", "file name"}));
    finish();
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(contains(m_requests[0], "LOAD_SYSTEM_FROM_FILE"));
    EXPECT_TRUE(contains(m_requests[0], "server/arm.oxz"));
    EXPECT_EQ(contains(m_capture.text(), theServerLoadFailure), !answer);
    EXPECT_TRUE(m_window->m_openQuestions.isEmpty());
    EXPECT_EQ(m_window->shownFileName(), m_shown);
    EXPECT_EQ(m_window->windowTitle(), title);
    // The name and title stay, yet the system is no longer ready, whatever the server answered.
    EXPECT_FALSE(widget().systemReady());
  }
}

TEST_F(OxMainWindowLoadOptionsThreadsGui, OptionFourShowsTheServersSimulationUnderNoName) {
  ASSERT_TRUE(m_window->loadLocalFile(m_shown));
  std::size_t const local = widget().vvTrans().size();
  ASSERT_GT(local, 0u);
  // Twice the manipulators, so every table the view keeps must be remade.
  OxSystemSimulation sent = OxSystemSimulation::testObject();
  ASSERT_TRUE(sent.mergeWith(OxSystemSimulation::testObject()));
  unsigned int const manipulators = sent.statedSystem().system().manipulators().size();
  // Guards the test itself: with equal counts, a table left from the local file would pass the
  // size checks below.
  ASSERT_EQ(manipulators, 2 * local);

  // Replies go out in list order after the one request: first the bool, then the simulation.
  script(1, {reply(OxXmlBasicType<bool>(true)), reply(sent)});
  EXPECT_EQ(open(4, "server/arm.oxz"), QStringList({"options", "file name"}));
  finish();
  ASSERT_EQ(m_requests.size(), 1u);
  EXPECT_TRUE(contains(m_requests[0], "LOAD_SYSTEM_FROM_SERVER"));
  EXPECT_TRUE(contains(m_requests[0], "server/arm.oxz"));
  EXPECT_FALSE(contains(m_capture.text(), theServerLoadFailure));
  EXPECT_EQ(widget().systemSimulation().statedSystem().system().manipulators().size(), manipulators);
  EXPECT_TRUE(widget().systemReady());
  EXPECT_EQ(widget().vvTrans().size(), manipulators);
  ASSERT_NE(widget().state(), nullptr);
  EXPECT_EQ(widget().state()->positionStates().size(), manipulators);
  ASSERT_NE(widget().simulationInterface(), nullptr);
  EXPECT_TRUE(m_window->form()->actionClose->isEnabled());
  EXPECT_TRUE(m_window->shownFileName().empty());
  EXPECT_EQ(m_window->windowTitle(), "Tolvane Viewer");
  // The name typed for the server is not added to the recent files.
  EXPECT_EQ(storedRecentFiles(), QStringList({QString::fromStdString(m_shown)}));
  QApplication::processEvents();

  // Save asks for a name instead of writing the server's simulation over
  // the file shown before.
  m_window->onFileSave();
  EXPECT_EQ(m_window->m_saveQuestions.size(), 1);

  // A refusal is a single reply with no simulation after it, and the one received before stays in
  // place.
  script(1, {reply(OxXmlBasicType<bool>(false))});
  EXPECT_EQ(open(4, "nofile.oxz"), QStringList({"options", "file name"}));
  finish();
  EXPECT_TRUE(contains(m_capture.text(), theServerLoadFailure));
  EXPECT_EQ(widget().systemSimulation().statedSystem().system().manipulators().size(), manipulators);
}

TEST_F(OxMainWindowLoadOptionsThreadsGui, NoOptionOrACancelLoadsNothing) {
  ASSERT_TRUE(m_window->loadLocalFile(m_shown));
  EXPECT_EQ(open(2, QString(), false), QStringList({"options"}));
  EXPECT_TRUE(widget().systemReady());

  // Accepting the dialog with no option differs from cancelling it: no file is asked for, but the
  // system is no longer ready.
  EXPECT_EQ(open(-1), QStringList({"options"}));
  EXPECT_FALSE(widget().systemReady());
  EXPECT_TRUE(m_window->m_openQuestions.isEmpty());

  for (int option : {3, 4}) {
    EXPECT_EQ(open(option, "server/arm.oxz", true, false), QStringList({"options", "file name"}));
  }
  // The dialogs cancelled, a loaded file or none chosen tell the server nothing.
  EXPECT_EQ(open(0, QString()), QStringList({"options"}));
  EXPECT_EQ(m_window->m_openQuestions.size(), 1);
  EXPECT_EQ(m_window->shownFileName(), m_shown);
  // open() clears the capture each time, so this covers the last command only.
  EXPECT_TRUE(m_capture.text().empty()) << m_capture.text();
  // One wait covers the whole test: no script has read from m_server here, so a request from any
  // command above would still be found.
  EXPECT_TRUE(serverHeardNothing());
}
