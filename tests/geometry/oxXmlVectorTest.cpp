/*
 * Checks how an XML vector, an XML orientation and an XML list of vectors read, write, compare and
 * describe themselves. The tables of read cases go through readFirstElement, which puts a reader
 * on the root's start tag, lets the object consume its element and then asks for one more event,
 * so that the return value, the stored value and the printed messages can be checked together.
 * Objects about to be read into start with recognisable old values, which separates a component
 * left alone from one set to zero. RecordingVisitor keeps what accept shows at each hook call.
 * Other tests round-trip through text buffers, binary streams and files under OX_TEST_BINARY_DIR.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/spatial/oxXmlOrientation.h"
#include "geometry/spatial/oxXmlVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/oxManipTokens.h"
#include "tests/support/oxCommaDecimalLocale.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

/// Reads `object` from the first element of `text` and reports what the
/// object's read returned and what the reader does next.
struct ReadResult {
  // What object.read returned. For an orientation this can be true although messages holds a
  // warning or an error.
  bool ok;
  // Result of the one readXml call made after the read. The list cases expect 0 here, which shows
  // that nothing of the root element was left unread.
  int nextEvent;
  // All text captured since before the reader was constructed, so the reader's own messages are
  // mixed in with the object's.
  std::string messages;
};

// The first readXml call moves the reader onto the root's start tag, where the object's read takes
// over. The capture has to exist before the reader does, or early messages from the reader would
// be missed.
ReadResult readFirstElement(OxXmlObject& object, std::string const& text) {
  std::istringstream in(text);
  Ox::PrintCapture capture;
  OxXmlReader reader("buffer", in);
  reader.readXml();
  bool const ok = object.read(reader);
  // Must run before capture.text() is taken, so that anything printed while looking for the next
  // event is also in the result.
  int const next = reader.readXml();
  return {ok, next, capture.text()};
}

/// Records the description of every hook call.
class RecordingVisitor : public OxXmlObjectVisitor {
public:
  // Takes copies, because the visited object changes descriptions between calls and has emptied
  // depthStack again by the end of the visit.
  bool processObject() override {
    calls.push_back(std::vector<std::string>(descriptions.begin(), descriptions.end()));
    objects.push_back(currentObject);
    depths.push_back(depthStack.size());
    return true;
  }
  // Reads the live token, not a recorded one: after accept has returned, it names the last thing
  // visited.
  std::string const& tokenName() const { return currentToken.localName(); }
  std::size_t stackSize() const { return depthStack.size(); }

  // The three vectors run in parallel: index i in each belongs to the same hook call.
  std::vector<std::vector<std::string> > calls;
  std::vector<OxXmlObject*> objects;
  std::vector<std::size_t> depths;
};

TEST(OxXmlVector, WritesThreeAttributesAndRoundTrips) {
  OxXmlVector const v(OxVector(0.1, 1.0, -2.0));
  std::string text;
  ASSERT_TRUE(v.writeToBuffer(text, OxManip::OxXmlVectorToken));
  // 0.1 has no exact binary form, so its 20 significant digits show the rounding error, while 1
  // and -2 are exact and print short.
  EXPECT_NE(text.find("x=\"0.10000000000000000555\" y=\"1\" z=\"-2\""), std::string::npos) << text;

  // Hard values for a text round trip: a fraction that never ends in binary, the negative
  // subnormal closest to zero, and the largest finite double, which would overflow if its text
  // were rounded up.
  OxXmlVector const awkward(OxVector(1.0 / 3, -4.9e-324, 1.7976931348623157e308));
  ASSERT_TRUE(awkward.writeToBuffer(text, OxManip::OxXmlVectorToken));
  OxXmlVector back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, awkward);
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(awkward.selfTest());
  }
}

TEST(OxXmlVector, ReadCases) {
  struct Case {
    char const* name;
    char const* text;
    bool ok;
    OxVector expected;
    char const* message;
  };
  // None of the case texts contains 7, 8 or 9, so one of these in the result means the component
  // was not written.
  OxVector const start(7, 8, 9);
  // A missing attribute and an unreadable one fail differently: without x the old 7 stays, while
  // x="abc" stores 0. An unknown attribute such as w counts towards the total, giving 4 instead of
  // 3, yet x, y and z are still stored.
  Case const cases[] = {
      {"any attribute order", "<v z=\"3\" y=\"2\" x=\"1\"/>", true, OxVector(1, 2, 3), ""},
      {"start and end tag", "<v x=\"1\" y=\"2\" z=\"3\"></v>", true, OxVector(1, 2, 3), ""},
      {"two attributes", "<v y=\"2\" z=\"3\"/>", false, OxVector(7, 2, 3),
       "OxXmlVector Warning: 3 attributes needed, but 2 were found.\n\tLine: 1"},
      {"four attributes", "<v w=\"5\" x=\"1\" y=\"2\" z=\"3\"/>", false, OxVector(1, 2, 3),
       "OxXmlVector Warning: 3 attributes needed, but 4 were found.\n\tLine: 1"},
      {"a word", "<v x=\"abc\" y=\"2\" z=\"3\"/>", false, OxVector(0, 2, 3), ""},
      {"a written zero", "<v x=\"0.000\" y=\"2\" z=\"3\"/>", true, OxVector(0, 2, 3), ""},
      // The writer writes a negated zero as "-0": it must read back.
      {"signed zero", "<v x=\"-0\" y=\"+0.0\" z=\".0\"/>", true, OxVector(0, 0, 0), ""},
      {"a sign alone", "<v x=\"-\" y=\"2\" z=\"3\"/>", false, OxVector(0, 2, 3), ""},
      {"child instead of end tag", "<v x=\"1\" y=\"2\" z=\"3\"><c/></v>", false, OxVector(1, 2, 3),
       "OxXmlVector Error: file not well formed.\n\tEnd tag needed.\n\tFile: buffer\n\tLine: 1"},
      // The reader reports the cut as well; only this class's message is checked.
      {"truncated", "<v x=\"1\" y=\"2\" z=\"3\">", false, OxVector(1, 2, 3), nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxXmlVector v(start);
    ReadResult const r = readFirstElement(v, c.text);
    EXPECT_EQ(r.ok, c.ok);
    // Checked for failing reads too: what was found before the failure stays in the object, there
    // is no roll back.
    EXPECT_EQ(v.value(), c.expected);
    // A null message marks the case in which the reader prints as well, so the text is searched
    // instead of compared whole.
    if (c.message != nullptr)
      EXPECT_EQ(r.messages, c.message);
    else
      EXPECT_NE(r.messages.find("OxXmlVector Error: file not well formed.\n\tEnd tag needed."),
                std::string::npos)
          << r.messages;
  }
}

TEST(OxXmlVector, CopiesCarryTheValueOnly) {
  OxXmlVector source(OxVector(1, 2, 3));
  source.setSpecified(true);
  source.setXmlInitialized(true);
  OxXmlVector const copy(source);
  EXPECT_FALSE(copy.specified());
  EXPECT_FALSE(copy.xmlInitialized());
  OxXmlVector target;
  // Assignment, like copy construction, transfers the value but not the flags: source is
  // specified, target stays unspecified.
  target = source;
  EXPECT_EQ(target, source);
  EXPECT_FALSE(target.specified());
  // A second name for the same object, to check that self-assignment keeps the value.
  auto const& sameTarget = target;
  target = sameTarget;
  EXPECT_EQ(target.value(), OxVector(1, 2, 3));

  EXPECT_TRUE(source.equality(&copy));
  // equality takes a base pointer, so null and an object of another class must both compare
  // unequal.
  EXPECT_FALSE(source.equality(nullptr));
  OxXmlOrientation const other;
  EXPECT_FALSE(source.equality(&other));
  // The clone belongs to the caller, who deletes it through the base class pointer.
  OxXmlObject* clone = source.clone();
  EXPECT_TRUE(source.equality(clone));
  delete clone;
  EXPECT_TRUE(OxXmlVector(OxVector()).equalsDefault());
}

// The binary form is three raw doubles of 8 bytes, 24 in all, with no header: the first 8 bytes
// copied into a double already give x.
TEST(OxXmlVector, BinaryForm) {
  OxXmlVector const v(OxVector(1.5, -0.0, 1e-310));
  std::stringstream buffer;
  ASSERT_TRUE(v.writeBin(buffer));
  std::string const bytes = buffer.str();
  ASSERT_EQ(bytes.size(), 24u);
  double x;
  std::memcpy(&x, bytes.data(), sizeof(x));
  EXPECT_EQ(x, 1.5);
  OxXmlVector back;
  ASSERT_TRUE(back.readBin(buffer));
  // -0.0 == 0.0 is true, so an ordinary comparison would miss a lost sign; comparing the bytes
  // does not.
  EXPECT_EQ(std::memcmp(&back.value().y, &v.value().y, sizeof(double)), 0);
  EXPECT_EQ(back, v);

  // Sixteen bytes are not a vector: nothing changes.
  std::stringstream shortBuffer(bytes.substr(0, 16));
  OxXmlVector untouched(OxVector(7, 8, 9));
  EXPECT_FALSE(untouched.readBin(shortBuffer));
  EXPECT_EQ(untouched.value(), OxVector(7, 8, 9));

  std::ostringstream failed;
  // A stream that has already failed must make writeBin return false.
  failed.setstate(std::ios::failbit);
  EXPECT_FALSE(v.writeBin(failed));
}

TEST(OxXmlVector, VisitorDescribesTheComponents) {
  RecordingVisitor visitor;
  OxXmlVector v(OxVector(1.5, -2, 0.25));
  v.accept(&visitor);
  ASSERT_EQ(visitor.calls.size(), 1u);
  // The first string has the form of a mangled pointer type, P followed by the name's length, 11,
  // and the name; renaming the class changes it. The components share one line here, whereas an
  // orientation gives each name and value a line of its own.
  std::vector<std::string> const expected = {
      "P11OxXmlVector", "",
      "x=" + OxDOUBLE2STRING(1.5) + " y=" + OxDOUBLE2STRING(-2) + " z=" + OxDOUBLE2STRING(0.25)};
  EXPECT_EQ(visitor.calls[0], expected);
  EXPECT_EQ(visitor.objects[0], &v);
  EXPECT_EQ(visitor.stackSize(), 0u);
}

TEST(OxXmlOrientation, ReadNormalisesWhatItFinds) {
  struct Case {
    char const* name;
    char const* text;
    OxOrientation expected;
    char const* message;
  };
  // The quaternion (1, 1, 0, 0) has length sqrt(2), so normalising turns each 1 into 1/sqrt(2).
  double const h = 1.0 / std::sqrt(2.0);
  OxOrientation const unit = OxOrientation::testObject();
  // Has to outlive the table, whose "unit" case keeps a pointer into this string.
  std::string const unitText = "<q q0=\"" + OxXmlWriter::realText(unit[0]) + "\" q1=\"" +
                               OxXmlWriter::realText(unit[1]) + "\" q2=\"" + OxXmlWriter::realText(unit[2]) +
                               "\" q3=\"" + OxXmlWriter::realText(unit[3]) + "\"/>";
  // Missing components count as 0 and do not keep their old value: q0="2" alone becomes (2, 0, 0,
  // 0) and normalises to the identity. With no attributes the result stays all zero, so
  // normalising must not divide by the zero length.
  Case const cases[] = {
      {"only q0", "<q q0=\"2\"/>", OxOrientation::identity(),
       "OxXmlOrientation Warning: 4 attributes needed, but 1 were found.\n\tLine: 1"},
      {"unnormalised", "<q q0=\"1\" q1=\"1\" q2=\"0\" q3=\"0\"/>", OxOrientation(h, h, 0, 0), ""},
      {"unit", unitText.c_str(), unit, ""},
      {"no attributes", "<q/>", OxOrientation(0, 0, 0, 0),
       "OxXmlOrientation Warning: 4 attributes needed, but 0 were found.\n\tLine: 1"},
      {"missing end tag", "<q q0=\"1\" q1=\"0\" q2=\"0\" q3=\"1\"><c/></q>", OxOrientation(h, 0, 0, h),
       "OxXmlOrientation Error: file not well formed.\n\tEnd tag needed.\n\tFile: buffer\n\tLine: 1"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxXmlOrientation q(OxOrientation::xRotation(0.3));
    ReadResult const r = readFirstElement(q, c.text);
    // Unlike a vector's read, this one returns true even with missing attributes or a missing end
    // tag; the trouble shows in the messages alone.
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(q.value().approxEq(c.expected, 1e-15));
    EXPECT_EQ(r.messages, c.message);
  }
}

TEST(OxXmlOrientation, VectorsAndOrientationsReadTheirComponentsAsStrtodReadsThem) {
  // Plain decimals take a faster parser than the other forms: every form must
  // give strtod's double bit for bit (0 where it finds no number), and a
  // vector's read fails exactly when a component holds no number.
  char const* const fixed[] = {"+1.5", "-0",    "0x1p3", "inf",     "-nan",     "1e400",
                               "abc",  "1.5ab", " 2",    "",        ".",        "-.5",
                               "1e",   "00x1",  "-0x10", "4.9e-324", "0",       "-"};
  // The fixed seed makes a failing trial repeatable, and the trace below prints its four words.
  std::mt19937 generator(11);
  std::uniform_real_distribution<double> value(-1e4, 1e4);
  auto word = [&]() -> std::string {
    // About a third of the words are the special forms. The rest are random numbers, some with
    // three digits, where 1234.5 becomes "1.23e+03" and so brings in exponents, and some with 20
    // digits, more than a double can hold.
    if (generator() % 3 == 0) return fixed[generator() % std::size(fixed)];
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, generator() % 4 == 0 ? "%.3g" : "%.20g", value(generator));
    return buffer;
  };
  // strtod leaves end at the start when it converts nothing, which tells "abc" from "0", though
  // both give 0. Trailing text does not matter: "1.5ab" is the number 1.5.
  auto strtodValue = [](std::string const& text, bool& number) {
    char* end = nullptr;
    double const read = std::strtod(text.c_str(), &end);
    number = end != text.c_str();
    return number ? read : 0.0;
  };
  // Compares bits because == would reject equal NaNs and accept 0 in place of -0.
  auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (int trial = 0; trial < 400; ++trial) {
    std::string words[4] = {word(), word(), word(), word()};
    SCOPED_TRACE(words[0] + "|" + words[1] + "|" + words[2] + "|" + words[3]);
    bool number[4];
    double expected[4];
    for (int k = 0; k < 4; ++k) expected[k] = strtodValue(words[k], number[k]);

    OxXmlVector v(OxVector(7, 8, 9));
    // The attributes are written as z, y, x, so a reader that went by position instead of name
    // would fail.
    ReadResult const r = readFirstElement(
        v, "<v z=\"" + words[2] + "\" y=\"" + words[1] + "\" x=\"" + words[0] + "\"/>");
    EXPECT_EQ(r.ok, number[0] && number[1] && number[2]);
    for (unsigned int k = 0; k < 3; ++k) EXPECT_TRUE(sameBits(v.value()[k], expected[k])) << k;

    OxXmlOrientation q(OxOrientation::xRotation(0.3));
    readFirstElement(q, "<q q3=\"" + words[3] + "\" q0=\"" + words[0] + "\" q2=\"" + words[2] +
                            "\" q1=\"" + words[1] + "\"/>");
    // The expected value goes through the same normalize call as the one read, so even infinities
    // and NaNs can be compared bit for bit.
    OxOrientation normalised(expected[0], expected[1], expected[2], expected[3]);
    normalised.normalize();
    for (unsigned int k = 0; k < 4; ++k) EXPECT_TRUE(sameBits(q.value()[k], normalised[k])) << k;
  }
}

TEST(OxXmlOrientation, XmlAndBinaryRoundTrips) {
  OxXmlOrientation const q(OxOrientation::testObject());
  std::string text;
  ASSERT_TRUE(q.writeToBuffer(text, OxManip::OxXmlOrientationToken));
  OxXmlOrientation back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // Reading text normalises again, which may move a last bit, hence the tolerance. The binary
  // round trip below is compared exactly.
  EXPECT_TRUE(back.value().approxEq(q.value(), 1e-16));
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(q.selfTest());
  }
  EXPECT_TRUE(OxXmlOrientation().equalsDefault());

  std::stringstream buffer;
  ASSERT_TRUE(q.writeBin(buffer));
  ASSERT_EQ(buffer.str().size(), 32u);
  ASSERT_TRUE(back.readBin(buffer));
  EXPECT_EQ(back, q);

  // One byte short of the 32 that four doubles take. str() still returns the whole content
  // although readBin has consumed it.
  std::stringstream shortBuffer(buffer.str().substr(0, 31));
  OxXmlOrientation untouched(OxOrientation::zRotation(1.0));
  EXPECT_FALSE(untouched.readBin(shortBuffer));
  EXPECT_EQ(untouched.value(), OxOrientation::zRotation(1.0));
}

TEST(OxXmlOrientation, VisitorGivesTenLines) {
  RecordingVisitor visitor;
  OxXmlOrientation q(OxOrientation::testObject());
  q.accept(&visitor);
  ASSERT_EQ(visitor.calls.size(), 1u);
  // Two leading strings plus a name and a value for each of four components make the ten lines.
  std::vector<std::string> expected = {"P16OxXmlOrientation", ""};
  for (unsigned int i = 0; i < 4; ++i) {
    expected.push_back("q" + std::to_string(i));
    expected.push_back(OxDOUBLE2STRING(q.value()[i]));
  }
  EXPECT_EQ(visitor.calls[0], expected);
}

// Three different vectors, so that a wrong order shows, with 0.1 and 1/3 to reveal digits lost in
// text.
OxXmlVectorVector sampleList() {
  OxXmlVectorVector list;
  list.pushBack(OxVector(1, 2, 3));
  list.pushBack(OxVector(0.1, -1e-300, 1.0 / 3));
  list.pushBack(OxVector(-4, 5.5, 0));
  return list;
}

TEST(OxXmlVectorVector, ContainerOperations) {
  OxXmlVectorVector list = sampleList();
  OxVector const a = list[0], b = list[1], c = list[2];
  // Rotating {a, b, c} by 1 moves the front to the back: {b, c, a}.
  EXPECT_TRUE(list.leftRotate(1));
  EXPECT_EQ(list.vectorContainer(), (std::vector<OxVector>{b, c, a}));
  EXPECT_TRUE(list.leftRotate(0));
  EXPECT_EQ(list.vectorContainer(), (std::vector<OxVector>{b, c, a}));
  // A rotation by the list's own size is refused, not wrapped round to 0.
  EXPECT_FALSE(list.leftRotate(3));

  list.resize(5);
  EXPECT_EQ(list.size(), 5u);
  // Entries added by growing are zero vectors; shrinking below keeps the front of the list.
  EXPECT_EQ(list[4], OxVector());
  list.resize(1);
  EXPECT_EQ(list.vectorContainer(), (std::vector<OxVector>{b}));
  OxVector fill(1, 1, 1);
  list.assign(2, fill);
  EXPECT_EQ(list, OxXmlVectorVector(2, fill));
  list.clear();
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(OxXmlVectorVector(3).vectorContainer(), std::vector<OxVector>(3));

  OxXmlVectorVector target(5);
  target.setSpecified(true);
  target = sampleList();
  EXPECT_EQ(target, sampleList());
  // Assignment replaces the elements but leaves the target's own flag as it was.
  EXPECT_TRUE(target.specified());
}

TEST(OxXmlVectorVector, XmlRoundTrips) {
  OxXmlVectorVector const list = sampleList();
  std::string text;
  ASSERT_TRUE(list.writeToBuffer(text, OxManip::OxXmlVectorVectorToken));
  EXPECT_NE(text.find("size=\"3\""), std::string::npos) << text;
  // Starts with five entries, so a read that appended or kept old entries would not equal the
  // three in the list.
  OxXmlVectorVector back(5);
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, list);
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(list.selfTest());
  }

  OxXmlVectorVector const empty;
  // text still holds the three-element document, so writeToBuffer must replace it, or "element"
  // would be found below. Reading the result must then empty back, which holds three entries.
  ASSERT_TRUE(empty.writeToBuffer(text, OxManip::OxXmlVectorVectorToken));
  EXPECT_NE(text.find("size=\"0\""), std::string::npos) << text;
  EXPECT_EQ(text.find("element"), std::string::npos) << text;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back.size(), 0u);
}

TEST(OxXmlVectorVector, ReadDoesNotTrustTheDocument) {
  struct Case {
    char const* name;
    char const* text;
    bool ok;
    std::vector<OxVector> expected;
    char const* message;
  };
  // The size attribute is checked against the elements found and must not be used to reserve
  // memory: 4000000000 vectors of three doubles would take about 96 GB. An element with a bad or
  // missing attribute is still appended, its missing component being 0, but one cut off in the
  // middle of its tag is not.
  Case const cases[] = {
      {"two into five",
       "<l size=\"2\"><element x=\"1\" y=\"2\" z=\"3\"/><element x=\"4\" y=\"5\" z=\"6\"/></l>",
       true,
       {OxVector(1, 2, 3), OxVector(4, 5, 6)},
       ""},
      {"size too large",
       "<l size=\"4000000000\"><element x=\"1\" y=\"2\" z=\"3\"/></l>",
       false,
       {OxVector(1, 2, 3)},
       "OxXmlVectorVector Error: size 4000000000 given, but 1 elements found.\n\tFile: buffer\n\tLine: 1\n"},
      {"negative size",
       "<l size=\"-3\"/>",
       false,
       {},
       "OxXmlVectorVector Error: negative size -3.\n\tFile: buffer\n\tLine: 1\n"},
      {"wrong child",
       "<l size=\"2\"><element x=\"1\" y=\"2\" z=\"3\"/><other a=\"9\"><x/></other></l>",
       false,
       {OxVector(1, 2, 3)},
       "OxXmlVectorVector Error: expected element but received other.\n\tFile: buffer\n\tLine: 1\n"},
      {"wrong attribute",
       "<l size=\"1\"><element x=\"1\" y=\"2\" w=\"3\"/></l>",
       false,
       {OxVector(1, 2, 0)},
       "OxXmlVectorVector Error: unexpected attribute w.\n\tFile: buffer\n\tLine: 1\n"
       "OxXmlVectorVector Error: element 0 needs x, y and z.\n\tFile: buffer\n\tLine: 1\n"},
      {"component missing",
       "<l size=\"1\"><element x=\"1\" z=\"3\"/></l>",
       false,
       {OxVector(1, 0, 3)},
       "OxXmlVectorVector Error: element 0 needs x, y and z.\n\tFile: buffer\n\tLine: 1\n"},
      {"attribute before the components",
       "<l size=\"1\"><element a=\"5\" x=\"1\" y=\"2\" z=\"3\"/></l>",
       false,
       {OxVector(1, 2, 3)},
       "OxXmlVectorVector Error: unexpected attribute a.\n\tFile: buffer\n\tLine: 1\n"},
      {"attribute named like a component",
       "<l size=\"1\"><element x=\"1\" xy=\"7\" y=\"2\" z=\"3\"/></l>",
       false,
       {OxVector(1, 2, 3)},
       "OxXmlVectorVector Error: unexpected attribute xy.\n\tFile: buffer\n\tLine: 1\n"},
      {"child named like the element",
       "<l size=\"1\"><elements x=\"1\" y=\"2\" z=\"3\"/></l>",
       false,
       {},
       "OxXmlVectorVector Error: expected element but received elements.\n\tFile: buffer\n\tLine: 1\n"},
      // Reported by the reader; the list adds no message of its own.
      {"truncated",
       "<l size=\"3\"><element x=\"1\" y=\"2\" z=\"3\"/><element x=\"4\"",
       false,
       {OxVector(1, 2, 3)},
       nullptr},
      {"attributes reordered",
       "<l size=\"1\"><element z=\"3\" x=\"1\" y=\"2\"></element></l>",
       true,
       {OxVector(1, 2, 3)},
       ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Five old entries of nines: a failing read must drop them as well, as the negative size shows
    // by leaving an empty list.
    OxXmlVectorVector list(5, OxVector(9, 9, 9));
    ReadResult const r = readFirstElement(list, c.text);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(list.vectorContainer(), c.expected);
    if (c.message != nullptr) {
      EXPECT_EQ(r.messages, c.message);
      // Holds after errors too: the list skips what is left of its element, such as the nested
      // child of "other", so that a caller could go on reading behind it.
      EXPECT_EQ(r.nextEvent, 0) << "the list's end tag is consumed";
    } else {
      // For a cut document the reader must have printed something, while the list adds nothing.
      EXPECT_EQ(r.messages.find("OxXmlVectorVector"), std::string::npos) << r.messages;
      EXPECT_FALSE(r.messages.empty());
    }
  }
}

TEST(OxXmlVectorVector, VisitorDescribesEveryComponent) {
  RecordingVisitor visitor;
  OxXmlVectorVector list;
  list.pushBack(OxVector(1, 2, 3));
  list.pushBack(OxVector(4, 5, 6));
  list.accept(&visitor);
  // One call for the list and three for each of the two vectors make 7. Component k of vector i is
  // call 1 + 3 * i + k, so call 5 is y of the second vector, with the value 5.
  ASSERT_EQ(visitor.calls.size(), 7u);
  EXPECT_EQ(visitor.calls[0], (std::vector<std::string>{"P17OxXmlVectorVector", " (2)"}));
  EXPECT_EQ(visitor.depths[0], 0u);
  EXPECT_EQ(visitor.calls[5], (std::vector<std::string>{"P17OxXmlVectorVector", "y", OxDOUBLE2STRING(5)}));
  EXPECT_EQ(visitor.depths[5], 1u);
  // Component calls still name the list as the current object, one level deeper than the call for
  // the list itself.
  EXPECT_EQ(visitor.objects[5], &list);
  EXPECT_EQ(visitor.tokenName(), "z");
  EXPECT_EQ(visitor.stackSize(), 0u);
}

// A file that cannot be opened gives an empty string, so the searches in the caller fail and print
// it.
std::string fileText(std::string const& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(OxXmlVectorVector, PlainFileWithSchemaRoundTrips) {
  std::string const base = std::string(OX_TEST_BINARY_DIR) + "/vectorList";
  OxXmlVectorVector const list = sampleList();
  // One call writes two files, the document and, next to it under the same base name, its schema.
  ASSERT_TRUE(list.writeToFilePlain(base + ".xml", OxManip::OxXmlVectorVectorToken));
  std::string const schema = fileText(base + ".mn.xsd");
  EXPECT_NE(schema.find("<complexType name=\"element.Type\">\n"
                        "    <attribute name=\"x\" type=\"double\"/>\n"
                        "    <attribute name=\"y\" type=\"double\"/>\n"
                        "    <attribute name=\"z\" type=\"double\"/>\n"),
            std::string::npos)
      << schema;
  // minOccurs of 0 keeps the schema valid for an empty list, which is written without any element.
  EXPECT_NE(schema.find(
                "<element name=\"element\" type=\"mn:element.Type\" minOccurs=\"0\" maxOccurs=\"unbounded\""),
            std::string::npos)
      << schema;
  EXPECT_NE(schema.find("<attribute name=\"size\""), std::string::npos) << schema;

  OxXmlVectorVector back;
  ASSERT_TRUE(back.readFromFile(base + ".xml"));
  EXPECT_EQ(back, list);
  std::remove((base + ".xml").c_str());
  std::remove((base + ".mn.xsd").c_str());
}

TEST(OxXmlVectorVector, DumpWritesAMatlabMatrix) {
  OxXmlVectorVector list;
  list.pushBack(OxVector(1, -2, 0.5));
  list.pushBack(OxVector(0, 0.125, 3));
  std::string const dir = OX_TEST_BINARY_DIR;
  std::string const path = dir + "/points.m";
  // The matrix takes its name from the file name, so points.m begins with "points=[...". Each
  // vector is a row with 17 significant digits, enough to recover a double exactly, and a blank
  // after every number.
  ASSERT_TRUE(OxXmlVector::dump(list, path.c_str()));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "points=[...\n"
            "1.0000000000000000e+00 -2.0000000000000000e+00 5.0000000000000000e-01 \n"
            "0.0000000000000000e+00 1.2500000000000000e-01 3.0000000000000000e+00 \n"
            "]\n");
  std::remove(path.c_str());

  struct NameCase {
    std::string path;
    std::string name;
  };
  std::filesystem::create_directories(dir + "/dotted.dir");
  // Just the last extension is cut, a.b.c giving a.b, and a dot in a folder's name must not count:
  // dotted.dir/c gives c.
  NameCase const names[] = {{dir + "/plain", "plain"}, {dir + "/a.b.c", "a.b"}, {dir + "/dotted.dir/c", "c"}};
  for (NameCase const& c : names) {
    ASSERT_TRUE(OxXmlVector::dump(list, c.path.c_str()));
    std::ifstream f(c.path);
    std::string first;
    std::getline(f, first);
    EXPECT_EQ(first, c.name + "=[...");
    std::remove(c.path.c_str());
  }
  // A missing folder is reported as false and not created.
  EXPECT_FALSE(OxXmlVector::dump(list, (dir + "/no/such/dir/x.m").c_str()));
}

TEST(OxXmlVectorVector, DumpKeepsItsDecimalPointUnderACommaDecimalLocale) {
  OxXmlVectorVector list;
  list.pushBack(OxVector(1, -2, 0.5));
  std::string const path = std::string(OX_TEST_BINARY_DIR) + "/commaPoints.m";
  OxCommaDecimalLocale const comma;
  // Without this check the test could pass with the comma locale not in force, and so prove
  // nothing.
  ASSERT_TRUE(comma.active());
  ASSERT_TRUE(OxXmlVector::dump(list, path.c_str()));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Under such a locale plain printf formatting would write 0.5 as 5,0000000000000000e-01, and
  // Matlab reads a comma as a separator between columns.
  EXPECT_EQ(text.str(),
            "commaPoints=[...\n"
            "1.0000000000000000e+00 -2.0000000000000000e+00 5.0000000000000000e-01 \n"
            "]\n");
  std::remove(path.c_str());
}

}  // namespace
