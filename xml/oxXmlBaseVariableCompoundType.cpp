#include "xml/oxXmlBaseVariableCompoundType.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundCore/oxDllLoader.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlRegistersAlike.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlWriter.h"

namespace {
std::atomic<bool> s_librariesFromAnyDocument{false};

/// The creators that the first container of a class registered, in order,
/// and the table they make, which every container of the class that
/// registers the same calls shares. When the class said that its containers
/// all register alike, later ones take the table without registering.
struct ClassCreators {
  std::vector<std::pair<OxToken, OxXmlCreatorFunction> > calls;
  std::shared_ptr<OxXmlFactory::CreatorMap> table;
  bool alike = false;

  bool sameCalls(const ClassCreators& other) const {
    if (calls.size() != other.calls.size()) return false;
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].second != other.calls[i].second || !(calls[i].first == other.calls[i].first)) return false;
    return true;
  }
};

typedef std::unordered_map<std::type_index, const ClassCreators*> ClassCreatorIndex;

std::mutex& classCreatorMutex() {
  static std::mutex mutex;
  return mutex;
}

/// Published tables live as long as the process: containers anywhere share them.
ClassCreatorIndex& sharedClassCreators() {
  static ClassCreatorIndex* index = new ClassCreatorIndex;
  return *index;
}

/// Lock-free lookups of the classes this thread has seen already, keyed by
/// the address of the class's type information, which hashes for nothing
/// where a type_index hashes the class's name. A class met through two
/// type_info objects just has two entries.
typedef std::unordered_map<const std::type_info*, const ClassCreators*> ThreadClassCreatorIndex;

ThreadClassCreatorIndex& threadClassCreators() {
  thread_local ThreadClassCreatorIndex index;
  return index;
}

const ClassCreators* lookupClassCreators(const std::type_info& type) {
  // Containers of one class usually come in runs.
  thread_local const std::type_info* lastType = nullptr;
  thread_local const ClassCreators* lastCreators = nullptr;
  if (lastType == &type) return lastCreators;
  ThreadClassCreatorIndex& cache = threadClassCreators();
  auto cached = cache.find(&type);
  if (cached == cache.end()) {
    std::lock_guard<std::mutex> lock(classCreatorMutex());
    const ClassCreatorIndex& shared = sharedClassCreators();
    const auto it = shared.find(std::type_index(type));
    if (it == shared.end()) return nullptr;
    cached = cache.emplace(&type, it->second).first;
  }
  lastType = &type;
  lastCreators = cached->second;
  return cached->second;
}

/// Makes `candidate` the creators of `type` unless the class has some.
/// Returns those to share: the existing ones when they hold the same calls,
/// the candidate when it was published, null when the container must keep a
/// table of its own.
const ClassCreators* publishClassCreators(const std::type_info& type,
                                          std::unique_ptr<ClassCreators>& candidate) {
  const ClassCreators* result = nullptr;
  {
    std::lock_guard<std::mutex> lock(classCreatorMutex());
    const auto inserted = sharedClassCreators().emplace(std::type_index(type), candidate.get());
    if (inserted.second)
      result = candidate.release();
    else if (inserted.first->second->sameCalls(*candidate))
      result = inserted.first->second;
  }
  if (result) threadClassCreators().emplace(&type, result);
  return result;
}

/// The registration of creators that an xmlInit() in progress on this thread
/// checks against its class's calls or records as the first of its class;
/// nested when registering initialises another container.
struct CreatorSession {
  const OxXmlBaseVariableCompoundType* container;
  const ClassCreators* expected;
  std::size_t index;
  std::unique_ptr<ClassCreators> recording;
  bool own;
  CreatorSession* outer;
};

thread_local CreatorSession* t_creatorSession = nullptr;

const OxXmlFactory::CreatorMap& emptyCreatorMap() {
  static const OxXmlFactory::CreatorMap map;
  return map;
}

}  // namespace

OxBaseXmlFactory::~OxBaseXmlFactory() = default;

OxXmlFactory::~OxXmlFactory() = default;

