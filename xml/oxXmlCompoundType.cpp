#include "xml/oxXmlCompoundType.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "xml/oxByteCompare.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlRegistersAlike.h"
#include "xml/oxXmlRegistersHeld.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

/// The registrations of one class, shared by all its objects that register
/// the same members at the same places. Members are held as offsets from the
/// compound base of the object. The registration calls are kept in order, so
/// that a later object can be checked against them call by call and, when it
/// differs, can replay them into tables of its own.
class OxXmlClassRegistration {
public:
  /// A member lies at `offset` from the object, or is held by the pointer
  /// there when `held` is set.
  struct Call {
    unsigned char kind;
    OxToken token;
    std::ptrdiff_t offset;
    OxXml::HeldMember held;
  };
  struct Member {
    OxToken token;
    std::ptrdiff_t offset;
    OxXml::HeldMember held;
    bool readOnly;
  };
  typedef std::vector<Member> Members;
  /// A local name's length and eight of its bytes, compared before the name
  /// itself: equal names give equal keys, and names of up to eight bytes
  /// with equal keys are equal.
  struct NameKey {
    std::uint64_t head;
    std::size_t size;

    static NameKey of(std::string const& name) {
      char const* const p = name.data();
      std::size_t const n = name.size();
      std::uint64_t head = 0;
      if (n >= 8) {
        std::memcpy(&head, p, 8);
      } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        head = first | static_cast<std::uint64_t>(last) << 32;
      } else if (n > 0) {
        head = static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) |
               static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
               static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
      }
      return NameKey{head, n};
    }
  };
  typedef std::vector<NameKey> NameKeys;

  std::vector<Call> calls;
  Members components;
  Members attributes;
  /// The keys of `components` and `attributes`, entry by entry.
  NameKeys componentKeys;
  NameKeys attributeKeys;
  /// Where the next search of each list starts: just after the member found
  /// last. Members are written in table order, so a document read back
  /// mostly names the next one. Only a hint: threads may overwrite it.
  mutable std::atomic<std::size_t> nextComponent{0};
  mutable std::atomic<std::size_t> nextAttribute{0};
  std::vector<std::pair<OxToken, std::uint32_t> > descriptors;
  bool hasComponentTable = false;
  bool hasAttributeTable = false;
  bool hasDescriptorTable = false;
  /// The class said that its objects all register alike: later objects take
  /// the tables without registering.
  bool alike = false;

  /// Builds the ordered tables from the calls with the semantics of the
  /// per-object maps: a later registration under a local name replaces the
  /// member, the first token stays the key.
  void resolve() {
    typedef std::pair<std::ptrdiff_t, OxXml::HeldMember> Place;
    std::map<OxToken, Place> componentMap;
    std::map<OxToken, Place> attributeMap;
    std::map<OxToken, std::uint32_t> descriptorMap;
    for (Call const& call : calls) {
      switch (call.kind) {
        case OxXmlCompoundType::ComponentReadOnly:
          descriptorMap[call.token] = 0;
          hasDescriptorTable = true;
          // fall through
        case OxXmlCompoundType::Component:
          componentMap[call.token] = Place(call.offset, call.held);
          hasComponentTable = true;
          break;
        case OxXmlCompoundType::AttributeReadOnly:
          descriptorMap[call.token] = 1;
          hasDescriptorTable = true;
          // fall through
        case OxXmlCompoundType::Attribute:
          attributeMap[call.token] = Place(call.offset, call.held);
          hasAttributeTable = true;
          break;
      }
    }
    descriptors.assign(descriptorMap.begin(), descriptorMap.end());
    for (auto const& entry : componentMap)
      components.push_back(
          Member{entry.first, entry.second.first, entry.second.second, descriptor(entry.first) == 0});
    for (auto const& entry : attributeMap)
      attributes.push_back(
          Member{entry.first, entry.second.first, entry.second.second, descriptor(entry.first) == 1});
    for (Member const& member : components) componentKeys.push_back(NameKey::of(member.token.localName()));
    for (Member const& member : attributes) attributeKeys.push_back(NameKey::of(member.token.localName()));
  }

  /// The read-only descriptor of a local name; -1 when it has none.
  long descriptor(std::string const& localName) const {
    auto const it = std::lower_bound(descriptors.begin(), descriptors.end(), localName,
                                     [](std::pair<OxToken, std::uint32_t> const& entry,
                                        std::string const& name) { return entry.first.localName() < name; });
    if (it == descriptors.end() || it->first.localName() != localName) return -1;
    return static_cast<long>(it->second);
  }

  /// The member of `members` (keyed by `keys`) named `localName`; null when
  /// none is. Classes have few members: a scan of the packed keys, from
  /// `next` round to it, beats a search that compares names.
  [[gnu::always_inline]] static Member const* find(Members const& members, NameKeys const& keys,
                                                   std::atomic<std::size_t>& next,
                                                   std::string const& localName) {
    NameKey const key = NameKey::of(localName);
    std::size_t const count = keys.size();
    std::size_t const start = next.load(std::memory_order_relaxed);
    for (std::size_t n = 0, i = start < count ? start : 0; n < count; ++n, i = i + 1 < count ? i + 1 : 0)
      if (keys[i].head == key.head && keys[i].size == key.size &&
          (key.size <= 8 || OxByteCompare::equal(members[i].token.localName(), localName))) {
        next.store(i + 1, std::memory_order_relaxed);
        return &members[i];
      }
    return nullptr;
  }

  bool sameCalls(OxXmlClassRegistration const& other) const {
    if (calls.size() != other.calls.size()) return false;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      Call const& a = calls[i];
      Call const& b = other.calls[i];
      if (a.kind != b.kind || a.offset != b.offset || a.held != b.held || !(a.token == b.token)) return false;
    }
    return true;
  }

  /// Calls `f(token, member)` for every element (or attribute) member of
  /// `object` in token order, from whichever tables the object uses.
  template <class F>
  static void forEach(OxXmlCompoundType const& object, bool attributeMembers, F f) {
    if (OxXmlClassRegistration const* table = object.m_classTable) {
      for (Member const& member : attributeMembers ? table->attributes : table->components)
        f(member.token, memberOf(object, member.offset, member.held));
      return;
    }
    OxXmlComponentMap const* map = attributeMembers ? object.m_attributeComponentMap : object.m_componentMap;
    if (map)
      for (auto const& entry : *map) f(entry.first, entry.second);
  }

  /// The same for the members that are written: read-only ones are skipped,
  /// known from the shared table without a look-up where the object uses it.
  template <class F>
  static void forEachWritten(OxXmlCompoundType const& object, bool attributeMembers, F f) {
    if (OxXmlClassRegistration const* table = object.m_classTable) {
      for (Member const& member : attributeMembers ? table->attributes : table->components)
        if (!member.readOnly) f(member.token, memberOf(object, member.offset, member.held));
      return;
    }
    bool const readOnlyMarks = object.m_specialDescriptorMap != nullptr;
    forEach(object, attributeMembers, [&](OxToken const& token, OxXmlObject* member) {
      if (readOnlyMarks &&
          (attributeMembers ? object.isReadOnlyAttribute(token) : object.isReadOnlyComponent(token)))
        return;
      f(token, member);
    });
  }

  /// Members held through pointers are elements.
  static unsigned char heldKind() { return OxXmlCompoundType::Component; }
  /// The member that `offset` (and `held`) name in `object`.
  static OxXmlObject* memberOf(OxXmlCompoundType const& object, std::ptrdiff_t offset,
                               OxXml::HeldMember held) {
    OxXmlObject* const place = object.memberAt(offset);
    return held ? held(place) : place;
  }
  /// The member of `object` named `localName`: from the shared table, else
  /// from the object's own tables, which are made when absent. Out of line:
  /// OxXmlCompoundType::ownComponentLookup() takes the usual member itself.
  [[gnu::noinline]] static bool memberLookup(OxXmlCompoundType& object, std::string const& localName,
                                             OxXmlObject*& member, bool attribute);
  /// readValueFromSpecialToken() of `object` with a copy of `token`. Out of
  /// line, so that reading a member sets up no token.
  [[gnu::noinline]] static bool readSpecial(OxXmlCompoundType& object, OxToken const& token,
                                            OxXmlReader& reader);
  /// Adds the member that `call` registered to the own tables of `object`.
  static void replay(OxXmlCompoundType& object, Call const& call);
  /// A registration of `object`: checked against or recorded into the
  /// session in progress, or added to the object's own tables.
  static void registerAt(OxXmlCompoundType& object, unsigned char kind, OxToken const& token,
                         OxXmlObject* member, std::ptrdiff_t offset, OxXml::HeldMember held);

  /// The table every object of `type` shares so far; null before the first.
  static OxXmlClassRegistration const* lookup(std::type_info const& type);
  /// Makes `candidate` the table of `type` unless one exists. Returns the
  /// table to use: the existing one when it holds the same calls, the
  /// candidate when it was published, null when the object must keep its
  /// own tables (the candidate then stays with the caller).
  static OxXmlClassRegistration const* publish(std::type_info const& type,
                                               std::unique_ptr<OxXmlClassRegistration>& candidate);
};

