#ifndef OX_VISUALIZATION_OXVISTOKENS_H
#define OX_VISUALIZATION_OXVISTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and element tokens of the visualization library. Element
/// tokens carry the namespace.
namespace OxVis {

inline std::string const OxVisNamespace = OxXml::OxNamespaceBase + "mn#";

// Colour components (the same names for both colour classes).
inline OxToken const OxRedToken = OxVisNamespace + "red";
inline OxToken const OxGreenToken = OxVisNamespace + "green";
inline OxToken const OxBlueToken = OxVisNamespace + "blue";
inline OxToken const OxAlphaToken = OxVisNamespace + "alpha";

// Document elements of colours stored alone.
inline OxToken const OxColorToken = OxVisNamespace + "color";
inline OxToken const OxIntegerColorToken = OxVisNamespace + "integerColor";

}  // namespace OxVis

#endif
