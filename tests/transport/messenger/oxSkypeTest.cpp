// The messenger transport without X: lines fed into the dispatch, commands
// recorded by a stand-in session.

#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "tests/support/oxAllocationCount.h"
#include "tests/transport/messenger/oxRecordingSession.h"
#include "transport/messenger/oxSkype.h"

using OxComm::Transports::Skype;

namespace {

struct Connected {
  OxRecordingSession* session = new OxRecordingSession;
  std::unique_ptr<Skype> transport;
  explicit Connected(bool connect = true) {
    session->script = oxClientAnswers;
    transport.reset(new Skype("bob", "app", session));
    if (connect) {
      EXPECT_TRUE(transport->connect(1000));
    }
    session->clearCommands();
  }
  void feed(std::string const& line) { transport->sigHandler(line); }
};

/// The "[count]" and payload of a WRITE command.
std::string chunkOf(std::string const& command) { return command.substr(command.find(" bob:1 ") + 7); }

}  // namespace

TEST(Skype, NamesLongerThan32CharactersAreWarnedOfAndKept) {
  struct Case {
    std::size_t length;
    int messages;
  } const cases[] = {{32, 0}, {33, 1}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.length);
    Ox::PrintCapture capture;
    std::string const name(c.length, 'a');
    auto* session = new OxRecordingSession;
    Skype transport("bob", name, session);
    EXPECT_EQ(capture.count(), c.messages);
    if (c.messages) {
      EXPECT_EQ(capture.text(), "Length 33 for application name " + name + " exceeds allowd max 32\n");
    }
    capture.clear();
    transport.connect(0);
    EXPECT_EQ(session->initName(), name);
  }
}

TEST(Skype, NamesWithOtherCharactersAreRefusedAndSendNothing) {
  struct Case {
    char const* user;
    char const* app;
  } const cases[] = {{"bob", "a.b*"}, {"bob", "app name"}, {"b(o)b", "app"}, {"bob", ""}, {"bob;x", "app"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.app);
    Ox::PrintCapture capture;
    auto* session = new OxRecordingSession;
    session->script = oxClientAnswers;
    Skype transport(c.user, c.app, session);
    EXPECT_NE(capture.text().find("Refusing application name"), std::string::npos);
    EXPECT_FALSE(transport.connect(100));
    EXPECT_TRUE(session->commands().empty());
  }
}

TEST(Skype, CommandIdsAreSharedByAllTransports) {
  Connected a(false), b(false);
  unsigned long const first = std::stoul(a.transport->getNextCommandID());
  EXPECT_EQ(std::stoul(b.transport->getNextCommandID()), first + 1);
  EXPECT_EQ(std::stoul(a.transport->getNextCommandID()), first + 2);
}

TEST(SkypeDeathTest, TheFirstCommandIdOfAProcessIs101) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Connected a(false);
        std::exit(a.transport->getNextCommandID() == "101" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Skype, GetLastTokenSplitsAtTheMatches) {
  struct Case {
    char const* text;
    char const* token;
  } const cases[] = {{"ab cd", "cd"}, {"ab cd ", "cd"}, {"ab  cd", "cd"},
                     {"ab cd  ", ""}, {"abcd", "abcd"}, {"", ""}};
  Connected c(false);
  for (auto const& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(c.transport->getLastToken(k.text, " "), k.token);
  }
  Ox::PrintCapture capture;
  c.transport->getLastToken("ab", "(");
  EXPECT_EQ(capture.text(), "getLastToken Caught exception\n");
}

// The last token of a line: the splitting that the token iterator of the
// regular-expression library does at single blanks, kept here as the oracle.
TEST(Skype, GetLastTokenAtBlanksSplitsAsTheTokenIteratorDoes) {
  boost::regex const blank(" ");
  std::mt19937 random(11);
  Connected c(false);
  for (int i = 0; i < 2000; ++i) {
    std::string text(random() % 9, ' ');
    for (char& ch : text) ch = "ab  "[random() % 4];
    std::string expected;
    boost::sregex_token_iterator piece(text.begin(), text.end(), blank, -1);
    for (boost::sregex_token_iterator const end; piece != end; ++piece) expected = piece->str();
    SCOPED_TRACE("\"" + text + "\"");
    EXPECT_EQ(c.transport->getLastToken(text, " "), expected);
  }
}

