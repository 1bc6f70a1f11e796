// The self tests of the core control expressions, their AB conversions, the
// column table function and the control expression container. After the
// document round trip the expressions are evaluated in a sample control
// context: two hard point end-effectors on the two leaf links of the sample
// stated system's first manipulator, with known desired velocities.

#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionColumnTableFunction.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxControlExpressionVectorToAB.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "control/oxControlSelfTestChecks.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxJacobianTool.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "function/oxCompositeFunctionContainer.h"
#include "function/oxTableFunctionInterpolator.h"
#include "function/oxTableFunctionVectorSearch.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

typedef OxXmlVectorType<OxXmlBasicType<double> > Reals;

Reals realsOf(std::vector<double> const& values) {
  Reals reals;
  for (double x : values) reals.pushBack(OxXmlBasicType<double>(x));
  return reals;
}

/// The sample stated system's first manipulator with two hard point
/// end-effectors at (0, 0, 0.5) on its two leaf links, and their desired
/// velocities (0.1, 0.2, 0.3) and (-0.3, -0.2, -0.1).
class SampleControlContext {
public:
  SampleControlContext() : s(OxStatedSystem::testObject()) {
    m0().collectLeafLinks(leaves);
    OxPointEndEffector point;
    point.setPoint(OxVector(0.0, 0.0, 0.5));
    // With fewer than two leaves the set stays short and the checks fail.
    for (unsigned int i = 0; i < leaves.size() && i < 2; ++i) {
      point.setLinkIdentifier(leaves[i]->label());
      E.addEndEffector(point);
    }
    OxEndEffectorValueLists::Lists lists;
    lists.pushBack(realsOf({0.1, 0.2, 0.3}));
    lists.pushBack(realsOf({-0.3, -0.2, -0.1}));
    V.setGeneralEndEffectorVelocities(lists);
  }
  SampleControlContext(SampleControlContext const&) = delete;
  SampleControlContext& operator=(SampleControlContext const&) = delete;

  OxIndividualManipulator const& m0() const { return s.system().manipulators()[0]; }
  OxPositionState const& p0() const { return s.state().positionStates()[0]; }
  bool hasTwoLeaves() const { return leaves.size() == 2; }

  void attach(OxControlExpressionContainer& ctx) const {
    ctx.setSystem(&s);
    ctx.setIndividualManipulator(&m0());
    ctx.setPositionState(&p0());
    ctx.setEndEffectorSet(&E);
    ctx.setDesiredEndEffectorVelocity(&V);
    ctx.setTimeStep(0.1);
  }

  /// The weighting 0.1 times the identity over the joints.
  OxExpressionDiagonalMatrix weighting() const {
    unsigned int const n = m0().jointDof();
    OxExpressionDiagonalMatrix D;
    D.setRowSize(n);
    D.setColumnSize(n);
    D.setDiagonal(Reals(n, OxXmlBasicType<double>(0.1)));
    return D;
  }

  /// The gradient 4 at joint 3, 0 elsewhere.
  OxExpressionSingleElementMatrix gradient() const {
    OxExpressionSingleElementMatrix g;
    g.setRowSize(m0().jointDof());
    g.setColumnSize(1);
    g.setRowPosition(3);
    g.setColumnPosition(0);
    g.setElementValue(4.0);
    return g;
  }

  /// The weighting, the gradient and the gain 1 as the core's terms.
  template <class Core>
  void setTerms(Core& core) const {
    OxExpressionScalarConstant k;
    k.setScalar(1.0);
    core.setMatrixElement(weighting());
    core.setVectorElement(gradient());
    core.setScalarElement(k);
  }

  /// Joint rates X of one column per joint whose hard Jacobian product
  /// meets both desired velocities to 1e-12.
  bool meetsDesiredVelocities(OxReArray const& X) const {
    bool result = X.rows() == m0().jointDof() && X.columns() == 1;
    OxJacobianTool T;
    T.setManipulator(&m0());
    T.setPositionState(p0());
    T.setEndEffectorSet(&E);
    OxReArray J;
    T.getHardJacobian(J);
    OxReArray const P = J * X;
    if (P.rows() < 6) return false;
    for (unsigned int i = 0; i < 2; ++i)
      for (unsigned int k = 0; k < 3; ++k)
        result = OxControlSelfTest::entryWithin(P, 3 * i + k, 0,
                                                V.generalEndEffectorVelocities()[i][k].value(), 1e-12) &&
                 result;
    return result;
  }

  OxStatedSystem s;
  OxManipulatorLink::LinkPointerVector leaves;
  OxEndEffectorSet E;
  OxManipulatorEndEffectorVelocity V;
};

/// The conversion's shape for the child that `child` builds in the sample context: n - m rows
/// (m the hard rows) of `columns` columns, n the joints.
template <class Conversion, class Child>
bool conversionShapeHolds(char const* fileName, Child child, bool square) {
  OxControlExpressionContainer k1;
  OxControlExpressionContainer k2;
  Conversion a = Conversion::testObject();
  a.setContainer(&k1);
  bool result =
      OxXml::roundTripSelfTest(a, fileName, Conversion::classToken(), OxXml::OxRoundTripChecks::Full,
                               [&](Conversion& b) { b.setContainer(&k2); });
  SampleControlContext const sample;
  result = sample.hasTwoLeaves() && result;
  OxVelocityControlSystem v = OxVelocityControlSystem::testObject();
  v.setStatedSystem(&sample.s);
  sample.attach(k1);
  k1.setVelocityControlSystem(&v);
  a.setChild(child(sample));
  OxReArray const X = a.value();
  unsigned int const n = sample.m0().jointDof();
  unsigned int const m = sample.E.hardDoc();
  result = X.columns() == (square ? n : 1u) && result;
  return n > m && X.rows() == n - m && result;
}

