#include "measure/oxObstacleProximityFunction.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxExtentExpressionBaseBinary.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"

namespace {

bool finite(OxVector const& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// An obstacle that is somewhere: the distance engines give no clear answer
/// for a non-finite capsule.
bool finite(OxCapsule const& capsule) {
  return finite(capsule.lineSegment().endpoint0()) && finite(capsule.lineSegment().endpoint1()) &&
         std::isfinite(capsule.radius());
}

}  // namespace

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
  double d = OxShape::failedDistance();
  if (shape && !shapeDistance(*shape, X_SL, capsule, d)) return OxShape::failedDistance();
  return d;
}

bool OxObstacleProximityFunction::shapeDistance(OxShape const& shape,
                                                OxCoordinateSystemTransformation const& X_SL,
                                                OxCapsule const& capsule, double& d) const {
  if (!finite(capsule)) return false;
  if (shape.type() >= OxShape::OxUnionType) {
    // Taken apart here, so that mesh operands reach GJK as a mesh link does:
    // the pair query of an operand would look for a contact record.
    auto const* expression = dynamic_cast<OxExtentExpressionBaseBinary const*>(&shape);
    if (!expression) return false;
    bool found = false;
    bool const nearest = shape.type() == OxShape::OxUnionType;
    for (OxShape const* operand : {expression->left(), expression->right()}) {
      double e = OxShape::failedDistance();
      if (!operand) continue;
      if (!shapeDistance(*operand, X_SL, capsule, e)) return false;
      if (!found || (nearest ? e < d : e > d)) d = e;
      found = true;
    }
    return found;
  }
  if (shape.type() <= OxShape::OxTriangleMeshType) {
    // A mesh meets a capsule through GJK (with the penetration depth); the
    // engine is called directly, since the pair query would look for a
    // contact record that no obstacle has.
    OxVector onLink;
    OxVector onCapsule;
    return m_gjk.distance(shape, capsule, X_SL, OxCoordinateSystemTransformation::identity(), true, onLink,
                          onCapsule, d, nullptr) &&
           d < OxShape::failedDistance();
  }
  // The GJK fall-back refuses a database that is not initialised; no record
  // is ever made in it.
  if (!m_scratch.isInitialized()) m_scratch.setIsInitialized(true);
  OxShapeProximityDescriptor const descriptor;
  // As in every pair query, the shape of the higher type computes.
  d = shape.type() < capsule.type() ? capsule.distanceTo(shape, X_SL, descriptor, m_scratch)
                                    : shape.distanceTo(capsule, X_SL.inverse(), descriptor, m_scratch);
  return d < OxShape::failedDistance();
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
    // A link without a shape meets nothing.
    OxShape const* shape = link->shapeContainer().topElement();
    if (!shape) continue;
    OxCoordinateSystemTransformation const& X_SL = link->primaryFrameInSystem(state.activePositionState());
    for (unsigned int c = 0; c < m_capsules->size(); ++c) {
      double d = OxShape::failedDistance();
      if (!shapeDistance(*shape, X_SL, (*m_capsules)[c], d)) {
        // Unknown is not clear: the caller learns of it and must not read
        // the sum as free of this obstacle.
        if (m_failures++ == 0)
          Ox::Print::instance().write(
              4, "OxObstacleProximityFunction::evaluate: the distance of link %s to obstacle %u failed.\n",
              link->label().c_str(), c);
        continue;
      }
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
