#include "manipulator/actuators/oxDissipativeForceProcessor.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxVectorLength.h"
#include "manipulator/actuators/oxContactMaterials.h"
#include "manipulator/actuators/oxContactTwist.h"
#include "manipulator/actuators/oxDissipativeForceInput.h"
#include "manipulator/actuators/oxDissipativeForceOutput.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxDissipativeForceProcessor::OxDissipativeForceProcessor(OxDissipativeForceProcessor const& other)
    : OxBaseDissipativeForceProcessor(other),
      m_static(other.m_static),
      m_kinetic(other.m_kinetic),
      m_viscous(other.m_viscous),
      m_maxDistanceError(other.m_maxDistanceError),
      m_springRatio(other.m_springRatio),
      m_maxAngularError(other.m_maxAngularError) {}

OxDissipativeForceProcessor& OxDissipativeForceProcessor::operator=(
    OxDissipativeForceProcessor const& other) {
  if (this != &other) {
    OxBaseDissipativeForceProcessor::operator=(other);
    m_static.value() = other.m_static.value();
    m_kinetic.value() = other.m_kinetic.value();
    m_viscous.value() = other.m_viscous.value();
    m_maxDistanceError.value() = other.m_maxDistanceError.value();
    m_springRatio.value() = other.m_springRatio.value();
    m_maxAngularError.value() = other.m_maxAngularError.value();
  }
  return *this;
}

OxDissipativeForceProcessor::~OxDissipativeForceProcessor() = default;

bool OxDissipativeForceProcessor::operator==(OxDissipativeForceProcessor const& other) const {
  return OxBaseDissipativeForceProcessor::operator==(other) && m_static.value() == other.m_static.value() &&
         m_kinetic.value() == other.m_kinetic.value() && m_viscous.value() == other.m_viscous.value() &&
         m_maxDistanceError.value() == other.m_maxDistanceError.value() &&
         m_springRatio.value() == other.m_springRatio.value() &&
         m_maxAngularError.value() == other.m_maxAngularError.value();
}

OxXmlObject* OxDissipativeForceProcessor::clone() const { return new OxDissipativeForceProcessor(*this); }

OxXmlObject* OxDissipativeForceProcessor::newObject() const { return new OxDissipativeForceProcessor(); }

bool OxDissipativeForceProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDissipativeForceProcessor const*>(other);
}

OxToken const& OxDissipativeForceProcessor::classToken() { return OxManip::OxDissipativeForceProcessorToken; }

bool OxDissipativeForceProcessor::selfTest() const {
  return OxXml::roundTripSelfTest(OxDissipativeForceProcessor(), "OxDissipativeForceProcessor.xml",
                                  classToken());
}

bool OxDissipativeForceProcessor::xmlInit() { return OxBaseDissipativeForceProcessor::xmlInit(); }

bool OxDissipativeForceProcessor::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxDissipativeForceProcessor::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxDissipativeForceProcessor::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxDissipativeForceProcessor));
  OxBaseDissipativeForceProcessor::registerComponents();
  registerComponent(OxManip::OxComputeStaticFrictionFlagToken, &m_static);
  registerComponent(OxManip::OxComputeKineticFrictionFlagToken, &m_kinetic);
  registerComponent(OxManip::OxComputeViscousFrictionFlagToken, &m_viscous);
  registerComponent(OxManip::OxLinearStaticFrictionModelMaxDistanceErrorToken, &m_maxDistanceError);
  registerComponent(OxManip::OxLinearStaticFrictionModelNormalToTangentialSpringRatioToken, &m_springRatio);
  registerComponent(OxManip::OxAngularStaticFrictionModelMaxAngularErrorToken, &m_maxAngularError);
}

OxDissipativeForceProcessor OxDissipativeForceProcessor::testObject() {
  OxDissipativeForceProcessor processor;
  processor.setFrictionCoefficientLUT(OxFrictionCoefficientLookupTool::testObject());
  return processor;
}

namespace {

/// f scaled down to length `limit` when it is longer.
OxVector limited(OxVector const& f, double limit) {
  double const length = OxVectorLength::of(f);
  if (length == 0.0) return f;
  return f * std::min(limit / length, 1.0);
}

/// The coefficients of materials a and b: from the pair's record when it
/// holds them, else from the table (and kept in the record).
OxContactMaterials::Friction coefficientsOf(OxFrictionCoefficientLookupTool const& table,
                                            std::string const& a, std::string const& b,
                                            OxContactMaterials* materials) {
  if (materials)
    if (OxContactMaterials::Friction const* kept = materials->friction()) return *kept;
  OxContactMaterials::Friction mu;
  mu.viscous = table.coefficientOfViscousFriction(a, b);
  mu.tangentialStatic = table.tangentialCoefficientOfStaticFriction(a, b);
  mu.rotationalScale = table.rotationalFrictionScaleFactor(a, b);
  mu.kinetic = table.coefficientOfKineticFriction(a, b);
  if (materials) materials->setFriction(mu);
  return mu;
}

}  // namespace

