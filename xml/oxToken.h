#ifndef OX_XML_OXTOKEN_H
#define OX_XML_OXTOKEN_H

#include <string>

/// An XML name: a local name together with the URI of its namespace.
///
/// The string the token *is* holds the local name, so every string operation
/// (length, comparison with a string, `%s` formatting of `c_str()`) acts on the
/// local name alone. The namespace is held without the trailing "#" of the
/// namespace strings. Text of the form "namespace#name" is split at its first
/// "#". Equality compares both parts; ordering compares the local names only,
/// so an ordered table keyed by tokens holds one entry per local name.
class OxToken : public std::string {
public:
  OxToken();
  OxToken(std::string const& text);
  OxToken(char const* text);
  /// Takes both parts as given: nothing is parsed, no "#" is removed.
  OxToken(std::string const& xmlNamespace, std::string const& localName);
  OxToken(OxToken const& other);
  virtual ~OxToken();

  OxToken& operator=(OxToken const& other);
  /// Re-parses the token from the text.
  OxToken& operator=(std::string const& text);
  OxToken& operator=(char const* text);

  /// Local names and namespaces equal.
  bool operator==(OxToken const& other) const;
  bool operator!=(OxToken const& other) const { return !(*this == other); }
  /// Comparison with plain text looks at the local name only.
  bool operator==(std::string const& text) const { return localName() == text; }
  bool operator!=(std::string const& text) const { return localName() != text; }
  bool operator==(char const* text) const { return localName() == text; }
  bool operator!=(char const* text) const { return localName() != text; }
  /// Byte order of the local names; the namespace takes no part.
  bool operator<(OxToken const& other) const { return localName() < other.localName(); }

  virtual std::string xmlNamespace() const;
  virtual std::string token() const;
  /// Namespace + "#" + local name; "#name" for a token without namespace.
  virtual std::string namespaceAndToken() const;

  /// The local name without a copy.
  std::string const& localName() const { return *this; }
  /// The namespace without a copy.
  std::string const& namespaceRef() const { return m_namespace; }

private:
  void parse(char const* text, std::size_t length);

  std::string m_namespace;
};

/// File-format version written on the root of every plain document and
/// compared by the reader's version check.
inline std::string const OxVersion = "2.0.0";

namespace OxXml {

/// "http://" + host + "/namespace/": the common start of every library's
/// namespace string, which then takes two letters and "#".
inline std::string const OxNamespaceBase = "http://www.oxtoolkit.org/namespace/";

inline std::string const OxXmlNamespace = OxNamespaceBase + "cr#";

inline OxToken const OxBasicTypeToken = OxXmlNamespace + "basicType";
inline OxToken const OxDefaultToken = OxXmlNamespace + "default";
inline OxToken const OxEnumTypeToken = OxXmlNamespace + "enumType";
inline OxToken const OxMapTypeToken = OxXmlNamespace + "mapType";
inline OxToken const OxSetTypeToken = OxXmlNamespace + "setType";
inline OxToken const OxPairTypeToken = OxXmlNamespace + "pairType";
inline OxToken const OxVectorTypeToken = OxXmlNamespace + "vectorType";

inline OxToken const OxAddLibrariesToken = "addLibraries";
inline OxToken const OxElementToken = "element";
inline OxToken const OxGroupToken = "group";
inline OxToken const OxKeyToken = "key";
inline OxToken const OxValueToken = "value";
inline OxToken const OxFirstToken = "first";
inline OxToken const OxSecondToken = "second";
inline OxToken const OxCountToken = "size";
inline OxToken const OxVersionToken = "version";

}  // namespace OxXml

#endif
