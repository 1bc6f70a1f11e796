#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "stream/oxGzipFileReader.h"
#include "tests/stream/oxDeflatedText.h"
#include "tests/support/oxSignalStorm.h"

namespace {

/// A file of the running test: tests run in parallel processes.
std::string path(char const* name) {
  return std::string(OX_TEST_BINARY_DIR) + "/" +
         testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
}

void writePlain(std::string const& file, std::string const& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}


std::string gzipMember(std::string const& text) { return oxDeflatedText(text, 31); }

void appendLittleEndian32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

/// A member whose header carries a name and a header CRC, `headerCrcDelta`
/// added to that CRC.
std::string memberWithHeaderCrc(std::string const& text, unsigned headerCrcDelta) {
  std::string member = std::string("\x1f\x8b\x08\x0a\0\0\0\0\0\x03", 10) + "name.xml" + '\0';
  std::uint32_t const headerCrc =
      std::uint32_t(crc32(0, reinterpret_cast<Bytef const*>(member.data()), uInt(member.size())));
  std::uint32_t const stored = (headerCrc + headerCrcDelta) & 0xFFFFu;
  member.push_back(static_cast<char>(stored & 0xFF));
  member.push_back(static_cast<char>(stored >> 8));
  member += oxDeflatedText(text, -15);
  appendLittleEndian32(
      member, std::uint32_t(crc32(0, reinterpret_cast<Bytef const*>(text.data()), uInt(text.size()))));
  appendLittleEndian32(member, std::uint32_t(text.size()));
  return member;
}

/// Compressible text with noise in places, so that inflate meets stored,
/// fixed and dynamic blocks.
std::string sampleText(std::size_t length, std::mt19937& random) {
  std::string text;
  char const* const words[] = {"<link ", "name=\"", "0.25 ", "1e-3 ", "</joint>\n", "  "};
  while (text.size() < length) {
    if (random() % 8 == 0) {
      for (int i = 0; i < 50; ++i) text.push_back(static_cast<char>(random()));
    } else {
      text += words[random() % 6];
    }
  }
  text.resize(length);
  return text;
}

/// What one reader makes of a file for a sequence of read sizes: every
/// call's count and bytes, then the error and the close code.
struct Outcome {
  std::vector<int> counts;
  std::string bytes;
  int error = 0;
  std::string message;
  int closeCode = 0;
};

std::vector<unsigned> readSizes(unsigned bufferSize, std::uint32_t seed) {
  std::mt19937 random(seed);
  unsigned const sizes[] = {
      1, 7, 100, bufferSize, 2 * bufferSize - 1, 2 * bufferSize, 2 * bufferSize + 1, 16383, 131072};
  std::vector<unsigned> picked;
  for (int i = 0; i < 60; ++i) picked.push_back(sizes[random() % (sizeof sizes / sizeof *sizes)]);
  return picked;
}

/// zlib's own file reader: the oracle.
Outcome throughGzread(std::string const& file, unsigned bufferSize, std::vector<unsigned> const& sizes) {
  Outcome o;
  gzFile f = gzopen(file.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  if (f == nullptr) return o;
  gzbuffer(f, bufferSize);
  std::vector<char> buffer(131072);
  for (unsigned const size : sizes) {
    int const n = gzread(f, buffer.data(), size);
    o.counts.push_back(n);
    if (n > 0) o.bytes.append(buffer.data(), std::size_t(n));
  }
  o.message = gzerror(f, &o.error);
  o.closeCode = gzclose(f);
  return o;
}

Outcome throughReader(std::string const& file, unsigned bufferSize, std::vector<unsigned> const& sizes) {
  Outcome o;
  OxGzipFileReader reader(bufferSize);
  EXPECT_TRUE(reader.open(file.c_str()));
  std::vector<char> buffer(131072);
  for (unsigned const size : sizes) {
    int const n = reader.read(buffer.data(), size);
    o.counts.push_back(n);
    if (n > 0) o.bytes.append(buffer.data(), std::size_t(n));
  }
  o.error = reader.errorCode();
  o.message = reader.errorText();
  o.closeCode = reader.close();
  return o;
}

/// True when zlib's reader, given the whole file in one read through a large
/// buffer, reports an error.
bool zlibFindsDamage(std::string const& file) {
  std::vector<unsigned> const whole(4, 1u << 17);
  return throughGzread(file, 1u << 16, whole).error != Z_OK;
}

void expectSameOutcome(std::string const& file, unsigned bufferSize, std::uint32_t seed) {
  std::vector<unsigned> const sizes = readSizes(bufferSize, seed);
  Outcome expected = throughGzread(file, bufferSize, sizes);
  Outcome const got = throughReader(file, bufferSize, sizes);
  EXPECT_EQ(got.counts, expected.counts);
  EXPECT_TRUE(got.bytes == expected.bytes) << got.bytes.size() << " bytes against " << expected.bytes.size();
  if (expected.error == Z_OK && got.error == Z_BUF_ERROR && zlibFindsDamage(file)) {
    // zlib's reader ended short inside a member; this one says so.
    expected.error = expected.closeCode = Z_BUF_ERROR;
    expected.message = file + ": unexpected end of file";
  }
  EXPECT_EQ(got.error, expected.error);
  EXPECT_EQ(got.message, expected.message);
  EXPECT_EQ(got.closeCode, expected.closeCode);
}

}  // namespace

// Sound and damaged files of every kind read as zlib's file reader reads
// them, call by call, through small and chunk-sized buffers (the small one
// puts member ends, trailers and headers across refills).
TEST(OxGzipFileReader, ReadsEveryFileAsGzreadDoes) {
  std::mt19937 random(20261231);
  std::string const text = sampleText(300000, random);
  std::string const small = sampleText(3000, random);
  std::string const member = gzipMember(text);
  std::string const smallMember = gzipMember(small);
  std::string badCrc = member;
  badCrc[member.size() - 8] = static_cast<char>(badCrc[member.size() - 8] ^ 0x01);
  std::string badLength = member;
  badLength[member.size() - 1] = static_cast<char>(badLength[member.size() - 1] ^ 0x10);
  std::string flipped = member;
  flipped[member.size() / 3] = static_cast<char>(flipped[member.size() / 3] ^ 0x40);
  std::string manyMembers;
  for (int i = 0; i < 40; ++i) manyMembers += gzipMember(small.substr(0, 1 + random() % 200));
  struct Case {
    std::string name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"one member", member},
      {"two members", smallMember + member},
      {"many small members", manyMembers},
      {"empty member", gzipMember("") + smallMember},
      {"stored blocks", oxDeflatedText(text.substr(0, 70000), 31, 0)},
      {"plain file", text.substr(0, 100000)},
      {"plain file of one byte", "<"},
      {"one magic byte", "\x1f"},
      {"empty file", ""},
      {"header only", member.substr(0, 10)},
      {"trailing garbage", member + "garbage after the member"},
      {"one trailing byte", smallMember + "\x1f"},
      {"trailing magic and garbage", smallMember + "\x1f\x8b garbage"},
      {"corrupt CRC", badCrc},
      {"corrupt CRC of a second member", smallMember + badCrc},
      {"corrupt length", badLength},
      {"flipped byte", flipped},
      {"cut in the data", member.substr(0, member.size() / 2)},
      {"cut in the trailer", member.substr(0, member.size() - 3)},
      {"second member cut", smallMember + smallMember.substr(0, smallMember.size() - 1)},
      {"header CRC", memberWithHeaderCrc(small, 0) + smallMember},
      {"wrong header CRC", smallMember + memberWithHeaderCrc(small, 1)},
  };
  // Cut inside the trailer: zlib reports a wrong CRC as soon as it has all
  // of it, a cut-off member otherwise. The texts fill the reads exactly, so
  // that inflate also meets the trailer after the output is full.
  std::string const exact = gzipMember(small.substr(0, 2000));
  std::string badExact = exact;
  badExact[exact.size() - 6] = static_cast<char>(badExact[exact.size() - 6] ^ 0x04);
  std::string badStored = oxDeflatedText(small, 31, 0);
  badStored[badStored.size() - 5] = static_cast<char>(badStored[badStored.size() - 5] ^ 0x80);
  for (std::size_t cut = 1; cut < 8; ++cut) {
    std::string const suffix = " cut by " + std::to_string(cut);
    cases.push_back({"trailer" + suffix, exact.substr(0, exact.size() - cut)});
    cases.push_back({"wrong CRC, trailer" + suffix, badExact.substr(0, badExact.size() - cut)});
    cases.push_back({"wrong CRC, stored block" + suffix, badStored.substr(0, badStored.size() - cut)});
  }
  std::string const file = path("case.gz");
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    writePlain(file, c.bytes);
    for (unsigned const bufferSize : {16u, 500u, 1000u, 4096u}) {
      for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(testing::Message() << "buffer " << bufferSize << ", sizes " << seed);
        expectSameOutcome(file, bufferSize, seed);
      }
    }
  }
}

