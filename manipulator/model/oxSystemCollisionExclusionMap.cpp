/*
 * Stores pairs of links that collision checking may skip in three maps, and derives from the two
 * link-level maps a lookup keyed by link index. The exclude methods fill the maps,
 * buildMapFromSystem resolves their labels against a system, and after that the index query sees
 * the link exclusions. Symmetric pairs are stored once, under the smaller side, and the queries
 * order their arguments the same way before searching. The lookup is a snapshot, so it must be
 * rebuilt after the maps or the system's manipulators change.
 */
#include "manipulator/model/oxSystemCollisionExclusionMap.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

typedef OxXmlBasicType<unsigned int> XmlIndex;

/// The index after manipulator `removed` left the list; false when it was
/// that manipulator.
bool shiftedIndex(unsigned int index, unsigned int removed, unsigned int& out) {
  // With manipulator 1 removed, index 0 stays 0, 2 becomes 1, and 1 itself returns false with
  // `out` left as it was.
  if (index == removed) return false;
  out = index > removed ? index - 1 : index;
  return true;
}

// Only the manipulator index moves; the link label is kept. `out` is written only on success.
bool shiftedIdentifier(OxManipulatorLinkIdentifier const& id, unsigned int removed,
                       OxManipulatorLinkIdentifier& out) {
  unsigned int index = 0;
  if (!shiftedIndex(id.manipulatorIndex(), removed, index)) return false;
  out = OxManipulatorLinkIdentifier(index, id.linkId());
  return true;
}

// Drops the removed index and closes the gap: {0, 2, 3} without 2 becomes {0, 2}. Two remaining
// members cannot fall together, since the shift keeps them distinct. The result may be empty, and
// the caller then drops the whole entry.
OxSystemCollisionExclusionMap::IndexSet shiftedSet(OxSystemCollisionExclusionMap::IndexSet const& set,
                                                   unsigned int removed) {
  OxSystemCollisionExclusionMap::IndexSet result;
  for (XmlIndex const& member : set.setContainer()) {
    unsigned int index = 0;
    if (shiftedIndex(member.value(), removed, index)) result.add(XmlIndex(index));
  }
  return result;
}

}  // namespace

// The lookup holds indices, so the copy can answer index queries without a rebuild as long as it
// is used with the same system.
OxSystemCollisionExclusionMap::OxSystemCollisionExclusionMap(OxSystemCollisionExclusionMap const& other)
    : OxXmlCompoundType(other),
      m_manipulatorExclusionMap(other.m_manipulatorExclusionMap),
      m_linkManipulatorExclusionMap(other.m_linkManipulatorExclusionMap),
      m_linkLinkExclusionMap(other.m_linkLinkExclusionMap),
      m_lookup(other.m_lookup) {}

OxSystemCollisionExclusionMap& OxSystemCollisionExclusionMap::operator=(
    OxSystemCollisionExclusionMap const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorExclusionMap = other.m_manipulatorExclusionMap;
    m_linkManipulatorExclusionMap = other.m_linkManipulatorExclusionMap;
    m_linkLinkExclusionMap = other.m_linkLinkExclusionMap;
    m_lookup = other.m_lookup;
  }
  return *this;
}

// Two maps that compare equal can still answer the index query differently when only one of them
// has been rebuilt.
bool OxSystemCollisionExclusionMap::operator==(OxSystemCollisionExclusionMap const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         m_manipulatorExclusionMap == other.m_manipulatorExclusionMap &&
         m_linkManipulatorExclusionMap == other.m_linkManipulatorExclusionMap &&
         m_linkLinkExclusionMap == other.m_linkLinkExclusionMap;
}

OxXmlObject* OxSystemCollisionExclusionMap::clone() const { return new OxSystemCollisionExclusionMap(*this); }

OxXmlObject* OxSystemCollisionExclusionMap::newObject() const { return new OxSystemCollisionExclusionMap(); }

bool OxSystemCollisionExclusionMap::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemCollisionExclusionMap const*>(other);
}

