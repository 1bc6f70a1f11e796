#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECSTREAMLINE_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECSTREAMLINE_H

#include <iosfwd>
#include <string>

/// line.clear(), then std::getline(stream, line): the same characters taken,
/// the same line and the same stream state afterwards, but the line feed is
/// looked for in the stream buffer's characters at hand in one scan rather
/// than character by character.
void oxVecGetLine(std::istream& stream, std::string& line);

/// The next line when the stream buffer holds all of it up to its line feed:
/// [begin, end) are its characters in the buffer, not copied, and the stream
/// stands after the line feed, as oxVecGetLine would leave it. Otherwise
/// false, nothing taken. The characters stay valid until the stream is read
/// again.
bool oxVecTakeBufferedLine(std::istream& stream, char const*& begin, char const*& end);

/// The whole lines the stream buffer holds, nothing taken: they run from
/// `begin`, the buffer's next character, to `lastFeed`, the last of their
/// line feeds. False, when the buffer holds no whole line. Where the last
/// line feed stands far back in a long buffer, the first line alone.
bool oxVecBufferedLines(std::istream& stream, char const*& begin, char const*& lastFeed);

/// Takes the buffered characters up to `to`, which lies within or just past
/// what oxVecBufferedLines last gave.
void oxVecSkipBuffered(std::istream& stream, char const* to);

#endif
