/*
 * Carries framed messages over a TCP stream: an eight-byte header with the payload length and a
 * flag, then the payload. The object owns one descriptor together with a role; connect and accept
 * produce clients, listen a listener, and close resets both. The sending and receiving methods
 * work on clients only. A receive fixes one deadline at its start and passes it through header and
 * payload. Whenever a frame breaks off midway the socket is closed, since nothing in the stream
 * marks where the next header begins; a time-out before the first byte leaves it open.
 */
#include "socket/oxTcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>

#include "foundCore/oxPrint.h"

static_assert(sizeof(int) == 4, "the message header holds 32-bit words");

namespace {

// Shifts put the lowest byte first whatever the byte order of the host: 258 becomes 2, 1, 0, 0,
// and -1 becomes four bytes of 255.
void encodeWord(int value, unsigned char* out) {
  auto const bits = static_cast<std::uint32_t>(value);
  out[0] = static_cast<unsigned char>(bits);
  out[1] = static_cast<unsigned char>(bits >> 8);
  out[2] = static_cast<unsigned char>(bits >> 16);
  out[3] = static_cast<unsigned char>(bits >> 24);
}

int decodeWord(unsigned char const* in) {
  std::uint32_t const bits = std::uint32_t(in[0]) | (std::uint32_t(in[1]) << 8) |
                             (std::uint32_t(in[2]) << 16) | (std::uint32_t(in[3]) << 24);
  int value;
  // Copying the bits restores negative values without an out-of-range conversion: four bytes of
  // 255 give -1, which receiveHeader refuses as a length.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool setTimeout(int fd, int option, int milliseconds) {
  timeval tv;
  // timeval wants whole seconds and a remainder in microseconds: 2500 gives 2 and 500000. Zero in
  // both turns the kernel's time-out off.
  tv.tv_sec = milliseconds / 1000;
  tv.tv_usec = (milliseconds % 1000) * 1000;
  return setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

bool setNonBlocking(int fd, bool nonBlocking) {
  int const flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  int const wanted = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return wanted == flags || fcntl(fd, F_SETFL, wanted) == 0;
}

/// Milliseconds from now until `deadline`, rounded up so that a wait does
/// not end before it; 0 once it has passed, so that a last look at the
/// socket still finds what has arrived.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  auto const left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  // poll takes an int, so a longer wait is capped instead of wrapping to a negative number, which
  // poll would read as no limit.
  return left <= 0 ? 0 : left < INT_MAX ? static_cast<int>(left) : INT_MAX;
}

/// Waits until `deadline` (none when `bounded` is false) for a connect in
/// progress on `fd`, through signals, and tells whether it succeeded.
bool waitForConnection(int fd, bool bounded, std::chrono::steady_clock::time_point deadline) {
  pollfd p{fd, POLLOUT, 0};
  int ready;
  for (;;) {
    // The time left is worked out again on each pass, so repeated signals do not lengthen the
    // wait.
    ready = ::poll(&p, 1, bounded ? millisecondsUntil(deadline) : -1);
    if (ready >= 0 || errno != EINTR) break;
  }
  int error = 0;
  socklen_t length = sizeof error;
  // A failed handshake makes the socket writable too, so readiness alone proves nothing; SO_ERROR
  // holds the actual outcome. A wait that ran out has ready at 0 and counts as failure.
  return ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

/// Whether `fd` is bound to the IPv4 address `address` (network order).
bool boundIPv4(int fd, in_addr_t address) {
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  return getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0 && bound.sin_family == AF_INET &&
         bound.sin_addr.s_addr == address;
}

/// The numeric text of the address at `address` (from getsockname or
/// getpeername); empty when it is neither IPv4 nor IPv6.
std::string numericAddress(sockaddr_storage const& address) {
  char text[INET6_ADDRSTRLEN] = {};
  void const* bytes = nullptr;
  if (address.ss_family == AF_INET)
    bytes = &reinterpret_cast<sockaddr_in const*>(&address)->sin_addr;
  else if (address.ss_family == AF_INET6)
    bytes = &reinterpret_cast<sockaddr_in6 const*>(&address)->sin6_addr;
  if (bytes == nullptr || inet_ntop(address.ss_family, bytes, text, sizeof text) == nullptr)
    return std::string();
  return text;
}

}  // namespace

OxTcpSocket::OxTcpSocket() = default;

OxTcpSocket::OxTcpSocket(std::string const& host, unsigned short port, bool& ok) { ok = connect(host, port); }

// Takes over an already connected descriptor, which the destructor will close.
OxTcpSocket::OxTcpSocket(int connectedFd) : m_fd(connectedFd), m_role(Role::Client) {}

OxTcpSocket::~OxTcpSocket() { close(); }

// Const so that the const transfer methods can drop a broken connection. Resetting the descriptor
// keeps a second call from closing a number the system may have given to something else meanwhile.
void OxTcpSocket::close() const {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_role = Role::None;
}

bool OxTcpSocket::applyOptions() const {
  // Both options are attempted even when the first one fails.
  bool ok = setTimeout(m_fd, SO_RCVTIMEO, m_receiveTimeoutMs);
  ok = setTimeout(m_fd, SO_SNDTIMEO, m_sendTimeoutMs) && ok;
  return ok;
}

bool OxTcpSocket::connect(std::string const& host, unsigned short port) {
  // Whatever was open goes first, so a failed connect leaves the object without a socket, not with
  // its former one.
  close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string const service = std::to_string(port);
  int const rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (rc != 0) {
    Ox::Print::instance().write(5, "OxTcpSocket connect(): cannot resolve %s: %s\n", host.c_str(),
                                gai_strerror(rc));
    return false;
  }
  // Addresses are tried in the resolver's order until one connects; a success leaves m_fd set,
  // which ends the loop.
  for (addrinfo* a = found; a != nullptr && m_fd < 0; a = a->ai_next) {
    int const fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    m_fd = fd;
    // Set before connecting because the send time-out also limits a blocking connect.
    applyOptions();
    if (!m_blocking) setNonBlocking(fd, true);
    // Counted from here: a blocking connect spends the send time-out in the
    // kernel before it reports the handshake as still in progress.
    int const waitMs = m_sendTimeoutMs > 0 ? m_sendTimeoutMs : (m_blocking ? -1 : NonBlockingConnectWaitMs);
    // Each address gets a deadline of its own, so two silent addresses at 2000 ms can take about
    // four seconds. For -1 the value is already past, but waitForConnection does not read it then.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    bool connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (!connected && (errno == EINPROGRESS || errno == EINTR)) {
      // Non-blocking, or a signal cut a blocking connect short: the handshake
      // goes on in the kernel, so wait for its outcome. Non-blocking waits a
      // bounded time only; blocking waits as long as connect itself would.
      connected = waitForConnection(fd, waitMs >= 0, deadline);
    }
    if (!connected) {
      ::close(fd);
      m_fd = -1;
    } else if (!m_blocking) {
      // Back to blocking for the transfers: without a receive time-out, receiveAll relies on recv
      // to wait and would otherwise report TimedOut at once.
      setNonBlocking(fd, false);
    }
  }
  freeaddrinfo(found);
  if (m_fd < 0) return false;
  int one = 1;
  // Header and payload go out in separate sends; without this option a small payload could be held
  // back until the peer acknowledges the header.
  setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  m_role = Role::Client;
  return true;
}