namespace {

/// The exclusion of a pair asked by link indices, the links looked up by
/// label; true when either link is missing (the check is then skipped).
bool excludedByIndex(OxSystemCollisionExclusionMap const& map, OxManipulatorSystem const& system,
                     unsigned int m1, std::string const& l1, unsigned int m2, std::string const& l2,
                     bool expected) {
  auto const& manipulators = system.manipulators();
  if (m1 >= manipulators.size() || m2 >= manipulators.size()) return true;
  OxManipulatorLink const* first = manipulators[m1].linkByIdentifier(l1);
  OxManipulatorLink const* second = manipulators[m2].linkByIdentifier(l2);
  if (first == nullptr || second == nullptr) return true;
  return map.isLinkCollisionCandidateExcluded(m1, first->linkIndex(), m2, second->linkIndex()) == expected;
}

}  // namespace

bool OxSystemCollisionExclusionMap::selfTest() const {
  bool ok = OxXml::roundTripSelfTest(testObject(), "OxSystemCollisionExclusionMap.xml",
                                     OxManip::OxSystemCollisionExclusionMapToken);
  OxManipulatorSystem const system = OxManipulatorSystem::testObject();

  // A link pair and a link against a whole manipulator, then both
  // manipulators as a whole.
  OxSystemCollisionExclusionMap map = nullObject();
  map.excludeLinkCollisionCandidate(0, "link-0", 1, "link-0");
  map.excludeLinkCollisionCandidates(0, "link-1", 1);
  map.buildMapFromSystem(system);
  // `ok` stands on the right of each check so that the check runs even after an earlier one has
  // failed.
  ok = excludedByIndex(map, system, 0, "link-0", 1, "link-0", true) && ok;
  ok = excludedByIndex(map, system, 0, "link-1", 1, "link-2", true) && ok;
  // This pair lies outside both link exclusions, so it must stay allowed here. The same pair is
  // expected to be excluded below, once the two manipulators are excluded as a whole.
  ok = !map.isLinkCollisionCandidateExcluded(0u, 6u, 1u, 4u) && ok;
  map.excludeManipulatorCollisionCandidates(0, 1);
  map.buildMapFromSystem(system);
  ok = map.isLinkCollisionCandidateExcluded(0u, 6u, 1u, 4u) && ok;

  // Exclusions named with the larger manipulator index first hold for the
  // pair asked the other way round, by label and by index.
  map = nullObject();
  map.excludeLinkCollisionCandidate(1, "link-0", 0, "link-2");
  // The named link belongs to the higher manipulator, which makes the rebuild store it under each
  // link of manipulator 0.
  map.excludeLinkCollisionCandidates(1, "link-1", 0);
  map.buildMapFromSystem(system);
  ok = map.isLinkCollisionCandidateExcluded(0, "link-2", 1, "link-0") && ok;
  ok = map.isLinkCollisionCandidateExcluded(0, "link-5", 1, "link-1") && ok;
  ok = !map.isLinkCollisionCandidateExcluded(0, "link-6", 1, "link-3") && ok;
  ok = excludedByIndex(map, system, 0, "link-2", 1, "link-0", true) && ok;
  ok = excludedByIndex(map, system, 0, "link-5", 1, "link-1", true) && ok;
  return excludedByIndex(map, system, 0, "link-6", 1, "link-3", false) && ok;
}

bool OxSystemCollisionExclusionMap::xmlInit() { return OxXmlCompoundType::xmlInit(); }

// The lookup is not a registered component, so it is neither written nor read. After a read,
// buildMapFromSystem has to run before index queries reflect the link exclusions in the document.
bool OxSystemCollisionExclusionMap::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxSystemCollisionExclusionMap::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxSystemCollisionExclusionMap::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSystemCollisionExclusionMap));
  registerComponent(OxManip::OxManipulatorExclusionMapToken, &m_manipulatorExclusionMap);
  registerComponent(OxManip::OxLinkManipulatorExclusionMapToken, &m_linkManipulatorExclusionMap);
  registerComponent(OxManip::OxLinkLinkExclusionMapToken, &m_linkLinkExclusionMap);
}

