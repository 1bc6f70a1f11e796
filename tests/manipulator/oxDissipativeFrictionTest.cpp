#include <gtest/gtest.h>

#include <cmath>

#include "manipulator/actuators/oxDissipativeForceInput.h"
#include "manipulator/actuators/oxDissipativeForceOutput.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxDissipativeForceProcessorContainer.h"

namespace {

/// Defaults without material names: mu_s 0.4, scale 1, mu_k 0.3, c_v 0.5.
double const kMuS = 0.4;
double const kMuK = 0.3;
double const kViscous = 0.5;
double const kN = 10.0;
double const kR = 0.1;

OxDissipativeForceProcessor processorWith(bool viscous, bool kinetic, bool stick) {
  OxDissipativeForceProcessor p;
  p.setUseViscousFriction(viscous);
  p.setUseKineticFriction(kinetic);
  p.setUseStaticFriction(stick);
  return p;
}

/// A contact with the normal along z, the normal force kN, both frames at
/// the identity.
OxDissipativeForceInput contactInput() {
  OxDissipativeForceInput in;
  in.setCollisionNormalInSystem(OxVector(0, 0, 1));
  in.setNormalForceInSystem(OxVector(0, 0, -kN));
  return in;
}

void expectNear(OxVector const& a, OxVector const& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(OxDissipativeFriction, SwitchedOffOrDefaultContactsGiveNoForce) {
  OxDissipativeForceOutput out;
  // Default input: identity frames, zero velocities, sticking, zero drift.
  EXPECT_TRUE(processorWith(true, true, true).process(OxDissipativeForceInput(), out));
  EXPECT_EQ(out.body1ForcePrimary(), OxGeneralForce());
  EXPECT_EQ(out.body2ForcePrimary(), OxGeneralForce());
  EXPECT_TRUE(out.inStaticFrictionMode());

  // All switches off: no force, while the mode still follows the drift.
  OxDissipativeForceInput in = contactInput();
  in.setBody1Velocity(OxGeneralMotion(OxVector(1, 0, 0), OxVector(0, 0, 1)));
  in.setStaticStartCollisionPointInPrimary1(OxVector(0.01, 0, 0));
  processorWith(false, false, false).process(in, out);
  EXPECT_EQ(out.body1ForcePrimary(), OxGeneralForce());
  EXPECT_EQ(out.body2ForcePrimary(), OxGeneralForce());
  EXPECT_FALSE(out.inStaticFrictionMode());
}

TEST(OxDissipativeFriction, ViscousAndKineticLawsAndTheirReaction) {
  OxDissipativeForceInput in = contactInput();
  in.setInStaticFrictionMode(false);
  // Body 1 slides along x and spins about the normal; body 2 rests.
  in.setBody1Velocity(OxGeneralMotion(OxVector(2, 0, 0), OxVector(0, 0, 3)));
  OxDissipativeForceOutput out;
  processorWith(true, false, false).process(in, out);
  expectNear(out.body2ForcePrimary().linear(), OxVector(kViscous * 2, 0, 0));
  expectNear(out.body2ForcePrimary().angular(), OxVector(0, 0, kViscous * kR * 3));
  EXPECT_FALSE(out.inStaticFrictionMode());

  processorWith(false, true, false).process(in, out);
  expectNear(out.body2ForcePrimary().linear(), OxVector(kN * kMuK, 0, 0));
  expectNear(out.body2ForcePrimary().angular(), OxVector(0, 0, kN * kR * kR * kMuK));
  // Frames coincide: the reaction is the opposite.
  expectNear(out.body1ForcePrimary().linear(), -out.body2ForcePrimary().linear());
  expectNear(out.body1ForcePrimary().angular(), -out.body2ForcePrimary().angular());

  // A zero normal force: no kinetic friction, viscous friction unchanged.
  in.setNormalForceInSystem(OxVector());
  processorWith(true, true, false).process(in, out);
  expectNear(out.body2ForcePrimary().linear(), OxVector(kViscous * 2, 0, 0));

  // Repeated calls replace the forces.
  processorWith(true, true, false).process(in, out);
  expectNear(out.body2ForcePrimary().linear(), OxVector(kViscous * 2, 0, 0));
}

TEST(OxDissipativeFriction, StickSpringDamperAndItsLimits) {
  double const e_d = 0.003;
  double const k_t = kN * kMuS / e_d;
  double const k_n = 0.1 * k_t;
  double const c_t = 2.0 * std::sqrt(1.0 * k_t);
  double const c_n = 2.0 * std::sqrt(1.0 * k_n);
  OxDissipativeForceProcessor const stick = processorWith(false, false, true);
  OxDissipativeForceOutput out;

  // Drift 0.001 along x, 0.002 along the normal, and a slow slide.
  OxDissipativeForceInput in = contactInput();
  in.setStaticStartCollisionPointInPrimary1(OxVector(0.001, 0, 0.002));
  in.setBody1Velocity(OxGeneralMotion(OxVector(0.001, 0, 0.0005), OxVector()));
  stick.process(in, out);
  EXPECT_TRUE(out.inStaticFrictionMode());
  OxVector const f(k_t * 0.001 + c_t * 0.001, 0, k_n * 0.002 + c_n * 0.0005);
  double const F_max = kN * kMuS;
  OxVector const expected = f.mag() > F_max ? f * (F_max / f.mag()) : f;
  expectNear(out.body2ForcePrimary().linear(), expected, 1e-9);
  EXPECT_LE(out.body2ForcePrimary().linear().mag(), F_max + 1e-12);

  // A drift along the normal alone never breaks the stick; the force is
  // limited to N mu_s.
  in = contactInput();
  in.setStaticStartCollisionPointInPrimary1(OxVector(0, 0, 0.5));
  stick.process(in, out);
  EXPECT_TRUE(out.inStaticFrictionMode());
  EXPECT_NEAR(out.body2ForcePrimary().linear().mag(), F_max, 1e-12);

  // The twist about the normal: spring and limit r^2 mu_s s N.
  double const M_max = kR * kR * kMuS * kN;
  in = contactInput();
  OxOrientation turn;
  turn.setFromAngleAxis(0.01, OxVector(0, 0, 1));
  in.setPrimaryFrame1InSystem(OxCoordinateSystemTransformation(turn));
  stick.process(in, out);
  EXPECT_TRUE(out.inStaticFrictionMode());
  EXPECT_NEAR(out.body2ForcePrimary().angular().z, M_max / 0.02 * 0.01, 1e-12);
  turn.setFromAngleAxis(0.019, OxVector(0, 0, 1));
  in.setPrimaryFrame1InSystem(OxCoordinateSystemTransformation(turn));
  in.setBody1Velocity(OxGeneralMotion(OxVector(), OxVector(0, 0, 5)));
  stick.process(in, out);
  EXPECT_NEAR(out.body2ForcePrimary().angular().z, M_max, 1e-12);
}

TEST(OxDissipativeFriction, StickBreaksPastTheLimitsAndReturnsWhenBothMotionsReverse) {
  OxDissipativeForceProcessor const both = processorWith(false, true, true);
  OxDissipativeForceOutput out;

  // Drift exactly at the limit keeps sticking; beyond it slides in the same
  // step with kinetic friction only.
  OxDissipativeForceInput in = contactInput();
  in.setStaticStartCollisionPointInPrimary1(OxVector(0.003, 0, 0));
  in.setBody1Velocity(OxGeneralMotion(OxVector(1, 0, 0), OxVector()));
  both.process(in, out);
  EXPECT_TRUE(out.inStaticFrictionMode());
  in.setStaticStartCollisionPointInPrimary1(OxVector(0.0031, 0, 0));
  both.process(in, out);
  EXPECT_FALSE(out.inStaticFrictionMode());
  expectNear(out.body2ForcePrimary().linear(), OxVector(kN * kMuK, 0, 0));

  // A twist past 0.02 rad slides too.
  in = contactInput();
  OxOrientation turn;
  turn.setFromAngleAxis(0.021, OxVector(0, 0, 1));
  in.setStaticStartPrimaryFrame2InSystem(OxCoordinateSystemTransformation(turn));
  both.process(in, out);
  EXPECT_FALSE(out.inStaticFrictionMode());

  // Kinetic friction alone does not act on a sticking contact.
  in = contactInput();
  in.setBody1Velocity(OxGeneralMotion(OxVector(1, 0, 0), OxVector()));
  processorWith(false, true, false).process(in, out);
  EXPECT_TRUE(out.inStaticFrictionMode());
  EXPECT_EQ(out.body2ForcePrimary(), OxGeneralForce());

  // Sliding: the linear velocity reversed but the spin did not: slides on.
  in = contactInput();
  in.setInStaticFrictionMode(false);
  in.setLastBody1Velocity(OxGeneralMotion(OxVector(1, 0, 0), OxVector()));
  in.setBody1Velocity(OxGeneralMotion(OxVector(-1, 0, 0), OxVector()));
  both.process(in, out);
  EXPECT_FALSE(out.inStaticFrictionMode());
  // Both reversed: it sticks, with damping only on the entering step.
  in.setLastBody1Velocity(OxGeneralMotion(OxVector(1, 0, 0), OxVector(0, 0, 1)));
  in.setBody1Velocity(OxGeneralMotion(OxVector(-0.0001, 0, 0), OxVector(0, 0, -0.001)));
  in.setStaticStartCollisionPointInPrimary1(OxVector(0.001, 0, 0));
  both.process(in, out);
  EXPECT_TRUE(out.inStaticFrictionMode());
  double const k_t = kN * kMuS / 0.003;
  double const k_a = kR * kR * kMuS * kN / 0.02;
  expectNear(out.body2ForcePrimary().linear(), OxVector(2.0 * std::sqrt(k_t) * -0.0001, 0, 0));
  expectNear(out.body2ForcePrimary().angular(), OxVector(0, 0, 2.0 * std::sqrt(0.5 * k_a) * -0.001));
}

TEST(OxDissipativeFriction, ForcesAreAboutEachPrimaryOriginAndOppose) {
  // Body 2 turned and displaced, body 1 elsewhere; the contact at p in
  // primary 2. W1 must be -W2 re-expressed about primary origin 1.
  OxDissipativeForceInput in = contactInput();
  OxOrientation q2;
  q2.setFromAngleAxis(0.7, OxVector(1, 2, 3));
  OxOrientation q1;
  q1.setFromAngleAxis(-0.4, OxVector(0, 1, 1));
  OxCoordinateSystemTransformation const F1(OxVector(0.3, -0.2, 1.0), q1);
  OxCoordinateSystemTransformation const F2(OxVector(-1.0, 0.5, 0.2), q2);
  in.setPrimaryFrame1InSystem(F1);
  in.setPrimaryFrame2InSystem(F2);
  in.setCollisionNormalInSystem(q2 * OxVector(0, 0, 1));
  in.setCurrentCollisionPointInPrimary2(OxVector(0.1, 0.2, 0.3));
  in.setInStaticFrictionMode(false);
  in.setBody1Velocity(OxGeneralMotion(OxVector(1, 0.5, 0), OxVector(0.2, 0, 0.4)));
  OxDissipativeForceOutput out;
  processorWith(true, true, false).process(in, out);
  OxGeneralForce const W1_S = F1 * out.body1ForcePrimary();
  OxGeneralForce const W2_S = F2 * out.body2ForcePrimary();
  EXPECT_GT(W2_S.linear().mag(), 0.1);
  expectNear(W1_S.linear(), -W2_S.linear(), 1e-12);
  expectNear(W1_S.angular(), -W2_S.angular(), 1e-12);
}

TEST(OxDissipativeFriction, InputHoldsNamesByValueAndContainerKnowsItsModel) {
  OxDissipativeForceInput in;
  {
    std::string temporary = "steel";
    in.setBody1MaterialType(temporary);
    temporary = "wood";
  }
  EXPECT_EQ(in.body1MaterialType(), "steel");
  EXPECT_EQ(in.body2MaterialType(), "");
  OxDissipativeForceInput copy(in);
  EXPECT_TRUE(copy == in);
  copy.setBody2MaterialType("steel");
  EXPECT_FALSE(copy == in);

  // The material pair chooses the coefficients.
  OxDissipativeForceProcessor kinetic = processorWith(false, true, false);
  kinetic.setFrictionCoefficientLUT(OxFrictionCoefficientLookupTool::testObject());
  OxDissipativeForceInput sliding = contactInput();
  sliding.setInStaticFrictionMode(false);
  sliding.setBody1MaterialType("steel");
  sliding.setBody2MaterialType("steel");
  sliding.setBody1Velocity(OxGeneralMotion(OxVector(0, 1, 0), OxVector()));
  OxDissipativeForceOutput out;
  kinetic.process(sliding, out);
  expectNear(out.body2ForcePrimary().linear(), OxVector(0, kN * 0.42, 0));

  OxDissipativeForceProcessorContainer const container = OxDissipativeForceProcessorContainer::testObject();
  ASSERT_NE(container.topElement(), nullptr);
  EXPECT_EQ(container.topElement()->container(), &container);
  OxDissipativeForceProcessorContainer const copied(container);
  EXPECT_EQ(copied.topElement()->container(), &copied);
  EXPECT_TRUE(copied == container);
  OxDissipativeForceProcessorContainer assigned;
  assigned = container;
  EXPECT_EQ(assigned.topElement()->container(), &assigned);
}

}  // namespace
