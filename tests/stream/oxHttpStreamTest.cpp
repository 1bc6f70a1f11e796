/*
 * Runs OxIfHttpStream and its OxHttpStreamBuffer against a test server: a route is registered, the
 * stream downloads the URL when constructed or opened, and the body is then read like any istream.
 * Bodies of URLs ending in .gz are gunzipped if they are gzip. Failures show as failbit and a
 * printed message, so a capture has to exist before the stream does. Time-outs and size caps are
 * static limits, which the fixture saves and restores around a test.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <string>

#include "foundCore/oxPrint.h"
#include "stream/oxHttpStream.h"
#include "tests/stream/oxDeflatedText.h"
#include "tests/support/oxTestHttpServer.h"

namespace {

std::string gzipText(std::string const& text) { return oxDeflatedText(text); }

// The 0xFF byte would look like EOF if a buffer returned it as a signed char, and the CR LF ends
// show whether line ends pass unchanged.
std::string document(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i)
    text += "<line n=\"" + std::to_string(i) + "\">\xff text</line>\r\n";
  return text;
}

// get() keeps white space, unlike >>. The loop ends when a read fails, so the stream is left with
// eofbit and failbit set.
std::string readAll(std::istream& in) {
  std::string text;
  for (char c; in.get(c);) text.push_back(c);
  return text;
}

class OxHttpStreamTest : public testing::Test {
protected:
  void SetUp() override {
    m_saved = OxHttpStreamBuffer::limits();
    // Starts from the saved limits, so only the time-outs change and the size caps keep their
    // values.
    OxHttpStreamBuffer::Limits fast = m_saved;
    fast.connectTimeoutMs = 1000;
    fast.totalTimeoutMs = 3000;
    OxHttpStreamBuffer::setLimits(fast);
  }
  void TearDown() override { OxHttpStreamBuffer::setLimits(m_saved); }

  OxTestHttpServer server;
  OxHttpStreamBuffer::Limits m_saved;
};

}  // namespace

TEST_F(OxHttpStreamTest, ReadsALargeBodyThroughRefillsWithPutBack) {
  std::string const body = document(8000);
  ASSERT_GT(body.size(), 3u * OxHttpStreamBuffer::ChunkSize);
  // The route values are the status, the body, whether the server stays silent, and whether it
  // sends a length header; /silent and /chunks below use the other settings of the last two.
  server.route("/doc.xml", {200, body, false, true});
  Ox::PrintCapture capture;
  OxIfHttpStream in(server.url("/doc.xml").c_str(), std::ios_base::in);
  ASSERT_TRUE(in.good());
  EXPECT_EQ(capture.text(), "");

  // Reading one byte past a chunk forces a refill when data arrives in chunks. The six unget()
  // calls then step back to ChunkSize - 5, across that boundary, which works only if the refill
  // kept the last bytes of the previous chunk.
  std::string head(OxHttpStreamBuffer::ChunkSize + 1, '\0');
  ASSERT_TRUE(in.read(&head[0], std::streamsize(head.size())));
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(in.unget()) << i;
  in.close();  // the body stays readable
  // The six bytes put back are cut from head because readAll() delivers them again.
  EXPECT_EQ(head.substr(0, head.size() - 6) + readAll(in), body);
}

TEST_F(OxHttpStreamTest, GunzipsABodyWhenTheUrlEndsInGz) {
  std::string const text = document(3000);
  server.route("/doc.xml.gz", {200, gzipText(text), false, true});
  server.route("/plain.gz", {200, "not gzip at all\n", false, true});
  OxIfHttpStream gz(server.url("/doc.xml.gz").c_str());
  EXPECT_EQ(readAll(gz), text);
  // The suffix alone does not decide: a body without the gzip magic comes through unchanged.
  OxIfHttpStream plain(server.url("/plain.gz").c_str());
  EXPECT_EQ(readAll(plain), "not gzip at all\n");
  // Gzip files joined end to end read as their texts joined.
  server.route("/parts.gz", {200, gzipText("<first/>\n") + gzipText("<second/>\n"), false, true});
  OxIfHttpStream parts(server.url("/parts.gz").c_str());
  EXPECT_EQ(readAll(parts), "<first/>\n<second/>\n");
}

TEST_F(OxHttpStreamTest, FailedDownloadsSetFailbit) {
  std::string const gz = gzipText(document(100));
  std::string const url404 = server.url("/missing.xml");
  std::string const urlBroken = server.url("/broken.gz");
  std::string const urlCut = server.url("/cut.gz");
  // This body has the gzip magic, so unlike /plain.gz it is taken for gzip and ends in zlib's data
  // error, -3.
  server.route("/broken.gz", {200, "\x1f\x8b garbage after the magic", false, true});
  server.route("/cut.gz", {200, gz.substr(0, gz.size() / 2), false, true});
  std::string const url400 = server.url("/bad");
  server.route("/bad", {400, "<error/>", false, true});
  struct Case {
    char const* name;
    std::string url;
    std::string message;
  } const cases[] = {
      {"not found", url404, "OxHttpStreamBuffer Error: " + url404 + ": HTTP status 404\n"},
      {"bad request", url400, "OxHttpStreamBuffer Error: " + url400 + ": HTTP status 400\n"},
      {"corrupt gzip", urlBroken,
       "OxHttpStreamBuffer Error: " + urlBroken + ": cannot decompress the body (zlib code -3)\n"},
      {"truncated gzip", urlCut,
       "OxHttpStreamBuffer Error: " + urlCut + ": cannot decompress the body (zlib code -5)\n"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    OxIfHttpStream in(c.url.c_str());
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(capture.text(), c.message);
    // The 400 reply has a body of its own, and half a gzip file may inflate in part; neither may
    // stay readable.
    EXPECT_TRUE(in.rdbuf()->body().empty());
  }
}

TEST_F(OxHttpStreamTest, TransferFailuresAreReported) {
  OxHttpStreamBuffer::Limits limits = OxHttpStreamBuffer::limits();
  limits.totalTimeoutMs = 200;
  OxHttpStreamBuffer::setLimits(limits);
  server.route("/silent", {200, "", true, true});

  std::string const refused = "http://127.0.0.1:" + std::to_string(OxTestHttpServer::unusedPort()) + "/doc.xml";

  // Three ways to get no reply: a silent server, a port nobody listens on, and a scheme other than
  // HTTP, which must fail even though libcurl itself knows file URLs.
  for (std::string const& url : {server.url("/silent"), refused, std::string("file:///etc/hostname")}) {
    SCOPED_TRACE(url);
    Ox::PrintCapture capture;
    auto const start = std::chrono::steady_clock::now();
    OxIfHttpStream in(url.c_str());
    // Far above the 200 ms time-out, for a loaded machine under the
    // sanitizers; a transfer that ignored it would wait on the silent server
    // until the test ends.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(in.fail());
    // rfind() limited to position 0 tests for a prefix; the reason that follows is not compared.
    EXPECT_EQ(capture.text().rfind("OxHttpStreamBuffer Error: " + url + ": ", 0), 0u) << capture.text();
    EXPECT_EQ(capture.count(), 1);
  }
}

TEST_F(OxHttpStreamTest, BodiesAboveTheCapsAreRefused) {
  OxHttpStreamBuffer::Limits limits = OxHttpStreamBuffer::limits();
  // Above libcurl's pieces of at most 16 KiB: a body without a length header
  // passes the cap only in total.
  limits.maxBodySize = 40000;
  limits.maxDecompressedSize = 5000;
  OxHttpStreamBuffer::setLimits(limits);
  server.route("/long", {200, std::string(40001, 'x'), false, true});
  server.route("/chunks", {200, std::string(100000, 'x'), false, false});
  server.route("/exact", {200, std::string(40000, 'x'), false, true});
  // Inflates to one byte above the 5000 cap, while its compressed size is far below 40000, so only
  // the second cap can refuse it.
  server.route("/bomb.gz", {200, gzipText(std::string(5001, 'x')), false, true});
  struct Case {
    char const* name;
    std::string path;
    std::string message;
  } const cases[] = {
      {"declared length", "/long", ": body larger than 40000 bytes\n"},
      {"no length header", "/chunks", ": body larger than 40000 bytes\n"},
      {"decompressed", "/bomb.gz", ": decompressed body larger than 5000 bytes\n"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    OxIfHttpStream in(server.url(c.path).c_str());
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(capture.text(), "OxHttpStreamBuffer Error: " + server.url(c.path) + c.message);
  }
  // The cap is inclusive: 40000 bytes pass, while the 40001 of /long do not.
  OxIfHttpStream exact(server.url("/exact").c_str());
  EXPECT_EQ(readAll(exact).size(), 40000u);
}

TEST_F(OxHttpStreamTest, QueriesAndOutputModeAreOnlyReported) {
  server.route("/doc.xml", {200, "<doc/>\n", false, true});
  {
    Ox::PrintCapture capture;
    // The message does not stop the download, and the query still reaches the server as part of
    // the target.
    OxIfHttpStream in(server.url("/doc.xml?version=2").c_str());
    EXPECT_EQ(capture.text(),
              "OxHttpStreamBuffer Error: cache options found but not supported on non-Windows environment.");
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(readAll(in), "<doc/>\n");
    EXPECT_EQ(server.lastTarget(), "/doc.xml?version=2");
  }
  Ox::PrintCapture capture;
  // Output mode is reported as well, yet the body is fetched and can be read.
  OxIfHttpStream out(server.url("/doc.xml").c_str(), std::ios_base::out);
  EXPECT_EQ(capture.text(), "OxHttpStream Error: only input mode allowed");
  EXPECT_EQ(capture.lastType(), 5);
  EXPECT_EQ(readAll(out), "<doc/>\n");
}

TEST_F(OxHttpStreamTest, ReopeningReplacesTheBody) {
  server.route("/a", {200, "first", false, true});
  server.route("/b", {200, "second", false, true});
  OxIfHttpStream in;
  // With nothing opened, get() sets eofbit and failbit, which open() has to clear before the next
  // read can work.
  EXPECT_EQ(in.get(), std::char_traits<char>::eof());
  in.open(server.url("/a").c_str());
  EXPECT_EQ(readAll(in), "first");
  // readAll() has left the stream failed at the end of the first body, so good() below shows that
  // reopening resets the state.
  in.open(server.url("/b").c_str());
  EXPECT_TRUE(in.good());
  EXPECT_EQ(readAll(in), "second");
}
