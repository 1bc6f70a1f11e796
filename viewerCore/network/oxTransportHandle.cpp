/*
 * Keeps one link to a peer and moves XML messages over it without making a frame wait for a
 * connect. A testTransport call takes the link one step on: it collects a running attempt,
 * confirms a live link, or tears down and starts a new attempt through m_connector. The address,
 * port and protocol setters only mark a change, which the next testTransport or setNetworkMode
 * acts on. m_mutex guards m_pTcp and is not recursive, so localDisconnect must be called without
 * holding it.
 */
#include "viewerCore/network/oxTransportHandle.h"

#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cctype>
#include <chrono>
#include <limits>
#include <vector>

#include "filterStream/oxFilters.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxTimeSource.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "transport/messenger/oxSkype.h"
#include "transport/tcp/oxAsioTcp.h"
#include "xml/oxXmlBasicType.h"

namespace {

/// Earliest time of the next connect after a failed one, shared by every
/// handle of the process (ticks of OxTimeSource's clock).
std::atomic<OxTimeSource::Clock::rep> g_nextAttempt{0};

constexpr std::chrono::milliseconds RetryPause{250};

bool beforeNextAttempt() {
  return OxTimeSource::now().time_since_epoch().count() < g_nextAttempt.load(std::memory_order_relaxed);
}

// Gives the peers a server admits besides its own address: "a, b;c" yields a, b and c, and a
// missing setting yields an empty list.
std::vector<std::string> allowedPeersSetting() {
  std::vector<std::string> peers;
  QStringList const listed = QSettings().value("network/allowedPeers").toStringList();
  for (QString const& entry : listed) {
    // A list written as one text ("a, b") arrives as one entry.
    for (QString const& part : entry.split(QRegularExpression("[,;\\s]+"), Qt::SkipEmptyParts))
      peers.push_back(part.toStdString());
  }
  return peers;
}

}  // namespace

OxTransportHandle::OxTransportHandle() = default;

OxTransportHandle::~OxTransportHandle() { terminateConnection(); }

// The flag says that the link no longer fits the settings; a new link clears it. The generation is
// compared with m_attemptGeneration, which tells an attempt started with the current settings from
// one that a later change has overtaken.
void OxTransportHandle::markSettingsChanged() const {
  m_settingsChanged = true;
  ++m_settingsGeneration;
}

void OxTransportHandle::setNetworkMode(NetworkMode mode) const {
  m_isLocal = (mode == Local);
  if (mode != m_networkMode) {
    m_networkMode = mode;
    markSettingsChanged();
    terminateConnection();
  } else if (m_settingsChanged) {
    // Setting the same mode again still drops the link when another setting has changed, so that
    // the next connect uses the new values.
    terminateConnection();
  }
}

void OxTransportHandle::setServerAddress(std::string address) {
  if (address != m_serverAddress) markSettingsChanged();
  m_serverAddress = std::move(address);
}

void OxTransportHandle::setServerPort(unsigned short port) {
  if (port != m_serverPort) markSettingsChanged();
  m_serverPort = port;
}

void OxTransportHandle::setTransportProtocol(OxComm::PROTOCOL protocol) {
  // m_protocol belongs to the last link that came up, m_requestedProtocol is the wanted one;
  // collectAttempt makes them equal on success.
  if (protocol != m_requestedProtocol || protocol != m_protocol) markSettingsChanged();
  m_requestedProtocol = protocol;
}

void OxTransportHandle::terminateConnection() const {
  // Comes before the disconnect, which deletes the transport.
  sendTerminate();
  localDisconnect();
}

// The return value tells whether the attempt has ended; `connected` tells how, and is left alone
// while the attempt runs.
bool OxTransportHandle::collectAttempt(bool& connected) const {
  char const* const name = "testTransport";
  OxTransportConnector::Outcome outcome = OxTransportConnector::NotConnected;
  std::unique_ptr<OxComm::Protocols::Tcp> transport;
  if (!m_connector.collect(outcome, transport)) return false;
  if (outcome == OxTransportConnector::Connected) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pTcp = std::move(transport);
    // testTransport collects only an attempt of the current generation, so clearing the flag loses
    // no newer change.
    m_settingsChanged = false;
    m_protocol = m_requestedProtocol;
    connected = true;
    return true;
  }
  if (outcome != OxTransportConnector::NotConnected)
    Ox::Print::instance().write(4, "%s: connection succeeded, but isConnected failed\n", name);
  // A connect that returned false, or a refused peer, starts the pause; a link that reports itself
  // as not connected adds none.
  failAttempt(outcome == OxTransportConnector::NotConnected);
  connected = false;
  return true;
}

