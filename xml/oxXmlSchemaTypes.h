#ifndef OX_XML_OXXMLSCHEMATYPES_H
#define OX_XML_OXXMLSCHEMATYPES_H

#include <string>
#include <vector>

#include "xml/oxToken.h"

/// An element declared inside a complex type or group of a schema.
class OxXmlSchemaElementType {
public:
  /// How an element occurs in its parent's content (callers pass the numbers).
  enum XML_STARTTAG_OPTION {
    XML_STARTTAG_CHOICE = 0,   ///< one alternative of a choice group
    XML_STARTTAG_SINGLE = 1,   ///< at most once; the default
    XML_STARTTAG_REPEATED = 2  ///< repeats without bound (container items)
  };

  OxXmlSchemaElementType();
  virtual ~OxXmlSchemaElementType();

  /// Same local name and namespace, group index too when `compareGroupIndex`,
  /// and equal types or one of them an empty type.
  virtual bool isTypeConvertible(OxXmlSchemaElementType const& other, bool compareGroupIndex) const;
  virtual OxToken const& elementName() const;
  virtual void setElementName(OxToken const& name);
  virtual std::string const& getNamespace() const;
  virtual void setNamespace(std::string const& ns);
  virtual XML_STARTTAG_OPTION startTagMode() const;
  virtual OxXmlSchemaElementType& setStartTagMode(XML_STARTTAG_OPTION mode);
  virtual unsigned int groupIndex() const;
  virtual OxXmlSchemaElementType& setGroupIndex(unsigned int index);
  virtual std::string const& type() const;
  virtual void setType(std::string const& type);
  virtual unsigned int minOccurs() const;
  virtual OxXmlSchemaElementType& setMinOccurs(unsigned int count);
  virtual bool nillable() const;
  virtual OxXmlSchemaElementType& setNillable(bool flag);

  /// Widens this declaration by the other: takes a real type, never narrows
  /// minOccurs or nillable.
  void convertType(OxXmlSchemaElementType const& other);
  bool operator==(OxXmlSchemaElementType const& other) const;

private:
  OxToken m_elementName;
  std::string m_namespace;
  XML_STARTTAG_OPTION m_startTagMode;
  unsigned int m_groupIndex;
  std::string m_type;
  unsigned int m_minOccurs;
  bool m_nillable;
};

/// One attribute of a complex type.
class OxXmlSchemaAttributeType {
public:
  OxXmlSchemaAttributeType();
  explicit OxXmlSchemaAttributeType(OxToken const& name, std::string const& type = std::string());
  virtual ~OxXmlSchemaAttributeType();

  virtual OxToken const& elementName() const;
  virtual void setElementName(OxToken const& name);
  virtual std::string const& type() const;
  virtual void setType(std::string const& type);

  /// Local names and types equal.
  bool operator==(OxXmlSchemaAttributeType const& other) const;

private:
  OxToken m_elementName;
  std::string m_type;
};

/// One complex type: the element it was made for, its content type, its
/// element declarations and its attributes.
class OxXmlSchemaComplexType {
public:
  OxXmlSchemaComplexType();
  virtual ~OxXmlSchemaComplexType();

  virtual OxToken const& elementName() const;
  virtual void setElementName(OxToken const& name);
  virtual std::string const& getNamespace() const;
  virtual void setNamespace(std::string const& ns);
  virtual std::string const& contentType() const;
  virtual void setContentType(std::string const& type);
  virtual void pushBack(OxXmlSchemaElementType const& element);
  virtual std::size_t elementSize() const;
  virtual std::vector<OxXmlSchemaElementType> const& elementVector() const;
  virtual std::vector<OxXmlSchemaElementType>& elementVector();
  virtual void setElementVector(std::vector<OxXmlSchemaElementType> const& elements);
  virtual std::size_t attributeSize() const;
  virtual std::vector<OxXmlSchemaAttributeType> const& attributeVector() const;
  virtual std::vector<OxXmlSchemaAttributeType>& attributeVector();
  virtual void setAttributeVector(std::vector<OxXmlSchemaAttributeType> const& attributes);

  /// Unchecked access.
  OxXmlSchemaElementType const& element(std::size_t i) const { return m_elements[i]; }
  OxXmlSchemaAttributeType const& attribute(std::size_t i) const { return m_attributes[i]; }

  bool isTypeConvertible(OxXmlSchemaComplexType const& other) const;
  /// Merges a convertible type into this one (see `isTypeConvertible`).
  void convertType(OxXmlSchemaComplexType const& other);
  bool operator==(OxXmlSchemaComplexType const& other) const;

private:
  OxToken m_elementName;
  std::string m_namespace;
  std::string m_contentType;
  std::vector<OxXmlSchemaElementType> m_elements;
  std::vector<OxXmlSchemaAttributeType> m_attributes;
};

/// A named group of elements, written as a choice (mode 0) or a sequence.
class OxXmlSchemaGroupType {
public:
  OxXmlSchemaGroupType();
  virtual ~OxXmlSchemaGroupType();

  virtual bool isTypeConvertible(OxXmlSchemaGroupType const& other) const;
  virtual std::string const& getNamespace() const;
  virtual void setNamespace(std::string const& ns);
  virtual OxXmlSchemaElementType::XML_STARTTAG_OPTION startTagMode() const;
  virtual void setStartTagMode(OxXmlSchemaElementType::XML_STARTTAG_OPTION mode);
  virtual std::size_t size() const;
  virtual std::vector<OxXmlSchemaElementType> const& elementVector() const;
  virtual std::vector<OxXmlSchemaElementType>& elementVector();
  virtual void setElementVector(std::vector<OxXmlSchemaElementType> const& elements);

  /// Unchecked access.
  OxXmlSchemaElementType const& operator[](std::size_t i) const { return m_elements[i]; }
  OxXmlSchemaElementType& operator[](std::size_t i) { return m_elements[i]; }
  bool operator==(OxXmlSchemaGroupType const& other) const;

private:
  std::string m_namespace;
  OxXmlSchemaElementType::XML_STARTTAG_OPTION m_startTagMode;
  std::vector<OxXmlSchemaElementType> m_elements;
};

/// A top-level element declaration of a schema file.
class OxXmlSchemaGlobalElementType {
public:
  OxXmlSchemaGlobalElementType();
  OxXmlSchemaGlobalElementType(OxToken const& name, std::string const& ns, std::string const& type);
  virtual ~OxXmlSchemaGlobalElementType();

  virtual OxToken const& elementName() const;
  virtual void setElementName(OxToken const& name);
  virtual std::string const& getNamespace() const;
  virtual void setNamespace(std::string const& ns);
  virtual std::string const& type() const;
  virtual void setType(std::string const& type);

  /// Local names, namespaces and types equal.
  bool operator==(OxXmlSchemaGlobalElementType const& other) const;

private:
  OxToken m_elementName;
  std::string m_namespace;
  std::string m_type;
};

#endif
