// Document entry points: every medium round-trips, plain files carry their
// version attribute and schema files, and failures come back as false.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "filterStream/oxFilterStream.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "oxXmlObjectTestTypes.h"
#include "socket/oxTcpSocket.h"
#include "stream/oxGzStream.h"
#include "stream/oxGzStringStream.h"
#include "tests/support/oxFileSizeLimit.h"
#include "tests/support/oxSelfTestScratch.h"
#include "tests/support/oxTestHttpServer.h"
#include "xml/oxXmlWriter.h"

using namespace OxTest;

namespace {

std::string const Xsi = "http://www.w3.org/2001/XMLSchema-instance";

/// The sample document as the writer example gives it, for a document named
/// `schemaBase` + ".xml" and with or without the version attribute.
std::string sampleText(std::string const& schemaBase, bool version) {
  // The schema location pairs the namespace with a file name made from schemaBase: "sample" gives
  // sample.mn.xsd. Documents written to a buffer use the base "buffer".
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
         "<sample xmlns:xsi=\"" +
         Xsi +
         "\"\n"
         "  xsi:schemaLocation=\"" +
         OxTestUri +
         "\n"
         "  " +
         schemaBase + ".mn.xsd\" xmlns=\"" + OxTestUri + "\"" + (version ? " version=\"2.0.0\"" : "") +
         ">\n"
         " <count>3</count>\n"
         " <empty xsi:nil=\"true\"/>\n"
         " <label>arm</label>\n"
         "</sample>\n";
}

// Reads in binary mode so that compressed files come back byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string readFile(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// True for folders as well as files. A symbolic link is followed, so one that leads nowhere counts
// as missing.
bool exists(std::string const& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::string gunzipFile(std::string const& path) {
  OxIfGzStream in(path.c_str(), std::ios_base::in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string zlibInflate(std::string const& data) {
  OxGzStringStream stream(data, 30);
  return stream.str();
}

// Gives each test a folder named after it below the build folder, so tests do not meet each
// other's files. The folder is emptied before the test and not after it, so the files of the last
// run stay on disk.
class OxXmlObjectFiles : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = std::string(OX_TEST_BINARY_DIR) + "/xmlobject-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Only "out" is made inside the folder. Tests that need an open to fail use a subfolder called
    // "missing", which must therefore not be created here.
    std::string const command = "rm -rf '" + m_dir + "' && mkdir -p '" + m_dir + "/out'";
    // A fatal failure in SetUp() keeps the test body from running, so no test starts with old
    // files in its folder.
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string path(std::string const& name) const { return m_dir + "/" + name; }

  std::string m_dir;
};

/// A client connected to a listening socket and the server's end of it.
struct OxTestConnection {
  OxTcpSocket listener;
  OxTcpSocket client;
  std::unique_ptr<OxTcpSocket> server;

  OxTestConnection() {
    // Port 0 lets the system choose a free port, which localPort() then reports to the client. The
    // system completes the connection while it waits in the listen queue, so connect() can return
    // before accept() is called and one thread is enough.
    listener.listen(0, 1, "127.0.0.1");
    client.connect("127.0.0.1", listener.localPort());
    // Nothing is checked in the constructor; a test asserts that server is set before it uses the
    // connection.
    server.reset(listener.accept(true));
  }
};

}  // namespace

TEST_F(OxXmlObjectFiles, PlainFileIsTheDocumentWithVersionAndSchema) {
  OxTestSample const sample = OxTestSample::testObject();
  ASSERT_TRUE(sample.writeToFile(path("out/sample.xml"), OxSampleToken));
  EXPECT_EQ(readFile(path("out/sample.xml")), sampleText("sample", true));

  std::string const xsd = readFile(path("out/sample.mn.xsd"));
  // The whole text is compared, so order and spacing count: the type of the empty member comes
  // before the sample type that refers to it, and the file ends at the closing tag without a line
  // feed.
  EXPECT_EQ(xsd,
            "<schema xmlns=\"http://www.w3.org/2001/XMLSchema\"\n"
            "  xmlns:mn=\"" +
                OxTestUri +
                "\"\n"
                "  targetNamespace=\"" +
                OxTestUri +
                "\"\n"
                "  elementFormDefault = \"qualified\">\n"
                "\n"
                "  <element name=\"sample\" type=\"mn:sample.Type\" nillable=\"true\"/>\n"
                "\n"
                "  <complexType name=\"empty.Type\">\n"
                "  </complexType>\n"
                "\n"
                "  <complexType name=\"sample.Type\">\n"
                "    <sequence>\n"
                "      <element name=\"count\" type=\"string\" minOccurs=\"0\" nillable=\"true\"/>\n"
                "      <element name=\"empty\" type=\"mn:empty.Type\" minOccurs=\"0\" nillable=\"true\"/>\n"
                "      <element name=\"label\" type=\"string\" minOccurs=\"0\" nillable=\"true\"/>\n"
                "    </sequence>\n"
                "\n"
                "    <attribute name=\"version\" type=\"string\"/>\n"
                "  </complexType>\n"
                "\n"
                "</schema>");

  OxTestSample read;
  ASSERT_TRUE(read.readFromFile(path("out/sample.xml")));
  EXPECT_TRUE(read == sample);
  // Reading marks the object itself and the member it found in the document as specified.
  EXPECT_TRUE(read.specified());
  EXPECT_TRUE(read.m_count.specified());
}

TEST_F(OxXmlObjectFiles, ExtensionChoosesTheMedium) {
  struct Case {
    char const* name;
    bool gzip;
    char const* schema;  // the schema file a plain write would give
  };
  // The match is on the end of the name and respects case: ".xml.gz" and ".oxz" select gzip, while
  // ".XML.GZ" and a plain ".gz" do not. For schema names only ".xml" is cut off, so p.xml gives
  // p.mn.xsd but q.gz gives q.gz.mn.xsd.
  Case const cases[] = {{"g.xml.gz", true, "g.mn.xsd"},
                        {"h.oxz", true, "h.oxz.mn.xsd"},
                        {"u.XML.GZ", false, "u.XML.GZ.mn.xsd"},
                        {"p.xml", false, "p.mn.xsd"},
                        {"q.gz", false, "q.gz.mn.xsd"}};
  OxTestSample const sample = OxTestSample::testObject();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sample.writeToFile(path(c.name), OxSampleToken));
    std::string const raw = readFile(path(c.name));
    // Judges by the first two bytes of the file, the gzip signature, so a plain file under a
    // compressed name would be noticed.
    bool const isGzip = raw.size() > 2 && raw[0] == '\x1f' && raw[1] == '\x8b';
    EXPECT_EQ(isGzip, c.gzip);
    // Compressed files carry no version attribute and get no schema files.
    std::string const text = c.gzip ? gunzipFile(path(c.name)) : raw;
    EXPECT_EQ(text.find("version=\"2.0.0\"") != std::string::npos, !c.gzip);
    EXPECT_EQ(exists(path(c.schema)), !c.gzip);
    OxTestSample read;
    // The reader also has only the name to go by, so it must choose the same medium as the writer;
    // u.XML.GZ and q.gz have to be taken as plain text.
    ASSERT_TRUE(read.readFromFile(path(c.name)));
    EXPECT_TRUE(read == sample);
  }
}

