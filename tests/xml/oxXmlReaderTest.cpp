/*
 * Checks the event stream of OxXmlReader, above all how included documents are spliced into it,
 * confined and reported. Documents come from string streams or from files written under Dir, and
 * the name given to the reader decides where references are looked up and which includes are
 * allowed. The helpers turn a whole reading into one string of events, so tests compare that
 * string and the captured messages. Later tests are comparisons: a reused reader against new ones,
 * the reader against a subclass with a plainly written include test, and the reader against
 * OxXmlFileReader.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "foundCore/oxPrint.h"
#include "tests/support/oxTestHttpServer.h"
#include "xml/oxXmlFileReader.h"
#include "xml/oxXmlReader.h"

namespace {

std::string const Dir = std::string(OX_TEST_BINARY_DIR) + "/readerData";

// Replaces the file if it exists. The results of mkdir are ignored because the folders are already
// there after the first call. The temporary stream is closed at the end of its statement, so the
// text is on disk before a reader opens the file. A name may point into the folder "parts", but
// other subfolders are not created.
void writeFile(std::string const& name, std::string const& text) {
  ::mkdir(Dir.c_str(), 0755);
  ::mkdir((Dir + "/parts").c_str(), 0755);
  std::ofstream(Dir + "/" + name) << text;
}

/// Logs the events of a reader: "1 r", "4=text", "2", ...; every event
/// returned is the mode the reader then reports, across includes too.
std::string trace(OxXmlReader& reader, int maxEvents = 60) {
  std::string log;
  for (int i = 0; i < maxEvents; ++i) {
    int const event = reader.readXml();
    EXPECT_EQ(event, reader.mode()) << log;
    log += std::to_string(event);
    if (event == 1 || event == 3) log += " " + reader.element();
    if (event == 4) log += "=" + reader.content();
    log += ";";
    // Events 0 and 5 end the log; the limit on events stops a reader that would never give either.
    if (event == 0 || event == 5) break;
  }
  return log;
}

// The name need not belong to a file: the text comes from the string, and the name serves for
// messages and for resolving references.
std::string traceText(std::string const& name, std::string const& text) {
  std::istringstream in(text);
  OxXmlReader reader(name, in);
  return trace(reader);
}

// The code base version is part of the expected text, so these strings have to follow when that
// version changes.
std::string versionWarning(char const* v) {
  return std::string("OxXmlObject::isVersionCompatible warning: Input file version (v") + v +
         ") is not equal with code base version (v2.0.0).\n";
}

/// A reader whose include test goes through the table, in the plain
/// formulation: an include is the start tag or empty element whose local
/// name is "OxInclude", and the base then opens it, true in every case.
class TableReader : public OxXmlReader {
public:
  TableReader(std::string const& name, std::istream& stream) : OxXmlReader(name, stream) {}
  // Counts the calls of the include test, also those that answer false.
  int tests = 0;
  bool openFileTest() override {
    ++tests;
    bool const include = (mode() == 1 || mode() == 3) && element() == OxToken("OxInclude");
    if (!include) return false;
    // Opening is left to the base class, which must agree that this is an include. Its answer is
    // checked here but not passed on, so a disagreement shows as a failure at the element
    // concerned.
    EXPECT_TRUE(OxXmlReader::openFileTest()) << element();
    return true;
  }
};

// The two overloads let one template trace both classes: a TableReader picks the exact match
// below, a plain reader lands here and reports 0.
int tableTests(OxXmlReader const&) { return 0; }
int tableTests(TableReader const& reader) { return reader.tests; }

/// The events of a reader with their elements, contents, files and lines,
/// and the messages given while they were read. `tests` counts the calls
/// of a table reader's include test.
template <class Reader>
std::string traceWithPlaces(std::string const& name, std::string const& text, int& startTags, int& tests) {
  // Set up before the reader, so messages given while it is constructed are caught too.
  Ox::PrintCapture capture;
  std::istringstream in(text);
  Reader reader(name, in);
  std::string log;
  for (int i = 0; i < 400; ++i) {
    int const event = reader.readXml();
    log += std::to_string(event) + " " + reader.element() + " " + reader.filename() + ":" +
           std::to_string(reader.lineCountOfFile());
    if (event == 1 || event == 3) {
      // Adds to the caller's counter without resetting it, so two readings with one counter give
      // the sum. The count of include tests, by contrast, is overwritten at the end.
      ++startTags;
      log += " n" + std::to_string(reader.remainingNumOfAttributes());
    }
    if (event == 4) log += "=" + reader.content();
    log += ";\n";
    if (event == 0 || event == 5) break;
  }
  tests = tableTests(reader);
  return log + capture.text();
}

class Href : public OxXmlReader {
public:
  std::string split(std::string const& s) const {
    std::string url, dir, file;
    parseHref(s, url, dir, file);
    return url + "|" + dir + "|" + file;
  }
};

}  // namespace

TEST(OxXmlReader, VersionCheck) {
  struct Case {
    char const* name;
    char const* attribute;
    bool accepted;
    std::string message;
  } const cases[] = {
      {"no version", "", true, ""},
      {"same version", " version=\"2.0.0\"", true, ""},
      {"same major part", " version=\"2.7\"", true, ""},
      {"leading zero", " version=\"02.0.0\"", true, versionWarning("02.0.0")},
      {"older", " version=\"1.9.9\"", true, versionWarning("1.9.9")},
      {"newer major part", " version=\"3.0.0\"", false, versionWarning("3.0.0")},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    // The attribute a comes after the version, so one remaining attribute with the value 1 shows
    // that the version is no longer offered to the caller.
    std::istringstream in(std::string("<r") + c.attribute + " a=\"1\"><x/></r>");
    OxXmlReader reader("doc", in);
    EXPECT_EQ(reader.readXml(), 1);
    EXPECT_EQ(reader.versionFlag(), c.accepted);
    EXPECT_EQ(capture.text(), c.message);
    // The version attribute is taken by the check.
    EXPECT_EQ(reader.remainingNumOfAttributes(), 1u);
    EXPECT_EQ(reader.attributeValue(), "1");
  }
}

TEST(OxXmlReader, IncludesTakeTheIncludeElementsPlace) {
  writeFile("main.xml",
            "<r version=\"2.0.0\"><a>1</a>\n"
            "<OxInclude type=\"simple\" href=\"parts/arm.xml\"/>\n"
            "<b>2</b></r>");
  // Prefixed XLink attributes; an include with its own end tag resolves
  // against the including document's folder.
  writeFile("parts/arm.xml",
            "<?xml version=\"1.0\"?>\n<arm version=\"2.0.0\"><joint>3</joint>"
            "<x:OxInclude xmlns:x=\"http://www.w3.org/1999/xlink\" x:type=\"simple\""
            " x:href=\"tool.xml\"></x:OxInclude><link>4</link></arm>");
  writeFile("parts/tool.xml", "<tool><tip>5</tip></tool>");
  writeFile("parts/empty.xml", "");

  Ox::PrintCapture capture;
  std::ifstream in(Dir + "/main.xml");
  OxXmlReader reader(Dir + "/main.xml", in);
  // The include elements leave no event of their own. A 4 also covers the end tag of its element,
  // so the three 2s close tool, arm and r: after tip's 5 comes the end of tool, after link's 4 the
  // end of arm, after b's 2 the end of r.
  EXPECT_EQ(trace(reader), "1 r;1 a;4=1;1 arm;1 joint;4=3;1 tool;1 tip;4=5;2;1 link;4=4;2;1 b;4=2;2;0;");
  EXPECT_EQ(capture.text(), "");
  EXPECT_TRUE(reader.versionFlag());
}

// The flag concerns the whole reading and does not recover: a fault inside an included document
// still shows on the outer reader after that document has been left.
TEST(OxXmlReader, MarkupReadPastClearsWellFormedForGood) {
  writeFile("parts/sloppy.xml", "<arm><joint>3</joint>< link>4</link></arm>");
  struct Case {
    char const* name;
    char const* text;
    bool wellFormed;
  } const cases[] = {
      {"well formed", "<r a=\"1\"><x/><y>2</y><!-- note --></r>", true},
      {"space before a name", "<r>< x/></r>", false},
      {"unquoted attribute", "<r><x a=1/></r>", false},
      {"wrong end tag", "<r><x></y></r>", false},
      {"malformed included document", "<r><OxInclude type=\"simple\" href=\"parts/sloppy.xml\"/><b>2</b></r>",
       false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    std::istringstream in(c.text);
    OxXmlReader reader(Dir + "/doc.xml", in);
    // Reads to the end for the sake of the flag and the messages; the events themselves do not
    // matter here.
    trace(reader);
    EXPECT_EQ(reader.wellFormed(), c.wellFormed);
    // The message and the flag go together: the words must appear exactly in the cases where the
    // flag is cleared.
    EXPECT_EQ(capture.text().find("not well formed") == std::string::npos, c.wellFormed) << capture.text();
  }
}

// An include that fails is left out and the reader goes on behind it, so the expected events are
// the same in all cases: r, b with its text 2, and the ends. What differs is the message.
TEST(OxXmlReader, IncludeMessages) {
  writeFile("new.xml", "<n version=\"3.1\"><z>9</z></n>");
  writeFile("parts/empty.xml", "");
  std::string const file = Dir + "/doc.xml";
  // The include's start tag stands on the first line in each case, also in the one whose end tag
  // follows on a second line.
  std::string const where = "\n\tFile: " + file + "\n\tLine: 1\n";
  struct Case {
    char const* name;
    std::string include;
    char const* events;
    std::string messages;
  } const cases[] = {
      {"missing file", "<OxInclude type=\"simple\" href=\"none.xml\"/>", "1 r;1 b;4=2;2;0;",
       "OxXmlReader Error: not able to open file: " + Dir + "/none.xml\n"},
      {"type not simple, extra attribute",
       "<OxInclude type=\"extended\" role=\"r\" href=\"parts/empty.xml\"/>", "1 r;1 b;4=2;2;0;",
       "OxXmlReader Error: attribute name can only be simple and href, not role." + where +
           "OxXmlReader Error: XLink 'type' needs to be simple." + where +
           "OxXmlFileReader Error: file not well formed.\n\tFile must begin with start tag.\n\tFile: " + Dir +
           "/parts/empty.xml\n\tLine: 1\n"},
      {"no href", "<OxInclude type=\"simple\">\n</OxInclude>", "1 r;1 b;4=2;2;0;",
       "OxXmlReader Error: XLink syntax not correct." + where},
      {"refused version is skipped", "<OxInclude type=\"simple\" href=\"new.xml\"></OxInclude>",
       "1 r;1 b;4=2;2;0;", versionWarning("3.1")},
      {"an absolute name in the root folder", "<OxInclude type=\"simple\" href=\"/none.xml\"/>",
       "1 r;1 b;4=2;2;0;", "OxXmlReader Error: not able to open file: /none.xml\n"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    EXPECT_EQ(traceText(file, "<r>" + c.include + "<b>2</b></r>"), c.events);
    EXPECT_EQ(capture.text(), c.messages);
  }
  // A document in the root folder resolves its references there.
  Ox::PrintCapture capture;
  // The folder of "/doc.xml" is the root itself, so the reference must become "/none.xml", with
  // neither a doubled slash nor a lost one.
  EXPECT_EQ(traceText("/doc.xml", "<r><OxInclude type=\"simple\" href=\"none.xml\"/><b>2</b></r>"),
            "1 r;1 b;4=2;2;0;");
  EXPECT_EQ(capture.text(), "OxXmlReader Error: not able to open file: /none.xml\n");
}

// Covers three limits: a document may not include one that is still being read, nesting ends at 16
// documents, and the origin of a document restricts what it may include.
TEST(OxXmlReader, IncludesAreBoundedAndConfined) {
  writeFile("self.xml", "<s><OxInclude type=\"simple\" href=\"self.xml\"/></s>");
  // Each file includes the next one. The last names chain20.xml, which is not written, but the
  // limit stops the chain before it gets that far.
  for (int i = 0; i < 20; ++i)
    writeFile("chain" + std::to_string(i) + ".xml",
              "<c" + std::to_string(i) + "><OxInclude type=\"simple\" href=\"chain" + std::to_string(i + 1) +
                  ".xml\"/></c" + std::to_string(i) + ">");
  {
    Ox::PrintCapture capture;
    std::ifstream in(Dir + "/self.xml");
    OxXmlReader reader(Dir + "/self.xml", in);
    // The refused include vanishes, and the start and end of the outer element remain.
    EXPECT_EQ(trace(reader), "1 s;2;0;");
    EXPECT_EQ(capture.text(), "OxXmlReader Error: include of self.xml refused: " + Dir +
                                  "/self.xml is already being read.\n\tFile: " + Dir +
                                  "/self.xml\n\tLine: 1\n");
  }
  {
    Ox::PrintCapture capture;
    std::ifstream in(Dir + "/chain0.xml");
    OxXmlReader reader(Dir + "/chain0.xml", in);
    std::string expected;
    // The outermost document counts as one of the 16, so chain0 to chain15 are read and the
    // include inside chain15 is refused. That gives 16 start tags followed by 16 end tags.
    for (int i = 0; i < 16; ++i) expected += "1 c" + std::to_string(i) + ";";
    for (int i = 0; i < 16; ++i) expected += "2;";
    EXPECT_EQ(trace(reader), expected + "0;");
    EXPECT_EQ(capture.text(),
              "OxXmlReader Error: include of chain16.xml refused: more than 16 nested documents."
              "\n\tFile: " +
                  Dir + "/chain15.xml\n\tLine: 1\n");
  }
  // The document name alone selects the rule here: "buffer" and "TCP" stand for sources without a
  // folder, and a URL ties its includes to the same host and port. The refusal does not disturb
  // the rest of the document.
  struct Case {
    char const* name;
    char const* document;
    std::string href;
    std::string message;
  } const cases[] = {
      {"a buffer includes no local file", "buffer", Dir + "/self.xml",
       "OxXmlReader Error: include of " + Dir +
           "/self.xml refused: a document read from a buffer or a socket includes no local files.\n\tFile: "
           "buffer\n\tLine: 1\n"},
      {"a socket message includes no local file", "TCP", "self.xml",
       "OxXmlReader Error: include of self.xml refused: a document read from a buffer or a socket includes "
       "no "
       "local files.\n\tFile: TCP\n\tLine: 1\n"},
      {"a URL document includes only from its server", "http://127.0.0.1:1/d/doc.xml",
       "http://other.invalid/x.xml",
       "OxXmlReader Error: include of http://other.invalid/x.xml refused: a document read from "
       "http://127.0.0.1:1 includes only from that server.\n\tFile: http://127.0.0.1:1/d/doc.xml\n\tLine: "
       "1\n"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    EXPECT_EQ(traceText(c.document, "<r><OxInclude type=\"simple\" href=\"" + c.href + "\"/><b>2</b></r>"),
              "1 r;1 b;4=2;2;0;");
    EXPECT_EQ(capture.text(), c.message);
  }
  {
    // A relative reference inside a URL document is fetched from the same
    // server (nothing listens on port 1).
    Ox::PrintCapture capture;
    EXPECT_EQ(traceText("http://127.0.0.1:1/d/doc.xml",
                        "<r><OxInclude type=\"simple\" href=\"parts/x.xml\"/><b>2</b></r>"),
              "1 r;1 b;4=2;2;0;");
    // Searches for the reader's own line instead of comparing the whole text, so that further
    // messages about the failed connection do not matter. The address shows the folder d of the
    // document joined with the reference.
    EXPECT_NE(
        capture.text().find("OxXmlReader Error: not able to open file: http://127.0.0.1:1/d/parts/x.xml\n"),
        std::string::npos)
        << capture.text();
  }
}

TEST(OxXmlReader, UrlIncludesAreFetchedAndResolveOnTheirServer) {
  OxTestHttpServer server(
      {{"/parts/arm.xml", "<arm><OxInclude type=\"simple\" href=\"tool.xml\"/><j>1</j></arm>"},
       {"/parts/tool.xml", "<tool>2</tool>"}});
  Ox::PrintCapture capture;
  EXPECT_EQ(traceText(Dir + "/doc.xml", "<r><OxInclude type=\"simple\" href=\"" + server.url() +
                                            "/parts/arm.xml\"/><b>3</b></r>"),
            "1 r;1 arm;1 tool;4=2;1 j;4=1;2;1 b;4=3;2;0;");
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(server.requests(), (std::vector<std::string>{"/parts/arm.xml", "/parts/tool.xml"}));
}

// The separator between folder and file belongs to neither part, a backslash separates like a
// slash, and a URL without a path leaves the other two parts empty.
TEST(OxXmlReader, ParseHref) {
  struct Case {
    char const* href;
    char const* parts;
  } const cases[] = {
      {"arm.xml", "||arm.xml"},
      {"parts/arm.xml", "|parts|arm.xml"},
      {"/abs/dir/arm.xml", "|/abs/dir|arm.xml"},
      {"c:\\m\\arm.xml", "|c:\\m|arm.xml"},
      {"http://host/a/b.xml", "http://host|a|b.xml"},
      {"http://host", "http://host||"},
  };
  Href h;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.href);
    EXPECT_EQ(h.split(c.href), c.parts);
  }
}

// A reader without a document answers with neutral values such as 0, empty text and null, so
// callers can ask it without checking first.
TEST(OxXmlReader, NoDocumentOpen) {
  OxXmlReader reader;
  EXPECT_EQ(reader.readXml(), 0);
  EXPECT_TRUE(reader.element().empty());
  EXPECT_EQ(reader.attributeValue(), "");
  EXPECT_EQ(reader.stream(), nullptr);
  EXPECT_FALSE(reader.nextMatchingEndTag());
  EXPECT_EQ(reader.factoryPointer(), nullptr);
}

namespace {

/// Every event of up to `maxEvents` with what a class can see of it; the
/// attributes of the last event read are left, as a reader stopped on a
/// start tag leaves them.
std::string fullTrace(OxXmlReader& reader, int maxEvents) {
  std::string log;
  for (int i = 0; i < maxEvents; ++i) {
    int const event = reader.readXml();
    log += std::to_string(event) + " " + reader.element() + "@" + reader.filename() + ":" +
           std::to_string(reader.lineCountOfFile()) + (reader.versionFlag() ? "" : " refused");
    if (event == 4) log += "=" + reader.content();
    // On the last permitted event the attributes stay unread, which leaves the reader in the
    // middle of a tag for the reuse test.
    if (i + 1 < maxEvents)
      while (reader.remainingNumOfAttributes() > 0) {
        // The name is taken before the value, and the loop ends because reading this pair lowers
        // the number of remaining attributes.
        std::string const name = reader.attributeName().localName();
        log += " " + name + "=" + reader.attributeValue();
      }
    log += ";";
    if (event == 0 || event == 5) break;
  }
  return log + (reader.wellFormed() ? "" : " not well formed");
}

// What a new reader gave for one case, kept as the reference for the reused reader.
struct Reading {
  std::string events;
  std::string messages;
};

}  // namespace

// State left by one document, such as unread attributes, an open include, a refused version or a
// cleared flag, must not reach the next one. Each case is first read by a reader of its own, then
// one reader goes through all of them with open and close.
TEST(OxXmlReader, AClosedReaderReadsTheNextDocumentAsANewReader) {
  writeFile("parts/arm2.xml", "<arm a=\"1\">\n<joint>3</joint>\n<link b=\"2\">4</link></arm>");
  writeFile("parts/sloppy2.xml", "<arm><joint>3</joint>< link>4</link></arm>");
  std::string const doc = Dir + "/doc.xml";
  std::string const include = "<OxInclude type=\"simple\" href=\"parts/arm2.xml\"/>";
  struct Case {
    char const* name;
    std::string document;
    std::string text;
    // Limit on the events read, which decides where the reader is abandoned. With 4 it stops after
    // r, arm, joint and the text 3, inside the included file; with 2 it stops on the start tag of
    // a with x and y unread.
    int events;
  } const cases[] = {
      {"whole", doc, "<r version=\"2.0.0\" b=\"2\" a=\"1\">\n<x>1 2</x><y c=\"&amp;\"/>\n</r>", 20},
      {"an include read whole", doc, "<r>" + include + "<b>2</b></r>", 30},
      {"left inside an include", doc, "<r>\n" + include + "<b>2</b></r>", 4},
      {"left on a start tag", doc, "<r><a x=\"1\" y=\"2\"><b>1</b></a></r>", 2},
      {"an include from a network message", "TRANSPORT", "<r>" + include + "<b>2</b></r>", 30},
      {"an include from a buffer", "buffer", "<r>" + include + "</r>", 30},
      {"cut", doc, "<r><a>1</a><b>2", 30},
      {"not well formed", doc, "<r>< x/><y a=1/></r>", 30},
      {"a malformed included document", doc, "<r><OxInclude type=\"simple\" href=\"parts/sloppy2.xml\"/></r>",
       30},
      {"a newer version", doc, "<r version=\"3.0\"><a/></r>", 30},
      {"empty", doc, "", 30},
      {"no markup", "TRANSPORT", "JOINT_ANGLE_VECTOR", 30},
  };
  std::vector<Reading> expected;
  for (Case const& c : cases) {
    Ox::PrintCapture capture;
    Reading reading;
    {
      // The inner block destroys the reader before the messages are collected, so those of its
      // destruction are part of the reference, just as close comes before the comparison further
      // down.
      std::istringstream in(c.text);
      OxXmlReader fresh(c.document, in);
      reading.events = fullTrace(fresh, c.events);
    }
    reading.messages = capture.text();
    expected.push_back(reading);
  }
  // Each case after each other one: forwards, then backwards.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < expected.size(); ++i) order.push_back(i);
  // The condition tests i before lowering it, so the unsigned index runs down to 0 without
  // wrapping. With 12 cases the order is 0 to 11 and 11 to 0, 24 readings in which the last case
  // also follows itself.
  for (std::size_t i = expected.size(); i-- > 0;) order.push_back(i);
  OxXmlReader reader;
  for (std::size_t i : order) {
    Case const& c = cases[i];
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    std::istringstream in(c.text);
    reader.open(c.document, in);
    EXPECT_EQ(fullTrace(reader, c.events), expected[i].events);
    reader.close();
    EXPECT_EQ(capture.text(), expected[i].messages);
    // A closed reader behaves like one that never had a document.
    EXPECT_EQ(reader.readXml(), 0);
  }
}

// Compares the reader's own include test with the plain one in TableReader on 300 random
// documents. Events, places, attribute counts and messages must be identical.
TEST(OxXmlReader, RandomIncludesGiveTheEventsOfTheTestThroughTheTable) {
  writeFile("leaf.xml", "<leaf version=\"2.0.0\"><v>1</v>\n<w/></leaf>");
  // Holds an include of its own and an element whose name is one letter short of it, so near
  // misses are met inside included documents too.
  writeFile("nested.xml", "<n>\n<OxInclude type=\"simple\" href=\"leaf.xml\"/><OxInclud/><u>2</u></n>");
  writeFile("refused.xml", "<f version=\"9\"><v>3</v></f>");
  // Names the include's length and one byte off it, its prefixed forms, and
  // a prefix that is the include's name.
  char const* const names[] = {"a",           "OxInclude",       "p:OxInclude", "OxInclud",
                               "OxIncludes",  "oxInclude",       "OxIncludE",   "AxInclude",
                               "OxInclude:a", "xlink:OxInclude", "OxInc:lude",  "bbbbbbbbb"};
  // Between them these lead to an include that works, one that nests, a refused version, a file
  // that is not written, a missing or wrong type, and no reference at all.
  char const* const attributes[] = {" type=\"simple\" href=\"leaf.xml\"",
                                    " type=\"simple\" href=\"nested.xml\"",
                                    " type=\"simple\" href=\"refused.xml\"",
                                    " type=\"simple\" href=\"none.xml\"",
                                    " href=\"leaf.xml\"",
                                    " type=\"other\" href=\"leaf.xml\" x=\"1\"",
                                    ""};
  std::mt19937 random(41);
  auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  // A std::function because the lambda calls itself for the children, which a plain auto lambda
  // cannot do by its own name.
  std::function<std::string(int)> element = [&](int depth) {
    std::string const name = names[pick(std::size(names))];
    std::string text = "<" + name + attributes[pick(std::size(attributes))];
    // About one element in three is empty. The others get up to three children while the depth is
    // below 3, or else a number, so nesting ends at depth 3 and the text stays short.
    if (pick(3) == 0) return text + "/>" + (pick(2) ? "\n" : "");
    text += ">";
    if (depth < 3 && pick(4) != 0) {
      for (std::size_t i = pick(4); i-- > 0;) text += element(depth + 1);
    } else {
      text += std::to_string(pick(100));
    }
    return text + "</" + name + ">" + (pick(2) ? "\n" : "");
  };
  std::string const file = Dir + "/random.xml";
  for (int round = 0; round < 300; ++round) {
    std::string text = "<r>";
    for (std::size_t i = 1 + pick(4); i-- > 0;) text += element(1);
    text += "</r>";
    SCOPED_TRACE(text);
    int startTags = 0;
    int tests = 0;
    // Both readings add to startTags, while tests ends up with the count of the second one, the
    // table reader.
    std::string const inLine = traceWithPlaces<OxXmlReader>(file, text, startTags, tests);
    std::string const byTable = traceWithPlaces<TableReader>(file, text, startTags, tests);
    EXPECT_EQ(inLine, byTable);
    // Every start tag the caller saw took the test through the table.
    EXPECT_GE(tests, startTags / 2);
  }
}

namespace {

/// One operation of the reading interface, applied to a reader or to a
/// tokenizer alike, and what it gave.
template <class Reader>
std::string applyOperation(Reader& reader, int operation) {
  OxToken const named(operation % 2 == 0 ? "b" : "x");
  // Filled in by the range operations below, which return false when there is nothing to give; the
  // log then gets a dash.
  char const* begin = nullptr;
  char const* end = nullptr;
  switch (operation) {
    case 0:
      return std::to_string(reader.mode());
    case 1:
      return reader.element();
    case 2:
      return reader.attributeName();
    case 3:
      return reader.attributeName(named);
    case 4:
      return reader.attributeValue();
    case 5:
      return reader.attributeValue(named);
    case 6:
      return std::to_string(reader.numOfAttributes());
    case 7:
      return std::to_string(reader.remainingNumOfAttributes());
    case 8:
      return reader.content();
    case 9:
      return reader.contentByWord();
    case 10:
      return std::to_string(reader.contentCount());
    case 11:
      return std::to_string(reader.isContentAvailable());
    case 12:
      // The call returns nothing, so a fixed letter marks it in the log. Its effect shows in the
      // content operations that come later.
      reader.setContentVectorFlag(true);
      return "v";
    case 13:
      return reader.filename();
    case 14:
      return std::to_string(reader.lineCountOfFile());
    case 15:
      return std::to_string(reader.nextMatchingEndTag());
    case 16:
      return reader.getChildrenAsString();
    case 17:
      return std::to_string(reader.stream() != nullptr);
    case 18:
      return reader.attributeText(begin, end) ? std::string(begin, end) : "-";
    case 19:
      return reader.contentWord(begin, end) ? std::string(begin, end) : "-";
    case 20:
      if (!reader.remainingContent(begin, end)) return "-";
      // Takes the first half of the rest, rounded down, so 2 of 5 bytes, and later operations meet
      // partly used content. The string returned still covers the whole range as it was before.
      reader.takeContentTo(begin + (end - begin) / 2);
      return std::string(begin, end);
    case 21:
      return reader.getComplexStartTagFast();
    case 22:
      return reader.getSimpleStartTagFast();
    case 23:
      return reader.getAttributeValueFast();
    case 24:
      return reader.getLastAttributeValueFast();
    case 25:
      return reader.getContentByWordFast();
    // Reached by operation 26, the highest number operationTrace draws.
    default:
      reader.getEndTagFast();
      return "e";
  }
}

/// A random document without includes or version attributes, so that the
/// reader's events are its tokenizer's: nested elements with attributes
/// (some named "b" or "x"), word lists, comments and stray markup.
std::string randomPlainDocument(std::mt19937& generator) {
  // Start and end tags are separate pieces drawn independently, so many documents are unbalanced
  // and the two classes are also compared on faulty input.
  static char const* const pieces[] = {"<a b='1' c=\"2\">",
                                       "</a>",
                                       "<x x='q' b='w'/>",
                                       "<d>1 2 3</d>",
                                       "<e>\n  text  \n</e>",
                                       "<!-- c -->",
                                       "<p:f b=\"v\">",
                                       "</p:f>",
                                       "\n",
                                       "<g/>",
                                       "word",
                                       "</h>"};
  std::uniform_int_distribution<int> count(0, 30);
  // The distribution includes its upper bound, hence the 1 taken off the size.
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::string document = "<r>";
  for (int k = count(generator); k > 0; --k) document += pieces[piece(generator)];
  return document + "</r>";
}

/// The events of a `Reader` of `document` and the answers of random
/// operations after each (chosen by `generator`), then the messages, those
/// of the reader's destruction included.
template <class Reader>
std::string operationTrace(std::string const& document, std::mt19937 generator) {
  // The generator is a copy, so two calls given the same one draw the same operations after the
  // same events. A difference between the logs then comes from the readers and not from the
  // choice.
  std::uniform_int_distribution<int> operation(0, 26);
  std::uniform_int_distribution<int> operationsPerEvent(0, 3);
  Ox::PrintCapture capture;
  std::string log;
  {
    // The block ends the reader's life before the messages are read, which brings in those of its
    // destruction.
    std::istringstream stream(document);
    Reader reader("doc", stream);
    for (int step = 0; step < 80; ++step) {
      int const event = reader.readXml();
      log += std::to_string(event) + ":";
      for (int k = operationsPerEvent(generator); k > 0; --k)
        log += applyOperation(reader, operation(generator)) + ";";
      if (event == 0 || event == 5) break;
    }
  }
  return log + capture.text();
}

}  // namespace

TEST(OxXmlReader, EveryForwardedOperationAnswersAsTheTokenizerOfTheDocument) {
  std::mt19937 generator(17);
  for (int i = 0; i < 300; ++i) {
    std::string const document = randomPlainDocument(generator);
    SCOPED_TRACE(document);
    // Both sides start from the same document and the same generator state, and the first
    // difference ends the test.
    ASSERT_EQ(operationTrace<OxXmlReader>(document, generator),
              operationTrace<OxXmlFileReader>(document, generator));
    // The traces worked on copies, so the numbers they used are still ahead in this generator.
    // Each trace draws at most 80 counts and 240 operations; skipping 1000 numbers keeps the next
    // document from being built out of the same ones.
    generator.discard(1000);
  }
}
