#ifndef OX_MANIPULATOR_OXRANDOMVARIATIONDETAIL_H
#define OX_MANIPULATOR_OXRANDOMVARIATIONDETAIL_H

#include <string>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxToken.h"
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

/// True when sample, written under root and read into a fresh object,
/// compares equal to itself.
template <class T>
bool roundTrips(T const& sample, OxToken const& root) {
  std::string text;
  T copy;
  return sample.writeToBuffer(text, root) && copy.readFromBuffer(text) && copy == sample;
}

}  // namespace OxRandomVariationDetail

#endif
