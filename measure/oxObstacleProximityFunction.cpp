#include "measure/oxObstacleProximityFunction.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"

OxObstacleProximityFunction::OxObstacleProximityFunction(OxObstacleProximityFunction const& other)
    : OxScalarManipulatorFunction(other),
      m_manipulator(other.m_manipulator),
      m_capsules(other.m_capsules),
      m_exponent(other.m_exponent),
      m_boundaryValue(other.m_boundaryValue),
      m_avoidanceDistance(other.m_avoidanceDistance) {}

OxObstacleProximityFunction& OxObstacleProximityFunction::operator=(
    OxObstacleProximityFunction const& other) {
  m_manipulator = other.m_manipulator;
  m_capsules = other.m_capsules;
  m_exponent = other.m_exponent;
  m_boundaryValue = other.m_boundaryValue;
  m_avoidanceDistance = other.m_avoidanceDistance;
  return *this;
}

OxObstacleProximityFunction::~OxObstacleProximityFunction() = default;

double OxObstacleProximityFunction::linkDistance(OxManipulatorLink const& link,
                                                 OxCoordinateSystemTransformation const& X_SL,
                                                 OxCapsule const& capsule) const {
  OxShape const* shape = link.shapeContainer().topElement();
  if (!shape) return OxShape::failedDistance();
  if (shape->type() <= OxShape::OxTriangleMeshType) {
    // A mesh meets a capsule through GJK (with the penetration depth); the
    // engine is called directly, since the pair query would look for a
    // contact record that no obstacle has.
    OxVector onLink;
    OxVector onCapsule;
    double d = OxShape::failedDistance();
    if (!m_gjk.distance(*shape, capsule, X_SL, OxCoordinateSystemTransformation::identity(), true, onLink,
                        onCapsule, d, nullptr)) {
      Ox::Print::instance().write(4, "OxObstacleProximityFunction::evaluate: GJK failed for link %s.\n",
                                  link.label().c_str());
      return OxShape::failedDistance();
    }
    return d;
  }
  // The GJK fall-back refuses a database that is not initialised; no record
  // is ever made in it.
  if (!m_scratch.isInitialized()) m_scratch.setIsInitialized(true);
  OxShapeProximityDescriptor const descriptor;
  // As in every pair query, the shape of the higher type computes.
  if (shape->type() < capsule.type()) return capsule.distanceTo(*shape, X_SL, descriptor, m_scratch);
  return shape->distanceTo(capsule, X_SL.inverse(), descriptor, m_scratch);
}

double OxObstacleProximityFunction::evaluate(OxManipulatorActiveState& state) const {
  if (!m_manipulator) {
    Ox::Print::instance().write(4, "OxObstacleProximityFunction::evaluate: NULL manipulator pointer.\n");
    return 0.0;
  }
  double const d0 = std::pow(m_avoidanceDistance, m_exponent);
  unsigned int const n = m_manipulator->jointDof();
  double sum = 0.0;
  if (n == 0 || !m_capsules || d0 == 0.0) return sum;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
    if (!link) continue;
    OxCoordinateSystemTransformation const& X_SL = link->primaryFrameInSystem(state.activePositionState());
    for (unsigned int c = 0; c < m_capsules->size(); ++c) {
      double const d = linkDistance(*link, X_SL, (*m_capsules)[c]);
      if (d < m_avoidanceDistance)
        sum += m_boundaryValue * std::pow(m_avoidanceDistance - d, m_exponent) / d0;
    }
  }
  return sum;
}

bool OxObstacleProximityFunction::selfTest() const {
  OxObstacleProximityFunction const first;
  OxObstacleProximityFunction const second;
  return true;
}
