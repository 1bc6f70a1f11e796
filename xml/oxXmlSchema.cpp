/*
 * Builds XML Schema descriptions from the start tags, attributes, value types and end tags that a
 * writer reports, and writes one .xsd file for each namespace met. OxXmlSchema keeps a tree of
 * elements under the nameless m_root, with m_current as its cursor. On its end tag an element
 * turns its children and attributes into a complex type, which the schema stores or merges with a
 * convertible one. Types, groups, list types and global elements gather in the schema's tables
 * until write() prints them. Calls must follow document order, with isRegistered() right after the
 * start tag it concerns and write() after the last end tag.
 */
#include "xml/oxXmlSchema.h"

#include <fstream>

namespace {

std::string const XmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

/// Text after the last "/" (all of it when there is none).
std::string lastSegment(std::string const& ns) {
  std::size_t const slash = ns.rfind('/');
  return slash == std::string::npos ? ns : ns.substr(slash + 1);
}

/// Text after the first ":" (all of it when there is none).
std::string afterFirstColon(std::string const& name) {
  std::size_t const colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Searches anywhere in the name, so a prefixed "abc:empty.Type" and a suffixed "abc:empty.Type_1"
// from insertComplexType() both match.
bool isEmptyType(std::string const& type) { return type.find("empty.Type") != std::string::npos; }

}  // namespace

// OxXmlSchemaElement

OxXmlSchemaElement::OxXmlSchemaElement()
    : m_owner(nullptr),
      m_parent(nullptr),
      m_startTagMode(OxXmlSchemaElementType::XML_STARTTAG_SINGLE),
      m_groupIndex(0) {}

OxXmlSchemaElement::~OxXmlSchemaElement() = default;

OxXmlSchemaElement* OxXmlSchemaElement::writeStartTag(OxToken const& token,
                                                      OxXmlSchemaElementType::XML_STARTTAG_OPTION mode,
                                                      unsigned int groupIndex) {
  // Growing the vector may move finished siblings, so pointers to them do not last. The parent
  // itself stays put meanwhile: its own siblings are added after its end tag has moved the cursor
  // up.
  m_children.emplace_back();
  OxXmlSchemaElement& child = m_children.back();
  child.setPointers(m_owner, this);
  child.setName(token, mode, groupIndex);
  return &child;
}

OxXmlSchemaElement& OxXmlSchemaElement::setName(OxToken const& token,
                                                OxXmlSchemaElementType::XML_STARTTAG_OPTION mode,
                                                unsigned int groupIndex) {
  m_elementName = token;
  m_namespace = token.namespaceRef();
  m_startTagMode = mode;
  m_groupIndex = groupIndex;
  return *this;
}

OxToken const& OxXmlSchemaElement::elementName() const { return m_elementName; }

void OxXmlSchemaElement::setAttributeName(OxToken const& token) { m_attributes.emplace_back(token); }

void OxXmlSchemaElement::setAttributeType(std::string const& type) {
  // Applies to the attribute named last; a type given before the first attribute name is dropped.
  if (!m_attributes.empty()) m_attributes.back().setType(type);
}

std::string const& OxXmlSchemaElement::contentType() const { return m_contentType; }

// The first value's type is taken as it is; a further value makes the content a list. Two doubles
// in an element of prefix "abc" give "double", then "abc:double.ListType", and a third double
// finds the same list type again.
void OxXmlSchemaElement::setContentType(std::string const& type) {
  if (m_contentType.empty())
    m_contentType = type;
  else
    m_contentType = m_owner->insertSimpleType(type, m_namespace);
}

// The name asked for, not always the final one: insertComplexType() may answer with another type's
// name or add a suffix.
std::string OxXmlSchemaElement::derivedTypeName() const {
  return m_owner->convertNamespaceToPrefix(m_namespace) + ":" + m_elementName.localName() + ".Type";
}

OxXmlSchemaElement* OxXmlSchemaElement::writeEndTag() {
  // An element without children and attributes needs no type of its own and takes its content
  // type. Its registry entry goes, so that the next element with this name and type id is
  // described from its own content instead of being cut short by isRegistered().
  if (m_children.empty() && m_attributes.empty()) {
    m_type = m_contentType;
    m_owner->unRegister(m_elementName, m_typeIdString);
  } else {
    std::string const derived = derivedTypeName();
    m_type = derived;
    OxXmlSchemaComplexType complex;
    complex.setElementName(m_elementName);
    complex.setNamespace(m_namespace);
    complex.setContentType(m_contentType);

    // Repeated children of one name become one declaration.
    std::vector<OxXmlSchemaElementType> declarations;
    // The children have ended by now, so their types are final. Each is compared with the latest
    // declaration alone: like children with a different one between them stay separate
    // declarations, which keeps the order of the sequence.
    for (auto const& child : m_children) {
      OxXmlSchemaElementType const d = child.elementType();
      if (!declarations.empty() && declarations.back().isTypeConvertible(d, true))
        declarations.back().convertType(d);
      else
        declarations.push_back(d);
    }

    // Runs of choice alternatives (mode 0) of one group index form a group.
    std::vector<OxXmlSchemaElementType> pending;
    bool collecting = false;
    // Stores the pending alternatives as a group and puts one reference in their place. The
    // reference is a copy of the run's last member under the group's name; it keeps the choice
    // mode, by which writeComplexType() tells a group reference from an element.
    auto closePending = [&](OxXmlSchemaElementType reference) {
      OxXmlSchemaGroupType group;
      group.setNamespace(m_namespace);
      group.setStartTagMode(reference.startTagMode());
      group.setElementVector(pending);
      std::string const name = m_owner->insertGroupType(
          group, m_owner->convertNamespaceToPrefix(m_namespace) + ":" + m_elementName.localName() + ".Group");
      reference.setElementName(OxToken(std::string(), name));
      complex.pushBack(reference);
      pending.clear();
    };
    // A declaration with the index of the one before it follows that one's route, into pending or
    // straight into the type, whatever its own mode. Choices A and B of index 1 followed by a
    // single C of index 0 give pending {A, B}, then at C a group reference in their place, then C
    // itself.
    for (std::size_t i = 0; i < declarations.size(); ++i) {
      OxXmlSchemaElementType const& d = declarations[i];
      bool const choice = d.startTagMode() == OxXmlSchemaElementType::XML_STARTTAG_CHOICE;
      if (i > 0 && d.groupIndex() == declarations[i - 1].groupIndex()) {
        if (collecting)
          pending.push_back(d);
        else
          complex.pushBack(d);
        continue;
      }
      // Two runs of choices with different indexes may touch: the first must be closed before the
      // second starts filling the same vector.
      if (i > 0 && collecting &&
          declarations[i - 1].startTagMode() == OxXmlSchemaElementType::XML_STARTTAG_CHOICE)
        closePending(declarations[i - 1]);
      if (choice) {
        pending.push_back(d);
        collecting = true;
      } else {
        complex.pushBack(d);
        collecting = false;
      }
    }
    // A run that reaches the end has no following declaration to close it.
    if (collecting && !declarations.empty()) closePending(declarations.back());

    complex.setAttributeVector(m_attributes);
    // The result may name an earlier type that this one was merged into, so m_type must come from
    // the return value and not from `derived`.
    m_type = m_owner->insertComplexType(complex, derived);
    // The complex type now carries what the children said. Clearing them also leaves no
    // grandchildren whose m_parent would dangle when the parent's vector grows and moves this
    // element.
    m_children.clear();
  }

  // Reached by an element with neither children, attributes nor content; it still needs a type
  // name for its declaration, and elementType() marks such a type nillable.
  if (m_type.empty() && m_contentType.empty()) {
    OxXmlSchemaComplexType empty;
    empty.setNamespace(m_namespace);
    m_type =
        m_owner->insertComplexType(empty, m_owner->convertNamespaceToPrefix(m_namespace) + ":empty.Type");
  }
  // A parent in another namespace refers to this element by "ref", which needs a global
  // declaration in this namespace's file. The holder m_root has no namespace, so a document root
  // that has one becomes global here too.
  if (m_parent && m_namespace != m_parent->m_namespace)
    m_owner->globalElement(m_elementName, m_namespace, m_type);
  // Completes the entry that isRegistered() made with empty names. For an element that took the
  // leaf branch the entry is already erased and nothing is updated.
  if (!m_typeIdString.empty()) m_owner->updateRegistry(m_elementName, m_typeIdString, m_type, m_contentType);
  return m_parent;
}

// Ends an element whose name and type id are already registered, without looking at its content.
// The type is named by the usual rule because the registered element may be an ancestor that is
// still open, with no final type yet.
OxXmlSchemaElement* OxXmlSchemaElement::writeEndTagRecursive() {
  m_type = derivedTypeName();
  if (m_parent && m_namespace != m_parent->m_namespace)
    m_owner->globalElement(m_elementName, m_namespace, m_type);
  return m_parent;
}

// Meaningful after the element's end tag, which sets m_type.
OxXmlSchemaElementType OxXmlSchemaElement::elementType() const {
  OxXmlSchemaElementType d;
  d.setElementName(m_elementName);
  d.setNamespace(m_namespace);
  d.setStartTagMode(m_startTagMode);
  d.setGroupIndex(m_groupIndex);
  d.setType(m_type);
  d.setNillable(isEmptyType(m_type));
  d.setMinOccurs(1);
  return d;
}

void OxXmlSchemaElement::setPointers(OxXmlSchema* owner, OxXmlSchemaElement* parent) {
  m_owner = owner;
  m_parent = parent;
}

std::string const& OxXmlSchemaElement::getNamespace() const { return m_namespace; }

OxXmlSchemaElement* OxXmlSchemaElement::parent() const { return m_parent; }

// The search starts with this element itself, then climbs through its ancestors.
bool OxXmlSchemaElement::isRecursiveElement(OxToken const& token) const {
  for (OxXmlSchemaElement const* e = this; e; e = e->m_parent)
    if (e->m_elementName == token) return true;
  return false;
}

void OxXmlSchemaElement::setTypeIdString(std::string const& text) { m_typeIdString = text; }

bool OxXmlSchemaElement::operator==(OxXmlSchemaElement const& other) const {
  return m_owner == other.m_owner && m_parent == other.m_parent && m_elementName == other.m_elementName &&
         m_namespace == other.m_namespace && m_startTagMode == other.m_startTagMode &&
         m_groupIndex == other.m_groupIndex && m_contentType == other.m_contentType &&
         m_typeIdString == other.m_typeIdString && m_type == other.m_type && m_children == other.m_children &&
         m_attributes == other.m_attributes;
}

// OxXmlSchema

OxXmlSchema::OxXmlSchema() : m_tagState(0), m_current(&m_root), m_groupDepth(0) {
  m_root.setPointers(this, nullptr);
}

// The members cannot simply be copied: m_current and the elements' owner and parent pointers refer
// into the schema they belong to.
OxXmlSchema::OxXmlSchema(OxXmlSchema const& other) : m_current(&m_root) { copyFrom(other); }

OxXmlSchema& OxXmlSchema::operator=(OxXmlSchema const& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

OxXmlSchema::~OxXmlSchema() = default;

void OxXmlSchema::copyFrom(OxXmlSchema const& other) {
  // The index path from the root holder to the other's current element.
  std::vector<std::size_t> path;
  // Pointers into the other tree are useless here, but indexes hold in its copy. With the second
  // child of the document's root element open, the path is {0, 1}; with nothing open it is empty.
  for (OxXmlSchemaElement const* e = other.m_current; e && e->m_parent; e = e->m_parent)
    path.insert(path.begin(), static_cast<std::size_t>(e - e->m_parent->m_children.data()));

  m_tagState = other.m_tagState;
  m_root = other.m_root;
  m_globalElements = other.m_globalElements;
  m_listTypes = other.m_listTypes;
  m_complexTypes = other.m_complexTypes;
  m_groups = other.m_groups;
  m_groupDepth = other.m_groupDepth;
  m_prefixes = other.m_prefixes;
  m_namespaceList = other.m_namespaceList;
  m_registry = other.m_registry;

  // The copied elements may still point at the other schema and its elements; this walks the whole
  // tree and sets both pointers anew. It must run after m_root is assigned, or the assignment
  // would bring the old pointers back.
  struct Fix {
    static void run(OxXmlSchemaElement& e, OxXmlSchema* owner, OxXmlSchemaElement* parent) {
      e.setPointers(owner, parent);
      for (auto& child : e.children()) run(child, owner, &e);
    }
  };
  Fix::run(m_root, this, nullptr);
  m_current = &m_root;
  for (std::size_t index : path) m_current = &m_current->children()[index];
}

// Opens the element as a child of the current one and moves the cursor to it. The result tells
// whether an element of this name was already open; the new one is opened either way and needs its
// end.
bool OxXmlSchema::writeStartTag(OxToken const& token, int mode) {
  // Must be asked before the cursor moves, since the new element would find its own name.
  bool const recursive = m_current->isRecursiveElement(token);
  std::string const& ns = token.namespaceRef();
  if (!ns.empty() && m_prefixes.find(ns) == m_prefixes.end()) {
    // Namespaces whose URIs end in the same word get distinct prefixes, so
    // that their schema files do not overwrite each other.
    std::string const word = lastSegment(ns);
    std::string prefix = word;
    for (int n = 1;; ++n) {
      bool taken = false;
      for (auto const& entry : m_prefixes) taken = taken || entry.second == prefix;
      if (!taken) break;
      // Tries "abc", then "abc1", "abc2" and so on until no other namespace has the prefix.
      prefix = word + std::to_string(n);
    }
    m_prefixes[ns] = prefix;
    // Keeps the order of first use, which decides the order of the files and their imports in
    // write().
    m_namespaceList.push_back(ns);
  }
  m_tagState = 1;
  m_current = m_current->writeStartTag(token, static_cast<OxXmlSchemaElementType::XML_STARTTAG_OPTION>(mode),
                                       static_cast<unsigned int>(m_groupDepth));
  return recursive;
}

// The current element is the parent of the one being started, so its namespace is the one passed
// on.
bool OxXmlSchema::writeStartTagUsingParentNamespace(std::string const& localName, int mode) {
  return writeStartTag(OxToken(m_current->getNamespace() + "#" + localName), mode);
}

void OxXmlSchema::setAttributeName(OxToken const& token) {
  m_tagState = 2;
  m_current->setAttributeName(token);
}

std::string OxXmlSchema::builtInTypeName(std::type_info const& type) {
  // The writer asks whenever the type of its values changes: most of the
  // comparisons end at the names' first letters, without a library call.
  auto const is = [&type](std::type_info const& other) {
    return &type == &other || (type.name()[0] == other.name()[0] && type == other);
  };
  if (is(typeid(bool))) return "boolean";
  if (is(typeid(float))) return "float";
  if (is(typeid(double))) return "double";
  if (is(typeid(unsigned long))) return "unsignedLong";
  if (is(typeid(long))) return "long";
  if (is(typeid(unsigned short))) return "unsignedShort";
  if (is(typeid(short))) return "short";
  if (is(typeid(unsigned char))) return "unsignedByte";
  if (is(typeid(char))) return "byte";
  // A type that is not listed above is described as text.
  return "string";
}

// State 2 means that an attribute has been named and not yet typed. Setting its type moves the
// state to 3, so a second type without a new attribute name goes to the content.
void OxXmlSchema::setType(std::type_info const& type) {
  if (m_tagState == 2)
    setAttributeType(builtInTypeName(type));
  else
    setContentType(builtInTypeName(type));
}

void OxXmlSchema::writeEndTag() {
  m_tagState = 5;
  if (m_current != &m_root) m_current = m_current->writeEndTag();
}

void OxXmlSchema::writeEndTagRecursive() {
  m_tagState = 5;
  if (m_current != &m_root) m_current = m_current->writeEndTagRecursive();
}

// The depth serves as the group index of the elements started from now on, by which writeEndTag()
// finds runs of alternatives.
void OxXmlSchema::openGroup() { ++m_groupDepth; }

void OxXmlSchema::closeGroup() { --m_groupDepth; }

// One token may be registered with several type ids, hence the multimap and the search through its
// range.
std::multimap<OxToken, OxXmlSchema::OxRegisterType>::iterator OxXmlSchema::findRegistered(
    OxToken const& token, std::string const& typeIdString) {
  auto range = m_registry.equal_range(token);
  for (auto it = range.first; it != range.second; ++it)
    if (it->first == token && it->second.typeIdString == typeIdString) return it;
  return m_registry.end();
}

// Concerns the element just started. On true that element has already been ended here, so the
// caller must write neither its content nor its end tag to the schema.
bool OxXmlSchema::isRegistered(OxToken const& token, std::string const& typeIdString) {
  if (findRegistered(token, typeIdString) != m_registry.end()) {
    writeEndTagRecursive();
    return true;
  }
  // Registered before its content is known: a nested element of the same name and type id then
  // finds the entry, and a self-containing class does not recurse without end.
  m_registry.emplace(token, OxRegisterType{typeIdString, std::string(), std::string()});
  m_current->setTypeIdString(typeIdString);
  return false;
}

void OxXmlSchema::unRegister(OxToken const& token, std::string const& typeIdString) {
  auto it = findRegistered(token, typeIdString);
  if (it != m_registry.end()) m_registry.erase(it);
}

void OxXmlSchema::updateRegistry(OxToken const& token, std::string const& typeIdString,
                                 std::string const& typeName, std::string const& contentType) {
  auto it = findRegistered(token, typeIdString);
  if (it != m_registry.end()) {
    it->second.typeName = typeName;
    it->second.contentType = contentType;
  }
}

// Leaves both strings untouched when there is no entry, and sets them empty while the registered
// element is still open.
void OxXmlSchema::getFromRegistry(OxToken const& token, std::string const& typeIdString,
                                  std::string& typeName, std::string& contentType) const {
  auto range = m_registry.equal_range(token);
  for (auto it = range.first; it != range.second; ++it)
    if (it->first == token && it->second.typeIdString == typeIdString) {
      typeName = it->second.typeName;
      contentType = it->second.contentType;
      return;
    }
}

void OxXmlSchema::setAttributeType(std::string const& type) {
  m_tagState = 3;
  m_current->setAttributeType(type);
}

void OxXmlSchema::setContentType(std::string const& type) {
  m_tagState = 4;
  m_current->setContentType(type);
}

// The first declaration of a name in a namespace stays; later ones are dropped even when their
// type differs.
void OxXmlSchema::globalElement(OxToken const& token, std::string const& ns, std::string const& type) {
  for (auto const& g : m_globalElements)
    if (g.elementName() == token && g.getNamespace() == ns) return;
  m_globalElements.emplace_back(token, ns, type);
}

// Prefixes are assigned in writeStartTag(). Looking up a namespace that has none gives an empty
// prefix and adds it to the map, which is why the method is not const.
std::string OxXmlSchema::convertNamespaceToPrefix(std::string const& ns) { return m_prefixes[ns]; }

// List types are keyed by item type alone. The namespace that first needs a list of doubles gives
// it its prefix, and elements of other namespaces get that same name.
std::string OxXmlSchema::insertSimpleType(std::string const& itemType, std::string const& ns) {
  auto it = m_listTypes.find(itemType);
  if (it != m_listTypes.end()) return it->second;
  std::string name = convertNamespaceToPrefix(ns) + ":" + itemType + ".ListType";
  m_listTypes[itemType] = name;
  return name;
}

// Returns the name to use, which is that of the stored type when a convertible one exists. That
// type is then widened by convertType(), so elements described earlier share the change.
std::string OxXmlSchema::insertComplexType(OxXmlSchemaComplexType const& type, std::string const& name) {
  for (auto& entry : m_complexTypes)
    if (entry.second.isTypeConvertible(type)) {
      entry.second.convertType(type);
      return entry.first;
    }
  // A name taken by an inconvertible type gets suffixes: "abc:item.Type", then "abc:item.Type_1",
  // then "abc:item.Type_1_1".
  std::string unique = name;
  while (m_complexTypes.count(unique)) unique += "_1";
  m_complexTypes.emplace(unique, type);
  return unique;
}

// Unlike a complex type, a matching group is reused as it stands, without merging.
std::string OxXmlSchema::insertGroupType(OxXmlSchemaGroupType const& group, std::string const& name) {
  for (auto const& entry : m_groups)
    if (entry.second.isTypeConvertible(group)) return entry.first;
  std::string unique = name;
  while (m_groups.count(unique)) unique += "_1";
  m_groups.emplace(unique, group);
  return unique;
}

bool OxXmlSchema::operator==(OxXmlSchema const& other) const {
  return m_tagState == other.m_tagState && m_root == other.m_root && m_current == other.m_current &&
         m_globalElements == other.m_globalElements && m_listTypes == other.m_listTypes &&
         m_complexTypes == other.m_complexTypes && m_groups == other.m_groups &&
         m_groupDepth == other.m_groupDepth && m_prefixes == other.m_prefixes &&
         m_namespaceList == other.m_namespaceList;
}

// Cuts from the last ".xml" to the end, then from the last ".xsd": "dir/model.xml" gives "model",
// and so does "model.xml.bak".
std::string OxXmlSchema::schemaBaseName(std::string const& documentName) {
  std::size_t const separator = documentName.find_last_of("/\\");
  std::string base = separator == std::string::npos ? documentName : documentName.substr(separator + 1);
  std::size_t cut = base.rfind(".xml");
  if (cut != std::string::npos) base.erase(cut);
  cut = base.rfind(".xsd");
  if (cut != std::string::npos) base.erase(cut);
  return base;
}

// Written as optional whatever minOccurs the declaration carries, since other documents may lack
// the element; a repeated one is unbounded as well.
void OxXmlSchema::writeElementLine(std::ostream& out, OxXmlSchemaElementType const& d,
                                   std::string const& ns) {
  bool const repeated = d.startTagMode() == OxXmlSchemaElementType::XML_STARTTAG_REPEATED;
  if (d.getNamespace() == ns)
    out << "      <element name=\"" << d.elementName().localName() << "\" type=\"" << d.type()
        << (repeated ? "\" minOccurs=\"0\" maxOccurs=\"unbounded\" nillable=\"true\"/>\n"
                     : "\" minOccurs=\"0\" nillable=\"true\"/>\n");
  else  // refers to the global element that the other namespace's file declares
    out << "      <element ref=\"" << convertNamespaceToPrefix(d.getNamespace()) << ":"
        << d.elementName().localName()
        << (repeated ? "\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>\n" : "\" minOccurs=\"0\"/>\n");
}

void OxXmlSchema::writeComplexType(std::ostream& out, std::string const& ns) {
  for (auto const& entry : m_complexTypes) {
    OxXmlSchemaComplexType const& complex = entry.second;
    if (complex.getNamespace() != ns) continue;
    out << "  <complexType name=\"" << afterFirstColon(entry.first) << "\">\n";
    if (complex.elementSize() > 0) {
      // Alternatives may come in any number and order, so a type that begins with a group
      // reference lets its whole sequence repeat.
      if (complex.element(0).startTagMode() == OxXmlSchemaElementType::XML_STARTTAG_CHOICE)
        out << "    <sequence minOccurs=\"0\" maxOccurs=\"unbounded\">\n";
      else
        out << "    <sequence>\n";
      for (auto const& d : complex.elementVector()) {
        // Here the element name is the group's prefixed name, put there when writeEndTag() closed
        // the run.
        if (d.startTagMode() == OxXmlSchemaElementType::XML_STARTTAG_CHOICE) {
          out << "      <group ref=\"" << d.elementName().localName() << "\"/>\n";
          continue;
        }
        writeElementLine(out, d, ns);
      }
      out << "    </sequence>\n\n";
    }
    if (!complex.contentType().empty()) {
      // XML Schema wants the attributes of a type with simple content inside its extension
      // element; without content they follow the sequence directly.
      out << "    <simpleContent>\n      <extension base=\"" << complex.contentType() << "\">\n";
      for (auto const& a : complex.attributeVector())
        out << "        <attribute name=\"" << a.elementName().localName() << "\" type=\"" << a.type()
            << "\"/>\n";
      out << "      </extension>\n    </simpleContent>\n";
    } else {
      for (auto const& a : complex.attributeVector())
        out << "    <attribute name=\"" << a.elementName().localName() << "\" type=\"" << a.type()
            << "\"/>\n";
    }
    out << "  </complexType>\n\n";
  }
}

// Writes the files beside the document: "dir/model.xml" with a namespace of prefix "abc" gives
// "dir/model.abc.xsd". With no namespace met it writes nothing and returns true.
bool OxXmlSchema::write(std::string const& fileName) {
  std::size_t const separator = fileName.find_last_of("/\\");
  // A name that gives no file (empty, a folder, "." or "..") has no document
  // to describe: no schema file is made up beside it.
  std::string const last = separator == std::string::npos ? fileName : fileName.substr(separator + 1);
  if (last.empty() || last == "." || last == "..") return false;
  std::string const directory =
      separator == std::string::npos ? std::string() : fileName.substr(0, separator + 1);
  std::string const base = schemaBaseName(fileName);
  auto fileOf = [&](std::string const& ns) { return base + "." + convertNamespaceToPrefix(ns) + ".xsd"; };

  bool result = true;
  for (std::size_t n = 0; n < m_namespaceList.size(); ++n) {
    std::string const& ns = m_namespaceList[n];
    std::ofstream out(directory + fileOf(ns), std::ios::out | std::ios::trunc);
    if (!out) {
      // One file that cannot be opened makes the result false, but the other namespaces are still
      // written.
      result = false;
      continue;
    }
    // XML Schema is the default namespace of the file, so the unprefixed names from
    // builtInTypeName(), such as "double", resolve to the built-in types.
    out << "<schema xmlns=\"" << XmlSchemaNamespace << "\"\n";
    for (auto const& other : m_namespaceList)
      out << "  xmlns:" << convertNamespaceToPrefix(other) << "=\"" << other << "\"\n";
    out << "  targetNamespace=\"" << ns << "\"\n  elementFormDefault = \"qualified\">\n\n";
    // Each file imports the namespaces first met after its own: of three, the first imports two
    // and the last none. The location needs no directory because the files lie side by side.
    for (std::size_t later = n + 1; later < m_namespaceList.size(); ++later)
      out << "  <import namespace=\"" << m_namespaceList[later] << "\" schemaLocation=\""
          << fileOf(m_namespaceList[later]) << "\"/>\n\n";
    for (auto const& g : m_globalElements)
      if (g.getNamespace() == ns)
        out << "  <element name=\"" << g.elementName().localName() << "\" type=\"" << g.type()
            << "\" nillable=\"true\"/>\n";
    out << "\n";
    writeComplexType(out, ns);
    for (auto const& entry : m_groups) {
      OxXmlSchemaGroupType const& group = entry.second;
      if (group.getNamespace() != ns) continue;
      bool const choice = group.startTagMode() == OxXmlSchemaElementType::XML_STARTTAG_CHOICE;
      out << "  <group name=\"" << afterFirstColon(entry.first) << "\">\n"
          << (choice ? "    <choice>\n" : "    <sequence>\n");
      for (auto const& d : group.elementVector()) {
        writeElementLine(out, d, ns);
      }
      out << (choice ? "    </choice>\n" : "    </sequence>\n") << "  </group>\n\n";
    }
    std::string const prefix = convertNamespaceToPrefix(ns);
    for (auto const& entry : m_listTypes) {
      // List types store no namespace, so the prefix in front of the colon decides which file
      // declares them.
      std::size_t const colon = entry.second.find(':');
      std::string const listPrefix =
          colon == std::string::npos ? std::string() : entry.second.substr(0, colon);
      if (listPrefix != prefix) continue;
      out << "  <simpleType name=\"" << afterFirstColon(entry.second) << "\">\n    <list itemType=\""
          << entry.first << "\"/>\n  </simpleType>\n\n";
    }
    out << "</schema>";
  }
  return result;
}
