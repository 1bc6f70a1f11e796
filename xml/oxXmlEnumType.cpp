/*
 * Translates between codes and their registered names when a value is read from or written to a
 * document. A holder starts with a null table, and each setEnumString() moves its pointer to a
 * table one pair longer, found or made by OxXmlEnumNames::extend() and shared between holders.
 * Reading goes through valueFromText(), which tries the names first and then parseCode(); writing
 * goes through enumString(), which falls back to codeText(). Names therefore have to be registered
 * before a document is read or written, or only numbers are understood. The anonymous helpers
 * carry the differences between the code types.
 */
#include "xml/oxXmlEnumType.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <typeinfo>
#include <vector>

#include "foundCore/oxClassicLocale.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

/// One table of codes and names, immutable once published. The tables form
/// a tree: each child adds one (code, name) pair to its parent's lists, so
/// every order of registrations that some holder made exists once and is
/// shared by all holders that made it. Children are published lock-free and
/// never removed.
template <class T>
struct OxXmlEnumNames {
  // Parallel to names: index i of both lists is one pair. For bool this is the packed
  // std::vector<bool>, whose elements cannot be handed out as references to bool.
  std::vector<T> values;
  std::vector<std::string> names;
  // The one member that changes after a table is published. It heads the list of the tables that
  // add one pair to this one.
  std::atomic<OxXmlEnumNames const*> firstChild{nullptr};
  OxXmlEnumNames const* nextSibling = nullptr;

  // Comparing the last pair is enough among siblings, as they share all the pairs before it. The
  // table must not be empty: back() on the root's lists would be undefined.
  bool endsWith(T const& value, std::string const& name) const {
    return values.back() == value && names.back() == name;
  }

