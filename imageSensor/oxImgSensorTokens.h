/*
 * Defines the XML element names that the sensors, noise models and their vectors use to register
 * members and to identify themselves. Each name is the manipulator namespace followed by a local
 * name, and the same constant serves both reading and writing, so changing a text changes the
 * document format.
 */
#ifndef OX_IMAGESENSOR_OXIMGSENSORTOKENS_H
#define OX_IMAGESENSOR_OXIMGSENSORTOKENS_H

#include "manipulator/oxManipTokens.h"

/// Token constants of the image sensor library; its element names share the
/// manipulator namespace.
namespace OxImgSensor {

// Being inline, each constant is one object shared by all sources that include this header. It is
// built from OxManipNamespace, which therefore has to be initialised first.
inline OxToken const OxColorImageSensorToken = OxManip::OxManipNamespace + "colorImageSensor";
inline OxToken const OxColorImageSensorDescriptorToken =
    OxManip::OxManipNamespace + "colorImageSensorDescriptor";
inline OxToken const OxSyntheticColorImageSensorToken =
    OxManip::OxManipNamespace + "syntheticColorImageSensor";
inline OxToken const OxSyntheticImageSensorDescriptorToken =
    OxManip::OxManipNamespace + "syntheticImageSensorDescriptor";
inline OxToken const OxImageSensorVectorToken = OxManip::OxManipNamespace + "imageSensorVector";
// From here to the noise vector's name are the members that OxImageSensor registers, in the same
// order.
inline OxToken const OxDisplayTypeToken = OxManip::OxManipNamespace + "displayType";
inline OxToken const OxLabelToken = OxManip::OxManipNamespace + "label";
inline OxToken const OxWidthToken = OxManip::OxManipNamespace + "width";
inline OxToken const OxHeightToken = OxManip::OxManipNamespace + "height";
// The element text is spelled out in full and differs from the constant's name, so search
// documents for the text, not for the constant.
inline OxToken const OxNumChannelsToken = OxManip::OxManipNamespace + "numberOfChannels";
inline OxToken const OxFrameRateToken = OxManip::OxManipNamespace + "frameRate";
inline OxToken const OxLinkAttachmentToken = OxManip::OxManipNamespace + "linkAttachment";
inline OxToken const OxFieldOfViewToken = OxManip::OxManipNamespace + "fieldOfView";
// Used in two roles: as the name of the sensor's noise member and as the class token of the vector
// type itself.
inline OxToken const OxSensorNoiseVectorToken = OxManip::OxManipNamespace + "sensorNoiseVector";
inline OxToken const OxViewDistanceToken = OxManip::OxManipNamespace + "viewDistance";
// Registered by the common noise base, so this element appears in the noise kinds that call the
// base registration.
inline OxToken const OxProcessorTypeToken = OxManip::OxManipNamespace + "processorType";
inline OxToken const OxDefectivePixelsNoiseToken = OxManip::OxManipNamespace + "defectivePixelsNoise";
inline OxToken const OxNumDeadPixelsToken = OxManip::OxManipNamespace + "numberOfDeadPixels";
inline OxToken const OxNumHotPixelsToken = OxManip::OxManipNamespace + "numberOfHotPixels";
inline OxToken const OxDeadPixelLocationsToken = OxManip::OxManipNamespace + "deadPixelLocations";
inline OxToken const OxHotPixelLocationsToken = OxManip::OxManipNamespace + "hotPixelLocations";
inline OxToken const OxFixedPatternNoiseToken = OxManip::OxManipNamespace + "fixedPatternNoise";
inline OxToken const OxIntensityMagnitudeToken = OxManip::OxManipNamespace + "intensityMagnitude";
inline OxToken const OxPixelIntensityVariationsToken = OxManip::OxManipNamespace + "pixelIntensityVariations";
inline OxToken const OxGaussianBlurToken = OxManip::OxManipNamespace + "gaussianBlur";
inline OxToken const OxGaussianSigmaToken = OxManip::OxManipNamespace + "gaussianSigma";
inline OxToken const OxRandomNoiseToken = OxManip::OxManipNamespace + "randomNoise";

}  // namespace OxImgSensor

#endif
