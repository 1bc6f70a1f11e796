#ifndef OX_VIEWERCORE_NETWORK_OXTRANSPORTCONNECTOR_H
#define OX_VIEWERCORE_NETWORK_OXTRANSPORTCONNECTOR_H

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace OxComm {
namespace Protocols {
class Tcp;
}
}  // namespace OxComm

/// Connects one transport on a thread of its own, so that a connect (a client
/// reaching its server, a server waiting for its peer) never holds up the
/// thread that asked for it. The asking thread starts an attempt, polls
/// whether it has ended and collects the transport; cancelling disconnects
/// the transport, which ends a waiting connect at once.
class OxTransportConnector {
public:
  /// Decides, on the connector's thread, whether a connected transport may
  /// be kept (a server checks who its peer is); false drops the link.
  using Admission = std::function<bool(OxComm::Protocols::Tcp&)>;

  enum Outcome {
    NotConnected,  ///< connect returned false (or the peer was not admitted)
    NotReported,   ///< connect returned true but the transport says it is not connected
    Connected
  };

  OxTransportConnector() = default;
  /// Cancels a running attempt.
  ~OxTransportConnector();
  OxTransportConnector(OxTransportConnector const&) = delete;
  OxTransportConnector& operator=(OxTransportConnector const&) = delete;

  /// Starts connecting `transport` (owned from now on) within `timeoutMs`.
  /// An attempt that was not collected is cancelled first. False, with a
  /// message and the transport deleted, when no thread could be started.
  bool start(std::unique_ptr<OxComm::Protocols::Tcp> transport, long long timeoutMs, Admission admission);
  /// True from `start` until the attempt is collected or cancelled.
  bool busy() const { return m_thread.joinable(); }
  /// True once a started attempt has ended and can be collected.
  bool finished() const { return busy() && m_finished.load(std::memory_order_acquire); }
  /// Takes the ended attempt: its outcome, and the transport when connected
  /// (null otherwise: a transport that did not connect is deleted). False,
  /// with nothing changed, while the attempt runs or when none was started.
  bool collect(Outcome& outcome, std::unique_ptr<OxComm::Protocols::Tcp>& transport);
  /// Ends a running attempt (its transport disconnected and deleted); returns
  /// within the transport's disconnect, without waiting out its time-out.
  void cancel();

private:
  void run(long long timeoutMs, Admission admission);

  std::unique_ptr<OxComm::Protocols::Tcp> m_transport;
  std::thread m_thread;
  std::atomic<bool> m_finished{false};
  Outcome m_outcome = NotConnected;
};

#endif
