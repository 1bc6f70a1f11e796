#include "foundCore/oxPrint.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/oxSignalStorm.h"
#include "tests/support/oxSlowPipeReader.h"

namespace {

TEST(Print, CaptureReceivesFormattedTextAndType) {
  Ox::PrintCapture capture;
  Ox::Print::instance().write(4, "OxThing::read(): bad value %d of %s\n", 7, "size");
  EXPECT_EQ(capture.text(), "OxThing::read(): bad value 7 of size\n");
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_EQ(capture.count(), 1);
}

TEST(Print, PointerStyleCallReachesTheSameSink) {
  Ox::PrintCapture capture;
  Ox::Print::instance()->write(0, "%s=%g\n", "x", 0.5);
  EXPECT_EQ(capture.text(), "x=0.5\n");
  EXPECT_EQ(capture.lastType(), 0);
}

TEST(Print, CaptureRestoresPreviousSink) {
  Ox::PrintCapture outer;
  {
    Ox::PrintCapture inner;
    Ox::Print::instance().write(0, "inner");
    EXPECT_EQ(inner.text(), "inner");
  }
  Ox::Print::instance().write(5, "outer");
  EXPECT_EQ(outer.text(), "outer");
  EXPECT_EQ(outer.lastType(), 5);
}

// Captures held by objects of their own end in any order: one that ends
// before a later one leaves the later one capturing, and the sink the first
// replaced comes back only when both have ended.
TEST(Print, CapturesEndingOutOfOrderHandTheSinkOn) {
  Ox::PrintCapture base;
  auto first = std::make_unique<Ox::PrintCapture>();
  auto second = std::make_unique<Ox::PrintCapture>();
  first.reset();
  Ox::Print::instance().write(4, "to the second");
  EXPECT_EQ(second->text(), "to the second");
  second.reset();
  Ox::Print::instance().write(4, "to the base");
  EXPECT_EQ(base.text(), "to the base");
}

// A quiet process must not pay for formatting what it drops, and a capture
// inside it must still see the exact texts and hand the silence back.
TEST(Print, DiscardingSinkSkipsFormattingUntilReplaced) {
  Ox::Print& print = Ox::Print::instance();
  Ox::Print::Sink const before = print.setSink(Ox::Print::discarding());
  EXPECT_EQ(print.write(4, "dropped %d\n", 1), 0);
  {
    Ox::PrintCapture capture;
    EXPECT_EQ(print.write(4, "seen %d\n", 2), 7);
    EXPECT_EQ(capture.text(), "seen 2\n");
  }
  EXPECT_EQ(print.write(4, "dropped %d\n", 3), 0);
  Ox::Print::Sink const discarding = print.setSink(before);
  {
    Ox::PrintCapture capture;
    print.setSink([](int, std::string const&) {});
    EXPECT_EQ(print.write(0, "formatted %s", "anyway"), 16);
    print.setSink(discarding);
    EXPECT_EQ(print.write(0, "dropped"), 0);
  }
  print.setSink(before);
}

TEST(Print, WritesFromManyThreadsWithoutLosingMessages) {
  Ox::PrintCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Ox::Print::instance().write(0, "[%d:%d]", t, i);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.count(), 1600);
  std::string text = capture.text();
  EXPECT_NE(text.find("[7:199]"), std::string::npos);
}

TEST(Print, InitSendsMessagesToFile) {
  std::string name = std::string(OX_TEST_BINARY_DIR) + "/printInit.txt";
  ASSERT_TRUE(Ox::Print::init(name));
  Ox::Print::instance().write(4, "to the file %s\n", "now");
  std::ifstream in(name);
  std::stringstream contents;
  contents << in.rdbuf();
  EXPECT_EQ(contents.str(), "to the file now\n");
  EXPECT_FALSE(Ox::Print::init("/nonexistent-folder/x/results.txt"));
}

// A sink may itself report through the sink's owner (say, that it failed to
// show a message): that message goes to the file, not back into the sink,
// and does not wait for the lock that the sink's own call holds.
TEST(Print, AMessageWrittenFromInsideTheSinkGoesToTheFile) {
  std::string const name = std::string(OX_TEST_BINARY_DIR) + "/printFromSink.txt";
  ASSERT_TRUE(Ox::Print::init(name));
  Ox::Print& print = Ox::Print::instance();
  std::vector<std::string> seen;
  Ox::Print::Sink const before = print.setSink([&seen](int, std::string const& text) {
    seen.push_back(text);
    Ox::Print::instance().write(4, "sink: could not show %s", text.c_str());
  });
  EXPECT_EQ(print.write(4, "message %d\n", 1), 10);
  EXPECT_EQ(print.write(0, "message %d\n", 2), 10);
  print.setSink(before);
  EXPECT_FALSE(Ox::Print::init(""));  // back to standard error
  EXPECT_EQ(seen, (std::vector<std::string>{"message 1\n", "message 2\n"}));
  std::ifstream in(name);
  std::stringstream contents;
  contents << in.rdbuf();
  EXPECT_EQ(contents.str(), "sink: could not show message 1\nsink: could not show message 2\n");
}

// A named log pipe that its reader opens late and drains slowly: signals
// that cut the waits for the reader or for room short fail no open and lose
// no part of a message.
TEST(Print, SignalsWhileTheLogPipeWaitsLoseNothing) {
  std::string const name = std::string(OX_TEST_BINARY_DIR) + "/printPipe";
  ::unlink(name.c_str());
  ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
  OxSlowPipeReader reader(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ::open(name.c_str(), O_RDONLY);
      },
      std::chrono::milliseconds(10));
  std::string const line = std::string(100000, 'x') + "\n";
  {
    OxSignalStorm storm(std::chrono::milliseconds(2));
    bool const opened = Ox::Print::init(name);
    EXPECT_TRUE(opened);
    if (!opened) ::close(::open(name.c_str(), O_WRONLY));  // lets the reader finish
    EXPECT_EQ(Ox::Print::instance().write(0, "%s", line.c_str()), int(line.size()));
    EXPECT_EQ(Ox::Print::instance().write(4, "%s\n", "second"), 7);
    storm.stop();
    EXPECT_FALSE(storm.ranOut());
  }
  EXPECT_FALSE(Ox::Print::init(""));  // closes the pipe: back to standard error
  std::string const& received = reader.received();
  ::unlink(name.c_str());
  EXPECT_EQ(received.size(), line.size() + 7);
  EXPECT_TRUE(received == line + "second\n");
}

// Standard error on a pipe end that does not block, as another program on
// the same pipe may leave it: a message waits for room rather than losing
// what did not fit.
TEST(Print, AFullStandardErrorThatDoesNotBlockLosesNothing) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  OxSlowPipeReader reader([&] { return ends[0]; }, std::chrono::milliseconds(1));
  int const standardError = ::dup(2);
  ASSERT_GE(standardError, 0);
  ASSERT_EQ(::dup2(ends[1], 2), 2);
  ::close(ends[1]);
  std::string const line = std::string(200000, 'y') + "\n";
  int const written = Ox::Print::instance().write(4, "%s", line.c_str());
  ::dup2(standardError, 2);  // the pipe's last write end closes: the reader ends
  ::close(standardError);
  std::string const& received = reader.received();
  EXPECT_EQ(written, int(line.size()));
  EXPECT_EQ(received.size(), line.size());
  EXPECT_TRUE(received == line);
}

} // namespace
