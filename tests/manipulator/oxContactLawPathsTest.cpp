// The contact laws carry velocities and wrenches as plain vectors. These
// tests keep the general motion and general force formulation they replaced
// and require the same bits from both on random configurations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "foundCore/oxMath.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxContactTwist.h"
#include "manipulator/actuators/oxDissipativeForceInput.h"
#include "manipulator/actuators/oxDissipativeForceOutput.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "oxBoxOnPlaneScene.h"

namespace {

using OxStatedScene::BoxOnPlane;
typedef OxMassSpringCollisionForceProcessor Processor;

/// The bit pattern: a zero's sign counts, which == would not see.
std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void expectSameBits(double a, double b) { EXPECT_EQ(bitsOf(a), bitsOf(b)) << a << " against " << b; }

void expectSameBits(OxVector const& a, OxVector const& b) {
  expectSameBits(a.x, b.x);
  expectSameBits(a.y, b.y);
  expectSameBits(a.z, b.z);
}

void expectSameBits(OxGeneralForce const& a, OxGeneralForce const& b) {
  expectSameBits(a.linear(), b.linear());
  expectSameBits(a.angular(), b.angular());
}

struct Random {
  std::mt19937 engine{20261229u};
  std::normal_distribution<double> normal;

  double value(double scale = 1.0) { return scale * normal(engine); }
  OxVector vector(double scale = 1.0) { return OxVector(value(scale), value(scale), value(scale)); }
  OxOrientation orientation() { return OxOrientation(value(), value(), value(), value()); }
  /// Every mode of a transformation, and general ones whose translation is
  /// zero or whose orientation is the identity, as setting either part
  /// leaves them: their exact zeros keep or lose their sign by the order of
  /// the operations.
  OxCoordinateSystemTransformation transformation() {
    switch (engine() % 6) {
      case 0:
        return OxCoordinateSystemTransformation(vector(), orientation());
      case 1:
        return OxCoordinateSystemTransformation(orientation());
      case 2:
        return OxCoordinateSystemTransformation(vector());
      case 3: {
        OxCoordinateSystemTransformation placed(orientation());
        placed.setTranslation(OxVector());
        return placed;
      }
      case 4: {
        OxCoordinateSystemTransformation placed(vector());
        placed.setOrientation(OxOrientation());
        return placed;
      }
      default:
        return OxCoordinateSystemTransformation();
    }
  }
  OxGeneralMotion motion() { return OxGeneralMotion(vector(), vector()); }
  /// Patches of random pose and size; now and then a flat one or a single
  /// point, so that the choice of the sampled patch meets the zero-area rule
  /// and the point patch is sampled too.
  OxContactRegion region() {
    OxContactRegion region;
    region.setContactFrame(transformation());
    unsigned int const form = engine() % 5;
    region.setMomentX(form == 0 ? 0.0 : std::fabs(value(0.01)));
    region.setMomentY(form <= 1 ? 0.0 : std::fabs(value(0.01)));
    return region;
  }
};

// The friction law's relative contact velocity as first written.
OxGeneralMotion previousRelativeAtContact(OxCoordinateSystemTransformation const& X_21,
                                          OxOrientation const& R1_inv, OxOrientation const& R2_inv,
                                          OxGeneralMotion const& v_1, OxGeneralMotion const& v_2,
                                          OxVector const& p_2) {
  OxGeneralMotion w = X_21 * (R1_inv * v_1) - R2_inv * v_2;
  w.transformBy(-p_2);
  return w;
}

TEST(OxContactLawPaths, RelativeContactVelocityKeepsItsBits) {
  Random random;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    OxCoordinateSystemTransformation const X_21 = random.transformation();
    OxOrientation const R1_inv = random.orientation();
    OxOrientation const R2_inv = random.orientation();
    OxGeneralMotion const v_1 = random.motion();
    OxGeneralMotion const v_2 = random.motion();
    OxVector const p_2 = random.vector(0.1);
    OxContactTwist::Twist const u = OxContactTwist::relativeAtContact(X_21, R1_inv, R2_inv, v_1, v_2, p_2);
    OxGeneralMotion const expected = previousRelativeAtContact(X_21, R1_inv, R2_inv, v_1, v_2, p_2);
    expectSameBits(u.linear, expected.linear());
    expectSameBits(u.angular, expected.angular());
  }
}

OxVector previousLimited(OxVector const& f, double limit) {
  double const length = f.mag();
  if (length == 0.0) return f;
  return f * std::min(limit / length, 1.0);
}

