#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <type_traits>
#include <vector>

#include "foundCore/oxPrint.h"
#include "xml/oxTextViewBuffer.h"
#include "xml/oxXmlFileReader.h"
#include "tests/xml/oxXmlTagLog.h"

namespace {

/// A document as a reader takes it: read in place through a view of its
/// text, or through a copying stream.
class DocumentStream {
public:
  DocumentStream(std::string const& document, bool inPlace)
      : m_view(document), m_copied(document), m_viewed(&m_view), m_inPlace(inPlace) {}
  std::istream& stream() { return m_inPlace ? m_viewed : m_copied; }

private:
  OxTextViewBuffer m_view;
  std::istringstream m_copied;
  std::istream m_viewed;
  bool m_inPlace;
};

/// A content's text as the reader hands it out: blanks and line feeds
/// trimmed at both ends.
std::string trimmedContent(std::string const& text) {
  std::size_t const first = text.find_first_not_of(" \n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

std::string msg(char const* text, int line, char const* file = "doc") {
  return std::string("OxXmlFileReader Error: ") + text + "\n\tFile: " + file +
         "\n\tLine: " + std::to_string(line) + "\n";
}

/// Reads a document from a string and logs every event: "1 r", "4 r=text", ...
std::string trace(std::string const& document, int maxEvents = 50) {
  std::istringstream in(document);
  OxXmlFileReader reader("doc", in);
  std::string log;
  for (int i = 0; i < maxEvents; ++i) {
    int const event = reader.readXml();
    log += std::to_string(event);
    if (event == 1 || event == 3) log += " " + reader.element();
    if (event == 4) log += "=" + reader.content();
    log += ";";
    if (event == 0 || event == 5) break;
  }
  return log;
}

/// Opens the string operations for testing.
class StringOps : public OxXmlFileReader {
public:
  using OxXmlFileReader::nextQuotedToken;
  using OxXmlFileReader::nextWord;
  using OxXmlFileReader::stripQuotes;
  using OxXmlFileReader::wordCount;
};

}  // namespace

TEST(OxXmlFileReader, Events) {
  struct Case {
    char const* name;
    std::string document;
    char const* events;
  } const cases[] = {
      {"content, empty and blank elements", "<r><a> 1 </a><b/><c> \n </c><d></d></r>",
       "1 r;1 a;4=1;3 b;1 c;2;1 d;2;2;0;"},
      {"declaration and comments vanish", "<?xml version=\"1.0\"?>\n<!-- a > b -->\n<r>ab<!-- x -->cd</r>\n",
       "1 r;4=abcd;0;"},
      {"prefixes are dropped", "<p:r xmlns:p=\"u\"><q:a>1</p:a></x:r>", "1 r;1 a;4=1;2;0;"},
      {"entities and character references are decoded",
       "<r>&lt;a&gt; &amp; &quot;&apos; &#65;&#x42; &bogus; & x</r>", "1 r;4=<a> & \"' AB &bogus; & x;0;"},
      {"an empty root", "<r/>", "3 r;0;"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    EXPECT_EQ(trace(c.document), c.events);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxXmlFileReader, Attributes) {
  Ox::PrintCapture capture;
  std::istringstream in(
      "<r xmlns=\"u\" xmlns:p=\"v\" xsi:type=\"t\" zeta='z' p:alpha = \"a#b\" alpha=\"second\""
      " esc=\"&lt;&amp;&quot;\"/>");
  OxXmlFileReader reader("doc", in);
  ASSERT_EQ(reader.readXml(), 3);
  EXPECT_EQ(reader.numOfAttributes(), 3u);
  EXPECT_EQ(reader.attributeName(OxToken("zeta")), "zeta");
  EXPECT_TRUE(reader.attributeName(OxToken("missing")).empty());
  // Byte order of the local names; the first of two equal names wins; "#" is
  // part of the value.
  EXPECT_EQ(reader.attributeName(), "alpha");
  EXPECT_EQ(reader.attributeValue(), "a#b");
  EXPECT_EQ(reader.attributeValue(OxToken("zeta")), "z");
  EXPECT_EQ(reader.remainingNumOfAttributes(), 1u);
  EXPECT_EQ(reader.attributeValue(), "<&\"");
  EXPECT_EQ(reader.attributeValue(), "");
  EXPECT_EQ(reader.readXml(), 0);
  EXPECT_EQ(capture.text(), "");
}

TEST(OxXmlFileReader, AttributesOfRandomTagsFollowTheNameTable) {
  // Each start tag's attributes behave as a table keyed by local name that
  // keeps the first of a repeated name: prefixes, repeats, declarations and
  // schema-instance attributes mixed at random, taken by name and in order.
  char const* const names[] = {"a", "b", "ab", "p:a", "q:b", "xsi:type", "xmlns:p", "B", "p:ab", "zz"};
  char const* const values[] = {"1", "", "x y", "&amp;", "a#b", "&lt;&#65;"};
  char const* const decoded[] = {"1", "", "x y", "&", "a#b", "<A"};
  std::mt19937 generator(29);
  std::uniform_int_distribution<int> count(0, 6);
  std::uniform_int_distribution<std::size_t> pickName(0, std::size(names) - 1);
  std::uniform_int_distribution<std::size_t> pickValue(0, std::size(values) - 1);
  std::string document = "<r>";
  std::vector<std::map<std::string, std::string> > tables;
  for (int tag = 0; tag < 300; ++tag) {
    std::map<std::string, std::string> table;
    document += "<e";
    for (int n = count(generator); n > 0; --n) {
      std::string const name = names[pickName(generator)];
      std::size_t const value = pickValue(generator);
      document += " " + name + (n % 2 ? "=\"" : " = '") + values[value] + (n % 2 ? "\"" : "'");
      if (name.rfind("xmlns", 0) == 0 || name.rfind("xsi:", 0) == 0) continue;
      table.emplace(name.substr(name.find(':') + 1), decoded[value]);
    }
    document += tag % 2 ? "/>" : "></e>";
    tables.push_back(table);
  }
  document += "</r>";

  Ox::PrintCapture capture;
  std::istringstream in(document);
  OxXmlFileReader reader("doc", in);
  ASSERT_EQ(reader.readXml(), 1);
  for (std::size_t tag = 0; tag < tables.size(); ++tag) {
    SCOPED_TRACE(tag);
    int const event = reader.readXml();
    ASSERT_EQ(event, tag % 2 ? 3 : 1);
    std::map<std::string, std::string>& table = tables[tag];
    ASSERT_EQ(reader.numOfAttributes(), table.size());
    while (!table.empty()) {
      EXPECT_EQ(reader.remainingNumOfAttributes(), table.size());
      EXPECT_EQ(reader.attributeName(), table.begin()->first);
      // Alternately the last by name and the first in order.
      auto const taken = table.size() % 2 ? std::prev(table.end()) : table.begin();
      EXPECT_EQ(reader.attributeName(OxToken(taken->first)), taken->first);
      EXPECT_EQ(
          taken == table.begin() ? reader.attributeValue() : reader.attributeValue(OxToken(taken->first)),
          taken->second);
      EXPECT_TRUE(reader.attributeName(OxToken(taken->first)).empty());
      table.erase(taken);
    }
    EXPECT_EQ(reader.remainingNumOfAttributes(), 0u);
    EXPECT_EQ(reader.attributeValue(), "");
    if (event == 1) {
      ASSERT_EQ(reader.readXml(), 2);
    }
  }
  EXPECT_EQ(reader.readXml(), 2);
  // A namespace declared twice on one tag is reported; nothing else is.
  EXPECT_EQ(capture.text().find("OxXmlFileReader"), std::string::npos);
}

TEST(OxXmlFileReader, MalformedInputMessages) {
  struct Case {
    char const* name;
    std::string document;
    char const* events;
    std::string messages;
  };
  std::string const mismatch = "\tStart tag: r\n\tEnd tag: a\n";
  std::string const unused = msg("file not well formed.\n\tSome attribute were not used.", 1);
  Case const cases[] = {
      {"empty input", "", "0;", msg("file not well formed.\n\tFile must begin with start tag.", 1)},
      {"text after the root", "<r></r>\nx", "1 r;2;0;",
       msg("file not well formed.\n\tExtra characters found before EOF.", 1)},
      {"text before the root", "x<r/>", "3 r;0;",
       msg("file not well formed.\n\tContent can only follow start tag.", 1)},
      {"text then an empty child", "<r>text<a/></r>", "1 r;3 a;2;0;",
       msg("file not well formed.\n\tContent did not conclude with proper end tag.", 1)},
      {"mismatched end tag", "<r></a></r>", "1 r;2;2;0;",
       msg("file not well formed.\n\tEnd tag closed incorrect start tag.", 1) + mismatch},
      {"end tag first", "</r>", "2;0;",
       msg("file not well formed.\n\tMore end tags than start tags.", 1) +
           msg("file not well formed.\n\tFile must begin with start tag.", 1)},
      {"blank tag", "<r>< ></r>", "1 r;5;",
       msg("file not well formed.\n\tTag contains only white space.", 1)},
      {"input ends inside a tag", "<r>\n<a\n", "1 r;0;",
       msg("file not well formed.\n\tEOF found before end of tag.", 2) +
           msg("file not well formed.\n\tPremature end of file.", 2)},
      {"comment with extra dashes", "<r><!-- a > b --x></r>", "1 r;2;0;",
       msg("file not well formed.\n\tComment contains extra -- in it.", 1)},
      {"comment not closed", "<r><!-- a > b", "1 r;0;",
       msg("file not well formed.\n\tEOF found within comment.", 1) +
           msg("file not well formed.\n\tEOF found within comment.", 1) +
           msg("file not well formed.\n\tEOF found within comment.", 1) +
           msg("file not well formed.\n\tPremature end of file.", 1)},
      {"bad declaration", "<r><?pi x></r>", "1 r;2;0;",
       msg("file not well formed.\n\tDeclaration not properly defined.", 1)},
      {"space before end tag name", "<r></ r>", "1 r;2;0;",
       msg("file not well formed.\n\tWhite space cannot exist before end tag name.", 1)},
      {"space before start tag name", "< r/>", "3 r;0;",
       msg("file not well formed.\n\tWhite space cannot exist before start tag name.", 1)},
      {"attribute without value", "<r a/>", "3 r;0;",
       msg("file not well formed.\n\tExtra characters found behind element or attributes.", 1)},
      {"attribute without name", "<r =\"1\"/>", "3 r;0;",
       msg("file not well formed.\n\tMissing attribute name.", 1)},
      {"unquoted value", "<r a=1/>", "3 r;0;",
       msg("file not well formed.\n\tMissing quotes around attribute value.", 1) + unused},
      {"unclosed quote", "<r a=\"1/>", "3 r;0;",
       msg("file not well formed.\n\tSecond quote of attribute value is missing.", 1) + unused},
      {"start tag without name", "<r><x# a=\"1\"/></r>", "1 r;3 r;2;0;",
       msg("file not well formed.\n\tNo element name found in start tag.", 1)},
      {"start tag without name after a root", "<a/><x#/>", "3 a;3 ;0;",
       msg("file not well formed.\n\tNo element name found in start tag.", 1)},
      {"previous attributes unused", "<r><a b=\"1\"/><c/></r>", "1 r;3 a;3 c;2;0;",
       msg("file possibly not valid.\n\tPrevious attribute names were not used.", 1)},
      {"namespace declared twice", "<r xmlns:p=\"u\"><a xmlns:p=\"u\"/></r>", "1 r;3 a;2;0;",
       "OxXmlReader Error: Namespace already declared: u\n"},
      {"siblings declaring one namespace declare it once each",
       "<r><a xmlns:p=\"u\"/><b xmlns:p=\"u\"><c xmlns:p=\"u\"/></b></r>", "1 r;3 a;1 b;3 c;2;2;0;",
       "OxXmlReader Error: Namespace already declared: u\n"},
      {"a prefix bound anew inside keeps the outer binding",
       "<r xmlns:p=\"u\"><a xmlns:p=\"v\"><b xmlns:p=\"u\"/></a></r>", "1 r;1 a;3 b;2;2;0;",
       "OxXmlReader Error: Namespace already declared: u\n"},
      {"declarations end with their element at any depth",
       "<r><a xmlns=\"u\" xmlns:p=\"u\"><b><c/></b></a><d xmlns:p=\"u\"><e xmlns=\"u\"/></d></r>",
       "1 r;1 a;1 b;3 c;2;2;1 d;3 e;2;2;0;", ""},
      {"a NUL byte is reported and dropped alone", std::string("<r>1\0 2</r>", 11), "1 r;4=1 2;0;",
       msg("file not well formed.\n\tNUL character found in input; it is ignored.", 1)},
      {"tag over several lines reports its last line", "<r>\n</a\n\n>\n</r>", "1 r;2;2;0;",
       msg("file not well formed.\n\tEnd tag closed incorrect start tag.", 4) + mismatch},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    EXPECT_EQ(trace(c.document), c.events);
    EXPECT_EQ(capture.text(), c.messages);
  }
}

TEST(OxXmlFileReader, ErrorModeAndDestructorMessages) {
  Ox::PrintCapture capture;
  {
    std::istringstream in("<r><a>");
    OxXmlFileReader reader("doc", in);
    EXPECT_EQ(reader.readXml(), 1);
    EXPECT_EQ(reader.readXml(), 1);
    EXPECT_EQ(reader.readXml(), 0);
  }
  EXPECT_EQ(capture.text(), msg("file not well formed.\n\tPremature end of file.", 1) +
                                msg("file not well formed.\n\tSome start tags not closed with end tag.", 1));
  capture.clear();
  {
    std::istringstream in("<r><x a=\"1\">< ></x></r>");
    OxXmlFileReader reader("doc", in);
    reader.readXml();
    reader.readXml();
    EXPECT_EQ(reader.readXml(), 5);
    capture.clear();
    EXPECT_EQ(reader.readXml(), 5);
    EXPECT_EQ(capture.text(), msg("error mode encountered.", 1));
    capture.clear();
  }
  EXPECT_EQ(capture.text(), msg("file not well formed.\n\tSome start tags not closed with end tag.", 1) +
                                msg("file not well formed.\n\tSome attribute were not used.", 1));
  capture.clear();
  {
    // Reading only the root's start tag is no fault.
    std::istringstream in("<r><a/></r>");
    OxXmlFileReader reader("doc", in);
    reader.readXml();
  }
  EXPECT_EQ(capture.text(), "");
}

TEST(OxXmlFileReader, SkipCountsNestingOfTheSameName) {
  Ox::PrintCapture capture;
  std::istringstream in("<r><a><a>x</a><b/><a/></a><c>2</c></r>");
  OxXmlFileReader reader("doc", in);
  reader.readXml();
  ASSERT_EQ(reader.readXml(), 1);
  EXPECT_TRUE(reader.nextMatchingEndTag());
  EXPECT_EQ(reader.readXml(), 1);
  EXPECT_EQ(reader.element(), "c");
  EXPECT_EQ(reader.readXml(), 4);
  EXPECT_EQ(reader.content(), "2");
  EXPECT_EQ(reader.readXml(), 2);
  EXPECT_EQ(capture.text(), "");

  std::istringstream truncated("<r><a><b>");
  OxXmlFileReader cut("doc", truncated);
  cut.readXml();
  cut.readXml();
  EXPECT_FALSE(cut.nextMatchingEndTag());
  EXPECT_NE(capture.text().find(msg("Requested next end tag but found EOF.", 1)), std::string::npos);
}

TEST(OxXmlFileReader, ContentByWordAcrossBlocks) {
  Ox::PrintCapture capture;
  // Far longer than one 16383-byte chunk.
  std::string numbers;
  int const n = 20000;
  for (int i = 0; i < n; ++i) numbers += std::to_string(i) + (i % 10 == 9 ? "\n  " : " ");
  std::istringstream in("<r>\n<list>" + numbers + "</list><b>x</b></r>");
  OxXmlFileReader reader("doc", in);
  reader.readXml();
  reader.readXml();
  ASSERT_EQ(reader.readXml(), 4);
  EXPECT_EQ(reader.contentCount(), n);
  reader.setContentVectorFlag(true);
  int count = 0;
  bool ordered = true;
  while (reader.isContentAvailable()) ordered = ordered && reader.content() == std::to_string(count++);
  EXPECT_TRUE(ordered);
  EXPECT_EQ(count, n);
  EXPECT_EQ(reader.readXml(), 1);
  EXPECT_EQ(reader.lineCountOfFile(), 2 + n / 10);
}

TEST(OxXmlFileReader, ContentsKeepTheirTextThroughBlockChangesAndCopies) {
  // A content stays what was written, trimmed and decoded, after the next
  // event (which may read on into the next block) and in a copy of the
  // reader made at its event; text around a comment joins. Blank runs of
  // random length between the elements move the block ends through them.
  static char const* const pieces[] = {"1", "abc", "&amp;", "&lt;", " ", "\n", "  x  ", "&bogus;"};
  static char const* const decoded[] = {"1", "abc", "&", "<", " ", "\n", "  x  ", "&bogus;"};
  std::mt19937 generator(71);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(1, 30);
  std::uniform_int_distribution<int> blank(0, 4000);
  for (int document = 0; document < 10; ++document) {
    std::string text = "<r>";
    std::vector<std::string> expected;
    while (expected.size() < 100) {
      std::string written;
      std::string meant;
      for (int k = count(generator); k > 0; --k) {
        std::size_t const at = piece(generator);
        written += pieces[at];
        meant += decoded[at];
        if (k == 3 && expected.size() % 5 == 0) written += "<!-- c -->";
      }
      if (trimmedContent(meant).empty() || meant.find("x") == std::string::npos) continue;
      text += "<e>" + written + "</e>" + std::string(static_cast<std::size_t>(blank(generator)), ' ');
      // Entities are decoded after the trim, so "&lt;" may end a content.
      expected.push_back(trimmedContent(meant));
    }
    text += "</r>";
    Ox::PrintCapture capture;
    std::istringstream in(text);
    OxXmlFileReader reader("doc", in);
    ASSERT_EQ(reader.readXml(), 1);
    ASSERT_EQ(reader.readXml(), 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "document " << document << " element " << i);
      ASSERT_EQ(reader.readXml(), 4);
      char const* begin = nullptr;
      char const* end = nullptr;
      ASSERT_TRUE(reader.remainingContent(begin, end));
      ASSERT_EQ(std::string(begin, end), expected[i]);
      OxXmlFileReader const copy(reader);
      ASSERT_EQ(reader.readXml(), i + 1 < expected.size() ? 1 : 2);
      ASSERT_TRUE(reader.remainingContent(begin, end));
      EXPECT_EQ(std::string(begin, end), expected[i]);
      EXPECT_EQ(OxXmlFileReader(copy).content(), expected[i]);
    }
  }
}

TEST(OxXmlFileReader, ContentCount) {
  std::istringstream in("<r><a>1 2  3</a><b></b></r>");
  OxXmlFileReader reader("doc", in);
  reader.readXml();
  reader.readXml();
  reader.readXml();
  EXPECT_EQ(reader.contentCount(), 3);
  EXPECT_EQ(reader.contentByWord(), "1");
  EXPECT_EQ(reader.content(), "2  3");
  reader.readXml();
  reader.readXml();
  EXPECT_FALSE(reader.isContentAvailable());
  EXPECT_EQ(reader.contentCount(), 1);
}

TEST(OxXmlFileReader, DirectScans) {
  Ox::PrintCapture capture;
  std::istringstream in(
      "<r>\n <idx size=\"3\">10 20\n 30</idx>\n <v x=\"1\" y=\"2\" z=\"3\"/>\n"
      " <key><k>7</k></key>\n</r>");
  OxXmlFileReader reader("doc", in);
  ASSERT_EQ(reader.readXml(), 1);
  EXPECT_EQ(reader.getLastAttributeValueFast(), "3");
  EXPECT_EQ(reader.getContentByWordFast(), "10");
  EXPECT_EQ(reader.getContentByWordFast(), "20");
  EXPECT_EQ(reader.getContentByWordFast(), "30");
  reader.getEndTagFast();
  EXPECT_EQ(reader.getComplexStartTagFast(), "v");
  EXPECT_EQ(reader.getAttributeValueFast(), "1");
  EXPECT_EQ(reader.getAttributeValueFast(), "2");
  EXPECT_EQ(reader.getLastAttributeValueFast(), "3");
  EXPECT_EQ(reader.lineCountOfFile(), 4);
  // The mode and stack are untouched: events go on in the open root.
  EXPECT_EQ(reader.readXml(), 1);
  EXPECT_EQ(reader.element(), "key");
  reader.getSimpleStartTagFast();
  EXPECT_EQ(reader.getContentByWordFast(), "7");
  reader.getEndTagFast();
  EXPECT_EQ(reader.readXml(), 2);
  EXPECT_EQ(reader.readXml(), 2);
  EXPECT_EQ(reader.readXml(), 0);
  EXPECT_EQ(capture.text(), "");
}

TEST(OxXmlFileReader, ChildrenAsString) {
  Ox::PrintCapture capture;
  std::istringstream in("<r><m>\n <m><x>1</x></m> <mx>2</mx><m/>\n</m><after/></r>");
  OxXmlFileReader reader("doc", in);
  reader.readXml();
  ASSERT_EQ(reader.readXml(), 1);
  EXPECT_EQ(reader.getChildrenAsString(), "<m><x>1</x></m> <mx>2</mx><m/>");
  EXPECT_EQ(reader.mode(), 2);
  EXPECT_EQ(reader.element(), "r");
  EXPECT_EQ(reader.readXml(), 3);
  EXPECT_EQ(reader.element(), "after");
  EXPECT_EQ(capture.text(), "");

  std::istringstream cut("<r>text");
  OxXmlFileReader truncated("doc", cut);
  truncated.readXml();
  EXPECT_EQ(truncated.getChildrenAsString(), "text");
  EXPECT_EQ(capture.text(),
            msg("getChildrenAsString Error: end of file too early -- expecting start tag.", 1));
}

TEST(OxXmlFileReader, StringOperations) {
  Ox::PrintCapture capture;
  StringOps ops;
  std::string s = "one  two";
  EXPECT_EQ(ops.nextWord(s), "one");
  EXPECT_EQ(s, "two");
  EXPECT_EQ(ops.nextWord(s), "two");
  EXPECT_EQ(s, "");
  s = "end   ";
  EXPECT_EQ(ops.nextWord(s), "end");
  EXPECT_EQ(s, "  ");

  EXPECT_EQ(ops.wordCount(""), 1);
  EXPECT_EQ(ops.wordCount("a b\n c "), 3);

  s = "'a b'  c=\"d\"";
  EXPECT_EQ(ops.nextQuotedToken(s), "a b");
  EXPECT_EQ(s, "c=\"d\"");
  s = "\"open";
  EXPECT_EQ(ops.nextQuotedToken(s), "");
  EXPECT_EQ(s, "\"open");

  s = "'x'";
  ops.stripQuotes(s);
  EXPECT_EQ(s, "x");
  s = "'x\"";
  ops.stripQuotes(s);
  EXPECT_EQ(s, "'x\"");
  EXPECT_EQ(capture.text(),
            msg("file not well formed.\n\tSecond quote of attribute value is missing.", 1, "") +
                msg("file not well formed.\n\tImproper quotes around attribute value.", 1, ""));
}

TEST(OxXmlFileReader, LineCountFollowsEveryTag) {
  // Line feeds inside tags and between them, in runs of every length.
  std::mt19937 generator(3);
  std::uniform_int_distribution<int> gap(0, 80);
  std::uniform_int_distribution<int> kind(0, 5);
  auto blanks = [&] {
    std::string text;
    for (int n = gap(generator); n > 0; --n) text += " \n\t\r "[kind(generator) % 5];
    return text;
  };
  std::string document = "<r>";
  for (int i = 0; i < 200; ++i)
    document += blanks() + "<e" + blanks() + "a" + blanks() + "=\"" + blanks() + "x\"" + blanks() +
                (i % 2 ? "/>" : "></e>");
  document += blanks() + "</r>";
  std::istringstream in(document);
  OxXmlFileReader reader("doc", in);
  std::size_t tagEnd = 0;
  for (int event = reader.readXml(); event != 0; event = reader.readXml()) {
    ASSERT_NE(event, 5);
    tagEnd = document.find('>', tagEnd) + 1;
    reader.attributeValue();
    EXPECT_EQ(reader.lineCountOfFile(),
              1 + std::count(document.begin(), document.begin() + static_cast<long>(tagEnd), '\n'));
  }
}

namespace {

/// A random tree written as the writer indents (long runs of blanks between
/// tags, line feeds, now and then a tab or a line break inside a tag), with
/// attributes in any order and repeated, contents with white space at their
/// ends, empty elements and comments; `expected` gets the events the
/// tokenizer must give: code, line, name, attributes in name order (the
/// first of a repeated name), trimmed content.
void randomTree(std::mt19937& generator, int depth, std::string& document, std::string& expected) {
  std::uniform_int_distribution<int> roll(0, 99);
  auto gap = [&] {
    std::string text = roll(generator) < 70 ? "\n" : "";
    text.append(static_cast<std::size_t>(roll(generator) % 40), ' ');
    if (roll(generator) < 10) text += "\t \r\n";
    return text;
  };
  auto line = [&] { return std::to_string(1 + std::count(document.begin(), document.end(), '\n')); };
  static char const* const names[] = {"a", "bb", "list", "x"};
  std::string const name = names[roll(generator) % 4];
  document += gap() + "<" + name;
  std::map<std::string, std::string> attributes;
  for (int n = roll(generator) % 5; n > 0; --n) {
    std::string const attribute = names[roll(generator) % 4];
    std::string const value = std::to_string(roll(generator));
    attributes.emplace(attribute, value);
    document += (roll(generator) < 20 ? "\n  " : " ") + attribute + (roll(generator) < 20 ? " = " : "=") +
                (roll(generator) < 50 ? "\"" + value + "\"" : "'" + value + "'");
  }
  std::string attributeText;
  for (auto const& entry : attributes) attributeText += " " + entry.first + "=" + entry.second;
  int const kind = depth > 6 ? roll(generator) % 3 : roll(generator) % 4;
  if (kind == 0) {
    document += "/>";
    expected += "3@" + line() + " " + name + attributeText + ";";
    return;
  }
  document += ">";
  expected += "1@" + line() + " " + name + attributeText + ";";
  if (kind == 1) {
    std::string const words = "1 2" + std::string(static_cast<std::size_t>(roll(generator) % 12), ' ') + "3";
    document += gap() + words + (roll(generator) < 20 ? "<!-- c -->" : "") + gap() + "</" + name + ">";
    expected += "4@" + line() + "=" + words + ";";
    return;
  }
  if (kind == 3)
    for (int n = 1 + roll(generator) % 4; n > 0; --n) randomTree(generator, depth + 1, document, expected);
  document += gap() + "</" + name + ">";
  expected += "2@" + line() + ";";
}

std::string walkedEvents(std::string const& document) {
  std::istringstream in(document);
  OxXmlFileReader reader("doc", in);
  std::string log;
  for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml()) {
    logTag(reader, event, log);
    if (event == 4) log += "=" + reader.content();
    log += ";";
  }
  return log;
}

}  // namespace

TEST(OxXmlFileReader, RandomIndentedTreesGiveTheirEvents) {
  Ox::PrintCapture capture;
  std::mt19937 generator(11);
  for (int i = 0; i < 300; ++i) {
    std::string document;
    std::string expected;
    randomTree(generator, 0, document, expected);
    SCOPED_TRACE("tree " + std::to_string(i));
    ASSERT_EQ(walkedEvents(document), expected);
  }
  EXPECT_EQ(capture.text(), "");
}

namespace {

/// The line of every event that `ask` picks (0 at the others) and then, as
/// its last entry, the messages, read from `document` in place or through a
/// copying stream.
template <class Ask>
std::vector<std::string> linesAskedAt(std::string const& document, bool inPlace, Ask ask) {
  Ox::PrintCapture capture;
  DocumentStream input(document, inPlace);
  std::vector<std::string> log;
  {
    OxXmlFileReader reader("doc", input.stream());
    for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml())
      log.push_back(ask() ? std::to_string(reader.lineCountOfFile()) : "0");
  }
  log.push_back(capture.text());
  return log;
}

/// The line after the ">" of each tag that is no comment: where the event it
/// ends leaves the reader.
std::vector<std::string> linesAfterEveryTag(std::string const& document) {
  std::vector<std::string> lines;
  for (std::size_t at = document.find('<'); at != std::string::npos; at = document.find('<', at)) {
    bool const comment = document.compare(at, 4, "<!--") == 0;
    at = comment ? document.find("-->", at) + 3 : document.find('>', at) + 1;
    if (!comment)
      lines.push_back(
          std::to_string(1 + std::count(document.begin(), document.begin() + static_cast<long>(at), '\n')));
  }
  return lines;
}

}  // namespace

TEST(OxXmlFileReader, LinesAskedNowAndThenAreThoseAfterTheEventsTag) {
  // Lines are counted only when asked for: however seldom that is, the answer
  // and the messages stay those of a count kept at every byte, across
  // blocks, long contents, comments and faults.
  std::mt19937 generator(31);
  std::uniform_int_distribution<int> roll(0, 99);
  static char const* const faults[] = {"stray", "<m a=1>x</m>", "<!-- a -- b -->", "</n>", "<q  \n/>"};
  for (int i = 0; i < 40; ++i) {
    std::string document = "<root>";
    std::string ignored;
    while (document.size() < 60000) {
      randomTree(generator, 0, document, ignored);
      if (roll(generator) < 10) {
        document += "\n<long>\n";
        for (int n = roll(generator) * 300; n > 0; --n) document += n % 7 ? "1.5 " : "2\n ";
        document += "</long>";
      }
      if (roll(generator) < 10) {
        // Tags of many lines: block ends fall inside tags too.
        document += "\n<wide";
        for (int n = roll(generator) * 4; n > 0; --n) document += "\n  a" + std::to_string(n) + "=\"1\"";
        document += "/>";
      }
      if (roll(generator) < 5) document += faults[roll(generator) % std::size(faults)];
    }
    document += "\n</root>\n";
    std::vector<std::string> const lines = linesAfterEveryTag(document);
    for (bool const inPlace : {false, true}) {
      SCOPED_TRACE("document " + std::to_string(i) + (inPlace ? " in place" : " copied"));
      std::vector<std::string> const everyEvent = linesAskedAt(document, inPlace, [] { return true; });
      ASSERT_EQ(std::vector<std::string>(everyEvent.begin(), everyEvent.end() - 1), lines);
      std::vector<std::string> expected = everyEvent;
      std::vector<std::string> const nowAndThen =
          linesAskedAt(document, inPlace, [&, event = std::size_t(0)]() mutable {
            bool const asked = roll(generator) < 3;
            if (!asked) expected[event] = "0";
            ++event;
            return asked;
          });
      EXPECT_EQ(nowAndThen, expected);
    }
  }
}

TEST(OxXmlFileReader, AttributesTakenAfterLaterEventsAndFromACopyKeepTheirValues) {
  // The content after the tag runs over several blocks: the values must
  // outlive the block they were read from, in the reader and in a copy made
  // before it read on.
  std::string document = "<r><e b=\"2\" a=\"1&amp;\" c='3'>" + std::string(40000, 'x') + "</e>";
  // What follows fills the new block where the tag was.
  for (int i = 0; i < 100; ++i) document += "<f v='zzzz'/>";
  document += "</r>";
  for (bool const inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "copied");
    Ox::PrintCapture capture;
    DocumentStream input(document, inPlace);
    OxXmlFileReader reader("doc", input.stream());
    reader.readXml();
    ASSERT_EQ(reader.readXml(), 1);
    OxXmlFileReader copy(reader);
    ASSERT_EQ(reader.readXml(), 4);
    for (OxXmlFileReader* taker : {&reader, &copy}) {
      std::string values;
      while (taker->remainingNumOfAttributes() > 0) {
        values += taker->attributeName() + "=";
        values += taker->attributeValue() + " ";
      }
      EXPECT_EQ(values, "a=1& b=2 c=3 ");
    }
    EXPECT_EQ(reader.content(), std::string(40000, 'x'));
    EXPECT_EQ(capture.text(), "");
  }
}