namespace {

typedef std::unordered_map<std::type_index, OxXmlClassRegistration const*> TableIndex;

std::mutex& tableMutex() {
  static std::mutex mutex;
  return mutex;
}

/// Published tables live as long as the process: objects anywhere may point
/// at them.
TableIndex& sharedTables() {
  static TableIndex* tables = new TableIndex;
  return *tables;
}

/// Lock-free lookups of tables this thread has seen already, keyed by the
/// address of the class's type information, which hashes for nothing where
/// a type_index hashes the class's name. A class met through two type_info
/// objects just has two entries.
typedef std::unordered_map<std::type_info const*, OxXmlClassRegistration const*> ThreadTableIndex;

ThreadTableIndex& threadTables() {
  thread_local ThreadTableIndex tables;
  return tables;
}

/// The registration that an xmlInit() in progress on this thread checks or
/// records; nested when a registerComponents() initialises other objects.
struct RegistrationSession {
  OxXmlCompoundType* object;
  OxXmlClassRegistration const* expected;
  std::size_t index;
  std::unique_ptr<OxXmlClassRegistration> recording;
  bool own;
  RegistrationSession* outer;
};

thread_local RegistrationSession* t_session = nullptr;

}  // namespace

OxXmlClassRegistration const* OxXmlClassRegistration::lookup(std::type_info const& type) {
  // Objects of a few classes nest and alternate (a link, its kinematics, its
  // transformation, ...): a small direct-mapped cache in front of the
  // thread's index answers most look-ups with one comparison.
  struct Slot {
    std::type_info const* type;
    OxXmlClassRegistration const* table;
  };
  thread_local Slot recent[64] = {};
  Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % 64];
  if (slot.type == &type) return slot.table;
  ThreadTableIndex& cache = threadTables();
  auto const cached = cache.find(&type);
  if (cached != cache.end()) {
    slot = Slot{&type, cached->second};
    return cached->second;
  }
  std::lock_guard<std::mutex> lock(tableMutex());
  TableIndex const& tables = sharedTables();
  auto const it = tables.find(std::type_index(type));
  if (it == tables.end()) return nullptr;
  cache.emplace(&type, it->second);
  slot = Slot{&type, it->second};
  return it->second;
}

