#ifndef OX_IMAGESENSOR_OXIMGSENSORTOKENS_H
#define OX_IMAGESENSOR_OXIMGSENSORTOKENS_H

#include "manipulator/oxManipTokens.h"

/// Token constants of the image sensor library; its element names share the
/// manipulator namespace.
namespace OxImgSensor {

inline OxToken const OxImageSensorVectorToken = OxManip::OxManipNamespace + "imageSensorVector";

}  // namespace OxImgSensor

#endif