bool OxDissipativeForceProcessor::process(OxDissipativeForceInput const& in,
                                          OxDissipativeForceOutput& out) const {
  // The caller's placements of the frames when it has them, else our own;
  // no empty slot for our own that every call would have to clear.
  if (OxContactTwist::FramePair const* given = in.framePair()) return processWith(in, *given, out);
  return processWith(in, OxContactTwist::FramePair(in.primaryFrame1InSystem(), in.primaryFrame2InSystem()),
                     out);
}

bool OxDissipativeForceProcessor::processWith(OxDissipativeForceInput const& in,
                                              OxContactTwist::FramePair const& frames,
                                              OxDissipativeForceOutput& out) const {
  OxContactMaterials::Friction const mu = coefficientsOf(frictionCoefficientLUT(), in.body1MaterialType(),
                                                         in.body2MaterialType(), in.contactMaterials());
  OxOrientation const& R1_inv = frames.R1_inv;
  OxOrientation const& R2_inv = frames.R2_inv;
  // X_21 maps primary frame 1 coordinates into primary frame 2 coordinates.
  OxContactTwist::Pose const& X_21 = frames.X_21;
  OxVector const& p_2 = in.currentCollisionPointInPrimary2();
  double const N = OxVectorLength::of(in.normalForceInSystem());
  double const r = in.actionRadius();

  // Velocity of body 1's material point at the contact relative to body 2,
  // and the normal, in primary frame 2 axes: the caller's when it derived
  // them from these inputs.
  OxContactTwist::ContactMotion const* const given = in.contactMotion();
  bool const derived = given && given->derivedFrom(&frames, in.body1Velocity(), in.body2Velocity(), p_2,
                                                   in.collisionNormalInSystem());
  OxContactTwist::Twist const now =
      derived ? given->atContact
              : OxContactTwist::relativeAtContact(X_21, R1_inv, R2_inv, in.body1Velocity(),
                                                  in.body2Velocity(), p_2);
  OxVector const& v = now.linear;
  OxVector const& omega = now.angular;
  OxVector const n = derived ? given->n_2 : R2_inv * in.collisionNormalInSystem();

  OxContactTwist::Wrench W1;
  OxContactTwist::Wrench W2;
  // A force f and moment g acting on body 2 at the contact (primary 2 axes):
  // about primary origin 2 on body 2, the reaction about primary origin 1 on
  // body 1. Inline at each use: as a call it spilled and reloaded the sums,
  // some 7% of the friction.
  OxContactTwist::Pose const X_12 = X_21.inverse();
  auto apply = [&](OxVector const& f, OxVector const& g) __attribute__((always_inline)) {
    using namespace OxContactTwist;
    Wrench const W = appliedAt(p_2, f, g);
    W2 += W;
    W1 += transformed(X_12, -W);
  };

  if (m_viscous.value()) {
    double const c_v = mu.viscous;
    apply(c_v * v, (c_v * r) * omega);
  }

  double const mu_s = mu.tangentialStatic;
  double const s = mu.rotationalScale;
  double const F_max = N * mu_s;
  double const M_max = r * r * mu_s * s * N;
  double const e_d = m_maxDistanceError.value();
  double const e_a = m_maxAngularError.value();
  double const k_t = F_max / e_d;
  double const k_n = k_t * m_springRatio.value();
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
  // The turn of body 1 relative to body 2 since the stick began.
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
    if (OxVectorLength::of(d_t) > e_d) sticks = false;
    if (std::fabs(theta) > e_a) sticks = false;
  } else {
    // The last step's motion matters only to a sliding contact.
    OxContactTwist::Twist const last = OxContactTwist::relativeAtContact(
        X_21, R1_inv, R2_inv, in.lastBody1Velocity(), in.lastBody2Velocity(), p_2);
    if (last.linear.dot(v) < 0.0 && last.angular.dot(n) * omega_n < 0.0) {
      sticks = true;
      entering = true;
    }
  }
  out.setInStaticFrictionMode(sticks);

  if (m_kinetic.value() && !sticks) {
    double const mu_k = mu.kinetic;
    apply((N * mu_k) * OxVectorLength::unitVector(v), (N * r * r * mu_k) * OxVectorLength::unitVector(omega));
  }

  if (m_static.value() && sticks) {
    OxVector f;
    OxVector g;
    if (entering) {
      // Damping only: the drift counts from the start recorded after this step.
      f = c_t * v_t + c_n * v_n;
      g = (c_a * omega_n) * n;
    } else {
      f = k_t * d_t + c_t * v_t + k_n * d_n + c_n * v_n;
      g = (k_a * theta + c_a * omega_n) * n;
    }
    apply(limited(f, F_max), limited(g, M_max));
  }

  // A record of this very class takes the forces in place: two general force
  // temporaries, built, assigned and torn down, cost more than the values.
  if (typeid(out) == typeid(OxDissipativeForceOutput)) {
    out.storeBodyForces(W1.force, W1.moment, W2.force, W2.moment);
  } else {
    out.setBody1ForcePrimary(OxContactTwist::generalForceOf(W1));
    out.setBody2ForcePrimary(OxContactTwist::generalForceOf(W2));
  }
  return true;
}
