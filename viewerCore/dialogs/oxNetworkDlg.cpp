/*
 * Lets the user pick a network role and protocol and applies them to the view simulation's
 * transport handle. The constructor copies the handle's settings into the widgets; from then on
 * button clicks change only m_modeChoice and m_protocolChoice, and nothing reaches the handle
 * before accept. There the fields are written first, then the role and protocol, and a client role
 * must also connect before the dialog closes. A successful connect is followed by sending the
 * shown system to the server, while a failed one restores the previous role and protocol.
 */
#include "viewerCore/dialogs/oxNetworkDlg.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QIntValidator>
#include <QMessageBox>
#include <QThread>

#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "ui_oxNetworkDialog.h"
#include "viewerCore/dialogs/oxDialogNumberLocale.h"
#include "viewerCore/model/oxViewSimulation.h"
#include "viewerCore/network/oxTransportHandle.h"

namespace {

// A little more than the handle's pause after a failed connect.
long long const theRetryPauseMs = 300;

/// A name of the handle as the fields show it: in the 8-bit form that they
/// give back, so that every byte of it comes back unchanged.
QString eightBitText(std::string const& name) { return QString::fromLatin1(name.data(), int(name.size())); }

}  // namespace

OxNetworkDlg::OxNetworkDlg(OxViewSimulation* viewSimulation, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui_oxNetworkDlg),
      m_viewSimulation(viewSimulation),
      m_modeGroup(new QButtonGroup(this)),
      m_protocolGroup(new QButtonGroup(this)) {
  m_ui->setupUi(this);
  // The button ids are the enum values themselves, so an id from idClicked can be stored as the
  // choice and cast back in accept.
  m_modeGroup->addButton(m_ui->radioButtonLocal, OxTransportHandle::Local);
  m_modeGroup->addButton(m_ui->radioButtonClient, OxTransportHandle::Client);
  m_modeGroup->addButton(m_ui->radioButtonOCUMaster, OxTransportHandle::Controller);
  m_modeGroup->addButton(m_ui->radioButtonServer, OxTransportHandle::Server);
  m_modeGroup->addButton(m_ui->radioButtonOCUSlave, OxTransportHandle::Responder);
  m_protocolGroup->addButton(m_ui->radioButtonTcp, OxComm::TCP);
  m_protocolGroup->addButton(m_ui->radioButtonUdp, OxComm::UDP);
  m_protocolGroup->addButton(m_ui->radioButtonSkype, OxComm::SKYPE);
  // One validator serves both port fields. setValidator does not take ownership, so the dialog is
  // its parent.
  QIntValidator* const ports = new QIntValidator(1025, 65535, this);
  ports->setLocale(oxDialogNumberLocale());
  m_ui->lineEditTcpPort->setValidator(ports);
  m_ui->lineEditUdpPort->setValidator(ports);
  // Filled before the signals are connected: the clicks in fillFields then only check the buttons,
  // and the choices come straight from the handle.
  if (m_viewSimulation) fillFields();
  connect(m_modeGroup, &QButtonGroup::idClicked, this, &OxNetworkDlg::onNetworkModeChanged);
  connect(m_protocolGroup, &QButtonGroup::idClicked, this, &OxNetworkDlg::onTransportProtocolChanged);
}

// The Ui class is no QObject, so the dialog's parent-child clean-up does not reach it; the widgets
// it points to are the dialog's children.
OxNetworkDlg::~OxNetworkDlg() { delete m_ui; }

void OxNetworkDlg::fillFields() {
  OxTransportHandle const& handle = m_viewSimulation->transportHandle();
  m_modeChoice = handle.networkMode();
  m_protocolChoice = handle.transportProtocol();
  // button() gives null for an id that no button has; the choice then stands without a checked
  // button.
  if (QAbstractButton* button = m_modeGroup->button(m_modeChoice)) button->click();
  if (QAbstractButton* button = m_protocolGroup->button(m_protocolChoice)) button->click();
  // Comes after the protocol button's click, because click() does nothing on a disabled button.
  m_ui->groupBoxTransportProtocol->setEnabled(m_modeChoice != OxTransportHandle::Local);
  // There is no built-in messenger peer: the handle's own values, empty or not.
  QString const skypeUser = eightBitText(handle.skypeUser());
  QString const skypeApp = eightBitText(handle.skypeApp());
  QString const port = QString::fromStdString(OxINT2STRING(handle.serverPort(), 10));
  QString const address =
      handle.serverAddress().empty() ? tr("127.0.0.1") : eightBitText(handle.serverAddress());
  // Only these two roles show the handle's own address and port, and only in the fields of the
  // chosen protocol. Every other role shows the local address and port 7654 as starting values.
  bool const clientRole =
      m_modeChoice == OxTransportHandle::Client || m_modeChoice == OxTransportHandle::Controller;
  if (!clientRole) {
    m_ui->lineEditSkypeUserId->setText(skypeUser);
    m_ui->lineEditServerAddress->setText(tr("127.0.0.1"));
    m_ui->lineEditSkypeApp->setText(skypeApp);
    m_ui->lineEditTcpPort->setText(tr("7654"));
    m_ui->lineEditUdpPort->setText(tr("7654"));
  } else if (m_protocolChoice == OxComm::SKYPE) {
    m_ui->lineEditSkypeUserId->setText(skypeUser);
    m_ui->lineEditSkypeApp->setText(skypeApp);
  } else if (m_protocolChoice == OxComm::TCP) {
    m_ui->lineEditServerAddress->setText(address);
    m_ui->lineEditTcpPort->setText(port);
  } else {
    m_ui->lineEditServerAddress->setText(address);
    m_ui->lineEditUdpPort->setText(port);
  }
}