namespace {

/// What follows the first c in name, or all of it.
std::string afterFirst(std::string const& name, char c) {
  std::size_t const at = name.find(c);
  return at == std::string::npos ? name : name.substr(at + 1);
}

/// "n" and one to four of the pieces.
template <std::size_t N>
std::string randomName(std::mt19937& generator, char const* const (&pieces)[N]) {
  std::uniform_int_distribution<std::size_t> piece(0, N - 1);
  std::string text = "n";
  for (int k = std::uniform_int_distribution<int>(1, 4)(generator); k > 0; --k)
    text += pieces[piece(generator)];
  return text;
}

}  // namespace

TEST(OxXmlFileReader, NamesLoseTheirPartsBeforeTheFirstHashAndTheNextColon) {
  // Element names drop what precedes their first "#" and then the first ":"
  // after it; attribute names drop what precedes their first ":" only.
  static char const* const pieces[] = {"a", "bc", ":", "#", "::", "##", "d:"};
  std::mt19937 generator(37);
  std::uniform_int_distribution<int> count(1, 4);
  auto const name = [&] { return randomName(generator, pieces); };
  for (int i = 0; i < 300; ++i) {
    std::string const element = name();
    std::map<std::string, std::string> attributes;
    std::string tag = "<" + element;
    for (int k = count(generator) - 1; k > 0; --k) {
      std::string const attribute = name();
      std::string const value = std::to_string(k);
      tag += " " + attribute + (k % 2 ? "=" : " = ") + "'" + value + "'";
      attributes.emplace(afterFirst(attribute, ':'), value);
    }
    tag += "/>";
    SCOPED_TRACE(tag);
    std::string const local = afterFirst(element, '#');
    Ox::PrintCapture capture;
    std::istringstream in(tag);
    OxXmlFileReader reader("doc", in);
    ASSERT_EQ(reader.readXml(), 3);
    if (local.empty()) {
      EXPECT_EQ(reader.element(), "");
      EXPECT_EQ(capture.text(), msg("file not well formed.\n\tNo element name found in start tag.", 1));
      continue;
    }
    EXPECT_EQ(reader.element(), afterFirst(local, ':'));
    std::map<std::string, std::string> read;
    while (reader.remainingNumOfAttributes() > 0) {
      std::string const attribute = reader.attributeName();
      read.emplace(attribute, reader.attributeValue());
    }
    EXPECT_EQ(read, attributes);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxXmlFileReader, EndTagsCloseByTheirNameAfterTheFirstColon) {
  // An end tag closes the innermost element when its name, less what
  // precedes its first ":", is that element's local name ("#" is no
  // separator in end tags): the rule of the general path, which every end
  // tag once took.
  static char const* const pieces[] = {"a", "bc", ":", "#", "d:", "sixteenOrMoreBytes"};
  std::mt19937 generator(53);
  auto const name = [&] { return randomName(generator, pieces); };
  for (int i = 0; i < 400; ++i) {
    std::string const open = name();
    // End tags repeat the start tag's name as written, give its local name
    // (which may hold a ":") or another name.
    std::string const end = i % 3 == 0 ? open : i % 3 == 1 ? afterFirst(afterFirst(open, '#'), ':') : name();
    std::string const document = "<" + open + "></" + end + ">";
    SCOPED_TRACE(document);
    Ox::PrintCapture capture;
    std::istringstream in(document);
    OxXmlFileReader reader("doc", in);
    ASSERT_EQ(reader.readXml(), 1);
    std::string const local = reader.element();
    if (local.empty()) continue;  // no element name: reported with the start tag
    ASSERT_EQ(reader.readXml(), 2);
    std::string const closing = afterFirst(end, ':');
    if (closing == local) {
      EXPECT_EQ(reader.element(), "");
      EXPECT_TRUE(reader.wellFormed());
      EXPECT_EQ(capture.text(), "");
    } else {
      EXPECT_EQ(reader.element(), local);
      EXPECT_FALSE(reader.wellFormed());
      EXPECT_EQ(capture.text(), msg("file not well formed.\n\tEnd tag closed incorrect start tag.", 1) +
                                    "\tStart tag: " + local + "\n\tEnd tag: " + closing + "\n");
    }
  }
}

namespace {

/// Takes a start tag as the reader did before it parsed them in place: the
/// tag copied, its slash and white space stripped from the copy.
class CopiedTagReader : public OxXmlFileReader {
public:
  explicit CopiedTagReader(std::istream& stream) : OxXmlFileReader("doc", stream) {}
  int startTagFromCopy(std::string tag) {
    int const result = tag.back() == '/' ? 3 : 1;
    if (tag[0] == ' ') malformed("file not well formed.\n\tWhite space cannot exist before start tag name.");
    if (result == 3) stripTrailingSlash(tag);
    stripWhiteSpaceFromBounds(tag);
    parseElementAndAttributes(tag.data(), tag.data() + tag.size());
    return result;
  }
};

/// The element, its attributes and the messages, after `parse` has taken a
/// start tag in `reader`.
template <class Parse>
std::string tagOutcome(OxXmlFileReader& reader, Parse parse) {
  Ox::PrintCapture capture;
  int const result = parse();
  std::string log = std::to_string(result) + " " + reader.element();
  log += " n=" + std::to_string(reader.numOfAttributes());
  while (reader.remainingNumOfAttributes() > 0) {
    log += " " + reader.attributeName();
    log += "=" + reader.attributeValue();
  }
  return log + " | " + capture.text();
}

/// A start tag text without "<" and ">" that begins with no "/", "!" or "?"
/// and is not blank: names, prefixes, spaces, slashes, quotes and entities
/// in any order.
std::string randomStartTag(std::mt19937& generator) {
  static char const* const pieces[] = {"a", "bc",    "p:", "n#", " ",     "\t", "\r",      "=",        "\"",
                                       "'", "&amp;", "&",  "/",  "xmlns", ":",  "v=\"1\"", "w='&lt;'", "  "};
  std::uniform_int_distribution<int> count(0, 9);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::string tag = std::uniform_int_distribution<int>(0, 3)(generator) == 0 ? " e" : "e";
  for (int k = count(generator); k > 0; --k) tag += pieces[piece(generator)];
  return tag;
}

}  // namespace

TEST(OxXmlFileReader, StartTagsReadInPlaceAsFromACopy) {
  std::mt19937 generator(23);
  // The name scan of a tag in the block loads bytes past its end: what
  // follows it would stop the scans.
  std::string const rest = std::string(2, '\n') + "\"'&=:# \t\"'&=:# \t\"'&=:# \t\"'&=:# \t<e/>";
  for (int i = 0; i < 400; ++i) {
    std::string const tag = randomStartTag(generator);
    SCOPED_TRACE("tag <" + tag + ">");
    std::istringstream document("<" + tag + ">" + (i % 2 == 0 ? rest : std::string()));
    OxXmlFileReader inPlace("doc", document);
    std::istringstream nothing;
    CopiedTagReader copied(nothing);
    ASSERT_EQ(tagOutcome(inPlace, [&] { return inPlace.readXml(); }),
              tagOutcome(copied, [&] { return copied.startTagFromCopy(tag); }));
  }
}

namespace {

/// What a reader gives from the second element on: the result of skipping
/// that element by nextMatchingEndTag (or, with `byEvents`, by walking its
/// events and counting its depth, which holds for well-formed markup), then
/// the line and the events that follow, and the messages.
std::string afterSkippingTheFirstChild(std::string const& document, bool inPlace, bool byEvents) {
  Ox::PrintCapture capture;
  DocumentStream input(document, inPlace);
  std::istream& in = input.stream();
  std::string log;
  {
    OxXmlFileReader reader("doc", in);
    reader.readXml();
    int const first = reader.readXml();
    log = std::to_string(first) + " " + reader.element() + ": ";
    if (first == 1 && !byEvents) {
      log += reader.nextMatchingEndTag() ? "skipped" : "not skipped";
    } else if (first == 1) {
      int depth = 0;
      for (int event = 0; depth >= 0;) {
        while (reader.remainingNumOfAttributes() > 0) reader.attributeValue();
        event = reader.readXml();
        if (event == 1) ++depth;
        if (event == 2 || event == 4) --depth;
        if (event == 0 || event == 5) break;
      }
      log += depth < 0 ? "skipped" : "not skipped";
    }
    log += " @" + std::to_string(reader.lineCountOfFile()) + "; ";
    for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml()) {
      log += std::to_string(event) + "@" + std::to_string(reader.lineCountOfFile());
      if (event == 1 || event == 3) log += " " + reader.element();
      while (reader.remainingNumOfAttributes() > 0) log += " " + reader.attributeValue();
      if (event == 4) log += "=" + reader.content().substr(0, 40);
      log += ";";
    }
  }
  return log + "\n" + capture.text();
}

}  // namespace