/// Ten breakpoints 0 to 9, clamped at both ends, bisected.
OxTableFunctionVectorSearch breakpointSearch() {
  OxTableFunctionVectorSearch search;
  search.setIndependentVector(std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  search.setLowerBoundaryOption(OxVectorSearchEnums::CLAMP);
  search.setUpperBoundaryOption(OxVectorSearchEnums::CLAMP);
  search.setSearchOption(OxVectorSearchEnums::BINARY_SEARCH);
  search.init();
  return search;
}

/// Two tables over the 10 x 10 grid: r c^2 and -(r + 1)(c + 1).
OxCompositeFunctionContainer gridTables() {
  OxTableFunctionInterpolator interpolator;
  interpolator.independentDataPushBack(breakpointSearch());
  interpolator.independentDataPushBack(breakpointSearch());
  std::vector<double> squares;
  std::vector<double> products;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      squares.push_back(r * c * c);
      products.push_back(-(r + 1.0) * (c + 1.0));
    }
  interpolator.dependentDataPushBack(squares);
  interpolator.dependentDataPushBack(products);
  interpolator.init();
  OxCompositeFunctionContainer functions;
  functions.setTopElement(interpolator);
  return functions;
}

}  // namespace

bool OxControlExpressionCore::selfTest() const {
  OxControlExpressionCore const a = testObject();
  bool result = OxXml::roundTripSelfTest(a, "OxControlCore.xml", OxControl::OxControlCoreToken);
  SampleControlContext sample;
  result = sample.hasTwoLeaves() && result;
  OxControlExpressionContainer ctx;
  sample.attach(ctx);
  sample.E.initializeSparsityMatrix(ctx);
  OxControlExpressionCore core = a;
  sample.setTerms(core);
  ctx.setTopElement(core);
  OxReArray const X = ctx.value();
  return sample.meetsDesiredVelocities(X) && result;
}

bool OxControlExpressionABCore::selfTest() const {
  OxControlExpressionABCore const a = testObject();
  bool result =
      OxXml::roundTripSelfTest(a, "OxControlExpressionABCore.xml", OxControl::OxControlExpressionAbCoreToken);
  SampleControlContext const sample;
  result = sample.hasTwoLeaves() && result;
  OxControlExpressionContainer ctx;
  sample.attach(ctx);
  // The AB core solves in the active state that a velocity control system
  // keeps for the manipulator, so the system is given the sample. Its
  // weighting and gradient come through the AB conversions, as the AB form
  // takes them: a raw joint-space weighting as its lower block leaves the
  // augmented system nearly singular on this arm.
  OxVelocityControlSystem w = OxVelocityControlSystem::nullObject();
  w.setStatedSystem(&sample.s);
  ctx.setVelocityControlSystem(&w);
  OxControlExpressionMatrixToAB A;
  A.setChild(sample.weighting());
  OxControlExpressionVectorToAB B;
  B.setChild(sample.gradient());
  OxExpressionScalarConstant k;
  k.setScalar(1.0);
  OxControlExpressionABCore core = a;
  core.setMatrixElement(A);
  core.setVectorElement(B);
  core.setScalarElement(k);
  ctx.setTopElement(core);
  OxReArray const X = ctx.value();
  return sample.meetsDesiredVelocities(X) && result;
}

bool OxControlExpressionContainer::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxControlExpressionContainer.xml", classToken());
  SampleControlContext sample;
  result = sample.hasTwoLeaves() && result;
  // A core expression as the tree, so that the value rests on the context.
  OxControlExpressionCore core;
  sample.setTerms(core);
  OxControlExpressionContainer d = testObject();
  d.setTopElement(core);
  sample.attach(d);
  sample.E.initializeSparsityMatrix(d);
  // The value rests on the tree and the context alone: an assigned copy
  // that kept its own context would differ.
  OxControlExpressionContainer a;
  a = d;
  OxReArray const X = a.value();
  result = sample.meetsDesiredVelocities(X) && result;
  return X.approxEq(d.value(), 1e-12) && result;
}

bool OxControlExpressionMatrixToAB::selfTest() const {
  return conversionShapeHolds<OxControlExpressionMatrixToAB>(
      "OxControlExpressionMatrixToAB.xml", [](SampleControlContext const& s) { return s.weighting(); }, true);
}

bool OxControlExpressionVectorToAB::selfTest() const {
  return conversionShapeHolds<OxControlExpressionVectorToAB>(
      "OxControlExpressionVectorToAB.xml", [](SampleControlContext const& s) { return s.gradient(); }, false);
}

bool OxControlExpressionColumnTableFunction::selfTest() const {
  OxControlExpressionColumnTableFunction const a = testObject();
  bool result = OxXml::roundTripSelfTest(a, "OxControlExpressionColumnTableFunction.xml", classToken());
  OxControlExpressionColumnTableFunction d(a);
  d.setTableFunctionContainer(gridTables());
  struct Point {
    double x;
    double first, firstTolerance;
    double second, secondTolerance;
  } const points[] = {{0.0, 0.0, 1e-6, -1.0, 1e-6},
                      {1.0, 1.0, 1e-6, -4.0, 1e-6},
                      // Between breakpoints: between the neighbouring entries.
                      {0.5, 0.5, 0.3, -2.0, 1.0}};
  OxExpressionGeneralColumn input;
  for (Point const& p : points) {
    input.setColumn(realsOf({p.x, p.x}));
    d.setInputValuesElement(input);
    OxReArray const X = d.value();
    result = OxControlSelfTest::entryWithin(X, 0, 0, p.first, p.firstTolerance) && result;
    result = OxControlSelfTest::entryWithin(X, 1, 0, p.second, p.secondTolerance) && result;
  }
  return result;
}
