#include "manipulator/state/oxRandomVariationDetail.h"

#include "foundCore/oxOrientation.h"
#include "foundCore/oxRandom.h"
#include "manipulator/oxManipTokens.h"

namespace OxRandomVariationDetail {

OxCoordinateSystemTransformation randomRigidOffset(double translationSigma, double angleSigma) {
  double const length = OxRandom::normalRandom(0.0, translationSigma);
  OxVector const direction = OxRandom::randomUnitVector();
  OxVector const axis = OxRandom::randomUnitVector();
  double const angle = OxRandom::normalRandom(0.0, angleSigma);
  OxOrientation rotation;
  rotation.setFromAngleAxis(angle, axis);
  OxCoordinateSystemTransformation offset;
  offset.setTranslation(direction * length);
  offset.setOrientation(rotation);
  return offset;
}

void randomJointValues(RealVector const& source, RealVector const& sigmas, double defaultSigma,
                       RealVector& result) {
  unsigned int const n = source.size();
  unsigned int const sigmaCount = sigmas.size();
  // Resizing first keeps every source value in place when result is source.
  result.resize(n);
  for (unsigned int j = 0; j < n; ++j) {
    double const sigma = j < sigmaCount ? sigmas[j].value() : defaultSigma;
    result[j].setValue(OxRandom::normalRandom(source[j].value(), sigma));
  }
}

OxRigidBodyMassProperties selfTestMassProperties() {
  OxRigidBodyMassProperties properties;
  properties.set(OxNonNegReal(100.0), OxVector::testObject(), OxSecondMoment::testObject(), true);
  return properties;
}

OxDataMap selfTestSurfaceProperties() {
  OxDataMap properties;
  properties.add(OxManip::OxSurfaceTensionSpringConstantToken, 1000.0);
  properties.add(OxManip::OxSurfaceTensionDamperConstantToken, 200.0);
  return properties;
}

SeededDraws::SeededDraws(std::uint32_t seed) : m_saved(OxRandom::randomNumberGenerator()) {
  OxRandom::seed(seed);
}

SeededDraws::~SeededDraws() { OxRandom::randomNumberGenerator() = m_saved; }

}  // namespace OxRandomVariationDetail
