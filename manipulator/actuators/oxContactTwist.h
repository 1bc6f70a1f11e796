#ifndef OX_MANIPULATOR_ACTUATORS_OXCONTACTTWIST_H
#define OX_MANIPULATOR_ACTUATORS_OXCONTACTTWIST_H

#include <cstdint>
#include <cstring>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

/// Motions, wrenches and placements as plain values, for the contact laws.
/// They carry velocities and forces through several frames per contact, and
/// a general motion, general force or transformation temporary would build
/// and tear down its XML scaffolding at each step. The operations are those
/// of the general motion, force and transformation, term for term and mode
/// for mode, so that results keep their bits.
namespace OxContactTwist {

/// A coordinate system transformation: translation, orientation and the
/// mode that tells which part is trivial.
struct Pose {
  OxVector t;
  OxOrientation r;
  std::uint32_t m = OxCoordinateSystemTransformation::Identity;

  Pose() = default;
  Pose(OxVector const& translation, OxOrientation const& orientation, std::uint32_t mode)
      : t(translation), r(orientation), m(mode) {}
  explicit Pose(OxCoordinateSystemTransformation const& x)
      : t(x.translation()), r(x.orientation()), m(x.mode()) {}

  std::uint32_t mode() const { return m; }
  OxVector const& translation() const { return t; }
  OxOrientation const& orientation() const { return r; }

  /// The point v placed.
  OxVector operator*(OxVector const& v) const {
    switch (m) {
      case OxCoordinateSystemTransformation::General:
        return r * v + t;
      case OxCoordinateSystemTransformation::RotationOnly:
        return r * v;
      case OxCoordinateSystemTransformation::TranslationOnly:
        return v + t;
      default:
        return v;
    }
  }

  Pose inverse() const;

  /// this = this * b; b is a Pose or an OxCoordinateSystemTransformation.
  template <class Placement>
  Pose& operator*=(Placement const& b) {
    std::uint32_t const modeB = b.mode();
    if (modeB >= OxCoordinateSystemTransformation::Identity || m > OxCoordinateSystemTransformation::Identity)
      return *this;
    if (m == OxCoordinateSystemTransformation::Identity)
      return *this = Pose(b.translation(), b.orientation(), modeB);
    OxCoordinateSystemTransformation::composeNonTrivial(t, r, m, b.translation(), b.orientation(), modeB);
    return *this;
  }
};

/// The inverse of x, a Pose or an OxCoordinateSystemTransformation.
template <class Placement>
inline Pose inverseOf(Placement const& x) {
  switch (x.mode()) {
    case OxCoordinateSystemTransformation::General: {
      OxOrientation const rInverse = x.orientation().inverse();
      return Pose(rInverse * -x.translation(), rInverse, OxCoordinateSystemTransformation::General);
    }
    case OxCoordinateSystemTransformation::RotationOnly:
      return Pose(OxVector(), x.orientation().inverse(), OxCoordinateSystemTransformation::RotationOnly);
    case OxCoordinateSystemTransformation::TranslationOnly:
      return Pose(-x.translation(), OxOrientation(), OxCoordinateSystemTransformation::TranslationOnly);
    default:
      return Pose();
  }
}

inline Pose Pose::inverse() const { return inverseOf(*this); }

inline Pose operator*(Pose a, Pose const& b) { return a *= b; }

/// The third column of q's rotation matrix, as OxOrientation::zAxis gives
/// it, without the other six entries.
inline OxVector zAxisOf(OxOrientation const& q) {
  return OxVector(2.0 * (q.q1() * q.q3() + q.q0() * q.q2()), 2.0 * (q.q2() * q.q3() - q.q0() * q.q1()),
                  1.0 - 2.0 * (q.q1() * q.q1() + q.q2() * q.q2()));
}

/// What the contact laws derive from the two bodies' primary frames T_1 and
/// T_2 (placements in system): the inverses of their orientations and
/// T_2^-1 T_1, which maps primary frame 1 coordinates into frame 2's. The
/// repulsion and the friction of one contact share them.
struct FramePair {
  OxOrientation R1_inv;
  OxOrientation R2_inv;
  Pose X_21;

