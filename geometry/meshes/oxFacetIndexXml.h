#ifndef OX_GEOMETRY_OXFACETINDEXXML_H
#define OX_GEOMETRY_OXFACETINDEXXML_H

#include <string>
#include <vector>

class OxToken;
class OxXmlReader;
class OxXmlSchema;
class OxXmlWriter;

/// The compact index elements that the facet records read and write: an
/// element with the attribute `size` and the indices as content, each right
/// aligned in three columns.
///
/// Reading goes through the reader's events, so that a malformed or hostile
/// facet is refused with a message and the reader is left at the end tag of
/// the facet's element, wherever the fault was found.
namespace OxFacetIndexXml {

/// Largest count of a facet's index list (the records keep 16-bit counts).
unsigned int const MaxCount = 65535;

/// The entries of one index element. Facets have a few corners, and lists
/// of up to InlineLength entries are held without an allocation.
class IndexList {
public:
  static unsigned int const InlineLength = 16;

  unsigned int const* begin() const { return m_size > InlineLength ? m_long.data() : m_inline; }
  unsigned int const* end() const { return begin() + m_size; }
  unsigned int size() const { return m_size; }
  void assign(unsigned int const* entries, unsigned int count);

private:
  unsigned int m_inline[InlineLength] = {};
  std::vector<unsigned int> m_long;
  unsigned int m_size = 0;
};

enum class Result {
  Read,     ///< one index element read completely
  Refused,  ///< refused with a message; the reader is back at the facet's level
  Ended     ///< refused with a message; the facet's element has already closed
};

/// Reads the next child element of the facet as an index list into `out`.
/// `exact` 0 takes the count from the `size` attribute (at most MaxCount);
/// otherwise exactly `exact` entries are read whatever `size` says and the
/// rest of the content is skipped. Every entry must be a decimal number below
/// 2^32. `owner` names the class in messages. `out` is left as it was when
/// the element is refused.
Result readIndexElement(OxXmlReader& reader, char const* owner, unsigned int exact, IndexList& out);

/// After the facet's children: moves on to the end tag of the facet's element,
/// skipping child elements beyond the expected ones. False, with a message,
/// when the document ends first.
bool finishFacet(OxXmlReader& reader, char const* owner);

/// Reads on until `open` elements opened before have closed (the innermost
/// first); false when the document ends first.
bool skipLevels(OxXmlReader& reader, int open);

/// Writes `size` and the entries (the start and end tags are the caller's).
void writeIndexElement(OxXmlWriter& writer, unsigned int const* entries, unsigned int count);

/// The schema of one index element: attribute `size` and content, both
/// unsigned short.
void writeIndexElementSchema(OxXmlSchema& schema, OxToken const& token);

}  // namespace OxFacetIndexXml

#endif
