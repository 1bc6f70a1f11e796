#ifndef OX_IMAGESENSOR_OXIMAGESENSOR_H
#define OX_IMAGESENSOR_OXIMAGESENSOR_H

#include "xml/oxXmlCompoundType.h"

/// An image sensor mounted on a link, held by the image sensor vector under
/// its kind's element name.
class OxImageSensor : public OxXmlCompoundType {
public:
  OxImageSensor() = default;
  OxImageSensor(OxImageSensor const& other) = default;
  OxImageSensor& operator=(OxImageSensor const& other) = default;
  ~OxImageSensor() override;

  /// The kind's element name.
  virtual OxToken token() const = 0;
};

#endif
