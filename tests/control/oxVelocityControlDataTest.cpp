#include <gtest/gtest.h>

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

  assigned.setPrimaryDeterminant(4.0);
  EXPECT_NE(assigned, source);
  EXPECT_EQ(OxVelocityControlData::nullObject(), OxVelocityControlData());
}
