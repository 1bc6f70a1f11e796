// The VEC line reading against std::getline, the call it stands in for:
// line, stream state and the characters left, call after call, on random
// texts over buffers that hold everything, a few characters or nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "convertSystem/formats/oxVecStreamLine.h"
#include "tests/convertSystem/oxVecChunkBuffer.h"

namespace {

std::string randomText(std::mt19937& random) {
  // The last piece is a zero character, which a line may hold.
  static std::string const pieces[] = {"\n", "\n", "# note", "\r",         "0 1 2",
                                       "  ", "\t", "x",      "1234567890", std::string(1, '\0')};
  std::string text;
  unsigned const n = random() % 30;
  for (unsigned i = 0; i < n; ++i) text += pieces[random() % 10];
  return text;
}

/// Reads the whole text both ways, one line at a time, and compares after
/// every call, including calls past the end.
void expectSameAsGetline(std::string const& text, std::size_t chunk) {
  SCOPED_TRACE(::testing::Message() << "chunk " << chunk << ", text \"" << text << "\"");
  ChunkBuffer ours(text, chunk), theirs(text, chunk);
  std::istream a(&ours), b(&theirs);
  std::string lineA = "stale", lineB = "stale";
  for (int call = 0; call < 40; ++call) {
    oxVecGetLine(a, lineA);
    lineB.clear();
    std::getline(b, lineB);
    ASSERT_EQ(lineA, lineB) << "call " << call;
    ASSERT_EQ(a.rdstate(), b.rdstate()) << "call " << call;
  }
}

TEST(OxVecStreamLine, AgreesWithGetlineOverEveryKindOfBuffer) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 2000; ++trial) {
    std::string const text = randomText(random);
    for (std::size_t chunk : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(1000)})
      expectSameAsGetline(text, chunk);
    if (::testing::Test::HasFailure()) return;
  }
}

/// Lines taken from the buffer where it holds them whole, by oxVecGetLine
/// otherwise, against std::getline: the same lines, states and rest.
void expectBufferedLinesAsGetline(std::string const& text, std::size_t chunk) {
  SCOPED_TRACE(::testing::Message() << "chunk " << chunk << ", text \"" << text << "\"");
  ChunkBuffer ours(text, chunk), theirs(text, chunk);
  std::istream a(&ours), b(&theirs);
  std::string lineA, lineB;
  for (int call = 0; call < 40; ++call) {
    char const* begin = nullptr;
    char const* end = nullptr;
    if (oxVecTakeBufferedLine(a, begin, end))
      lineA.assign(begin, end);
    else
      oxVecGetLine(a, lineA);
    lineB.clear();
    std::getline(b, lineB);
    ASSERT_EQ(lineA, lineB) << "call " << call;
    ASSERT_EQ(a.rdstate(), b.rdstate()) << "call " << call;
  }
}

TEST(OxVecStreamLine, BufferedLinesAgreeWithGetline) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 2000; ++trial) {
    std::string const text = randomText(random);
    for (std::size_t chunk : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(1000)})
      expectBufferedLinesAsGetline(text, chunk);
    if (::testing::Test::HasFailure()) return;
  }
  // A stream that has failed hands out nothing from its buffer.
  std::istringstream failed("text\n");
  failed.setstate(std::ios_base::failbit);
  char const* begin = nullptr;
  char const* end = nullptr;
  EXPECT_FALSE(oxVecTakeBufferedLine(failed, begin, end));
  failed.clear();
  ASSERT_TRUE(oxVecTakeBufferedLine(failed, begin, end));
  EXPECT_EQ(std::string(begin, end), "text");
}

