#ifndef OX_MANIPULATOR_MODEL_OXMANIPLINKRECURSIONDETAIL_H
#define OX_MANIPULATOR_MODEL_OXMANIPLINKRECURSIONDETAIL_H

#include <cstdint>

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

// Shared by the link tree's kinematics and dynamics recursions.
namespace OxManipLinkDetail {

std::uint32_t const kBaseIndex = 0xFFFFFFFEu;

/// Entry i of a joint vector, 0 beyond its end (a state shorter than the
/// tree moves the missing joints by nothing).
inline double jointValue(OxXmlVectorType<OxXmlBasicType<double> > const& values, std::uint32_t i) {
  return i < values.size() ? values[i].value() : 0.0;
}

/// T(q) of link i, stored in its position entry on first use.
inline OxCoordinateSystemTransformation const& jointTransform(OxLinkKinematicsContainer const& kinematics,
                                                              OxManipulatorActivePositionState& state,
                                                              std::uint32_t i) {
  OxLinkPositionState& entry = state.linkPositionStateToSet(i);
  if (!entry.dhTransformValid()) {
    // Composed straight into the entry: going through the kinematics' own
    // cache would copy the transform once more for every link at every step.
    OxCoordinateSystemTransformation& t = entry.dhTransformToSet();
    t.setToIdentity();
    kinematics.transformBy(t, jointValue(state.positionState().jointPositions(), i));
    entry.setDhTransformValid(true);
  }
  return entry.dhTransform();
}

/// The parts of t's inverse: rotation `r` and translation `p`, the identity
/// and zero where t has none. Applying them to a motion gives the
/// arithmetic of transformBy(t.inverse()) without building a transformation
/// object for every link at every step.
inline void inverseParts(OxCoordinateSystemTransformation const& t, OxOrientation& r, OxVector& p) {
  switch (t.mode()) {
    case OxCoordinateSystemTransformation::General:
      r = t.orientation().inverse();
      p = r * -t.translation();
      break;
    case OxCoordinateSystemTransformation::RotationOnly:
      r = t.orientation().inverse();
      p = OxVector(0.0, 0.0, 0.0);
      break;
    case OxCoordinateSystemTransformation::TranslationOnly:
      r = OxOrientation();
      p = -t.translation();
      break;
    default:
      r = OxOrientation();
      p = OxVector(0.0, 0.0, 0.0);
      break;
  }
}

/// m, given at the parent's origin in parent axes, at the origin and in the
/// axes of the child frame whose inverse parts are r and p.
inline void toChildFrame(OxGeneralMotion& m, OxOrientation const& r, OxVector const& p) {
  m.transformBy(r);
  m.transformBy(p);
}

/// As toChildFrame, into separate vectors: the arithmetic of toChildFrame
/// without a motion object per link step.
inline void toChildFrame(OxGeneralMotion const& m, OxOrientation const& r, OxVector const& p,
                         OxVector& linear, OxVector& angular) {
  angular = r * m.angular();
  linear = r * m.linear();
  linear.x -= angular.y * p.z - angular.z * p.y;
  linear.y -= angular.z * p.x - angular.x * p.z;
  linear.z -= angular.x * p.y - angular.y * p.x;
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
