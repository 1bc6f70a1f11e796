#ifndef OX_IMAGESENSOR_OXIMAGESENSORVECTOR_H
#define OX_IMAGESENSOR_OXIMAGESENSORVECTOR_H

#include "imageSensor/oxImageSensor.h"
#include "xml/oxXmlVariableVectorType.h"

/// An owning list of image sensors, each written under its kind's element
/// name and created from it. Element "imageSensorVector". A simulation
/// carries one and only stores, copies and compares it.
class OxImageSensorVector : public OxXmlVariableVectorType<OxImageSensor> {
public:
  OxImageSensorVector() = default;
  OxImageSensorVector(OxImageSensorVector const& other) = default;
  OxImageSensorVector& operator=(OxImageSensorVector const& other) = default;
  ~OxImageSensorVector() override;

  OxToken token() const override { return classToken(); }
  /// The colour, then the synthetic colour image sensor.
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxImageSensorVector(*this); }
  OxXmlObject* newObject() const override { return new OxImageSensorVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxImageSensorVector.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxImageSensorVector(); }
  static OxImageSensorVector nullObject() { return OxImageSensorVector(); }
  /// The colour sensor's test object, then the synthetic sensor's.
  static OxImageSensorVector testObject();
};

#endif
