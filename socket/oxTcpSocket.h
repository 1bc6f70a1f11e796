#ifndef OX_SOCKET_OXTCPSOCKET_H
#define OX_SOCKET_OXTCPSOCKET_H

#include <chrono>
#include <cstddef>
#include <string>

/// A TCP socket on POSIX sockets: a client connection, a listening socket, or
/// a connection handed out by `accept`. Messages travel framed: a header of
/// two signed 32-bit words (payload length, flag), each little-endian on the
/// wire, followed by the payload bytes.
///
/// Failures are reported through `Ox::Print` (type 5) and by the return value;
/// nothing throws. A connection that lost its framing (a refused header, a
/// payload cut short by the peer or by a time-out) is closed, so that later
/// sends and receives fail cleanly instead of reading garbage. A socket is
/// used by one thread at a time.
class OxTcpSocket {
public:
  /// Payload lengths above this are refused by `receiveMessage` unless
  /// `setMaxMessageLength` says otherwise (256 MiB).
  static constexpr int DefaultMaxMessageLength = 256 * 1024 * 1024;

  /// An unconnected socket; `connect` or `listen` give it a role.
  OxTcpSocket();
  /// A client connection to `host` (name or address) and `port`; `ok` tells
  /// whether it was made. An unconnected socket stays usable for `connect`.
  OxTcpSocket(std::string const& host, unsigned short port, bool& ok);
  /// Closes the connection or the listening socket.
  virtual ~OxTcpSocket();

  OxTcpSocket(OxTcpSocket const&) = delete;
  OxTcpSocket& operator=(OxTcpSocket const&) = delete;

  /// Connects to `host` and `port`, closing whatever was open before. True
  /// when the connection is up; may be called again after a false. On a
  /// non-blocking socket the attempt waits at most the send time-out (100 ms
  /// when none is set) for the connection to complete; a blocking one with a
  /// send time-out gives up once that has passed too. A signal arriving
  /// meanwhile does not end the attempt: it goes on until it completes,
  /// fails or the send time-out passes.
  bool connect(std::string const& host, unsigned short port);

  /// Listens on `port` (0 picks a free port, see `localPort`) with the given
  /// backlog, on every local address or only on the IPv4 `address` given
  /// ("127.0.0.1" keeps a listener private to the host). Calling it again on
  /// a socket that already listens on that port (any port, for 0) and
  /// address keeps it; another port or address reopens it. A malformed
  /// address is refused before anything is closed.
  bool listen(unsigned short port, int backlog, std::string const& address = std::string());

  /// Takes the next client of a listening socket. `wait` true blocks until a
  /// client comes; false returns null at once when none is waiting. The new
  /// socket is connected and owned by the caller; it starts blocking, with
  /// this socket's time-outs and message cap.
  OxTcpSocket* accept(bool wait);

  /// Switches blocking mode. Non-blocking bounds the wait of `connect`;
  /// connections themselves stay blocking, so framed sends and receives wait
  /// for the whole message, bounded by the time-outs.
  bool setBlocking(bool blocking);

  /// Later receives give up when a message has not arrived whole within
  /// `milliseconds` (0: wait forever). The value is kept for sockets opened
  /// later. False when it is negative or cannot be
  /// set on the open socket.
  bool setReceiveTimeout(int milliseconds);
  /// Later sends give up when no byte could go for `milliseconds` (0: wait
  /// forever); signals arriving meanwhile neither end nor restart the wait.
  bool setSendTimeout(int milliseconds);

  /// Largest payload length `receiveMessage` accepts; lengths above it are
  /// refused before anything is allocated. Values below 0 count as 0.
  void setMaxMessageLength(int bytes);
  int maxMessageLength() const;

  /// Bytes received and waiting to be read without blocking; 0 when closed.
  int bytesWaiting() const;

  /// Sends one message: `header` {length, flag} and `header[0]` bytes from
  /// `payload` (may be null when the length is 0). Returns the number of
  /// payload bytes sent, -1 when the header could not be sent or the length
  /// is negative or the socket is not connected.
  int sendMessage(int const header[2], char const* payload) const;