bool OxTcpSocket::listen(unsigned short port, int backlog, std::string const& address) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(port);
  // Checked before anything is closed, so a malformed address leaves the present connection or
  // listener as it was.
  if (!address.empty() && inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
    Ox::Print::instance().write(5, "OxTcpSocket listen(): not an IPv4 address: %s\n", address.c_str());
    return false;
  }
  // Kept only when it listens where it is asked to: the same port (any, for
  // 0) on the same address.
  if (m_role == Role::Listener && (port == 0 || port == localPort()) &&
      boundIPv4(m_fd, local.sin_addr.s_addr))
    return true;
  // The old socket must go before the bind, since it may hold the very port that is wanted.
  close();
  int const fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    Ox::Print::instance().write(5, "OxTcpSocket listen(): %s\n", std::strerror(errno));
    return false;
  }
  int one = 1;
  // Lets the port be bound again while connections of an earlier listener still linger in
  // TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // The second call runs only after a successful bind, and a backlog of zero or less is raised to
  // 1. The message reads errno before the descriptor is closed, which could overwrite it.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::listen(fd, backlog > 0 ? backlog : 1) != 0) {
    Ox::Print::instance().write(5, "OxTcpSocket listen(): port %u: %s\n", unsigned(port),
                                std::strerror(errno));
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_role = Role::Listener;
  return true;
}

