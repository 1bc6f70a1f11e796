#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionCosine.h"
#include "control/expressions/oxExpressionNegative.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "tests/control/oxExpressionTestKinds.h"
#include "xml/oxXmlReader.h"

using oxtest::matrix;

namespace {

std::string const Ns = "xmlns=\"http://www.oxtoolkit.org/namespace/ct\"";

std::string document(std::string const& body) {
  return "<expressionContainer " + Ns + ">" + body + "</expressionContainer>";
}

std::string constant(double x) { return "<scalarConstant>" + std::to_string(x) + "</scalarConstant>"; }

OxExpressionScalarConstant c(double x) { return OxExpressionScalarConstant::objectWithValue(x); }

double scalarOf(OxExpressionElement const* e) {
  auto const* k = dynamic_cast<OxExpressionScalarConstant const*>(e);
  return k ? k->scalar() : -999.0;
}

std::string written(OxExpressionContainer const& container) {
  std::string text;
  EXPECT_TRUE(container.writeToBuffer(text, OxExpressionContainer::classToken()));
  return text;
}

/// Every node of the tree below `e` points at `owner`.
void expectContainer(OxExpressionElement const* e, OxXmlBaseVariableCompoundType const* owner) {
  if (!e) return;
  EXPECT_EQ(e->container(), owner) << e->token().localName();
  if (auto const* u = dynamic_cast<OxExpressionBaseUnary const*>(e)) expectContainer(u->child(), owner);
  if (auto const* b = dynamic_cast<OxExpressionBaseBinary const*>(e)) {
    expectContainer(b->left(), owner);
    expectContainer(b->right(), owner);
  }
}

}  // namespace

TEST(OxExpressionContainer, EmptyContainerGivesTheSharedEmptyResultAndWritesNoChild) {
  OxExpressionContainer empty;
  OxVelocityControlData const& value = empty.value();
  EXPECT_EQ(&value, &OxExpressionContainer::m_theDummy);
  EXPECT_EQ(value.rows(), 0u);
  EXPECT_EQ(value.primaryDeterminant(), -1.0);
  std::string const text = written(empty);
  EXPECT_EQ(text.find("<", text.find("expressionContainer") + 1), text.rfind("</"));
  OxExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back.topElement(), nullptr);
}

TEST(OxExpressionContainer, ReadingPlacesKindsAndOperandsByOrder) {
  struct Case {
    char const* what;
    std::string body;
    char const* topKind;
    double left;   // scalar of the left (or only) operand; -999 for none
    double right;  // scalar of the right operand; -999 for none
  };
  Case const cases[] = {
      {"two kinds: the last one is the top element", "<plus/>" + constant(2), "scalarConstant", -999, -999},
      {"a lone operand becomes the left one", "<plus>" + constant(4) + "</plus>", "plus", 4, -999},
      {"three operands: the third replaces the second",
       "<minus>" + constant(1) + constant(2) + constant(3) + "</minus>", "minus", 1, 3},
      {"an unknown operand empties its slot", "<times>" + constant(1) + constant(2) + "<bogus/></times>",
       "times", 1, -999},
      {"a unary node keeps its last child element", "<negative>" + constant(1) + constant(6) + "</negative>",
       "negative", 6, -999},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.what);
    OxExpressionContainer container;
    Ox::PrintCapture capture;
    ASSERT_TRUE(container.readFromBuffer(document(k.body)));
    ASSERT_NE(container.topElement(), nullptr);
    EXPECT_EQ(container.topElement()->token().localName(), k.topKind);
    OxExpressionElement const* top = container.topElement();
    if (auto const* b = dynamic_cast<OxExpressionBaseBinary const*>(top)) {
      EXPECT_EQ(scalarOf(b->left()), k.left);
      EXPECT_EQ(scalarOf(b->right()), k.right);
    } else if (auto const* u = dynamic_cast<OxExpressionBaseUnary const*>(top)) {
      EXPECT_EQ(scalarOf(u->child()), k.left);
    }
    expectContainer(top, &container);
  }
}

TEST(OxExpressionContainer, UnknownKindsAreReportedAndSkipped) {
  Ox::PrintCapture capture;
  // An unknown top kind: the factory's message, then the bad token with its
  // namespace; the read fails and what the container held stays.
  OxExpressionContainer container = OxExpressionContainer::testObject();
  EXPECT_FALSE(container.readFromBuffer(document("<bogus><scalarConstant>1</scalarConstant></bogus>")));
  EXPECT_NE(
      capture.text().find("OxXmlFactory::newObjectFromToken() error:\n\t\"bogus\" tag not registered in "
                          "registerComponentCreators().\n"),
      std::string::npos)
      << capture.text();
  // The token as namespace#name; this reader leaves unprefixed children
  // without a namespace.
  EXPECT_NE(capture.text().find("Bad token: #bogus on line 1\n"), std::string::npos) << capture.text();
  EXPECT_EQ(container, OxExpressionContainer::testObject());

  // An unknown operand: only the factory's message.
  capture.clear();
  OxExpressionContainer other;
  EXPECT_TRUE(other.readFromBuffer(document("<negative><bogus/></negative>")));
  EXPECT_EQ(capture.count(), 1) << capture.text();
  auto const* negative = dynamic_cast<OxExpressionNegative const*>(other.topElement());
  ASSERT_NE(negative, nullptr);
  EXPECT_EQ(negative->child(), nullptr);
}

