#include "xml/oxXmlWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundCore/oxPrint.h"
#include "xml/oxByteCompare.h"

namespace {

std::string const SchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
std::string const ExternalStyleSheet =
    "<?xml-stylesheet type=\"text/xsl\" href=\"http://www.oxtoolkit.org/language/external.xsl\"?>";
std::string const ExternalSchemaInstance = "xmlns:xsi=\"" + SchemaInstanceNamespace + "\"";
std::string const ExternalSchemaLocation = "http://www.oxtoolkit.org/language/external.xsd";

std::string lastSegment(std::string const& ns) {
  std::size_t const slash = ns.rfind('/');
  return slash == std::string::npos ? ns : ns.substr(slash + 1);
}

/// Per byte: 1 for markup characters of content, 2 for the quote.
struct MarkupTable {
  unsigned char kind[256] = {};
  MarkupTable() {
    kind[static_cast<unsigned char>('&')] = 1;
    kind[static_cast<unsigned char>('<')] = 1;
    kind[static_cast<unsigned char>('>')] = 1;
    kind[static_cast<unsigned char>('"')] = 2;
  }
};
MarkupTable const Markup;

/// True for the characters that text must not hold as they are.
inline bool isMarkup(char c, bool attribute) {
  unsigned char const k = Markup.kind[static_cast<unsigned char>(c)];
  return k == 1 || (attribute && k == 2);
}

/// Sets `s` to `value`. The kept child tokens mostly keep their names, and
/// comparing them costs less than copying them again.
inline void assignChanged(std::string& s, std::string const& value) {
  if (s != value) s = value;
}

/// Writes "text" with its quotes at out; answers the bytes written.
inline std::size_t copyQuoted(char* out, char const* text, std::size_t n) {
  out[0] = '"';
  OxByteCompare::copy(out + 1, text, n);
  out[n + 1] = '"';
  return n + 2;
}

/// Text equality; namespaces share long beginnings and differ at their ends,
/// so sixteen bytes are compared at a time from the end.
inline bool sameText(std::string const& a, std::string const& b) {
  std::size_t const n = a.size();
  if (n != b.size()) return false;
#if defined(__SSE2__)
  if (n >= 16) {
    char const* const x = a.data();
    char const* const y = b.data();
    for (std::size_t end = n;; end -= 16) {
      std::size_t const at = end >= 16 ? end - 16 : 0;
      __m128i const u = _mm_loadu_si128(reinterpret_cast<__m128i const*>(x + at));
      __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const*>(y + at));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(u, v)) != 0xffff) return false;
      if (at == 0) return true;
    }
  }
#endif
  return std::memcmp(a.data(), b.data(), n) == 0;
}

inline bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Type equality without a call of the library's name comparison for the
/// usual case of types whose names differ in their first letter.
inline bool sameType(std::type_info const& a, std::type_info const& b) {
  return &a == &b || (a.name()[0] == b.name()[0] && a == b);
}

#if defined(__SSE2__)
/// True when one of the 16 bytes at `text` is a markup character.
inline bool blockHoldsMarkup(char const* text, bool attribute) {
  __m128i const block = _mm_loadu_si128(reinterpret_cast<__m128i const*>(text));
  __m128i hit = _mm_or_si128(
      _mm_cmpeq_epi8(block, _mm_set1_epi8('&')),
      _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('<')), _mm_cmpeq_epi8(block, _mm_set1_epi8('>'))));
  if (attribute) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, _mm_set1_epi8('"')));
  return _mm_movemask_epi8(hit) != 0;
}
#endif

/// The length of the run at the start of `text` free of markup characters.
/// Values are mostly numbers and names without any: sixteen bytes are tested
/// at a time, the last block overlapping the one before, and only a text
/// holding markup is looked at byte by byte.
inline std::size_t cleanRun(char const* text, std::size_t n, bool attribute) {
#if defined(__SSE2__)
  if (n >= 16) {
    std::size_t p = 0;
    while (p + 16 < n && !blockHoldsMarkup(text + p, attribute)) p += 16;
    if (p + 16 >= n && !blockHoldsMarkup(text + n - 16, attribute)) return n;
    while (!isMarkup(text[p], attribute)) ++p;
    return p;
  }
#endif
  std::size_t p = 0;
  while (p < n && !isMarkup(text[p], attribute)) ++p;
  return p;
}

/// The entity that stands for markup character `c`.
inline std::string_view entity(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return "&quot;";
  }
}

/// Documents are seldom nested deeper than this: an indent of up to this
/// many bytes is written as a store of fixed size, partly overwritten later,
/// which beats a call.
constexpr std::size_t Shallow = 32;

// Writes a shallow start tag at `out` and gives its end: ">\n" first when
// the parent's start tag is still open, then `depth` indent characters and
// "<name". The caller has checked room for Shallow + size + 3 bytes: the
// indent is a store of fixed size, partly overwritten by the name.
inline char* putShallowStartTag(char* out, bool closeParent, char indent, char const* name, std::size_t size,
                                std::size_t depth) {
  if (closeParent) {
    out[0] = '>';
    out[1] = '\n';
    out += 2;
  }
  std::memset(out, indent, Shallow);
  out += depth;
  *out++ = '<';
  OxByteCompare::copy(out, name, size);
  return out + size;
}

/// Writes "</" name ">\n" (a name of at most 32 bytes) and returns the end.
inline char* closingTag(char* out, std::string_view name) {
  out[0] = '<';
  out[1] = '/';
  OxByteCompare::copy(out + 2, name.data(), name.size());
  out += 2 + name.size();
  out[0] = '>';
  out[1] = '\n';
  return out + 2;
}

/// The room that `escapeContent` may take: each replacement ("&amp;" or a
/// character reference such as "&#32;") adds at most four bytes.
std::size_t escapedRoom(char const* text, std::size_t n, bool keepEnds) {
  std::size_t extra = 0;
  for (std::size_t p = cleanRun(text, n, false); p < n; p += 1 + cleanRun(text + p + 1, n - p - 1, false))
    extra += 4;
  if (keepEnds) {
    std::size_t lead = 0, trail = n;
    while (lead < n && isWhiteSpace(text[lead])) ++lead;
    while (trail > lead && isWhiteSpace(text[trail - 1])) --trail;
    extra += 4 * (lead + n - trail);
  }
  return n + extra;
}

