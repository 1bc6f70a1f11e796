#ifndef OX_SIMULATIONSTUDY_CALLBACK_OXSTATECALLBACK_H
#define OX_SIMULATIONSTUDY_CALLBACK_OXSTATECALLBACK_H

#include "simulationStudy/callback/oxIndexManipSysState.h"

#include <atomic>
#include <boost/function.hpp>
#include <boost/signals2/signal.hpp>
#include <mutex>

/// Hands published states to subscribed functions, in the order of
/// subscription. Subscriptions may come from any thread; each publisher
/// guards its signal with its own (non-recursive) lock, held while the
/// subscribers run on the publishing thread, so a subscriber must not call
/// back into the same publisher. Identifiers come from one process-wide
/// counter and are never reused. Not copyable: a copied study starts with a
/// publisher of its own.
class OxStateCallback {
public:
  using Subscriber = boost::function<void(OxIndexManipulatorsSytemState const&)>;

  OxStateCallback() = default;
  OxStateCallback(OxStateCallback const&) = delete;
  OxStateCallback& operator=(OxStateCallback const&) = delete;
  /// Waits for an operation in progress on another thread to end first.
  virtual ~OxStateCallback();

  /// Connects f under a new identifier, written into id. False when the
  /// connection cannot be made (the identifier and the count are taken).
  bool subscribe(unsigned int& id, Subscriber f);
  /// Disconnects the function of id. The count falls only when something
  /// was connected under id. False when the disconnection fails.
  bool unsubscribe(unsigned int const& id);
  /// Calls every subscriber with state, in the order of subscription, on
  /// the calling thread. False when a subscriber throws: the later ones are
  /// not called for this state and the publisher stays usable.
  bool publish(OxIndexManipulatorsSytemState const& state);
  /// Read without the lock.
  unsigned int numSubscribers() const { return m_numSubscribers.load(); }

private:
  using Signal = boost::signals2::signal<void(OxIndexManipulatorsSytemState const&),
                                         boost::signals2::optional_last_value<void>, int>;

  static std::atomic<unsigned int> s_nextIdentifier;

  std::mutex m_mutex;
  Signal m_signal;
  std::atomic<unsigned int> m_numSubscribers{0};
};

#endif
