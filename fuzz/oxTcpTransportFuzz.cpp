// The TCP transport reading whatever a peer sends, over a loopback
// connection (127.0.0.1 only), with no read filters, with bzip2 + base64 and
// with zlib (layout in oxTcpTransportInput.h). Without filters every message
// read must be the payload of the next frame sent; with filters nothing may
// come out larger than the output cap. Whatever the bytes, the transport ends
// closed and takes the next peer.

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "filterStream/oxFilterStream.h"
#include "fuzz/oxTcpTransportInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "fuzz/support/oxLoopbackPeer.h"
#include "socket/oxTcpSocket.h"
#include "transport/tcp/oxAsioTcp.h"

namespace {

unsigned short port() {
  static unsigned short const chosen = [] {
    OxTcpSocket probe;
    if (!probe.listen(0, 1, "127.0.0.1")) OxFuzz::fail("cannot listen on 127.0.0.1");
    return probe.localPort();
  }();
  return chosen;
}

OxComm::Transports::AsioTcp& transport() {
  static OxComm::Transports::AsioTcp* const server = [] {
    Ox::OxFilterStream::setDefaultMaxOutputSize(OxFuzzTcpTransport::Cap);
    auto* t = new OxComm::Transports::AsioTcp("127.0.0.1", port(), true);
    t->setMaxMessageLength(static_cast<int>(OxFuzzTcpTransport::Cap));
    t->connect(0);  // opens the listening socket that peers queue on
    return t;
  }();
  return *server;
}

/// The payload of the frame at `at` of `sent`, if the frame is whole.
bool nextPayload(std::string const& sent, std::size_t& at, std::string& payload) {
  if (sent.size() - at < 8) return false;
  std::uint32_t bits = 0;
  for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(sent[at + b]);
  std::int32_t length;
  std::memcpy(&length, &bits, sizeof length);
  if (length < 0 || static_cast<std::size_t>(length) > sent.size() - at - 8) return false;
  payload = sent.substr(at + 8, static_cast<std::size_t>(length));
  at += 8 + static_cast<std::size_t>(length);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  transport();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const sent(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  int const selector = bytes[0] % OxFuzzTcpTransport::ListCount;
  Ox::OxFilters const list = OxFuzzTcpTransport::writeList(selector);
  auto& server = transport();
  server.setReadFilters(list.invert());
  auto peer = std::make_unique<OxFuzz::LoopbackPeer>(port(), SO_SNDTIMEO);
  // The kernel completed the handshake, so the one poll of connect(0) takes it.
  if (!server.connect(0)) OxFuzz::fail("the transport took no peer");
  // Small inputs may arrive whole before the first read; the rest streams.
  peer->sendAll(sent);  // stops early when the transport refuses a frame and closes
  std::size_t at = 0;
  // Every read takes a frame or closes the connection; a frame is 8 bytes at
  // least, which bounds the loop.
  for (std::size_t i = 0; i <= sent.size() / 8 && server.isConnected(); ++i) {
    std::string message;
    bool const read = server.read(message, 1000);
    if (message.size() > OxFuzzTcpTransport::Cap) OxFuzz::fail("a message larger than the cap came out");
    if (selector != 0) continue;
    std::string expected;
    bool const whole = nextPayload(sent, at, expected);
    if (read && (!whole || message != expected)) OxFuzz::fail("a message differs from the frame sent");
  }
  if (server.isConnected()) OxFuzz::fail("the transport stayed up after the peer closed");
  peer.reset();
  return 0;
}
