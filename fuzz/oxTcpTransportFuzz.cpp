// The TCP transport reading whatever a peer sends, over a loopback
// connection (127.0.0.1 only), with no read filters, with bzip2 + base64 and
// with zlib (layout in oxTcpTransportInput.h). Without filters every message
// read must be the payload of the next frame sent; with filters nothing may
// come out larger than the output cap. Whatever the bytes, the transport ends
// closed and takes the next peer.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "filterStream/oxFilterStream.h"
#include "fuzz/oxTcpTransportInput.h"
#include "fuzz/support/oxFuzzSupport.h"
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

/// A plain POSIX connection that writes the input and closes its side.
struct Peer {
  int fd = -1;
  Peer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int rc = fd < 0 ? -1 : ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (rc != 0 && fd >= 0 && errno == EINTR) {
      // libFuzzer's timer signals may cut the connect short; the handshake
      // goes on and is waited for.
      pollfd p{fd, POLLOUT, 0};
      int ready;
      do ready = ::poll(&p, 1, 5000);
      while (ready < 0 && errno == EINTR);
      int error = 0;
      socklen_t length = sizeof error;
      rc = ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
    }
    if (rc != 0) OxFuzz::fail("cannot connect to the transport");
    timeval tv{1, 0};  // an input larger than the socket buffers cannot hang the run
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  }
  // Reset rather than closed, so that ports do not pile up in TIME_WAIT.
  ~Peer() {
    linger const reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);
  }
  void sendAll(std::string const& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t const n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the transport refused a frame and closed
      done += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
  }
};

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
  auto peer = std::make_unique<Peer>();
  // The kernel completed the handshake, so the one poll of connect(0) takes it.
  if (!server.connect(0)) OxFuzz::fail("the transport took no peer");
  // Small inputs may arrive whole before the first read; the rest streams.
  peer->sendAll(sent);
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