/// Lines taken as all the whole lines the buffer holds where it holds any,
/// by oxVecGetLine otherwise, against std::getline.
void expectBufferedRunsAsGetline(std::string const& text, std::size_t chunk) {
  SCOPED_TRACE(::testing::Message() << "chunk " << chunk << ", text \"" << text << "\"");
  ChunkBuffer ours(text, chunk), theirs(text, chunk);
  std::istream a(&ours), b(&theirs);
  std::string line;
  for (int call = 0; call < 40; ++call) {
    std::vector<std::string> lines;
    char const* begin = nullptr;
    char const* lastFeed = nullptr;
    if (oxVecBufferedLines(a, begin, lastFeed)) {
      ASSERT_EQ(*lastFeed, '\n') << "call " << call;
      for (char const* p = begin; p <= lastFeed;) {
        char const* const feed = std::find(p, lastFeed + 1, '\n');
        lines.emplace_back(p, feed);
        p = feed + 1;
      }
      oxVecSkipBuffered(a, lastFeed + 1);
    } else {
      oxVecGetLine(a, line);
      lines.push_back(line);
    }
    for (std::string const& taken : lines) {
      line.clear();
      std::getline(b, line);
      ASSERT_EQ(taken, line) << "call " << call;
    }
    ASSERT_EQ(a.rdstate(), b.rdstate()) << "call " << call;
  }
}

TEST(OxVecStreamLine, BufferedRunsOfLinesAgreeWithGetline) {
  std::mt19937 random(13);
  for (int trial = 0; trial < 2000; ++trial) {
    std::string text = randomText(random);
    // Now and then a tail too long to look back over for the last line feed.
    if (trial % 8 == 0) text += std::string(4000 + random() % 200, 'x') + randomText(random);
    for (std::size_t chunk :
         {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(1000), std::size_t(9000)})
      expectBufferedRunsAsGetline(text, chunk);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(OxVecStreamLine, StringStreamsAndStreamsAlreadyFailed) {
  std::istringstream stream("first\r\n\nlast");
  std::string line;
  oxVecGetLine(stream, line);
  EXPECT_EQ(line, "first\r");
  oxVecGetLine(stream, line);
  EXPECT_EQ(line, "");
  EXPECT_TRUE(stream.good());
  oxVecGetLine(stream, line);
  EXPECT_EQ(line, "last");
  EXPECT_TRUE(stream.eof());
  EXPECT_FALSE(stream.fail());
  line = "stale";
  oxVecGetLine(stream, line);
  EXPECT_EQ(line, "");
  EXPECT_TRUE(stream.fail());

  // A stream that refuses before anything is read is left failed.
  std::istringstream refused("text\n");
  refused.setstate(std::ios_base::badbit);
  oxVecGetLine(refused, line);
  EXPECT_EQ(line, "");
  EXPECT_TRUE(refused.fail());
}

/// A buffer whose characters run out in an exception.
class ThrowingBuffer : public std::streambuf {
public:
  explicit ThrowingBuffer(std::string text) : m_text(std::move(text)) {
    setg(&m_text[0], &m_text[0], &m_text[0] + m_text.size());
  }

protected:
  int_type underflow() override { throw std::runtime_error("device lost"); }

private:
  std::string m_text;
};

TEST(OxVecStreamLine, ABufferThatThrowsLeavesTheStreamAsGetlineDoes) {
  for (bool exceptions : {false, true}) {
    SCOPED_TRACE(exceptions ? "bad state throws" : "no exceptions");
    ThrowingBuffer ours("part"), theirs("part");
    std::istream a(&ours), b(&theirs);
    if (exceptions) {
      a.exceptions(std::ios_base::badbit);
      b.exceptions(std::ios_base::badbit);
    }
    std::string lineA, lineB;
    std::string whatA = "none", whatB = "none";
    try {
      oxVecGetLine(a, lineA);
    } catch (std::exception const& e) {
      whatA = e.what();
    }
    try {
      std::getline(b, lineB);
    } catch (std::exception const& e) {
      whatB = e.what();
    }
    EXPECT_EQ(whatA, whatB);
    EXPECT_EQ(lineA, lineB);
    EXPECT_EQ(a.rdstate(), b.rdstate());
  }
}

}  // namespace