// The friction law as first written, its contact velocities general
// motions. The coefficients come from the table: the inputs carry no record.
bool previousFriction(OxDissipativeForceProcessor const& processor, OxDissipativeForceInput const& in,
                      OxGeneralForce& W1, OxGeneralForce& W2) {
  OxFrictionCoefficientLookupTool const& table = processor.frictionCoefficientLUT();
  std::string const& a = in.body1MaterialType();
  std::string const& b = in.body2MaterialType();
  OxCoordinateSystemTransformation const& F1 = in.primaryFrame1InSystem();
  OxCoordinateSystemTransformation const& F2 = in.primaryFrame2InSystem();
  OxOrientation const R1_inv = F1.orientation().inverse();
  OxOrientation const R2_inv = F2.orientation().inverse();
  OxCoordinateSystemTransformation const X_21 = F2.inverse() * F1;
  OxVector const& p_2 = in.currentCollisionPointInPrimary2();
  double const N = in.normalForceInSystem().mag();
  double const r = in.actionRadius();
  OxGeneralMotion const now =
      previousRelativeAtContact(X_21, R1_inv, R2_inv, in.body1Velocity(), in.body2Velocity(), p_2);
  OxVector const& v = now.linear();
  OxVector const& omega = now.angular();
  OxVector const n = R2_inv * in.collisionNormalInSystem();
  OxCoordinateSystemTransformation const X_12 = X_21.inverse();
  auto apply = [&](OxVector const& f, OxVector const& g) {
    OxGeneralForce W(f, g);
    W.transformBy(p_2);
    W2 += W;
    W1 += X_12 * (-W);
  };
  if (processor.useViscousFriction()) {
    double const c_v = table.coefficientOfViscousFriction(a, b);
    apply(c_v * v, (c_v * r) * omega);
  }
  double const mu_s = table.tangentialCoefficientOfStaticFriction(a, b);
  double const s = table.rotationalFrictionScaleFactor(a, b);
  double const F_max = N * mu_s;
  double const M_max = r * r * mu_s * s * N;
  double const e_d = processor.linearStaticFrictionModelMaxDistanceError();
  double const e_a = processor.angularStaticFrictionModelMaxAngularError();
  double const k_t = F_max / e_d;
  double const k_n = k_t * processor.linearStaticFrictionModelNormalToTangentialSpringRatio();
  double const k_a = M_max / e_a;
  double const m = in.linearInertiaAlongNormal();
  double const J = in.angularInertiaAboutNormal();
  double const c_t = 2.0 * OxMath::sqrt(m * k_t);
  double const c_n = 2.0 * OxMath::sqrt(m * k_n);
  double const c_a = 2.0 * OxMath::sqrt(J * k_a);
  OxVector const d =
      X_21 * in.staticStartCollisionPointInPrimary1() - in.staticStartCollisionPointInPrimary2();
  OxVector const d_n = d.dot(n) * n;
  OxVector const d_t = d - d_n;
  OxVector const v_n = v.dot(n) * n;
  OxVector const v_t = v - v_n;
  OxOrientation const twist =
      X_21.orientation() * (in.staticStartPrimaryFrame1InSystem().orientation().inverse() *
                            in.staticStartPrimaryFrame2InSystem().orientation());
  double alpha = 0.0;
  OxVector u;
  twist.getAngleAxis(alpha, u);
  double const theta = alpha * u.dot(n);
  double const omega_n = omega.dot(n);
  bool sticks = in.inStaticFrictionMode();
  bool entering = false;
  if (sticks) {
    if (d_t.mag() > e_d) sticks = false;
    if (std::fabs(theta) > e_a) sticks = false;
  } else {
    OxGeneralMotion const last = previousRelativeAtContact(X_21, R1_inv, R2_inv, in.lastBody1Velocity(),
                                                           in.lastBody2Velocity(), p_2);
    if (last.linear().dot(v) < 0.0 && last.angular().dot(n) * omega_n < 0.0) {
      sticks = true;
      entering = true;
    }
  }
  if (processor.useKineticFriction() && !sticks) {
    double const mu_k = table.coefficientOfKineticFriction(a, b);
    apply((N * mu_k) * v.unitVector(), (N * r * r * mu_k) * omega.unitVector());
  }
  if (processor.useStaticFriction() && sticks) {
    OxVector f;
    OxVector g;
    if (entering) {
      f = c_t * v_t + c_n * v_n;
      g = (c_a * omega_n) * n;
    } else {
      f = k_t * d_t + c_t * v_t + k_n * d_n + c_n * v_n;
      g = (k_a * theta + c_a * omega_n) * n;
    }
    apply(previousLimited(f, F_max), previousLimited(g, M_max));
  }
  return sticks;
}

/// An output record of a class of its own, which counts the forces set
/// through its setters.
struct CountingOutput : OxDissipativeForceOutput {
  unsigned int set = 0;
  void setBody1ForcePrimary(OxGeneralForce const& f) override {
    ++set;
    OxDissipativeForceOutput::setBody1ForcePrimary(f);
  }
  void setBody2ForcePrimary(OxGeneralForce const& f) override {
    ++set;
    OxDissipativeForceOutput::setBody2ForcePrimary(f);
  }
};