TEST(OxExpressionContainer, NodesReadOnTheirOwnSkipEveryOperand) {
  Ox::PrintCapture capture;
  OxExpressionPlus plus;
  plus.setLeft(c(1));
  EXPECT_TRUE(plus.readFromBuffer("<plus " + Ns + ">\n" + constant(1) + "\n" + constant(2) + "</plus>"));
  EXPECT_EQ(plus.left(), nullptr);
  EXPECT_EQ(plus.right(), nullptr);
  EXPECT_EQ(capture.text(), "Bad token: scalarConstant on line 2\nBad token: scalarConstant on line 3\n");

  capture.clear();
  OxExpressionCosine cosine;
  cosine.setChild(c(1));
  EXPECT_TRUE(cosine.readFromBuffer("<cosine " + Ns + ">" + constant(1) + "</cosine>"));
  EXPECT_EQ(cosine.child(), nullptr);
  EXPECT_EQ(capture.text(), "Bad token: scalarConstant on line 1\n");
}

TEST(OxExpressionContainer, WrittenTreesReadBackEqualAndEvaluateAlike) {
  // A binary node with only a right operand writes one operand element.
  OxExpressionPlus onlyRight;
  onlyRight.setRight(c(2.5));
  OxExpressionTimes times;
  times.setLeft(onlyRight);
  times.setRight(c(-3));
  OxExpressionContainer container;
  container.setTopElement(times);
  EXPECT_EQ(container.value()[0][0], -7.5);

  OxExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(written(container)));
  auto const* top = dynamic_cast<OxExpressionTimes const*>(back.topElement());
  ASSERT_NE(top, nullptr);
  auto const* plus = dynamic_cast<OxExpressionPlus const*>(top->left());
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(scalarOf(plus->left()), 2.5);
  EXPECT_EQ(plus->right(), nullptr);
  EXPECT_EQ(back.value()[0][0], -7.5);
  expectContainer(back.topElement(), &back);
}

TEST(OxExpressionContainer, EveryNodePointsAtTheOutermostContainer) {
  OxExpressionNegative negative;
  negative.setChild(c(1));
  EXPECT_EQ(negative.child()->container(), nullptr);
  OxExpressionPlus plus;
  plus.setLeft(negative);
  plus.setRight(c(2));

  OxExpressionContainer inner;
  inner.setTopElement(plus);
  expectContainer(inner.topElement(), &inner);

  // An enclosing container hands itself on through the nested one.
  OxExpressionContainer outer;
  inner.setContainer(&outer);
  expectContainer(inner.topElement(), &outer);

  // setChild points the new operand at the node's container of the moment.
  OxExpressionContainer holder;
  holder.setTopElement(OxExpressionNegative());
  auto* top = static_cast<OxExpressionNegative*>(holder.topElement());
  top->setChild(c(3));
  EXPECT_EQ(top->child()->container(), &holder);

  // A copied container's tree points at the copy; so does an assigned one.
  OxExpressionContainer copy(inner);
  expectContainer(copy.topElement(), &copy);
  OxExpressionContainer assigned;
  assigned = inner;
  expectContainer(assigned.topElement(), &assigned);
  OxExpressionContainer taken;
  taken.setAndDeleteTopElementPointer(new OxExpressionPlus(plus));
  expectContainer(taken.topElement(), &taken);
}

TEST(OxExpressionContainer, ResultsAreNotCopiedAndSurviveAssignment) {
  OxExpressionNegative evaluated;
  evaluated.setChild(c(4));
  ASSERT_EQ(evaluated.value()[0][0], -4.0);

  OxExpressionNegative copy(evaluated);
  EXPECT_EQ(copy.value().rows(), 1u);  // evaluates anew
  OxExpressionNegative fresh(evaluated);
  OxExpressionNegative noChild;
  OxExpressionNegative emptyCopy(noChild);
  EXPECT_EQ(emptyCopy.value().rows(), 0u);

  // Assignment copies the operand, not the result; without a child the
  // target keeps returning what it last computed.
  OxExpressionNegative target;
  target.setChild(c(9));
  ASSERT_EQ(target.value()[0][0], -9.0);
  target = noChild;
  EXPECT_EQ(target.child(), nullptr);
  EXPECT_EQ(target.value()[0][0], -9.0);
  // And a reference from value() stays valid and follows the next evaluation.
  OxVelocityControlData const& ref = evaluated.value();
  evaluated.setChild(c(5));
  evaluated.value();
  EXPECT_EQ(ref[0][0], -5.0);
}

