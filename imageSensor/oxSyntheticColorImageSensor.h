#ifndef OX_IMAGESENSOR_OXSYNTHETICCOLORIMAGESENSOR_H
#define OX_IMAGESENSOR_OXSYNTHETICCOLORIMAGESENSOR_H

#include "imageSensor/oxColorImageSensor.h"
#include "imageSensor/oxSyntheticImageSensorDescriptor.h"

/// A colour camera whose images are rendered and then take its noise
/// models: display type "syntheticColorImageSensorDisplay", with the colour
/// descriptor and its own (element "syntheticImageSensorDescriptor"). Kind
/// "syntheticColorImageSensor".
class OxSyntheticColorImageSensor : public OxColorImageSensor {
public:
  OxSyntheticColorImageSensor();
  OxSyntheticColorImageSensor(unsigned int width, unsigned int height, double frameRate);
  OxSyntheticColorImageSensor(OxSyntheticColorImageSensor const& other) = default;
  OxSyntheticColorImageSensor& operator=(OxSyntheticColorImageSensor const& other) = default;
  ~OxSyntheticColorImageSensor() override;
  bool operator==(OxSyntheticColorImageSensor const& other) const;
  bool operator!=(OxSyntheticColorImageSensor const& other) const { return !(*this == other); }

  void registerComponents() override;
  OxToken token() const override { return classToken(); }
  bool isNoiseApplicable() const override { return true; }

  virtual OxSyntheticImageSensorDescriptor const& syntheticDescriptor() const {
    return m_syntheticDescriptor;
  }
  virtual void setSyntheticDescriptor(OxSyntheticImageSensorDescriptor const& descriptor) {
    m_syntheticDescriptor = descriptor;
  }

  OxXmlObject* clone() const override { return new OxSyntheticColorImageSensor(*this); }
  OxXmlObject* newObject() const override { return new OxSyntheticColorImageSensor(); }
  /// False for null and for objects that are not synthetic sensors.
  bool equality(OxXmlObject const* other) const override;
  /// The test object's document round trip of "OxSyntheticColorImageSensor.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSyntheticColorImageSensor(); }
  static OxSyntheticColorImageSensor nullObject() { return OxSyntheticColorImageSensor(); }
  /// The colour test object's members, the synthetic descriptor's test
  /// object and the noise vector's test object set through
  /// setSensorNoiseVector(), so its tables are drawn for 320 x 240 x 3 from
  /// the calling thread's generator.
  static OxSyntheticColorImageSensor testObject();

private:
  OxSyntheticImageSensorDescriptor m_syntheticDescriptor;
};

#endif
