#ifndef OX_XML_OXXMLCOMPOUNDTYPE_H
#define OX_XML_OXXMLCOMPOUNDTYPE_H

#include <cstdint>
#include <map>

#include "xml/oxToken.h"
#include "xml/oxXmlObject.h"

/// Member objects by element or attribute token, ordered by local name.
typedef std::map<OxToken, OxXmlObject*> OxXmlComponentMap;
/// Read-only marks by local name: 0 element, 1 attribute.
typedef std::map<OxToken, std::uint32_t> OxXmlSpecialDescriptorMap;

class OxXmlClassRegistration;

/// Base of every class whose XML form is an element with named child elements
/// and attributes. A class lists its members once:
///
///     void OxMyClass::registerComponents()
///     {
///       OxMyBase::registerComponents();
///       registerComponent(OxManip::OxMassToken, &m_mass);
///       registerAttributeComponent(OxManip::OxLabelToken, &m_label);
///     }
///
/// and reading, writing (members in byte order of their local names),
/// comparing registrations and the schema all follow from that list. Member
/// objects must be data members of the object; the tables never own them.
/// Call the registration operations only from registerComponents().
///
/// Reading is lenient: unregistered elements and attributes are reported
/// ("Bad token: ...", "Bad attribute token: ...") and skipped, and absent
/// members keep their values. A member whose own read fails fails its owner's
/// read; the other members are still read.
///
/// Registration runs once per object, on its first xmlInit(). Objects of one
/// class that register the same members at the same places share one
/// per-class table, so copying or creating small objects builds no tables;
/// the maps returned by componentMap(), attributeComponentMap() and
/// specialDescriptorMap() are built for an object only when asked for, and
/// from then on the object keeps its own tables.
class OxXmlCompoundType : public OxXmlObject {
public:
  typedef OxXmlComponentMap ComponentMap;
  typedef OxXmlSpecialDescriptorMap SpecialDescriptorMap;

  // Construction, copying and destruction are inline: objects that never
  // built tables of their own cost no call.
  OxXmlCompoundType()
      : m_componentMap(nullptr),
        m_attributeComponentMap(nullptr),
        m_specialDescriptorMap(nullptr),
        m_classTable(nullptr) {}
  /// No tables and not initialised: the copy registers its own members.
  OxXmlCompoundType(OxXmlCompoundType const& other)
      : OxXmlObject(other),
        m_componentMap(nullptr),
        m_attributeComponentMap(nullptr),
        m_specialDescriptorMap(nullptr),
        m_classTable(nullptr) {}
  /// Marks this object specified; its tables keep pointing at its own members.
  OxXmlCompoundType& operator=(OxXmlCompoundType const& other) {
    OxXmlObject::operator=(other);
    return *this;
  }
  /// Compares registrations (tokens and read-only marks), not member values.
  bool operator==(OxXmlCompoundType const& other) const;
  ~OxXmlCompoundType() override {
    if (hasOwnTables()) deleteOwnTables();
  }

  /// visit(OxXmlCompoundType*).
  void accept(OxXmlObjectVisitor* visitor) override;
  /// Marks the object initialised, then registerComponents().
  bool xmlInit() override;
  /// readAttributes(), then readElements().
  bool read(OxXmlReader& reader) override;
  /// Nothing when the writer does not want default data and the object
  /// equals its default; else writeAttributes(), then writeElements().
  bool write(OxXmlWriter& writer) const override;
  /// writeSchemaAttributes(), then writeSchemaElements().
  bool writeSchema(OxXmlSchema& schema) const override;

  virtual bool readAttributes(OxXmlReader& reader);
  virtual bool readElements(OxXmlReader& reader);
  virtual bool writeAttributes(OxXmlWriter& writer) const;
  virtual bool writeElements(OxXmlWriter& writer) const;
  virtual bool writeSchemaAttributes(OxXmlSchema& schema) const;
  virtual bool writeSchemaElements(OxXmlSchema& schema) const;

  /// Registers the members; every class implements it and calls its base
  /// class's registerComponents() first.
  virtual void registerComponents() = 0;
  /// A member written as the child element `token`.
  virtual void registerComponent(OxToken const& token, OxXmlObject* member);
  /// A child element that is read but never written.
  virtual void registerComponentReadOnly(OxToken const& token, OxXmlObject* member);
  virtual ComponentMap* componentMap();
  /// A member written as the attribute `token` (attribute tokens carry no namespace).
  virtual void registerAttributeComponent(OxToken const& token, OxXmlObject* member);
  /// An attribute that is read but never written.
  virtual void registerAttributeComponentReadOnly(OxToken const& token, OxXmlObject* member);
  virtual ComponentMap* attributeComponentMap();
  virtual SpecialDescriptorMap* specialDescriptorMap();
  virtual bool hasChildren() const;
  virtual bool hasAttributes() const;
  /// Reads the child element `token` into its member; false when no member
  /// has that local name and readValueFromSpecialToken() refuses it. A
  /// member that took the element but failed to read it gives true (the
  /// element is consumed) and makes the running readElements() give false.
  virtual bool readValueFromToken(OxToken const& token, OxXmlReader& reader);
  /// Elements that are not members: the base reports "Bad token" and refuses.
  virtual bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader);
  virtual bool readAttributeFromToken(OxToken const& token, OxXmlReader& reader);
  /// A new empty table, owned by the caller (a class may override it).
  virtual ComponentMap* newComponentMap();
  virtual SpecialDescriptorMap* newSpecialDescriptorMap();
  virtual void createComponentMap();
  virtual void createAttributeComponentMap();
  virtual void createSpecialDescriptorMap();
  virtual bool isReadOnlyComponent(OxToken token) const;
  virtual bool isReadOnlyAttribute(OxToken token) const;

private:
  friend class OxXmlClassRegistration;

  enum RegistrationKind { Component, ComponentReadOnly, Attribute, AttributeReadOnly };
  void registerAny(RegistrationKind kind, OxToken const& token, OxXmlObject* member);
  void addToOwnTables(RegistrationKind kind, OxToken const& token, OxXmlObject* member);
  /// Turns the shared class table (if any) into tables of this object.
  void makeOwnTables();
  bool ownComponentLookup(std::string const& localName, OxXmlObject*& member, bool attribute);
  bool hasOwnTables() const { return m_componentMap || m_attributeComponentMap || m_specialDescriptorMap; }
  void deleteOwnTables();
  OxXmlObject* memberAt(std::ptrdiff_t offset) const;

  ComponentMap* m_componentMap;
  ComponentMap* m_attributeComponentMap;
  SpecialDescriptorMap* m_specialDescriptorMap;
  /// Table shared by the objects of this class; null while the object has
  /// its own tables or is unregistered.
  OxXmlClassRegistration const* m_classTable;
  /// Set by readValueFromToken() when a member's read fails; cleared when
  /// readElements() starts.
  bool m_memberReadFailed = false;
};

#endif
