#ifndef OX_XML_OXXMLFILEREADEREVENT_H
#define OX_XML_OXXMLFILEREADEREVENT_H

// The tokenizer's usual step from one event to the next, with the parse of
// a start tag and the finish of a content, defined where its callers take
// it in line: OxXmlFileReader::readXml() and OxXmlReader, whose documents
// are all read by that class itself. Only the tokenizer's own files include
// it.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <typeinfo>

#include "xml/oxByteCompare.h"
#include "xml/oxXmlFileReader.h"
#include "xml/oxXmlTextScan.h"

namespace OxXmlFileReaderTags {

inline bool rangeIsWhiteSpace(char const* begin, char const* end) {
  for (char const* p = begin; p != end; ++p)
    if (!OxXmlTextScan::isSpace(*p)) return false;
  return true;
}

/// The end tag [tag, tag + size) is "/name" or "/prefix:name" of the
/// element `record` (whose name holds no ":"): the prefix, dropped at its
/// first ":", holds neither white space nor another ":".
[[gnu::always_inline]] inline bool closesWithoutScan(char const* tag, std::size_t size,
                                                     OxXmlFileReader::ElementStruct const& record) {
  std::string const& name = record.element;
  if (record.colonInName || name.empty() || size < name.size() + 1 || *tag != '/') return false;
  char const* const local = tag + size - name.size();
  if (!OxByteCompare::equal(name.data(), local, name.size())) return false;
  if (local == tag + 1) return true;
  if (local[-1] != ':') return false;
  for (char const* p = tag + 1; p != local - 1; ++p)
    if (OxXmlTextScan::isSpace(*p) || *p == ':') return false;
  return true;
}

/// A start tag or empty element that is not blank: no end tag, comment,
/// declaration or other "!" markup, which take the general path.
inline bool isPlainStartTag(char const* begin, char const* end) {
  if (begin == end || *begin == '/' || *begin == '!' || *begin == '?') return false;
  return !rangeIsWhiteSpace(begin, end);
}

/// Sets `s` to the n bytes at `data`, which lie outside `s`. Texts of one
/// kind (the values of coordinates, say) mostly keep their length: those are
/// copied over the old bytes. Appending to the cleared string copies into the
/// capacity it keeps without the checks for overlapping text that assign
/// makes.
inline void copyText(std::string& s, char const* data, std::size_t n) {
  if (s.size() == n) {
    if (n != 0) std::memcpy(&s[0], data, n);
    return;
  }
  if (n < s.size() && n <= 32) {
    // A shorter text (mostly a sibling's name) goes over the front and the
    // rest is cut, inline: the append's call costs more than the copy.
    OxByteCompare::copy(&s[0], data, n);
    s.erase(n);
    return;
  }
  s.clear();
  s.append(data, n);
}

/// Sets `s` to [begin, end). Siblings repeat their element and attribute
/// names in the records they reuse: comparing short names costs less than
/// copying them again.
[[gnu::always_inline]] inline void assignChanged(std::string& s, char const* begin, char const* end) {
  std::size_t const n = static_cast<std::size_t>(end - begin);
  if (s.size() == n && OxByteCompare::equal(s.data(), begin, n)) return;
  copyText(s, begin, n);
}

/// Byte order of two names; names mostly differ in their first byte.
inline bool nameBefore(std::string const& a, std::string const& b) {
  if (!a.empty() && !b.empty() && a[0] != b[0])
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
  return a < b;
}

}  // namespace OxXmlFileReaderTags

inline void OxXmlFileReader::passLines(std::size_t from, std::size_t to) {
  if (from != m_linesTo) {
    countPassedLines();
    m_linesFrom = from;
  }
  m_linesTo = to;
}

inline void OxXmlFileReader::clearContent() {
  m_content.clear();
  m_viewedContent = nullptr;
  m_viewedSize = 0;
  m_contentInBlock = false;
  m_viewedWithoutReference = false;
  m_contentOffset = 0;
}

[[gnu::always_inline]] inline void OxXmlFileReader::popElement() {
  if (m_depth == 0) return;
  --m_depth;
  // Few elements declare a namespace: the others close without a call.
  if (__builtin_expect(!m_elementStack[m_depth].namespaces.empty(), 0)) forgetDeclarations(m_depth);
}

