#ifndef OX_MANIPULATOR_MODEL_OXMANIPLINKRECURSIONDETAIL_H
#define OX_MANIPULATOR_MODEL_OXMANIPLINKRECURSIONDETAIL_H

#include <cstdint>

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

// Shared by the link tree's kinematics and dynamics recursions.
namespace OxManipLinkDetail {

std::uint32_t const kBaseIndex = 0xFFFFFFFEu;

/// The failure path of a reach's range test, out of line and the reach's
/// last call, so that the test costs the common reach nothing (no value is
/// kept across it). Entries the state only counts show as none: when
/// `build` built such entries (and the index is in their range) the reach
/// is made again by `again`, otherwise `fail` reports and gives the
/// neutral value.
template <class Link, class State, class Build, class Again, class Fail>
__attribute__((noinline)) decltype(auto) afterRangeFailure(Link const& link, State& state, std::uint32_t i,
                                                           Build build, Again again, Fail fail) {
  if (build(state, i)) return again(link, state);
  return fail(i);
}

/// Entry i of a joint vector, 0 beyond its end (a state shorter than the
/// tree moves the missing joints by nothing).
inline double jointValue(OxXmlVectorType<OxXmlBasicType<double> > const& values, std::uint32_t i) {
  // The joint vectors of the states are of this very class: the qualified
  // call reads the count inline, where a virtual one could not be.
  return i < values.OxXmlVectorType<OxXmlBasicType<double> >::size() ? values[i].value() : 0.0;
}

/// T(q) of link i, stored in its position entry on first use.
inline OxCoordinateSystemTransformation const& jointTransform(OxLinkKinematicsContainer const& kinematics,
                                                              OxManipulatorActivePositionState& state,
                                                              std::uint32_t i) {
  OxLinkPositionState& entry = state.linkPositionStateToSet(i);
  // Qualified calls: no class derives from the state's parts.
  if (!entry.OxLinkPositionState::dhTransformValid()) {
    // Composed straight into the entry: going through the kinematics' own
    // cache would copy the transform once more for every link at every step.
    // Reset by copying the stored identity: setToIdentity is a call into the
    // library for every link, and a temporary identity, written in 8-byte
    // parts and read back in 16-byte ones, stalls on every load of the copy
    // (the processor cannot forward such stores to the wider loads).
    // The identity's address is looked up once: the accessor is a call into
    // the library.
    static OxCoordinateSystemTransformation const& identity = OxCoordinateSystemTransformation::identity();
    OxCoordinateSystemTransformation& t = entry.dhTransformToSet();
    t = identity;
    double const q =
        jointValue(state.OxManipulatorActivePositionState::positionState().OxPositionState::jointPositions(), i);
    // The container's element is called straight: the container's own
    // transformBy, a call out of line, does no more than this.
    if (OxLinkKinematics const* element = kinematics.OxLinkKinematicsContainer::topElement())
      element->transformBy(t, q);
    entry.OxLinkPositionState::setDhTransformValid(true);
  }
  return entry.dhTransformToSet();
}

/// The map of motions given at a parent's origin in parent axes to the
/// origin and axes of a child frame placed by t (rotation R, translation d):
/// the rotation R^T as a matrix, formed once per link step for the several
/// vectors each step carries across, and the offset p = -R^T d.
class ChildFrameMap {
public:
  // Forced inline: left alone, the compiler called it through the library's
  // symbol table from every recursion step and reloaded the matrix it built.
  explicit __attribute__((always_inline)) ChildFrameMap(OxCoordinateSystemTransformation const& t) {
    std::uint32_t const mode = t.mode();
    if (mode == OxCoordinateSystemTransformation::General ||
        mode == OxCoordinateSystemTransformation::RotationOnly) {
      // The rows of R^T are the columns of R, by the matrix of the
      // orientation's getMatrix, written out here: the call into the
      // foundation library would come for every link at every step.
      OxOrientation const& r = t.orientation();
      double const q0 = r.q0(), q1 = r.q1(), q2 = r.q2(), q3 = r.q3();
      m_r[0][0] = 1.0 - 2.0 * (q2 * q2 + q3 * q3);
      m_r[0][1] = 2.0 * (q1 * q2 + q0 * q3);
      m_r[0][2] = 2.0 * (q1 * q3 - q0 * q2);
      m_r[1][0] = 2.0 * (q1 * q2 - q0 * q3);
      m_r[1][1] = 1.0 - 2.0 * (q1 * q1 + q3 * q3);
      m_r[1][2] = 2.0 * (q2 * q3 + q0 * q1);
      m_r[2][0] = 2.0 * (q1 * q3 + q0 * q2);
      m_r[2][1] = 2.0 * (q2 * q3 - q0 * q1);
      m_r[2][2] = 1.0 - 2.0 * (q1 * q1 + q2 * q2);
      m_rotates = true;
    }
    if (mode == OxCoordinateSystemTransformation::General ||
        mode == OxCoordinateSystemTransformation::TranslationOnly)
      m_p = -rotate(t.translation());
  }

