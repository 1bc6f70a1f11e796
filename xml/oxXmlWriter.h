#ifndef OX_XML_OXXMLWRITER_H
#define OX_XML_OXXMLWRITER_H

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "xml/oxToken.h"
#include "xml/oxXmlSchema.h"

/// Writes the text of an XML document straight to a target stream.
///
/// Callers use: `writeStartTag(token)`; per attribute `setAttributeName(token)`
/// and exactly one `data(value)`; then content items through `data(item)` or
/// child elements; finally `writeEndTag()`. The writer chooses prefixes from
/// the tokens' namespaces (the first namespace met is the default one),
/// declares namespaces, writes the header and schema location on the root,
/// indents, wraps content after every `setNumOfContentColumns` items, and
/// escapes "&", "<", ">" in text (and the quote in attribute values).
/// Misuse is reported through `Ox::Print` (type 4) and writing goes on.
/// Output is gathered in memory and handed to the target in large pieces,
/// completely once the root element is closed (and at destruction); a text
/// as target is written in place and receives the whole at once.
class OxXmlWriter {
public:
  enum LANGUAGE {
    LANGUAGE_OX = 0,       ///< this toolkit's own documents
    LANGUAGE_EXTERNAL = 1  ///< documents of another language, with its style sheet and schema
  };

  /// One open element: the declarations made on it (prefix to URI, "" the
  /// default namespace; those in scope are found along the stack).
  struct ElementStruct {
    std::map<std::string, std::string> namespaces;
  };

  /// Writes to `target` (not owned); `name` (a file name, "buffer", "TCP",
  /// a URL) serves messages and the schema location.
  OxXmlWriter(std::string const& name, std::ostream& target);
  /// Writes into `text`, which then holds what was written alone; its
  /// storage is written in place, so a text written again costs no copy.
  OxXmlWriter(std::string const& name, std::string& text);
  /// Writes to standard output under an empty name.
  OxXmlWriter();
  OxXmlWriter(OxXmlWriter const& other);
  /// Copies everything but the target and the value stream.
  OxXmlWriter& operator=(OxXmlWriter const& other);
  /// Writes the collected schema first when the schema-writer flag is set.
  virtual ~OxXmlWriter();

  virtual void writeStartTag(OxToken const& token);
  /// The token's local name in the open element's namespace.
  virtual void writeStartTagUsingParentNamespace(OxToken const& token);
  virtual void setAttributeName(OxToken const& token);
  /// Items per content line of the element being written (reset to 10 by
  /// every start tag).
  virtual void setNumOfContentColumns(unsigned int columns);
  virtual void writeEndTag();
  virtual std::string const& indent() const;
  virtual void setIndent(std::string const& indent);
  virtual std::string const& header() const;
  virtual void setHeader(std::string const& header);
  virtual std::string const& styleSheet() const;
  virtual void setStyleSheet(std::string const& styleSheet);
  virtual std::string const& schemaInstance() const;
  virtual void setSchemaInstance(std::string const& schemaInstance);
  virtual std::string const& schemaLocation() const;
  virtual void setSchemaLocation(std::string const& schemaLocation);
  virtual void setLanguageSelection(LANGUAGE language);
  /// Records the schema type name of the value about to be written.
  virtual void type(std::type_info const& type);
  /// An attribute value after `setAttributeName`, else a content item.
  virtual void data(std::string const& text);
  /// The same for a text given by its bytes: values formatted in place.
  void data(char const* text, std::size_t size);
  /// The same for the text of a number (digits, sign, point, exponent,
  /// blanks), which needs no scan for markup.
  void numberData(char const* text, std::size_t size);
  /// The same for the text of a real (`formatReal`), formatted straight into
  /// the output where it is an attribute value.
  void realData(double value);
  virtual bool writeDefaultDataFlag() const;
  virtual void setWriteDefaultDataFlag(bool flag);
  virtual void attributeValue(std::string const& text);
  virtual void content(std::string const& text);
  virtual void setSchemaWriter(bool flag);
  /// Header lines and the root's opening "<" with the schema attributes.
  virtual void header(OxToken const& token, std::string const& ns);
  /// Writes the indent string n times.
  virtual void tab(unsigned int n);

  /// Hands everything gathered so far to the target stream.
  void flush();

  /// In-memory stream (precision 20) the value writers may format into.
  std::ostringstream& valueStream() { return m_valueStream; }
  /// Schema type name of the value last announced with `type()`.
  std::string const& typeName() const;
  bool schemaWriter() const { return m_schemaWriterFlag; }
  OxXmlSchema& schema() { return m_schema; }
  std::string const& name() const { return m_name; }
  int mode() const { return m_mode; }

  /// The text of a real as documents hold it: 20 significant digits in the
  /// general (%g) notation, e.g. 0.1 gives 0.10000000000000000555. Writes
  /// into `buffer` (at least 32 bytes) and returns the length.
  static std::size_t formatReal(double value, char* buffer);
  static std::string realText(double value);