TEST(OxXmlObject, NameOfFourCharactersCountsAsCompressed) {
  // The name is the extension and nothing else, the shortest name the suffix comparison can match.
  std::string const name = ".oxz";  // in the test's working folder
  std::remove(name.c_str());
  ASSERT_TRUE(OxTestSample::testObject().writeToFile(name, OxSampleToken));
  std::string const text = gunzipFile(name);
  EXPECT_NE(text.find(" <count>3</count>\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("version=\"2.0.0\""), std::string::npos);
  std::remove(name.c_str());
}

TEST_F(OxXmlObjectFiles, GzipFileHoldsTheDocumentWithoutVersion) {
  OxTestSample const sample = OxTestSample::testObject();
  ASSERT_TRUE(sample.writeToFileWithCompression(path("out/sample.xml.gz"), OxSampleToken));
  // The base is "sample" although the file is sample.xml.gz: both endings are dropped from the
  // schema name in the text.
  EXPECT_EQ(gunzipFile(path("out/sample.xml.gz")), sampleText("sample", false));
}

TEST_F(OxXmlObjectFiles, FilterChainGzipAlwaysHasTheRootDefault) {
  OxTestSample const sample = OxTestSample::testObject();
  ASSERT_TRUE(sample.writeToFileWithCompression2(path("chain.xml.gz"), OxSampleToken));
  std::string const text = gunzipFile(path("chain.xml.gz"));
  // This writer does not use the name in the token it is given: the root is "default" in the "cr"
  // namespace. The read below must therefore accept a root that is not called sample.
  EXPECT_NE(text.find("\n<default xmlns:xsi="), std::string::npos) << text;
  EXPECT_NE(text.find("xmlns=\"" + OxXml::OxNamespaceBase + "cr\""), std::string::npos);
  EXPECT_EQ(text.find("version=\"2.0.0\""), std::string::npos);

  OxTestSample read;
  ASSERT_TRUE(read.readFromFileWithCompression2(path("chain.xml.gz")));
  EXPECT_TRUE(read == sample);
}