TEST(OxContactLawPaths, FrictionKeepsItsBits) {
  Random random;
  // One record serves every other contact, as the contact model keeps its
  // own: each call replaces its forces. The others are of a class of their
  // own, whose setters must still receive them.
  OxDissipativeForceOutput kept;
  unsigned int modes[2][2] = {{0, 0}, {0, 0}};
  unsigned int readable = 0;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    OxDissipativeForceProcessor processor = OxDissipativeForceProcessor::testObject();
    processor.setUseViscousFriction(random.engine() % 2 == 0);
    processor.setUseKineticFriction(random.engine() % 2 == 0);
    processor.setUseStaticFriction(random.engine() % 2 == 0);
    OxDissipativeForceInput in;
    OxCoordinateSystemTransformation const F1 = random.transformation();
    OxCoordinateSystemTransformation const F2 = random.transformation();
    // The frames' placements are worked out by the friction, handed in by
    // the caller, or handed in for other frames and forgotten when a frame
    // is set.
    OxContactTwist::FramePair const handed(F1, F2);
    OxContactTwist::FramePair const stale(random.transformation(), random.transformation());
    unsigned int const hand = random.engine() % 4;
    in.setPrimaryFrame1InSystem(F1);
    in.setPrimaryFrame2InSystem(F2);
    if (hand == 1) in.setFramePair(&handed);
    if (hand >= 2) {
      in.setFramePair(&stale);
      if (hand == 2)
        in.setPrimaryFrame1InSystem(F1);
      else
        in.setPrimaryFrame2InSystem(F2);
    }
    // Half the sticks began where the bodies are now, so that they may hold.
    bool const near = random.engine() % 2 == 0;
    in.setStaticStartPrimaryFrame1InSystem(near ? F1 : random.transformation());
    in.setStaticStartPrimaryFrame2InSystem(near ? F2 : random.transformation());
    in.setBody1Velocity(random.motion());
    in.setBody2Velocity(random.motion());
    in.setLastBody1Velocity(random.motion());
    in.setLastBody2Velocity(random.motion());
    OxVector const start_2 = random.vector(0.001);
    in.setStaticStartCollisionPointInPrimary2(start_2);
    in.setStaticStartCollisionPointInPrimary1(near ? (F1.inverse() * F2) * (start_2 + random.vector(0.0005))
                                                   : random.vector(0.001));
    in.setCurrentCollisionPointInPrimary2(random.vector(0.1));
    in.setNormalForceInSystem(random.vector(10.0));
    in.setCollisionNormalInSystem(random.vector().unitVector());
    in.setActionRadius(0.1);
    in.setLinearInertiaAlongNormal(1.0);
    in.setAngularInertiaAboutNormal(0.5);
    bool const sticking = random.engine() % 2 == 0;
    in.setInStaticFrictionMode(sticking);
    // The contact's motion is not handed in, handed in as a caller derives
    // it from these inputs with the handed placements, or handed in for a
    // velocity, point or normal one unit in the last place off, or for the
    // stale placements: those carry made-up motions, which would show.
    OxContactTwist::ContactMotion motion;
    unsigned int const moved = random.engine() % 7;
    if (moved > 0) {
      motion.frames = moved == 6 ? &stale : &handed;
      motion.v_1 = OxContactTwist::twistOf(in.body1Velocity());
      motion.v_2 = OxContactTwist::twistOf(in.body2Velocity());
      motion.p_2 = in.currentCollisionPointInPrimary2();
      motion.n = in.collisionNormalInSystem();
      motion.atContact = {random.vector(), random.vector()};
      motion.n_2 = random.vector().unitVector();
      double const up = std::numeric_limits<double>::infinity();
      if (moved == 1) {
        motion.atContact = OxContactTwist::relativeAtContact(
            handed.X_21, handed.R1_inv, handed.R2_inv, in.body1Velocity(), in.body2Velocity(), motion.p_2);
        motion.n_2 = handed.R2_inv * motion.n;
      } else if (moved == 2) {
        motion.v_1.linear.x = std::nextafter(motion.v_1.linear.x, up);
      } else if (moved == 3) {
        motion.v_2.angular.z = std::nextafter(motion.v_2.angular.z, up);
      } else if (moved == 4) {
        motion.p_2.y = std::nextafter(motion.p_2.y, up);
      } else if (moved == 5) {
        motion.n.z = std::nextafter(motion.n.z, up);
      }
      in.setContactMotion(&motion);
    }
    CountingOutput counting;
    OxDissipativeForceOutput& out = i % 2 == 0 ? kept : counting;
    EXPECT_TRUE(processor.process(in, out));
    if (i % 2 != 0) {
      EXPECT_EQ(counting.set, 2u);
    }
    OxGeneralForce W1, W2;
    bool const sticks = previousFriction(processor, in, W1, W2);
    EXPECT_EQ(out.inStaticFrictionMode(), sticks);
    expectSameBits(out.body1ForcePrimary(), W1);
    expectSameBits(out.body2ForcePrimary(), W2);
    ++modes[sticking][sticks];
    if (moved == 1 && hand == 1) ++readable;
  }
  // Sticks kept and broken, slides kept and caught, and motions to read.
  for (auto const& from : modes)
    for (unsigned int count : from) EXPECT_GT(count, 10u);
  EXPECT_GT(readable, 5u);
}

TEST(OxContactLawPaths, SpringKeepsItsBits) {
  Processor const processor;
  Random random;
  double const tiny = 4.9406564584124654e-324;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    OxVector const n = random.vector().unitVector();
    // Random depths either way, and the depths where pow is exact or
    // special: zeros of both signs and the smallest denormal.
    double const special[4] = {0.0, -0.0, -tiny, random.value(1e-300)};
    double const depth = i < 8 ? special[i % 4] : random.value(0.01);
    double const k = std::fabs(random.value(5000.0));
    // The linear spring half the time, and exponents near it.
    double const e = i % 2 == 0 ? 1.0 : 1.0 + random.value(0.3);
    OxVector out;
    EXPECT_TRUE(processor.computeSpringForceResponse(n, depth, k, e, out));
    expectSameBits(out, n * (-k * std::pow(std::fabs(depth), e)));
  }
}

// The damper as first written, with general motion temporaries.
OxVector previousDamper(OxVector const& n, OxGeneralMotion const& v_1, OxGeneralMotion const& v_2,
                        OxCoordinateSystemTransformation const& T_1, OxCoordinateSystemTransformation const& T_2,
                        OxVector const& r_2, double c) {
  OxOrientation const R_2_inv = T_2.orientation().inverse();
  OxCoordinateSystemTransformation const T_21 = T_2.inverse() * T_1;
  OxGeneralMotion u = T_21 * (T_1.orientation().inverse() * v_1) - R_2_inv * v_2;
  u.transformBy(-r_2);
  return n * (c * u.linear().dot(R_2_inv * n));
}