// The event thread dispatches every line of the client: the notifications
// that a send waits for take no allocation beyond the line itself.
TEST(Skype, DispatchingASendingNotificationAllocatesNothing) {
  if (!OxAllocationCount::counts()) GTEST_SKIP() << "this build cannot count allocations";
  Connected c;
  for (char const* text : {"APPLICATION app SENDING ", "#1234 ALTER APPLICATION app DATAGRAM bob:1",
                           "APPLICATION app SENDING bob:1=100"}) {
    SCOPED_TRACE(text);
    c.feed(text);
    std::string line = text;
    OxAllocationCount const count;
    c.transport->sigHandler(std::move(line));
    EXPECT_EQ(count.count(), 0u);
  }
}

TEST(Skype, LifecycleLinesMoveTheFlags) {
  Connected c(false);
  Skype& t = *c.transport;
  struct Step {
    char const* line;
    bool created, connected, stream;
  } const steps[] = {
      {"#createapp CREATE APPLICATION app", true, false, false},
      {"#createapp ERROR 541 APPLICATION: already exists", false, false, false},
      {"#createapp CREATE APPLICATION app", true, false, false},
      {"#deleteapp ERROR 542 APPLICATION: unknown", true, false, false},
      {"APPLICATION app CONNECTING mallory", true, false, false},
      {"APPLICATION app CONNECTING bob", true, true, false},
      {"APPLICATION app STREAMS mallory:3", true, true, false},
      {"APPLICATION app STREAMS bob:1 mallory:3 bob:2", true, true, true},
      {"APPLICATION app STREAMS ", true, true, false},
      {"#disconnect ALTER APPLICATION app DISCONNECT bob:2", true, false, false},
      {"#deleteapp DELETE APPLICATION app", false, false, false},
  };
  for (auto const& s : steps) {
    SCOPED_TRACE(s.line);
    c.feed(s.line);
    EXPECT_EQ(t.isCreated(), s.created);
    EXPECT_EQ(t.isAppConnected(), s.connected);
    EXPECT_EQ(t.haveStream(), s.stream);
  }
  c.feed("APPLICATION app STREAMS bob:1 bob:2");
  EXPECT_EQ(t.streamName(), "bob:2");
  c.feed("APPLICATION app STREAMS");
  EXPECT_EQ(t.streamName(), "None");
}

TEST(Skype, ForeignUsersAreIgnoredWithAMessage) {
  Connected c(false);
  Ox::PrintCapture capture;
  c.feed("APPLICATION app CONNECTING mallory");
  c.feed("APPLICATION app STREAMS mallory:1 bob:x bobby:2");
  EXPECT_EQ(capture.text(),
            "Ignoring a connection of user \"mallory\"\n"
            "Ignoring stream \"mallory:1\" of another user\n"
            "Ignoring stream \"bob:x\" of another user\n"
            "Ignoring stream \"bobby:2\" of another user\n");
  EXPECT_FALSE(c.transport->haveStream());
}

TEST(Skype, DispatchDropsUnmatchedLinesAndNeedsABlankAfterSending) {
  Connected c;
  Ox::PrintCapture capture;
  c.feed("SOMETHING ELSE");
  c.feed("");
  EXPECT_EQ(capture.count(), 0);
  c.session->script = nullptr;
  c.transport->ap2ap_Datagram("x", 0);  // leaves the send started
  c.feed("APPLICATION app SENDING");
  EXPECT_FALSE(c.transport->isSendFinished());
  c.feed("APPLICATION app SENDING bob:1=3");
  EXPECT_FALSE(c.transport->isSendFinished());
  c.feed("APPLICATION app SENDING ");
  EXPECT_TRUE(c.transport->isSendFinished());
  c.session->script = oxClientAnswers;
}