// The filter-chain gzip reader inflates no further than the cap.
TEST_F(OxXmlObjectFiles, FilterChainGzipStopsAtTheOutputCap) {
  OxTestSample const sample = OxTestSample::testObject();
  ASSERT_TRUE(sample.writeToFileWithCompression2(path("capped.xml.gz"), OxSampleToken));
  std::size_t const size = gunzipFile(path("capped.xml.gz")).size();
  // One byte below the real size, the largest cap that must still fail.
  Ox::OxFilterStream::setDefaultMaxOutputSize(size - 1);
  OxTestSample read;
  Ox::PrintCapture capture;
  bool const result = read.readFromFileWithCompression2(path("capped.xml.gz"));
  // The cap is set through a static function and would stay in force for later reads. The result
  // is kept in a variable so that the cap is back at its default before anything is checked.
  Ox::OxFilterStream::setDefaultMaxOutputSize(Ox::OxFilterStream::DefaultMaxOutputSize);
  EXPECT_FALSE(result);
  EXPECT_NE(capture.text().find("getReaderStream: the output exceeds the limit of " +
                                std::to_string(size - 1) + " bytes\n"),
            std::string::npos)
      << capture.text();
  // The same file reads under the default cap, so the failure above came from the limit and not
  // from the data.
  EXPECT_TRUE(read.readFromFileWithCompression2(path("capped.xml.gz")));
}

TEST_F(OxXmlObjectFiles, ReadFromFileSearchesTheDirectories) {
  ASSERT_TRUE(OxTestSample::testObject().writeToFile(path("found.oxz"), OxSampleToken));
  // The read below gives only a bare file name, so it depends on this folder being in the search
  // list.
  OxFileUtil::addDirectory(m_dir);
  OxTestSample read;
  EXPECT_TRUE(read.readFromFile("found.oxz"));
  EXPECT_EQ(read.m_label.value(), "arm");
  // Only http:// selects the URL path; other schemes are file names.
  Ox::PrintCapture capture;
  // The name is looked for as a file and not found. That gives false without a message.
  EXPECT_FALSE(read.readFromFile("ftp://nowhere/found.oxz"));
  EXPECT_EQ(capture.text(), "");
}

TEST(OxXmlObject, BufferHoldsTheDocumentText) {
  // The old contents must be gone afterwards: the comparison is with the whole buffer, so
  // appending would fail.
  std::string buffer = "previous";
  ASSERT_TRUE(OxTestSample::testObject().writeToBuffer(buffer, OxSampleToken));
  EXPECT_EQ(buffer, sampleText("buffer", false));

  OxTestSample read;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_TRUE(read == OxTestSample::testObject());
}