TEST(OxXmlFileReader, SkippingPassesTheTextsInsideLikeAWalkOfTheEvents) {
  // Texts inside the skipped element longer than a block, with references,
  // split by comments and nested deeper, read in place and through a stream.
  std::string const numbers = [] {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += std::to_string(i * 7919 % 10007) + (i % 9 == 0 ? "\n" : " ");
    return text;
  }();
  std::string const documents[] = {
      "<r>\n<a>\n <b k=\"1\">" + numbers + "</b>\n <c>x &amp; y</c>\n</a>\n<d>2</d>\n</r>",
      "<r><a>" + numbers + "<!-- c -->" + numbers + "</a><d q='&lt;'>2</d></r>",
      "<r><a><a><a>" + numbers + "</a></a><b/>\n" + numbers + "\n</a>\n<d>2</d></r>",
      "<r><a>" + numbers + "</a><d>" + numbers + "</d></r>",
  };
  std::mt19937 generator(29);
  std::vector<std::string> trees;
  for (int i = 0; i < 200; ++i) {
    std::string tree = "<r>";
    std::string expected;
    for (int child = 0; child < 2; ++child) randomTree(generator, 1, tree, expected);
    trees.push_back(tree + "</r>");
  }
  for (std::vector<std::string> const& set :
       {std::vector<std::string>(std::begin(documents), std::end(documents)), trees})
    for (std::string const& document : set)
      for (bool inPlace : {false, true}) {
        SCOPED_TRACE(document.substr(0, 80) + (inPlace ? " in place" : " through a stream"));
        ASSERT_EQ(afterSkippingTheFirstChild(document, inPlace, false),
                  afterSkippingTheFirstChild(document, inPlace, true));
      }
}