  /// Receives one message: fills `header` as the sender gave it and hands
  /// over the payload in a buffer made with array `new` (the caller frees it
  /// with array `delete`; null for an empty payload). Returns the number of
  /// payload bytes received. Returns -1, with `payload` null and the header's
  /// length set to 0 (so that no caller mistakes the result for a whole
  /// message), when the socket is not connected, the receive time-out passed
  /// before the message began (the connection stays usable), or the peer
  /// closed, the header came incomplete, its length is negative or above the
  /// cap, or the payload was cut short (the connection is then closed). A
  /// refused length is refused before anything is allocated.
  int receiveMessage(int header[2], char*& payload) const;
  /// `receiveMessage` into `payload`, which takes exactly the payload's bytes
  /// (emptied on failure); a string that has the room already is reused,
  /// so that a steady stream of messages allocates nothing.
  int receiveMessage(int header[2], std::string& payload) const;

  /// Whether the last `receiveMessage` lost a payload cut short; if so,
  /// `announced` is the length its header gave and `received` the bytes that
  /// came before the peer closed or the time-out passed. Both are 0 otherwise.
  bool lastCutShort(int& announced, int& received) const;

  /// True when the peer of a connection has closed it (or it broke) and no
  /// byte waits to be read; does not block.
  bool peerClosed() const { return bytesWaitingOrClosed() < 0; }
  /// `bytesWaiting`, or -1 when `peerClosed`; one system call when nothing
  /// waits, for callers that poll an idle connection often.
  int bytesWaitingOrClosed() const;

  /// True while a client or accepted connection is open.
  bool isConnected() const;
  /// True while the socket listens.
  bool isListening() const;
  /// The local port of an open socket (the one chosen by `listen(0, ...)`),
  /// 0 when closed.
  unsigned short localPort() const;
  /// The numeric local address of an open socket ("127.0.0.1"; "0.0.0.0"
  /// for a listener on every address); empty when closed.
  std::string localAddress() const;
  /// The numeric address of the other end of a connection ("127.0.0.1",
  /// "::1"), so that a server can tell who connected; empty when closed.
  std::string peerAddress() const;

  /// Closes whatever is open; the settings stay.
  void close() const;

private:
  enum class Role { None, Client, Listener };
  enum class Received { All, Closed, TimedOut, Partial };
  static constexpr int NonBlockingConnectWaitMs = 100;
  static constexpr std::size_t FirstPayloadRoom = std::size_t(64) << 10;

  explicit OxTcpSocket(int connectedFd);
  bool applyOptions() const;
  bool sendAll(char const* data, std::size_t length) const;
  /// Closed and TimedOut: before the first byte; Partial: after some bytes,
  /// or an error. With a receive time-out, nothing is waited for past
  /// `deadline`, so a peer that sends a byte now and then cannot stretch a
  /// message beyond the time-out.
  /// Receives and checks a header; its length, or -1 (the header's length
  /// then 0).
  int receiveHeader(int header[2], std::chrono::steady_clock::time_point deadline) const;
  /// Receives `header[0]` bytes into `buffer`; false, with the cut noted and
  /// the connection closed, when they do not all come.
  bool receivePayload(int header[2], char* buffer, std::chrono::steady_clock::time_point deadline) const;
  /// The same into `payload`, which takes room as the bytes come (at least
  /// FirstPayloadRoom, doubling) and holds exactly them when all came.
  bool receivePayload(int header[2], std::string& payload,
                      std::chrono::steady_clock::time_point deadline) const;
  /// Notes a payload cut short after `received` bytes and closes; false.
  bool cutShort(int header[2], std::size_t received) const;
  std::chrono::steady_clock::time_point receiveDeadline() const;
  Received receiveAll(char* data, std::size_t length, std::chrono::steady_clock::time_point deadline,
                      std::size_t* done = nullptr) const;

  mutable int m_fd = -1;
  mutable Role m_role = Role::None;
  bool m_blocking = true;
  int m_receiveTimeoutMs = 0;
  int m_sendTimeoutMs = 0;
  int m_maxMessageLength = DefaultMaxMessageLength;
  mutable int m_cutAnnounced = 0;
  mutable int m_cutReceived = 0;
};

#endif