TEST(OxXmlObject, CompressedBufferIsZlibOfTheText) {
  std::string buffer;
  ASSERT_TRUE(OxTestSample::testObject().writeToCompressedBuffer(buffer, OxSampleToken));
  EXPECT_EQ(zlibInflate(buffer), sampleText("buffer", false));

  OxTestSample read;
  ASSERT_TRUE(read.readFromCompressedBuffer(buffer));
  EXPECT_TRUE(read == OxTestSample::testObject());
}

TEST(OxXmlObject, TcpMessageRoundTripsPlainAndCompressed) {
  // Flag 0 sends the text as it is and -1 sends it compressed. The reading side is not told which;
  // it learns it from the message.
  for (int const flag : {0, -1}) {
    SCOPED_TRACE(flag);
    OxTestConnection connection;
    ASSERT_TRUE(connection.server);
    // Writing and reading share one thread, so the whole message has to fit in the socket buffers
    // before the read begins. The sample is small enough for that.
    ASSERT_TRUE(OxTestSample::testObject().writeToTcpSocket(&connection.client, OxSampleToken, flag));
    OxTestSample read;
    ASSERT_TRUE(read.readFromTcpSocket(connection.server.get()));
    EXPECT_TRUE(read == OxTestSample::testObject());
  }
}

TEST(OxXmlObject, TcpMessageThatDoesNotDecompressFails) {
  OxTestConnection connection;
  ASSERT_TRUE(connection.server);
  std::string const garbage = "this is not zlib data";
  // The header holds the payload length and then the compression flag. With -1 the reader tries to
  // decompress the payload, which is the step that has to fail here.
  int const header[2] = {static_cast<int>(garbage.size()), -1};
  ASSERT_EQ(connection.client.sendMessage(header, garbage.data()), static_cast<int>(garbage.size()));
  OxTestSample read = OxTestSample::testObject();
  // The value 7 differs from the 3 of the test object, so the check below cannot be met by an
  // object that was merely reset to the sample.
  read.m_count = 7u;
  Ox::PrintCapture capture;
  EXPECT_FALSE(read.readFromTcpSocket(connection.server.get()));
  EXPECT_EQ(read.m_count.value(), 7u);
  // A failed read leaves the member values in place but the object no longer counts as specified.
  EXPECT_FALSE(read.specified());
}

TEST_F(OxXmlObjectFiles, UrlRoundTripsFromALocalServer) {
  std::string buffer;
  ASSERT_TRUE(OxTestSample::testObject().writeToBuffer(buffer, OxSampleToken));
  OxTestHttpServer server({{"/sample.xml", buffer}});
  OxTestSample read;
  ASSERT_TRUE(read.readFromFile(server.url("/sample.xml")));
  EXPECT_TRUE(read == OxTestSample::testObject());

  // A resource ending in ".gz" is a gzip file.
  ASSERT_TRUE(OxTestSample::testObject().writeToFile(path("sample.xml.gz"), OxSampleToken));
  // The bytes served are those of the file written just before, so the gzip form is checked from
  // the writer through the server to the reader.
  server.route("/sample.xml.gz", {200, readFile(path("sample.xml.gz")), false, true});
  OxTestSample readGzip;
  ASSERT_TRUE(readGzip.readFromFile(server.url("/sample.xml.gz")));
  EXPECT_TRUE(readGzip == OxTestSample::testObject());
}

