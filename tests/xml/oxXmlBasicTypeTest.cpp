// Basic value holders: text forms, parse rules, reading from content and
// attributes, comparison and flags.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxAngle.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxPrint.h"
#include "oxXmlObjectTestTypes.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

// The local name has to stay v, since writtenText looks for the closing tag by that name.
OxToken const ValueToken = OxTest::OxTestNamespace + "v";

/// The text a holder writes as the content of an element.
std::string writtenText(OxXmlObject const& holder, std::string* typeName = nullptr) {
  std::ostringstream out;
  {
    // The inner block ends the writer's life before the stream is read, so whatever it still
    // writes on closing is included.
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(ValueToken);
    holder.write(writer);
    // Taken between the value and the end tag, while the writer still holds the type that the
    // value set.
    if (typeName) *typeName = writer.typeName();
    writer.writeEndTag();
  }
  std::string const text = out.str();
  std::size_t const end = text.rfind("</v>");
  // Searches backwards from the closing tag for the end of the start tag. For <v>12</v> the
  // closing tag is at 5 and the bracket at 2, so two characters from 3 are returned. An unescaped
  // > inside the content would cut the result short.
  std::size_t const begin = text.rfind('>', end) + 1;
  return text.substr(begin, end - begin);
}

/// Reads `document` (root element v) into the holder as element content.
bool readElement(OxXmlObject& holder, std::string const& document) {
  std::istringstream in(document);
  OxXmlReader reader("buffer", in);
  // Moves the reader onto the root element first; the holder's read starts from the element the
  // reader stands on.
  reader.readXml();
  return holder.read(reader);
}

template <class T>
T parsed(std::string const& text, T start) {
  // The start value tells two outcomes apart: a text that is refused leaves it in place, while one
  // that parses as nothing replaces it with 0.
  OxXmlBasicType<T> holder(start);
  holder.setValueFromString(text);
  return holder.value();
}

}  // namespace