// The patch response as first written, with general motion and general
// force temporaries.
void previousTorsional(OxVector const& n, OxContactRegion const& region_1, OxContactRegion const& region_2,
                       double k, double c, OxGeneralMotion const& v_1, OxGeneralMotion const& v_2,
                       OxCoordinateSystemTransformation const& T_1, OxCoordinateSystemTransformation const& T_2,
                       OxGeneralForce& G_1, OxGeneralForce& G_2, double& w) {
  double const p_1 = region_1.momentX() * region_1.momentY();
  double const p_2 = region_2.momentX() * region_2.momentY();
  bool const sampleBody2 = (p_1 == 0.0 && p_2 == 0.0) ? region_1.momentX() > region_2.momentX() : p_1 > p_2;
  OxContactRegion const& region_s = sampleBody2 ? region_2 : region_1;
  OxContactRegion const& region_o = sampleBody2 ? region_1 : region_2;
  OxCoordinateSystemTransformation const& T_s = sampleBody2 ? T_2 : T_1;
  OxCoordinateSystemTransformation const& T_o = sampleBody2 ? T_1 : T_2;
  OxGeneralMotion const& v_s = sampleBody2 ? v_2 : v_1;
  OxGeneralMotion const& v_o = sampleBody2 ? v_1 : v_2;
  OxCoordinateSystemTransformation const CF_s = region_s.contactFrame();
  OxCoordinateSystemTransformation const CF_s_inv = CF_s.inverse();
  OxCoordinateSystemTransformation const M = CF_s_inv * (T_s.inverse() * T_o);
  OxCoordinateSystemTransformation const CF_o_in_s = M * region_o.contactFrame();
  OxVector const c_o = CF_o_in_s.translation();
  OxVector const z_o = CF_o_in_s.orientation().zAxis();
  double const a = OxMath::sqrt(region_s.momentX());
  double const b = OxMath::sqrt(region_s.momentY());
  double const root2 = 1.4142135623730951;
  OxVector const samples[8] = {OxVector(a, 0.0, 0.0),
                               OxVector(-a, 0.0, 0.0),
                               OxVector(0.0, b, 0.0),
                               OxVector(0.0, -b, 0.0),
                               OxVector(a / root2, b / root2, 0.0),
                               OxVector(a / root2, -b / root2, 0.0),
                               OxVector(-a / root2, b / root2, 0.0),
                               OxVector(-a / root2, -b / root2, 0.0)};
  OxGeneralMotion const u =
      CF_s_inv * (T_s.orientation().inverse() * v_s) - M * (T_o.orientation().inverse() * v_o);
  OxVector m = M.orientation() * (T_o.orientation().inverse() * n);
  double q = z_o.dot(m);
  if (q < 0.0) {
    m = -m;
    q = -q;
  }
  OxGeneralForce Z;
  if (z_o.z < 0.0) {
    for (OxVector const& p : samples) {
      double const depth = -(p - c_o).dot(m);
      if (!(depth > 0.0)) continue;
      OxVector const velocity = u.linear() + u.angular().cross(p);
      OxVector const f = m * (k * depth) - m * (c * velocity.dot(m));
      Z.linear() += f;
      Z.angular() += p.cross(f);
    }
    w = -z_o.z * q;
    Z *= w * 0.125;
  } else {
    w = 0.0;
  }
  OxGeneralForce const onS = CF_s * Z;
  OxGeneralForce const onO = M.inverse() * (-Z);
  G_1 = sampleBody2 ? onO : onS;
  G_2 = sampleBody2 ? onS : onO;
}

TEST(OxContactLawPaths, DamperAndPatchResponseKeepTheirBits) {
  Processor const processor;
  Random random;
  unsigned int facing = 0;
  unsigned int pressedPoints = 0;
  // Now and then bodies at rest and a normal along an axis, whose zero
  // products give zeros of either sign to every later step.
  OxVector const axes[3] = {OxVector::xVector(), -OxVector::yVector(), OxVector::zVector()};
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    OxVector const n = i % 5 == 0 ? axes[i % 3] : random.vector().unitVector();
    OxCoordinateSystemTransformation const T_1 = random.transformation();
    OxCoordinateSystemTransformation const T_2 = random.transformation();
    OxGeneralMotion const v_1 = i % 4 == 1 ? OxGeneralMotion() : random.motion();
    OxGeneralMotion const v_2 = i % 4 == 1 ? OxGeneralMotion() : random.motion();
    double const k = std::fabs(random.value(5000.0));
    double const c = std::fabs(random.value(10.0));

    OxVector const r_2 = random.vector(0.1);
    OxVector damper;
    processor.computeDamperForceResponse(n, v_1, v_2, T_1, T_2, r_2, c, damper);
    expectSameBits(damper, previousDamper(n, v_1, v_2, T_1, T_2, r_2, c));

    OxContactRegion const region_1 = random.region();
    OxContactRegion const region_2 = random.region();
    OxGeneralForce G_1, G_2, H_1, H_2;
    double w = -1.0, x = -2.0;
    processor.computeTorsionalForceResponse(n, region_1, region_2, k, c, v_1, v_2, T_1, T_2, G_1, G_2, w);
    previousTorsional(n, region_1, region_2, k, c, v_1, v_2, T_1, T_2, H_1, H_2, x);
    EXPECT_EQ(w, x);
    expectSameBits(G_1, H_1);
    expectSameBits(G_2, H_2);
    if (w > 0.0) {
      ++facing;
      bool const pointSampled = (region_1.momentX() == 0.0 && region_1.momentY() == 0.0) ||
                                (region_2.momentX() == 0.0 && region_2.momentY() == 0.0);
      if (pointSampled && G_1.linear().mag() > 0.0) ++pressedPoints;
    }
  }
  // Both branches of the patch response were met often, and point patches
  // pressed in.
  EXPECT_GT(facing, 100u);
  EXPECT_LT(facing, 300u);
  EXPECT_GT(pressedPoints, 20u);
}