bool OxSystemCollisionExclusionMap::excludeLinkCollisionCandidate(unsigned int m1, std::string const& l1,
                                                                  unsigned int m2, std::string const& l2) {
  if (m1 == m2) return false;
  OxManipulatorLinkIdentifier const a(m1, l1), b(m2, l2);
  // Link "link-0" of manipulator 1 against "link-2" of manipulator 0 is stored under 0/"link-2".
  // The label query picks its key by manipulator index alone, so the identifier's ordering must
  // compare that index before the label.
  OxManipulatorLinkIdentifier const& key = b < a ? b : a;
  OxManipulatorLinkIdentifier const& other = b < a ? a : b;
  m_linkLinkExclusionMap.mapContainer()[key].add(other);
  return true;
}

bool OxSystemCollisionExclusionMap::excludeLinkCollisionCandidates(unsigned int m, std::string const& label,
                                                                   unsigned int other) {
  if (m == other) return false;
  // Kept as named, with no swap, because the key is a link and the member a manipulator; the label
  // query tries both directions instead. Neither index nor label is checked against a system here,
  // so an entry that resolves to nothing is accepted.
  m_linkManipulatorExclusionMap.mapContainer()[OxManipulatorLinkIdentifier(m, label)].add(XmlIndex(other));
  return true;
}

bool OxSystemCollisionExclusionMap::excludeManipulatorCollisionCandidates(unsigned int a, unsigned int b) {
  if (a == b) return false;
  // The pair (3, 1) is stored as 1 with member 3, so each pair has one place whichever way it is
  // named. isManipulatorCollisionExcluded relies on the same order.
  m_manipulatorExclusionMap.mapContainer()[XmlIndex(std::min(a, b))].add(XmlIndex(std::max(a, b)));
  return true;
}

bool OxSystemCollisionExclusionMap::isManipulatorCollisionExcluded(unsigned int a, unsigned int b) const {
  if (m_manipulatorExclusionMap.mapContainer().empty()) return false;
  IndexSet const* set = m_manipulatorExclusionMap.lookupPointer(XmlIndex(std::min(a, b)));
  return set != nullptr && set->find(XmlIndex(std::max(a, b)));
}

bool OxSystemCollisionExclusionMap::convertToManipulatorLinkIndex(
    OxXmlVectorType<OxIndividualManipulator> const& manipulators,
    OxManipulatorLinkIdentifier const& identifier, OxManipulatorLinkIndex& out) const {
  // The range test has to precede the element access, since identifiers come from documents and
  // may name a manipulator the system does not have. On either failure `out` keeps its value and
  // the rebuild skips the entry.
  if (identifier.manipulatorIndex() >= manipulators.size()) return false;
  OxIndividualManipulator const& manipulator = manipulators[identifier.manipulatorIndex()];
  OxManipulatorLink const* link = manipulator.linkByIdentifier(identifier.linkId());
  if (!link) return false;
  out = OxManipulatorLinkIndex(identifier.manipulatorIndex(), link->linkIndex());
  return true;
}

bool OxSystemCollisionExclusionMap::obtainManipulatorLinkIndices(
    OxXmlVectorType<OxIndividualManipulator> const& manipulators, unsigned int index,
    std::vector<OxManipulatorLinkIndex>& out) const {
  if (index >= manipulators.size()) return false;
  unsigned int const dof = manipulators[index].jointDof();
  // The caller reuses one vector for several manipulators; resizing and then overwriting every
  // element removes what the previous one left. With three joints the result has four entries:
  // links 0, 1, 2 and the base.
  out.resize(dof + 1);
  for (unsigned int j = 0; j < dof; ++j) out[j] = OxManipulatorLinkIndex(index, j);
  // This is -2 as an unsigned 32-bit value, the index used for the base. Without it, an exclusion
  // against a whole manipulator would miss that manipulator's base.
  out[dof] = OxManipulatorLinkIndex(index, 0xFFFFFFFEu);
  return true;
}

