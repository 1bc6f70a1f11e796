/*
 * Turns nested XML vectors of doubles into arrays and compares shape and contents with literal
 * arrays. A flat list gives one column, and a list of lists gives one row per inner list.
 * Assignment is tried over targets of other shapes and with empty lists, which leave no rows.
 */
#include <gtest/gtest.h>

#include "matrixUtilities/oxReArray.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

using oxtest::array;

namespace {

using XmlValues = OxXmlVectorType<OxXmlBasicType<double> >;
using XmlRows = OxXmlVectorType<XmlValues>;

XmlValues values(std::initializer_list<double> list) {
  XmlValues v;
  for (double x : list) v.pushBack(OxXmlBasicType<double>(x));
  return v;
}

TEST(OxReArrayXml, ValuesBecomeAColumn) {
  const XmlValues v = values({1, 2, 3, 4});
  EXPECT_EQ(OxReArray(v), array({{1}, {2}, {3}, {4}}));

  OxReArray wide = array({{9, 9, 9, 9}});
  wide = v;
  EXPECT_EQ(wide, array({{1}, {2}, {3}, {4}}));
  OxReArray column = array({{9}, {9}, {9}, {9}});
  // The target is already 4 x 1, so the assignment must refill the rows it has; a reallocation
  // would move this address.
  const double* kept = column[2].data();
  column = v;
  EXPECT_EQ(column, array({{1}, {2}, {3}, {4}}));
  EXPECT_EQ(column[2].data(), kept);

  column = XmlValues();
  EXPECT_EQ(column.rows(), 0u);
  EXPECT_EQ(OxReArray(XmlValues()).rows(), 0u);
}

TEST(OxReArrayXml, RowsBecomeAMatrix) {
  XmlRows rows;
  rows.pushBack(values({1, 2, 3}));
  rows.pushBack(values({4, 5, 6}));
  OxReArray a = array({{7}});
  a = rows;
  EXPECT_EQ(a, array({{1, 2, 3}, {4, 5, 6}}));

  // A later row shorter than the first has zeros where its values are missing.
  rows.pushBack(values({7}));
  a = rows;
  EXPECT_EQ(a, array({{1, 2, 3}, {4, 5, 6}, {7, 0, 0}}));

  a = XmlRows();
  EXPECT_EQ(a.rows(), 0u);
}

}  // namespace
