#ifndef OX_XML_OXXMLSCHEMA_H
#define OX_XML_OXXMLSCHEMA_H

#include <map>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "xml/oxToken.h"
#include "xml/oxXmlSchemaTypes.h"

class OxXmlSchema;

/// One element of the description tree that `OxXmlSchema` builds while the
/// classes describe themselves. Children are held by value; only the current
/// (innermost open) element gains children, and a complex element discards
/// its children when it closes, keeping their declarations in its type.
class OxXmlSchemaElement {
public:
  OxXmlSchemaElement();
  virtual ~OxXmlSchemaElement();

  /// Appends a named child (owner and parent set) and returns it.
  virtual OxXmlSchemaElement* writeStartTag(OxToken const& token,
                                            OxXmlSchemaElementType::XML_STARTTAG_OPTION mode,
                                            unsigned int groupIndex);
  virtual OxXmlSchemaElement& setName(OxToken const& token, OxXmlSchemaElementType::XML_STARTTAG_OPTION mode,
                                      unsigned int groupIndex);
  virtual OxToken const& elementName() const;
  virtual void setAttributeName(OxToken const& token);
  /// Types the last attribute; nothing when there is none.
  virtual void setAttributeType(std::string const& type);
  virtual std::string const& contentType() const;
  /// Sets the content type, or turns it into a list of `type` when one is set.
  virtual void setContentType(std::string const& type);
  /// Closes the element, settling its type; returns the parent.
  virtual OxXmlSchemaElement* writeEndTag();
  /// Closes the element as a reference to a class described before.
  virtual OxXmlSchemaElement* writeEndTagRecursive();
  /// The element's declaration inside its parent's type.
  virtual OxXmlSchemaElementType elementType() const;
  virtual void setPointers(OxXmlSchema* owner, OxXmlSchemaElement* parent);
  virtual std::string const& getNamespace() const;
  virtual OxXmlSchemaElement* parent() const;
  /// The token equals the name of this element or of one of its ancestors.
  virtual bool isRecursiveElement(OxToken const& token) const;

  void setTypeIdString(std::string const& text);
  std::string const& typeIdString() const { return m_typeIdString; }
  std::string const& type() const { return m_type; }
  std::vector<OxXmlSchemaElement> const& children() const { return m_children; }
  std::vector<OxXmlSchemaElement>& children() { return m_children; }
  bool operator==(OxXmlSchemaElement const& other) const;

private:
  friend class OxXmlSchema;

  std::string derivedTypeName() const;

  OxXmlSchema* m_owner;
  OxXmlSchemaElement* m_parent;
  OxToken m_elementName;
  std::string m_namespace;
  OxXmlSchemaElementType::XML_STARTTAG_OPTION m_startTagMode;
  unsigned int m_groupIndex;
  std::string m_contentType;
  std::string m_typeIdString;
  std::string m_type;
  std::vector<OxXmlSchemaElement> m_children;
  std::vector<OxXmlSchemaAttributeType> m_attributes;
};

/// XML Schema writer: collects what the classes declare about themselves
/// (attributes, content types, child elements) and writes one ".xsd" file per
/// namespace beside the document.
///
/// Driving protocol: `writeStartTag` per element (mode 0 choice alternative,
/// 1 single, 2 repeated), `setAttributeName` then `setType` per attribute,
/// `setType` for text content, `openGroup`/`closeGroup` around children,
/// `isRegistered` before describing a member object (true: already closed as
/// a reference), `writeEndTag` per element, then `write`. Prints nothing.
class OxXmlSchema {
public:
  struct OxRegisterType {
    std::string typeIdString;
    std::string typeName;
    std::string contentType;
  };

  OxXmlSchema();
  /// The copy takes all tables; its open path refers to its own elements.
  OxXmlSchema(OxXmlSchema const& other);
  OxXmlSchema& operator=(OxXmlSchema const& other);
  virtual ~OxXmlSchema();