// Random damage anywhere in a file of several members: same bytes, counts
// and errors as zlib's reader.
TEST(OxGzipFileReader, RandomDamageReadsAsGzreadDoes) {
  std::mt19937 random(31);
  std::string const file = path("damaged.gz");
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    std::string bytes;
    for (int m = 1 + int(random() % 3); m > 0; --m) bytes += gzipMember(sampleText(random() % 20000, random));
    switch (random() % 3) {
      case 0:
        bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
        break;
      case 1:
        bytes.resize(random() % bytes.size());
        break;
      default:
        bytes.insert(random() % bytes.size(), 1, static_cast<char>(random()));
    }
    writePlain(file, bytes);
    expectSameOutcome(file, 4096, std::uint32_t(trial));
  }
}

TEST(OxGzipFileReader, DescriptorsAndMissingFiles) {
  std::string const file = path("fd.gz");
  writePlain(file, gzipMember("by descriptor"));
  int const fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  OxGzipFileReader reader(4096);
  ASSERT_TRUE(reader.openDescriptor(fd));
  char buffer[64];
  EXPECT_EQ(reader.read(buffer, sizeof buffer), 13);
  EXPECT_EQ(std::string(buffer, 13), "by descriptor");
  EXPECT_EQ(reader.read(buffer, sizeof buffer), 0);
  EXPECT_EQ(reader.close(), Z_OK);
  EXPECT_EQ(::close(fd), -1);  // the reader closed it

  // A descriptor names the file in messages as zlib does.
  writePlain(file, gzipMember("cut off").substr(0, 15));
  int const cut = ::open(file.c_str(), O_RDONLY);
  ASSERT_TRUE(reader.openDescriptor(cut));
  EXPECT_LT(reader.read(buffer, sizeof buffer), 7);  // what the cut left
  EXPECT_EQ(reader.read(buffer, sizeof buffer), 0);
  EXPECT_EQ(reader.errorCode(), Z_BUF_ERROR);
  EXPECT_EQ(std::string(reader.errorText()), "<fd:" + std::to_string(cut) + ">: unexpected end of file");
  EXPECT_EQ(reader.close(), Z_BUF_ERROR);

  EXPECT_FALSE(reader.openDescriptor(-1));
  EXPECT_FALSE(reader.open(path("no-such-dir/missing.gz").c_str()));
  EXPECT_FALSE(reader.open(nullptr));
  EXPECT_EQ(reader.read(buffer, sizeof buffer), -1);  // nothing open
  EXPECT_EQ(reader.close(), Z_OK);
}