[[gnu::always_inline]] inline OxXmlFileReader::ElementStruct& OxXmlFileReader::pushElement() {
  if (m_depth == m_elementStack.size()) {
    // Deep input (mostly broken markup that closes nothing) grows the stack
    // far: four times the room at each growth moves fewer records.
    if (m_elementStack.size() == m_elementStack.capacity())
      m_elementStack.reserve(std::max(4 * m_elementStack.capacity(), InitialDepth));
    m_elementStack.emplace_back();
  }
  ElementStruct& record = m_elementStack[m_depth++];
  // The name stays: the next start tag at this depth mostly has the same one.
  if (!record.namespaces.empty()) record.namespaces.clear();
  return record;
}

inline void OxXmlFileReader::clearAttributes() {
  m_attributeCount = 0;
  m_attributeOrder.clear();
  m_orderWritten = true;
  m_attributeCursor = 0;
  m_remainingAttributes = 0;
}

inline void OxXmlFileReader::orderAttributes() {
  m_attributeCursor = 0;
  m_remainingAttributes = static_cast<unsigned int>(m_attributeCount);
  m_numOfAttributes = m_remainingAttributes;
  // Tags mostly carry one attribute or none, or write them in name order
  // already, no name twice (x, y, z): one pass over the neighbours proves
  // it, and the order written stands without a list.
  bool ordered = true;
  for (std::size_t i = 1; ordered && i < m_attributeCount; ++i)
    ordered = OxXmlFileReaderTags::nameBefore(m_attributes[i - 1].name.localName(),
                                              m_attributes[i].name.localName());
  if (!ordered) sortAttributes();
}

[[gnu::always_inline]] inline bool OxXmlFileReader::elementAndAttributes(char const* begin, char const* end,
                                                                         bool inBlock) {
  // The tag is scanned in place: names and values are copied once, into
  // records that keep their capacity from tag to tag.
  ElementStruct& record = pushElement();
  char const* p = begin;
  // A tag in the block is followed by the rest of the block: the name scan
  // loads sixteen bytes at a time past the tag's end instead of stepping
  // through a short element name byte by byte. (Attribute names and values
  // mostly end within a few bytes, where the byte loop costs less.)
  char const* const readable = inBlock ? m_block.data() + m_block.size() : end;
  // An element name reads as a token: a "#" ends its namespace part, and the
  // first ":" after it the prefix. One pass finds both and the name's end.
  OxXmlTextScan::ElementNameStops const name = OxXmlTextScan::scanElementName(p, end, readable);
  char const* const nameEnd = name.end;
  char const* localName = name.hash ? name.hash + 1 : p;
  if (localName == nameEnd) {
    // The entry keeps the enclosing element's name.
    if (m_depth > 1) {
      record.element = m_elementStack[m_depth - 2].element;
      record.colonInName = m_elementStack[m_depth - 2].colonInName;
    } else {
      record.element.clear();
      record.colonInName = false;
    }
    malformed("file not well formed.\n\tNo element name found in start tag.");
    return false;
  }
  if (name.colon) localName = name.colon + 1;
  OxXmlFileReaderTags::assignChanged(record.element, localName, nameEnd);
  record.colonInName = name.colonInName;
  p = OxXmlTextScan::skipSeparator(nameEnd, end);

  if (m_remainingAttributes > 0)
    warnMessage("file possibly not valid.\n\tPrevious attribute names were not used.");
  clearAttributes();
  // Most start tags carry no attribute: the scan of them stays out of line,
  // and the registers it needs are saved only for the tags that have some.
  if (p != end) parseAttributes(record, p, end, inBlock);
  orderAttributes();
  return true;
}

[[gnu::always_inline]] inline void OxXmlFileReader::finishContent() {
  if (m_viewedContent) {
    char const* begin = m_viewedContent;
    char const* end = begin + m_viewedSize;
    while (end != begin && OxXmlTextScan::isSpace(end[-1])) --end;
    while (begin != end && OxXmlTextScan::isSpace(*begin)) ++begin;
    m_viewedContent = begin;
    m_viewedSize = static_cast<std::size_t>(end - begin);
    if (m_viewedWithoutReference || !std::memchr(begin, '&', m_viewedSize)) return;
  }
  decodeContent();
}

[[gnu::always_inline]] inline int OxXmlFileReader::concludeContent(int result) {
  if (result == 2) {
    finishContent();
    return 4;
  }
  if (result != 4) malformed("file not well formed.\n\tContent did not conclude with proper end tag.");
  return result;
}

