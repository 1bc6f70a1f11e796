#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "foundCore/oxPrint.h"
#include "stream/oxGzStream.h"
#include "tests/support/oxSignalStorm.h"
#include "tests/support/oxSlowPipeReader.h"

namespace {

/// A file of the running test: tests run in parallel processes.
std::string path(char const* name) {
  return std::string(OX_TEST_BINARY_DIR) + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() +
         "-" + name;
}

std::string readPlain(std::string const& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writePlain(std::string const& file, std::string const& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

/// What zlib's own reader makes of a file.
std::string gunzip(std::string const& file) {
  gzFile f = gzopen(file.c_str(), "rb");
  std::string text;
  char buffer[4096];
  for (int n; f != nullptr && (n = gzread(f, buffer, sizeof buffer)) > 0;)
    text.append(buffer, std::size_t(n));
  if (f != nullptr) gzclose(f);
  return text;
}

std::string gzipBytes(std::string const& text) {
  std::string const file = path("scratch.gz");
  gzFile f = gzopen(file.c_str(), "wb");
  gzwrite(f, text.data(), unsigned(text.size()));
  gzclose(f);
  return readPlain(file);
}

std::string allBytes(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i)
    text.push_back(static_cast<char>(i * 7 % 256));  // every value, 255 included
  return text;
}

std::string readAll(std::istream& in) {
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST(OxGzStream, WritesWhatZlibReadsAndReadsItBack) {
  std::string const file = path("roundtrip.xml.gz");
  std::string const text = allBytes(3 * OxGzStreamBuffer::ChunkSize + 17);
  {
    OxOfGzStream out(file.c_str(), std::ios_base::out, -1);
    ASSERT_TRUE(out.good());
    out << "<doc>\n";
    out.write(text.data(), std::streamsize(text.size()));
    out << "</doc>\n";
    out.close();
    EXPECT_TRUE(out.good());
  }
  std::string const expected = "<doc>\n" + text + "</doc>\n";
  EXPECT_EQ(gunzip(file), expected);

  OxIfGzStream in(file.c_str(), std::ios_base::in, -1);
  ASSERT_TRUE(in.good());
  std::string back;
  for (char c; in.get(c);)  // one character at a time, through every refill
    back.push_back(c);
  EXPECT_EQ(back, expected);
}

// The file holds zlib's own bytes for the same text, whether it came in
// small writes, one large block or not at all (one empty member).
TEST(OxGzStream, WritesZlibsBytes) {
  std::mt19937 random(5);
  std::string noise(300000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    char const* name;
    std::string text;
    std::size_t piece;  // written in pieces of this size; 0: one block
  };
  Case const cases[] = {
      {"empty", "", 0},
      {"small", "<doc>a</doc>\n", 0},
      {"pieces", allBytes(3 * OxGzStreamBuffer::ChunkSize + 17), 1000},
      {"block", allBytes(3 * OxGzStreamBuffer::ChunkSize + 17), 0},
      {"noise", noise, 70000},
      {"characters", allBytes(2 * OxGzStreamBuffer::ChunkSize + 17), 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const file = path("bytes.gz");
    {
      OxOfGzStream out(file.c_str(), std::ios_base::out, -1);
      std::size_t const piece = c.piece == 0 ? c.text.size() : c.piece;
      if (piece == 1) {
        // Each one through the buffer, the overflowing one in its spare byte.
        for (char const ch : c.text) out.put(ch);
      } else {
        for (std::size_t at = 0; at < c.text.size(); at += piece)
          out.write(c.text.data() + at, std::streamsize(std::min(piece, c.text.size() - at)));
      }
      out.close();
      EXPECT_TRUE(out.good());
    }
    EXPECT_TRUE(readPlain(file) == gzipBytes(c.text));
  }
}

TEST(OxGzStream, PutBackSurvivesARefill) {
  std::string const file = path("putback.gz");
  std::string const text = allBytes(OxGzStreamBuffer::ChunkSize + 100);
  writePlain(file, gzipBytes(text));
  OxIfGzStream in(file.c_str());
  std::string head(OxGzStreamBuffer::ChunkSize + 1, '\0');
  ASSERT_TRUE(in.read(&head[0], std::streamsize(head.size())));
  // One byte of the new chunk and the five kept before it.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(in.unget()) << i;
  std::string again(8, '\0');
  ASSERT_TRUE(in.read(&again[0], 8));
  EXPECT_EQ(again, text.substr(OxGzStreamBuffer::ChunkSize - 5, 8));
}

// Reads of every size, small ones through the get area and large ones
// decompressed straight into the caller's array, with put-backs between
// them, deliver what a plain string stream of the same text delivers.
TEST(OxGzStream, ReadsOfAnySizeMatchAStringStream) {
  std::mt19937 random(20261230);
  std::string const file = path("sizes.gz");
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE(trial);
    std::size_t const length = random() % (3 * OxGzStreamBuffer::ChunkSize);
    std::string text = allBytes(length);
    // Noise in part of the text, so that zlib also meets stored blocks.
    for (std::size_t i = 0; i < length; i += 1 + random() % 5) text[i] = static_cast<char>(random());
    writePlain(file, gzipBytes(text));
    OxIfGzStream in(file.c_str());
    std::istringstream oracle(text);
    std::size_t const sizes[] = {1, 5, 100, 8191, 8192, 8193, 16383, 70000, 200000};
    for (int step = 0; step < 40 && oracle.good(); ++step) {
      SCOPED_TRACE(step);
      std::size_t const size = sizes[random() % (sizeof sizes / sizeof *sizes)];
      std::string got(size, '\0'), expected(size, '\0');
      in.read(&got[0], std::streamsize(size));
      oracle.read(&expected[0], std::streamsize(size));
      ASSERT_EQ(in.gcount(), oracle.gcount());
      ASSERT_EQ(got, expected);
      ASSERT_EQ(in.rdstate(), oracle.rdstate());
      if (oracle.good() && oracle.gcount() >= 5 && random() % 2) {
        int const back = 1 + int(random() % 5);
        for (int i = 0; i < back; ++i) ASSERT_TRUE(in.unget() && oracle.unget()) << i;
      }
    }
  }
}

TEST(OxGzStream, DestructorWritesPendingBytesAndTrailer) {
  std::string const file = path("destructor.gz");
  {
    OxOfGzStream out(file.c_str());
    out << "pending text";
  }
  EXPECT_EQ(gunzip(file), "pending text");
}

TEST(OxGzStream, ReadsPlainFilesAndDescriptors) {
  std::string const file = path("plain.xml");
  writePlain(file, "<plain/>\n");
  OxIfGzStream plain(file.c_str());
  EXPECT_EQ(readAll(plain), "<plain/>\n");

  writePlain(file, gzipBytes("<by descriptor/>"));
  int const fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  OxIfGzStream byFd("unused", std::ios_base::in, fd);
  EXPECT_EQ(readAll(byFd), "<by descriptor/>");
  byFd.close();  // closes the descriptor it took over
  EXPECT_EQ(::close(fd), -1);
}

TEST(OxGzStream, AFailedOpenSetsFailbit) {
  std::string const missing = path("no-such-dir/missing.gz");
  {
    Ox::PrintCapture capture;
    OxIfGzStream in(missing.c_str());
    EXPECT_EQ(capture.text(), "OxGzStream Error: zlib file did not open\n");
    EXPECT_EQ(capture.lastType(), 5);
    EXPECT_TRUE(in.fail());
    in.clear();
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
  }
  {
    Ox::PrintCapture capture;
    OxOfGzStream out(missing.c_str());
    EXPECT_EQ(capture.text(), "OxGzStream Error: zlib file did not open\n");
    out << "lost";
    EXPECT_TRUE(out.fail());
    out.clear();
    out << std::string(200000, 'x') << std::flush;  // nothing reaches a file
    EXPECT_TRUE(out.bad());
  }
}

TEST(OxGzStream, AppendAndUpdateModesAreRefused) {
  std::string const file = path("keep.gz");
  struct Case {
    char const* name;
    std::ios_base::openmode mode;
  } const cases[] = {
      {"append", std::ios_base::out | std::ios_base::app},
      {"at end", std::ios_base::out | std::ios_base::ate},
      {"in and out", std::ios_base::in | std::ios_base::out},
      {"read at end", std::ios_base::in | std::ios_base::ate},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    writePlain(file, gzipBytes("existing contents"));
    Ox::PrintCapture capture;
    OxOfGzStream out(file.c_str(), c.mode, -1);
    EXPECT_EQ(capture.text(), "OxGzStream Error: append and read/write mode not allowed");
    EXPECT_TRUE(out.fail());
    out << "more";
    out.close();
    EXPECT_EQ(gunzip(file), "existing contents");
    OxIfGzStream in(file.c_str(), c.mode, -1);
    EXPECT_TRUE(in.fail());
  }
}

TEST(OxGzStream, OpenTwiceAndCloseTwiceChangeNothing) {
  std::string const first = path("first.gz");
  std::string const second = path("second.gz");
  std::remove(second.c_str());
  OxOfGzStream out(first.c_str());
  out.open(second.c_str());
  out << "to the first";
  out.close();
  out.close();
  EXPECT_TRUE(out.good());
  EXPECT_EQ(gunzip(first), "to the first");
  EXPECT_FALSE(std::ifstream(second).good());

  OxIfGzStream in;
  EXPECT_EQ(in.get(), std::char_traits<char>::eof());  // never opened
  in.close();
}

TEST(OxGzStream, AStreamOpenedAgainServesTheNewFile) {
  // A failed open, or a file read to its end, leaves the stream's state
  // set; the next open that succeeds must not inherit it.
  std::string const file = path("again.gz");
  {
    Ox::PrintCapture capture;
    OxOfGzStream out(path("no-such-dir/out.gz").c_str());
    EXPECT_TRUE(out.fail());
    out.open(file.c_str());
    EXPECT_TRUE(out.good());
    out << "written after a failed open";
    out.close();
    EXPECT_TRUE(out.good());
  }
  EXPECT_EQ(gunzip(file), "written after a failed open");

  Ox::PrintCapture capture;
  OxIfGzStream in(path("missing.gz").c_str());
  EXPECT_TRUE(in.fail());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    in.open(file.c_str());
    EXPECT_TRUE(in.good());
    std::string word;
    in >> word;
    EXPECT_EQ(word, "written");
    EXPECT_EQ(readAll(in), " after a failed open");
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
    in.close();
  }
}

// A stream closed and opened again keeps nothing of the file before: not
// the read error of a damaged one, nor the bytes it had buffered.
TEST(OxGzStream, AClosedStreamKeepsNothingOfItsFile) {
  std::string const text = allBytes(50000);
  std::string const gz = gzipBytes(text);
  std::string const good = path("good.gz");
  std::string const damaged = path("damaged.gz");
  writePlain(good, gz);
  writePlain(damaged, gz.substr(0, gz.size() / 2));
  Ox::PrintCapture capture;
  OxIfGzStream in(damaged.c_str());
  readAll(in);
  EXPECT_EQ(capture.count(), 1);  // the damage was reported
  in.close();
  in.open(good.c_str());
  EXPECT_EQ(readAll(in), text);
  in.close();

  in.open(good.c_str());
  std::string head(10, '\0');
  ASSERT_TRUE(in.read(&head[0], std::streamsize(head.size())));  // the rest of a refill stays buffered
  in.close();
  EXPECT_EQ(in.get(), std::char_traits<char>::eof());
}

TEST(OxGzStream, DamagedFilesAreReported) {
  std::string const gz = gzipBytes(allBytes(50000));
  std::string flipped = gz;
  flipped[gz.size() / 2] = static_cast<char>(flipped[gz.size() / 2] ^ 0x40);
  std::string const file = path("damaged.gz");
  std::string const prefix = "OxGzStream Error: reading failed: " + file + ": ";
  struct Case {
    char const* name;
    std::string bytes;
    std::string message;
  } const cases[] = {
      {"truncated", gz.substr(0, gz.size() / 2), prefix + "unexpected end of file\n"},
      {"no trailer", gz.substr(0, gz.size() - 8), prefix + "unexpected end of file\n"},
      {"flipped byte", flipped, prefix},
      {"empty", "", ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    writePlain(file, c.bytes);
    // Through the get area, and in one read straight into the caller's array.
    for (bool const whole : {false, true}) {
      SCOPED_TRACE(whole);
      Ox::PrintCapture capture;
      OxIfGzStream in(file.c_str());
      ASSERT_FALSE(in.fail());
      std::string got;
      if (whole) {
        got.resize(60000);
        in.read(&got[0], std::streamsize(got.size()));
        got.resize(std::size_t(in.gcount()));
      } else {
        got = readAll(in);
      }
      EXPECT_LE(got.size(), 50000u);
      EXPECT_EQ(capture.text().substr(0, c.message.size()), c.message);
      EXPECT_EQ(capture.count(), c.message.empty() ? 0 : 1);
      EXPECT_EQ(in.get(), std::char_traits<char>::eof());  // stays at the end
    }
  }
}

TEST(OxGzStream, AFailingWriteShowsInTheStream) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Ox::PrintCapture capture;
  OxOfGzStream out("/dev/full");
  ASSERT_TRUE(out.good());
  out << allBytes(1 << 20) << std::flush;
  out.close();
  EXPECT_TRUE(out.fail());
  EXPECT_EQ(capture.text().rfind("OxGzStreamBuffer Error in close(): ", 0), 0u) << capture.text();
}

// A write that zlib's output cannot reach the file with fails at once, not
// only at the close: in one block or character by character.
TEST(OxGzStream, AFailingWriteShowsBeforeTheClose) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  std::mt19937 random(3);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());  // incompressible: zlib's output fills
  for (bool const characters : {false, true}) {
    SCOPED_TRACE(characters ? "characters" : "one block");
    Ox::PrintCapture capture;
    OxOfGzStream out("/dev/full");
    ASSERT_TRUE(out.good());
    if (characters)
      for (char const ch : noise) out.put(ch);
    else
      out.write(noise.data(), std::streamsize(noise.size()));
    EXPECT_TRUE(out.bad());
    out.close();
    EXPECT_TRUE(out.fail());
  }
}

