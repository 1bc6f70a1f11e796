#ifndef OX_TRANSPORT_MESSENGER_OXSKYPEIMPLBASE_H
#define OX_TRANSPORT_MESSENGER_OXSKYPEIMPLBASE_H

#include <atomic>
#include <boost/function.hpp>
#include <boost/signals2/signal.hpp>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "foundCore/oxDeque.h"
#include "transport/protocols/oxWatchedVar.h"

namespace OxComm {
namespace Transports {

/// A session with the messenger desktop client running on the same display:
/// it attaches to the client, registers an application name and agrees the
/// protocol (the start handshake), sends command lines and hands every line
/// the client sends to one callback, on its own event thread. A session
/// stopped by `deinit` can be initialised again. Time-outs are in
/// milliseconds.
class SkypeImplBase {
public:
  virtual ~SkypeImplBase();

  /// Attaches and runs the handshake under `name`, each step waiting at most
  /// `timeout`; then `callback` receives every complete line. False when any
  /// step failed (the callback is then not connected). The event thread and
  /// callback of an earlier init are stopped first, as `deinit` stops them.
  virtual bool init(std::string const& name, long long timeout,
                    boost::function<void(std::string const&)> callback);
  /// Stops the event thread and detaches; false when detaching failed.
  virtual bool deinit(long long timeout);
  /// Sends one command line; false when it is empty, the session is not
  /// attached or stopped, or the display refused it.
  virtual bool sendToSkype(std::string const& command) = 0;
  /// Pings the client after a long silence; called by the event thread when a
  /// pass found nothing. It does not wait for the answer.
  virtual void keepAlive();
  /// Keeps a non-empty handshake reply for `findResponse`.
  virtual void storeResponse(std::string const& line);
  virtual bool Attach() = 0;
  virtual bool Detach() = 0;
  virtual bool initializeSkype();
  virtual bool startEventLoop();
  virtual void updateSendTime();
  /// Takes apart what arrived within about a millisecond; false when nothing did.
  virtual bool ProcessEvents() = 0;
  virtual void eventLoop();
  /// Whether the whole line `expected` arrives within `timeout`.
  virtual bool findResponse(long long timeout, std::string const& expected) = 0;

protected:
  SkypeImplBase();

  /// Delivers one complete received line to the connected callbacks.
  void emitLine(std::string const& line);

  using Clock = std::chrono::steady_clock;

  Ox::oxWatchedVar<bool> m_attached{false};
  std::mutex m_callbackMutex;
  boost::signals2::signal<void(std::string const&)> m_signal;
  Ox::OxDeque m_responses;
  std::atomic<bool> m_stop{false};
  std::thread* m_thread = nullptr;
  std::string m_name = "NONE";
  long long m_timeout = 15000;
  long long m_deinitTimeout = 5000;
  std::atomic<Clock::rep> m_lastSendTime;
  Ox::oxWatchedVar<bool> m_sending{false};
  Ox::oxWatchedVar<bool> m_receiving{false};
  /// Silence after which `keepAlive` pings, in microseconds.
  long long m_keepAliveInterval = 180000000LL;
};

}  // namespace Transports
}  // namespace OxComm

#endif
