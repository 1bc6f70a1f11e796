/*
 * Pins down a UDP transport that refuses each operation it is asked for: connect, disconnect,
 * subscribe and datagram return false, print nothing and leave the subscriber uncalled. Its filter
 * lists still work, because encoding and decoding need no connection.
 */
#include <gtest/gtest.h>

#include <string>

#include "filterStream/oxFilters.h"
#include "foundCore/oxPrint.h"
#include "socket/oxTcpSocket.h"
#include "transport/tcp/oxAsioUdp.h"

TEST(AsioUdp, AnswersFalseEverywhereAndNeverCallsBack) {
  OxTcpSocket listener;
  // Port 0 lets the system pick a free port, and the transport is then aimed at it, so an attempt
  // to connect would show up in accept.
  ASSERT_TRUE(listener.listen(0, 1, "127.0.0.1"));
  Ox::PrintCapture capture;
  OxComm::Transports::AsioUdp transport(listener.localPort());
  for (long long timeout : {0LL, 1000LL, -1LL}) {
    EXPECT_FALSE(transport.connect(timeout));
    EXPECT_FALSE(transport.disconnect(timeout));
  }
  EXPECT_FALSE(transport.isConnected());
  bool called = false;
  EXPECT_FALSE(transport.subscribe([&](std::string const&) { called = true; }));
  EXPECT_FALSE(transport.datagram("data", 100));
  EXPECT_FALSE(called);
  EXPECT_EQ(capture.count(), 0);
  EXPECT_EQ(listener.accept(false), nullptr) << "nothing was opened towards the port";
}

TEST(AsioUdp, FiltersWorkAlthoughNothingIsSent) {
  OxComm::Transports::AsioUdp transport(4000);
  Ox::OxFilters list;
  list.addZlibCompress();
  list.addBase64Encode();
  transport.setWriteFilters(list);
  transport.setReadFilters(list.invert());
  // The explicit length 11 keeps the zero byte and what follows; from the literal alone the string
  // would end after five characters.
  std::string const message("zero \0 byte", 11);
  std::string encoded, decoded;
  ASSERT_TRUE(transport.applyWriteFilters(message, encoded));
  ASSERT_TRUE(transport.applyReadFilters(encoded, decoded));
  EXPECT_EQ(decoded, message);
}
