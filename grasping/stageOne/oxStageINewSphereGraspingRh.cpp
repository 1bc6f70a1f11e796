/*
 * Computes how far each fingertip must travel to close on a sphere of a given radius, then plays
 * that travel back over the progress. calculateGrasp does the geometry once, in a fixed scene that
 * depends on the radius alone; the sphere's real position enters through the palm placement in
 * endEffectorPositions. The open hand, the reference closing movements and the palm orientation
 * are shared with the other sphere calculator, so changing them there changes this grasp too.
 */
#include "grasping/stageOne/oxStageINewSphereGraspingRh.h"

#include <cmath>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "grasping/oxGraspObject.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "manipulator/model/oxFiniteValues.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

using Sphere = OxStageISphereGraspingRh;

char const* const thePlaneMessage =
    "OxStageINewSphereGraspingRh::calculateGrasp() Error: finger moving plane for new sphere doesn't "
    "exist.\n";

}  // namespace

OxVector const OxStageINewSphereGraspingRh::s_PalmOffset(0.09, 0.0, 0.0);
OxVector const OxStageINewSphereGraspingRh::s_KnuckleOffsets[NumberOfFingers] = {
    OxVector(0.0404924, 0.0301482, -0.0041539), OxVector(0.0878425, 0.0275966, 0.0229449),
    OxVector(0.0879941, 0.00234328, 0.0229366), OxVector(0.0872961, -0.0192595, 0.0167454),
    OxVector(0.0799785, -0.0315795, 0.0146279)};
// The length must stay 1 to rounding: closingDisplacement steps from a sphere centre by distance
// times normal and accepts the result as lying in the plane within 1e-6.
OxVector const OxStageINewSphereGraspingRh::s_FingerPlaneNorms[NumberOfFingers] = {
    OxVector(0.630559, 0.609908, 0.480008), OxVector(-0.978048, 0.087155, 0.189278),
    OxVector(-0.992988, -0.016921, -0.116998), OxVector(-0.993551, -0.032851, -0.108527),
    OxVector(-0.97054, -0.055374, -0.234489)};

OxStageINewSphereGraspingRh::OxStageINewSphereGraspingRh() {
  for (OxVector& movement : m_TipMovements) movement = OxVector(0.0, 0.0, 0.0);
}

// The copy has radius 0 and zero displacements, so it needs its own calculateGrasp before it can
// close.
OxStageINewSphereGraspingRh::OxStageINewSphereGraspingRh(OxStageINewSphereGraspingRh const& other)
    : OxStageIHalvikPalmAndFingers(other) {
  for (OxVector& movement : m_TipMovements) movement = OxVector(0.0, 0.0, 0.0);
}

// The target keeps its own sphere and displacements, not those of `other`.
OxStageINewSphereGraspingRh& OxStageINewSphereGraspingRh::operator=(
    OxStageINewSphereGraspingRh const& other) {
  OxStageIHalvikPalmAndFingers::operator=(other);
  return *this;
}

OxStageINewSphereGraspingRh::~OxStageINewSphereGraspingRh() = default;

OxToken const& OxStageINewSphereGraspingRh::classToken() {
  return OxGrasping::OxStageINewSphereGraspingRhToken;
}

bool OxStageINewSphereGraspingRh::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageINewSphereGraspingRh const*>(other);
}

bool OxStageINewSphereGraspingRh::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageINewSphereGraspingRh.xml", classToken());
}