// Also runs when accept clicks the previous role's button after a failed connect, which brings the
// protocol box back in line with that role.
void OxNetworkDlg::onNetworkModeChanged(int mode) {
  m_modeChoice = mode;
  m_ui->groupBoxTransportProtocol->setEnabled(mode != OxTransportHandle::Local);
}

void OxNetworkDlg::onTransportProtocolChanged(int protocol) { m_protocolChoice = protocol; }

void OxNetworkDlg::warn(QString const& message) {
  QMessageBox::warning(this, QString(), message, QMessageBox::Ok);
}

bool OxNetworkDlg::setupTransportProtocol() {
  OxTransportHandle& handle = m_viewSimulation->transportHandle();
  // Checks do not stop at the first empty field, so a Skype setup with both fields empty gives two
  // warnings before returning false.
  bool ok = true;
  if (m_protocolChoice == OxComm::SKYPE) {
    if (m_ui->lineEditSkypeUserId->text().isEmpty()) {
      warn(tr("Skype User ID is empty."));
      ok = false;
    }
    if (m_ui->lineEditSkypeApp->text().isEmpty()) {
      warn(tr("Skype Application is empty."));
      ok = false;
    }
    // toLatin1 is the reverse of eightBitText: a byte 0xE9 is shown as one character and comes
    // back as 0xE9.
    handle.setSkypeUser(m_ui->lineEditSkypeUserId->text().toLatin1().toStdString());
    handle.setSkypeApp(m_ui->lineEditSkypeApp->text().toLatin1().toStdString());
  } else if (m_protocolChoice == OxComm::TCP) {
    if (m_ui->lineEditServerAddress->text().isEmpty()) {
      warn(tr("Host IP is empty."));
      ok = false;
    }
    handle.setServerAddress(m_ui->lineEditServerAddress->text().toLatin1().toStdString());
    handle.setServerPort(static_cast<unsigned short>(m_ui->lineEditTcpPort->text().toInt()));
  } else {
    handle.setServerPort(static_cast<unsigned short>(m_ui->lineEditUdpPort->text().toInt()));
  }
  return ok;
}

bool OxNetworkDlg::connectNow(OxTransportHandle const& handle) {
  // The handle connects on its own thread and hands the link over at a later
  // test; the dialog waits for it, as long as a connect may take. The pause
  // comes off the elapsed time: added to the longest time-out it overflows.
  QElapsedTimer elapsed;
  elapsed.start();
  bool connected = handle.testTransport();
  // With a time-out of 5000 ms the wait goes on while less than 5300 ms have passed. It ends
  // sooner once the handle is connected or no link is pending any more.
  while (!connected && handle.linkPending() &&
         elapsed.elapsed() - theRetryPauseMs < handle.connectTimeout()) {
    // The short sleep keeps the wait from spinning on the processor.
    QThread::msleep(2);
    connected = handle.testTransport();
  }
  return connected;
}

void OxNetworkDlg::sendShownSystem(OxTransportHandle const& handle) {
  // Leaving here also keeps the last line from marking as ready a system that was not.
  if (!m_viewSimulation->systemReady()) return;
  // Not ready while it travels, so that no frame serves it half-sent; a
  // failed send leaves the connection up.
  m_viewSimulation->setSystemReady(false);
  if (!handle.sendSystemToServer())
    Ox::Print::instance().write(4, "OxNetworkDlg::accept() failed to send system to server.\n");
  m_viewSimulation->setSystemReady(true);
}

void OxNetworkDlg::accept() {
  if (!m_viewSimulation) {
    QDialog::accept();
    return;
  }
  OxTransportHandle& handle = m_viewSimulation->transportHandle();
  // Taken before anything is written to the handle, since a failed connect needs the old values.
  int const previousMode = handle.networkMode();
  int const previousProtocol = handle.transportProtocol();
  // A missing field returns with the dialog still open and the handle's role and protocol
  // unchanged. The local role needs no settings and skips the check.
  if (m_modeChoice != OxTransportHandle::Local && !setupTransportProtocol()) return;
  handle.setNetworkMode(OxTransportHandle::NetworkMode(m_modeChoice));
  handle.setTransportProtocol(OxComm::PROTOCOL(m_protocolChoice));
  if (m_modeChoice == OxTransportHandle::Client || m_modeChoice == OxTransportHandle::Controller) {
    if (!connectNow(handle)) {
      warn(tr("Failed to connect to server"));
      // Choice and handle are set directly, as the click has no effect when no button carries the
      // previous id.
      m_modeChoice = previousMode;
      handle.setNetworkMode(OxTransportHandle::NetworkMode(previousMode));
      if (QAbstractButton* button = m_modeGroup->button(previousMode)) button->click();
      m_protocolChoice = previousProtocol;
      handle.setTransportProtocol(OxComm::PROTOCOL(previousProtocol));
      if (QAbstractButton* button = m_protocolGroup->button(previousProtocol)) button->click();
      return;
    }
    sendShownSystem(handle);
  }
  // Going local drops the connection, after the handle has already been given its new role.
  if (m_modeChoice == OxTransportHandle::Local) handle.terminateConnection();
  QDialog::accept();
}
