#ifndef OX_IMAGESENSOR_OXCOLORIMAGESENSORDESCRIPTOR_H
#define OX_IMAGESENSOR_OXCOLORIMAGESENSORDESCRIPTOR_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// What the colour image sensor adds to a sensor: the viewing distance. Written under the sensor's member
/// element "colorImageSensorDescriptor", which is also the root of its self test.
class OxColorImageSensorDescriptor : public OxXmlCompoundType {
public:
  /// View distance 1.0.
  OxColorImageSensorDescriptor() = default;
  OxColorImageSensorDescriptor(OxColorImageSensorDescriptor const& other) = default;
  OxColorImageSensorDescriptor& operator=(OxColorImageSensorDescriptor const& other) = default;
  ~OxColorImageSensorDescriptor() override;
  /// Equal compound bases and view distances.
  bool operator==(OxColorImageSensorDescriptor const& other) const;
  bool operator!=(OxColorImageSensorDescriptor const& other) const { return !(*this == other); }

  void registerComponents() override;

  virtual double viewDistance() const { return m_viewDistance.value(); }
  virtual void setViewDistance(double distance) { m_viewDistance.value() = distance; }

  virtual OxToken token() const { return classToken(); }
  OxXmlObject* clone() const override { return new OxColorImageSensorDescriptor(*this); }
  OxXmlObject* newObject() const override { return new OxColorImageSensorDescriptor(); }
  bool equality(OxXmlObject const* other) const override;
  /// The test object's document round trip of "OxColorImageSensorDescriptor.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxColorImageSensorDescriptor(); }
  static OxColorImageSensorDescriptor nullObject() { return OxColorImageSensorDescriptor(); }
  /// View distance 2.0.
  static OxColorImageSensorDescriptor testObject();

private:
  OxXmlBasicType<double> m_viewDistance{1.0};
};

#endif
