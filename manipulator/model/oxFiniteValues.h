#ifndef OX_MANIPULATOR_MODEL_OXFINITEVALUES_H
#define OX_MANIPULATOR_MODEL_OXFINITEVALUES_H

#include <cmath>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

/// Whether every component is a finite number: values from documents, peers
/// and callers are checked so before they are stored or sent on.
namespace OxFinite {

inline bool isFinite(OxVector const& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The translation and the four orientation components.
inline bool isFinite(OxCoordinateSystemTransformation const& frame) {
  OxOrientation const& q = frame.orientation();
  return isFinite(frame.translation()) && std::isfinite(q.q0()) && std::isfinite(q.q1()) &&
         std::isfinite(q.q2()) && std::isfinite(q.q3());
}

}  // namespace OxFinite

#endif
