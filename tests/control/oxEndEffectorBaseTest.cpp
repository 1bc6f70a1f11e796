/*
 * Pins down what end-effector kinds share through their base class, using point, frame and
 * orientation end-effectors as samples. The first tests work on bare arrays and values: which rows
 * a kind may touch, where its error weights go and how buffered edits are applied. The later ones
 * pose a manipulator in an active state and check placements, unit joint motions and Jacobian
 * columns. The last test recomputes the Jacobian with a plain chain walk, plainChainRows(), and
 * asks for identical bits, so the order of the arithmetic there is part of the check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"
#include "oxEndEffectorTestModels.h"
#include "tests/support/oxSameBits.h"

// The contract the base class fixes for every kind: right-sizing, error
// weights, the editing protocol, relative placements and unit joint motions.
// A point end-effector stands in for a three-row kind.

namespace {

using namespace OxEndEffectorTestModels;

// Serves both as a starting array and as an expected one. Rows are separate vectors, which lets
// the tests below check arrays whose rows differ in width.
OxReArray filled(unsigned int rows, unsigned int columns, double value) {
  OxReArray a;
  a.assign(rows, std::vector<double>(columns, value));
  return a;
}

TEST(OxEndEffectorBase, ANewEndEffectorIsAHardConstraintOnNoLink) {
  OxPointEndEffector const e;
  EXPECT_TRUE(e.isHardConstraint());
  EXPECT_EQ(e.linkIdentifier(), "");
  EXPECT_FALSE(e.relativeLinkData().isRelativeLink());
  EXPECT_EQ(e.relativeLinkData(), OxEndEffectorRelativeLinkData::referenceObject());
  // Six is also the number of extra columns a free base adds after the joint columns.
  EXPECT_EQ(OxEndEffector::m_theBaseDof, 6u);
  EXPECT_TRUE(OxEndEffectorRelativeLinkData::testObject().isRelativeLink());
  EXPECT_EQ(OxEndEffectorRelativeLinkData::testObject().relativeLinkID(), "link-1");
}

TEST(OxEndEffectorBase, RightSizingTouchesOnlyItsOwnRows) {
  OxPointEndEffector const e;
  // A point has three rows, so starting at row 2 it owns rows 2, 3 and 4. Those become zero; the
  // ones around them belong to other end-effectors and must survive, and the array must not shrink
  // to five rows.
  OxReArray J = filled(9, 7, 1.0);
  e.rightSizeJacobian(2, 7, J);
  ASSERT_EQ(J.rows(), 9u);
  for (unsigned int i = 0; i < 9; ++i)
    EXPECT_EQ(J[i], std::vector<double>(7, i >= 2 && i <= 4 ? 0.0 : 1.0)) << i;

  OxReArray empty;
  // An empty array grows to 2 + 3 = 5 rows, and the two rows before the end-effector's own are
  // filled with zeros as well.
  e.rightSizeJacobian(2, 7, empty);
  EXPECT_EQ(empty, filled(5, 7, 0.0));

  OxReArray shortRows = filled(3, 7, 1.0);
  // The width applies just to the end-effector's own rows: the three old rows stay 7 wide while
  // the new rows 3 to 5 are 9 wide.
  e.rightSizeJacobian(3, 9, shortRows);
  ASSERT_EQ(shortRows.rows(), 6u);
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(shortRows[i], std::vector<double>(7, 1.0));
  for (unsigned int i = 3; i < 6; ++i) EXPECT_EQ(shortRows[i], std::vector<double>(9, 0.0));

  // Growing across an old row: that row is the end-effector's and starts
  // from zeros, so no stale entry survives beside what the kind writes.
  OxReArray overlap = filled(3, 7, 1.0);
  // Row 2 already exists and holds ones; rows 3 and 4 are new. All three must end up zero.
  e.rightSizeJacobian(2, 7, overlap);
  ASSERT_EQ(overlap.rows(), 5u);
  EXPECT_EQ(overlap[1], std::vector<double>(7, 1.0));
  for (unsigned int i = 2; i < 5; ++i) EXPECT_EQ(overlap[i], std::vector<double>(7, 0.0));

  OxEndEffector::SparsityMatrix S(3, std::vector<bool>(7, true));
  // The sparsity matrix follows the same rule, with false in place of zero: old row 2 is cleared
  // and widened to 9, and row 1 keeps its 7 true entries.
  e.rightSizeSparsityDescriptionMatrix(2, 9, S);
  ASSERT_EQ(S.size(), 5u);
  EXPECT_EQ(S[1], std::vector<bool>(7, true));
  for (unsigned int i = 2; i < 5; ++i) EXPECT_EQ(S[i], std::vector<bool>(9, false));
}

TEST(OxEndEffectorBase, ErrorWeightsGoToAColumnOrTheDiagonalAndGrowTheArray) {
  OxPointEndEffector e;
  e.setErrorWeight(0.7);
  OxReArray column;
  // An empty array becomes a single column of 3 + 3 = 6 rows: zeros above, then the weight 0.7 in
  // rows 3 to 5.
  e.insertErrorWeightComponent(3, column);
  OxReArray expected = filled(6, 1, 0.0);
  for (unsigned int i = 3; i < 6; ++i) expected[i][0] = 0.7;
  EXPECT_EQ(column, expected);

  OxReArray square = filled(2, 2, 4.0);
  // An array with more than one column is taken as a matrix, so the weights go on its diagonal.
  // The 2 by 2 block grows to 6 by 6.
  e.insertErrorWeightComponent(3, square);
  ASSERT_EQ(square.rows(), 6u);
  ASSERT_EQ(square.columns(), 6u);
  for (unsigned int i = 0; i < 6; ++i)
    for (unsigned int j = 0; j < 6; ++j) {
      // The old corner keeps its 4.0, entries (3,3) to (5,5) hold 0.7, and all else is zero,
      // including row 2, which lies between the two blocks.
      double const want = (i < 2 && j < 2) ? 4.0 : (i == j && i >= 3 ? 0.7 : 0.0);
      EXPECT_EQ(square[i][j], want) << i << "," << j;
    }

  // Enough rows but too few columns for the diagonal: the columns grow
  // instead of the weights being written past the rows.
  OxReArray wide = filled(6, 2, 1.0);
  e.insertErrorWeightComponent(3, wide);
  ASSERT_EQ(wide.columns(), 6u);
  EXPECT_EQ(wide[5][5], 0.7);
  EXPECT_EQ(wide[0][1], 1.0);
}

TEST(OxEndEffectorBase, EditingAValueFillsTheBufferFirstAndAppliesIt) {
  OxPointEndEffector e;
  e.setPoint(OxVector(1, 2, 3));
  // This writes to the edit buffer, not to the point; entry 0 is the point's x. The index 17 on
  // the next line must leave no trace in the values compared at the end.
  e.setEditableValue(0, "2.5");
  e.setEditableValue(17, "9");
  // Copying drops the buffer, so this reads the values as they stand in the members. With entry 0
  // replaced by the edited text it is the list expected after the edit is applied.
  OxEndEffector::StringVector fresh = OxPointEndEffector(e).editableValues();
  fresh[0].value() = "2.5";
  // Only now does the edit reach the members: x becomes 2.5, while y, z, the threshold and the
  // constraint type keep their values.
  e.setEditableValues();
  EXPECT_EQ(e.point(), OxVector(2.5, 2, 3));
  EXPECT_EQ(e.motionThreshold(), 1.0);
  EXPECT_TRUE(e.isHardConstraint());
  EXPECT_EQ(e.editableValues(), fresh);
  // A copy starts without a buffer and compares equal.
  OxPointEndEffector const copy(e);
  EXPECT_EQ(copy, e);
}

TEST(OxEndEffectorBase, ConvertsAPlacementIntoTheRelativeLinksFrame) {
  Model const& model = models()[0];
  Motion const motion = motionFor(model.manipulator, false);
  OxManipulatorActiveState s;
  motion.setInto(model.manipulator, 0.0, s);
  OxPointEndEffector e;
  OxCoordinateSystemTransformation const P = pose(OxVector(1, 2, 3), 0.4, OxVector(1, 0, 1));
  OxCoordinateSystemTransformation out = OxCoordinateSystemTransformation::testObject();
  // False means that no conversion took place, not that the output is unusable: without a relative
  // link the placement is passed through unchanged.
  EXPECT_FALSE(e.convertPlacementFromSystemToRelative(model.manipulator, P, s, out));
  EXPECT_EQ(out, P);

  OxEndEffectorRelativeLinkData rel;
  rel.setIsRelativeLink(true);
  rel.setRelativeLinkID("no such link");
  e.setRelativeLinkData(rel);
  // The output is reset to a recognisable value, so the check after the call can tell that an
  // unknown link leaves it untouched.
  out = OxCoordinateSystemTransformation::testObject();
  EXPECT_FALSE(e.convertPlacementFromSystemToRelative(model.manipulator, P, s, out));
  EXPECT_EQ(out, OxCoordinateSystemTransformation::testObject());

  rel.setRelativeLinkID(model.ancestor);
  e.setRelativeLinkData(rel);
  EXPECT_TRUE(e.convertPlacementFromSystemToRelative(model.manipulator, P, s, out));
  // The expected result satisfies L * out = P, with L the relative link's frame in the system.
  // Multiplying back checks it without computing an inverse here; the tolerance covers rounding.
  OxCoordinateSystemTransformation const L =
      model.manipulator.linkByIdentifier(model.ancestor)->primaryFrameInSystem(s.activePositionState());
  EXPECT_TRUE((L * out).approxEq(P, 1e-12));
}

TEST(OxEndEffectorBase, AUnitJointRateTurnsAPointAMetreOutAboutTheJointAxis) {
  OxArmFixture::LinkSpec const spec{0.0, 0.0, 0.0, 1.0, OxVector(), OxVector(0.1, 0.1, 0.1), -1};
  OxIndividualManipulator const m = OxArmFixture::build({spec});
  OxManipulatorActiveState s;
  OxPositionState p;
  p.setJointPositions(OxPositionState::JointVector(1, OxXmlBasicType<double>(0.0)));
  s.setPositionState(p);
  OxManipulatorLink const& link = *m.linkByIndex(0);
  OxGeneralMotion motion;
  // The link serves both as the moving joint and as the carrier of the frame. With the axis along
  // z and the frame at (1, 0, 0), the linear part is (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
  OxPointEndEffector().getFrameMotion(link, link, OxCoordinateSystemTransformation(OxVector(1, 0, 0)),
                                      s.activePositionState(), motion);
  EXPECT_TRUE(motion.angular().approxEq(OxVector(0, 0, 1), 1e-15));
  EXPECT_TRUE(motion.linear().approxEq(OxVector(0, 1, 0), 1e-15));
  // At joint value zero this link's frame coincides with the system frame, so the point keeps its
  // coordinates.
  EXPECT_TRUE(OxPointEndEffector()
                  .pointPosition(link, OxVector(1, 2, 3), s.activePositionState())
                  .approxEq(OxVector(1, 2, 3), 1e-15));
}

TEST(OxEndEffectorBase, AnUnknownRelativeLinkIsReportedAndLeavesNoBaseColumns) {
  Model const& model = models()[0];
  Motion const motion = motionFor(model.manipulator, true);
  OxManipulatorActiveState s;
  motion.setInto(model.manipulator, 0.0, s);
  OxFrameEndEffector e;
  e.setLinkIdentifier(model.link);
  OxEndEffectorRelativeLinkData rel;
  rel.setIsRelativeLink(true);
  rel.setRelativeLinkID("nowhere");
  OxReArray J, absolute;
  Ox::PrintCapture capture;
  // The false argument asks for a free base, which makes the rows n + 6 wide. The bad link is
  // reported, yet the rows are still written.
  e.insertJacobianComponent(model.manipulator, 0, rel, false, s, J);
  EXPECT_EQ(capture.text(),
            "OxFrameEndEffector::insertJacobianComponent(): bad relative link identifier: nowhere.\n");
  // The reference result: no relative link and a fixed base, so n columns. The joint columns must
  // match it, while columns n to n + 5 of the first result stay zero.
  e.insertJacobianComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), true, s, absolute);
  unsigned int const n = model.manipulator.jointDof();
  for (unsigned int r = 0; r < 6; ++r) {
    for (unsigned int j = 0; j < n; ++j) EXPECT_EQ(J[r][j], absolute[r][j]);
    for (unsigned int j = n; j < n + 6; ++j) EXPECT_EQ(J[r][j], 0.0);
  }
}

/// The chain columns as first written: each joint's unit motion found
/// through the state's accessors (a joint beyond the joint vector at zero),
/// then components first .. first + count - 1 of (linear, angular) into rows
/// row .. ; a relative link's chain subtracted at its origin, shifted by d.
void plainChainRows(OxIndividualManipulator const& m, OxManipulatorLink const& link, OxVector const& offset,
                    OxManipulatorLink const* reference, OxManipulatorActivePositionState& s, unsigned int first,
                    unsigned int count, OxReArray& J) {
  // J must arrive with count rows and n columns, filled with zeros: only the columns of joints on
  // the two chains are written.
  unsigned int const n = m.jointDof();
  OxVector const p = link.primaryFrameInSystem(s) * offset;
  // Gives one joint's column at the point `at`: the unit motion is rotated from the joint's frame
  // into the system, then the lever term w x (at - origin) is added to the linear part.
  auto const column = [&](OxManipulatorLink const& k, OxVector const& at, double out[6]) {
    OxCoordinateSystemTransformation const& D = k.dhFrameInSystem(s);
    auto const& q = s.positionState().jointPositions();
    std::uint32_t const index = k.linkIndex();
    double const position = index < q.size() ? q[index].value() : 0.0;
    OxGeneralMotion const& unit = k.linkKinematicsContainer().calculateVelocity(position, 1.0);
    OxVector const w = D.orientation() * unit.angular();
    OxVector const v = D.orientation() * unit.linear() + w.cross(at - D.translation());
    // Linear comes before angular, so first = 0 with count = 3 selects a point's rows and first =
    // 3 with count = 3 an orientation's.
    double const values[6] = {v.x, v.y, v.z, w.x, w.y, w.z};
    std::memcpy(out, values, sizeof values);
  };
  double c[6];
  // Walks from the link towards the base and stops at the link without a parent, which gets no
  // column.
  for (OxManipulatorLink const* k = &link; k->parentLink() != nullptr; k = k->parentLink()) {
    if (k->linkIndex() >= n) continue;
    column(*k, p, c);
    for (unsigned int r = 0; r < count; ++r) J[r][k->linkIndex()] = c[first + r];
  }
  if (reference == nullptr) return;
  OxVector const a = reference->primaryFrameInSystem(s).translation();
  // The reference link carries the point p along as if it were fixed to it, so its velocity there
  // is its velocity at a plus w x d.
  OxVector const d = p - a;
  for (OxManipulatorLink const* k = reference; k->parentLink() != nullptr; k = k->parentLink()) {
    if (k->linkIndex() >= n) continue;
    // Evaluating at a and shifting by d equals evaluating at p on paper, but rounds differently.
    // The test compares bits, so keep these two steps separate.
    column(*k, a, c);
    OxVector v(c[0], c[1], c[2]);
    v += OxVector(c[3], c[4], c[5]).cross(d);
    double const shifted[6] = {v.x, v.y, v.z, c[3], c[4], c[5]};
    // Subtracts instead of assigning, because a joint that lies on both chains already has its
    // column from the first walk.
    for (unsigned int r = 0; r < count; ++r) J[r][k->linkIndex()] -= shifted[first + r];
  }
}

TEST(OxEndEffectorBase, ChainColumnsKeepTheBitsOfThePlainUnitMotions) {
  OxVector const offset(0.3, -0.7, 0.45);
  struct Kind {
    char const* name;
    unsigned int first, count;
    // A plain function pointer: the lambdas below convert to it because they capture nothing,
    // which is why the offset is passed as an argument.
    std::unique_ptr<OxEndEffector> (*make)(OxVector const& offset);
    bool atOffset;  // the kind's point is at offset (else at the origin)
  };
  Kind const kinds[] = {
      {"frame", 0, 6,
       [](OxVector const& o) -> std::unique_ptr<OxEndEffector> {
         auto e = std::make_unique<OxFrameEndEffector>();
         e->setFrame(OxCoordinateSystemTransformation(o, OxOrientation(0.9, 0.1, -0.3, 0.2)));
         return e;
       },
       true},
      {"point", 0, 3,
       [](OxVector const& o) -> std::unique_ptr<OxEndEffector> {
         auto e = std::make_unique<OxPointEndEffector>();
         e->setPoint(o);
         return e;
       },
       true},
      {"orientation", 3, 3,
       [](OxVector const&) -> std::unique_ptr<OxEndEffector> {
         return std::make_unique<OxOrientationEndEffector>();
       },
       false},
  };
  for (Model const& model : models()) {
    unsigned int const n = model.manipulator.jointDof();
    OxManipulatorLink const& link = *model.manipulator.linkByIdentifier(model.link);
    for (Kind const& kind : kinds) {
      // The empty string stands for no relative link; the other two are an ancestor of the link
      // and a further link of the same model.
      for (char const* relativeTo : {"", model.ancestor.c_str(), model.other.c_str()}) {
        for (unsigned int seed = 0; seed < 8; ++seed) {
          SCOPED_TRACE(model.name + " " + kind.name + " relative to '" + relativeTo + "' seed " +
                       std::to_string(seed));
          OxManipulatorActiveState s;
          OxPositionState p;
          // Seed 0 leaves the last joint out of the vector: it moves by nothing.
          p.setJointPositions(OxArmFixture::randomValues(seed == 0 ? n - 1 : n, 40 + seed, 3.0));
          s.setPositionState(p);
          std::unique_ptr<OxEndEffector> const e = kind.make(offset);
          e->setLinkIdentifier(model.link);
          OxEndEffectorRelativeLinkData relative;
          relative.setIsRelativeLink(*relativeTo != '\0');
          relative.setRelativeLinkID(relativeTo);
          OxReArray J;
          e->insertJacobianComponent(model.manipulator, 0, relative, true, s, J);
          OxReArray expected;
          expected.assign(kind.count, std::vector<double>(n, 0.0));
          // The orientation kind has no offset, so its point is the link's origin. The reference
          // is null unless a relative link is set, which skips the second walk.
          plainChainRows(model.manipulator, link, kind.atOffset ? offset : OxVector::zeroVector(),
                         relative.isRelativeLink() ? model.manipulator.linkByIdentifier(relativeTo) : nullptr,
                         s.activePositionState(), kind.first, kind.count, expected);
          ASSERT_EQ(J.rows(), kind.count);
          for (unsigned int r = 0; r < kind.count; ++r)
            for (unsigned int j = 0; j < n; ++j)
              ASSERT_TRUE(sameBits(J[r][j], expected[r][j])) << r << ", " << j << ": " << J[r][j] << " vs "
                                                             << expected[r][j];
        }
      }
    }
  }
}

}  // namespace