void OxTransportHandle::failAttempt(bool pause) const {
  // With RetryPause at 250 ms, a failure at 1000 ms holds back the next attempt until 1250 ms.
  if (pause)
    g_nextAttempt.store((OxTimeSource::now() + RetryPause).time_since_epoch().count(),
                        std::memory_order_relaxed);
  Ox::Print::instance().write(
      4, "%s: connection failed... deleting tranport and cleaning up for next attempt\n", "testTransport");
  m_attemptFailed = true;
}

// True means a live link, or Local mode with unchanged settings. The call that starts an attempt
// returns false, as do those made while it runs; the call that collects it returns true if it
// connected.
bool OxTransportHandle::testTransport() const {
  char const* const name = "testTransport";
  m_attemptFailed = false;
  if (m_connector.busy() && m_attemptGeneration == m_settingsGeneration) {
    bool connected = false;
    return collectAttempt(connected) && connected;
  }
  if (m_protocol == m_requestedProtocol && !m_settingsChanged) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_networkMode == Local) return true;
    if (m_pTcp && m_pTcp->isConnected()) return true;
  }
  // Also cancels an attempt overtaken by a settings change. It has to come before the lock below,
  // since localDisconnect takes m_mutex itself.
  if (m_networkMode != Local) terminateConnection();

  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_isLocal) return false;
  // The pause after a failed connect is waited out by the caller's next
  // frames, not here.
  if (beforeNextAttempt()) return false;

  std::string filterSpec;
  OxTransportConnector::Admission admission;
  if (m_requestedProtocol == OxComm::TCP) {
    bool const server = m_networkMode == Server || m_networkMode == Responder;
    Ox::Print::instance().write(0, "%s: creating new asio tcp transport with host=%s port=%d\n", name,
                                m_serverAddress.c_str(), int(m_serverPort));
    auto* tcp = new OxComm::Transports::AsioTcp(m_serverAddress, m_serverPort, server);
    if (server) {
      tcp->setBindAddress(m_serverAddress);
      // The check runs on the connector thread: it gets copies of what it
      // reads, since the settings may change meanwhile.
      std::vector<std::string> allowed = allowedPeersSetting();
      allowed.push_back(m_serverAddress);
      admission = [allowed](OxComm::Protocols::Tcp& transport) {
        // The cast holds because this check is installed only for an AsioTcp. Addresses are
        // compared as text, so an entry must be spelled just as peerAddress returns it.
        std::string const peer = static_cast<OxComm::Transports::AsioTcp&>(transport).peerAddress();
        for (std::string const& address : allowed)
          if (address == peer) return true;
        Ox::Print::instance().write(4, "%s: refused a peer from %s (not listed in network/allowedPeers)\n",
                                    "testTransport", peer.c_str());
        return false;
      };
    }
    m_pTcp.reset(tcp);
  } else if (m_requestedProtocol == OxComm::SKYPE) {
    if (m_skypeUser.empty()) {
      Ox::Print::instance().write(4, "%s: no messenger user is set\n", name);
      return false;
    }
    filterSpec = "bzip2,base64";
    Ox::Print::instance().write(0, "%s: creating new skype tcp transport with user=%s app=%s\n", name,
                                m_skypeUser.c_str(), m_skypeApp.c_str());
    m_pTcp.reset(new OxComm::Transports::Skype(m_skypeUser, m_skypeApp));
  } else {
    Ox::Print::instance().write(4, "cannot connect via unsupported protocol %d\n", int(m_requestedProtocol));
    return false;
  }

  // Needs m_pTcp, so it comes before the move into the connector. TCP leaves the spec empty, which
  // counts as success with no filters.
  if (!setFilters(filterSpec)) {
    Ox::Print::instance().write(4, "%s: setFilters failed for filerSpec=[%s]\n", name, filterSpec.c_str());
    Ox::Print::instance().write(
        4, "%s: connection failed... deleting tranport and cleaning up for next attempt\n", name);
    m_pTcp.reset();
    return false;
  }
  m_attemptGeneration = m_settingsGeneration;
  // A connector that cannot start counts as a failed connect, so that the
  // next one waits out the pause rather than coming at every frame.
  if (!m_connector.start(std::move(m_pTcp), m_connectTimeout, std::move(admission))) failAttempt(true);
  return false;
}

bool OxTransportHandle::linkPending() const {
  if (m_connector.busy()) return true;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pTcp) return false;
  }
  // Frames that merely wait out the pause count as pending, so they do not use up the allowance in
  // OxViewSimulation::update.
  return !m_isLocal && beforeNextAttempt();
}

