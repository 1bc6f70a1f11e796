#ifndef OX_IMAGESENSOR_OXCOLORIMAGESENSOR_H
#define OX_IMAGESENSOR_OXCOLORIMAGESENSOR_H

#include "imageSensor/oxColorImageSensorDescriptor.h"
#include "imageSensor/oxImageSensor.h"

/// A colour camera of 3 channels, display type "colorImageSensorDisplay",
/// with its descriptor (element "colorImageSensorDescriptor"). Its images
/// take no noise. Kind "colorImageSensor".
class OxColorImageSensor : public OxImageSensor {
public:
  OxColorImageSensor();
  OxColorImageSensor(unsigned int width, unsigned int height, double frameRate);
  OxColorImageSensor(OxColorImageSensor const& other) = default;
  OxColorImageSensor& operator=(OxColorImageSensor const& other) = default;
  ~OxColorImageSensor() override;
  bool operator==(OxColorImageSensor const& other) const;
  bool operator!=(OxColorImageSensor const& other) const { return !(*this == other); }

  void registerComponents() override;
  OxToken token() const override { return classToken(); }
  bool isNoiseApplicable() const override { return false; }

  virtual OxColorImageSensorDescriptor const& descriptor() const { return m_descriptor; }
  virtual void setDescriptor(OxColorImageSensorDescriptor const& descriptor) { m_descriptor = descriptor; }

  OxXmlObject* clone() const override { return new OxColorImageSensor(*this); }
  OxXmlObject* newObject() const override { return new OxColorImageSensor(); }
  /// False for null and for objects that are not colour sensors; a synthetic
  /// sensor is one, and only its colour part is compared.
  bool equality(OxXmlObject const* other) const override;
  /// The test object's document round trip of "OxColorImageSensor.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxColorImageSensor(); }
  static OxColorImageSensor nullObject() { return OxColorImageSensor(); }
  /// 320 x 240 at 30 frames, on link "link-1" of manipulator 0, field of
  /// view 0.5, no noise.
  static OxColorImageSensor testObject();

protected:
  /// The colour test object's members set on `sensor`.
  static void setTestMembers(OxColorImageSensor& sensor);

private:
  OxColorImageSensorDescriptor m_descriptor;
};

#endif
