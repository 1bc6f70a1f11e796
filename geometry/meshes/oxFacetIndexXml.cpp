#include "geometry/meshes/oxFacetIndexXml.h"

#include <cstdio>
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

/// Parses a whole word as a decimal number below 2^32.
bool parseIndex(std::string const& word, unsigned int& value) {
  if (word.empty() || word.size() > 10) return false;
  unsigned long long v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned long long>(c - '0');
  }
  if (v > 0xFFFFFFFFull) return false;
  value = static_cast<unsigned int>(v);
  return true;
}

/// Splits the content into words, stopping after `limit` words.
void splitWords(std::string const& text, std::size_t limit, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < text.size() && words.size() < limit) {
    while (i < text.size() && isSpace(text[i])) ++i;
    std::size_t const start = i;
    while (i < text.size() && !isSpace(text[i])) ++i;
    if (i > start) words.emplace_back(text, start, i - start);
  }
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

  std::vector<std::string> words;
  if (event == 1) {
    int const inner = reader.readXml();
    if (inner == 4) {
      open = 0;
      splitWords(reader.content(), count, words);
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
  if (words.size() < count) {
    print.write(4, "%s::readIndexArray(): %s: expected %u indices, got %u\n", owner, name.c_str(), count,
                static_cast<unsigned int>(words.size()));
    return Result::Refused;
  }
  std::vector<unsigned int> entries(count);
  for (unsigned int i = 0; i < count; ++i) {
    if (!parseIndex(words[i], entries[i])) {
      print.write(4, "%s::readIndexArray(): %s: bad index \"%s\"\n", owner, name.c_str(), words[i].c_str());
      return Result::Refused;
    }
  }
  out.swap(entries);
  return Result::Read;
}

bool finishFacet(OxXmlReader& reader, char const* owner) {
  if (skipLevels(reader, 1)) return true;
  Ox::Print::instance().write(4, "%s::read(): the document ends inside the facet\n", owner);
  return false;
}

void writeIndexElement(OxXmlWriter& writer, unsigned int const* entries, unsigned int count) {
  char buffer[16];
  writer.setAttributeName(OxXml::OxCountToken);
  std::snprintf(buffer, sizeof buffer, "%u", count);
  writer.data(buffer);
  for (unsigned int i = 0; i < count; ++i) {
    std::snprintf(buffer, sizeof buffer, "%3u", entries[i]);
    writer.data(buffer);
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