TEST(OxXmlObject, FailedReadsReturnFalseAndLeaveTheObject) {
  std::string const deadUrl =
      "http://127.0.0.1:" + std::to_string(OxTestHttpServer::unusedPort()) + "/sample.xml";
  // Has no routes, so the connection succeeds and the request fails. With deadUrl above there is
  // nothing to connect to.
  OxTestHttpServer notFound;

  struct Case {
    char const* name;
    std::function<bool(OxTestSample&)> read;
  };
  // The documents that carry a count have 5, while the object starts with 3, so a member changed
  // before the failure would show. The larger version 3.0, against 2.0.0 for the sample, must
  // therefore be refused before the children are read.
  Case const cases[] = {
      {"empty buffer", [](OxTestSample& s) { return s.readFromBuffer(""); }},
      {"white space only", [](OxTestSample& s) { return s.readFromBuffer(" \n\t "); }},
      {"text without markup", [](OxTestSample& s) { return s.readFromBuffer("count 5"); }},
      {"end tag first", [](OxTestSample& s) { return s.readFromBuffer("</sample>"); }},
      {"larger major version",
       [](OxTestSample& s) { return s.readFromBuffer("<sample version=\"3.0\"><count>5</count></sample>"); }},
      {"corrupt compressed buffer", [](OxTestSample& s) { return s.readFromCompressedBuffer("not zlib"); }},
      {"missing file", [](OxTestSample& s) { return s.readFromFile("/nonexistent/dir/sample.xml"); }},
      {"missing gzip file",
       [](OxTestSample& s) { return s.readFromFileWithCompression("/nonexistent/sample.xml.gz"); }},
      {"missing chain file",
       [](OxTestSample& s) { return s.readFromFileWithCompression2("/nonexistent/sample.gz"); }},
      {"unreachable url", [&](OxTestSample& s) { return s.readFromUrl(deadUrl); }},
      {"url not found", [&](OxTestSample& s) { return s.readFromUrl(notFound.url("/sample.xml")); }},
      {"no socket", [](OxTestSample& s) { return s.readFromTcpSocket(nullptr); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSample sample = OxTestSample::testObject();
    Ox::PrintCapture capture;
    EXPECT_FALSE(c.read(sample));
    EXPECT_EQ(sample.m_count.value(), 3u);
    EXPECT_FALSE(sample.specified());
  }
}

TEST_F(OxXmlObjectFiles, EmptyAndNonXmlFilesFail) {
  { std::ofstream(path("empty.xml")); }
  { std::ofstream(path("text.xml")) << "just some words\n"; }
  { std::ofstream(path("empty.xml.gz")); }
  OxTestSample sample;
  Ox::PrintCapture capture;
  EXPECT_FALSE(sample.readFromFile(path("empty.xml")));
  EXPECT_NE(capture.text().find("OxXmlObject::readFromStream(): no root element found in " +
                                path("empty.xml") + "\n"),
            std::string::npos)
      << capture.text();
  EXPECT_FALSE(sample.readFromFile(path("text.xml")));
  EXPECT_FALSE(sample.readFromFile(path("empty.xml.gz")));
  EXPECT_FALSE(sample.specified());
}

TEST_F(OxXmlObjectFiles, FailedWritesReturnFalseWithAMessage) {
  OxTestSample const sample = OxTestSample::testObject();
  {
    Ox::PrintCapture capture;
    // The folder does not exist, so the schema files cannot be created either. The text is
    // compared as a whole, so the message about the document must be the only one.
    EXPECT_FALSE(sample.writeToFilePlain(path("missing/sample.xml"), OxSampleToken));
    EXPECT_EQ(capture.text(), "OxXmlObject::writeToFilePlain(): cannot open " + path("missing/sample.xml") +
                                  " for writing.\n");
  }
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(sample.writeToFile(path("missing/sample.xml.gz"), OxSampleToken));
    EXPECT_NE(capture.text().find("OxGzStream Error: zlib file did not open\n"), std::string::npos)
        << capture.text();
  }
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(sample.writeToFileWithCompression2(path("missing/sample.gz"), OxSampleToken));
    EXPECT_NE(capture.text().find("cannot open"), std::string::npos);
  }
  {
    // A full disk: the device takes the open and refuses the bytes.
    std::ofstream full("/dev/full");
    Ox::PrintCapture capture;
    // The small document fits in the stream's buffer, so the device refuses it only when the
    // buffer is flushed. A result taken before the flush would report success.
    EXPECT_FALSE(sample.writeToStream(full, "/dev/full", OxSampleToken));
    EXPECT_EQ(capture.text(), "OxXmlObject::writeToStream(): writing /dev/full failed.\n");
  }
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(sample.writeToFileWithCompression("/dev/full", OxSampleToken));
    EXPECT_NE(capture.text().find("writing /dev/full failed"), std::string::npos) << capture.text();
  }
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(sample.writeToTcpSocket(nullptr, OxSampleToken, -1));
  }
  {
    std::ostringstream failed;
    failed.setstate(std::ios::failbit);
    // The stream has failed before the call, so the write must return false and leave no text
    // behind.
    EXPECT_FALSE(sample.writeToStream(failed, "stream", OxSampleToken));
    EXPECT_EQ(failed.str(), "");
  }
}

