/*
 * Splits text into a namespace and a local name, the latter held in the string base. Construction
 * and assignment from text go through parse(), which replaces both parts; the two-part constructor
 * stores its arguments unsplit.
 */
#include "xml/oxToken.h"

#include <cstring>

#include "xml/oxByteCompare.h"

OxToken::OxToken() = default;

OxToken::OxToken(std::string const& text) { parse(text.data(), text.size()); }

OxToken::OxToken(char const* text) { parse(text, std::strlen(text)); }

OxToken::OxToken(std::string const& xmlNamespace, std::string const& localName)
    : std::string(localName), m_namespace(xmlNamespace) {}

OxToken::OxToken(OxToken const& other) = default;

OxToken::~OxToken() = default;

OxToken& OxToken::operator=(OxToken const& other) = default;

OxToken& OxToken::operator=(std::string const& text) {
  // The text may be this token's own local name: parse a copy.
  std::string const copy(text);
  parse(copy.data(), copy.size());
  return *this;
}

OxToken& OxToken::operator=(char const* text) { return *this = std::string(text); }

// For "uri#a#b", p is 3: the namespace becomes "uri" and the local name "a#b". `text` must not
// point into this token, whose storage is overwritten.
void OxToken::parse(char const* text, std::size_t length) {
  void const* hash = std::memchr(text, '#', length);
  if (!hash) {
    m_namespace.clear();
    assign(text, length);
    return;
  }
  std::size_t const p = static_cast<char const*>(hash) - text;
  m_namespace.assign(text, p);
  assign(text + p + 1, length - p - 1);
}

bool OxToken::operator==(OxToken const& other) const {
  return OxByteCompare::equal(localName(), other.localName()) &&
         OxByteCompare::equal(m_namespace, other.m_namespace);
}

std::string OxToken::xmlNamespace() const { return m_namespace; }

std::string OxToken::token() const { return *this; }

// Parses back to an equal token only if the namespace holds no "#": "u#" and "a" give "u##a",
// which splits into "u" and "#a".
std::string OxToken::namespaceAndToken() const { return m_namespace + "#" + localName(); }
