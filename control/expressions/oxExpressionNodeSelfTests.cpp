// The self tests of the expression-tree nodes and of the expression container.
// The arithmetic, function, comparison and logic nodes first evaluate a small
// hand-built expression, then run the document round trip; the matrix and
// column builders and the scalar constant run the round trip alone.

#include <cmath>
#include <string>

#include "control/expressions/oxExpressionAnd.h"
#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionCosine.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionElementInverse.h"
#include "control/expressions/oxExpressionElementLog.h"
#include "control/expressions/oxExpressionElementLogN.h"
#include "control/expressions/oxExpressionElementPow.h"
#include "control/expressions/oxExpressionElementRoot.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionGreaterThan.h"
#include "control/expressions/oxExpressionGreaterThanOrEqualTo.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/expressions/oxExpressionLessThan.h"
#include "control/expressions/oxExpressionLessThanOrEqualTo.h"
#include "control/expressions/oxExpressionMinus.h"
#include "control/expressions/oxExpressionNegative.h"
#include "control/expressions/oxExpressionOr.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSine.h"
#include "control/expressions/oxExpressionSingleElementColumn.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/expressions/oxExpressionTranspose.h"
#include "control/oxControlSelfTestChecks.h"

namespace {

// Exact suits results that are 0.0 or 1.0 by construction; Within leaves room for the rounding of
// logarithms, powers and roots.
enum class Comparison { Exact, Within };

// Looks at entry (0, 0) alone, which is the whole value here because the operands are scalar
// constants. The tolerance of 1e-12 is absolute.
bool agrees(OxReArray const& v, double expected, Comparison comparison) {
  return comparison == Comparison::Exact ? OxControlSelfTest::entryIs(v, 0, 0, expected)
                                         : OxControlSelfTest::entryWithin(v, 0, 0, expected, 1e-12);
}

std::string documentOf(char const* className) { return OxXml::selfTestPath(std::string(className) + ".xml"); }

/// Node's value with the operands that `setOperands` gives a node in an
/// empty container, then the round trip of the sample. Nodes read their
/// operands only inside a container, so every object of the test is in one.
/// `more` runs further checks on the evaluated node before the round trip
/// replaces its operands.
template <class Node, class SetOperands, class More>
bool evaluatedNodeSelfTest(char const* className, SetOperands setOperands, double expected,
                           Comparison comparison, More more) {
  // Declared before the nodes so that it is destroyed after them: they keep a pointer to it.
  OxExpressionContainer const K;
  Node a;
  Node b;
  b.setContainer(&K);
  Node c;
  c.setContainer(&K);
  a = Node::testObject();
  // Set after the assignment, so the sample ends up in K whatever the assignment did to the
  // container pointer.
  a.setContainer(&K);
  setOperands(b);
  OxVelocityControlData const v = b.value();
  bool result = agrees(v, expected, comparison);
  // The new check stands to the left of && here and below, so it runs even when an earlier one
  // failed; written the other way round, the first failure would skip the rest.
  result = more(b) && result;
  // Writes a and reads it back into b, which still holds the evaluated operands. The equality test
  // is reached only if writing and reading succeeded, and it then shows that the sample has taken
  // the place of those operands.
  result = OxXml::writeAndReadLiterally(a, b, documentOf(className), Node::classToken()) && a == b && result;
  // The last two steps cover assignment and copy construction separately, each compared with the
  // sample.
  c = a;
  result = a == c && result;
  Node const d(a);
  return a == d && result;
}

OxExpressionScalarConstant constant(double value) {
  OxExpressionScalarConstant k;
  k.setScalar(value);
  return k;
}

// Evaluates a node on two scalars. The operands are captured by reference, which holds because the
// lambda runs before this function returns. The last lambda adds no check of its own.
template <class Node>
bool binaryNodeSelfTest(char const* className, double left, double right, double expected,
                        Comparison comparison = Comparison::Within) {
  OxExpressionScalarConstant const L = constant(left);
  OxExpressionScalarConstant const R = constant(right);
  return evaluatedNodeSelfTest<Node>(
      className,
      [&](Node& node) {
        node.setLeft(L);
        node.setRight(R);
      },
      expected, comparison, [](Node&) { return true; });
}

/// One constant as both operands.
template <class Node>
bool squareNodeSelfTest(char const* className, double operand, double expected) {
  // A single object is handed to both sides, so the node has to cope with the same operand given
  // twice.
  OxExpressionScalarConstant const k = constant(operand);
  return evaluatedNodeSelfTest<Node>(
      className,
      [&](Node& node) {
        node.setLeft(k);
        node.setRight(k);
      },
      expected, Comparison::Within, [](Node&) { return true; });
}

// The one-operand counterpart of binaryNodeSelfTest, going through setChild() and always compared
// within the tolerance.
template <class Node>
bool unaryNodeSelfTest(char const* className, double operand, double expected) {
  OxExpressionScalarConstant const U = constant(operand);
  return evaluatedNodeSelfTest<Node>(
      className, [&](Node& node) { node.setChild(U); }, expected, Comparison::Within,
      [](Node&) { return true; });
}

// Sends the class's own sample through a document without evaluating it; a class that needs its
// value checked does so in its selfTest().
template <class Node>
bool builderSelfTest(char const* className) {
  return OxXml::roundTripSelfTest(Node::testObject(), std::string(className) + ".xml", Node::classToken());
}

}  // namespace

