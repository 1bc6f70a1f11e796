#include "xml/oxXmlFileReader.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <typeinfo>
#include <utility>

#include "foundCore/oxPrint.h"
#include "xml/oxByteCompare.h"
#include "xml/oxTextViewBuffer.h"
#include "xml/oxXmlFileReaderEvent.h"
#include "xml/oxXmlFileReaderLines.h"
#include "xml/oxXmlTextScan.h"

namespace {

char const* const WhiteSpace = " \t\n\r";

using OxXmlFileReaderTags::assignChanged;
using OxXmlFileReaderTags::closesWithoutScan;
using OxXmlFileReaderTags::copyText;
using OxXmlFileReaderTags::isPlainStartTag;
using OxXmlFileReaderTags::rangeIsWhiteSpace;
using OxXmlTextScan::isSpace;
using OxXmlTextScan::skipSpace;

/// Index of the first white-space character of [data, data + size) at or
/// after `from`, or npos.
std::size_t findSpace(char const* data, std::size_t size, std::size_t from) {
  std::size_t i = from;
  // Eight bytes at a time: skip words of bytes that are all above the space.
  for (; i + 8 <= size; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, data + i, 8);
    if (((x - 0x2121212121212121ull) & ~x & 0x8080808080808080ull) != 0) break;
  }
  for (; i < size; ++i)
    if (isSpace(data[i])) return i;
  return std::string::npos;
}

/// Index of the first character of [data, data + size) at or after `from`
/// that is no white space, or npos.
std::size_t findNonSpace(char const* data, std::size_t size, std::size_t from) {
  for (std::size_t i = from; i < size; ++i)
    if (!isSpace(data[i])) return i;
  return std::string::npos;
}

std::size_t findNonSpace(std::string const& s, std::size_t from) {
  return findNonSpace(s.data(), s.size(), from);
}

bool startsWith(std::string const& s, char const* prefix) {
  std::size_t const n = std::strlen(prefix);
  return s.size() >= n && s.compare(0, n, prefix) == 0;
}

