/*
 * Checks the XML form of the compound spatial value types, how a visitor walks one of them, and
 * how a vertex list parses its components. The round-trip cases write an object to a string, read
 * that string into a second object and compare the two. The sparse cases go through writeSparse,
 * which switches a static default of the writer and sets it back to true, so the other tests see
 * full output whatever order they run in.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/oxManipTokens.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlWriter.h"

namespace {

OxToken const theRoot = OxManip::OxManipNamespace + "sample";

/// Every compound value type: the XML form round-trips its sample exactly and
/// the object protocol (clone, newObject, equality, selfTest) holds.
template <class T>
class SpatialXmlTypes : public ::testing::Test {};

using Types = ::testing::Types<OxGeneralMotion, OxGeneralForce, OxSpatialMatrix, OxPlanarVector>;
TYPED_TEST_SUITE(SpatialXmlTypes, Types);

TYPED_TEST(SpatialXmlTypes, RoundTripAndObjectProtocol) {
  TypeParam const sample = TypeParam::testObject();
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, theRoot));
  TypeParam back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;
  {
    OxScratchFolder const scratch;  // the self test writes its document
    // The check is made inside the scratch folder's scope, because the folder object has to
    // outlive the document that the self test writes.
    EXPECT_TRUE(sample.selfTest());
  }

  // Empty and non-XML input fail and leave the object as it was.
  {
    // Holds back the messages of the two failing reads, so that expected errors do not clutter the
    // test log.
    Ox::PrintCapture quiet;
    EXPECT_FALSE(back.readFromBuffer(""));
    EXPECT_FALSE(back.readFromBuffer("no markup here"));
  }
  EXPECT_TRUE(back == sample);

  // clone and newObject hand back raw pointers that the caller owns, hence the unique_ptr around
  // each.
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  // A new object equals a default-constructed one, not the object it was asked from. The next
  // check therefore needs testObject to differ from the default value.
  EXPECT_TRUE(TypeParam().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(fresh.get()));
  EXPECT_FALSE(sample.equality(nullptr));
  // An object of an unrelated XML class: equality takes the base pointer, so it must reject a
  // foreign type as well as null.
  OxXmlVector const other;
  EXPECT_FALSE(sample.equality(&other));
}

/// Writes with the default-data flag cleared, so that zero members are skipped.
std::string writeSparse(OxXmlObject const& object) {
  // The flag is static and not tied to one writer, so it must be set before the write and restored
  // after it. It goes back to true, not to whatever value it had before.
  OxXmlWriter::setDefaultForWriteDefaultDataFlag(false);
  std::string text;
  object.writeToBuffer(text, theRoot);
  OxXmlWriter::setDefaultForWriteDefaultDataFlag(true);
  return text;
}

TEST(SpatialXml, PartsAreWrittenInTokenOrderAndZeroPartsSkipped) {
  std::string text;
  ASSERT_TRUE(OxGeneralMotion::testObject().writeToBuffer(text, theRoot));
  ASSERT_NE(text.find("angular"), std::string::npos) << text;
  EXPECT_LT(text.find("angular"), text.find("linear")) << text;
  EXPECT_NE(text.find("x=\"-3\" y=\"-2\" z=\"-1\""), std::string::npos) << text;

  std::string const sparse = writeSparse(OxGeneralForce(OxVector(1, 2, 3), OxVector()));
  EXPECT_NE(sparse.find("linear"), std::string::npos) << sparse;
  EXPECT_EQ(sparse.find("angular"), std::string::npos) << sparse;
  // Starts from a nonzero linear part that the read must replace. The angular part is cleared by
  // hand because the sparse text does not mention it, so the comparison does not depend on what a
  // read does with an absent part.
  OxGeneralForce back = OxGeneralForce::testObject();
  back.angular() = OxVector();
  ASSERT_TRUE(back.readFromBuffer(sparse));
  EXPECT_EQ(back, OxGeneralForce(OxVector(1, 2, 3), OxVector()));

  std::string const zero = writeSparse(OxSpatialMatrix());
  EXPECT_EQ(zero.find("row"), std::string::npos) << zero;
  // The nine numbers fill the matrix row by row, so 1, 2, 3 land in row1 while row0 stays zero and
  // is skipped.
  std::string const rows = writeSparse(OxSpatialMatrix(0, 0, 0, 1, 2, 3, 0, 0, 0));
  EXPECT_EQ(rows.find("row0"), std::string::npos) << rows;
  EXPECT_NE(rows.find("row1"), std::string::npos) << rows;
}

class LineVisitor : public OxXmlObjectVisitor {
public:
  bool processObject() override {
    // Copies the descriptions on each call, so that every visit keeps its own record after the
    // visitor has moved on.
    calls.push_back(std::vector<std::string>(descriptions.begin(), descriptions.end()));
    return true;
  }
  std::vector<std::vector<std::string> > calls;
};

TEST(SpatialXml, VisitorReachesThePartsOfACompound) {
  OxGeneralMotion motion = OxGeneralMotion::testObject();
  motion.xmlInit();
  LineVisitor visitor;
  motion.accept(&visitor);
  // One call for the compound itself, then one for each part in written order: angular, then
  // linear.
  ASSERT_EQ(visitor.calls.size(), 3u);
  // The name has the form of an Itanium ABI pointer type: P for pointer, then 17, the length of
  // the class name that follows.
  EXPECT_EQ(visitor.calls[0][0], "P17OxXmlCompoundType");
  EXPECT_EQ(visitor.calls[1], (std::vector<std::string>{"P11OxXmlVector", "angular", "x=-3 y=-2 z=-1"}));
  EXPECT_EQ(visitor.calls[2][1], "linear");
}

}  // namespace

TEST(SpatialXml, VertexListComponentsReadAsStrtodReadsThem) {
  // Plain decimals take a faster parser than the other forms: every form must
  // give strtod's double, bit for bit.
  char const* const fixed[] = {"+1.5",  "-0",      "0x1p3",  "inf",      "-nan",
                               "1e400", "-1e-400", ".25",    "abc",      "1.5abc",
                               " 2",    "",        ".",      "-.5",      "1e",
                               "00x1",  "-0x10",   "1e-320", "4.9e-324", "2.2250738585072011e-308",
                               "0",     "1.0e+5",  "-",      "\t-3.5"};
  std::mt19937 generator(5);
  std::uniform_real_distribution<double> value(-1e4, 1e4);
  std::uniform_int_distribution<int> pick(0, 3);
  std::vector<std::string> words;
  for (int i = 0; i < 900; ++i) {
    char buffer[40];
    // About a quarter of the numbers are short, such as 1.23e+03 for 1234; the rest carry twenty
    // significant digits.
    std::snprintf(buffer, sizeof buffer, pick(generator) == 0 ? "%.3g" : "%.20g", value(generator));
    // About a quarter of the words come from the table, chosen by position: word 25 takes entry 25
    // % 24 = 1, which is "-0".
    words.push_back(pick(generator) == 0 ? fixed[static_cast<std::size_t>(i) % std::size(fixed)] : buffer);
  }
  std::string text = "<list size=\"300\">";
  for (std::size_t i = 0; i < words.size(); i += 3)
    text += "<element x=\"" + words[i] + "\" y=\"" + words[i + 1] + "\" z=\"" + words[i + 2] + "\"/>";
  text += "</list>";
  OxXmlVectorVector list;
  ASSERT_TRUE(list.readFromBuffer(text));
  ASSERT_EQ(list.size(), 300u);
  for (std::size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(words[i]);
    // strtod also settles the odd forms: "1.5abc" gives 1.5, while "abc" and the empty word give
    // 0.
    double const expected = std::strtod(words[i].c_str(), nullptr);
    // Undoes the grouping by three: word 7 is component 1 of element 2.
    double const read = list.vectorContainer()[i / 3][static_cast<unsigned int>(i % 3)];
    // Compares bytes because == would take -0 for 0 and would never match a NaN with itself.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0);
  }
}
