#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "tests/manipulator/oxDynamicsTestUtil.h"
#include "tests/support/oxSameBits.h"

namespace {

using Rb = OxRigidBodyMassProperties;

struct PointMass {
  double m;
  OxVector p;
};

/// Mass, first moment and second moment about the origin summed directly over
/// point masses, the oracle of the shift and rotation rules.
Rb directSum(std::vector<PointMass> const& points) {
  double m = 0.0;
  OxVector h;
  double xx = 0, yy = 0, zz = 0, xy = 0, xz = 0, yz = 0;
  for (PointMass const& q : points) {
    OxVector const& p = q.p;
    m += q.m;
    h += p * q.m;
    xx += q.m * (p.y * p.y + p.z * p.z);
    yy += q.m * (p.x * p.x + p.z * p.z);
    zz += q.m * (p.x * p.x + p.y * p.y);
    xy -= q.m * p.x * p.y;
    xz -= q.m * p.x * p.z;
    yz -= q.m * p.y * p.z;
  }
  Rb result;
  result.set(m, h, OxSecondMoment(xx, yy, zz, xy, xz, yz), false);
  return result;
}

std::vector<PointMass> randomCloud(DynamicsRandom& random, unsigned int n) {
  std::vector<PointMass> points;
  for (unsigned int i = 0; i < n; ++i) points.push_back({random.uniform(0.1, 2.0), random.vector(1.5)});
  return points;
}

/// The same body built by the class: each point a repaired point mass moved
/// to its place. Each point mass carries the 1e-12 repair diagonal.
Rb byShifts(std::vector<PointMass> const& points) {
  Rb sum;
  for (PointMass const& q : points) sum += transform(q.p, Rb::pointMass(q.m));
  return sum;
}

TEST(OxSecondMoment, ProductRotationAndArrays) {
  OxSecondMoment const j = OxSecondMoment::testObject();
  EXPECT_EQ(j * OxVector(1, 0, 0), OxVector(3, 0.1, 0.2));
  EXPECT_EQ(j * OxVector(0, 0, 1), OxVector(0.2, 0.3, 5));
  OxReArray a;
  j.getArray(a);
  ASSERT_EQ(a.rows(), 3u);
  EXPECT_EQ(a[0][1], 0.1);
  EXPECT_EQ(a[2][1], 0.3);
  OxSecondMoment back;
  back.setFromSpatialMatrix(j.spatialMatrix());
  EXPECT_EQ(back, j);
  // Only the upper triangle is read.
  OxSpatialMatrix lopsided = j.spatialMatrix();
  lopsided[1][0] = 99;
  back.setFromSpatialMatrix(lopsided);
  EXPECT_EQ(back, j);

  // R J R^T against the matrix product.
  OxOrientation const q = OxOrientation::testObject();
  OxSpatialMatrix r;
  r.setToDcm(q);
  OxSpatialMatrix const expected = r * j.spatialMatrix() * r.transpose();
  EXPECT_TRUE(transform(q, j).spatialMatrix().approxEq(expected, 1e-14));

  OxSecondMoment sum = j + j;
  sum -= j;
  EXPECT_TRUE(sum.approxEq(j, 0.0));
  sum *= 2.0;
  EXPECT_TRUE(sum.approxEq(j + j, 0.0));
  EXPECT_TRUE((sum - j).approxEq(j, 1e-15));
}

TEST(OxSecondMoment, ValidityAndRepair) {
  struct Case {
    char const* name;
    OxSecondMoment in;
    bool valid;
    OxSecondMoment repaired;
  };
  Case const cases[] = {
      {"positive definite", OxSecondMoment::testObject(), true, OxSecondMoment::testObject()},
      {"all zero", OxSecondMoment(), false, OxSecondMoment(1e-12, 1e-12, 1e-12, 0, 0, 0)},
      {"big product", OxSecondMoment(1, 1, 1, 2, 0, 0), false, OxSecondMoment(1, 1e-11 + 4, 1, 2, 0, 0)},
      {"negative jzz", OxSecondMoment(2, 2, -1, 0, 0, 0), false, OxSecondMoment(2, 2, 2e-11, 0, 0, 0)},
      // Minors of three entries beyond the range of doubles: J itself is fine.
      {"huge positive definite", OxSecondMoment(1e200, 2e200, 3e200, 1e199, -1e199, 2e199), true,
       OxSecondMoment(1e200, 2e200, 3e200, 1e199, -1e199, 2e199)},
      {"tiny positive definite", OxSecondMoment(1e-120, 2e-120, 3e-120, 1e-121, 0, 0), true,
       OxSecondMoment(1e-120, 2e-120, 3e-120, 1e-121, 0, 0)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.in.isValid(), c.valid);
    OxSecondMoment j = c.in;
    j.makeValid();
    EXPECT_TRUE(j.isValid());
    EXPECT_TRUE(j.approxEq(c.repaired, 1e-15 * 4));
    // The products are never changed.
    EXPECT_EQ(j.jxy(), c.in.jxy());
    EXPECT_EQ(j.jxz(), c.in.jxz());
    EXPECT_EQ(j.jyz(), c.in.jyz());
  }
  // The tolerance test is inclusive: a difference equal to it passes.
  EXPECT_TRUE(OxSecondMoment(1, 1, 1, 0, 0, 0).approxEq(OxSecondMoment(1.5, 1, 1, 0, 0, 0), 0.5));
  EXPECT_FALSE(OxSecondMoment(1, 1, 1, 0, 0, 0).approxEq(OxSecondMoment(1.5, 1, 1, 0, 0, 0), 0.49));
}

TEST(OxSecondMoment, PrincipalAxesDiagonaliseTheTensor) {
  OxOrientation const q0(0.8, 0.2, -0.4, 0.3);
  OxSecondMoment const j = transform(q0, OxSecondMoment(1, 2, 3, 0, 0, 0));
  OxOrientation q;
  ASSERT_TRUE(j.getPrincipalAxes(q));
  // Expressed along the axes the tensor is diagonal, largest moment first.
  OxSecondMoment const diagonal = transform(q.inverse(), j);
  EXPECT_TRUE(diagonal.approxEq(OxSecondMoment(3, 2, 1, 0, 0, 0), 1e-9))
      << diagonal.jxx() << " " << diagonal.jyy();
}

TEST(OxRigidBodyMassProperties, DefaultsNullAndPointMasses) {
  Rb const zero;
  EXPECT_EQ(zero.mass().value(), 0.0);
  EXPECT_EQ(zero.firstMoment(), OxVector());
  EXPECT_EQ(zero.secondMoment(), OxSecondMoment());
  EXPECT_FALSE(zero.isValid());

  Rb const null = Rb::nullObject();
  EXPECT_EQ(null.mass().value(), 1e-9);
  EXPECT_EQ(null.firstMoment(), OxVector());
  EXPECT_EQ(null.secondMoment(), OxSecondMoment(1e-12, 1e-12, 1e-12, 0, 0, 0));
  EXPECT_FALSE(null == zero);
  EXPECT_TRUE(null.isValid());

  Rb const two = Rb::pointMass(2);
  EXPECT_EQ(two.mass().value(), 2.0);
  EXPECT_EQ(two.firstMoment(), OxVector());
  EXPECT_EQ(two.secondMoment(), OxSecondMoment(1e-12, 1e-12, 1e-12, 0, 0, 0));
  EXPECT_EQ(Rb::pointMass(0).mass().value(), 1e-9);

  Rb const sample = Rb::testObject();
  EXPECT_EQ(sample.mass().value(), 1.5);
  EXPECT_EQ(sample.firstMoment(), OxVector::testObject());
  EXPECT_EQ(sample.secondMoment(), OxSecondMoment::testObject());

  OxVector c(1, 1, 1);
  zero.getCenterOfMass(c);
  EXPECT_EQ(c, OxVector());
}

TEST(OxRigidBodyMassProperties, NullObjectIsTheRepairedZeroBodyAtEveryCall) {
  // The repair made anew, as the null object once was.
  auto const bitsOf = [](Rb const& body) {
    OxSecondMoment const& j = body.secondMoment();
    std::vector<double> const values = {body.mass().value(), body.firstMoment().x, body.firstMoment().y,
                                        body.firstMoment().z, j.jxx(), j.jyy(), j.jzz(), j.jxy(),
                                        j.jxz(), j.jyz()};
    std::vector<unsigned char> bits(values.size() * sizeof(double));
    std::memcpy(bits.data(), values.data(), bits.size());
    return bits;
  };
  auto const textOf = [](Rb const& body) {
    std::string text;
    EXPECT_TRUE(body.writeToBuffer(text, OxManip::OxRigidBodyMassPropertiesToken));
    return text;
  };
  Rb const repaired(OxNonNegReal(0.0), OxVector(), OxSecondMoment());
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    Rb null = Rb::nullObject();
    EXPECT_EQ(bitsOf(null), bitsOf(repaired));
    EXPECT_EQ(null.specified(), repaired.specified());
    EXPECT_EQ(textOf(null), textOf(repaired));
    // A changed result leaves the next call's alone.
    null.set(2.0, OxVector(1, 2, 3), OxSecondMoment(4, 5, 6, 0, 0, 0), true);
  }
}