TEST(OxXmlFileReader, SkippingReportsTheMarkupItPasses) {
  struct Case {
    char const* name;
    char const* document;
    char const* expected;
  };
  Case const cases[] = {
      {"text after a nested end tag", "<r><a><b>1</b>2</a><d>3</d></r>",
       "1 a: skipped @1; 1@1 d;4@1=3;2@1;\n"
       "OxXmlFileReader Error: file not well formed.\n\tContent can only follow start tag.\n\tFile: "
       "doc\n\tLine: 1\n"},
      {"element before the end of a text", "<r><a><b>1<c/></b></a><d/></r>",
       "1 a: skipped @1; 3@1 d;2@1;\n"
       "OxXmlFileReader Error: file not well formed.\n\tContent did not conclude with proper end "
       "tag.\n\tFile: doc\n\tLine: 1\n"},
      {"end tags of other elements", "<r><a>\n<b>1</c>\n</a><d/></r>",
       "1 a: skipped @3; 3@3 d;2@3;\n"
       "OxXmlFileReader Error: file not well formed.\n\tEnd tag closed incorrect start tag.\n\tFile: "
       "doc\n\tLine: 2\n"
       "\tStart tag: b\n\tEnd tag: c\n"
       "OxXmlFileReader Error: file not well formed.\n\tEnd tag closed incorrect start tag.\n\tFile: "
       "doc\n\tLine: 3\n"
       "\tStart tag: b\n\tEnd tag: a\n"
       "OxXmlFileReader Error: file not well formed.\n\tEnd tag closed incorrect start tag.\n\tFile: "
       "doc\n\tLine: 3\n"
       "\tStart tag: b\n\tEnd tag: r\n"
       "OxXmlFileReader Error: file not well formed.\n\tSome start tags not closed with end tag.\n\tFile: "
       "doc\n\tLine: 3\n"},
      {"input ends inside", "<r><a><b>1</b>\n<c>2",
       "1 a: not skipped @2; \n"
       "OxXmlFileReader Error: file not well formed.\n\tExtra characters found before EOF.\n\tFile: "
       "doc\n\tLine: 2\n"
       "OxXmlFileReader Error: file not well formed.\n\tPremature end of file.\n\tFile: doc\n\tLine: 2\n"
       "OxXmlFileReader Error: Requested next end tag but found EOF.\n\tFile: doc\n\tLine: 2\n"
       "OxXmlFileReader Error: file not well formed.\n\tFile must begin with start tag.\n\tFile: "
       "doc\n\tLine: 2\n"
       "OxXmlFileReader Error: file not well formed.\n\tSome start tags not closed with end tag.\n\tFile: "
       "doc\n\tLine: 2\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool inPlace : {false, true})
      EXPECT_EQ(afterSkippingTheFirstChild(c.document, inPlace, false), c.expected);
  }
}

namespace {

/// The skip as readXml() gives it event by event, counting the nesting of
/// the skipped element's name as nextMatchingEndTag does. The name of each
/// end tag is followed on a stack of the open elements, `open`: an end tag
/// that closes another element closes nothing and is named in its message.
bool skipByEvents(OxXmlFileReader& reader, std::vector<std::string> open, Ox::PrintCapture const& capture) {
  if (open.empty()) return false;
  if (reader.mode() == 3) return true;
  std::string const target = open.back();
  int depth = 0;
  for (;;) {
    while (reader.remainingNumOfAttributes() > 0) reader.attributeValue();
    if (reader.mode() == 3 && !open.empty()) open.pop_back();
    std::size_t const printed = capture.text().size();
    int const event = reader.readXml();
    if (event == 1 || event == 3) open.push_back(reader.element());
    std::string endTag;
    if (event == 2 || event == 4) {
      std::string const said = capture.text().substr(printed);
      std::size_t const named = said.rfind("\tEnd tag: ");
      if (named != std::string::npos) {
        endTag = said.substr(named + 10, said.size() - named - 11);
      } else if (!open.empty()) {
        endTag = open.back();
        open.pop_back();
      }
    }
    if (event == 1 && reader.element() == target) {
      ++depth;
    } else if ((event == 2 || event == 4) && endTag == target) {
      if (depth == 0) return true;
      --depth;
    } else if (event == 0) {
      Ox::Print::instance().write(4, "OxXmlFileReader Error: %s\n\tFile: %s\n\tLine: %d\n",
                                  "Requested next end tag but found EOF.", reader.filename().c_str(),
                                  reader.lineCountOfFile());
      return false;
    } else if (event == 5) {
      return false;
    }
  }
}

/// The reader's state after skipping the root's first child (by
/// nextMatchingEndTag, or with `byEvents` by skipByEvents), the events that
/// follow with their attributes and contents, and the messages.
std::string stateAfterSkip(std::string const& document, bool inPlace, bool byEvents) {
  Ox::PrintCapture capture;
  DocumentStream input(document, inPlace);
  std::istream& in = input.stream();
  std::string log;
  {
    OxXmlFileReader reader("doc", in);
    int const root = reader.readXml();
    std::string const rootName = reader.element();
    int const first = root == 1 ? reader.readXml() : 0;
    if (first == 1) {
      bool const skipped = byEvents ? skipByEvents(reader, {rootName, reader.element()}, capture)
                                    : reader.nextMatchingEndTag();
      log = skipped ? "skipped" : "not skipped";
    }
    // The skip gathers no texts inside the skipped element: a content is
    // compared after it only when the element itself closed, back at the root.
    auto state = [&](bool afterSkip) {
      log += " mode " + std::to_string(reader.mode()) + " @" + std::to_string(reader.lineCountOfFile()) + " " +
             reader.element() + " " + std::to_string(reader.numOfAttributes()) + "/" +
             std::to_string(reader.remainingNumOfAttributes()) + (reader.wellFormed() ? "" : " malformed");
      if (reader.mode() == 4 && (!afterSkip || reader.element() == rootName)) log += " =" + reader.content();
      while (reader.remainingNumOfAttributes() > 0) log += " " + reader.attributeName() + "=" + reader.attributeValue();
      log += ";";
    };
    state(true);
    for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml()) state(false);
  }
  return log + "\n" + capture.text();
}

/// `document` with a few random edits: markup characters, names, comments
/// and references put in, or short runs taken out.
std::string mutated(std::string document, std::mt19937& generator) {
  static char const* const pieces[] = {"<",    ">",    "/",    " ",   "a",    "\"",    "=",  "<!--",
                                       "-->",  "\n",   "<a>",  "</a>", "<a/>", "&amp;", "x=1", "<?p?>",
                                       "</bb>", "<x:a>", "#", "b c"};
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  for (int edits = 1 + static_cast<int>(generator() % 3); edits > 0 && !document.empty(); --edits) {
    std::size_t const at = generator() % document.size();
    if (generator() % 3 == 0)
      document.erase(at, 1 + generator() % 3);
    else
      document.insert(at, pieces[piece(generator)]);
  }
  return document;
}

}  // namespace

