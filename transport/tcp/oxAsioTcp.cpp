#include "transport/tcp/oxAsioTcp.h"

#include <chrono>
#include <climits>
#include <new>

#include "foundCore/oxDeadline.h"
#include "foundCore/oxPrint.h"
#include "socket/oxTcpSocket.h"

namespace OxComm {
namespace Transports {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

AsioTcp::AsioTcp(std::string const& host, unsigned int port, bool beServer)
    : Tcp(host, port),
      m_connected(false),
      m_beServer(beServer),
      m_maxMessageLength(OxTcpSocket::DefaultMaxMessageLength) {
  Ox::Print::instance().write(0, "%s: have host=%s port=%d beServer=%s\n", "AsioTcp", host.c_str(),
                              static_cast<int>(port), beServer ? "true" : "false");
}

AsioTcp::~AsioTcp() { disconnect(0); }

bool AsioTcp::connect(long long timeoutMs) {
  if (isConnected()) return true;
  std::lock_guard<std::mutex> serial(m_connectMutex);
  // A connect that ran meanwhile may have made the connection.
  if (isConnected()) return true;
  return m_beServer ? connectAsServer(timeoutMs) : connectAsClient(timeoutMs);
}

unsigned long long AsioTcp::beginConnect() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_connected = Ox::oxWatchedVar<bool>(false);
  m_socket.reset();
  return m_disconnects;
}

bool AsioTcp::pause(unsigned long long attempt) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_wake.wait_for(lock, std::chrono::milliseconds(PauseMs), [&] { return m_disconnects != attempt; });
  return m_disconnects == attempt;
}

bool AsioTcp::connectAsClient(long long timeoutMs) {
  unsigned long long const attempt = beginConnect();
  std::unique_ptr<OxTcpSocket> socket(new (std::nothrow) OxTcpSocket());
  if (!socket) {
    Ox::Print::instance().write(5, "new failed for OxTcpSocket\n");
    return false;
  }
  unsigned short const port = static_cast<unsigned short>(m_port & 0xffffu);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    socket->setMaxMessageLength(m_maxMessageLength);
  }
  Clock::time_point const deadline = Ox::deadlineAfter(timeoutMs);
  // Non-blocking bounds each attempt, so that a deadline is kept.
  if (timeoutMs > 0) socket->setBlocking(false);
  bool connected = false;
  for (;;) {
    connected = socket->connect(m_host, port);
    if (connected || !pause(attempt) || Clock::now() >= deadline) break;
  }
  if (timeoutMs > 0) socket->setBlocking(true);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!connected || m_disconnects != attempt) return false;
  m_socket = std::move(socket);
  m_connected = Ox::oxWatchedVar<bool>(true);
  return true;
}

bool AsioTcp::connectAsServer(long long timeoutMs) {
  unsigned long long const attempt = beginConnect();
  std::shared_ptr<OxTcpSocket> listener;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_listenSocket) {
      m_listenSocket.reset(new (std::nothrow) OxTcpSocket());
      if (!m_listenSocket) {
        Ox::Print::instance().write(5, "new failed for OxTcpSocket\n");
        return false;
      }
    }
    m_listenSocket->setMaxMessageLength(m_maxMessageLength);
    unsigned short const port = static_cast<unsigned short>(m_port & 0xffffu);
    // A socket that does not listen would be polled for a client that can
    // never come, without a deadline until a disconnect.
    if (!m_listenSocket->listen(port, 1, m_bindAddress)) {
      Ox::Print::instance().write(5, "AsioTcp::connectAsServer - cannot listen on port %u of %s\n",
                                  unsigned(port),
                                  m_bindAddress.empty() ? "any address" : m_bindAddress.c_str());
      Ox::Print::instance().write(0, "Connect as tcp server FAILED\n");
      return false;
    }
    listener = m_listenSocket;
  }
  bool const hasDeadline = timeoutMs >= 0;
  Clock::time_point const deadline = Ox::deadlineAfter(hasDeadline ? timeoutMs : 0);
  // Accept polls rather than blocks even without a deadline, so that a
  // disconnect from another thread ends the wait within a pause.
  std::unique_ptr<OxTcpSocket> accepted;
  for (;;) {
    accepted.reset(listener->accept(false));
    if (accepted || !pause(attempt) || (hasDeadline && Clock::now() >= deadline)) break;
  }
  bool connected = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (accepted && m_disconnects == attempt) {
      m_socket = std::move(accepted);
      m_connected = Ox::oxWatchedVar<bool>(true);
      connected = true;
    }
  }
  Ox::Print::instance().write(0, "Connect as tcp server %s\n", connected ? "OK" : "FAILED");
  return connected;
}

bool AsioTcp::disconnect(long long) {
  // Lowered first so that waiters learn of it even while a frame holds the
  // lock, and again under the lock in case a connect completed meanwhile.
  m_connected = Ox::oxWatchedVar<bool>(false);
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_disconnects;
  m_connected = Ox::oxWatchedVar<bool>(false);
  m_socket.reset();
  m_listenSocket.reset();
  m_wake.notify_all();
  return true;
}

