#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// A pair query: whether the map holds the pair, and when it does whether
/// the pair is a candidate.
struct PairQuery {
  char const* first;
  char const* second;
  bool found;
  bool candidate;
};

bool answers(OxManipulatorSelfCollisionLinkMap const& map, std::initializer_list<PairQuery> queries) {
  bool ok = true;
  for (PairQuery const& q : queries) {
    bool candidate = !q.candidate;
    bool const found = map.linkCollisionCanditateByIdentifier(q.first, q.second, candidate);
    ok = found == q.found && (!found || candidate == q.candidate) && ok;
  }
  return ok;
}

}  // namespace

bool OxManipulatorSelfCollisionLinkMap::selfTest() const {
  OxManipulatorSelfCollisionLinkMap map = testObject();
  bool ok = OxXml::roundTripSelfTest(map, "OxManipulatorSelfCollisionLinkMap.xml",
                                     OxManip::OxManipulatorSelfCollisionLinkMapToken);
  // The order of the two labels does not matter.
  ok = answers(map, {{"link-1", "link-2", true, true},
                     {"link-2", "link-1", true, true},
                     {"link-5", "link-3", true, true},
                     {"link-2", "manipulator", true, true},
                     {"link-3", "manipulator", true, false}}) &&
       ok;
  // The main sample's own map; a label that is no link is not found.
  map = OxIndividualManipulator::testObject().selfCollisionLinkMap();
  return answers(map, {{"link-3", "link-8", true, true},
                       {"link-7", "link-8", true, true},
                       {"link-4", "link-5", true, false},
                       {"link-4", "widget", false, false}}) &&
         ok;
}

bool OxManipulatorSelfCollisionLinkMap::buildMapFromSystem(OxIndividualManipulator const& manipulator) {
  unsigned int const dof = manipulator.jointDof();
  // Labels by link index, the base last.
  std::vector<std::string> labels;
  labels.reserve(dof + 1);
  for (unsigned int j = 0; j < dof; ++j) {
    OxManipulatorLink const* link = manipulator.linkByIndex(j);
    labels.push_back(link ? link->label() : std::string());
  }
  labels.push_back(manipulator.label());
  // Every pair of labels, a label with itself included, goes in as false
  // under the greater label with the lesser inside. Sorted and without
  // repeats, the labels meet the outer entries in the map's order, and the
  // inner entries of each are the labels up to its own.
  std::sort(labels.begin(), labels.end());
  labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
  std::vector<OxXmlBasicType<std::string> > const keys(labels.begin(), labels.end());
  OxXmlBasicType<bool> const notCandidate(false);
  // The inner entries of a label, grown when first asked for: an outer
  // entry without any gets a copy, made without a search.
  OxSelfCollisionInnerMap::Container upToLabel;
  Container& entries = mapContainer();
  auto outerAt = entries.begin();
  for (std::size_t outer = 0; outer < keys.size(); ++outer) {
    std::string const& label = labels[outer];
    while (outerAt != entries.end() && outerAt->first.value() < label) ++outerAt;
    if (outerAt == entries.end() || label < outerAt->first.value())
      outerAt = entries.emplace_hint(outerAt, keys[outer], OxSelfCollisionInnerMap());
    OxSelfCollisionInnerMap::Container& inner = outerAt->second.mapContainer();
    ++outerAt;
    if (inner.empty()) {
      for (std::size_t k = upToLabel.size(); k <= outer; ++k)
        upToLabel.emplace_hint(upToLabel.end(), keys[k], OxXmlBasicType<bool>())->second = notCandidate;
      inner = upToLabel;
      continue;
    }
    auto at = inner.begin();
    for (std::size_t k = 0; k <= outer; ++k, ++at) {
      std::string const& wanted = labels[k];
      // Mostly the entry is there already, in its place.
      if (at == inner.end() || at->first.value() != wanted) {
        while (at != inner.end() && at->first.value() < wanted) ++at;
        if (at == inner.end() || wanted < at->first.value())
          at = inner.emplace_hint(at, keys[k], OxXmlBasicType<bool>());
      }
      at->second = notCandidate;
    }
  }
  return true;
}

bool OxManipulatorSelfCollisionLinkMap::setLinkCollisionCanditateByIdentifier(std::string const& l1,
                                                                              std::string const& l2,
                                                                              bool value) {
  bool const firstGreater = l2 < l1;
  OxXmlBasicType<std::string> const outer(firstGreater ? l1 : l2);
  OxXmlBasicType<std::string> const inner(firstGreater ? l2 : l1);
  Container& entries = mapContainer();
  auto it = entries.find(outer);
  if (it == entries.end()) it = entries.emplace(outer, OxSelfCollisionInnerMap()).first;
  it->second.add(inner, OxXmlBasicType<bool>(value));
  return true;
}

bool OxManipulatorSelfCollisionLinkMap::linkCollisionCanditateByIdentifier(std::string const& l1,
                                                                           std::string const& l2,
                                                                           bool& value) const {
  bool const firstGreater = l2 < l1;
  OxSelfCollisionInnerMap const* inner = lookupPointer(OxXmlBasicType<std::string>(firstGreater ? l1 : l2));
  if (!inner) return false;
  OxXmlBasicType<bool> const* stored =
      inner->lookupPointer(OxXmlBasicType<std::string>(firstGreater ? l2 : l1));
  if (!stored) return false;
  value = stored->value();
  return true;
}

OxManipulatorSelfCollisionLinkMap OxManipulatorSelfCollisionLinkMap::testObject() {
  OxManipulatorSelfCollisionLinkMap result;
  result.buildMapFromSystem(OxIndividualManipulator::testObject());
  result.setLinkCollisionCanditateByIdentifier("link-1", "link-2", true);
  result.setLinkCollisionCanditateByIdentifier("link-2", "manipulator", true);
  result.setLinkCollisionCanditateByIdentifier("link-5", "link-3", true);
  return result;
}