  static std::string const& defaultIndent();
  static std::string const& defaultHeader();
  static std::string const& defaultStyleSheet();
  static std::string const& defaultSchemaInstance();
  static std::string const& defaultSchemaLocation();
  static void setDefaultIndent(std::string const& indent);
  static void setDefaultHeader(std::string const& header);
  static void setDefaultStyleSheet(std::string const& styleSheet);
  static void setDefaultSchemaInstance(std::string const& schemaInstance);
  static void setDefaultSchemaLocation(std::string const& schemaLocation);
  static void setDefaultSchemaWriter(bool flag);
  static void setDefaultForWriteDefaultDataFlag(bool flag);
  static void setDefaultLanguageSelection(LANGUAGE language);

private:
  /// Writes to the stream `target`, or into `text` when that is given.
  OxXmlWriter(std::string const& name, std::ostream* target, std::string* text);
  /// Room for n more bytes of output: a stream's block is handed over, a
  /// text grows.
  void makeRoom(std::size_t n);
  /// Opens the element `local` in its parent's namespace, the default one,
  /// when that takes no more than a copy of the name (no schema, a shallow
  /// element with a short name and room left); false when it did nothing.
  bool openInParentNamespace(std::string const& local);
  /// The prefix is declared on an open element.
  bool declared(std::string const& prefix) const;
  /// Index of `ns` in the namespaces met so far; added when new.
  std::uint32_t namespaceIndex(std::string const& ns);
  /// Where the written name of record `record` begins: the end of the one
  /// before.
  std::size_t nameBegin(std::size_t record) const { return record == 0 ? 0 : m_records[record - 1].nameEnd; }
  std::string writtenName(std::size_t record) const;
  void putAttributeValue(char const* text, std::size_t n);
  void appendContent(char const* text, std::size_t n);
  /// Writes the separator due before the next content item at `out` and
  /// returns its end; the caller has made room for it.
  char* putContentSeparator(char* out);
  void put(char const* text, std::size_t n);
  void put(std::string const& text);
  void put(char c);

  std::ostringstream m_valueStream;
  std::ostream* m_target;
  std::string m_name;
  std::int32_t m_mode;
  // Records of the open elements are the first m_depth; later ones wait
  // for reuse.
  std::vector<ElementStruct> m_elementStack;
  std::size_t m_depth;
  std::string m_defaultNamespace;
  // Storage of the open element's content; its first m_contentSize bytes
  // hold the content.
  std::string m_contentBuffer;
  std::size_t m_contentSize;
  std::uint32_t m_contentCount;
  std::uint32_t m_contentColumns;
  bool m_writeDefaultDataFlag;
  std::string m_indent;
  std::string m_header;
  std::string m_styleSheet;
  std::string m_schemaInstance;
  std::string m_schemaLocation;
  OxXmlSchema m_schema;
  bool m_schemaWriterFlag;
  // The type last announced; its name is looked up only when asked for:
  // `m_typeName` holds that of `m_namedType`.
  std::type_info const* m_lastType;
  // The type last announced is std::string: its values keep their ends.
  bool m_textType;
  mutable std::string m_typeName;
  mutable std::type_info const* m_namedType;
  // Output gathered for the target: in a block for a stream, in a text of
  // its own for a text target, where the bytes past m_outSize are room.
  static constexpr std::size_t OutCapacity = 1 << 16;
  std::unique_ptr<char[]> m_outBlock;
  std::string m_outText;
  std::string* m_text;
  char* m_out;
  std::size_t m_outCapacity;
  std::size_t m_outSize;
  // Index of the record that declares the default namespace.
  static constexpr std::size_t NotDeclared = static_cast<std::size_t>(-1);
  std::size_t m_defaultDeclaredAt;
  // Namespaces met, with their prefixes: records refer to them by index, so
  // that the usual element, in its parent's namespace, compares one text.
  struct NamespaceEntry {
    std::string uri;
    std::string prefix;
  };
  // Per record of m_elementStack: the index of its namespace and the end of
  // its written name (prefix included) in m_names, where it follows that of
  // the record before.
  struct Record {
    std::uint32_t own;
    std::size_t nameEnd;
  };
  static constexpr std::uint32_t NoNamespace = static_cast<std::uint32_t>(-1);
  std::vector<NamespaceEntry> m_namespaces;
  std::unordered_map<std::string, std::uint32_t> m_namespaceIndex;
  std::vector<Record> m_records;
  std::string m_names;
  std::uint32_t m_defaultNamespaceIndex;
  // Tokens for children in their parent's namespace, by namespace index;
  // the one being started and its index.
  std::vector<std::unique_ptr<OxToken>> m_childTokens;
  OxToken const* m_childToken;
  std::uint32_t m_childNamespace;

  static std::string m_theIndent;
  static std::string m_theHeader;
  static std::string m_theStyleSheetLocation;
  static std::string m_theSchemaInstance;
  static std::string m_theSchemaLocation;
  static bool m_theWriteSchema;
  static bool m_theWriteDefaultDataFlag;
};

#endif
