#ifndef OX_TRANSPORT_TCP_OXASIOTCP_H
#define OX_TRANSPORT_TCP_OXASIOTCP_H

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "transport/protocols/oxTcp.h"
#include "transport/protocols/oxWatchedVar.h"

class OxTcpSocket;

namespace OxComm {
namespace Transports {

/// Whole messages over one TCP connection, as client (connects to host and
/// port) or as server (listens on the port and takes the first client). Each
/// message is one frame of the socket layer: {length, type} and the payload;
/// `write` sends type 0 and `read` takes any type. The filter lists run over
/// every message when they are set.
///
/// Time-outs are milliseconds. `connect` waits without holding the transport
/// lock, so `disconnect`, `isConnected` and `in_avail` answer at once from
/// another thread, and `disconnect` ends a connect that is still waiting. A
/// read and a write hold the lock for their whole frame, so frames never
/// interleave. A receive time-out keeps the connection; a framing error (a
/// refused length, a payload cut short, a closed peer) or a failed send
/// closes it, and the caller reconnects.
class AsioTcp : public Protocols::Tcp {
public:
  /// Opens nothing; `beServer` picks the role `connect` takes.
  AsioTcp(std::string const& host, unsigned int port, bool beServer);
  /// Disconnects (closing both sockets).
  ~AsioTcp() override;

  AsioTcp(AsioTcp const&) = delete;
  AsioTcp& operator=(AsioTcp const&) = delete;

  /// Received bytes waiting on the connection; 0 when not connected. A
  /// connection whose peer has closed, with nothing left to read, is closed
  /// here, so that `isConnected` turns false without a read.
  int in_avail() override;
  /// One message (after the read filters); false with "rawRead failed" or
  /// "applyReadFilters failed" when none came within `timeoutMs` (negative:
  /// the standing receive time-out, none at first), the framing broke, or the
  /// filters failed or inflated past the filter stream's output cap.
  bool read(std::string& message, long long timeoutMs) override;
  /// Sends `message` (after the write filters) as one frame of type 0; a
  /// negative `timeoutMs` keeps the standing send time-out.
  bool write(std::string const& message, long long timeoutMs) override;

  /// True at once when connected; else connects in the constructor's role.
  bool connect(long long timeoutMs) override;
  /// Closes the connection and the listening socket and ends a waiting
  /// connect; always true. `timeoutMs` is not used.
  bool disconnect(long long timeoutMs) override;
  bool isConnected() const override;

  /// Listens (on the bind address) and takes a client: polls every 100 ms
  /// until `timeoutMs` passes (0: one poll; negative: no deadline). The
  /// listening socket is kept between failed calls, so the port stays open.
  virtual bool connectAsServer(long long timeoutMs);
  /// Tries to connect every 100 ms until `timeoutMs` passes (0 or less: one
  /// attempt).
  virtual bool connectAsClient(long long timeoutMs);

  /// One frame: its type, and its payload in `payload` (emptied on failure).
  virtual bool rawRead(int& type, std::string& payload, long long timeoutMs);
  /// One frame: its type, its length and its payload in a buffer made with
  /// array `new` (null for an empty payload) that the caller frees with array
  /// `delete`, also after a false.
  virtual bool rawRead(int& type, int& length, char*& payload, long long timeoutMs);
  virtual bool rawWrite(int type, std::string const& payload, long long timeoutMs);
  /// Sends `length` bytes of `payload` as a frame of `type`; true when all
  /// went.
  virtual bool rawWrite(int type, int length, char const* payload, long long timeoutMs);

  /// The IPv4 address the server listens on: "127.0.0.1" (this host only)
  /// unless set; "0.0.0.0" listens on every address. Takes effect at the
  /// next server `connect` after a `disconnect`.
  void setBindAddress(std::string const& address);
  std::string bindAddress() const;

  /// The numeric address of the connected peer; empty when not connected.
  std::string peerAddress() const;

  /// Largest payload a read accepts (the socket layer's 256 MiB unless set);
  /// longer frames are refused before anything is allocated. Applies to the
  /// sockets made by later connects.
  void setMaxMessageLength(int bytes);
  int maxMessageLength() const;

private:
  static constexpr long long PauseMs = 100;

  /// Sleeps one pause; false when a `disconnect` came since the connect
  /// numbered `attempt` began.
  bool pause(unsigned long long attempt);
  /// Starts a connect: drops the connection, returns the connect's number.
  unsigned long long beginConnect();
  /// Under `m_mutex`: false when no frame can be read now.
  bool beginRead(long long timeoutMs);
  /// Under `m_mutex`: whether the socket's `count` for a frame with
  /// `header` is a whole frame; reports a cut or mismatched one.
  bool endRead(int const header[2], int count);

  Ox::oxWatchedVar<bool> m_connected;
  /// Guards the sockets and the settings below; held for a whole frame.
  mutable std::mutex m_mutex;
  /// Serialises connects, which wait without `m_mutex`.
  std::mutex m_connectMutex;
  /// Wakes a connect's pause when `disconnect` comes.
  std::condition_variable m_wake;
  std::unique_ptr<OxTcpSocket> m_socket;
  bool m_beServer;
  /// Shared with a server connect that polls it without `m_mutex`.
  std::shared_ptr<OxTcpSocket> m_listenSocket;
  std::string m_bindAddress = "127.0.0.1";
  int m_maxMessageLength;
  unsigned long long m_disconnects = 0;
  /// The filtered message being written and the frame being read before
  /// its filters, each under its own lock; kept between messages so that
  /// their room serves the next one.
  std::mutex m_writeBufferMutex;
  std::string m_writeBuffer;
  std::mutex m_readBufferMutex;
  std::string m_readBuffer;
};

}  // namespace Transports
}  // namespace OxComm

#endif