TEST(Skype, LongLinesAreMatchedWithoutGivingUp) {
  Connected c;
  Ox::PrintCapture capture;
  c.feed("#read" + std::string(70000, 'x'));
  c.feed("#write" + std::string(70000, 'x'));
  c.feed("#read1 ALTER APPLICATION app READ bob:1 [0]" + std::string(65000, 'y'));
  EXPECT_EQ(capture.count(), 0);
  EXPECT_EQ(c.transport->in_avail(), 1);
}

TEST(Skype, ConnectBringsUpApplicationConnectionAndStream) {
  Connected c(false);
  EXPECT_TRUE(c.transport->isSendFinished());
  EXPECT_TRUE(c.transport->connect(1000));
  EXPECT_EQ(c.session->commands(),
            (std::vector<std::string>{"#createapp CREATE APPLICATION app",
                                      "#connectapp ALTER APPLICATION app CONNECT bob"}));
  c.session->clearCommands();
  EXPECT_TRUE(c.transport->connect(1000));
  EXPECT_TRUE(c.session->commands().empty());
}

TEST(Skype, ConnectFailsWithoutSendingWhenTheSessionDoesNotStart) {
  auto* session = new OxRecordingSession;
  session->initResult = false;
  Skype transport("bob", "app", session);
  EXPECT_FALSE(transport.connect(50));
  EXPECT_TRUE(session->commands().empty());
}

TEST(Skype, ACreateErrorTimesOutAndConnectGoesOn) {
  auto* session = new OxRecordingSession;
  session->script = [](std::string const& command) -> std::vector<std::string> {
    if (command.rfind("#createapp", 0) == 0) return {"#createapp ERROR 541 APPLICATION: already exists"};
    return {};
  };
  Skype transport("bob", "app", session);
  Ox::PrintCapture capture;
  EXPECT_FALSE(transport.connect(50));
  EXPECT_EQ(session->commands().size(), 2u);
  EXPECT_EQ(capture.text(),
            "ap2ap_Create failed: timedWait\nap2ap_Connect failed: timedWait\n"
            "Failed to connect stream before timeout of 50 ms\n");
}

TEST(Skype, DisconnectWithoutStreamOnlyDeletes) {
  Connected c(false);
  c.transport->connect(0);
  c.feed("APPLICATION app STREAMS ");
  c.session->clearCommands();
  EXPECT_TRUE(c.transport->disconnect(50));
  EXPECT_EQ(c.session->commands(), (std::vector<std::string>{"#deleteapp DELETE APPLICATION app"}));
}

TEST(Skype, AConnectAfterADisconnectWithoutStreamConnectsTheApplicationAgain) {
  Connected c(false);
  c.transport->connect(0);
  c.feed("APPLICATION app STREAMS ");
  EXPECT_TRUE(c.transport->disconnect(50));
  c.session->clearCommands();
  EXPECT_TRUE(c.transport->connect(50));
  EXPECT_EQ(c.session->commands(),
            (std::vector<std::string>{"#createapp CREATE APPLICATION app",
                                      "#connectapp ALTER APPLICATION app CONNECT bob"}));
}

TEST(Skype, MessagesGoOutInChunksCountingTheBytesToCome) {
  struct Case {
    std::size_t size;
    std::vector<std::string> headers;
  } const cases[] = {
      {5, {"[0]"}}, {65000, {"[0]"}}, {65001, {"[1]", "[0]"}}, {130001, {"[65001]", "[1]", "[0]"}}};
  for (auto const& k : cases) {
    SCOPED_TRACE(k.size);
    Connected c;
    std::string message(k.size, 'x');
    for (std::size_t i = 0; i < k.size; ++i) message[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(c.transport->write(message, 1000));
    auto const commands = c.session->commands();
    ASSERT_EQ(commands.size(), k.headers.size());
    std::string joined;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      EXPECT_EQ(commands[i].substr(0, commands[i].find(':')), commands[0].substr(0, commands[0].find(':')));
      EXPECT_EQ(commands[i].find(": ALTER APPLICATION app WRITE bob:1 "), commands[0].find(':'));
      std::string const chunk = chunkOf(commands[i]);
      ASSERT_EQ(chunk.compare(0, k.headers[i].size(), k.headers[i]), 0);
      joined += chunk.substr(k.headers[i].size());
    }
    EXPECT_EQ(joined, message);
  }
}