// A pipe that its reader drains slowly: signals that cut the writer's waits
// short, or a write end that does not block, lose no byte and fail nothing.
TEST(OxGzStream, APipeThatMakesTheWriterWaitLosesNothing) {
  std::mt19937 random(11);
  std::string text(1 << 20, '\0');
  for (char& c : text) c = static_cast<char>(random());  // incompressible: the pipe fills
  for (bool const nonBlocking : {false, true}) {
    SCOPED_TRACE(nonBlocking ? "non-blocking" : "blocking");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    if (nonBlocking) {
      ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
    }
    OxSlowPipeReader reader([&] { return ends[0]; }, std::chrono::milliseconds(1));
    {
      Ox::PrintCapture capture;
      OxSignalStorm storm(std::chrono::milliseconds(2));
      OxOfGzStream out(nullptr, std::ios_base::out, ends[1]);
      out.write(text.data(), std::streamsize(text.size()));
      out.close();  // closes the descriptor too: the reader ends
      EXPECT_TRUE(out.good());
      storm.stop();
      EXPECT_FALSE(storm.ranOut());
      EXPECT_EQ(capture.text(), "");
    }
    std::string const& received = reader.received();
    std::string const file = path("piped.gz");
    writePlain(file, received);
    EXPECT_TRUE(gunzip(file) == text) << received.size() << " compressed bytes came";
  }
}

