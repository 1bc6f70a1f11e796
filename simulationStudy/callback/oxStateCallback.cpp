/*
 * Wraps a signal whose slots are grouped by subscriber identifier, so one number is enough to
 * disconnect a function. Subscribing, disconnecting and publishing take the same mutex, and
 * exceptions are turned into a false result.
 */
#include "simulationStudy/callback/oxStateCallback.h"

std::atomic<unsigned int> OxStateCallback::s_nextIdentifier{0};

OxStateCallback::~OxStateCallback() {
  // An operation of another thread holding the lock ends before the signal goes.
  std::lock_guard<std::mutex> lock(m_mutex);
}

bool OxStateCallback::subscribe(unsigned int& id, Subscriber f) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Drawn under the lock, so later subscriptions here get higher groups and are called later.
  id = s_nextIdentifier.fetch_add(1);
  ++m_numSubscribers;
  try {
    m_signal.connect(static_cast<int>(id), f, boost::signals2::at_back);
  } catch (...) {
    return false;
  }
  return true;
}

bool OxStateCallback::unsubscribe(unsigned int const& id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  try {
    // Disconnecting an unknown group is no error, so the slot counts tell whether anything went.
    // Otherwise a repeated call could take the unsigned count below 0.
    std::size_t const before = m_signal.num_slots();
    m_signal.disconnect(static_cast<int>(id));
    if (m_signal.num_slots() < before) --m_numSubscribers;
  } catch (...) {
    return false;
  }
  return true;
}

bool OxStateCallback::publish(OxIndexManipulatorsSytemState const& state) {
  std::lock_guard<std::mutex> lock(m_mutex);
  try {
    m_signal(state);
  } catch (...) {
    return false;
  }
  return true;
}