bool OxExpressionAnd::selfTest() const {
  // Covers both outcomes: 1 and 0 must give exactly 0.0, then the right operand is replaced.
  OxExpressionScalarConstant const L = constant(1.0);
  OxExpressionScalarConstant const R = constant(0.0);
  return evaluatedNodeSelfTest<OxExpressionAnd>(
      "OxExpressionAnd",
      [&](OxExpressionAnd& node) {
        node.setLeft(L);
        node.setRight(R);
      },
      0.0, Comparison::Exact,
      [&](OxExpressionAnd& node) {
        // Now 1 and 1 must give exactly 1.0, which also shows that value() evaluates again after
        // an operand changes rather than repeating its first answer.
        node.setRight(L);
        return OxControlSelfTest::entryIs(node.value(), 0, 0, 1.0);
      });
}

bool OxExpressionOr::selfTest() const {
  // One operand that is not zero is enough, so 1 or 0 gives 1.
  return binaryNodeSelfTest<OxExpressionOr>("OxExpressionOr", 1, 0, 1);
}

bool OxExpressionGreaterThan::selfTest() const {
  // The operands differ, so their order counts: read the wrong way round, 3.5 > 2.5 would give 1
  // instead of 0.
  return binaryNodeSelfTest<OxExpressionGreaterThan>("OxExpressionGreaterThan", 2.5, 3.5, 0);
}

bool OxExpressionGreaterThanOrEqualTo::selfTest() const {
  return binaryNodeSelfTest<OxExpressionGreaterThanOrEqualTo>("OxExpressionGreaterThanOrEqualTo", 2.5, 3.5,
                                                              0);
}

bool OxExpressionLessThan::selfTest() const {
  return binaryNodeSelfTest<OxExpressionLessThan>("OxExpressionLessThan", 1, 0, 0);
}

bool OxExpressionLessThanOrEqualTo::selfTest() const {
  // 1 <= 0 is false and gives 0; swapped operands would give 1.
  return binaryNodeSelfTest<OxExpressionLessThanOrEqualTo>("OxExpressionLessThanOrEqualTo", 1, 0, 0);
}

bool OxExpressionPlus::selfTest() const {
  // 5.5 + 5.5 = 11 covers the case with both operands set; the rest of the test covers a missing
  // one.
  bool result = squareNodeSelfTest<OxExpressionPlus>("OxExpressionPlus", 5.5, 11);
  // A sum with its right operand never set is its left operand.
  OxExpressionPlus e;
  e.setLeft(OxExpressionScalarConstant::testObject());
  OxExpressionPlus b;
  b = e;
  result = b == e && result;
  OxExpressionPlus const f(e);
  result = f == e && result;
  // Evaluates the assigned copy rather than e itself, so the missing right operand must have
  // survived the assignment.
  return OxControlSelfTest::entryIs(b.value(), 0, 0, 5.5) && result;
}

bool OxExpressionMinus::selfTest() const {
  // Equal operands must cancel to 0.
  return squareNodeSelfTest<OxExpressionMinus>("OxExpressionMinus", 5.5, 0);
}

bool OxExpressionTimes::selfTest() const {
  // Two 1 x 1 operands multiply as plain numbers: 5.5 * 5.5 = 30.25.
  return squareNodeSelfTest<OxExpressionTimes>("OxExpressionTimes", 5.5, 30.25);
}

