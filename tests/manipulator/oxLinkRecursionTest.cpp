/*
 * Checks the kinematics and dynamics recursions of manipulator links against independent
 * references: products formed step by step, central finite differences, closed-form arm equations,
 * and conservation of mass and momentum. The tests build a chain, a tree or a small arm, put
 * position, velocity and acceleration states into an active state, and then query links, which
 * fill that state's per-link entries as they recurse through parents or children. Several tests
 * therefore depend on query order, on the address of the returned reference and on the validity
 * flags. Others set a state again or invalidate it, to see which stored results survive. Links
 * that belong to no manipulator are checked for their printed message and neutral return value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxPlane.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "oxArmFixture.h"
#include "oxDynamicsTestUtil.h"

namespace {

using namespace OxArmFixture;

// Wraps plain numbers as joint values in the given order, so a test can write the joints of a
// small arm as a list. The list length becomes the joint count of the state.
OxPositionState::JointVector OxStateJoints(std::initializer_list<double> values) {
  OxPositionState::JointVector v;
  for (double d : values) v.pushBack(OxXmlBasicType<double>(d));
  return v;
}

// Half-width of the central differences, which divide by 2 * kStep = 2e-5. Their truncation error
// shrinks with the square of the step (about 1e-10) while rounding grows as the step shrinks
// (about 1e-16 / 1e-5 = 1e-11), so kTol leaves ample room for both. A much smaller step would let
// rounding take over.
double const kStep = 1e-5;
double const kTol = 1e-6;

// Builds a transformation from a translation and a turn by angle about axis, using the half-angle
// quaternion. The axis may have any non-zero length: it is normalised first, because a quaternion
// built from (0, 1, 1) as it stands would not have unit length.
OxCoordinateSystemTransformation pose(OxVector const& t, double angle, OxVector const& axis) {
  OxVector const u = axis.unitVector();
  double const s = std::sin(angle / 2);
  return OxCoordinateSystemTransformation(t, OxOrientation(std::cos(angle / 2), s * u.x, s * u.y, s * u.z));
}

/// exp of a rotation vector, as a quaternion.
OxOrientation rotation(OxVector const& w) {
  double const angle = std::sqrt(w.dot(w));
  // A zero vector has no direction, and the division below would give NaN. This case does occur:
  // position(0) passes the base's angular velocity times zero.
  if (angle == 0.0) return OxOrientation();
  OxVector const u = w * (1.0 / angle);
  double const s = std::sin(angle / 2);
  return OxOrientation(std::cos(angle / 2), s * u.x, s * u.y, s * u.z);
}

/// A model in motion: joint and base trajectories q(t) = q + qd t + qdd t^2/2.
struct Motion {
  // The model is held by value, so link pointers taken from it hold only as long as this object
  // stays alive and in place.
  OxIndividualManipulator manipulator;
  // Joint values, rates and accelerations at t = 0. The three must have equal length, since
  // position() and velocity() index the others by the size of one.
  OxPositionState::JointVector q, qd, qdd;
  OxCoordinateSystemTransformation base;
  // Constant over time and given in system axes; acceleration() accordingly sets no base
  // acceleration.
  OxGeneralMotion baseVelocity;

  // Evaluates the trajectory at time t, which may be negative: the tests ask for -kStep as well as
  // kStep. At t = 0 the joints are exactly q.
  OxPositionState position(double t) const {
    OxPositionState p;
    OxPositionState::JointVector v = q;
    for (unsigned int i = 0; i < v.size(); ++i)
      v[i].value() += qd[i].value() * t + 0.5 * qdd[i].value() * t * t;
    p.setJointPositions(v);
    // The turn made since t = 0 multiplies from the left because the angular velocity is given in
    // system axes. On the right it would act about the base's own axes, and the finite differences
    // of a turning base would no longer match its velocity.
    p.setCoordSysXForm(
        OxCoordinateSystemTransformation(base.translation() + baseVelocity.linear() * t,
                                         rotation(baseVelocity.angular() * t) * base.orientation()));
    return p;
  }
  // The time derivative of position(): the rates grow linearly with qdd while the base velocity
  // stays the same. Both functions must change together, or the finite-difference tests compare
  // unrelated motions.
  OxVelocityState velocity(double t) const {
    OxVelocityState v;
    OxVelocityState::JointVector rates = qd;
    for (unsigned int i = 0; i < rates.size(); ++i) rates[i].value() += qdd[i].value() * t;
    v.setJointVelocities(rates);
    v.setGeneralVelocity(baseVelocity);
    return v;
  }
  OxAccelerationState acceleration() const {
    OxAccelerationState a;
    a.setJointAccelerations(qdd);
    return a;
  }
  // Puts the three states for one instant into s. Tests that need neighbouring instants use a
  // separate active state for each, so that references into one are not overwritten by the next.
  void setInto(OxManipulatorActiveState& s, double t) const {
    s.setPositionState(position(t));
    s.setVelocityState(velocity(t));
    s.setAccelerationState(acceleration());
  }
};

// The tree of nine joints shared by most tests, with fixed seeds so that each run sees the same
// motion. Values, rates and accelerations use different seeds, which keeps them from being copies
// of one another.
Motion treeMotion(bool movingBase) {
  Motion m{
      build(randomTree(3, 3, 5)), randomValues(9, 1, 2.0), randomValues(9, 2), randomValues(9, 3), {}, {}};
  // A placement that both shifts and turns, so that a recursion that left it out, or applied it on
  // the wrong side of the state's base transformation, would show up in the frames.
  m.manipulator.setCoordSysXForm(pose(OxVector(0.5, -1, 2), 0.7, OxVector(1, 2, 3)));
  m.base = pose(OxVector(-0.2, 0.3, 0.1), -0.4, OxVector(0, 1, 1));
  if (movingBase) {
    // The base velocity is that of the base origin in system axes, which
    // is the state's base transform only under the identity placement.
    m.manipulator.setCoordSysXForm(OxCoordinateSystemTransformation());
    m.baseVelocity = OxGeneralMotion(OxVector(0.3, -0.2, 0.5), OxVector(0.4, 0.1, -0.6));
  }
  return m;
}

// Lists the links by joint index; the base is not among them. The pointers refer into m, so m must
// outlive the list.
std::vector<OxManipulatorLink const*> linksOf(OxIndividualManipulator const& m) {
  std::vector<OxManipulatorLink const*> links;
  for (unsigned int i = 0; i < m.jointDof(); ++i) links.push_back(m.linkByIndex(i));
  return links;
}

// With all joint values at zero, each link adds one unit along x, so link i must sit at (i + 1, 0,
// 0): link 2 ends at (3, 0, 0). A frame attached to the wrong parent would show up as a wrong
// whole number.
TEST(OxLinkKinematics, TranslatingChainPlacesFramesInOrder) {
  // All three links start with parent -1, which is the base; the next two lines hang link 1 on
  // link 0 and link 2 on link 1 to form the chain.
  std::vector<LinkSpec> specs(3, LinkSpec{1.0, 0.0, 0.0, 1.0, OxVector(), OxVector(0.1, 0.1, 0.1), -1});
  specs[1].parent = 0;
  specs[2].parent = 1;
  OxIndividualManipulator const m = build(specs);
  OxManipulatorActiveState s;
  OxPositionState p;
  p.setJointPositions(randomValues(3, 1, 0.0));
  s.setPositionState(p);
  for (unsigned int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(m.linkByIndex(i)
                    ->dhFrameInSystem(s.activePositionState())
                    .translation()
                    .approxEq(OxVector(i + 1.0, 0, 0), 1e-15));
  }
}

// Compares each frame with its parent's frame times the joint transform, then checks that a second
// request answers from the stored entry.
TEST(OxLinkKinematics, FramesComposeJointTransformsAndAreCached) {
  Motion const motion = treeMotion(false);
  OxIndividualManipulator const& m = motion.manipulator;
  OxManipulatorActiveState s;
  s.setPositionState(motion.position(0));
  OxManipulatorActivePositionState& ps = s.activePositionState();

  // The base: placement times the state's base transformation.
  OxCoordinateSystemTransformation const base = m.coordSysXForm() * motion.base;
  // Placement and state transformation are both turned here, so their product depends on the
  // order: the placement comes first, on the left.
  EXPECT_TRUE(m.dhFrameInSystem(ps).translation().approxEq(base.translation(), 1e-14));

  for (OxManipulatorLink const* link : linksOf(m)) {
    unsigned int const i = link->linkIndex();
    SCOPED_TRACE(i);
    // Primary first: it computes the DH frame on the way.
    OxCoordinateSystemTransformation const primary = link->primaryFrameInSystem(ps);
    // For a link on the base, parentLink() is the manipulator itself, so the same line also covers
    // the start of each branch.
    OxCoordinateSystemTransformation const& parent = link->parentLink()->dhFrameInSystem(ps);
    OxCoordinateSystemTransformation const expected =
        parent * link->linkKinematicsContainer().calculateTransform(motion.q[i].value());
    OxCoordinateSystemTransformation const& frame = link->dhFrameInSystem(ps);
    EXPECT_TRUE(frame.translation().approxEq(expected.translation(), 1e-13));
    EXPECT_TRUE(frame.orientation().approxEq(expected.orientation(), 1e-13));
    EXPECT_TRUE(primary.translation().approxEq(
        (frame * link->linkKinematicsContainer().primaryFrame()).translation(), 1e-13));
    // Equal addresses, not just equal values: the second call must return the entry stored in the
    // active state rather than a new result.
    EXPECT_EQ(&link->dhFrameInSystem(ps), &frame);
    EXPECT_TRUE(ps.linkPositionStates()[i].locationInSystemValid());
    EXPECT_TRUE(ps.linkPositionStates()[i].dhTransformValid());
  }
}

TEST(OxLinkKinematics, FramesAndSystemVelocitiesEqualTheMemberProductsOnRandomStates) {
  // The recursion composes on plain values; the member products of the
  // transformation and the motion are the reference, bit for bit.
  struct Case {
    char const* name;
    std::vector<LinkSpec> specs;
  } const cases[] = {{"chain", randomChain(7, 11)}, {"tree", randomTree(3, 3, 12)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxIndividualManipulator const m = build(c.specs);
    int const n = static_cast<int>(c.specs.size());
    OxManipulatorActiveState s;
    // The same active state serves all 100 rounds, so each round also needs the entries of the
    // previous one to be dropped. A stale frame would differ from the product formed below.
    for (unsigned int k = 0; k < 100; ++k) {
      OxPositionState p;
      p.setJointPositions(randomValues(n, 500 + k, 3.5));
      p.setCoordSysXForm(pose(OxVector(0.1 * k, -0.2, 0.3), 0.01 * k, OxVector(1, -2, 0.5)));
      OxVelocityState v;
      v.setJointVelocities(randomValues(n, 900 + k, 2.0));
      s.setPositionState(p);
      s.setVelocityState(v);
      OxManipulatorActivePositionState& ps = s.activePositionState();
      for (OxManipulatorLink const* link : linksOf(m)) {
        OxCoordinateSystemTransformation const& frame = link->dhFrameInSystem(ps);
        OxLinkPositionState const& entry = ps.linkPositionStates()[link->linkIndex()];
        // A copy, not a reference: the products below change expected in place and would otherwise
        // write into the parent's stored frame.
        OxCoordinateSystemTransformation expected = link->parentLink()->dhFrameInSystem(ps);
        expected *= entry.dhTransform();
        ASSERT_EQ(frame, expected) << "link " << link->linkIndex() << " state " << k;
        // The mode is compared on its own, in addition to the values, because the products choose
        // by mode whether to rotate, translate or both.
        ASSERT_EQ(frame.mode(), expected.mode());
        // Extends the DH frame just checked by the link's fixed primary frame, so this step has to
        // come after the two comparisons above.
        expected *= link->linkKinematicsContainer().primaryFrame();
        ASSERT_EQ(link->primaryFrameInSystem(ps), expected) << "link " << link->linkIndex();
        OxGeneralMotion velocity = link->dhFrameVelocityInLocal(s);
        // Only the orientation is passed, so the motion is turned into system axes while its
        // reference point stays at the DH origin. Passing the whole frame would also shift the
        // linear part.
        velocity.transformBy(frame.orientation());
        ASSERT_EQ(link->dhFrameVelocityInSystem(s), velocity) << "link " << link->linkIndex();
      }
    }
  }
}

/// The former child-frame map: motion m at a parent's origin in parent axes
/// carried to the origin and axes of a child frame placed by t, with R^T
/// formed from t's quaternion row by row and the offset p = -R^T d.
OxGeneralMotion carriedIntoChild(OxCoordinateSystemTransformation const& t, OxGeneralMotion const& m) {
  using Csx = OxCoordinateSystemTransformation;
  // A transformation without a rotation part skips the matrix product altogether. Multiplying by a
  // matrix close to the identity could change the last bits, and the caller compares exactly.
  bool const rotates = t.mode() == Csx::General || t.mode() == Csx::RotationOnly;
  OxOrientation const& r = t.orientation();
  double const q0 = r.q0(), q1 = r.q1(), q2 = r.q2(), q3 = r.q3();
  // Rows of the transposed rotation matrix. For a quarter turn about z, q0 = q3 = 0.7071, which
  // gives r0 = (0, 1, 0) and r1 = (-1, 0, 0), so the parent's x axis (1, 0, 0) reads (0, -1, 0) in
  // child axes.
  OxVector const r0(1.0 - 2.0 * (q2 * q2 + q3 * q3), 2.0 * (q1 * q2 + q0 * q3), 2.0 * (q1 * q3 - q0 * q2));
  OxVector const r1(2.0 * (q1 * q2 - q0 * q3), 1.0 - 2.0 * (q1 * q1 + q3 * q3), 2.0 * (q2 * q3 + q0 * q1));
  OxVector const r2(2.0 * (q1 * q3 + q0 * q2), 2.0 * (q2 * q3 - q0 * q1), 1.0 - 2.0 * (q1 * q1 + q2 * q2));
  auto const rotate = [&](OxVector const& v) {
    if (!rotates) return v;
    return OxVector(r0.x * v.x + r0.y * v.y + r0.z * v.z, r1.x * v.x + r1.y * v.y + r1.z * v.z,
                    r2.x * v.x + r2.y * v.y + r2.z * v.z);
  };
  OxVector p(0.0, 0.0, 0.0);
  // The parent's origin as seen from the child, in child axes. It stays zero when the mode has no
  // translation.
  if (t.mode() == Csx::General || t.mode() == Csx::TranslationOnly) p = -rotate(t.translation());
  OxVector const angular = rotate(m.angular());
  OxVector linear = rotate(m.linear());
  // Subtracts angular x p, with both already in child axes. With no rotation, a spin of (0, 0, 1)
  // and a child at (1, 0, 0), p is (-1, 0, 0), the cross product is (0, -1, 0), and the child
  // origin gains the velocity (0, 1, 0). The expressions are written out because regrouping them
  // could change the rounding.
  linear.x -= angular.y * p.z - angular.z * p.y;
  linear.y -= angular.z * p.x - angular.x * p.z;
  linear.z -= angular.x * p.y - angular.y * p.x;
  return OxGeneralMotion(linear, angular);
}

TEST(OxLinkKinematics, VelocitiesInLocalEqualTheFormerStepOnRandomStates) {
  // The former step, bit for bit: the parent's velocity carried across the
  // stored joint transform (the joint's own) by the former child-frame map, plus the container's
  // joint velocity. Links are asked leaf first and root first, so that the
  // recursion fills the parents itself or finds them filled; some rates are
  // exactly one.
  struct Case {
    char const* name;
    std::vector<LinkSpec> specs;
  } const cases[] = {{"chain", randomChain(7, 21)}, {"tree", randomTree(3, 3, 22)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxIndividualManipulator const m = build(c.specs);
    std::vector<OxManipulatorLink const*> links = linksOf(m);
    int const n = static_cast<int>(links.size());
    OxManipulatorActiveState s;
    for (unsigned int k = 0; k < 120; ++k) {
      OxPositionState p;
      p.setJointPositions(randomValues(n, 700 + k, 3.5));
      p.setCoordSysXForm(pose(OxVector(0.1 * k, -0.2, 0.3), 0.02 * k, OxVector(1, -2, 0.5)));
      OxVelocityState v;
      OxPositionState::JointVector rates = randomValues(n, 1100 + k, 2.0);
      // Every third state sets one rate to exactly one, on a joint that moves along with k: for
      // the seven-joint chain, k = 9 picks joint 9 % 7 = 2.
      if (k % 3 == 0) rates[k % rates.size()].value() = 1.0;
      v.setJointVelocities(rates);
      v.setGeneralVelocity(OxGeneralMotion(OxVector(0.01 * k, 0.2, -0.1), OxVector(-0.3, 0.02 * k, 0.4)));
      s.setPositionState(p);
      s.setVelocityState(v);
      // The list starts in index order and is turned around at each even k, so states 0 and 1 ask
      // leaf first, states 2 and 3 root first, and so on.
      if (k % 2 == 0) std::reverse(links.begin(), links.end());
      // This pass fixes the order in which the entries are filled. The loop below asks for parents
      // too, so without this pass it would disturb the order under test.
      for (OxManipulatorLink const* link : links) link->dhFrameVelocityInLocal(s);
      for (OxManipulatorLink const* link : links) {
        std::uint32_t const i = link->linkIndex();
        // The stored joint transform is the joint's own, from the identity.
        OxCoordinateSystemTransformation const& joint =
            s.activePositionState().linkPositionStates()[i].dhTransform();
        // Exact equality is needed here: the expected velocity is built from this stored
        // transform, so a difference of one bit would carry over into the comparison below.
        ASSERT_EQ(joint, link->linkKinematicsContainer().calculateTransform(p.jointPositions()[i].value()));
        OxGeneralMotion expected = carriedIntoChild(joint, link->parentLink()->dhFrameVelocityInLocal(s));
        // The joint's own velocity is added last, in child axes, after the parent's motion has
        // been carried over.
        expected += link->linkKinematicsContainer().calculateVelocity(p.jointPositions()[i].value(),
                                                                      rates[i].value());
        // Compared bit for bit, so the order of the operations matters as well as the formula.
        ASSERT_EQ(link->dhFrameVelocityInLocal(s), expected) << "link " << i << " state " << k;
      }
    }
  }
}

TEST(OxLinkKinematics, BaseMotionsInLocalEqualTheStateMotionsTurnedIntoTheBaseFrame) {
  // The base's motions in its own frame are the state's base motions turned
  // by the inverse of the base orientation, bit for bit, on placed bases
  // (placement and state transformation both turned).
  OxIndividualManipulator m = build(randomChain(3, 41));
  m.setIsFixedBase(false);
  m.setCoordSysXForm(pose(OxVector(0.5, -1, 2), 0.7, OxVector(1, 2, 3)));
  OxManipulatorActiveState s;
  for (unsigned int k = 0; k < 200; ++k) {
    // Twelve numbers cut into four vectors by vec(0), vec(3), vec(6) and vec(9): base position,
    // turning axis, linear velocity and angular velocity. The acceleration reuses the last two
    // with their roles swapped.
    OxPositionState::JointVector const b = randomValues(12, 4100 + k, 2.0);
    auto vec = [&b](int i) { return OxVector(b[i].value(), b[i + 1].value(), b[i + 2].value()); };
    OxPositionState p;
    p.setJointPositions(randomValues(3, 4500 + k));
    // The angle runs from -5.0 through zero at k = 100 to 4.95, so the bases cover turns beyond
    // half a revolution in both directions.
    p.setCoordSysXForm(pose(vec(0), 0.05 * k - 5.0, vec(3)));
    OxVelocityState v;
    v.setJointVelocities(randomValues(3, 4900 + k));
    v.setGeneralVelocity(OxGeneralMotion(vec(6), vec(9)));
    OxAccelerationState a;
    a.setJointAccelerations(randomValues(3, 5300 + k));
    a.setGeneralAcceleration(OxGeneralMotion(vec(9), vec(6)));
    s.setPositionState(p);
    s.setVelocityState(v);
    s.setAccelerationState(a);
    // Taken from the base frame in the system, which includes the placement. The inverse of the
    // state's orientation alone would miss the placement's turn.
    OxOrientation const inverse = m.dhFrameInSystem(s.activePositionState()).orientation().inverse();
    OxGeneralMotion velocity = v.generalVelocity();
    velocity.transformBy(inverse);
    OxGeneralMotion acceleration = a.generalAcceleration();
    acceleration.transformBy(inverse);
    ASSERT_EQ(m.dhFrameVelocityInLocal(s), velocity) << "state " << k;
    ASSERT_EQ(m.dhFrameAccelerationInLocal(s), acceleration) << "state " << k;
    // The returned reference must be the base entry inside the active velocity state, not a
    // temporary or a separate copy.
    ASSERT_EQ(&m.dhFrameVelocityInLocal(s),
              &s.activeVelocityState().baseVelocityState().dhFrameVelocityInLocal());
    ASSERT_TRUE(s.activeAccelerationState().baseAccelerationState().localDhValid());
  }
}

TEST(OxLinkKinematics, BaseFramesAndPrimaryVelocityEqualTheMemberProductsOnRandomStates) {
  // The base's frames are its placement times the state's base
  // transformation, then its primary frame; the primary frame's velocity is
  // the local motion moved by the inverse primary frame and turned into the
  // system: the transformation's and the motion's own products, bit for bit,
  // whichever of them is asked first.
  OxIndividualManipulator m = build(randomChain(3, 43));
  m.setIsFixedBase(false);
  m.setCoordSysXForm(pose(OxVector(0.5, -1, 2), 0.7, OxVector(1, 2, 3)));
  // A kinematics element of its own, or the base's primary frame stays the
  // identity.
  m.setLinkKinematicsContainer(m.linkByIndex(0)->linkKinematicsContainer());
  m.setPrimaryFrame(pose(OxVector(0.03, -0.02, 0.11), 0.9, OxVector(-1, 0.5, 2)));
  // Confirms that the primary frame really has both a rotation and a translation. With an identity
  // frame the comparisons below would pass even if the recursion ignored it.
  ASSERT_EQ(m.linkKinematicsContainer().primaryFrameInverse().mode(),
            OxCoordinateSystemTransformation::General);
  OxManipulatorActiveState s;
  for (unsigned int k = 0; k < 200; ++k) {
    OxPositionState::JointVector const b = randomValues(12, 6100 + k, 2.0);
    auto vec = [&b](int i) { return OxVector(b[i].value(), b[i + 1].value(), b[i + 2].value()); };
    OxPositionState p;
    p.setJointPositions(randomValues(3, 6500 + k));
    p.setCoordSysXForm(pose(vec(0), 0.05 * k - 5.0, vec(3)));
    OxVelocityState v;
    v.setJointVelocities(randomValues(3, 6900 + k));
    v.setGeneralVelocity(OxGeneralMotion(vec(6), vec(9)));
    s.setPositionState(p);
    s.setVelocityState(v);
    // The reference is formed from the input states alone, without asking the manipulator for a
    // frame, so the first query below still meets entries that have not been filled.
    OxCoordinateSystemTransformation const dh = m.coordSysXForm() * p.coordSysXForm();
    OxCoordinateSystemTransformation const primary = dh * m.linkKinematicsContainer().primaryFrame();
    OxGeneralMotion local = v.generalVelocity();
    local.transformBy(dh.orientation().inverse());
    OxGeneralMotion velocity = local;
    // The inverse primary frame moves the motion to the primary origin and into its axes; the next
    // line then turns it into the system. The second step must use the primary frame's
    // orientation, since the motion is no longer in DH axes.
    velocity.transformBy(m.linkKinematicsContainer().primaryFrameInverse());
    velocity.transformBy(primary.orientation());
    OxManipulatorActivePositionState& ps = s.activePositionState();
    // Even states ask for the velocity first, so it has to bring both frames up to date itself;
    // odd states ask for the frames first, so it finds them filled. Both orders must give the same
    // bits.
    if (k % 2 == 0) {
      ASSERT_EQ(m.primaryFrameVelocityInSystem(s), velocity) << "state " << k;
      ASSERT_EQ(m.primaryFrameInSystem(ps), primary) << "state " << k;
      ASSERT_EQ(m.dhFrameInSystem(ps), dh) << "state " << k;
    } else {
      ASSERT_EQ(m.dhFrameInSystem(ps), dh) << "state " << k;
      ASSERT_EQ(m.primaryFrameInSystem(ps), primary) << "state " << k;
      ASSERT_EQ(m.primaryFrameVelocityInSystem(s), velocity) << "state " << k;
    }
    ASSERT_EQ(m.dhFrameInSystem(ps).mode(), dh.mode());
    ASSERT_EQ(m.primaryFrameInSystem(ps).mode(), primary.mode());
    // Both frames are the base entry's own, and marked current.
    ASSERT_EQ(&m.dhFrameInSystem(ps), &ps.basePositionState().dhFrame());
    ASSERT_EQ(&m.primaryFrameInSystem(ps), &ps.basePositionState().primaryFrame());
    ASSERT_TRUE(ps.basePositionState().locationInSystemValid());
    ASSERT_EQ(m.dhFrameVelocityInLocal(s), local) << "state " << k;
    ASSERT_EQ(&m.primaryFrameVelocityInSystem(s),
              &s.activeVelocityState().baseVelocityState().primaryFrameVelocityInSystem());
    ASSERT_TRUE(s.activeVelocityState().baseVelocityState().systemPrimaryValid());
  }
}

TEST(OxLinkDynamics, AccelerationsAndForcesEqualTheMemberProductsOnRandomStates) {
  // The recursions run on plain values and qualified calls; the member
  // products of the motion, the mass properties and the force are the
  // reference: to rounding for the accelerations, whose child-frame map
  // rotates by a matrix, and bit for bit for the Newton-Euler forces.
  struct Case {
    char const* name;
    std::vector<LinkSpec> specs;
    // Selects a free base, which then also gets a pose, a velocity and an angular acceleration of
    // its own.
    bool free;
  } const cases[] = {{"chain", randomChain(7, 21), false},
                     {"tree on a free base", randomTree(3, 3, 22), true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxIndividualManipulator m = build(c.specs);
    m.setIsFixedBase(!c.free);
    int const n = static_cast<int>(c.specs.size());
    OxManipulatorActiveState s;
    OxManipulatorExternalForce external;
    // One entry per link, set up before the loop below writes to external[i] by index.
    external.resize(n);
    for (unsigned int k = 0; k < 150; ++k) {
      OxPositionState p;
      p.setJointPositions(randomValues(n, 1500 + k, 3.5));
      if (c.free) p.setCoordSysXForm(pose(OxVector(0.1 * k, -0.2, 0.3), 0.01 * k, OxVector(1, -2, 0.5)));
      OxVelocityState v;
      v.setJointVelocities(randomValues(n, 1900 + k, 2.0));
      OxPositionState::JointVector const b = randomValues(12, 2300 + k, 1.5);
      auto vec = [&b](int i) { return OxVector(b[i].value(), b[i + 1].value(), b[i + 2].value()); };
      if (c.free) v.setGeneralVelocity(OxGeneralMotion(vec(0), vec(3)));
      OxAccelerationState a;
      a.setJointAccelerations(randomValues(n, 2700 + k, 2.0));
      // Gravity enters as an upward base acceleration of 9.81, which loads the links as a downward
      // pull would. A fixed base keeps a zero angular part, while vec(6) still varies its linear
      // part.
      a.setGeneralAcceleration(OxGeneralMotion(vec(6) + OxVector(0, 0, 9.81), c.free ? vec(9) : OxVector()));
      // Six numbers per link, force first and then moment: link 2 reads the values 12 to 17.
      OxPositionState::JointVector const e = randomValues(6 * n, 3100 + k, 5.0);
      for (int i = 0; i < n; ++i)
        external[i] =
            OxGeneralForce(OxVector(e[6 * i].value(), e[6 * i + 1].value(), e[6 * i + 2].value()),
                           OxVector(e[6 * i + 3].value(), e[6 * i + 4].value(), e[6 * i + 5].value()));
      s.setPositionState(p);
      s.setVelocityState(v);
      s.setAccelerationState(a);
      for (OxManipulatorLink const* link : linksOf(m)) {
        unsigned int const i = link->linkIndex();
        SCOPED_TRACE(i);
        OxManipulatorLink const& parent = *link->parentLink();
        double const q = p.jointPositions()[i].value();
        // Maps parent coordinates into the child's. Its translation is the parent's origin seen
        // from the child, which sets the sign of the centripetal term below.
        OxCoordinateSystemTransformation const inverse =
            link->linkKinematicsContainer().calculateTransform(q).inverse();
        double const qd = v.jointVelocities()[i].value();
        double const qdd = a.jointAccelerations()[i].value();
        OxGeneralMotion expected = parent.dhFrameAccelerationInLocal(s);
        expected.transformBy(inverse);
        // The parent's velocity is carried into the child's frame before the joint adds its own
        // part, because the velocity-product terms need the parent's spin in child axes.
        OxGeneralMotion pv = parent.dhFrameVelocityInLocal(s);
        pv.transformBy(inverse);
        OxVector const w = pv.angular();
        OxGeneralMotion const jv = link->linkKinematicsContainer().calculateVelocity(q, qd);
        OxVector const t = inverse.translation();
        // The first term is centripetal, the second Coriolis. For w = (0, 0, 1) and a child at (1,
        // 0, 0) without rotation, t is (-1, 0, 0), w x t is (0, -1, 0) and w x (w x t) is (1, 0,
        // 0); the minus sign gives (-1, 0, 0), pointing back to the parent's origin.
        expected.linear() += -w.cross(w.cross(t)) + 2.0 * w.cross(jv.linear()) +
                             link->linkKinematicsContainer().calculateAcceleration(q, qd, qdd).linear();
        // The parent's spin also turns the joint's axis of motion, which adds w x jv to the
        // joint's own angular acceleration.
        expected.angular() += w.cross(jv.angular()) +
                              link->linkKinematicsContainer().calculateAcceleration(q, qd, qdd).angular();
        ASSERT_TRUE(link->dhFrameAccelerationInLocal(s).approxEq(expected, 1e-9)) << "state " << k;
      }
      for (OxManipulatorLink const* link : linksOf(m)) {
        unsigned int const i = link->linkIndex();
        // Uses the link's stored velocity and acceleration as inputs, so this comparison isolates
        // the force step; the loop above has already checked the accelerations against their own
        // reference.
        OxGeneralForce expected = link->massPropertiesInDHFrame().calculateForce(
            link->dhFrameVelocityInLocal(s), link->dhFrameAccelerationInLocal(s));
        // The external force helps to move the link, so the force its joint has to supply is
        // smaller by that amount.
        expected -= external[i];
        OxManipulatorLink::LinkVector const& children = link->childLinks();
        // Own force, then external force, then the children in list order: the sum is compared bit
        // for bit, and floating-point addition depends on the order.
        for (unsigned int j = 0; j < children.size(); ++j) {
          OxGeneralForce const& child = children[j].dhFrameForceInLocal(external, s);
          double const q = p.jointPositions()[children[j].linkIndex()].value();
          // The joint transform brings the child's force into this link's frame, including the
          // moment caused by the offset between the two origins.
          expected += children[j].linkKinematicsContainer().calculateTransform(q) * child;
        }
        OxGeneralForce const& f = link->dhFrameForceInLocal(external, s);
        for (unsigned int r = 0; r < 6; ++r) ASSERT_EQ(f[r], expected[r]) << "link " << i << " state " << k;
      }
    }
  }
}

// Differentiates the frames numerically and compares the result with the velocity recursion, for
// the DH frame, the primary frame and the centre of mass.
TEST(OxLinkKinematics, VelocitiesMatchFiniteDifferencesOfFrames) {
  for (bool movingBase : {false, true}) {
    SCOPED_TRACE(movingBase ? "moving base" : "fixed base");
    Motion motion = treeMotion(movingBase);
    // Without joint accelerations the rates are constant over the interval, and only the changing
    // geometry makes the paths curve.
    for (unsigned int i = 0; i < motion.qdd.size(); ++i) motion.qdd[i].value() = 0.0;
    // Three active states, so that x0, x1 and v can be held as references side by side; one shared
    // state would recompute its entries on each change of time.
    OxManipulatorActiveState now, before, after;
    motion.setInto(now, 0);
    motion.setInto(before, -kStep);
    motion.setInto(after, kStep);
    for (OxManipulatorLink const* link : linksOf(motion.manipulator)) {
      SCOPED_TRACE(link->linkIndex());
      OxCoordinateSystemTransformation const& x0 = link->dhFrameInSystem(before.activePositionState());
      OxCoordinateSystemTransformation const& x1 = link->dhFrameInSystem(after.activePositionState());
      OxGeneralMotion const& v = link->dhFrameVelocityInSystem(now);
      EXPECT_TRUE(v.linear().approxEq((x1.translation() - x0.translation()) * (1 / (2 * kStep)), kTol));
      // Orientations cannot be subtracted like positions, so the rate comes from the two
      // orientations at -kStep and kStep through angularRate.
      EXPECT_TRUE(v.angular().approxEq(angularRate(x0.orientation(), x1.orientation(), kStep), kTol));

      OxCoordinateSystemTransformation const& p0 = link->primaryFrameInSystem(before.activePositionState());
      OxCoordinateSystemTransformation const& p1 = link->primaryFrameInSystem(after.activePositionState());
      OxGeneralMotion const& vp = link->primaryFrameVelocityInSystem(now);
      EXPECT_TRUE(vp.linear().approxEq((p1.translation() - p0.translation()) * (1 / (2 * kStep)), kTol));
      // The primary frame is fixed to the link, so both frames turn at the same rate in system
      // axes. No finite difference is involved, which allows the much tighter tolerance.
      EXPECT_TRUE(vp.angular().approxEq(v.angular(), 1e-12));

      // The centre of mass moves as the point it is.
      OxVector c;
      link->massPropertiesInDHFrame().getCenterOfMass(c);
      OxCoordinateSystemTransformation const& x = link->dhFrameInSystem(now.activePositionState());
      // The velocity comes in link axes and is turned by the orientation at t = 0, the instant it
      // belongs to, not by that of a neighbouring instant.
      OxVector const vc = x.orientation() * link->comVelocityInLocal(now).linear();
      // Applying each frame to the same body-fixed point c gives its two positions in the system;
      // their difference includes the part due to the link's rotation.
      EXPECT_TRUE(vc.approxEq((x1 * c - x0 * c) * (1 / (2 * kStep)), kTol));
    }
  }
}

// The base stays fixed here, because Motion provides no base acceleration of its own. The joints
// do accelerate, so both qdd and the velocity products contribute.
TEST(OxLinkKinematics, AccelerationsMatchFiniteDifferencesOfVelocities) {
  Motion const motion = treeMotion(false);
  OxManipulatorActiveState now, before, after;
  motion.setInto(now, 0);
  motion.setInto(before, -kStep);
  motion.setInto(after, kStep);
  for (OxManipulatorLink const* link : linksOf(motion.manipulator)) {
    SCOPED_TRACE(link->linkIndex());
    OxOrientation const& r = link->dhFrameInSystem(now.activePositionState()).orientation();
    OxGeneralMotion const& a = link->dhFrameAccelerationInLocal(now);
    OxGeneralMotion const& v0 = link->dhFrameVelocityInSystem(before);
    OxGeneralMotion const& v1 = link->dhFrameVelocityInSystem(after);
    // The difference is taken between system velocities and the local acceleration is then turned
    // into the system. Differencing the local velocities instead would leave out the turning of
    // the link's axes.
    EXPECT_TRUE((r * a.linear()).approxEq((v1.linear() - v0.linear()) * (1 / (2 * kStep)), kTol));
    EXPECT_TRUE((r * a.angular()).approxEq((v1.angular() - v0.angular()) * (1 / (2 * kStep)), kTol));

    // The centre-of-mass acceleration differentiates its velocity.
    OxCoordinateSystemTransformation const& x0 = link->dhFrameInSystem(before.activePositionState());
    OxCoordinateSystemTransformation const& x1 = link->dhFrameInSystem(after.activePositionState());
    OxVector const vc0 = x0.orientation() * link->comVelocityInLocal(before).linear();
    OxVector const vc1 = x1.orientation() * link->comVelocityInLocal(after).linear();
    EXPECT_TRUE(
        (r * link->comAccelerationInLocal(now).linear()).approxEq((vc1 - vc0) * (1 / (2 * kStep)), kTol));

    // Linear momentum rate: mass times the centre-of-mass acceleration.
    OxVector const expected = link->comAccelerationInLocal(now).linear() *
                              static_cast<double>(link->massPropertiesInDHFrame().mass());
    // Both sides come from the same state without a numerical derivative, so they must agree to
    // rounding.
    EXPECT_TRUE(link->spatialMomentumRateInLocal(now).linear().approxEq(expected, 1e-12));
  }
}

TEST(OxLinkKinematics, VelocitiesDoNotDependOnWhichRecursionAsksFirst) {
  // The acceleration step stores the link velocity it forms on the way: it
  // must be the velocity recursion's own, to the bit.
  Motion const motion = treeMotion(true);
  OxManipulatorActiveState accelerationFirst, velocityFirst;
  motion.setInto(accelerationFirst, 0);
  motion.setInto(velocityFirst, 0);
  std::vector<OxManipulatorLink const*> const links = linksOf(motion.manipulator);
  // Fills the second state through the velocity recursion alone, before an acceleration is
  // requested from it.
  for (OxManipulatorLink const* link : links) link->dhFrameVelocityInLocal(velocityFirst);
  // Leaf first, so that the parents are filled by the acceleration step.
  links.back()->dhFrameAccelerationInLocal(accelerationFirst);
  for (OxManipulatorLink const* link : links) {
    SCOPED_TRACE(link->linkIndex());
    // Asked before the accelerations in this loop, so velocityFirst still holds what the velocity
    // recursion stored for this link.
    EXPECT_EQ(link->dhFrameVelocityInLocal(accelerationFirst), link->dhFrameVelocityInLocal(velocityFirst));
    EXPECT_EQ(link->dhFrameAccelerationInLocal(accelerationFirst),
              link->dhFrameAccelerationInLocal(velocityFirst));
  }
}

// Checks each link's momentum against mass times centre-of-mass velocity, and the base's composite
// momentum against the sum over all bodies.
TEST(OxLinkKinematics, MomentaOfLeavesAndSubtrees) {
  Motion const motion = treeMotion(true);
  OxManipulatorActiveState s;
  motion.setInto(s, 0);
  OxIndividualManipulator const& m = motion.manipulator;
  for (OxManipulatorLink const* link : linksOf(m)) {
    SCOPED_TRACE(link->linkIndex());
    OxGeneralMotion const& h = link->spatialMomentumInLocal(s);
    EXPECT_TRUE(h.linear().approxEq(
        link->comVelocityInLocal(s).linear() * static_cast<double>(link->massPropertiesInDHFrame().mass()),
        1e-12));
    if (link->childLinks().size() == 0) {
      // A link without children is its whole subtree, so the composite value must be the same to
      // the bit.
      EXPECT_EQ(link->compositeSpatialMomentumInLocal(s), h);
    }
  }
  // The linear parts add up over the whole tree (rotated to the base axes).
  OxVector total(0, 0, 0);
  // The links' momenta are given in their own axes, so each is turned into the system and then
  // into the base's axes before adding. Linear momentum does not depend on the reference point, so
  // no shift is needed.
  OxOrientation const baseInverse = m.dhFrameInSystem(s.activePositionState()).orientation().inverse();
  for (OxManipulatorLink const* link : linksOf(m))
    total += baseInverse * (link->dhFrameInSystem(s.activePositionState()).orientation() *
                            link->spatialMomentumInLocal(s).linear());
  // The base has mass too and is not in linksOf(), so it is added separately.
  total += m.spatialMomentumInLocal(s).linear();
  EXPECT_TRUE(m.compositeSpatialMomentumInLocal(s).linear().approxEq(total, 1e-12));
}

TEST(OxLinkKinematics, OutOfRangeLinksReportAndReturnNeutralValues) {
  // A default link belongs to no manipulator and has index -1, as the messages below show, while
  // the fresh active state has no link entries.
  OxManipulatorLink const unmapped;
  OxManipulatorActiveState s;
  // The capture collects what is printed. Comparing the whole text and clearing it after each call
  // shows that one call prints one report and nothing more.
  Ox::PrintCapture capture;
  EXPECT_EQ(unmapped.dhFrameInSystem(s.activePositionState()), OxCoordinateSystemTransformation());
  EXPECT_EQ(capture.text(), "OxManipulatorLink::dhFrameInSystem(): index out of range.\n");
  capture.clear();
  EXPECT_EQ(unmapped.dhFrameVelocityInLocal(s), OxGeneralMotion());
  EXPECT_EQ(
      capture.text(),
      "OxManipulatorLink::dhFrameVelocityInLocal(): link index -1 not in the range of the active state.\n"
      "This can be caused by the system and state not having the same size.\n");
  capture.clear();
  EXPECT_EQ(unmapped.primaryFrameVelocityInSystem(s), OxGeneralMotion());
  EXPECT_EQ(capture.text(), "OxManipulatorLink::primaryFrameVelocityInSystem(): index -1  out of range 0.\n");
  capture.clear();
  EXPECT_EQ(unmapped.totalLocalTorque(s), 0.0);
  // This report concerns the absent manipulator rather than the index, and unlike the others it
  // ends without a newline.
  EXPECT_EQ(capture.text(), "OxManipulatorLink::totalLocalTorque()->NULL manipulator pointer");
  capture.clear();
  EXPECT_EQ(unmapped.crbi(s), OxRigidBodyMassProperties::nullObject());
  EXPECT_EQ(capture.text(), "OxManipulatorLink::crbi(): index (-1) out of range.\n");
}

TEST(OxLinkKinematics, EveryRecursionNamesItselfWhenTheLinkIsOutOfRange) {
  OxManipulatorLink const unmapped;
  OxManipulatorExternalForce const external;
  OxManipulatorTorque const torque;
  // The second line that some of the reports append after their own message.
  std::string const sizes = "This can be caused by the system and state not having the same size.\n";
  // Pairs an expected message with the call that should print it. The state is a parameter rather
  // than a capture, so that each case runs on a fresh one.
  struct Case {
    char const* message;
    std::function<void(OxManipulatorActiveState&)> call;
  };
  Case const cases[] = {
      {"OxManipulatorLink::primaryFrameInSystem(): index -1 out of range 0.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.primaryFrameInSystem(s.activePositionState()), OxCoordinateSystemTransformation());
       }},
      {"OxManipulatorLink::dhFrameVelocityInSystem(): index out of range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.dhFrameVelocityInSystem(s), OxGeneralMotion());
       }},
      {"OxManipulatorLink::dhFrameAccelerationInLocal(): index out of range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.dhFrameAccelerationInLocal(s), OxGeneralMotion());
       }},
      {"OxManipulatorLink::comVelocityInLocal(): link index -1 not in the range of the active state.\n",
       [&](OxManipulatorActiveState& s) { EXPECT_EQ(unmapped.comVelocityInLocal(s), OxGeneralMotion()); }},
      {"OxManipulatorLink::comAccelerationInLocal(): link index -1 not in the range of the active state.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.comAccelerationInLocal(s), OxGeneralMotion());
       }},
      {"OxManipulatorLink::spatialMomentumInLocal(): index (-1) out of range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.spatialMomentumInLocal(s), OxGeneralMotion());
       }},
      {"OxManipulatorLink::compositeSpatialMomentumInLocal(): index (-1) out of range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.compositeSpatialMomentumInLocal(s), OxGeneralMotion());
       }},
      {"OxManipulatorLink::spatialMomentumRateInLocal(): index (-1) out of range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.spatialMomentumRateInLocal(s), OxGeneralMotion());
       }},
      {"OxManipulatorLink::compositeSpatialMomentumRateInLocal(): index (-1) out of range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.compositeSpatialMomentumRateInLocal(s), OxGeneralMotion());
       }},
      {"OxManipulatorLink::dhFrameForceInLocal(): force index out of range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.dhFrameForceInLocal(external, s), OxGeneralForce());
       }},
      {"OxManipulatorLink::arbd(): index (-1) out of range.\n",
       [&](OxManipulatorActiveState& s) { unmapped.arbd(external, torque, s); }},
      {"OxManipulatorLink::arbiJointAcceleration(): articulation states index (-1) out of range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.arbiJointAcceleration(external, torque, s), 0.0);
       }},
      {"OxManipulatorLink::arbiSupplementalDhFrameAccelerationInLocal(): articulation states index (-1) out "
       "of "
       "range.\n",
       [&](OxManipulatorActiveState& s) {
         EXPECT_EQ(unmapped.arbiSupplementalDhFrameAccelerationInLocal(external, torque, s),
                   OxGeneralMotion());
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.message);
    // A new state and a new capture per case, so that neither stored entries nor text from an
    // earlier call can affect the next.
    OxManipulatorActiveState s;
    Ox::PrintCapture capture;
    c.call(s);
    std::string const expected = c.message;
    // Reports that contain the words "not in the range" are the ones followed by the size hint;
    // the rest must match the message alone. A new case with different wording has to fit this
    // rule.
    bool const twoLines = expected.find("not in the range") != std::string::npos;
    EXPECT_EQ(capture.text(), twoLines ? expected + sizes : expected);
  }
}

TEST(OxLinkKinematics, MissingJointAccelerationsCountAsZero) {
  // The acceleration entries take the manipulator's size from the position
  // state; an acceleration state without joint values moves no joint.
  Motion motion = treeMotion(false);
  OxManipulatorActiveState full, none;
  // Gets a position and a velocity but no acceleration state, so the number of links is known
  // while the joint accelerations are absent.
  none.setPositionState(motion.position(0));
  none.setVelocityState(motion.velocity(0));
  // Safe to change after none has been filled: at t = 0 the position and velocity do not depend on
  // qdd, so both states still describe the same instant.
  for (unsigned int i = 0; i < 9; ++i) motion.qdd[i].value() = 0.0;
  motion.setInto(full, 0);
  Ox::PrintCapture capture;
  for (OxManipulatorLink const* link : linksOf(motion.manipulator))
    EXPECT_EQ(link->dhFrameAccelerationInLocal(none), link->dhFrameAccelerationInLocal(full));
  // Missing joint values are an accepted input here, so nothing may be printed, unlike for a link
  // whose index is out of range.
  EXPECT_EQ(capture.count(), 0);
}

// Follows the validity flags through three changes: the same states again, a new velocity, and one
// new joint value.
TEST(OxLinkKinematics, ChangedStatesRecomputeOnlyTheirDependants) {
  Motion const motion = treeMotion(false);
  // Index 8 is the last of the nine joints. Asking this link fills the entries of the links it
  // hangs on, which is why link 6 can be checked below without having been asked itself.
  OxManipulatorLink const* leaf = motion.manipulator.linkByIndex(8);
  OxManipulatorActiveState s;
  motion.setInto(s, 0);
  // Both results are copied, because the references would point to entries that are recomputed
  // later in the test.
  OxGeneralMotion const v0 = leaf->dhFrameVelocityInSystem(s);
  OxCoordinateSystemTransformation const x0 = leaf->dhFrameInSystem(s.activePositionState());
  // The same states again: everything answers from the cache.
  EXPECT_FALSE(s.setPositionState(motion.position(0)));
  EXPECT_FALSE(s.setVelocityState(motion.velocity(0)));
  EXPECT_TRUE(s.activeVelocityState().linkVelocityStates()[8].systemDhValid());
  EXPECT_TRUE(s.activePositionState().linkPositionStates()[6].locationInSystemValid());

  // A new velocity keeps the frames and recomputes the velocities.
  EXPECT_TRUE(s.setVelocityState(motion.velocity(0.5)));
  EXPECT_TRUE(s.activePositionState().linkPositionStates()[8].locationInSystemValid());
  EXPECT_FALSE(s.activeVelocityState().linkVelocityStates()[8].localDhValid());
  EXPECT_NE(leaf->dhFrameVelocityInSystem(s), v0);

  // A new joint value moves the frames below it.
  OxPositionState p = motion.position(0);
  // Only joint 7 changes, so link 8 below it has to move while link 6 above it keeps its frame.
  p.jointPositions()[7].value() += 0.1;
  EXPECT_TRUE(s.setPositionState(p));
  EXPECT_FALSE(s.activePositionState().linkPositionStates()[8].locationInSystemValid());
  EXPECT_NE(leaf->dhFrameInSystem(s.activePositionState()), x0);
  // The reference for link 6 comes from an active state that never saw the changed joint. The
  // lambda returns the frame by value, so it outlives the local state it was computed in.
  EXPECT_EQ(motion.manipulator.linkByIndex(6)->dhFrameInSystem(s.activePositionState()), [&] {
    OxManipulatorActiveState fresh;
    fresh.setPositionState(motion.position(0));
    return motion.manipulator.linkByIndex(6)->dhFrameInSystem(fresh.activePositionState());
  }());
}

// A planar two-link arm with point masses (and a small spherical inertia) at
// the link tips, under gravity -g y (as an upward base acceleration):
// the textbook joint torques.
TEST(OxLinkDynamics, TwoLinkArmMatchesTheClosedForm) {
  // Link lengths, point masses at the tips, the small inertia about each mass, and gravity. The
  // expected torques below are computed from these same constants, so they can be changed freely.
  double const l1 = 0.8, l2 = 0.5, m1 = 2.0, m2 = 1.5, j = 0.01, g = 9.81;
  std::vector<LinkSpec> specs = {{l1, 0, 0, m1, OxVector(), OxVector(j, j, j), -1},
                                 {l2, 0, 0, m2, OxVector(), OxVector(j, j, j), 0}};
  OxIndividualManipulator const arm = build(specs);
  struct Case {
    double q1, q2, qd1, qd2, qdd1, qdd2;
  };
  Case const cases[] = {
      {0, 0, 0, 0, 0, 0}, {0.3, -0.7, 1.1, -0.4, 0.5, 2.0}, {-1.2, 2.1, -0.3, 0.9, -1.5, 0.2}};
  for (Case const& c : cases) {
    OxPositionState p;
    p.setJointPositions(OxStateJoints({c.q1, c.q2}));
    OxVelocityState v;
    v.setJointVelocities(OxStateJoints({c.qd1, c.qd2}));
    OxAccelerationState a;
    a.setJointAccelerations(OxStateJoints({c.qdd1, c.qdd2}));
    // An upward acceleration g of the base stands for gravity pulling along -y, so the weight
    // appears in the joint torques without an external force.
    a.setGeneralAcceleration(OxGeneralMotion(OxVector(0, g, 0), OxVector(0, 0, 0)));
    OxManipulatorActiveState s;
    s.setPositionState(p);
    s.setVelocityState(v);
    s.setAccelerationState(a);
    OxManipulatorExternalForce external;
    external.resize(2);

    double const c1 = std::cos(c.q1), c2 = std::cos(c.q2), s2 = std::sin(c.q2), c12 = std::cos(c.q1 + c.q2);
    // Mass matrix of the arm. With q2 = 0 the values are m11 = 2 * 0.64 + 1.5 * 1.69 + 0.02 =
    // 3.835, m12 = 1.5 * 0.65 + 0.01 = 0.985 and m22 = 1.5 * 0.25 + 0.01 = 0.385.
    double const m11 = m1 * l1 * l1 + m2 * (l1 * l1 + 2 * l1 * l2 * c2 + l2 * l2) + 2 * j;
    double const m12 = m2 * (l1 * l2 * c2 + l2 * l2) + j;
    double const m22 = m2 * l2 * l2 + j;
    double const h = m2 * l1 * l2 * s2;
    // Inertia, velocity products and weight. In the first case the arm rests stretched out along
    // x, so only weight remains: tau1 = 3.5 * 9.81 * 0.8 + 1.5 * 9.81 * 0.5 = 34.8255 and tau2 =
    // 7.3575.
    double const tau1 = m11 * c.qdd1 + m12 * c.qdd2 - h * (2 * c.qd1 * c.qd2 + c.qd2 * c.qd2) +
                        (m1 + m2) * g * l1 * c1 + m2 * g * l2 * c12;
    double const tau2 = m12 * c.qdd1 + m22 * c.qdd2 + h * c.qd1 * c.qd1 + m2 * g * l2 * c12;

    double const expected[2] = {tau1, tau2};
    for (unsigned int i = 0; i < 2; ++i) {
      OxManipulatorLink const* link = arm.linkByIndex(i);
      // The link's force refers to its DH frame at the tip. The joint transform moves it to the
      // joint, where the z moment is the torque about the joint axis; at the tip the moment would
      // lack the lever arm of the link.
      OxGeneralForce const atJoint =
          link->linkKinematicsContainer().calculateTransform(p.jointPositions()[i].value()) *
          link->dhFrameForceInLocal(external, s);
      EXPECT_NEAR(atJoint.angular().z, expected[i], 1e-10) << i;
    }
    // The base carries the whole arm: its net force is the arm's weight
    // and inertial force.
    EXPECT_NEAR(arm.dhFrameForceInLocal(external, s).linear().z, 0.0, 1e-10);
  }
}

// With zero rates and accelerations and no gravity, the link's own inertial force vanishes, which
// leaves the external force as the only contribution.
TEST(OxLinkDynamics, ForceOfARestingLinkIsMinusTheExternalForce) {
  std::vector<LinkSpec> specs = {{0.5, 0.3, 0.1, 1.0, OxVector(0.1, 0, 0), OxVector(0.1, 0.1, 0.1), -1}};
  OxIndividualManipulator const m = build(specs);
  OxManipulatorActiveState s;
  OxPositionState p;
  p.setJointPositions(OxStateJoints({0.4}));
  s.setPositionState(p);
  OxVelocityState v;
  v.setJointVelocities(OxStateJoints({0}));
  s.setVelocityState(v);
  OxAccelerationState a;
  a.setJointAccelerations(OxStateJoints({0}));
  s.setAccelerationState(a);
  OxManipulatorExternalForce external;
  external.resize(1);
  EXPECT_EQ(m.linkByIndex(0)->dhFrameForceInLocal(external, s), OxGeneralForce());
  // The external force is passed as an argument and is not part of the active state, so changing
  // it does not mark the stored link force as out of date. Without this call the zero force from
  // the line above would answer again.
  s.invalidateAll();
  OxGeneralForce const f(OxVector(1, 2, 3), OxVector(-1, 0, 2));
  external[0] = f;
  EXPECT_TRUE(m.linkByIndex(0)->dhFrameForceInLocal(external, s).approxEq(-f, 1e-15));
}

// Sums masses and mass-weighted centres by hand and compares them with the composite inertia and
// the centre of mass of the whole tree.
TEST(OxLinkDynamics, CompositeInertiasAndCentreOfMass) {
  Motion const motion = treeMotion(false);
  OxIndividualManipulator const& m = motion.manipulator;
  OxManipulatorActiveState s;
  s.setPositionState(motion.position(0));
  // The sum starts with the base's own mass, since linksOf() leaves the base out.
  double total = m.massPropertiesInDHFrame().mass();
  OxVector weighted(0, 0, 0);
  {
    OxVector c;
    m.massPropertiesInDHFrame().getCenterOfMass(c);
    weighted += (m.dhFrameInSystem(s.activePositionState()) * c) * total;
  }
  for (OxManipulatorLink const* link : linksOf(m)) {
    if (link->childLinks().size() == 0) {
      // A leaf carries nothing but itself, so its composite inertia is its own mass properties,
      // unchanged.
      EXPECT_EQ(link->crbi(s), link->massPropertiesInDHFrame());
    }
    double const mass = link->massPropertiesInDHFrame().mass();
    OxVector c;
    link->massPropertiesInDHFrame().getCenterOfMass(c);
    weighted += (link->dhFrameInSystem(s.activePositionState()) * c) * mass;
    total += mass;
  }
  EXPECT_NEAR(m.crbi(s).mass(), total, 1e-12);
  // Dividing by the total is valid only here, after the loop has added the mass of the last link.
  EXPECT_TRUE(m.getCenterOfMassInSystem(s).approxEq(weighted * (1 / total), 1e-12));

  // At rest under gravity -z the zero-moment point on the floor is below
  // the centre of mass.
  OxVelocityState rest;
  rest.setJointVelocities(randomValues(9, 1, 0.0));
  s.setVelocityState(rest);
  OxAccelerationState still;
  still.setJointAccelerations(randomValues(9, 1, 0.0));
  s.setAccelerationState(still);
  // A start value away from the expected point, so the check below fails if the call leaves the
  // point unwritten.
  OxVector zmp(7, 7, 7);
  m.computeZeroMomentPoint(OxVector(0, 0, -9.81), OxPlane(OxVector(0, 0, 0), OxVector(0, 0, 1)), s, zmp);
  OxVector const com = m.getCenterOfMassInSystem(s);
  EXPECT_TRUE(zmp.approxEq(OxVector(com.x, com.y, 0), 1e-10));
  // Without gravity nothing pushes on the floor: zmp stays.
  OxVector untouched(7, 7, 7);
  m.computeZeroMomentPoint(OxPlane(OxVector(0, 0, 0), OxVector(0, 0, 1)), s, untouched);
  EXPECT_EQ(untouched, OxVector(7, 7, 7));
}

}  // namespace

namespace {

// The builder's two-joint sample: both centres of mass (0.125 and 0.375
// from the first joint's z axis, mass 1 each) lie on the second joint's -y
// axis, and each link spins with 0.01101226 about z and 0.00119952 about that
// axis. Turning the first joint alone gives (0.125^2 + 0.375^2 + 2 *
// 0.01101226) / 2 per unit rate squared, the second alone 0.00119952 / 2.
TEST(OxLinkDynamics, KineticEnergyOfTheTwoJointSample) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const arm = builder.testManipulator9();
  // Stops the test here on a different joint count, because two joint values are written by index
  // below.
  ASSERT_EQ(arm.jointDof(), 2u);
  OxPositionState p;
  p.jointPositions().resize(2);
  p.jointPositions()[0] = 0.7;
  struct Case {
    // The three cases turn the first joint alone, the second alone and neither. The first gives
    // 0.5 * 1.69 * 0.17827452 = 0.150642, the second 2 * 0.00119952 = 0.00239904.
    double v0, v1, expected;
  } const cases[] = {{1.3, 0.0, 0.5 * 1.69 * (0.015625 + 0.140625 + 0.02202452)},
                     {0.0, -2.0, 0.5 * 4.0 * 0.00119952},
                     {0.0, 0.0, 0.0}};
  // One tool serves all cases on purpose: each round brings a new state, so a result kept from the
  // previous round would give the wrong energy.
  OxMassMatrixTool tool;
  for (Case const& c : cases) {
    OxVelocityState v;
    v.jointVelocities().resize(2);
    v.jointVelocities()[0] = c.v0;
    v.jointVelocities()[1] = c.v1;
    OxManipulatorActiveState state;
    state.setPositionState(p);
    state.setVelocityState(v);
    EXPECT_NEAR(arm.computeKineticEnergy(state, nullptr), c.expected, 1e-12);
    // Passing a tool is optional, and the energy must not depend on whether one is given. After
    // the call the tool refers to this arm.
    EXPECT_NEAR(arm.computeKineticEnergy(state, &tool), c.expected, 1e-12);
    EXPECT_EQ(tool.manipulator(), &arm);
  }
  // A fixed base without joints has none, whatever its velocity state says.
  OxIndividualManipulator body;
  body.setIsFixedBase(true);
  OxManipulatorActiveState still;
  OxVelocityState moving;
  moving.setGeneralVelocity(OxGeneralMotion(OxVector(1, 2, 3), OxVector(0, 0, 1)));
  still.setVelocityState(moving);
  EXPECT_EQ(body.computeKineticEnergy(still, nullptr), 0.0);
}

// When all bodies share one linear acceleration, their inertial forces act as one force through
// the centre of mass, so the moment about that point cancels.
TEST(OxLinkDynamics, TranslatingTreeHasNoMomentAboutItsCentreOfMass) {
  Motion const motion = treeMotion(false);
  OxIndividualManipulator const& m = motion.manipulator;
  OxManipulatorActiveState s;
  s.setPositionState(motion.position(0));
  OxVelocityState rest;
  rest.setJointVelocities(randomValues(9, 1, 0.0));
  s.setVelocityState(rest);
  OxAccelerationState a;
  a.setJointAccelerations(randomValues(9, 1, 0.0));
  a.setGeneralAcceleration(OxGeneralMotion(OxVector(1.5, -2, 0.5), OxVector(0, 0, 0)));
  s.setAccelerationState(a);
  // Starts non-zero, so that a result of zero has to come from the call.
  OxVector moment(1, 1, 1);
  EXPECT_TRUE(m.computeMomentFromLinearAcceleration(m.getCenterOfMassInSystem(s), s, moment));
  EXPECT_TRUE(moment.approxEq(OxVector(0, 0, 0), 1e-12));
  // About another point the moment is the whole mass's.
  OxVector const point(0.3, 0.2, -0.1);
  m.computeMomentFromLinearAcceleration(point, s, moment);
  // Lever arm from the point to the centre of mass, crossed with the common acceleration and
  // scaled by the composite mass of the whole tree.
  OxVector const expected = (m.getCenterOfMassInSystem(s) - point).cross(OxVector(1.5, -2, 0.5)) *
                            static_cast<double>(m.crbi(s).mass());
  EXPECT_TRUE(moment.approxEq(expected, 1e-10));
}

}  // namespace

namespace {

/// Joint torques of the inverse dynamics (the z moment of each link's force
/// at its joint), for the states held by `s`.
std::vector<double> inverseDynamics(OxIndividualManipulator const& m,
                                    OxManipulatorExternalForce const& external, OxManipulatorActiveState& s) {
  // Each torque is taken after moving the link's force from its DH frame to its joint. The state
  // must already hold joint values for every joint, and the forces stay stored in s afterwards, so
  // a later call with other external forces needs an invalidation first.
  std::vector<double> torques;
  for (unsigned int i = 0; i < m.jointDof(); ++i) {
    OxManipulatorLink const* link = m.linkByIndex(i);
    torques.push_back(
        (link->linkKinematicsContainer().calculateTransform(s.positionState().jointPositions()[i].value()) *
         link->dhFrameForceInLocal(external, s))
            .angular()
            .z);
  }
  return torques;
}

// A round trip: torques are computed from known joint accelerations, and the articulated-body pass
// must return those accelerations from the torques.
TEST(OxLinkDynamics, ArticulatedBodyPassInvertsTheInverseDynamics) {
  Motion const motion = treeMotion(false);
  OxIndividualManipulator const& m = motion.manipulator;
  OxManipulatorExternalForce external;
  external.resize(9);
  // Only link 4 is loaded; both directions have to account for the same external force or the
  // round trip does not close.
  external[4] = OxGeneralForce(OxVector(0.5, -1, 2), OxVector(0.1, 0.2, -0.3));
  OxAccelerationState target = motion.acceleration();
  // Gravity as an upward base acceleration. The copy made below keeps it, so the forward pass
  // works under the same load as the inverse one.
  target.setGeneralAcceleration(OxGeneralMotion(OxVector(0, 0, 9.81), OxVector(0, 0, 0)));
  OxManipulatorActiveState s;
  s.setPositionState(motion.position(0));
  s.setVelocityState(motion.velocity(0));
  s.setAccelerationState(target);
  // Must run while the target accelerations are still in the state; they are replaced by zeros a
  // few lines further on.
  std::vector<double> const tau = inverseDynamics(m, external, s);

  // The same torques on top of zero joint accelerations give the target's.
  OxAccelerationState none = target;
  for (unsigned int i = 0; i < 9; ++i) none.jointAccelerations()[i].value() = 0.0;
  s.setAccelerationState(none);
  OxManipulatorTorque torque;
  for (double t : tau) torque.jointTorques().pushBack(OxXmlBasicType<double>(t));
  for (unsigned int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(m.linkByIndex(i)->arbiJointAcceleration(external, torque, s),
                target.jointAccelerations()[i].value(), 1e-9);
  }
  // A fixed base does not move.
  EXPECT_EQ(m.arbiBaseAccelerationInLocal(external, torque, s), OxGeneralMotion());

  // The stored value answers until the state is invalidated.
  OxManipulatorTorque zero;
  // The torque passed here is empty, yet the value computed in the loop above answers: like
  // external forces, torques are arguments that the state does not track.
  double const stored = m.linkByIndex(3)->arbiJointAcceleration(external, zero, s);
  EXPECT_EQ(stored, m.linkByIndex(3)->arbiJointAcceleration(external, torque, s));
  // Only the articulation entries are dropped. The next call then really works with the empty
  // torque and must give another acceleration.
  s.activeArticulationState().invalidateAll();
  EXPECT_NE(m.linkByIndex(3)->arbiJointAcceleration(external, zero, s), stored);
}

// With no rates, accelerations, torques, external forces or gravity, nothing drives the joints, so
// their accelerations must be exactly zero and the supplemental link accelerations zero to
// rounding.
TEST(OxLinkDynamics, RestingUnforcedTreeHasNoSupplementalAcceleration) {
  Motion const motion = treeMotion(false);
  OxManipulatorActiveState s;
  s.setPositionState(motion.position(0));
  OxVelocityState rest;
  rest.setJointVelocities(randomValues(9, 1, 0.0));
  s.setVelocityState(rest);
  OxAccelerationState still;
  still.setJointAccelerations(randomValues(9, 1, 0.0));
  s.setAccelerationState(still);
  OxManipulatorExternalForce external;
  external.resize(9);
  OxManipulatorTorque torque;  // shorter than every index: no torques
  for (unsigned int i = 0; i < 9; ++i) {
    EXPECT_EQ(motion.manipulator.linkByIndex(i)->arbiJointAcceleration(external, torque, s), 0.0);
    EXPECT_TRUE(motion.manipulator.linkByIndex(i)
                    ->arbiSupplementalDhFrameAccelerationInLocal(external, torque, s)
                    .approxEq(OxGeneralMotion(), 1e-15));
  }
}

}  // namespace
