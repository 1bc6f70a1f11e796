/*
 * Turns a blur width sigma into a pair of one-dimensional kernels, one laid out as a column of
 * single values and the other as one row. Sigma arrives through setSigma() or read(), which vet it
 * differently, and both then call computeImpulseResponse() to rebuild the kernels. Only sigma is
 * registered as a component, so the kernels have to be derived again after a read.
 */
#include "imageSensor/oxGaussianBlur.h"

#include <cmath>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "imageSensor/oxImageSensorLimits.h"
#include "imageSensor/oxImgSensorTokens.h"
#include "imageSensor/oxSensorNoiseSelfTest.h"

namespace {

/// Whether sigma is a number in [0, cap].
bool acceptable(double sigma) { return sigma >= 0.0 && sigma <= OxImageSensorLimits::maxSigma(); }

void reportRefused(char const* operation, double sigma) {
  Ox::Print::instance().write(4, "OxGaussianBlur::%s - sigma %g is not between 0 and %g. Discard.\n",
                              operation, sigma, OxImageSensorLimits::maxSigma());
}

}  // namespace

// The member starts at 0.0 without kernels; going through setSigma() builds them as well as
// storing the value.
OxGaussianBlur::OxGaussianBlur() : OxSensorNoise("gaussianBlurProcessor") { setSigma(2.0); }

OxGaussianBlur::~OxGaussianBlur() = default;

bool OxGaussianBlur::operator==(OxGaussianBlur const& other) const {
  return OxSensorNoise::operator==(other) && m_gaussianSigma == other.m_gaussianSigma;
}

void OxGaussianBlur::registerComponents() {
  OxSensorNoise::registerComponents();
  registerComponent(OxImgSensor::OxGaussianSigmaToken, &m_gaussianSigma);
}

// The kernels depend on sigma alone, not on the sensor.
bool OxGaussianBlur::init(OxImageSensor const&) { return true; }

bool OxGaussianBlur::read(OxXmlReader& reader) {
  // Taken before the base read overwrites the member, so that there is a value to return to.
  double const before = sigma();
  bool result = OxSensorNoise::read(reader);
  double& given = m_gaussianSigma.value();
  // Not-a-number passes this test unchanged, because comparisons with it are false, and is caught
  // by the range check that follows.
  if (given < 0.0) given = 0.0;
  if (!acceptable(given)) {
    reportRefused("read", given);
    given = before;
    result = false;
  }
  computeImpulseResponse(given);
  return result;
}

void OxGaussianBlur::setSigma(double sigma) {
  if (sigma < 0.0) {
    Ox::Print::instance().write(4, "OxGaussianBlur::setSigma - sigma is negative. Discard.");
    return;
  }
  if (!acceptable(sigma)) {
    reportRefused("setSigma", sigma);
    return;
  }
  m_gaussianSigma.value() = sigma;
  computeImpulseResponse(sigma);
  // This has to follow the rebuild, since it looks at the new kernel's length. Sigma 8 gives 48,
  // made 49, and stays quiet; a kernel of 51 taps is reported.
  if (m_horizontalImpulseResponse.size() > LargestQuietKernel)
    Ox::Print::instance().write(
        4, "OxGaussianBlur::setSigma() - sigma is large and causing the kernel to be bigger than %u\n",
        LargestQuietKernel);
}

void OxGaussianBlur::computeImpulseResponse(double sigma) {
  // Leaving early keeps den and norm from being zero in the divisions below.
  if (sigma >= -1e-6 && sigma <= 1e-6) return;
  if (!acceptable(sigma)) {
    reportRefused("computeImpulseResponse", sigma);
    return;
  }
  // An odd length gives the kernel a centre tap. Sigma 2 gives 12, made 13, so h is 6 and k runs
  // from -6 to 6.
  auto n = static_cast<unsigned int>(std::ceil(6.0 * sigma));
  if (!OxMath::isOdd(n)) ++n;
  int const h = static_cast<int>(n / 2);
  double const norm = OxMath::sqrt(6.283185307179586 * sigma * sigma);
  double const den = 2.0 * sigma * sigma;

  ImpulseResponse::Container& horizontal = m_horizontalImpulseResponse.vectorContainer();
  horizontal.resize(n);
  double sum = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    // Without the cast, i - h would be unsigned and wrap for the taps left of the centre.
    double const k = static_cast<int>(i) - h;
    double const value = std::exp(-k * k / den) / norm;
    horizontal[i].assign(1, OxXmlBasicType<double>(value));
    sum += value;
  }
  // Cutting off the tails and sampling at whole pixels moves the sum away from 1, which would
  // brighten or darken the image. Sums within about 1e-9 of 1 are left alone.
  if (sum > 1.000000001 || sum + 1e-9 < 1.0) {
    double const scale = 1.0 / sum;
    for (auto& tap : horizontal) tap[0].value() *= scale;
  }
  ImpulseResponse::Container& vertical = m_verticalImpulseResponse.vectorContainer();
  vertical.resize(1);
  // Taps of an earlier kernel would otherwise stay in front of the new ones. The copy comes after
  // the scaling, so both directions carry the same normalised values.
  vertical[0].clear();
  vertical[0].reserve(n);
  for (auto const& tap : horizontal) vertical[0].pushBack(tap[0]);
}

bool OxGaussianBlur::equality(OxXmlObject const* other) const {
  auto const* noise = dynamic_cast<OxGaussianBlur const*>(other);
  return noise != nullptr && *this == *noise;
}

bool OxGaussianBlur::selfTest() const {
  return OxSensorNoiseSelfTest::run(testObject(), "OxGaussianBlur.xml", classToken());
}

OxToken const& OxGaussianBlur::classToken() { return OxImgSensor::OxGaussianBlurToken; }