  /// The table holding `parent`'s pairs (none for null) and then (value, name).
  static OxXmlEnumNames const* extend(OxXmlEnumNames const* parent, T const& value, std::string const& name) {
    // One root for each T, without pairs. It is never returned, so a holder without names keeps a
    // null pointer.
    static OxXmlEnumNames root;
    OxXmlEnumNames const& from = parent ? *parent : root;
    // The acquire pairs with the release of the exchange below: a child seen here has its lists
    // and its sibling link complete.
    OxXmlEnumNames const* head = from.firstChild.load(std::memory_order_acquire);
    for (OxXmlEnumNames const* child = head; child; child = child->nextSibling)
      if (child->endsWith(value, name)) return child;
    OxXmlEnumNames* const made = new OxXmlEnumNames;
    made->values = from.values;
    made->values.push_back(value);
    made->names = from.names;
    made->names.push_back(name);
    // Casting const away is valid because the root and the tables made by new are not const
    // objects; just the atomic head is written through it.
    std::atomic<OxXmlEnumNames const*>& first = const_cast<OxXmlEnumNames&>(from).firstChild;
    for (;;) {
      // A failed exchange loads the current head into head, so the link is set again on every try.
      // The scan after a failure stops at the previous head, whose list was searched already;
      // after a spurious failure it has nothing to visit.
      made->nextSibling = head;
      if (first.compare_exchange_weak(head, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return made;
      // Another thread published children meanwhile: one of them may be ours.
      for (OxXmlEnumNames const* child = head; child != made->nextSibling; child = child->nextSibling)
        if (child->endsWith(value, name)) {
          // This table was never published, so no other thread can hold it.
          delete made;
          return child;
        }
    }
  }
};

namespace {

std::string const& emptyText() {
  static std::string const text;
  return text;
}

// Codes without a name travel as decimal numbers.

template <class T>
void codeText(T value, std::string& text) {
  // Room for the longest code of the integer types used, such as the 11 characters of -2147483648.
  // to_chars writes no terminating NUL, hence the assignment by range. An unsigned char 65 gives
  // "65", not "A".
  char buffer[24];
  std::to_chars_result const result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.assign(buffer, result.ptr);
}

// std::to_chars does not accept bool. This overload has to stand before the members of
// OxXmlEnumType, since a template finds functions for built-in types only among those declared
// ahead of it.
void codeText(bool value, std::string& text) { text = value ? "1" : "0"; }

void codeText(OxNonNegReal const& value, std::string& text) {
  char buffer[40];
  text.assign(buffer, OxXmlWriter::formatReal(value.value(), buffer));
}

/// The whole text (white space around it allowed) is a decimal number.
bool wholeNumber(char const* end) {
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  return *end == '\0';
}

// Parses in long long and then checks the range of T, so nothing is cut off silently: "300" for
// unsigned char exceeds 255, gives false and leaves value as it was.
template <class T>
bool parseCode(std::string const& text, T& value) {
  char const* begin = text.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
  // reject a good number.
  errno = 0;
  long long const number = std::strtoll(begin, &end, 10);
  if (end == begin || errno == ERANGE || !wholeNumber(end) ||
      number < static_cast<long long>(std::numeric_limits<T>::min()) ||
      number > static_cast<long long>(std::numeric_limits<T>::max()))
    return false;
  value = static_cast<T>(number);
  return true;
}

// Reading as a signed number keeps "-1" negative, so it is refused; an unsigned parse would wrap
// it to 4294967295.
bool parseCode(std::string const& text, unsigned int& value) {
  char const* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long long const number = std::strtoll(begin, &end, 10);
  if (end == begin || errno == ERANGE || !wholeNumber(end) || number < 0 ||
      number > static_cast<long long>(std::numeric_limits<unsigned int>::max()))
    return false;
  value = static_cast<unsigned int>(number);
  return true;
}

// Parsed as int first, so "2" is refused rather than taken as true. The word "true" is understood
// only when it is a registered name.
bool parseCode(std::string const& text, bool& value) {
  int code = 0;
  if (!parseCode(text, code) || (code != 0 && code != 1)) return false;
  value = code == 1;
  return true;
}

bool parseCode(std::string const& text, OxNonNegReal& value) {
  char const* begin = text.c_str();
  char* end = nullptr;
  double const number = OxClassicStrtod(begin, &end);
  // Written as a negation so that NaN, which fails every ordering comparison, is refused along
  // with negative numbers.
  if (end == begin || !wholeNumber(end) || !(number >= 0.0)) return false;
  value = OxNonNegReal(number);
  return true;
}

template <class T>
bool lessValue(T const& a, T const& b) {
  return a < b;
}

bool lessValue(OxNonNegReal const& a, OxNonNegReal const& b) { return a.value() < b.value(); }

}  // namespace

template <class T>
OxXmlEnumType<T>::OxXmlEnumType() : m_value(), m_table(nullptr) {}

template <class T>
OxXmlEnumType<T>::OxXmlEnumType(T const& value) : m_value(value), m_table(nullptr) {}

template <class T>
OxXmlEnumType<T>::OxXmlEnumType(OxXmlEnumType const& other)
    : OxBaseXmlBasicType(other), m_value(other.m_value), m_table(nullptr) {}

template <class T>
OxXmlEnumType<T>::~OxXmlEnumType() = default;

template <class T>
OxXmlEnumType<T>& OxXmlEnumType<T>::operator=(OxXmlEnumType const& other) {
  // Self-assignment changes nothing, not even the flags that the base assignment sets.
  if (this != &other) {
    OxXmlObject::operator=(other);
    m_value = other.m_value;
  }
  return *this;
}

template <class T>
OxXmlEnumType<T>& OxXmlEnumType<T>::operator=(T const& value) {
  m_value = value;
  return *this;
}

template <class T>
bool OxXmlEnumType<T>::operator==(OxXmlEnumType const& other) const {
  if (!(m_value == other.m_value)) return false;
  // Tables count only when both holders are initialised. The pointer test settles holders that
  // registered the same pairs in the same order, as extend() gives them one table.
  if (!xmlInitialized() || !other.xmlInitialized() || m_table == other.m_table) return true;
  if (!m_table || !other.m_table) return false;
  return m_table->values == other.m_table->values && m_table->names == other.m_table->names;
}

// Orders by code alone, so two holders with the same code and different tables can be unequal
// while neither is less.
template <class T>
bool OxXmlEnumType<T>::operator<(OxXmlEnumType const& other) const {
  return lessValue(value(), other.value());
}

template <class T>
void OxXmlEnumType<T>::accept(OxXmlObjectVisitor* visitor) {
  visitor->visit(this);
}

template <class T>
OxXmlObject* OxXmlEnumType<T>::clone() const {
  // Default construction leaves the flags clear; the copy constructor would mark the new holder
  // specified.
  OxXmlEnumType* const copy = new OxXmlEnumType;
  copy->setValue(m_value);
  return copy;
}

template <class T>
bool OxXmlEnumType<T>::selfTest() const {
  return true;
}

template <class T>
bool OxXmlEnumType<T>::read(OxXmlReader& reader) {
  OxXmlObject::read(reader);
  switch (reader.mode()) {
    case 3:
      return valueFromText(emptyText());
    case 4:
      return valueFromText(reader.content());
    case 1:
      // After a start tag the reader must advance once: 4 delivers text, 2 means the element ended
      // without any. Any other event leaves both switches and is reported below.
      switch (reader.readXml()) {
        case 4:
          return valueFromText(reader.content());
        case 2:
          return valueFromText(emptyText());
      }
      break;
  }
  Ox::Print::instance().write(
      4, "OxXmlEnumType Error: file not valid.\n\tNo data found.\n\tFile: %s\n\tLine: %d\n",
      reader.filename().c_str(), reader.lineCountOfFile());
  return valueFromText(emptyText());
}

template <class T>
bool OxXmlEnumType<T>::readAttribute(OxXmlReader& reader) {
  OxXmlObject::read(reader);
  // In OxXmlFileReader, attributeValue() takes the attribute at the cursor and lowers the
  // remaining count, so each call here uses up one.
  if (reader.remainingNumOfAttributes() != 0) return valueFromText(reader.attributeValue());
  Ox::Print::instance().write(
      4, "OxXmlEnumType Error: file not valid.\n\tNo attributes found.\n\tFile: %s\n\tLine: %d\n",
      reader.filename().c_str(), reader.lineCountOfFile());
  return valueFromText(emptyText());
}

template <class T>
bool OxXmlEnumType<T>::valueFromText(std::string const& text) {
  // Names win over numbers: with "1" registered for code 5, the text "1" reads as 5. Neither step
  // touches m_value when it fails.
  if (findEnumString(text, m_value)) return true;
  return parseCode(text, m_value);
}

template <class T>
bool OxXmlEnumType<T>::write(OxXmlWriter& writer) const {
  OxXmlObject::write(writer);
  writer << enumString();
  return true;
}

template <class T>
bool OxXmlEnumType<T>::writeSchema(OxXmlSchema& schema) const {
  OxXmlObject::writeSchema(schema);
  schema.setType(typeid(std::string));
  return true;
}

template <class T>
bool OxXmlEnumType<T>::isBasicType() const {
  return true;
}

template <class T>
bool OxXmlEnumType<T>::equality(OxXmlObject const* other) const {
  // The cast gives null for a null pointer or an object of another type, and both compare unequal.
  OxXmlEnumType const* const same = dynamic_cast<OxXmlEnumType const*>(other);
  return same && *this == *same;
}

template <class T>
OxXmlObject* OxXmlEnumType<T>::newObject() const {
  return new OxXmlEnumType;
}

template <class T>
void OxXmlEnumType<T>::setValueFromString(std::string const& text) {
  valueFromText(text);
}

template <class T>
T const& OxXmlEnumType<T>::value() const {
  return m_value;
}

template <class T>
T& OxXmlEnumType<T>::value() {
  return m_value;
}

template <class T>
void OxXmlEnumType<T>::setValue(T const& value) {
  m_value = value;
}

template <class T>
std::string const& OxXmlEnumType<T>::enumString() const {
  return enumString(m_value);
}

// The first match in registration order wins: after (1, "on") and (1, "yes"), code 1 is written as
// "on", though both names read back as 1.
template <class T>
std::string const& OxXmlEnumType<T>::enumString(T const& value) const {
  if (m_table)
    for (std::size_t i = 0; i < m_table->values.size(); ++i)
      if (m_table->values[i] == value) return m_table->names[i];
  // The next call for an unnamed code overwrites this scratch string, so the returned reference is
  // good only until then.
  codeText(value, m_codeText);
  return m_codeText;
}

template <class T>
void OxXmlEnumType<T>::setEnumString(T const& value, std::string const& name) {
  // Only a target for the lookup, its result unused. A known name is skipped even when the code
  // differs: "on" for 1 and then "on" for 2 keeps 1.
  T existing = value;
  if (findEnumString(name, existing)) return;
  // The old table stays untouched, as other holders may point to it; only this holder moves on to
  // the longer one.
  m_table = OxXmlEnumNames<T>::extend(m_table, value, name);
}

template <class T>
bool OxXmlEnumType<T>::findEnumString(std::string const& name, T& value) {
  if (!m_table) return false;
  for (std::size_t i = 0; i < m_table->names.size(); ++i)
    if (m_table->names[i] == name) {
      value = m_table->values[i];
      return true;
    }
  return false;
}

template <class T>
OxXmlEnumType<T> OxXmlEnumType<T>::nullObject() {
  OxXmlEnumType holder;
  holder.setValue(T());
  return holder;
}

// The member definitions are visible only in this file, so a new code type needs a line here, and
// overloads of the helpers above where the general ones do not fit.
template class OxXmlEnumType<bool>;
template class OxXmlEnumType<unsigned char>;
template class OxXmlEnumType<short>;
template class OxXmlEnumType<unsigned short>;
template class OxXmlEnumType<int>;
template class OxXmlEnumType<unsigned int>;
template class OxXmlEnumType<OxNonNegReal>;