OxVector OxStageINewSphereGraspingRh::closingDisplacement(unsigned int i, double r) {
  // The fixed scene: G the reference sphere's centre, H that of the actual
  // sphere with its lowest point at the same height.
  OxVector const G(-0.15, -0.092825, 1.25);
  // For r = 0.06 the centre rises by 0.015 while the lowest point stays at G.y - 0.045.
  OxVector const H = G + OxVector(0.0, r - s_ReferenceRadius, 0.0);
  OxOrientation const O = Sphere::palmOrientation(H);
  // L and M are the closed palm frames on the reference and the actual sphere, each 1 mm below the
  // top, as in endEffectorPositions. They share one orientation, so the knuckles only shift
  // between them, by 2 * (r - 0.045) in y.
  OxCoordinateSystemTransformation const L(G + OxVector(0.0, 0.044, 0.0), O);
  OxCoordinateSystemTransformation const M(H + OxVector(0.0, r - 0.001, 0.0), O);

  OxVector const closed =
      Sphere::s_InitialTipPositions[i] + Sphere::s_TipMovements0[i] + Sphere::s_TipMovements1[i];
  // The tables are in the palm link's frame but L places the palm frame, hence the subtracted
  // offset.
  OxVector const P = L * (closed - s_PalmOffset);
  // S is the closed fingertip projected onto the reference sphere. The remainder V is set aside
  // and added again to the result.
  OxVector const S = G + s_ReferenceRadius * (P - G).unitVector();
  OxVector const V = P - S;
  OxVector const K1 = L * (s_KnuckleOffsets[i] - s_PalmOffset);
  OxVector const K2 = M * (s_KnuckleOffsets[i] - s_PalmOffset);
  OxVector const& N = s_FingerPlaneNorms[i];

  // d1 is the distance from the centre to the finger's plane and rho1 the radius of the circle cut
  // there. The distance has no sign, so the circle's centre is sought on both sides of G.
  double const d1 = std::fabs((G - K1).dot(N)) / N.mag();
  double const rho1 = std::sqrt(s_ReferenceRadius * s_ReferenceRadius - d1 * d1);
  OxVector const C1 = std::fabs((G + d1 * N - K1).dot(N)) < 1e-6 ? G + d1 * N : G - d1 * N;

  double const d2 = std::fabs((H - K2).dot(N)) / N.mag();
  double rho2 = 0.0;
  // With r = 0.05 and d2 = 0.03 the circle has radius 0.04. If the plane misses the sphere, rho2
  // stays 0, the division for beta makes the result non-finite, and calculateGrasp rejects it.
  if (r * r < d2 * d2)
    Ox::Print::instance().write(4, thePlaneMessage);
  else
    rho2 = std::sqrt(r * r - d2 * d2);
  OxVector C2 = H + d2 * N;
  if (std::fabs((H + d2 * N - K2).dot(N)) > 1e-6) {
    if (std::fabs((H - d2 * N - K2).dot(N)) <= 1e-6)
      C2 = H - d2 * N;
    else
      Ox::Print::instance().write(4, thePlaneMessage);
  }

  // S moves with its knuckle, so the distance e is the same in both scenes and serves both
  // cosine-rule triangles below.
  OxVector const S2 = S + (K2 - K1);
  double const a1 = (C1 - K1).mag();
  double const b1 = (S - C1).mag();
  double const a2 = (C2 - K2).mag();
  double const b2 = (S2 - C2).mag();
  double const e = (S2 - K2).mag();

  // alpha0 is the angle at C1 from the knuckle to the point where the straight part touches the
  // circle, alpha1 the angle to S. A knuckle inside the circle makes the arc cosine NaN.
  double const alpha0 = std::acos(rho1 / a1);
  double const alpha1 = std::acos((a1 * a1 + b1 * b1 - e * e) / (2.0 * a1 * b1));
  double const t1 = std::sqrt(a1 * a1 - rho1 * rho1);
  double const t2 = std::sqrt(a2 * a2 - rho2 * rho2);
  // Finger length less the new straight part, as an angle on the new circle. With rho1 = 0.04, a1
  // = 0.08 and alpha1 = 100 degrees the length is 0.0693 + 0.0279 = 0.0972; with rho2 = 0.05 and
  // a2 = 0.09, t2 is 0.0748 and beta about 0.45 rad.
  double const beta = (t1 + rho1 * (alpha1 - alpha0) - t2) / rho2;
  double const gamma0 = std::acos(rho2 / a2);
  double const psi = gamma0 + beta;
  double const gamma1 = std::acos((a2 * a2 + b2 * b2 - e * e) / (2.0 * a2 * b2));

  OxVector const k = (K2 - C2).unitVector();
  OxVector const u = (S2 - C2).unitVector();
  // Rotates from k towards u by psi at distance rho2 from C2. For r = 0.045 psi equals gamma1, so
  // Q lies along u.
  OxVector Q = C2 + (rho2 / std::sin(gamma1)) * (std::sin(gamma1 - psi) * k + std::sin(psi) * u);
  // A fixed correction in scene axes for the little finger; it sets in abruptly, and r = 0.04
  // itself does not get it.
  if (i == 4 && r < 0.04) Q = Q + OxVector(-0.01, -0.015, -0.025);
  return M.inverse() * (Q + V) + s_PalmOffset - Sphere::s_InitialTipPositions[i];
}