bool OxExpressionElementLogN::selfTest() const {
  // The left operand is the number and the right one the base: the logarithm of 100 to base 10 is
  // 2, while the reverse would give 0.5.
  return binaryNodeSelfTest<OxExpressionElementLogN>("OxExpressionElementLogN", 100, 10, 2);
}

bool OxExpressionElementPow::selfTest() const {
  // The left operand is the base and the right one the exponent: 10 to the power 2 is 100, whereas
  // 2 to the power 10 would be 1024.
  return binaryNodeSelfTest<OxExpressionElementPow>("OxExpressionElementPow", 10, 2, 100);
}

bool OxExpressionElementRoot::selfTest() const {
  // The left operand is the number and the right one the degree, so the second root of 100 is 10.
  return binaryNodeSelfTest<OxExpressionElementRoot>("OxExpressionElementRoot", 100, 2, 10);
}

bool OxExpressionCosine::selfTest() const {
  // The argument is in radians, as for std::cos, which supplies the expected value.
  return unaryNodeSelfTest<OxExpressionCosine>("OxExpressionCosine", 1.5, std::cos(1.5));
}

bool OxExpressionSine::selfTest() const {
  return unaryNodeSelfTest<OxExpressionSine>("OxExpressionSine", 1.5, std::sin(1.5));
}

bool OxExpressionNegative::selfTest() const {
  return unaryNodeSelfTest<OxExpressionNegative>("OxExpressionNegative", 5.5, -5.5);
}

bool OxExpressionTranspose::selfTest() const {
  // A 1 x 1 matrix is its own transpose, so the value must come through unchanged.
  return unaryNodeSelfTest<OxExpressionTranspose>("OxExpressionTranspose", 1.5, 1.5);
}

bool OxExpressionElementInverse::selfTest() const {
  return unaryNodeSelfTest<OxExpressionElementInverse>("OxExpressionElementInverse", 5.5, 1.0 / 5.5);
}

bool OxExpressionElementLog::selfTest() const {
  // The operand is e rounded to a double, so its natural logarithm is 1 only to within rounding,
  // which the tolerance absorbs.
  return unaryNodeSelfTest<OxExpressionElementLog>("OxExpressionElementLog", 2.718281828459045, 1);
}

bool OxExpressionScalarConstant::selfTest() const {
  return builderSelfTest<OxExpressionScalarConstant>("OxExpressionScalarConstant");
}

bool OxExpressionDiagonalMatrix::selfTest() const {
  return builderSelfTest<OxExpressionDiagonalMatrix>("OxExpressionDiagonalMatrix");
}

bool OxExpressionGeneralColumn::selfTest() const {
  return builderSelfTest<OxExpressionGeneralColumn>("OxExpressionGeneralColumn");
}

bool OxExpressionSingleElementColumn::selfTest() const {
  return builderSelfTest<OxExpressionSingleElementColumn>("OxExpressionSingleElementColumn");
}

bool OxExpressionSingleElementMatrix::selfTest() const {
  return builderSelfTest<OxExpressionSingleElementMatrix>("OxExpressionSingleElementMatrix");
}

bool OxExpressionIdentityMatrix::selfTest() const {
  bool result = builderSelfTest<OxExpressionIdentityMatrix>("OxExpressionIdentityMatrix");
  // A size set after copying decides the value, whatever the sample's was.
  OxExpressionIdentityMatrix d(testObject());
  d.setSize(3);
  OxVelocityControlData const v = d.value();
  result = v.rows() == 3 && result;
  // Checks all nine entries, ones where i equals j and zeros elsewhere, and keeps going after a
  // mismatch.
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j)
      result = OxControlSelfTest::entryIs(v, i, j, i == j ? 1.0 : 0.0) && result;
  return result;
}

bool OxExpressionContainer::selfTest() const {
  OxExpressionContainer const a = testObject();
  OxExpressionContainer b;
  // Reads the document into a default-built container, so what b holds afterwards comes from the
  // file.
  bool result =
      OxXml::writeAndReadLiterally(a, b, documentOf("OxExpressionContainer"), classToken()) && a == b;
  // The tree read back evaluates like the written one.
  result = a.value().approxEq(b.value(), 1e-12) && result;
  OxExpressionContainer c;
  c = a;
  result = a == c && result;
  OxExpressionContainer const d(a);
  return a == d && result;
}