TEST(OxXmlFileReader, SkippingLeavesTheReaderAsAWalkOfItsEventsDoes) {
  // Well-formed trees and mutations of them, read in place and through a
  // stream; one tree long enough to run over several blocks.
  std::mt19937 generator(41);
  std::vector<std::string> documents;
  for (int i = 0; i < 300; ++i) {
    std::string tree = "<r>";
    std::string expected;
    for (int child = 0; child < 3; ++child) randomTree(generator, 1, tree, expected);
    tree += "</r>";
    documents.push_back(tree);
    for (int k = 0; k < 3; ++k) documents.push_back(mutated(tree, generator));
  }
  std::string large = "<r><a>";
  std::string expected;
  while (large.size() < 50000) randomTree(generator, 1, large, expected);
  documents.push_back(large + "</a><d/></r>");
  documents.push_back(mutated(documents.back(), generator));
  for (std::string const& document : documents)
    for (bool inPlace : {false, true}) {
      SCOPED_TRACE(document.substr(0, 200) + (inPlace ? " in place" : " through a stream"));
      ASSERT_EQ(stateAfterSkip(document, inPlace, false), stateAfterSkip(document, inPlace, true));
    }
}

namespace {

/// Every event with its attributes, each value taken by attributeValue() or
/// in place by attributeText(); on every other tag one attribute is taken by
/// name first, and one more take is asked for after the last.
std::string attributesTaken(std::string const& document, bool inPlace, bool textInPlace) {
  Ox::PrintCapture capture;
  DocumentStream input(document, inPlace);
  std::string log;
  {
    OxXmlFileReader reader("doc", input.stream());
    int tags = 0;
    for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml()) {
      log += std::to_string(event) + " " + reader.element();
      if (event == 4) log += "=" + reader.content();
      if (event == 1 || event == 3) {
        if (++tags % 2 == 0 && reader.numOfAttributes() > 1) {
          OxToken const name = reader.attributeName();
          log += " " + name + "=" + reader.attributeValue(name) + "/" + reader.attributeValue(name);
        }
        for (bool more = true; more;) {
          std::string const name = reader.attributeName();
          std::string value;
          if (textInPlace) {
            char const* begin = nullptr;
            char const* end = nullptr;
            more = reader.attributeText(begin, end);
            if (more) value.assign(begin, end);
          } else {
            more = reader.remainingNumOfAttributes() > 0;
            value = reader.attributeValue();
          }
          log += " " + name + "=" + value + "/" + std::to_string(reader.remainingNumOfAttributes());
        }
      }
      log += ";";
    }
  }
  return log + "\n" + capture.text();
}

}  // namespace