bool endsWith(std::string const& s, char const* suffix) {
  std::size_t const n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

/// The code points below 256 that XML documents can hold: tab, line feed,
/// carriage return and everything from the space on.
bool isXmlCharacter(long code) { return code >= 0x20 ? code < 256 : code == 0x9 || code == 0xA || code == 0xD; }

/// The UTF-8 byte order mark.
char const ByteOrderMark[] = "\xEF\xBB\xBF";
std::size_t const ByteOrderMarkSize = 3;

/// Replaces the predefined entities and numeric character references below
/// 256 by their characters; anything else starting with "&" stays as
/// written, references to the control characters XML excludes too: such a
/// byte could not be written into a document again.
void decodeReferences(std::string& s) {
  std::size_t amp = s.find('&');
  if (amp == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  out.append(s, 0, amp);
  std::size_t i = amp;
  while (i < s.size()) {
    if (s[i] != '&') {
      std::size_t const next = s.find('&', i);
      std::size_t const stop = next == std::string::npos ? s.size() : next;
      out.append(s, i, stop - i);
      i = stop;
      continue;
    }
    std::size_t const semi = s.find(';', i + 1);
    if (semi == std::string::npos || semi - i > 10) {
      out += '&';
      ++i;
      continue;
    }
    std::string const name = s.substr(i + 1, semi - i - 1);
    int code = -1;
    if (name == "lt")
      code = '<';
    else if (name == "gt")
      code = '>';
    else if (name == "amp")
      code = '&';
    else if (name == "quot")
      code = '"';
    else if (name == "apos")
      code = '\'';
    else if (name.size() > 1 && name[0] == '#') {
      bool const hex = name[1] == 'x' || name[1] == 'X';
      std::size_t const first = hex ? 2 : 1;
      long value = 0;
      bool valid = first < name.size();
      for (std::size_t k = first; valid && k < name.size(); ++k) {
        char const c = name[k];
        int digit = -1;
        if (c >= '0' && c <= '9')
          digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
          digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
          digit = c - 'A' + 10;
        valid = digit >= 0;
        value = value * (hex ? 16 : 10) + digit;
      }
      if (valid && isXmlCharacter(value)) code = static_cast<int>(value);
    }
    if (code < 0) {
      out += '&';
      ++i;
      continue;
    }
    out += static_cast<char>(code);
    i = semi + 1;
  }
  s.swap(out);
}

/// "/name" with neither white space nor a prefix in the name: an end tag
/// that needs no trimming and no namespace handling.
inline bool isPlainEndTag(char const* begin, char const* end) {
  if (end - begin < 2 || *begin != '/') return false;
  for (char const* p = begin + 1; p != end; ++p)
    if (isSpace(*p) || *p == ':') return false;
  return true;
}

}  // namespace

OxXmlFileReader::ElementStruct::ElementStruct(ElementStruct&& other) noexcept
    : namespaces(std::move(other.namespaces)), colonInName(other.colonInName) {
  // A token has no move of its own: the local name is moved in when the
  // token has no namespace, as element names have none.
  if (other.element.namespaceRef().empty())
    static_cast<std::string&>(element) = std::move(static_cast<std::string&>(other.element));
  else
    element = other.element;
}

OxToken const OxXmlFileReader::m_theNullToken;
std::string const OxXmlFileReader::m_theNullString;
std::string const OxXmlFileReader::m_schemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

OxXmlFileReader::OxXmlFileReader(std::string const& name, std::istream& stream)
    : m_stream(&stream),
      m_filename(name),
      m_numOfAttributes(0),
      m_contentVectorFlag(false),
      m_mode(0),
      m_lineCount(1),
      m_position(npos),
      m_contentOffset(0) {
  m_block.reserve(BufferSize);
  // Records are made in place up to these depths and attribute counts: a
  // reader made for one small message grows neither table.
  m_elementStack.reserve(InitialDepth);
  m_attributes.reserve(InitialAttributes);
}

OxXmlFileReader::OxXmlFileReader() : OxXmlFileReader(std::string(), std::cin) {}

OxXmlFileReader::OxXmlFileReader(OxXmlFileReader const& other)
    : m_stream(other.m_stream),
      m_filename(other.m_filename),
      m_elementStack(other.m_elementStack),
      m_depth(other.m_depth),
      m_declaringRecord(other.m_declaringRecord),
      m_attributes(other.m_attributes),
      m_attributeCount(other.m_attributeCount),
      m_attributeOrder(other.m_attributeOrder),
      m_orderWritten(other.m_orderWritten),
      m_attributeCursor(other.m_attributeCursor),
      m_remainingAttributes(other.m_remainingAttributes),
      m_numOfAttributes(other.m_numOfAttributes),
      m_content(other.m_content),
      m_contentVectorFlag(other.m_contentVectorFlag),
      m_mode(other.m_mode),
      m_lineCount(other.m_lineCount),
      m_linesFrom(other.m_linesFrom),
      m_linesTo(other.m_linesTo),
      m_endTag(other.m_endTag),
      m_closedRecord(other.m_closedRecord),
      m_value(other.m_value),
      m_block(other.m_block),
      m_position(other.m_position),
      m_prefix(other.m_prefix),
      m_contentOffset(other.m_contentOffset),
      m_viewedContent(other.m_viewedContent),
      m_viewedSize(other.m_viewedSize),
      m_contentInBlock(other.m_contentInBlock),
      m_viewedWithoutReference(other.m_viewedWithoutReference),
      m_wellFormed(other.m_wellFormed),
      m_atInputStart(other.m_atInputStart) {
  // The values and content still in the other's block are copied while it
  // holds them.
  ownAttributeValues();
  if (m_contentInBlock) ownContent();
}

OxXmlFileReader& OxXmlFileReader::operator=(OxXmlFileReader const& other) {
  if (this == &other) return *this;
  m_stream = other.m_stream;
  m_filename = other.m_filename;
  m_elementStack = other.m_elementStack;
  m_depth = other.m_depth;
  m_declaringRecord = other.m_declaringRecord;
  m_attributes = other.m_attributes;
  m_attributeCount = other.m_attributeCount;
  m_attributeOrder = other.m_attributeOrder;
  m_orderWritten = other.m_orderWritten;
  m_attributeCursor = other.m_attributeCursor;
  m_remainingAttributes = other.m_remainingAttributes;
  m_numOfAttributes = other.m_numOfAttributes;
  m_content = other.m_content;
  m_contentVectorFlag = other.m_contentVectorFlag;
  m_mode = other.m_mode;
  m_lineCount = other.m_lineCount;
  m_linesFrom = other.m_linesFrom;
  m_linesTo = other.m_linesTo;
  m_endTag = other.m_endTag;
  m_closedRecord = other.m_closedRecord;
  m_value = other.m_value;
  m_block = other.m_block;
  m_position = other.m_position;
  m_wellFormed = other.m_wellFormed;
  m_atInputStart = other.m_atInputStart;
  m_prefix = other.m_prefix;
  m_contentOffset = other.m_contentOffset;
  m_viewedContent = other.m_viewedContent;
  m_viewedSize = other.m_viewedSize;
  m_contentInBlock = other.m_contentInBlock;
  m_viewedWithoutReference = other.m_viewedWithoutReference;
  ownAttributeValues();
  if (m_contentInBlock) ownContent();
  return *this;
}

OxXmlFileReader::~OxXmlFileReader() { reportUnfinished(); }

void OxXmlFileReader::reportUnfinished() {
  // A reader that only looked at the root's start tag leaves one element
  // open; that is not worth a message.
  if (m_depth > 1) warnMessage("file not well formed.\n\tSome start tags not closed with end tag.");
  if (m_remainingAttributes > 0) warnMessage("file not well formed.\n\tSome attribute were not used.");
}

void OxXmlFileReader::finish() {
  reportUnfinished();
  m_stream = nullptr;
  m_filename.clear();
  // Records beyond the depth keep their names, as within one document.
  m_depth = 0;
  m_declaringRecord.clear();
  clearAttributes();
  m_numOfAttributes = 0;
  clearContent();
  m_contentVectorFlag = false;
  m_mode = 0;
  m_lineCount = 1;
  m_linesFrom = 0;
  m_linesTo = 0;
  m_endTag = OxToken();
  m_closedRecord = npos;
  m_value.clear();
  m_block.clear();
  m_position = npos;
  m_prefix.clear();
  m_tag.clear();
  m_skipDepth = npos;
  m_wellFormed = true;
  m_atInputStart = true;
}

void OxXmlFileReader::restart(std::string const& name, std::istream& stream) {
  finish();
  m_stream = &stream;
  m_filename = name;
}

// Input and positions

bool OxXmlFileReader::atEnd() const { return !m_stream || !m_stream->good(); }

char const* OxXmlFileReader::readChunk(std::size_t n, std::size_t& got) {
  got = 0;
  if (n == 0 || atEnd()) return nullptr;
  // A text read in place is handed out where it lies, as the stream's read
  // would copy it, unless it holds a NUL byte, which the copy drops.
  if (auto* const view = dynamic_cast<OxTextViewBuffer*>(m_stream->rdbuf())) {
    char const* const next = view->next();
    std::size_t const size = std::min(n, static_cast<std::size_t>(view->last() - next));
    if (!std::memchr(next, '\0', size)) {
      view->skipTo(next + size);
      // A read that delivers less than it asked for ends the stream.
      if (size < n) m_stream->setstate(std::ios_base::eofbit | std::ios_base::failbit);
      std::size_t const mark = byteOrderMarkAt(next, size);
      got = size - mark;
      return next + mark;
    }
  }
  // Any other stream fills the block's storage itself: the chunk is not
  // copied again.
  char* const chunk = m_block.spaceAtEnd(n);
  m_stream->read(chunk, static_cast<std::streamsize>(n));
  got = static_cast<std::size_t>(m_stream->gcount());
  if (std::size_t const mark = byteOrderMarkAt(chunk, got)) {
    got -= mark;
    std::memmove(chunk, chunk + mark, got);
  }
  if (got > 0 && std::memchr(chunk, '\0', got)) {
    // A NUL byte is no XML character: report it and drop it alone.
    malformed("file not well formed.\n\tNUL character found in input; it is ignored.");
    got = static_cast<std::size_t>(std::remove(chunk, chunk + got, '\0') - chunk);
  }
  m_block.extend(got);
  return nullptr;
}

std::size_t OxXmlFileReader::byteOrderMarkAt(char const* chunk, std::size_t size) {
  if (!m_atInputStart || size == 0) return 0;
  m_atInputStart = false;
  // It tells how the text is encoded and is no text of the document.
  return size >= ByteOrderMarkSize && std::memcmp(chunk, ByteOrderMark, ByteOrderMarkSize) == 0 ? ByteOrderMarkSize
                                                                                                 : 0;
}

void OxXmlFileReader::readBlock(bool force) {
  prepareBlockChange();
  if (m_position == npos)
    m_block.clear();
  else
    m_block.dropFront(m_position);
  m_position = 0;

  long n = static_cast<long>(BufferSize) - 1;
  if (!force) n -= static_cast<long>(m_block.size());
  if (n <= 0) return;
  std::size_t got = 0;
  char const* const chunk = readChunk(static_cast<std::size_t>(n), got);
  if (!chunk) return;
  if (viewsChunks())
    m_block.appendInPlace(chunk, got);
  else
    m_block.append(chunk, got);
}

bool OxXmlFileReader::viewsChunks() const {
  auto* const view = m_stream ? dynamic_cast<OxTextViewBuffer*>(m_stream->rdbuf()) : nullptr;
  return view && view->outlivesReaders();
}

namespace {

/// The line feeds of [begin, end), all of which lie in the block or chunk
/// that starts at begin.
int countLines(char const* begin, char const* end) { return OxXmlFileReaderLines::countLines(begin, end, begin); }

}  // namespace

void OxXmlFileReader::countPassedLines() const {
  m_lineCount +=
      OxXmlFileReaderLines::countLines(m_block.data() + m_linesFrom, m_block.data() + m_linesTo, m_block.data());
  m_linesFrom = m_linesTo;
}

void OxXmlFileReader::prepareBlockChange() {
  countPassedLines();
  m_linesFrom = 0;
  m_linesTo = 0;
  ownAttributeValues();
  if (m_contentInBlock) ownContent();
}

void OxXmlFileReader::ownAttributeValues() {
  for (std::size_t i = 0; i < m_attributeCount; ++i) {
    AttributeStruct& entry = m_attributes[i];
    if (!entry.text) continue;
    entry.value.assign(entry.text, entry.size);
    entry.text = nullptr;
  }
}

void OxXmlFileReader::moveToIndex(std::size_t index) {
  std::size_t const from = m_position == npos ? 0 : m_position;
  std::size_t const to = std::min(index, m_block.size());
  if (to > from) passLines(from, to);
  m_position = index;
}

void OxXmlFileReader::moveToBlockEnd() {
  if (m_position != npos) moveToIndex(m_block.size());
  m_position = npos;
}

bool OxXmlFileReader::scanTo(char delim, bool skip, std::size_t& begin, std::size_t& end) {
  if (m_position == npos) readBlock(false);
  std::size_t p = npos;
  if (m_position < m_block.size()) {
    void const* const found = std::memchr(m_block.data() + m_position, delim, m_block.size() - m_position);
    if (found) p = static_cast<std::size_t>(static_cast<char const*>(found) - m_block.data());
  }
  if (p == npos) {
    std::size_t searched = m_block.size() - std::min(m_position, m_block.size());
    readBlock(false);
    p = m_block.find(delim, searched);
    while (p == npos && !atEnd()) {
      searched = m_block.size();
      readBlock(true);
      p = m_block.find(delim, searched);
    }
  }
  begin = std::min(m_position, m_block.size());
  if (p == npos) {
    end = m_block.size();
    m_position = npos;
    return false;
  }
  end = p;
  moveToIndex(skip ? p + 1 : p);
  return true;
}

bool OxXmlFileReader::getLineWithLineCount(std::string& out, char delim, bool skip) {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool const found = scanTo(delim, skip, begin, end);
  out.assign(m_block.data() + begin, end - begin);
  return found;
}

void OxXmlFileReader::moveToDelim(char delim) {
  std::size_t begin = 0;
  std::size_t end = 0;
  scanTo(delim, false, begin, end);
}

void OxXmlFileReader::moveToNextWord() {
  for (;;) {
    if (m_position == npos || m_position >= m_block.size()) {
      if (atEnd()) {
        moveToBlockEnd();
        return;
      }
      moveToBlockEnd();
      readBlock(false);
      continue;
    }
    std::size_t const p = findNonSpace(m_block.data(), m_block.size(), m_position);
    if (p != npos) {
      moveToIndex(p);
      return;
    }
    moveToIndex(m_block.size());
  }
}

char OxXmlFileReader::getCurrentChar() {
  if (m_position == npos || m_position >= m_block.size()) {
    moveToBlockEnd();
    readBlock(false);
  }
  if (m_position >= m_block.size()) return '\0';
  char const c = m_block[m_position];
  moveToIndex(m_position + 1);
  return c;
}

void OxXmlFileReader::ensureNewlineExists() {
  if (m_position == npos || m_block.find('\n', m_position) == npos) readBlock(false);
}

// Events

std::size_t OxXmlFileReader::grownContentCapacity(std::size_t needed) const {
  std::size_t capacity = std::max(needed, 4 * m_content.capacity());
  // A content longer than a chunk is mostly a bulk list that runs on for
  // most of what the stream holds ready (all of it for a text in memory):
  // one reservation then spares the copies and page faults of the steps.
  std::streambuf* const source = m_stream ? m_stream->rdbuf() : nullptr;
  if (needed > BufferSize && source) {
    std::streamsize const ready = source->in_avail();
    if (ready > 0)
      capacity = std::max(capacity, needed + std::min(static_cast<std::size_t>(ready), MaxContentHint));
  }
  return capacity;
}

bool OxXmlFileReader::readText(bool& blank) {
  // Text runs of any length pass chunk by chunk: the block never has to hold
  // a long content whole, and chunks without markup go straight to the
  // content.
  blank = true;
  bool const keep = m_mode == 1 && (m_skipDepth == npos || m_depth <= m_skipDepth);
  // Text after a comment joins the content before it. Only then is the
  // content changed here: one viewed in the block is copied out when the
  // block changes, and has to stay whole.
  if (keep && m_viewedContent) ownContent();
  std::size_t const kept = m_content.size();
  int lines = 0;
  auto take = [&](char const* from, char const* end) {
    blank = blank && rangeIsWhiteSpace(from, end);
    if (!keep) return;
    // Long contents grow in large steps: fewer copies of what was read.
    std::size_t const needed = m_content.size() + static_cast<std::size_t>(end - from);
    if (needed > m_content.capacity()) m_content.reserve(grownContentCapacity(needed));
    m_content.append(from, static_cast<std::size_t>(end - from));
  };
  if (m_position != npos && m_position < m_block.size()) {
    char const* const from = m_block.data() + m_position;
    std::size_t const left = m_block.size() - m_position;
    // Between tags there is mostly indentation: one pass over it finds the
    // next "<", proves the text blank and counts its lines.
    char const* const stop = from + left;
    char const* const p = skipSpace(from, stop);
    if (p != stop && *p == '<') {
      std::size_t const next = static_cast<std::size_t>(p - m_block.data()) + 1;
      passLines(m_position, next);
      m_position = next;
      return true;
    }
    char const* const lt = static_cast<char const*>(std::memchr(from, '<', left));
    if (lt && keep && kept == 0) {
      // The text before lt begins with a byte that is no white space (p),
      // and ends in the block: it is viewed there, and copied only when the
      // block changes before the next start tag.
      blank = false;
      m_viewedContent = from;
      m_viewedSize = static_cast<std::size_t>(lt - from);
      m_contentInBlock = true;
      moveToIndex(static_cast<std::size_t>(lt - m_block.data()) + 1);
      return true;
    }
    if (!lt && keep && kept == 0 && viewTextInPlace(from, left, blank)) return true;
    take(from, lt ? lt : from + left);
    if (lt) {
      moveToIndex(static_cast<std::size_t>(lt - m_block.data()) + 1);
      if (keep && blank) m_content.resize(kept);
      return true;
    }
    lines += OxXmlFileReaderLines::countLines(from, from + left, m_block.data());
  } else if (keep && kept == 0 && viewTextInPlace(nullptr, 0, blank)) {
    return true;
  }
  prepareBlockChange();
  m_block.clear();
  m_position = npos;
  for (;;) {
    std::size_t got = 0;
    char const* chunk = readChunk(BufferSize - 1, got);
    // A chunk read into the empty block fills it from its start.
    bool const inBlock = !chunk;
    if (inBlock) chunk = m_block.data();
    if (got == 0) break;
    char const* const lt = static_cast<char const*>(std::memchr(chunk, '<', got));
    take(chunk, lt ? lt : chunk + got);
    if (lt) {
      std::size_t const used = static_cast<std::size_t>(lt - chunk);
      m_lineCount += lines + countLines(chunk, lt);
      if (inBlock) {
        // The text before the "<" stays in front of the position.
        m_position = used + 1;
      } else {
        if (viewsChunks())
          m_block.view(lt + 1, got - used - 1);
        else
          m_block.assign(lt + 1, got - used - 1);
        m_position = 0;
      }
      if (keep && blank) m_content.resize(kept);
      return true;
    }
    // Line feeds of a text that the input ends in are not counted.
    lines += countLines(chunk, chunk + got);
    m_block.clear();
  }
  if (keep) m_content.resize(kept);
  return false;
}

bool OxXmlFileReader::viewTextInPlace(char const* from, std::size_t left, bool& blank) {
  auto* const view = m_stream ? dynamic_cast<OxTextViewBuffer*>(m_stream->rdbuf()) : nullptr;
  if (!view || !m_stream->good()) return false;
  char const* const next = view->next();
  // The block ends with the bytes read last, unless NUL bytes were dropped
  // from them or another reader shares the stream.
  if (static_cast<std::size_t>(next - view->begin()) < left ||
      (left > 0 && std::memcmp(next - left, from, left) != 0))
    return false;
  std::size_t const rest = static_cast<std::size_t>(view->last() - next);
  // One pass finds the text's end and its lines; a NUL byte in the text
  // (which the chunk by chunk reading drops) leaves the text to that reading.
  int lines = 0;
  char const* const lt = OxXmlTextScan::findEitherCountingLines(next, view->last(), '<', '\0', lines);
  if (lt == view->last() || *lt == '\0') return false;  // the input ends in the text, or holds a NUL
  // The block and the stream are left as the chunk by chunk reading leaves
  // them, so that what follows is read (and reported) alike.
  std::size_t const chunk = BufferSize - 1;
  std::size_t const chunkStart = static_cast<std::size_t>(lt - next) / chunk * chunk;
  std::size_t const chunkSize = std::min(chunk, rest - chunkStart);
  char const* const chunkEnd = next + chunkStart + chunkSize;
  if (std::memchr(lt, '\0', static_cast<std::size_t>(chunkEnd - lt))) return false;
  char const* const start = next - left;
  blank = rangeIsWhiteSpace(start, lt);
  prepareBlockChange();
  m_lineCount += countLines(start, next) + lines;
  view->skipTo(chunkEnd);
  // A read that delivers less than it asked for ends the stream.
  if (chunkSize < chunk) m_stream->setstate(std::ios_base::eofbit | std::ios_base::failbit);
  if (view->outlivesReaders())
    m_block.view(lt + 1, static_cast<std::size_t>(chunkEnd - lt - 1));
  else
    m_block.assign(lt + 1, static_cast<std::size_t>(chunkEnd - lt - 1));
  m_position = 0;
  if (!blank) {
    m_viewedContent = start;
    m_viewedSize = static_cast<std::size_t>(lt - start);
  }
  return true;
}

int OxXmlFileReader::nextEvent() { return readEvent(false); }

int OxXmlFileReader::readXml() { return readXmlInLine(); }

int OxXmlFileReader::eventFromTag(bool tagFound, std::size_t begin, std::size_t end, bool hasContent) {
  for (;;) {
    bool content = false;
    if (tagFound) {
      tagFound = false;
    } else if (textThenTag(begin, end, content, false)) {
      hasContent = hasContent || content;
    } else {
      bool blank = true;
      bool found = readText(blank);
      if (!found) {
        if (!blank) malformed("file not well formed.\n\tExtra characters found before EOF.");
        return 0;
      }
      if (!blank) {
        if (m_mode == 1)
          hasContent = true;
        else
          malformed("file not well formed.\n\tContent can only follow start tag.");
      }

      found = scanTo('>', true, begin, end);
      if (!found) {
        if (m_depth > 0) malformed("file not well formed.\n\tEOF found before end of tag.");
        return 0;
      }
    }
    int result = 0;
    char const* const tag = m_block.data() + begin;
    std::size_t const size = end - begin;
    ElementStruct const* const record = m_depth > 0 ? &m_elementStack[m_depth - 1] : nullptr;
    OxToken const* const open = record ? &record->element : nullptr;
    // Start tags are the most frequent: one test sends them past the end
    // tag paths.
    bool const slash = size > 0 && *tag == '/';
    if (slash && open && closesWithoutScan(tag, size, *record)) {
      // Most end tags are just "/name" or "/prefix:name" of the innermost
      // element: compared with its name, they close it straight from the
      // block with neither a scan nor a copy. A name holding a ":" has its
      // prefix dropped below.
      popElement();
      m_closedRecord = m_depth;
      result = 2;
    } else if (slash && isPlainEndTag(tag, tag + size)) {
      // The name is copied only when it closes no element of that name.
      m_endTag.assign(tag + 1, size - 1);
      result = closeElement();
    } else if (!slash && isPlainStartTag(m_block.data() + begin, m_block.data() + end)) {
      // Start tags are parsed straight from the block: nothing reads on
      // before the names and values are copied out.
      result = startTag(m_block.data() + begin, m_block.data() + end, false);
    } else {
      m_tag.assign(m_block.data() + begin, end - begin);
      if (isComment(m_tag)) continue;  // comments and declarations vanish; content around them joins
      result = tagType(m_tag);
      if (result == 5) malformed("file not well formed.\n\tTag contains only white space.");
    }
    return hasContent ? concludeContent(result) : result;
  }
}

bool OxXmlFileReader::isComment(std::string& tag) {
  if (tag.size() >= 3 && tag[0] == '!' && tag[1] == '-' && tag[2] == '-') {
    if (endsWith(tag, "--")) return true;
    // The ">" that ended the tag lay inside the comment: read on to "-->".
    std::string piece;
    while (!endsWith(tag, "--")) {
      if (!getLineWithLineCount(piece, '-', true)) {
        malformed("file not well formed.\n\tEOF found within comment.");
        piece.clear();
      }
      tag += piece;
      tag += '-';
    }
    if (!getLineWithLineCount(piece, '>', true)) {
      malformed("file not well formed.\n\tEOF found within comment.");
      piece.clear();
    }
    tag += piece;
    tag += '>';
    if (!endsWith(tag, "-->")) malformed("file not well formed.\n\tComment contains extra -- in it.");
    return true;
  }
  if (!tag.empty() && tag[0] == '?') {
    if (tag.back() != '?') malformed("file not well formed.\n\tDeclaration not properly defined.");
    return true;
  }
  return false;
}

int OxXmlFileReader::tagType(std::string& tag) {
  if (isWhiteSpace(tag)) return 5;
  if (tag[0] == '/') {
    if (tag.size() > 1 && tag[1] == ' ')
      malformed("file not well formed.\n\tWhite space cannot exist before end tag name.");
    stripLeadingSlash(tag);
    stripWhiteSpaceFromBounds(tag);
    m_endTag.assign(tag);
    swapNamespacePrefixWithUri(m_endTag, ELEMENT_NAMESPACE);
    return closeElement();
  }
  return startTag(tag.data(), tag.data() + tag.size(), false);
}

OxToken const& OxXmlFileReader::endTag() const {
  return m_closedRecord == npos ? m_endTag : m_elementStack[m_closedRecord].element;
}

int OxXmlFileReader::closeElement() {
  m_closedRecord = npos;
  if (m_depth == 0) {
    malformed("file not well formed.\n\tMore end tags than start tags.");
  } else if (m_endTag == m_elementStack[m_depth - 1].element) {
    popElement();
  } else {
    malformed("file not well formed.\n\tEnd tag closed incorrect start tag.");
    Ox::Print::instance().write(4, "\tStart tag: %s\n\tEnd tag: %s\n",
                                m_elementStack[m_depth - 1].element.c_str(), m_endTag.c_str());
  }
  return 2;
}

void OxXmlFileReader::forgetDeclarations(std::size_t depth) {
  for (auto const& declaration : m_elementStack[depth].namespaces) m_declaringRecord.erase(declaration.first);
}

void OxXmlFileReader::declareNamespace(ElementStruct& record, std::string const& value) {
  auto const declaring = m_declaringRecord.find(m_prefix);
  if (declaring != m_declaringRecord.end()) {
    // A prefix in scope is not declared again; the same binding is an error.
    auto const& declarations = m_elementStack[declaring->second].namespaces;
    auto const binding = declarations.find(m_prefix);
    if (binding != declarations.end() && binding->second == value)
      Ox::Print::instance().write(4, "OxXmlReader Error: Namespace already declared: %s\n", value.c_str());
    return;
  }
  if (value == m_schemaInstanceNamespace) return;
  record.namespaces.emplace(m_prefix, value);
  m_declaringRecord.emplace(m_prefix, m_depth - 1);
}

namespace {

bool rangeStartsWith(char const* begin, char const* end, char const* prefix) {
  std::size_t const n = std::strlen(prefix);
  return static_cast<std::size_t>(end - begin) >= n && std::memcmp(begin, prefix, n) == 0;
}

char const* skipWord(char const* p, char const* end) {
  while (p != end && !isSpace(*p)) ++p;
  return p;
}

}  // namespace

bool OxXmlFileReader::parseElementAndAttributes(char const* begin, char const* end) {
  char const* const blockEnd = m_block.data() + m_block.size();
  bool const inBlock =
      std::less_equal<char const*>()(m_block.data(), begin) && std::less_equal<char const*>()(end, blockEnd);
  return elementAndAttributes(begin, end, inBlock);
}

void OxXmlFileReader::parseAttributes(ElementStruct& record, char const* p, char const* end, bool inBlock) {
  while (p != end) {
    // The name ends at a blank or "="; the value follows the first "=",
    // which lies at the name's end or beyond.
    char const* prefixEnd = nullptr;
    char const* attributeEnd = p;
    for (;; ++attributeEnd) {
      attributeEnd = OxXmlTextScan::findNameStop(attributeEnd, end, '=', ':');
      if (attributeEnd == end || *attributeEnd != ':') break;
      if (!prefixEnd) prefixEnd = attributeEnd;
    }
    // Junk between a name and its "=" runs long in broken markup.
    char const* equals = attributeEnd;
    if (equals != end && *equals != '=') {
      equals = static_cast<char const*>(std::memchr(equals, '=', static_cast<std::size_t>(end - equals)));
      if (!equals) equals = end;
    }
    if (equals == end) {
      malformed("file not well formed.\n\tExtra characters found behind element or attributes.");
      break;
    }
    if (attributeEnd == p) {
      malformed("file not well formed.\n\tMissing attribute name.");
      break;
    }
    char const* const attribute = p;
    p = OxXmlTextScan::skipSeparator(equals + 1, end);

    if (m_attributeCount == m_attributes.size()) m_attributes.emplace_back();
    AttributeStruct& entry = m_attributes[m_attributeCount];
    char const* valueBegin = p;
    char const* valueEnd = p;
    bool reference = false;
    if (p != end && (*p == '"' || *p == '\'')) {
      // One pass finds the closing quote and whether a reference precedes it.
      char const* close = p + 1;
      for (;; ++close) {
        close = OxXmlTextScan::findEither(close, end, *p, '&');
        if (close == end || *close == *p) break;
        reference = true;
      }
      if (close == end) {
        malformed("file not well formed.\n\tSecond quote of attribute value is missing.");
        valueBegin = p + 1;
        valueEnd = skipWord(p, end);
        p = skipSpace(valueEnd, end);
        reference = std::memchr(valueBegin, '&', static_cast<std::size_t>(valueEnd - valueBegin)) != nullptr;
      } else {
        valueBegin = p + 1;
        valueEnd = close;
        p = OxXmlTextScan::skipSeparator(close + 1, end);
      }
    } else {
      malformed("file not well formed.\n\tMissing quotes around attribute value.");
      valueEnd = skipWord(p, end);
      p = skipSpace(valueEnd, end);
      reference = std::memchr(valueBegin, '&', static_cast<std::size_t>(valueEnd - valueBegin)) != nullptr;
    }

    bool const declaration = rangeStartsWith(attribute, attributeEnd, "xmlns");
    if (!declaration && rangeStartsWith(attribute, attributeEnd, "xsi:")) continue;
    // Values are delivered verbatim (a "#" is no separator), references
    // decoded. Most are never taken, or taken once: a value in the block
    // without references is copied only when taken, as it stays valid until
    // the block changes.
    if (!declaration && inBlock && !reference) {
      entry.text = valueBegin;
      entry.size = static_cast<std::size_t>(valueEnd - valueBegin);
    } else {
      entry.text = nullptr;
      entry.value.assign(valueBegin, valueEnd);
      decodeReferences(entry.value);
    }

    if (!declaration) {
      assignChanged(entry.name, prefixEnd ? prefixEnd + 1 : attribute, attributeEnd);
      entry.taken = false;
      ++m_attributeCount;
      continue;
    }
    if (prefixEnd)
      m_prefix.assign(attribute + 6, attributeEnd);
    else
      m_prefix.clear();
    declareNamespace(record, entry.value);
  }
}

void OxXmlFileReader::sortAttributes() {
  m_orderWritten = false;
  // The order was cleared with the attributes: pushing into its capacity
  // spares resize's call.
  for (std::size_t i = 0; i < m_attributeCount; ++i) m_attributeOrder.push_back(i);
  // Byte order of the names, the order written among equal names; a few
  // attributes sort fastest by insertion.
  auto const before = [this](std::size_t a, std::size_t b) {
    int const order = m_attributes[a].name.localName().compare(m_attributes[b].name.localName());
    return order < 0 || (order == 0 && a < b);
  };
  if (m_attributeCount > SortedByInsertion) {
    std::sort(m_attributeOrder.begin(), m_attributeOrder.end(), before);
  } else {
    for (std::size_t i = 1; i < m_attributeCount; ++i)
      for (std::size_t k = i; k > 0 && before(m_attributeOrder[k], m_attributeOrder[k - 1]); --k)
        std::swap(m_attributeOrder[k], m_attributeOrder[k - 1]);
  }
  // Of a repeated name the first one written stays.
  auto const last =
      std::unique(m_attributeOrder.begin(), m_attributeOrder.end(), [this](std::size_t a, std::size_t b) {
        return m_attributes[a].name.localName() == m_attributes[b].name.localName();
      });
  m_attributeOrder.erase(last, m_attributeOrder.end());
  m_remainingAttributes = static_cast<unsigned int>(m_attributeOrder.size());
  m_numOfAttributes = m_remainingAttributes;
}

std::size_t OxXmlFileReader::findAttribute(OxToken const& name) const {
  // The first position whose name is not before the wanted one.
  std::string const& wanted = name.localName();
  std::size_t first = 0;
  for (std::size_t count = orderSize(); count > 0;) {
    std::size_t const half = count / 2;
    if (m_attributes[orderedIndex(first + half)].name.localName() < wanted) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  if (first == orderSize()) return npos;
  AttributeStruct const& entry = m_attributes[orderedIndex(first)];
  if (entry.name.localName() != wanted || entry.taken) return npos;
  return first;
}

inline OxXmlFileReader::AttributeStruct const& OxXmlFileReader::takeEntry(std::size_t position) {
  AttributeStruct& entry = m_attributes[orderedIndex(position)];
  entry.taken = true;
  --m_remainingAttributes;
  // Attributes are mostly taken in order, at the cursor.
  if (position == m_attributeCursor) ++m_attributeCursor;
  while (m_attributeCursor < orderSize() && m_attributes[orderedIndex(m_attributeCursor)].taken)
    ++m_attributeCursor;
  return entry;
}

inline std::string const& OxXmlFileReader::takeAttribute(std::size_t position) {
  AttributeStruct const& entry = takeEntry(position);
  if (entry.text)
    copyText(m_value, entry.text, entry.size);
  else
    m_value = entry.value;
  return m_value;
}

void OxXmlFileReader::swapNamespacePrefixWithUri(OxToken& token, DEFAULT_NAMESPACE_OPTION) {
  std::size_t const colon = token.find(':');
  if (colon != npos) token.erase(0, colon + 1);
}

// Attributes

OxToken const& OxXmlFileReader::attributeName() const {
  return m_remainingAttributes == 0 ? m_theNullToken : m_attributes[orderedIndex(m_attributeCursor)].name;
}

OxToken const& OxXmlFileReader::attributeName(OxToken const& name) const {
  std::size_t const position = findAttribute(name);
  return position == npos ? m_theNullToken : m_attributes[orderedIndex(position)].name;
}

std::string const& OxXmlFileReader::attributeValue() {
  if (m_remainingAttributes == 0) return m_theNullString;
  return takeAttribute(m_attributeCursor);
}

std::string const& OxXmlFileReader::attributeValue(OxToken const& name) {
  std::size_t const position = findAttribute(name);
  return position == npos ? m_theNullString : takeAttribute(position);
}

bool OxXmlFileReader::attributeText(char const*& begin, char const*& end) {
  if (m_remainingAttributes == 0) return false;
  AttributeStruct const& entry = takeEntry(m_attributeCursor);
  begin = entry.text ? entry.text : entry.value.data();
  end = begin + (entry.text ? entry.size : entry.value.size());
  return true;
}

unsigned int OxXmlFileReader::numOfAttributes() const { return m_numOfAttributes; }

unsigned int OxXmlFileReader::remainingNumOfAttributes() const { return m_remainingAttributes; }

// Content

std::string const& OxXmlFileReader::content() {
  if (m_contentVectorFlag) return contentByWord();
  if (m_viewedContent) ownContent();
  if (m_contentOffset > 0) {
    m_content.erase(0, m_contentOffset);
    m_contentOffset = 0;
  }
  return m_content;
}

std::string const& OxXmlFileReader::contentByWord() {
  char const* begin = nullptr;
  char const* end = nullptr;
  if (contentWord(begin, end))
    copyText(m_value, begin, static_cast<std::size_t>(end - begin));
  else
    m_value.clear();
  return m_value;
}

bool OxXmlFileReader::contentWord(char const*& begin, char const*& end) {
  // Words are taken from an offset: erasing the front of a long list word by
  // word would cost time quadratic in its length.
  std::size_t const start = m_contentOffset;
  char const* const data = contentData();
  std::size_t const size = contentSize();
  if (start >= size) return false;
  std::size_t const space = findSpace(data, size, start);
  begin = data + start;
  if (space == npos) {
    end = data + size;
    m_contentOffset = size;
    return true;
  }
  end = data + space;
  std::size_t const next = findNonSpace(data, size, space);
  m_contentOffset = next == npos ? space + 1 : next;
  return true;
}

bool OxXmlFileReader::remainingContent(char const*& begin, char const*& end) const {
  if (m_contentOffset >= contentSize()) return false;
  begin = contentData() + m_contentOffset;
  end = contentData() + contentSize();
  return true;
}

void OxXmlFileReader::takeContentTo(char const* to) {
  std::size_t const offset = static_cast<std::size_t>(to - contentData());
  assert(offset >= m_contentOffset && offset <= contentSize());
  m_contentOffset = offset;
}

int OxXmlFileReader::contentCount() const {
  int count = 1;
  char const* const data = contentData();
  std::size_t const size = contentSize();
  std::size_t const start = std::min(m_contentOffset, size);
  for (std::size_t i = start + 1; i < size; ++i)
    if (isSpace(data[i - 1]) && !isSpace(data[i])) ++count;
  return count;
}

bool OxXmlFileReader::isContentAvailable() const { return m_contentOffset < contentSize(); }

void OxXmlFileReader::ownContent() {
  if (!m_viewedContent) return;
  copyText(m_content, m_viewedContent, m_viewedSize);
  m_viewedContent = nullptr;
  m_viewedSize = 0;
  m_contentInBlock = false;
  m_viewedWithoutReference = false;
}

void OxXmlFileReader::decodeContent() {
  if (m_viewedContent) {
    ownContent();
    decodeReferences(m_content);
    return;
  }
  // The leading white space is passed by the word offset: erasing it would
  // move the whole of a long list.
  stripTrailingWhiteSpace(m_content);
  std::size_t const lead = findNonSpace(m_content, 0);
  decodeReferences(m_content);
  m_contentOffset = lead == npos ? m_content.size() : lead;
}

void OxXmlFileReader::setContentVectorFlag(bool flag) { m_contentVectorFlag = flag; }

std::string const& OxXmlFileReader::filename() const { return m_filename; }

int OxXmlFileReader::lineCountOfFile() const { return passedLineCount(); }

int OxXmlFileReader::passedLineCount() const {
  countPassedLines();
  return m_lineCount;
}

std::istream* OxXmlFileReader::stream() const { return m_stream; }

void OxXmlFileReader::close() {
  delete m_stream;
  m_stream = nullptr;
}

// Skipping and raw children

bool OxXmlFileReader::nextMatchingEndTag() {
  if (m_depth == 0) return false;
  if (m_mode == 3) return true;
  OxToken const target = m_elementStack[m_depth - 1].element;
  m_skipDepth = m_depth;
  // Descendants of the same name nest: only the end tag at the target's own
  // depth ends the skip.
  int depth = 0;
  bool found = false;
  for (;;) {
    clearAttributes();
    int event = skippedEventInBlock();
    if (event < 0) event = readXml();
    if (event == 1 && element() == target) {
      ++depth;
    } else if ((event == 2 || event == 4) && endTag() == target) {
      if (depth == 0) {
        found = true;
        break;
      }
      --depth;
    } else if (event == 0) {
      warnMessage("Requested next end tag but found EOF.");
      break;
    } else if (event == 5) {
      break;
    }
  }
  m_skipDepth = npos;
  return found;
}

std::string const& OxXmlFileReader::getChildrenAsString() {
  m_value.clear();
  if (m_depth == 0) return m_value;
  std::string const name = m_elementStack[m_depth - 1].element;
  std::string const closing = "</" + name + ">";
  std::string const opening = "<" + name;

  if (!getLineWithLineCount(m_value, '<', false)) {
    warnMessage("getChildrenAsString Error: end of file too early -- expecting start tag.");
    return m_value;
  }
  int depth = 0;
  std::string piece;
  for (;;) {
    if (m_position == npos) break;
    piece.assign(1, getCurrentChar());
    std::string rest;
    bool const more = getLineWithLineCount(rest, '<', false);
    piece += rest;
    if (startsWith(piece, closing.c_str())) {
      if (depth == 0) break;
      --depth;
    } else if (startsWith(piece, opening.c_str()) && piece.size() > opening.size() &&
               (isSpace(piece[opening.size()]) || piece[opening.size()] == '>' ||
                piece[opening.size()] == '/')) {
      // Only this very name opens a nested element; a longer name that
      // begins with it would never be closed here.
      if (piece.find("/>") == npos) ++depth;
    }
    m_value += piece;
    if (!more) break;
  }
  stripWhiteSpaceFromBounds(m_value);
  m_mode = 2;
  popElement();
  return m_value;
}

// Direct scans

std::string const& OxXmlFileReader::getComplexStartTagFast() {
  moveToDelim('<');
  ensureNewlineExists();
  m_value.clear();
  if (m_position == npos || m_position >= m_block.size()) return m_value;
  moveToIndex(m_position + 1);
  std::size_t const p = m_block.find_first_of(WhiteSpace, m_position);
  if (p == npos) {
    m_value.assign(m_block.data() + m_position, m_block.size() - m_position);
    moveToBlockEnd();
  } else {
    m_value.assign(m_block.data() + m_position, p - m_position);
    moveToIndex(p + 1);
  }
  return m_value;
}

std::string const& OxXmlFileReader::getSimpleStartTagFast() {
  moveToDelim('<');
  ensureNewlineExists();
  m_value.clear();
  if (m_position == npos || m_position >= m_block.size()) return m_value;
  moveToIndex(m_position + 1);
  getLineWithLineCount(m_value, '>', true);
  return m_value;
}

std::string const& OxXmlFileReader::getAttributeValueFast() {
  moveToDelim('"');
  ensureNewlineExists();
  m_value.clear();
  if (m_position == npos || m_position >= m_block.size()) return m_value;
  moveToIndex(m_position + 1);
  getLineWithLineCount(m_value, '"', true);
  return m_value;
}

std::string const& OxXmlFileReader::getLastAttributeValueFast() {
  getAttributeValueFast();
  moveToDelim('>');
  ensureNewlineExists();
  if (m_position != npos && m_position < m_block.size()) moveToIndex(m_position + 1);
  return m_value;
}

std::string const& OxXmlFileReader::getContentByWordFast() {
  moveToNextWord();
  ensureNewlineExists();
  m_value.clear();
  for (;;) {
    if (m_position == npos) return m_value;
    std::size_t const p = m_block.find_first_of(" \t\n\r<", m_position);
    if (p != npos) {
      m_value.append(m_block.data() + m_position, p - m_position);
      moveToIndex(p + 1);
      return m_value;
    }
    // A word cut by the block end continues in the next block.
    m_value.append(m_block.data() + m_position, m_block.size() - m_position);
    moveToBlockEnd();
    if (atEnd()) return m_value;
    readBlock(false);
  }
}

void OxXmlFileReader::getEndTagFast() {
  moveToDelim('>');
  ensureNewlineExists();
  if (m_position != npos && m_position < m_block.size()) moveToIndex(m_position + 1);
}

// Strings

std::string OxXmlFileReader::nextWord(std::string& s) {
  std::size_t const p = findSpace(s.data(), s.size(), 0);
  if (p == npos) {
    std::string word;
    word.swap(s);
    return word;
  }
  std::string word = s.substr(0, p);
  std::size_t const q = findNonSpace(s, p);
  s.erase(0, q == npos ? p + 1 : q);
  return word;
}

int OxXmlFileReader::wordCount(std::string const& s) const {
  int count = 1;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (isSpace(s[i - 1]) && !isSpace(s[i])) ++count;
  return count;
}

std::string OxXmlFileReader::nextQuotedToken(std::string& s) {
  if (s.empty()) return std::string();
  std::size_t const close = s.find(s[0], 1);
  if (close == npos) {
    malformed("file not well formed.\n\tSecond quote of attribute value is missing.");
    return std::string();
  }
  std::string value = s.substr(1, close - 1);
  std::size_t const next = s.find_first_not_of(WhiteSpace, close + 1);
  s.erase(0, next == npos ? s.size() : next);
  return value;
}

void OxXmlFileReader::stripWhiteSpaceFromBounds(std::string& s) {
  stripTrailingWhiteSpace(s);
  stripLeadingWhiteSpace(s);
}

void OxXmlFileReader::stripLeadingWhiteSpace(std::string& s) {
  std::size_t const p = findNonSpace(s, 0);
  s.erase(0, p == npos ? s.size() : p);
}

void OxXmlFileReader::stripTrailingWhiteSpace(std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && isSpace(s[n - 1])) --n;
  s.erase(n);
}

void OxXmlFileReader::stripLeadingSlash(std::string& s) {
  if (!s.empty()) s.erase(0, 1);
}

void OxXmlFileReader::stripTrailingSlash(std::string& s) {
  if (!s.empty()) s.pop_back();
}

void OxXmlFileReader::stripQuotes(std::string& s) {
  if (s.size() >= 2 && (s[0] == '"' || s[0] == '\'') && s.back() == s[0]) {
    s = s.substr(1, s.size() - 2);
    return;
  }
  malformed("file not well formed.\n\tImproper quotes around attribute value.");
}

bool OxXmlFileReader::isWhiteSpace(std::string const& s) const {
  return rangeIsWhiteSpace(s.data(), s.data() + s.size());
}

void OxXmlFileReader::malformed(char const* message) {
  m_wellFormed = false;
  warnMessage(message);
}

void OxXmlFileReader::warnMessage(char const* message) {
  Ox::Print::instance().write(4, "OxXmlFileReader Error: %s\n\tFile: %s\n\tLine: %d\n", message,
                              m_filename.c_str(), passedLineCount());
}

int OxXmlFileReader::skippedEventInBlock() {
  if (m_mode < 1 || m_mode > 4 || m_position == npos || m_position >= m_block.size()) return -1;
  // The depth once readXml() has closed an empty element.
  std::size_t const depth = m_mode == 3 && m_depth > 0 ? m_depth - 1 : m_depth;
  char const* const data = m_block.data();
  char const* const stop = data + m_block.size();
  char const* lt = skipSpace(data + m_position, stop);
  if (lt == stop) return -1;
  bool const content = *lt != '<';
  if (content) {
    // A text of the skipped element itself is its content; one elsewhere
    // than after a start tag is reported.
    if (m_mode != 1 || depth <= m_skipDepth) return -1;
    lt = static_cast<char const*>(std::memchr(lt, '<', static_cast<std::size_t>(stop - lt)));
    if (!lt) return -1;
  }
  char const* const tag = lt + 1;
  char const* const gt = static_cast<char const*>(std::memchr(tag, '>', static_cast<std::size_t>(stop - tag)));
  if (!gt) return -1;
  std::size_t const size = static_cast<std::size_t>(gt - tag);
  bool const closes = depth > 0 && closesWithoutScan(tag, size, m_elementStack[depth - 1]);
  bool const endTag = !closes && isPlainEndTag(tag, gt);
  if (!closes && !endTag && !isPlainStartTag(tag, gt)) return -1;

  if (m_mode == 1) {
    clearContent();
    m_contentVectorFlag = false;
  } else if (m_mode == 3) {
    popElement();
  }
  std::size_t const next = static_cast<std::size_t>(gt + 1 - data);
  passLines(m_position, next);
  m_position = next;
  int result = 2;
  if (closes) {
    popElement();
    m_closedRecord = m_depth;
  } else if (endTag) {
    m_endTag.assign(tag + 1, size - 1);
    result = closeElement();
  } else {
    // Nobody reads the attributes of a skipped element: a tag with none
    // needs no scan beyond its name.
    char const* end = gt[-1] == '/' ? gt - 1 : gt;
    while (end != tag && isSpace(end[-1])) --end;
    char const* name = tag;
    while (name != end && !isSpace(*name) && *name != '#' && *name != ':') ++name;
    if (name == end && end != tag && !isSpace(*tag)) {
      result = gt[-1] == '/' ? 3 : 1;
      ElementStruct& record = pushElement();
      assignChanged(record.element, tag, end);
      record.colonInName = false;
      clearAttributes();
      orderAttributes();
    } else {
      result = startTag(tag, gt, false);
    }
  }
  if (content) {
    if (result == 2) {
      finishContent();
      result = 4;
    } else {
      malformed("file not well formed.\n\tContent did not conclude with proper end tag.");
    }
  }
  m_mode = static_cast<unsigned int>(result);
  return result;
}