TEST(OxContactLawPaths, PatchSamplesOnTheEdgeKeepTheirBits) {
  // Body 1's patch is the smaller and is sampled; its samples lie on the
  // other patch's plane (depth +0 or -0), on either side of a tilted one, or
  // meet a NaN velocity or plane, or an infinite patch.
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  OxOrientation const flipped(0.0, 1.0, 0.0, 0.0);
  OxOrientation const tilted = OxOrientation::yRotation(2.5);
  struct Case {
    OxVector n;
    OxOrientation facing;
    OxVector c_o;
    double x_1, y_1;
    OxGeneralMotion v_1;
  };
  Case const cases[] = {
      {OxVector(0.0, 0.0, 1.0), flipped, OxVector(), 0.01, 0.0025,
       OxGeneralMotion(OxVector(0.3, -0.2, 0.5), OxVector(0.1, 0.4, -0.3))},
      {OxVector(0.0, 0.0, -1.0), flipped, OxVector(), 0.01, 0.0025,
       OxGeneralMotion(OxVector(-0.3, 0.2, 0.5), OxVector(-0.1, 0.4, 0.3))},
      {OxVector(0.6, 0.0, 0.8), flipped, OxVector(), 0.01, 0.0025,
       OxGeneralMotion(OxVector(0.3, -0.2, 0.5), OxVector(0.1, 0.4, -0.3))},
      {OxVector(0.0, -0.6, 0.8), tilted, OxVector(0.0, 0.0, -0.001), 0.01, 0.0,
       OxGeneralMotion(OxVector(0.3, 0.0, 0.5), OxVector())},
      {OxVector(0.0, 0.0, 1.0), flipped, OxVector(0.0, 0.0, -0.01), 0.01, 0.0025,
       OxGeneralMotion(OxVector(0.3, -0.2, 0.5), OxVector(nan, 0.4, -0.3))},
      {OxVector(0.0, 0.0, 1.0), flipped, OxVector(0.0, 0.0, nan), 0.01, 0.0025,
       OxGeneralMotion(OxVector(0.3, -0.2, 0.5), OxVector(0.1, 0.4, -0.3))},
      {OxVector(0.0, 0.0, 1.0), flipped, OxVector(0.0, 0.0, -0.01), inf, 0.0025,
       OxGeneralMotion(OxVector(0.3, -0.2, 0.5), OxVector(0.1, 0.4, -0.3))},
  };
  Processor const processor;
  OxCoordinateSystemTransformation const T;
  OxGeneralMotion const v_2(OxVector(0.0, 0.1, -0.2), OxVector(0.2, 0.0, 0.1));
  for (Case const& one : cases) {
    SCOPED_TRACE(&one - cases);
    OxContactRegion region_1;
    region_1.setMomentX(one.x_1);
    region_1.setMomentY(one.y_1);
    OxContactRegion region_2;
    region_2.setContactFrame(OxCoordinateSystemTransformation(one.c_o, one.facing));
    region_2.setMomentX(inf);
    region_2.setMomentY(inf);
    OxGeneralForce G_1, G_2, H_1, H_2;
    double w = -1.0, x = -2.0;
    processor.computeTorsionalForceResponse(one.n, region_1, region_2, 5000.0, 10.0, one.v_1, v_2, T, T, G_1,
                                            G_2, w);
    previousTorsional(one.n, region_1, region_2, 5000.0, 10.0, one.v_1, v_2, T, T, H_1, H_2, x);
    expectSameBits(w, x);
    expectSameBits(G_1, H_1);
    expectSameBits(G_2, H_2);
  }
}

TEST(OxContactLawPaths, SamplesOfNanDepthPressNothing) {
  // The other patch's plane lies at a NaN height: no sample has a positive
  // depth, so neither body gets a force, where a NaN depth taken as pressed
  // gave NaN wrenches. Sampled patches of one point and of eight points.
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  Processor const processor;
  OxCoordinateSystemTransformation const T;
  OxGeneralMotion const v_1(OxVector(0.3, -0.2, 0.5), OxVector(0.1, 0.4, -0.3));
  OxGeneralMotion const v_2(OxVector(0.0, 0.1, -0.2), OxVector(0.2, 0.0, 0.1));
  for (double moment : {0.0, 0.01}) {
    SCOPED_TRACE(moment);
    OxContactRegion region_1;
    region_1.setMomentX(moment);
    region_1.setMomentY(moment / 4);
    OxContactRegion region_2;
    region_2.setContactFrame(
        OxCoordinateSystemTransformation(OxVector(0.0, 0.0, nan), OxOrientation(0.0, 1.0, 0.0, 0.0)));
    region_2.setMomentX(inf);
    region_2.setMomentY(inf);
    OxGeneralForce G_1, G_2;
    double w = -1.0;
    processor.computeTorsionalForceResponse(OxVector(0.0, 0.0, 1.0), region_1, region_2, 5000.0, 10.0, v_1,
                                            v_2, T, T, G_1, G_2, w);
    EXPECT_EQ(w, 1.0);
    for (OxGeneralForce const* G : {&G_1, &G_2}) {
      EXPECT_EQ(G->linear().mag(), 0.0);
      EXPECT_EQ(G->angular().mag(), 0.0);
    }
  }
}

// The repulsion as first written, after the material lookup and the patch
// estimate: the point force and the patch response blended through general
// force temporaries.
void previousRepulsion(Processor const& processor, BoxOnPlane& scene, OxContactRegion const& region_1,
                       OxContactRegion const& region_2, OxGeneralForce& P_1, OxGeneralForce& P_2) {
  OxCollisionDescriptor const& contact = scene.contact;
  OxManipulatorLink const& link_1 = *contact.link1Pointer();
  OxManipulatorLink const& link_2 = *contact.link2Pointer();
  OxManipulatorActiveState& A_1 = scene.active.manipulatorActiveStateVector()[0];
  OxManipulatorActiveState& A_2 = scene.active.manipulatorActiveStateVector()[1];
  OxDataMap const* map_1 = nullptr;
  OxDataMap const* map_2 = nullptr;
  processor.lookupSurfaceProperty(link_1, 0, 0, "steel", map_1);
  processor.lookupSurfaceProperty(link_2, 0, 0, "steel", map_2);
  double const k = processor.getSpringConstant(map_1, map_2);
  double const c = processor.getDamperConstant(map_1, map_2);
  double const e = processor.getSpringExponent(map_1, map_2);
  OxVector const& n = contact.collisionNormal();
  OxVector F_s;
  processor.computeSpringForceResponse(n, contact.separationDistance(), k, e, F_s);
  OxCoordinateSystemTransformation const T_1 = link_1.primaryFrameInSystem(A_1.activePositionState());
  OxCoordinateSystemTransformation const T_2 = link_2.primaryFrameInSystem(A_2.activePositionState());
  OxGeneralMotion const v_1 = link_1.primaryFrameVelocityInSystem(A_1);
  OxGeneralMotion const v_2 = link_2.primaryFrameVelocityInSystem(A_2);
  OxVector F = F_s - previousDamper(n, v_1, v_2, T_1, T_2, contact.contactPointRel2(), c);
  if (F.dot(n) > 0.0) F = OxVector();
  OxVector const F_1 = T_1.orientation().inverse() * F;
  OxVector const F_2 = T_2.orientation().inverse() * (-F);
  OxGeneralForce const point_1(F_1, contact.contactPointRel1().cross(F_1));
  OxGeneralForce const point_2(F_2, contact.contactPointRel2().cross(F_2));
  OxGeneralForce G_1, G_2;
  double w = 0.0;
  previousTorsional(n, region_1, region_2, k, c, v_1, v_2, T_1, T_2, G_1, G_2, w);
  double const blend = processor.torsionalRepulsionContributionFactor() * w;
  P_1 = point_1 * (1.0 - blend) + G_1 * blend;
  P_2 = point_2 * (1.0 - blend) + G_2 * blend;
}