// The caller owns the returned socket. Null means that this is no listener, that no connection was
// pending when not waiting, or that a system call failed.
OxTcpSocket* OxTcpSocket::accept(bool wait) {
  if (m_role != Role::Listener) return nullptr;
  pollfd p{m_fd, POLLIN, 0};
  int ready;
  do ready = ::poll(&p, 1, wait ? -1 : 0);
  while (ready < 0 && errno == EINTR);
  if (ready != 1) return nullptr;
  int const fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return nullptr;
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  auto* client = new OxTcpSocket(fd);
  // The limits are copied before applyOptions, which hands the client's own values to the kernel.
  client->m_receiveTimeoutMs = m_receiveTimeoutMs;
  client->m_sendTimeoutMs = m_sendTimeoutMs;
  client->m_maxMessageLength = m_maxMessageLength;
  client->applyOptions();
  return client;
}

bool OxTcpSocket::setBlocking(bool blocking) {
  m_blocking = blocking;
  // Framed transfers poll themselves, so only connect and accept see the mode;
  // an open connection stays blocking.
  return true;
}

// Zero means no limit. The value is kept even without an open socket and takes effect at the next
// connect; receiveAll also reads it to decide whether to poll.
bool OxTcpSocket::setReceiveTimeout(int milliseconds) {
  if (milliseconds < 0) return false;
  m_receiveTimeoutMs = milliseconds;
  return m_fd < 0 || setTimeout(m_fd, SO_RCVTIMEO, milliseconds);
}

bool OxTcpSocket::setSendTimeout(int milliseconds) {
  if (milliseconds < 0) return false;
  m_sendTimeoutMs = milliseconds;
  return m_fd < 0 || setTimeout(m_fd, SO_SNDTIMEO, milliseconds);
}

// A limit of 0, which negative values become, lets only messages without payload through.
void OxTcpSocket::setMaxMessageLength(int bytes) { m_maxMessageLength = bytes < 0 ? 0 : bytes; }

int OxTcpSocket::maxMessageLength() const { return m_maxMessageLength; }

int OxTcpSocket::bytesWaiting() const {
  int count = 0;
  // A listener, a closed socket and a failed query all give 0, just like an idle connection;
  // bytesWaitingOrClosed tells a lost connection apart. The count is of raw bytes, headers
  // included.
  if (m_role != Role::Client || ioctl(m_fd, FIONREAD, &count) != 0) return 0;
  return count;
}