OxXmlClassRegistration const* OxXmlClassRegistration::publish(
    std::type_info const& type, std::unique_ptr<OxXmlClassRegistration>& candidate) {
  OxXmlClassRegistration const* result = nullptr;
  {
    std::lock_guard<std::mutex> lock(tableMutex());
    auto const inserted = sharedTables().emplace(std::type_index(type), candidate.get());
    if (inserted.second)
      result = candidate.release();
    else if (inserted.first->second->sameCalls(*candidate))
      result = inserted.first->second;
  }
  if (result) threadTables().emplace(&type, result);
  return result;
}

void OxXmlCompoundType::deleteOwnTables() {
  delete m_componentMap;
  delete m_attributeComponentMap;
  delete m_specialDescriptorMap;
}

void OxXmlCompoundType::accept(OxXmlObjectVisitor* visitor) { visitor->visit(this); }

OxXmlObject* OxXmlCompoundType::memberAt(std::ptrdiff_t offset) const {
  std::uintptr_t const base = reinterpret_cast<std::uintptr_t>(this);
  return reinterpret_cast<OxXmlObject*>(base + static_cast<std::uintptr_t>(offset));
}

void OxXmlClassRegistration::replay(OxXmlCompoundType& object, Call const& call) {
  object.addToOwnTables(static_cast<OxXmlCompoundType::RegistrationKind>(call.kind), call.token,
                        memberOf(object, call.offset, call.held));
}

