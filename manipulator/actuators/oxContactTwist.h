#ifndef OX_MANIPULATOR_ACTUATORS_OXCONTACTTWIST_H
#define OX_MANIPULATOR_ACTUATORS_OXCONTACTTWIST_H

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

/// Motions and wrenches as plain vector pairs, for the contact laws. They
/// carry velocities and forces through several frames per contact, and a
/// general motion or general force temporary would build and tear down its
/// XML scaffolding at each step. The operations are those of the general
/// motion and force, term for term, so that results keep their bits.
namespace OxContactTwist {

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

inline Twist transformed(OxCoordinateSystemTransformation const& t, Twist const& m) {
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
inline Twist relativeAtContact(OxCoordinateSystemTransformation const& X_21, OxOrientation const& R1_inv,
                               OxOrientation const& R2_inv, OxGeneralMotion const& v_1,
                               OxGeneralMotion const& v_2, OxVector const& p_2) {
  return shifted(transformed(X_21, rotated(R1_inv, twistOf(v_1))) - rotated(R2_inv, twistOf(v_2)), -p_2);
}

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

inline Wrench transformed(OxCoordinateSystemTransformation const& t, Wrench const& w) {
  switch (t.mode()) {
    case OxCoordinateSystemTransformation::General:
      return appliedAt(t.translation(), t.orientation() * w.force, t.orientation() * w.moment);
    case OxCoordinateSystemTransformation::RotationOnly:
      return {t.orientation() * w.force, t.orientation() * w.moment};
    case OxCoordinateSystemTransformation::TranslationOnly:
      return appliedAt(t.translation(), w.force, w.moment);
    default:
      return w;
  }
}

inline OxGeneralForce generalForceOf(Wrench const& w) { return OxGeneralForce(w.force, w.moment); }

}  // namespace OxContactTwist

#endif