TEST(OxRigidBodyMassProperties, ShiftsAndRotationsMatchDirectSumsOverPointMasses) {
  DynamicsRandom random(11);
  for (int trial = 0; trial < 5; ++trial) {
    std::vector<PointMass> points = randomCloud(random, 7);
    Rb const direct = directSum(points);
    unsigned int const n = static_cast<unsigned int>(points.size());
    // Each repaired point mass adds 1e-12 on the diagonal.
    Rb const shifted = byShifts(points);
    EXPECT_TRUE(shifted.approxEq(direct, 1e-11 * n));

    // A body moved by v is the sum over the moved points.
    OxVector const v = random.vector(2.0);
    std::vector<PointMass> moved = points;
    for (PointMass& p : moved) p.p += v;
    EXPECT_TRUE(transform(v, direct).approxEq(directSum(moved), 1e-12));
    // Shifting back restores the body.
    EXPECT_TRUE(transform(-v, transform(v, direct)).approxEq(direct, 1e-11));

    // Rotation, and the general frame change R p + t, rotation first.
    OxOrientation const q = random.orientation();
    std::vector<PointMass> turned = points;
    for (PointMass& p : turned) p.p = q * p.p;
    EXPECT_TRUE(transform(q, direct).approxEq(directSum(turned), 1e-12));
    OxCoordinateSystemTransformation const t(v, q);
    std::vector<PointMass> placed = points;
    for (PointMass& p : placed) p.p = t * p.p;
    EXPECT_TRUE(transform(t, direct).approxEq(directSum(placed), 1e-12));
  }
}

