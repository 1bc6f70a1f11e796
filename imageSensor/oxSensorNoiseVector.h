#ifndef OX_IMAGESENSOR_OXSENSORNOISEVECTOR_H
#define OX_IMAGESENSOR_OXSENSORNOISEVECTOR_H

#include "imageSensor/oxSensorNoise.h"
#include "xml/oxXmlVariableVectorType.h"

/// The noise models of a sensor, in the order they are prepared, each
/// written under its kind's element name and created from it. Element
/// "sensorNoiseVector".
class OxSensorNoiseVector : public OxXmlVariableVectorType<OxSensorNoise> {
public:
  OxSensorNoiseVector() = default;
  OxSensorNoiseVector(OxSensorNoiseVector const& other) = default;
  OxSensorNoiseVector& operator=(OxSensorNoiseVector const& other) = default;
  ~OxSensorNoiseVector() override;

  OxToken token() const override { return classToken(); }
  /// Defective pixels, fixed pattern, Gaussian blur and random noise, in this order.
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxSensorNoiseVector(*this); }
  OxXmlObject* newObject() const override { return new OxSensorNoiseVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxSensorNoiseVector.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSensorNoiseVector(); }
  static OxSensorNoiseVector nullObject() { return OxSensorNoiseVector(); }
  /// The Gaussian blur, fixed-pattern, random and defective-pixel test
  /// objects, in this order, not prepared.
  static OxSensorNoiseVector testObject();
};

#endif
