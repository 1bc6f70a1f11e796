#include "geometry/meshes/oxFacetIndexXml.h"

#include <charconv>
#include <cstddef>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "xml/oxToken.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlWriter.h"

namespace OxFacetIndexXml {

bool skipLevels(OxXmlReader& reader, int open) {
  while (open > 0) {
    switch (reader.readXml()) {
      case 1:
        ++open;
        break;
      case 2:
      case 4:
        --open;
        break;
      case 3:
        break;
      default:
        return false;
    }
  }
  return true;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Parses a whole word [begin, end) as a decimal number below 2^32.
bool parseIndex(char const* begin, char const* end, unsigned int& value) {
  if (begin == end || end - begin > 10) return false;
  unsigned long long v = 0;
  for (char const* p = begin; p != end; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + static_cast<unsigned long long>(*p - '0');
  }
  if (v > 0xFFFFFFFFull) return false;
  value = static_cast<unsigned int>(v);
  return true;
}

bool parseIndex(std::string const& word, unsigned int& value) {
  return parseIndex(word.data(), word.data() + word.size(), value);
}

/// Calls `take(begin, end)` for each word of the text, at most `limit` times;
/// returns how many words it took.
template <class Take>
std::size_t forEachWord(std::string const& text, std::size_t limit, Take take) {
  char const* p = text.data();
  char const* const last = p + text.size();
  std::size_t words = 0;
  while (p < last && words < limit) {
    while (p < last && isSpace(*p)) ++p;
    char const* const start = p;
    while (p < last && !isSpace(*p)) ++p;
    if (p > start) {
      take(start, p);
      ++words;
    }
  }
  return words;
}

/// Closes `open` elements opened inside the facet, so that the reader is back
/// at the facet's level.
Result backToFacet(OxXmlReader& reader, int open) {
  return skipLevels(reader, open) ? Result::Refused : Result::Ended;
}

}  // namespace

Result readIndexElement(OxXmlReader& reader, char const* owner, unsigned int exact,
                        std::vector<unsigned int>& out) {
  Ox::Print& print = Ox::Print::instance();
  int const event = reader.readXml();
  if (event != 1 && event != 3) {
    print.write(4, "%s::readIndexArray(): expected an index element, found none (line %d)\n", owner,
                reader.lineCountOfFile());
    // An end tag or content closed the facet's element; anything else ended the document.
    return Result::Ended;
  }
  std::string const name = reader.element().localName();
  int open = event == 1 ? 1 : 0;

  std::string sizeText;
  bool haveSize = false;
  if (!reader.attributeName(OxXml::OxCountToken).empty()) {
    sizeText = reader.attributeValue(OxXml::OxCountToken);
    haveSize = true;
  }
  while (reader.remainingNumOfAttributes() > 0) {
    std::string const& value = reader.attributeValue();
    if (!haveSize) {
      sizeText = value;
      haveSize = true;
    }
  }

  unsigned int count = exact;
  if (exact == 0) {
    unsigned int size = 0;
    if (!parseIndex(sizeText, size)) {
      print.write(4, "%s::readIndexArray(): %s: bad size \"%s\"\n", owner, name.c_str(), sizeText.c_str());
      return backToFacet(reader, open);
    }
    if (size > MaxCount) {
      print.write(4, "%s::readIndexArray(): %s: %u indices, more than %u\n", owner, name.c_str(), size,
                  MaxCount);
      return backToFacet(reader, open);
    }
    count = size;
  }

  // The content is checked whole before `out` is touched, and the indices are
  // then parsed straight into it: no word is copied.
  std::string const* content = nullptr;
  if (event == 1) {
    int const inner = reader.readXml();
    if (inner == 4) {
      open = 0;
      content = &reader.content();
    } else if (inner == 2) {
      open = 0;
    } else if (inner == 1 || inner == 3) {
      print.write(4, "%s::readIndexArray(): %s: unexpected element %s\n", owner, name.c_str(),
                  reader.element().localName().c_str());
      return backToFacet(reader, inner == 1 ? 2 : 1);
    } else {
      print.write(4, "%s::readIndexArray(): %s: the document ends inside the element\n", owner, name.c_str());
      return Result::Ended;
    }
  }
  char const* badBegin = nullptr;
  char const* badEnd = nullptr;
  std::size_t const words = content ? forEachWord(*content, count,
                                                  [&](char const* begin, char const* end) {
                                                    unsigned int index = 0;
                                                    if (!badBegin && !parseIndex(begin, end, index)) {
                                                      badBegin = begin;
                                                      badEnd = end;
                                                    }
                                                  })
                                    : 0;
  if (words < count) {
    print.write(4, "%s::readIndexArray(): %s: expected %u indices, got %u\n", owner, name.c_str(), count,
                static_cast<unsigned int>(words));
    return Result::Refused;
  }
  if (badBegin) {
    std::string const bad(badBegin, badEnd);
    print.write(4, "%s::readIndexArray(): %s: bad index \"%s\"\n", owner, name.c_str(), bad.c_str());
    return Result::Refused;
  }
  out.resize(count);
  if (content) {
    unsigned int* entry = out.data();
    forEachWord(*content, count,
                [&](char const* begin, char const* end) { parseIndex(begin, end, *entry++); });
  }
  return Result::Read;
}

bool finishFacet(OxXmlReader& reader, char const* owner) {
  if (skipLevels(reader, 1)) return true;
  Ox::Print::instance().write(4, "%s::read(): the document ends inside the facet\n", owner);
  return false;
}

void writeIndexElement(OxXmlWriter& writer, unsigned int const* entries, unsigned int count) {
  // Each entry right aligned in at least three columns, as "%3u" prints it.
  thread_local std::string text;
  char buffer[16];
  writer.setAttributeName(OxXml::OxCountToken);
  text.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, count).ptr);
  writer.data(text);
  for (unsigned int i = 0; i < count; ++i) {
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, entries[i]).ptr;
    std::size_t const digits = static_cast<std::size_t>(end - buffer);
    text.assign(digits < 3 ? 3 - digits : 0, ' ');
    text.append(buffer, end);
    writer.data(text);
  }
}

void writeIndexElementSchema(OxXmlSchema& schema, OxToken const& token) {
  schema.writeStartTag(token, OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
  schema.setAttributeName(OxXml::OxCountToken);
  schema.setType(typeid(unsigned short));
  schema.setType(typeid(unsigned short));
  schema.writeEndTag();
}

}  // namespace OxFacetIndexXml
