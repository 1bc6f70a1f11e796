#ifndef OX_IMAGESENSOR_OXRANDOMNOISE_H
#define OX_IMAGESENSOR_OXRANDOMNOISE_H

#include "imageSensor/oxSensorNoise.h"

/// Random intensity noise of a magnitude, drawn by the processor that
/// applies it; the model holds no table. Kind "randomNoise".
class OxRandomNoise : public OxSensorNoise {
public:
  OxRandomNoise();
  OxRandomNoise(OxRandomNoise const& other) = default;
  OxRandomNoise& operator=(OxRandomNoise const& other) = default;
  ~OxRandomNoise() override;
  bool operator==(OxRandomNoise const& other) const;
  bool operator!=(OxRandomNoise const& other) const { return !(*this == other); }

  void registerComponents() override;
  OxToken token() const override { return classToken(); }
  /// Nothing to prepare: true.
  bool init(OxImageSensor const& sensor) override;

  virtual unsigned char intensityMagnitude() const { return m_intensityMagnitude.value(); }
  virtual void setIntensityMagnitude(unsigned char magnitude) { m_intensityMagnitude.value() = magnitude; }

  OxXmlObject* clone() const override { return new OxRandomNoise(*this); }
  OxXmlObject* newObject() const override { return new OxRandomNoise(); }
  bool equality(OxXmlObject const* other) const override;
  /// The test object's document round trip of "OxRandomNoise.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxRandomNoise(); }
  static OxRandomNoise nullObject() { return OxRandomNoise(); }
  /// Magnitude 15.
  static OxRandomNoise testObject();

private:
  OxXmlBasicType<unsigned char> m_intensityMagnitude{static_cast<unsigned char>(0)};
};

#endif