[[gnu::always_inline]] inline bool OxXmlFileReader::textThenTag(std::size_t& begin, std::size_t& end,
                                                                bool& content, bool contentCleared) {
  // Text that joins a content is left to readText. (The position npos lies
  // beyond every block.)
  if (m_position >= m_block.size() || (!contentCleared && m_mode == 1 && m_viewedContent)) return false;
  char const* const data = m_block.data();
  char const* const stop = data + m_block.size();
  char const* const from = data + m_position;
  char const* lt = OxXmlTextScan::skipSpace(from, stop);
  if (lt == stop) return false;
  content = *lt != '<';
  bool reference = false;
  if (content) {
    // A start tag's text that ends in the block is viewed there, as
    // readText views it; any other text takes readText's way.
    bool const keep = m_mode == 1 && (m_skipDepth == npos || m_depth <= m_skipDepth);
    if (!keep || !m_content.empty()) return false;
    // Contents are short: one inline pass finds their end and whether a
    // reference lies before it.
    lt = OxXmlTextScan::findEither(lt, stop, '<', '&');
    reference = lt != stop && *lt == '&';
    if (reference) lt = static_cast<char const*>(std::memchr(lt, '<', static_cast<std::size_t>(stop - lt)));
    if (!lt || lt == stop) return false;
  }
  // Tags are short: an inline scan spares memchr's call.
  char const* const gt = OxXmlTextScan::findEither(lt + 1, stop, '>', '>');
  if (gt == stop) return false;
  if (content) {
    m_viewedContent = from;
    m_viewedSize = static_cast<std::size_t>(lt - from);
    m_contentInBlock = true;
    m_viewedWithoutReference = !reference;
  }
  begin = static_cast<std::size_t>(lt + 1 - data);
  end = static_cast<std::size_t>(gt - data);
  passLines(m_position, end + 1);
  m_position = end + 1;
  return true;
}

[[gnu::always_inline]] inline int OxXmlFileReader::readEvent(bool exact) {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool content = false;
  // The step from readXml() of this class itself has cleared the content.
  if (textThenTag(begin, end, content, exact)) {
    // The usual tags, the innermost element's plain end tag and a plain
    // start tag, are taken here; the registers that the rarer tags, texts
    // beyond the block and comments need are saved only for those.
    char const* const tag = m_block.data() + begin;
    std::size_t const size = end - begin;
    bool const slash = size > 0 && *tag == '/';
    int result = 0;
    if (slash) {
      if (m_depth > 0 && OxXmlFileReaderTags::closesWithoutScan(tag, size, m_elementStack[m_depth - 1])) {
        popElement();
        m_closedRecord = m_depth;
        result = 2;
      }
    } else if (OxXmlFileReaderTags::isPlainStartTag(tag, tag + size)) {
      result = startTag(tag, tag + size, exact);
    }
    if (result != 0) return content ? concludeContent(result) : result;
    return eventFromTag(true, begin, end, content);
  }
  return eventFromTag(false, 0, 0, false);
}

[[gnu::always_inline]] inline int OxXmlFileReader::startTag(char const* begin, char const* end, bool exact) {
  int const result = end[-1] == '/' ? 3 : 1;
  if (*begin == ' ') malformed("file not well formed.\n\tWhite space cannot exist before start tag name.");
  if (result == 3) --end;
  while (end != begin && OxXmlTextScan::isSpace(end[-1])) --end;
  while (begin != end && OxXmlTextScan::isSpace(*begin)) ++begin;
  if (exact)
    elementAndAttributes(begin, end, true);
  else
    parseElementAndAttributes(begin, end);
  return result;
}

[[gnu::always_inline]] inline int OxXmlFileReader::readXmlInLine() {
  unsigned int const mode = m_mode;
  if (mode == 5) {
    warnMessage("error mode encountered.");
    m_mode = 5;
    return 5;
  }
  if (mode > 5) return static_cast<int>(mode);
  if (mode == 1) {
    clearContent();
    m_contentVectorFlag = false;
  } else if (mode == 3) {
    popElement();
  }
  // Every event passes here: a reader of this very class takes its own
  // event step in line, without the call through the table.
  int const result = &typeid(*this) == &typeid(OxXmlFileReader) ? readEvent(true) : nextEvent();
  if (mode == 0 && result != 1 && result != 3)
    warnMessage("file not well formed.\n\tFile must begin with start tag.");
  else if (mode == 1 && result == 0)
    warnMessage("file not well formed.\n\tPremature end of file.");
  m_mode = static_cast<unsigned int>(result);
  return result;
}

#endif
