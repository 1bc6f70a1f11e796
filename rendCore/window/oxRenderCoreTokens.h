/*
 * Builds the qualified names of the elements that describe a render window, each by appending a
 * local name to a shared namespace string.
 */
#ifndef OX_RENDCORE_WINDOW_OXRENDERCORETOKENS_H
#define OX_RENDCORE_WINDOW_OXRENDERCORETOKENS_H

#include "xml/oxToken.h"

/// Namespace and element tokens of the render-core documents. Element tokens
/// carry the namespace.
namespace OxRenderCore {

// Has to stay above the tokens: their initialisers read it, and definition order within a
// translation unit ensures it is constructed first.
inline std::string const OxRenderCoreNamespace = OxXml::OxNamespaceBase + "rn#";

inline OxToken const OxRenderWindowParametersToken = OxRenderCoreNamespace + "renderWindowParameters";
inline OxToken const OxWidthToken = OxRenderCoreNamespace + "width";
inline OxToken const OxHeightToken = OxRenderCoreNamespace + "height";
inline OxToken const OxUpperLeftCornerToken = OxRenderCoreNamespace + "upperLeftCorner";
inline OxToken const OxNumberChannelsToken = OxRenderCoreNamespace + "numberChannels";
inline OxToken const OxBackgroundColorToken = OxRenderCoreNamespace + "backgroundColor";
inline OxToken const OxUsePBufferingToken = OxRenderCoreNamespace + "usePBuffering";

}  // namespace OxRenderCore

#endif
