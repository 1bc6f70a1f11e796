#include "geometry/meshes/oxFacetIndexXml.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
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

/// Reads at most `limit` words of [p, last) as decimal numbers below 2^32
/// into `out`, in one pass over their bytes; returns how many words it took.
/// The first word taken that is no such number is [badBegin, badEnd).
std::size_t parseIndices(char const* p, char const* last, std::size_t limit, unsigned int* out,
                         char const*& badBegin, char const*& badEnd) {
  std::size_t words = 0;
  while (words < limit) {
    while (p < last && isSpace(*p)) ++p;
    if (p == last) break;
    char const* const start = p;
    unsigned long long v = 0;
    for (; p < last && static_cast<unsigned char>(*p - '0') < 10; ++p)
      v = v * 10 + static_cast<unsigned long long>(*p - '0');
    bool good = p - start <= 10 && v <= 0xFFFFFFFFull;
    if (p < last && !isSpace(*p)) {
      good = false;
      while (p < last && !isSpace(*p)) ++p;
    }
    if (good)
      out[words] = static_cast<unsigned int>(v);
    else if (!badBegin) {
      badBegin = start;
      badEnd = p;
    }
    ++words;
  }
  return words;
}

/// The writer's layout, as the reader hands it over without its leading
/// blanks: every index below 1000 right aligned in three columns, one blank
/// between them and nothing else. True, with the `count` indices in `out`,
/// for content [p, last) of exactly that form, which parseIndices would read
/// to the same indices; false otherwise, with `out` partly written.
bool readColumns(char const* p, char const* last, std::size_t count, unsigned int* out) {
  if (count == 0) return false;
  // The first index, its blanks gone: one to three digits.
  unsigned int first = 0;
  char const* digit = p;
  for (; digit < last && digit - p < 3 && static_cast<unsigned char>(*digit - '0') < 10; ++digit)
    first = 10 * first + static_cast<unsigned int>(*digit - '0');
  if (digit == p || static_cast<std::size_t>(last - digit) != 4 * (count - 1)) return false;
  out[0] = first;
  // Then a blank and three columns for each further index.
  for (std::size_t k = 1; k < count; ++k, digit += 4) {
    if (digit[0] != ' ') return false;
    unsigned int const hundreds = static_cast<unsigned char>(digit[1] - '0');
    unsigned int const tens = static_cast<unsigned char>(digit[2] - '0');
    unsigned int const ones = static_cast<unsigned char>(digit[3] - '0');
    if (ones > 9) return false;
    if (hundreds <= 9) {
      if (tens > 9) return false;
      out[k] = 100 * hundreds + 10 * tens + ones;
    } else if (digit[1] != ' ') {
      return false;
    } else if (tens <= 9) {
      out[k] = 10 * tens + ones;
    } else if (digit[2] != ' ') {
      return false;
    } else {
      out[k] = ones;
    }
  }
  return true;
}

/// An element's local name, kept past the reader's next event, which reuses
/// the reader's record: names of the usual lengths without an allocation.
class KeptName {
public:
  explicit KeptName(std::string const& name) {
    if (name.size() < sizeof m_short) {
      std::memcpy(m_short, name.data(), name.size());
      m_short[name.size()] = '\0';
      m_text = m_short;
    } else {
      m_long = name;
      m_text = m_long.c_str();
    }
  }
  KeptName(KeptName const&) = delete;
  KeptName& operator=(KeptName const&) = delete;
  char const* c_str() const { return m_text; }

private:
  char m_short[32];
  std::string m_long;
  char const* m_text;
};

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

/// Closes `open` elements opened inside the facet, so that the reader is back
/// at the facet's level.
Result backToFacet(OxXmlReader& reader, int open) {
  return skipLevels(reader, open) ? Result::Refused : Result::Ended;
}

/// The text of the count: the `size` attribute, else the first attribute in
/// the reader's order, else none. Every attribute is taken.
struct SizeText {
  std::string kept;  // a copy, when several attributes are taken
  char const* begin = nullptr;
  char const* end = nullptr;
};

void takeSizeText(OxXmlReader& reader, SizeText& size) {
  unsigned int const attributes = reader.remainingNumOfAttributes();
  if (attributes == 0) return;
  if (attributes == 1) {
    // The only attribute is the count whatever its name, read where the
    // reader holds it until the next event.
    reader.attributeText(size.begin, size.end);
    return;
  }
  bool haveSize = false;
  if (!reader.attributeName(OxXml::OxCountToken).empty()) {
    size.kept = reader.attributeValue(OxXml::OxCountToken);
    haveSize = true;
  }
  while (reader.remainingNumOfAttributes() > 0) {
    std::string const& value = reader.attributeValue();
    if (!haveSize) {
      size.kept = value;
      haveSize = true;
    }
  }
  size.begin = size.kept.data();
  size.end = size.kept.data() + size.kept.size();
}

/// Entries below this are written from a table.
unsigned int const SmallIndexCount = 1000;