/// Writes the content text with "&", "<", ">" replaced by their entities to
/// `out` (room for `escapedRoom` bytes) and returns the end. With
/// `keepEnds`, white space at either end is written as character references:
/// the reader trims the raw text before it decodes them, so a text value
/// reads back whole.
char* escapeContent(char* out, char const* text, std::size_t n, bool keepEnds) {
  std::size_t lead = 0, trail = n;
  if (keepEnds) {
    while (lead < n && isWhiteSpace(text[lead])) ++lead;
    while (trail > lead && isWhiteSpace(text[trail - 1])) --trail;
  }
  auto reference = [&out](char c) {
    *out++ = '&';
    *out++ = '#';
    out = std::to_chars(out, out + 3, static_cast<int>(c)).ptr;
    *out++ = ';';
  };
  for (std::size_t p = 0; p < lead; ++p) reference(text[p]);
  for (std::size_t p = lead; p < trail;) {
    std::size_t const clean = cleanRun(text + p, trail - p, false);
    std::memcpy(out, text + p, clean);
    out += clean;
    p += clean;
    if (p == trail) break;
    std::string_view const replacement = entity(text[p]);
    std::memcpy(out, replacement.data(), replacement.size());
    out += replacement.size();
    ++p;
  }
  for (std::size_t p = trail; p < n; ++p) reference(text[p]);
  return out;
}

}  // namespace

std::string OxXmlWriter::m_theIndent = " ";
std::string OxXmlWriter::m_theHeader = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
std::string OxXmlWriter::m_theStyleSheetLocation;
std::string OxXmlWriter::m_theSchemaInstance;
std::string OxXmlWriter::m_theSchemaLocation;
bool OxXmlWriter::m_theWriteSchema = false;
bool OxXmlWriter::m_theWriteDefaultDataFlag = true;

OxXmlWriter::OxXmlWriter(std::string const& name, std::ostream& target)
    : OxXmlWriter(name, &target, nullptr) {}

OxXmlWriter::OxXmlWriter(std::string const& name, std::string& text) : OxXmlWriter(name, nullptr, &text) {
  // The text's former bytes are room to write over: growing it to its
  // capacity fills only the bytes beyond them.
  m_outText.swap(text);
  m_outText.resize(std::max(m_outText.capacity(), OutCapacity));
  m_out = &m_outText[0];
  m_outCapacity = m_outText.size();
}

OxXmlWriter::OxXmlWriter(std::string const& name, std::ostream* target, std::string* text)
    : m_target(target),
      m_name(name),
      m_mode(0),
      m_depth(0),
      m_contentSize(0),
      m_contentCount(0),
      m_contentColumns(10),
      m_writeDefaultDataFlag(m_theWriteDefaultDataFlag),
      m_indent(m_theIndent),
      m_header(m_theHeader),
      m_styleSheet(m_theStyleSheetLocation),
      m_schemaInstance(m_theSchemaInstance),
      m_schemaLocation(m_theSchemaLocation),
      m_schemaWriterFlag(m_theWriteSchema),
      m_lastType(nullptr),
      m_textType(false),
      m_namedType(nullptr),
      m_outBlock(text ? nullptr : new char[OutCapacity]),
      m_text(text),
      m_out(text ? &m_outText[0] : m_outBlock.get()),
      m_outCapacity(text ? 0 : OutCapacity),
      m_outSize(0),
      m_defaultDeclaredAt(NotDeclared),
      m_defaultNamespaceIndex(NoNamespace),
      m_childToken(nullptr),
      m_childNamespace(NoNamespace) {
  m_valueStream.precision(20);
}

OxXmlWriter::OxXmlWriter() : OxXmlWriter(std::string(), std::cout) {}

OxXmlWriter::OxXmlWriter(OxXmlWriter const& other)
    : m_target(other.m_target),
      m_name(other.m_name),
      m_mode(other.m_mode),
      m_elementStack(other.m_elementStack),
      m_depth(other.m_depth),
      m_defaultNamespace(other.m_defaultNamespace),
      m_contentBuffer(other.m_contentBuffer),
      m_contentSize(other.m_contentSize),
      m_contentCount(other.m_contentCount),
      m_contentColumns(other.m_contentColumns),
      m_writeDefaultDataFlag(other.m_writeDefaultDataFlag),
      m_indent(other.m_indent),
      m_header(other.m_header),
      m_styleSheet(other.m_styleSheet),
      m_schemaInstance(other.m_schemaInstance),
      m_schemaLocation(other.m_schemaLocation),
      m_schema(other.m_schema),
      m_schemaWriterFlag(other.m_schemaWriterFlag),
      m_lastType(other.m_lastType),
      m_textType(other.m_textType),
      m_typeName(other.m_typeName),
      m_namedType(other.m_namedType),
      m_outBlock(other.m_text ? nullptr : new char[OutCapacity]),
      m_text(other.m_text),
      m_out(other.m_text ? &m_outText[0] : m_outBlock.get()),
      m_outCapacity(other.m_text ? 0 : OutCapacity),
      m_outSize(0),
      m_defaultDeclaredAt(other.m_defaultDeclaredAt),
      m_namespaces(other.m_namespaces),
      m_namespaceIndex(other.m_namespaceIndex),
      m_records(other.m_records),
      m_names(other.m_names),
      m_defaultNamespaceIndex(other.m_defaultNamespaceIndex),
      m_childToken(nullptr),
      m_childNamespace(NoNamespace) {
  // What the original gathered is its own to deliver.
  m_valueStream.precision(other.m_valueStream.precision());
  m_valueStream.str(other.m_valueStream.str());
}

OxXmlWriter& OxXmlWriter::operator=(OxXmlWriter const& other) {
  if (this == &other) return *this;
  m_name = other.m_name;
  m_mode = other.m_mode;
  m_elementStack = other.m_elementStack;
  m_depth = other.m_depth;
  m_defaultNamespace = other.m_defaultNamespace;
  m_contentBuffer = other.m_contentBuffer;
  m_contentSize = other.m_contentSize;
  m_contentCount = other.m_contentCount;
  m_contentColumns = other.m_contentColumns;
  m_writeDefaultDataFlag = other.m_writeDefaultDataFlag;
  m_indent = other.m_indent;
  m_header = other.m_header;
  m_styleSheet = other.m_styleSheet;
  m_schemaInstance = other.m_schemaInstance;
  m_schemaLocation = other.m_schemaLocation;
  m_schema = other.m_schema;
  m_schemaWriterFlag = other.m_schemaWriterFlag;
  m_lastType = other.m_lastType;
  m_textType = other.m_textType;
  m_typeName = other.m_typeName;
  m_namedType = other.m_namedType;
  m_defaultDeclaredAt = other.m_defaultDeclaredAt;
  m_namespaces = other.m_namespaces;
  m_namespaceIndex = other.m_namespaceIndex;
  m_records = other.m_records;
  m_names = other.m_names;
  m_defaultNamespaceIndex = other.m_defaultNamespaceIndex;
  // The kept child tokens name this writer's former namespace indices.
  m_childTokens.clear();
  return *this;
}

