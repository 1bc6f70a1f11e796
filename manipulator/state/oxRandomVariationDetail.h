#ifndef OX_MANIPULATOR_OXRANDOMVARIATIONDETAIL_H
#define OX_MANIPULATOR_OXRANDOMVARIATIONDETAIL_H

#include <cstdint>
#include <string>

#include "foundCore/oxRandom.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// Draws shared by the random variations. They use the calling thread's
/// generator (OxRandom), so a seeded thread repeats its draws exactly; the
/// order of the draws is part of each variation's contract.
namespace OxRandomVariationDetail {

using RealVector = OxXmlVectorType<OxXmlBasicType<double>>;

/// A rigid offset in the general mode: a translation of length
/// normal(0, translationSigma) along a random direction, then a rotation by
/// normal(0, angleSigma) radians about a random axis. Four draws: normal,
/// unit vector, unit vector, normal.
OxCoordinateSystemTransformation randomRigidOffset(double translationSigma, double angleSigma);

/// result gets source's length; entry j is normal(source j, sigma j), sigma j
/// being sigmas[j] below the list's length and defaultSigma beyond. One draw
/// per entry, in index order; result may be source.
void randomJointValues(RealVector const& source, RealVector const& sigmas, double defaultSigma,
                       RealVector& result);

/// The reference inputs of the variation self tests: mass 100 with the
/// foundation's sample vector as first moment and the sample second moment,
/// repaired to a valid inertia; and surface properties with tension spring
/// constant 1000 and damper constant 200.
OxRigidBodyMassProperties selfTestMassProperties();
OxDataMap selfTestSurfaceProperties();

/// The seed with which every variation self test draws.
constexpr std::uint32_t selfTestSeed = 20261219u;

/// Seeds the calling thread's generator for the life of the object and puts
/// its former state back afterwards, so that a self test draws the same
/// numbers on every run and leaves the caller's sequence where it was.
class SeededDraws {
public:
  explicit SeededDraws(std::uint32_t seed);
  ~SeededDraws();
  SeededDraws(SeededDraws const&) = delete;
  SeededDraws& operator=(SeededDraws const&) = delete;

private:
  OxRandom::Generator m_saved;
};

}  // namespace OxRandomVariationDetail

#endif
