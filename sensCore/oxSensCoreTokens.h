/*
 * Defines the names under which sensor data, images and related objects appear in XML documents.
 * Element names are the namespace string followed by a local name, while attribute names and
 * format names stand as bare text. The constants are inline variables, so every source file that
 * includes them shares one object per name. The literals belong to the document format: after a
 * change, documents written with the old spelling no longer match.
 */
#ifndef OX_SENSCORE_OXSENSCORETOKENS_H
#define OX_SENSCORE_OXSENSCORETOKENS_H

#include "xml/oxToken.h"

/// Element names of the image core, in its own namespace (prefix sn).
/// Attribute names carry no namespace.
namespace OxSensorCore {

// The local name is appended directly, so the closing # is the separator between the two:
// "sensorData" ends up as the base followed by "sn#sensorData".
inline std::string const OxSensorCoreNamespace = OxXml::OxNamespaceBase + "sn#";

// The tokens have to stay below the namespace string. Initialisation follows the order of
// definition, and a token placed above it would be built from a string that is not constructed
// yet.
inline OxToken const OxSensorDataToken = OxSensorCoreNamespace + "sensorData";
// The three counts determine the array lengths: 3 bytes and 1 bit a value with 100 values give 300
// bytes and, for 100 bits rounded up, 13 bytes.
inline OxToken const OxMultibytesPerValueToken = OxSensorCoreNamespace + "multibytesPerValue";
inline OxToken const OxBitsPerSubbyteValueToken = OxSensorCoreNamespace + "bitsPerSubbyteValue";
// OxSensorData::registerSizes adds this element only on request, so a derived type can do without
// it.
inline OxToken const OxNumValuesToken = OxSensorCoreNamespace + "numValues";
// The two arrays are not registered like the counts; OxSensorData::readValueFromSpecialToken picks
// them out by these tokens.
inline OxToken const OxMultibyteArrayToken = OxSensorCoreNamespace + "multibyteArray";
inline OxToken const OxSubbyteArrayToken = OxSensorCoreNamespace + "subbyteArray";

inline OxToken const OxImageToken = OxSensorCoreNamespace + "image";
inline OxToken const OxImageWidthToken = OxSensorCoreNamespace + "imageWidth";
inline OxToken const OxImageHeightToken = OxSensorCoreNamespace + "imageHeight";
inline OxToken const OxCommentsToken = OxSensorCoreNamespace + "comments";
inline OxToken const OxValueGroupsToken = OxSensorCoreNamespace + "valueGroups";

inline OxToken const OxEncodedImageToken = OxSensorCoreNamespace + "encodedImage";
// Also an element token, although its name lacks the usual suffix; the element is spelled
// encodedImageString.
inline OxToken const OxEncodedImageData = OxSensorCoreNamespace + "encodedImageString";
// An attribute, hence no namespace: a lookup with the prefixed name would not find it.
inline OxToken const OxImageFormat = "format";
/// The names of the encoded image's formats.
inline std::string const OxBmp = "BMP";
// A plain string rather than a token, since it names a format and not an element. The text differs
// from the constant's name, and the text is what counts in a document.
inline std::string const OxJpegCompressed = "JPEG_COMP";

inline OxToken const OxRealImageConversionParametersToken =
    OxSensorCoreNamespace + "realImageConversionParameters";
inline OxToken const OxLowerBoundsToken = OxSensorCoreNamespace + "lowerBounds";
inline OxToken const OxUpperBoundsToken = OxSensorCoreNamespace + "upperBounds";
inline OxToken const OxLogarithmicMappingToken = OxSensorCoreNamespace + "logarithmicMapping";
inline OxToken const OxSpatialGridToken = OxSensorCoreNamespace + "spatialGrid";
inline OxToken const OxGridPointsToken = OxSensorCoreNamespace + "gridPoints";
inline OxToken const OxNumChannelsToken = OxSensorCoreNamespace + "numChannels";
// The local name is very general; the namespace in front keeps it apart from a "data" element of
// another vocabulary.
inline OxToken const OxDataToken = OxSensorCoreNamespace + "data";

inline OxToken const OxPixelToken = OxSensorCoreNamespace + "pixel";
inline OxToken const OxImagePointToken = OxSensorCoreNamespace + "imagePoint";
// Coordinates are attributes too, so both names stay unprefixed.
inline OxToken const OxXToken = "x";
inline OxToken const OxYToken = "y";

inline OxToken const OxTopLeftToken = OxSensorCoreNamespace + "topLeft";
inline OxToken const OxBottomRightToken = OxSensorCoreNamespace + "bottomRight";
inline OxToken const OxImageBlockToken = OxSensorCoreNamespace + "imageBlock";
inline OxToken const OxImageRectangleToken = OxSensorCoreNamespace + "imageRectangle";
inline OxToken const OxBoundingRectangleToken = OxSensorCoreNamespace + "boundingRectangle";
inline OxToken const OxImageRegionToken = OxSensorCoreNamespace + "imageRegion";

inline OxToken const OxTextDescriptorToken = OxSensorCoreNamespace + "textDescriptor";
inline OxToken const OxTextRenderingModeToken = OxSensorCoreNamespace + "textRenderingMode";
inline OxToken const OxFontIdToken = OxSensorCoreNamespace + "fontId";
inline OxToken const OxTextStringToken = OxSensorCoreNamespace + "textString";
inline OxToken const OxBottomLeftTextPositionToken = OxSensorCoreNamespace + "bottomLeftTextPosition";
inline OxToken const OxFontPointSizeToken = OxSensorCoreNamespace + "fontPointSize";
inline OxToken const OxTextRenderingToolToken = OxSensorCoreNamespace + "textRenderingTool";

inline OxToken const OxCameraDataToken = OxSensorCoreNamespace + "cameraData";
inline OxToken const OxCameraIdToken = OxSensorCoreNamespace + "cameraId";
inline OxToken const OxCameraDataFromFileToken = OxSensorCoreNamespace + "cameraDataFromFile";
inline OxToken const OxInputDirectoryToken = OxSensorCoreNamespace + "inputDirectory";
inline OxToken const OxImageFilenamesToken = OxSensorCoreNamespace + "imageFilenames";
inline OxToken const OxImageFilenameExtensionToken = OxSensorCoreNamespace + "imageFilenameExtension";
inline OxToken const OxIncrementImageFlagToken = OxSensorCoreNamespace + "incrementImageFlag";
inline OxToken const OxCameraInterfaceContainerToken = OxSensorCoreNamespace + "cameraInterfaceContainer";

}  // namespace OxSensorCore

#endif
