// Documents read in place (from a text in memory) against the same documents
// read through a copying stream, and the writer's parent-namespace start tags
// against start tags given the parent's namespace explicitly.

#include <gtest/gtest.h>

#include <cstring>
#include <istream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "xml/oxTextViewBuffer.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlFileReader.h"
#include "xml/oxXmlVectorType.h"
#include "xml/oxXmlWriter.h"
#include "tests/xml/oxXmlTagLog.h"

namespace {

/// Everything a reader hands out, event by event, and the messages it gave.
std::string trace(std::istream& in) {
  Ox::PrintCapture capture;
  std::string log;
  {
    OxXmlFileReader reader("doc", in);
    for (int i = 0; i < 400; ++i) {
      int const event = reader.readXml();
      logTag(reader, event, log);
      if (event == 4) {
        // Alternately whole, word by word and as a range, so that every
        // content operation meets both kinds of content.
        log += " n" + std::to_string(reader.contentCount());
        if (i % 3 == 0) {
          log += "=" + reader.content();
        } else if (i % 3 == 1) {
          reader.setContentVectorFlag(true);
          while (reader.isContentAvailable()) log += "|" + reader.content();
        } else {
          char const* begin = nullptr;
          char const* end = nullptr;
          if (reader.remainingContent(begin, end)) {
            log += "[" + std::string(begin, end) + "]";
            reader.takeContentTo(end);
          }
          log += reader.isContentAvailable() ? "+" : "-";
        }
      }
      log += ";";
      if (event == 0 || event == 5) break;
    }
    log += reader.wellFormed() ? "well formed" : "not well formed";
  }
  return log + "\n" + capture.text();
}

std::string copyingTrace(std::string const& document) {
  std::istringstream in(document);
  return trace(in);
}

std::string inPlaceTrace(std::string const& document) {
  OxTextViewBuffer view(document, true);
  std::istream in(&view);
  return trace(in);
}

/// A text of `length` bytes of words and white space, with now and then a
/// reference, a line feed or a run of blanks.
std::string randomText(std::mt19937& generator, std::size_t length) {
  static char const* const pieces[] = {"1.25", "-3e-7", "word", "&amp;", "&#65;", "\n", "  \t", "x&y", "0"};
  std::uniform_int_distribution<int> pick(0, 8);
  std::string text;
  while (text.size() < length) {
    text += pieces[pick(generator)];
    text += ' ';
  }
  return text;
}

/// Elements with short and long contents (longer than the reader's chunks),
/// contents that begin and end with white space, comments inside them,
/// attributes, empty elements and, rarely, markup faults: a NUL byte, text
/// before an empty child, a missing end.
std::string randomDocument(std::mt19937& generator) {
  std::uniform_int_distribution<int> roll(0, 99);
  std::string document = "<?xml version=\"1.0\"?>\n<root a=\"1\">\n";
  int const children = 1 + roll(generator) % 6;
  for (int c = 0; c < children; ++c) {
    int const kind = roll(generator);
    std::size_t const length = kind < 40 ? 20 : kind < 80 ? 16000 + 997 * (roll(generator) % 40) : 300;
    std::string const text = randomText(generator, length);
    std::string const lead = roll(generator) < 50 ? "\n   " : "";
    if (kind < 80) {
      document += " <list k=\"" + std::to_string(c) + "\">" + lead + text;
      if (roll(generator) < 15) document += "<!-- a > comment -->" + randomText(generator, 40);
      if (roll(generator) < 4) document += std::string(1, '\0') + "z";
      if (roll(generator) < 4) document += "<inner/>";
      document += "\n </list>\n";
    } else if (kind < 90) {
      document += " <empty b='2' c=\"3\"/>\n";
    } else {
      document += " <nest><deep>" + lead + text + "</deep>   </nest>\n";
    }
  }
  if (roll(generator) < 95) document += "</root>\n";
  return document;
}

/// Every event of a document to its end, as trace() gives them; elements
/// named "skip" are skipped whole and those named "raw" taken as text.
std::string tagTrace(std::istream& in) {
  Ox::PrintCapture capture;
  std::string log;
  {
    OxXmlFileReader reader("doc", in);
    for (;;) {
      int const event = reader.readXml();
      logTag(reader, event, log);
      if (event == 1) {
        if (reader.element() == "skip") log += reader.nextMatchingEndTag() ? " skipped" : " cut";
        if (reader.element() == "raw") log += " {" + reader.getChildrenAsString() + "}";
      }
      if (event == 4) log += "=" + reader.content();
      log += ";";
      if (event == 0 || event == 5) break;
    }
    log += reader.wellFormed() ? "well formed" : "not well formed";
  }
  return log + "\n" + capture.text();
}

/// Many small elements (a tag crosses the reader's chunk boundaries now and
/// then): vertices with long attribute values, empty and nested elements,
/// short contents, comments, elements skipped or taken as text, and,
/// rarely, a NUL byte, a reference or a tag left open.
std::string randomTagDocument(std::mt19937& generator) {
  std::uniform_int_distribution<int> roll(0, 999);
  std::string document = "<?xml version=\"1.0\"?>\n<root>\n";
  int const elements = 500 + roll(generator) * 3;
  for (int e = 0; e < elements; ++e) {
    int const kind = roll(generator);
    std::string const number = std::to_string(roll(generator)) + ".0299999999999999988" + std::to_string(e);
    if (kind < 500) {
      document += "  <element x=\"" + number + "\" y=\"-" + number + "\" z=\"0\"/>\n";
    } else if (kind < 700) {
      document += "  <value>" + number + "</value>\n";
    } else if (kind < 800) {
      document += "  <list size=\"3\">  1   2\n  3</list>\n";
    } else if (kind < 850) {
      document += "  <skip a='1'><inner b=\"2\">text</inner><empty/></skip>\n";
    } else if (kind < 900) {
      document += "  <raw><child c=\"" + number + "\"/>words</raw>\n";
    } else if (kind < 950) {
      document += "  <!-- a comment --><nest><deep k=\"&amp;" + number + "\">x</deep></nest>\n";
    } else if (kind < 952) {
      document += "  <bad>" + std::string(1, '\0') + "z</bad>\n";
    } else if (kind < 953) {
      document += "  <open>\n";
    } else {
      document += "\n\n  <e/>";
    }
  }
  document += "</root>\n";
  return document;
}

}  // namespace

