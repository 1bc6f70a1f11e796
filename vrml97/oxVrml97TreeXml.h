#ifndef OX_VRML97_OXVRML97TREEXML_H
#define OX_VRML97_OXVRML97TREEXML_H

#include <iosfwd>

#include "vrml97/oxVrml97Parser.h"

/// Writes the trees of a parse to `stream` as XML, byte for byte what the
/// parser library's tree-to-XML writer gives for them with an empty input
/// line and OxVrml97Grammar::ruleNames(). The text is formatted into one
/// bounded buffer and handed to the stream in large blocks, without the
/// library's strings and stream insertions per element.
void oxVrml97WriteTreeXml(std::ostream& stream, decltype(OxVrml97Parser::ParseInfo::trees) const& trees);

#endif