TEST(OxExpressionContainer, EqualityLooksAtContainersOnlyByPresence) {
  OxExpressionPlus plus;
  plus.setLeft(c(1));
  plus.setRight(c(2));
  OxExpressionContainer a;
  OxExpressionContainer b;
  a.setTopElement(plus);
  b.setTopElement(plus);
  EXPECT_TRUE(a.topElement()->equality(b.topElement()));
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a.topElement()->equality(&plus));

  OxExpressionPlus other = plus;
  other.setRight(c(3));
  EXPECT_FALSE(plus.equality(&other));
  OxExpressionPlus oneSided;
  oneSided.setLeft(c(1));
  EXPECT_FALSE(plus.equality(&oneSided));
  EXPECT_NE(a, OxExpressionContainer());
}

TEST(OxExpressionContainer, HostileTruncatedAndEmptyDocumentsFailCleanly) {
  Ox::PrintCapture capture;
  OxExpressionContainer container;
  EXPECT_FALSE(container.readFromBuffer(""));
  EXPECT_FALSE(container.readFromBuffer("not xml"));

  std::string const good = written(OxExpressionContainer(OxExpressionContainer::testObject()));
  OxExpressionContainer deep;
  {
    OxExpressionPlus plus;
    plus.setLeft(c(1));
    plus.setRight(c(2));
    OxExpressionNegative negative;
    negative.setChild(plus);
    deep.setTopElement(negative);
  }
  std::string const text = written(deep);
  for (std::size_t cut = 1; cut < text.size(); cut += 7) {
    OxExpressionContainer truncated;
    truncated.readFromBuffer(text.substr(0, cut));
    truncated.value();  // whatever was read evaluates
  }

  // Operands nested past the reading depth are skipped with a message.
  std::string nested;
  unsigned int const levels = OxExpressionElement::maxReadDepth() + 50;
  for (unsigned int i = 0; i < levels; ++i) nested += "<negative>";
  nested += constant(1);
  for (unsigned int i = 0; i < levels; ++i) nested += "</negative>";
  capture.clear();
  OxExpressionContainer hostile;
  hostile.readFromBuffer(document(nested));
  EXPECT_NE(capture.text().find("nested deeper than"), std::string::npos);
  unsigned int depth = 0;
  for (auto const* e = hostile.topElement(); e; e = static_cast<OxExpressionBaseUnary const*>(e)->child())
    ++depth;
  EXPECT_EQ(depth, OxExpressionElement::maxReadDepth() + 1);

  // A size too large to build is refused at evaluation.
  capture.clear();
  OxExpressionContainer huge;
  ASSERT_TRUE(huge.readFromBuffer(document("<identityMatrix><size>4000000000</size></identityMatrix>")));
  EXPECT_EQ(huge.value().rows(), 0u);
  EXPECT_NE(
      capture.text().find("OxExpressionIdentityMatrix::value(): a 4000000000 x 4000000000 matrix exceeds"),
      std::string::npos)
      << capture.text();
}

TEST(OxExpressionContainer, SchemaListsEveryKindAsAnOperand) {
  std::string const file = std::string(OX_TEST_BINARY_DIR) + "/expression-schema.xml";
  ASSERT_TRUE(OxExpressionContainer::testObject().writeToFile(file, OxExpressionContainer::classToken()));
  std::ifstream in(std::string(OX_TEST_BINARY_DIR) + "/expression-schema.ct.xsd");
  std::stringstream schema;
  schema << in.rdbuf();
  for (char const* kind :
       {"\"plus\"", "\"scalarConstant\"", "\"generalColumn\"", "\"diagonal\"", "\"addLibraries\""})
    EXPECT_NE(schema.str().find(kind), std::string::npos) << kind;
  EXPECT_NE(schema.str().find("maxOccurs=\"unbounded\""), std::string::npos);
}

TEST(OxExpressionContainer, KindsUnknownToTheContainerComeFromTheReadersFactory) {
  OxXmlFactory factory;
  factory.registerComponentCreator(oxtest::TestDoubler::classToken(), &oxtest::TestDoubler::creator);
  std::istringstream stream(document("<testDoubler>" + constant(3) + "</testDoubler>"));
  OxXmlReader reader("buffer", stream);
  reader.setFactoryPointer(&factory);
  ASSERT_EQ(reader.readXml(), 1);
  OxExpressionContainer container;
  Ox::PrintCapture capture;
  container.read(reader);
  ASSERT_NE(container.topElement(), nullptr);
  EXPECT_EQ(container.topElement()->token().localName(), "testDoubler");
  EXPECT_EQ(container.value()[0][0], 6.0);
  expectContainer(container.topElement(), &container);
}