bool OxTcpSocket::sendAll(char const* data, std::size_t length) const {
  // The kernel's send time-out starts again with every call, so a signal
  // that cuts a wait short would restart it: with a time-out, sends do not
  // block and the wait for room is timed here, from when it began.
  bool const timed = m_sendTimeoutMs > 0;
  bool waiting = false;
  std::chrono::steady_clock::time_point deadline;
  while (length > 0) {
    // MSG_NOSIGNAL turns a send to a vanished peer into an error return; otherwise SIGPIPE would
    // by default end the process.
    ssize_t const sent = ::send(m_fd, data, length, MSG_NOSIGNAL | (timed ? MSG_DONTWAIT : 0));
    if (sent > 0) {
      data += sent;
      length -= std::size_t(sent);
      // Progress ends the wait, so the time-out limits each stall and not the whole message: at
      // 1000 ms, a peer that makes room every 900 ms never trips it.
      waiting = false;
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (!timed || sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    if (!waiting) {
      deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_sendTimeoutMs);
      waiting = true;
    }
    int ready;
    do {
      pollfd p{m_fd, POLLOUT, 0};
      ready = ::poll(&p, 1, millisecondsUntil(deadline));
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return false;
    if (ready == 0) {
      // poll does not set errno when time runs out, and sendMessage prints errno as the reason.
      errno = EAGAIN;
      return false;
    }
  }
  return true;
}

// The result tells the caller where the stream stands. With 8 bytes wanted, a time-out after none
// is TimedOut and after 3 is Partial; an end of stream is likewise Closed or Partial. A hard error
// counts as Partial even with nothing read, so that receiveHeader closes the socket. A length of 0
// gives All without touching the socket.
OxTcpSocket::Received OxTcpSocket::receiveAll(char* data, std::size_t length,
                                              std::chrono::steady_clock::time_point deadline,
                                              std::size_t* received) const {
  std::size_t done = 0;
  Received result = Received::All;
  while (done < length) {
    // The deadline counts only with a time-out set; without one, recv itself waits.
    if (m_receiveTimeoutMs > 0) {
      pollfd p{m_fd, POLLIN, 0};
      int const ready = ::poll(&p, 1, millisecondsUntil(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) {
        result = done > 0 ? Received::Partial : Received::TimedOut;
        break;
      }
    }
    ssize_t const got = ::recv(m_fd, data + done, length - done, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got > 0) {
      done += std::size_t(got);
      continue;
    }
    if (done > 0)
      result = Received::Partial;
    else if (got == 0)
      result = Received::Closed;
    else
      result = (errno == EAGAIN || errno == EWOULDBLOCK) ? Received::TimedOut : Received::Partial;
    break;
  }
  if (received != nullptr) *received = done;
  return result;
}

// Returns the payload length on success, -1 when the message was refused or its header failed, and
// 0 when the payload failed after the header. An empty message also returns 0, but leaves the
// socket open.
int OxTcpSocket::sendMessage(int const header[2], char const* payload) const {
  if (m_role != Role::Client) {
    Ox::Print::instance().write(5, "OxTcpSocket sendMessage(): not connected\n");
    return -1;
  }
  int const length = header[0];
  if (length < 0 || (length > 0 && payload == nullptr)) {
    Ox::Print::instance().write(5, "OxTcpSocket sendMessage(): invalid payload length %d\n", length);
    return -1;
  }
  unsigned char wire[8];
  encodeWord(header[0], wire);
  encodeWord(header[1], wire + 4);
  // Some header bytes may have left before the failure, so the connection cannot be used for
  // another message.
  if (!sendAll(reinterpret_cast<char const*>(wire), sizeof wire)) {
    Ox::Print::instance().write(5, "OxTcpSocket sendMessage(): %s\n", std::strerror(errno));
    close();
    return -1;
  }
  if (length > 0 && !sendAll(payload, std::size_t(length))) {
    // The peer cannot find the next header after a partial payload.
    Ox::Print::instance().write(5, "OxTcpSocket sendMessage(): %s\n", std::strerror(errno));
    close();
    return 0;
  }
  return length;
}

int OxTcpSocket::receiveHeader(int header[2], std::chrono::steady_clock::time_point deadline) const {
  // Cleared on every receive, so that lastCutShort speaks of the latest one only.
  m_cutAnnounced = 0;
  m_cutReceived = 0;
  header[0] = 0;
  header[1] = 0;
  if (m_role != Role::Client) {
    Ox::Print::instance().write(5, "OxTcpSocket receiveMessage(): not connected\n");
    return -1;
  }
  unsigned char wire[8];
  switch (receiveAll(reinterpret_cast<char*>(wire), sizeof wire, deadline)) {
    case Received::All:
      break;
    case Received::TimedOut:
      // Nothing of the next message has arrived: the framing is intact.
      Ox::Print::instance().write(5, "OxTcpSocket receiveMessage(): timed out\n");
      return -1;
    case Received::Closed:
      Ox::Print::instance().write(5, "OxTcpSocket receiveMessage(): connection closed by peer\n");
      close();
      return -1;
    case Received::Partial:
      Ox::Print::instance().write(5, "OxTcpSocket receiveMessage(): incomplete header\n");
      close();
      return -1;
  }
  int const length = decodeWord(wire);
  int const flag = decodeWord(wire + 4);
  // Tested before any buffer is sized by it. The refused payload stays unread in the stream and
  // would be taken for the next header, hence the close.
  if (length < 0 || length > m_maxMessageLength) {
    Ox::Print::instance().write(5, "OxTcpSocket receiveMessage(): refused payload length %d (limit %d)\n",
                                length, m_maxMessageLength);
    close();
    return -1;
  }
  header[0] = length;
  header[1] = flag;
  return length;
}

bool OxTcpSocket::receivePayload(int header[2], char* buffer,
                                 std::chrono::steady_clock::time_point deadline) const {
  std::size_t received = 0;
  if (receiveAll(buffer, std::size_t(header[0]), deadline, &received) == Received::All) return true;
  return cutShort(header, received);
}

bool OxTcpSocket::receivePayload(int header[2], std::string& payload,
                                 std::chrono::steady_clock::time_point deadline) const {
  // The string grows with the bytes that came, so that a header alone cannot
  // make the receiver hold the length it announces.
  std::size_t const length = std::size_t(header[0]);
  std::size_t done = 0;
  while (done < length) {
    // At least doubles what has arrived, within the announced length: after 100000 of 1000000
    // bytes the next size is 200000 or more. Capacity the string already has is used at once, as
    // it costs no new memory. The last round ends exactly at the length.
    std::size_t const room = std::min(length, std::max({2 * done, FirstPayloadRoom, payload.capacity()}));
    payload.resize(room);
    std::size_t received = 0;
    Received const result = receiveAll(&payload[done], room - done, deadline, &received);
    done += received;
    // TimedOut and Closed describe the current stretch only; the header has been consumed, so each
    // of them means a broken frame here.
    if (result != Received::All) return cutShort(header, done);
  }
  return true;
}

bool OxTcpSocket::cutShort(int header[2], std::size_t received) const {
  Ox::Print::instance().write(5, "OxTcpSocket receiveMessage(): payload of %d bytes cut short\n", header[0]);
  // The announced length is saved before header[0] is zeroed. The received count is below it and
  // therefore fits an int.
  m_cutAnnounced = header[0];
  m_cutReceived = static_cast<int>(received);
  header[0] = 0;
  close();
  return false;
}

std::chrono::steady_clock::time_point OxTcpSocket::receiveDeadline() const {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(m_receiveTimeoutMs);
}

// A positive result hands over an array that the caller must release with delete[]; otherwise
// payload is null. Both parts share the deadline: at 1000 ms, a header complete after 700 leaves
// 300 for the payload.
int OxTcpSocket::receiveMessage(int header[2], char*& payload) const {
  payload = nullptr;
  auto const deadline = receiveDeadline();
  int const length = receiveHeader(header, deadline);
  if (length <= 0) return length;
  char* buffer = new char[std::size_t(length)];
  if (!receivePayload(header, buffer, deadline)) {
    delete[] buffer;
    return -1;
  }
  payload = buffer;
  return length;
}

// The string is not emptied first, so a caller that passes the same one again lets its capacity be
// reused. It ends empty on failure and for an empty message.
int OxTcpSocket::receiveMessage(int header[2], std::string& payload) const {
  auto const deadline = receiveDeadline();
  int const length = receiveHeader(header, deadline);
  if (length <= 0) {
    payload.clear();
    return length;
  }
  if (!receivePayload(header, payload, deadline)) {
    payload.clear();
    return -1;
  }
  return length;
}

// The counts outlive the close: a payload of 500 bytes that broke off after 120 gives true, 500
// and 120.
bool OxTcpSocket::lastCutShort(int& announced, int& received) const {
  announced = m_cutAnnounced;
  received = m_cutReceived;
  return m_cutAnnounced > 0;
}

int OxTcpSocket::bytesWaitingOrClosed() const {
  if (m_role != Role::Client) return 0;
  char byte;
  // Peeking leaves the byte in the queue, so the next header stays whole. Queued data is reported
  // first, even if the peer has already closed; an end of stream or a hard error gives -1, without
  // closing the socket here.
  ssize_t const got = ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (got > 0) return bytesWaiting();
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  return -1;
}

// Tells the role only: a peer that has gone shows once a transfer fails and closes the socket.
bool OxTcpSocket::isConnected() const { return m_role == Role::Client; }

bool OxTcpSocket::isListening() const { return m_role == Role::Listener; }

// After listening on port 0 this gives the port the system chose. 0 stands for no socket or a
// failed query.
unsigned short OxTcpSocket::localPort() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (m_fd < 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  return 0;
}

std::string OxTcpSocket::localAddress() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (m_fd < 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return std::string();
  return numericAddress(address);
}

std::string OxTcpSocket::peerAddress() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (m_role != Role::Client || getpeername(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return std::string();
  return numericAddress(address);
}