TEST(OxRigidBodyMassProperties, SphereShiftedAndItsArray) {
  OxVector const v(0.5, -1, 2);
  Rb const sphere = transform(v, Rb::uniformSolidSphere(3, 0.5));
  EXPECT_TRUE(sphere.firstMoment().approxEq(v * 3.0, 1e-15));
  OxVector c;
  sphere.getCenterOfMass(c);
  EXPECT_TRUE(c.approxEq(v, 1e-15));

  OxReArray a;
  transform(OxVector(1, 0, 0), Rb::uniformSolidSphere(1, 1)).getArray(a);
  ASSERT_EQ(a.rows(), 6u);
  ASSERT_EQ(a.columns(), 6u);
  EXPECT_DOUBLE_EQ(a[3][3], 0.4);
  EXPECT_DOUBLE_EQ(a[4][4], 1.4);
  EXPECT_DOUBLE_EQ(a[5][5], 1.4);
  // hx = 1 sits at (1, 5), (2, 4), (4, 2), (5, 1).
  EXPECT_EQ(a[1][5], 1.0);
  EXPECT_EQ(a[2][4], -1.0);
  EXPECT_EQ(a[4][2], -1.0);
  EXPECT_EQ(a[5][1], 1.0);
  EXPECT_EQ(a[0][0], 1.0);
  EXPECT_EQ(a, a.transpose());
}

TEST(OxRigidBodyMassProperties, UniformSolids) {
  struct Case {
    char const* name;
    Rb body;
    OxVector h;
    double jxx, jyy, jzz;
  };
  double const m = 2.0;
  Case const cases[] = {
      {"sphere", Rb::uniformSolidSphere(m, 3), OxVector(), 7.2, 7.2, 7.2},
      {"hemisphere", Rb::uniformSolidHemisphere(m, 3), OxVector(0, 0, 2.25), 7.2, 7.2, 7.2},
      {"shell", Rb::uniformSphericalShell(m, 3), OxVector(), 12, 12, 12},
      {"ellipsoid", Rb::uniformSolidAxisAlignedEllipsoid(m, 1, 2, 3), OxVector(), 5.2, 4, 2},
      {"prism", Rb::uniformSolidAxisAlignedRectangularPrism(m, 1, 2, 3), OxVector(), 13.0 / 6, 10.0 / 6,
       5.0 / 6},
      {"cylinder", Rb::uniformSolidAxisAlignedCylinder(m, 1, 3), OxVector(), 2, 2, 1},
      {"torus", Rb::uniformSolidAxisAlignedTorus(m, 2, 1), OxVector(), 5.25, 5.25, 9.5},
      {"zero sphere", Rb::uniformSolidSphere(m, 0), OxVector(), 1e-12, 1e-12, 1e-12},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.body.mass().value(), m);
    EXPECT_TRUE(c.body.firstMoment().approxEq(c.h, 1e-15));
    EXPECT_TRUE(c.body.secondMoment().approxEq(OxSecondMoment(c.jxx, c.jyy, c.jzz, 0, 0, 0), 1e-14));
    EXPECT_TRUE(c.body.isValid());
  }
}

/// A capsule seen only through the two accessors the mass properties ask for.
struct TestCapsule {
  OxLineSegment segment;
  double r;
  OxLineSegment const& lineSegment() const { return segment; }
  double radius() const { return r; }
};

/// Points of equal mass on a fine grid over the capsule's box, kept where
/// they lie within r of the axis: a brute-force body of uniform density.
std::vector<PointMass> sampledCapsule(TestCapsule const& c, double m, unsigned int n) {
  OxVector const a = c.segment.endpoint0(), b = c.segment.endpoint1();
  OxVector lo, hi;
  for (unsigned int i = 0; i < 3; ++i) {
    lo[i] = std::min(a[i], b[i]) - c.r;
    hi[i] = std::max(a[i], b[i]) + c.r;
  }
  std::vector<PointMass> points;
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int j = 0; j < n; ++j)
      for (unsigned int k = 0; k < n; ++k) {
        OxVector const p(lo.x + (i + 0.5) * (hi.x - lo.x) / n, lo.y + (j + 0.5) * (hi.y - lo.y) / n,
                         lo.z + (k + 0.5) * (hi.z - lo.z) / n);
        OxVector const d = b - a;
        double t = (p - a).dot(d) / d.magSquared();
        t = std::max(0.0, std::min(1.0, t));
        if ((a + d * t - p).magSquared() <= c.r * c.r) points.push_back({1.0, p});
      }
  for (PointMass& p : points) p.m = m / points.size();
  return points;
}

