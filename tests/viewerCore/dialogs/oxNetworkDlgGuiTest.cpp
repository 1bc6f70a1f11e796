// The network dialog on a bare view simulation: the fields it fills from the
// transport handle, the mode and protocol buttons, the warnings, what OK
// writes into the handle, and the restore after a failed connect.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "foundCore/oxPrint.h"
#include "tests/support/oxQtCommaDecimalLocale.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "tests/viewerCore/window/oxModalBoxAnswerer.h"
#include "viewerCore/dialogs/oxNetworkDlg.h"
#include "viewerCore/model/oxViewSimulation.h"
#include "viewerCore/network/oxTransportHandle.h"

namespace {

// The name must be the object name of a QLineEdit below the dialog. findChild gives null for any
// other name or type, and the result is used unchecked, so a widget renamed in the dialog has to
// be renamed here too.
QString field(OxNetworkDlg& dialog, char const* name) { return dialog.findChild<QLineEdit*>(name)->text(); }
// setText replaces the whole text without key events and is not held back by a validator. Tests of
// what typing lets through therefore use QTest::keyClicks instead.
void setField(OxNetworkDlg& dialog, char const* name, QString const& text) {
  dialog.findChild<QLineEdit*>(name)->setText(text);
}
// Looking up the common base class serves radio buttons and push buttons alike. A disabled button
// ignores click(), so the tests choose a mode, which enables the transport box, before they choose
// a protocol.
void click(OxNetworkDlg& dialog, char const* name) { dialog.findChild<QAbstractButton*>(name)->click(); }
bool checked(OxNetworkDlg& dialog, char const* name) {
  return dialog.findChild<QRadioButton*>(name)->isChecked();
}
bool transportEnabled(OxNetworkDlg& dialog) {
  return dialog.findChild<QGroupBox*>("groupBoxTransportProtocol")->isEnabled();
}

// gtest builds a new fixture for each test, so each one starts with its own simulation, whose
// handle is in the Local role. The dialogs point to m_simulation but are locals of the test body,
// so they are gone before it is destroyed.
class OxNetworkDlgGui : public ::testing::Test {
protected:
  OxTransportHandle& handle() { return m_simulation.transportHandle(); }
  OxViewSimulation m_simulation;
};

}  // namespace

