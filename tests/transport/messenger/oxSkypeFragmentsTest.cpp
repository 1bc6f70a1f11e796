#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "transport/messenger/oxSkypeFragments.h"

using OxComm::Transports::SkypeFragments;

namespace {

/// The events a command becomes, as 20-byte pieces in one reused record.
std::vector<std::string> pieces(std::string const& command) {
  std::vector<std::string> out;
  char data[SkypeFragments::Size] = {0};
  std::size_t position = 0;
  while (position <= command.size()) {
    position += SkypeFragments::fill(command, position, data);
    out.emplace_back(data, sizeof data);
  }
  return out;
}

}  // namespace

TEST(SkypeFragments, CommandsTakeOneEventPer20BytesAndOneForTheZero) {
  EXPECT_EQ(pieces("#3 PING"), (std::vector<std::string>{std::string("#3 PING") + std::string(13, '\0')}));
  std::string const twenty = "#1 NAME abcdefghijkl";
  ASSERT_EQ(twenty.size(), 20u);
  EXPECT_EQ(pieces(twenty), (std::vector<std::string>{twenty, std::string(1, '\0') + twenty.substr(1)}));
  std::string const fortyFive(45, 'q');
  auto const three = pieces(fortyFive);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[2], std::string(5, 'q') + '\0' + std::string(14, 'q'));
}

TEST(SkypeFragments, LinesAreWhatLiesBetweenZeroBytes) {
  SkypeFragments assembler;
  std::string const line(25, 'L');
  char first[20];
  std::memcpy(first, line.data(), 20);
  EXPECT_FALSE(assembler.add(first));
  char second[20] = {0};
  std::memcpy(second, line.data() + 20, 5);
  ASSERT_TRUE(assembler.add(second));
  EXPECT_EQ(assembler.line(), line);
  assembler.takeLine();
  char empty[20] = {0};
  empty[1] = 'x';  // what follows the zero byte is not part of a line
  ASSERT_TRUE(assembler.add(empty));
  EXPECT_EQ(assembler.line(), "");
}

TEST(SkypeFragments, RoundTripsEveryLengthAroundTheEventSize) {
  for (std::size_t n = 1; n <= 61; ++n) {
    std::string command(n, ' ');
    for (std::size_t i = 0; i < n; ++i) command[i] = static_cast<char>('A' + i % 26);
    SkypeFragments assembler;
    auto const events = pieces(command);
    EXPECT_EQ(events.size(), n / 20 + 1);
    for (std::size_t i = 0; i < events.size(); ++i)
      EXPECT_EQ(assembler.add(events[i].data()), i + 1 == events.size());
    EXPECT_EQ(assembler.line(), command);
  }
}

namespace {

/// Feeds `command` to `assembler` in pieces; the lines it completed.
std::vector<std::string> feed(SkypeFragments& assembler, std::string const& command) {
  std::vector<std::string> lines;
  for (auto const& piece : pieces(command))
    if (assembler.add(piece.data())) {
      lines.push_back(assembler.line());
      assembler.takeLine();
    }
  return lines;
}

}  // namespace

// A client that never sends the zero byte must not grow the line without end.
TEST(SkypeFragments, ALineWithoutItsEndStopsAtSixteenMebibytes) {
  SkypeFragments assembler;
  char piece[SkypeFragments::Size];
  std::memset(piece, 'x', sizeof piece);
  Ox::PrintCapture capture;
  std::size_t const pieces = SkypeFragments::DefaultMaxLineLength / sizeof piece + 1;
  std::size_t ended = 0;
  for (std::size_t i = 0; i < pieces; ++i) ended += assembler.add(piece) ? 1 : 0;
  EXPECT_EQ(ended, 0u);
  EXPECT_LE(assembler.line().capacity(), SkypeFragments::DefaultMaxLineLength);
  EXPECT_EQ(capture.text(), "messenger line exceeds the limit of 16777216 bytes: dropped\n");
  // The rest of the dropped line is skipped; the next line comes whole.
  char end[SkypeFragments::Size] = {'y', 'z'};
  EXPECT_FALSE(assembler.add(end));
  EXPECT_EQ(feed(assembler, "#3 PONG"), std::vector<std::string>{"#3 PONG"});
}

TEST(SkypeFragments, LinesUpToTheSetLimitPassAndLongerOnesAreDroppedWhole) {
  struct Case {
    char const* name;
    std::size_t length;
    bool delivered;
  } const cases[] = {{"shorter", 44, true},
                     {"at the limit", 45, true},
                     {"one over", 46, false},
                     {"pieces over", 100, false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    SkypeFragments assembler;
    assembler.setMaxLineLength(45);
    EXPECT_EQ(assembler.maxLineLength(), 45u);
    Ox::PrintCapture capture;
    std::string const line(c.length, 'L');
    EXPECT_EQ(feed(assembler, line),
              c.delivered ? std::vector<std::string>{line} : std::vector<std::string>{});
    EXPECT_EQ(capture.text(), c.delivered ? "" : "messenger line exceeds the limit of 45 bytes: dropped\n");
    EXPECT_EQ(feed(assembler, "next"), std::vector<std::string>{"next"});
  }
}

// A new connection starts clean: neither a line begun nor the skipping of a
// dropped one carries over into it.
TEST(SkypeFragments, ARestartForgetsWhatTheLastConnectionLeftUnended) {
  char piece[SkypeFragments::Size];
  std::memset(piece, 'x', sizeof piece);
  struct Case {
    char const* name;
    int pieces;  // of 20 bytes without a zero byte, before the restart
  } const cases[] = {{"a line begun", 1}, {"a line dropped and being skipped", 3}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    SkypeFragments assembler;
    assembler.setMaxLineLength(45);
    Ox::PrintCapture capture;
    for (int i = 0; i < c.pieces; ++i) EXPECT_FALSE(assembler.add(piece));
    assembler.restart();
    EXPECT_EQ(feed(assembler, "#3 PONG"), std::vector<std::string>{"#3 PONG"});
  }
}