TEST(Skype, WriteRefusals) {
  Connected c;
  Ox::PrintCapture capture;
  EXPECT_TRUE(c.transport->write("", 10));
  EXPECT_FALSE(c.transport->write(std::string("a\0b", 3), 10));
  EXPECT_EQ(capture.text(), "ap2ap_Write: embedded NULLS not allowed\n");
  EXPECT_TRUE(c.session->commands().empty());
  capture.clear();
  c.session->script = [](std::string const& command) -> std::vector<std::string> {
    return {command.substr(0, command.find(' ')) + " ALTER APPLICATION app WRITE mallory:1"};
  };
  EXPECT_FALSE(c.transport->write("abc", 30));
  EXPECT_EQ(capture.text(), "ap2ap_Write failed: timedWait on writeAccepted\n");
  capture.clear();
  c.session->sendResult = false;
  EXPECT_FALSE(c.transport->write("abc", 30));
  EXPECT_EQ(capture.text(), "ap2ap_Write failed: sendCommand\n");
  capture.clear();
  c.feed("APPLICATION app STREAMS ");
  EXPECT_FALSE(c.transport->write("abc", 30));
  EXPECT_EQ(capture.text(), "No stream or instance id to write to\n");
}

TEST(Skype, DatagramsUpTo1400BytesOfCommandGoOut) {
  Connected c;
  std::size_t const prefix = ("#" + std::to_string(std::stoul(c.transport->getNextCommandID()) + 1) +
                              " ALTER APPLICATION app DATAGRAM bob:1 ")
                                 .size();
  EXPECT_TRUE(c.transport->datagram(std::string(1400 - prefix, 'd'), 100));
  ASSERT_EQ(c.session->commands().size(), 1u);
  EXPECT_EQ(c.session->commands()[0].size(), 1400u);
  Ox::PrintCapture capture;
  EXPECT_FALSE(c.transport->datagram(std::string(1400 - prefix + 1, 'd'), 100));
  EXPECT_EQ(capture.text(), "datagram size 1401 exceeds allowed max 1400\n");
  capture.clear();
  EXPECT_FALSE(c.transport->datagram(std::string("a\0", 2), 100));
  EXPECT_EQ(capture.text(), "embedded NULLS not allowed\n");
  EXPECT_EQ(c.session->commands().size(), 1u);
}

TEST(Skype, ReceivedDatagramsReachTheSubscribersInOrder) {
  Connected c;
  std::string got;
  c.transport->subscribe([&](std::string const& d) { got += "1:" + d + ";"; });
  c.transport->subscribe([&](std::string const& d) { got += "2:" + d + ";"; });
  Ox::PrintCapture capture;
  c.feed("APPLICATION app DATAGRAM bob:1 hello world");
  c.feed("APPLICATION app DATAGRAM mallory:1 evil");
  EXPECT_EQ(got, "1:hello world;2:hello world;");
  EXPECT_EQ(capture.text(), "Ignoring a datagram of stream \"mallory:1\"\n");
  EXPECT_EQ(c.transport->in_avail(), 0);
}

TEST(Skype, ReceivedNotificationsAskForTheCurrentStream) {
  Connected c;
  c.feed("APPLICATION app RECEIVED ");
  EXPECT_TRUE(c.session->commands().empty());
  c.feed("APPLICATION app RECEIVED bob:7=12");
  auto const commands = c.session->commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].substr(0, 5), "#read");
  EXPECT_EQ(commands[0].substr(commands[0].find(' ')), " ALTER APPLICATION app READ bob:1");
}

