/*
 * Checks the joint transform of OxDenavitHartenberg, and the velocities and accelerations that go
 * with it, against independent calculations. The helpers build a joint from its parameters,
 * compose its transform step by step and give a closed form of its rotation; the tests compare
 * calculateTransform() with these over the conventions and both joint types. Further tests cover
 * the cached transform, which has to be dropped when a parameter changes, edits of the frames,
 * scaling and comparison. The last ones set types that do not exist and check the printed message
 * and that output arguments keep their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/oxManipTokens.h"
#include "tests/manipulator/oxLinkKinematicsChecks.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using Dh = OxDenavitHartenberg;

double const thePi = 3.14159265358979323846;

/// Counts the recomputations of the transform.
class CountingDh : public OxDenavitHartenberg {
public:
  using OxDenavitHartenberg::transformBy;
  // calculateTransform() reaches this override when it has to recompute, so the count tells cache
  // misses from hits. The qualified call runs the real work without calling itself again, and the
  // using-declaration keeps the other transformBy overloads visible, which this one would hide.
  void transformBy(Csx& xf, double q) const override {
    ++count;
    OxDenavitHartenberg::transformBy(xf, q);
  }
  // Mutable because the counting happens in a const method.
  mutable int count = 0;
};

// The default precursor is deliberately not the identity: a plain Paul or Craig joint that applied
// it by mistake would then miss the expected product.
Dh makeDh(unsigned int dhType, unsigned int jointType, double theta, double d, double a, double alpha,
          Csx const& precursor = Csx(OxVector(0.3, -0.2, 0.7), OxOrientation(0.9, 0.2, -0.3, 0.1))) {
  Dh dh;
  dh.setDhType(dhType);
  dh.setJointType(jointType);
  dh.setDhTheta(theta);
  dh.setDhD(d);
  dh.setDhA(a);
  dh.setDhAlpha(alpha);
  dh.setPrecursor(precursor);
  return dh;
}

/// L(q) by composing the elementary steps, the straightforward way.
Csx byProducts(Dh const& dh, double q) {
  // The joint value q takes the place of theta in a rotational joint and of d in a prismatic one;
  // the other of the two comes from the stored parameter.
  bool const rotational = dh.jointType() == Dh::Rotational;
  double const theta = rotational ? q : dh.dhTheta().value().value();
  double const d = rotational ? dh.dhD() : q;
  double const a = dh.dhA();
  double const alpha = dh.dhAlpha().value().value();
  Csx const rz(OxOrientation::zRotation(theta));
  Csx const tz(OxVector(0, 0, d));
  Csx const tx(OxVector(a, 0, 0));
  Csx const rx(OxOrientation::xRotation(alpha));
  // The conventions differ in the order of the steps. Paul moves along the joint axis first and
  // then applies a and alpha, Craig applies alpha and a first, and the general variants put the
  // precursor in front. Matrix products do not commute, so the order must stay as written.
  switch (dh.dhType()) {
    case Dh::Paul:
      return rz * tz * tx * rx;
    case Dh::GeneralPaul:
      return dh.precursor() * rz * tz * tx * rx;
    case Dh::Craig:
      return rx * tx * rz * tz;
    case Dh::GeneralCraig:
      return dh.precursor() * rx * tx * rz * tz;
    default:
      // What is left here is the precursor followed by the bare joint motion; a, alpha and the
      // stored theta and d play no part.
      return dh.precursor() * (rotational ? Csx(OxOrientation::zRotation(q)) : Csx(OxVector(0, 0, q)));
  }
}

/// The joint rotation written plainly from its table: the quaternion of
/// Rz(q) Rx(alpha) (Paul) or Rx(alpha) Rz(q) (Craig) from cos q, sin q and
/// one square root, with the sign that makes the chosen component
/// non-negative. The oracle of the transform's branch-free selection.
OxOrientation squareRootRotation(double C, double S, double ca, double sa, bool craig) {
  // Swapping the two rotations in the product changes only the sign of the y component of the
  // quaternion, so one sign covers both conventions.
  double const sign = craig ? -1.0 : 1.0;
  bool const up = C > 0.0;
  // By the half-angle formulas 1 + cos q is 2 cos²(q/2) and 1 - cos q is 2 sin²(q/2). Taking the
  // larger one keeps u at 1 or more, and w is chosen likewise from cos alpha, so f is at least 1
  // and 0.5 / f never divides by zero.
  double const u = up ? 1.0 + C : 1.0 - C;
  double q0, q1, q2, q3;
  // Here A, the square root itself, becomes q0 or q3. Example with q = 0 and alpha = 0: u = w = 2,
  // f = 2, g = 0.25, so A = 1, the others are 0 and the result is the identity (1, 0, 0, 0).
  if (ca > 0.0) {
    double const w = 1.0 + ca;
    double const f = std::sqrt(u * w);
    double const g = 0.5 / f;
    double const A = f / 2.0, B = sa * u * g, Cs = sa * S * g, D = S * w * g;
    q0 = up ? A : D;
    q1 = up ? B : Cs;
    q2 = sign * (up ? Cs : B);
    q3 = up ? D : A;
  } else {
    double const w = 1.0 - ca;
    double const f = std::sqrt(u * w);
    double const g = 0.5 / f;
    double const A = f / 2.0, B = sa * u * g, Cs = sa * S * g, E = S * w * g;
    // With cos alpha at or below 0, A becomes q1 or q2 instead. When it is q2, the Craig sign
    // cannot go on q2 without making A negative, so the other three components take it; negating a
    // whole quaternion leaves the rotation unchanged.
    q0 = up ? B : sign * Cs;
    q1 = up ? A : sign * E;
    q2 = up ? sign * E : A;
    q3 = up ? Cs : sign * B;
  }
  return OxOrientation(q0, q1, q2, q3);
}

TEST(OxDenavitHartenberg, DefaultsAndTestObject) {
  Dh const dh;
  EXPECT_EQ(dh.jointType(), Dh::Rotational);
  EXPECT_EQ(dh.dhType(), Dh::Paul);
  EXPECT_EQ(dh.precursor().mode(), Csx::Identity);
  EXPECT_EQ(dh.dhD(), 0.0);
  EXPECT_EQ(dh.token(), OxManip::OxDenavitHartenbergToken);
  EXPECT_EQ(dh.token().localName(), "denavitHartenberg");

  // The test object differs from the defaults in joint type and parameters, so code that drops one
  // of these values does not pass by accident.
  Dh const t = Dh::testObject();
  EXPECT_EQ(t.jointType(), Dh::Prismatic);
  EXPECT_EQ(t.dhTheta().value().value(), 1.0);
  EXPECT_EQ(t.dhD(), 2.0);
  EXPECT_EQ(t.dhA(), thePi);
  EXPECT_EQ(t.dhAlpha().value().value(), -1e-8);
  EXPECT_EQ(t.primaryFrame(), Csx(OxVector(12, -3, -4), OxOrientation(-1, 2, -1, 4)));
  EXPECT_TRUE(t.primaryFrameInverse().approxEq(t.primaryFrame().inverse(), 1e-15));
}

TEST(OxDenavitHartenberg, TransformOfEveryKindIsTheProductOfItsSteps) {
  // The list holds 0, both quarter turns and a half turn, where a sine or cosine vanishes or
  // changes sign, next to ordinary angles on either side.
  double const angles[] = {-3.0, -thePi / 2, -1.0, -0.2, 0.0, 0.4, thePi / 2, 2.0, thePi, 3.1};
  Csx const x(OxVector(1, 2, -1), OxOrientation(0.3, -0.5, 0.2, 0.8));
  for (unsigned int kind = 0; kind <= 4; ++kind) {
    for (unsigned int joint = 0; joint <= 1; ++joint) {
      for (double alpha : angles) {
        Dh const dh = makeDh(kind, joint, 0.7, -0.4, 1.3, alpha);
        for (double q : angles) {
          SCOPED_TRACE("kind " + std::to_string(kind) + " joint " + std::to_string(joint) + " alpha " +
                       std::to_string(alpha) + " q " + std::to_string(q));
          Csx const want = byProducts(dh, q);
          EXPECT_TRUE(dh.calculateTransform(q).approxEq(want, 1e-14));
          Csx composed = x;
          // transformBy() multiplies the joint's transform onto the right of the frame passed in,
          // so the start frame x has to appear on the left of the expected product.
          dh.transformBy(composed, q);
          EXPECT_TRUE(composed.approxEq(x * want, 1e-14));
        }
      }
    }
  }
}

TEST(OxDenavitHartenberg, RotationalTransformAgreesWithTheSquareRootFormOnRandomJoints) {
  // The fixed seed gives the same joints on each run with a given library. The values are drawn in
  // the order a, d, alpha, q; changing that order changes all the cases.
  std::mt19937 gen(91);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  struct Kind {
    char const* name;
    unsigned int type;
    bool craig;
  } const kinds[] = {{"paul", Dh::Paul, false}, {"craig", Dh::Craig, true}};
  for (Kind const& kind : kinds) {
    SCOPED_TRACE(kind.name);
    for (int i = 0; i < 300; ++i) {
      double const a = unit(gen), d = unit(gen), alpha = 3.2 * unit(gen);
      // Joint values of several turns as well as within one.
      double const q = (i % 3 == 0 ? 20.0 : 3.2) * unit(gen);
      Dh const dh = makeDh(kind.type, Dh::Rotational, 0.0, d, a, alpha);
      Csx const& t = dh.calculateTransform(q);
      double const C = std::cos(q), S = std::sin(q);
      OxOrientation const want = squareRootRotation(C, S, std::cos(alpha), std::sin(alpha), kind.craig);
      // For Craig, Rx(alpha) acts on (a, 0, d), which gives an origin that does not depend on q.
      // For Paul, Rz(q) turns (a, 0, d), so the origin moves on a circle of radius a at height d.
      OxVector const origin =
          kind.craig ? OxVector(a, -d * std::sin(alpha), d * std::cos(alpha)) : OxVector(a * C, a * S, d);
      SCOPED_TRACE("q " + std::to_string(q) + " alpha " + std::to_string(alpha));
      EXPECT_TRUE(t.translation().approxEq(origin, 1e-15));
      // The same sign too, except where cos q is too close to 0 for the two
      // forms to agree on which side it lies.
      if (std::fabs(C) < 1e-12) {
        // If the two forms pick different components, one may return the negated quaternion. That
        // is the same rotation, so it is compared as a whole and not component by component.
        EXPECT_TRUE(t.orientation().approxEq(want, 1e-15));
      } else {
        for (unsigned int k = 0; k < 4; ++k) EXPECT_NEAR(t.orientation()[k], want[k], 1e-15) << k;
      }
    }
  }
}

TEST(OxDenavitHartenberg, WorkedExamples) {
  // With a = 1 and d = 0 the origin is (cos q, sin q, 0), which is (0, 1, 0) at a quarter turn.
  Dh paul = makeDh(Dh::Paul, Dh::Rotational, 0.0, 0.0, 1.0, 0.0);
  EXPECT_TRUE(paul.calculateTransform(thePi / 2).translation().approxEq(OxVector(0, 1, 0), 1e-15));

  // The origin is (a, -d sin alpha, d cos alpha) = (0.8, -2 * 1, 2 * 0) = (0.8, -2, 0), the same
  // for all four joint values.
  Dh craig = makeDh(Dh::Craig, Dh::Rotational, 0.0, 2.0, 0.8, thePi / 2);
  for (double q : {-2.0, 0.0, 0.5, 3.0})
    EXPECT_TRUE(craig.calculateTransform(q).translation().approxEq(OxVector(0.8, -2, 0), 1e-15)) << q;

  // A prismatic joint ignores d, a rotational one theta.
  Dh prismatic = makeDh(Dh::Paul, Dh::Prismatic, 0.3, 5.0, 1.0, 0.2);
  Dh prismatic2 = prismatic;
  prismatic2.setDhD(-7.0);
  EXPECT_EQ(prismatic.calculateTransform(0.4), prismatic2.calculateTransform(0.4));
  Dh rotational = makeDh(Dh::Craig, Dh::Rotational, 0.3, 5.0, 1.0, 0.2);
  Dh rotational2 = rotational;
  rotational2.setDhTheta(2.5);
  EXPECT_EQ(rotational.calculateTransform(0.4), rotational2.calculateTransform(0.4));

  // The general kind ignores all four parameters.
  Dh general = makeDh(Dh::General, Dh::Rotational, 0.3, 5.0, 1.0, 0.2);
  Dh general2 = makeDh(Dh::General, Dh::Rotational, 0.0, 0.0, 0.0, 0.0);
  EXPECT_EQ(general.calculateTransform(0.4), general2.calculateTransform(0.4));
}

TEST(OxDenavitHartenberg, TransformIsCachedOnTheExactJointValue) {
  CountingDh dh;
  dh.setDhA(1.0);
  Csx const& first = dh.calculateTransform(0.5);
  Csx const& second = dh.calculateTransform(0.5);
  // Equal addresses show that the method returns a reference to a transform it keeps. A caller
  // that needs the old value across another call has to copy it.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(dh.count, 1);
  // Doubles just above 0.5 lie about 1.1e-16 apart, so adding 4e-16 gives a different number. The
  // cache must miss here, which rules out a comparison with a tolerance.
  dh.calculateTransform(0.5 + 1e-16 * 4);
  EXPECT_EQ(dh.count, 2);
  // The joint value stays the same from here on, so only the parameter edit can cause the
  // recomputation. The same goes for scaleBy() below.
  dh.setDhD(1.0);
  dh.calculateTransform(0.5 + 1e-16 * 4);
  EXPECT_EQ(dh.count, 3);
  dh.scaleBy(2.0);
  dh.calculateTransform(0.5 + 1e-16 * 4);
  EXPECT_EQ(dh.count, 4);
  dh.calculateTransform(std::nan(""));
  dh.calculateTransform(std::nan(""));
  // NaN is not equal to itself, so an exact comparison never finds it in the cache and both calls
  // recompute, taking the count from 4 to 6.
  EXPECT_EQ(dh.count, 6);
  // A copy carries a cache consistent with its parameters.
  CountingDh copy;
  // Assigning through the base reference copies the joint but not the counter, which stays at 0.
  // The source was last evaluated at NaN, so 0.25 has to be computed once.
  static_cast<Dh&>(copy) = dh;
  copy.calculateTransform(0.25);
  EXPECT_EQ(copy.count, 1);
}

TEST(OxDenavitHartenberg, VelocityAndAccelerationOfEveryKindFollowTheTransform) {
  for (unsigned int kind = 0; kind <= 4; ++kind) {
    for (unsigned int joint = 0; joint <= 1; ++joint) {
      for (double alpha : {-2.0, 0.0, 0.6, thePi / 2}) {
        Dh const dh = makeDh(kind, joint, 0.7, -0.4, 1.3, alpha);
        for (double q : {-2.5, 0.0, 0.9}) {
          SCOPED_TRACE("kind " + std::to_string(kind) + " joint " + std::to_string(joint) + " alpha " +
                       std::to_string(alpha) + " q " + std::to_string(q));
          // The reference here is the transform itself, so a change to a convention's transform
          // needs matching changes in its velocity and acceleration.
          oxtest::expectMotionMatchesTransform(dh, q, 1.7, -0.6);
          oxtest::expectMotionMatchesTransform(dh, q, -0.3, 2.0);
        }
      }
    }
  }
}

TEST(OxDenavitHartenberg, UnitFrameMotionDoesNotDependOnQ) {
  for (unsigned int kind = 0; kind <= 4; ++kind) {
    for (unsigned int joint = 0; joint <= 1; ++joint) {
      Dh const dh = makeDh(kind, joint, 0.7, -0.4, 1.3, 0.6);
      OxGeneralMotion m0, m1;
      dh.getUnitFrameMotion(m0, 0.0);
      dh.getUnitFrameMotion(m1, 2.2);
      EXPECT_EQ(m0, m1);
      // Relies on the numbering that puts the Paul kinds below Craig. From Craig on the joint
      // motion is the last step, so in the link's own frame it is plain z. In the Paul kinds a and
      // alpha follow the joint, which tilts and shifts the motion but keeps it constant.
      if (kind >= Dh::Craig) {
        OxVector const z(0, 0, 1);
        EXPECT_EQ(m0.linear(), joint == Dh::Prismatic ? z : OxVector());
        EXPECT_EQ(m0.angular(), joint == Dh::Rotational ? z : OxVector());
      }
    }
  }
}

TEST(OxDenavitHartenberg, VelocityProductAcceleration) {
  double const a = 1.3, alpha = 0.6, qd = 1.1;
  OxVector const w(0.4, -0.7, 0.2), lin(1, 2, 3), ang(-1, 0.5, 0.25);
  double const sa = std::sin(alpha), ca = std::cos(alpha);
  Dh const paul = makeDh(Dh::Paul, Dh::Rotational, 0.0, 0.0, a, alpha);
  OxGeneralMotion out;
  paul.accelerationFromJointVelocity(qd, w, lin, ang, out);
  // In the link frame the joint axis is (0, sa, ca), and the origin moves at qd * a * (0, ca, -sa)
  // relative to the parent. Twice w cross that velocity gives the terms with w, and -qd * qd * a
  // along x is the centripetal part. The given lin is then added.
  OxVector const wantLinear =
      OxVector(-(qd + 2 * sa * w.y + 2 * ca * w.z), 2 * sa * w.x, 2 * ca * w.x) * (qd * a) + lin;
  EXPECT_TRUE(out.linear().approxEq(wantLinear, 1e-15));
  EXPECT_TRUE(out.angular().approxEq(w.cross(OxVector(0, sa, ca)) * qd + ang, 1e-15));

  Dh const craigPrismatic = makeDh(Dh::Craig, Dh::Prismatic, 0.0, 0.0, a, alpha);
  craigPrismatic.accelerationFromJointVelocity(qd, w, lin, ang, out);
  // A sliding joint has no centripetal part: what remains is 2 * qd * (w cross z), and the angular
  // acceleration passes through unchanged.
  EXPECT_TRUE(out.linear().approxEq(w.cross(OxVector(0, 0, 1)) * (2 * qd) + lin, 1e-15));
  EXPECT_EQ(out.angular(), ang);
}

TEST(OxDenavitHartenberg, ApproximateComparisonIgnoresConventionAndPrecursor) {
  Dh const paul = makeDh(Dh::Paul, Dh::Rotational, 0.1, 0.2, 0.3, 0.4);
  Dh const craig = makeDh(Dh::Craig, Dh::Rotational, 0.1, 0.2, 0.3, 0.4, Csx::testObject());
  // Even a tolerance of 0 accepts the pair, as the joint type and all four parameters are the
  // same, although the two describe different transforms. Use operator== where the convention
  // matters.
  EXPECT_TRUE(paul.approxEq(craig, 0.0));
  EXPECT_FALSE(paul == craig);
  Dh off = paul;
  off.setDhA(0.3 + 1e-3);
  EXPECT_TRUE(paul.approxEq(off, 2e-3));
  EXPECT_FALSE(paul.approxEq(off, 1e-4));
  off = paul;
  off.setJointType(Dh::Prismatic);
  // A different joint type is not a matter of degree, so even a tolerance of 1.0 does not bridge
  // it.
  EXPECT_FALSE(paul.approxEq(off, 1.0));
}

TEST(OxDenavitHartenberg, FrameEditsMoveTheWholeTransform) {
  Csx const t(OxVector(0.5, 1, -2), OxOrientation(0.2, 0.9, -0.1, 0.3));
  for (unsigned int kind = 0; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    Dh const dh = makeDh(kind, Dh::Rotational, 0.7, -0.4, 1.3, 0.6);
    Dh moved = dh;
    // Evaluating before the edit fills the cache. If the edit failed to drop it, the next call
    // with 0.3 would return the old transform and the check would fail. The inboard case does the
    // same.
    moved.calculateTransform(0.3);
    moved.transformBy(t);
    EXPECT_TRUE(moved.calculateTransform(0.3).approxEq(t * dh.calculateTransform(0.3), 1e-14));
    Dh inboard = dh;
    inboard.calculateTransform(0.3);
    inboard.changeInboardFrameBy(t);
    // Plain Paul and Craig joints carry the precursor from makeDh() but do not use it, so nothing
    // may be divided out for them.
    Csx const precursorPart = kind == Dh::Paul || kind == Dh::Craig ? Csx() : dh.precursor();
    Csx const bare = precursorPart.inverse() * dh.calculateTransform(0.3);
    // The new frame goes between the precursor and the rest of the joint, whereas transformBy()
    // puts it in front of everything.
    EXPECT_TRUE(inboard.calculateTransform(0.3).approxEq(precursorPart * t * bare, 1e-14));
    // A plain Paul joint has no place for an extra frame on the left, so the edit turns it into
    // the general kind, whose precursor can hold it. Code that switches on dhType() must expect
    // this change.
    if (kind == Dh::Paul) {
      EXPECT_EQ(moved.dhType(), Dh::GeneralPaul);
    }
    if (kind == Dh::Craig) {
      EXPECT_EQ(inboard.dhType(), Dh::GeneralCraig);
    }
  }

  Dh scaled = makeDh(Dh::GeneralPaul, Dh::Prismatic, 0.7, -0.4, 1.3, 0.6,
                     Csx(OxVector(1, 2, 3), OxOrientation(0.9, 0.2, -0.3, 0.1)));
  // Lengths double and angles stay: a goes from 1.3 to 2.6, d from -0.4 to -0.8 and the
  // precursor's translation from (1, 2, 3) to (2, 4, 6), while theta remains 0.7.
  scaled.scaleBy(2.0);
  EXPECT_EQ(scaled.precursor().translation(), OxVector(2, 4, 6));
  EXPECT_EQ(scaled.dhA(), 2.6);
  EXPECT_EQ(scaled.dhD(), -0.8);
  EXPECT_EQ(scaled.dhTheta().value().value(), 0.7);
  Dh rotationOnly =
      makeDh(Dh::GeneralPaul, Dh::Rotational, 0, 0, 0, 0, Csx(OxOrientation(0.9, 0.2, -0.3, 0.1)));
  rotationOnly.scaleBy(2.0);
  // Scaling leaves the precursor in General mode even if it holds nothing but a rotation, so the
  // mode does not tell whether there is a translation.
  EXPECT_EQ(rotationOnly.precursor().mode(), Csx::General);
}

TEST(OxDenavitHartenberg, JointParameterScalability) {
  Dh dh;
  // An angle does not change when the model is scaled, while a sliding distance grows with it;
  // hence 0 for rotational and 1 for prismatic.
  EXPECT_EQ(dh.jointParameterScalability(), 0.0);
  dh.setJointType(Dh::Prismatic);
  EXPECT_EQ(dh.jointParameterScalability(), 1.0);
  // The setter stores an unknown type without complaint, and the message comes when the value is
  // used. The result is then 0.
  dh.setJointType(7);
  Ox::PrintCapture capture;
  EXPECT_EQ(dh.jointParameterScalability(), 0.0);
  EXPECT_EQ(capture.text(), "OxDenavitHartenberg::jointParameterScalability(): unknown joint type (7).");
  EXPECT_EQ(capture.lastType(), 4);
}

TEST(OxDenavitHartenberg, BadTypesAreReported) {
  Dh dh = makeDh(Dh::Paul, Dh::Rotational, 0.7, -0.4, 1.3, 0.6);
  dh.setDhType(5);
  {
    Ox::PrintCapture capture;
    EXPECT_EQ(dh.calculateTransform(0.3).mode(), Csx::Identity);
    // A second joint value forces a second computation, which is why the message is expected
    // twice.
    dh.calculateTransform(0.4);
    EXPECT_EQ(capture.text(),
              "OxDenavitHartenberg::calculateTransform() bad D-H type:\n"
              "OxDenavitHartenberg::calculateTransform() bad D-H type:\n");
    capture.clear();
    // The motion starts with six distinct numbers, so any write to it by the failing call would be
    // seen.
    OxGeneralMotion m(OxVector(1, 2, 3), OxVector(4, 5, 6));
    dh.getUnitFrameMotion(m, 0.0);
    EXPECT_EQ(m, OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
    EXPECT_EQ(capture.text(), "OxDenavitHartenberg::getUnitFrameMotion() bad D-H type:\n");
    capture.clear();
    // The message names accelerationFromJointVelocity() because calculateAcceleration() works
    // through it.
    dh.calculateAcceleration(0, 1, 1);
    EXPECT_EQ(capture.text(), "OxDenavitHartenberg::accelerationFromJointVelocity() bad D-H type:\n");
    capture.clear();
    dh.accelerationFromJointVelocity(1.0, OxVector(1, 1, 1), OxVector(1, 2, 3), OxVector(4, 5, 6), m);
    EXPECT_EQ(m, OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
    EXPECT_EQ(capture.text(), "OxDenavitHartenberg::accelerationFromJointVelocity() bad D-H type:\n");
  }
  struct Case {
    unsigned int kind;
    char const* transformMessage;
    char const* motionMessage;
    char const* accelerationMessage;
  };
  Case const cases[] = {
      {Dh::GeneralPaul, "OxDenavitHartenberg::calculateTransform() bad joint type:\n",
       "OxDenavitHartenberg::getUnitFrameMotion() bad joint type:\n",
       "OxDenavitHartenberg::accelerationFromJointVelocity() bad joint type:\n"},
      {Dh::GeneralCraig, "OxDenavitHartenberg::calculateTransform() bad joint type:\n",
       "OxDenavitHartenberg::getUnitFrameMotion() bad joint type:\n", ""},
      {Dh::General, "", "", ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.kind);
    // Joint type 9 is neither rotational nor prismatic, while the D-H kind is good, so the failure
    // comes later than in the first part, at the joint step.
    Dh bad = makeDh(c.kind, 9, 0.7, -0.4, 1.3, 0.6);
    Ox::PrintCapture capture;
    Csx const& x = bad.calculateTransform(0.3);
    EXPECT_EQ(capture.text(), c.transformMessage);
    // The precursor was applied before the joint step failed; the general
    // kind leaves the transform alone.
    if (c.kind == Dh::General)
      EXPECT_EQ(x, Csx());
    else
      EXPECT_TRUE(x.approxEq(bad.precursor(), 0.0));
    capture.clear();
    OxGeneralMotion m(OxVector(1, 2, 3), OxVector(4, 5, 6));
    bad.getUnitFrameMotion(m, 0.0);
    EXPECT_EQ(capture.text(), c.motionMessage);
    EXPECT_EQ(m, OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
    capture.clear();
    bad.calculateAcceleration(0, 1, 1);
    bad.accelerationFromJointVelocity(1.0, OxVector(1, 1, 1), OxVector(1, 2, 3), OxVector(4, 5, 6), m);
    // Two calls came before this, and each reports for itself, so the expected text is the message
    // twice over.
    EXPECT_EQ(capture.text(), std::string(c.accelerationMessage) + c.accelerationMessage);
    EXPECT_EQ(m, OxGeneralMotion(OxVector(1, 2, 3), OxVector(4, 5, 6)));
  }
}

}  // namespace
