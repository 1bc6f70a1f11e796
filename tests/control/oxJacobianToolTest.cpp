/*
 * Checks how a tool stacks the constraint rows of an end-effector set into a Jacobian and works
 * out which entries can be non-zero. The tool needs a manipulator, an end-effector set and a
 * position state, either set directly or taken from an expression container, and reports what is
 * missing. The sparsity analysis gives column exchanges and a start of zeros for each row, which
 * the sparse null space takes together with the Jacobian of the same rows. Other tests cover
 * skipped indices, the stacking order and copies of a tool that refers to its own state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/velocity/oxJacobianTool.h"
#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"
#include "oxVelocityTestKinds.h"

namespace {

using namespace OxVelocityTestKinds;
typedef std::vector<unsigned int> Indices;

// Each message ends in a line break, so the tests can join several and compare the whole text,
// which fixes their order too.
std::string const noSet =
    "OxJacobianTool::getJacobian(): attempt to calculate Jacobian without valid end-effector\n";
std::string const noManipulator =
    "OxJacobianTool::getJacobian(): attempt to calculate Jacobian without valid manipulator\n";
std::string const noState =
    "OxJacobianTool::getJacobian(): attempt to calculate Jacobian without valid position state\n";
std::string const sparsityNoSet =
    "OxJacobianTool::sparsityAnalysis(): attempt to calculate sparsity matrix without valid end-effector\n";
std::string const sparsityNoManipulator =
    "OxJacobianTool::sparsityAnalysis(): attempt to calculate sparsity matrix without valid manipulator\n";
std::string const sparsityNoState =
    "OxJacobianTool::sparsityAnalysis(): attempt to calculate sparsity matrix without valid position state\n";

// The hard flag decides whether the point's three rows appear in the hard or in the soft Jacobian.
OxPointEndEffector pointOn(std::string const& link, bool hard = true) {
  OxPointEndEffector e;
  e.setLinkIdentifier(link);
  e.setIsHardConstraint(hard);
  return e;
}

/// A tool bound to a 7-joint chain in a fixed configuration and to `set`.
struct Bound {
  // `bind` hands the tool the addresses of the two other members, so a bound object must not be
  // copied or moved: the new tool would still refer to the old members.
  OxIndividualManipulator manipulator = labelledChain(7);
  OxEndEffectorSet set;
  OxJacobianTool tool;
  void bind() {
    tool.setManipulator(&manipulator);
    tool.setEndEffectorSet(&set);
    // The state is passed as a temporary and lives on in the tool itself, unlike the manipulator
    // and the set.
    tool.setPositionState(positionOf(manipulator));
  }
};

struct SparsityCase {
  char const* name;
  bool fixedBase;
  std::vector<std::vector<std::string> > endEffectors;  // rows of each, '1' possibly non-zero
  // Entry i names the column exchanged with column i, or i itself for none. It is a list of
  // exchanges and not a permutation: {0, 1, 2, 6, 4, 5, 6} swaps columns 3 and 6, yet entry 6
  // stays 6.
  Indices sparsityIndices;
  // One entry per constraint row, stacked over all end-effectors. Where no columns are exchanged
  // it is the first of the row's trailing zeros: 3 for 1110000, and the column count 7 for a row
  // without zeros.
  Indices zeroStart;
  bool isSparse;
};

// A pattern has one digit per Jacobian column: 7 for the joints on a fixed base, and 13 with the
// six base columns of a free one.
std::vector<SparsityCase> const sparsityCases = {
    {"chainToJoint4", true, {{"1111100", "1111100", "1111100"}}, {0, 1, 2, 3, 4, 5, 6}, {5, 5, 5}, true},
    {"clearOnlyInColumn3", true, {{"1110111"}}, {0, 1, 2, 6, 4, 5, 6}, {4}, true},
    {"freeBaseChainToJoint5",
     false,
     {{"1111110111111", "1111110111111", "1111110111111"}},
     {0, 1, 2, 3, 4, 5, 12, 7, 8, 9, 10, 11, 12},
     {7, 13, 13},
     true},
    {"twoTwoRowEndEffectors",
     true,
     {{"1110000", "1110000"}, {"1111100", "1111100"}},
     {0, 1, 2, 3, 4, 5, 6},
     {3, 3, 5, 5},
     true},
    {"everyEntryPossiblyNonZero", true, {{"1111111", "1111111"}}, {0, 1, 2, 3, 4, 5, 6}, {7, 7}, false},
};

TEST(OxJacobianTool, SparsityTables) {
  for (SparsityCase const& c : sparsityCases) {
    SCOPED_TRACE(c.name);
    Bound b;
    for (auto const& rows : c.endEffectors) b.set.addEndEffector(PatternEndEffector(rows));
    b.bind();
    b.tool.setIsFixedBase(c.fixedBase);
    Indices s, zs;
    // Starts as the opposite of the expected flag, so the check fails if the analysis does not
    // write it.
    bool sparse = !c.isSparse;
    b.tool.sparsityAnalysis(b.set.allConstraintIndices(), s, zs, sparse);
    EXPECT_EQ(s, c.sparsityIndices);
    EXPECT_EQ(zs, c.zeroStart);
    EXPECT_EQ(sparse, c.isSparse);
  }
}

TEST(OxJacobianTool, SparsitySwapsThePatternColumns) {
  Bound b;
  b.set.addEndEffector(PatternEndEffector({"1110111"}));
  b.bind();
  Indices s, zs;
  bool sparse = false;
  b.tool.sparsityAnalysis({0}, s, zs, sparse);
  // The stored pattern is the one after the exchange: swapping columns 3 and 6 turns 1110111 into
  // 1111110.
  std::vector<bool> const expected = {true, true, true, true, true, true, false};
  ASSERT_EQ(b.tool.sparsityPattern().size(), 1u);
  EXPECT_EQ(b.tool.sparsityPattern()[0], expected);
}

TEST(OxJacobianTool, RealEndEffectorsGiveTheChainPattern) {
  // A point on link 4 of a fixed-base chain moves with joints 0 to 4 only.
  Bound b;
  b.set.addEndEffector(pointOn("l4"));
  b.bind();
  Indices s, zs;
  bool sparse = false;
  b.tool.sparsityAnalysis(b.set.hardConstraintIndices(), s, zs, sparse);
  EXPECT_EQ(s, (Indices{0, 1, 2, 3, 4, 5, 6}));
  // One point gives three rows, and each has its zeros from column 5 on, since joints 5 and 6 lie
  // beyond link 4.
  EXPECT_EQ(zs, (Indices{5, 5, 5}));
  EXPECT_TRUE(sparse);
  // The pattern covers the Jacobian's non-zero entries.
  OxReArray J;
  ASSERT_TRUE(b.tool.getHardJacobian(J));
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int c = 5; c < 7; ++c) EXPECT_EQ(J[r][c], 0.0);
}

// Solves the same system with and without the sparsity data. Three independent rows over 13
// columns leave 13 - 3 = 10 basis vectors.
TEST(OxJacobianTool, SparseNullSpaceEqualsTheDenseOneOnTheFreeBaseExample) {
  Bound b;
  b.set.addEndEffector(PatternEndEffector({"1111110111111", "1111110111111", "1111110111111"}));
  b.bind();
  b.tool.setIsFixedBase(false);
  OxReArray J;
  ASSERT_TRUE(b.tool.getAllJacobian(J));
  ASSERT_EQ(J.rows(), 3u);
  ASSERT_EQ(J.columns(), 13u);
  Indices s, zs;
  bool sparse = false;
  // Without a container the analysis uses the bindings made before.
  b.tool.allSparsityAnalysis(nullptr, s, zs, sparse);
  ASSERT_TRUE(sparse);

  // Each solver works on its own copy, so J is still as built for the product at the end.
  OxReArray dense = J, sparseCopy = J, N, Ns;
  Indices p, ps;
  ASSERT_TRUE(dense.nullSpace(N, 0, p));
  ASSERT_TRUE(sparseCopy.nullSpaceSparse(Ns, 0, ps, s, zs));
  ASSERT_EQ(N.rows(), 13u);
  ASSERT_EQ(N.columns(), 10u);
  ASSERT_EQ(Ns.rows(), 13u);
  ASSERT_EQ(Ns.columns(), 10u);
  // The same basis vectors: the swap of the free column 6 with column 12
  // only changes the order in which the sparse form lists them.
  std::vector<bool> used(10, false);
  for (unsigned int i = 0; i < 10; ++i) {
    bool found = false;
    for (unsigned int k = 0; k < 10 && !found; ++k) {
      if (used[k]) continue;
      bool same = true;
      for (unsigned int r = 0; r < 13 && same; ++r) same = std::fabs(Ns[r][i] - N[r][k]) < 1e-12;
      // A dense vector is used up once matched, so a basis that listed one vector twice would not
      // pass.
      if (same) used[k] = found = true;
    }
    EXPECT_TRUE(found) << "sparse basis vector " << i;
  }
  // Multiplying by the unswapped J shows that the sparse basis is given in the original column
  // order, with the exchange already undone.
  OxReArray const JN = J * Ns;
  for (unsigned int r = 0; r < JN.rows(); ++r)
    for (unsigned int c = 0; c < JN.columns(); ++c) EXPECT_NEAR(JN[r][c], 0.0, 1e-12);
}

TEST(OxJacobianTool, ColumnsFollowTheBase) {
  OxJacobianTool tool;
  // Without a manipulator there are no columns to count, whatever the base setting.
  EXPECT_EQ(tool.numJacobianColumns(), 0u);
  EXPECT_TRUE(tool.isFixedBase());
  OxIndividualManipulator const m = labelledChain(7);
  tool.setManipulator(&m);
  EXPECT_EQ(tool.numJacobianColumns(), 7u);
  tool.setIsFixedBase(false);
  // The free base adds six columns to the seven joints.
  EXPECT_EQ(tool.numJacobianColumns(), 13u);
  EXPECT_EQ(tool.numAllJacobianRows(), 0u);
}

TEST(OxJacobianTool, AnEmptyListGivesNoRows) {
  Bound b;
  b.set.addEndEffector(pointOn("l6"));
  b.bind();
  OxReArray J;
  // Having nothing to compute counts as success as long as the tool is fully bound.
  EXPECT_TRUE(b.tool.getJacobian(Indices{}, J));
  EXPECT_EQ(J.rows(), 0u);
}

// Tries the bindings in several combinations. Every missing one is reported, in the order set,
// manipulator, state, instead of stopping at the first.
TEST(OxJacobianTool, MissingBindingsAreReportedInOrder) {
  struct Case {
    bool set, manipulator, state;
    std::string messages, sparsityMessages;
  };
  std::vector<Case> const cases = {
      {false, false, false, noSet + noManipulator + noState,
       sparsityNoSet + sparsityNoManipulator + sparsityNoState},
      {false, true, true, noSet, sparsityNoSet},
      {false, true, false, noSet + noState, sparsityNoSet + sparsityNoState},
      {true, false, false, noManipulator + noState, sparsityNoManipulator + sparsityNoState},
      {true, false, true, noManipulator, sparsityNoManipulator},
      {true, true, false, noState, sparsityNoState},
  };
  OxIndividualManipulator const m = labelledChain(7);
  OxEndEffectorSet set;
  set.addEndEffector(pointOn("l6"));
  for (Case const& c : cases) {
    OxJacobianTool tool;
    if (c.set) tool.setEndEffectorSet(&set);
    if (c.manipulator) tool.setManipulator(&m);
    if (c.state) tool.setPositionState(positionOf(m));
    OxReArray J;
    // Starts at 9 by 9 so that the sizes checked below can only come from the failed call, which
    // still reshapes its output.
    J.setToZeros(9, 9);
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.getJacobian(Indices{0}, J));
    EXPECT_EQ(capture.text(), c.messages);
    // The row count needs only the set, where the point contributes three rows; the column count
    // needs the manipulator as well.
    EXPECT_EQ(J.rows(), c.set ? 3u : 0u);
    // A matrix without rows has no columns either.
    EXPECT_EQ(J.columns(), c.set && c.manipulator ? 7u : 0u);

    // The outputs hold marker values because, unlike the Jacobian, a failed analysis must leave
    // all three as they were.
    Indices s{9}, zs{9};
    bool sparse = true;
    // Drops the Jacobian's messages, which would otherwise precede those of the analysis in the
    // captured text.
    capture.clear();
    tool.sparsityAnalysis(Indices{0}, s, zs, sparse);
    EXPECT_EQ(capture.text(), c.sparsityMessages);
    EXPECT_EQ(s, Indices{9});
    EXPECT_EQ(zs, Indices{9});
    EXPECT_TRUE(sparse);
  }
  OxJacobianTool tool;
  OxReArray J;
  Ox::PrintCapture capture;
  // On an unbound tool the hard Jacobian and an empty index list fail without printing, whereas an
  // explicit index gives messages.
  EXPECT_FALSE(tool.getHardJacobian(J));
  EXPECT_FALSE(tool.getJacobian(Indices{}, nullptr, J));
  EXPECT_EQ(capture.text(), "");
}

TEST(OxJacobianTool, ABadIndexIsSkippedWithoutTakingRows) {
  Bound b;
  b.set.addEndEffector(pointOn("l3"));
  b.set.addEndEffector(pointOn("l6"));
  b.bind();
  OxReArray alone, J;
  ASSERT_TRUE(b.tool.getJacobian(Indices{1}, alone));
  Ox::PrintCapture capture;
  // The set has indices 0 and 1 only. Index 7 is reported and passed over, the call still
  // succeeds, and the result equals the one for index 1 alone, with no blank rows left in its
  // place.
  EXPECT_TRUE(b.tool.getJacobian(Indices{7, 1}, J));
  EXPECT_EQ(capture.text(), "OxJacobianTool::getJacobian(): bad index, 7\n");
  EXPECT_TRUE(J == alone);

  // The sparsity analysis skips it the same way, with the same warning.
  capture.clear();
  Indices s, zs;
  bool sparse = false;
  b.tool.sparsityAnalysis(Indices{7, 0}, s, zs, sparse);
  EXPECT_EQ(capture.text(), "OxJacobianTool::getJacobian(): bad index, 7\n");
  // Only the point on link 3 adds rows: three of them, with zeros from column 4 on.
  EXPECT_EQ(zs, (Indices{4, 4, 4}));
}

// The set is ordered soft, hard, soft, so the full Jacobian cannot be had by joining the hard and
// soft ones. Rows 0 to 2 are the first soft point, 3 to 5 the hard one and 6 to 8 the second soft
// one.
TEST(OxJacobianTool, TheAllJacobianStacksInSetOrder) {
  Bound b;
  b.set.addEndEffector(pointOn("l2", false));
  b.set.addEndEffector(pointOn("l6", true));
  b.set.addEndEffector(pointOn("l4", false));
  b.bind();
  OxReArray all, hard, soft;
  ASSERT_TRUE(b.tool.getAllJacobian(all));
  ASSERT_TRUE(b.tool.getHardJacobian(hard));
  ASSERT_TRUE(b.tool.getSoftJacobian(soft));
  ASSERT_EQ(all.rows(), 9u);
  ASSERT_EQ(hard.rows(), 3u);
  ASSERT_EQ(soft.rows(), 6u);
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int c = 0; c < 7; ++c) {
      EXPECT_EQ(all[r][c], soft[r][c]);
      EXPECT_EQ(all[3 + r][c], hard[r][c]);
      EXPECT_EQ(all[6 + r][c], soft[3 + r][c]);
    }
  // Joint 6 moves the point on link 6 but not the one on link 2, which shows that the flags sent
  // each to the right matrix.
  EXPECT_NE(hard[0][6], 0.0);
  EXPECT_EQ(soft[0][6], 0.0);
}

TEST(OxJacobianTool, AContainerBindsTheTool) {
  OxIndividualManipulator const m = labelledChain(7);
  OxPositionState const p = positionOf(m);
  OxEndEffectorSet set;
  set.addEndEffector(pointOn("l5"));
  OxControlExpressionContainer container;
  container.setIndividualManipulator(&m);
  container.setEndEffectorSet(&set);
  container.setIsFixedBase(false);

  OxJacobianTool tool;
  OxReArray J;
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.getJacobian(Indices{0}, &container, J));
  // The missing state is reported twice, first while the container is being bound and then by the
  // check on the tool.
  EXPECT_EQ(capture.text(), "OxJacobianTool::getJacobian: NULL position state.\n" + noState);
  // The bindings that the container did have are taken over although the call failed.
  EXPECT_EQ(tool.expressionContainer(), &container);
  EXPECT_EQ(tool.manipulator(), &m);
  EXPECT_FALSE(tool.isFixedBase());

  container.setPositionState(&p);
  capture.clear();
  // The set passes the request on to a tool of its own, which must receive the container's state
  // and its free base, hence 13 columns.
  EXPECT_TRUE(set.getHardJacobian(&container, J));
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(J.rows(), 3u);
  EXPECT_EQ(J.columns(), 13u);
  EXPECT_EQ(set.jacobianTool().activePositionState().positionState(), p);

  OxControlExpressionContainer empty;
  Indices s, zs;
  bool sparse = false;
  tool.sparsityAnalysis(Indices{}, &empty, s, zs, sparse);
  // Searches for one message instead of comparing the whole text, so others printed with it do not
  // matter.
  EXPECT_NE(capture.text().find("OxControlExpressionCore::value: NULL position state.\n"), std::string::npos);
}

// A bound tool points to an active state that it holds itself. Copying that pointer as it stands
// would leave the copy reading its source's state, so construction and assignment both have to
// redirect it to the copy's own.
TEST(OxJacobianTool, ACopyBoundToItsSourcesOwnStateUsesItsOwn) {
  Bound b;
  b.set.addEndEffector(pointOn("l6"));
  b.bind();
  OxJacobianTool const copy(b.tool);
  ASSERT_NE(copy.boundActiveState(), nullptr);
  EXPECT_EQ(&copy.boundActiveState()->activePositionState(), &copy.activePositionState());
  // The manipulator and the set are shared by address, so they must outlive every copy of the
  // tool.
  EXPECT_EQ(copy.manipulator(), &b.manipulator);
  EXPECT_EQ(copy.endEffectorSet(), &b.set);
  OxJacobianTool assigned;
  assigned = b.tool;
  EXPECT_EQ(&assigned.boundActiveState()->activePositionState(), &assigned.activePositionState());
  EXPECT_EQ(assigned.activePositionState().positionState(), b.tool.activePositionState().positionState());

  // The copy outlives its source and still builds the same Jacobian.
  OxReArray expected, J;
  ASSERT_TRUE(b.tool.getHardJacobian(expected));
  auto* source = new OxJacobianTool(b.tool);
  OxJacobianTool survivor(*source);
  // Deleting the source before the copy is used would expose a pointer that still led into it.
  delete source;
  ASSERT_TRUE(survivor.getHardJacobian(J));
  EXPECT_TRUE(J == expected);
  EXPECT_TRUE(OxJacobianTool().selfTest());
}

}  // namespace