TEST_F(OxNetworkDlgGui, FieldsFollowTheHandlesRoleAndProtocol) {
  struct {
    char const* name;
    OxTransportHandle::NetworkMode mode;
    OxComm::PROTOCOL protocol;
    std::string address, user, app;
    char const* mode_button;
    // The order has to match that of the list built from the dialog below, as the two are compared
    // element by element.
    QStringList fields;  // user, app, address, TCP port, UDP port
  } const cases[] = {
      {"local",
       OxTransportHandle::Local,
       OxComm::TCP,
       "10.0.0.2",
       "",
       "",
       "radioButtonLocal",
       {"", "", "127.0.0.1", "7654", "7654"}},
      {"server with stored values",
       OxTransportHandle::Server,
       OxComm::TCP,
       "10.0.0.2",
       "peer",
       "app",
       "radioButtonServer",
       {"peer", "app", "127.0.0.1", "7654", "7654"}},
      {"client over TCP",
       OxTransportHandle::Client,
       OxComm::TCP,
       "10.0.0.2",
       "peer",
       "app",
       "radioButtonClient",
       {"", "", "10.0.0.2", "4321", ""}},
      {"controller over TCP without host",
       OxTransportHandle::Controller,
       OxComm::TCP,
       "",
       "",
       "",
       "radioButtonOCUMaster",
       {"", "", "127.0.0.1", "4321", ""}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxViewSimulation simulation;
    OxTransportHandle& h = simulation.transportHandle();
    // Any port other than 7654 would do: it lets the port field tell a stored value from the
    // default.
    h.setServerPort(4321);
    h.setServerAddress(c.address);
    h.setSkypeUser(c.user);
    h.setSkypeApp(c.app);
    h.setTransportProtocol(c.protocol);
    // The mode goes last, when the port, address, names and protocol that belong to it are already
    // stored.
    h.setNetworkMode(c.mode);
    // The dialog is neither shown nor clicked before the checks, so its constructor alone has to
    // fill the fields from the handle.
    OxNetworkDlg dialog(&simulation, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Network Setting");
    EXPECT_TRUE(checked(dialog, c.mode_button));
    EXPECT_EQ(transportEnabled(dialog), c.mode != OxTransportHandle::Local);
    QStringList const shown = {field(dialog, "lineEditSkypeUserId"), field(dialog, "lineEditSkypeApp"),
                               field(dialog, "lineEditServerAddress"), field(dialog, "lineEditTcpPort"),
                               field(dialog, "lineEditUdpPort")};
    EXPECT_EQ(shown, c.fields);
    // The role goes back to Local while the dialog and the simulation still exist, so no case ends
    // with its handle in a networked role.
    h.setNetworkMode(OxTransportHandle::Local);
  }
}

TEST_F(OxNetworkDlgGui, ModeButtonsEnableTheTransportSettingsAndPortsStayInRange) {
  OxNetworkDlg dialog(&m_simulation, nullptr);
  EXPECT_FALSE(transportEnabled(dialog));
  click(dialog, "radioButtonClient");
  EXPECT_TRUE(transportEnabled(dialog));
  click(dialog, "radioButtonLocal");
  EXPECT_FALSE(transportEnabled(dialog));
  QLineEdit* port = dialog.findChild<QLineEdit*>("lineEditTcpPort");
  // Without this the typed digits would be added to the port already shown.
  port->clear();
  // Typing lets the field act on every key, which setText would not. The check accepts 7000, left
  // when the last digit is refused, and also an empty field, for which toInt gives 0.
  QTest::keyClicks(port, "70000");
  EXPECT_LT(port->text().toInt(), 65536);
}

TEST_F(OxNetworkDlgGui, APortTypedWithAGermanGroupSeparatorIsTheNumberShown) {
  // The guard comes before the dialog and lives to the end of the test, so the widgets are built
  // and used under the German number format. There the dot groups thousands, and "5.001" means
  // 5001.
  OxQtCommaDecimalLocale const german;
  ASSERT_TRUE(german.active());
  OxNetworkDlg dialog(&m_simulation, nullptr);
  dialog.show();
  click(dialog, "radioButtonServer");
  click(dialog, "radioButtonTcp");
  setField(dialog, "lineEditServerAddress", "127.0.0.2");
  QLineEdit* port = dialog.findChild<QLineEdit*>("lineEditTcpPort");
  port->clear();
  QTest::keyClicks(port, "5.001");
  // The dot must not stay in the field: the text shown and the port stored by OK have to be the
  // same number.
  EXPECT_EQ(port->text().toStdString(), "5001");
  click(dialog, "okButton");
  EXPECT_EQ(handle().serverPort(), 5001);
}

TEST_F(OxNetworkDlgGui, MissingFieldsWarnAndKeepTheDialogAndTheRole) {
  struct {
    char const* name;
    char const* mode;
    char const* protocol;
    QStringList warnings;
  } const cases[] = {
      {"client over TCP without host", "radioButtonClient", "radioButtonTcp", {": Host IP is empty."}},
      {"controller over Skype without peer",
       "radioButtonOCUMaster",
       "radioButtonSkype",
       {": Skype User ID is empty.", ": Skype Application is empty."}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxNetworkDlg dialog(&m_simulation, nullptr);
    dialog.show();
    click(dialog, c.mode);
    click(dialog, c.protocol);
    // All three fields are emptied in both cases, so the chosen protocol alone decides which
    // warnings appear: TCP does not complain about the names, nor Skype about the host.
    setField(dialog, "lineEditServerAddress", "");
    setField(dialog, "lineEditSkypeUserId", "");
    setField(dialog, "lineEditSkypeApp", "");
    // The answerer has to exist before OK is clicked, because a modal box holds up click() until
    // something closes it.
    OxModalBoxAnswerer answerer;
    click(dialog, "okButton");
    // Each missing field gives a box of its own, and the list comparison also fixes their order:
    // the user ID before the application.
    EXPECT_EQ(answerer.boxes(), c.warnings);
    EXPECT_TRUE(dialog.isVisible());
    // A refused OK must leave the role alone. The next case relies on this as well, since both
    // share the fixture's handle.
    EXPECT_EQ(handle().networkMode(), OxTransportHandle::Local);
  }
}

TEST_F(OxNetworkDlgGui, OkAppliesLocalAndServerRolesWithoutConnecting) {
  {
    OxNetworkDlg dialog(&m_simulation, nullptr);
    dialog.show();
    click(dialog, "radioButtonServer");
    click(dialog, "radioButtonTcp");
    setField(dialog, "lineEditServerAddress", "127.0.0.2");
    setField(dialog, "lineEditTcpPort", "5001");
    click(dialog, "okButton");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(handle().networkMode(), OxTransportHandle::Server);
  EXPECT_EQ(handle().serverAddress(), "127.0.0.2");
  EXPECT_EQ(handle().serverPort(), 5001);
  // Taking the server role must not leave a connection attempt under way.
  EXPECT_FALSE(handle().linkPending());
  {
    OxNetworkDlg dialog(&m_simulation, nullptr);
    dialog.show();
    click(dialog, "radioButtonLocal");
    // The Local role needs no host, so an empty field must not raise a warning. No answerer is set
    // up here to close one.
    setField(dialog, "lineEditServerAddress", "");
    click(dialog, "okButton");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(handle().networkMode(), OxTransportHandle::Local);
  // The address is still the one stored by the server dialog: accepting Local does not write the
  // empty field into the handle.
  EXPECT_EQ(handle().serverAddress(), "127.0.0.2");
  OxNetworkDlg cancelled(&m_simulation, nullptr);
  click(cancelled, "radioButtonClient");
  click(cancelled, "cancelButton");
  EXPECT_EQ(handle().networkMode(), OxTransportHandle::Local);
  // A dialog without a simulation has no handle to read or write, yet it must still open and
  // accept.
  OxNetworkDlg alone(nullptr, nullptr);
  alone.show();
  click(alone, "okButton");
  EXPECT_EQ(alone.result(), QDialog::Accepted);
}

TEST_F(OxNetworkDlgGui, OkKeepsTheMessengerNamesItShowedByteForByte) {
  // The fields take their texts back in the 8-bit form: shown in it too,
  // names of any bytes (UTF-8, Latin-1) come back as they were.
  std::string const user = "j\xC3\xBCrgen";
  // The lone byte E4 is not valid UTF-8, while the two high bytes in the user name are. Together
  // the names catch a conversion that suits only one of the two forms.
  std::string const app = "app\xE4";
  handle().setSkypeUser(user);
  handle().setSkypeApp(app);
  {
    OxNetworkDlg dialog(&m_simulation, nullptr);
    dialog.show();
    click(dialog, "radioButtonServer");
    click(dialog, "radioButtonSkype");
    click(dialog, "okButton");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(handle().skypeUser(), user);
  EXPECT_EQ(handle().skypeApp(), app);
  // OK left the handle in the Server role over Skype, so it is taken back before the fixture is
  // destroyed.
  handle().setNetworkMode(OxTransportHandle::Local);
}

TEST_F(OxNetworkDlgGui, AFailedConnectPutsThePreviousRoleBack) {
  waitOutRetryPause();
  // Nothing listens on the chosen port, so this limits how long the OK click waits before it
  // reports the failure.
  handle().setConnectTimeout(300);
  OxNetworkDlg dialog(&m_simulation, nullptr);
  dialog.show();
  click(dialog, "radioButtonClient");
  click(dialog, "radioButtonTcp");
  setField(dialog, "lineEditTcpPort", QString::number(freeViewerPort()));
  OxModalBoxAnswerer answerer;
  click(dialog, "okButton");
  EXPECT_EQ(answerer.boxes(), QStringList({": Failed to connect to server"}));
  EXPECT_TRUE(dialog.isVisible());
  // The handle, the radio button and the transport box must all agree on the old role again. The
  // dialog stays open, so a second attempt starts from what it shows.
  EXPECT_EQ(handle().networkMode(), OxTransportHandle::Local);
  EXPECT_TRUE(checked(dialog, "radioButtonLocal"));
  EXPECT_FALSE(transportEnabled(dialog));
  EXPECT_EQ(handle().serverAddress(), "127.0.0.1");
}

/// Accepting a client role connects at once; a ready system is sent to the
/// server (here the send fails, as the simulation has no viewer to send
/// from), the failure printed, the connection kept and the system ready
/// again; without a ready system nothing is sent.
TEST(OxNetworkDlgThreadsGui, AcceptingAClientRoleConnectsToTheServerAndSendsAReadySystem) {
  for (bool const ready : {false, true}) {
    SCOPED_TRACE(ready ? "a ready system" : "no ready system");
    waitOutRetryPause();
    unsigned short const port = freeViewerPort();
    OxTransportHandle server;
    configure(server, OxTransportHandle::Server, port);
    std::atomic<bool> stop{false};
    // The click on OK does not return until the connect has succeeded or failed, so the server has
    // to be worked from another thread. The lambda uses server and stop by reference, and
    // destroying a thread that was not joined ends the program: keep to EXPECT below, as a failed
    // ASSERT would return before the join.
    std::thread serving([&] {
      while (!stop) {
        server.testTransport();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
    OxViewSimulation simulation;
    simulation.setSystemReady(ready);
    // The capture starts before the dialog exists, so it includes whatever accept() prints.
    Ox::PrintCapture capture;
    {
      OxNetworkDlg dialog(&simulation, nullptr);
      dialog.show();
      click(dialog, "radioButtonClient");
      click(dialog, "radioButtonTcp");
      setField(dialog, "lineEditTcpPort", QString::number(port));
      OxModalBoxAnswerer answerer;
      click(dialog, "okButton");
      EXPECT_TRUE(answerer.boxes().isEmpty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    std::string const failed = "OxNetworkDlg::accept() failed to send system to server.\n";
    // Comparing with ready covers both passes: the message must appear when a system was ready and
    // must be absent when none was.
    EXPECT_EQ(capture.text().find(failed) != std::string::npos, ready) << capture.text();
    EXPECT_EQ(simulation.systemReady(), ready);
    EXPECT_EQ(simulation.transportHandle().networkMode(), OxTransportHandle::Client);
    EXPECT_EQ(simulation.transportHandle().serverPort(), port);
    // The dialog is already destroyed here, so the connection must belong to the handle and
    // outlive the dialog.
    EXPECT_TRUE(simulation.transportHandle().testTransport());
    // The client leaves first, while the server is still being worked; then the thread is told to
    // stop and joined before server goes out of scope.
    simulation.transportHandle().setNetworkMode(OxTransportHandle::Local);
    stop = true;
    serving.join();
  }
}

/// The longest connect time-out lets the dialog wait for a server that comes
/// late, rather than give up at once.
TEST(OxNetworkDlgThreadsGui, TheLongestConnectTimeoutWaitsForALateServer) {
  waitOutRetryPause();
  unsigned short const port = freeViewerPort();
  OxTransportHandle server;
  configure(server, OxTransportHandle::Server, port);
  std::atomic<bool> stop{false};
  std::thread serving([&] {
    // The server has its role from the start, but nothing works its transport for the first 600
    // ms. The click on OK has to last that long to succeed.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    while (!stop) {
      server.testTransport();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  OxViewSimulation simulation;
  // This is the largest long long, so adding the current time to it to get a deadline would
  // overflow. The wait must cope with that value.
  simulation.transportHandle().setConnectTimeout(LLONG_MAX);
  {
    OxNetworkDlg dialog(&simulation, nullptr);
    dialog.show();
    click(dialog, "radioButtonClient");
    click(dialog, "radioButtonTcp");
    setField(dialog, "lineEditTcpPort", QString::number(port));
    OxModalBoxAnswerer answerer;
    click(dialog, "okButton");
    EXPECT_TRUE(answerer.boxes().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(simulation.transportHandle().testTransport());
  simulation.transportHandle().setNetworkMode(OxTransportHandle::Local);
  stop = true;
  serving.join();
}
