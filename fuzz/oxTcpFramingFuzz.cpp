// The TCP message framing, over a loopback connection (127.0.0.1 only).
//
// The first byte picks the receiver: 0 takes framed messages from the socket
// and sends each back, which must give the very bytes that came; 1 takes
// messages into a TCP stream (zlib payloads decompressed); 2 reads an XML
// object from the socket. The rest is what a peer sends before it closes its
// side.

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "fuzz/support/oxLoopbackPeer.h"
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

void echoMessages(OxTcpSocket& server, OxFuzz::LoopbackPeer& peer, std::string const& sent) {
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
  // The peer writes the input unframed.
  auto peer = std::make_unique<OxFuzz::LoopbackPeer>(listener().localPort(), SO_RCVTIMEO);
  if (!peer->sendAll(sent)) OxFuzz::fail("the peer cannot send");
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