OxPositionState placedAt(OxCoordinateSystemTransformation const& placement) {
  OxPositionState position;
  position.setCoordSysXForm(placement);
  return position;
}

TEST(OxContactLawPaths, RepulsionKeepsItsBits) {
  Random random;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    // Pressed in or apart, moving every way, with every share of the patch
    // response.
    BoxOnPlane scene(random.value(0.002), random.vector(0.5));
    ASSERT_TRUE(scene.recorded);
    // The contact points off the line of the normal, and the normal off the
    // vertical, so that every moment arm and every axis counts.
    scene.contact.setContactPointRel1(scene.contact.contactPointRel1() + random.vector(0.05));
    scene.contact.setContactPointRel2(scene.contact.contactPointRel2() + random.vector(0.05));
    scene.contact.setCollisionNormal((scene.contact.collisionNormal() + random.vector(0.2)).unitVector());
    // Both bodies placed, turned and moving every way, so that each body's
    // rotation and velocity counts where the damper and the patch response
    // share them.
    if (i % 2 == 0)
      scene.active.setNonredundantState(OxStatedScene::stateOf(
          {placedAt(random.transformation()), placedAt(random.transformation())},
          {OxStatedScene::velocityOf(random.vector(0.5), random.vector(), {}),
           OxStatedScene::velocityOf(random.vector(0.5), random.vector(), {})}));
    Processor processor;
    processor.setTorsionalRepulsionContributionFactor(std::fabs(random.value(0.5)));
    // Each body's patch tilted its own way, so that the patch response
    // differs from the point force.
    OxContactRegion region_1 = random.region();
    OxContactRegion region_2 = random.region();
    region_1.setContactFrameTranslation(OxVector(0, -0.1, 0) + random.vector(0.01));
    region_2.setContactFrameTranslation(OxVector(0, 0.1, 0) + random.vector(0.01));
    OxVector N;
    OxGeneralForce P_1, P_2, expected_1, expected_2;
    EXPECT_TRUE(processor.computeRepulsionForce(scene.contact, scene.key1, scene.key2, region_1, region_2,
                                                scene.active, N, P_1, P_2));
    if (scene.contact.separationDistance() < 0.0)
      previousRepulsion(processor, scene, region_1, region_2, expected_1, expected_2);
    expectSameBits(P_1, expected_1);
    expectSameBits(P_2, expected_2);
  }
}

/// The bodies' primary frames placed in their DH frames by `frames`, and
/// their boxes made of `materials`.
void withPrimaryFrames(BoxOnPlane& scene, OxCoordinateSystemTransformation const (&frames)[2],
                       char const* const (&materials)[2]) {
  OxManipulatorSystem::ManipulatorVector manipulators = scene.system.manipulators();
  for (unsigned int i = 0; i < 2; ++i) {
    // A base link places its primary frame through its link kinematics.
    manipulators[i].setLinkKinematics(OxDenavitHartenberg());
    manipulators[i].setPrimaryFrame(frames[i]);
    OxBox box(static_cast<OxBox const&>(*manipulators[i].shapeContainer().topElement()));
    box.setSurfaceProperty(materials[i]);
    OxShapeContainer shapes;
    shapes.setTopElement(box);
    manipulators[i].setShapeContainer(shapes);
  }
  scene.system.setManipulators(manipulators);
  scene.contact.setLink1Pointer(&scene.system.manipulators()[0]);
  scene.contact.setLink2Pointer(&scene.system.manipulators()[1]);
}

