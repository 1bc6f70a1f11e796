#ifndef OX_IMAGESENSOR_OXDEFECTIVEPIXELSNOISE_H
#define OX_IMAGESENSOR_OXDEFECTIVEPIXELSNOISE_H

#include "imageSensor/oxSensorNoise.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

/// Dead and hot pixels at locations drawn uniformly over the sensor, each a
/// pair (first the column, in [0, width]; second the row, in [0, height]).
/// Setting a count moves no location: init() draws what the counts add and
/// cuts what they drop, keeping the rest, so lists read from a document
/// survive. Kind "defectivePixelsNoise".
class OxDefectivePixelsNoise : public OxSensorNoise {
public:
  typedef OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> > Location;
  typedef OxXmlVectorType<Location> LocationVector;

  OxDefectivePixelsNoise();
  OxDefectivePixelsNoise(OxDefectivePixelsNoise const& other) = default;
  OxDefectivePixelsNoise& operator=(OxDefectivePixelsNoise const& other) = default;
  ~OxDefectivePixelsNoise() override;
  bool operator==(OxDefectivePixelsNoise const& other) const;
  bool operator!=(OxDefectivePixelsNoise const& other) const { return !(*this == other); }

  void registerComponents() override;
  OxToken token() const override { return classToken(); }
  /// Draws from the calling thread's generator, dead columns, dead rows, hot
  /// columns, hot rows. False, changing nothing, when the sensor is wider or
  /// higher than the cap, a count exceeds width x height or a list would
  /// exceed the table cap.
  bool init(OxImageSensor const& sensor) override;

  virtual unsigned int numDeadPixels() const { return m_numDeadPixels.value(); }
  virtual void setNumDeadPixels(unsigned int count) { m_numDeadPixels.value() = count; }
  virtual unsigned int numHotPixels() const { return m_numHotPixels.value(); }
  virtual void setNumHotPixels(unsigned int count) { m_numHotPixels.value() = count; }
  virtual LocationVector const& deadPixelLocations() const { return m_deadPixelLocations; }
  virtual void setDeadPixelLocations(LocationVector const& locations) { m_deadPixelLocations = locations; }
  virtual LocationVector const& hotPixelLocations() const { return m_hotPixelLocations; }
  virtual void setHotPixelLocations(LocationVector const& locations) { m_hotPixelLocations = locations; }

  OxXmlObject* clone() const override { return new OxDefectivePixelsNoise(*this); }
  OxXmlObject* newObject() const override { return new OxDefectivePixelsNoise(); }
  bool equality(OxXmlObject const* other) const override;
  /// The test object prepared for the synthetic sensor's test object, then
  /// the document round trip of "OxDefectivePixelsNoise.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDefectivePixelsNoise(); }
  static OxDefectivePixelsNoise nullObject() { return OxDefectivePixelsNoise(); }
  /// 200 dead and 300 hot pixels, no locations drawn yet.
  static OxDefectivePixelsNoise testObject();

private:
  OxXmlBasicType<unsigned int> m_numDeadPixels{0u};
  OxXmlBasicType<unsigned int> m_numHotPixels{0u};
  LocationVector m_deadPixelLocations;
  LocationVector m_hotPixelLocations;
};

#endif