  /// R^T v.
  OxVector rotate(OxVector const& v) const {
    if (!m_rotates) return v;
    return OxVector(m_r[0][0] * v.x + m_r[0][1] * v.y + m_r[0][2] * v.z,
                    m_r[1][0] * v.x + m_r[1][1] * v.y + m_r[1][2] * v.z,
                    m_r[2][0] * v.x + m_r[2][1] * v.y + m_r[2][2] * v.z);
  }
  /// The child frame's origin from the parent's, in child axes.
  OxVector const& offset() const { return m_p; }

  /// The motion m in the child frame, as separate vectors.
  void apply(OxGeneralMotion const& m, OxVector& linear, OxVector& angular) const {
    angular = rotate(m.angular());
    linear = rotate(m.linear());
    linear.x -= angular.y * m_p.z - angular.z * m_p.y;
    linear.y -= angular.z * m_p.x - angular.x * m_p.z;
    linear.z -= angular.x * m_p.y - angular.y * m_p.x;
  }
  /// The motion m in the child frame, in place.
  void apply(OxGeneralMotion& m) const {
    OxVector linear;
    OxVector angular;
    apply(m, linear, angular);
    m.linear() = linear;
    m.angular() = angular;
  }

private:
  // Rows of R^T; read only when m_rotates, and left unset otherwise: zeroing
  // them cost nine stores a link step, which the compiler could not drop.
  double m_r[3][3];
  OxVector m_p{0.0, 0.0, 0.0};
  bool m_rotates = false;
};

/// f = the force that gives body the velocity v and acceleration a, by the
/// arithmetic of its calculateForce, written straight into f: a force
/// object returned for every link, assigned and destroyed, costs as much as
/// the sums.
inline void setInertialForce(OxRigidBodyMassProperties const& body, OxGeneralMotion const& v,
                             OxGeneralMotion const& a, OxGeneralForce& f) {
  // Qualified calls: the accessors are virtual, and read inline here.
  double const m = body.OxRigidBodyMassProperties::mass();
  OxVector const& h = body.OxRigidBodyMassProperties::firstMoment();
  OxSecondMoment const& j = body.OxRigidBodyMassProperties::secondMoment();
  // J x by the arithmetic of the moment's product, its six values read once:
  // the product's own accessors are virtual calls out of this library.
  double const xx = j.OxSecondMoment::jxx(), yy = j.OxSecondMoment::jyy(), zz = j.OxSecondMoment::jzz();
  double const xy = j.OxSecondMoment::jxy(), xz = j.OxSecondMoment::jxz(), yz = j.OxSecondMoment::jyz();
  auto const times = [=](OxVector const& x) {
    return OxVector(xx * x.x + xy * x.y + xz * x.z, xy * x.x + yy * x.y + yz * x.z,
                    xz * x.x + yz * x.y + zz * x.z);
  };
  OxVector const& w = v.angular();
  OxVector const& aLin = a.linear();
  OxVector const& alpha = a.angular();
  f.linear() = aLin * m + alpha.cross(h) + w.cross(w.cross(h));
  f.angular() = times(alpha) + w.cross(times(w)) + h.cross(aLin);
}

/// n + r x f, as the force transform shifts a moment.
inline OxVector shiftedMoment(OxVector const& n, OxVector const& r, OxVector const& f) {
  return OxVector(n.x + (r.y * f.z - r.z * f.y), n.y + (r.z * f.x - r.x * f.z),
                  n.z + (r.x * f.y - r.y * f.x));
}

/// sum += t * f, with the arithmetic of that product but no force object
/// per child.
inline void addTransformed(OxCoordinateSystemTransformation const& t, OxGeneralForce const& f,
                           OxGeneralForce& sum) {
  switch (t.mode()) {
    case OxCoordinateSystemTransformation::General: {
      OxVector const force = t.orientation() * f.linear();
      sum.linear() += force;
      sum.angular() += shiftedMoment(t.orientation() * f.angular(), t.translation(), force);
      break;
    }
    case OxCoordinateSystemTransformation::RotationOnly:
      sum.linear() += t.orientation() * f.linear();
      sum.angular() += t.orientation() * f.angular();
      break;
    case OxCoordinateSystemTransformation::TranslationOnly:
      sum.linear() += f.linear();
      sum.angular() += shiftedMoment(f.angular(), t.translation(), f.linear());
      break;
    default:
      sum += f;
      break;
  }
}

}  // namespace OxManipLinkDetail

#endif