// A name that gives no file (empty, a folder, "." or "..") is refused, and
// no schema file appears under a name made up for it.
TEST(OxXmlObject, ANameWithoutAFileWritesNothing) {
  OxTestSample const sample = OxTestSample::testObject();
  // The relative names below are meant to land in this folder, so the object has to live until the
  // end of the test. The listing at the end covers everything under the working folder.
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  // Has to exist so that "out/" and "out/.." name real folders and are refused for that reason,
  // not because a part of the path is missing.
  std::filesystem::create_directory("out");
  for (std::string const name : {"", "out/", ".", "out/.."}) {
    SCOPED_TRACE(name);
    Ox::PrintCapture capture;
    EXPECT_FALSE(sample.writeToFilePlain(name, OxSampleToken));
    EXPECT_EQ(capture.text(), "OxXmlObject::writeToFilePlain(): cannot open " + name + " for writing.\n");
  }
  // Lists every level, so a schema file made from an empty base name would be seen both beside
  // "out" and inside it.
  std::vector<std::string> left;
  for (auto const& entry : std::filesystem::recursive_directory_iterator("."))
    left.push_back(entry.path().string());
  EXPECT_EQ(left, std::vector<std::string>({"./out"}));
}

// A save that fails part way, the disk full, leaves the document it was to
// replace as it was, and no other file beside it.
TEST_F(OxXmlObjectFiles, AWriteThatFailsPartWayKeepsTheOldFile) {
  OxTestSample big = OxTestSample::testObject();
  std::string label(1 << 16, 'a');
  unsigned int seed = 7;
  // Varied letters keep the gzip forms large too. A label of 65536 equal letters would compress to
  // far less than the 16 KiB limit, and the compressed writes would then succeed. The fixed seed
  // gives the same label on every run.
  for (char& c : label) c = static_cast<char>('a' + (seed = seed * 1103515245u + 12345u) % 26);
  big.m_label = label;
  struct Case {
    char const* name;
    std::function<bool(OxTestSample const&, std::string const&)> write;
  } const cases[] = {
      {"old.xml",
       [](OxTestSample const& s, std::string const& f) { return s.writeToFile(f, OxSampleToken); }},
      {"old.xml.gz",
       [](OxTestSample const& s, std::string const& f) { return s.writeToFile(f, OxSampleToken); }},
      {"old.gz", [](OxTestSample const& s,
                    std::string const& f) { return s.writeToFileWithCompression2(f, OxSampleToken); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const file = path(c.name);
    ASSERT_TRUE(c.write(OxTestSample::testObject(), file));
    std::string const old = readFile(file);
    // Taken after the first write, so the list already holds the document and any schema files
    // that belong to it.
    std::vector<std::string> const entries = folderEntries(m_dir);
    bool written = true;
    Ox::PrintCapture capture;
    {
      // Large enough for the short schema files but not for the document, which therefore fails in
      // the middle. The limit ends with this block, before the checks run; that is why the result
      // is declared outside it.
      OxFileSizeLimit const limit(16 * 1024);
      written = c.write(big, file);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(capture.text().find(file), std::string::npos) << capture.text();
    // Compared with == inside EXPECT_TRUE so that a failure does not print whole documents, two of
    // which are binary.
    EXPECT_TRUE(readFile(file) == old);
    // A temporary file left behind by the failed save would appear here as an extra entry.
    EXPECT_EQ(folderEntries(m_dir), entries);
    // Room again: the new document takes the old one's place.
    ASSERT_TRUE(c.write(big, file));
    OxTestSample read;
    // The name old.gz does not end in ".xml.gz" or ".oxz", so readFromFile() would take it as
    // plain text; the filter-chain reader is named explicitly.
    EXPECT_TRUE(c.name == std::string("old.gz") ? read.readFromFileWithCompression2(file)
                                                : read.readFromFile(file));
    EXPECT_EQ(read.m_label.value(), label);
  }
}

// A replaced document keeps its permissions, and a link to it stays a link.
TEST_F(OxXmlObjectFiles, AReplacedFileKeepsItsModeAndItsLink) {
  std::string const file = path("out/target.xml");
  ASSERT_TRUE(OxTestSample::testObject().writeToFile(file, OxSampleToken));
  // A mode that a newly created file would not normally get, so finding it afterwards means it was
  // carried over.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  std::filesystem::create_symlink(file, path("link.xml"));
  OxTestSample changed = OxTestSample::testObject();
  changed.m_count = 4u;
  ASSERT_TRUE(changed.writeToFile(path("link.xml"), OxSampleToken));
  // A new file simply renamed over the given name would replace the link itself, and the target
  // would keep its old count of 3.
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.xml")));
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask removes the file type bits and leaves the permission bits with set-user, set-group
  // and sticky.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  OxTestSample read;
  ASSERT_TRUE(read.readFromFile(file));
  EXPECT_EQ(read.m_count.value(), 4u);
}

TEST_F(OxXmlObjectFiles, SchemaFilesAreWrittenBeforeTheDocument) {
  OxTestSample const sample = OxTestSample::testObject();
  Ox::PrintCapture capture;
  // The document's name is a folder, which cannot be opened as a file.
  EXPECT_FALSE(sample.writeToFilePlain(path("out"), OxSampleToken));
  // The schema file is there although the document failed, which shows the order. Here "out"
  // without a slash yields the base name "out"; with a trailing slash there is no file name, and
  // no schema file is written.
  EXPECT_TRUE(exists(path("out.mn.xsd")));
}

TEST_F(OxXmlObjectFiles, DocumentWithoutXmlInItsNameKeepsItsWholeNameForSchemas) {
  ASSERT_TRUE(OxTestSample::testObject().writeToFile(path("robot.data"), OxSampleToken));
  EXPECT_TRUE(exists(path("robot.data.mn.xsd")));
}

TEST(OxXmlObject, FlagsFollowCopyAndAssignment) {
  OxTestSample sample;
  EXPECT_FALSE(sample.xmlInitialized());
  EXPECT_FALSE(sample.specified());
  sample.xmlInit();
  OxTestSample const copy(sample);
  // Copy construction carries the specified flag over but not the initialized flag, so a copy
  // counts as not yet initialized.
  EXPECT_FALSE(copy.xmlInitialized());
  EXPECT_TRUE(copy.specified());

  OxTestSample assigned;
  assigned.xmlInit();
  assigned = OxTestSample();
  // The source is a fresh object with both flags false. Assignment leaves both flags of the target
  // as they were.
  EXPECT_TRUE(assigned.xmlInitialized());
  EXPECT_TRUE(assigned.specified());

  EXPECT_TRUE(OxTestSample().equalsDefault());
  EXPECT_FALSE(OxTestSample::testObject().equalsDefault());
}

TEST(OxXmlObject, ReadResultAndErrorModeReachTheCaller) {
  Ox::PrintCapture capture;
  OxTestSample sample;
  EXPECT_FALSE(sample.readFromBuffer("<sample><count>5</count>< ><label>x</label></sample>"));
  EXPECT_NE(capture.text().find("OxXmlObject::readFromStream(): buffer is not well formed.\n"),
            std::string::npos)
      << capture.text();
  // A root whose own read fails fails the entry point.
  OxXmlBasicType<int> value;
  EXPECT_FALSE(value.readFromBuffer("<v><w/></v>"));
  // The same object is used again, so an earlier failed read must not affect the next one.
  EXPECT_TRUE(value.readFromBuffer("<v>12</v>"));
  EXPECT_EQ(value.value(), 12);
}

// The reader reports markup it cannot take as written and reads on with its
// guess; the object read from such a document is no reading of it.
TEST(OxXmlObject, MarkupTheReaderRecoveredFromFailsTheRead) {
  // One fault in each: a comment that never reaches its closing mark, a processing instruction
  // without its closing question mark, loose words between children, and an end tag that matches
  // no open element.
  char const* const documents[] = {
      "<sample><!-- a > b --x><count>5</count></sample>",
      "<sample><?pi x><count>5</count></sample>",
      "<sample><count>5</count>stray words<label>x</label></sample>",
      "<sample><count>5</count><label>x</labl></label></sample>",
  };
  for (char const* document : documents) {
    SCOPED_TRACE(document);
    OxTestSample sample;
    Ox::PrintCapture capture;
    EXPECT_FALSE(sample.readFromBuffer(document));
    EXPECT_NE(capture.text().find("file not well formed."), std::string::npos) << capture.text();
    EXPECT_NE(capture.text().find("OxXmlObject::readFromStream(): buffer is not well formed.\n"),
              std::string::npos)
        << capture.text();
    // The same document through the caller's own stream, where the second argument gives the name
    // and nothing is opened.
    std::istringstream stream(document);
    EXPECT_FALSE(sample.readFromStream(stream, "stream"));
  }
  OxTestSample sample;
  Ox::PrintCapture capture;
  // The counterpart that must pass: a ">" and a single hyphen are allowed inside a comment, so
  // there is no message and the count is read.
  EXPECT_TRUE(
      sample.readFromBuffer("<?xml version=\"1.0\"?><sample><!-- a > b - c --><count>5</count></sample>"));
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(sample.m_count.value(), 5u);
}

TEST_F(OxXmlObjectFiles, MarkupRecoveredInAnIncludedDocumentFailsTheRead) {
  { std::ofstream(path("main.xml")) << "<sample><OxInclude type=\"simple\" href=\"count.xml\"/></sample>\n"; }
  { std::ofstream(path("count.xml")) << "<count><!-- a > b --x>5</count>\n"; }
  OxTestSample sample;
  Ox::PrintCapture capture;
  // main.xml itself is well formed. The fault lies in count.xml, so the result of reading the
  // included document has to reach the outer read.
  EXPECT_FALSE(sample.readFromFile(path("main.xml")));
  EXPECT_NE(capture.text().find("is not well formed.\n"), std::string::npos) << capture.text();
  { std::ofstream(path("count.xml")) << "<count><!-- a > b - c -->5</count>\n"; }
  // Only count.xml has changed since the failed read, so the included comment alone decides
  // between the two results.
  EXPECT_TRUE(sample.readFromFile(path("main.xml")));
  EXPECT_EQ(sample.m_count.value(), 5u);
}

TEST(OxXmlObject, TruncatedDocumentsFail) {
  std::string buffer;
  ASSERT_TRUE(OxTestSample::testObject().writeToBuffer(buffer, OxSampleToken));
  // The 9 is the length of the closing root tag, so complete excludes the line feed after it. The
  // loop covers each shorter prefix, from the empty text to the one lacking only the last ">", and
  // the full length must then read without that line feed.
  std::size_t const complete = buffer.find("</sample>") + 9;
  for (std::size_t length = 0; length < complete; ++length) {
    SCOPED_TRACE(buffer.substr(0, length));
    Ox::PrintCapture capture;
    OxTestSample sample;
    EXPECT_FALSE(sample.readFromBuffer(buffer.substr(0, length)));
  }
  OxTestSample sample;
  EXPECT_TRUE(sample.readFromBuffer(buffer.substr(0, complete)));
  Ox::PrintCapture capture;
  // Each tag here is complete and only the end of the root is absent. This gives the message about
  // ending early and not the one about text that is not well formed.
  EXPECT_FALSE(sample.readFromBuffer("<sample>\n <count>3</count>\n"));
  EXPECT_EQ(capture.text(), "OxXmlObject::readFromStream(): buffer ended before its root element closed.\n");
}
