#include "xml/oxXmlBaseVariableCompoundType.h"

#include <atomic>
#include <memory>
#include <typeinfo>

#include "foundCore/oxDllLoader.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlWriter.h"

namespace {
std::atomic<bool> s_librariesFromAnyDocument{false};
}  // namespace

OxBaseXmlFactory::~OxBaseXmlFactory() = default;

OxXmlFactory::~OxXmlFactory() = default;

void OxXmlFactory::registerComponentCreator(const OxToken& token, OxXmlCreatorFunction creator) {
  // The table matches by local name; the later token replaces the earlier one.
  m_creators.erase(token);
  m_creators.emplace(token, creator);
}

OxXmlObject* OxXmlFactory::newObjectFromToken(const OxToken& token) const {
  const auto it = m_creators.find(token);
  if (it == m_creators.end() || !it->second) {
    Ox::Print::instance().write(4,
                                "OxXmlFactory::newObjectFromToken() error:\n\t\"%s\" tag not registered in "
                                "registerComponentCreators().\n",
                                token.c_str());
    return nullptr;
  }
  return it->second();
}

bool OxXmlFactory::operator==(const OxXmlFactory& other) const {
  if (m_creators.size() != other.m_creators.size()) return false;
  for (auto a = m_creators.begin(), b = other.m_creators.begin(); a != m_creators.end(); ++a, ++b)
    if (!(a->first == b->first) || a->second != b->second) return false;
  return true;
}

OxXmlBaseVariableCompoundType::OxXmlBaseVariableCompoundType(const OxXmlBaseVariableCompoundType& other)
    : OxXmlObject(other), m_factory(), m_libraries(other.m_libraries) {}

OxXmlBaseVariableCompoundType& OxXmlBaseVariableCompoundType::operator=(
    const OxXmlBaseVariableCompoundType& other) {
  if (this != &other) {
    OxXmlObject::operator=(other);
    m_libraries = other.m_libraries;
  }
  return *this;
}

OxXmlBaseVariableCompoundType::~OxXmlBaseVariableCompoundType() = default;

bool OxXmlBaseVariableCompoundType::operator==(const OxXmlBaseVariableCompoundType& other) const {
  if (!OxXmlObject::operator==(other)) return false;
  if (xmlInitialized() && other.xmlInitialized() && !(m_factory == other.m_factory)) return false;
  return m_libraries == other.m_libraries;
}

void OxXmlBaseVariableCompoundType::accept(OxXmlObjectVisitor* visitor) { visitor->visit(this); }

bool OxXmlBaseVariableCompoundType::xmlInit() {
  OxXmlObject::xmlInit();
  registerComponentCreators();
  return true;
}

bool OxXmlBaseVariableCompoundType::read(OxXmlReader& reader) {
  const bool result = OxXmlObject::read(reader);
  if (reader.mode() == 3) return result;
  m_childRefused = false;
  for (int event = reader.readXml(); event == 1 || event == 3; event = reader.readXml()) {
    const OxToken token = reader.element();
    if (!readValueFromToken(token, reader)) {
      Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.namespaceAndToken().c_str(),
                                  reader.lineCountOfFile());
      if (event == 1) reader.nextMatchingEndTag();
      m_childRefused = true;
    }
  }
  return result && !m_childRefused;
}

bool OxXmlBaseVariableCompoundType::write(OxXmlWriter& writer) const {
  const bool result = OxXmlObject::write(writer);
  if (m_libraries.size() > 0) {
    writer.writeStartTagUsingParentNamespace(OxXml::OxAddLibrariesToken);
    m_libraries.write(writer);
    writer.writeEndTag();
  }
  return result;
}

bool OxXmlBaseVariableCompoundType::writeSchema(OxXmlSchema& schema) const {
  const bool result = OxXmlObject::writeSchema(schema);
  const OxXmlFactory::CreatorMap& creators = m_factory.creatorMap();
  if (creators.empty()) return result;
  schema.openGroup();
  schema.writeStartTagUsingParentNamespace(OxXml::OxAddLibrariesToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_CHOICE);
  LibraryList().writeSchema(schema);
  schema.writeEndTag();
  for (const auto& entry : creators) {
    std::unique_ptr<OxXmlObject> object(entry.second ? entry.second() : nullptr);
    if (!object) continue;
    schema.writeStartTag(entry.first, OxXmlSchemaElementType::XML_STARTTAG_CHOICE);
    // A kind described before is closed by the schema writer as a reference.
    OxXmlObject const& kind = *object;
    if (!schema.isRegistered(entry.first, typeid(kind).name())) {
      object->writeSchema(schema);
      schema.writeEndTag();
    }
  }
  schema.closeGroup();
  return result;
}

void OxXmlBaseVariableCompoundType::registerComponentCreator(const OxToken& token,
                                                             OxXmlCreatorFunction creator) {
  m_factory.registerComponentCreator(token, creator);
}

OxXmlObject* OxXmlBaseVariableCompoundType::newObjectFromToken(const OxToken& token) const {
  ensureXmlInit();
  return m_factory.newObjectFromToken(token);
}

void OxXmlBaseVariableCompoundType::processLibraries() {
  for (const OxXmlBasicType<std::string>& entry : m_libraries.vectorContainer()) {
    // Names come from documents: only bare names load, through the dynamic
    // loader's own search. The library stays loaded after the loader is gone,
    // as its creators are called later.
    OxDllLoader loader;
    if (!loader.loadDllByBareName(entry.value(), OxDllLoader::librarySuffix())) continue;
    auto getClassToken = reinterpret_cast<OxGetClassTokenFunction>(loader.getFunction("getClassToken"));
    if (!getClassToken)
      Ox::Print::instance().write(5, "OxBaseExpressionTreeContainer Error -- getClassToken not found in DLL");
    auto getCreator = reinterpret_cast<OxGetCreatorFunction>(loader.getFunction("getCreator"));
    if (!getCreator)
      Ox::Print::instance().write(5, "OxBaseExpressionTreeContainer Error -- getCreator not found in DLL");
    if (getClassToken && getCreator) {
      for (int j = 0;; ++j) {
        const OxToken& token = getClassToken(j);
        if (token.localName().empty()) break;
        OxXmlCreatorFunction creator = getCreator(j);
        if (!creator) break;
        registerComponentCreator(token, creator);
      }
    }
    return;
  }
}

bool OxXmlBaseVariableCompoundType::librariesFromAnyDocument() { return s_librariesFromAnyDocument.load(); }

void OxXmlBaseVariableCompoundType::setLibrariesFromAnyDocument(bool allow) {
  s_librariesFromAnyDocument.store(allow);
}

bool OxXmlBaseVariableCompoundType::isLocalDocument(const OxXmlReader& reader) {
  // The document entry points name memory and socket documents "buffer" and
  // "TCP", the viewer's network messages "TRANSPORT"; URLs keep their scheme.
  const std::string& name = reader.filename();
  return !name.empty() && name != "buffer" && name != "TCP" && name != "TRANSPORT" &&
         name.find("://") == std::string::npos;
}

bool OxXmlBaseVariableCompoundType::readLibraries(OxXmlReader& reader) {
  m_libraries.read(reader);
  if (m_libraries.size() == 0) return true;
  if (!librariesFromAnyDocument() && !isLocalDocument(reader)) {
    Ox::Print::instance().write(4,
                                "OxXmlBaseVariableCompoundType: class libraries not loaded from document %s: "
                                "only documents read from local files load code.\n",
                                reader.filename().c_str());
    return true;
  }
  processLibraries();
  return true;
}