TEST(OxXmlBasicType, WritesTheFixedTextForms) {
  struct Case {
    char const* name;
    std::string text;
    std::string expected;
  };
  // Reals are printed with up to 20 significant digits and without trailing zeros, so 1.0 becomes
  // 1 while 0.1 shows the digits of its nearest double. The exponent form starts below 0.0001 and
  // at 1e20. The lowest int is spelled as a subtraction because 2147483648 does not fit an int.
  Case const cases[] = {
      {"true", writtenText(OxXmlBasicType<bool>(true)), "1"},
      {"false", writtenText(OxXmlBasicType<bool>(false)), "0"},
      {"char", writtenText(OxXmlBasicType<char>('A')), "A"},
      {"unsigned char", writtenText(OxXmlBasicType<unsigned char>(65)), "65"},
      {"short", writtenText(OxXmlBasicType<short>(-32768)), "-32768"},
      {"unsigned short", writtenText(OxXmlBasicType<unsigned short>(65535)), "65535"},
      {"int", writtenText(OxXmlBasicType<int>(-2147483647 - 1)), "-2147483648"},
      {"unsigned int", writtenText(OxXmlBasicType<unsigned int>(4294967295u)), "4294967295"},
      {"1.0", writtenText(OxXmlBasicType<double>(1.0)), "1"},
      {"2.0", writtenText(OxXmlBasicType<double>(2.0)), "2"},
      {"0.1", writtenText(OxXmlBasicType<double>(0.1)), "0.10000000000000000555"},
      {"1e20", writtenText(OxXmlBasicType<double>(1e20)), "1e+20"},
      {"0.0001", writtenText(OxXmlBasicType<double>(0.0001)), "0.00010000000000000000479"},
      {"1e-5", writtenText(OxXmlBasicType<double>(1e-5)), "1.0000000000000000818e-05"},
      {"-0", writtenText(OxXmlBasicType<double>(-0.0)), "-0"},
      {"text", writtenText(OxXmlBasicType<std::string>("two words")), "two words"},
      {"angle", writtenText(OxXmlBasicType<OxAngle>(OxAngle(0.1))), "0.10000000000000000555"},
      {"non-negative", writtenText(OxXmlBasicType<OxNonNegReal>(OxNonNegReal(2.5))), "2.5"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(OxXmlBasicType, TellsTheWriterTheValueType) {
  // Reused by the three writes, so each check sees the type left by the write just before it.
  std::string type;
  writtenText(OxXmlBasicType<double>(1.0), &type);
  EXPECT_EQ(type, "double");
  // An unsigned char is written through the unsigned short operator.
  writtenText(OxXmlBasicType<unsigned char>(1), &type);
  EXPECT_EQ(type, "unsignedShort");
  writtenText(OxXmlBasicType<int>(1), &type);
  EXPECT_EQ(type, "string");
}

TEST(OxXmlBasicType, ParseRules) {
  // Integers: blanks around 42 are fine for every type.
  EXPECT_EQ(parsed<short>("  42  ", 0), 42);
  EXPECT_EQ(parsed<unsigned short>(" 42 ", 0), 42);
  EXPECT_EQ(parsed<int>(" 42 ", 0), 42);
  EXPECT_EQ(parsed<unsigned int>(" 42 ", 0), 42u);
  EXPECT_EQ(parsed<unsigned char>(" 42 ", 0), 42);
  // Parsing stops at the point, so the fraction is dropped and not rounded.
  EXPECT_EQ(parsed<int>("1.5", 9), 1);
  // int follows strtol: no digits give 0, out of range saturates.
  EXPECT_EQ(parsed<int>("abc", 9), 0);
  EXPECT_EQ(parsed<int>("3000000000", 9), 2147483647);
  EXPECT_EQ(parsed<int>("-3000000000", 9), -2147483647 - 1);
  // The other integers keep their value unless the number fits.
  EXPECT_EQ(parsed<unsigned short>("70000", 9), 9);
  // 40000 is above the largest short, 32767, and must not wrap to a negative number.
  EXPECT_EQ(parsed<short>("40000", 9), 9);
  EXPECT_EQ(parsed<unsigned int>("", 9), 9u);
  // A minus sign is refused instead of wrapping to 4294967295, and the next text is one more than
  // that largest value.
  EXPECT_EQ(parsed<unsigned int>("-1", 9), 9u);
  EXPECT_EQ(parsed<unsigned int>("4294967296", 9), 9u);
  // unsigned char: low 8 bits of a 16-bit number, the empty text gives 0.
  EXPECT_EQ(parsed<unsigned char>("300", 9), 44);
  // Above, 300 is 256 + 44, which leaves 44. The empty text does not keep the 9 here, unlike with
  // the other unsigned types.
  EXPECT_EQ(parsed<unsigned char>("", 9), 0);
  // bool: 0 or 1 only.
  EXPECT_TRUE(parsed<bool>("1", false));
  EXPECT_FALSE(parsed<bool>("0", true));
  // The words are not understood, so the start value decides: the text false leaves true standing,
  // and the text true leaves false.
  EXPECT_TRUE(parsed<bool>("false", true));
  EXPECT_FALSE(parsed<bool>("true", false));
  EXPECT_FALSE(parsed<bool>("2", false));
  EXPECT_TRUE(parsed<bool>("", true));
  // char: first character that is not white space.
  EXPECT_EQ(parsed<char>("AB", 'x'), 'A');
  EXPECT_EQ(parsed<char>("  z", 'x'), 'z');
  // With nothing but blanks there is no character to take, and the old one stays.
  EXPECT_EQ(parsed<char>("  ", 'x'), 'x');
  // double: strtod, hexadecimal and infinity included; no number gives 0.
  EXPECT_EQ(parsed<double>("0.10000000000000000555", 0.0), 0.1);
  EXPECT_EQ(parsed<double>("0x10", 0.0), 16.0);
  EXPECT_TRUE(std::isinf(parsed<double>("inf", 0.0)));
  // A text with no number overwrites the 5.0, whereas the empty text for an angle below keeps its
  // 2.0.
  EXPECT_EQ(parsed<double>("none", 5.0), 0.0);
  // Text is verbatim.
  EXPECT_EQ(parsed<std::string>(" a b ", ""), " a b ");
  // Non-negative reals clamp at 0.
  EXPECT_EQ(parsed<OxNonNegReal>("-3.5", OxNonNegReal(1.0)).value(), 0.0);
  EXPECT_EQ(parsed<OxNonNegReal>("2.5", OxNonNegReal(1.0)).value(), 2.5);
  EXPECT_EQ(parsed<OxAngle>("-1.25", OxAngle(0.0)).value(), -1.25);
  EXPECT_EQ(parsed<OxAngle>("", OxAngle(2.0)).value(), 2.0);
}

TEST(OxXmlBasicType, ReadsContentEndTagsAndEmptyElements) {
  OxXmlBasicType<unsigned int> count(7);
  EXPECT_TRUE(readElement(count, "<v>12</v>"));
  EXPECT_EQ(count.value(), 12u);
  // A successful read sets both flags: the value was given, and the holder has been initialised
  // for XML.
  EXPECT_TRUE(count.specified());
  EXPECT_TRUE(count.xmlInitialized());
  // An empty element is the empty text: kept for unsigned, 0 for int and double.
  EXPECT_TRUE(readElement(count, "<v/>"));
  EXPECT_EQ(count.value(), 12u);
  OxXmlBasicType<int> number(5);
  EXPECT_TRUE(readElement(number, "<v/>"));
  EXPECT_EQ(number.value(), 0);
  OxXmlBasicType<double> real(5.0);
  EXPECT_TRUE(readElement(real, "<v></v>"));
  EXPECT_EQ(real.value(), 0.0);
  OxXmlBasicType<std::string> text("x");
  EXPECT_TRUE(readElement(text, "<v/>"));
  EXPECT_EQ(text.value(), "");
  OxXmlBasicType<bool> flag(true);
  EXPECT_TRUE(readElement(flag, "<v/>"));
  // No digit was found, so the flag keeps the value it was built with.
  EXPECT_TRUE(flag.value());
}

namespace {

/// A holder of a derived class: its read parses the content's text through
/// setValueFromString, as every holder's read once did.
template <class T>
class TextParsed : public OxXmlBasicType<T> {
public:
  TextParsed() : OxXmlBasicType<T>() {}
  explicit TextParsed(T const& value) : OxXmlBasicType<T>(value) {}
};

// Comparing bytes is stricter than ==: -0.0 and 0.0 differ, and a NaN equals a NaN with the same
// bits. Both matter when two ways of parsing must agree exactly.
template <class T>
std::string bitsOf(T const& value) {
  return std::string(reinterpret_cast<char const*>(&value), sizeof value);
}
// A string object's own bytes can hold a pointer, so two equal texts could differ under the
// template. This overload compares the characters instead.
std::string bitsOf(std::string const& value) { return value; }
std::string bitsOf(OxAngle const& value) { return bitsOf(value.value()); }
std::string bitsOf(OxNonNegReal const& value) { return bitsOf(value.value()); }

/// Contents built from pieces a document holds: numbers of every form, signs,
/// words, white space of each kind, references, comments between the parts.
std::string randomContent(std::mt19937& random) {
  // Built once, on the first call, and shared by later ones. The bar is the separator, so it
  // cannot be part of a piece.
  static std::vector<std::string> const pieces = [] {
    std::string const all =
        "0|1|7|42|32768|65535|4294967296|-|+|.|e|E-|1.5|-0.25|0.10000000000000000555|1e-3|x|nan|inf|0x1A|"
        " |\t|\n|\r\n|  |a b|&amp;|&#49;|&lt;|<!-- c -->";
    std::vector<std::string> split;
    for (std::size_t begin = 0;;) {
      std::size_t const end = all.find('|', begin);
      // At the last piece end is npos, and the oversized length makes substr take the rest of the
      // text.
      split.push_back(all.substr(begin, end - begin));
      if (end == std::string::npos) break;
      begin = end + 1;
    }
    return split;
  }();
  std::string content;
  // Zero to five pieces; with zero the document is an empty pair of tags. Pieces join without a
  // separator, so 1.5, a comment and 7 make one number interrupted by markup.
  int const count = static_cast<int>(random() % 6);
  for (int i = 0; i < count; ++i) content += pieces[random() % pieces.size()];
  return content;
}

template <class T>
void expectSameAsTextParse(std::string const& document, T const& start) {
  // Both holders begin with the same value and read the same document, so a difference can come
  // only from the way they parse. The plain holder takes the direct path and the derived one goes
  // through the text.
  OxXmlBasicType<T> inPlace(start);
  TextParsed<T> fromText(start);
  ASSERT_TRUE(readElement(inPlace, document));
  ASSERT_TRUE(readElement(fromText, document));
  EXPECT_EQ(bitsOf(inPlace.value()), bitsOf(fromText.value())) << document;
  // The same document once more through readFromBuffer, which must not give another value than
  // reading from a stream.
  OxXmlBasicType<T> fromBuffer(start);
  ASSERT_TRUE(fromBuffer.readFromBuffer(document));
  EXPECT_EQ(bitsOf(fromBuffer.value()), bitsOf(fromText.value())) << document;
  EXPECT_EQ(inPlace.specified(), fromText.specified());
}

}  // namespace

TEST(OxXmlBasicType, ContentReadInPlaceEqualsTheParseOfItsText) {
  // The fixed seed repeats the same documents on every run, so a failure can be reproduced.
  std::mt19937 random(1103);
  for (int trial = 0; trial < 3000; ++trial) {
    std::string const document = "<v>" + randomContent(random) + "</v>";
    SCOPED_TRACE(document);
    // The start values differ from the ones parsing falls back to, so keeping the old value and
    // resetting it can be told apart.
    expectSameAsTextParse<bool>(document, true);
    expectSameAsTextParse<char>(document, 'q');
    expectSameAsTextParse<unsigned char>(document, 9);
    expectSameAsTextParse<short>(document, 3);
    expectSameAsTextParse<unsigned short>(document, 3);
    expectSameAsTextParse<int>(document, -4);
    expectSameAsTextParse<unsigned int>(document, 4u);
    expectSameAsTextParse<double>(document, 2.5);
    expectSameAsTextParse<std::string>(document, "kept");
    expectSameAsTextParse<OxAngle>(document, OxAngle(0.5));
    expectSameAsTextParse<OxNonNegReal>(document, OxNonNegReal(0.5));
    // An ASSERT inside the helper leaves only the helper. Without this check the remaining trials
    // would run on after it.
    if (HasFatalFailure()) return;
  }
  // A content longer than the reader's block of text.
  std::string const longText = "<v>" + std::string(40000, '7') + " 1</v>";
  // The 40000 digits are far beyond the range of a double, so this also compares the overflow
  // result. The string holder has to keep the blank and the 1 as well.
  expectSameAsTextParse<double>(longText, 1.0);
  expectSameAsTextParse<std::string>(longText, "");
}

TEST(OxXmlBasicType, ElementWithoutDataFailsWithItsMessage) {
  OxXmlBasicType<int> number(5);
  Ox::PrintCapture capture;
  EXPECT_FALSE(readElement(number, "<v>\n<w/>\n</v>"));
  EXPECT_EQ(capture.text().find(
                "OxXmlBasicType Error: file not valid.\n\tNo data found.\n\tFile: buffer\n\tLine: 2\n"),
            0u)
      << capture.text();
  // A failed read still changes the holder: the 5 is gone.
  EXPECT_EQ(number.value(), 0);
}

TEST(OxXmlBasicType, ReadsAttributesAndReportsAMissingOne) {
  std::istringstream in("<v a=\"41\" b=\"x\"/>");
  OxXmlReader reader("buffer", in);
  reader.readXml();
  OxXmlBasicType<int> first;
  OxXmlBasicType<std::string> second;
  OxXmlBasicType<int> third(9);
  // Attributes are taken in document order and not by name: the first call gets a, the second gets
  // b, and the third finds none left.
  EXPECT_TRUE(first.readAttribute(reader));
  EXPECT_TRUE(second.readAttribute(reader));
  EXPECT_EQ(first.value(), 41);
  EXPECT_EQ(second.value(), "x");
  // Starts after the two good reads, so the exact comparison below covers the third read's message
  // alone.
  Ox::PrintCapture capture;
  // A missing attribute is reported but is not a failure: the call returns true, the 9 becomes 0
  // and the holder counts as specified.
  EXPECT_TRUE(third.readAttribute(reader));
  EXPECT_EQ(capture.text(),
            "OxXmlBasicType Error: file not valid.\n\tNo attributes found.\n\tFile: buffer\n\tLine: 1\n");
  EXPECT_EQ(third.value(), 0);
  EXPECT_TRUE(third.specified());
}

namespace {

/// A derived holder with an initialisation and a specified flag of its own,
/// counting the calls that a read makes through the table.
class CountingHolder : public OxXmlBasicType<int> {
public:
  // Counts and then passes on to the base class, which has to do the real work; otherwise the
  // flags checked below would stay unset.
  bool xmlInit() override {
    ++inits;
    return OxXmlBasicType<int>::xmlInit();
  }
  void setSpecified(bool specified) override {
    ++specifiedCalls;
    OxXmlBasicType<int>::setSpecified(specified);
  }
  int inits = 0;
  int specifiedCalls = 0;
};

}  // namespace

TEST(OxXmlBasicType, ReadsSetTheFlagsThroughADerivedHolderOwnOperations) {
  // A holder of the class itself takes both flags from either kind of read.
  OxXmlBasicType<int> element;
  ASSERT_TRUE(readElement(element, "<v>3</v>"));
  EXPECT_TRUE(element.xmlInitialized());
  EXPECT_TRUE(element.specified());
  std::istringstream in("<v a=\"4\"/>");
  OxXmlReader reader("buffer", in);
  reader.readXml();
  OxXmlBasicType<int> attribute;
  ASSERT_TRUE(attribute.readAttribute(reader));
  EXPECT_EQ(attribute.value(), 4);
  EXPECT_TRUE(attribute.xmlInitialized());
  EXPECT_TRUE(attribute.specified());

  // A derived holder goes through its own operations: initialised once,
  // marked specified on every read.
  CountingHolder derived;
  ASSERT_TRUE(readElement(derived, "<v>5</v>"));
  // The second read finds the holder initialised and skips xmlInit, so inits stays at 1 while
  // specifiedCalls goes to 2.
  ASSERT_TRUE(readElement(derived, "<v>6</v>"));
  EXPECT_EQ(derived.value(), 6);
  EXPECT_EQ(derived.inits, 1);
  EXPECT_EQ(derived.specifiedCalls, 2);
  EXPECT_TRUE(derived.xmlInitialized());
  EXPECT_TRUE(derived.specified());
  std::istringstream attributeIn("<v a=\"7\"/>");
  OxXmlReader attributeReader("buffer", attributeIn);
  attributeReader.readXml();
  // A new holder, so that its counts start from zero and belong to the attribute read alone.
  CountingHolder derivedAttribute;
  ASSERT_TRUE(derivedAttribute.readAttribute(attributeReader));
  EXPECT_EQ(derivedAttribute.value(), 7);
  EXPECT_EQ(derivedAttribute.inits, 1);
  EXPECT_EQ(derivedAttribute.specifiedCalls, 1);
}

TEST(OxXmlBasicType, ComparesValuesAndTypes) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is unequal to itself, so such a holder equals neither its twin nor the default. Negative
  // zero equals zero, although the two are written differently.
  EXPECT_FALSE(OxXmlBasicType<double>(nan) == OxXmlBasicType<double>(nan));
  EXPECT_FALSE(OxXmlBasicType<double>(nan).equalsDefault());
  EXPECT_TRUE(OxXmlBasicType<double>(-0.0) == OxXmlBasicType<double>(0.0));
  EXPECT_TRUE(OxXmlBasicType<double>(0.0).equalsDefault());

  OxXmlBasicType<unsigned int> const unsignedThree(3);
  OxXmlBasicType<int> const three(3);
  // The same number in another value type is not equal, and a null pointer gives false instead of
  // being followed.
  EXPECT_FALSE(three.equality(&unsignedThree));
  EXPECT_FALSE(three.equality(nullptr));
  EXPECT_TRUE(three.equality(&three));

  EXPECT_TRUE(OxXmlBasicType<std::string>("ab") < OxXmlBasicType<std::string>("abc"));
  // The byte e9 counts as 233 and sorts after z, which is 122; as a signed char it would be -23
  // and come first.
  EXPECT_TRUE(OxXmlBasicType<std::string>("z") < OxXmlBasicType<std::string>("\xe9"));
  EXPECT_TRUE(OxXmlBasicType<bool>(false) < OxXmlBasicType<bool>(true));
  // This order holds where plain char is signed. The next line needs the opposite: 200 must not be
  // read as -56.
  EXPECT_TRUE(OxXmlBasicType<char>(-1) < OxXmlBasicType<char>(1));
  EXPECT_TRUE(OxXmlBasicType<unsigned char>(1) < OxXmlBasicType<unsigned char>(200));
  EXPECT_FALSE(OxXmlBasicType<double>(nan) < OxXmlBasicType<double>(1.0));
}

TEST(OxXmlBasicType, FlagsOfCopiesAssignmentsAndClones) {
  OxXmlBasicType<int> const fresh(4);
  // A copy takes over the value and counts as specified, but it has to go through its own XML
  // initialisation.
  OxXmlBasicType<int> const copy(fresh);
  EXPECT_TRUE(copy.specified());
  EXPECT_FALSE(copy.xmlInitialized());
  EXPECT_EQ(copy.value(), 4);

  OxXmlBasicType<int> holder;
  // Setting a plain value, by assignment or by setValue, does not mark the holder as specified.
  // Assigning another holder does.
  holder = 8;
  holder.setValue(9);
  EXPECT_FALSE(holder.specified());
  holder = fresh;
  EXPECT_TRUE(holder.specified());
  EXPECT_EQ(holder.value(), 4);

  // Both calls return a raw pointer that the caller owns, hence the unique_ptr. A clone carries
  // the 4 along, while newObject starts from the default value.
  std::unique_ptr<OxXmlObject> clone(fresh.clone());
  EXPECT_TRUE(clone->equality(&fresh));
  std::unique_ptr<OxXmlObject> made(fresh.newObject());
  EXPECT_TRUE(made->equalsDefault());
}

TEST(OxXmlBasicType, TestValuesAndBasicness) {
  // The test values differ from the defaults, so a round trip that lost one would be noticed.
  EXPECT_TRUE(OxXmlBasicType<bool>::testObject().value());
  EXPECT_EQ(OxXmlBasicType<char>::testObject().value(), '\1');
  EXPECT_EQ(OxXmlBasicType<double>::testObject().value(), 1.0);
  EXPECT_EQ(OxXmlBasicType<std::string>::testObject().value(), "Test-String");
  EXPECT_EQ(OxXmlBasicType<OxAngle>::testObject().value().value(), 1.0);
  EXPECT_FALSE(OxXmlBasicType<std::string>::testObject().specified());
  EXPECT_TRUE(OxXmlBasicType<OxNonNegReal>().isBasicType());
  EXPECT_TRUE(OxXmlBasicType<char>().isBasicType());
  // Text is the exception: a string holder does not count as basic, though a char holder does.
  EXPECT_FALSE(OxXmlBasicType<std::string>().isBasicType());
}

TEST(OxXmlBasicType, RealsParseAsStrtodDoes) {
  // Besides plain numbers, the list holds values too small for a normal double, such as 1e-320,
  // values that overflow to infinity, such as 1e400, and texts where the number breaks off, such
  // as 1e, which reads as 1.
  char const* const texts[] = {
      "0.1",
      "-0.33333333333333331483",
      "1e-320",
      "1e400",
      "-1e400",
      " \t 2.5e3xyz",
      ".5",
      "-.5",
      "+3",
      "0x1p-2",
      "-0X10",
      "inf",
      "-nan",
      "1e",
      "-",
      ".",
      "",
      "5e-324",
      "2.2250738585072011e-308",
      "179769313486231570000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"};
  for (char const* text : texts) {
    SCOPED_TRACE(text);
    double const expected = std::strtod(text, nullptr);
    // Starting from 7.0 shows whether a text without a number really sets 0.
    double const actual = parsed<double>(text, 7.0);
    // A NaN has many bit patterns, so only being NaN is required. Other results are compared by
    // their bytes, which also checks the sign of zero.
    if (std::isnan(expected))
      EXPECT_TRUE(std::isnan(actual));
    else
      EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << expected << " " << actual;
  }
}

TEST(OxXmlBasicType, RandomRealsReadAsStrtodReadsTheirText) {
  // Reals as writers print them and in every other form strtod takes or
  // refuses: leading white space the tokenizer keeps (vertical tab, form
  // feed), signs, points, 1 to 25 digits with zeros, exponents out of range,
  // hexadecimal, infinities and text after the number. Read from a content
  // and from a text, each must give strtod's value bit for bit, and 0 where
  // strtod finds no number.
  std::mt19937 random(2027);
  // Gives 1 to most digits. A third of them are forced to 0 and the others are drawn from all ten,
  // so about 40 percent are zeros, which yields long runs and leading zeros.
  auto digits = [&](int most) {
    std::string text;
    for (int n = 1 + static_cast<int>(random() % static_cast<unsigned>(most)); n > 0; --n)
      text += static_cast<char>(random() % 3 == 0 ? '0' : '0' + random() % 10);
    return text;
  };
  // Repeated empty entries make the plain form more likely. The numbers after % in the loop are
  // the lengths of these four arrays, so a new entry needs its number changed too.
  char const* const lead[] = {"", "", "", "", "\v", "\f", "\v\f"};
  char const* const sign[] = {"", "", "-", "+"};
  char const* const tail[] = {"", "", "", "e-5", "E+300", "e400", "e-400", "e", "x1", " 7", "#"};
  char const* const whole[] = {"inf", "-Infinity", "nan", "0x1.8p3", "-0X1A", "0x", ".", "-", "+.e1", "--1"};
  for (int trial = 0; trial < 4000; ++trial) {
    std::string text = lead[random() % 7];
    // About one text in ten is taken whole from the special forms, for example 0x1.8p3, which is
    // 1.5 * 8 = 12.
    if (random() % 10 == 0) {
      text += whole[random() % 10];
    } else {
      text += sign[random() % 4];
      // The whole part and the fraction are left out independently, so now and then both are
      // missing. A text like -e-5 then holds no number and must read as 0.
      if (random() % 6 != 0) text += digits(random() % 4 == 0 ? 25 : 7);
      if (random() % 4 != 0) text += "." + digits(random() % 2 == 0 ? 25 : 8);
      text += tail[random() % 11];
    }
    SCOPED_TRACE(text);
    char* end = nullptr;
    double expected = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start of the text when it converts nothing. Setting 0.0 here fixes
    // the sign of the zero for the bitwise comparison.
    if (end == text.c_str()) expected = 0.0;
    OxXmlBasicType<double> fromContent(7.0);
    // The text goes into the document unescaped, which works because no piece contains < or &.
    ASSERT_TRUE(readElement(fromContent, "<v>" + text + "</v>"));
    OxXmlBasicType<double> fromText(7.0);
    fromText.setValueFromString(text);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(fromContent.value()));
      EXPECT_TRUE(std::isnan(fromText.value()));
    } else {
      EXPECT_EQ(bitsOf(fromContent.value()), bitsOf(expected)) << fromContent.value() << " " << expected;
      EXPECT_EQ(bitsOf(fromText.value()), bitsOf(expected)) << fromText.value() << " " << expected;
    }
  }
}

TEST(OxXmlBasicType, TextWithWhiteSpaceAtItsEndsReadsBackWhole) {
  // Blanks at the ends must be neither trimmed nor lost, even when the value is nothing else.
  // XML's line-end rule would also turn a raw carriage return and newline into a newline alone, so
  // the third value asks more of the written form than the others.
  for (char const* value : {"red.pn\n", " both ends\t", "\r\n", "in side"}) {
    OxXmlBasicType<std::string> const written{std::string(value)};
    std::string buffer;
    ASSERT_TRUE(written.writeToBuffer(buffer, OxTest::OxLabelToken));
    OxXmlBasicType<std::string> back;
    ASSERT_TRUE(back.readFromBuffer(buffer)) << buffer;
    EXPECT_EQ(back.value(), value) << buffer;
  }
}