OxXmlWriter::~OxXmlWriter() {
  flush();
  if (m_schemaWriterFlag) m_schema.write(m_name);
}

void OxXmlWriter::flush() {
  if (m_text) {
    m_outText.resize(m_outSize);
    // The usual text receives all at once and takes the storage as it is.
    if (m_text->empty())
      m_text->swap(m_outText);
    else
      m_text->append(m_outText);
    m_outText.clear();
    m_out = &m_outText[0];
    m_outCapacity = 0;
  } else if (m_outSize != 0) {
    m_target->write(m_out, static_cast<std::streamsize>(m_outSize));
  }
  m_outSize = 0;
}

void OxXmlWriter::makeRoom(std::size_t n) {
  if (!m_text) {
    flush();
    return;
  }
  // A text grows in large steps, up to its capacity first.
  m_outText.resize(std::max({m_outSize + n, 2 * m_outText.size(), m_outText.capacity(), OutCapacity}));
  m_out = &m_outText[0];
  m_outCapacity = m_outText.size();
}

inline void OxXmlWriter::put(char const* text, std::size_t n) {
  if (n > m_outCapacity - m_outSize) {
    makeRoom(n);
    // Only a stream's block may still be too small: the text goes straight on.
    if (n > m_outCapacity - m_outSize) {
      m_target->write(text, static_cast<std::streamsize>(n));
      return;
    }
  }
  OxByteCompare::copy(m_out + m_outSize, text, n);
  m_outSize += n;
}

inline void OxXmlWriter::put(std::string const& text) { put(text.data(), text.size()); }

inline void OxXmlWriter::put(char c) {
  if (m_outSize == m_outCapacity) makeRoom(1);
  m_out[m_outSize++] = c;
}

namespace {

/// The namespace that `prefix` stands for at the innermost of the first
/// `depth` open elements that declares it, or null where none does.
template <class ElementStack>
std::string const* innermostBinding(ElementStack const& stack, std::size_t depth, std::string const& prefix) {
  for (std::size_t i = depth; i-- > 0;) {
    auto const& declarations = stack[i].namespaces;
    if (declarations.empty()) continue;
    auto const found = declarations.find(prefix);
    if (found != declarations.end()) return &found->second;
  }
  return nullptr;
}

/// Two namespaces may end in the same segment and so share a prefix: the
/// prefix serves only the namespace it is bound to there.
template <class ElementStack>
bool boundTo(ElementStack const& stack, std::size_t depth, std::string const& prefix, std::string const& ns) {
  std::string const* const binding = innermostBinding(stack, depth, prefix);
  return binding && *binding == ns;
}

}  // namespace

bool OxXmlWriter::declared(std::string const& prefix) const {
  // The default namespace is declared once, mostly on the root.
  if (prefix.empty() && m_defaultDeclaredAt < m_depth) return true;
  return innermostBinding(m_elementStack, m_depth, prefix) != nullptr;
}

std::string OxXmlWriter::writtenName(std::size_t record) const {
  std::size_t const begin = nameBegin(record);
  return m_names.substr(begin, m_records[record].nameEnd - begin);
}

std::uint32_t OxXmlWriter::namespaceIndex(std::string const& ns) {
  // Children mostly share their parent's namespace.
  if (m_depth > 0) {
    std::uint32_t const parent = m_records[m_depth - 1].own;
    if (m_namespaces[parent].uri == ns) return parent;
  }
  auto const found = m_namespaceIndex.find(ns);
  if (found != m_namespaceIndex.end()) return found->second;
  std::uint32_t const index = static_cast<std::uint32_t>(m_namespaces.size());
  m_namespaces.push_back(NamespaceEntry{ns, lastSegment(ns)});
  m_namespaceIndex.emplace(ns, index);
  return index;
}

inline bool OxXmlWriter::openInParentNamespace(std::string const& local) {
  std::size_t const depth = m_depth;
  Record const& parent = m_records[depth - 1];
  std::size_t const size = local.size();
  // The default namespace is never empty; records past the open ones exist
  // once an element was that deep.
  if (parent.own != m_defaultNamespaceIndex || m_schemaWriterFlag || depth >= Shallow || size > 32 ||
      depth >= m_records.size() || m_indent.size() != 1 || m_names.size() < parent.nameEnd + 32 ||
      Shallow + 32 + 3 > m_outCapacity - m_outSize || !m_elementStack[depth].namespaces.empty())
    return false;
  // The name is read once: the stores to the output might alias it.
  char const* const text = local.data();
  m_outSize = static_cast<std::size_t>(
      putShallowStartTag(m_out + m_outSize, m_mode == 1 || m_mode == 3, m_indent[0], text, size, depth) - m_out);
  OxByteCompare::copy(&m_names[parent.nameEnd], text, size);
  m_records[depth] = Record{parent.own, parent.nameEnd + size};
  m_depth = depth + 1;
  m_contentSize = 0;
  m_contentCount = 0;
  m_contentColumns = 10;
  m_mode = 1;
  return true;
}

