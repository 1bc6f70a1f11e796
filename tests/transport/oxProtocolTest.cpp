/*
 * Checks the filter part that the stream and datagram transports have in common: a write list
 * encodes a message, the inverse list set for reading decodes it, and an empty list refuses. No
 * connection is made, as the filters run on strings alone. A small transport with both interfaces
 * records its encoded datagram, which shows that lists set through one interface serve the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "filterStream/oxFilters.h"
#include "foundCore/oxPrint.h"
#include "transport/protocols/oxSkypeT.h"
#include "transport/tcp/oxAsioTcp.h"

using OxComm::Protocols::Protocol;

namespace {

// The explicit length carries the embedded zero bytes into the string; without it the string would
// be just "a".
std::string const Binary("a\0b\0\0c\xff\x01 message with zero bytes", 30);

Ox::OxFilters bzip2Base64() {
  Ox::OxFilters list;
  list.addBzip2Compress();
  list.addBase64Encode();
  return list;
}

/// Both interfaces on one object, as a messenger transport has them: the
/// datagram operation runs the write list it shares with the stream side.
class SharedPartTransport : public OxComm::Protocols::SkypeT {
public:
  // Protocol, Tcp and Udp are virtual bases, so this most derived class must initialise them
  // itself; the initialisers that SkypeT has for them are not run.
  SharedPartTransport() : Protocol(), Tcp("peer", 7), Udp(7), SkypeT("user", "app") {}
  bool connect(long long) override { return false; }
  bool disconnect(long long) override { return true; }
  bool isConnected() const override { return false; }
  int in_avail() override { return 0; }
  bool read(std::string&, long long) override { return false; }
  bool write(std::string const&, long long) override { return false; }
  // Keeps the encoded bytes for the test to decode instead of sending them.
  bool datagram(std::string const& data, long long) override { return applyWriteFilters(data, lastDatagram); }
  bool subscribe(boost::function<void(std::string const&)>) override { return false; }

  std::string lastDatagram;
};

}  // namespace

TEST(Protocol, EmptyListsRefuseToFilterAndSayWhich) {
  OxComm::Transports::AsioTcp transport("127.0.0.1", 1, false);
  Protocol& protocol = transport;
  std::string out = "kept";
  Ox::PrintCapture capture;
  EXPECT_FALSE(protocol.applyReadFilters("in", out));
  EXPECT_EQ(capture.text(), "no read filters defined\n");
  EXPECT_EQ(capture.lastType(), 5);
  capture.clear();
  EXPECT_FALSE(protocol.applyWriteFilters("in", out));
  EXPECT_EQ(capture.text(), "no write filters defined\n");
  EXPECT_EQ(out, "kept");
}

TEST(Protocol, AWriteListAndItsInverseGiveTheMessageBack) {
  Ox::OxFilters zlib;
  zlib.addZlibCompress();
  Ox::OxFilters bzip2;
  bzip2.addBzip2Compress();
  struct Case {
    char const* name;
    Ox::OxFilters list;
  } const cases[] = {{"bzip2 then base64", bzip2Base64()}, {"zlib", zlib}, {"bzip2", bzip2}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxComm::Transports::AsioTcp transport("127.0.0.1", 1, false);
    transport.setWriteFilters(c.list);
    // Inverting also reverses the order: bzip2 then base64 is undone by decoding base64 first and
    // decompressing second.
    transport.setReadFilters(c.list.invert());
    for (std::string const& message : {Binary, std::string()}) {
      // The old content must be replaced, not appended to; with the empty message the result has
      // to be empty again.
      std::string encoded, decoded = "stale";
      ASSERT_TRUE(transport.applyWriteFilters(message, encoded));
      ASSERT_TRUE(transport.applyReadFilters(encoded, decoded));
      EXPECT_EQ(decoded, message);
    }
  }
  OxComm::Transports::AsioTcp transport("127.0.0.1", 1, false);
  transport.setWriteFilters(bzip2Base64());
  std::string encoded;
  ASSERT_TRUE(transport.applyWriteFilters(Binary, encoded));
  EXPECT_EQ(encoded.find('\0'), std::string::npos) << "base64 output is free of zero bytes";
}

TEST(Protocol, KeepsItsOwnCopyOfTheLists) {
  Ox::OxFilters list;
  list.addBzip2Compress();
  OxComm::Transports::AsioTcp transport("127.0.0.1", 1, false);
  transport.setWriteFilters(list);
  list.addBase64Encode();
  // The read list set here would fail on plain bzip2 output; setting another one below replaces
  // it.
  transport.setReadFilters(list.invert());  // expects base64 that never comes
  std::string encoded, decoded;
  ASSERT_TRUE(transport.applyWriteFilters(Binary, encoded));
  // Relies on the compressed form of Binary holding a zero byte, so a change to Binary can upset
  // this check.
  EXPECT_NE(encoded.find('\0'), std::string::npos) << "not base64: the later step is not in the copy";
  Ox::OxFilters bzip2;
  bzip2.addBzip2Compress();
  transport.setReadFilters(bzip2.invert());
  ASSERT_TRUE(transport.applyReadFilters(encoded, decoded));
  EXPECT_EQ(decoded, Binary);
}

TEST(Protocol, StreamAndDatagramSidesShareOneProtocolPart) {
  std::unique_ptr<OxComm::Protocols::Udp> transport(new SharedPartTransport());
  auto& both = dynamic_cast<SharedPartTransport&>(*transport);
  OxComm::Protocols::Tcp& stream = both;
  stream.setWriteFilters(bzip2Base64());
  EXPECT_TRUE(transport->datagram(Binary, 0));
  std::string decoded;
  stream.setReadFilters(bzip2Base64().invert());
  ASSERT_TRUE(transport->applyReadFilters(both.lastDatagram, decoded));
  EXPECT_EQ(decoded, Binary);
  // With two separate Protocol parts the two casts would give different addresses.
  EXPECT_EQ(static_cast<Protocol*>(&stream), static_cast<Protocol*>(transport.get()));
}