TEST(OxRigidBodyMassProperties, UniformSolidCapsule) {
  double const m = 3.0;
  TestCapsule const slanted{OxLineSegment(OxVector(-0.5, 0.2, 0.1), OxVector(0.4, -0.3, 0.9)), 0.3};
  Rb const capsule = Rb::uniformSolidCapsule(m, slanted);
  EXPECT_EQ(capsule.mass().value(), m);
  EXPECT_TRUE(capsule.firstMoment().approxEq(slanted.segment.center() * m, 1e-14));
  // Against the grid body; the grid's staircase surface limits the agreement.
  Rb const sampled = directSum(sampledCapsule(slanted, m, 90));
  EXPECT_TRUE(capsule.approxEq(sampled, 2e-3))
      << capsule.secondMoment().jxx() << " " << sampled.secondMoment().jxx();

  // Zero length: the sphere at the centre.
  OxVector const centre(1, 2, 3);
  TestCapsule const ball{OxLineSegment(centre, centre), 0.5};
  EXPECT_EQ(Rb::uniformSolidCapsule(m, ball), transform(centre, Rb::uniformSolidSphere(m, 0.5)));

  // Along +z and along -z with the same centre: the same body.
  TestCapsule const up{OxLineSegment(OxVector(0, 0, -1), OxVector(0, 0, 1)), 0.25};
  TestCapsule const down{OxLineSegment(OxVector(0, 0, 1), OxVector(0, 0, -1)), 0.25};
  Rb const upBody = Rb::uniformSolidCapsule(m, up);
  EXPECT_TRUE(upBody.approxEq(Rb::uniformSolidCapsule(m, down), 1e-14));
  // About the centre: the cylinder and the two hemispheres by their own
  // formulas (length 2, radius 0.25; cylinder volume pi/8, each hemisphere pi/96).
  double const mc = m * 12.0 / 14.0, mh = m * 1.0 / 14.0;
  double const r2 = 0.0625;
  double const jzz = 0.5 * mc * r2 + 2.0 * 0.4 * mh * r2;
  double const jxx =
      mc / 12.0 * (3.0 * r2 + 4.0) + 2.0 * (0.4 * mh * r2 + 2.0 * 0.375 * mh * 0.25 + mh * 1.0);
  EXPECT_TRUE(upBody.secondMoment().approxEq(OxSecondMoment(jxx, jxx, jzz, 0, 0, 0), 1e-13))
      << upBody.secondMoment().jxx() << " " << jxx;
}

TEST(OxRigidBodyMassProperties, RepairWorksOnTheCentroidalInertia) {
  // Positive definite about the origin although not about the centre of
  // mass: left untouched.
  Rb odd;
  odd.set(1.0, OxVector(1, 0, 0), OxSecondMoment(0.5, 0.5, 2, 0, 0, 0), false);
  ASSERT_TRUE(odd.secondMoment().isValid());
  Rb repaired = odd;
  repaired.makeValid();
  EXPECT_EQ(repaired, odd);

  // A point of mass 2 at (1, 2, 0) given with its singular point-mass tensor:
  // the repair builds the centroidal 1e-12 diagonal and shifts it back.
  Rb bare;
  bare.set(2.0, OxVector(2, 4, 0), OxSecondMoment(8, 2, 10, -4, 0, 0), false);
  ASSERT_FALSE(bare.isValid());
  bare.makeValid();
  EXPECT_TRUE(bare.approxEq(transform(OxVector(1, 2, 0), Rb::pointMass(2)), 1e-14));
  EXPECT_TRUE(bare.secondMoment().isValid());

  // Only the diagonal moves, by the centroidal rule.
  Rb flat;
  flat.set(2.0, OxVector(), OxSecondMoment(1, -1, 1, 0, 0, 0), true);
  EXPECT_TRUE(flat.secondMoment().approxEq(OxSecondMoment(1, 1e-11, 1, 0, 0, 0), 1e-26));

  Rb light;
  light.set(0.0, OxVector(), OxSecondMoment::testObject(), true);
  EXPECT_EQ(light.mass().value(), 1e-9);
}