TEST(OxContactLawPaths, ProcessedWrenchesKeepTheirBits) {
  // What process adds to each link's external force and records in its
  // event, against the repulsion and friction of a twin scene re-expressed
  // in the DH frames through general force temporaries, as first written.
  // Every friction law on, and contacts that stick, slide or start a stick,
  // so that the friction process() hands the frames it derived to is felt.
  Random random;
  Processor processor = Processor::testObject();
  processor.setUseFriction(true);
  OxDissipativeForceProcessor friction = OxDissipativeForceProcessor::testObject();
  friction.setUseViscousFriction(true);
  friction.setUseKineticFriction(true);
  friction.setUseStaticFriction(true);
  processor.setDissipativeForceProcessor(friction);
  unsigned int stuck = 0;
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    double const depth = random.value(0.002);
    OxVector const velocity = random.vector(0.5);
    OxCoordinateSystemTransformation const frames[2] = {random.transformation(), random.transformation()};
    // Materials the friction table holds for some pairs and orders only.
    char const* const kinds[] = {"steel", "wood", "ice"};
    char const* const materials[2] = {kinds[random.engine() % 3], kinds[random.engine() % 3]};
    BoxOnPlane scene(depth, velocity);
    BoxOnPlane twin(depth, velocity);
    withPrimaryFrames(scene, frames, materials);
    withPrimaryFrames(twin, frames, materials);
    ASSERT_TRUE(scene.recorded && twin.recorded);
    // Both bodies turn as well, so that the relative velocity differs from
    // point to point. The record's velocities are the bodies', and its
    // contact points name one point in both primary frames, as the contact
    // check leaves them: the friction may then read the repulsion's motion,
    // and a stick started now holds, so that the static friction is felt.
    OxManipulatorSystemState const moving =
        OxStatedScene::stateOf({OxStatedScene::positionAt(OxVector(0, 0.2 - depth, 0), {}),
                                OxStatedScene::positionAt(OxVector(), {})},
                               {OxStatedScene::velocityOf(velocity, random.vector(), {}),
                                OxStatedScene::velocityOf(random.vector(0.1), random.vector(), {})});
    for (BoxOnPlane* s : {&scene, &twin}) {
      s->active.setNonredundantState(moving);
      auto& states = s->active.manipulatorActiveStateVector();
      s->data().setVelocityPrimaryObject1(s->link(0).primaryFrameVelocityInSystem(states[0]));
      s->data().setVelocityPrimaryObject2(s->link(1).primaryFrameVelocityInSystem(states[1]));
      OxCoordinateSystemTransformation const& P_1 =
          s->link(0).primaryFrameInSystem(states[0].activePositionState());
      OxCoordinateSystemTransformation const& P_2 =
          s->link(1).primaryFrameInSystem(states[1].activePositionState());
      OxVector const m = P_2 * s->contact.contactPointRel2();
      s->data().setCollisionPointPrimaryObject1(P_1.inverse() * m);
      s->data().setCollisionPointPrimaryObject2(P_2.inverse() * m);
      s->data().setFrictionMode(i % 3);
      // Now and then a record without penetration points after records with
      // them: its bodies get the default patches, not the last contact's.
      if (i % 4 == 3) s->data().resetPenetrationPointBuffers();
    }
    EXPECT_TRUE(processor.process(scene.contact, scene.active, scene.forces, 0.0));
    if (scene.contact.separationDistance() < 0.0 && scene.data().frictionMode() == 0) ++stuck;

    OxCoordinateSystemTransformation const T_1 =
        twin.link(0).primaryFrameInSystem(twin.active.manipulatorActiveStateVector()[0].activePositionState());
    OxCoordinateSystemTransformation const T_2 =
        twin.link(1).primaryFrameInSystem(twin.active.manipulatorActiveStateVector()[1].activePositionState());
    OxContactRegion region_1, region_2;
    processor.estimateContactSurface(twin.contact.collisionNormal(), T_1, T_2, twin.data(), region_1, region_2);
    OxVector N;
    OxGeneralForce P[2], Q[2];
    processor.computeRepulsionForce(twin.contact, twin.key1, twin.key2, region_1, region_2, twin.active, N, P[0],
                                    P[1]);
    processor.computeFrictionForce(twin.contact, twin.key1, twin.key2, 0.0, N, twin.active, twin.data(), Q[0],
                                   Q[1]);
    for (unsigned int b = 0; b < 2; ++b) {
      OxGeneralForce const expected = twin.link(b).primaryFrame() * (P[b] + Q[b]);
      expectSameBits(scene.forces[b][OxStatedScene::kBaseLink], expected);
      ASSERT_EQ(scene.events(b).size(), 1u);
      expectSameBits(scene.events(b).front().linkCollisionForce(), expected);
    }
  }
  EXPECT_GT(stuck, 20u);
}

/// Its repulsion is the base's for the contact of another scene, whatever
/// contact it is asked for: what process() looked up for its own contact
/// must not stand in for that one's.
struct RepulsionOfAnotherScene : Processor {
  BoxOnPlane* other = nullptr;
  OxContactRegion const* regions = nullptr;
  OxGeneralForce* P = nullptr;
  bool computeRepulsionForce(OxCollisionDescriptor const&, OxShapeStateCacheKey const&,
                             OxShapeStateCacheKey const&, OxContactRegion const&, OxContactRegion const&,
                             OxSystemActiveState&, OxVector& N, OxGeneralForce&,
                             OxGeneralForce&) const override {
    return Processor::computeRepulsionForce(other->contact, other->key1, other->key2, regions[0], regions[1],
                                            other->active, N, P[0], P[1]);
  }
};

TEST(OxContactLawPaths, ARepulsionOfAnotherContactReadsItsOwnBodies) {
  // The other scene's bodies placed, made and moving otherwise than the
  // processed one's, its keys and contact its own objects.
  Random random;
  unsigned int pushed = 0;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    OxCoordinateSystemTransformation const frames[2] = {random.transformation(), random.transformation()};
    OxCoordinateSystemTransformation const otherFrames[2] = {random.transformation(),
                                                             random.transformation()};
    char const* const steel[2] = {"steel", "steel"};
    char const* const mixed[2] = {"wood", "ice"};
    BoxOnPlane scene(random.value(0.002), random.vector(0.5));
    BoxOnPlane other(std::fabs(random.value(0.002)) + 1e-4, random.vector(0.5));
    withPrimaryFrames(scene, frames, steel);
    withPrimaryFrames(other, otherFrames, mixed);
    ASSERT_TRUE(scene.recorded && other.recorded);
    other.active.setNonredundantState(
        OxStatedScene::stateOf({placedAt(random.transformation()), placedAt(random.transformation())},
                               {OxStatedScene::velocityOf(random.vector(0.5), random.vector(), {}),
                                OxStatedScene::velocityOf(random.vector(0.5), random.vector(), {})}));
    OxContactRegion const regions[2] = {random.region(), random.region()};
    OxGeneralForce P[2], expected[2];
    RepulsionOfAnotherScene processor;
    processor.other = &other;
    processor.regions = regions;
    processor.P = P;
    EXPECT_TRUE(processor.process(scene.contact, scene.active, scene.forces, 0.0));
    OxVector N;
    Processor().computeRepulsionForce(other.contact, other.key1, other.key2, regions[0], regions[1],
                                      other.active, N, expected[0], expected[1]);
    expectSameBits(P[0], expected[0]);
    expectSameBits(P[1], expected[1]);
    if (P[0].linear() != OxVector()) ++pushed;
  }
  EXPECT_GT(pushed, 20u);
}

/// Its own repulsion for every other contact: a fixed normal force and no
/// wrench, so that the friction of those contacts finds nothing the base's
/// repulsion left.
struct RepulsionEveryOtherContact : Processor {
  mutable unsigned int contacts = 0;
  bool computeRepulsionForce(OxCollisionDescriptor const& contact, OxShapeStateCacheKey const& key_1,
                             OxShapeStateCacheKey const& key_2, OxContactRegion const& region_1,
                             OxContactRegion const& region_2, OxSystemActiveState& state, OxVector& N,
                             OxGeneralForce& P_1, OxGeneralForce& P_2) const override {
    if (contacts++ % 2 == 0)
      return Processor::computeRepulsionForce(contact, key_1, key_2, region_1, region_2, state, N, P_1, P_2);
    N = OxVector(0.0, 50.0, 0.0);
    return true;
  }
};