void OxXmlWriter::writeStartTag(OxToken const& token) {
  std::string const& ns = token.namespaceRef();
  // Children mostly share their parent's namespace.
  if (m_depth > 0 && &token != m_childToken && sameText(m_namespaces[m_records[m_depth - 1].own].uri, ns) &&
      openInParentNamespace(token.localName()))
    return;
  std::uint32_t const nsIndex = &token == m_childToken ? m_childNamespace : namespaceIndex(ns);
  // The parent's namespace is declared on the parent or above it, and the
  // parent settled the default namespace.
  bool const parentNamespace = m_depth > 0 && nsIndex == m_records[m_depth - 1].own && !ns.empty();
  static std::string const NoPrefix;
  std::string const* prefix = &NoPrefix;
  if (parentNamespace) {
    if (nsIndex != m_defaultNamespaceIndex) prefix = &m_namespaces[nsIndex].prefix;
  } else if (ns.empty()) {
    Ox::Print::instance().write(4, "OxXmlWriter Error: All elements must have namespace: %s\n\tFile: %s\n",
                                token.c_str(), m_name.c_str());
  } else {
    if (m_defaultNamespace.empty()) {
      m_defaultNamespace = ns;
      m_defaultNamespaceIndex = nsIndex;
    }
    if (nsIndex != m_defaultNamespaceIndex) prefix = &m_namespaces[nsIndex].prefix;
  }

  // Records are reused; the written names of the open elements lie one after
  // the other in m_names.
  if (m_depth == m_elementStack.size()) {
    m_elementStack.emplace_back();
    m_records.push_back(Record{NoNamespace, 0});
  }
  ElementStruct& record = m_elementStack[m_depth];
  if (!record.namespaces.empty()) record.namespaces.clear();
  std::string const& local = token.localName();
  std::size_t const begin = nameBegin(m_depth);
  std::size_t const nameSize = prefix->empty() ? local.size() : prefix->size() + 1 + local.size();
  // Room for a further name of 32 bytes: the usual child copies its name
  // without a check of its own.
  if (m_names.size() < begin + nameSize + 32)
    m_names.resize(std::max(2 * m_names.size(), begin + nameSize + 32));
  char* const name = &m_names[begin];
  if (prefix->empty()) {
    OxByteCompare::copy(name, local.data(), local.size());
  } else {
    std::memcpy(name, prefix->data(), prefix->size());
    name[prefix->size()] = ':';
    std::memcpy(name + prefix->size() + 1, local.data(), local.size());
  }
  m_records[m_depth] = Record{nsIndex, begin + nameSize};
  ++m_depth;

  if (m_depth == 1) {
    header(OxToken(std::string(), std::string(name, nameSize)), ns);
  } else if (m_indent.size() == 1 && m_depth <= Shallow && nameSize <= 32 &&
             Shallow + nameSize + 3 <= m_outCapacity - m_outSize) {
    m_outSize = static_cast<std::size_t>(putShallowStartTag(m_out + m_outSize, m_mode == 1 || m_mode == 3,
                                                            m_indent[0], name, nameSize, m_depth - 1) -
                                         m_out);
  } else {
    if (m_mode == 1 || m_mode == 3) put(">\n", 2);
    tab(static_cast<unsigned int>(m_depth - 1));
    put('<');
    put(name, nameSize);
  }

  if (!parentNamespace && !ns.empty() &&
      !(prefix->empty() ? declared(*prefix) : boundTo(m_elementStack, m_depth, *prefix, ns))) {
    record.namespaces.emplace(*prefix, ns);
    if (prefix->empty()) m_defaultDeclaredAt = m_depth - 1;
    put(prefix->empty() ? std::string(" xmlns") : " xmlns:" + *prefix);
    put("=\"", 2);
    put(ns);
    put('"');
  }

  m_contentSize = 0;
  m_contentCount = 0;
  m_contentColumns = 10;
  m_mode = 1;
  if (m_schemaWriterFlag) m_schema.writeStartTag(token, OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
}

void OxXmlWriter::writeStartTagUsingParentNamespace(OxToken const& token) {
  if (m_depth == 0) {
    writeStartTag(token);
    return;
  }
  if (openInParentNamespace(token.localName())) return;
  // Groups and elements of containers come by the thousand: their tokens are
  // kept, one per namespace, and known by their namespace's index.
  std::uint32_t const nsIndex = m_records[m_depth - 1].own;
  if (m_childToken) {
    // Started from within a start tag of this kind.
    writeStartTag(OxToken(m_namespaces[nsIndex].uri, token.localName()));
    return;
  }
  if (m_childTokens.size() <= nsIndex) m_childTokens.resize(nsIndex + 1);
  std::unique_ptr<OxToken>& kept = m_childTokens[nsIndex];
  if (!kept) kept = std::make_unique<OxToken>(m_namespaces[nsIndex].uri, std::string());
  assignChanged(*kept, token.localName());
  m_childToken = kept.get();
  m_childNamespace = nsIndex;
  writeStartTag(*kept);
  m_childToken = nullptr;
}

void OxXmlWriter::header(OxToken const& token, std::string const& ns) {
  if (!m_header.empty()) {
    put(m_header);
    put('\n');
  }
  if (!m_styleSheet.empty()) {
    put(m_styleSheet);
    put('\n');
  }
  put('<');
  put(token.localName());
  // One naming rule with the schema writer, so the location names the file
  // that is written beside the document.
  std::string const schemaFile = OxXmlSchema::schemaBaseName(m_name) + "." + lastSegment(ns) + ".xsd";
  put(" xmlns:xsi=\"" + SchemaInstanceNamespace + "\"\n  xsi:schemaLocation=\"" + ns + "\n  " + schemaFile +
      "\"");
}

void OxXmlWriter::setAttributeName(OxToken const& token) {
  std::string const& ns = token.namespaceRef();
  std::string const& name = token.localName();
  // Attributes are mostly short names without namespace: one copy with the
  // blank before and the "=" after.
  // The size is read once: the stores to the output might alias it.
  std::size_t const size = name.size();
  if (ns.empty() && size <= 32 && size + 2 <= m_outCapacity - m_outSize) {
    char* const out = m_out + m_outSize;
    out[0] = ' ';
    OxByteCompare::copy(out + 1, name.data(), size);
    out[size + 1] = '=';
    m_outSize += size + 2;
    m_mode = 2;
    if (m_schemaWriterFlag) m_schema.setAttributeName(token);
    return;
  }
  // Out of line, and handed its arguments alone, so that it is jumped to:
  // a frame it needed would burden the usual path.
  [](OxXmlWriter& w, OxToken const& t) __attribute__((noinline)) {
    std::string const& ns = t.namespaceRef();
    w.put(' ');
    if (!ns.empty()) {
      Ox::Print::instance().write(4,
                                  "OxXmlWriter Error: no namespace on attributes preferred: %s\n\tFile: %s\n",
                                  t.namespaceAndToken().c_str(), w.m_name.c_str());
      std::string const prefix = lastSegment(ns);
      if (boundTo(w.m_elementStack, w.m_depth, prefix, ns)) {
        w.put(prefix);
        w.put(':');
      } else
        Ox::Print::instance().write(4,
                                    "OxXmlWriter Error: attribute namespace doesn't exist: %s\n\tFile: %s\n",
                                    t.namespaceAndToken().c_str(), w.m_name.c_str());
    }
    w.put(t.localName());
    w.put('=');
    w.m_mode = 2;
    if (w.m_schemaWriterFlag) w.m_schema.setAttributeName(t);
  }(*this, token);
}

void OxXmlWriter::setNumOfContentColumns(unsigned int columns) { m_contentColumns = columns; }

void OxXmlWriter::writeEndTag() {
  // The usual end tag, of a shallow element with a short name inside the
  // root and without a schema, is written with room checked once; the rest
  // goes out of line, where its frame burdens no usual end tag.
  if (m_depth > 1 && m_depth <= Shallow && !m_schemaWriterFlag && m_indent.size() == 1 &&
      Shallow + 32 + 55 <= m_outCapacity - m_outSize) {
    std::size_t const begin = nameBegin(m_depth - 1);
    std::string_view const name(m_names.data() + begin, m_records[m_depth - 1].nameEnd - begin);
    char* out = m_out + m_outSize;
    bool written = true;
    if (name.size() > 32) {
      written = false;
    } else if (m_mode == 3) {
      std::memcpy(out, "/>\n", 3);
      out += 3;
    } else if (m_mode == 4 && m_contentSize <= 50) {
      *out++ = '>';
      OxByteCompare::copy(out, m_contentBuffer.data(), m_contentSize);
      out = closingTag(out + m_contentSize, name);
    } else if (m_mode == 5) {
      std::memset(out, m_indent[0], Shallow);
      out = closingTag(out + m_depth - 1, name);
    } else {
      written = false;
    }
    if (written) {
      m_outSize = static_cast<std::size_t>(out - m_out);
      --m_depth;
      if (m_defaultDeclaredAt >= m_depth) m_defaultDeclaredAt = NotDeclared;
      m_mode = 5;
      return;
    }
  }
  [this]() __attribute__((noinline)) {
    if (m_depth == 0 || m_mode == 0 || m_mode == 2) {
      Ox::Print::instance().write(4, "OxXmlWriter Error: end tag following incorrect mode %d.  File %s\n",
                                  m_mode, m_name.c_str());
      if (m_depth == 0) return;
    } else {
      std::size_t const begin = nameBegin(m_depth - 1);
      std::string_view const name(m_names.data() + begin, m_records[m_depth - 1].nameEnd - begin);
      switch (m_mode) {
        case 1:
          put(" xsi:nil=\"true\"/>\n", 18);
          break;
        case 3:
          put("/>\n", 3);
          break;
        case 4:
          if (m_contentSize <= 50 && name.size() <= 32 &&
              m_contentSize + name.size() + 5 <= m_outCapacity - m_outSize) {
            // Short content on the tag's line: room is checked once for the
            // whole.
            char* out = m_out + m_outSize;
            *out++ = '>';
            OxByteCompare::copy(out, m_contentBuffer.data(), m_contentSize);
            out += m_contentSize;
            out = closingTag(out, name);
            m_outSize = static_cast<std::size_t>(out - m_out);
            break;
          }
          put('>');
          if (m_contentSize <= 50) {
            put(m_contentBuffer.data(), m_contentSize);
          } else {
            put('\n');
            tab(static_cast<unsigned int>(m_depth));
            put(m_contentBuffer.data(), m_contentSize);
            put('\n');
            tab(static_cast<unsigned int>(m_depth - 1));
          }
          put("</", 2);
          put(name.data(), name.size());
          put(">\n", 2);
          break;
        default:
          if (m_indent.size() == 1 && m_depth <= Shallow && name.size() <= 32 &&
              Shallow + name.size() + 4 <= m_outCapacity - m_outSize) {
            // The indent as a store of fixed size, partly overwritten.
            char* out = m_out + m_outSize;
            std::memset(out, m_indent[0], Shallow);
            out = closingTag(out + m_depth - 1, name);
            m_outSize = static_cast<std::size_t>(out - m_out);
            break;
          }
          tab(static_cast<unsigned int>(m_depth - 1));
          put("</", 2);
          put(name.data(), name.size());
          put(">\n", 2);
          break;
      }
    }
    --m_depth;
    if (m_defaultDeclaredAt >= m_depth) m_defaultDeclaredAt = NotDeclared;
    m_mode = 5;
    // The document is complete with its root's end tag.
    if (m_depth == 0) flush();
    if (m_schemaWriterFlag) m_schema.writeEndTag();
  }();
}

std::string const& OxXmlWriter::indent() const { return m_indent; }
void OxXmlWriter::setIndent(std::string const& indent) { m_indent = indent; }
std::string const& OxXmlWriter::header() const { return m_header; }
void OxXmlWriter::setHeader(std::string const& header) { m_header = header; }
std::string const& OxXmlWriter::styleSheet() const { return m_styleSheet; }
void OxXmlWriter::setStyleSheet(std::string const& styleSheet) { m_styleSheet = styleSheet; }
std::string const& OxXmlWriter::schemaInstance() const { return m_schemaInstance; }
void OxXmlWriter::setSchemaInstance(std::string const& schemaInstance) { m_schemaInstance = schemaInstance; }
std::string const& OxXmlWriter::schemaLocation() const { return m_schemaLocation; }
void OxXmlWriter::setSchemaLocation(std::string const& schemaLocation) { m_schemaLocation = schemaLocation; }

void OxXmlWriter::setLanguageSelection(LANGUAGE language) {
  if (language != LANGUAGE_OX && language != LANGUAGE_EXTERNAL) return;
  bool const external = language == LANGUAGE_EXTERNAL;
  m_indent = "  ";
  m_header = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  m_styleSheet = external ? ExternalStyleSheet : std::string();
  m_schemaInstance = external ? ExternalSchemaInstance : std::string();
  m_schemaLocation = external ? ExternalSchemaLocation : std::string();
}

void OxXmlWriter::type(std::type_info const& type) {
  // Values mostly come in runs of one type. A new one is noted out of line,
  // handed its arguments alone so that it is jumped to: the frame of its
  // name comparison would burden every value.
  if (m_lastType != &type) {
    [](OxXmlWriter& w, std::type_info const& t) __attribute__((noinline)) {
      w.m_lastType = &t;
      w.m_textType = sameType(t, typeid(std::string));
      if (w.m_schemaWriterFlag) w.m_schema.setType(t);
    }(*this, type);
    return;
  }
  if (m_schemaWriterFlag) m_schema.setType(type);
}

std::string const& OxXmlWriter::typeName() const {
  if (m_namedType != m_lastType) {
    m_typeName = m_lastType ? OxXmlSchema::builtInTypeName(*m_lastType) : std::string();
    m_namedType = m_lastType;
  }
  return m_typeName;
}

void OxXmlWriter::data(std::string const& text) { data(text.data(), text.size()); }

void OxXmlWriter::realData(double value) {
  // Room for the quotes and the 32 bytes formatReal may touch.
  if (m_mode == 2 && 34 <= m_outCapacity - m_outSize) {
    char* const out = m_out + m_outSize;
    out[0] = '"';
    std::size_t const n = formatReal(value, out + 1);
    out[n + 1] = '"';
    m_outSize += n + 2;
    m_mode = 3;
    return;
  }
  char buffer[32];
  numberData(buffer, formatReal(value, buffer));
}

void OxXmlWriter::data(char const* text, std::size_t size) {
  switch (m_mode) {
    case 2:
      putAttributeValue(text, size);
      break;
    case 1:
    case 3:
    case 4:
      appendContent(text, size);
      break;
    case 5:
      if (m_depth > 0)
        Ox::Print::instance().write(
            4, "OxXmlWriter Error: element %s is placing content at incorrect location.\n\tFile: %s\n",
            writtenName(m_depth - 1).c_str(), m_name.c_str());
      break;
    default:
      break;
  }
}

bool OxXmlWriter::writeDefaultDataFlag() const { return m_writeDefaultDataFlag; }
void OxXmlWriter::setWriteDefaultDataFlag(bool flag) { m_writeDefaultDataFlag = flag; }

void OxXmlWriter::attributeValue(std::string const& text) { putAttributeValue(text.data(), text.size()); }

void OxXmlWriter::putAttributeValue(char const* text, std::size_t n) {
  // Values are mostly numbers and names free of markup: one copy with the
  // quotes around it.
  if (n <= 32 && n + 2 <= m_outCapacity - m_outSize && cleanRun(text, n, true) == n) {
    m_outSize += copyQuoted(m_out + m_outSize, text, n);
    m_mode = 3;
    return;
  }
  put('"');
  char const* p = text;
  char const* const end = p + n;
  while (true) {
    std::size_t const clean = cleanRun(p, static_cast<std::size_t>(end - p), true);
    put(p, clean);
    p += clean;
    if (p == end) break;
    std::string_view const replacement = entity(*p++);
    put(replacement.data(), replacement.size());
  }
  put('"');
  m_mode = 3;
}

void OxXmlWriter::content(std::string const& text) { appendContent(text.data(), text.size()); }

namespace {

/// The content item after `count` others starts a new line, with `columns`
/// items to a line.
inline bool startsLine(std::uint32_t count, std::uint32_t columns) {
  // Ten columns unless set: a remainder by a constant takes no division.
  return count != 0 && (columns == 10 ? count % 10 == 0 : columns != 0 && count % columns == 0);
}

}  // namespace

inline char* OxXmlWriter::putContentSeparator(char* out) {
  if (startsLine(m_contentCount, m_contentColumns)) {
    *out++ = '\n';
    std::memset(out, ' ', 2 * m_depth);
    out += 2 * m_depth;
  } else if (m_contentCount != 0) {
    *out++ = ' ';
  }
  ++m_contentCount;
  return out;
}

void OxXmlWriter::appendContent(char const* text, std::size_t n) {
  // Numbers may come padded for columns; only a text value keeps its ends.
  bool const isText = m_textType;
  // Values are mostly short numbers and names free of markup.
  bool const plain = !isText && n <= 32 && cleanRun(text, n, false) == n;
  // The buffer's storage is written in place and grows in large steps; it
  // keeps room for a separator, a line break with its indent and the item.
  std::size_t const room = 2 + 2 * m_depth + (plain ? n : escapedRoom(text, n, isText));
  if (m_contentBuffer.size() - m_contentSize < room)
    m_contentBuffer.resize(std::max(m_contentSize + room, 2 * m_contentBuffer.size()));
  char* const begin = &m_contentBuffer[0];
  char* out = putContentSeparator(begin + m_contentSize);
  if (plain) {
    OxByteCompare::copy(out, text, n);
    out += n;
  } else {
    out = escapeContent(out, text, n, isText);
  }
  m_contentSize = static_cast<std::size_t>(out - begin);
  m_mode = 4;
}

void OxXmlWriter::numberData(char const* text, std::size_t size) {
  // Facet indices and counts come by the hundred thousand: with room known
  // and nothing to scan, one copy each. A text value's ends are kept, so
  // its type sends the number the general way.
  if (m_mode == 2 && size <= 32 && size + 2 <= m_outCapacity - m_outSize) {
    m_outSize += copyQuoted(m_out + m_outSize, text, size);
    m_mode = 3;
    return;
  }
  // An item that starts a line goes the general way too: its indent takes a
  // call, and a call anywhere here would make every item save registers.
  std::uint32_t const count = m_contentCount;
  if ((m_mode == 1 || m_mode == 3 || m_mode == 4) && !m_textType && !startsLine(count, m_contentColumns) &&
      size <= 32 && m_contentBuffer.size() - m_contentSize >= 1 + size) {
    char* const begin = &m_contentBuffer[0];
    char* out = begin + m_contentSize;
    if (count != 0) *out++ = ' ';
    m_contentCount = count + 1;
    OxByteCompare::copy(out, text, size);
    m_contentSize = static_cast<std::size_t>(out + size - begin);
    m_mode = 4;
    return;
  }
  data(text, size);
}

void OxXmlWriter::setSchemaWriter(bool flag) { m_schemaWriterFlag = flag; }

void OxXmlWriter::tab(unsigned int n) {
  if (m_indent.size() == 1 && n <= Shallow && Shallow <= m_outCapacity - m_outSize) {
    std::memset(m_out + m_outSize, m_indent[0], Shallow);
    m_outSize += n;
    return;
  }
  if (m_indent.size() == 1 && n <= m_outCapacity - m_outSize) {
    std::memset(m_out + m_outSize, m_indent[0], n);
    m_outSize += n;
    return;
  }
  if (m_indent.size() == 1) {
    for (unsigned int i = 0; i < n; ++i) put(m_indent[0]);
    return;
  }
  for (unsigned int i = 0; i < n; ++i) put(m_indent);
}

namespace {

using Wide = unsigned __int128;

constexpr Wide power10(int k) {
  Wide p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

constexpr Wide Pow10[23] = {power10(0),  power10(1),  power10(2),  power10(3),  power10(4),  power10(5),
                            power10(6),  power10(7),  power10(8),  power10(9),  power10(10), power10(11),
                            power10(12), power10(13), power10(14), power10(15), power10(16), power10(17),
                            power10(18), power10(19), power10(20), power10(21), power10(22)};

struct DigitPairs {
  char text[200];
  DigitPairs() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
DigitPairs const Pairs;

/// Twenty decimal digits, padded so that fixed-size copies may read past them.
struct Digits {
  alignas(16) char text[48];
  /// Index of the last digit that is not 0 (0 when all others are).
  int last;
};

#if defined(__SSE2__)
/// Writes the 16 digits of high * 10^8 + low (high, low < 10^8) in one
/// register: each half splits into two numbers below 10^4, each of these into
/// two below 100, each of these into tens and ones; the quotients come from
/// products with rounded-up reciprocals, exact in these ranges.
inline __m128i sixteenDigits(std::uint32_t high, std::uint32_t low) {
  __m128i const halves = _mm_set_epi64x(low, high);
  // x / 10^4 = x * ceil(2^45 / 10^4) >> 45 for x < 10^8.
  __m128i const q4 = _mm_srli_epi64(_mm_mul_epu32(halves, _mm_set1_epi64x(3518437209)), 45);
  __m128i const r4 = _mm_sub_epi32(halves, _mm_mul_epu32(q4, _mm_set1_epi64x(10000)));
  __m128i const fours = _mm_or_si128(q4, _mm_slli_epi64(r4, 32));
  // v / 100 = v * 10486 >> 20 for v < 10^4.
  __m128i const q2 = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi32(10486)), 4);
  __m128i const r2 = _mm_sub_epi16(fours, _mm_mullo_epi16(q2, _mm_set1_epi32(100)));
  __m128i const twos = _mm_or_si128(q2, _mm_slli_epi32(r2, 16));
  // w / 10 = w * 6554 >> 16 for w < 100.
  __m128i const tens = _mm_mulhi_epu16(twos, _mm_set1_epi16(6554));
  __m128i const ones = _mm_sub_epi16(twos, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
  return _mm_or_si128(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi8('0'));
}
#else
/// Writes the eight digits of n < 10^8 two at a time from one product:
/// n * ceil(2^57 / 10^6) holds n / 10^6 in its top bits and the remaining
/// digits as a binary fraction, close enough that each multiplication by
/// 100 brings up the next pair exactly (checked for every n).
inline void eightDigits(std::uint32_t n, char* out) {
  constexpr std::uint64_t Scale = (std::uint64_t(1) << 57) / 1000000 + 1;
  constexpr std::uint64_t Fraction = (std::uint64_t(1) << 57) - 1;
  std::uint64_t t = n * Scale;
  for (int pair = 0; pair < 4; ++pair) {
    std::memcpy(out + 2 * pair, Pairs.text + 2 * (t >> 57), 2);
    t = (t & Fraction) * 100;
  }
}
#endif

/// The 20 digits of q < 10^20.
inline void writeTwentyDigits(Wide q, Digits& digits) {
  // Split at 10^16 = 2^16 * 5^16 with 64-bit arithmetic: q < 2^67, so
  // q >> 16 fits, and the remainder, below 10^16, follows from the low halves.
  std::uint64_t const top = static_cast<std::uint64_t>(q >> 16) / 152587890625ull;
  std::uint64_t const tail = static_cast<std::uint64_t>(q) - top * 10000000000000000ull;
  std::memcpy(digits.text, Pairs.text + 2 * (top / 100), 2);
  std::memcpy(digits.text + 2, Pairs.text + 2 * (top % 100), 2);
  std::uint32_t const tailHigh = static_cast<std::uint32_t>(tail / 100000000);
  std::uint32_t const tailLow = static_cast<std::uint32_t>(tail % 100000000);
#if defined(__SSE2__)
  __m128i const sixteen = sixteenDigits(tailHigh, tailLow);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(digits.text + 4), sixteen);
  unsigned const nonZero = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8('0')))) & 0xffffu;
  if (nonZero != 0) {
    digits.last = 4 + 31 - __builtin_clz(nonZero);
    return;
  }
  // Only the first four digits are left: the last of them that is not 0,
  // byte by byte from the lowest (0 when none after the first is).
  std::uint32_t lead;
  std::memcpy(&lead, digits.text, sizeof lead);
  digits.last = (31 - __builtin_clz((lead ^ 0x30303030u) | 1u)) / 8;
