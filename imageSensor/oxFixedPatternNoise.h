#ifndef OX_IMAGESENSOR_OXFIXEDPATTERNNOISE_H
#define OX_IMAGESENSOR_OXFIXEDPATTERNNOISE_H

#include "imageSensor/oxSensorNoise.h"
#include "xml/oxXmlVectorType.h"

/// A fixed offset per pixel and channel, between -magnitude and +magnitude:
/// one table entry per pixel (width x height entries, in entry order), each
/// a vector of one offset per channel. init() draws the entries the sensor's
/// size adds and cuts those it drops; entries already there are kept, also
/// when the channels or the magnitude have changed since. Kind
/// "fixedPatternNoise".
class OxFixedPatternNoise : public OxSensorNoise {
public:
  typedef OxXmlVectorType<OxXmlBasicType<short> > Offsets;
  typedef OxXmlVectorType<Offsets> VariationTable;

  OxFixedPatternNoise();
  OxFixedPatternNoise(OxFixedPatternNoise const& other) = default;
  OxFixedPatternNoise& operator=(OxFixedPatternNoise const& other) = default;
  ~OxFixedPatternNoise() override;
  bool operator==(OxFixedPatternNoise const& other) const;
  bool operator!=(OxFixedPatternNoise const& other) const { return !(*this == other); }

  void registerComponents() override;
  OxToken token() const override { return classToken(); }
  /// Each new offset is the low 16 bits of the calling thread's generator's
  /// next output, read as a signed number, modulo (magnitude + 1) with the
  /// sign kept. False, changing nothing, when the sensor is wider or higher
  /// than the cap or the table would exceed the table cap.
  bool init(OxImageSensor const& sensor) override;

  virtual unsigned char intensityMagnitude() const { return m_intensityMagnitude.value(); }
  virtual void setIntensityMagnitude(unsigned char magnitude) { m_intensityMagnitude.value() = magnitude; }
  virtual VariationTable const& intensityVariations() const { return m_pixelIntensityVariations; }
  virtual void setIntensityVariations(VariationTable const& table) { m_pixelIntensityVariations = table; }

  OxXmlObject* clone() const override { return new OxFixedPatternNoise(*this); }
  OxXmlObject* newObject() const override { return new OxFixedPatternNoise(); }
  bool equality(OxXmlObject const* other) const override;
  /// The test object prepared for the synthetic sensor's test object, then
  /// the document round trip of "OxFixedPatternNoise.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxFixedPatternNoise(); }
  static OxFixedPatternNoise nullObject() { return OxFixedPatternNoise(); }
  /// Magnitude 15, no table yet.
  static OxFixedPatternNoise testObject();

private:
  OxXmlBasicType<unsigned char> m_intensityMagnitude{static_cast<unsigned char>(0)};
  VariationTable m_pixelIntensityVariations;
};

#endif
