/*
 * Checks how containers of mixed shapes are written to XML, read back, edited and compared, and
 * how each container gets its table from tag to creator function. Most reading tests take text
 * from memberText() or a literal, pass it to readRoot() and compare the kinds and edges found.
 * Expected messages are caught by a PrintCapture, which has to be alive while the call runs. The
 * table tests call xmlInit() before they look up or add creators. Helper vectors that register by
 * state, or count their registrations, show whether one container's table leaks into another of
 * its class.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestKinds.h"
#include "tests/xml/oxXmlContainerTestUtil.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlRegistersAlike.h"

using OxXmlContainerTest::memberText;
using OxXmlContainerTest::readRoot;

namespace {
// The two creators differ in the edge they set, so the edge of a made box tells which one ran: 1
// for this one, 2 for the other. The caller owns the object.
OxXmlObject* createBox() { return new OxTestBox(1); }

OxXmlObject* createOtherBox() { return new OxTestBox(2); }

// Gives the kinds in order, each closed by a semicolon, such as "testBox;testSphere;". An empty
// slot shows as "null" instead of being followed.
std::string kindsOf(const OxTestShapeVector& vector) {
  std::string kinds;
  for (const OxTestShape* shape : vector.vectorContainer())
    kinds += (shape ? shape->token().localName() : std::string("null")) + ";";
  return kinds;
}

/// Registers spheres only when built to: the containers of one class then
/// register different creators. Each Tag is a class of its own, so that each
/// test meets the class first.
template <int Tag>
class OxTestChoosyVector : public OxXmlVariableVectorType<OxTestShape> {
public:
  explicit OxTestChoosyVector(bool spheres = true) : m_spheres(spheres) {}

  OxToken token() const override { return OxToken(OxXml::OxXmlNamespace + "testChoosyVector"); }
  // What gets registered depends on the object's state and not on its class alone, so a table
  // taken over from another container of the class could be wrong for this one.
  void registerComponentCreators() override {
    registerComponentCreator(OxTestBox::classToken(), &OxTestBox::creator);
    if (m_spheres) registerComponentCreator(OxTestSphere::classToken(), &OxTestSphere::creator);
  }
  OxXmlObject* clone() const override { return new OxTestChoosyVector(*this); }
  // Passes the flag on, so that a new object registers the same kinds as the one it came from.
  OxXmlObject* newObject() const override { return new OxTestChoosyVector(m_spheres); }
  bool selfTest() const override { return true; }
  // True for the same object only. The tests below compare with operator==, which finds two
  // distinct containers equal and so does not rest on this.
  bool equality(const OxXmlObject* other) const override { return other == this; }

private:
  bool m_spheres;
};

/// Registers boxes and spheres in every container and says so; counts its
/// registrations.
class OxTestAlikeVector : public OxXmlVariableVectorType<OxTestShape> {
public:
  OxToken token() const override { return OxToken(OxXml::OxXmlNamespace + "testAlikeVector"); }
  void registerComponentCreators() override {
    // Names this class and not the type of the object at hand. When a derived container runs this
    // method the two differ, which is how its registration can be told from that of a plain
    // OxTestAlikeVector.
    OxXml::registersCreatorsAlike(*this, typeid(OxTestAlikeVector));
    // One counter for this class and all derived from it; it is never reset, so a test has to
    // compare it with an earlier reading.
    ++registrations;
    registerComponentCreator(OxTestBox::classToken(), &OxTestBox::creator);
    registerComponentCreator(OxTestSphere::classToken(), &OxTestSphere::creator);
  }
  OxXmlObject* clone() const override { return new OxTestAlikeVector(*this); }
  OxXmlObject* newObject() const override { return new OxTestAlikeVector(); }
  bool selfTest() const override { return true; }
  bool equality(const OxXmlObject* other) const override { return other == this; }

  static int registrations;
};
int OxTestAlikeVector::registrations = 0;

/// Derived from a class that registers alike, but adds cones only when built
/// to: its containers must not share one table.
class OxTestConesToo : public OxTestAlikeVector {
public:
  explicit OxTestConesToo(bool cones) : m_cones(cones) {}
  void registerComponentCreators() override {
    // The base call brings in boxes and spheres and also counts this registration. The cone uses
    // createOtherBox, so a table with the right names but a wrong creator still differs.
    OxTestAlikeVector::registerComponentCreators();
    if (m_cones) registerComponentCreator(OxToken(OxXml::OxXmlNamespace + "cone"), &createOtherBox);
  }
  OxXmlObject* clone() const override { return new OxTestConesToo(*this); }
  OxXmlObject* newObject() const override { return new OxTestConesToo(m_cones); }

  bool cones() const { return m_cones; }

private:
  bool m_cones;
};

/// Equal tokens, namespaces included, and the same creators, in order.
bool sameTable(const OxXmlFactory::CreatorMap& a, const OxXmlFactory::CreatorMap& b) {
  // The loop below tests only the first iterator against its end; equal sizes keep the second one
  // in range.
  if (a.size() != b.size()) return false;
  // Full names are compared because the map itself holds one entry per local name, so tokens that
  // differ in namespace alone would otherwise pass as equal.
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first.namespaceAndToken() != j->first.namespaceAndToken() || i->second != j->second) return false;
  return true;
}

// Names come in map order and not in order of registration: a cone added last is still listed
// before testBox.
std::string creatorNames(const OxXmlBaseVariableCompoundType& container) {
  std::string names;
  for (const auto& entry : container.creatorMap()) names += entry.first.localName() + ";";
  return names;
}

// Serves both as the expected output and as input, so writing and reading are held to the same
// text.
const char* const BoxAndSphere =
    "<shapes size=\"2\">\n"
    " <testBox>\n  <edge>1.5</edge>\n </testBox>\n"
    " <testSphere>\n  <edge>2</edge>\n </testSphere>\n"
    "</shapes>\n";
}  // namespace

TEST(OxXmlFactory, TableByLocalName) {
  OxXmlFactory factory;
  factory.registerComponentCreator(OxToken("u1#box"), &createBox);
  // Same local name as above, so this replaces both the key and the creator: one entry is left,
  // its namespace is u2, and the made box has edge 2.
  factory.registerComponentCreator(OxToken("u2#box"), &createOtherBox);
  ASSERT_EQ(factory.creatorMap().size(), 1u);
  EXPECT_EQ(factory.creatorMap().begin()->first.xmlNamespace(), "u2");
  // The token has no namespace and is still found, since the lookup goes by local name.
  OxXmlObject* made = factory.newObjectFromToken(OxToken("box"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<OxTestBox*>(made)->edge(), 2);
  delete made;

  Ox::PrintCapture capture;
  EXPECT_EQ(factory.newObjectFromToken(OxToken("cone")), nullptr);
  EXPECT_EQ(capture.text(),
            "OxXmlFactory::newObjectFromToken() error:\n\t\"cone\" tag not registered in "
            "registerComponentCreators().\n");

  // Copy construction leaves the table empty, whereas assignment below takes it over.
  const OxXmlFactory copy(factory);
  EXPECT_TRUE(copy.creatorMap().empty());
  OxXmlFactory assigned;
  assigned = factory;
  EXPECT_TRUE(assigned == factory);
  // The token stays the same and only the creator function changes, which is enough to make the
  // factories unequal.
  assigned.registerComponentCreator(OxToken("u2#box"), &createBox);
  EXPECT_FALSE(assigned == factory);
}

TEST(OxXmlVariableVectorType, WritesEachElementUnderItsKindAndReadsItBack) {
  OxTestShapeVector vector;
  vector.pushBack(OxTestBox(1.5));
  vector.pushBack(OxTestSphere(2));
  EXPECT_EQ(memberText(vector, "shapes"), BoxAndSphere);

  OxTestShapeVector back;
  // Old content that the read must drop; if it were kept, the kinds would start with an extra
  // testSphere.
  back.pushBack(OxTestSphere(9));
  EXPECT_TRUE(readRoot(back, BoxAndSphere));
  EXPECT_EQ(kindsOf(back), "testBox;testSphere;");
  EXPECT_TRUE(back == vector);
  EXPECT_TRUE(back.equality(&vector));
}

TEST(OxXmlVariableVectorType, TheChildrenAloneMakeTheContents) {
  // The size is too large, huge or absent, and two elements come out each time. Code that reserved
  // room by the attribute would ask for four billion slots in the second case.
  const char* bodies[] = {"<shapes size=\"7\"><testBox/><testSphere/></shapes>",
                          "<shapes size=\"4000000000\"><testBox/><testSphere/></shapes>",
                          "<shapes><testBox/><testSphere/></shapes>"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    OxTestShapeVector vector;
    EXPECT_TRUE(readRoot(vector, body));
    EXPECT_EQ(kindsOf(vector), "testBox;testSphere;");
  }
}

TEST(OxXmlVariableVectorType, AnUnregisteredKindIsReportedAndSkipped) {
  Ox::PrintCapture capture;
  OxTestShapeVector vector;
  // The result is false, yet the sphere after the unknown element is still read. The box nested
  // inside the cone is skipped with it and does not show up as an element of the vector.
  EXPECT_FALSE(readRoot(
      vector, "<shapes>\n<testBox/>\n<cone><edge>1</edge><testBox/></cone>\n<testSphere/>\n</shapes>"));
  EXPECT_EQ(kindsOf(vector), "testBox;testSphere;");
  EXPECT_EQ(capture.text(),
            "OxXmlFactory::newObjectFromToken() error:\n\t\"cone\" tag not registered in "
            "registerComponentCreators().\n"
            "Bad token: #cone on line 3\n");
}

TEST(OxXmlVariableVectorType, RandomChildrenAreReadOrReportedUnderTheirOwnNames) {
  // Kinds, prefixed kinds and strangers (short, prefixed and long names),
  // empty or with content, some holding subtrees deeper than the reader's
  // first stack of elements: the elements move while the children are read.
  struct Child {
    // Name as written in the text, with its prefix if it has one.
    const char* name;
    const char* kind;  // null for a stranger
  } const children[] = {{"testBox", "testBox"},   {"testSphere", "testSphere"},
                        {"p:testBox", "testBox"}, {"cone", nullptr},
                        {"q:cone", nullptr},      {"anUnregisteredShapeOfALongName", nullptr}};
  // A fixed seed makes every run build the same 200 documents, so a failure can be repeated.
  std::mt19937 random(53);
  // Gives 0 to n - 1; n must not be zero.
  auto pick = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
  for (int round = 0; round < 200; ++round) {
    std::string text = "<shapes>\n";
    std::string kinds;
    std::string edges;
    std::string messages;
    int const count = static_cast<int>(pick(8));
    for (int i = 0; i < count; ++i) {
      Child const& child = children[pick(6)];
      std::string const line = std::to_string(i + 2);
      // Without a colon find() gives npos, and npos + 1 wraps to 0, so the whole name stays. For
      // "p:testBox" the cut is at 2 and leaves "testBox".
      std::string const local = std::string(child.name).substr(std::string(child.name).find(':') + 1);
      // About one child in three gets a nest of 4 to 17 elements, the others none.
      unsigned const depth = pick(3) == 0 ? 4 + pick(14) : 0;
      std::string deep;
      for (unsigned d = 0; d < depth; ++d) deep += "<deep>";
      for (unsigned d = 0; d < depth; ++d) deep += "</deep>";
      unsigned const edge = pick(100);
      if (pick(4) == 0)
        text += std::string("<") + child.name + "/>\n";
      else
        text += std::string("<") + child.name + "><edge>" + std::to_string(edge) + "</edge>" + deep + "</" +
                child.name + ">\n";
      if (child.kind) {
        // Looks at what was just appended: the short form ends in a slash, a bracket and a line
        // break, while a closing tag has the last letter of the name in place of the slash.
        bool const empty = text.compare(text.size() - 3, 3, "/>\n") == 0;
        kinds += std::string(child.kind) + ";";
        // A child without content keeps the edge of a default shape, 0.
        edges += (empty ? std::string("0") : std::to_string(edge)) + ";";
        // A nest yields one message, for its outermost element, since the rest is skipped along
        // with it. A stranger's nest yields none, because the stranger is skipped as a whole.
        if (!empty && depth > 0) messages += "Bad token: deep on line " + line + "\n";
      } else {
        // A stranger gives two messages in this order, first from the factory and then from the
        // reader, both with the name stripped of its prefix.
        messages += "OxXmlFactory::newObjectFromToken() error:\n\t\"" + local +
                    "\" tag not registered in registerComponentCreators().\n"
                    "Bad token: #" +
                    local + " on line " + line + "\n";
      }
    }
    text += "</shapes>\n";
    SCOPED_TRACE(text);
    Ox::PrintCapture capture;
    OxTestShapeVector vector;
    // The # occurs only in messages about strangers. An unknown element inside a known shape is
    // reported too, but the read still returns true.
    bool const refused = messages.find("#") != std::string::npos;
    EXPECT_EQ(readRoot(vector, text), !refused);
    EXPECT_EQ(kindsOf(vector), kinds);
    std::string readEdges;
    for (const OxTestShape* shape : vector.vectorContainer()) {
      const auto* box = dynamic_cast<const OxTestBox*>(shape);
      const auto* sphere = dynamic_cast<const OxTestSphere*>(shape);
      // Edges are whole numbers below 100, so the cast loses nothing; -1 would mark a shape of
      // neither kind.
      readEdges += std::to_string(static_cast<int>(box ? box->edge() : sphere ? sphere->edge() : -1)) + ";";
    }
    EXPECT_EQ(readEdges, edges);
    // Compares the whole output, so a missing, extra or misplaced message fails as well.
    EXPECT_EQ(capture.text(), messages);
  }
}

TEST(OxXmlVariableVectorType, EmptySlots) {
  OxTestShapeVector slots(3);
  EXPECT_EQ(slots.size(), 3u);
  // Empty slots never compare equal, so a vector that has them is not even equal to itself.
  EXPECT_FALSE(slots == slots);
  const std::string text = memberText(slots, "shapes");
  // The attribute counts the three slots, but an empty slot writes no child. Since reading goes by
  // the children, the vector comes back with size 0.
  EXPECT_EQ(text, "<shapes size=\"3\"/>\n");
  OxTestShapeVector back;
  EXPECT_TRUE(readRoot(back, text));
  EXPECT_EQ(back.size(), 0u);
}

TEST(OxXmlVariableVectorType, BadIndicesAreRefusedWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<bool(OxTestShapeVector&)> edit;
    const char* message;
  };
  // Each case runs on three boxes, so 3 is the first bad index. A run must hold at least one
  // element here: erase(2, 2) is refused, while OxXmlVectorType accepts it.
  const Case cases[] = {
      {"exchange", [](OxTestShapeVector& v) { return v.exchange(3, OxTestBox()); },
       "OxXmlVariableVectorType<ElementType>::exchange: bad index, 3.\n"},
      {"erase", [](OxTestShapeVector& v) { return v.erase(3); },
       "OxXmlVariableVectorType<ElementType>::erase: bad index, 3.\n"},
      {"erase run past the end", [](OxTestShapeVector& v) { return v.erase(0, 3); },
       "OxXmlVariableVectorType<ElementType>::erase: bad first/last indices: 0/3.\n"},
      {"empty run", [](OxTestShapeVector& v) { return v.erase(2, 2); },
       "OxXmlVariableVectorType<ElementType>::erase: bad first/last indices: 2/2.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestShapeVector vector;
    for (double edge : {0.0, 1.0, 2.0}) vector.pushBack(OxTestBox(edge));
    // Taken before the edit, to show that a refused call leaves the contents as they were.
    const OxTestShapeVector before(vector);
    Ox::PrintCapture capture;
    EXPECT_FALSE(c.edit(vector));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_TRUE(vector == before);
  }
}

TEST(OxXmlVariableVectorType, EditingStoresCopies) {
  OxTestShapeVector vector;
  OxTestBox box(1);
  vector.pushBack(box);
  // Changing the original after it was stored must not reach the stored copy; the same is checked
  // for exchange() below.
  box.setEdge(5);
  EXPECT_EQ(static_cast<const OxTestBox&>(vector[0]).edge(), 1);
  vector.pushBack(OxTestSphere(2));
  EXPECT_TRUE(vector.exchange(1, box));
  box.setEdge(6);
  EXPECT_EQ(static_cast<const OxTestBox&>(vector[1]).edge(), 5);

  for (double edge : {7.0, 8.0, 9.0}) vector.pushBack(OxTestBox(edge));
  // The end of the run is not included. The edges are 1, 5, 7, 8, 9; the call removes 5 and 7 and
  // leaves 1, 8, 9.
  EXPECT_TRUE(vector.erase(1, 3));
  ASSERT_EQ(vector.size(), 3u);
  EXPECT_EQ(static_cast<const OxTestBox&>(vector[1]).edge(), 8);
  // A larger size changes nothing: this resize() shrinks but does not add empty slots.
  vector.resize(5);
  EXPECT_EQ(vector.size(), 3u);
  vector.resize(0);
  EXPECT_EQ(vector.size(), 0u);
  vector.assign(2, box);
  EXPECT_EQ(kindsOf(vector), "testBox;testBox;");
}

// The element handed to an edit may be one the vector holds: it is copied
// before anything it lives in goes.
TEST(OxXmlVariableVectorType, AnElementOfTheVectorItselfCanBeStoredAgain) {
  OxTestShapeVector vector;
  vector.pushBack(OxTestBox(3));
  vector.pushBack(OxTestSphere(4));
  vector.pushBack(vector[0]);
  // The argument is the very element being replaced, so it has to be copied before the old one is
  // deleted.
  EXPECT_TRUE(vector.exchange(1, vector[1]));
  // The source, the box of edge 3 at index 2, lies in the contents that assign() throws away. Both
  // new elements must still be copies of it.
  vector.assign(2, vector[2]);
  EXPECT_EQ(kindsOf(vector), "testBox;testBox;");
  EXPECT_EQ(static_cast<const OxTestBox&>(vector[1]).edge(), 3);
}

TEST(OxXmlVariableVectorType, IndexingNeverReachesAMissingElement) {
  OxTestShapeVector vector;
  vector.pushBack(OxTestBox(4));
  {
    Ox::PrintCapture capture;
    // A bad index on a vector with elements prints two lines and falls back to element 0, here the
    // box of edge 4.
    EXPECT_EQ(static_cast<const OxTestBox&>(vector[7]).edge(), 4);
    EXPECT_EQ(capture.text(),
              "OxXmlVariableVectorType<ElementType>::operator[]: bad index\n"
              "Will attempt to return the first vector element.\n");
  }
  Ox::PrintCapture capture;
  OxTestShapeVector empty;
  // With no first element to fall back on, indexing still yields a usable object, a testBox.
  EXPECT_EQ(empty[0].token().localName(), "testBox");
  OxTestShapeVector slots(2);
  const OxTestShapeVector& constSlots = slots;
  EXPECT_EQ(constSlots[1].token().localName(), "testBox");
  // The box returned for the empty slot was not stored in it: the slot is still null.
  EXPECT_EQ(slots.vectorContainer()[0], nullptr);
  EXPECT_EQ(capture.count(), 4);
}

TEST(OxXmlVariableVectorType, IncrementalWriting) {
  std::ostringstream stream;
  // Starts as null; writeHeaderToStream() sets it and writeFooterToStream() sets it back to null.
  // The calls must come in the order header, body, appended elements, footer.
  OxXmlWriter* writer = nullptr;
  OxTestShapeVector vector;
  vector.pushBack(OxTestBox(1.5));
  ASSERT_TRUE(vector.writeHeaderToStream(stream, writer, "incremental", vector.token()));
  EXPECT_TRUE(vector.writeBodyToStream(writer));
  // Adds an element after the body without another header; the document then reads back with both.
  EXPECT_TRUE(vector.appendElementToStream(writer, OxTestSphere(2)));
  EXPECT_TRUE(vector.writeFooterToStream(writer));
  EXPECT_EQ(writer, nullptr);
  OxTestShapeVector back;
  EXPECT_TRUE(back.readFromBuffer(stream.str()));
  EXPECT_EQ(kindsOf(back), "testBox;testSphere;");
  // A null writer is refused with false, and so is a second footer, as the first one has cleared
  // the writer.
  EXPECT_FALSE(vector.writeBodyToStream(nullptr));
  EXPECT_FALSE(vector.writeFooterToStream(writer));
}

TEST(OxXmlBaseVariableCompoundType, LibraryListIsWrittenBeforeTheElementsOnlyWhenNotEmpty) {
  OxTestShapeVector vector;
  vector.pushBack(OxTestBox(1));
  // An empty list leaves no trace in the text.
  EXPECT_EQ(memberText(vector, "shapes").find("addLibraries"), std::string::npos);
  OxXmlBaseVariableCompoundType::LibraryList names;
  names.pushBack(OxXmlBasicType<std::string>("oxNoSuchLibrary"));
  vector.setAddLibraries(names);
  // The outer size counts the shapes only, so it stays 1 although the list is a child too; the
  // list has a size of its own.
  EXPECT_EQ(memberText(vector, "shapes"),
            "<shapes size=\"1\">\n"
            " <addLibraries size=\"1\">\n  <element>oxNoSuchLibrary</element>\n"
            " </addLibraries>\n"
            " <testBox>\n  <edge>1</edge>\n </testBox>\n"
            "</shapes>\n");
}

TEST(OxXmlBaseVariableCompoundType, CopiesAndComparison) {
  OxTestShapeVector a;
  a.xmlInit();
  // The copy takes neither the table nor the initialised state, and still compares equal to the
  // original.
  const OxTestShapeVector copy(a);
  EXPECT_TRUE(copy.creatorMap().empty());
  EXPECT_FALSE(copy.xmlInitialized());
  EXPECT_TRUE(copy.specified());
  EXPECT_TRUE(copy == a);
  OxTestShapeVector other;
  OxXmlBaseVariableCompoundType::LibraryList names;
  names.pushBack(OxXmlBasicType<std::string>("x"));
  other.setAddLibraries(names);
  // Here the difference lies in the library list alone, as both vectors are empty.
  EXPECT_FALSE(other == a);
  // The caller owns the object made, hence the unique_ptr.
  std::unique_ptr<OxXmlObject> made(a.newObjectFromToken(OxTestSphere::classToken()));
  EXPECT_NE(dynamic_cast<OxTestSphere*>(made.get()), nullptr);
}

TEST(OxXmlBaseVariableCompoundType, EachContainerOfAClassHasTheCreatorsItRegistered) {
  // The first container of a class sets what later ones are checked against.
  {
    // The first container registers both kinds, and the next one fewer. A table shared by class
    // would give the second one spheres it never asked for.
    OxTestChoosyVector<1> both(true), boxes(false), bothAgain(true);
    both.xmlInit();
    boxes.xmlInit();
    bothAgain.xmlInit();
    EXPECT_EQ(creatorNames(both), "testBox;testSphere;");
    EXPECT_EQ(creatorNames(boxes), "testBox;");
    EXPECT_EQ(creatorNames(bothAgain), "testBox;testSphere;");
    EXPECT_TRUE(both == bothAgain);
    EXPECT_FALSE(both == boxes);
  }
  // The reverse order, on a class not met before thanks to the other Tag: the first container
  // registers fewer kinds than the second, which must still get its spheres.
  OxTestChoosyVector<2> boxes(false), both(true), boxesAgain(false);
  boxes.xmlInit();
  both.xmlInit();
  boxesAgain.xmlInit();
  EXPECT_EQ(creatorNames(boxes), "testBox;");
  EXPECT_EQ(creatorNames(both), "testBox;testSphere;");
  EXPECT_EQ(creatorNames(boxesAgain), "testBox;");
  std::unique_ptr<OxXmlObject> made(both.newObjectFromToken(OxTestSphere::classToken()));
  EXPECT_NE(dynamic_cast<OxTestSphere*>(made.get()), nullptr);
  // Catches the message that the refused lookup prints.
  Ox::PrintCapture capture;
  EXPECT_EQ(boxes.newObjectFromToken(OxTestSphere::classToken()), nullptr);
}

TEST(OxXmlBaseVariableCompoundType, ACreatorAddedToOneContainerStaysWithIt) {
  OxTestShapeVector first, second;
  first.xmlInit();
  second.xmlInit();
  EXPECT_TRUE(first == second);
  // The cone goes in after first has its table. One container was initialised before this and one
  // is initialised after it, so a change to anything shared would show up in either.
  first.registerComponentCreator(OxToken(OxXml::OxXmlNamespace + "cone"), &createBox);
  OxTestShapeVector third;
  third.xmlInit();
  EXPECT_EQ(creatorNames(first), "cone;testBox;testSphere;");
  EXPECT_EQ(creatorNames(second), "testBox;testSphere;");
  EXPECT_EQ(creatorNames(third), "testBox;testSphere;");
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(second == third);
}

TEST(OxXmlBaseVariableCompoundType, AClassThatRegistersAlikeRegistersOnceAndEveryContainerHasItsOwnCreators) {
  // Random containers of an alike class and of a derived class that registers
  // by state, made, copied, initialised and given extra creators in random
  // order; each must hold what its own registration gives.
  struct Held {
    // Held by pointer to the base class, as it may be either class; the two flags record what its
    // table should contain.
    std::unique_ptr<OxTestAlikeVector> container;
    bool cones;
    bool extra;
  };
  const OxToken extraToken(OxXml::OxXmlNamespace + "extraKind");
  // Fixed seed, so the order of the 400 steps is the same on every run.
  std::mt19937 random(20261230);
  std::vector<Held> held;
  const int registrationsBefore = OxTestAlikeVector::registrations;
  for (int step = 0; step < 400; ++step) {
    const unsigned action = random() % 4;
    if (held.empty() || action == 0) {
      // 0 is the alike class, 1 the derived one with cones, 2 the derived one without.
      const unsigned kind = random() % 3;
      Held h{kind == 0 ? std::make_unique<OxTestAlikeVector>() : std::make_unique<OxTestConesToo>(kind == 1),
             kind == 1, false};
      held.push_back(std::move(h));
      continue;
    }
    Held& some = held[random() % held.size()];
    if (action == 1) {
      // clone() returns the general type; release() hands the object over to a pointer of the
      // container type. The cast holds because both classes derive from OxTestAlikeVector.
      std::unique_ptr<OxXmlObject> copy(some.container->clone());
      // The copy is marked as having no extra creator, since it starts with an empty table and
      // registers anew. The entry is built from some before push_back() can move the elements and
      // leave that reference dangling.
      held.push_back(Held{std::unique_ptr<OxTestAlikeVector>(static_cast<OxTestAlikeVector*>(copy.release())),
                          some.cones, false});
    } else if (action == 2) {
      if (!some.container->xmlInitialized()) some.container->xmlInit();
    } else if (some.container->xmlInitialized() && !some.extra) {
      some.container->registerComponentCreator(extraToken, &createBox);
      some.extra = true;
    }
  }
  int checked = 0;
  for (Held& h : held) {
    // Containers that the random steps did not initialise get their table now, so that each one
    // can be checked.
    if (!h.container->xmlInitialized()) h.container->xmlInit();
    // A bare factory filled by direct calls takes no part in any sharing, so it shows what the
    // container's own registration should give.
    OxXmlFactory oracle;
    oracle.registerComponentCreator(OxTestBox::classToken(), &OxTestBox::creator);
    oracle.registerComponentCreator(OxTestSphere::classToken(), &OxTestSphere::creator);
    if (h.cones) oracle.registerComponentCreator(OxToken(OxXml::OxXmlNamespace + "cone"), &createOtherBox);
    if (h.extra) oracle.registerComponentCreator(extraToken, &createBox);
    EXPECT_TRUE(sameTable(h.container->creatorMap(), oracle.creatorMap())) << creatorNames(*h.container);
    ++checked;
  }
  // Guards against a run that checks next to nothing. About half of the 400 steps add a container,
  // so some 200 are expected.
  EXPECT_GT(checked, 100);
  int derived = 0;
  for (const Held& h : held) {
    const OxTestAlikeVector& container = *h.container;
    // typeid on the reference gives the class of the object itself; a match adds 1.
    derived += typeid(container) == typeid(OxTestConesToo);
  }
  // Every container of the derived class registers; those of the alike class
  // at most once between them.
  EXPECT_LE(OxTestAlikeVector::registrations - registrationsBefore - derived, 1);
}

TEST(OxXmlVariableElementType, HoldsOneElementOfAnyKind) {
  OxTestShapeHolder holder;
  holder.setElement(OxTestSphere(3));
  const std::string text = memberText(holder, "holder");
  EXPECT_EQ(text, "<holder>\n <testSphere>\n  <edge>3</edge>\n </testSphere>\n</holder>\n");
  OxTestShapeHolder back;
  // A box that the read must replace with the sphere.
  back.setElement(OxTestBox(1));
  EXPECT_TRUE(readRoot(back, text));
  EXPECT_TRUE(back == holder);
  EXPECT_TRUE(back.equality(&holder));

  // No child keeps the held object; several keep the last; an unknown kind keeps it too.
  EXPECT_TRUE(readRoot(back, "<holder></holder>"));
  EXPECT_EQ(back.element()->token().localName(), "testSphere");
  // Each child replaces the one before, so the box of edge 4 remains and the sphere is gone.
  EXPECT_TRUE(readRoot(back, "<holder><testSphere/><testBox><edge>4</edge></testBox></holder>"));
  EXPECT_EQ(static_cast<OxTestBox*>(back.element())->edge(), 4);
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(readRoot(back, "<holder><cone/></holder>"));
    ASSERT_NE(back.element(), nullptr);
    // The failed read leaves the box from the previous one in place.
    EXPECT_EQ(static_cast<OxTestBox*>(back.element())->edge(), 4);
    EXPECT_NE(capture.text().find("Bad token: #cone on line 1\n"), std::string::npos);
  }

  const OxTestShapeHolder empty;
  EXPECT_EQ(memberText(empty, "holder"), "<holder xsi:nil=\"true\"/>\n");
  OxTestShapeHolder copy(empty);
  EXPECT_EQ(copy.element(), nullptr);
  copy = holder;
  EXPECT_TRUE(copy == holder);
  // Assigning an empty holder also drops the element held so far.
  copy = empty;
  EXPECT_EQ(copy.element(), nullptr);
  EXPECT_FALSE(copy == holder);

  OxTestSphere sphere(1);
  copy.setElement(sphere);
  // The holder stored a copy, so its sphere keeps edge 1.
  sphere.setEdge(2);
  EXPECT_EQ(static_cast<OxTestSphere*>(copy.element())->edge(), 1);
}

TEST(OxBaseExpressionTreeElement, ContainerPointerTakesPartOnlyAsPresence) {
  OxTestShapeVector first;
  OxTestShapeVector second;
  OxTestBox a;
  a.setContainer(&first);
  OxTestBox b;
  b.setContainer(&second);
  OxTestBox none;
  // Different containers count as equal because both boxes have one; a box without a container
  // differs from them.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == none);
  const OxTestBox copy(a);
  // Copying and assigning take over the pointer itself, so the copy refers to the same container
  // and not to a new one.
  EXPECT_EQ(copy.container(), &first);
  none = a;
  EXPECT_EQ(none.container(), &first);
}