bool OxXmlCompoundType::xmlInit() {
  OxXmlObject::xmlInit();
  if (hasOwnTables()) {
    registerComponents();
    return true;
  }
  OxXmlClassRegistration const* const known = OxXmlClassRegistration::lookup(typeid(*this));
  if (known && known->alike) {
    m_classTable = known;
    return true;
  }
  RegistrationSession session{this, known, 0, nullptr, false, t_session};
  if (!session.expected) session.recording.reset(new OxXmlClassRegistration);
  t_session = &session;
  registerComponents();
  t_session = session.outer;

  if (session.own) return true;
  if (session.recording) {
    session.recording->resolve();
    m_classTable = OxXmlClassRegistration::publish(typeid(*this), session.recording);
    if (!m_classTable)
      for (OxXmlClassRegistration::Call const& call : session.recording->calls)
        OxXmlClassRegistration::replay(*this, call);
  } else if (session.index == session.expected->calls.size()) {
    m_classTable = session.expected;
  } else {
    // Fewer members than the first object of the class registered.
    m_classTable = nullptr;
    for (std::size_t i = 0; i < session.index; ++i) {
      OxXmlClassRegistration::Call const& call = session.expected->calls[i];
      OxXmlClassRegistration::replay(*this, call);
    }
  }
  return true;
}

void OxXml::registersComponentsAlike(OxXmlCompoundType const& object, std::type_info const& type) {
  RegistrationSession* const session = t_session;
  if (session && session->object == &object && session->recording && typeid(object) == type)
    session->recording->alike = true;
}

namespace {

std::ptrdiff_t offsetFrom(void const* object, void const* place) {
  return static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(place) -
                                     reinterpret_cast<std::uintptr_t>(object));
}

}  // namespace

void OxXmlCompoundType::registerAny(RegistrationKind kind, OxToken const& token, OxXmlObject* member) {
  OxXmlClassRegistration::registerAt(*this, kind, token, member, offsetFrom(this, member), nullptr);
}

void OxXml::registerComponentHeld(OxXmlCompoundType& object, OxToken const& token, void const* field,
                                  HeldMember held) {
  OxXmlClassRegistration::registerAt(object, OxXmlClassRegistration::heldKind(), token, held(field),
                                     offsetFrom(&object, field), held);
}

void OxXmlClassRegistration::registerAt(OxXmlCompoundType& object, unsigned char kind, OxToken const& token,
                                        OxXmlObject* member, std::ptrdiff_t offset, OxXml::HeldMember held) {
  RegistrationSession* const session = t_session;
  if (session && session->object == &object && !session->own) {
    if (member && session->recording) {
      session->recording->calls.push_back(Call{kind, token, offset, held});
      return;
    }
    if (member && session->expected && session->index < session->expected->calls.size()) {
      Call const& call = session->expected->calls[session->index];
      if (call.kind == kind && call.offset == offset && call.held == held && call.token == token) {
        ++session->index;
        return;
      }
    }
    // This object registers differently from the first of its class (or a
    // null member): it keeps tables of its own, starting with what it
    // registered so far.
    session->own = true;
    object.m_classTable = nullptr;
    if (session->recording) {
      for (Call const& call : session->recording->calls) replay(object, call);
    } else {
      for (std::size_t i = 0; i < session->index; ++i) replay(object, session->expected->calls[i]);
    }
  } else {
    object.makeOwnTables();
  }
  object.addToOwnTables(static_cast<OxXmlCompoundType::RegistrationKind>(kind), token, member);
}

void OxXmlCompoundType::addToOwnTables(RegistrationKind kind, OxToken const& token, OxXmlObject* member) {
  switch (kind) {
    case ComponentReadOnly:
      createSpecialDescriptorMap();
      (*m_specialDescriptorMap)[token] = 0;
      // fall through
    case Component:
      createComponentMap();
      (*m_componentMap)[token] = member;
      break;
    case AttributeReadOnly:
      createSpecialDescriptorMap();
      (*m_specialDescriptorMap)[token] = 1;
      // fall through
    case Attribute:
      createAttributeComponentMap();
      (*m_attributeComponentMap)[token] = member;
      break;
  }
}

void OxXmlCompoundType::makeOwnTables() {
  OxXmlClassRegistration const* const table = m_classTable;
  if (!table) return;
  m_classTable = nullptr;
  for (OxXmlClassRegistration::Call const& call : table->calls) OxXmlClassRegistration::replay(*this, call);
}

