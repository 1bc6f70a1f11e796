// Seeds of the TCP target: what the toolkit's senders put on the wire (plain
// and zlib messages of the TCP stream, framed socket messages, an XML object
// sent whole), captured at the far end of a loopback connection.

#include <functional>
#include <memory>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "socket/oxTcpSocket.h"
#include "stream/oxTcpStream.h"
#include "xml/oxToken.h"

namespace {

/// The bytes that `send` writes to a connected socket.
std::string wire(std::function<void(OxTcpSocket&)> const& send) {
  OxTcpSocket listener;
  if (!listener.listen(0, 1, "127.0.0.1")) OxFuzz::fail("cannot listen on 127.0.0.1");
  bool ok = false;
  OxTcpSocket client("127.0.0.1", listener.localPort(), ok);
  std::unique_ptr<OxTcpSocket> server(listener.accept(true));
  if (!ok || !server) OxFuzz::fail("cannot connect on 127.0.0.1");
  send(client);
  client.close();
  std::string bytes;
  for (;;) {
    int header[2];
    char* payload = nullptr;
    int const n = server->receiveMessage(header, payload);
    if (n < 0) break;
    std::unique_ptr<char[]> owned(payload);
    for (int word : header)
      for (int k = 0; k < 4; ++k) bytes += static_cast<char>((static_cast<unsigned>(word) >> (8 * k)) & 0xff);
    if (payload != nullptr) bytes.append(payload, static_cast<std::size_t>(n));
  }
  return bytes;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  std::string const text = "<OxXmlVector x=\"1\" y=\"2\" z=\"3\"/>\n";
  std::string const framed = wire([](OxTcpSocket& s) {
    int const header[2] = {5, 7};
    s.sendMessage(header, "hello");
    int const empty[2] = {0, 0};
    s.sendMessage(empty, nullptr);
  });
  std::string const plain = wire([&](OxTcpSocket& s) { OxTcpStream(&s).strTcpSend(text, 0); });
  std::string const zlib = wire([&](OxTcpSocket& s) { OxTcpStream(&s).strTcpSend(text + text, -1); });
  std::string const object = wire([](OxTcpSocket& s) {
    OxXmlVectorVector(2, OxVector(1, 2, 3)).writeToTcpSocket(&s, OxToken("vectors"), -1);
  });
  for (char receiver : {'\0', '\1', '\2'}) {
    std::string const r(1, receiver);
    std::string const n = std::to_string(static_cast<int>(receiver));
    seeds.add("framed-" + n, r + framed);
    seeds.add("plain-" + n, r + plain);
    seeds.add("zlib-" + n, r + zlib);
    seeds.add("object-" + n, r + object);
    seeds.add("cut-" + n, r + zlib.substr(0, zlib.size() - 3));
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
