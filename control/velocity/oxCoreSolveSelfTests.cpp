// The self tests of the core solve: the tool on two small problems whose
// exact solutions are known, and the split of its result.

#include <vector>

#include "control/oxControlTokens.h"
#include "control/velocity/oxCoreResult.h"
#include "control/velocity/oxCoreVelocityControlTool.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

using OxXml::withinTolerance;

/// The rows of a matrix, each given in full.
OxReArray matrix(unsigned int rows, unsigned int columns, std::vector<double> const& entries) {
  OxReArray result;
  result.setToZeros(rows, columns);
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned int c = 0; c < columns; ++c) result[r][c] = entries[r * columns + c];
  return result;
}

/// Every entry of `values` within 1e-12 of its expected value; another count
/// fails.
bool entriesAre(std::vector<double> const& values, std::vector<double> const& expected) {
  if (values.size() != expected.size()) return false;
  bool result = true;
  for (unsigned int i = 0; i < values.size(); ++i)
    result = withinTolerance(values[i], expected[i], 1e-12) && result;
  return result;
}

/// Entries 0 and 1 of J x equal to V, and of J y and of the first column of
/// J N zero, each within 1e-12: the task is met, the null-space rates and
/// the basis leave it alone.
bool taskMet(OxReArray const& J, OxReArray const& N, std::vector<double> const& x,
             std::vector<double> const& y, std::vector<double> const& V) {
  if (x.size() != J.columns() || y.size() != J.columns() || N.rows() != J.columns() || N.columns() == 0)
    return false;
  std::vector<double> const Jx = J * x, Jy = J * y;
  OxReArray const JN = J * N;
  bool result = entriesAre({Jx[0], Jx[1]}, V);
  result = entriesAre({Jy[0], Jy[1]}, {0, 0}) && result;
  return entriesAre({JN[0][0], JN[1][0]}, {0, 0}) && result;
}

}  // namespace

bool OxCoreVelocityControlTool::selfTest() const {
  OxCoreVelocityControlTool tool;
  std::vector<double> const V = {1, 2};
  double const alpha = 1;
  std::vector<double> x, y;
  double determinant = 0;

  OxReArray J = matrix(2, 3, {1, 3, 4, 1, 1, -1});
  OxReArray W = matrix(3, 3, {4, 1, 1, 1, 4, 2, 1, 2, 4});
  tool.setWeightFlag(true);
  bool result = tool.calcJointRates(nullptr, J, W, {1, 2, 3}, alpha, V, J.columns(), x, y, determinant);
  // 17/46, 47/46, -14/23: the weighted problem's solution.
  result = entriesAre(x, {0.369565217391304, 1.02173913043478, -0.608695652173913}) && result;
  result = taskMet(J, tool.nullSpace(), x, y, V) && result;

  // A larger problem on the same tool: no work array may keep the old size.
  J = matrix(2, 4, {1, 3, 4, 1, 2, 1, -1, 5});
  W = matrix(4, 4, {4, 1, 1, 0.5, 1, 4, 2, 0.5, 1, 2, 4, 0.5, 0.5, 0.5, 0.5, 1.5});
  tool.setWeightFlag(true);
  result =
      tool.calcJointRates(nullptr, J, W, {1, 2, 3, 4}, alpha, V, J.columns(), x, y, determinant) && result;
  // 1840/6789, 1057/2263, -469/2263, 1064/6789.
  result =
      entriesAre(x, {0.271026660774783, 0.467079098541759, -0.20724701723376, 0.156724112534983}) && result;
  result = taskMet(J, tool.nullSpace(), x, y, V) && result;
  OxReArray const& N = tool.nullSpace();
  result = N.rows() == 4 && N.columns() == 2 && withinTolerance((J * N).infinityNorm(), 0, 1e-12) && result;
  OxReArray const& WN = tool.weightedNullSpace();
  return WN.rows() == 4 && WN.columns() == 2 && withinTolerance((W * N - WN).infinityNorm(), 0, 1e-12) &&
         result;
}

bool OxCoreResult::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxCoreResult.xml", OxControl::OxCoreResultToken);
  OxCoreResult a = testObject();
  std::vector<double> const total = {2, 2, 2};
  std::vector<double> null = {2, 2, 0};
  a.setComponentsFromTotalAndNull(total, null);
  bool const split = a.baseComponent().size() == 3 && a.nullSpaceComponent().size() == 3;
  result = split && result;
  for (unsigned int i = 0; split && i < 3; ++i) {
    result = withinTolerance(a.baseComponent()[i].value() - (total[i] - null[i]), 0, 1e-10) && result;
    result = a.nullSpaceComponent()[i].value() == null[i] && result;
  }
  result = !a.isNullSpaceComponentZero() && result;

  // Coordinates of total, half of it, and total + null in (base, null).
  struct Case {
    double scale, nullShare, c1, c2;
  };
  Case const cases[] = {{1, 0, 1, 1}, {0.5, 0, 0.5, 0.5}, {1, 1, 1, 2}};
  OxReArray X;
  X.setToZeros(3, 1);
  for (Case const& c : cases) {
    for (unsigned int i = 0; i < 3; ++i) X[i][0] = c.scale * total[i] + c.nullShare * null[i];
    double c1 = 0, c2 = 0;
    a.getComponentCoordinates(X, c1, c2);
    result = withinTolerance(c1, c.c1, 1e-10) && withinTolerance(c2, c.c2, 1e-10) && result;
  }

  // With no null-space component the coordinates can still be given.
  null = {0, 0, 0};
  a.setComponentsFromTotalAndNull(total, null);
  result = a.isNullSpaceComponentZero() && result;
  double c1 = 0, c2 = 0;
  return a.getComponentCoordinates(X, c1, c2) && result;
}
