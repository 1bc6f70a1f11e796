#ifndef OX_XML_CONTAINER_DETAIL_H
#define OX_XML_CONTAINER_DETAIL_H

#include <cstddef>
#include <string>
#include <type_traits>

class OxXmlReader;
class OxXmlWriter;
template <class T>
class OxXmlBasicType;

/// Steps shared by the vector, set and map containers.
namespace OxXmlContainerDetail {
/// Writes the attribute size="count" on the element just started.
void writeCount(OxXmlWriter& writer, unsigned int count);

/// The capacity to reserve for a size attribute: the decimal value, capped at
/// what keeps the reservation within a few tens of megabytes; 0 for a
/// negative or unreadable value. The children still decide the count.
std::size_t cappedReservation(const std::string& sizeText, std::size_t elementBytes);

/// Gives back the room a size attribute reserved (`reserved` elements) when
/// fewer children came, so that what stays is backed by what was read.
template <class Elements>
void releaseUnfilledRoom(Elements& elements, std::size_t reserved) {
  if (elements.size() < reserved) elements.shrink_to_fit();
}

/// Entered on a "group" child (event 1 or 3). True with the reader switched to
/// word-by-word content when the group holds content and the elements are
/// basic values. Otherwise prints "<owner> Error: XML parser should be in data
/// mode\n" (or, for elements that are not basic, that a group holds basic
/// values only), leaves the reader on the group's last event and gives false.
bool enterGroupContent(OxXmlReader& reader, int event, const char* owner, bool basicElements);

/// Reports a map document out of its format, with the reader's file and line.
void reportMapFormat(OxXmlReader& reader);

/// A start tag (1) or an empty element (3).
inline bool isChild(int event) { return event == 1 || event == 3; }

/// Whether elements of this type are exactly value holders, which read a
/// group's words in place.
template <class ElementType>
struct ReadsWords : std::false_type {};
template <class T>
struct ReadsWords<OxXmlBasicType<T> > : std::true_type {};
}  // namespace OxXmlContainerDetail

#endif
