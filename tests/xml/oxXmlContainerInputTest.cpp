// Truncated, empty and hostile documents for every container: each read
// returns without hanging or crashing and keeps what it could read.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestKinds.h"
#include "tests/xml/oxXmlContainerTestUtil.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlSetType.h"
#include "xml/oxXmlVectorType.h"

namespace {
// One kind of container under test. The pointer from make is owned by the caller, and document
// must be valid for that kind and hold at least one value, as the truncation test checks.
struct Container {
  const char* name;
  std::function<OxXmlObject*()> make;
  const char* document;
};

// The documents mix the accepted layouts. The first vector announces three values but carries
// four, three in a group and one in its own element; the second gives a size on one inner element
// and none on the other.
const Container Containers[] = {
    {"vector", [] { return new OxXmlVectorType<OxXmlBasicType<double> >(); },
     "<v size=\"3\"><group>1 2 3</group><element>4</element></v>"},
    {"vector of vectors", [] { return new OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<int> > >(); },
     "<v size=\"2\"><element size=\"1\"><group>1</group></element><element><group>2 3</group></element></v>"},
    {"map", [] { return new OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> >(); },
     "<m><element><key>a</key><value>1</value></element><element><key>b</key><value>2</value></element></m>"},
    {"pair", [] { return new OxXmlPairType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> >(); },
     "<p><first>a</first><second>2</second></p>"},
    {"set", [] { return new OxXmlSetType<OxXmlBasicType<unsigned int> >(); },
     "<s size=\"2\"><group>1 2</group></s>"},
    {"polymorphic vector", [] { return new OxTestShapeVector(); },
     "<s size=\"2\"><testBox><edge>1</edge></testBox><testSphere><edge>2</edge></testSphere></s>"},
    {"polymorphic holder", [] { return new OxTestShapeHolder(); },
     "<h><testBox><edge>1</edge></testBox></h>"},
};
}  // namespace

// Reads each proper prefix, from the single character "<" up to the document without its last
// character. The result of those reads is ignored, since the point is that they return. The full
// document must then read successfully and differ from a fresh object, which keeps a broken table
// entry from passing unnoticed.
TEST(OxXmlContainerInput, EveryTruncationOfAValidDocumentIsSurvived) {
  for (const Container& c : Containers) {
    SCOPED_TRACE(c.name);
    const std::string document = c.document;
    for (std::size_t length = 1; length < document.size(); ++length) {
      SCOPED_TRACE(length);
      Ox::PrintCapture capture;
      // A new object for each prefix, so nothing read from a shorter one can influence the next.
      std::unique_ptr<OxXmlObject> object(c.make());
      object->readFromBuffer(document.substr(0, length));
    }
    std::unique_ptr<OxXmlObject> whole(c.make());
    std::unique_ptr<OxXmlObject> empty(c.make());
    EXPECT_TRUE(whole->readFromBuffer(document));
    EXPECT_FALSE(whole->equality(empty.get()));
  }
}

// Runs every input against every kind. 99999999999999999999 exceeds 18446744073709551615, the
// largest unsigned 64-bit value, and -1 is no valid count. The other inputs are empty, not XML, or
// nested deeper than the kinds expect.
TEST(OxXmlContainerInput, EmptyAndHostileInputs) {
  const char* inputs[] = {"",
                          "not xml at all",
                          "<x size=\"99999999999999999999\"><group>1</group></x>",
                          "<x size=\"-1\"/>",
                          "<x><group><group><group>1</group></group></group></x>",
                          "<x><element><element><element/></element></element></x>"};
  for (const Container& c : Containers) {
    SCOPED_TRACE(c.name);
    for (const char* input : inputs) {
      SCOPED_TRACE(input);
      Ox::PrintCapture capture;
      std::unique_ptr<OxXmlObject> object(c.make());
      // The result is not asserted, because whether an input counts as readable may differ between
      // kinds.
      object->readFromBuffer(input);
    }
  }
}

TEST(OxXmlContainerInput, ASizeAttributeHoldsNoRoomBeyondTheElementsRead) {
  // Every inner element announces a hundred million values: a document of a
  // few kilobytes must not keep gigabytes of room, which an address-space
  // limit turns into a failed allocation.
  struct Case {
    const char* name;
    const char* inner;
    // Number of values each inner vector must end up with, whatever its size attribute says; the
    // capacity limit is derived from it too.
    std::size_t values;
  } const cases[] = {{"empty element", "<element size=\"100000000\"/>", 0},
                     {"empty content", "<element size=\"100000000\"></element>", 0},
                     {"fewer values", "<element size=\"100000000\"><group>1 2 3</group></element>", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string document = "<v>";
    // With 8-byte doubles, one reservation of 100000000 values takes 800 MB, so 64 of them would
    // take about 51 GB.
    for (int i = 0; i < 64; ++i) document += c.inner;
    document += "</v>";
    OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > nested;
    ASSERT_TRUE(nested.readFromBuffer(document));
    // Fatal on mismatch, so the loop below checks exactly the 64 inner vectors.
    ASSERT_EQ(nested.size(), 64u);
    for (unsigned int i = 0; i < nested.size(); ++i) {
      EXPECT_EQ(nested[i].size(), c.values);
      // The limit leaves room for a vector that doubles as it grows, plus a small fixed allowance:
      // 16 for no values, 22 for three.
      EXPECT_LE(nested[i].vectorContainer().capacity(), 2 * c.values + 16) << i;
    }
  }
  // The same rule for the polymorphic vector: a hundred million announced, one box present, and
  // room for at most 16 kept.
  OxTestShapeVector shapes;
  ASSERT_TRUE(shapes.readFromBuffer("<s size=\"100000000\"><testBox><edge>1</edge></testBox></s>"));
  EXPECT_EQ(shapes.size(), 1u);
  EXPECT_LE(shapes.vectorContainer().capacity(), 16u);
}