TEST(Skype, ChunksAreReassembledWhenTheirCountsAgree) {
  struct Case {
    char const* name;
    std::vector<std::string> chunks;
    std::vector<std::string> messages;
    char const* printed;
  } const cases[] = {
      {"two chunks", {"[2]abc", "[0]de"}, {"abcde"}, ""},
      {"brackets in the payload", {"[0]a]b[c"}, {"a]b[c"}, ""},
      {"blank before the count", {"[ 0]x"}, {"x"}, ""},
      {"empty payload", {"[0]"}, {""}, ""},
      {"no bracket",
       {"[2]abc", "abc", "[0]de"},
       {"abcde"},
       "Foreign read.... expected a chunk but found otherwise...dropping the data\n"},
      {"close before open",
       {"]0[abc"},
       {},
       "Foreign read.... expected a chunk but found otherwise...dropping the data\n"},
      {"no number", {"[2]abc", "[x]zz", "[0]de"}, {"abcde"}, "malformed chunk data\n"},
      {"negative count", {"[-1]abc"}, {}, "malformed chunk data\n"},
      {"count over the cap",
       {"[268435457]a", "[0]b"},
       {"b"},
       "A chunk announces more than 268435456 bytes: dropping the message\n"},
      {"lying count",
       {"[5]abc", "[1]de", "[0]x"},
       {"x"},
       "A chunk of 2 bytes announcing 1 more does not follow one announcing 5: dropping the message\n"},
      {"payload longer than announced",
       {"[1]abc", "[0]de"},
       {},
       "A chunk of 2 bytes announcing 0 more does not follow one announcing 1: dropping the message\n"},
  };
  for (auto const& k : cases) {
    SCOPED_TRACE(k.name);
    Connected c;
    Ox::PrintCapture capture;
    for (auto const& chunk : k.chunks) c.feed("#read200 ALTER APPLICATION app READ bob:1 " + chunk);
    EXPECT_EQ(capture.text(), k.printed);
    EXPECT_EQ(c.transport->in_avail(), static_cast<int>(k.messages.size()));
    for (auto const& m : k.messages) {
      std::string got;
      EXPECT_TRUE(c.transport->read(got, 0));
      EXPECT_EQ(got, m);
    }
  }
}

TEST(Skype, ReadRepliesOfAnotherStreamDropThePartialMessage) {
  Connected c;
  Ox::PrintCapture capture;
  c.feed("#read200 ALTER APPLICATION app READ bob:1 [2]abc");
  c.feed("#read201 ALTER APPLICATION app READ mallory:1 [0]de");
  c.feed("#read202 ALTER APPLICATION app READ bob:1 [0]de");
  EXPECT_EQ(capture.text(), "Dropping a read of stream \"mallory:1\": the current stream is \"bob:1\"\n");
  // "abc" is gone; the last chunk alone is a whole message.
  std::string got;
  EXPECT_TRUE(c.transport->read(got, 0));
  EXPECT_EQ(got, "de");
  EXPECT_EQ(c.transport->in_avail(), 0);
}

TEST(Skype, TwoTransportsReassembleTheirOwnMessages) {
  Connected a, b;
  a.feed("#read200 ALTER APPLICATION app READ bob:1 [2]abc");
  b.feed("#read201 ALTER APPLICATION app READ bob:1 [0]xy");
  a.feed("#read202 ALTER APPLICATION app READ bob:1 [0]de");
  std::string got;
  ASSERT_TRUE(a.transport->read(got, 0));
  EXPECT_EQ(got, "abcde");
  ASSERT_TRUE(b.transport->read(got, 0));
  EXPECT_EQ(got, "xy");
}

TEST(Skype, ReadWaitsForAMessageAndNeedsAStream) {
  Connected c;
  Ox::PrintCapture capture;
  std::string got = "kept";
  EXPECT_FALSE(c.transport->read(got, 20));
  EXPECT_EQ(capture.text(), "getRec failed\n");
  EXPECT_EQ(got, "kept");
  capture.clear();
  c.feed("APPLICATION app STREAMS ");
  EXPECT_FALSE(c.transport->read(got, 20));
  EXPECT_EQ(capture.text(), "No stream or instance id to read from\n");
  capture.clear();
  EXPECT_FALSE(c.transport->ap2ap_Read());
  EXPECT_EQ(capture.text(), "Not connected... cannot read\n");
}