// zlib's reader ends without an error when the file ends inside a member
// while inflate still holds output back: this reader says the member is cut
// off instead of ending short.
TEST(OxGzipFileReader, AMemberCutOffWithOutputHeldBackIsReported) {
  unsigned char const bytes[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,
                                 0xb3, 0x49, 0x49, 0x4d, 0x4b, 0x2c, 0xcd, 0x29, 0xd1, 0xb7,
                                 0xe3, 0x70, 0x60, 0x1f, 0x00, 0x02, 0x6f, 0x00, 0x72};
  std::string const file = path("held.gz");
  writePlain(file, std::string(reinterpret_cast<char const*>(bytes), sizeof bytes));
  std::vector<unsigned> const sizes = {131072, 131072, 131072};
  Outcome const zlib = throughGzread(file, 64, sizes);
  ASSERT_EQ(zlib.counts, (std::vector<int>{128, 0, 0}));  // silently short
  ASSERT_EQ(zlib.error, Z_OK);
  Outcome const got = throughReader(file, 64, sizes);
  EXPECT_EQ(got.counts, zlib.counts);
  EXPECT_EQ(got.bytes, zlib.bytes);
  EXPECT_EQ(got.error, Z_BUF_ERROR);
  EXPECT_EQ(got.message, file + ": unexpected end of file");
  EXPECT_EQ(got.closeCode, Z_BUF_ERROR);
}

