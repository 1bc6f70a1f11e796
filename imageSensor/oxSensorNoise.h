#ifndef OX_IMAGESENSOR_OXSENSORNOISE_H
#define OX_IMAGESENSOR_OXSENSORNOISE_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxImageSensor;

/// One kind of imperfection of an image sensor, with the tables a processor
/// of that kind would apply, precomputed for the sensor it belongs to. The
/// processor type names that processor; nothing in this system applies a
/// model. Element "processorType", set by each kind's constructor and
/// replaced only by reading.
class OxSensorNoise : public OxXmlCompoundType {
public:
  OxSensorNoise() = default;
  explicit OxSensorNoise(std::string const& processorType) : m_processorType(processorType) {}
  OxSensorNoise(OxSensorNoise const& other) = default;
  OxSensorNoise& operator=(OxSensorNoise const& other) = default;
  ~OxSensorNoise() override;
  /// Equal compound bases and processor types.
  bool operator==(OxSensorNoise const& other) const;
  bool operator!=(OxSensorNoise const& other) const { return !(*this == other); }

  void registerComponents() override;

  /// The kind's element name.
  virtual OxToken token() const = 0;
  virtual std::string const& processorType() const { return m_processorType.value(); }
  /// Brings the model's tables up to the sensor's size, keeping the entries
  /// already there. False, with a message and the tables as they were, when
  /// the sizes exceed OxImageSensorLimits.
  virtual bool init(OxImageSensor const& sensor) = 0;

private:
  OxXmlBasicType<std::string> m_processorType;
};

#endif
