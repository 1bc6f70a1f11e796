/*
 * Runs the same filter steps through the stream chain and through the in-memory chain and checks
 * that callers cannot tell them apart. The first two tests call filterInput once on streams and
 * once on strings, then compare success, bytes and, for the unusual inputs, printed messages.
 * Steps are given as plain codes, which the cases pair up as packing and unpacking: 1 and 2 for
 * bzip2, 3 and 4 for zlib, 5 and 6 for gzip, 7 and 8 for base64, while 0 copies. The last test
 * calls OxMemoryChain::run directly to check its size cap.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "filterStream/oxFilterStream.h"
#include "filterStream/oxMemoryChain.h"
#include "foundCore/oxPrint.h"

using Ox::OxFilters;
using Ox::OxFilterStream;
using Ox::OxMemoryChain;

namespace {

// Steps run in the order given, so {1, 7} is bzip2 and then base64. Only a code is passed, so a
// step that needs a key has to be built by hand, as the tea case below does.
OxFilters list(std::initializer_list<int> codes) {
  std::vector<OxFilters::OxFilterArg> steps;
  for (int code : codes) steps.emplace_back(code);
  return OxFilters(steps);
}

/// What the stream chain gives: the stream form never goes through memory.
struct Outcome {
  bool ok;
  std::string out;
  std::string messages;
};

Outcome streamChain(OxFilterStream const& fs, OxFilters const& filters, std::string const& in) {
  Ox::PrintCapture capture;
  std::istringstream input(in);
  std::ostringstream output;
  // The casts select the stream overload of filterInput; the string overload is the other side of
  // the comparison.
  bool const ok =
      fs.filterInput(filters, static_cast<std::istream&>(input), static_cast<std::ostream&>(output));
  return {ok, output.str(), capture.text()};
}

Outcome stringForm(OxFilterStream const& fs, OxFilters const& filters, std::string const& in) {
  Ox::PrintCapture capture;
  // The marker shows whether a failing call wrote to its output. An untouched output is reported
  // as empty, anything else as a text that no expected result equals.
  std::string out = "kept";
  bool const ok = fs.filterInput(filters, in, out);
  return {ok, ok ? out : (out == "kept" ? std::string() : "changed after a failure"), capture.text()};
}

/// Compressible text, bytes of every value, or long runs.
std::string sample(std::mt19937& random, int kind, std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    unsigned const r = random();
    // Kind 0 draws from 'a' to 'e', and at every 64th position the shift of -87 gives a control
    // byte instead: 'a' + 2 - 87 is 12. In the last kind the 1 added to the remainder keeps the
    // divisor from being zero.
    s[i] = kind == 0   ? char('a' + r % 5 + (i % 64 == 0 ? '\n' - 'a' : 0))
           : kind == 1 ? char(r)
                       : char(i / (1 + r % 4096) % 3);
  }
  return s;
}

}  // namespace

// The stream form of the filter stream runs the Boost chain, the string form
// the memory chain: on every list the transports use, and on random inputs
// that cross zlib's window and libbz2's block, both give the same bytes.
TEST(OxMemoryChain, GivesTheStreamChainsBytesOnRandomInputs) {
  OxFilters const lists[] = {list({3}), list({1}),       list({1, 7}), list({7}),
                             list({5}), list({3, 0, 7}), list({5, 7}), list({0})};
  // 4095 to 4097 straddle a 4096-byte boundary, 70000 exceeds zlib's 32 KiB window and 1000000
  // exceeds the largest bzip2 block of 900000 bytes. Size 0 is missing because empty input is
  // compared in the next test.
  std::size_t const sizes[] = {1, 2, 3, 100, 4095, 4096, 4097, 70000, 1000000};
  // The fixed seed repeats the same kinds and bytes on every run, so a failing trace can be
  // reproduced.
  std::mt19937 random(20261229);
  OxFilterStream const fs;
  for (OxFilters const& pack : lists)
    for (std::size_t size : sizes) {
      int const kind = int(random() % 3);
      std::string const in = sample(random, kind, size);
      SCOPED_TRACE("list of " + std::to_string(pack.getFilterArgs().size()) + " steps starting with " +
                   std::to_string(pack.getFilterArgs()[0].type) + ", kind " + std::to_string(kind) +
                   ", size " + std::to_string(size));
      Outcome const expected = streamChain(fs, pack, in);
      ASSERT_TRUE(expected.ok);
      Outcome const packed = stringForm(fs, pack, in);
      EXPECT_TRUE(packed.ok);
      EXPECT_EQ(packed.out, expected.out);
      std::string direct;
      // The string form may hand a list over to the stream chain, and then equal bytes would prove
      // nothing about the memory chain. Calling run directly shows that it took the list itself.
      EXPECT_TRUE(OxMemoryChain::run(pack, in, fs.maxOutputSize(), direct)) << "not left to the stream chain";
      // Only a reading chain takes gzip apart.
      bool const gzip = pack.getFilterArgs()[0].type == OxFilters::GzipCompress;
      std::string back;
      EXPECT_TRUE(gzip ? fs.filterOutput(pack.invert(), packed.out, back)
                       : fs.filterInput(pack.invert(), packed.out, back));
      // Comparing to a bool keeps a mismatch from printing up to a million bytes twice.
      EXPECT_TRUE(back == in);
    }
}

// Whatever the memory chain does not take plainly, the stream chain judges:
// results and messages are the stream chain's own.
TEST(OxMemoryChain, LeavesEveryOtherCaseToTheStreamChain) {
  OxFilterStream const fs;
  std::string zl, bz, b64;
  std::string const text(5000, 'x');
  ASSERT_TRUE(fs.filterInput(list({3}), text, zl));
  ASSERT_TRUE(fs.filterInput(list({1}), text, bz));
  ASSERT_TRUE(fs.filterInput(list({1, 7}), text, b64));
  std::string corruptZlib = zl, corruptBzip2 = bz;
  // The exclusive or with a nonzero value is certain to change the byte, and the middle of the
  // data lies past the header and before the trailing checksum.
  corruptZlib[zl.size() / 2] = char(corruptZlib[zl.size() / 2] ^ 0x55);
  corruptBzip2[bz.size() / 2] = char(corruptBzip2[bz.size() / 2] ^ 0x55);
  struct Case {
    char const* name;
    OxFilters filters;
    std::string in;
  } const cases[] = {
      {"empty input to a compressor", list({3}), ""},
      {"empty input to bzip2", list({1}), ""},
      {"empty input to a decompressor", list({4}), ""},
      {"empty base64", list({7, 8}), ""},
      {"truncated zlib", list({4}), zl.substr(0, zl.size() - 3)},
      {"corrupt zlib", list({4}), corruptZlib},
      {"zlib with bytes after its end", list({4}), zl + "tail"},
      {"two zlib streams", list({4}), zl + zl},
      {"truncated bzip2", list({2}), bz.substr(0, bz.size() - 3)},
      {"corrupt bzip2", list({2}), corruptBzip2},
      {"two bzip2 streams", list({2}), bz + bz},
      {"bzip2 with bytes after its end", list({2}), bz + "tail"},
      {"malformed base64", list({8, 2}), "QlpoO!" + b64},
      {"a single base64 character", list({8}), "QUJD" + std::string("Q")},
      {"white space only base64, then bzip2", list({8, 2}), "  \n "},
      {"white space only base64", list({8}), " \t"},
      {"padding ends base64 data", list({8}), "QQ==garbage"},
      {"gzip decompression", list({6}), text},
      {"tea",
       OxFilters(std::vector<OxFilters::OxFilterArg>{
           OxFilters::OxFilterArg(11, std::vector<unsigned char>(16, 1))}),
       text},
      {"rsa", list({9}), text},
      {"unknown step", list({42}), text},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome const expected = streamChain(fs, c.filters, c.in);
    Outcome const got = stringForm(fs, c.filters, c.in);
    EXPECT_EQ(got.ok, expected.ok);
    // A stream that fails may already hold bytes from before the failure, while the string form
    // must leave its output alone, so the bytes are compared only on success.
    EXPECT_EQ(got.out, expected.ok ? expected.out : std::string());
    // A message printed by the memory chain before it gives up would appear here as an extra one.
    EXPECT_EQ(got.messages, expected.messages);
  }
}

TEST(OxMemoryChain, StopsAtTheCapBetweenStepsAndAtTheEnd) {
  std::string const zeros(1 << 20, '\0');
  OxFilterStream const fs;
  std::string bomb;
  ASSERT_TRUE(fs.filterInput(list({1}), zeros, bomb));
  struct Case {
    char const* name;
    OxFilters filters;
    // The limit in bytes is inclusive: 1048576 zeros pass a cap of 1048576 and fail one of
    // 1048575. It also holds for results between steps: {2, 3} would end at roughly 1 KB, well
    // below 4096, but fails because the unpacked zeros in the middle exceed it.
    std::size_t cap;
    bool ok;
  } const cases[] = {
      {"decompressed beyond the cap", list({2}), zeros.size() - 1, false},
      {"decompressed to the cap", list({2}), zeros.size(), true},
      {"beyond the cap between steps", list({2, 3}), 4096, false},
      {"copied beyond the cap", list({0}), bomb.size() - 1, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "kept";
    EXPECT_EQ(OxMemoryChain::run(c.filters, bomb, c.cap, out), c.ok);
    EXPECT_TRUE(c.ok ? out == zeros : out == "kept");
  }
}