TEST(OxRigidBodyMassProperties, ForcesAndAccelerationsInvertEachOther) {
  DynamicsRandom random(5);
  // (The sample object is no physical body: its inertia about the centre of
  // mass is not positive definite.)
  std::vector<Rb> const bodies = {
      transform(OxVector(0.5, 1, -1), Rb::uniformSolidAxisAlignedTorus(1.5, 1, 0.25)),
      transform(OxCoordinateSystemTransformation(OxVector(0.3, -2, 1), OxOrientation(0.9, 0.1, 0.3, -0.2)),
                Rb::uniformSolidAxisAlignedRectangularPrism(4, 0.1, 0.5, 1.5)),
      directSum(randomCloud(random, 5)),
  };
  for (Rb const& body : bodies) {
    OxReArray m;
    body.getArray(m);
    for (int trial = 0; trial < 5; ++trial) {
      OxGeneralMotion const a = random.motion();
      OxGeneralMotion const v = random.motion();
      OxGeneralForce const f = body.calculateForce(a);
      // M a by the dense matrix.
      EXPECT_TRUE(f.approxEq(forceOf(m * column(a)), 1e-12));
      EXPECT_TRUE(body.calculateAcceleration(f).approxEq(a, 1e-10));
      EXPECT_TRUE(body.calculateAcceleration(v, body.calculateForce(v, a)).approxEq(a, 1e-10));
    }
    // The bias terms: with zero acceleration the force is the gyroscopic one
    // of the momentum about the origin.
    OxGeneralMotion const v = random.motion();
    OxVector const w = v.angular();
    OxVector const h = body.firstMoment();
    OxGeneralForce const bias = body.calculateForce(v, OxGeneralMotion());
    EXPECT_TRUE(bias.linear().approxEq(w.cross(w.cross(h)), 1e-12));
    EXPECT_TRUE(bias.angular().approxEq(w.cross(body.secondMoment() * w), 1e-12));

    // L L^T = M with L lower triangular.
    OxReArray const& l = body.spatialCholeskyDecomposition();
    EXPECT_TRUE((l * l.transpose()).approxEq(m, 1e-12));
    for (unsigned int i = 0; i < 6; ++i)
      for (unsigned int j = i + 1; j < 6; ++j) EXPECT_EQ(l[i][j], 0.0);

    OxSpatialMatrix const product = body.secondMoment().spatialMatrix() * body.invSecondMoment();
    EXPECT_TRUE(product.approxEq(OxSpatialMatrix::identity(), 1e-12));
  }
}

TEST(OxRigidBodyMassProperties, MovingForceMatchesTheSumOverPointAccelerations) {
  // Each point of a body whose frame turns with w and w' = alpha while its
  // origin accelerates with a has the acceleration a + alpha x p + w x (w x p);
  // the force and its moment about the origin are the sums over the points.
  DynamicsRandom random(23);
  for (int trial = 0; trial < 5; ++trial) {
    std::vector<PointMass> const points = randomCloud(random, 6);
    Rb const body = directSum(points);
    OxGeneralMotion const v = random.motion();
    OxGeneralMotion const a = random.motion();
    OxVector const& w = v.angular();
    OxVector force, moment;
    for (PointMass const& q : points) {
      OxVector const acc = a.linear() + a.angular().cross(q.p) + w.cross(w.cross(q.p));
      force += acc * q.m;
      moment += q.p.cross(acc * q.m);
    }
    EXPECT_TRUE(body.calculateForce(v, a).approxEq(OxGeneralForce(force, moment), 1e-12));
    // The linear part of the velocity takes no part.
    OxGeneralMotion const spun(random.vector(), w);
    EXPECT_EQ(body.calculateForce(spun, a), body.calculateForce(v, a));
  }
}

TEST(OxRigidBodyMassProperties, CachesFollowChanges) {
  Rb body = Rb::uniformSolidSphere(1, 1);
  OxGeneralForce const f(OxVector(1, 0, 0), OxVector(0, 0, 1));
  OxGeneralMotion const before = body.calculateAcceleration(f);
  EXPECT_TRUE(before.approxEq(OxGeneralMotion(OxVector(1, 0, 0), OxVector(0, 0, 2.5)), 1e-14));
  EXPECT_DOUBLE_EQ(body.invSecondMoment()[0][0], 2.5);
  body.scaleBy(2.0);
  EXPECT_DOUBLE_EQ(body.invSecondMoment()[0][0], 2.5 / 32);
  EXPECT_TRUE(body.calculateAcceleration(f).approxEq(
      OxGeneralMotion(OxVector(0.125, 0, 0), OxVector(0, 0, 2.5 / 32)), 1e-14));
  Rb copy;
  copy = body;
  body.transformBy(OxVector(1, 0, 0));
  OxReArray m;
  body.getArray(m);
  OxReArray const& l = body.spatialCholeskyDecomposition();
  EXPECT_TRUE((l * l.transpose()).approxEq(m, 1e-12));
  EXPECT_DOUBLE_EQ(copy.invSecondMoment()[0][0], 2.5 / 32);
}

/// The six entries bit for bit, and the holder's two flags.
bool sameMoment(OxSecondMoment const& a, OxSecondMoment const& b) {
  return sameBits(a.jxx(), b.jxx()) && sameBits(a.jyy(), b.jyy()) && sameBits(a.jzz(), b.jzz()) &&
         sameBits(a.jxy(), b.jxy()) && sameBits(a.jxz(), b.jxz()) && sameBits(a.jyz(), b.jyz()) &&
         a.specified() == b.specified() && a.xmlInitialized() == b.xmlInitialized();
}