bool OxStageINewSphereGraspingRh::calculateGrasp(OxGraspDescriptor const&, OxStatedSystem const& objectSystem,
                                                 unsigned int objectIndex, OxStatedSystem const&,
                                                 unsigned int) {
  if (!OxGraspObject::checkIndex(objectSystem, objectIndex, "OxStageINewSphereGraspingRh::calculateGrasp()"))
    return false;
  auto const* sphere = dynamic_cast<OxSphere const*>(OxGraspObject::shapeOrBoundingVolumeOfType(
      OxGraspObject::topShape(objectSystem, objectIndex), OxShape::OxSphereType));
  if (!sphere) {
    Ox::Print::instance().write(
        4, "OxStageINewSphereGraspingRh::calculateGrasp() Error: object is not a sphere.\n");
    return false;
  }
  double const r = sphere->radius();
  Ox::Print::instance().write(0, "radius 1 = %f \n", r);

  // Collected locally so that a failure at a later finger cannot leave a mix of old and new
  // displacements.
  OxVector movements[NumberOfFingers];
  for (unsigned int i = 0; i < NumberOfFingers; ++i) {
    movements[i] = closingDisplacement(i, r);
    if (!OxFinite::isFinite(movements[i])) {
      Ox::Print::instance().write(4,
                                  "OxStageINewSphereGraspingRh::calculateGrasp() Error: closing displacement "
                                  "of finger %u is not finite.\n",
                                  i);
      return false;
    }
  }
  for (unsigned int i = 0; i < NumberOfFingers; ++i) m_TipMovements[i] = movements[i];
  m_Sphere.setRadius(r);
  m_Sphere.setCenter(OxGraspObject::baseFrameInSystem(objectSystem, objectIndex) * sphere->center());
  return true;
}

OxManipulatorEndEffectorPlacement& OxStageINewSphereGraspingRh::endEffectorPositions(double progress) {
  double const r = m_Sphere.radius();
  OxVector const& centre = m_Sphere.center();
  // Without a grasped sphere there is nothing to close on: stay in the approach pose.
  double const p = r > 0.0 ? progress : 0.0;
  m_Positions.resize(NumberOfLinks);

  // The palm target moves in steps while the fingertips move linearly: they wait until p = 0.1,
  // are halfway at 0.55 and arrive at 1.
  double distance = r - 0.001;
  if (p <= 0.0)
    distance = r + 0.04;
  else if (p <= 0.1)
    distance = r + 0.01;
  m_Positions[0].setOrientation(Sphere::palmOrientation(centre));
  m_Positions[0].setTranslation(centre + OxVector(0.0, distance, 0.0));

  double const f = p > 0.1 ? (p - 0.1) / OxMath::nonZeroPos(0.9) : 0.0;
  for (unsigned int i = 0; i < NumberOfFingers; ++i)
    m_Positions[i + 1].setTranslation(Sphere::s_InitialTipPositions[i] + f * m_TipMovements[i]);
  m_Placement.setOffsetTransformations(m_Positions);
  return m_Placement;
}

OxGraspForces& OxStageINewSphereGraspingRh::graspForces() {
  setGraspForces(m_GraspForces, {"Thumb_J2_R", "Pink_J3_R"}, OxVector(12.0, 0.0, 0.0));
  return m_GraspForces;
}
