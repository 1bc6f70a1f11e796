/*
 * Tests an expression that evaluates an input subtree, hands the first column of the result to a
 * table function, and returns the function's outputs as a column. The tables are sampled from
 * linear functions, so interpolation has an exact answer that linearValue computes independently.
 * The tests follow the value from the input through the tables, then cover a missing function or
 * input, copying, and the context in which the input is evaluated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/expressions/oxControlExpressionColumnTableFunction.h"
#include "control/expressions/oxControlExpressionJointValue.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/expressions/oxExpressionTranspose.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "function/oxTableFunctionInterpolator.h"
#include "oxControlContextRig.h"
#include "oxVelocityTestKinds.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

OxExpressionGeneralColumn columnOf(std::vector<double> const& values) {
  OxExpressionGeneralColumn node;
  OxXmlVectorType<OxXmlBasicType<double> > c;
  for (double x : values) c.pushBack(OxXmlBasicType<double>(x));
  node.setColumn(c);
  return node;
}

/// Breakpoints 0 and 1 in each of `dimensions` inputs; table t holds
/// (t + 1) (x0 + 10 x1 + 100 x2 ...), which multilinear interpolation
/// reproduces exactly.
OxTableFunctionInterpolator linearTables(unsigned int dimensions, unsigned int tables) {
  OxTableFunctionInterpolator f;
  for (unsigned int d = 0; d < dimensions; ++d) {
    OxTableFunctionVectorSearch search;
    search.setIndependentVector(std::vector<double>{0.0, 1.0});
    f.independentDataPushBack(search);
  }
  for (unsigned int t = 0; t < tables; ++t) {
    std::vector<double> table;
    // One table entry for every corner of the unit cube, 2^dimensions in all. With three
    // dimensions, point 6 is binary 110, so x0 = 1, x1 = 1, x2 = 0 and v = 1 + 10 = 11; table 1
    // stores 2 * 11 = 22. Reversing the bit order would swap the weights of the inputs.
    for (unsigned int point = 0; point < (1u << dimensions); ++point) {
      // The first dimension varies slowest: its breakpoint is the top bit.
      double v = 0.0, weight = 1.0;
      for (unsigned int d = 0; d < dimensions; ++d, weight *= 10.0)
        v += weight * ((point >> (dimensions - 1 - d)) & 1u);
      table.push_back((t + 1) * v);
    }
    f.dependentDataPushBack(table);
  }
  f.init();
  return f;
}

// The closed form of what linearTables samples. For {0.25, 0.5, 0.75} it gives 0.25 + 5 + 75 =
// 80.25 in table 0 and 160.5 in table 1. The distinct powers of ten expose inputs taken in the
// wrong order.
double linearValue(std::vector<double> const& x, unsigned int table) {
  double v = 0.0, weight = 1.0;
  for (double xi : x) {
    v += weight * xi;
    weight *= 10.0;
  }
  return (table + 1) * v;
}

std::vector<double> column(OxReArray const& a) {
  std::vector<double> c;
  for (unsigned int i = 0; i < a.rows(); ++i) {
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
    EXPECT_EQ(a[i].size(), 1u);
    c.push_back(a[i][0]);
  }
  return c;
}

TEST(OxControlExpressionColumnTableFunction, MapsTheFirstColumnOfTheInput) {
  // Input: the 3 x 2 matrix c (1, 5); only its first column, c, is mapped.
  OxExpressionTimes outer;
  // A 3 x 1 column times a 1 x 2 row gives the 3 x 2 input. Its second column is five times the
  // first, so mapping that one would give 401.25 instead of 80.25.
  outer.setLeft(columnOf({0.25, 0.5, 0.75}));
  OxExpressionTranspose row;
  row.setChild(columnOf({1.0, 5.0}));
  outer.setRight(row);
  OxControlExpressionColumnTableFunction e;
  e.setInputValuesElement(outer);
  e.setTableFunctionElement(linearTables(3, 2));
  OxControlExpressionContainer c;
  c.setTopElement(e);
  ASSERT_EQ(c.topElement()->value().rows(), 2u);
  std::vector<double> const expected = {linearValue({0.25, 0.5, 0.75}, 0), linearValue({0.25, 0.5, 0.75}, 1)};
  std::vector<double> const y = column(c.value());
  ASSERT_EQ(y.size(), 2u);
  for (unsigned int i = 0; i < 2; ++i) EXPECT_NEAR(y[i], expected[i], 1e-12) << i;
}

// One input and five tables: the number of rows follows the tables, not the input. Each row is (t
// + 1) * 0.5.
TEST(OxControlExpressionColumnTableFunction, TheResultHasTheFunctionsLength) {
  OxControlExpressionColumnTableFunction e;
  e.setInputValuesElement(columnOf({0.5}));
  e.setTableFunctionElement(linearTables(1, 5));
  EXPECT_EQ(column(e.value()), (std::vector<double>{0.5, 1.0, 1.5, 2.0, 2.5}));
}

// The joint value sits inside the expression's own input container, which is given no system here.
// It can find the arm's state only through the outer container of the rig. Table 0 returns the
// input unchanged and table 1 doubles it, hence q and 2 q.
TEST(OxControlExpressionColumnTableFunction, TheInputIsEvaluatedInTheOutermostContext) {
  OxIndividualManipulator const arm = OxVelocityTestKinds::labelledChain(3);
  OxPositionState p;
  p.setJointPositions(OxArmFixture::randomValues(3, 2, 0.9));
  double const q = p.jointPositions()[2].value();
  OxControlContextRig rig(arm, p);
  OxControlExpressionJointValue joint;
  joint.setJointIndex(2);
  OxControlExpressionColumnTableFunction e;
  e.setInputValuesElement(joint);
  e.setTableFunctionElement(linearTables(1, 2));
  std::vector<double> const y = column(rig.evaluate(e));
  ASSERT_EQ(y.size(), 2u);
  EXPECT_NEAR(y[0], q, 1e-15);
  EXPECT_NEAR(y[1], 2 * q, 1e-15);

  // The same after the description is written and read back.
  std::string text;
  ASSERT_TRUE(rig.context.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  OxControlExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // Reading restores the expression tree; the system is attached separately, before evaluation,
  // because the joint value needs a state to read from.
  back.setSystem(&rig.stated);
  ASSERT_NE(back.topElement(), nullptr);
  // Compares the trees first, so that a difference in the values below would point to the context
  // and not to the description.
  EXPECT_TRUE(back.topElement()->equality(rig.context.topElement()));
  EXPECT_EQ(column(back.value()), column(rig.evaluate()));
}

TEST(OxControlExpressionColumnTableFunction, WithoutAFunctionZerosOfThePreviousShape) {
  OxControlExpressionColumnTableFunction e;
  e.setInputValuesElement(columnOf({0.5}));
  {
    // Two evaluations give two messages, so the warning is repeated and not limited to the first.
    // The scope ends this capture before the next one starts, which keeps their counts apart.
    Ox::PrintCapture capture;
    EXPECT_EQ(e.value().rows(), 0u);
    EXPECT_EQ(e.value().rows(), 0u);
    std::string const once =
        "OxControlExpressionColumnTableFunction::value(): NULL table function pointer.\n";
    EXPECT_EQ(capture.text(), once + once);
    EXPECT_EQ(capture.lastType(), 4);
  }
  e.setTableFunctionElement(linearTables(1, 3));
  EXPECT_EQ(column(e.value()), (std::vector<double>{0.5, 1.0, 1.5}));
  // An empty container takes the function away after a three-row result. The shape of that result
  // is kept but its values are cleared, so the old 0.5, 1, 1.5 cannot be mistaken for a current
  // answer.
  e.setTableFunctionContainer(OxCompositeFunctionContainer());
  Ox::PrintCapture capture;
  EXPECT_EQ(column(e.value()), (std::vector<double>{0.0, 0.0, 0.0}));
  EXPECT_EQ(capture.count(), 1);
}

TEST(OxControlExpressionColumnTableFunction, WithoutAnInputTreeTheFunctionGetsNoInput) {
  OxControlExpressionColumnTableFunction e;
  e.setTableFunctionElement(linearTables(1, 2));
  Ox::PrintCapture capture;  // the interpolator reports the wrong input length
  // The length still comes from the two tables; the missing input turns the values to zero.
  EXPECT_EQ(column(e.value()), (std::vector<double>{0.0, 0.0}));
}

TEST(OxControlExpressionColumnTableFunction, CopiesEvaluateAlikeAndStartEmpty) {
  OxControlExpressionColumnTableFunction e;
  e.setInputValuesElement(columnOf({0.25}));
  e.setTableFunctionElement(linearTables(1, 2));
  std::vector<double> const y = column(e.value());
  OxControlExpressionColumnTableFunction const copy(e);
  EXPECT_TRUE(copy == e);
  EXPECT_TRUE(copy.equality(&e));
  // The copied subtree must point to the copy's own container. If it still pointed to the
  // source's, it would look up its context there and dangle once the source is gone.
  EXPECT_EQ(copy.inputValuesContainer().topElement()->container(), &copy.inputValuesContainer());
  EXPECT_EQ(column(copy.value()), y);
  OxControlExpressionColumnTableFunction assigned;
  assigned = e;
  EXPECT_TRUE(assigned == e);
  EXPECT_EQ(column(assigned.value()), y);
  OxControlExpressionColumnTableFunction other = e;
  other.setInputValuesElement(columnOf({0.5}));
  EXPECT_FALSE(other == e);
  // Assigning e again undoes the changed input, so the second inequality can come only from the
  // tables, 3 against 2. Both subtrees therefore take part in the comparison.
  other = e;
  other.setTableFunctionElement(linearTables(1, 3));
  EXPECT_FALSE(other == e);
}

TEST(OxControlExpressionColumnTableFunction, DefaultAndTestObjects) {
  OxControlExpressionColumnTableFunction const d;
  EXPECT_EQ(d.inputValuesContainer().topElement(), nullptr);
  EXPECT_EQ(d.tableFunctionContainer().topElement(), nullptr);
  OxControlExpressionColumnTableFunction const t = OxControlExpressionColumnTableFunction::testObject();
  ASSERT_NE(t.inputValuesContainer().topElement(), nullptr);
  EXPECT_EQ(t.inputValuesContainer().value().rows(), 12u);
  EXPECT_TRUE(t.tableFunctionContainer() == OxCompositeFunctionContainer::testObject1());
  OxControlExpressionContainer const c;
  // The factory returns a new object that the caller owns, so it goes straight into a unique_ptr.
  // The cast gives null, and the test fails, if the token is unknown or maps to another type.
  std::unique_ptr<OxXmlObject> node(c.newObjectFromToken(OxControl::OxColumnTableFunctionToken));
  EXPECT_NE(dynamic_cast<OxControlExpressionColumnTableFunction*>(node.get()), nullptr);
}

using OxColumnTableFunctionSelfTest = OxSelfTestScratch;

TEST_F(OxColumnTableFunctionSelfTest, RoundTrips) {
  EXPECT_TRUE(OxControlExpressionColumnTableFunction().selfTest());
}

}  // namespace