TEST(OxRigidBodyMassProperties, AssignmentCopiesTheMomentAsItsOwnAssignmentDoes) {
  DynamicsRandom random(91);
  for (int k = 0; k < 300; ++k) {
    Rb const source(
        OxNonNegReal(random.uniform(0.1, 3.0)), random.vector(),
        OxSecondMoment(random.uniform(1, 2), random.uniform(1, 2), random.uniform(1, 2),
                       random.uniform(-0.3, 0.3), random.uniform(-0.3, 0.3), random.uniform(-0.3, 0.3)));
    // Targets of each history: fresh, initialised, with filled caches.
    Rb target = k % 3 == 0 ? Rb() : Rb::uniformSolidSphere(random.uniform(0.5, 2), 1);
    if (k % 3 == 1) target.xmlInit();
    if (k % 3 == 2) target.spatialCholeskyDecomposition();
    // The moment's own assignment into a copy of the target's moment.
    OxSecondMoment expected = target.secondMoment();
    expected.setSpecified(target.secondMoment().specified());
    expected.setXmlInitialized(target.secondMoment().xmlInitialized());
    expected = source.secondMoment();
    target = source;
    ASSERT_TRUE(sameMoment(target.secondMoment(), expected)) << k;
    ASSERT_TRUE(sameBits(target.mass().value(), source.mass().value())) << k;
    ASSERT_EQ(target.firstMoment(), source.firstMoment()) << k;
    ASSERT_EQ(target, source) << k;
    // The caches follow the new values.
    Rb const fresh(source);
    ASSERT_EQ(target.spatialCholeskyDecomposition(), fresh.spatialCholeskyDecomposition()) << k;
    ASSERT_EQ(target.invSecondMoment(), fresh.invSecondMoment()) << k;
  }
}

TEST(OxRigidBodyMassProperties, ScalingAndSums) {
  Rb body = Rb::testObject();
  body.scaleBy(2.0);
  EXPECT_EQ(body.mass().value(), 12.0);
  EXPECT_EQ(body.firstMoment(), OxVector::testObject() * 16.0);
  EXPECT_TRUE(body.secondMoment().approxEq(OxSecondMoment(96, 128, 160, 3.2, 6.4, 9.6), 1e-13));

  Rb const a = Rb::testObject();
  Rb const b = transform(OxVector(1, 2, 3), Rb::uniformSolidSphere(2, 1));
  Rb inPlace = a;
  inPlace += b;
  EXPECT_EQ(a + b, inPlace);
  inPlace -= b;
  EXPECT_TRUE(inPlace.approxEq(a, 1e-13));
  EXPECT_TRUE((a + b - b).approxEq(a, 1e-13));

  Rb const zero;
  EXPECT_EQ((zero + zero).mass().value(), 1e-9);
  Rb zeroSum = zero;
  zeroSum += zero;
  EXPECT_EQ(zeroSum.mass().value(), 0.0);
  // Masses stay non-negative.
  EXPECT_EQ((zero - a).mass().value(), 1e-9);
}

TEST(OxRigidBodyMassProperties, AddingATransformedBodyInPlace) {
  Rb const a = Rb::testObject();
  Rb const b =
      transform(OxVector(0.3, -0.2, 0.1), Rb::uniformSolidAxisAlignedRectangularPrism(2, 0.5, 0.2, 0.1));
  OxCoordinateSystemTransformation const t(OxVector(1, -2, 0.5), OxOrientation(0.9, 0.1, -0.3, 0.2));
  Rb inPlace = a;
  inPlace.addTransformed(t, b);
  Rb sum = a;
  sum += transform(t, b);
  EXPECT_TRUE(inPlace.approxEq(sum, 1e-13));
  EXPECT_EQ(inPlace.mass().value(), sum.mass().value());
}

TEST(OxRigidBodyMassProperties, PrincipalFrame) {
  OxOrientation const q(0.7, -0.3, 0.5, 0.2);
  OxVector const centre(1, -2, 0.5);
  Rb const body = transform(OxCoordinateSystemTransformation(centre, q),
                            Rb::uniformSolidAxisAlignedEllipsoid(3, 3, 2, 1));
  OxCoordinateSystemTransformation frame;
  ASSERT_TRUE(body.getPrincipalFrame(frame));
  EXPECT_TRUE(frame.translation().approxEq(centre, 1e-12));
  // Back in the principal frame the body is the axis-aligned ellipsoid with
  // the smallest semi-axis along the first axis (largest moment first).
  Rb const local = transform(frame.inverse(), body);
  EXPECT_TRUE(local.approxEq(Rb::uniformSolidAxisAlignedEllipsoid(3, 1, 2, 3), 1e-9));
}

/// An ellipsoid seen only through what the equivalent ellipsoid asks for.
struct TestEllipsoid {
  TestEllipsoid() = default;
  TestEllipsoid(double a, double b, double c, OxCoordinateSystemTransformation const& frame)
      : ax(a), ay(b), az(c), t(frame) {}
  double volume() const { return 4.0 / 3.0 * M_PI * ax * ay * az; }
  double ax = 0, ay = 0, az = 0;
  OxCoordinateSystemTransformation t;
};

