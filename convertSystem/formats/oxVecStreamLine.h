#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECSTREAMLINE_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECSTREAMLINE_H

#include <iosfwd>
#include <string>

/// line.clear(), then std::getline(stream, line): the same characters taken,
/// the same line and the same stream state afterwards, but the line feed is
/// looked for in the stream buffer's characters at hand in one scan rather
/// than character by character.
void oxVecGetLine(std::istream& stream, std::string& line);

#endif
