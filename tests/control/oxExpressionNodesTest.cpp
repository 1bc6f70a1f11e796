/*
 * Checks what expression nodes compute when they are evaluated directly, with hand-built operands
 * in place of an XML document. The operator nodes are created by name through a container and
 * given TestMatrix operands with known determinants, then the returned matrix and determinant are
 * compared with literal tables. The constant and matrix-building nodes are constructed as their
 * own classes and driven through their setters. A node hands out a reference to a result it keeps
 * between evaluations, so many cases evaluate it once, change its operands or parameters, and
 * evaluate again to see whether the old result stays, is replaced or becomes empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "control/expressions/oxExpressionAnd.h"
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
#include "foundCore/oxPrint.h"
#include "tests/control/oxExpressionTestKinds.h"

using oxtest::matrix;
using oxtest::TestMatrix;

namespace {

// NaN never equals itself, so expected tables that contain it need sameMatrix, which pairs NaN
// with NaN.
double const NaN = std::numeric_limits<double>::quiet_NaN();
double const Inf = std::numeric_limits<double>::infinity();

/// Matrices equal entry by entry, NaN matching NaN.
::testing::AssertionResult sameMatrix(OxReArray const& got, OxReArray const& want) {
  // The row count is compared first and the loops run only while same holds, so got[i] and want[i]
  // are not indexed past the shorter matrix. Two empty matrices match. Entries are compared with
  // ==, without tolerance, and -0.0 matches 0.0.
  bool same = got.size() == want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i) {
    same = got[i].size() == want[i].size();
    for (std::size_t j = 0; same && j < got[i].size(); ++j)
      same = got[i][j] == want[i][j] || (std::isnan(got[i][j]) && std::isnan(want[i][j]));
  }
  if (same) return ::testing::AssertionSuccess();
  // The failure text lists only the matrix that was obtained. std::to_string usually prints six
  // decimals, so a smaller difference does not show in it.
  std::string text = "got";
  for (auto const& row : got) {
    text += " [";
    for (double x : row) text += std::to_string(x) + " ";
    text += "]";
  }
  return ::testing::AssertionFailure() << text;
}

/// Marks a case whose result is the node's previous one.
OxReArray const Previous = matrix({{-12345.0}});

// Creates a binary node from its element name, the way a document would name it, and passes
// ownership to the caller. The result is null when nothing is created for the name or the object
// is not binary, so callers assert on it before use.
std::unique_ptr<OxExpressionBaseBinary> binaryOf(std::string const& kind) {
  std::unique_ptr<OxXmlObject> object(
      OxExpressionContainer().newObjectFromToken(OxControl::OxControlNamespace + kind));
  auto* node = dynamic_cast<OxExpressionBaseBinary*>(object.get());
  // Ownership is given up only after the cast has succeeded. Otherwise object still owns what was
  // created and deletes it on return.
  if (node) object.release();
  return std::unique_ptr<OxExpressionBaseBinary>(node);
}

// The same lookup for nodes with one child. A binary kind such as "plus" fails the cast and comes
// back as null.
std::unique_ptr<OxExpressionBaseUnary> unaryOf(std::string const& kind) {
  std::unique_ptr<OxXmlObject> object(
      OxExpressionContainer().newObjectFromToken(OxControl::OxControlNamespace + kind));
  auto* node = dynamic_cast<OxExpressionBaseUnary*>(object.get());
  if (node) object.release();
  return std::unique_ptr<OxExpressionBaseUnary>(node);
}

// One row of the operand table. An operand can be absent or present but empty, and the two differ:
// "times" with no left operand gives an empty matrix, while an empty left operand times a 2 x 2
// leaves the previous result in place.
struct BinaryCase {
  char const* kind;
  // When false, setLeft is not called and the left matrix only fills the column in the table.
  bool hasLeft;
  OxReArray left;
  bool hasRight;
  OxReArray right;
  OxReArray expected;  // Previous: the result the node held before
  double determinant;  // what the result's determinant reads afterwards
};

}  // namespace

// Each row runs on a node that already holds a marked result, so the table can tell a computed
// result from one left untouched. A determinant of 7 or 8 shows which operand it was taken from,
// and 0.5 shows that the evaluation did not set it.
TEST(OxExpressionBinaryNodes, OperandRulesShapesAndDeterminants) {
  // With plus the result keeps the left operand's shape, and only the overlap is added. This
  // matrix plus the 2 x 2 of ones changes the top left block to 2 3 / 5 6 and leaves the rest;
  // with the operands swapped, the result is just that 2 x 2 block.
  OxReArray const m33 = matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  OxReArray const m22 = matrix({{1, 1}, {1, 1}});
  OxReArray const m32 = matrix({{1, 2}, {3, 4}, {5, 6}});
  // Times accepts inner sizes that differ and sums over the shared part. This matrix times {{1,
  // 2}, {3, 4}} ignores the third column: 1*1 + 2*3 = 7 and 4*2 + 5*4 = 28.
  OxReArray const m23 = matrix({{1, 2, 3}, {4, 5, 6}});
  // A 1 x 1 operand is not spread over the other matrix by plus: only element (0, 0) changes, 1 +
  // 10 = 11.
  OxReArray const one = matrix({{10}});
  // As a factor in times, a 1 x 1 operand scales all entries, on either side. In minus it touches
  // only the first one: 1 - 2 = -1. As a root degree or logarithm base it applies to all entries,
  // and elementPow likewise reads only the first entry of its exponent, so 3 becomes 9 although
  // the exponent matrix also holds nines.
  OxReArray const two = matrix({{2}});
  // Stands for a missing operand when its flag is false, and for a present operand with no rows
  // when the flag is true. As an expected value it means an empty result.
  OxReArray const none;
  // Left operands carry determinant 7, right ones 8; a node never evaluated
  // reads -1, and an earlier evaluation (below) left 0.5 in every result.
  BinaryCase const cases[] = {
      {"plus", true, m33, true, one, matrix({{11, 2, 3}, {4, 5, 6}, {7, 8, 9}}), 7},
      {"plus", true, m22, true, m33, matrix({{2, 3}, {5, 6}}), 7},
      {"plus", true, m33, true, m22, matrix({{2, 3, 3}, {5, 6, 6}, {7, 8, 9}}), 7},
      {"plus", true, m22, false, none, m22, 7},
      {"plus", false, none, true, m22, m22, 8},
      {"plus", false, none, false, none, none, 0.5},
      {"minus", true, m22, true, two, matrix({{-1, 1}, {1, 1}}), 7},
      {"minus", false, none, true, m23, matrix({{-1, -2, -3}, {-4, -5, -6}}), 0.5},
      {"minus", true, m23, false, none, m23, 7},
      {"minus", false, none, false, none, none, 0.5},
      {"times", true, two, true, m32, matrix({{2, 4}, {6, 8}, {10, 12}}), 0.5},
      {"times", true, m32, true, two, matrix({{2, 4}, {6, 8}, {10, 12}}), 0.5},
      {"times", true, m23, true, matrix({{1, 2}, {3, 4}}), matrix({{7, 10}, {19, 28}}), 0.5},
      {"times", true, m23, true, m32, matrix({{22, 28}, {49, 64}}), 0.5},
      {"times", true, m22, false, none, none, 0.5},
      {"times", false, none, true, m22, none, 0.5},
      {"times", true, none, true, m22, Previous, 0.5},
      {"times", true, none, true, two, none, 0.5},
      {"elementPow", true, m23, true, matrix({{2, 9}, {9, 9}}), matrix({{1, 4, 9}, {16, 25, 36}}), 7},
      {"elementPow", true, m23, false, none, m23, 7},
      {"elementPow", false, none, true, two, none, 0.5},
      {"elementRoot", true, matrix({{4, 9}}), true, two, matrix({{2, 3}}), 7},
      {"elementRoot", true, matrix({{4, 9}}), true, matrix({{0}}), matrix({{4, 9}}), 7},
      {"elementRoot", true, matrix({{4, 9}}), false, none, matrix({{2, 3}}), 0.5},
      {"elementRoot", true, matrix({{-8}}), true, matrix({{3}}), matrix({{NaN}}), 7},
      {"elementRoot", true, matrix({{4}}), true, matrix({{NaN}}), matrix({{NaN}}), 7},
      {"elementRoot", false, none, true, two, none, 0.5},
      {"elementLogN", true, matrix({{8, 1}}), true, two, matrix({{std::log(8.0) / std::log(2.0), 0}}), 0.5},
      {"elementLogN", true, matrix({{std::exp(2.0), 1}}), false, none, matrix({{std::log(std::exp(2.0)), 0}}),
       0.5},
      {"elementLogN", true, matrix({{2, 1}}), true, matrix({{1}}), matrix({{Inf, NaN}}), 0.5},
      {"elementLogN", false, none, true, two, none, 0.5},
  };
  // The special values follow from the arithmetic: base 1 divides by log(1) = 0, so log(2) / 0 is
  // infinite and 0 / 0 is NaN. A root of degree 0 returns the left operand unchanged, and a
  // missing degree means the square root.
  for (BinaryCase const& k : cases) {
    // The same kind appears in many rows, so the trace adds both shapes and marks absent operands
    // to identify the failing row.
    SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.left.rows()) + "x" +
                 std::to_string(k.left.columns()) + (k.hasLeft ? "" : "(none)") + " " +
                 std::to_string(k.right.rows()) + "x" + std::to_string(k.right.columns()) +
                 (k.hasRight ? "" : "(none)"));
    std::unique_ptr<OxExpressionBaseBinary> node = binaryOf(k.kind);
    // A failed ASSERT leaves the whole test, so the rows after it are not run.
    ASSERT_NE(node, nullptr);
    // An earlier evaluation leaves a marked result with determinant 0.5.
    OxVelocityControlData const& before = node->value();
    // value() returns a reference to the result the node holds, so writing through the cast
    // changes what a later evaluation starts from.
    const_cast<OxVelocityControlData&>(before) = Previous;
    // Set after the matrix, so the mark is 0.5 whatever the assignment above does to the
    // determinant.
    const_cast<OxVelocityControlData&>(before).setPrimaryDeterminant(0.5);

    // The operands are set on a second node and reach the marked one by assignment. An operand
    // whose flag is false stays unset there, and so is missing after the assignment too.
    std::unique_ptr<OxExpressionBaseBinary> fresh = binaryOf(k.kind);
    if (k.hasLeft) fresh->setLeft(TestMatrix(k.left, 7.0));
    if (k.hasRight) fresh->setRight(TestMatrix(k.right, 8.0));
    *node = *fresh;  // assignment keeps the marked result
    // This call evaluates the node with its new operands. The determinant has to be read after it,
    // since the evaluation may replace the 0.5.
    OxVelocityControlData const& got = node->value();
    EXPECT_TRUE(sameMatrix(got, k.expected));
    EXPECT_EQ(got.primaryDeterminant(), k.determinant);
  }
}

// Evaluates each unary kind without a child, with one, and again after the child is gone. The
// first gives no rows, and the last repeats the result computed with the child.
TEST(OxExpressionUnaryNodes, ElementFunctionsAndMissingChild) {
  struct Case {
    char const* kind;
    OxReArray child;
    OxReArray expected;
  };
  // acos(-1) gives pi as a double. The sine of pi / 2 and the cosine of pi are then compared
  // exactly with 1 and -1.
  double const pi = std::acos(-1.0);
  Case const cases[] = {
      {"negative", matrix({{1, -2}, {0, 3}}), matrix({{-1, 2}, {-0.0, -3}})},
      {"elementInverse", matrix({{2, 0}, {-4, 0.5}}), matrix({{0.5, Inf}, {-0.25, 2}})},
      {"elementLog", matrix({{1, std::exp(1.0), 0, -1}}), matrix({{0, std::log(std::exp(1.0)), -Inf, NaN}})},
      {"sine", matrix({{0, pi / 2}}), matrix({{0, 1}})},
      {"cosine", matrix({{0}, {pi}}), matrix({{1}, {-1}})},
      {"transpose", matrix({{1, 2, 3}, {4, 5, 6}}), matrix({{1, 4}, {2, 5}, {3, 6}})},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.kind);
    std::unique_ptr<OxExpressionBaseUnary> node = unaryOf(k.kind);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->value().rows(), 0u);  // never evaluated, no child
    // The child carries determinant 3, a value different from the -1 expected below, so a copied
    // determinant would be noticed.
    node->setChild(TestMatrix(k.child, 3.0));
    OxVelocityControlData const& got = node->value();
    EXPECT_TRUE(sameMatrix(got, k.expected));
    EXPECT_EQ(got.primaryDeterminant(), -1.0);  // the child's is not carried

    // A child removed by reading an element without one: the last result stays.
    OxExpressionContainer holder;
    holder.setTopElement(*node);
    // Evaluates the held element while it still has its child. Without this step there might be no
    // earlier result for the last check to find.
    ASSERT_TRUE(holder.topElement()->value().rows() > 0);
    // An element of the same kind with no content. Reading it into the existing object replaces
    // the child by nothing, whereas reading through the container could build a new element.
    std::string text = "<" + std::string(k.kind) + " xmlns=\"http://www.oxtoolkit.org/namespace/ct\"/>";
    ASSERT_TRUE(holder.topElement()->readFromBuffer(text));
    // The static_cast does not check the type. It relies on the top element being of the kind that
    // unaryOf returned.
    EXPECT_EQ(static_cast<OxExpressionBaseUnary const*>(holder.topElement())->child(), nullptr);
    EXPECT_TRUE(sameMatrix(holder.topElement()->value(), k.expected));
  }
}

// Comparison and logic nodes give 1 or 0 per entry over the rows and columns both operands have.
// In the first case a 2 x 3 meets a 3 x 2, so the result is 2 x 2: 1 < 2 gives 1, 5 < 5 gives 0, 0
// < -1 gives 0 and 0 < 1 gives 1.
TEST(OxExpressionLogicNodes, ComparisonsOverTheOverlapWithNaNAndSignedZero) {
  struct Case {
    char const* kind;
    OxReArray left;
    OxReArray right;
    OxReArray expected;
  };
  // Used on both sides, it separates the strict comparisons, all 0, from those that include
  // equality, all 1. Paired with an empty matrix it has no overlap, so the result is empty.
  OxReArray const a = matrix({{1, 2}, {3, 4}});
  Case const cases[] = {
      {"lessThan", matrix({{1, 5, 3}, {0, 0, 0}}), matrix({{2, 5}, {-1, 1}, {9, 9}}),
       matrix({{1, 0}, {0, 1}})},
      {"greaterThanOrEqualTo", a, a, matrix({{1, 1}, {1, 1}})},
      {"greaterThan", a, a, matrix({{0, 0}, {0, 0}})},
      {"lessThanOrEqualTo", matrix({{1, 2}}), matrix({{1, 1}}), matrix({{1, 0}})},
      {"greaterThan", matrix({{2, 1}}), matrix({{1, 2}}), matrix({{1, 0}})},
      // A 1 x 1 operand compares only the first elements.
      {"lessThan", matrix({{0}}), a, matrix({{1}})},
      // NaN: every comparison 0; and/or count it as true.
      {"lessThan", matrix({{NaN, 1}}), matrix({{1, NaN}}), matrix({{0, 0}})},
      {"greaterThan", matrix({{NaN, 1}}), matrix({{1, NaN}}), matrix({{0, 0}})},
      {"lessThanOrEqualTo", matrix({{NaN, 1}}), matrix({{1, NaN}}), matrix({{0, 0}})},
      {"greaterThanOrEqualTo", matrix({{NaN, 1}}), matrix({{1, NaN}}), matrix({{0, 0}})},
      {"and", matrix({{NaN, 1, -0.0, 0}}), matrix({{NaN, NaN, 1, 0}}), matrix({{1, 1, 0, 0}})},
      {"or", matrix({{NaN, 0, -0.0, 0}}), matrix({{0, NaN, -0.0, 2}}), matrix({{1, 1, 0, 1}})},
      {"and", matrix({{-0.0, 1}}), matrix({{5, 5}}), matrix({{0, 1}})},
      {"or", a, OxReArray(), OxReArray()},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.kind);
    std::unique_ptr<OxExpressionBaseBinary> node = binaryOf(k.kind);
    ASSERT_NE(node, nullptr);
    // Both operands carry determinant 4, yet the result must read -1: these kinds do not pass a
    // determinant on.
    node->setLeft(TestMatrix(k.left, 4.0));
    node->setRight(TestMatrix(k.right, 4.0));
    EXPECT_TRUE(sameMatrix(node->value(), k.expected));
    EXPECT_EQ(node->value().primaryDeterminant(), -1.0);
  }
  // One operand, or none: an empty matrix, even after a full evaluation.
  for (char const* kind :
       {"and", "or", "lessThan", "greaterThan", "lessThanOrEqualTo", "greaterThanOrEqualTo"}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<OxExpressionBaseBinary> node = binaryOf(kind);
    node->setLeft(TestMatrix(a));
    node->setRight(TestMatrix(a));
    // Makes sure the node holds a full 2 x 2 result first, so the empty matrix expected later
    // cannot simply be its initial state.
    ASSERT_EQ(node->value().rows(), 2u);
    // Only the right operand is set, so assigning this node takes the left one away. Unlike the
    // unary kinds, these do not keep their last result.
    std::unique_ptr<OxExpressionBaseBinary> half = binaryOf(kind);
    half->setRight(TestMatrix(a));
    *node = *half;
    EXPECT_EQ(node->value().rows(), 0u);
    EXPECT_EQ(binaryOf(kind)->value().rows(), 0u);
  }
}

TEST(OxExpressionScalarConstant, OneByOneThatFollowsItsScalar) {
  OxExpressionScalarConstant constant;
  EXPECT_TRUE(sameMatrix(constant.value(), matrix({{0}})));
  constant.setScalar(-2.25);
  EXPECT_TRUE(sameMatrix(constant.value(), matrix({{-2.25}})));
  // objectWithValue builds a free-standing constant: it holds the scalar but belongs to no
  // container.
  EXPECT_EQ(OxExpressionScalarConstant::objectWithValue(3.0).scalar(), 3.0);
  EXPECT_EQ(OxExpressionScalarConstant::objectWithValue(3.0).container(), nullptr);
  std::string text;
  ASSERT_TRUE(
      OxExpressionScalarConstant::testObject().writeToBuffer(text, OxExpressionScalarConstant::classToken()));
  // Looks for the number between the end of one tag and the start of the next, so the check does
  // not depend on the tag names or namespace prefixes.
  EXPECT_NE(text.find(">5.5</"), std::string::npos) << text;
}

TEST(OxExpressionMatrixBuilders, TestObjectsAndDefaults) {
  // An OxReArray built from two sizes is expected to start as zeros, so only the nonzero entries
  // are filled in.
  OxReArray expectedMatrix(5, 4);
  expectedMatrix[2][2] = 1.5;
  OxReArray diagonal(5, 4);
  diagonal[0][0] = 0.25;
  diagonal[1][1] = 0.35;
  diagonal[2][2] = 0.45;
  diagonal[3][3] = 0.55;
  OxReArray identity;
  identity.setToIdentity(12, 12);
  EXPECT_TRUE(
      sameMatrix(OxExpressionSingleElementColumn::testObject().value(), matrix({{0}, {0}, {1.5}, {0}, {0}})));
  EXPECT_TRUE(sameMatrix(OxExpressionSingleElementMatrix::testObject().value(), expectedMatrix));
  EXPECT_TRUE(sameMatrix(OxExpressionDiagonalMatrix::testObject().value(), diagonal));
  EXPECT_TRUE(sameMatrix(OxExpressionIdentityMatrix::testObject().value(), identity));
  OxReArray quarter(12, 1);
  for (auto& row : quarter) row[0] = 0.25;
  EXPECT_TRUE(sameMatrix(OxExpressionGeneralColumn::testObject().value(), quarter));
  EXPECT_TRUE(sameMatrix(OxExpressionTranspose::testObject().value(), matrix({{5.5}})));

  // A default builder node is already 1 x 1: the diagonal, general column and identity hold 1,
  // while the single element kinds hold 0.
  EXPECT_TRUE(sameMatrix(OxExpressionDiagonalMatrix().value(), matrix({{1}})));
  EXPECT_TRUE(sameMatrix(OxExpressionGeneralColumn().value(), matrix({{1}})));
  EXPECT_TRUE(sameMatrix(OxExpressionIdentityMatrix().value(), matrix({{1}})));
  EXPECT_TRUE(sameMatrix(OxExpressionSingleElementColumn().value(), matrix({{0}})));
  EXPECT_TRUE(sameMatrix(OxExpressionSingleElementMatrix().value(), matrix({{0}})));
  OxExpressionIdentityMatrix empty;
  // Size 0 is accepted and gives an empty matrix.
  empty.setSize(0);
  EXPECT_EQ(empty.value().rows(), 0u);
}

// Covers a diagonal shorter than the matrix allows, the assign shortcut and the index limit of a
// column.
TEST(OxExpressionMatrixBuilders, DiagonalsAssignAndColumns) {
  OxExpressionDiagonalMatrix short_ = OxExpressionDiagonalMatrix::testObject();
  OxXmlVectorType<OxXmlBasicType<double> > two;
  two.pushBack(OxXmlBasicType<double>(0.25));
  two.pushBack(OxXmlBasicType<double>(0.35));
  // Two entries for a 5 x 4 matrix: the other diagonal places become zero and the size stays as it
  // was.
  short_.setDiagonal(two);
  OxReArray expected(5, 4);
  expected[0][0] = 0.25;
  expected[1][1] = 0.35;
  EXPECT_TRUE(sameMatrix(short_.value(), expected));

  OxExpressionDiagonalMatrix assigned;
  // The arguments are rows, columns and the diagonal value. With 3 rows and 2 columns there are
  // two diagonal places, so the third row is all zeros.
  assigned.assign(3, 2, 4.0);
  EXPECT_EQ(assigned.rowSize(), 3u);
  EXPECT_EQ(assigned.columnSize(), 2u);
  EXPECT_TRUE(sameMatrix(assigned.value(), matrix({{4, 0}, {0, 4}, {0, 0}})));

  OxExpressionGeneralColumn column = OxExpressionGeneralColumn::testObject();
  Ox::PrintCapture capture;
  // The test column has 12 entries, so 11 is the last valid index. Index 12 returns false, changes
  // nothing and prints no message.
  EXPECT_FALSE(column.setValue(12, 9.0));
  EXPECT_EQ(column, OxExpressionGeneralColumn::testObject());
  EXPECT_TRUE(column.setValue(11, 9.0));
  EXPECT_EQ(column.column()[11].value(), 9.0);
  EXPECT_EQ(capture.count(), 0);
}

// Each node is evaluated before it is changed, so a setter that failed to refresh the kept result
// would show up as the old value.
TEST(OxExpressionMatrixBuilders, ParameterChangesAreSeenAtTheNextEvaluation) {
  // Every setter takes effect, not only a change of size.
  OxExpressionSingleElementMatrix single = OxExpressionSingleElementMatrix::testObject();
  single.value();
  single.setElementValue(2.5);
  EXPECT_EQ(single.value()[2][2], 2.5);
  single.setRowPosition(4);
  // Moving the element must also clear its former place, not only write the new one.
  EXPECT_EQ(single.value()[2][2], 0.0);
  EXPECT_EQ(single.value()[4][2], 2.5);

  OxExpressionDiagonalMatrix diagonal = OxExpressionDiagonalMatrix::testObject();
  diagonal.value();
  OxXmlVectorType<OxXmlBasicType<double> > entries = diagonal.diagonal();
  // diagonal() is copied into entries and the edited copy is set back, so the change reaches the
  // node through its setter.
  entries[1] = 9.0;
  diagonal.setDiagonal(entries);
  EXPECT_EQ(diagonal.value()[1][1], 9.0);

  OxExpressionGeneralColumn column = OxExpressionGeneralColumn::testObject();
  column.value();
  column.setValue(3, -1.0);
  EXPECT_EQ(column.value()[3][0], -1.0);
  // assign changes both length and content: the 12 entries, one of them just set to -1, become
  // three twos.
  column.assign(3, 2.0);
  EXPECT_TRUE(sameMatrix(column.value(), matrix({{2}, {2}, {2}})));

  OxExpressionSingleElementColumn singleColumn = OxExpressionSingleElementColumn::testObject();
  singleColumn.value();
  singleColumn.setElementValue(-3.0);
  EXPECT_EQ(singleColumn.value()[2][0], -3.0);

  OxExpressionIdentityMatrix identity = OxExpressionIdentityMatrix::testObject();
  identity.value();
  identity.setSize(2);
  EXPECT_TRUE(sameMatrix(identity.value(), matrix({{1, 0}, {0, 1}})));

  // Reading new parameters into an evaluated node, and assigning one, are
  // seen too.
  OxExpressionContainer holder;
  holder.setTopElement(OxExpressionGeneralColumn::testObject());
  // Evaluates the 0.25 column first. After the read, the last of the 12 entries must be 12, which
  // shows that the result comes from the new document.
  holder.value();
  ASSERT_TRUE(
      holder.readFromBuffer("<expressionContainer xmlns=\"http://www.oxtoolkit.org/namespace/ct\">"
                            "<generalColumn><column size=\"12\"><group>1 2 3 4 5 6 7 8 9 10 11 12</group>"
                            "</column></generalColumn></expressionContainer>"));
  EXPECT_EQ(holder.value()[11][0], 12.0);
  OxExpressionSingleElementMatrix target = OxExpressionSingleElementMatrix::testObject();
  target.value();
  OxExpressionSingleElementMatrix source = OxExpressionSingleElementMatrix::testObject();
  source.setElementValue(7.0);
  // Target was evaluated with its own value of 1.5, so reading 7 afterwards shows that assignment
  // does not leave the old result in use here.
  target = source;
  EXPECT_EQ(target.value()[2][2], 7.0);
}

// Positions count from 0, so a position equal to the size is already outside. The matrix keeps its
// size and holds only zeros.
TEST(OxExpressionMatrixBuilders, PositionsOutsideTheSizeGiveZerosAndOneWarning) {
  Ox::PrintCapture capture;
  OxExpressionSingleElementMatrix matrixNode;
  matrixNode.setRowSize(2);
  matrixNode.setColumnSize(3);
  matrixNode.setRowPosition(2);
  matrixNode.setElementValue(1.0);
  EXPECT_TRUE(sameMatrix(matrixNode.value(), OxReArray(2, 3)));
  // The second evaluation repeats the zeros but not the message: the captured text below must be
  // exactly one line.
  EXPECT_TRUE(sameMatrix(matrixNode.value(), OxReArray(2, 3)));
  EXPECT_EQ(capture.text(), "OxExpressionSingleElementMatrix::value(): position out of bounds\n");
  EXPECT_EQ(capture.lastType(), 4);
  // A row inside with a column outside is out of bounds too.
  capture.clear();
  // Changing the positions makes the node check them again, so the warning appears once more. Row
  // 0 is valid here, but column 3 of 3 is not.
  matrixNode.setRowPosition(0);
  matrixNode.setColumnPosition(3);
  EXPECT_TRUE(sameMatrix(matrixNode.value(), OxReArray(2, 3)));
  EXPECT_EQ(capture.text(), "OxExpressionSingleElementMatrix::value(): position out of bounds\n");

  capture.clear();
  OxExpressionSingleElementColumn column;
  column.setSize(3);
  column.setPosition(3);
  column.setElementValue(1.0);
  EXPECT_TRUE(sameMatrix(column.value(), OxReArray(3, 1)));
  EXPECT_TRUE(sameMatrix(column.value(), OxReArray(3, 1)));
  EXPECT_EQ(capture.text(), "OxExpressionSingleElementColumn::value(): position out of bounds\n");
  EXPECT_EQ(capture.lastType(), 4);
  // A valid position brings the element back: the earlier out of range state does not stick.
  column.setPosition(0);
  EXPECT_TRUE(sameMatrix(column.value(), matrix({{1}, {0}, {0}})));
}
