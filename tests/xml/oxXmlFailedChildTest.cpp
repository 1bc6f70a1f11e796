// A child element that fails its own read fails the read of every container
// above it, while the children around it are still read.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestKinds.h"
#include "tests/xml/oxXmlContainerTestUtil.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlSetType.h"
#include "xml/oxXmlVectorType.h"

using OxXmlContainerTest::readRoot;

namespace {

OxToken const BeforeToken(OxXml::OxXmlNamespace + "before");
OxToken const ShapesToken(OxXml::OxXmlNamespace + "shapes");
OxToken const AfterToken(OxXml::OxXmlNamespace + "after");
OxToken const InnerToken(OxXml::OxXmlNamespace + "inner");

/// A compound whose middle member is a polymorphic vector.
class OxTestShapeOwner : public OxXmlCompoundType {
public:
  OxXmlBasicType<int> m_before;
  OxTestShapeVector m_shapes;
  OxXmlBasicType<int> m_after;

  // The vector is registered between two plain members, so a test can tell whether the reading
  // went on past a failure in it.
  void registerComponents() override {
    registerComponent(BeforeToken, &m_before);
    registerComponent(ShapesToken, &m_shapes);
    registerComponent(AfterToken, &m_after);
  }
  // Compares the type only, never the members. A test that cares about the contents has to look at
  // the members themselves.
  bool equality(OxXmlObject const* other) const override {
    return dynamic_cast<OxTestShapeOwner const*>(other);
  }
  OxXmlObject* clone() const override { return new OxTestShapeOwner(*this); }
  OxXmlObject* newObject() const override { return new OxTestShapeOwner; }
  bool selfTest() const override { return true; }
};

/// Holds an owner: the failure passes through two compounds.
class OxTestOuter : public OxXmlCompoundType {
public:
  OxTestShapeOwner m_inner;

  void registerComponents() override { registerComponent(InnerToken, &m_inner); }
  bool equality(OxXmlObject const* other) const override { return dynamic_cast<OxTestOuter const*>(other); }
  OxXmlObject* clone() const override { return new OxTestOuter(*this); }
  OxXmlObject* newObject() const override { return new OxTestOuter; }
  bool selfTest() const override { return true; }
};

/// A kind whose read refuses a negative edge.
inline constexpr char OxTestPositiveName[] = "testPositive";
class OxTestPositive : public OxTestKind<OxTestPositiveName> {
public:
  using OxTestKind<OxTestPositiveName>::OxTestKind;
  static OxXmlObject* creator() { return new OxTestPositive(); }
  // The base class reads the child first and the edge is judged afterwards, only if that read
  // succeeded. The refusal thus comes after the child has been read, and its siblings can still
  // follow. An edge of 0 is accepted, -1 is refused.
  bool read(OxXmlReader& reader) override {
    return OxTestKind<OxTestPositiveName>::read(reader) && edge() >= 0;
  }
  OxXmlObject* clone() const override { return new OxTestPositive(*this); }
  OxXmlObject* newObject() const override { return new OxTestPositive(); }
};

class OxTestStrictVector : public OxTestShapeVector {
public:
  // The base call keeps the kinds of the plain vector known, such as testBox and testSphere.
  // "cone" is registered by neither class, which makes it the unknown kind of these tests.
  void registerComponentCreators() override {
    OxTestShapeVector::registerComponentCreators();
    registerComponentCreator(OxTestPositive::classToken(), &OxTestPositive::creator);
  }
  OxXmlObject* clone() const override { return new OxTestStrictVector(*this); }
  OxXmlObject* newObject() const override { return new OxTestStrictVector(); }
};

class OxTestStrictHolder : public OxTestShapeHolder {
public:
  // Adds the same kind to the holder, so that a "testPositive" child fails by its own read and not
  // for want of a creator.
  void registerComponentCreators() override {
    OxTestShapeHolder::registerComponentCreators();
    registerComponentCreator(OxTestPositive::classToken(), &OxTestPositive::creator);
  }
  OxXmlObject* clone() const override { return new OxTestStrictHolder(*this); }
  OxXmlObject* newObject() const override { return new OxTestStrictHolder(); }
};

// Each name is followed by ";", so one string shows kinds, number and order: a box and then a
// sphere give "testBox;testSphere;", an empty vector gives "".
std::string kindsOf(OxTestShapeVector const& vector) {
  std::string kinds;
  for (OxTestShape const* shape : vector.vectorContainer()) kinds += shape->token().localName() + ";";
  return kinds;
}

char const* const UnknownKindMessage =
    "OxXmlFactory::newObjectFromToken() error:\n\t\"cone\" tag not registered in "
    "registerComponentCreators().\n"
    "Bad token: #cone on line 1\n";

}  // namespace

TEST(OxXmlFailedChild, AFailedMemberFailsItsCompoundAndTheMembersAroundItAreRead) {
  OxTestShapeOwner owner;
  Ox::PrintCapture capture;
  EXPECT_FALSE(
      readRoot(owner, "<o><before>1</before><shapes><cone/><testBox/></shapes><after>2</after></o>"));
  // The whole captured text is compared: the unknown kind is reported once, and the containers
  // above it return false without a message of their own.
  EXPECT_EQ(capture.text(), UnknownKindMessage);
  EXPECT_EQ(owner.m_before.value(), 1);
  // The box stands after the cone in the same vector, so the vector went on past the child it
  // could not make.
  EXPECT_EQ(kindsOf(owner.m_shapes), "testBox;");
  EXPECT_EQ(owner.m_after.value(), 2);

  // The next read starts clean.
  EXPECT_TRUE(readRoot(owner, "<o><shapes><testSphere/></shapes></o>"));

  OxTestOuter outer;
  // The cone is three levels down. The vector, the inner compound and the outer one each have to
  // pass the failure up, while the member after the vector is still read.
  EXPECT_FALSE(outer.readFromBuffer("<x><inner><shapes><cone/></shapes><after>3</after></inner></x>"));
  EXPECT_EQ(outer.m_inner.m_after.value(), 3);
  EXPECT_TRUE(outer.readFromBuffer("<x><inner><shapes><testBox/></shapes></inner></x>"));
}