TEST(OxXmlFileReader, AttributesTakenInPlaceAreThoseCopied) {
  // Random trees, references in values, values whose tag runs over a block
  // end, and mutations of all of them, read in place and through a stream.
  std::mt19937 generator(43);
  std::vector<std::string> documents = {
      "<r a=\"1&amp;2\" b='&lt;&#65;&gt;' c=\"\"><e x=\"-0.5e3\" y='0x1p3' z=\"  7 \"/></r>"};
  for (int i = 0; i < 200; ++i) {
    std::string tree = "<r>";
    std::string expected;
    for (int child = 0; child < 3; ++child) randomTree(generator, 1, tree, expected);
    documents.push_back(tree + "</r>");
  }
  std::string large = "<r>";
  std::string expected;
  while (large.size() < 60000) {
    randomTree(generator, 1, large, expected);
    large += "<v x=\"" + std::to_string(generator() % 1000) + "&amp;\" y=\"" + std::string(generator() % 3000, 'y') +
             "\" z='3'/>";
  }
  documents.push_back(large + "</r>");
  for (std::size_t i = 0, n = documents.size(); i < n; ++i)
    for (int k = 0; k < 3; ++k) documents.push_back(mutated(documents[i], generator));
  for (std::string const& document : documents)
    for (bool inPlace : {false, true}) {
      SCOPED_TRACE(document.substr(0, 200) + (inPlace ? " in place" : " through a stream"));
      ASSERT_EQ(attributesTaken(document, inPlace, true), attributesTaken(document, inPlace, false));
    }
}

namespace {

/// Every event with its line, name, attributes and content, and then the
/// messages, of `document` read in place or through a copying stream.
std::string eventsAndMessages(std::string const& document, bool inPlace) {
  Ox::PrintCapture capture;
  DocumentStream input(document, inPlace);
  std::string log;
  {
    OxXmlFileReader reader("doc", input.stream());
    for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml()) {
      logTag(reader, event, log);
      if (event == 4) log += "=" + reader.content();
      log += ";";
    }
    log += "end@" + std::to_string(reader.lineCountOfFile());
  }
  return log + "\n" + capture.text();
}

}  // namespace