// A named pipe opens only when its other end does: signals meanwhile do not
// fail the open, for reading or for writing.
TEST(OxGzStream, SignalsWhileANamedPipeWaitsForItsPeerFailNoOpen) {
  std::string const fifo = path("fifo");
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string const text = "<doc>through a named pipe</doc>\n";
  std::string const bytes = gzipBytes(text);
  {
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      int const fd = ::open(fifo.c_str(), O_WRONLY);
      EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
      ::close(fd);
    });
    Ox::PrintCapture capture;
    OxSignalStorm storm(std::chrono::milliseconds(5));
    OxIfGzStream in(fifo.c_str(), std::ios_base::in, -1);
    storm.stop();
    EXPECT_TRUE(in.good()) << capture.text();
    if (!in.good()) {
      int const fd = ::open(fifo.c_str(), O_RDONLY);  // lets the writer finish
      ::close(fd);
    }
    writer.join();
    EXPECT_EQ(readAll(in), text);
  }
  {
    OxSlowPipeReader reader(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          return ::open(fifo.c_str(), O_RDONLY);
        },
        std::chrono::milliseconds(0));
    Ox::PrintCapture capture;
    OxSignalStorm storm(std::chrono::milliseconds(5));
    OxOfGzStream out(fifo.c_str(), std::ios_base::out, -1);
    storm.stop();
    EXPECT_TRUE(out.good()) << capture.text();
    if (!out.good()) {
      int const fd = ::open(fifo.c_str(), O_WRONLY);  // lets the reader finish
      ::close(fd);
    }
    out << text;
    out.close();
    EXPECT_EQ(reader.received(), bytes);
  }
  ::unlink(fifo.c_str());
}