/// The "%3u" texts of 0 to 999, built at compile time.
struct SmallIndexTexts {
  char text[SmallIndexCount][3];
  constexpr SmallIndexTexts() : text{} {
    for (unsigned int n = 0; n < SmallIndexCount; ++n) {
      text[n][0] = n < 100 ? ' ' : static_cast<char>('0' + n / 100);
      text[n][1] = n < 10 ? ' ' : static_cast<char>('0' + n / 10 % 10);
      text[n][2] = static_cast<char>('0' + n % 10);
    }
  }
};
constexpr SmallIndexTexts SmallIndices;

}  // namespace

void IndexList::assign(unsigned int const* entries, unsigned int count) {
  if (count > InlineLength)
    m_long.assign(entries, entries + count);
  else
    std::memcpy(m_inline, entries, count * sizeof(unsigned int));
  m_size = count;
}

Result readIndexElement(OxXmlReader& reader, char const* owner, unsigned int exact, IndexList& out) {
  int const event = reader.readXml();
  if (event != 1 && event != 3) {
    Ox::Print::instance().write(4, "%s::readIndexArray(): expected an index element, found none (line %d)\n",
                                owner, reader.lineCountOfFile());
    // An end tag or content closed the facet's element; anything else ended the document.
    return Result::Ended;
  }
  // Only messages need the name. An empty element is done with here, so the
  // reader's record serves; content comes after a further event, which
  // reuses the record, so the name is kept first.
  char const* name = reader.element().localName().c_str();
  int open = event == 1 ? 1 : 0;

  SizeText sizeText;
  takeSizeText(reader, sizeText);
  unsigned int count = exact;
  if (exact == 0) {
    unsigned int size = 0;
    if (!parseIndex(sizeText.begin, sizeText.end, size)) {
      std::string const bad(sizeText.begin, sizeText.end);
      Ox::Print::instance().write(4, "%s::readIndexArray(): %s: bad size \"%s\"\n", owner, name, bad.c_str());
      return backToFacet(reader, open);
    }
    if (size > MaxCount) {
      Ox::Print::instance().write(4, "%s::readIndexArray(): %s: %u indices, more than %u\n", owner, name,
                                  size, MaxCount);
      return backToFacet(reader, open);
    }
    count = size;
  }

  // The content is read where the reader holds it, until its next event.
  char const* contentBegin = nullptr;
  char const* contentEnd = nullptr;
  bool hasContent = false;
  std::optional<KeptName> kept;
  if (event == 1) {
    kept.emplace(reader.element().localName());
    name = kept->c_str();
    int const inner = reader.readXml();
    if (inner == 4) {
      open = 0;
      hasContent = reader.remainingContent(contentBegin, contentEnd);
    } else if (inner == 2) {
      open = 0;
    } else if (inner == 1 || inner == 3) {
      Ox::Print::instance().write(4, "%s::readIndexArray(): %s: unexpected element %s\n", owner, name,
                                  reader.element().localName().c_str());
      return backToFacet(reader, inner == 1 ? 2 : 1);
    } else {
      Ox::Print::instance().write(4, "%s::readIndexArray(): %s: the document ends inside the element\n",
                                  owner, name);
      return Result::Ended;
    }
  }

  // The content is checked whole before `out` is touched: the indices go to
  // scratch room first, on the stack for the usual short lists.
  unsigned int shortList[IndexList::InlineLength];
  std::vector<unsigned int> longList;
  unsigned int* first = shortList;
  if (count > IndexList::InlineLength) {
    longList.resize(count);
    first = longList.data();
  }
  char const* badBegin = nullptr;
  char const* badEnd = nullptr;
  std::size_t const words = !hasContent ? 0
                            : readColumns(contentBegin, contentEnd, count, first)
                                ? count
                                : parseIndices(contentBegin, contentEnd, count, first, badBegin, badEnd);
  if (words < count) {
    Ox::Print::instance().write(4, "%s::readIndexArray(): %s: expected %u indices, got %u\n", owner, name,
                                count, static_cast<unsigned int>(words));
    return Result::Refused;
  }
  if (badBegin) {
    std::string const bad(badBegin, badEnd);
    Ox::Print::instance().write(4, "%s::readIndexArray(): %s: bad index \"%s\"\n", owner, name, bad.c_str());
    return Result::Refused;
  }
  out.assign(first, count);
  return Result::Read;
}

bool finishFacet(OxXmlReader& reader, char const* owner) {
  if (skipLevels(reader, 1)) return true;
  Ox::Print::instance().write(4, "%s::read(): the document ends inside the facet\n", owner);
  return false;
}

void writeIndexElement(OxXmlWriter& writer, unsigned int const* entries, unsigned int count) {
  // Each entry right aligned in at least three columns, as "%3u" prints it,
  // handed over as the bytes of a number: nothing is allocated, copied or
  // scanned on the way.
  char buffer[16];
  auto const decimal = [&buffer](unsigned int n) {
    return static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, n).ptr - buffer);
  };
  writer.setAttributeName(OxXml::OxCountToken);
  writer.numberData(buffer, decimal(count));
  for (unsigned int i = 0; i < count; ++i) {
    unsigned int const entry = entries[i];
    if (entry < SmallIndexCount)
      writer.numberData(SmallIndices.text[entry], 3);
    else
      writer.numberData(buffer, decimal(entry));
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