#else
  eightDigits(tailHigh, digits.text + 4);
  eightDigits(tailLow, digits.text + 12);
  int last = 19;
  while (last > 0 && digits.text[last] == '0') --last;
  digits.last = last;
#endif
}

/// The 20 significant digits of |value| for 1e-2 <= |value| < 1e20, rounded
/// exactly as printf rounds (to nearest, ties to even), from the binary
/// value with 128-bit integers. Returns the decimal exponent of the first
/// digit, 20 when the rounded value reaches 1e20.
int twentyDigits(double magnitude, Digits& digits) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  std::uint64_t const mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  int const e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
  // magnitude < 2^(e + 53): floor((e + 53) log10 2) is the decimal exponent
  // x of the first digit or one above it (78913 / 2^18 is log10 2 rounded
  // down, close enough over the few exponents served).
  int x = std::min(((e + 53) * 78913) >> 18, 19);
  Wide q;
  if (e >= 0) {
    q = (static_cast<Wide>(mantissa) * Pow10[19 - x]) << e;
    if (q < Pow10[19]) {
      q *= 10;
      --x;
    }
  } else {
    int const shift = -e;
    Wide const product = static_cast<Wide>(mantissa) * Pow10[19 - x];
    std::uint64_t const fraction = (std::uint64_t(1) << shift) - 1;
    q = product >> shift;
    std::uint64_t remainder = static_cast<std::uint64_t>(product) & fraction;
    if (q < Pow10[19]) {
      // One more digit: remainder < 2^59, so ten of them fit.
      remainder *= 10;
      q = q * 10 + (remainder >> shift);
      remainder &= fraction;
      --x;
    }
    std::uint64_t const half = std::uint64_t(1) << (shift - 1);
    if (remainder > half || (remainder == half && (q & 1))) ++q;
  }
  if (q == Pow10[20]) {
    q = Pow10[19];
    ++x;
  }
  writeTwentyDigits(q, digits);
  return x;
}

