/*
 * These constants give the visualization library its XML vocabulary: one namespace string and,
 * built from it by appending a local name, the tokens its documents use. Classes hand a token to
 * registerComponent together with the address of a member, and pass a document's root token to the
 * self-test helpers, so the same constants serve both for components and for whole documents. As
 * inline variables they exist once in the program, however many sources include them. Their text
 * is part of the file format: changing a string changes the element name, while renaming a
 * constant does not.
 */
#ifndef OX_VISUALIZATION_OXVISTOKENS_H
#define OX_VISUALIZATION_OXVISTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and element tokens of the visualization library. Element
/// tokens carry the namespace.
namespace OxVis {

// Has to stay ahead of the tokens, because each of them reads this string during its own
// initialization and these variables are initialized in the order they appear. The local name
// follows the # directly: the token for red is built from the base followed by "mn#red".
inline std::string const OxVisNamespace = OxXml::OxNamespaceBase + "mn#";

// Colour components (the same names for both colour classes).
inline OxToken const OxRedToken = OxVisNamespace + "red";
inline OxToken const OxGreenToken = OxVisNamespace + "green";
inline OxToken const OxBlueToken = OxVisNamespace + "blue";
inline OxToken const OxAlphaToken = OxVisNamespace + "alpha";

// Document elements of colours stored alone.
inline OxToken const OxColorToken = OxVisNamespace + "color";
// The components have the same names under "color" and "integerColor", so the component names
// alone do not tell the two kinds of document apart.
inline OxToken const OxIntegerColorToken = OxVisNamespace + "integerColor";

// Point of view.
inline OxToken const OxEyePointToken = OxVisNamespace + "eyePoint";
inline OxToken const OxCenterOfInterestToken = OxVisNamespace + "centerOfInterest";
inline OxToken const OxFieldOfViewToken = OxVisNamespace + "fieldOfView";
inline OxToken const OxUpToken = OxVisNamespace + "up";
// Names the point of view as a component inside the visualization parameters, where
// OxVisualizationParameters registers it.
inline OxToken const OxPovParametersToken = OxVisNamespace + "povParameters";

// Lights.
inline OxToken const OxIsOnToken = OxVisNamespace + "isOn";
inline OxToken const OxLightAtEyeToken = OxVisNamespace + "lightAtEye";
inline OxToken const OxAmbientToken = OxVisNamespace + "ambient";
inline OxToken const OxDiffuseToken = OxVisNamespace + "diffuse";
inline OxToken const OxSpecularToken = OxVisNamespace + "specular";
inline OxToken const OxPositionToken = OxVisNamespace + "position";
inline OxToken const OxIsPositionalToken = OxVisNamespace + "isPositional";
inline OxToken const OxSpotDirectionToken = OxVisNamespace + "spotDirection";
inline OxToken const OxSpotExponentToken = OxVisNamespace + "spotExponent";
inline OxToken const OxSpotCutoffToken = OxVisNamespace + "spotCutoff";
inline OxToken const OxConstantAttenuationToken = OxVisNamespace + "constantAttenuation";
inline OxToken const OxLinearAttenuationToken = OxVisNamespace + "linearAttenuation";
inline OxToken const OxQuadraticAttenuationToken = OxVisNamespace + "quadraticAttenuation";
inline OxToken const OxLightToken = OxVisNamespace + "light";
inline OxToken const OxLightsToken = OxVisNamespace + "lights";
inline OxToken const OxLightParametersToken = OxVisNamespace + "lightParameters";

// Display options ("isOn" is shared with the lights).
inline OxToken const OxFrequencyToken = OxVisNamespace + "frequency";
inline OxToken const OxUserColorToken = OxVisNamespace + "userColor";
inline OxToken const OxUseUserColorToken = OxVisNamespace + "useUserColor";
inline OxToken const OxPriorityToken = OxVisNamespace + "priority";
inline OxToken const OxToleranceToken = OxVisNamespace + "tolerance";
inline OxToken const OxDisplayOptionsParametersToken = OxVisNamespace + "displayOptionsParameters";
// The constant shortens the word to Paras but the element name spells out "Parameters"; the string
// is what counts in a document.
inline OxToken const OxJointLimitDisplayOptionParasToken =
    OxVisNamespace + "jointLimitDisplayOptionParameters";
inline OxToken const OxCollisionDisplayFlagVectorVectorToken =
    OxVisNamespace + "collisionDisplayFlagVectorVector";
inline OxToken const OxCollisionDisplayOptionParasToken = OxVisNamespace + "collisionDisplayOptionParameters";
inline OxToken const OxEndDisplayFlagVectorVectorToken = OxVisNamespace + "endDisplayFlagVectorVector";
inline OxToken const OxEndEffectorDisplayOptionParametersToken =
    OxVisNamespace + "endEffectorDisplayOptionParameters";
inline OxToken const OxJointLimitDisplayFlagVectorVectorToken =
    OxVisNamespace + "jointLimitDisplayFlagVectorVector";
// This is the component name OxVisualizationParameters registers for its display options;
// "displayOptionsParameters" above is a different element name and cannot stand in for it.
inline OxToken const OxDisplayOptionsToken = OxVisNamespace + "displayOptions";

// Render and GUI-object parameters.
inline OxToken const OxUseDefaultsToken = OxVisNamespace + "useDefaults";
inline OxToken const OxNearClippingDistanceToken = OxVisNamespace + "nearClippingDistance";
inline OxToken const OxFarClippingDistanceToken = OxVisNamespace + "farClippingDistance";
// A background colour inside the render parameters has this name, not the "color" of a colour
// stored alone.
inline OxToken const OxBackgroundColorToken = OxVisNamespace + "backgroundColor";
inline OxToken const OxZBufferFlagToken = OxVisNamespace + "zBufferFlag";
inline OxToken const OxRenderParametersToken = OxVisNamespace + "renderParameters";
inline OxToken const OxGuideFrameAxisLengthToken = OxVisNamespace + "guideFrameAxisLength";
inline OxToken const OxCOISphereRadiusToken = OxVisNamespace + "coiSphereRadius";
inline OxToken const OxGuiObjectParametersToken = OxVisNamespace + "guiObjectParameters";

// The visualization parameters of a system.
inline OxToken const OxVisualizationParametersToken = OxVisNamespace + "visualizationParameters";

// The system document: a stated system with its visualization parameters.
inline OxToken const OxStatedSystemToken = OxVisNamespace + "statedSystem";
// Root of the whole document; "statedSystem" above names only the part inside it that holds the
// system.
inline OxToken const OxVisualizableStatedSystemToken = OxVisNamespace + "visualizableStatedSystem";

}  // namespace OxVis

#endif