void OxXmlCompoundType::registerComponents() {}

void OxXmlCompoundType::registerComponent(OxToken const& token, OxXmlObject* member) {
  registerAny(Component, token, member);
}

void OxXmlCompoundType::registerComponentReadOnly(OxToken const& token, OxXmlObject* member) {
  registerAny(ComponentReadOnly, token, member);
}

void OxXmlCompoundType::registerAttributeComponent(OxToken const& token, OxXmlObject* member) {
  registerAny(Attribute, token, member);
}

void OxXmlCompoundType::registerAttributeComponentReadOnly(OxToken const& token, OxXmlObject* member) {
  registerAny(AttributeReadOnly, token, member);
}

OxXmlCompoundType::ComponentMap* OxXmlCompoundType::componentMap() {
  createComponentMap();
  return m_componentMap;
}

OxXmlCompoundType::ComponentMap* OxXmlCompoundType::attributeComponentMap() {
  createAttributeComponentMap();
  return m_attributeComponentMap;
}

OxXmlCompoundType::SpecialDescriptorMap* OxXmlCompoundType::specialDescriptorMap() {
  createSpecialDescriptorMap();
  return m_specialDescriptorMap;
}

OxXmlCompoundType::ComponentMap* OxXmlCompoundType::newComponentMap() { return new ComponentMap; }

OxXmlCompoundType::SpecialDescriptorMap* OxXmlCompoundType::newSpecialDescriptorMap() {
  return new SpecialDescriptorMap;
}

void OxXmlCompoundType::createComponentMap() {
  makeOwnTables();
  if (!m_componentMap) m_componentMap = newComponentMap();
}

void OxXmlCompoundType::createAttributeComponentMap() {
  makeOwnTables();
  if (!m_attributeComponentMap) m_attributeComponentMap = newComponentMap();
}

void OxXmlCompoundType::createSpecialDescriptorMap() {
  makeOwnTables();
  if (!m_specialDescriptorMap) m_specialDescriptorMap = newSpecialDescriptorMap();
}

bool OxXmlCompoundType::hasChildren() const {
  if (m_classTable) return !m_classTable->components.empty();
  return m_componentMap && !m_componentMap->empty();
}

bool OxXmlCompoundType::hasAttributes() const {
  if (m_classTable) return !m_classTable->attributes.empty();
  return m_attributeComponentMap && !m_attributeComponentMap->empty();
}

bool OxXmlCompoundType::isReadOnlyComponent(OxToken token) const {
  if (m_classTable) return m_classTable->descriptor(token.localName()) == 0;
  if (!m_specialDescriptorMap) return false;
  auto const it = m_specialDescriptorMap->find(token);
  return it != m_specialDescriptorMap->end() && it->second == 0;
}

bool OxXmlCompoundType::isReadOnlyAttribute(OxToken token) const {
  if (m_classTable) return m_classTable->descriptor(token.localName()) == 1;
  if (!m_specialDescriptorMap) return false;
  auto const it = m_specialDescriptorMap->find(token);
  return it != m_specialDescriptorMap->end() && it->second == 1;
}

namespace {

/// The n bytes (9 to 32) at a and b, whose first eight are equal, are equal:
/// compared by words, those after the first overlapping where n is no
/// multiple of eight.
inline bool sameAfterHead(char const* a, char const* b, std::size_t n) {
  if (n <= 16) return OxByteCompare::equal(a + n - 8, b + n - 8, 8);
  return OxByteCompare::equal(a + 8, b + 8, 8) && OxByteCompare::equal(a + n - 16, b + n - 16, 16);
}

}  // namespace