/// A number of 256 bits, the lowest limb first.
struct Limbs {
  std::uint64_t limb[4];

  constexpr void multiply(std::uint64_t factor) {
    Wide carry = 0;
    for (std::uint64_t& l : limb) {
      carry += static_cast<Wide>(l) * factor;
      l = static_cast<std::uint64_t>(carry);
      carry >>= 64;
    }
  }
  /// The 64 bits from bit `at` up; bits beyond the top are zero.
  std::uint64_t bitsFrom(int at) const {
    int const i = at / 64, b = at % 64;
    std::uint64_t const low = i < 4 ? limb[i] : 0;
    std::uint64_t const high = i + 1 < 4 ? limb[i + 1] : 0;
    return b == 0 ? low : (low >> b) | (high << (64 - b));
  }
  /// A bit below `at` is set.
  bool anyBelow(int at) const {
    int const i = at / 64, b = at % 64;
    for (int j = 0; j < i; ++j)
      if (limb[j] != 0) return true;
    return b != 0 && (limb[i] & ((std::uint64_t(1) << b) - 1)) != 0;
  }
};

/// 10^k in four limbs for k < 64, made once by the compiler.
struct PowerLimbs {
  Limbs power[64];
  constexpr PowerLimbs() : power{} {
    Limbs p = {{1, 0, 0, 0}};
    for (Limbs& entry : power) {
      entry = p;
      p.multiply(10);
    }
  }
};
constexpr PowerLimbs TenTo;