TEST(Skype, FiltersApplyBothWays) {
  Connected c;
  Ox::OxFilters list;
  list.addBase64Encode();
  c.transport->setWriteFilters(list);
  Ox::OxFilters back;
  back.addBase64Decode();
  c.transport->setReadFilters(back);
  ASSERT_TRUE(c.transport->write(std::string("a\0b", 3), 1000));  // the NUL test sees the filtered text
  std::string const chunk = chunkOf(c.session->commands().at(0));
  c.feed("#read200 ALTER APPLICATION app READ bob:1 " + chunk);
  std::string got;
  ASSERT_TRUE(c.transport->read(got, 0));
  EXPECT_EQ(got, std::string("a\0b", 3));
}

// A message or datagram that the read filters refuse reaches nobody.
TEST(Skype, WhatTheReadFiltersRefuseIsDroppedWithAMessage) {
  Connected c;
  Ox::OxFilters back;
  back.addBase64Decode();
  c.transport->setReadFilters(back);
  int delivered = 0;
  c.transport->subscribe([&](std::string const&) { ++delivered; });
  auto const endsWithFailure = [](std::string const& text) {
    std::string const tail = "applyReadFilters failed\n";
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  Ox::PrintCapture capture;
  c.feed("APPLICATION app DATAGRAM bob:1 *not-base64*");
  EXPECT_EQ(delivered, 0);
  EXPECT_TRUE(endsWithFailure(capture.text())) << capture.text();
  capture.clear();
  c.feed("#read200 ALTER APPLICATION app READ bob:1 [0]*not-base64*");
  std::string got;
  EXPECT_FALSE(c.transport->read(got, 0));
  EXPECT_TRUE(endsWithFailure(capture.text())) << capture.text();
}

// Unread messages hold at most the cap; one that would pass it is dropped,
// and each message read gives its room back, however long the link runs.
TEST(Skype, TheReceiveQueueHoldsAtMostItsCapAndReadingFreesRoom) {
  Connected c;
  std::string const prefix = "#read200 ALTER APPLICATION app READ bob:1 [0]";
  std::size_t const size = Skype::ReceiveCap / 2 + 1;  // two do not fit
  std::string line = prefix + std::string(size, 'x');
  auto const receive = [&](char first) {
    line[prefix.size()] = first;
    c.transport->onRead(line);
  };
  receive('a');
  Ox::PrintCapture capture;
  receive('b');
  EXPECT_EQ(capture.text(),
            "The receive queue is full: dropping a message of " + std::to_string(size) + " bytes\n");
  EXPECT_EQ(c.transport->in_avail(), 1);
  for (char const first : {'a', 'c', 'd'}) {
    SCOPED_TRACE(first);
    if (first != 'a') receive(first);
    std::string got;
    ASSERT_TRUE(c.transport->read(got, 0));
    EXPECT_EQ(got.size(), size);
    EXPECT_EQ(got[0], first);
  }
}

TEST(Skype, TeardownDropsSubscribersThenDisconnectsThenDeletesTheSession) {
  std::vector<std::string> log;
  auto* session = new OxRecordingSession(&log);
  session->script = oxClientAnswers;
  {
    Skype transport("bob", "app", session);
    ASSERT_TRUE(transport.connect(1000));
    transport.subscribe([&](std::string const&) { log.push_back("datagram"); });
    session->clearCommands();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"init", "deinit 1000", "deleted"}));
}

TEST(Skype, TimeOutsBeyond32BitsArePrintedAsTheNearestCount) {
  // Cast to int, 5000000000 ms was printed as 705032704.
  struct Case {
    long long timeout;
    char const* printed;
  } const cases[] = {{1500, "1500"}, {5000000000LL, "2147483647"}, {-5000000000LL, "-2147483648"}};
  for (Case const& k : cases) {
    SCOPED_TRACE(k.timeout);
    Connected c(false);
    Ox::PrintCapture capture;
    c.transport->disconnect(k.timeout);
    EXPECT_EQ(capture.text(), std::string("Disconnecting with timeout ") + k.printed + "ms\n");
  }
}
