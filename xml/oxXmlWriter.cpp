#include "xml/oxXmlWriter.h"

#include "foundCore/oxPrint.h"

#include <charconv>
#include <iostream>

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

/// Appends `text` with "&", "<", ">" (and the quote in attribute values)
/// replaced by their entities.
void escapeInto(std::string& out, std::string const& text, bool attribute) {
  char const* const special = attribute ? "&<>\"" : "&<>";
  std::size_t start = 0;
  for (std::size_t p = text.find_first_of(special); p != std::string::npos;
       p = text.find_first_of(special, start)) {
    out.append(text, start, p - start);
    switch (text[p]) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out += "&quot;"; break;
    }
    start = p + 1;
  }
  out.append(text, start, std::string::npos);
}

} // namespace

std::string OxXmlWriter::m_theIndent = " ";
std::string OxXmlWriter::m_theHeader = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
std::string OxXmlWriter::m_theStyleSheetLocation;
std::string OxXmlWriter::m_theSchemaInstance;
std::string OxXmlWriter::m_theSchemaLocation;
bool OxXmlWriter::m_theWriteSchema = false;
bool OxXmlWriter::m_theWriteDefaultDataFlag = true;

OxXmlWriter::OxXmlWriter(std::string const& name, std::ostream& target)
    : m_target(&target), m_name(name), m_mode(0), m_contentCount(0), m_contentColumns(10),
      m_writeDefaultDataFlag(m_theWriteDefaultDataFlag), m_indent(m_theIndent), m_header(m_theHeader),
      m_styleSheet(m_theStyleSheetLocation), m_schemaInstance(m_theSchemaInstance),
      m_schemaLocation(m_theSchemaLocation), m_schemaWriterFlag(m_theWriteSchema) {
  m_valueStream.precision(20);
}

OxXmlWriter::OxXmlWriter() : OxXmlWriter(std::string(), std::cout) {}

OxXmlWriter::OxXmlWriter(OxXmlWriter const& other)
    : m_target(other.m_target), m_name(other.m_name), m_mode(other.m_mode),
      m_elementStack(other.m_elementStack), m_defaultNamespace(other.m_defaultNamespace),
      m_contentBuffer(other.m_contentBuffer), m_contentCount(other.m_contentCount),
      m_contentColumns(other.m_contentColumns), m_writeDefaultDataFlag(other.m_writeDefaultDataFlag),
      m_indent(other.m_indent), m_header(other.m_header), m_styleSheet(other.m_styleSheet),
      m_schemaInstance(other.m_schemaInstance), m_schemaLocation(other.m_schemaLocation),
      m_schema(other.m_schema), m_schemaWriterFlag(other.m_schemaWriterFlag), m_typeName(other.m_typeName) {
  m_valueStream.precision(other.m_valueStream.precision());
  m_valueStream.str(other.m_valueStream.str());
}

OxXmlWriter& OxXmlWriter::operator=(OxXmlWriter const& other) {
  if (this == &other)
    return *this;
  m_name = other.m_name;
  m_mode = other.m_mode;
  m_elementStack = other.m_elementStack;
  m_defaultNamespace = other.m_defaultNamespace;
  m_contentBuffer = other.m_contentBuffer;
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
  m_typeName = other.m_typeName;
  return *this;
}

OxXmlWriter::~OxXmlWriter() {
  if (m_schemaWriterFlag)
    m_schema.write(m_name);
}