TEST(OxRigidBodyMassProperties, EquivalentEllipsoid) {
  double const m = 2.0;
  OxOrientation const q(0.6, 0.3, -0.5, 0.2);
  OxVector const centre(-1, 0.5, 2);
  Rb const body = transform(OxCoordinateSystemTransformation(centre, q),
                            Rb::uniformSolidAxisAlignedEllipsoid(m, 1, 2, 3));
  TestEllipsoid e;
  double density = 0.0;
  body.getEllipsoid(e, density);
  // Largest moment first: the shortest semi-axis comes first.
  EXPECT_NEAR(e.ax, 1.0, 1e-9);
  EXPECT_NEAR(e.ay, 2.0, 1e-9);
  EXPECT_NEAR(e.az, 3.0, 1e-9);
  EXPECT_NEAR(density, m / (4.0 / 3.0 * M_PI * 6.0), 1e-12);
  EXPECT_TRUE(e.t.translation().approxEq(centre, 1e-12));
  OxVector const axes[3] = {OxVector::xVector(), OxVector::yVector(), OxVector::zVector()};
  for (OxVector const& axis : axes)
    EXPECT_NEAR(std::fabs((e.t.orientation() * axis).dot(q * axis)), 1.0, 1e-9);

  // A flat disc has no thickness: its shortest semi-axis is the floor.
  Rb const disc = Rb::uniformSolidAxisAlignedCylinder(m, 1, 0);
  disc.getEllipsoid(e, density);
  EXPECT_EQ(e.ax, 1e-12);
  EXPECT_NEAR(e.ay, std::sqrt(1.25), 1e-12);
  EXPECT_NEAR(e.az, std::sqrt(1.25), 1e-12);
}

TEST(OxRigidBodyMassProperties, NonPositiveDefiniteInertiaIsReported) {
  struct Case {
    char const* name;
    double m;
    OxVector h;
    OxSecondMoment j;
    unsigned int pivot;
    bool repairable;
  };
  Case const cases[] = {
      {"no mass", 0.0, OxVector(), OxSecondMoment::testObject(), 0, true},
      {"indefinite second moment", 1.0, OxVector(), OxSecondMoment(1, -1, 1, 0, 0, 0), 4, true},
      // Positive definite about the origin, not about the centre of mass.
      // The repair looks at the inertia about the origin only and leaves this.
      {"centroidal inertia", 1.0, OxVector(1, 0, 0), OxSecondMoment(0.5, 0.5, 2, 0, 0, 0), 4, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Rb body;
    body.set(c.m, c.h, c.j, false);
    Ox::PrintCapture capture;
    OxGeneralMotion a;
    EXPECT_FALSE(body.solveAcceleration(OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6)), a));
    EXPECT_EQ(a, OxGeneralMotion());
    EXPECT_EQ(body.calculateAcceleration(OxGeneralForce(OxVector(1, 0, 0), OxVector())), OxGeneralMotion());
    // Reported once per change, with the failing pivot.
    EXPECT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.lastType(), 4);
    std::string const expected =
        "OxRigidBodyMassProperties::spatialCholeskyDecomposition(): the spatial inertia is not positive "
        "definite (pivot " +
        std::to_string(c.pivot) + " is ";
    EXPECT_EQ(capture.text().rfind(expected, 0), 0u) << capture.text();
    body.makeValid();
    EXPECT_EQ(body.solveAcceleration(OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6)), a), c.repairable);
    EXPECT_EQ(capture.count(), 1);
  }
}

TEST(OxRigidBodyMassProperties, ReadRepairs) {
  std::string const text =
      "<m:sample xmlns:m=\"" + OxManip::OxManipNamespace +
      "\"><m:mass>2</m:mass><m:secondMoment><m:jXX>-1</m:jXX></m:secondMoment></m:sample>";
  Rb body;
  ASSERT_TRUE(body.readFromBuffer(text));
  EXPECT_EQ(body.mass().value(), 2.0);
  EXPECT_TRUE(body.isValid());
  EXPECT_EQ(body.secondMoment(), OxSecondMoment(1e-12, 1e-12, 1e-12, 0, 0, 0));

  std::string written;
  ASSERT_TRUE(Rb::testObject().writeToBuffer(written, OxManip::OxRigidBodyMassPropertiesToken));
  // Members by local name.
  EXPECT_LT(written.find("firstMoment"), written.find("mass")) << written;
  EXPECT_LT(written.find("mass"), written.find("secondMoment")) << written;
  EXPECT_LT(written.find("jXY"), written.find("jYY")) << written;
}

// A link built massless on purpose must come back from its file as written;
// a body with only its mass at zero is still repaired.
TEST(OxRigidBodyMassProperties, MasslessBodySurvivesReading) {
  Rb massless;
  massless.set(0.0, OxVector(), OxSecondMoment(), false);
  std::string text;
  ASSERT_TRUE(massless.writeToBuffer(text, OxManip::OxRigidBodyMassPropertiesToken));
  Rb back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, massless);

  Rb offCentre;
  offCentre.set(0.0, OxVector(0, 0, 1), OxSecondMoment(), false);
  ASSERT_TRUE(offCentre.writeToBuffer(text, OxManip::OxRigidBodyMassPropertiesToken));
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back.mass().value(), 1e-9);
}