TEST(OxContactLawPaths, AFrictionReadsNothingTheLastContactsRepulsionLeft) {
  // One processor for contacts of other materials, frames and motions in
  // turn; every other contact's friction, without the base's repulsion,
  // against that of a fresh processor, which has no last contact.
  Random random;
  OxDissipativeForceProcessor law = OxDissipativeForceProcessor::testObject();
  law.setUseViscousFriction(true);
  law.setUseKineticFriction(true);
  law.setUseStaticFriction(true);
  RepulsionEveryOtherContact processor;
  processor.setUseFriction(true);
  processor.setDissipativeForceProcessor(law);
  char const* const kinds[] = {"steel", "wood", "ice"};
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    double const depth = std::fabs(random.value(0.002)) + 1e-4;
    OxVector const velocity = random.vector(0.5);
    OxCoordinateSystemTransformation const frames[2] = {random.transformation(), random.transformation()};
    char const* const materials[2] = {"steel", kinds[i % 3]};
    BoxOnPlane scene(depth, velocity);
    BoxOnPlane twin(depth, velocity);
    for (BoxOnPlane* s : {&scene, &twin}) {
      withPrimaryFrames(*s, frames, materials);
      s->data().setFrictionMode(i % 3);
    }
    ASSERT_TRUE(scene.recorded && twin.recorded);
    bool const own = processor.contacts % 2 == 1;
    EXPECT_TRUE(processor.process(scene.contact, scene.active, scene.forces, 0.0));
    if (!own) continue;
    RepulsionEveryOtherContact fresh;
    fresh.contacts = 1;
    fresh.setUseFriction(true);
    fresh.setDissipativeForceProcessor(law);
    EXPECT_TRUE(fresh.process(twin.contact, twin.active, twin.forces, 0.0));
    for (unsigned int b = 0; b < 2; ++b)
      expectSameBits(scene.forces[b][OxStatedScene::kBaseLink], twin.forces[b][OxStatedScene::kBaseLink]);
  }
}

// The contact store's placements as first written, with transformation
// temporaries, on a twin record.
void previousStore(OxManipulatorLink const& link, OxManipulatorLink const& other, OxShapeProximityData& data,
                   OxManipulatorActiveState& state1, OxManipulatorActiveState& state2) {
  OxCoordinateSystemTransformation const X_S1 = link.primaryFrameInSystem(state1.activePositionState());
  OxCoordinateSystemTransformation const X_S2 = other.primaryFrameInSystem(state2.activePositionState());
  OxVector const p1 = X_S1 * *data.getPenetrationPointShape1Primary(0);
  OxVector const p2 = X_S2 * *data.getPenetrationPointShape2Primary(0);
  OxVector const midpoint = (p1 + p2) * 0.5;
  data.setLineOfAction((p1 - p2).unitVector());
  OxCoordinateSystemTransformation const X_1S = X_S1.inverse();
  OxCoordinateSystemTransformation const X_2S = X_S2.inverse();
  data.setCollisionPointPrimaryObject1(X_1S * midpoint);
  data.setCollisionPointPrimaryObject2(X_2S * midpoint);
  data.setRelXformObject1((X_2S * X_S1).inverse());
}

TEST(OxContactLawPaths, TheContactStoreKeepsItsPlacementsBits) {
  // The bodies' primary frames of every mode, placed every way, the record
  // read in either sense: the points, the normal and the relative placement
  // (values and mode) the store leaves on the record, against the first
  // formulation on a twin.
  Random random;
  char const* const steel[2] = {"steel", "steel"};
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    double const depth = random.value(0.002);
    OxVector const velocity = random.vector(0.5);
    OxCoordinateSystemTransformation const frames[2] = {random.transformation(), random.transformation()};
    OxManipulatorSystemState const placed =
        OxStatedScene::stateOf({placedAt(random.transformation()), placedAt(random.transformation())});
    BoxOnPlane scene(depth, velocity);
    BoxOnPlane twin(depth, velocity);
    for (BoxOnPlane* s : {&scene, &twin}) {
      withPrimaryFrames(*s, frames, steel);
      if (i % 3 != 0) s->active.setNonredundantState(placed);
    }
    ASSERT_TRUE(scene.recorded && twin.recorded);
    unsigned int const a = i % 2;
    unsigned int const b = 1 - a;
    OxShapeStateCacheKey const& key_a = a == 0 ? scene.key1 : scene.key2;
    OxShapeStateCacheKey const& key_b = a == 0 ? scene.key2 : scene.key1;
    auto& states = scene.active.manipulatorActiveStateVector();
    scene.link(a).computeAndStoreCollisionInformation(&scene.link(b), key_a, key_b, states[a], states[b],
                                                      scene.active.shapeProximityState());
    auto& twinStates = twin.active.manipulatorActiveStateVector();
    OxShapeProximityData& expected = *twin.active.shapeProximityState().getProximityData(key_a, key_b);
    previousStore(twin.link(a), twin.link(b), expected, twinStates[a], twinStates[b]);

    OxShapeProximityData const& stored = *scene.active.shapeProximityState().getProximityData(key_a, key_b);
    expectSameBits(stored.lineOfAction(), expected.lineOfAction());
    expectSameBits(stored.collisionPointPrimaryObject1(), expected.collisionPointPrimaryObject1());
    expectSameBits(stored.collisionPointPrimaryObject2(), expected.collisionPointPrimaryObject2());
    OxCoordinateSystemTransformation const& relative = stored.relXformObject1();
    OxCoordinateSystemTransformation const& previous = expected.relXformObject1();
    expectSameBits(relative.translation(), previous.translation());
    for (unsigned int q = 0; q < 4; ++q) expectSameBits(relative.orientation()[q], previous.orientation()[q]);
    EXPECT_EQ(relative.mode(), previous.mode());
  }
}

}  // namespace