// Taken in line by the reads of a member element and of a member attribute,
// once per member read: its frame and call would cost about what the usual
// look-up does.
[[gnu::always_inline]] inline bool OxXmlCompoundType::ownComponentLookup(std::string const& localName,
                                                                         OxXmlObject*& member,
                                                                         bool attribute) {
  // Mostly the member after the one found last is named, in at most 32
  // bytes, and lies in the object: that one is taken without the frame and
  // the calls of the general look-up. Its key holds the first eight bytes.
  if (OxXmlClassRegistration const* const table = m_classTable) {
    OxXmlClassRegistration::NameKeys const& keys = attribute ? table->attributeKeys : table->componentKeys;
    std::atomic<std::size_t>& next = attribute ? table->nextAttribute : table->nextComponent;
    std::size_t const count = keys.size();
    std::size_t const start = next.load(std::memory_order_relaxed);
    std::size_t const i = start < count ? start : 0;
    OxXmlClassRegistration::NameKey const key = OxXmlClassRegistration::NameKey::of(localName);
    if (i < count && keys[i].head == key.head && keys[i].size == key.size && key.size <= 32) {
      OxXmlClassRegistration::Member const& candidate =
          (attribute ? table->attributes : table->components)[i];
      if (!candidate.held &&
          (key.size <= 8 || sameAfterHead(candidate.token.data(), localName.data(), key.size))) {
        next.store(i + 1, std::memory_order_relaxed);
        member = memberAt(candidate.offset);
        return true;
      }
    }
  }
  return OxXmlClassRegistration::memberLookup(*this, localName, member, attribute);
}

bool OxXmlClassRegistration::memberLookup(OxXmlCompoundType& object, std::string const& localName,
                                          OxXmlObject*& member, bool attribute) {
  if (OxXmlClassRegistration const* table = object.m_classTable) {
    Member const* found = find(attribute ? table->attributes : table->components,
                               attribute ? table->attributeKeys : table->componentKeys,
                               attribute ? table->nextAttribute : table->nextComponent, localName);
    if (!found) return false;
    member = memberOf(object, found->offset, found->held);
    return true;
  }
  if (attribute)
    object.createAttributeComponentMap();
  else
    object.createComponentMap();
  OxXmlComponentMap const& map = attribute ? *object.m_attributeComponentMap : *object.m_componentMap;
  auto const it = map.find(OxToken(std::string(), localName));
  if (it == map.end()) return false;
  member = it->second;
  return true;
}

bool OxXmlClassRegistration::readSpecial(OxXmlCompoundType& object, OxToken const& token,
                                         OxXmlReader& reader) {
  // `token` may be the reader's element, whose storage may move once the
  // special element's content is read.
  OxToken const name(token);
  return object.readValueFromSpecialToken(name, reader);
}

bool OxXmlCompoundType::read(OxXmlReader& reader) { return readAttributes(reader) && readElements(reader); }

bool OxXmlCompoundType::readAttributes(OxXmlReader& reader) {
  OxXmlObject::read(reader);
  unsigned int const count = reader.remainingNumOfAttributes();
  for (unsigned int i = 0; i < count && reader.remainingNumOfAttributes() > 0; ++i) {
    OxToken const name = reader.attributeName();
    unsigned int const before = reader.remainingNumOfAttributes();
    readAttributeFromToken(name, reader);
    // An attribute nobody took would come up again for every later name.
    if (reader.remainingNumOfAttributes() == before) reader.attributeValue(name);
  }
  return true;
}

bool OxXmlCompoundType::readAttributeFromToken(OxToken const& token, OxXmlReader& reader) {
  OxXmlObject* member = nullptr;
  if (!ownComponentLookup(token.localName(), member, true)) {
    Ox::Print::instance().write(4, "Bad attribute token: %s on line %d\n", token.c_str(),
                                reader.lineCountOfFile());
    return false;
  }
  member->readAttribute(reader);
  return true;
}

bool OxXmlCompoundType::readElements(OxXmlReader& reader) {
  if (reader.mode() == 3) return true;
  m_memberReadFailed = false;
  int event = reader.readXml();
  // The reader's own element is handed on uncopied. Its storage may move
  // once deeper elements open: readValueFromToken() copies it where it is
  // needed after reading has begun, and so must an override that needs it then.
  while (event == 1 || event == 3) {
    if (!readValueFromToken(reader.element(), reader)) reader.nextMatchingEndTag();
    event = reader.readXml();
  }
  // A document cut off inside the element, or markup the tokenizer gave up
  // on (the tokenizer has said so), leaves members unread: what was read is
  // not the element.
  if (event == 0 || event == 5) return false;
  return !m_memberReadFailed;
}

bool OxXmlCompoundType::readValueFromToken(OxToken const& token, OxXmlReader& reader) {
  OxXmlObject* member = nullptr;
  if (!ownComponentLookup(token.localName(), member, false))
    return OxXmlClassRegistration::readSpecial(*this, token, reader);
  if (!member->read(reader)) m_memberReadFailed = true;
  return true;
}