void OxXmlFactory::registerComponentCreator(const OxToken& token, OxXmlCreatorFunction creator) {
  // A table shared with another factory is copied before it changes.
  if (!m_creators)
    m_creators = std::make_shared<CreatorMap>();
  else if (m_creators.use_count() > 1)
    m_creators = std::make_shared<CreatorMap>(*m_creators);
  // The table matches by local name; the later token replaces the earlier one.
  m_creators->erase(token);
  m_creators->emplace(token, creator);
}

const OxXmlFactory::CreatorMap& OxXmlFactory::creatorMap() const {
  return m_creators ? *m_creators : emptyCreatorMap();
}

OxXmlObject* OxXmlFactory::newObjectFromToken(const OxToken& token) const {
  const CreatorMap& creators = creatorMap();
  const auto it = creators.find(token);
  if (it == creators.end() || !it->second) {
    Ox::Print::instance().write(4,
                                "OxXmlFactory::newObjectFromToken() error:\n\t\"%s\" tag not registered in "
                                "registerComponentCreators().\n",
                                token.c_str());
    return nullptr;
  }
  return it->second();
}

bool OxXmlFactory::operator==(const OxXmlFactory& other) const {
  if (m_creators == other.m_creators) return true;
  const CreatorMap& mine = creatorMap();
  const CreatorMap& others = other.creatorMap();
  if (mine.size() != others.size()) return false;
  for (auto a = mine.begin(), b = others.begin(); a != mine.end(); ++a, ++b)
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
  if (!m_factory.creatorMap().empty()) {
    registerComponentCreators();
    return true;
  }
  const ClassCreators* const known = lookupClassCreators(typeid(*this));
  if (known && known->alike) {
    m_factory.shareTable(known->table);
    return true;
  }
  CreatorSession session{this, known, 0, nullptr, false, t_creatorSession};
  if (!session.expected) session.recording.reset(new ClassCreators);
  t_creatorSession = &session;
  registerComponentCreators();
  t_creatorSession = session.outer;

  if (session.own) return true;
  if (session.recording) {
    for (const auto& call : session.recording->calls)
      m_factory.registerComponentCreator(call.first, call.second);
    session.recording->table = m_factory.table();
    if (const ClassCreators* published = publishClassCreators(typeid(*this), session.recording))
      m_factory.shareTable(published->table);
  } else if (session.index == session.expected->calls.size()) {
    m_factory.shareTable(session.expected->table);
  } else {
    // Fewer creators than the first container of the class registered.
    for (std::size_t i = 0; i < session.index; ++i)
      m_factory.registerComponentCreator(session.expected->calls[i].first, session.expected->calls[i].second);
  }
  return true;
}

bool OxXmlBaseVariableCompoundType::read(OxXmlReader& reader) {
  const bool result = OxXmlObject::read(reader);
  if (reader.mode() == 3) return result;
  m_childRefused = false;
  // The reader's own element is handed on uncopied, as the compound type
  // hands it: its storage may move once the child is read, so that an
  // override copies it where it needs it after reading has begun. A refused
  // child was not read: the reader still stands on it for the message.
  for (int event = reader.readXml(); event == 1 || event == 3; event = reader.readXml()) {
    if (!readValueFromToken(reader.element(), reader)) {
      Ox::Print::instance().write(4, "Bad token: %s on line %d\n",
                                  reader.element().namespaceAndToken().c_str(), reader.lineCountOfFile());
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
  CreatorSession* const session = t_creatorSession;
  if (session && session->container == this && !session->own) {
    if (session->recording) {
      session->recording->calls.emplace_back(token, creator);
      return;
    }
    if (session->index < session->expected->calls.size()) {
      const auto& call = session->expected->calls[session->index];
      if (call.second == creator && call.first == token) {
        ++session->index;
        return;
      }
    }
    // This container registers differently from the first of its class: it
    // keeps a table of its own, starting with what it registered so far.
    session->own = true;
    for (std::size_t i = 0; i < session->index; ++i)
      m_factory.registerComponentCreator(session->expected->calls[i].first,
                                         session->expected->calls[i].second);
  }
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

void OxXml::registersCreatorsAlike(const OxXmlBaseVariableCompoundType& container,
                                   const std::type_info& type) {
  CreatorSession* const session = t_creatorSession;
  if (session && session->container == &container && session->recording && typeid(container) == type)
    session->recording->alike = true;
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
