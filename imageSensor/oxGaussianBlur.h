#ifndef OX_IMAGESENSOR_OXGAUSSIANBLUR_H
#define OX_IMAGESENSOR_OXGAUSSIANBLUR_H

#include "imageSensor/oxSensorNoise.h"
#include "xml/oxXmlVectorType.h"

/// A separable Gaussian blur of the given sigma (pixels), with its kernel of
/// n = 2h + 1 taps (n about 6 sigma, made odd) normalised to sum 1: the
/// horizontal response as n entries of one value, the vertical one as one
/// entry of the same n values. The kernels follow every accepted sigma and
/// every read; they are not written and take no part in equality. Sigma is
/// at most OxImageSensorLimits::maxSigma(). Kind "gaussianBlur".
class OxGaussianBlur : public OxSensorNoise {
public:
  typedef OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > ImpulseResponse;

  /// Sigma 2.0, so 13 taps.
  OxGaussianBlur();
  OxGaussianBlur(OxGaussianBlur const& other) = default;
  OxGaussianBlur& operator=(OxGaussianBlur const& other) = default;
  ~OxGaussianBlur() override;
  /// Processor types and sigmas; the kernels are not compared.
  bool operator==(OxGaussianBlur const& other) const;
  bool operator!=(OxGaussianBlur const& other) const { return !(*this == other); }

  void registerComponents() override;
  OxToken token() const override { return classToken(); }
  /// Nothing to prepare: true.
  bool init(OxImageSensor const& sensor) override;
  /// The compound read, then a negative sigma becomes 0 and the kernels are
  /// recomputed. A sigma that is not a number or exceeds the cap is reported
  /// and the sigma held before is kept: false.
  bool read(OxXmlReader& reader) override;

  /// Refuses, with a message and nothing changed, a negative sigma, one
  /// that is not a number and one above the cap; warns when the kernel has
  /// more than 50 taps and keeps it whole.
  virtual void setSigma(double sigma);
  /// Recomputes both kernels without storing sigma; a sigma within 1e-6 of 0
  /// leaves them as they are. A sigma outside [0, cap] is reported and
  /// changes nothing.
  virtual void computeImpulseResponse(double sigma);

  double sigma() const { return m_gaussianSigma.value(); }
  ImpulseResponse const& horizontalImpulseResponse() const { return m_horizontalImpulseResponse; }
  ImpulseResponse const& verticalImpulseResponse() const { return m_verticalImpulseResponse; }

  OxXmlObject* clone() const override { return new OxGaussianBlur(*this); }
  OxXmlObject* newObject() const override { return new OxGaussianBlur(); }
  bool equality(OxXmlObject const* other) const override;
  /// The test object's document round trip of "OxGaussianBlur.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxGaussianBlur(); }
  static OxGaussianBlur nullObject() { return OxGaussianBlur(); }
  /// Sigma 2.0.
  static OxGaussianBlur testObject() { return OxGaussianBlur(); }

  /// Kernels longer than this are reported by setSigma().
  static constexpr unsigned int LargestQuietKernel = 50;

private:
  OxXmlBasicType<double> m_gaussianSigma{0.0};
  ImpulseResponse m_horizontalImpulseResponse;
  ImpulseResponse m_verticalImpulseResponse;
};

#endif