// A descriptor of a pipe whose writer pauses: signals that cut the reader's
// waits short, or a read end that does not block, lose no byte and end
// nothing.
TEST(OxGzipFileReader, APipeThatMakesTheReaderWaitLosesNothing) {
  std::mt19937 random(7);
  std::string const text = sampleText(200000, random);
  std::string const file = gzipMember(text);
  for (bool const nonBlocking : {false, true}) {
    SCOPED_TRACE(nonBlocking ? "non-blocking" : "blocking");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    if (nonBlocking) {
      ASSERT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    }
    OxGzipFileReader reader(4096);
    ASSERT_TRUE(reader.openDescriptor(ends[0]));
    std::thread writer([&] {
      for (std::size_t at = 0; at < file.size(); at += 10000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::size_t const n = std::min<std::size_t>(10000, file.size() - at);
        EXPECT_EQ(::write(ends[1], file.data() + at, n), ssize_t(n));
      }
      ::close(ends[1]);
    });
    std::string read;
    {
      OxSignalStorm storm(std::chrono::milliseconds(3));
      char buffer[16384];
      int got;
      while ((got = reader.read(buffer, sizeof buffer)) > 0) read.append(buffer, std::size_t(got));
      EXPECT_EQ(got, 0) << reader.errorText();
      storm.stop();
      EXPECT_FALSE(storm.ranOut());
    }
    // What a failed read left in the pipe, so that the writer can finish.
    ::fcntl(ends[0], F_SETFL, 0);
    char rest[4096];
    while (::read(ends[0], rest, sizeof rest) > 0) {
    }
    writer.join();
    EXPECT_EQ(reader.errorCode(), Z_OK);
    EXPECT_TRUE(read == text) << read.size() << " of " << text.size() << " bytes";
    EXPECT_EQ(reader.close(), Z_OK);
  }
}

// Buffers too small to hold the gzip magic, and sizes whose doubled output
// area would not fit in an unsigned: the reader uses what zlib's reader
// uses for the same request, and every byte comes out.
TEST(OxGzipFileReader, BufferSizesAtTheEdgesReadAsGzreadDoes) {
  std::mt19937 random(5);
  std::string const text = sampleText(20000, random);
  std::string const file = path("edge.gz");
  writePlain(file, gzipMember(text));
  for (unsigned const bufferSize : {0u, 1u, 2u, 7u, 0x80000000u, 0xFFFFFFF8u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(testing::Message() << "buffer " << bufferSize);
    for (std::uint32_t seed = 1; seed <= 3; ++seed) expectSameOutcome(file, bufferSize, seed);
    std::vector<unsigned> const whole(3, 1u << 16);
    std::string const read = throughReader(file, bufferSize, whole).bytes;
    EXPECT_TRUE(read == text) << read.size() << " of " << text.size() << " bytes";
  }
}