  FramePair(OxCoordinateSystemTransformation const& T_1, OxCoordinateSystemTransformation const& T_2)
      : R1_inv(T_1.orientation().inverse()), R2_inv(T_2.orientation().inverse()), X_21(inverseOf(T_2)) {
    // Composed in place: a product built aside and copied in was read back
    // in wide loads before its narrow stores had landed, a stall a contact.
    X_21 *= T_1;
  }
};

/// A general motion: linear and angular velocity.
struct Twist {
  OxVector linear;
  OxVector angular;
};

inline Twist twistOf(OxGeneralMotion const& m) { return {m.linear(), m.angular()}; }

inline Twist operator-(Twist const& a, Twist const& b) {
  return {a.linear - b.linear, a.angular - b.angular};
}

inline Twist rotated(OxOrientation const& q, Twist const& m) { return {q * m.linear, q * m.angular}; }

/// The same motion observed from the point r.
inline Twist shifted(Twist m, OxVector const& r) {
  OxVector& v = m.linear;
  OxVector const& w = m.angular;
  v.x -= w.y * r.z - w.z * r.y;
  v.y -= w.z * r.x - w.x * r.z;
  v.z -= w.x * r.y - w.y * r.x;
  return m;
}

/// t is an OxCoordinateSystemTransformation or a Pose.
template <class Placement>
inline Twist transformed(Placement const& t, Twist const& m) {
  switch (t.mode()) {
    case OxCoordinateSystemTransformation::General:
      return shifted(rotated(t.orientation(), m), t.translation());
    case OxCoordinateSystemTransformation::RotationOnly:
      return rotated(t.orientation(), m);
    case OxCoordinateSystemTransformation::TranslationOnly:
      return shifted(m, t.translation());
    default:
      return m;
  }
}

/// The velocity of body 1's material point at p_2 relative to body 2, in
/// primary frame 2 axes. v_1 and v_2 are the primary frames' velocities in
/// system axes, R1_inv and R2_inv the inverses of their orientations, X_21
/// maps primary frame 1 coordinates into primary frame 2 coordinates, and
/// p_2 is in primary frame 2.
template <class Placement>
inline Twist relativeAtContact(Placement const& X_21, OxOrientation const& R1_inv,
                               OxOrientation const& R2_inv, OxGeneralMotion const& v_1,
                               OxGeneralMotion const& v_2, OxVector const& p_2) {
  return shifted(transformed(X_21, rotated(R1_inv, twistOf(v_1))) - rotated(R2_inv, twistOf(v_2)), -p_2);
}

/// What the repulsion of a contact derives for its friction: the velocity of
/// body 1's material point at the contact relative to body 2 and the normal,
/// both in primary frame 2 axes, with what it derived them from (the frame
/// pair, the bodies' velocities, the contact point in primary frame 2 and
/// the normal in system axes). The friction reads them when its own inputs
/// are these, bit for bit.
struct ContactMotion {
  ContactMotion() = default;
  /// Every member given: built in place, with nothing cleared first.
  ContactMotion(FramePair const* frames_, Twist const& v_1_, Twist const& v_2_, OxVector const& p_2_,
                OxVector const& n_, Twist const& atContact_, OxVector const& n_2_)
      : frames(frames_), v_1(v_1_), v_2(v_2_), p_2(p_2_), n(n_), atContact(atContact_), n_2(n_2_) {}

  FramePair const* frames = nullptr;
  Twist v_1;
  Twist v_2;
  OxVector p_2;
  OxVector n;
  Twist atContact;
  OxVector n_2;

  bool derivedFrom(FramePair const* frames_, OxGeneralMotion const& v_1_, OxGeneralMotion const& v_2_,
                   OxVector const& p_2_, OxVector const& n_) const {
    return frames == frames_ && sameBits(v_1.linear, v_1_.linear()) &&
           sameBits(v_1.angular, v_1_.angular()) && sameBits(v_2.linear, v_2_.linear()) &&
           sameBits(v_2.angular, v_2_.angular()) && sameBits(p_2, p_2_) && sameBits(n, n_);
  }

private:
  static bool sameBits(OxVector const& a, OxVector const& b) {
    return std::memcmp(&a, &b, sizeof(OxVector)) == 0;
  }
};

/// A general force: force and moment.
struct Wrench {
  OxVector force;
  OxVector moment;
};

inline Wrench operator-(Wrench const& w) { return {-w.force, -w.moment}; }

inline Wrench& operator+=(Wrench& a, Wrench const& b) {
  a.force += b.force;
  a.moment += b.moment;
  return a;
}

/// The force f applied at the point r and the moment g, about the origin.
inline Wrench appliedAt(OxVector const& r, OxVector const& f, OxVector const& g) {
  return {f, OxVector(g.x + (r.y * f.z - r.z * f.y), g.y + (r.z * f.x - r.x * f.z),
                      g.z + (r.x * f.y - r.y * f.x))};
}

/// The wrench w carried through t (an OxCoordinateSystemTransformation or a
/// Pose), written into force and moment.
template <class Placement>
inline void transformInto(Placement const& t, Wrench const& w, OxVector& force, OxVector& moment) {
  auto const put = [&](Wrench const& placed) {
    force = placed.force;
    moment = placed.moment;
  };
  switch (t.mode()) {
    case OxCoordinateSystemTransformation::General:
      put(appliedAt(t.translation(), t.orientation() * w.force, t.orientation() * w.moment));
      return;
    case OxCoordinateSystemTransformation::RotationOnly:
      force = t.orientation() * w.force;
      moment = t.orientation() * w.moment;
      return;
    case OxCoordinateSystemTransformation::TranslationOnly:
      put(appliedAt(t.translation(), w.force, w.moment));
      return;
    default:
      put(w);
  }
}

/// transformInto as a value.
template <class Placement>
inline Wrench transformed(Placement const& t, Wrench const& w) {
  Wrench placed;
  transformInto(t, w, placed.force, placed.moment);
  return placed;
}

inline OxGeneralForce generalForceOf(Wrench const& w) { return OxGeneralForce(w.force, w.moment); }

}  // namespace OxContactTwist

#endif