/// m * p exactly, for a product below 2^256.
inline Limbs product(std::uint64_t m, Limbs const& p) {
  Limbs n = {};
  Wide carry = 0;
  for (int i = 0; i < 4; ++i) {
    carry += static_cast<Wide>(p.limb[i]) * m;
    n.limb[i] = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
  return n;
}

/// The same for 1e-40 <= |value| < 1e-2, where 10^k with k up to 60 scales
/// the mantissa: the exact product takes four limbs. Out of line, so that
/// its registers burden no other real.
__attribute__((noinline)) int smallTwentyDigits(double magnitude, Digits& digits) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  std::uint64_t const mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  int const shift = 1075 - static_cast<int>((bits >> 52) & 0x7ff);  // 59 < shift < 190 here
  int x = static_cast<int>(std::floor((52 - shift) * 0.30102999566398119521));
  Wide q = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    Limbs const n = product(mantissa, TenTo.power[19 - x]);  // 21 < 19 - x <= 60
    q = static_cast<Wide>(n.bitsFrom(shift + 64)) << 64 | n.bitsFrom(shift);
    if (q < Pow10[19]) {
      --x;
      continue;
    }
    if (q >= Pow10[20]) {
      ++x;
      continue;
    }
    bool const halfBit = (n.bitsFrom(shift - 1) & 1) != 0;
    if (halfBit && (n.anyBelow(shift - 1) || (q & 1))) ++q;
    break;
  }
  if (q == Pow10[20]) {
    q = Pow10[19];
    ++x;
  }
  writeTwentyDigits(q, digits);
  return x;
}

}  // namespace