bool OxSystemCollisionExclusionMap::buildMapFromSystem(OxManipulatorSystem const& system) {
  OxXmlVectorType<OxIndividualManipulator> const& manipulators = system.manipulators();
  // Starting from empty removes entries that no longer follow from the maps or whose links are
  // gone.
  m_lookup.clear();
  for (auto const& entry : m_linkLinkExclusionMap.mapContainer()) {
    OxManipulatorLinkIndex key;
    // An identifier that does not resolve is passed over without an error. It stays in its map and
    // takes effect at a later rebuild if the system then has the link.
    if (!convertToManipulatorLinkIndex(manipulators, entry.first, key)) continue;
    std::set<OxManipulatorLinkIndex> converted;
    for (OxManipulatorLinkIdentifier const& member : entry.second.setContainer()) {
      OxManipulatorLinkIndex index;
      if (convertToManipulatorLinkIndex(manipulators, member, index)) converted.insert(index);
    }
    // Inserted rather than assigned, so nothing is lost if two identifiers resolve to the same
    // link.
    m_lookup[key].insert(converted.begin(), converted.end());
  }
  std::vector<OxManipulatorLinkIndex> links;
  for (auto const& entry : m_linkManipulatorExclusionMap.mapContainer()) {
    OxManipulatorLinkIndex r;
    if (!convertToManipulatorLinkIndex(manipulators, entry.first, r)) continue;
    std::set<OxManipulatorLinkIndex> against;
    for (XmlIndex const& member : entry.second.setContainer()) {
      unsigned int const m = member.value();
      if (!obtainManipulatorLinkIndices(manipulators, m, links)) continue;
      // The index query looks under the link of the lower manipulator, so the direction of storage
      // depends on which side is lower. For 1/"link-1" against manipulator 0, each link of
      // manipulator 0 becomes a key holding that one link. For 0/"link-1" against manipulator 1,
      // the one link is the key and holds all links of manipulator 1.
      if (r.manipulatorIndex() >= m) {
        for (OxManipulatorLinkIndex const& link : links) m_lookup[link].insert(r);
      } else {
        against.insert(links.begin(), links.end());
      }
    }
    // The first pass may already have put link pairs under r, so these are added to them. If
    // nothing was collected, an empty set remains under r, which excludes nothing.
    m_lookup[r].insert(against.begin(), against.end());
  }
  return true;
}

bool OxSystemCollisionExclusionMap::isLinkCollisionCandidateExcluded(unsigned int m1, std::string const& l1,
                                                                     unsigned int m2,
                                                                     std::string const& l2) const {
  // Goes from the broadest exclusion to the narrowest and returns at the first hit. It reads only
  // the label maps, so a new exclusion counts here without a rebuild.
  if (isManipulatorCollisionExcluded(m1, m2)) return true;
  if (!m_linkManipulatorExclusionMap.mapContainer().empty()) {
    // Either link may be the one that was named against the other's whole manipulator, so both are
    // looked up, each against the other's index.
    IndexSet const* first = m_linkManipulatorExclusionMap.lookupPointer(OxManipulatorLinkIdentifier(m1, l1));
    if (first && first->find(XmlIndex(m2))) return true;
    IndexSet const* second = m_linkManipulatorExclusionMap.lookupPointer(OxManipulatorLinkIdentifier(m2, l2));
    if (second && second->find(XmlIndex(m1))) return true;
  }
  if (!m_linkLinkExclusionMap.mapContainer().empty()) {
    OxManipulatorLinkIdentifier const a(m1, l1), b(m2, l2);
    // Repeats the order used when the pair was stored; otherwise a pair asked the other way round
    // would not be found.
    OxManipulatorLinkIdentifier const& key = m1 < m2 ? a : b;
    OxManipulatorLinkIdentifier const& other = m1 < m2 ? b : a;
    OxXmlSetType<OxManipulatorLinkIdentifier> const* set = m_linkLinkExclusionMap.lookupPointer(key);
    if (set && set->find(other)) return true;
  }
  return false;
}

