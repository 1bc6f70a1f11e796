/*
 * Checks that OxGzStringStream turns text into zlib data and back, with direct zlib calls
 * supplying the expected bytes. Compressed data given with a nonzero ratio is inflated into the
 * contents, while ratio 0 stores the text as it is. Failure cases capture the printed message and
 * confirm that earlier contents survive. Inflation is bounded by a cap that a stream takes from a
 * shared default.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "stream/oxGzStringStream.h"

namespace {

// compressBound() gives the worst-case size, so compress2() has room; it writes the real length
// into size, and the string is cut to that. Tests compare for equality, so the level here has to
// match the stream's.
std::string zlibCompress(std::string const& text) {
  std::string out(compressBound(text.size()), '\0');
  uLongf size = out.size();
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<Bytef const*>(text.data()),
                      text.size(), Z_DEFAULT_COMPRESSION),
            Z_OK);
  out.resize(size);
  return out;
}

// The 2000 lines differ only in their numbers (i = 17 gives 119 % 113 = 6), so they deflate to
// less than a quarter of their size.
std::string sampleText() {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "<v i=\"" + std::to_string(i) + "\">" + std::to_string(i * 7 % 113) + "</v>\n";
  return text;
}

}  // namespace

TEST(OxGzStringStream, CompressedContentsComeBackThroughTheConstructor) {
  OxGzStringStream out;
  std::string const text = sampleText();
  out << text;
  std::string const compressed = out.strCompressed();
  EXPECT_EQ(compressed, zlibCompress(text));
  EXPECT_LT(compressed.size(), text.size() / 4);

  OxGzStringStream in(compressed, 30);
  EXPECT_EQ(in.str(), text);
  std::string first;
  in >> first;
  EXPECT_EQ(first, "<v");
}

TEST(OxGzStringStream, RatioOneGrowsTheOutputArea) {
  // A run of one letter deflates to roughly a thousandth, so ratio 1 falls far short of the real
  // expansion, and the full 1 MiB must still arrive.
  std::string const run(1 << 20, 'a');
  OxGzStringStream s;
  EXPECT_TRUE(s.strCompressed(zlibCompress(run), 1));
  EXPECT_EQ(s.str(), run);
}

TEST(OxGzStringStream, RatioZeroTakesPlainText) {
  OxGzStringStream s(std::string("x\x78\x9cnot compressed"), 0);
  EXPECT_EQ(s.str(), "x\x78\x9cnot compressed");
  std::string word;
  s >> word;
  EXPECT_EQ(word, "x\x78\x9cnot");
}

TEST(OxGzStringStream, EmptyContentsMakeAShortValidStream) {
  OxGzStringStream empty;
  std::string const compressed = empty.strCompressed();
  EXPECT_EQ(compressed, zlibCompress(""));
  EXPECT_GT(compressed.size(), 0u);
  OxGzStringStream back("previous", 0);
  EXPECT_TRUE(back.strCompressed(compressed, 30));
  EXPECT_EQ(back.str(), "");
}

TEST(OxGzStringStream, EraseCompressedEmptiesTheCopyOnly) {
  OxGzStringStream s("contents", 0);
  // Held by reference, so the check below sees the stream's own copy being emptied; the last call
  // then has to compress the contents afresh.
  std::string const& copy = s.strCompressed();
  EXPECT_FALSE(copy.empty());
  s.eraseCompressed();
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(s.str(), "contents");
  EXPECT_EQ(s.strCompressed(), zlibCompress("contents"));
}

TEST(OxGzStringStream, BadDataLeavesTheContentsWithAMessage) {
  std::string const good = zlibCompress(sampleText());
  // The explicit length 12 keeps the embedded zero, where a plain literal would end. Six letters
  // precede it, hence offset 6 in the message.
  std::string withZero = zlibCompress(std::string("before\0after", 12));
  // "no trailer" drops only the four checksum bytes: the deflate data is whole, but cannot be
  // verified and must be refused.
  struct Case {
    char const* name;
    std::string data;
    std::size_t cap;
    std::string message;
  } const cases[] = {
      {"not zlib", "plain text, not zlib", 1 << 20, "OxGzStringStream Error: input data corrupt.\n"},
      {"empty", "", 1 << 20, "OxGzStringStream Error: input data corrupt.\n"},
      {"truncated", good.substr(0, good.size() / 2), 1 << 20,
       "OxGzStringStream Error: input data corrupt.\n"},
      {"no trailer", good.substr(0, good.size() - 4), 1 << 20,
       "OxGzStringStream Error: input data corrupt.\n"},
      {"flipped byte", good.substr(0, 20) + char(good[20] ^ 0x55) + good.substr(21), 1 << 20,
       "OxGzStringStream Error: input data corrupt.\n"},
      {"above the cap", good, sampleText().size() - 1,
       "OxGzStringStream Error: decompressed data exceed the limit of " +
           std::to_string(sampleText().size() - 1) + " bytes.\n"},
      {"zero byte", withZero, 1 << 20,
       "OxGzStringStream Error: decompressed data hold a zero byte at offset 6.\n"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxGzStringStream s("previous", 0);
    s.setMaxDecompressedSize(c.cap);
    Ox::PrintCapture capture;
    EXPECT_FALSE(s.strCompressed(c.data, 30));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(s.str(), "previous");
  }
}

TEST(OxGzStringStream, DataExactlyAtTheCapIsAccepted) {
  std::string const text = sampleText();
  OxGzStringStream s;
  s.setMaxDecompressedSize(text.size());
  EXPECT_TRUE(s.strCompressed(zlibCompress(text), 1));
  EXPECT_EQ(s.str(), text);
}

TEST(OxGzStringStream, NewStreamsTakeTheDefaultCap) {
  std::size_t const saved = OxGzStringStream::defaultMaxDecompressedSize();
  EXPECT_EQ(saved, OxGzStringStream::DefaultMaxDecompressedSize);
  OxGzStringStream::setDefaultMaxDecompressedSize(100);
  Ox::PrintCapture capture;
  OxGzStringStream s(zlibCompress(std::string(101, 'z')), 30);
  // The default is static, so it is restored before the checks. The stream keeps the 100 it took
  // at construction, one less than the 101 bytes packed.
  OxGzStringStream::setDefaultMaxDecompressedSize(saved);
  EXPECT_EQ(s.maxDecompressedSize(), 100u);
  EXPECT_EQ(s.str(), "");
  EXPECT_EQ(capture.text(), "OxGzStringStream Error: decompressed data exceed the limit of 100 bytes.\n");
}
