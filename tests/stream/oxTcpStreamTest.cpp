/*
 * Checks a string stream that sends and receives its contents as TCP messages, running both ends
 * in one process over loopback. A message is a header of two ints, the payload length and a flag,
 * followed by the payload; flag -1 selects the zlib form and the length then counts compressed
 * bytes. Most tests use a connected socket pair whose streams only borrow the sockets, so the pair
 * must outlive them. Others put hand-made messages or raw bytes on the wire to reach the failure
 * paths, where a receive must return false and leave the contents empty.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <thread>

#include "foundCore/oxPrint.h"
#include "socket/oxTcpSocket.h"
#include "stream/oxTcpStream.h"

namespace {

/// A connected pair of sockets over loopback.
struct Connection {
  OxTcpSocket listener;
  std::unique_ptr<OxTcpSocket> a;
  std::unique_ptr<OxTcpSocket> b;

  Connection() {
    // Port 0 lets the system pick a free port, which localPort() then reports. Connecting before
    // accept() works on one thread because the kernel completes the handshake into the listen
    // backlog.
    EXPECT_TRUE(listener.listen(0, 1, "127.0.0.1"));
    bool ok = false;
    a.reset(new OxTcpSocket("127.0.0.1", listener.localPort(), ok));
    EXPECT_TRUE(ok);
    b.reset(listener.accept(true));
    EXPECT_NE(b, nullptr);
  }
};

std::string zlibCompress(std::string const& text) {
  std::string out(compressBound(text.size()), '\0');
  // size goes in as the capacity of the worst-case buffer and comes back as the bytes written,
  // hence the resize below.
  uLongf size = out.size();
  compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<Bytef const*>(text.data()),
            text.size(), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

// Reads one message at socket level, so a test sees the payload as it travelled, before any
// decompression. The payload array is the caller's to delete[]; a result of zero or less gives an
// empty string.
std::string rawReceive(OxTcpSocket const& socket, int header[2]) {
  char* payload = nullptr;
  int const n = socket.receiveMessage(header, payload);
  std::string bytes = n > 0 ? std::string(payload, std::size_t(n)) : std::string();
  delete[] payload;
  return bytes;
}

}  // namespace

TEST(OxTcpStream, PlainTextTravelsWithItsHeader) {
  Connection c;
  OxTcpStream sender(c.a.get());
  sender << "<doc>plain</doc>";
  ASSERT_TRUE(sender.strTcpSend(0));
  // 5 + 6 + 5 characters: the length counts no terminating zero.
  EXPECT_EQ(sender.socketHeader()[0], 16);
  EXPECT_EQ(sender.socketHeader()[1], 0);
  ASSERT_TRUE(sender.strTcpSend("flagged", 42));
  EXPECT_EQ(sender.str(), "flagged");

  // Both messages already wait in the socket buffer, so the header lengths, 16 and 7, are what
  // separates them.
  OxTcpStream receiver(c.b.get());
  ASSERT_TRUE(receiver.strTcpReceive());
  EXPECT_EQ(receiver.str(), "<doc>plain</doc>");
  EXPECT_FALSE(receiver.emptyBufferFlag());
  EXPECT_EQ(receiver.strTcpReceiveReturnString(), "flagged");
  EXPECT_EQ(receiver.socketHeader()[0], 7);
  EXPECT_EQ(receiver.socketHeader()[1], 42);
}

TEST(OxTcpStream, FlagMinusOneSendsTheZlibForm) {
  Connection c;
  std::string text;
  // Makes 1,288,890 bytes: 8 characters of markup and newline for each number, plus 488,890
  // digits.
  for (int i = 0; i < 100000; ++i) text += "<v>" + std::to_string(i) + "</v>\n";
  OxTcpStream sender(c.a.get());
  sender << text;
  // The send runs on its own thread because it may block until the other end reads; on one thread
  // that could deadlock. Joining before socketHeader() is read also avoids a data race.
  std::thread send([&] { EXPECT_TRUE(sender.strTcpSend(-1)); });
  int header[2];
  std::string const payload = rawReceive(*c.b, header);
  send.join();
  EXPECT_EQ(payload, zlibCompress(text));
  EXPECT_EQ(header[0], int(payload.size()));
  EXPECT_EQ(header[1], -1);
  EXPECT_EQ(sender.socketHeader()[0], header[0]);

  std::thread again([&] { EXPECT_TRUE(sender.strTcpSend(-1)); });
  OxTcpStream receiver(c.b.get());
  EXPECT_TRUE(receiver.strTcpReceive());
  again.join();
  EXPECT_EQ(receiver.str(), text);
}

TEST(OxTcpStream, EmptyContentsCompressedArriveEmpty) {
  Connection c;
  OxTcpStream sender(c.a.get());
  ASSERT_TRUE(sender.strTcpSend(-1));
  // Even empty input has a zlib header and checksum, so the payload length is not zero.
  EXPECT_GT(sender.socketHeader()[0], 0);
  OxTcpStream receiver(c.b.get());
  receiver << "old";
  ASSERT_TRUE(receiver.strTcpReceive());
  EXPECT_EQ(receiver.str(), "");
}

TEST(OxTcpStream, BadCompressedPayloadsFailTheReceive) {
  Connection c;
  // The second payload is "a", zero, "b", built with an explicit length of 3 because a plain
  // literal would end at the zero; hence offset 1 in its message. The third is small on the wire
  // and passes 4096 only once decompressed to 5000.
  struct Case {
    char const* name;
    std::string payload;
    std::string message;
  } const cases[] = {
      {"not zlib", "definitely not zlib", "OxGzStringStream Error: input data corrupt.\n"},
      {"zero byte", zlibCompress(std::string("a\0b", 3)),
       "OxGzStringStream Error: decompressed data hold a zero byte at offset 1.\n"},
      {"above the cap", zlibCompress(std::string(5000, 'x')),
       "OxGzStringStream Error: decompressed data exceed the limit of 4096 bytes.\n"},
  };
  OxTcpStream receiver(c.b.get());
  receiver.setMaxDecompressedSize(4096);
  for (auto const& k : cases) {
    SCOPED_TRACE(k.name);
    int header[2] = {int(k.payload.size()), -1};
    ASSERT_EQ(c.a->sendMessage(header, k.payload.data()), header[0]);
    // Refilled for each case, so the empty result below proves that the failed receive discarded
    // earlier contents.
    receiver << "old";
    Ox::PrintCapture capture;
    EXPECT_FALSE(receiver.strTcpReceive());
    EXPECT_EQ(capture.text(), k.message);
    EXPECT_TRUE(receiver.emptyBufferFlag());
    EXPECT_EQ(receiver.str(), "");
  }
  // The connection survives; the next good message clears the flag.
  OxTcpStream sender(c.a.get());
  ASSERT_TRUE(sender.strTcpSend("fine", -1));
  EXPECT_TRUE(receiver.strTcpReceive());
  EXPECT_FALSE(receiver.emptyBufferFlag());
  EXPECT_EQ(receiver.str(), "fine");
}

TEST(OxTcpStream, AShortOrRefusedReceiveEmptiesTheContents) {
  struct Case {
    char const* name;
    // Eight header bytes, then the payload. Little-endian 64 00 00 00 is 100 and fe ff ff ff is
    // -2; the explicit sizes 11 and 8 keep the embedded zeros.
    std::string wire;
  } const cases[] = {
      {"announces 100 bytes, sends 3", std::string("\x64\0\0\0\0\0\0\0abc", 11)},
      {"negative length", std::string("\xfe\xff\xff\xff\0\0\0\0", 8)},
  };
  for (auto const& k : cases) {
    SCOPED_TRACE(k.name);
    OxTcpSocket listener;
    ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
    int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(listener.localPort());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::unique_ptr<OxTcpSocket> peer(listener.accept(true));
    // Closing afterwards still delivers the queued bytes, then end of stream, so the receiver
    // fails instead of waiting for the 97 missing ones.
    ASSERT_EQ(::send(fd, k.wire.data(), k.wire.size(), 0), ssize_t(k.wire.size()));
    ::close(fd);

    OxTcpStream receiver(peer.get());
    receiver << "old";
    Ox::PrintCapture capture;
    EXPECT_FALSE(receiver.strTcpReceive());
    EXPECT_TRUE(receiver.emptyBufferFlag());
    EXPECT_EQ(receiver.str(), "");
    EXPECT_EQ(receiver.socketHeader()[0], 0);
    EXPECT_EQ(receiver.strTcpReceiveReturnString(), "");
  }
}

TEST(OxTcpStream, OwnsOnlyTheSocketItMade) {
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  std::unique_ptr<OxTcpSocket> peer;
  {
    // Given a host and port, the stream makes its own socket and closes it at the end of this
    // block. "hello" was sent before that and stays readable.
    OxTcpStream owning("127.0.0.1", listener.localPort());
    peer.reset(listener.accept(true));
    ASSERT_TRUE(owning.strTcpSend("hello", 0));
  }
  OxTcpStream reader(peer.get());
  EXPECT_EQ(reader.strTcpReceiveReturnString(), "hello");
  Ox::PrintCapture capture;
  EXPECT_FALSE(reader.strTcpReceive());  // the owning stream closed its socket
  EXPECT_EQ(capture.text(), "OxTcpSocket receiveMessage(): connection closed by peer\n");

  Connection c;
  { OxTcpStream borrowing(c.a.get()); }
  EXPECT_TRUE(c.a->isConnected());
}

TEST(OxTcpStream, WithoutAConnectionSendsAndReceivesFail) {
  OxTcpSocket listener;
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  unsigned short const port = listener.localPort();
  // Closing the listener leaves a port number on which nothing listens, so the connection below is
  // refused.
  listener.close();
  {
    // Must precede the stream, whose constructor prints the failure.
    Ox::PrintCapture capture;
    OxTcpStream unconnected("127.0.0.1", port);
    EXPECT_EQ(capture.text(), "OxTcpStream open(): connection failed.\n");
    EXPECT_FALSE(unconnected.strTcpSend("text", 0));
    EXPECT_FALSE(unconnected.strTcpReceive());
    EXPECT_TRUE(unconnected.emptyBufferFlag());
    unconnected << "still a string stream";
    EXPECT_EQ(unconnected.str(), "still a string stream");
  }
  Ox::PrintCapture capture;
  OxTcpStream none;
  EXPECT_EQ(none.socketHeader()[0], 0);
  EXPECT_EQ(none.socketHeader()[1], 0);
  EXPECT_FALSE(none.strTcpSend("text", 0));
  EXPECT_FALSE(none.strTcpReceive());
  EXPECT_EQ(capture.text(),
            "OxTcpStream strTcpSend(): no socket.\nOxTcpStream strTcpReceive(): no socket.\n");
}

// One stream serves a whole conversation: a message read to its end leaves
// the next one readable, whether it came plain or compressed.
TEST(OxTcpStream, EachReceivedMessageIsReadAfresh) {
  Connection c;
  OxTcpStream sender(c.a.get());
  OxTcpStream receiver(c.b.get());
  struct Case {
    char const* text;
    int flag;
  } const cases[] = {{"first", 0}, {"second", -1}, {"third", 0}, {"fourth", -1}};
  // Flags alternate, so plain and compressed messages each follow the other kind on the same
  // stream.
  for (auto const& k : cases) {
    SCOPED_TRACE(k.text);
    ASSERT_TRUE(sender.strTcpSend(k.text, k.flag));
    ASSERT_TRUE(receiver.strTcpReceive());
    std::string word;
    // With no whitespace after the word, extraction runs into the end and sets eofbit. Unless the
    // next receive clears that state, the next round's extraction fails.
    EXPECT_TRUE(receiver >> word);
    EXPECT_EQ(word, k.text);
    EXPECT_TRUE(receiver.eof());  // read to the end, as a document reader reads it
  }
}

TEST(OxTcpStream, ASendCutShortByTheSendTimeOutFails) {
  Connection c;
  ASSERT_TRUE(c.a->setSendTimeout(100));
  // Far more than the loopback buffers hold, and the peer reads nothing:
  // the header goes, the payload cannot.
  std::string const text(std::size_t(64) << 20, 'x');
  OxTcpStream sender(c.a.get());
  Ox::PrintCapture capture;
  // Flag 0 matters: compressed, 64 MiB of one letter would shrink to about a thousandth and might
  // fit the buffers, letting the send succeed.
  EXPECT_FALSE(sender.strTcpSend(text, 0));
  EXPECT_EQ(sender.str().size(), text.size());  // the contents stay
}
