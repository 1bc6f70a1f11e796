/*
 * Pins down the exact behaviour of the point, frame, free-spin, look-at and orientation kinds on
 * the first test model. The fixture prepares one state at time 0, and the tests pass it to
 * filters, velocities, Jacobians and sparsity patterns, comparing sizes, values and printed text.
 * Several tests run a table of cases over the five kinds to show where they differ. Output vectors
 * and matrices are often filled beforehand, so that an entry which is overwritten, kept or cut off
 * can be told apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxFreeSpinInZEndEffector.h"
#include "control/endEffectors/oxLookAtEndEffector.h"
#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "matrixUtilities/oxReArray.h"
#include "oxEndEffectorTestModels.h"

// What each kind adds to the common contract: its filters, sizes, weights,
// editing, distances and messages.

namespace {

using namespace OxEndEffectorTestModels;
typedef OxEndEffector::ValueVector Values;

// An empty list gives an empty vector, which the filter tests pass as a desired velocity without
// any feed-forward.
Values values(std::vector<double> const& v) {
  Values out;
  for (double d : v) out.pushBack(OxXmlBasicType<double>(d));
  return out;
}

std::vector<double> plain(Values const& v) {
  std::vector<double> out;
  for (unsigned int i = 0; i < v.size(); ++i) out.push_back(v[i].value());
  return out;
}

OxEndEffector::StringVector texts(std::vector<std::string> const& v) {
  OxEndEffector::StringVector out;
  for (std::string const& s : v) out.pushBack(OxXmlBasicType<std::string>(s));
  return out;
}

// Holds a fixed-base motion and the state made from it. model must be declared before motion,
// because members are initialised in declaration order and motion is built from model's
// manipulator.
class OxEndEffectorKinds : public ::testing::Test {
protected:
  OxEndEffectorKinds() : model(models()[0]), motion(motionFor(model.manipulator, false)) {
    motion.setInto(model.manipulator, 0.0, state);
  }
  OxIndividualManipulator const& m() const { return model.manipulator; }
  Model const& model;
  Motion motion;
  OxManipulatorActiveState state;
};

// The size check guards the indexing below. A failed ASSERT leaves only this helper, so the
// calling test continues.
void expectNear(std::vector<double> const& a, std::vector<double> const& b, double tolerance) {
  ASSERT_EQ(a.size(), b.size());
  for (unsigned int i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tolerance) << i;
}

TEST_F(OxEndEffectorKinds, PointFilterFeedsForwardAndSteersTowardsTheDesiredPoint) {
  OxPointEndEffector e;
  e.setLinkIdentifier(model.link);
  e.setPoint(OxVector(0.1, 0.2, 0.3));
  OxVector p;
  e.calculatePointPlacement(m(), state, p);
  Values out;
  // The desired point equals the current one, so the position error is zero and only the
  // feed-forward remains. The orientation is arbitrary and must have no influence.
  OxCoordinateSystemTransformation const here(p, OxOrientation::testObject());
  e.filterEndEffectorVelocity(m(), here, values({1, 2, 3, 4, 5, 6}), 0.01, state, out);
  expectNear(plain(out), {1, 2, 3}, 1e-12);
  // Six desired values are cut to the first three above; here a single one is filled up with
  // zeros.
  e.filterEndEffectorVelocity(m(), here, values({1}), 0.01, state, out);
  expectNear(plain(out), {1, 0, 0}, 1e-12);
  // 0.01 m off with gain 200 at 0.005 s: 2 m/s cut to the threshold 1.
  OxCoordinateSystemTransformation const away(p + OxVector(0, 0.01, 0));
  e.filterEndEffectorVelocity(m(), away, values({}), 0.005, state, out);
  expectNear(plain(out), {0, 1, 0}, 1e-9);
  // Starting from a placement that is not the identity shows that calculatePlacement also resets
  // the orientation instead of leaving it.
  OxCoordinateSystemTransformation placement = OxCoordinateSystemTransformation::testObject();
  e.calculatePlacement(m(), state, placement);
  EXPECT_EQ(placement, OxCoordinateSystemTransformation(p));
}

TEST_F(OxEndEffectorKinds, AMissingLinkIsHeldInsteadOfSteeredTowardsTheOrigin) {
  // message is the exact text expected from the filter, including its spacing; desired is the
  // velocity passed in.
  struct Case {
    OxEndEffector* e;
    std::string message;
    Values desired;
  };
  OxPointEndEffector point;
  OxFrameEndEffector frame;
  OxFreeSpinInZEndEffector spin;
  OxLookAtEndEffector look;
  OxOrientationEndEffector orientation;
  // The free-spin kind prints nothing for a missing link. It gets five zeros because its filter
  // accepts no six-entry input and reports the wrong size instead, which would hide the behaviour
  // under test.
  Case const cases[] = {
      {&point, "OxPointEndEffector::calculatePointPlacement(): bad label on point end effector: gone.\n",
       values({})},
      {&frame, "OxFrameEndEffector::calculateFramePlacement():  bad label on frame end effector: gone.\n",
       values({})},
      {&spin, "", values({0, 0, 0, 0, 0})},
      {&look, "OxLookAtEndEffector::calculateFramePlacement():  bad label on frame end effector: gone.\n",
       values({})},
      {&orientation,
       "OxOrientationEndEffector::calculateFramePlacement():  bad label on frame end effector: gone.\n",
       values({})},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.e->token().localName());
    c.e->setLinkIdentifier("gone");
    // Nine entries of 7 must become doc() zeros, so both the length and the old contents have to
    // be replaced. The desired position (5, 5, 5) would give a clear command if the error were
    // computed.
    Values out(9, OxXmlBasicType<double>(7.0));
    Ox::PrintCapture capture;
    c.e->filterEndEffectorVelocity(m(), OxCoordinateSystemTransformation(OxVector(5, 5, 5)), c.desired, 0.01,
                                   state, out);
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(plain(out), std::vector<double>(c.e->doc(), 0.0));
  }
}

// With an unknown link the Jacobian and sparsity calls each print one message and still size their
// output, while the velocity becomes zero silently.
TEST_F(OxEndEffectorKinds, MessagesNameTheKindAndTheLink) {
  struct Case {
    OxEndEffector* e;
    char const* name;
  };
  OxPointEndEffector point;
  OxFrameEndEffector frame;
  OxFreeSpinInZEndEffector spin;
  OxLookAtEndEffector look;
  OxOrientationEndEffector orientation;
  Case const cases[] = {{&point, "OxPointEndEffector"},
                        {&frame, "OxFrameEndEffector"},
                        {&spin, "OxFreeSpinInZEndEffector"},
                        {&look, "OxLookAtEndEffector"},
                        {&orientation, "OxOrientationEndEffector"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const name = c.name;
    // Only the point kind calls itself a point in the Jacobian message; the other four say frame.
    char const* kind = name == "OxPointEndEffector" ? "point" : "frame";
    c.e->setLinkIdentifier("gone");
    OxReArray J;
    OxEndEffector::SparsityMatrix S;
    Ox::PrintCapture capture;
    c.e->insertJacobianComponent(m(), 0, OxEndEffectorRelativeLinkData(), true, state, J);
    EXPECT_EQ(capture.text(),
              name + "::insertJacobianComponent(): bad label on " + kind + " end effector: gone.\n");
    // The fixed base leaves only joint columns, and the rows are present but zero, so a caller can
    // go on stacking further end-effectors below them.
    EXPECT_EQ(J, OxReArray(c.e->doc(), m().jointDof()));
    capture.clear();
    // Every kind's sparsity text names a point end effector.
    c.e->insertSparsityComponent(m(), 0, OxEndEffectorRelativeLinkData(), false, S);
    EXPECT_EQ(capture.text(), name + "::insertSparsityComponent(): bad label on point end effector: gone.\n");
    EXPECT_EQ(S.size(), c.e->doc());
    Values v(20, OxXmlBasicType<double>(3.0));
    // Clearing the captured text here lets the count below apply to calculateVelocity alone.
    capture.clear();
    c.e->calculateVelocity(m(), state, v, 0);
    EXPECT_EQ(plain(v), std::vector<double>(c.e->doc(), 0.0));
    EXPECT_EQ(capture.count(), 0);
  }
}

TEST_F(OxEndEffectorKinds, VelocityRowsAreResizedAndAccelerationRowsOnlyGrown) {
  struct Case {
    OxEndEffector* e;
    // Point cuts the vector to its three rows, while the other kinds leave the 17 or so entries
    // behind their own rows in place.
    unsigned int accelerationSize;  // after writing at 0 into 20 entries
  };
  OxPointEndEffector point;
  OxFrameEndEffector frame;
  OxFreeSpinInZEndEffector spin;
  OxLookAtEndEffector look;
  OxOrientationEndEffector orientation;
  Case const cases[] = {{&point, 3}, {&frame, 20}, {&spin, 20}, {&look, 20}, {&orientation, 20}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.e->token().localName());
    c.e->setLinkIdentifier(model.link);
    Values v(20, OxXmlBasicType<double>(3.0)), a(20, OxXmlBasicType<double>(3.0));
    c.e->calculateVelocity(m(), state, v, 0);
    EXPECT_EQ(v.size(), c.e->doc());
    c.e->calculateAcceleration(m(), state, a, 0);
    EXPECT_EQ(a.size(), c.accelerationSize);
    // Starting at entry 1 of a one-entry vector, every kind has to grow it to 1 + doc() and leave
    // the first entry alone.
    Values shortOne(1, OxXmlBasicType<double>(3.0));
    c.e->calculateAcceleration(m(), state, shortOne, 1);
    EXPECT_EQ(shortOne.size(), 1 + c.e->doc());
    EXPECT_EQ(shortOne[0].value(), 3.0);
  }
  OxPointEndEffector p;
  p.setLinkIdentifier(model.link);
  // Writing three rows at offset 3 ends at entry 6, so the last three of the nine disappear and
  // those before the offset keep their value.
  Values nine(9, OxXmlBasicType<double>(4.0));
  p.calculateVelocity(m(), state, nine, 3);
  ASSERT_EQ(nine.size(), 6u);
  EXPECT_EQ(nine[2].value(), 4.0);
}

TEST_F(OxEndEffectorKinds, ErrorWeightsOfEveryKind) {
  struct Case {
    OxEndEffector* e;
    // The expected weights, one for each row of the kind.
    std::vector<double> column;
  };
  OxPointEndEffector point;
  OxFrameEndEffector frame;
  OxFreeSpinInZEndEffector spin;
  OxLookAtEndEffector look;
  OxOrientationEndEffector orientation;
  Case const cases[] = {{&point, {1, 1, 1}},
                        {&frame, {1, 1, 1, 0.2, 0.2, 0.2}},
                        {&spin, {1, 1, 1, 0.2, 0.2}},
                        {&look, {0.1, 0.1}},
                        {&orientation, {0.2, 0.2, 0.2}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.e->token().localName());
    OxReArray W;
    c.e->insertErrorWeightComponent(0, W);
    ASSERT_EQ(W.rows(), c.column.size());
    // Inserted into an empty matrix, the weights form a single column.
    for (unsigned int i = 0; i < W.rows(); ++i) EXPECT_EQ(W[i], std::vector<double>(1, c.column[i]));
    // Inserted below a square matrix, they go on the diagonal instead. For the point kind the 3 by
    // 3 matrix becomes 6 by 6, with ones at (3,3), (4,4) and (5,5) and zeros elsewhere.
    OxReArray square(3, 3);
    c.e->insertErrorWeightComponent(3, square);
    unsigned int const n = 3 + c.e->doc();
    ASSERT_EQ(square.rows(), n);
    for (unsigned int i = 0; i < n; ++i)
      for (unsigned int j = 0; j < n; ++j) EXPECT_EQ(square[i][j], i == j && i >= 3 ? c.column[i - 3] : 0.0);
  }
}

// Each kind expects a fixed number of strings and ignores a list of any other length as a whole,
// so no partial edit can occur.
TEST_F(OxEndEffectorKinds, EditableValuesApplyOnlyAsAFullSet) {
  OxFrameEndEffector frame;
  OxEndEffector::StringVector v = frame.editableValues();
  ASSERT_EQ(v.size(), 9u);
  EXPECT_EQ(frame.editingLabels()[3].value(), "angle");
  // The nine entries are translation (0 to 2), angle (3), axis (4 to 6), motion threshold (7) and
  // the hard-constraint flag (8).
  v[0].value() = "0.5";
  v[3].value() = OxDOUBLE2STRING(M_PI / 2);
  v[4].value() = "0";
  v[5].value() = "0";
  v[6].value() = "1";
  v[7].value() = "2.5";
  v[8].value() = "false";  // only "0" clears the flag
  // One entry too few and one too many: both must leave the frame equal to a newly made one,
  // although the values in them are otherwise usable.
  OxEndEffector::StringVector eight = v, ten = v;
  eight.resize(8);
  ten.pushBack(OxXmlBasicType<std::string>("x"));
  frame.setEditableValues(eight);
  frame.setEditableValues(ten);
  EXPECT_EQ(frame, OxFrameEndEffector());
  // The flag is cleared first, so that it is the text "false" which visibly sets it again.
  frame.setIsHardConstraint(false);
  frame.setEditableValues(v);
  EXPECT_TRUE(frame.isHardConstraint());
  EXPECT_EQ(frame.motionThreshold(), 2.5);
  EXPECT_TRUE(frame.frame().translation().approxEq(OxVector(0.5, 0, 0), 1e-15));
  EXPECT_TRUE(frame.frame().orientation().approxEq(OxOrientation::zRotation(M_PI / 2), 1e-15));

  OxLookAtEndEffector look;
  // Look-at adds the focus distance behind the nine frame entries, which makes index 9 the last
  // and keeps the flag at index 8.
  OxEndEffector::StringVector l = look.editableValues();
  ASSERT_EQ(l.size(), 10u);
  ASSERT_EQ(look.editingLabels().size(), 10u);
  EXPECT_EQ(look.editingLabels()[9].value(), "focal_length");
  l[9].value() = "3.5";
  l[8].value() = "0";
  OxEndEffector::StringVector nine = l;
  nine.resize(9);
  look.setEditableValues(nine);
  // A nine-entry list, complete for a frame, is refused here and the default distance remains.
  EXPECT_EQ(look.focusDistance(), 1.0);
  look.setEditableValues(l);
  EXPECT_EQ(look.focusDistance(), 3.5);
  EXPECT_FALSE(look.isHardConstraint());

  OxOrientationEndEffector orientation;
  // Without a translation there are six entries: angle, axis, threshold and flag.
  orientation.setEditableValues(texts({OxDOUBLE2STRING(M_PI / 2), "0", "0", "1", "0.5", "1"}));
  EXPECT_TRUE(orientation.orientation().approxEq(OxOrientation::zRotation(M_PI / 2), 1e-15));
  EXPECT_EQ(orientation.motionThreshold(), 0.5);
  EXPECT_EQ(orientation.editableValues().size(), 6u);

  OxPointEndEffector point;
  // The flag is missing, so even the three coordinates are not taken over.
  point.setEditableValues(texts({"1", "2", "3", "4"}));
  EXPECT_EQ(point, OxPointEndEffector());
  point.setIsHardConstraint(false);
  point.setEditableValues(texts({"1", "2", "3", "4", "false"}));
  EXPECT_EQ(point.point(), OxVector(1, 2, 3));
  EXPECT_TRUE(point.isHardConstraint());
}

// a and turned differ by a rotation of 0.5 rad, a and moved by 2 along z, so each pair shows how a
// kind treats one sort of error.
TEST_F(OxEndEffectorKinds, DifferencesAndMinimumTimes) {
  OxCoordinateSystemTransformation const a(OxVector(1, 2, 3), OxOrientation::xRotation(0.3));
  OxCoordinateSystemTransformation const turned(OxVector(1, 2, 3), OxOrientation::xRotation(0.8));
  OxCoordinateSystemTransformation const moved(OxVector(1, 2, 5), OxOrientation::xRotation(0.3));
  OxFrameEndEffector frame;
  // The frame kind's difference and minimum time ignore the rotation altogether; only the distance
  // of 2 counts, giving a time of 2 at the default threshold.
  EXPECT_EQ(frame.difference(a, turned), 0.0);
  EXPECT_EQ(frame.minimumTime(a, turned), 0.0);
  EXPECT_NEAR(frame.minimumTime(a, moved), 2.0, 1e-12);
  OxPointEndEffector point;
  // A threshold of zero must not lead to an infinite time through a division by zero.
  point.setMotionThreshold(0.0);
  EXPECT_TRUE(std::isfinite(point.minimumTime(a, moved)));
  EXPECT_GT(point.minimumTime(a, moved), 2.0);
  OxOrientationEndEffector orientation;
  // The turn of 0.5 rad counts as 0.1, a factor of 0.2. The second pair also differs in position,
  // and the result stays the same.
  EXPECT_NEAR(orientation.difference(a, turned), 0.1, 1e-12);
  EXPECT_NEAR(orientation.difference(moved, turned), 0.1, 1e-12);
  EXPECT_NEAR(orientation.minimumTime(a, turned), 0.1, 1e-12);
}

TEST_F(OxEndEffectorKinds, FrameColumnsOfBaseLinkAndSharedLinks) {
  OxFrameEndEffector e;
  // The manipulator's own label selects its base link. No joint moves the base, so the joint
  // columns are zero and the six base columns form the identity.
  e.setLinkIdentifier(m().label());
  OxReArray J;
  e.insertJacobianComponent(m(), 0, OxEndEffectorRelativeLinkData(), false, state, J);
  unsigned int const n = m().jointDof();
  for (unsigned int r = 0; r < 6; ++r) {
    for (unsigned int j = 0; j < n; ++j) EXPECT_EQ(J[r][j], 0.0);
    EXPECT_EQ(J[r][n + r], 1.0);
  }
  e.setLinkIdentifier(model.link);
  OxEndEffectorRelativeLinkData rel;
  rel.setIsRelativeLink(true);
  // A link does not move relative to itself, so every entry must vanish. J still holds six more
  // columns from the free-base call and has to be brought back to n columns.
  rel.setRelativeLinkID(model.link);
  e.insertJacobianComponent(m(), 0, rel, true, state, J);
  EXPECT_EQ(J, OxReArray(6, n));
  // Four desired values: the fourth is the angular x rate.
  Values out;
  OxCoordinateSystemTransformation here;
  e.calculatePlacement(m(), state, here);
  e.filterEndEffectorVelocity(m(), here, values({0, 0, 0, 2}), 0.01, state, out);
  expectNear(plain(out), {0, 0, 0, 2, 0, 0}, 1e-9);
}

TEST_F(OxEndEffectorKinds, FreeSpinIgnoresTheSpinAboutItsAxis) {
  OxFreeSpinInZEndEffector spin;
  spin.setLinkIdentifier(model.link);
  // A frame aligned with the system axes: the rows are the frame kind's first five.
  OxCoordinateSystemTransformation const P =
      m().linkByIdentifier(model.link)->primaryFrameInSystem(state.activePositionState());
  // The frame's orientation cancels that of the link, since P times its inverse is the identity.
  // The end-effector's axes thus coincide with the system axes, and both kinds express their rows
  // in the same directions.
  spin.setFrame(OxCoordinateSystemTransformation(OxVector(0.1, 0.2, 0.3), P.orientation().inverse()));
  OxFrameEndEffector frame;
  frame.setLinkIdentifier(model.link);
  frame.setFrame(spin.frame());
  OxReArray Js, Jf;
  spin.insertJacobianComponent(m(), 0, OxEndEffectorRelativeLinkData(), false, state, Js);
  frame.insertJacobianComponent(m(), 0, OxEndEffectorRelativeLinkData(), false, state, Jf);
  for (unsigned int r = 0; r < 5; ++r)
    for (unsigned int j = 0; j < Jf.columns(); ++j) EXPECT_NEAR(Js[r][j], Jf[r][j], 1e-12);

  // Six desired values are one too many for this kind: it prints the message, without a line end,
  // and returns before touching the three entries of the output.
  Values out(3, OxXmlBasicType<double>(9.0));
  Ox::PrintCapture capture;
  spin.filterEndEffectorVelocity(m(), OxCoordinateSystemTransformation(), values({0, 0, 0, 0, 0, 0}), 0.01,
                                 state, out);
  EXPECT_EQ(capture.text(), "OxFreeSpinInZEndEffector::filterEndEffectorVelocity input velocity size wrong.");
  EXPECT_EQ(plain(out), std::vector<double>(3, 9.0));

  OxCoordinateSystemTransformation C;
  spin.calculatePlacement(m(), state, C);
  // Multiplying from the right turns the placement about its own z axis, the direction this kind
  // leaves free, so no command may result.
  OxCoordinateSystemTransformation const spun =
      C * OxCoordinateSystemTransformation(OxOrientation::zRotation(0.4));
  spin.filterEndEffectorVelocity(m(), spun, values({0, 0, 0, 0, 0}), 0.01, state, out);
  expectNear(plain(out), std::vector<double>(5, 0.0), 1e-12);

  OxEndEffector::SparsityMatrix S;
  spin.insertSparsityComponent(m(), 0, OxEndEffectorRelativeLinkData(), false, S);
  unsigned int const n = m().jointDof();
  // Linear rows depend on all six base directions, because turning the base also carries the point
  // along. Angular rows depend only on the three angular ones: for r = 3, columns n to n + 2 are
  // unmarked.
  for (unsigned int r = 0; r < 5; ++r)
    for (unsigned int c = 0; c < 6; ++c) EXPECT_EQ(S[r][n + c], r < 3 || c >= 3) << r << "," << c;
  // A copy must carry over the link and the frame, as both enter the Jacobian.
  OxFreeSpinInZEndEffector const copy(spin);
  OxReArray Jc;
  copy.insertJacobianComponent(m(), 0, OxEndEffectorRelativeLinkData(), false, state, Jc);
  EXPECT_EQ(Jc, Js);
}

TEST_F(OxEndEffectorKinds, LookAtMovesTheFocusPointAcrossTheLineOfSight) {
  OxLookAtEndEffector look;
  look.setLinkIdentifier(model.link);
  look.setFrame(pose(OxVector(0.1, 0.0, 0.2), 0.5, OxVector(0, 0, 1)));
  OxCoordinateSystemTransformation C;
  look.calculatePlacement(m(), state, C);
  Values out;
  // Straight ahead on the line of sight, whatever the orientation.
  OxCoordinateSystemTransformation ahead = C;
  // The shift is along the placement's own x axis, which is the line of sight. The feed-forward
  // values 4 and 5 have no effect either, so the result is zero.
  ahead.outboardTransformBy(OxVector(2.0, 0, 0));
  ahead.setOrientation(OxOrientation::testObject());
  look.filterEndEffectorVelocity(m(), ahead, values({4, 5}), 0.01, state, out);
  expectNear(plain(out), {0, 0}, 1e-12);
  OxCoordinateSystemTransformation side = C;
  // The target lies 0.3 ahead and 0.001 to the side. With a gain of 200 the sideways offset gives
  // 0.001 * 200 = 0.2, and two different desired velocities lead to the same output.
  side.outboardTransformBy(OxVector(0.3, 0.001, 0));
  Values first, second;
  look.filterEndEffectorVelocity(m(), side, values({}), 0.001, state, first);
  look.filterEndEffectorVelocity(m(), side, values({7, 7}), 0.001, state, second);
  EXPECT_EQ(plain(first), plain(second));
  EXPECT_NEAR(first[0].value(), 0.2, 1e-9);

  // Focus distance 0: the rows are the end-effector point's sideways velocity.
  look.setFocusDistance(0.0);
  OxFrameEndEffector frame;
  frame.setLinkIdentifier(model.link);
  frame.setFrame(look.frame());
  Values lv, fv;
  look.calculateVelocity(m(), state, lv, 0);
  frame.calculateVelocity(m(), state, fv, 0);
  OxCoordinateSystemTransformation F;
  frame.calculatePlacement(m(), state, F);
  // The frame kind's linear rows are in system axes, so they are turned into the frame's axes
  // before y and z are compared with the look-at rows.
  OxVector const sideways = F.orientation().inverse() * OxVector(fv[0].value(), fv[1].value(), fv[2].value());
  expectNear(plain(lv), {sideways.y, sideways.z}, 1e-12);

  OxEndEffectorRelativeLinkData rel;
  rel.setIsRelativeLink(true);
  rel.setRelativeLinkID("link-10");
  OxEndEffector::SparsityMatrix S;
  look.insertSparsityComponent(m(), 0, rel, true, S);
  // Naming link-10 as relative link must not clear its own column in the first row, nor the column
  // before it in the second. The second check needs a link index of at least 1.
  unsigned int const index = m().linkByIdentifier("link-10")->linkIndex();
  EXPECT_TRUE(S[0][index]);
  EXPECT_TRUE(S[1][index - 1]);
}

TEST_F(OxEndEffectorKinds, OrientationFiltersOnlyTheRotationError) {
  OxOrientationEndEffector e;
  e.setLinkIdentifier(model.link);
  // The starting translation is not zero, so the check shows that calculatePlacement overwrites
  // it; this kind has no position.
  OxCoordinateSystemTransformation C = OxCoordinateSystemTransformation::testObject();
  e.calculatePlacement(m(), state, C);
  EXPECT_EQ(C.translation(), OxVector(0, 0, 0));
  Values out;
  // The desired values are read as angular rates from the first entry on, and the fourth is
  // dropped.
  e.filterEndEffectorVelocity(m(), C, values({1, 2, 3, 4}), 0.01, state, out);
  expectNear(plain(out), {1, 2, 3}, 1e-12);
  // A distant desired point neither adds to nor shrinks the angular command.
  OxCoordinateSystemTransformation const turned(C.orientation() * OxOrientation::xRotation(0.002));
  OxCoordinateSystemTransformation const far(OxVector(40, -30, 20), turned.orientation());
  // Both targets share one orientation and differ only in position, so equal outputs show that the
  // position error does not enter the limiting of the command either.
  Values near, distant;
  e.filterEndEffectorVelocity(m(), turned, values({}), 0.001, state, near);
  e.filterEndEffectorVelocity(m(), far, values({}), 0.001, state, distant);
  expectNear(plain(distant), plain(near), 1e-12);
  // The error of 0.002 rad times the gain of 200 gives 0.4. The norm is compared because the turn
  // is about the placement's own x axis, whose direction in the system depends on the pose.
  EXPECT_NEAR(std::sqrt(near[0].value() * near[0].value() + near[1].value() * near[1].value() +
                        near[2].value() * near[2].value()),
              0.4, 1e-6);

  OxReArray J;
  OxEndEffector::SparsityMatrix S;
  e.insertJacobianComponent(m(), 0, OxEndEffectorRelativeLinkData(), false, state, J);
  e.insertSparsityComponent(m(), 0, OxEndEffectorRelativeLinkData(), false, S);
  unsigned int const n = m().jointDof();
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int c = 0; c < 6; ++c) {
      // Only the base's angular directions act on the rows: row 0 has its single 1 in column n +
      // 3. The pattern is exact here, with the linear columns unmarked.
      EXPECT_EQ(J[r][n + c], c == r + 3 ? 1.0 : 0.0);
      EXPECT_EQ(S[r][n + c], c == r + 3);
    }
  // Relative to its own link's parent: only its own joint's column remains.
  OxManipulatorLink const* link = m().linkByIdentifier(model.link);
  OxEndEffectorRelativeLinkData rel;
  rel.setIsRelativeLink(true);
  // The test link needs a parent for this; parentLink() is used without a null check.
  rel.setRelativeLinkID(link->parentLink()->label());
  e.insertJacobianComponent(m(), 0, rel, true, state, J);
  for (unsigned int r = 0; r < 3; ++r)
    for (unsigned int j = 0; j < n; ++j)
      if (j != link->linkIndex()) {
        // Joints further up the chain turn both links alike and cancel out, up to rounding.
        EXPECT_NEAR(J[r][j], 0.0, 1e-15) << r << "," << j;
      }
}

}  // namespace