TEST(OxXmlFileReader, ChunksReadIntoTheBlockGiveWhatCopiedChunksGive) {
  // A stream is read straight into the block; the chunks of a text read in
  // place are copied into it. Texts, tags and comments of every length run
  // over chunk ends, and NUL bytes fall anywhere, in well-formed documents
  // and in mutations of them.
  std::mt19937 generator(47);
  std::uniform_int_distribution<int> roll(0, 99);
  std::vector<std::string> documents;
  for (int i = 0; i < 24; ++i) {
    std::string document = "<root>";
    std::string ignored;
    while (document.size() < 70000) {
      randomTree(generator, 1, document, ignored);
      int const kind = roll(generator);
      if (kind < 8) {
        document += "<long>";
        for (int n = roll(generator) * 120; n > 0; --n) document += n % 5 ? "0.25 " : "7\n";
        document += "</long>";
      } else if (kind < 14) {
        document += std::string(static_cast<std::size_t>(roll(generator) * 300), ' ') + "\n";
      } else if (kind < 18) {
        document += "<!--" + std::string(static_cast<std::size_t>(roll(generator) * 200), '-') + " > -->";
      } else if (kind < 22) {
        document += "<wide";
        for (int n = roll(generator) * 6; n > 0; --n) document += "\n a" + std::to_string(n) + "='v&amp;'";
        document += "/>";
      }
    }
    document += "</root>\n";
    documents.push_back(document);
    std::string withNul = document;
    for (int n = roll(generator) % 4; n >= 0; --n)
      withNul.insert(generator() % withNul.size(), 1 + generator() % 3, '\0');
    documents.push_back(withNul);
    documents.push_back(mutated(document, generator));
  }
  for (std::size_t i = 0; i < documents.size(); ++i) {
    SCOPED_TRACE("document " + std::to_string(i));
    ASSERT_EQ(eventsAndMessages(documents[i], false), eventsAndMessages(documents[i], true));
  }
}

TEST(OxXmlFileReader, ContentsDecodeTheirReferencesWhereverTheyLie) {
  // References at any place of short and long contents, before the first
  // sixteen bytes and after them, at the ends, and in contents cut by block
  // ends, read in place and through a stream: each content is the text
  // written, trimmed, with its references decoded.
  static char const* const pieces[] = {"&amp;", "&lt;", "&#65;", "&x;", "& ", "a", " ", "\n", "xxxxxxxxxxxxx"};
  static char const* const decoded[] = {"&", "<", "A", "&x;", "& ", "a", " ", "\n", "xxxxxxxxxxxxx"};
  std::mt19937 generator(53);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(1, 8);
  std::string document = "<r>";
  std::vector<std::string> expected;
  while (document.size() < 50000) {
    std::string written;
    std::string meant;
    for (int k = count(generator); k > 0; --k) {
      std::size_t const at = piece(generator);
      written += pieces[at];
      meant += decoded[at];
    }
    if (trimmedContent(meant).empty()) continue;
    document += "<e>" + written + "</e>" + std::string(generator() % 40, ' ');
    expected.push_back(trimmedContent(meant));
  }
  document += "</r>";
  for (bool const inPlace : {false, true}) {
    Ox::PrintCapture capture;
    DocumentStream input(document, inPlace);
    OxXmlFileReader reader("doc", input.stream());
    ASSERT_EQ(reader.readXml(), 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(testing::Message() << (inPlace ? "in place" : "through a stream") << ", element " << i);
      ASSERT_EQ(reader.readXml(), 1);
      ASSERT_EQ(reader.readXml(), 4);
      ASSERT_EQ(reader.content(), expected[i]);
    }
    EXPECT_EQ(reader.readXml(), 2);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxXmlFileReader, ReferencesToCharactersXmlCannotHoldStayAsWritten) {
  // A control character other than tab, line feed and carriage return is no
  // character of an XML document, even as a reference: decoded, it would be
  // a byte that no document can carry when the value is written again.
  struct Case {
    char const* written;
    std::string read;
  } const cases[] = {
      {"&#1;", "&#1;"},   {"&#x1F;", "&#x1F;"}, {"&#8;", "&#8;"},       {"&#11;", "&#11;"},
      {"&#12;", "&#12;"}, {"&#x0E;", "&#x0E;"}, {"a&#27;b", "a&#27;b"}, {"&#0;", "&#0;"},
      {"&#9;x", "\tx"},   {"x&#10;y", "x\ny"},  {"x&#13;y", "x\ry"},    {"&#32;", " "},
      {"&#x7F;", "\x7F"}, {"&#128;", "\x80"},  {"&#xFF;", "\xFF"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.written);
    std::string const& value = c.read;
    Ox::PrintCapture capture;
    std::istringstream in(std::string("<r a=\"") + c.written + "\">" + c.written + "</r>");
    OxXmlFileReader reader("doc", in);
    ASSERT_EQ(reader.readXml(), 1);
    EXPECT_EQ(reader.attributeValue(), value);
    ASSERT_EQ(reader.readXml(), 4);
    EXPECT_EQ(reader.content(), value);
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxXmlFileReader, AByteOrderMarkStartingTheDocumentIsNoContent) {
  // Editors begin UTF-8 files with the mark; it says how the bytes are
  // encoded and is no text before the first tag.
  std::string const mark = "\xEF\xBB\xBF";
  for (std::string const& document : {mark + "<r>1</r>", mark + "<?xml version=\"1.0\"?>\n<r>1</r>"}) {
    for (bool const inPlace : {false, true}) {
      SCOPED_TRACE(testing::Message() << document << (inPlace ? " in place" : " through a stream"));
      Ox::PrintCapture capture;
      DocumentStream input(document, inPlace);
      OxXmlFileReader reader("doc", input.stream());
      EXPECT_EQ(reader.readXml(), 1);
      EXPECT_EQ(reader.readXml(), 4);
      EXPECT_EQ(reader.content(), "1");
      EXPECT_EQ(reader.readXml(), 0);
      EXPECT_EQ(capture.text(), "");
    }
  }
  // Anywhere else it is text as any other.
  Ox::PrintCapture capture;
  EXPECT_EQ(trace("<r>" + mark + "</r>"), "1 r;4=" + mark + ";0;");
  EXPECT_EQ(trace(" " + mark + "<r/>"), "3 r;0;");
  EXPECT_NE(capture.text().find("Content can only follow start tag."), std::string::npos);
}

TEST(OxXmlFileReader, ElementRecordsMovedByTheStacksGrowthAreTheirCopies) {
  // Names short and long, with and without a namespace, and declarations:
  // a stack that grows from one record moves them all many times.
  std::mt19937 generator(59);
  using Record = OxXmlFileReader::ElementStruct;
  auto text = [&](std::size_t longest) {
    return std::string(generator() % (longest + 1), static_cast<char>('a' + generator() % 26));
  };
  std::vector<Record> copies;
  for (int i = 0; i < 300; ++i) {
    Record record;
    record.element = generator() % 4 == 0 ? OxToken(text(30), text(30)) : OxToken(std::string(), text(40));
    for (int n = static_cast<int>(generator() % 3); n > 0; --n) record.namespaces.emplace(text(3), text(30));
    record.colonInName = generator() % 2 == 0;
    copies.push_back(record);
  }
  std::vector<Record> stack;
  stack.reserve(1);
  for (Record const& record : copies) stack.emplace_back(Record(record));
  ASSERT_EQ(stack.size(), copies.size());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stack[i].element.namespaceRef(), copies[i].element.namespaceRef());
    EXPECT_EQ(stack[i].element.localName(), copies[i].element.localName());
    EXPECT_EQ(stack[i].namespaces, copies[i].namespaces);
    EXPECT_EQ(stack[i].colonInName, copies[i].colonInName);
  }
}

TEST(OxXmlFileReader, WordsBetweenAnAttributesNameAndItsEqualsSignAreDropped) {
  // An attribute's value follows the first "=" after its name, however far:
  // a tag with words before the "=" reads as the tag without them, its
  // messages included (a last "=" with no value, words with no "=" at all).
  std::mt19937 generator(67);
  static char const* const names[] = {"a", "bb", "ccc"};
  for (int i = 0; i < 400; ++i) {
    std::string tag = "<e";
    std::string plain = "<e";
    int const count = 1 + static_cast<int>(generator() % 4);
    for (int n = 0; n < count; ++n) {
      std::string const name = names[generator() % 3];
      std::string words;
      if (generator() % 2 == 0) {
        words = " ";
        for (std::size_t k = generator() % 40; k > 0; --k) words += generator() % 4 == 0 ? ' ' : 'q';
      }
      bool const valueless = n + 1 == count && generator() % 4 == 0;
      std::string const value = valueless ? "=" : "=\"" + std::to_string(generator() % 100) + "\"";
      tag += " " + name + words + value;
      plain += " " + name + value;
    }
    if (generator() % 5 == 0) {
      tag += " q qq";
      plain += " q qq";
    }
    tag += "/>";
    plain += "/>";
    for (bool inPlace : {false, true}) {
      SCOPED_TRACE(tag + (inPlace ? " in place" : " through a stream"));
      ASSERT_EQ(attributesTaken("<r>" + tag + "</r>", inPlace, false),
                attributesTaken("<r>" + plain + "</r>", inPlace, false));
    }
  }
}

