/*
 * Checks the order and the wording of OxXmlObjectVisitor walks over compounds, basic values,
 * containers and polymorphic holders, and the type labels that head each step. Most tests build an
 * object, pass a recording visitor to its accept and compare the recorded steps, while two call
 * visit on a base class pointer. The visitor keeps its current token between walks, so reusing one
 * changes the text of the next root step. Members of a compound show up only after the compound
 * was initialized through xmlInit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestKinds.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlSetType.h"
#include "xml/oxXmlTypeLabel.h"
#include "xml/oxXmlVectorType.h"

namespace {
// Members are registered under the full namespace name, but a recorded step holds the local part,
// so testToken("x") is reported as "x".
OxToken testToken(const char* name) { return OxToken(OxXml::OxXmlNamespace + name); }

/// A compound with one integer member "a".
class OxVisitTestLeaf : public OxXmlCompoundType {
public:
  void registerComponents() override { registerComponent(testToken("a"), &m_a); }
  OxXmlObject* clone() const override { return new OxVisitTestLeaf(*this); }
  bool selfTest() const override { return true; }
  // Compares the type alone: two leaves with different m_a count as equal, and null gives false.
  bool equality(const OxXmlObject* other) const override {
    return dynamic_cast<const OxVisitTestLeaf*>(other);
  }
  OxXmlObject* newObject() const override { return new OxVisitTestLeaf(); }

  OxXmlBasicType<int> m_a;
};

/// Components registered as z (a compound), x and y (integers).
class OxVisitTestRoot : public OxXmlCompoundType {
public:
  // The order z, x, y differs from the expected walk order x, y, z, so a walk in registration
  // order would fail the token order test.
  void registerComponents() override {
    registerComponent(testToken("z"), &m_z);
    registerComponent(testToken("x"), &m_x);
    registerComponent(testToken("y"), &m_y);
  }
  OxXmlObject* clone() const override { return new OxVisitTestRoot(*this); }
  bool selfTest() const override { return true; }
  bool equality(const OxXmlObject* other) const override {
    return dynamic_cast<const OxVisitTestRoot*>(other);
  }
  OxXmlObject* newObject() const override { return new OxVisitTestRoot(); }

  OxVisitTestLeaf m_z;
  OxXmlBasicType<int> m_x{1};
  OxXmlBasicType<int> m_y{2};
};

/// A compound with an attribute member only.
class OxVisitTestAttributes : public OxXmlCompoundType {
public:
  // As an attribute the member is left out of the component count, which the walk reports as 0 for
  // this class.
  void registerComponents() override { registerAttributeComponent(OxToken("count"), &m_count); }
  OxXmlObject* clone() const override { return new OxVisitTestAttributes(*this); }
  bool selfTest() const override { return true; }
  bool equality(const OxXmlObject*) const override { return true; }
  OxXmlObject* newObject() const override { return new OxVisitTestAttributes(); }

  OxXmlBasicType<int> m_count;
};

/// Keeps OxXmlObject's accept.
class OxVisitTestPlain : public OxXmlObject {
public:
  // The class has no members of its own, so a fresh object serves as the copy.
  OxXmlObject* clone() const override { return new OxVisitTestPlain(); }
  bool selfTest() const override { return true; }
  bool equality(const OxXmlObject*) const override { return true; }
  OxXmlObject* newObject() const override { return new OxVisitTestPlain(); }
};

/// Records every hook call; answers through `answer`.
class OxRecordingVisitor : public OxXmlObjectVisitor {
public:
  struct Step {
    std::vector<std::string> lines;
    std::string token;
    // Not owned. The pointer dangles once the visited object is gone, as with the temporaries in
    // ValueTexts, where only the lines may be read.
    OxXmlObject* object;
  };

  // The step is stored before answer is asked, so an object whose hook returns false is still
  // recorded. The returned value decides whether the walk goes on to its children.
  bool processObject() override {
    // The lines are copied out because descriptions belongs to the visitor and holds different
    // text at the next step.
    steps.push_back({std::vector<std::string>(descriptions.begin(), descriptions.end()), currentToken.token(),
                     currentObject});
    return answer(steps.back());
  }
  // Counts the question and leaves the decision to the base class, so depth limits work as they do
  // without recording.
  bool checkDepthTraversal(OxXmlObject* object) override {
    ++checks;
    return OxXmlObjectVisitor::checkDepthTraversal(object);
  }

  // Zero after a walk shows that each level put on the stack was taken off again.
  std::size_t depth() const { return depthStack.size(); }
  std::string token() const { return currentToken.token(); }
  /// The local names under which the steps were reached, joined.
  std::string tokens() const {
    // Each step adds its token and a ";", so a root with an empty token followed by x and y gives
    // ";x;y;".
    std::string joined;
    for (const Step& step : steps) joined += step.token + ";";
    return joined;
  }

  std::vector<Step> steps;
  std::function<bool(const Step&)> answer = [](const Step&) { return true; };
  int checks = 0;
};

using Lines = std::vector<std::string>;
using OxVisitDoubles = OxXmlVectorType<OxXmlBasicType<double> >;
using OxVisitRealMap = OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> >;

OxVisitTestRoot initializedRoot() {
  OxVisitTestRoot root;
  root.xmlInit();
  // The walk reaches "a" only if the nested compound has its own member registered, so m_z gets
  // its own xmlInit call.
  root.m_z.xmlInit();
  return root;
}
}  // namespace

TEST(OxXmlObjectVisitor, CompoundComponentsInTokenOrder) {
  OxVisitTestRoot root = initializedRoot();
  OxRecordingVisitor visitor;
  root.accept(&visitor);
  ASSERT_EQ(visitor.steps.size(), 5u);
  // A compound gives two lines: the type, then the token and the component count. The root has no
  // token yet, which leaves " (3)" with its leading blank.
  EXPECT_EQ(visitor.steps[0].lines, (Lines{"P17OxXmlCompoundType", " (3)"}));
  EXPECT_EQ(visitor.steps[0].object, &root);
  // A basic value gives three lines: type, token and value text.
  EXPECT_EQ(visitor.steps[1].lines, (Lines{"P14OxXmlBasicTypeIiE", "x", "1"}));
  EXPECT_EQ(visitor.steps[2].lines, (Lines{"P14OxXmlBasicTypeIiE", "y", "2"}));
  EXPECT_EQ(visitor.steps[3].lines, (Lines{"P17OxXmlCompoundType", "z (1)"}));
  EXPECT_EQ(visitor.tokens(), ";x;y;z;a;");
  EXPECT_EQ(visitor.depth(), 0u);

  // A later walk describes its root with the token the first one left.
  visitor.steps.clear();
  root.accept(&visitor);
  EXPECT_EQ(visitor.steps[0].lines[1], "a (3)");
}

TEST(OxXmlObjectVisitor, DepthLimit) {
  struct Case {
    int depth;
    const char* tokens;
  };
  // The limit counts levels with the root as the first: 2 reaches x, y and z, and 3 also reaches
  // "a" inside z. Both 0 and 1 still record the root, and -1 sets no limit.
  const Case cases[] = {{-1, ";x;y;z;a;"}, {0, ";"}, {1, ";"}, {2, ";x;y;z;"}, {3, ";x;y;z;a;"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    OxVisitTestRoot root = initializedRoot();
    OxRecordingVisitor visitor;
    visitor.setTraversalDepth(c.depth);
    root.accept(&visitor);
    EXPECT_EQ(visitor.tokens(), c.tokens);
    EXPECT_EQ(visitor.depth(), 0u);
  }
}

TEST(OxXmlObjectVisitor, AFalseHookKeepsOnlyThatObjectFromDescending) {
  OxVisitTestRoot root = initializedRoot();
  OxRecordingVisitor visitor;
  // Refuses z alone. z itself is still recorded, and only its member "a" is missing from the
  // tokens.
  visitor.answer = [](const OxRecordingVisitor::Step& step) { return step.token != "z"; };
  root.accept(&visitor);
  EXPECT_EQ(visitor.tokens(), ";x;y;z;");
  EXPECT_EQ(visitor.depth(), 0u);
}

TEST(OxXmlObjectVisitor, AttributesOnlyAndTheFallback) {
  OxVisitTestAttributes attributes;
  attributes.xmlInit();
  OxRecordingVisitor visitor;
  attributes.accept(&visitor);
  ASSERT_EQ(visitor.steps.size(), 1u);
  // The attribute adds a line between the type and the count. With no components to descend into,
  // the depth check is not asked at all.
  EXPECT_EQ(visitor.steps[0].lines, (Lines{"P17OxXmlCompoundType", "has attributes", " (0)"}));
  EXPECT_EQ(visitor.checks, 0);

  Ox::PrintCapture capture;
  OxVisitTestPlain plain;
  visitor.steps.clear();
  plain.accept(&visitor);
  ASSERT_EQ(visitor.steps.size(), 1u);
  // The fallback puts a fixed text where other objects have their token, and also prints the type,
  // which the capture picks up.
  EXPECT_EQ(visitor.steps[0].lines, (Lines{"P11OxXmlObject", "This class has not been specialized.\n"}));
  EXPECT_EQ(capture.text(), "object = P11OxXmlObject\n");
  EXPECT_EQ(capture.lastType(), 4);
  // The counter was not reset along with the steps, so this zero covers both walks.
  EXPECT_EQ(visitor.checks, 0);
}

TEST(OxXmlObjectVisitor, ValueTexts) {
  OxRecordingVisitor visitor;
  OxXmlBasicType<bool>(true).accept(&visitor);
  // An unsigned char is written as a character, so 65 gives "A" and not "65".
  OxXmlBasicType<unsigned char>(65).accept(&visitor);
  OxXmlBasicType<char>('q').accept(&visitor);
  OxXmlBasicType<short>(-3).accept(&visitor);
  // Doubles come out with six significant digits, so 1/3 becomes 0.333333.
  OxXmlBasicType<double>(1.0 / 3).accept(&visitor);
  OxXmlBasicType<std::string>("two words").accept(&visitor);
  const Lines expected[] = {
      {"P14OxXmlBasicTypeIbE", "", "1"},        {"P14OxXmlBasicTypeIhE", "", "A"},
      {"P14OxXmlBasicTypeIcE", "", "q"},        {"P14OxXmlBasicTypeIsE", "", "-3"},
      {"P14OxXmlBasicTypeIdE", "", "0.333333"}, {"P14OxXmlBasicTypeISsE", "", "two words"}};
  // Must be an assertion, since the loop below indexes steps by the size of expected.
  ASSERT_EQ(visitor.steps.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(visitor.steps[i].lines, expected[i]);
  EXPECT_EQ(visitor.checks, 0);

  OxXmlEnumType<int> mode;
  mode.setEnumString(0, "off");
  mode.setEnumString(1, "on");
  mode.setValue(1);
  visitor.steps.clear();
  mode.accept(&visitor);
  // An enum shows the string set for its value, here "on" for 1, and not the number.
  EXPECT_EQ(visitor.steps.at(0).lines, (Lines{"P13OxXmlEnumTypeIiE", "", "on"}));
}

TEST(OxXmlObjectVisitor, VectorOfDoubles) {
  OxVisitDoubles vector;
  // The three values cover plain and exponent notation: 0.0000001 becomes 1e-07, and 1234567 is
  // rounded to six digits as 1.23457e+06.
  for (double v : {0.5, 0.0000001, 1234567.0}) vector.pushBack(OxXmlBasicType<double>(v));
  OxRecordingVisitor visitor;
  vector.accept(&visitor);
  ASSERT_EQ(visitor.steps.size(), 4u);
  EXPECT_EQ(visitor.steps[0].lines, (Lines{"P15OxXmlVectorTypeI14OxXmlBasicTypeIdEE", " (3)"}));
  EXPECT_EQ(visitor.steps[1].lines, (Lines{"P14OxXmlBasicTypeIdE", "element", "0.5"}));
  EXPECT_EQ(visitor.steps[2].lines, (Lines{"P14OxXmlBasicTypeIdE", "element", "1e-07"}));
  EXPECT_EQ(visitor.steps[3].lines, (Lines{"P14OxXmlBasicTypeIdE", "element", "1.23457e+06"}));
  // The depth is asked once for the vector, not once per element.
  EXPECT_EQ(visitor.checks, 1);
  EXPECT_EQ(visitor.depth(), 0u);
}

TEST(OxXmlObjectVisitor, ContainersThatDoNotDescend) {
  struct Case {
    const char* name;
    OxVisitDoubles vector;
    int depth;
    bool answer;
  };
  const Case cases[] = {{"empty", OxVisitDoubles(), -1, true},
                        {"hook says no", OxVisitDoubles(2), -1, false},
                        {"depth 1", OxVisitDoubles(2), 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // accept is called on a copy because the cases are const.
    OxVisitDoubles vector = c.vector;
    OxRecordingVisitor visitor;
    visitor.setTraversalDepth(c.depth);
    visitor.answer = [&](const OxRecordingVisitor::Step&) { return c.answer; };
    vector.accept(&visitor);
    ASSERT_EQ(visitor.steps.size(), 1u);
    EXPECT_EQ(visitor.steps[0].lines[1], " (" + std::to_string(vector.size()) + ")");
    // Unlike a compound without components, a vector asks for the depth even when it is empty or
    // the hook has refused.
    EXPECT_EQ(visitor.checks, 1);
    EXPECT_EQ(visitor.depth(), 0u);
  }
}

TEST(OxXmlObjectVisitor, MapEntriesInKeyOrder) {
  OxVisitRealMap map;
  // "b" goes in before "a", so the steps below show that the walk follows the keys and not the
  // order of insertion.
  map.add(OxXmlBasicType<std::string>("b"), OxXmlBasicType<double>(2));
  map.add(OxXmlBasicType<std::string>("a"), OxXmlBasicType<double>(1));
  OxRecordingVisitor visitor;
  map.accept(&visitor);
  ASSERT_EQ(visitor.steps.size(), 5u);
  // The count is of entries, so two entries give (2) although four child steps follow. In the
  // label, S0_ stands for the OxXmlBasicType template named earlier, which makes S0_IdE the double
  // version.
  EXPECT_EQ(visitor.steps[0].lines, (Lines{"P12OxXmlMapTypeI14OxXmlBasicTypeISsES0_IdEE", " (2)"}));
  EXPECT_EQ(visitor.steps[1].lines, (Lines{"P14OxXmlBasicTypeISsE", "key", "a"}));
  EXPECT_EQ(visitor.steps[2].lines, (Lines{"P14OxXmlBasicTypeIdE", "value", "1"}));
  EXPECT_EQ(visitor.steps[3].lines, (Lines{"P14OxXmlBasicTypeISsE", "key", "b"}));
  EXPECT_EQ(visitor.steps[4].lines, (Lines{"P14OxXmlBasicTypeIdE", "value", "2"}));
}

TEST(OxXmlObjectVisitor, NestedContainersNameEveryLevel) {
  OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<unsigned int> > > rows(
      2, OxXmlVectorType<OxXmlBasicType<unsigned int> >(1));
  OxRecordingVisitor visitor;
  rows.accept(&visitor);
  // Two rows of one element each: the empty token is the outer vector, then each row is followed
  // by its own element. All four share one token, so the label check below is what tells a row
  // from a number.
  EXPECT_EQ(visitor.tokens(), ";element;element;element;element;");
  EXPECT_EQ(visitor.steps[1].lines[0], "P15OxXmlVectorTypeI14OxXmlBasicTypeIjEE");
  EXPECT_EQ(visitor.token(), "element");

  using Inner = OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<bool> >;
  OxXmlMapType<OxXmlBasicType<std::string>, Inner> tables;
  tables.add(OxXmlBasicType<std::string>("link"),
             Inner(OxXmlBasicType<std::string>("other"), OxXmlBasicType<bool>(true)));
  OxRecordingVisitor mapVisitor;
  tables.accept(&mapVisitor);
  // The first key and value belong to the outer map. The value is itself a map, so its own key and
  // value follow directly.
  EXPECT_EQ(mapVisitor.tokens(), ";key;value;key;value;");
  // S_ repeats the map template, S1_ the complete string key type and S0_ the basic type template.
  EXPECT_EQ(mapVisitor.steps[0].lines[0], "P12OxXmlMapTypeI14OxXmlBasicTypeISsES_IS1_S0_IbEEE");
  EXPECT_EQ(mapVisitor.steps[2].lines, (Lines{"P12OxXmlMapTypeI14OxXmlBasicTypeISsES0_IbEE", "value (1)"}));
  EXPECT_EQ(mapVisitor.token(), "value");

  OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> > pair;
  OxRecordingVisitor pairVisitor;
  pair.accept(&pairVisitor);
  // A pair has no count, so its second line is the bare token, empty for a root.
  EXPECT_EQ(pairVisitor.steps.at(0).lines, (Lines{"P13OxXmlPairTypeI14OxXmlBasicTypeIjES1_E", ""}));
  EXPECT_EQ(pairVisitor.tokens(), ";first;second;");

  OxXmlSetType<OxXmlBasicType<unsigned int> > set(OxXmlBasicType<unsigned int>(4));
  OxRecordingVisitor setVisitor;
  set.accept(&setVisitor);
  EXPECT_EQ(setVisitor.steps.at(0).lines, (Lines{"P12OxXmlSetTypeI14OxXmlBasicTypeIjEE", " (1)"}));
  EXPECT_EQ(setVisitor.steps.at(1).lines, (Lines{"P14OxXmlBasicTypeIjE", "element", "4"}));
}

TEST(OxXmlObjectVisitor, PolymorphicContainers) {
  OxTestShapeVector shapes(3);
  // Slots 0 and 2 are filled and slot 1 stays empty. The reported size is still 3, and the printed
  // message names index 1.
  shapes.exchange(0, OxTestBox(1));
  shapes.exchange(2, OxTestSphere(2));
  {
    Ox::PrintCapture capture;
    OxRecordingVisitor visitor;
    shapes.accept(&visitor);
    EXPECT_EQ(visitor.steps.at(0).lines, (Lines{"P23OxXmlVariableVectorTypeI11OxTestShapeE", " (3)"}));
    // Held copies are not registered yet: the visitor does not register them.
    EXPECT_EQ(visitor.tokens(), ";testBox;testSphere;");
    EXPECT_EQ(capture.text(), "Visitor: OxXmlVariableVectorType 1 is non-OxXmlObject\n");
  }

  OxTestShapeHolder holder;
  // An empty holder is recorded either way, but the message about it is printed only when the hook
  // allowed the descent.
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    Ox::PrintCapture capture;
    OxRecordingVisitor visitor;
    visitor.answer = [&](const OxRecordingVisitor::Step&) { return answer; };
    holder.accept(&visitor);
    EXPECT_EQ(visitor.steps.at(0).lines, (Lines{"P24OxXmlVariableElementTypeI11OxTestShapeE", ""}));
    EXPECT_EQ(capture.text(), answer ? "Visitor: OxXmlVariableElementType is non-OxXmlObject\n" : "");
    EXPECT_EQ(visitor.checks, 0);
  }
  holder.setElement(OxTestSphere(1));
  OxRecordingVisitor visitor;
  holder.accept(&visitor);
  EXPECT_EQ(visitor.tokens(), ";testSphere;");
  // Initializes the held element itself, after which its edge becomes part of the walk.
  holder.element()->xmlInit();
  visitor.steps.clear();
  holder.accept(&visitor);
  // The visitor is the one from the previous walk, so the holder's step now carries the token
  // "testSphere" that walk ended with.
  EXPECT_EQ(visitor.tokens(), "testSphere;testSphere;edge;");
  EXPECT_EQ(visitor.depth(), 0u);
}

TEST(OxXmlObjectVisitor, PolymorphicBaseStepVisitsTheLibraryNames) {
  OxTestShapeVector shapes;
  shapes.pushBack(OxTestBox(1));
  OxXmlBaseVariableCompoundType::LibraryList names;
  names.pushBack(OxXmlBasicType<std::string>("first"));
  names.pushBack(OxXmlBasicType<std::string>("second"));
  shapes.setAddLibraries(names);
  OxRecordingVisitor visitor;
  // The cast selects the visit for the base part. It lists the library names and does not touch
  // the shape in the vector, so the (2) counts names.
  visitor.visit(static_cast<OxXmlBaseVariableCompoundType*>(&shapes));
  ASSERT_EQ(visitor.steps.size(), 3u);
  EXPECT_EQ(visitor.steps[0].lines, (Lines{"P29OxXmlBaseVariableCompoundType", " (2)"}));
  EXPECT_EQ(visitor.steps[2].lines, (Lines{"P14OxXmlBasicTypeISsE", "addLibraries", "second"}));
  EXPECT_EQ(visitor.depth(), 0u);
}

TEST(OxXmlObjectVisitor, ExpressionTreeElementDescribesItsContainerFirst) {
  OxTestShapeVector shapes;
  shapes.pushBack(OxTestSphere(3));
  OxTestBox box(1);
  box.xmlInit();
  // The walk goes through this pointer, so shapes is declared before box and outlives it.
  box.setContainer(&shapes);
  OxRecordingVisitor visitor;
  visitor.visit(static_cast<OxBaseExpressionTreeElement*>(&box));
  ASSERT_EQ(visitor.steps.size(), 5u);
  EXPECT_EQ(visitor.steps[0].lines, (Lines{"P27OxBaseExpressionTreeElement", ""}));
  EXPECT_EQ(visitor.steps[1].token, "testShapeVector");
  // The first testSphere is the element held by the container, whose edge is absent because it was
  // not initialized. The second is the step of box itself, followed by the edge of box.
  EXPECT_EQ(visitor.tokens(), ";testShapeVector;testSphere;testSphere;edge;");
  // The compound step of the element shows the token the container's walk left.
  EXPECT_EQ(visitor.steps[3].object, &box);
  EXPECT_EQ(visitor.steps[3].lines, (Lines{"P17OxXmlCompoundType", "testSphere (1)"}));
  EXPECT_EQ(visitor.depth(), 0u);

  OxTestBox alone;
  OxRecordingVisitor second;
  // Without a container and with each hook refusing, two steps remain, the tree element and its
  // compound part. A refusal at the first therefore does not suppress the second.
  second.answer = [](const OxRecordingVisitor::Step&) { return false; };
  second.visit(static_cast<OxBaseExpressionTreeElement*>(&alone));
  EXPECT_EQ(second.steps.size(), 2u);
  EXPECT_EQ(second.checks, 1);
  EXPECT_EQ(second.depth(), 0u);
}

TEST(OxXmlTypeLabel, ClassicSpellingWithSubstitutions) {
  using StringKey = OxXmlBasicType<std::string>;
  // The leading P marks a pointer, and each name is preceded by its length, as in 13 for
  // OxXmlEnumType.
  EXPECT_EQ(oxPointerTypeLabel<OxXmlEnumType<bool> >(), "P13OxXmlEnumTypeIbE");
  EXPECT_EQ(oxPointerTypeLabel<OxXmlBasicType<OxAngle> >(), "P14OxXmlBasicTypeI7OxAngleE");
  // The second argument equals the first, so S1_ repeats the whole type
  // OxXmlBasicType<std::string>.
  EXPECT_EQ((oxPointerTypeLabel<OxXmlPairType<StringKey, StringKey> >()),
            "P13OxXmlPairTypeI14OxXmlBasicTypeISsES1_E");
  // Here only the template repeats, so S0_ is followed by its own argument, d for double.
  EXPECT_EQ((oxPointerTypeLabel<OxXmlMapType<StringKey, OxXmlVectorType<OxXmlBasicType<double> > > >()),
            "P12OxXmlMapTypeI14OxXmlBasicTypeISsE15OxXmlVectorTypeIS0_IdEEE");
  // Without std::string the labels are the compiler's own.
  using Nested = OxXmlMapType<OxXmlBasicType<int>,
                              OxXmlMapType<OxXmlBasicType<int>, OxXmlVectorType<OxXmlBasicType<double> > > >;
  // Comparing with typeid works here because the type contains no std::string, which these labels
  // spell Ss whatever name the library's string type has.
  EXPECT_EQ(oxPointerTypeLabel<Nested>(), typeid(Nested*).name());
}