  /// Opens a child of the current element. True when the token equals the
  /// name of the current element or of one of its ancestors.
  virtual bool writeStartTag(OxToken const& token, int mode = OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
  /// `writeStartTag` with the current element's namespace and the local name.
  virtual bool writeStartTagUsingParentNamespace(std::string const& localName,
                                                 int mode = OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
  virtual void setAttributeName(OxToken const& token);
  /// Declares the built-in type of a value as attribute or content type.
  virtual void setType(std::type_info const& type);
  virtual void writeEndTag();
  virtual void writeEndTagRecursive();
  virtual void openGroup();
  virtual void closeGroup();
  /// Writes the schema files for the document `fileName`; true when every
  /// file could be opened.
  virtual bool write(std::string const& fileName);
  /// True when the class was described under this element name before: the
  /// current element is then closed as a reference.
  virtual bool isRegistered(OxToken const& token, std::string const& typeIdString);
  virtual void unRegister(OxToken const& token, std::string const& typeIdString);
  virtual void setAttributeType(std::string const& type);
  virtual void setContentType(std::string const& type);
  /// Writes the complex types of one namespace, in name order.
  virtual void writeComplexType(std::ostream& out, std::string const& ns);
  virtual void globalElement(OxToken const& token, std::string const& ns, std::string const& type);
  virtual std::string convertNamespaceToPrefix(std::string const& ns);
  virtual std::string insertSimpleType(std::string const& itemType, std::string const& ns);
  virtual std::string insertComplexType(OxXmlSchemaComplexType const& type, std::string const& name);
  virtual std::string insertGroupType(OxXmlSchemaGroupType const& group, std::string const& name);
  virtual void updateRegistry(OxToken const& token, std::string const& typeIdString,
                              std::string const& typeName, std::string const& contentType);
  virtual void getFromRegistry(OxToken const& token, std::string const& typeIdString, std::string& typeName,
                               std::string& contentType) const;

  /// Compares every table but the registry; the current element by identity.
  bool operator==(OxXmlSchema const& other) const;

  /// The XML Schema type name of a value type ("double", "boolean", ...,
  /// "string" for every type without a built-in counterpart).
  static std::string builtInTypeName(std::type_info const& type);

  /// Base name of the schema files of a document: the file-name part of
  /// `documentName` (no directories) up to its last ".xml", cut again before
  /// a last ".xsd". The files are "<dir>/<base>.<prefix>.xsd".
  static std::string schemaBaseName(std::string const& documentName);

  std::vector<OxXmlSchemaGlobalElementType> const& globalElements() const { return m_globalElements; }
  std::map<std::string, std::string> const& listTypes() const { return m_listTypes; }
  std::map<std::string, OxXmlSchemaComplexType> const& complexTypes() const { return m_complexTypes; }
  std::map<std::string, OxXmlSchemaGroupType> const& groups() const { return m_groups; }
  std::vector<std::string> const& namespaceList() const { return m_namespaceList; }
  OxXmlSchemaElement const& rootHolder() const { return m_root; }
  OxXmlSchemaElement const* currentElement() const { return m_current; }

private:
  std::multimap<OxToken, OxRegisterType>::iterator findRegistered(OxToken const& token,
                                                                  std::string const& typeIdString);
  void copyFrom(OxXmlSchema const& other);
  /// One element declaration inside a complex type or group of the file of
  /// namespace `ns`.
  void writeElementLine(std::ostream& out, OxXmlSchemaElementType const& d, std::string const& ns);

  int m_tagState;
  OxXmlSchemaElement m_root;
  OxXmlSchemaElement* m_current;
  std::vector<OxXmlSchemaGlobalElementType> m_globalElements;
  std::map<std::string, std::string> m_listTypes;
  std::map<std::string, OxXmlSchemaComplexType> m_complexTypes;
  std::map<std::string, OxXmlSchemaGroupType> m_groups;
  int m_groupDepth;
  std::map<std::string, std::string> m_prefixes;
  std::vector<std::string> m_namespaceList;
  std::multimap<OxToken, OxRegisterType> m_registry;
};

#endif
