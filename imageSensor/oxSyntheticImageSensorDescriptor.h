#ifndef OX_IMAGESENSOR_OXSYNTHETICIMAGESENSORDESCRIPTOR_H
#define OX_IMAGESENSOR_OXSYNTHETICIMAGESENSORDESCRIPTOR_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// What the synthetic colour image sensor adds to a colour sensor: the viewing distance of the synthetic
/// view. Written under the sensor's member element "syntheticImageSensorDescriptor", which is also the root
/// of its self test.
class OxSyntheticImageSensorDescriptor : public OxXmlCompoundType {
public:
  /// View distance 1.0.
  OxSyntheticImageSensorDescriptor() = default;
  OxSyntheticImageSensorDescriptor(OxSyntheticImageSensorDescriptor const& other) = default;
  OxSyntheticImageSensorDescriptor& operator=(OxSyntheticImageSensorDescriptor const& other) = default;
  ~OxSyntheticImageSensorDescriptor() override;
  /// Equal compound bases and view distances.
  bool operator==(OxSyntheticImageSensorDescriptor const& other) const;
  bool operator!=(OxSyntheticImageSensorDescriptor const& other) const { return !(*this == other); }

  void registerComponents() override;

  virtual double viewDistance() const { return m_viewDistance.value(); }
  virtual void setViewDistance(double distance) { m_viewDistance.value() = distance; }

  virtual OxToken token() const { return classToken(); }
  OxXmlObject* clone() const override { return new OxSyntheticImageSensorDescriptor(*this); }
  OxXmlObject* newObject() const override { return new OxSyntheticImageSensorDescriptor(); }
  bool equality(OxXmlObject const* other) const override;
  /// The test object's document round trip of "OxSyntheticImageSensorDescriptor.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSyntheticImageSensorDescriptor(); }
  static OxSyntheticImageSensorDescriptor nullObject() { return OxSyntheticImageSensorDescriptor(); }
  /// View distance 2.0.
  static OxSyntheticImageSensorDescriptor testObject();

private:
  OxXmlBasicType<double> m_viewDistance{1.0};
};

#endif