TEST(OxXmlFileReader, DeepNestingKeepsEveryOpenElementsName) {
  // Stacks that grow many times: names short and long, a namespace declared
  // on the way down, and a copy of the reader at the deepest point.
  std::mt19937 generator(73);
  for (int depth : {7, 8, 9, 33, 130, 700}) {
    std::vector<std::string> names;
    std::string document;
    for (int i = 0; i < depth; ++i) {
      names.push_back(std::string(1 + generator() % 30, static_cast<char>('a' + generator() % 26)) +
                      std::to_string(i));
      document += "<" + names.back() + (i % 50 == 3 ? " xmlns:p=\"u" + std::to_string(i) + "\"" : "") + ">\n";
    }
    for (int i = depth; i-- > 0;) document += "</" + names[static_cast<std::size_t>(i)] + ">\n";
    for (bool inPlace : {false, true}) {
      SCOPED_TRACE(std::to_string(depth) + (inPlace ? " in place" : " through a stream"));
      Ox::PrintCapture capture;
      DocumentStream input(document, inPlace);
      OxXmlFileReader reader("doc", input.stream());
      for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(reader.readXml(), 1);
        ASSERT_EQ(reader.element(), names[static_cast<std::size_t>(i)]);
      }
      EXPECT_EQ(capture.text(), "");
      // The copy reports the elements left open when it goes.
      EXPECT_EQ(OxXmlFileReader(reader).element(), names.back());
      std::size_t const reported = capture.text().size();
      for (int i = depth; i-- > 0;) {
        ASSERT_EQ(reader.element(), names[static_cast<std::size_t>(i)]);
        ASSERT_EQ(reader.readXml(), 2);
      }
      EXPECT_EQ(capture.text().substr(reported), "");
    }
  }
}

TEST(OxXmlFileReader, SiblingNamesValuesAndWordsOfEveryLengthReplaceEachOther) {
  // Siblings whose names, attribute values and content words grow and shrink
  // by every step around the lengths of the short copies: each text read is
  // the one written, not a rest of the longer one before it.
  std::mt19937 generator(61);
  std::uniform_int_distribution<std::size_t> length(1, 40);
  auto const text = [&](char first, std::size_t n) {
    std::string s(n, 'a');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(first + static_cast<int>(i % 23));
    return s;
  };
  struct Child {
    std::string name, value, word;
  };
  std::vector<Child> children;
  std::string document = "<r>\n";
  for (int i = 0; i < 300; ++i) {
    Child child{text('a', length(generator)), text('A', length(generator)) + "x" + std::to_string(i),
                text('b', length(generator))};
    document += "  <" + child.name + " v=\"" + child.value + "\">" + child.word + " " + child.word + "</" +
                child.name + ">\n";
    children.push_back(child);
  }
  document += "</r>\n";
  std::istringstream in(document);
  OxXmlFileReader reader("doc", in);
  Ox::PrintCapture capture;
  ASSERT_EQ(reader.readXml(), 1);
  for (Child const& child : children) {
    SCOPED_TRACE(child.name);
    ASSERT_EQ(reader.readXml(), 1);
    ASSERT_EQ(reader.element(), child.name);
    ASSERT_EQ(reader.attributeValue(), child.value);
    ASSERT_EQ(reader.readXml(), 4);
    reader.setContentVectorFlag(true);
    ASSERT_EQ(reader.content(), child.word);
    ASSERT_EQ(reader.content(), child.word);
    ASSERT_FALSE(reader.isContentAvailable());
  }
  ASSERT_EQ(reader.readXml(), 2);
  EXPECT_EQ(capture.text(), "");
}

namespace {

/// A reader of a derived class, whose own event step readXml() must call:
/// it counts the calls and takes the step of the base class.
class CountedStepReader : public OxXmlFileReader {
public:
  CountedStepReader(std::string const& name, std::istream& stream) : OxXmlFileReader(name, stream) {}
  int steps = 0;

protected:
  int nextEvent() override {
    ++steps;
    return OxXmlFileReader::nextEvent();
  }
};

/// A reader of a derived class, whose own start tag parse the step must
/// call: it counts the calls and takes the parse of the base class.
class CountedParseReader : public OxXmlFileReader {
public:
  CountedParseReader(std::string const& name, std::istream& stream) : OxXmlFileReader(name, stream) {}
  int steps = 0;

protected:
  bool parseElementAndAttributes(char const* begin, char const* end) override {
    ++steps;
    return OxXmlFileReader::parseElementAndAttributes(begin, end);
  }
};

/// A random document of well-formed and broken markup: tags with and
/// without attributes, prefixes, mismatched and surplus end tags, blank tags,
/// contents, comments, declarations, stray text, and long runs that cross
/// the reader's chunks; it may end anywhere.
std::string randomEventDocument(std::mt19937& generator) {
  static char const* const pieces[] = {
      "<a>",     "<b x='1' y=\"2\">", "</a>",     "</b>",          "<c/>",        "<p:a>", "</q:a>",
      "text",    " \n ",               "<!-- c -->", "<?xml v?>",  "< >",         "</ a>", "&amp;",
      "<d>1.5</d>", "<e z=\"&lt;\"/>",  "</>",      "<a\n x='3'\n>", "<!--a>b-->", "\n",    "</c>"};
  std::uniform_int_distribution<int> count(0, 40);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> longRun(0, 30);
  std::string document = std::uniform_int_distribution<int>(0, 4)(generator) == 0 ? "x" : "<r>";
  for (int k = count(generator); k > 0; --k) {
    document += pieces[piece(generator)];
    if (longRun(generator) == 0) document += std::string(9000, longRun(generator) % 2 == 0 ? ' ' : 'w');
  }
  if (std::uniform_int_distribution<int>(0, 2)(generator) != 0) document += "</r>";
  return document;
}

/// Every event of `reader` (and a few past the end of the document) with
/// its line, element, attributes and content, then the messages, those of
/// the reader's destruction included.
template <class Reader>
std::string eventTrace(std::string const& document, bool inPlace, int& steps, int& reads) {
  Ox::PrintCapture capture;
  std::string log;
  {
    DocumentStream input(document, inPlace);
    Reader reader("doc", input.stream());
    int ends = 0;
    for (reads = 0; reads < 400 && ends < 3;) {
      int const event = reader.readXml();
      ++reads;
      logTag(reader, event, log);
      if (event == 4) log += " '" + reader.content() + "'";
      log += " " + reader.element() + "\n";
      if (event == 0 || event == 5) ++ends;
    }
    if constexpr (!std::is_same_v<Reader, OxXmlFileReader>) steps = reader.steps;
  }
  return log + capture.text();
}

}  // namespace

TEST(OxXmlFileReader, RandomDocumentsGiveTheSameEventsThroughTheStepOfEitherClass) {
  std::mt19937 generator(41);
  for (int i = 0; i < 300; ++i) {
    std::string const document = randomEventDocument(generator);
    bool const inPlace = i % 2 == 0;
    SCOPED_TRACE("document " + std::to_string(i) + ": " + document.substr(0, 200));
    int steps = 0;
    int reads = 0;
    int derivedReads = 0;
    std::string const own = eventTrace<OxXmlFileReader>(document, inPlace, steps, reads);
    steps = 0;
    std::string const derived = eventTrace<CountedStepReader>(document, inPlace, steps, derivedReads);
    ASSERT_EQ(own, derived);
    // Every read but those in the error mode takes a step, the override's.
    std::size_t const errorReads = [&] {
      std::size_t n = 0;
      for (std::size_t at = derived.find("error mode encountered."); at != std::string::npos;
           at = derived.find("error mode encountered.", at + 1))
        ++n;
      return n;
    }();
    ASSERT_EQ(static_cast<std::size_t>(steps), static_cast<std::size_t>(derivedReads) - errorReads);
  }
}

TEST(OxXmlFileReader, RandomDocumentsGiveTheSameEventsThroughTheStartTagParseOfEitherClass) {
  std::mt19937 generator(43);
  for (int i = 0; i < 300; ++i) {
    std::string const document = randomEventDocument(generator);
    bool const inPlace = i % 2 == 0;
    SCOPED_TRACE("document " + std::to_string(i) + ": " + document.substr(0, 200));
    int parses = 0;
    int reads = 0;
    std::string const own = eventTrace<OxXmlFileReader>(document, inPlace, parses, reads);
    parses = 0;
    std::string const derived = eventTrace<CountedParseReader>(document, inPlace, parses, reads);
    ASSERT_EQ(own, derived);
    // Every start tag and empty element was parsed by the override.
    int tags = 0;
    for (std::size_t line = 0; line < derived.size(); line = derived.find('\n', line) + 1) {
      if (derived.compare(line, 2, "1@") == 0 || derived.compare(line, 2, "3@") == 0) ++tags;
      if (derived.find('\n', line) == std::string::npos) break;
    }
    ASSERT_EQ(parses, tags);
  }
}
