/*
 * Tests three layers that build on each other. The vector creates end-effectors from element names
 * and reads mixed lists back. The set adds index lists for hard, soft and all constraints, and
 * uses them to size velocities, split columns and stack weights. The tool points at a set and a
 * manipulator, takes a position state and perhaps joint rates, and evaluates placements and
 * velocities for the chosen indices. Entries in a result follow the order of the indices, so most
 * checks compare list lengths first and values second.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "control/endEffectors/oxCenterOfMassEndEffector.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorTool.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxFreeSpinInZEndEffector.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/endEffectors/oxLookAtEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPlanarEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxSlideXSpinZEndEffector.h"
#include "control/endEffectors/oxSlidingEndEffector.h"
#include "control/endEffectors/oxSpatialMomentumEndEffector.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"
#include "oxVelocityTestKinds.h"
#include "tests/support/oxBuiltOnFilledMemory.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

using namespace OxVelocityTestKinds;
typedef std::vector<unsigned int> Indices;

// A point end-effector fills three rows, which is the number behind most of the counts below.
OxPointEndEffector pointOn(std::string const& link, bool hard = true) {
  OxPointEndEffector e;
  e.setLinkIdentifier(link);
  e.setIsHardConstraint(hard);
  return e;
}

/// The lengths of the velocity's entries, and whether every value is 0.
std::vector<unsigned int> shapeOf(OxEndEffectorValueLists::Lists const& lists, bool* allZero = nullptr) {
  std::vector<unsigned int> shape;
  // Starts as true and is cleared by the first value that is not 0, so a velocity without any
  // values also counts as zero.
  if (allZero) *allZero = true;
  for (unsigned int k = 0; k < lists.size(); ++k) {
    shape.push_back(lists[k].size());
    for (unsigned int j = 0; j < lists[k].size(); ++j)
      if (allZero && lists[k][j].value() != 0.0) *allZero = false;
  }
  return shape;
}

/// A frame end-effector (6 entries) and a linear constraint (1).
void addFrameAndLinearConstraint(OxEndEffectorSet& set) {
  // Both kinds are hard by default, so the hard selection and the full one cover the same 6 + 1 =
  // 7 rows, and the soft one is empty.
  set.addEndEffector(OxFrameEndEffector());
  set.addEndEffector(OxLinearConstraintEndEffector());
}

OxReArray column(unsigned int rows) {
  OxReArray c;
  c.setToZeros(rows, 1);
  // Each value tells its row: 10 is row 0 and 16 is row 6. A value that lands in the wrong entry
  // is then easy to trace.
  for (unsigned int r = 0; r < rows; ++r) c[r][0] = 10.0 + r;
  return c;
}

// Pairs an element name with the class it must create. The type information lives as long as the
// program, so holding a reference to it is fine.
struct Kind {
  char const* element;
  std::type_info const& type;
};

TEST(OxEndEffectorVector, CreatesTheTwelveKindsByElementName) {
  std::vector<Kind> const kinds = {
      {"pointEndEffector", typeid(OxPointEndEffector)},
      {"frameEndEffector", typeid(OxFrameEndEffector)},
      {"xyEndEffector", typeid(OxXyEndEffector)},
      {"linearConstraintEndEffector", typeid(OxLinearConstraintEndEffector)},
      {"slidingEndEffector", typeid(OxSlidingEndEffector)},
      {"slideXSpinZEndEffector", typeid(OxSlideXSpinZEndEffector)},
      {"freeSpinInZEndEffector", typeid(OxFreeSpinInZEndEffector)},
      {"planarEndEffector", typeid(OxPlanarEndEffector)},
      {"centerOfMassEndEffector", typeid(OxCenterOfMassEndEffector)},
      {"orientationEndEffector", typeid(OxOrientationEndEffector)},
      {"spatialMomentumEndEffector", typeid(OxSpatialMomentumEndEffector)},
      {"lookAtEndEffector", typeid(OxLookAtEndEffector)},
  };
  OxEndEffectorVector const factory;
  OxEndEffectorVector all;
  for (Kind const& k : kinds) {
    SCOPED_TRACE(k.element);
    // The factory returns a new object that the caller has to delete, or null for a name it does
    // not know.
    std::unique_ptr<OxEndEffector> e(factory.endEffectorFromToken(OxControl::OxControlNamespace + k.element));
    ASSERT_NE(e, nullptr);
    // Applied to a reference to a polymorphic base, typeid gives the class of the object itself,
    // which is what the table lists.
    OxEndEffector const& made = *e;
    EXPECT_EQ(typeid(made), k.type);
    EXPECT_TRUE(e->token() == OxToken(OxControl::OxControlNamespace + k.element));
    all.pushBack(*e);
  }
  Ox::PrintCapture capture;
  // Both names lie in the right namespace but do not belong to an end-effector kind, so the
  // namespace alone must not be enough to create something.
  EXPECT_EQ(factory.endEffectorFromToken(OxControl::OxControlNamespace + "scalarConstant"), nullptr);
  EXPECT_EQ(factory.endEffectorFromToken(OxControl::OxControlNamespace + "endEffectorSet"), nullptr);

  // Every kind is written under its own element and read back as itself.
  std::string text;
  ASSERT_TRUE(all.writeToBuffer(text, OxEndEffectorVector::classToken()));
  for (Kind const& k : kinds) EXPECT_NE(text.find(std::string(k.element)), std::string::npos) << k.element;
  OxEndEffectorVector back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // The size is asserted first because the loop below indexes both the vector and the table up to
  // 12.
  ASSERT_EQ(back.size(), 12u);
  EXPECT_TRUE(back == all);
  for (unsigned int i = 0; i < 12; ++i) {
    auto const& read = back[i];
    EXPECT_EQ(typeid(read), kinds[i].type);
  }
}

TEST(OxEndEffectorVector, SetsRelativeLinkDataOnlyInRange) {
  OxEndEffectorVector v = OxEndEffectorVector::testObject();
  ASSERT_EQ(v.size(), 5u);
  // With five entries, 5 is the first index out of range and 4 the last one in it. The check on
  // entry 3 shows that the neighbour is left alone.
  EXPECT_FALSE(v.setRelativeLinkData(5, OxEndEffectorRelativeLinkData::testObject()));
  EXPECT_TRUE(v.setRelativeLinkData(4, OxEndEffectorRelativeLinkData::testObject()));
  EXPECT_EQ(v[4].relativeLinkData(), OxEndEffectorRelativeLinkData::testObject());
  EXPECT_FALSE(v[3].relativeLinkData().isRelativeLink());
}

TEST(OxEndEffectorSet, KeepsItsIndexListsInStep) {
  OxEndEffectorSet set;
  set.addEndEffector(pointOn("l1", true));
  set.addEndEffector(pointOn("l2", false));
  set.addEndEffector(pointOn("l3", true));
  // The lists hold positions in the set, in rising order. Two hard points give 2 * 3 = 6 rows and
  // the soft one gives 3.
  EXPECT_EQ(set.hardConstraintIndices(), (Indices{0, 2}));
  EXPECT_EQ(set.softConstraintIndices(), (Indices{1}));
  EXPECT_EQ(set.allConstraintIndices(), (Indices{0, 1, 2}));
  EXPECT_EQ(set.hardDoc(), 6u);
  EXPECT_EQ(set.softDoc(), 3u);

  // The new frame is hard, while the point it replaces was soft. Index 1 therefore moves to the
  // hard list, and the rows become 3 + 6 + 3 = 12.
  EXPECT_TRUE(set.exchange(1, OxFrameEndEffector()));
  EXPECT_EQ(set.hardConstraintIndices(), (Indices{0, 1, 2}));
  EXPECT_TRUE(set.softConstraintIndices().empty());
  EXPECT_EQ(set.allDoc(), 12u);

  Ox::PrintCapture capture;
  EXPECT_FALSE(set.exchange(3, OxFrameEndEffector()));
  EXPECT_EQ(set.size(), 3u);

  // Removing the first entry shifts the others down by one, so index 0 now means the frame with
  // its 6 rows. Indices kept from before a removal no longer fit.
  set.removeEndEffector(0);
  EXPECT_EQ(set.allConstraintIndices(), (Indices{0, 1}));
  EXPECT_EQ(set.doc(Indices{0}), 6u);
  set.setEndEffectorsSizeToZero();
  EXPECT_TRUE(set.allConstraintIndices().empty());
  EXPECT_EQ(set.allDoc(), 0u);
}

TEST(OxEndEffectorSet, ReadingRebuildsTheLists) {
  OxEndEffectorSet written;
  written.addEndEffector(pointOn("l1", false));
  written.addEndEffector(OxLinearConstraintEndEffector::testObject());
  written.addEndEffector(pointOn("l3", false));
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxEndEffectorSet::classToken()));
  EXPECT_NE(text.find("endEffectors"), std::string::npos);
  OxEndEffectorSet back;
  // The set already holds an entry before it reads, so equality with the written set shows that
  // reading replaces the contents and does not add to them.
  back.addEndEffector(pointOn("old"));
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == written);
  EXPECT_EQ(back.hardConstraintIndices(), (Indices{1}));
  EXPECT_EQ(back.softConstraintIndices(), (Indices{0, 2}));
  // The set contains a Jacobian tool that points back at its owner. After a read it still has to
  // point at this set.
  EXPECT_EQ(back.jacobianTool().endEffectorSet(), &back);

  // A malformed document is refused without leaving stale lists.
  OxEndEffectorSet broken;
  Ox::PrintCapture capture;
  // Half a document is cut off inside its elements. The result of the read is left open here; what
  // has to hold is that the index list and the entries agree in number.
  broken.readFromBuffer(text.substr(0, text.size() / 2));
  EXPECT_EQ(broken.allConstraintIndices().size(), broken.size());
}

TEST(OxEndEffectorSet, ShapesZeroVelocitiesAndForces) {
  OxEndEffectorSet set;
  addFrameAndLinearConstraint(set);
  bool zero = false;
  EXPECT_EQ(shapeOf(set.allCompatibleZeroVelocity().generalEndEffectorVelocities(), &zero),
            (std::vector<unsigned int>{6, 1}));
  EXPECT_TRUE(zero);
  // The indices are given in reverse, so the list of the constraint with one value comes before
  // that of the frame with six.
  EXPECT_EQ(shapeOf(set.compatibleZeroForce(Indices{1, 0}).generalEndEffectorForces(), &zero),
            (std::vector<unsigned int>{1, 6}));
  EXPECT_TRUE(zero);
  EXPECT_EQ(shapeOf(set.softCompatibleZeroVelocity().generalEndEffectorVelocities()).size(), 0u);
}

TEST(OxEndEffectorSet, SplitsAColumnIntoVelocities) {
  OxEndEffectorSet set;
  addFrameAndLinearConstraint(set);

  OxManipulatorEndEffectorVelocity velocity;
  // Rows 0 to 5 go to the frame and row 6 to the linear constraint, so the second list holds the
  // value 16.
  set.setAllVelocityFromColumn(velocity, column(7));
  auto const& lists = velocity.generalEndEffectorVelocities();
  ASSERT_EQ(shapeOf(lists), (std::vector<unsigned int>{6, 1}));
  for (unsigned int j = 0; j < 6; ++j) EXPECT_EQ(lists[0][j].value(), 10.0 + j);
  EXPECT_EQ(lists[1][0].value(), 16.0);

  OxManipulatorEndEffectorVelocity shortOne;
  Ox::PrintCapture capture;
  // Six rows are one too few for seven values. The call reports this and gives a zero velocity of
  // the right shape, not a partly filled one.
  set.setAllVelocityFromColumn(shortOne, column(6));
  EXPECT_EQ(capture.text(), "OxEndEffectorSet::setVelocityFromColumn(): column size, 6, is too small.\n");
  bool zero = false;
  EXPECT_EQ(shapeOf(shortOne.generalEndEffectorVelocities(), &zero), (std::vector<unsigned int>{6, 1}));
  EXPECT_TRUE(zero);

  // A velocity of the right entry count keeps its shape and takes the values.
  capture.clear();
  // The column is counted from the first chosen index, not from the start of the set. Entry 1
  // therefore takes row 0, the value 10.
  set.setVelocityFromColumn(Indices{1}, velocity, column(1));
  EXPECT_EQ(capture.text(), "");
  ASSERT_EQ(shapeOf(velocity.generalEndEffectorVelocities()), (std::vector<unsigned int>{1}));
  EXPECT_EQ(velocity.generalEndEffectorVelocities()[0][0].value(), 10.0);

  // The same split from a plain list of the entries, the short one included.
  for (unsigned int rows : {7u, 6u}) {
    std::vector<double> values;
    for (unsigned int r = 0; r < rows; ++r) values.push_back(column(rows)[r][0]);
    // Both copies start from the same velocity, so a difference at the end can only come from the
    // two setters.
    OxManipulatorEndEffectorVelocity fromColumn = velocity, fromValues = velocity;
    capture.clear();
    set.setHardVelocityFromColumn(fromColumn, column(rows));
    std::string const columnText = capture.text();
    capture.clear();
    set.setHardVelocityFromValues(fromValues, values);
    EXPECT_EQ(capture.text(), columnText) << rows;
    EXPECT_EQ(fromValues, fromColumn) << rows;
  }
}

// The zero velocity is written over whatever the velocity held: entries it
// keeps lose their values, entries it lacks or has too many of are fitted.
TEST(OxEndEffectorSet, WritesTheZeroVelocityOverAnyVelocity) {
  OxEndEffectorSet set;
  addFrameAndLinearConstraint(set);
  OxManipulatorEndEffectorVelocity sameShape;
  set.setAllVelocityFromColumn(sameShape, column(7));
  OxManipulatorEndEffectorVelocity longer;
  // An index may be repeated. The frame is taken twice here, so the column needs 6 + 1 + 6 = 13
  // rows and the velocity gets three entries.
  set.setVelocityFromColumn(Indices{0, 1, 0}, longer, column(13));
  OxManipulatorEndEffectorVelocity shorter;
  set.setVelocityFromColumn(Indices{1}, shorter, column(1));
  struct Case {
    char const* name;
    OxManipulatorEndEffectorVelocity velocity;
  };
  // Each case is taken by value, so the write changes a copy and the velocities above keep their
  // contents for the last check.
  for (Case c : {Case{"same shape", sameShape}, Case{"more entries", longer}, Case{"fewer entries", shorter},
                 Case{"none", OxManipulatorEndEffectorVelocity()}}) {
    set.writeZeroVelocity(set.allConstraintIndices(), c.velocity);
    bool zero = false;
    EXPECT_EQ(shapeOf(c.velocity.generalEndEffectorVelocities(), &zero), (std::vector<unsigned int>{6, 1}))
        << c.name;
    EXPECT_TRUE(zero) << c.name;
    EXPECT_EQ(c.velocity, set.allCompatibleZeroVelocity()) << c.name;
  }
  // A velocity of another entry count and a column too short for the set:
  // the zero velocity, none of the old values.
  Ox::PrintCapture capture;
  // This velocity still holds three filled entries. The short column must leave two entries of
  // zeros, with nothing kept from the three.
  set.setAllVelocityFromColumn(longer, column(6));
  bool zero = false;
  EXPECT_EQ(shapeOf(longer.generalEndEffectorVelocities(), &zero), (std::vector<unsigned int>{6, 1}));
  EXPECT_TRUE(zero);
}

TEST(OxEndEffectorSet, StacksErrorWeights) {
  OxEndEffectorSet set;
  OxPointEndEffector point = pointOn("l1");
  point.setErrorWeight(2.0);
  set.addEndEffector(point);
  set.addEndEffector(OxLinearConstraintEndEffector::testObject());
  OxReArray W;
  // Each end-effector repeats its weight over its rows: the point gives rows 0 to 2 the value 2.0,
  // and the linear constraint gives row 3 its 0.5.
  set.getAllErrorWeights(W);
  ASSERT_EQ(W.rows(), 4u);
  ASSERT_EQ(W.columns(), 1u);
  EXPECT_EQ(W[0][0], 2.0);
  EXPECT_EQ(W[2][0], 2.0);
  EXPECT_EQ(W[3][0], 0.5);
  // The set has no soft entry, so there are no weights to write, and the matrix passed in keeps
  // its size and values.
  OxReArray untouched = column(2);
  set.getSoftErrorWeights(untouched);
  EXPECT_TRUE(untouched == column(2));
}

TEST(OxEndEffectorSet, ReportsABadRelativeLinkIndex) {
  OxEndEffectorSet set;
  set.addEndEffector(pointOn("l1"));
  set.addEndEffector(pointOn("l2"));
  Ox::PrintCapture capture;
  // The function returns a reference even for a bad index. The caller then gets data that is not
  // relative, so the message is the sign that the index was wrong.
  OxEndEffectorRelativeLinkData const& data = set.relativeLinkData(5);
  EXPECT_EQ(capture.text(), "OxEndEffectorSet::relativeLinkData(): bad end-effector index (5).");
  EXPECT_FALSE(data.isRelativeLink());
  EXPECT_EQ(data.relativeLinkID(), "");
  EXPECT_FALSE(set.setRelativeLinkData(2, OxEndEffectorRelativeLinkData::testObject()));
  EXPECT_TRUE(set.setRelativeLinkData(1, OxEndEffectorRelativeLinkData::testObject()));
  EXPECT_TRUE(set.relativeLinkData(1).isRelativeLink());
}

TEST(OxEndEffectorSet, CopiesAreIndependent) {
  OxEndEffectorSet source;
  source.addEndEffector(pointOn("l1"));
  source.addEndEffector(pointOn("l2", false));
  OxEndEffectorSet copy(source);
  EXPECT_TRUE(copy == source);
  // A copied set needs a Jacobian tool that points at the copy. One that still pointed at the
  // source would follow the wrong set and dangle once the source is gone.
  EXPECT_EQ(copy.jacobianTool().endEffectorSet(), &copy);
  EXPECT_EQ(copy.softConstraintIndices(), (Indices{1}));
  // The copy is changed in two ways, a new entry and new link data, and the source must show
  // neither.
  copy.addEndEffector(OxFrameEndEffector());
  copy.setRelativeLinkData(0, OxEndEffectorRelativeLinkData::testObject());
  EXPECT_EQ(source.size(), 2u);
  EXPECT_FALSE(source.relativeLinkData(0).isRelativeLink());
  EXPECT_FALSE(copy == source);

  OxEndEffectorSet assigned;
  assigned = copy;
  EXPECT_TRUE(assigned == copy);
  EXPECT_EQ(assigned.jacobianTool().endEffectorSet(), &assigned);
  EXPECT_EQ(assigned.hardConstraintIndices(), (Indices{0, 2}));
}

TEST(OxEndEffectorSet, ASetWithoutVelocityControlLeavesSparsityAlone) {
  OxEndEffectorSet set;
  set.addEndEffector(pointOn("l1"));
  OxControlExpressionContainer container;
  Ox::PrintCapture capture;
  // The container has no velocity control system here, so the call has nothing to size and returns
  // without a message.
  set.initializeSparsityMatrix(container);
  EXPECT_EQ(capture.text(), "");
}

TEST(OxEndEffectorSet, ASystemWithoutTheContainersManipulatorIsReported) {
  OxEndEffectorSet set;
  set.addEndEffector(pointOn("l1"));
  OxControlExpressionContainer container;
  OxVelocityControlSystem const system;
  container.setVelocityControlSystem(&system);
  // The system is newly built and has no manipulator at index 2, so the lookup fails and the index
  // is named in the message.
  container.setIndex(2);
  Ox::PrintCapture capture;
  set.initializeSparsityMatrix(container);
  EXPECT_EQ(capture.text(), "OxEndEffectorSet::initializeSparsityMatrix(): index 2 out of range.\n");
}

/// A 7-joint chain with a point on link 6 (hard), a soft frame on link 3 and
/// a hard point on a link that does not exist.
struct ToolFixture {
  OxIndividualManipulator manipulator = labelledChain(7);
  OxEndEffectorSet set;
  OxEndEffectorTool tool;
  ToolFixture() {
    set.addEndEffector(pointOn("l6"));
    OxFrameEndEffector frame;
    frame.setLinkIdentifier("l3");
    frame.setIsHardConstraint(false);
    set.addEndEffector(frame);
    set.addEndEffector(pointOn(""));
    // The tool is given the addresses of the set and the manipulator in this fixture, so it can be
    // used only while the fixture lives.
    tool.setEndEffectorSet(&set);
    tool.setManipulator(&manipulator);
  }
};

// Compares two ways to the same velocity: the tool's own evaluation, and the Jacobian from a
// separate tool multiplied by the joint rates.
TEST(OxEndEffectorTool, VelocitiesAreTheJacobianTimesTheRates) {
  ToolFixture f;
  OxPositionState const p = positionOf(f.manipulator);
  OxVelocityState v;
  v.setJointVelocities(OxArmFixture::randomValues(7, 9));
  f.tool.setPositionAndVelocityState(p, v);
  OxManipulatorEndEffectorVelocity velocity;
  // The indices choose the point and the frame, 3 + 6 = 9 rows. The Jacobian for the same indices
  // has one column for each of the seven joints.
  ASSERT_TRUE(f.tool.calcEndEffectorVelocity(Indices{0, 1}, velocity));

  OxJacobianTool jacobian;
  jacobian.setManipulator(&f.manipulator);
  jacobian.setEndEffectorSet(&f.set);
  jacobian.setPositionState(p);
  OxReArray J;
  ASSERT_TRUE(jacobian.getJacobian(Indices{0, 1}, J));
  std::vector<double> qd;
  for (unsigned int j = 0; j < 7; ++j) qd.push_back(v.jointVelocities()[j].value());
  std::vector<double> const expected = J * qd;
  std::vector<double> got;
  velocity.getSingleVector(got);
  ASSERT_EQ(got.size(), 9u);
  // The two ways add their terms differently, so the rows are compared within a small tolerance
  // and not for exact equality.
  for (unsigned int r = 0; r < 9; ++r) EXPECT_NEAR(got[r], expected[r], 1e-12) << r;
}

TEST(OxEndEffectorTool, AnEndEffectorOnNoLinkKeepsItsEntry) {
  ToolFixture f;
  f.tool.setPositionState(positionOf(f.manipulator));
  // The test object has two lists, the same number as the indices chosen below, so the velocity is
  // not reset before the entries are computed.
  OxManipulatorEndEffectorVelocity velocity = OxManipulatorEndEffectorVelocity::testObject();
  ASSERT_TRUE(f.tool.calcEndEffectorVelocity(Indices{2, 0}, velocity));
  auto const& lists = velocity.generalEndEffectorVelocities();
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].size(), 2u);
  // Index 2 sits on no link, so its list keeps the two old values of 2.0. The other list is
  // replaced by the three values of the point on link 6.
  EXPECT_EQ(lists[0][0].value(), 2.0);
  EXPECT_EQ(lists[1].size(), 3u);
}

TEST(OxEndEffectorTool, PlacementsAreTheEndEffectorsOwn) {
  ToolFixture f;
  f.tool.setPositionState(positionOf(f.manipulator));
  OxManipulatorEndEffectorPlacement placement;
  // The hard entries are 0 and 2, so placement 1 belongs to set entry 2. That one has no link and
  // gets the default transformation.
  ASSERT_TRUE(f.tool.calcHardEndEffectorPlacement(placement));
  ASSERT_EQ(placement.numEndEffectors(), 2u);
  OxManipulatorActiveState state;
  state.setPositionState(positionOf(f.manipulator));
  OxCoordinateSystemTransformation expected;
  f.set.endEffectors()[0].calculatePlacement(f.manipulator, state, expected);
  EXPECT_TRUE(placement.offsetTransformations()[0] == expected);
  EXPECT_TRUE(placement.offsetTransformations()[1] == OxCoordinateSystemTransformation());
}

TEST(OxEndEffectorTool, WithoutSetOrManipulatorNothingIsEvaluated) {
  ToolFixture f;
  std::string const warning =
      "OxEndEffectorTool::calcEndEffectorPlacement(): attempt to calculate end-effector placement without "
      "valid "
      "manipulator and end-effector\n";
  for (int missing = 0; missing < 2; ++missing) {
    // Works on a copy, so the fixture's tool still has both pointers when the second round removes
    // the other one.
    OxEndEffectorTool tool = f.tool;
    if (missing == 0)
      tool.setEndEffectorSet(nullptr);
    else
      tool.setManipulator(nullptr);
    OxManipulatorEndEffectorPlacement placement;
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.calcEndEffectorPlacement(Indices{0, 1}, placement));
    EXPECT_EQ(capture.text(), warning);
    // The placement is sized for the two indices although the call fails. The velocity below is
    // treated differently and stays exactly as it was.
    EXPECT_EQ(placement.numEndEffectors(), 2u);
    OxManipulatorEndEffectorVelocity velocity = OxManipulatorEndEffectorVelocity::testObject();
    EXPECT_FALSE(tool.calcEndEffectorVelocity(Indices{0}, velocity));
    EXPECT_TRUE(velocity == OxManipulatorEndEffectorVelocity::testObject());
    EXPECT_FALSE(tool.calcAllEndEffectorVelocity(velocity));
  }
  OxEndEffectorTool const bare;
  OxManipulatorEndEffectorVelocity velocity = OxManipulatorEndEffectorVelocity::testObject();
  // With explicit indices and no set, the call reports success and leaves the velocity alone. The
  // hard variant returns false in the same state.
  EXPECT_TRUE(bare.setZeroEndEffectorVelocity(Indices{0}, velocity));
  EXPECT_TRUE(velocity == OxManipulatorEndEffectorVelocity::testObject());
  EXPECT_FALSE(bare.setHardZeroEndEffectorVelocity(velocity));
}

TEST(OxEndEffectorTool, ZeroVelocitiesFitTheList) {
  ToolFixture f;
  OxManipulatorEndEffectorVelocity velocity = OxManipulatorEndEffectorVelocity::testObject();
  // The frame on link 3 is the only soft entry, so the old lists give way to a single one of six
  // zeros.
  ASSERT_TRUE(f.tool.setSoftZeroEndEffectorVelocity(velocity));
  bool zero = false;
  EXPECT_EQ(shapeOf(velocity.generalEndEffectorVelocities(), &zero), (std::vector<unsigned int>{6}));
  EXPECT_TRUE(zero);
  OxEndEffectorSet threeRows;
  threeRows.addEndEffector(OxFrameEndEffector());
  threeRows.addEndEffector(pointOn("l1", false));
  // The tool must follow the new set at once. Its only soft entry is the point, so the list
  // shrinks from six values to three.
  f.tool.setEndEffectorSet(&threeRows);
  ASSERT_TRUE(f.tool.setSoftZeroEndEffectorVelocity(velocity));
  EXPECT_EQ(shapeOf(velocity.generalEndEffectorVelocities(), &zero), (std::vector<unsigned int>{3}));
}

TEST(OxEndEffectorTool, PadsMissingJointRates) {
  OxIndividualManipulator const m = labelledChain(4);
  // The tool has no manipulator here, so the number of joints can only come from the position
  // state.
  OxEndEffectorTool tool;
  OxVelocityState v;
  v.setJointVelocities(OxArmFixture::randomValues(2, 4));
  v.setGeneralVelocity(OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
  // Two rates for four joints are filled up with zeros to four. The general velocity is passed on
  // unchanged.
  tool.setPositionAndVelocityState(positionOf(m), v);
  auto const& rates = tool.activeState().velocityState().jointVelocities();
  ASSERT_EQ(rates.size(), 4u);
  EXPECT_EQ(rates[0].value(), v.jointVelocities()[0].value());
  EXPECT_EQ(rates[1].value(), v.jointVelocities()[1].value());
  EXPECT_EQ(rates[2].value(), 0.0);
  EXPECT_EQ(rates[3].value(), 0.0);
  EXPECT_TRUE(tool.activeState().velocityState().generalVelocity() == v.generalVelocity());
  EXPECT_EQ(tool.activePositionState().positionState(), positionOf(m));

  // Enough rates are taken as given.
  OxVelocityState full;
  full.setJointVelocities(OxArmFixture::randomValues(5, 4));
  tool.setPositionAndVelocityState(positionOf(m), full);
  // A fifth rate for a chain of four joints is kept; the rates are filled up when short but not
  // cut when long.
  EXPECT_EQ(tool.activeState().velocityState().jointVelocities().size(), 5u);
}

TEST(OxEndEffectorTool, CopiesCompareByWhatTheyPointAt) {
  ToolFixture f;
  f.tool.setPositionState(positionOf(f.manipulator));
  OxEndEffectorTool copy(f.tool);
  EXPECT_TRUE(copy == f.tool);
  OxEndEffectorSet const equalSet(f.set);
  // The second set is equal but lies at another address. The tools still compare equal, so the
  // comparison looks at the contents behind the pointers.
  copy.setEndEffectorSet(&equalSet);
  EXPECT_TRUE(copy == f.tool);
  copy.setEndEffectorSet(nullptr);
  EXPECT_FALSE(copy == f.tool);
  OxEndEffectorTool assigned;
  assigned = f.tool;
  EXPECT_TRUE(assigned == f.tool);
  // Another seed gives other joint positions, so the state takes part in the comparison as well as
  // the set and the manipulator.
  assigned.setPositionState(positionOf(f.manipulator, 77));
  EXPECT_FALSE(assigned == f.tool);
}

TEST(OxEndEffectorTool, BuiltOnUnclearedMemoryActsAsBuiltOnZeroedMemory) {
  // Value-initialisation (a resized vector of tools) used to zero a tool
  // before building it. One built on memory full of garbage must place and
  // move the end effectors bit for bit as one built on zeroed memory.
  ToolFixture f;
  // The same class is built on memory filled with two different byte values. A member that no
  // constructor sets would keep the fill and make the two tools differ.
  std::unique_ptr<OxEndEffectorTool> const zeroed = builtOnMemoryFilledWith<OxEndEffectorTool>(0x00);
  std::unique_ptr<OxEndEffectorTool> const dirty = builtOnMemoryFilledWith<OxEndEffectorTool>(0xA5);
  ASSERT_TRUE(*zeroed == *dirty);
  EXPECT_TRUE(zeroed->activeState() == dirty->activeState());
  OxManipulatorEndEffectorVelocity zeroVelocity, dirtyVelocity;
  // Neither tool has a set or a manipulator yet, so this compares how they behave straight after
  // being built, before any setter can cover up a leftover value.
  EXPECT_EQ(zeroed->calcAllEndEffectorVelocity(zeroVelocity),
            dirty->calcAllEndEffectorVelocity(dirtyVelocity));
  for (OxEndEffectorTool* tool : {zeroed.get(), dirty.get()}) {
    tool->setEndEffectorSet(&f.set);
    tool->setManipulator(&f.manipulator);
  }
  // Every trial reuses the tools' states.
  for (unsigned int seed = 0; seed < 4; ++seed) {
    SCOPED_TRACE(seed);
    OxVelocityState v;
    v.setJointVelocities(OxArmFixture::randomValues(7, 30 + seed));
    OxPositionState const p = positionOf(f.manipulator, 40 + seed);
    OxManipulatorEndEffectorPlacement zeroPlacement, dirtyPlacement;
    // Both tools get the same state before either one is evaluated, so the results differ only if
    // the tools themselves do.
    for (OxEndEffectorTool* tool : {zeroed.get(), dirty.get()}) tool->setPositionAndVelocityState(p, v);
    ASSERT_TRUE(zeroed->calcAllEndEffectorPlacement(zeroPlacement));
    ASSERT_TRUE(dirty->calcAllEndEffectorPlacement(dirtyPlacement));
    EXPECT_TRUE(zeroPlacement == dirtyPlacement);
    ASSERT_TRUE(zeroed->calcAllEndEffectorVelocity(zeroVelocity));
    ASSERT_TRUE(dirty->calcAllEndEffectorVelocity(dirtyVelocity));
    std::vector<double> zeroValues, dirtyValues;
    zeroVelocity.getSingleVector(zeroValues);
    dirtyVelocity.getSingleVector(dirtyValues);
    ASSERT_EQ(zeroValues.size(), dirtyValues.size());
    // Compares the bytes and not the numbers, so even 0.0 against -0.0 counts as a difference. The
    // size check above keeps the comparison inside both vectors.
    EXPECT_EQ(std::memcmp(zeroValues.data(), dirtyValues.data(), zeroValues.size() * sizeof(double)), 0);
    // Evaluation may change what a tool keeps in its state, so the states are compared again after
    // each trial.
    EXPECT_TRUE(zeroed->activeState() == dirty->activeState());
  }
}

}  // namespace
