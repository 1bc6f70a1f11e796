#ifndef OX_CONTROL_ENDEFFECTORS_OXGENERALMOTIONFILTERCASES_H
#define OX_CONTROL_ENDEFFECTORS_OXGENERALMOTIONFILTERCASES_H

#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

/// The closed-form cases that the motion filters' self tests feed to their
/// laws: zero input, a small step, a feed-forward, a clipped step and, for
/// frames, rotations on and off the offset, a translation and a rotation
/// with feed-forward. Every case runs whatever an earlier one gave.
namespace OxGeneralMotionFilterCases {

/// The four point cases on a filter with gain 0.2 and threshold 1; the
/// first case uses `firstStep`.
template <class Vector>
bool pointCases(Vector const& vector, double firstStep) {
  struct Case {
    OxVector current, desired, feedForward;
    double step;
    OxVector expected;
  };
  Case const cases[] = {
      {OxVector(0, 0, 0), OxVector(0, 0, 0), OxVector(0, 0, 0), firstStep, OxVector(0, 0, 0)},
      {OxVector(1, 2, 3), OxVector(1, 2, 3.1), OxVector(0, 0, 0), 1.0, OxVector(0, 0, 0.2 * 0.1)},
      {OxVector(1, 2, 3), OxVector(1, 2, 3.1), OxVector(1, 2, 0), 1.0, OxVector(1, 2, 0.2 * 0.1)},
      {OxVector(1, 2, 3), OxVector(10, 2, 3), OxVector(0, 0, 0), 1.0, OxVector(1, 0, 0)},
  };
  bool result = true;
  for (Case const& c : cases) {
    OxVector out;
    vector(c.current, c.desired, c.feedForward, c.step, out);
    result = result && out.approxEq(c.expected, 1e-12);
  }
  return result;
}

template <class Vector, class Motion>
bool run(OxGeneralMotionFilter& a, Vector const& vector, Motion const& motion) {
  a.setLinearGain(0.2);
  a.setAngularGain(0.3);
  a.setAngularWeight(4.0);
  a.setThreshold(1.0);
  a.setOffset(OxVector(1, 0, 0));
  bool result = pointCases(vector, 0.1);
  typedef OxCoordinateSystemTransformation T;
  OxGeneralMotion out;
  motion(T(), T(), OxGeneralMotion(), 0.1, out);
  result = result && out.approxEq(OxGeneralMotion::nullObject(), 1e-12);
  OxOrientation const R = OxOrientation::xRotation(1.0);
  struct Case {
    OxVector offset;
    T current, desired;
    OxGeneralMotion feedForward;
    OxVector linear;
    double linearTolerance;
    OxVector angular;
    double angularTolerance;
  };
  Case const cases[] = {
      {OxVector(3, 0, 0), T(OxOrientation::xRotation(1.0)), T(OxOrientation::xRotation(1.001)),
       OxGeneralMotion(), OxVector(0, 0, 0), 1e-12, OxVector(0.0003, 0, 0), 1e-8},
      {OxVector(0, 0, 4), T(OxOrientation::zRotation(1.0)), T(OxOrientation::zRotation(2.0)),
       OxGeneralMotion(), OxVector(0, 0, 0), 1e-12, OxVector(0, 0, 0.25), 1e-12},
      {OxVector(1, 2, 3), T(OxVector(1, 2, 3)), T(OxVector(1, 2.1, 3)), OxGeneralMotion(),
       OxVector(0, 0.2 * 0.1, 0), 1e-12, OxVector(0, 0, 0), 1e-8},
      {OxVector(0, 0.1, 0), T(OxOrientation::xRotation(1.0)), T(OxOrientation::xRotation(1.001)),
       OxGeneralMotion(OxVector(1, 1, 1), OxVector(1, 1, 1)),
       R * OxVector(0, -1e-7, 0.2 * 1e-4 - 0.0003 * 0.1) + OxVector(1, 1, 1), 1e-7,
       R * OxVector(0.0003, 0, 0) + OxVector(1, 1, 1), 1e-10},
  };
  for (Case const& c : cases) {
    a.setOffset(c.offset);
    motion(c.current, c.desired, c.feedForward, 1.0, out);
    result = result && out.linear().approxEq(c.linear, c.linearTolerance) &&
             out.angular().approxEq(c.angular, c.angularTolerance);
  }
  return result;
}

}  // namespace OxGeneralMotionFilterCases

#endif