std::size_t OxXmlWriter::formatReal(double value, char* buffer) {
  double const magnitude = std::fabs(value);
  if (magnitude == 0) {
    // Zeros are common in documents; printf writes them as "0" and "-0".
    char* out = buffer;
    if (std::signbit(value)) *out++ = '-';
    *out++ = '0';
    return static_cast<std::size_t>(out - buffer);
  }
  Digits digits;
  int x = 20;
  if (magnitude >= 1e-2 && magnitude < 1e20)
    x = twentyDigits(magnitude, digits);
  else if (magnitude >= 1e-39 && magnitude < 1e-2)
    x = smallTwentyDigits(magnitude, digits);
  if (x < 20) {
    // Fixed-size copies of all twenty digits, partly overwritten or ignored
    // later, beat copies of the exact lengths; the text is at most 26 bytes.
    char* const out = buffer + (value < 0);
    buffer[0] = '-';
    int const last = digits.last;
    if (x >= 0) {
      // Fixed notation, as %g chooses for exponents from -4 to 19.
      if (last <= x) {
        std::memcpy(out, digits.text, 20);
        return static_cast<std::size_t>(out - buffer) + x + 1;
      }
      if (x < 10) {
        std::memcpy(out, digits.text, 10);
        out[x + 1] = '.';
        std::memcpy(out + x + 2, digits.text + x + 1, 20);
      } else {
        std::memcpy(out, digits.text, 20);
        out[x + 1] = '.';
        std::memcpy(out + x + 2, digits.text + x + 1, 10);
      }
      return static_cast<std::size_t>(out - buffer) + last + 2;
    }
    if (x >= -4) {
      std::memcpy(out, "0.0000", 6);
      std::memcpy(out + 1 - x, digits.text, 20);
      return static_cast<std::size_t>(out - buffer) + 2 - x + last;
    }
    // Scientific notation; the exponent here has two digits.
    out[0] = digits.text[0];
    out[1] = '.';
    std::memcpy(out + 2, digits.text + 1, 20);
    char* const exponent = out + (last > 0 ? last + 2 : 1);
    exponent[0] = 'e';
    exponent[1] = '-';
    std::memcpy(exponent + 2, Pairs.text + 2 * -x, 2);
    return static_cast<std::size_t>(exponent + 4 - buffer);
  }
  // to_chars with a precision formats exactly as printf's %.20g does.
  auto result = std::to_chars(buffer, buffer + 32, value, std::chars_format::general, 20);
  return static_cast<std::size_t>(result.ptr - buffer);
}

std::string OxXmlWriter::realText(double value) {
  char buffer[32];
  return std::string(buffer, formatReal(value, buffer));
}

std::string const& OxXmlWriter::defaultIndent() { return m_theIndent; }
std::string const& OxXmlWriter::defaultHeader() { return m_theHeader; }
std::string const& OxXmlWriter::defaultStyleSheet() { return m_theStyleSheetLocation; }
std::string const& OxXmlWriter::defaultSchemaInstance() { return m_theSchemaInstance; }
std::string const& OxXmlWriter::defaultSchemaLocation() { return m_theSchemaLocation; }
void OxXmlWriter::setDefaultIndent(std::string const& indent) { m_theIndent = indent; }
void OxXmlWriter::setDefaultHeader(std::string const& header) { m_theHeader = header; }
void OxXmlWriter::setDefaultStyleSheet(std::string const& styleSheet) {
  m_theStyleSheetLocation = styleSheet;
}
void OxXmlWriter::setDefaultSchemaInstance(std::string const& schemaInstance) {
  m_theSchemaInstance = schemaInstance;
}
void OxXmlWriter::setDefaultSchemaLocation(std::string const& schemaLocation) {
  m_theSchemaLocation = schemaLocation;
}
void OxXmlWriter::setDefaultSchemaWriter(bool flag) { m_theWriteSchema = flag; }
void OxXmlWriter::setDefaultForWriteDefaultDataFlag(bool flag) { m_theWriteDefaultDataFlag = flag; }

void OxXmlWriter::setDefaultLanguageSelection(LANGUAGE language) {
  if (language != LANGUAGE_OX && language != LANGUAGE_EXTERNAL) return;
  bool const external = language == LANGUAGE_EXTERNAL;
  m_theIndent = "  ";
  m_theHeader = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  m_theStyleSheetLocation = external ? ExternalStyleSheet : std::string();
  m_theSchemaInstance = external ? ExternalSchemaInstance : std::string();
  m_theSchemaLocation = external ? ExternalSchemaLocation : std::string();
}