bool finiteBody(Rb const& body) {
  OxSecondMoment const& j = body.secondMoment();
  OxVector const& h = body.firstMoment();
  for (double v : {body.mass().value(), h.x, h.y, h.z, j.jxx(), j.jyy(), j.jzz(), j.jxy(), j.jxz(), j.jyz()})
    if (!std::isfinite(v)) return false;
  return true;
}

// Stored files are read and written again and again: the repair must settle
// after the first read, never run away to inf or NaN, and say when it cannot.
TEST(OxRigidBodyMassProperties, RepairSettlesOverRepeatedReads) {
  struct Case {
    char const* name;
    double m;
    OxVector h;
    OxSecondMoment j;
    bool repairable;
  };
  Case const cases[] = {
      {"nearly massless", 1e-12, OxVector(), OxSecondMoment(), true},
      {"zero mass, moments left", 0.0, OxVector(), OxSecondMoment(1, -1, 1, 0, 0, 0), true},
      {"coupled", 1.0, OxVector(), OxSecondMoment(1, 1, 1, 2, 0, 0), true},
      {"far centre of mass", 1e-9, OxVector(1e3, -2e3, 5e2), OxSecondMoment(), true},
      {"far and indefinite", 3.0, OxVector(4e7, 1e7, -3e7), OxSecondMoment(1, -1, 1, 0.5, 0.2, 0.1), true},
      {"huge", 1.0, OxVector(), OxSecondMoment(1e300, 1e300, -1e300, 1e300, 1e300, 1e300), false},
      {"overflowing shift", 1.0, OxVector(1e200, 0, 0), OxSecondMoment(1, 1, -1, 0, 0, 0), true},
      {"tiny", 1.0, OxVector(), OxSecondMoment(1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 1e-300), true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    Rb body;
    body.set(c.m, c.h, c.j, false);
    std::string text;
    ASSERT_TRUE(body.writeToBuffer(text, OxManip::OxRigidBodyMassPropertiesToken));
    Rb first;
    ASSERT_TRUE(first.readFromBuffer(text));
    EXPECT_TRUE(finiteBody(first));
    EXPECT_EQ(first.isValid(), c.repairable);
    if (!c.repairable) {
      EXPECT_GE(capture.count(), 1);
    }
    // Repairing what is repaired changes nothing.
    Rb again(first);
    again.makeValid();
    EXPECT_EQ(again, first);
    std::string settled;
    ASSERT_TRUE(first.writeToBuffer(settled, OxManip::OxRigidBodyMassPropertiesToken));
    for (int pass = 0; pass < 5; ++pass) {
      Rb next;
      ASSERT_TRUE(next.readFromBuffer(settled));
      EXPECT_EQ(next, first);
      std::string written;
      ASSERT_TRUE(next.writeToBuffer(written, OxManip::OxRigidBodyMassPropertiesToken));
      EXPECT_EQ(written, settled);
    }
  }
}

// A heavy body far from its frame origin (a mesh of huge coordinates): its
// inertia about the origin is positive definite although the minors overflow,
// so reading it must keep it as written rather than repair it on every read.
TEST(OxRigidBodyMassProperties, FarHeavyBodyIsReadAsWritten) {
  Rb body;
  body.set(2.8696115169391634427e+79,
           OxVector(1.1294758698793302345e+111, -1.7267053933011913077e+75, 1.6825998908944682801e+101),
           OxSecondMoment(3.2886484904815659669e+123, 5.9274724498468913552e+142, 5.9274724498468913552e+142,
                          1.5186836536525074188e+97, -5.5189103900530046001e+132, 1.5186841184961260256e+97),
           false);
  EXPECT_TRUE(body.isValid());
  std::string text;
  ASSERT_TRUE(body.writeToBuffer(text, OxManip::OxRigidBodyMassPropertiesToken));
  Rb back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, body);
}

TEST(OxSecondMoment, RepairIsIdempotentAndFinite) {
  OxSecondMoment const cases[] = {
      OxSecondMoment(1, 1, 1, 2, 0, 0),
      OxSecondMoment(1, 1, 1, 0.9, 0.9, -0.9),
      OxSecondMoment(1e150, 1, 1, 1e80, 1e80, 1),
      OxSecondMoment(3, 2, 1e-20, 2.4494897427831779, 1, 1),
      OxSecondMoment(1e308, 1e308, 1e308, 1e308, 1e308, 1e308),
  };
  for (OxSecondMoment const& j : cases) {
    SCOPED_TRACE(testing::Message() << j.jxx() << " " << j.jxy());
    Ox::PrintCapture capture;
    OxSecondMoment repaired(j);
    repaired.makeValid();
    for (double v : {repaired.jxx(), repaired.jyy(), repaired.jzz()}) EXPECT_TRUE(std::isfinite(v));
    if (repaired.isValid()) {
      EXPECT_EQ(capture.count(), 0);
    } else {
      EXPECT_EQ(repaired, j);
      EXPECT_EQ(capture.lastType(), 4);
    }
    OxSecondMoment twice(repaired);
    twice.makeValid();
    EXPECT_EQ(twice, repaired);
  }
}

}  // namespace
