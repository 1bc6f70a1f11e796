/*
 * Drives OxXmlWriter through start tags, attribute names, values and end tags, and compares the
 * text it delivers with literals, with snprintf or with a second writer acting as oracle. A value
 * goes into an attribute when setAttributeName came just before it, and into the content of the
 * open element otherwise. The writer hands its output over late, so the tests read the target only
 * after a flush, after the root has been closed or after the writer's block has ended. Random
 * input comes from generators with fixed seeds, so a failure can be repeated. The default indent
 * is static and shared by all tests, so whoever changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundCore/oxAngle.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlWriter.h"

namespace {

// The last part of each namespace matters: "mn" and "cr" come back in the expected texts as
// element prefixes and inside schema file names such as sample.mn.xsd.
std::string const Mn = OxXml::OxNamespaceBase + "mn";
std::string const Cr = OxXml::OxNamespaceBase + "cr";
std::string const Xsi = "http://www.w3.org/2001/XMLSchema-instance";

// A token holds namespace and local name joined by '#'. A token made without '#' has no namespace,
// which suits attributes but is reported as an error for an element.
OxToken mn(char const* name) { return OxToken(Mn + "#" + name); }
OxToken cr(char const* name) { return OxToken(Cr + "#" + name); }

void item(OxXmlWriter& w, std::string const& text) { w.data(text); }

}  // namespace

TEST(OxXmlWriter, SampleDocumentByteExact) {
  // The stream is declared before the writer so that it outlives it, and the inner block ends the
  // writer before the text is read.
  std::ostringstream out;
  {
    // Directory and ".xml" are dropped from this name when the schema location is formed, hence
    // sample.mn.xsd in the expected text.
    OxXmlWriter w("out/sample.xml", out);
    w.writeStartTag(mn("sample"));
    // The attribute name claims only the next value: the version string lands inside the start
    // tag, which is still open at this point.
    w.setAttributeName(OxXml::OxVersionToken);
    w.data(OxVersion);
    w.writeStartTag(mn("count"));
    w.data("3");
    w.writeEndTag();
    w.writeStartTag(mn("empty"));
    // Closing without any value gives the xsi:nil form. A value that is an empty string gives
    // <v></v> instead, as the content-length cases show.
    w.writeEndTag();
    w.writeStartTag(mn("label"));
    w.data("arm");
    w.writeEndTag();
    w.writeEndTag();
  }
  // clang-format off
  EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                       "<sample xmlns:xsi=\"" + Xsi + "\"\n"
                       "  xsi:schemaLocation=\"" + Mn + "\n"
                       "  sample.mn.xsd\" xmlns=\"" + Mn + "\" version=\"2.0.0\">\n"
                       " <count>3</count>\n"
                       " <empty xsi:nil=\"true\"/>\n"
                       " <label>arm</label>\n"
                       "</sample>\n");
  // clang-format on
}

TEST(OxXmlWriter, TextsOfEveryLengthAreWrittenWhole) {
  // Short texts are copied in pieces whose size depends on the length: every
  // length past the largest piece, as element and attribute names, values
  // and content items, against the text put together by hand. Content up to
  // 50 bytes shares its element's line.
  for (std::size_t n = 1; n <= 70; ++n) {
    SCOPED_TRACE(n);
    std::string text;
    // Lower-case letters only, so the text is a valid name and needs no escaping. The step 7
    // shares no factor with 26, so 26 neighbouring letters all differ and a piece copied from the
    // wrong place shows. For n = 3 the text is "dkr".
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + (i * 7 + n) % 26);
    // The closing 2 exposes a lost or doubled last character, which a run of equal digits would
    // hide: n = 4 gives "1112".
    std::string const digits = std::string(n - 1, '1') + "2";
    std::ostringstream out;
    {
      OxXmlWriter w("doc", out);
      w.writeStartTag(mn("r"));
      w.writeStartTag(mn(text.c_str()));
      w.setAttributeName(OxToken(text));
      w.data(text);
      // The first of the two equal values went to the attribute; this one becomes content.
      w.data(text);
      w.writeEndTag();
      // The parent r is in the default namespace, so this element gets no prefix either, and one
      // expected start tag serves both elements.
      w.writeStartTagUsingParentNamespace(OxToken(text));
      w.setAttributeName(OxToken(text));
      w.numberData(digits.data(), n);
      w.numberData(digits.data(), n);
      w.writeEndTag();
      w.writeEndTag();
    }
    for (std::string const& value : {text, digits}) {
      std::string const start = " <" + text + " " + text + "=\"" + value + "\">";
      if (n <= 50) {
        EXPECT_NE(out.str().find(start + value + "</" + text + ">\n"), std::string::npos);
      } else {
        EXPECT_NE(out.str().find(start + "\n"), std::string::npos);
        // The leading blank is part of the indentation. The attribute's copy of the value follows
        // a quote and ends in a quote, so it cannot satisfy this search.
        EXPECT_NE(out.str().find(" " + value + "\n"), std::string::npos);
      }
    }
  }
}

TEST(OxXmlWriter, NamespacesPrefixesAndAttributes) {
  std::ostringstream out;
  OxXmlWriter w("buffer", out);
  // An empty header suppresses the XML declaration, so the expected text begins directly with the
  // root tag.
  w.setHeader("");
  // The root's namespace becomes the default one and is written without a prefix; this is why the
  // mn elements below need theirs.
  w.writeStartTag(cr("root"));
  // Two sibling branches of another namespace each declare it; children do not.
  for (int i = 0; i < 2; ++i) {
    w.writeStartTag(mn("branch"));
    w.setAttributeName(OxToken("n"));
    w.data(std::to_string(i));
    // The leaf takes over the branch's namespace and with it the prefix mn, already declared one
    // level up, so no second xmlns:mn may appear.
    w.writeStartTagUsingParentNamespace(OxToken("leaf"));
    w.data("x");
    w.writeEndTag();
    w.writeEndTag();
  }
  // The output is compared while the writer still exists and without a flush, so closing the root
  // has to be enough to deliver everything.
  w.writeEndTag();
  // clang-format off
  EXPECT_EQ(out.str(), "<root xmlns:xsi=\"" + Xsi + "\"\n"
                       "  xsi:schemaLocation=\"" + Cr + "\n"
                       "  buffer.cr.xsd\" xmlns=\"" + Cr + "\">\n"
                       " <mn:branch xmlns:mn=\"" + Mn + "\" n=\"0\">\n"
                       "  <mn:leaf>x</mn:leaf>\n"
                       " </mn:branch>\n"
                       " <mn:branch xmlns:mn=\"" + Mn + "\" n=\"1\">\n"
                       "  <mn:leaf>x</mn:leaf>\n"
                       " </mn:branch>\n"
                       "</root>\n");
  // clang-format on
}

TEST(OxXmlWriter, NamespacesEndingAlikeEachDeclareTheirPrefixWhereTheyAreUsed) {
  // Both namespaces get the prefix "x": inside an element of one, an element
  // of the other binds the prefix anew, and one of the first again below it,
  // so that every element reads back in its own namespace.
  std::string const one = "http://one.example/x";
  std::string const two = "http://two.example/x";
  std::ostringstream out;
  OxXmlWriter w("buffer", out);
  w.setHeader("");
  w.writeStartTag(cr("root"));
  w.writeStartTag(OxToken(one + "#a"));
  w.writeStartTag(OxToken(two + "#b"));
  // At this point x is bound to the second namespace by the enclosing b, so the outer declaration
  // on a is hidden and c has to declare x again.
  w.writeStartTag(OxToken(one + "#c"));
  w.data("1");
  w.writeEndTag();
  w.writeEndTag();
  // With b closed its binding has ended and x means the first namespace again through a. A writer
  // that failed to restore the binding on the end tag would declare x here once more.
  w.writeStartTag(OxToken(one + "#d"));
  w.data("2");
  w.writeEndTag();
  w.writeEndTag();
  w.writeEndTag();
  // clang-format off
  EXPECT_EQ(out.str(), "<root xmlns:xsi=\"" + Xsi + "\"\n"
                       "  xsi:schemaLocation=\"" + Cr + "\n"
                       "  buffer.cr.xsd\" xmlns=\"" + Cr + "\">\n"
                       " <x:a xmlns:x=\"" + one + "\">\n"
                       "  <x:b xmlns:x=\"" + two + "\">\n"
                       "   <x:c xmlns:x=\"" + one + "\">1</x:c>\n"
                       "  </x:b>\n"
                       "  <x:d>2</x:d>\n"
                       " </x:a>\n"
                       "</root>\n");
  // clang-format on
}

TEST(OxXmlWriter, ContentLengthAndColumns) {
  struct Case {
    char const* name;
    std::vector<std::string> items;
    unsigned columns;
    std::string expected;
  };
  // Fifty and fifty-one characters stand on either side of the limit up to which content shares
  // the line of its tags.
  std::string const fifty(50, 'a');
  std::string const fiftyOne(51, 'a');
  std::vector<std::string> eleven;
  for (int i = 0; i < 11; ++i) eleven.push_back(std::to_string(i));
  // Each expected text is what the element v alone produces at depth two, hence two blanks before
  // its tags. Content on a line of its own is indented by three, while wrapped items continue
  // after six.
  std::vector<Case> const cases = {
      {"empty string", {""}, 10, "  <v></v>\n"},
      {"fifty characters stay on the line", {fifty}, 10, "  <v>" + fifty + "</v>\n"},
      {"fifty-one move to their own line", {fiftyOne}, 10, "  <v>\n   " + fiftyOne + "\n  </v>\n"},
      {"eleven items wrap after ten", eleven, 10, "  <v>0 1 2 3 4 5 6 7 8 9\n      10</v>\n"},
      {"three columns", {"1", "2", "3", "4"}, 3, "  <v>1 2 3\n      4</v>\n"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    OxXmlWriter w("doc", out);
    w.writeStartTag(mn("r"));
    w.writeStartTag(mn("a"));
    // This hands over everything up to the tag of a, whose '>' is not yet written because
    // attributes could still follow. Clearing the stream then leaves only what v adds, and the
    // pending ">" and line break come out first.
    w.flush();
    out.str("");
    w.writeStartTag(mn("v"));
    w.setNumOfContentColumns(c.columns);
    for (auto const& i : c.items) item(w, i);
    w.writeEndTag();
    w.flush();
    EXPECT_EQ(out.str(), ">\n" + c.expected);
  }
}

TEST(OxXmlWriter, AFieldWidthSetJustBeforeAValueServesThatValueOnly) {
  // Right-aligned and padded with blanks, in content and in an attribute; a
  // value wider than its field is written whole, and the next value has no
  // width unless one is set again.
  std::ostringstream out;
  OxXmlWriter w("doc", out);
  w.writeStartTag(mn("r"));
  w.writeStartTag(mn("a"));
  w.flush();
  out.str("");
  w.writeStartTag(mn("v"));
  w.setAttributeName(OxToken("n"));
  // The width acts like that of a standard stream: it is used up by one value. Here 7 becomes four
  // blanks and the digit, inside the attribute's quotes.
  w.valueStream().width(5);
  w << 7u;
  w.valueStream().width(6);
  w << 2.5;
  w << 7u;
  // The padding comes on top of the blank that separates items: 12 in a field of four gives two
  // blanks, so three stand between 7 and 12 in the result.
  w.valueStream().width(4);
  w << static_cast<unsigned short>(12);
  w.valueStream().width(2);
  w << 12345u;
  w << std::string("end");
  w.writeEndTag();
  w.flush();
  EXPECT_EQ(out.str(), ">\n  <v n=\"    7\">   2.5 7   12 12345 end</v>\n");
}

TEST(OxXmlWriter, EscapesMarkupCharacters) {
  std::ostringstream out;
  OxXmlWriter w("doc", out);
  w.writeStartTag(mn("r"));
  w.setAttributeName(OxToken("a"));
  // Attribute values are enclosed in double quotes, so a double quote inside must be escaped while
  // the apostrophe may stay. In content, the second value below, double quotes stay as well.
  w.data("x<\"&'>");
  w.writeStartTag(mn("t"));
  w.data("a<b & c>d \"q\"");
  w.writeEndTag();
  w.writeEndTag();
  std::string const text = out.str();
  EXPECT_NE(text.find(" a=\"x&lt;&quot;&amp;'&gt;\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<t>a&lt;b &amp; c&gt;d \"q\"</t>"), std::string::npos) << text;
}

/// The writer's escaping as it was, a byte at a time: the oracle for the
/// block-wise scan.
std::string escapedByteByByte(std::string const& text, bool attribute, bool keepEnds) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  // The blanks at the ends are the positions before lead and from trail on. With keepEnds they
  // become character references: " a b" gives "&#32;a b", the inner blank staying as it is. A text
  // of blanks alone has lead at its end, so all of it is turned into references.
  std::size_t lead = 0, trail = text.size();
  if (keepEnds) {
    while (lead < text.size() && space(text[lead])) ++lead;
    while (trail > lead && space(text[trail - 1])) --trail;
  }
  std::string out;
  for (std::size_t p = 0; p < text.size(); ++p) {
    // The decision is taken on the input character, never on the output, so the ampersand of an
    // entity just appended is not escaped a second time.
    char const c = text[p];
    if (keepEnds && (p < lead || p >= trail))
      out += "&#" + std::to_string(static_cast<int>(c)) + ";";
    else if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && attribute)
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

TEST(OxXmlWriter, EscapingAgreesWithTheByteByByteScanOnRandomTexts) {
  std::mt19937 generator(91);
  std::string const alphabet = "ab09.-e+&<>\"' \t\n";
  // Both bounds are inclusive: length 0 brings in the empty text, and the upper bound for letters
  // must be the size less one.
  std::uniform_int_distribution<std::size_t> length(0, 40), letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> markupFree(0, 2);
  for (int i = 0; i < 400; ++i) {
    std::string text(length(generator), 'x');
    // A third of the texts hold no markup, as numbers and names do.
    std::size_t const letters = markupFree(generator) == 0 ? 5 : alphabet.size();
    // With letters at 5 the remainder folds each index onto "ab09.", which holds neither markup
    // nor blanks. With the full size it changes nothing. The order of the alphabet therefore
    // matters: its first five characters must stay free of markup.
    for (char& c : text) c = alphabet[letter(generator) % letters];
    SCOPED_TRACE(text);
    for (bool const asText : {false, true}) {
      std::ostringstream out;
      {
        OxXmlWriter w("doc", out);
        w.writeStartTag(mn("r"));
        w.setAttributeName(OxToken("a"));
        w.data(text);
        w.writeStartTag(mn("t"));
        // Declaring the value as a string makes the writer keep the blanks at its ends. The
        // attribute was written before this call, so its expected text is built without that rule.
        if (asText) w.type(typeid(std::string));
        w.data(text);
        w.writeEndTag();
        w.writeEndTag();
      }
      std::string const written = out.str();
      EXPECT_NE(written.find(" a=\"" + escapedByteByByte(text, true, false) + "\">"), std::string::npos)
          << written;
      std::string const content = escapedByteByByte(text, false, asText);
      // The limit of 50 applies to the text after escaping: eleven ampersands are only 11
      // characters of input but 55 of output, and move to a line of their own.
      bool const longContent = content.size() > 50;
      EXPECT_NE(written.find((longContent ? "" : "<t>") + content + (longContent ? "\n" : "</t>")),
                std::string::npos)
          << written;
    }
  }
}

TEST(OxXmlWriter, Messages) {
  Ox::PrintCapture capture;
  std::ostringstream out;
  OxXmlWriter w("doc.xml", out);
  // No element is open yet, so the end tag is refused with a message and nothing reaches the
  // stream.
  w.writeEndTag();
  EXPECT_EQ(capture.text(), "OxXmlWriter Error: end tag following incorrect mode 0.  File doc.xml\n");
  EXPECT_TRUE(out.str().empty());
  capture.clear();

  w.writeStartTag(OxToken("bare"));
  EXPECT_EQ(capture.text(), "OxXmlWriter Error: All elements must have namespace: bare\n\tFile: doc.xml\n");
  capture.clear();

  w.writeStartTag(mn("r"));  // the default namespace is the first one met
  w.setAttributeName(mn("att"));
  // One call gives two messages, yet the attribute is kept and written without a prefix: the
  // search below wants a blank directly before att.
  EXPECT_EQ(capture.text(), "OxXmlWriter Error: no namespace on attributes preferred: " + Mn +
                                "#att\n\tFile: doc.xml\n"
                                "OxXmlWriter Error: attribute namespace doesn't exist: " +
                                Mn + "#att\n\tFile: doc.xml\n");
  w.data("1");
  // The root is still open, so without a flush the attribute might not have reached the stream
  // yet.
  w.flush();
  EXPECT_NE(out.str().find(" att=\"1\""), std::string::npos);
  capture.clear();

  w.writeStartTag(mn("child"));
  w.writeEndTag();
  // Once r has had a child element it accepts no more content: the value is reported and dropped.
  w.data("misplaced");
  w.flush();
  EXPECT_EQ(capture.text(),
            "OxXmlWriter Error: element r is placing content at incorrect location.\n\tFile: doc.xml\n");
  EXPECT_EQ(out.str().find("misplaced"), std::string::npos);
  capture.clear();

  // An attribute name still waiting for its value makes the following end tag complain. After that
  // the writer takes no further output, as the unchanged text below confirms.
  w.setAttributeName(OxToken("late"));
  w.writeEndTag();
  EXPECT_EQ(capture.text(), "OxXmlWriter Error: end tag following incorrect mode 2.  File doc.xml\n");
  std::string const before = out.str();
  w.data("after the root");
  EXPECT_EQ(out.str(), before);
  EXPECT_EQ(w.mode(), 5);
}

// Twenty digits are more than a double needs to be read back, so the digits of its exact binary
// value show: 0.1 gives 0.10000000000000000555. Trailing zeros are dropped, and the notation turns
// to an exponent below 1e-4 and from 1e20 on, as with "%.20g".
TEST(OxXmlWriter, RealTextHasTwentySignificantDigits) {
  struct Case {
    double value;
    char const* text;
  } const cases[] = {
      {1.0, "1"},
      {0.1, "0.10000000000000000555"},
      {1e20, "1e+20"},
      {0.0001, "0.00010000000000000000479"},
      {1e-5, "1.0000000000000000818e-05"},
      {-0.0, "-0"},
      {123456.5, "123456.5"},
      {-2.5e-300, "-2.4999999999999999798e-300"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OxXmlWriter::realText(c.value), c.text);
    char printed[64];
    // Checks the table itself against the C library, so that a mistyped literal is not taken for
    // the right text.
    std::snprintf(printed, sizeof printed, "%.20g", c.value);
    EXPECT_EQ(OxXmlWriter::realText(c.value), printed);
  }
}

namespace {

/// How many of `values` the writer writes otherwise than "%.20g" does; the
/// first few are reported.
int textsUnlikePrintf(std::vector<double> const& values) {
  int mismatches = 0;
  for (double v : values) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.20g", v);
    // The count goes up only when the texts differ, because && skips the increment otherwise. All
    // mismatches are counted, but only the first four are reported, which keeps a broken formatter
    // from flooding the log.
    if (OxXmlWriter::realText(v) != printed && ++mismatches < 5)
      ADD_FAILURE() << printed << " written as " << OxXmlWriter::realText(v);
  }
  return mismatches;
}

}  // namespace

TEST(OxXmlWriter, RealTextAgreesWithPrintfOverTheWholeRange) {
  std::mt19937_64 generator(20);
  std::uniform_real_distribution<double> exponent(-45.0, 30.0);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  double const infinity = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // Limits of notation and magnitude: 5e-324 is the smallest subnormal and 2.2250738585072014e-308
  // the smallest normal double. Literals with more digits than a double holds are rounded first,
  // so 99999999999999999999.0 is the same value as 1e20.
  std::vector<double> values = {0.01,
                                1e20,
                                99999999999999999999.0,
                                0.099999999999999999999,
                                9.5,
                                0.25,
                                1e19,
                                12345678901234567890.0,
                                4503599627370496.5,
                                9007199254740993.0,
                                1e-300,
                                5e-324,
                                2.2250738585072014e-308,
                                4.9e-320,
                                1e-39,
                                9.9999999999999999e-40,
                                1e-40,
                                1e-4,
                                9.99999999999999999999e-5,
                                0.0099999999999999999999,
                                1e-5,
                                9.99999999999999999999e-6,
                                6.123233995736766e-17,
                                infinity,
                                -infinity,
                                nan,
                                -nan};
  for (double zero : {0.0, -0.0}) values.push_back(zero);
  // Powers of two are exact in binary but have long decimal expansions once the exponent is well
  // below zero.
  for (int k = -140; k < 70; ++k) values.push_back(std::ldexp(1.0, k));
  // Powers of ten and their neighbours, where the notation and the digit
  // count change.
  for (int k = -45; k < 0; ++k) {
    double const power = std::pow(10.0, k);
    // All these powers are below 1, so stepping towards 0 and towards 1 gives the nearest double
    // on either side.
    for (double v : {power, std::nextafter(power, 0.0), std::nextafter(power, 1.0)}) values.push_back(v);
  }
  for (int i = 0; i < 60000; ++i)
    values.push_back((i % 2 ? -1 : 1) * mantissa(generator) *
                     std::pow(10.0, std::floor(exponent(generator))));
  // Random bit patterns reach every magnitude, subnormals included.
  for (int i = 0; i < 20000; ++i) {
    // Uniform bits make all 2048 exponent fields equally likely, so of 20000 values about ten are
    // subnormal and about ten are NaN. memcpy is the defined way to read the bits as a double.
    std::uint64_t const bits = generator();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  EXPECT_EQ(textsUnlikePrintf(values), 0);
}

// Where the writer's digits come from one product, the hard cases are the
// values whose first digit lies one place lower than the binary exponent
// suggests, and the exact halves between two 20-digit texts.
TEST(OxXmlWriter, RealTextAgreesWithPrintfOnRoundingAndDigitShiftCases) {
  std::mt19937_64 generator(21);
  // The first loop draws 1 + j/4096 with j up to 4095 and multiplies by 2^k. The result stays
  // below 2^(k+1), so its binary exponent is k whatever is drawn.
  std::vector<double> values;
  // Just above a power of two, the decimal exponent drops below the estimate.
  for (int k = -7; k < 67; ++k)
    for (int i = 0; i < 200; ++i)
      values.push_back(std::ldexp(1.0 + std::ldexp(static_cast<double>(generator() % 4096), -12), k));
  // Odd m / 2^s with exactly 21 significant digits ending in 5: ties.
  for (int s = 7; s < 60; ++s) {
    // m / 2^s equals m * 5^s / 10^s, so its digits are those of m * 5^s, and the bounds are the m
    // for which that product has 21 digits. For s = 20, 5^s is about 9.54e13 and m runs from about
    // 1.05e6 to 1.05e7. An odd m keeps the product odd, so it ends in 5.
    double const low = 1e20 / std::pow(5.0, s), high = 1e21 / std::pow(5.0, s);
    // The bound is 2^53. Beyond it not every integer is a double, and an odd m would be rounded to
    // an even one. With s = 7 the upper end is 1.28e16 and is skipped; s = 8 gives 2.56e15 and is
    // used.
    if (high > 9007199254740992.0) continue;
    std::uniform_real_distribution<double> m(low, high);
    for (int i = 0; i < 300; ++i) {
      std::uint64_t const odd = static_cast<std::uint64_t>(m(generator)) | 1;
      // ldexp changes only the exponent, so the value is exactly m / 2^s and the tie survives.
      values.push_back(std::ldexp(static_cast<double>(odd), -s));
    }
  }
  // Ordinary coordinates, as documents hold them.
  std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
  for (int i = 0; i < 200000; ++i) values.push_back(coordinate(generator));
  // Few digits, ending anywhere among the first four and at the split
  // after them: integers, their halves to sixteenths, and their shifts by
  // powers of ten.
  for (int n = 1; n < 20000; ++n)
    for (double scale : {1.0, 0.5, 0.0625, 1e-4, 1e12, 1e16, 1e19}) values.push_back(n * scale);
  EXPECT_EQ(textsUnlikePrintf(values), 0);
}

TEST(OxXmlWriter, RealsFormattedInPlaceGiveTheTextOfTheirValue) {
  // Reals of all three kinds as attribute values and content, over enough
  // output that the room left before each hand-over falls everywhere; the
  // oracle hands the same texts over as strings.
  std::mt19937_64 generator(7);
  std::uniform_real_distribution<double> exponent(-45.0, 30.0);
  std::vector<double> values;
  for (int i = 0; i < 12000; ++i) values.push_back((i % 2 ? -1 : 1) * std::pow(10.0, exponent(generator)));
  // Together these are 12006 values, which the loop below takes in threes: 4002 elements with
  // nothing left over.
  values.insert(values.end(), {0.0, -0.0, 1.0, 1e20, 1e-300, -2.5e-300});
  std::ostringstream inPlace, oracle;
  {
    OxXmlWriter fast("doc", inPlace);
    OxXmlWriter slow("doc", oracle);
    for (OxXmlWriter* w : {&fast, &slow}) w->writeStartTag(mn("r"));
    for (std::size_t i = 0; i + 3 <= values.size(); i += 3) {
      for (OxXmlWriter* w : {&fast, &slow}) w->writeStartTag(mn("v"));
      for (std::size_t k = 0; k < 3; ++k) {
        OxToken const name(std::string(1, static_cast<char>('x' + k)));
        fast.setAttributeName(name);
        slow.setAttributeName(name);
        double const v = values[i + k];
        // The three operators know the type of their value, while data() sees only text. The
        // oracle therefore has to be told the matching type before each value.
        if (k == 0) {
          fast << v;
          slow.type(typeid(double));
        } else if (k == 1) {
          fast << OxAngle(v);
          slow.type(typeid(OxAngle));
        } else {
          fast << OxNonNegReal(v);
          slow.type(typeid(OxNonNegReal));
        }
        // Half of the drawn values are negative, so for OxNonNegReal the oracle formats the value
        // that the object actually holds, not the v it was built from.
        slow.data(OxXmlWriter::realText(k == 2 ? OxNonNegReal(v).value() : v));
      }
      fast << values[i];
      slow.type(typeid(double));
      slow.data(OxXmlWriter::realText(values[i]));
      for (OxXmlWriter* w : {&fast, &slow}) w->writeEndTag();
    }
    for (OxXmlWriter* w : {&fast, &slow}) w->writeEndTag();
  }
  // Guards the purpose of the test: with less than 4 * 65536 = 262144 characters the ends of the
  // output blocks would hardly be met, and equal texts would prove little.
  ASSERT_GT(oracle.str().size(), std::size_t(4) << 16);
  EXPECT_EQ(inPlace.str(), oracle.str());
}

TEST(OxXmlWriter, SchemaLocationNamesTheFileWrittenBesideTheDocument) {
  // The directory goes first, at a slash or a backslash: cutting "my.xml.d/arm" at ".xml" before
  // that would leave "my". An ending such as ".data" is not removed.
  struct Case {
    char const* name;
    char const* location;
  } const cases[] = {
      {"buffer", "buffer.cr.xsd"},   {"dir/arm.xml", "arm.cr.xsd"},       {"my.xml.d/arm", "arm.cr.xsd"},
      {"arm.xml.xsd", "arm.cr.xsd"}, {"robot.data", "robot.data.cr.xsd"}, {"c:\\x\\arm.xml", "arm.cr.xsd"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    OxXmlWriter w(c.name, out);
    w.writeStartTag(cr("root"));
    w.flush();
    EXPECT_NE(out.str().find(std::string("\n  ") + c.location + "\""), std::string::npos) << out.str();
    // schemaBaseName has to give the same base as the writer, otherwise the document would point
    // to a schema file of another name.
    EXPECT_EQ(OxXmlSchema::schemaBaseName(c.name) + ".cr.xsd", c.location);
  }
}

TEST(OxXmlWriter, DefaultsAndLanguageSelection) {
  OxXmlWriter::setDefaultIndent("\t");
  std::ostringstream out;
  OxXmlWriter tabbed("doc", out);
  // Restores the shared default at once, since the byte-exact tests rely on one blank. The writer
  // made before keeps its tab, which shows that the default is read at construction.
  OxXmlWriter::setDefaultIndent(" ");
  EXPECT_EQ(tabbed.indent(), "\t");
  EXPECT_EQ(OxXmlWriter("doc", out).indent(), " ");

  OxXmlWriter w("doc", out);
  // Choosing a language replaces several settings together: indent, style sheet and schema texts.
  // The second choice below must clear what the first one filled in.
  w.setLanguageSelection(OxXmlWriter::LANGUAGE_EXTERNAL);
  EXPECT_EQ(w.indent(), "  ");
  EXPECT_NE(w.styleSheet().find("text/xsl"), std::string::npos);
  EXPECT_NE(w.schemaInstance().find(Xsi), std::string::npos);
  w.setLanguageSelection(OxXmlWriter::LANGUAGE_OX);
  EXPECT_TRUE(w.styleSheet().empty());
  EXPECT_TRUE(w.schemaLocation().empty());
  EXPECT_TRUE(w.writeDefaultDataFlag());

  w.type(typeid(double));
  EXPECT_EQ(w.typeName(), "double");
  w.type(typeid(int));
  EXPECT_EQ(w.typeName(), "string");
}

namespace {

/// Drives a writer through a random document of about `elements` elements:
/// names of every length, deep runs, markup in values, reals, and now and
/// then a value longer than a block of output.
void writeRandomDocument(OxXmlWriter& w, std::uint64_t seed, int elements) {
  // The generator is the only source of choices and nothing is asked of the writer, so two writers
  // given the same seed and count receive identical calls. The comparisons below rest on this.
  std::mt19937_64 generator(seed);
  // Gives 0 to n - 1, so n must be positive.
  auto pick = [&generator](int n) { return static_cast<int>(generator() % static_cast<std::uint64_t>(n)); };
  auto text = [&](std::size_t size) {
    std::string t;
    // The literal has nine characters, and pick(9) reaches each of them without touching the
    // terminator.
    for (std::size_t i = 0; i < size; ++i) t += "ab<&>\" 1."[pick(9)];
    return t;
  };
  w.writeStartTag(mn("root"));
  // Counts the open elements, the root included.
  int depth = 1;
  for (int e = 0; e < elements; ++e) {
    std::string const name = "e" + std::string(static_cast<std::size_t>(pick(40)), 'n');
    if (pick(4) == 0)
      w.writeStartTag(OxToken((pick(3) == 0 ? Cr : Mn) + "#" + name));
    else
      w.writeStartTagUsingParentNamespace(OxToken(Mn + "#" + name));
    ++depth;
    for (int a = pick(3); a > 0; --a) {
      w.setAttributeName(OxToken(std::string(1 + static_cast<std::size_t>(pick(34)), 'a')));
      if (pick(2) == 0)
        w << std::ldexp(static_cast<double>(generator() % 100000), pick(80) - 40);
      else
        w.data(text(pick(500) == 0 ? 70000 + static_cast<std::size_t>(pick(1000))
                                   : static_cast<std::size_t>(pick(40))));
    }
    // Content is written only straight after the element's own start tag, before it can have
    // children, because the writer refuses it later.
    if (pick(3) == 0) {
      // Zero columns is among the settings drawn here.
      if (pick(4) == 0) w.setNumOfContentColumns(static_cast<unsigned int>(pick(5)));
      for (int c = pick(30); c > 0; --c) {
        if (pick(2) == 0)
          w << std::ldexp(static_cast<double>(generator() % 1000), pick(20) - 10);
        else
          w.data(text(static_cast<std::size_t>(pick(12))));
      }
    }
    // Deep runs now and then, else back up a few levels.
    int const close = pick(10) == 0 ? 0 : pick(depth);
    // The root is kept open whatever was drawn, because later elements still need a parent.
    for (int c = 0; c < close && depth > 1; ++c, --depth) w.writeEndTag();
  }
  // One end tag for each element still open, the root last.
  for (; depth > 0; --depth) w.writeEndTag();
}

}  // namespace

TEST(OxXmlWriter, ATextTargetReceivesWhatAStreamReceives) {
  // Whatever the text held before, from nothing to more than the document,
  // it ends up holding the document alone, as a stream would receive it.
  struct Case {
    char const* what;
    std::size_t before;
    std::size_t reserved;
    int elements;
  } const cases[] = {
      {"empty text, small document", 0, 0, 20},
      {"empty text", 0, 0, 3000},
      {"short former text", 17, 0, 3000},
      {"former text longer", 3 << 20, 0, 3000},
      {"room reserved beyond the former text", 5, 1 << 22, 3000},
  };
  // The seed goes on across runs and cases, so the twenty documents use seeds 1 to 20, and the
  // trace names the one that failed.
  std::uint64_t seed = 1;
  for (Case const& c : cases) {
    for (int run = 0; run < 4; ++run, ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      std::ostringstream oracle;
      {
        OxXmlWriter w("doc", oracle);
        writeRandomDocument(w, seed, c.elements);
      }
      std::string text(c.before, 'x');
      // Changes only the capacity: the former characters remain, and a reserve of 0 leaves the
      // contents as they are.
      text.reserve(c.reserved);
      {
        OxXmlWriter w("doc", text);
        writeRandomDocument(w, seed, c.elements);
      }
      // Both writers are gone by now, so both targets have received their last block.
      ASSERT_EQ(text, oracle.str());
    }
  }
}

TEST(OxXmlWriter, ATextTargetTakesWhatEachFlushHandsOver) {
  // A flush in the middle, and a copy that goes on writing, deliver after
  // what was handed over before, as they would to a stream.
  std::ostringstream oracle;
  // This former content must vanish at the first hand-over, while the later ones must append.
  std::string text = "former";
  {
    OxXmlWriter streamWriter("doc", oracle);
    OxXmlWriter textWriter("doc", text);
    for (OxXmlWriter* w : {&streamWriter, &textWriter}) {
      w->writeStartTag(mn("root"));
      w->writeStartTag(mn("a"));
      w->data("1");
      w->writeEndTag();
      w->flush();
      // The copy takes over the target and the open root, so b is written as a child of the root.
      // The original knows nothing of b and continues with c; each writer follows its own open
      // elements.
      OxXmlWriter copy(*w);
      copy.writeStartTag(mn("b"));
      copy.writeEndTag();
      copy.flush();
      w->writeStartTag(mn("c"));
      w->writeEndTag();
      w->writeEndTag();
    }
  }
  EXPECT_EQ(text, oracle.str());
  // Equal texts alone would also result if the copy's output were lost in both targets; this makes
  // sure it arrived.
  EXPECT_NE(text.find("<b xsi:nil"), std::string::npos);
}

TEST(OxXmlWriter, NumbersHandedOverUnscannedGiveTheTextOfData) {
  // The oracle hands each number over through data(), which scans it: as
  // attribute values and content, after text values (whose ends are kept)
  // and other types, in every column setting, over enough output that the
  // room left falls everywhere.
  std::mt19937_64 generator(11);
  auto pick = [&generator](int n) { return static_cast<int>(generator() % static_cast<std::uint64_t>(n)); };
  std::ostringstream unscanned, oracle;
  {
    OxXmlWriter fast("doc", unscanned);
    OxXmlWriter slow("doc", oracle);
    for (OxXmlWriter* w : {&fast, &slow}) w->writeStartTag(mn("r"));
    for (int e = 0; e < 6000; ++e) {
      // The choices are drawn once, outside the loop over the writers, so that both get the same
      // element.
      bool const text = pick(4) == 0;
      unsigned int const columns = static_cast<unsigned int>(pick(12));
      OxToken const element = mn(pick(2) ? "v" : "longerElementName");
      for (OxXmlWriter* w : {&fast, &slow}) {
        w->writeStartTag(element);
        w->type(text ? typeid(std::string) : typeid(int));
        // Skipping the call for ten leaves the writer's own setting in force, so that path is
        // covered too.
        if (columns != 10) w->setNumOfContentColumns(columns);
      }
      int const attributes = pick(3);
      // Up to 39 values follow the attributes. With none, the element is closed without content.
      int const items = attributes + pick(40);
      for (int k = 0; k < items; ++k) {
        // The longest text is the padded one with a width of up to 30, which fits with its
        // terminator.
        char number[32];
        std::size_t size = 0;
        switch (pick(4)) {
          case 0:
            size = static_cast<std::size_t>(
                std::snprintf(number, sizeof number, "%3u", static_cast<unsigned>(pick(2000))));
            break;
          case 1:
            size = OxXmlWriter::formatReal(
                std::ldexp(static_cast<double>(pick(1 << 20)) - (1 << 19), pick(200) - 100), number);
            break;
          case 2:
            size = static_cast<std::size_t>(
                std::snprintf(number, sizeof number, "%d", pick(1 << 30) - (1 << 29)));
            break;
          default:
            // A single digit in a field of 1 to 30 characters gives numbers with many leading
            // blanks. In an element declared as text these blanks need the special treatment of
            // the ends, which numberData must not miss.
            size =
                static_cast<std::size_t>(std::snprintf(number, sizeof number, "%*d", 1 + pick(30), pick(10)));
            break;
        }
        // The first values become the attributes a and aa, the rest content.
        if (k < attributes) {
          OxToken const name(std::string(1 + static_cast<std::size_t>(k), 'a'));
          fast.setAttributeName(name);
          slow.setAttributeName(name);
        }
        fast.numberData(number, size);
        slow.data(number, size);
      }
      for (OxXmlWriter* w : {&fast, &slow}) w->writeEndTag();
    }
    for (OxXmlWriter* w : {&fast, &slow}) w->writeEndTag();
  }
  ASSERT_GT(oracle.str().size(), std::size_t(4) << 16);
  EXPECT_EQ(unscanned.str(), oracle.str());
}
