// Seeds of the TCP transport target: what a transport writes with each of the
// target's lists, captured at the far end of a loopback connection, and a
// few frames cut short or with hostile lengths.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz/oxTcpTransportInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "transport/tcp/oxAsioTcp.h"

namespace {

/// The bytes that a client transport with `list` puts on the wire for
/// `messages`.
std::string wire(Ox::OxFilters const& list, std::vector<std::string> const& messages) {
  int const listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    OxFuzz::fail("cannot listen on 127.0.0.1");
  std::string bytes;
  {
    OxComm::Transports::AsioTcp client("127.0.0.1", ntohs(address.sin_port), false);
    client.setWriteFilters(list);
    if (!client.connect(1000)) OxFuzz::fail("cannot connect on 127.0.0.1");
    int const peer = ::accept(listener, nullptr, nullptr);
    for (auto const& m : messages)
      if (!client.write(m, 1000)) OxFuzz::fail("the transport does not write");
    client.disconnect(0);
    char buffer[65536];
    for (ssize_t n; (n = ::recv(peer, buffer, sizeof buffer, 0)) > 0;) bytes.append(buffer, std::size_t(n));
    ::close(peer);
  }
  ::close(listener);
  return bytes;
}

std::string word(unsigned v) {
  return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  std::string const document = "<OxXmlVector x=\"1\" y=\"2\" z=\"3\"/>\n";
  std::string const binary("zero \0 bytes \xff\x01", 15);
  for (int selector = 0; selector < OxFuzzTcpTransport::ListCount; ++selector) {
    Ox::OxFilters const list = OxFuzzTcpTransport::writeList(selector);
    std::string const s(1, static_cast<char>(selector));
    std::string const n = std::to_string(selector);
    std::string const messages = wire(list, {document, "", binary});
    seeds.add("messages-" + n, s + messages);
    seeds.add("cut-" + n, s + messages.substr(0, messages.size() - 3));
    // Inflates far past the cap when read back (without filters the length
    // alone is refused, as in "huge").
    if (!list.empty()) seeds.add("bomb-" + n, s + wire(list, {std::string(std::size_t(20) << 20, '\0')}));
    seeds.add("negative-" + n, s + word(0xfffffff0u) + word(0));
    seeds.add("huge-" + n, s + word(0x7fffffffu) + word(0) + "abc");
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
