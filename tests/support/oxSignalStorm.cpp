/*
 * Interrupts the constructing thread with a periodic signal from a helper thread, until stopped or
 * past a time limit. The handler only bumps a counter shared by all instances and never reset.
 */
#include "tests/support/oxSignalStorm.h"

namespace {

std::atomic<int> s_handled{0};

void countSignal(int) { s_handled.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

OxSignalStorm::OxSignalStorm(std::chrono::milliseconds period, std::chrono::milliseconds limit, int signal)
    : m_signal(signal), m_target(pthread_self()) {
  struct sigaction action {};
  action.sa_handler = countSignal;  // no SA_RESTART: interrupted calls fail with EINTR
  sigemptyset(&action.sa_mask);
  sigaction(m_signal, &action, &m_previous);
  // The handler is already installed here, as a signal's default action could end the process.
  m_sender = std::thread(&OxSignalStorm::run, this, period, limit);
}

OxSignalStorm::~OxSignalStorm() {
  // Joining first ensures no signal is sent after the previous action returns.
  stop();
  sigaction(m_signal, &m_previous, nullptr);
}

void OxSignalStorm::stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  // The target thread's own calls (the join among them) take the signals
  // still pending before it goes on.
  if (m_sender.joinable()) m_sender.join();
}

int OxSignalStorm::handled() { return s_handled.load(std::memory_order_relaxed); }

void OxSignalStorm::run(std::chrono::milliseconds period, std::chrono::milliseconds limit) {
  auto const end = std::chrono::steady_clock::now() + limit;
  std::unique_lock<std::mutex> lock(m_mutex);
  // False means a full period passed without a stop. With period 10 ms and limit 25 ms, signals go
  // at about 10 and 20, and the wake near 30 ends the loop.
  while (!m_wake.wait_for(lock, period, [this] { return m_stopping; })) {
    if (std::chrono::steady_clock::now() >= end) {
      m_ranOut = true;
      return;
    }
    pthread_kill(m_target, m_signal);
  }
}