bool OxSystemCollisionExclusionMap::isLinkCollisionCandidateExcluded(unsigned int m1, unsigned int i1,
                                                                     unsigned int m2, unsigned int i2) const {
  if (m1 == m2) return false;
  if (isManipulatorCollisionExcluded(m1, m2)) return true;
  // The lookup is also empty before the first rebuild, and link exclusions then count as absent.
  if (m_lookup.empty()) return false;
  OxManipulatorLinkIndex const a(m1, i1), b(m2, i2);
  // Asking for link 4 of manipulator 1 against link 6 of manipulator 0 searches under (0, 6) for
  // (1, 4), the same entry as when asked in the opposite order.
  auto const it = m_lookup.find(m1 < m2 ? a : b);
  return it != m_lookup.end() && it->second.count(m1 < m2 ? b : a) > 0;
}

// Each map is rebuilt into a new container and swapped in, because map keys cannot be changed in
// place. Call it once per removed manipulator, with the index it had at that moment: to remove 1
// and then the former 3, the second call takes 2.
void OxSystemCollisionExclusionMap::removeManipulatorIndex(unsigned int removed) {
  ManipulatorMap::Container manipulatorPairs;
  for (auto const& entry : m_manipulatorExclusionMap.mapContainer()) {
    unsigned int key = 0;
    if (!shiftedIndex(entry.first.value(), removed, key)) continue;
    IndexSet set = shiftedSet(entry.second, removed);
    // With 1 removed, key 0 with {1, 2} becomes key 0 with {1}, and the entry under key 1 goes.
    // The shift keeps the order of the remaining indices, so the smaller one is still the key.
    // Entries left without members are dropped, since they exclude nothing but would still count
    // in comparisons.
    if (set.size() > 0) manipulatorPairs[XmlIndex(key)] = set;
  }
  m_manipulatorExclusionMap.mapContainer().swap(manipulatorPairs);

  LinkManipulatorMap::Container linkManipulator;
  for (auto const& entry : m_linkManipulatorExclusionMap.mapContainer()) {
    OxManipulatorLinkIdentifier key;
    if (!shiftedIdentifier(entry.first, removed, key)) continue;
    // Link 2/"link-1" against {0, 1}, with manipulator 1 removed, becomes 1/"link-1" against {0}.
    IndexSet set = shiftedSet(entry.second, removed);
    if (set.size() > 0) linkManipulator[key] = set;
  }
  m_linkManipulatorExclusionMap.mapContainer().swap(linkManipulator);

  LinkLinkMap::Container linkLink;
  for (auto const& entry : m_linkLinkExclusionMap.mapContainer()) {
    OxManipulatorLinkIdentifier key;
    if (!shiftedIdentifier(entry.first, removed, key)) continue;
    OxXmlSetType<OxManipulatorLinkIdentifier> set;
    for (OxManipulatorLinkIdentifier const& member : entry.second.setContainer()) {
      OxManipulatorLinkIdentifier shifted;
      // A pair disappears when either side was on the removed manipulator: the key is tested
      // above, the members here.
      if (shiftedIdentifier(member, removed, shifted)) set.add(shifted);
    }
    if (set.size() > 0) linkLink[key] = set;
  }
  m_linkLinkExclusionMap.mapContainer().swap(linkLink);
}

OxSystemCollisionExclusionMap OxSystemCollisionExclusionMap::testObject() {
  OxManipulatorSystem const system = OxManipulatorSystem::testObject();
  OxSystemCollisionExclusionMap result;
  // The last exclusion already covers the first two, but adding all three puts an entry in each
  // map, so the round trip in selfTest exercises every one.
  result.excludeLinkCollisionCandidate(0, "link-0", 1, "link-0");
  result.excludeLinkCollisionCandidates(0, "link-1", 1);
  result.excludeManipulatorCollisionCandidates(0, 1);
  result.buildMapFromSystem(system);
  return result;
}
