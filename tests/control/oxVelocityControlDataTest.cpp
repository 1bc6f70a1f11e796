/*
 * Checks a matrix type that carries a determinant beside its entries. The determinant reads -1
 * with its flag cleared until one is stored, stays when an assignment replaces just the matrix,
 * and takes part in copying and comparison. The tests cast to the OxReArray base whenever they
 * want to compare entries alone. The last test takes the base class's own column assignment as its
 * reference and runs both over random earlier shapes.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "control/velocity/oxVelocityControlData.h"
#include "tests/control/oxExpressionTestKinds.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

using oxtest::matrix;

TEST(OxVelocityControlData, DeterminantReadsMinusOneUntilStored) {
  OxVelocityControlData data;
  EXPECT_EQ(data.primaryDeterminant(), -1.0);
  EXPECT_FALSE(data.primaryDeterminantSet());
  data.setPrimaryDeterminant(0.0);
  EXPECT_EQ(data.primaryDeterminant(), 0.0);
  EXPECT_TRUE(data.primaryDeterminantSet());
  // -1 stored on purpose is told apart from none by the flag.
  OxVelocityControlData stored;
  stored.setPrimaryDeterminant(-1.0);
  EXPECT_NE(stored, OxVelocityControlData());
}

TEST(OxVelocityControlData, PlainMatricesReplaceTheArrayAndKeepTheDeterminant) {
  OxVelocityControlData data = OxVelocityControlData::testObject();
  data.setPrimaryDeterminant(3.5);

  // A flat vector becomes a column: three numbers give three rows of one entry, not one row of
  // three.
  data = std::vector<double>{1.0, 2.0, 3.0};
  EXPECT_EQ(static_cast<OxReArray const&>(data), matrix({{1.0}, {2.0}, {3.0}}));
  EXPECT_EQ(data.primaryDeterminant(), 3.5);

  data = matrix({{4.0, 5.0}});
  EXPECT_EQ(static_cast<OxReArray const&>(data), matrix({{4.0, 5.0}}));
  EXPECT_EQ(data.primaryDeterminant(), 3.5);

  OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > rows;
  OxXmlVectorType<OxXmlBasicType<double> > row;
  row.pushBack(OxXmlBasicType<double>(7.0));
  row.pushBack(OxXmlBasicType<double>(8.0));
  rows.pushBack(row);
  rows.pushBack(row);
  // Each inner XML vector becomes one row, so pushing the same row twice gives a 2 x 2 matrix.
  data = rows;
  EXPECT_EQ(static_cast<OxReArray const&>(data), matrix({{7.0, 8.0}, {7.0, 8.0}}));
  EXPECT_EQ(data.primaryDeterminant(), 3.5);
}

TEST(OxVelocityControlData, CopiesCarryTheDeterminantAndComparisonSeesIt) {
  OxVelocityControlData source = OxVelocityControlData::testObject();
  EXPECT_EQ(static_cast<OxReArray const&>(source), matrix({{2.0, 1.0}, {1.0, 2.0}}));
  EXPECT_EQ(source.primaryDeterminant(), -1.0);
  source.setPrimaryDeterminant(3.0);

  OxVelocityControlData copy(source);
  EXPECT_EQ(copy, source);
  EXPECT_EQ(copy.primaryDeterminant(), 3.0);
  OxVelocityControlData assigned;
  assigned = source;
  EXPECT_EQ(assigned, source);

  // The entries still agree here, so the inequality can come from the determinant alone.
  assigned.setPrimaryDeterminant(4.0);
  EXPECT_NE(assigned, source);
  EXPECT_EQ(OxVelocityControlData::nullObject(), OxVelocityControlData());
}

// A column assigned over any earlier shape, rows kept in place or not, ends
// as the general array assignment leaves it: entries, row lengths and the
// determinant.
TEST(OxVelocityControlData, ColumnAssignmentMatchesTheArrayAssignmentOverAnyEarlierShape) {
  // The fixed seed makes a failing trial number repeatable.
  std::mt19937 random(7);
  std::uniform_int_distribution<unsigned int> count(0, 5);
  std::uniform_real_distribution<double> entry(-2.0, 2.0);
  for (int trial = 0; trial < 400; ++trial) {
    OxReArray before;
    before.resize(count(random));
    for (std::vector<double>& row : before) {
      // Mostly single entries, the shape the fast refill takes.
      unsigned int const length = trial % 3 == 0 ? count(random) : 1;
      for (unsigned int j = 0; j < length; ++j) row.push_back(entry(random));
    }
    // Even trials give the column as many entries as there are rows; odd trials draw 0 to 5, so
    // the array may have to grow, shrink or become empty.
    std::vector<double> column(trial % 2 == 0 ? before.size() : count(random));
    for (double& value : column) value = entry(random);

    OxReArray expected = before;
    expected = column;
    OxVelocityControlData data;
    // The cast selects the base assignment, which puts the earlier shape in place without using
    // the column assignment under test.
    static_cast<OxReArray&>(data) = before;
    data.setPrimaryDeterminant(0.25);
    data = column;
    ASSERT_EQ(static_cast<OxReArray const&>(data), expected) << "trial " << trial;
    EXPECT_EQ(data.primaryDeterminant(), 0.25);
  }
}
