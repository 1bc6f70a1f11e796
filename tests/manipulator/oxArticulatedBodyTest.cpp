/*
 * Checks the 6 x 6 articulated inertia, and the dynamics that pair it with a bias force, in two
 * ways. Dense array algebra gives expected values to a tolerance, while local reference routines
 * redo the products term by term and demand equal numbers. fromArray and arrayOf carry values
 * between the two forms, with linear components at indices 0 to 2 and angular ones at 3 to 5.
 * Random inputs are drawn in sequence from a generator local to the test, so adding or moving a
 * draw changes those after it. Error paths are observed through a PrintCapture, which has to exist
 * before the failing call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"
#include "manipulator/dynamics/oxArticulatedBodyInertia.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "tests/manipulator/oxDynamicsTestUtil.h"

namespace {

using Abi = OxArticulatedBodyInertia;
using Abd = OxArticulatedBodyDynamics;
using Rb = OxRigidBodyMassProperties;
using Csx = OxCoordinateSystemTransformation;

// The result is flagged general, even if the array holds a rigid body's numbers, and entries below
// the diagonal of m are ignored. Pass a symmetric array where the dense product is compared.
Abi fromArray(OxReArray const& m) {
  Abi i;
  i.setFromArray(m);
  return i;
}

OxReArray arrayOf(Abi const& i) {
  OxReArray m;
  i.getArray(m);
  return m;
}

Rb sampleBody() {
  return transform(Csx(OxVector(0.4, -0.3, 1.2), OxOrientation(0.9, 0.2, -0.1, 0.4)),
                   Rb::uniformSolidAxisAlignedRectangularPrism(2.5, 0.3, 0.6, 1.1));
}

/// Joint motions with one, two and six nonzero components.
std::vector<OxGeneralMotion> jointMotions(DynamicsRandom& random) {
  // With linear components first, the first motion picks out column 5 of the inertia and the
  // second combines columns 0 and 5. Their zeros exercise the skipping in calculateForceSparse,
  // which the third motion does not reach.
  return {OxGeneralMotion(OxVector(), OxVector(0, 0, 1)),
          OxGeneralMotion(OxVector(0.2, 0, 0), OxVector(0, 0, 1)), random.motion()};
}

TEST(OxArticulatedBodyInertia, ArraysAndTheSingleFreeBody) {
  OxReArray a;
  Abi().getArray(a);
  EXPECT_EQ(a, OxReArray(6, 6));

  // A single free body: its articulated inertia is its spatial inertia.
  Rb const body = sampleBody();
  OxReArray spatial;
  body.getArray(spatial);
  // A tolerance of 0.0 leaves no room for rounding: the conversion has to copy the entries, not
  // recompute them.
  EXPECT_TRUE(arrayOf(Abi(body)).approxEq(spatial, 0.0));
  Abi fromRb;
  fromRb.setFromRigidBody(body);
  EXPECT_TRUE(fromRb.isRigid());
  EXPECT_EQ(fromRb, Abi(body));
  // The coupling block is the cross product matrix of minus the first moment. For a first moment
  // (1, 2, 3), entry [2][1] is -1, [0][2] is -2 and [1][0] is -3, with the opposite signs across
  // the diagonal.
  EXPECT_EQ(fromRb.crossMatrix(), OxSpatialMatrix::crossProductMatrix(-body.firstMoment()));

  // setFromArray reads the upper triangle; getArray mirrors it.
  DynamicsRandom random(3);
  // Deliberately not symmetric, so that reading the wrong triangle would show.
  OxReArray x(6, 6);
  for (unsigned int i = 0; i < 6; ++i)
    for (unsigned int j = 0; j < 6; ++j) x[i][j] = random.uniform(-1, 1);
  OxReArray mirrored = x;
  // Each entry below the diagonal takes its partner's value from above, for example mirrored[4][1]
  // = x[1][4]. The diagonal stays as drawn.
  for (unsigned int i = 1; i < 6; ++i)
    for (unsigned int j = 0; j < i; ++j) mirrored[i][j] = x[j][i];
  Abi const read = fromArray(x);
  EXPECT_FALSE(read.isRigid());
  EXPECT_EQ(arrayOf(read), mirrored);
}

TEST(OxArticulatedBodyInertia, ForcesAgreeWithTheDenseProduct) {
  DynamicsRandom random(7);
  std::vector<Abi> const inertias = {Abi(sampleBody()), fromArray(random.spd6()), Abi::testObject()};
  for (Abi const& inertia : inertias) {
    SCOPED_TRACE(inertia.isRigid() ? "rigid" : "general");
    OxReArray const m = arrayOf(inertia);
    std::vector<OxGeneralMotion> motions = jointMotions(random);
    motions.push_back(random.motion());
    for (OxGeneralMotion const& s : motions) {
      OxGeneralForce const dense = forceOf(m * column(s));
      EXPECT_TRUE(inertia.calculateForce(s).approxEq(dense, 1e-13));
      EXPECT_TRUE(inertia.calculateForceSparse(s).approxEq(dense, 1e-13));
    }
    // A zero motion has to give exact zeros in both forms, hence equality here and not the
    // tolerance used above.
    EXPECT_EQ(inertia.calculateForce(OxGeneralMotion()), OxGeneralForce());
    EXPECT_EQ(inertia.calculateForceSparse(OxGeneralMotion()), OxGeneralForce());
  }

  // The rigid shortcut reads only the entries a rigid inertia can hold.
  Abi rigid(OxSecondMoment(2, 2, 2, 7, 7, 7), OxSecondMoment::testObject(),
            OxSpatialMatrix(9, 0, -1, 0, 9, 3, 1, -3, 9), true);
  // Holds the same numbers as the inertia above, with the 7s and 9s replaced by zeros and the flag
  // off, so it goes through the full product. Agreement shows that the flagged inertia left those
  // entries out.
  Abi clean(OxSecondMoment(2, 2, 2, 0, 0, 0), OxSecondMoment::testObject(),
            OxSpatialMatrix(0, 0, -1, 0, 0, 3, 1, -3, 0), false);
  OxGeneralMotion const s = random.motion();
  EXPECT_TRUE(rigid.calculateForce(s).approxEq(clean.calculateForce(s), 1e-14));
  EXPECT_TRUE(rigid.calculateForceSparse(s).approxEq(clean.calculateForce(s), 1e-14));
}

/// The sparse product as it was first written, term by term through the
/// holders: the reference the straight-line form must match bit for bit.
OxGeneralForce termByTermSparseForce(Abi const& inertia, OxGeneralMotion const& m) {
  // Computes f = L v + C w and n = C^T v + A w, where v and w are the linear and angular parts of
  // the motion. Contributions are added one motion component at a time, linear before angular;
  // another order could round differently and break the exact comparison.
  OxVector f(0, 0, 0), n(0, 0, 0);
  OxSecondMoment const& l = inertia.linearMatrix();
  OxSecondMoment const& a = inertia.angularMatrix();
  OxSpatialMatrix const& c = inertia.crossMatrix();
  bool const rigid = inertia.isRigid();
  // Written out in full from the six stored values. The block is symmetric, so [j][i] serves as
  // entry i of column j.
  double const lColumns[3][3] = {
      {l.jxx(), l.jxy(), l.jxz()}, {l.jxy(), l.jyy(), l.jyz()}, {l.jxz(), l.jyz(), l.jzz()}};
  double const aColumns[3][3] = {
      {a.jxx(), a.jxy(), a.jxz()}, {a.jxy(), a.jyy(), a.jyz()}, {a.jxz(), a.jyz(), a.jzz()}};
  for (unsigned int j = 0; j < 3; ++j) {
    double const x = m.linear()[j];
    // The test comes before any multiplication, so an infinite or NaN entry in the column of a
    // zero component does not reach the sums. A component of -0.0 is skipped too.
    if (x == 0.0) continue;
    for (unsigned int i = 0; i < 3; ++i) {
      // A rigid inertia has mass times identity here, so just the diagonal counts. With v = (1, 0,
      // 0), diagonal 2 and off-diagonals 7, f is (2, 0, 0) and not (2, 7, 7).
      if (!rigid || i == j) f[i] += x * lColumns[j][i];
      // The coupling block of a rigid inertia is skew, so its diagonal is left out. Indices are
      // [j][i] because the linear part meets the transposed block; the angular loop below uses
      // [i][j].
      if (!rigid || i != j) n[i] += x * c[j][i];
    }
  }
  for (unsigned int j = 0; j < 3; ++j) {
    double const x = m.angular()[j];
    if (x == 0.0) continue;
    for (unsigned int i = 0; i < 3; ++i) {
      if (!rigid || i != j) f[i] += x * c[i][j];
      n[i] += x * aColumns[j][i];
    }
  }
  return OxGeneralForce(f, n);
}

TEST(OxArticulatedBodyInertia, SparseForceMatchesTheTermByTermProduct) {
  DynamicsRandom random(91);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    // Rigid bodies, general inertias and rigid-flagged ones holding entries
    // a rigid inertia cannot have; motions with random zero components, as
    // joint motions have.
    Abi inertia = k % 3 == 0 ? Abi(transform(Csx(random.vector(), random.orientation()),
                                             Rb::uniformSolidAxisAlignedRectangularPrism(
                                                 random.uniform(0.5, 3), 0.3, 0.6, 1.1)))
                             : fromArray(random.spd6());
    // k % 3 gives a rigid body for 0, a general inertia for 1 and, here, general numbers under the
    // rigid flag for 2. The last kind shows that the flag, not the stored values, selects the
    // shortcut.
    if (k % 3 == 2)
      inertia = Abi(inertia.linearMatrix(), inertia.angularMatrix(), inertia.crossMatrix(), true);
    OxGeneralMotion s = random.motion();
    // Each component is cleared with probability 0.4. All six survive in about 0.6^6 = 4.7 % of
    // the draws, some 14 of 300, so nearly every pass skips something.
    for (double* x :
         {&s.linear().x, &s.linear().y, &s.linear().z, &s.angular().x, &s.angular().y, &s.angular().z})
      if (random.uniform(0, 1) < 0.4) *x = 0.0;
    OxGeneralForce const expected = termByTermSparseForce(inertia, s);
    OxGeneralForce const actual = inertia.calculateForceSparse(s);
    for (unsigned int i = 0; i < 6; ++i) EXPECT_EQ(actual[i], expected[i]) << i;
  }
}

/// The frame change as it was first written, through the matrix and
/// second-moment members: the reference the plain-value form must match bit
/// for bit.
Abi memberProductTransform(Abi const& inertia, Csx const& t) {
  // Turns the blocks by R, then shifts them by r: C' = C - L [r]x and A' = A + [r]x C + ([r]x C)^T
  // - [r]x L [r]x, with L, C and A already turned. For L = 2 I, C = A = 0 and r = (1, 0, 0), the
  // added angular diagonal is (0, 2, 2), as for a point mass 2 at distance 1.
  OxSecondMoment linear = inertia.linearMatrix();
  OxSecondMoment angular = inertia.angularMatrix();
  OxSpatialMatrix cross = inertia.crossMatrix();
  bool const rigid = inertia.isRigid();
  OxOrientation const& q = t.orientation();
  angular.transformBy(q);
  if (rigid) {
    // Turning a skew matrix is the same as turning its vector, whose x, y and z sit at [2][1],
    // [0][2] and [1][0]. Rebuilding from the vector keeps the block exactly skew. The linear block
    // needs no turn, since mass times identity looks the same in every orientation.
    cross.setToCrossProductMatrix(q * OxVector(cross[2][1], cross[0][2], cross[1][0]));
  } else {
    linear.transformBy(q);
    cross.transformBy(q);
  }
  OxVector const& r = t.translation();
  OxSpatialMatrix p = linear.spatialMatrix();
  p.multiplyOnRightByCrossProductMatrix(r);
  // Has to be taken from the turned block before p is subtracted from it. With the shifted block
  // the L term would enter three times: the example of mass 2 at distance 1 would give 6 instead
  // of 2.
  OxSpatialMatrix m = cross;
  m.multiplyOnLeftByCrossProductMatrix(r);
  cross -= p;
  angular += OxSecondMoment(
      2.0 * m[0][0] + (p[1][0] * r.z - p[2][0] * r.y), 2.0 * m[1][1] + (p[2][1] * r.x - p[0][1] * r.z),
      2.0 * m[2][2] + (p[0][2] * r.y - p[1][2] * r.x), m[0][1] + m[1][0] + (p[1][1] * r.z - p[2][1] * r.y),
      m[0][2] + m[2][0] + (p[1][2] * r.z - p[2][2] * r.y),
      m[1][2] + m[2][1] + (p[2][2] * r.x - p[0][2] * r.z));
  // The flag can be carried over because a shift keeps the form: for L = m I, the product p is
  // itself skew, so the coupling block stays skew.
  return Abi(linear, angular, cross, rigid);
}

TEST(OxArticulatedBodyInertia, FrameChangeMatchesTheMemberProducts) {
  DynamicsRandom random(191);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    Abi const inertia = k % 2 == 0 ? Abi(transform(Csx(random.vector(), random.orientation()),
                                                   Rb::uniformSolidAxisAlignedRectangularPrism(
                                                       random.uniform(0.5, 3), 0.3, 0.6, 1.1)))
                                   : fromArray(random.spd6());
    Csx const t(random.vector(2.0), random.orientation());
    Abi const expected = memberProductTransform(inertia, t);
    Abi actual = inertia;
    actual.transformBy(t);
    // The arrays hold the numbers of all blocks but not the flag, which is therefore compared
    // separately after the loops.
    OxReArray const a = arrayOf(actual);
    OxReArray const e = arrayOf(expected);
    for (unsigned int i = 0; i < 6; ++i)
      for (unsigned int j = 0; j < 6; ++j) ASSERT_EQ(a[i][j], e[i][j]) << i << ", " << j;
    EXPECT_EQ(actual.isRigid(), inertia.isRigid());
  }
}

/// R J R^T with R formed from q inside the turn, as each tensor was turned on
/// its own before the blocks of an inertia shared one matrix.
OxSecondMoment turnedOnItsOwn(OxSecondMoment const& m, OxOrientation const& q) {
  // The matrix entries assume a unit quaternion with q0 as the scalar part; nothing is normalised
  // here. A quarter turn about z, q0 = q3 = sqrt(0.5), takes a tensor with diagonal (1, 2, 3) to
  // one with diagonal (2, 1, 3).
  double const q0 = q.q0(), q1 = q.q1(), q2 = q.q2(), q3 = q.q3();
  double const r[3][3] = {
      {1.0 - 2.0 * (q2 * q2 + q3 * q3), 2.0 * (q1 * q2 - q0 * q3), 2.0 * (q0 * q2 + q1 * q3)},
      {2.0 * (q0 * q3 + q1 * q2), 1.0 - 2.0 * (q1 * q1 + q3 * q3), 2.0 * (q2 * q3 - q0 * q1)},
      {2.0 * (q1 * q3 - q0 * q2), 2.0 * (q0 * q1 + q2 * q3), 1.0 - 2.0 * (q1 * q1 + q2 * q2)}};
  double const j[3][3] = {
      {m.jxx(), m.jxy(), m.jxz()}, {m.jxy(), m.jyy(), m.jyz()}, {m.jxz(), m.jyz(), m.jzz()}};
  // The grouping (R J) R^T is fixed on purpose: R (J R^T) is equal in exact arithmetic but may
  // differ in the last bit.
  double rj[3][3];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) rj[i][k] = r[i][0] * j[0][k] + r[i][1] * j[1][k] + r[i][2] * j[2][k];
  // Row a of R J times row b of R gives entry (a, b). Just the six entries on and above the
  // diagonal are formed; their mirror images could round differently.
  auto entry = [&](int a, int b) { return rj[a][0] * r[b][0] + rj[a][1] * r[b][1] + rj[a][2] * r[b][2]; };
  return OxSecondMoment(entry(0, 0), entry(1, 1), entry(2, 2), entry(0, 1), entry(0, 2), entry(1, 2));
}

TEST(OxArticulatedBodyInertia, RotationOfAllBlocksByOneMatrixKeepsEachBlockTurnedOnItsOwn) {
  DynamicsRandom random(377);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    Abi const inertia = k % 3 == 0 ? Abi(transform(Csx(random.vector(), random.orientation()),
                                                   Rb::uniformSolidAxisAlignedRectangularPrism(
                                                       random.uniform(0.5, 3), 0.3, 0.6, 1.1)))
                                   : fromArray(random.spd6());
    OxOrientation const q = random.orientation();
    OxSecondMoment const angular = turnedOnItsOwn(inertia.angularMatrix(), q);
    // transformBy changes its object, so a temporary copy is turned. This ties the tensor's own
    // rotation to the reference before the inertia's rotation is compared with it.
    ASSERT_EQ(OxSecondMoment(inertia.angularMatrix()).transformBy(q), angular);
    Abi actual = inertia;
    actual.transformBy(q);
    ASSERT_EQ(actual.angularMatrix(), angular);
    if (inertia.isRigid()) {
      // Equality is exact because an isotropic block must be left alone: computing R (m I) R^T
      // would bring rounding into the mass.
      ASSERT_EQ(actual.linearMatrix(), inertia.linearMatrix());
      ASSERT_TRUE(actual.isRigid());
    } else {
      ASSERT_EQ(actual.linearMatrix(), turnedOnItsOwn(inertia.linearMatrix(), q));
      OxSpatialMatrix cross = inertia.crossMatrix();
      cross.transformBy(q);
      ASSERT_EQ(actual.crossMatrix(), cross);
    }
  }
}

TEST(OxArticulatedBodyInertia, JoinMatchesTheTermByTermReduction) {
  // base + child - u u^T / d with u = child s and d = k + u.s, entry by
  // entry through the matrix members as the reduction was first written:
  // the reference, bit for bit.
  DynamicsRandom random(192);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    Abi const base = fromArray(random.spd6());
    Abi const child = k % 2 == 0 ? Abi(transform(Csx(random.vector(), random.orientation()),
                                                 Rb::uniformSolidAxisAlignedRectangularPrism(
                                                     random.uniform(0.5, 3), 0.3, 0.6, 1.1)))
                                 : fromArray(random.spd6());
    OxGeneralMotion const s = random.motion();
    double const rotor = random.uniform(0, 1);
    OxGeneralForce const u = child.calculateForceSparse(s);
    // Both kinds of child are positive definite and rotor is not negative, so d is positive and
    // the reduction is really carried out. The sum runs rotor, linear, angular, since d is
    // compared exactly below.
    double const d = rotor + u.linear().dot(s.linear()) + u.angular().dot(s.angular());
    // One reciprocal is shared by all entries. Dividing each product by d instead could change the
    // last bit.
    double const g = 1.0 / d;
    OxReArray const b = arrayOf(base);
    OxReArray const c = arrayOf(child);
    OxReArray expected = b;
    // Each product in the order the stored triangle and the force-by-moment
    // block form it: the lower index first within a block, the force index
    // first across.
    for (unsigned int i = 0; i < 6; ++i)
      for (unsigned int j = 0; j < 6; ++j) {
        // (a g) b and (b g) a may round differently, so the order of the factors matters. Entry
        // (2, 0) lies within a block and uses u[0] g u[2]; entry (4, 1) lies across and uses u[1]
        // g u[4].
        bool const across = (i < 3) != (j < 3);
        unsigned int const first = across ? (i < 3 ? i : j) : std::min(i, j);
        unsigned int const second = across ? (i < 3 ? j : i) : std::max(i, j);
        // The child is reduced first and the base added last; the brackets keep that order of
        // rounding.
        expected[i][j] = b[i][j] + (c[i][j] - u[first] * g * u[second]);
      }
    Abi joined = base;
    OxGeneralForce uOut;
    double dOut = 0.0;
    joined.joinWith(child, s, rotor, uOut, dOut);
    EXPECT_EQ(dOut, d);
    OxReArray const actual = arrayOf(joined);
    for (unsigned int i = 0; i < 6; ++i)
      for (unsigned int j = 0; j < 6; ++j) ASSERT_EQ(actual[i][j], expected[i][j]) << i << ", " << j;
  }
}

TEST(OxArticulatedBodyInertia, AccelerationsInvertForces) {
  DynamicsRandom random(9);
  std::vector<Abi> const inertias = {Abi(sampleBody()), fromArray(random.spd6()),
                                     fromArray(random.spd6(0.01))};
  for (Abi const& inertia : inertias) {
    for (int trial = 0; trial < 4; ++trial) {
      OxGeneralMotion const a = random.motion();
      // A round trip: the solve has to undo the product. The tolerance is wider than for forces
      // because solving a linear system magnifies rounding.
      EXPECT_TRUE(inertia.calculateAcceleration(inertia.calculateForce(a)).approxEq(a, 1e-9));
      Abd const dynamics(inertia, random.force());
      // The bias is added to the force on the way out, so it has to be taken off again before the
      // inertia is solved.
      EXPECT_TRUE(dynamics.calculateAcceleration(dynamics.calculateForce(a)).approxEq(a, 1e-9));
      EXPECT_TRUE((dynamics.calculateForce(a) - dynamics.bias()).approxEq(inertia.calculateForce(a), 1e-14));
    }
  }
}

TEST(OxArticulatedBodyInertia, NonPositiveDefiniteInertiaIsReported) {
  DynamicsRandom random(2);
  OxReArray indefinite = random.spd6();
  // One negative diagonal entry is enough: the unit vector along index 4 gives x^T M x = -3, which
  // rules out positive definiteness whatever the other entries are.
  indefinite[4][4] = -3.0;
  struct Case {
    char const* name;
    Abi inertia;
  };
  Case const cases[] = {{"zero", Abi()}, {"indefinite", fromArray(indefinite)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    // Starts from a random value so that the zero expected below proves the failing solve
    // overwrote it.
    OxGeneralMotion a = random.motion();
    EXPECT_FALSE(c.inertia.solveAcceleration(OxGeneralForce(OxVector(1, 2, 3), OxVector(1, 1, 1)), a));
    EXPECT_EQ(a, OxGeneralMotion());
    EXPECT_EQ(Abd(c.inertia, OxGeneralForce()).calculateAcceleration(OxGeneralForce::testObject()),
              OxGeneralMotion());
    // One report comes from the direct solve and one from the dynamics, which solves through the
    // inertia.
    EXPECT_EQ(capture.count(), 2);
    EXPECT_EQ(capture.lastType(), 4);
    std::string const prefix =
        "OxArticulatedBodyInertia::calculateAcceleration(): the inertia is not positive definite (pivot ";
    // rfind with position 0 can match at the start alone, so this is a prefix test; the pivot
    // value that follows is left open.
    EXPECT_EQ(capture.text().rfind(prefix, 0), 0u) << capture.text();
  }
}

TEST(OxArticulatedBodyInertia, FrameChangesMatchTheDenseCongruence) {
  DynamicsRandom random(13);
  for (int trial = 0; trial < 4; ++trial) {
    OxOrientation const q = random.orientation();
    OxVector const t = random.vector(2.0);
    // X maps forces to the new frame, f' = X f. Power is unchanged by the frame, so motions map
    // back by X^T, which gives the congruence used below.
    OxReArray const x = forceTransformation(q, t);
    Csx const general(t, q);

    // A rigid inertia transformed equals the inertia of the transformed body.
    Rb const body = sampleBody();
    Abi const rigid(body);
    Abi const moved = transform(general, rigid);
    EXPECT_TRUE(moved.isRigid());
    EXPECT_TRUE(moved.approxEq(Abi(transform(general, body)), 1e-12));
    EXPECT_TRUE(Abi(rigid).transformBy2(general).approxEq(moved, 1e-12));

    // A general inertia: M' = X M X^T, by every form.
    Abi const any = fromArray(random.spd6());
    OxReArray const expected = x * arrayOf(any) * x.transpose();
    EXPECT_TRUE(arrayOf(transform(general, any)).approxEq(expected, 1e-12));
    EXPECT_TRUE(arrayOf(Abi(any).transformBy2(general)).approxEq(expected, 1e-12));
    // Turning first and shifting second reproduces the combined transformation; the shift is
    // expressed in the turned axes.
    EXPECT_TRUE(arrayOf(transform(t, transform(q, any))).approxEq(expected, 1e-12));
    EXPECT_TRUE(transform(Csx(q), any).approxEq(transform(q, any), 0.0));
    EXPECT_TRUE(transform(Csx(t), any).approxEq(transform(t, any), 0.0));
    EXPECT_TRUE(Abi(any).transformBy2(Csx(t)).approxEq(transform(t, any), 1e-12));
    EXPECT_TRUE(Abi(any).transformBy2(Csx(q)).approxEq(transform(q, any), 1e-12));
  }

  // The identity mode changes nothing whatever the stored values;
  // transformBy2 applies the stored values.
  Csx stale(OxVector(1, 2, 3), OxOrientation::testObject());
  // Changes the mode and leaves the stored translation and orientation in place, which the
  // transformBy2 checks below depend on.
  stale.setMode(Csx::Identity);
  Abi const any = Abi::testObject();
  EXPECT_EQ(transform(stale, any), any);
  EXPECT_TRUE(Abi(any).transformBy2(stale).approxEq(
      transform(Csx(OxVector(1, 2, 3), OxOrientation::testObject()), any), 1e-12));
  // Guards the check above: if the stored values hardly moved this inertia, applying and ignoring
  // them could not be told apart.
  EXPECT_FALSE(Abi(any).transformBy2(stale).approxEq(any, 1e-3));
}

TEST(OxArticulatedBodyInertia, ArticulatedStepsMatchDenseSchurComplements) {
  DynamicsRandom random(17);
  for (OxGeneralMotion const& s : jointMotions(random)) {
    // k is extra inertia about the joint itself, added to s^T M s. Zero is the case in which the
    // joint direction drops out completely.
    for (double const k : {0.0, 0.35}) {
      Abi const child = fromArray(random.spd6());
      Abi const parent = Abi(sampleBody());
      OxReArray const mc = arrayOf(child);
      OxReArray const u = mc * column(s);
      double const d = k + (column(s).transpose() * u)[0][0];
      // Builds M - u u^T / d. For s along index 5, entry [5][5] becomes M55 k / (M55 + k): zero
      // without extra inertia, and about 0.26 for M55 = 1 and k = 0.35.
      OxReArray reduced = mc;
      for (unsigned int i = 0; i < 6; ++i)
        for (unsigned int j = 0; j < 6; ++j) reduced[i][j] -= u[i][0] * u[j][0] / d;

      OxGeneralForce uOut;
      double dOut = 0.0;
      // Filled beforehand so that anything kept from the old value would show: this call replaces,
      // whereas joinWith adds to what is there.
      Abi alone = Abi::testObject();
      alone.setToTransformedValue(child, s, k, uOut, dOut);
      EXPECT_FALSE(alone.isRigid());
      EXPECT_NEAR(dOut, d, 1e-13);
      EXPECT_TRUE(uOut.approxEq(forceOf(u), 1e-13));
      EXPECT_TRUE(arrayOf(alone).approxEq(reduced, 1e-12));

      Abi joined = parent;
      joined.joinWith(child, s, k);
      // The parent was rigid, but the reduced child is not, so the sum has to lose the flag.
      // Keeping it would make later products skip nonzero entries.
      EXPECT_FALSE(joined.isRigid());
      EXPECT_TRUE(arrayOf(joined).approxEq(arrayOf(parent) + reduced, 1e-12));

      // Without extra inertia the joint's own direction carries no force.
      if (k == 0.0) {
        // The reduced inertia times s equals u k / d, which vanishes for k = 0.
        EXPECT_TRUE(alone.calculateForce(s).approxEq(OxGeneralForce(), 1e-12));
      }

      // The dynamics step: p += p_child + U (tau - s^T p_child) / D.
      OxGeneralForce const childBias = random.force();
      OxGeneralForce const parentBias = random.force();
      double const tau = random.uniform(-2, 2);
      double const rest = tau - (column(s).transpose() * column(childBias))[0][0];
      // With k = 0, s^T u equals d, so the child's share has the component s^T p_child + rest =
      // tau along the joint: the joint passes on exactly its own effort.
      OxGeneralForce const expectedBias = parentBias + childBias + forceOf(u) * (rest / d);
      Abd dynamics(parent, parentBias);
      dynamics.joinWith(Abd(child, childBias), s, k, tau);
      EXPECT_TRUE(dynamics.bias().approxEq(expectedBias, 1e-12));
      EXPECT_TRUE(dynamics.inertia().approxEq(joined, 1e-13));
      Abd single;
      single.setToTransformedValue(Abd(child, childBias), s, k, tau);
      // Without a parent only the child's share remains, so the parent's bias is taken off the
      // expected sum.
      EXPECT_TRUE(single.bias().approxEq(expectedBias - parentBias, 1e-12));
      EXPECT_TRUE(single.inertia().approxEq(alone, 1e-13));
    }
  }
}

TEST(OxArticulatedBodyInertia, ZeroJointInertiaPassesTheChildOn) {
  Abi const child = Abi::testObject();
  OxGeneralForce u = OxGeneralForce::testObject();
  double d = 1.0;
  Abi alone;
  // A zero joint motion with no extra inertia gives u = 0 and d = 0. Reducing would divide 0 by 0
  // and fill the result with NaN, so the child has to come through whole. u and d start out
  // nonzero to show that both are written.
  alone.setToTransformedValue(child, OxGeneralMotion(), 0.0, u, d);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(u, OxGeneralForce());
  EXPECT_TRUE(alone.approxEq(child, 0.0));
  Abi joined = Abi::testObject();
  joined.joinWith(child, OxGeneralMotion(), 0.0);
  // The target began as the same test object as the child, hence twice the child.
  EXPECT_TRUE(joined.approxEq(child + child, 0.0));

  Abd dynamics(child, OxGeneralForce(OxVector(1, 1, 1), OxVector()));
  // The effort 5.0 has no direction to act along, so it must leave no trace in the bias.
  dynamics.joinWith(Abd(child, OxGeneralForce::testObject()), OxGeneralMotion(), 0.0, 5.0);
  EXPECT_EQ(dynamics.bias(), OxGeneralForce(OxVector(1, 1, 1), OxVector()) + OxGeneralForce::testObject());
}

TEST(OxArticulatedBodyInertia, NegativeJointInertiaIsReportedAndNotDividedBy) {
  DynamicsRandom random(19);
  OxReArray indefinite = random.spd6();
  // Clearing row and column 5 makes u hold a single entry, -2, for a turn about z. Then d = 0.5 -
  // 2 = -1.5, which binary floating point holds exactly and the test can compare with equality.
  for (unsigned int i = 0; i < 6; ++i) indefinite[i][5] = indefinite[5][i] = 0.0;
  indefinite[5][5] = -2.0;
  Abi const child = fromArray(indefinite);
  OxGeneralMotion const s(OxVector(), OxVector(0, 0, 1));
  Ox::PrintCapture capture;
  OxGeneralForce u;
  double d = 0.0;
  Abi alone;
  alone.setToTransformedValue(child, s, 0.5, u, d);
  EXPECT_EQ(d, -1.5);
  EXPECT_TRUE(alone.approxEq(child, 0.0));
  Abd dynamics;
  dynamics.joinWith(Abd(child, OxGeneralForce::testObject()), s, 0.5, 3.0);
  // The default dynamics has no bias, so the child's bias is all that arrives; the effort 3.0 is
  // dropped along with the reduction.
  EXPECT_EQ(dynamics.bias(), OxGeneralForce::testObject());
  EXPECT_EQ(capture.count(), 2);
  EXPECT_EQ(
      capture.text().rfind("OxArticulatedBodyInertia::setToTransformedValue(): the joint inertia -1.5 is "
                           "not positive; the child is passed on unreduced\n",
                           0),
      0u)
      << capture.text();
  // Searched for anywhere in the text, since this second message follows the first in the same
  // capture.
  EXPECT_NE(capture.text().find("OxArticulatedBodyInertia::joinWith(): the joint inertia -1.5"),
            std::string::npos);
}

TEST(OxArticulatedBodyInertia, RigidFlagAndComparisons) {
  Abi const rigid(sampleBody());
  Abi const general = Abi::testObject();
  struct Case {
    char const* name;
    Abi result;
    bool rigid;
  };
  Abi setOne;
  // The numbers are a rigid body's, yet the result counts as general: the flag comes from how an
  // inertia was made and is not worked out from its entries.
  setOne.set(rigid.linearMatrix(), rigid.angularMatrix(), rigid.crossMatrix());
  Abi sumInPlace = rigid;
  sumInPlace += rigid;
  Abi mixedInPlace = rigid;
  mixedInPlace -= general;
  OxGeneralForce u;
  double d;
  Abi reduced;
  reduced.setToTransformedValue(rigid, OxGeneralMotion(OxVector(), OxVector(0, 0, 1)), 0.0, u, d);
  // A sum or difference stays rigid when both operands are, a frame change keeps the flag, and a
  // joint reduction clears it even for a rigid child.
  Case const cases[] = {
      {"default", Abi(), true},
      {"from body", rigid, true},
      {"set", setOne, false},
      {"sum of rigid", rigid + rigid, true},
      {"sum in place", sumInPlace, true},
      {"difference with general", rigid - general, false},
      {"difference in place", mixedInPlace, false},
      {"reduced", reduced, false},
      {"transformed", transform(Csx::testObject(), rigid), true},
      {"transformed general", transform(Csx::testObject(), general), false},
      {"transformed by 2", Abi(rigid).transformBy2(Csx::testObject()), true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.isRigid(), c.rigid);
  }
  // approxEq ignores the flag; == does not.
  EXPECT_TRUE(setOne.approxEq(rigid, 0.0));
  EXPECT_FALSE(setOne == rigid);
  Abi assigned;
  assigned = general;
  EXPECT_EQ(assigned, general);
  EXPECT_EQ(Abi::nullObject(), Abi());
}

TEST(OxArticulatedBodyDynamics, SamplesAndTheBiasElement) {
  Abd const sample = Abd::testObject();
  EXPECT_EQ(sample.bias(), OxGeneralForce(OxVector(-1, -2, -3), OxVector(4, 5, 6)));
  EXPECT_EQ(sample.inertia().linearMatrix(), OxSecondMoment(5.2, 4.2, 3.2, 0.1, 1.1, 2.1));
  EXPECT_FALSE(sample.inertia().isRigid());
  EXPECT_EQ(Abd::nullObject(), Abd());

  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxArticulatedBodyDynamicsToken));
  EXPECT_NE(text.find("articulatedBodyDynamics"), std::string::npos) << text;
  // The bias is written under the inertia class's local name, the inertia
  // under "inertia".
  size_t const bias = text.find("articulatedBodyInertia");
  size_t const inertia = text.find("inertia>");
  ASSERT_NE(bias, std::string::npos) << text;
  ASSERT_NE(inertia, std::string::npos) << text;
  Abd back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // Exact equality requires the text to carry enough digits to restore values such as 5.2, which
  // have no finite binary form.
  EXPECT_EQ(back, sample);

  // Arithmetic is member by member.
  Abd sum = sample;
  sum += sample;
  EXPECT_EQ(sum, sample + sample);
  EXPECT_TRUE((sum - sample).approxEq(sample, 1e-14));
  sum -= sample;
  EXPECT_TRUE(sum.approxEq(sample, 1e-14));
  Abd moved = transform(Csx::testObject(), sample);
  EXPECT_TRUE(moved.inertia().approxEq(transform(Csx::testObject(), sample.inertia()), 0.0));
  // The two members move by different rules: the inertia by the congruence, the bias as a force.
  EXPECT_TRUE(moved.bias().approxEq(Csx::testObject() * sample.bias(), 1e-14));
}

}  // namespace
