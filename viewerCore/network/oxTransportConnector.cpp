/*
 * Runs one connect attempt at a time on its own thread. start hands the transport to run, run
 * leaves an outcome and raises m_finished, and collect or cancel joins the thread and clears the
 * transport away. Until that join the asking thread touches the transport only to disconnect it.
 */
#include "viewerCore/network/oxTransportConnector.h"

#include <chrono>
#include <system_error>

#include "foundCore/oxPrint.h"
#include "transport/protocols/oxTcp.h"

OxTransportConnector::~OxTransportConnector() { cancel(); }

bool OxTransportConnector::start(std::unique_ptr<OxComm::Protocols::Tcp> transport, long long timeoutMs,
                                 Admission admission) {
  cancel();
  m_transport = std::move(transport);
  // Cleared before the thread exists: a true left from the last attempt would let collect join a
  // thread that is still connecting, and so block.
  m_finished.store(false, std::memory_order_release);
  m_outcome = NotConnected;
  try {
    m_thread = std::thread(&OxTransportConnector::run, this, timeoutMs, std::move(admission));
  } catch (std::system_error const& error) {
    Ox::Print::instance().write(4, "OxTransportConnector::start(): cannot start the connect: %s\n",
                                error.what());
    m_transport.reset();
    return false;
  }
  return true;
}

void OxTransportConnector::run(long long timeoutMs, Admission admission) {
  Outcome outcome = NotConnected;
  if (m_transport->connect(timeoutMs)) {
    if (!m_transport->isConnected()) {
      outcome = NotReported;
    } else if (!admission || admission(*m_transport)) {
      outcome = Connected;
    } else {
      m_transport->disconnect(0);
    }
  }
  m_outcome = outcome;
  // m_outcome is a plain field, so it is written before this release store; the acquire load in
  // finished makes it visible to collect.
  m_finished.store(true, std::memory_order_release);
}

bool OxTransportConnector::collect(Outcome& outcome, std::unique_ptr<OxComm::Protocols::Tcp>& transport) {
  if (!finished()) return false;
  m_thread.join();
  outcome = m_outcome;
  if (outcome == Connected)
    transport = std::move(m_transport);
  else
    transport.reset();
  m_transport.reset();
  return true;
}

void OxTransportConnector::cancel() {
  if (!m_thread.joinable()) return;
  // Safe while connect runs: the transports end a waiting connect on it. A
  // disconnect that comes before the connect has begun does not stop it, so
  // it is repeated until the attempt ends.
  while (!m_finished.load(std::memory_order_acquire)) {
    m_transport->disconnect(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m_thread.join();
  // A transport that connected but was not collected is deleted here as well.
  m_transport.reset();
}