TEST(OxXmlInPlaceContent, RandomDocumentsReadAsThroughACopyingStream) {
  std::mt19937 generator(20261228);
  for (int i = 0; i < 300; ++i) {
    std::string const document = randomDocument(generator);
    SCOPED_TRACE("document " + std::to_string(i));
    ASSERT_EQ(inPlaceTrace(document), copyingTrace(document));
  }
}

TEST(OxXmlInPlaceContent, TagHeavyDocumentsReadAsThroughACopyingStream) {
  std::mt19937 generator(20261230);
  for (int i = 0; i < 40; ++i) {
    std::string const document = randomTagDocument(generator);
    SCOPED_TRACE("document " + std::to_string(i));
    std::istringstream copied(document);
    std::string const expected = tagTrace(copied);
    for (bool outlives : {true, false}) {
      OxTextViewBuffer view(document, outlives);
      std::istream viewed(&view);
      ASSERT_EQ(tagTrace(viewed), expected) << (outlives ? "viewed" : "copied from the view");
    }
  }
}

TEST(OxXmlInPlaceContent, TextThatMayEndBeforeTheReaderIsNotLookedAtAfterItsLastEvent) {
  // A message's text may go before its reader ends; the reader's closing
  // messages (with the line) must not depend on the text's bytes by then.
  std::string const document = "<r>\n <a>\n  <b x=\"1\"/>\n  <c>\n   <d/>\n";
  auto const closingMessages = [&](std::istream& in, std::string* spoiled) {
    Ox::PrintCapture capture;
    {
      OxXmlFileReader reader("doc", in);
      for (int i = 0; i < 5; ++i) reader.readXml();
      if (spoiled) spoiled->assign(spoiled->size(), '\n');
    }
    return capture.text();
  };
  std::istringstream copied(document);
  std::string const expected = closingMessages(copied, nullptr);
  EXPECT_NE(expected.find("Some start tags not closed"), std::string::npos) << expected;
  std::string text = document;
  OxTextViewBuffer view(text);
  std::istream viewed(&view);
  EXPECT_EQ(closingMessages(viewed, &text), expected);
}

TEST(OxXmlInPlaceContent, FastReadsAsThroughACopyingStream) {
  // The fast operations scan the block directly, across its chunks.
  std::string document = "<r>\n";
  for (int i = 0; i < 3000; ++i)
    document += "<p x=\"" + std::to_string(i * 7) + ".5\" y=\"" + std::to_string(i) + "\"/>\n";
  document += "</r>\n";
  auto const fastTrace = [](std::istream& in) {
    std::string log;
    OxXmlFileReader reader("doc", in);
    log += reader.getSimpleStartTagFast() + ";";
    for (int i = 0; i < 3000; ++i) {
      log += reader.getComplexStartTagFast() + ":";
      log += reader.getAttributeValueFast() + ",";
      log += reader.getLastAttributeValueFast() + ";";
    }
    log += std::to_string(reader.lineCountOfFile());
    reader.getEndTagFast();
    return log;
  };
  std::istringstream copied(document);
  OxTextViewBuffer view(document, true);
  std::istream viewed(&view);
  std::string const expected = fastTrace(copied);
  EXPECT_NE(expected.find("p:20993.5,2999;"), std::string::npos);
  EXPECT_EQ(fastTrace(viewed), expected);
}