void OxXmlWriter::writeStartTag(OxToken const& token) {
  std::string const& ns = token.namespaceRef();
  std::string name = token.localName();
  std::string prefix;
  if (ns.empty()) {
    Ox::Print::instance().write(4, "OxXmlWriter Error: All elements must have namespace: %s\n\tFile: %s\n",
                                token.c_str(), m_name.c_str());
  } else {
    if (m_defaultNamespace.empty())
      m_defaultNamespace = ns;
    if (ns != m_defaultNamespace) {
      prefix = lastSegment(ns);
      name = prefix + ":" + name;
    }
  }

  std::ostream& out = *m_target;
  if (m_elementStack.empty()) {
    m_elementStack.emplace_back();
    m_elementStack.back().parentNamespace = ns;
    header(OxToken(std::string(), name), ns);
  } else {
    ElementStruct record = m_elementStack.back();
    record.parentNamespace = record.ownNamespace;
    m_elementStack.push_back(std::move(record));
    if (m_mode == 1 || m_mode == 3)
      out << ">\n";
    tab(static_cast<unsigned int>(m_elementStack.size() - 1));
    out << '<' << name;
  }

  ElementStruct& record = m_elementStack.back();
  record.writtenName = OxToken(std::string(), name);
  record.ownNamespace = ns;
  if (!ns.empty() && record.namespaces.find(prefix) == record.namespaces.end()) {
    record.namespaces.emplace(prefix, ns);
    out << (prefix.empty() ? " xmlns" : " xmlns:" + prefix) << "=\"" << ns << '"';
  }

  m_contentBuffer.clear();
  m_contentCount = 0;
  m_contentColumns = 10;
  m_mode = 1;
  if (m_schemaWriterFlag)
    m_schema.writeStartTag(token, OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
}

void OxXmlWriter::writeStartTagUsingParentNamespace(OxToken const& token) {
  if (m_elementStack.empty()) {
    writeStartTag(token);
    return;
  }
  writeStartTag(OxToken(m_elementStack.back().ownNamespace + "#" + token.localName()));
}

void OxXmlWriter::header(OxToken const& token, std::string const& ns) {
  std::ostream& out = *m_target;
  if (!m_header.empty())
    out << m_header << '\n';
  if (!m_styleSheet.empty())
    out << m_styleSheet << '\n';
  out << '<' << token.localName();
  // One naming rule with the schema writer, so the location names the file
  // that is written beside the document.
  std::string const schemaFile = OxXmlSchema::schemaBaseName(m_name) + "." + lastSegment(ns) + ".xsd";
  out << " xmlns:xsi=\"" << SchemaInstanceNamespace << "\"\n  xsi:schemaLocation=\"" << ns << "\n  "
      << schemaFile << '"';
}

void OxXmlWriter::setAttributeName(OxToken const& token) {
  std::string name = token.localName();
  std::string const& ns = token.namespaceRef();
  if (!ns.empty()) {
    Ox::Print::instance().write(4, "OxXmlWriter Error: no namespace on attributes preferred: %s\n\tFile: %s\n",
                                token.namespaceAndToken().c_str(), m_name.c_str());
    std::string const prefix = lastSegment(ns);
    if (!m_elementStack.empty() && m_elementStack.back().namespaces.count(prefix))
      name = prefix + ":" + name;
    else
      Ox::Print::instance().write(4, "OxXmlWriter Error: attribute namespace doesn't exist: %s\n\tFile: %s\n",
                                  token.namespaceAndToken().c_str(), m_name.c_str());
  }
  *m_target << ' ' << name << '=';
  m_mode = 2;
  if (m_schemaWriterFlag)
    m_schema.setAttributeName(token);
}

void OxXmlWriter::setNumOfContentColumns(unsigned int columns) { m_contentColumns = columns; }

void OxXmlWriter::writeEndTag() {
  std::ostream& out = *m_target;
  if (m_elementStack.empty() || m_mode == 0 || m_mode == 2) {
    Ox::Print::instance().write(4, "OxXmlWriter Error: end tag following incorrect mode %d.  File %s\n", m_mode,
                                m_name.c_str());
    if (m_elementStack.empty())
      return;
  } else {
    std::size_t const depth = m_elementStack.size();
    std::string const& name = m_elementStack.back().writtenName;
    switch (m_mode) {
    case 1: out << " xsi:nil=\"true\"/>\n"; break;
    case 3: out << "/>\n"; break;
    case 4:
      out << '>';
      if (m_contentBuffer.size() <= 50) {
        out << m_contentBuffer << "</" << name << ">\n";
      } else {
        out << '\n';
        tab(static_cast<unsigned int>(depth));
        out << m_contentBuffer << '\n';
        tab(static_cast<unsigned int>(depth - 1));
        out << "</" << name << ">\n";
      }
      break;
    default:
      tab(static_cast<unsigned int>(depth - 1));
      out << "</" << name << ">\n";
      break;
    }
  }
  m_elementStack.pop_back();
  m_mode = 5;
  if (m_schemaWriterFlag)
    m_schema.writeEndTag();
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
  if (language != LANGUAGE_OX && language != LANGUAGE_EXTERNAL)
    return;
  bool const external = language == LANGUAGE_EXTERNAL;
  m_indent = "  ";
  m_header = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  m_styleSheet = external ? ExternalStyleSheet : std::string();
  m_schemaInstance = external ? ExternalSchemaInstance : std::string();
  m_schemaLocation = external ? ExternalSchemaLocation : std::string();
}

void OxXmlWriter::type(std::type_info const& type) {
  m_typeName = OxXmlSchema::builtInTypeName(type);
  if (m_schemaWriterFlag)
    m_schema.setType(type);
}

void OxXmlWriter::data(std::string const& text) {
  switch (m_mode) {
  case 2: attributeValue(text); break;
  case 1:
  case 3:
  case 4: content(text); break;
  case 5:
    if (!m_elementStack.empty())
      Ox::Print::instance().write(
          4, "OxXmlWriter Error: element %s is placing content at incorrect location.\n\tFile: %s\n",
          m_elementStack.back().writtenName.c_str(), m_name.c_str());
    break;
  default: break;
  }
}

bool OxXmlWriter::writeDefaultDataFlag() const { return m_writeDefaultDataFlag; }
void OxXmlWriter::setWriteDefaultDataFlag(bool flag) { m_writeDefaultDataFlag = flag; }

void OxXmlWriter::attributeValue(std::string const& text) {
  std::ostream& out = *m_target;
  out << '"';
  if (text.find_first_of("&<>\"") == std::string::npos) {
    out << text;
  } else {
    std::string escaped;
    escapeInto(escaped, text, true);
    out << escaped;
  }
  out << '"';
  m_mode = 3;
}

void OxXmlWriter::content(std::string const& text) {
  if (m_contentCount != 0) {
    if (m_contentColumns == 0 || m_contentCount % m_contentColumns != 0) {
      m_contentBuffer += ' ';
    } else {
      m_contentBuffer += '\n';
      m_contentBuffer.append(2 * m_elementStack.size(), ' ');
    }
  }
  ++m_contentCount;
  escapeInto(m_contentBuffer, text, false);
  m_mode = 4;
}

void OxXmlWriter::setSchemaWriter(bool flag) { m_schemaWriterFlag = flag; }

void OxXmlWriter::tab(unsigned int n) {
  for (unsigned int i = 0; i < n; ++i)
    *m_target << m_indent;
}

std::size_t OxXmlWriter::formatReal(double value, char* buffer) {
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
void OxXmlWriter::setDefaultStyleSheet(std::string const& styleSheet) { m_theStyleSheetLocation = styleSheet; }
void OxXmlWriter::setDefaultSchemaInstance(std::string const& schemaInstance) {
  m_theSchemaInstance = schemaInstance;
}
void OxXmlWriter::setDefaultSchemaLocation(std::string const& schemaLocation) {
  m_theSchemaLocation = schemaLocation;
}
void OxXmlWriter::setDefaultSchemaWriter(bool flag) { m_theWriteSchema = flag; }
void OxXmlWriter::setDefaultForWriteDefaultDataFlag(bool flag) { m_theWriteDefaultDataFlag = flag; }

void OxXmlWriter::setDefaultLanguageSelection(LANGUAGE language) {
  if (language != LANGUAGE_OX && language != LANGUAGE_EXTERNAL)
    return;
  bool const external = language == LANGUAGE_EXTERNAL;
  m_theIndent = "  ";
  m_theHeader = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  m_theStyleSheetLocation = external ? ExternalStyleSheet : std::string();
  m_theSchemaInstance = external ? ExternalSchemaInstance : std::string();
  m_theSchemaLocation = external ? ExternalSchemaLocation : std::string();
}
