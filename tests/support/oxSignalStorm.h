#ifndef OX_TESTS_SUPPORT_OXSIGNALSTORM_H
#define OX_TESTS_SUPPORT_OXSIGNALSTORM_H

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

/// Interrupts the thread that makes it with a signal every `period`, through
/// a handler installed without SA_RESTART, as a user program's timer or
/// child handler would: blocking calls of that thread return EINTR. The
/// signals stop after `limit`, so that a call that never gives up on them
/// ends all the same, and when the storm ends (the old handler comes back).
/// The default limit only bounds such a failure: the work under a storm may
/// take seconds on a loaded machine under the sanitizers.
class OxSignalStorm {
public:
  explicit OxSignalStorm(std::chrono::milliseconds period,
                         std::chrono::milliseconds limit = std::chrono::milliseconds(30000),
                         int signal = SIGUSR1);
  ~OxSignalStorm();

  OxSignalStorm(OxSignalStorm const&) = delete;
  OxSignalStorm& operator=(OxSignalStorm const&) = delete;

  /// Sends no more signals; those sent have been handled when it returns.
  void stop();
  /// Signals handled so far (by any storm of the process).
  static int handled();
  /// Whether the signals stopped because the limit passed.
  bool ranOut() const { return m_ranOut; }

private:
  void run(std::chrono::milliseconds period, std::chrono::milliseconds limit);

  int m_signal;
  pthread_t m_target;
  struct sigaction m_previous {};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::atomic<bool> m_ranOut{false};
  std::thread m_sender;
};

#endif
