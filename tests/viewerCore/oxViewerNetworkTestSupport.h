#ifndef OX_TESTS_VIEWERCORE_OXVIEWERNETWORKTESTSUPPORT_H
#define OX_TESTS_VIEWERCORE_OXVIEWERNETWORKTESTSUPPORT_H

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/oxReservedPort.h"
#include "viewerCore/network/oxTransportHandle.h"

/// A loopback port that no other socket takes while this program runs.
inline unsigned short freeViewerPort() { return oxReservedLoopbackPort(); }

/// Polls `done` every 2 ms for at most `limitMs`; true when it came true.
/// The default only bounds a failure: a loaded machine under the sanitizers
/// may take seconds to connect or answer.
inline bool eventually(std::function<bool()> const& done, int limitMs = 30000) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

/// Waits until the process-wide pause after a failed connect (which an
/// earlier test of the same process may have begun, on the test clock too)
/// is over, so that the next attempt is made at once.
inline void waitOutRetryPause() {
  OxTransportHandle probe;
  probe.setNetworkMode(OxTransportHandle::Client);
  eventually([&] { return !probe.linkPending(); }, 10000);
  probe.setNetworkMode(OxTransportHandle::Local);
}

/// A handle in `mode` on the loopback port.
inline void configure(OxTransportHandle& handle, OxTransportHandle::NetworkMode mode, unsigned short port) {
  handle.setServerPort(port);
  handle.setNetworkMode(mode);
}

/// Connects a server and a client handle, calling each one's testTransport
/// in turn as a viewer's frames would.
inline bool connectHandles(OxTransportHandle& server, OxTransportHandle& client) {
  bool serverUp = false, clientUp = false;
  return eventually([&] {
    serverUp = server.testTransport();
    clientUp = client.testTransport();
    return serverUp && clientUp;
  });
}

#endif