bool OxXmlCompoundType::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.c_str(), reader.lineCountOfFile());
  return false;
}

bool OxXmlCompoundType::write(OxXmlWriter& writer) const {
  if (!writer.writeDefaultDataFlag() && equalsDefault()) return true;
  return writeAttributes(writer) && writeElements(writer);
}

bool OxXmlCompoundType::writeAttributes(OxXmlWriter& writer) const {
  OxXmlObject::write(writer);
  OxXmlClassRegistration::forEachWritten(*this, true, [&](OxToken const& token, OxXmlObject* member) {
    writer.setAttributeName(token);
    member->write(writer);
  });
  return true;
}

bool OxXmlCompoundType::writeElements(OxXmlWriter& writer) const {
  if (!hasChildren()) return true;
  bool const defaults = writer.writeDefaultDataFlag();
  OxXmlClassRegistration::forEachWritten(*this, false, [&](OxToken const& token, OxXmlObject* member) {
    if (defaults || member->isBasicType() || !member->equalsDefault()) {
      writer.writeStartTag(token);
      member->write(writer);
      writer.writeEndTag();
    }
  });
  return true;
}

bool OxXmlCompoundType::writeSchema(OxXmlSchema& schema) const {
  return writeSchemaAttributes(schema) && writeSchemaElements(schema);
}

bool OxXmlCompoundType::writeSchemaAttributes(OxXmlSchema& schema) const {
  OxXmlObject::writeSchema(schema);
  OxXmlClassRegistration::forEach(*this, true, [&](OxToken const& token, OxXmlObject* member) {
    schema.setAttributeName(token);
    member->writeSchema(schema);
  });
  return true;
}

bool OxXmlCompoundType::writeSchemaElements(OxXmlSchema& schema) const {
  if (!hasChildren()) return true;
  schema.openGroup();
  OxXmlClassRegistration::forEach(*this, false, [&](OxToken const& token, OxXmlObject* member) {
    schema.writeStartTag(token, OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
    // A member already described is closed as a reference by the schema.
    if (!schema.isRegistered(token, typeid(*member).name())) {
      member->writeSchema(schema);
      schema.writeEndTag();
    }
  });
  schema.closeGroup();
  return true;
}

bool OxXmlCompoundType::operator==(OxXmlCompoundType const& other) const {
  bool result = OxXmlObject::operator==(other);
  if (!xmlInitialized() || !other.xmlInitialized()) return result;
  if (m_classTable && m_classTable == other.m_classTable) return result;

  // Read-only marks, then element members; attribute members take no part.
  std::vector<std::pair<OxToken const*, std::uint32_t> > marks[2];
  bool hasMarks[2] = {false, false};
  std::vector<OxToken const*> tokens[2];
  bool hasTokens[2] = {false, false};
  OxXmlCompoundType const* const objects[2] = {this, &other};
  for (int i = 0; i < 2; ++i) {
    OxXmlCompoundType const& object = *objects[i];
    if (OxXmlClassRegistration const* table = object.m_classTable) {
      hasMarks[i] = table->hasDescriptorTable;
      for (auto const& entry : table->descriptors) marks[i].emplace_back(&entry.first, entry.second);
      hasTokens[i] = table->hasComponentTable;
    } else {
      hasMarks[i] = object.m_specialDescriptorMap != nullptr;
      if (object.m_specialDescriptorMap)
        for (auto const& entry : *object.m_specialDescriptorMap)
          marks[i].emplace_back(&entry.first, entry.second);
      hasTokens[i] = object.m_componentMap != nullptr;
    }
    OxXmlClassRegistration::forEach(object, false,
                                    [&](OxToken const& token, OxXmlObject*) { tokens[i].push_back(&token); });
  }

  if (hasMarks[0] && hasMarks[1]) {
    if (marks[0].size() != marks[1].size()) result = false;
    for (std::size_t j = 0; result && j < marks[0].size(); ++j)
      if (!(*marks[0][j].first == *marks[1][j].first) || marks[0][j].second != marks[1][j].second)
        result = false;
  }
  if (!hasTokens[0] || !hasTokens[1]) return result;
  if (!result || tokens[0].size() != tokens[1].size()) return false;
  for (std::size_t j = 0; j < tokens[0].size(); ++j)
    if (!(*tokens[0][j] == *tokens[1][j])) return false;
  return result;
}