// Splits the spec at spaces and punctuation and adds the filters in that order: "bzip2,base64"
// gives two. An unknown name fails before the transport is touched.
bool OxTransportHandle::setFilters(std::string const& spec) const {
  Ox::OxFilters filters;
  bool added = false;
  std::size_t i = 0;
  while (i < spec.size()) {
    auto const separates = [&](std::size_t k) {
      // isspace and ispunct are undefined for most negative values, which a plain char can hold.
      unsigned char const c = static_cast<unsigned char>(spec[k]);
      return std::isspace(c) || std::ispunct(c);
    };
    if (separates(i)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < spec.size() && !separates(end)) ++end;
    std::string const word = spec.substr(i, end - i);
    i = end;
    if (word == "bzip2") {
      filters.addBzip2Compress();
    } else if (word == "gzip") {
      Ox::Print::instance().write(4, "gzip has filter issues... do not use!\n");
      return false;
    } else if (word == "zlib") {
      filters.addZlibCompress();
    } else if (word == "base64") {
      filters.addBase64Encode();
    } else if (word == "raw") {
      filters.addRaw();
    } else {
      Ox::Print::instance().write(4, "Unhandled filter name [%s]\n", word.c_str());
      return false;
    }
    added = true;
  }
  if (!added) return true;
  if (!m_pTcp) {
    Ox::Print::instance().write(4, "Cannot set filters... m_pTcp is NULL\n");
    return false;
  }
  m_pTcp->setWriteFilters(filters);
  // Reading undoes what writing does, so both ends must use the same spec.
  m_pTcp->setReadFilters(filters.invert());
  return true;
}

void OxTransportHandle::localDisconnect() const {
  m_connector.cancel();
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_pTcp) return;
  if (m_pTcp->isConnected()) {
    Ox::Print::instance().write(4, "%s: calling transport disconnect with timeout %d\n", "localDisconnect",
                                int(m_disconnectTimeout));
    m_pTcp->disconnect(m_disconnectTimeout);
  }
  m_pTcp.reset();
}

bool OxTransportHandle::listen(OxBaseViewerMainWidget*) {
  if (m_networkMode != Server && m_networkMode != Responder) return true;
  if (!testTransport()) {
    // The flag is tested because a failed connect starts the pause, which makes linkPending true;
    // without it that failure would pass as waiting.
    if (!m_attemptFailed && linkPending()) return true;
    Ox::Print::instance().write(4, "%s: testTransport() failed\n", "listen");
    return false;
  }
  // The bound keeps a busy peer from holding up the frame; further messages wait for the next
  // call.
  for (int served = 0; served < MaxMessagesPerListen; ++served) {
    int waiting = 0;
    {
      // Locked only for the query: receive and sendXml lock m_mutex themselves, so it must be free
      // again when a message is handled.
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_pTcp && m_pTcp->isConnected()) waiting = m_pTcp->in_avail();
    }
    if (waiting <= 0) break;
    if (!handleClient()) {
      Ox::Print::instance().write(4, "%s: error in handleClient... disconnecting\n", "listen");
      // The transport is gone after this, so the next testTransport starts a new attempt.
      localDisconnect();
      return false;
    }
  }
  return true;
}

// With m_writeTimeout at -1, a Skype transport gets the largest long long and an AsioTcp gets -1;
// 500 reaches both unchanged.
long long OxTransportHandle::writeTimeoutFor(OxComm::Protocols::Tcp& transport) const {
  // The messenger gives up at once on a time-out of 0 or less, and its
  // client accepts a write only later: without a limit it must wait as long
  // as it can. A negative time-out leaves a TCP socket's own one alone.
  if (m_writeTimeout < 0 && dynamic_cast<OxComm::Transports::Skype*>(&transport) != nullptr)
    return std::numeric_limits<long long>::max();
  return m_writeTimeout;
}

// The object becomes text before anything is written, so a failed conversion sends nothing. The
// lock is held until the write returns, which keeps messages from different threads apart.
template <class T>
bool OxTransportHandle::sendXml(T const& object, OxToken const& token) const {
  char const* const name = "sendXml";
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string text;
  if (!object.writeToBuffer(text, token)) {
    Ox::Print::instance().write(5, "%s: conversion to xml failed", name);
    return false;
  }
  if (!m_pTcp || !m_pTcp->isConnected() || !m_pTcp->write(text, writeTimeoutFor(*m_pTcp))) {
    Ox::Print::instance().write(5, "%s: transport->write() failed\n", name);
    return false;
  }
  return true;
}

bool OxTransportHandle::receive(std::string& message) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pTcp && m_pTcp->isConnected() && m_pTcp->read(message, m_readTimeout);
}

// The body of sendXml is visible only in this source, so other sources can link just the payload
// types listed here; a new type needs its own line.
template bool OxTransportHandle::sendXml(OxXmlBasicType<double> const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(OxXmlBasicType<bool> const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(OxXmlBasicType<std::string> const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(Placements const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(OxSystemSimulation const&, OxToken const&) const;
// The payloads of an outside controller's commands.
template bool OxTransportHandle::sendXml(OxViewerCommandReader::Rows const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(OxViewerCommandReader::GuideFrameRows const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(EndEffectorSets const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(DesiredForces const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(PropagationResults const&, OxToken const&) const;
template bool OxTransportHandle::sendXml(OxManipulatorSystemState const&, OxToken const&) const;