TEST(OxXmlFailedChild, ValueContainersKeepTheFailedElementInItsPlaceAndReportFalse) {
  // An element "<element><x/></element>" holds no value for a basic element.
  struct Case {
    // "make" builds the empty container and "kept" looks into it after the read. "kept" casts
    // without a check, so both must name the same type.
    char const* name;
    std::function<OxXmlObject*()> make;
    char const* document;
    std::function<bool(OxXmlObject const&)> kept;
  };
  using Reals = OxXmlVectorType<OxXmlBasicType<double> >;
  using Numbers = OxXmlSetType<OxXmlBasicType<unsigned int> >;
  using ShapeMap = OxXmlMapType<OxXmlBasicType<int>, OxTestShapeVector>;
  using ShapePair = OxXmlPairType<OxXmlBasicType<int>, OxTestShapeVector>;
  // What is left differs by container. The vectors keep a place for the failed element, so two
  // elements give size 2, the first of the nested vectors being empty. The map keeps both keys
  // although the value of key 1 failed. The set is only asked for at least one element. The pair's
  // document puts the failing second member first, to show that the first is still read after it.
  Case const cases[] = {
      {"vector", [] { return new Reals; }, "<v><element>4</element><element><x/></element></v>",
       [](OxXmlObject const& o) { return static_cast<Reals const&>(o).size() == 2; }},
      {"vector of polymorphic vectors", [] { return new OxXmlVectorType<OxTestShapeVector>; },
       "<v><element><cone/></element><element><testBox/></element></v>",
       [](OxXmlObject const& o) {
         auto const& v = static_cast<OxXmlVectorType<OxTestShapeVector> const&>(o);
         return v.size() == 2 && v[0].size() == 0 && kindsOf(v[1]) == "testBox;";
       }},
      {"set", [] { return new Numbers; }, "<s><element>4</element><element><x/></element></s>",
       [](OxXmlObject const& o) { return static_cast<Numbers const&>(o).size() >= 1; }},
      {"map value", [] { return new ShapeMap; },
       "<m><element><key>1</key><value><cone/></value></element>"
       "<element><key>2</key><value><testBox/></value></element></m>",
       [](OxXmlObject const& o) { return static_cast<ShapeMap const&>(o).size() == 2; }},
      {"pair", [] { return new ShapePair; }, "<p><second><cone/></second><first>5</first></p>",
       [](OxXmlObject const& o) { return static_cast<ShapePair const&>(o).first().value() == 5; }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<OxXmlObject> object(c.make());
    // A new capture for each case, so a message from one cannot satisfy the check of the next.
    // That something is reported is required, but not its wording.
    Ox::PrintCapture capture;
    EXPECT_FALSE(object->readFromBuffer(c.document));
    EXPECT_FALSE(capture.text().empty());
    EXPECT_TRUE(c.kept(*object));
  }
}

// Unlike the value containers above, these vectors keep no place for a failed child. The sphere
// comes after it in both documents, so the expected kinds also show that reading went on.
TEST(OxXmlFailedChild, PolymorphicVectorsLeaveOutUnknownAndRefusedChildren) {
  struct Case {
    char const* name;
    char const* document;
    char const* kinds;
  };
  Case const cases[] = {
      {"unknown kind", "<s><testBox/><cone/><testSphere/></s>", "testBox;testSphere;"},
      {"refused child", "<s><testBox/><testPositive><edge>-1</edge></testPositive><testSphere/></s>",
       "testBox;testSphere;"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestStrictVector vector;
    Ox::PrintCapture capture;
    EXPECT_FALSE(readRoot(vector, c.document));
    EXPECT_EQ(kindsOf(vector), c.kinds);
  }
  // The counterpart of the refused child: with an edge of 1 the same kind is kept, so it was the
  // edge of -1 that cost it its place and not a missing registration.
  OxTestStrictVector vector;
  EXPECT_TRUE(readRoot(vector, "<s><testPositive><edge>1</edge></testPositive></s>"));
  EXPECT_EQ(kindsOf(vector), "testPositive;");
}

TEST(OxXmlFailedChild, TheHolderKeepsWhatItHeldWhenAChildIsUnknownOrRefused) {
  char const* const documents[] = {"<h><cone/></h>", "<h><testPositive><edge>-1</edge></testPositive></h>"};
  for (char const* document : documents) {
    SCOPED_TRACE(document);
    OxTestStrictHolder holder;
    // The holder must not start empty, or a kept element could not be told from one never set. The
    // edge of 3 identifies this sphere in the checks below.
    holder.setElement(OxTestSphere(3));
    Ox::PrintCapture capture;
    EXPECT_FALSE(readRoot(holder, document));
    // Stops the test on a null element, which the next lines would dereference.
    ASSERT_NE(holder.element(), nullptr);
    EXPECT_EQ(holder.element()->token().localName(), "testSphere");
    EXPECT_EQ(static_cast<OxTestSphere const*>(holder.element())->edge(), 3);
  }
}