TEST(OxXmlInPlaceContent, LongContentIsTrimmedAndDecoded) {
  // The same long list read in place and copied; the leading white space is
  // passed over, not kept, and references are decoded in both.
  std::string numbers;
  for (int i = 0; i < 30000; ++i) numbers += std::to_string(i) + (i % 10 == 9 ? "\n  " : " ");
  std::string const expected = numbers + "&";
  std::string const document = "<r><list>\n    " + numbers + "&amp;\n </list></r>";
  for (bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "copied");
    std::istringstream copied(document);
    OxTextViewBuffer view(document, true);
    std::istream viewed(&view);
    OxXmlFileReader reader("doc", inPlace ? viewed : static_cast<std::istream&>(copied));
    ASSERT_EQ(reader.readXml(), 1);
    ASSERT_EQ(reader.readXml(), 1);
    ASSERT_EQ(reader.readXml(), 4);
    EXPECT_EQ(reader.contentCount(), 30001);
    EXPECT_EQ(reader.content(), expected);
    EXPECT_EQ(reader.lineCountOfFile(), 3003);
    EXPECT_EQ(reader.readXml(), 2);
  }
}

TEST(OxXmlInPlaceContent, VectorsOfDoublesReadBitForBitFromBufferAndStream) {
  using Doubles = OxXmlVectorType<OxXmlBasicType<double> >;
  OxToken const root(OxXml::OxXmlNamespace + "values");
  std::mt19937 generator(5);
  std::uniform_real_distribution<double> value(-1e6, 1e6);
  std::uniform_int_distribution<int> size(0, 4000);
  for (int i = 0; i < 300; ++i) {
    Doubles written;
    int const n = i < 3 ? 200000 * i : size(generator);
    for (int k = 0; k < n; ++k)
      written.pushBack(OxXmlBasicType<double>(k % 7 ? value(generator) : 1e-300 * k));
    std::string text;
    ASSERT_TRUE(written.writeToBuffer(text, root));
    Doubles fromBuffer;
    Doubles fromStream;
    ASSERT_TRUE(fromBuffer.readFromBuffer(text));
    std::istringstream in(text);
    ASSERT_TRUE(fromStream.readFromStream(in, "buffer"));
    ASSERT_EQ(fromBuffer.size(), static_cast<unsigned int>(n));
    ASSERT_EQ(fromStream.size(), static_cast<unsigned int>(n));
    bool same = true;
    for (int k = 0; k < n; ++k) {
      double const a = fromBuffer.vectorContainer()[k].value();
      double const b = fromStream.vectorContainer()[k].value();
      double const c = written.vectorContainer()[k].value();
      same = same && std::memcmp(&a, &c, sizeof a) == 0 && std::memcmp(&b, &c, sizeof b) == 0;
    }
    EXPECT_TRUE(same) << "vector " << i;
  }
}

namespace {

/// Writes a random tree: start tags through the parent's namespace or
/// through a token that names that namespace, as the writer did before it
/// kept such tokens.
std::string writeTree(unsigned seed, bool throughParent) {
  static std::string const spaces[] = {OxXml::OxNamespaceBase + "mn", OxXml::OxNamespaceBase + "ge",
                                       OxXml::OxNamespaceBase + "cr"};
  static char const* const names[] = {"group", "element", "point", "x", "a-much-longer-local-name"};
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> roll(0, 99);
  std::ostringstream out;
  {
    OxXmlWriter writer("buffer", out);
    std::vector<std::string> open;
    writer.writeStartTag(OxToken(spaces[0], "root"));
    open.push_back(spaces[0]);
    for (int step = 0; step < 200; ++step) {
      int const r = roll(generator);
      if (r < 40 && open.size() < 12) {
        OxToken const plain(names[roll(generator) % 5]);
        if (throughParent)
          writer.writeStartTagUsingParentNamespace(plain);
        else
          writer.writeStartTag(OxToken(open.back(), plain.localName()));
        open.push_back(open.back());
      } else if (r < 55 && open.size() < 12) {
        std::string const& ns = spaces[roll(generator) % 3];
        writer.writeStartTag(OxToken(ns, names[roll(generator) % 5]));
        open.push_back(ns);
      } else if (r < 75) {
        writer.data(std::to_string(r));
      } else if (open.size() > 1) {
        writer.writeEndTag();
        open.pop_back();
      }
    }
    while (!open.empty()) {
      writer.writeEndTag();
      open.pop_back();
    }
  }
  return out.str();
}

}  // namespace

TEST(OxXmlInPlaceContent, ParentNamespaceStartTagsWriteTheSameBytes) {
  Ox::PrintCapture capture;  // content after child elements is reported
  for (unsigned seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(writeTree(seed, true), writeTree(seed, false));
  }
}