bool AsioTcp::isConnected() const {
  // A connection is installed before the flag is raised and the flag is
  // lowered before it goes, so the flag alone answers without the lock.
  return m_connected.get();
}

int AsioTcp::in_avail() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_socket) return 0;
  int const waiting = m_socket->bytesWaitingOrClosed();
  if (waiting >= 0) return waiting;
  // Nothing more can come: let the caller see the link down now rather than
  // at its next read.
  m_socket->close();
  m_connected = Ox::oxWatchedVar<bool>(false);
  return 0;
}

bool AsioTcp::rawWrite(int type, int length, char const* payload, long long timeoutMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_connected.get() || !m_socket) return false;
  int const header[2] = {length, type};
  if (timeoutMs >= 0 && !m_socket->setSendTimeout(Ox::milliseconds32(timeoutMs))) {
    Ox::Print::instance().write(5, "%s:setSendTimeout failed for %d ms\n", "rawWrite",
                                Ox::milliseconds32(timeoutMs));
    return false;
  }
  int const sent = m_socket->sendMessage(header, payload);
  // The socket closes a connection whose frame went out in part.
  if (!m_socket->isConnected()) m_connected = Ox::oxWatchedVar<bool>(false);
  return sent == length;
}

bool AsioTcp::rawWrite(int type, std::string const& payload, long long timeoutMs) {
  if (payload.size() > static_cast<std::size_t>(INT_MAX)) {
    Ox::Print::instance().write(5, "%s: a message of %zu bytes does not fit a frame\n", "rawWrite",
                                payload.size());
    return false;
  }
  return rawWrite(type, static_cast<int>(payload.size()), payload.data(), timeoutMs);
}

bool AsioTcp::beginRead(long long timeoutMs) {
  if (!m_connected.get() || !m_socket) return false;
  return timeoutMs < 0 || m_socket->setReceiveTimeout(Ox::milliseconds32(timeoutMs));
}

bool AsioTcp::endRead(int const header[2], int count) {
  // A time-out leaves the connection up; any other failure lost the framing
  // and closed it, and the next header must not be read from mid-payload.
  if (count < 0 && !m_socket->isConnected()) m_connected = Ox::oxWatchedVar<bool>(false);
  int announced = 0, received = 0;
  if (m_socket->lastCutShort(announced, received)) {
    Ox::Print::instance().write(5, "%s: expected %d bytes but got %d\n", "rawRead", announced, received);
    return false;
  }
  if (count < 0) return false;  // the socket said why
  if (count != header[0]) {
    Ox::Print::instance().write(5, "%s: expected %d bytes but got %d\n", "rawRead", header[0], count);
    return false;
  }
  return true;
}

bool AsioTcp::rawRead(int& type, int& length, char*& payload, long long timeoutMs) {
  payload = nullptr;
  length = 0;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!beginRead(timeoutMs)) return false;
  int header[2] = {0, 0};
  length = m_socket->receiveMessage(header, payload);
  type = header[1];
  return endRead(header, length);
}

bool AsioTcp::rawRead(int& type, std::string& payload, long long timeoutMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Received straight into the caller's string, whose room a steady stream
  // of messages reuses.
  bool ok = beginRead(timeoutMs);
  if (ok) {
    int header[2] = {0, 0};
    int const count = m_socket->receiveMessage(header, payload);
    type = header[1];
    ok = endRead(header, count);
  }
  if (!ok) payload.clear();
  return ok;
}

bool AsioTcp::write(std::string const& message, long long timeoutMs) {
  if (m_writeFilters.empty()) return rawWrite(0, message, timeoutMs);
  std::lock_guard<std::mutex> lock(m_writeBufferMutex);
  if (!applyWriteFilters(message, m_writeBuffer)) {
    Ox::Print::instance().write(5, "applyWriteFilters failed\n");
    return false;
  }
  return rawWrite(0, m_writeBuffer, timeoutMs);
}

bool AsioTcp::read(std::string& message, long long timeoutMs) {
  int type = 0;
  if (m_readFilters.empty()) {
    if (rawRead(type, message, timeoutMs)) return true;
    Ox::Print::instance().write(5, "rawRead failed\n");
    return false;
  }
  std::lock_guard<std::mutex> lock(m_readBufferMutex);
  if (!rawRead(type, m_readBuffer, timeoutMs)) {
    Ox::Print::instance().write(5, "rawRead failed\n");
    return false;
  }
  if (!applyReadFilters(m_readBuffer, message)) {
    Ox::Print::instance().write(5, "applyReadFilters failed\n");
    return false;
  }
  return true;
}

void AsioTcp::setBindAddress(std::string const& address) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bindAddress = address;
}

std::string AsioTcp::bindAddress() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bindAddress;
}

std::string AsioTcp::peerAddress() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_socket ? m_socket->peerAddress() : std::string();
}

void AsioTcp::setMaxMessageLength(int bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_maxMessageLength = bytes < 0 ? 0 : bytes;
}

int AsioTcp::maxMessageLength() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_maxMessageLength;
}

}  // namespace Transports
}  // namespace OxComm
