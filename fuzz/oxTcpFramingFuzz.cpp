// The TCP message framing, over a loopback connection (127.0.0.1 only).
//
// The first byte picks the receiver: 0 takes framed messages from the socket
// and sends each back, which must give the very bytes that came; 1 takes
// messages into a TCP stream (zlib payloads decompressed); 2 reads an XML
// object from the socket. The rest is what a peer sends before it closes its
// side.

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

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "socket/oxTcpSocket.h"
#include "stream/oxGzStringStream.h"
#include "stream/oxTcpStream.h"

namespace {

constexpr int MaxMessages = 64;

OxTcpSocket& listener() {
  static OxTcpSocket* const socket = [] {
    auto* s = new OxTcpSocket();
    if (!s->listen(0, 16, "127.0.0.1")) OxFuzz::fail("cannot listen on 127.0.0.1");
    return s;
  }();
  return *socket;
}

/// The peer: a plain POSIX connection that writes the input unframed.
struct Peer {
  int fd = -1;
  Peer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(listener().localPort());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // libFuzzer's timer signals may cut the connect short: its handshake then
    // goes on and is waited for, so that no stray connection is left queued.
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int rc = fd < 0 ? -1 : ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (rc != 0 && fd >= 0 && errno == EINTR) {
      pollfd p{fd, POLLOUT, 0};
      int ready;
      do ready = ::poll(&p, 1, 5000);
      while (ready < 0 && errno == EINTR);
      int error = 0;
      socklen_t length = sizeof error;
      rc = ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
      if (rc != 0 && error != 0) errno = error;
    }
    if (rc != 0) {
      std::fprintf(stderr, "oxFuzz: connect: %s\n", std::strerror(errno));
      OxFuzz::fail("cannot connect to the loopback listener");
    }
    timeval tv{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  // Reset rather than closed, on either side: tens of thousands of
  // connections a minute would otherwise use up the local ports in TIME_WAIT.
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
      if (n <= 0) OxFuzz::fail("the peer cannot send");
      done += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
  }
  std::string receive(std::size_t n) {
    std::string bytes(n, '\0');
    std::size_t done = 0;
    while (done < n) {
      ssize_t const got = ::recv(fd, &bytes[done], n - done, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
  }
};

void echoMessages(OxTcpSocket& server, Peer& peer, std::string const& sent) {
  std::size_t at = 0;
  for (int i = 0; i < MaxMessages; ++i) {
    int header[2] = {0, 0};
    char* payload = nullptr;
    int const length = server.receiveMessage(header, payload);
    std::unique_ptr<char[]> owned(payload);
    if (length < 0) {
      if (payload != nullptr || header[0] != 0) OxFuzz::fail("a refused message left a payload or a length");
      return;
    }
    if (length != header[0]) OxFuzz::fail("a message's length differs from its header");
    std::size_t const whole = 8 + static_cast<std::size_t>(length);
    if (at + whole > sent.size()) OxFuzz::fail("a message came whole that was not sent whole");
    if (server.sendMessage(header, payload) != length) OxFuzz::fail("a message does not go back");
    if (peer.receive(whole) != sent.substr(at, whole)) OxFuzz::fail("a message goes back different");
    at += whole;
  }
}

/// Whether the bytes, or a zlib payload of the messages they frame, hold an
/// include element.
bool namesAnInclude(std::string const& sent) {
  if (sent.find("OxInclude") != std::string::npos) return true;
  std::size_t at = 0;
  while (at + 8 <= sent.size()) {
    auto word = [&](std::size_t k) {
      std::uint32_t bits = 0;
      for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(sent[k + b]);
      return static_cast<std::int32_t>(bits);
    };
    std::int32_t const length = word(at), flag = word(at + 4);
    at += 8;
    if (length < 0 || static_cast<std::size_t>(length) > sent.size() - at) return false;
    if (flag == -1) {
      OxGzStringStream text;
      if (text.strCompressed(sent.data() + at, static_cast<unsigned int>(length), 1) &&
          text.str().find("OxInclude") != std::string::npos)
        return true;
    }
    at += static_cast<std::size_t>(length);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  OxFuzz::keepFetchesLocal();
  listener();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const sent(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  int const receiver = bytes[0] % 3;
  // Documents from a socket may still include from web servers; the reader
  // target covers includes, so none here.
  if (receiver == 2 && namesAnInclude(sent)) return -1;
  auto peer = std::make_unique<Peer>();
  peer->sendAll(sent);
  std::unique_ptr<OxTcpSocket> server(listener().accept(true));
  if (!server) OxFuzz::fail("the listener accepted nothing");
  server->setReceiveTimeout(1000);
  server->setSendTimeout(1000);
  switch (receiver) {
    case 0:
      echoMessages(*server, *peer, sent);
      break;
    case 1: {
      OxTcpStream stream(server.get());
      for (int i = 0; i < MaxMessages && stream.strTcpReceive(); ++i) stream.str();
      break;
    }
    case 2: {
      OxXmlVectorVector object;
      object.readFromTcpSocket(server.get());
      break;
    }
  }
  peer.reset();  // first, so that the server's side is reset as well
  return 0;
}
