/*
 * Checks the joint-space mass matrix, its extension by six base variables, the coupling block from
 * the matrix D tool and the null-space torques against results obtained by independent routes. One
 * reference rebuilds the mass matrix in plain loops and must agree to the last bit; another feeds
 * unit accelerations through the inverse dynamics and must agree within a tolerance. Most tests
 * take a manipulator from the fixture, put its positions into an active state, hand the tool the
 * manipulator's address and then ask for matrices with that state. The tool refers to the
 * manipulator by that address, so the object has to outlive the calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "foundCore/oxPrint.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"
#include "manipulator/dynamics/oxMatrixDTool.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "manipulator/state/oxManipActiveState.h"
#include "oxDynamicsToolFixture.h"

namespace {

using namespace OxDynamicsToolFixture;

// Velocities and accelerations stay as a new state has them; the mass matrices compared here
// depend on the joint positions alone.
OxManipulatorActiveState positionOnly(Case const& c) {
  OxManipulatorActiveState s;
  s.setPositionState(c.position);
  return s;
}

/// Joint torques and base force of the given accelerations (base: base DH
/// frame) at rest, without gravity or external forces.
OxManipulatorTorque inverseDynamics(OxIndividualManipulator const& m, OxManipulatorActiveState& s,
                                    std::vector<double> const& qdd, OxGeneralMotion baseInBase) {
  // The position state must already be set in s, because the base orientation is read from it. The
  // call overwrites the velocity and acceleration of s, so a caller that needs its own motion has
  // to set it again afterwards.
  unsigned int const n = m.jointDof();
  OxAccelerationState a;
  a.resize(n);
  for (unsigned int i = 0; i < n; ++i) a.jointAccelerations()[i].value() = qdd[i];
  // The base acceleration arrives in base DH axes and is turned into system axes before it goes
  // into the state. The parameter is taken by value since transformBy changes it in place.
  baseInBase.transformBy(m.dhFrameInSystem(s.activePositionState()).orientation());
  a.setGeneralAcceleration(baseInBase);
  OxVelocityState v;
  // Without joint velocities no velocity-dependent torque arises, so the result is linear in the
  // accelerations and a unit acceleration yields exactly one matrix column.
  v.setJointVelocities(randomValues(n, 0, 0.0));
  s.setVelocityState(v);
  s.setAccelerationState(a);
  OxTotalTorqueTool tool;
  tool.setManipulator(&m);
  tool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  OxManipulatorExternalForce none;
  none.resize(n);
  return tool.torques(none, s);
}

// Compares each entry below the diagonal with its mirror, so the matrix has to be square. A
// tolerance of 0.0 demands equal values, which holds when one triangle is copied from the other
// rather than computed twice.
bool symmetric(OxReArray const& a, double tol) {
  for (unsigned int i = 0; i < a.rows(); ++i)
    for (unsigned int j = 0; j < i; ++j)
      if (std::fabs(a[i][j] - a[j][i]) > tol) return false;
  return true;
}

/// H as the tool first built it: zeroed in full, the rotations read through
/// the orientation's rows and the moment's product called, each row then
/// walked from its joint to the root.
OxReArray plainMassMatrix(OxIndividualManipulator const& m, OxManipulatorActiveState& state) {
  unsigned int const n = m.jointDof();
  OxReArray h;
  h.setToZeros(n, n);
  // Per joint: unit is the motion for a unit joint acceleration, in base axes and referred to the
  // base origin; local is the same motion in the link's own frame. Both keep the linear part in 0
  // to 2 and the angular part in 3 to 5. rotation is row-major and takes link axes to base axes,
  // origin is the link origin seen from the base, and a parent of -1 ends the walk to the root.
  struct Axis {
    double unit[6] = {0, 0, 0, 0, 0, 0};
    double local[6] = {0, 0, 0, 0, 0, 0};
    double rotation[9];
    double origin[3];
    int parent = -1;
  };
  std::vector<Axis> axes(n);
  OxManipulatorActivePositionState& position = state.activePositionState();
  OxPositionState::JointVector const& q = state.positionState().jointPositions();
  auto rotate = [](double const* r, double const* v, double* out) {
    for (int k = 0; k < 3; ++k) out[k] = r[3 * k] * v[0] + r[3 * k + 1] * v[1] + r[3 * k + 2] * v[2];
  };
  // Adds p x v to out instead of replacing it, so out must already hold the part that is to be
  // shifted.
  auto addCross = [](double const* p, double const* v, double* out) {
    out[0] += p[1] * v[2] - p[2] * v[1];
    out[1] += p[2] * v[0] - p[0] * v[2];
    out[2] += p[0] * v[1] - p[1] * v[0];
  };
  for (unsigned int i = 0; i < n; ++i) {
    Axis& axis = axes[i];
    OxManipulatorLink const* link = m.linkByIndex(i);
    OxLinkKinematicsContainer const& kinematics = link->linkKinematicsContainer();
    OxCoordinateSystemTransformation const& t = OxManipLinkDetail::jointTransform(kinematics, position, i);
    OxVector rows[3];
    t.orientation().getDcmRows(rows[0], rows[1], rows[2]);
    double const local[9] = {rows[0].x, rows[0].y, rows[0].z, rows[1].x, rows[1].y,
                             rows[1].z, rows[2].x, rows[2].y, rows[2].z};
    double const step[3] = {t.translation().x, t.translation().y, t.translation().z};
    OxManipulatorLink const* parent = link->parentLink();
    unsigned int const e = parent != nullptr ? parent->linkIndex() : OxManipLinkDetail::kBaseIndex;
    // A parent's rotation and origin can be chained only if they were filled earlier in this loop,
    // hence the demand for a lower index. Otherwise the link starts from the base, its own
    // transform is taken as it is, and parent stays -1.
    if (e < i) {
      axis.parent = static_cast<int>(e);
      Axis const& up = axes[e];
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          axis.rotation[3 * r + c] = up.rotation[3 * r] * local[c] + up.rotation[3 * r + 1] * local[3 + c] +
                                     up.rotation[3 * r + 2] * local[6 + c];
      rotate(up.rotation, step, axis.origin);
      for (int k = 0; k < 3; ++k) axis.origin[k] += up.origin[k];
    } else {
      for (int k = 0; k < 9; ++k) axis.rotation[k] = local[k];
      for (int k = 0; k < 3; ++k) axis.origin[k] = step[k];
    }
    // Zero velocity and unit acceleration leave just the joint's motion direction, without a
    // velocity-dependent part.
    OxGeneralMotion const& unit =
        kinematics.calculateAcceleration(OxManipLinkDetail::jointValue(q, i), 0.0, 1.0);
    for (int k = 0; k < 6; ++k) axis.local[k] = unit[k];
    rotate(axis.rotation, axis.local + 3, axis.unit + 3);
    rotate(axis.rotation, axis.local, axis.unit);
    // Moves the linear part from the link origin to the base origin: v + origin x w. The angular
    // part must be rotated first because this line reads it.
    addCross(axis.origin, axis.unit + 3, axis.unit);
  }
  // Row a is the force that gives the composite body outboard of joint a a unit acceleration of
  // that joint, projected on the motion of each joint between a and the root.
  for (unsigned int a = 0; a < n; ++a) {
    OxRigidBodyMassProperties const& ic = m.linkByIndex(a)->crbi(state);
    OxVector const& c = ic.firstMoment();
    double const mass = ic.mass();
    double const* s = axes[a].local;
    OxVector const j = ic.secondMoment() * OxVector(s[3], s[4], s[5]);
    // Force m v - c x w and moment J w + c x v, with c the first moment, all in link axes. For the
    // one-joint rod tested below, with link axes parallel to the base's, s = (0,1,0, 0,0,1), c =
    // (-1,0,0) and J about z is 0.6. That gives a y force of 2 - 1 = 1 and a z moment of 0.6 - 1 =
    // -0.4. Shifting by the origin (1,0,0) adds 1 and leaves 0.6, the expected entry.
    double const f[3] = {mass * s[0] - (c.y * s[5] - c.z * s[4]), mass * s[1] - (c.z * s[3] - c.x * s[5]),
                         mass * s[2] - (c.x * s[4] - c.y * s[3])};
    double const mo[3] = {j.x + (c.y * s[2] - c.z * s[1]), j.y + (c.z * s[0] - c.x * s[2]),
                          j.z + (c.x * s[1] - c.y * s[0])};
    double force[6];
    rotate(axes[a].rotation, f, force);
    rotate(axes[a].rotation, mo, force + 3);
    addCross(axes[a].origin, force, force + 3);
    // Joints that are not ancestors of a are never visited and keep their zero. With three
    // branches of three, joint 5 fills columns 5, 4 and 3, while columns 0 to 2 stay 0.
    for (int e = static_cast<int>(a); e >= 0; e = axes[e].parent) {
      double const* w = axes[e].unit;
      h[a][e] = force[0] * w[0] + force[1] * w[1] + force[2] * w[2] + force[3] * w[3] + force[4] * w[4] +
                force[5] * w[5];
    }
  }
  // Copies the lower triangle up, so the two halves are identical and not merely close.
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int k = i + 1; k < n; ++k) h[i][k] = h[k][i];
  return h;
}

// Compares the stored bytes, which is stricter than ==: 0.0 and -0.0 count as different. A change
// in the order of the floating-point operations can therefore fail the test even when the values
// are equally accurate.
bool sameBits(OxReArray const& a, OxReArray const& b) {
  if (a.rows() != b.rows()) return false;
  for (unsigned int i = 0; i < a.rows(); ++i)
    if (a[i].size() != b[i].size() ||
        std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)) != 0)
      return false;
  return true;
}

TEST(OxMassMatrixTool, MatchesTheFirstFormBitForBit) {
  // One tool is given one manipulator object once; chains and trees of nine
  // joints take turns in that object, so a tree's zeros follow a chain's
  // full rows in the same matrix.
  OxMassMatrixTool tool;
  OxIndividualManipulator m;
  tool.setManipulator(&m);
  for (unsigned int seed = 0; seed < 100; ++seed) {
    Case const all[] = {
        makeCase("chain9", build(randomChain(9, seed)), seed),
        makeCase("tree3x3", build(randomTree(3, 3, seed + 100)), seed + 1),
        makeCase("floating tree3x3", floating(build(randomTree(3, 3, seed + 200))), seed + 2)};
    for (Case const& c : all) {
      SCOPED_TRACE(c.name + " " + std::to_string(seed));
      m = c.manipulator;
      OxManipulatorActiveState s = positionOnly(c);
      // The reference works on a state of its own, so that nothing it computes and caches there
      // can serve the tool's first call.
      OxManipulatorActiveState fresh = positionOnly(c);
      OxReArray const expected = plainMassMatrix(m, fresh);
      EXPECT_TRUE(sameBits(tool.massMatrix(&s), expected));
      // Again on the same state: its cached transforms and inertias serve.
      EXPECT_TRUE(sameBits(tool.massMatrix(&s), expected));
    }
  }
}

TEST(OxMassMatrixTool, ExtendedMatrixIsTheInverseDynamicsOfUnitAccelerations) {
  // Column u of E holds the joint torques and the base force (base DH
  // frame) of a unit acceleration of variable u, joints first.
  for (Case c : cases(21)) {
    SCOPED_TRACE(c.name);
    OxIndividualManipulator const& m = c.manipulator;
    unsigned int const n = m.jointDof();
    OxManipulatorActiveState s = positionOnly(c);
    OxMassMatrixTool tool;
    tool.setManipulator(&m);
    // Copies rather than references, so later calls on the tool cannot alter the matrices being
    // compared.
    OxReArray const h = tool.massMatrix(&s);
    OxReArray const e = tool.extendedMassMatrixInBase(&s);
    ASSERT_EQ(h.rows(), n);
    ASSERT_EQ(h.columns(), n);
    ASSERT_EQ(e.rows(), n + 6);
    ASSERT_EQ(e.columns(), n + 6);
    EXPECT_TRUE(symmetric(h, 0.0));
    EXPECT_TRUE(symmetric(e, 0.0));
    for (unsigned int u = 0; u < n + 6; ++u) {
      std::vector<double> qdd(n, 0.0);
      OxGeneralMotion base;
      if (u < n)
        qdd[u] = 1.0;
      else
        base.setScalarValue(u - n, 1.0);
      OxManipulatorTorque const tau = inverseDynamics(m, s, qdd, base);
      for (unsigned int i = 0; i < n; ++i) {
        EXPECT_NEAR(e[i][u], tau.jointTorques()[i].value(), 1e-10) << i << "," << u;
        if (u < n) {
          // The joint block of the extended matrix has to equal the plain mass matrix exactly,
          // while the inverse dynamics above is a different computation and gets a tolerance.
          EXPECT_EQ(h[i][u], e[i][u]);
        }
      }
      for (unsigned int k = 0; k < 6; ++k) EXPECT_NEAR(e[n + k][u], tau.generalForce()[k], 1e-10) << k << "," << u;
    }
    // The lower right 6 x 6 block is the composite inertia of the whole manipulator, and D is the
    // n x 6 block that couples joints to base. Both are compared exactly.
    OxReArray ic;
    m.crbi(s).getArray(ic);
    for (unsigned int k = 0; k < 6; ++k)
      for (unsigned int l = 0; l < 6; ++l) EXPECT_EQ(e[n + k][n + l], ic[k][l]);

    OxMatrixDTool dTool;
    dTool.setManipulator(&m);
    OxReArray const d = dTool.matrixD(&s);
    ASSERT_EQ(d.rows(), n);
    for (unsigned int i = 0; i < n; ++i)
      for (unsigned int k = 0; k < 6; ++k) EXPECT_EQ(d[i][k], e[i][n + k]);
  }
}

TEST(OxMassMatrixTool, JointsOnSeparateBranchesDoNotCouple) {
  Case c = cases(22)[1];
  OxManipulatorActiveState s = positionOnly(c);
  OxMassMatrixTool tool;
  tool.setManipulator(&c.manipulator);
  OxReArray const& h = tool.massMatrix(&s);
  // Three branches of three links each, numbered branch by branch.
  for (unsigned int i = 0; i < 9; ++i)
    for (unsigned int j = 0; j < 9; ++j) {
      // Integer division gives the branch: joints 3 to 5 are branch 1, so h[4][5] must be non-zero
      // and h[4][7] must be zero with no rounding residue.
      if (i / 3 == j / 3)
        EXPECT_NE(h[i][j], 0.0) << i << "," << j;
      else
        EXPECT_EQ(h[i][j], 0.0) << i << "," << j;
    }
}

TEST(OxMassMatrixTool, OneJointIsTheMomentOfInertiaAboutItsAxis) {
  // A rod of mass 2 reaching 1 along the DH x axis, centre of mass at 0.5,
  // own moment 0.1 about z through its centre: 0.1 + 2 * 0.5^2 about the
  // joint axis, whatever the joint angle.
  OxIndividualManipulator m = build({{1.0, 0.3, 0.2, 2.0, OxVector(-0.5, 0, 0), OxVector(0.05, 0.1, 0.1), -1}});
  for (double q : {0.0, 0.7, -2.1}) {
    OxPositionState p;
    OxPositionState::JointVector v(1);
    v[0].value() = q;
    p.setJointPositions(v);
    OxManipulatorActiveState s;
    s.setPositionState(p);
    OxMassMatrixTool tool;
    tool.setManipulator(&m);
    OxReArray const& h = tool.massMatrix(&s);
    ASSERT_EQ(h.rows(), 1u);
    EXPECT_NEAR(h[0][0], 0.6, 1e-12);
  }
}

TEST(OxMassMatrixTool, WithoutJoints) {
  OxIndividualManipulator m = floating(OxIndividualManipulator());
  OxManipulatorActiveState s;
  s.setPositionState(OxPositionState());
  OxMassMatrixTool tool;
  tool.setManipulator(&m);
  EXPECT_EQ(tool.massMatrix(&s).rows(), 0u);
  // With no joint variables left, the extended matrix shrinks to its 6 x 6 base block, the
  // composite inertia itself.
  OxReArray const e = tool.extendedMassMatrixInBase(&s);
  OxReArray ic;
  m.crbi(s).getArray(ic);
  EXPECT_EQ(e, ic);
  OxMatrixDTool dTool;
  dTool.setManipulator(&m);
  EXPECT_EQ(dTool.matrixD(&s).rows(), 0u);

  // Without a manipulator every result stays as it was.
  OxMassMatrixTool none;
  EXPECT_EQ(none.massMatrix(&s).rows(), 0u);
  EXPECT_EQ(none.extendedMassMatrixInSystem(&s).rows(), 0u);
  EXPECT_EQ(none.nullSpaceTorque(&s).rows(), 0u);
}

TEST(OxMassMatrixTool, ExtendedMatrixInSystemAxesIsTheBaseFormRotated) {
  Case c = cases(23)[1];
  OxIndividualManipulator const& m = c.manipulator;
  unsigned int const n = m.jointDof();
  OxManipulatorActiveState s = positionOnly(c);
  OxMassMatrixTool tool;
  tool.setManipulator(&m);
  OxReArray const base = tool.extendedMassMatrixInBase(&s);
  OxReArray const system = tool.extendedMassMatrixInSystem(&s);
  // T = diag(1 (joints), R, R): E_system = T E_base T^T.
  OxOrientation const& r = m.dhFrameInSystem(s.activePositionState()).orientation();
  OxVector r0, r1, r2;
  r.getDcmRows(r0, r1, r2);
  OxVector const rows[3] = {r0, r1, r2};
  OxReArray t;
  t.setToIdentity(n + 6, n + 6);
  // Two passes, b = n and b = n + 3, place R once for the linear and once for the angular base
  // components; the joint part remains the identity.
  for (unsigned int b = n; b < n + 6; b += 3)
    for (unsigned int i = 0; i < 3; ++i) {
      t[b + i][b] = rows[i].x;
      t[b + i][b + 1] = rows[i].y;
      t[b + i][b + 2] = rows[i].z;
    }
  EXPECT_TRUE(system.approxEq(t * base * t.transpose(), 1e-12));
  EXPECT_TRUE(symmetric(system, 1e-12));

  OxMatrixDTool dTool;
  OxReArray d = OxReArray(2, 6), out;
  for (unsigned int k = 0; k < 6; ++k) d[0][k] = d[1][k] = 1.0 + k;
  // The identity orientation must return the matrix unchanged. The empty input that follows must
  // also clear out, which still holds two rows from this call.
  dTool.transformMatrixD(d, OxOrientation(), out);
  EXPECT_EQ(out, d);
  dTool.transformMatrixD(OxReArray(), r, out);
  EXPECT_EQ(out.rows(), 0u);
}

// One setup of the null-space computation. The flag decides whether the six base variables belong
// to the default basis, and givenBasis whether the test supplies its own two columns instead.
struct NullSpaceCase {
  const char* name;
  bool fixedFlag;
  unsigned int degreesOfConstraint;
  bool givenBasis;
};

TEST(OxMassMatrixTool, NullSpaceTorquesLeaveTheCallersMotionAlone) {
  NullSpaceCase const table[] = {
      {"identity of the joints", true, 0, false},
      {"identity of joints and base", false, 0, false},
      {"constrained without a basis", true, 2, false},
      {"given basis", true, 0, true},
  };
  Case const c = cases(24)[1];
  OxIndividualManipulator const& m = c.manipulator;
  unsigned int const n = m.jointDof();
  for (NullSpaceCase const& k : table) {
    SCOPED_TRACE(k.name);
    OxManipulatorActiveState s = positionOnly(c);
    s.setVelocityState(c.velocity);
    OxAccelerationState const a = accelerations(n, 25, OxVector(0, 0, 9.8));
    s.setAccelerationState(a);
    OxReArray basis;
    if (k.givenBasis) {
      basis.setToZeros(n, 2);
      for (unsigned int j = 0; j < n; ++j) {
        basis[j][0] = 1.0 + j;
        basis[j][1] = j % 2 == 0 ? 1.0 : -0.5;
      }
    }
    s.activePositionState().setNullSpace(basis);
    OxMassMatrixTool tool;
    tool.setManipulator(&m);
    tool.setIsFixedBase(k.fixedFlag);
    tool.setDegreesOfConstraint(k.degreesOfConstraint);
    OxReArray const e = tool.extendedMassMatrixInBase(&s);
    OxReArray const r = tool.nullSpaceTorque(&s);
    // The state comes in with its own velocities and accelerations, and both must read the same
    // after the call as before.
    EXPECT_EQ(s.velocityState(), c.velocity);
    EXPECT_EQ(s.accelerationState(), a);

    // Constraints without a basis leave the null space undetermined, so the result is empty and
    // there is nothing further to compare.
    if (k.degreesOfConstraint > 0) {
      EXPECT_EQ(r.rows(), 0u);
      continue;
    }
    // Builds the basis the tool should have assumed: for nine joints, 9 x 9 with a fixed base and
    // 15 x 15 otherwise. A given basis is 9 x 2, so its result is 2 x 9 and uses only the joint
    // block of E.
    if (!k.givenBasis) basis.setToIdentity(k.fixedFlag ? n : n + 6, k.fixedFlag ? n : n + 6);
    // Row c: E times basis column c, over the variables the basis has.
    ASSERT_EQ(r.rows(), basis.columns());
    ASSERT_EQ(r.columns(), basis.rows());
    for (unsigned int col = 0; col < basis.columns(); ++col)
      for (unsigned int i = 0; i < basis.rows(); ++i) {
        double expected = 0.0;
        for (unsigned int j = 0; j < basis.rows(); ++j) expected += e[i][j] * basis[j][col];
        EXPECT_NEAR(r[col][i], expected, 1e-9) << col << "," << i;
      }
  }
}

TEST(OxMassMatrixTool, SelfTests) {
  // Must exist before the self-tests run, since the last check demands that they print nothing.
  Ox::PrintCapture quiet;
  EXPECT_TRUE(OxMassMatrixTool().selfTest());
  EXPECT_TRUE(OxMatrixDTool().selfTest());
  EXPECT_EQ(quiet.count(), 0);
}

TEST(OxMassMatrixTool, CopiesKeepTheResults) {
  Case c = cases(26)[0];
  OxManipulatorActiveState s = positionOnly(c);
  OxMassMatrixTool tool;
  tool.setManipulator(&c.manipulator);
  tool.setIsFixedBase(false);
  tool.setDegreesOfConstraint(3);
  // Computed before copying, so the copies are taken from a tool that has already been used and
  // not only configured.
  OxReArray const h = tool.massMatrix(&s);
  OxMassMatrixTool copy(tool);
  // A copy points to the same manipulator object; it does not get a manipulator of its own.
  EXPECT_EQ(copy.manipulator(), &c.manipulator);
  EXPECT_FALSE(copy.isFixedBase());
  EXPECT_EQ(copy.degreesOfConstraint(), 3u);
  OxMassMatrixTool assigned;
  assigned = tool;
  EXPECT_EQ(assigned.massMatrix(&s), h);
}

}  // namespace
