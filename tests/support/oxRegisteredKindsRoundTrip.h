#ifndef OX_TESTS_SUPPORT_OXREGISTEREDKINDSROUNDTRIP_H
#define OX_TESTS_SUPPORT_OXREGISTEREDKINDSROUNDTRIP_H

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>

#include "tests/support/oxMemberValueSetter.h"
#include "xml/oxXmlBaseVariableCompoundType.h"

namespace OxRegisteredKinds {

inline std::string textOf(OxXmlObject const& object, OxToken const& root) {
  std::string text;
  EXPECT_TRUE(object.writeToBuffer(text, root));
  return text;
}

/// The path of the innermost registered member, element or attribute, that
/// differs between two objects of one class; empty when none does.
inline std::string unequalMember(OxXmlObject& a, OxXmlObject& b) {
  auto* ca = dynamic_cast<OxXmlCompoundType*>(&a);
  auto* cb = dynamic_cast<OxXmlCompoundType*>(&b);
  if (!ca || !cb) return "";
  for (bool attributes : {false, true}) {
    OxXmlCompoundType::ComponentMap* ma = attributes ? ca->attributeComponentMap() : ca->componentMap();
    OxXmlCompoundType::ComponentMap* mb = attributes ? cb->attributeComponentMap() : cb->componentMap();
    if (!ma || !mb) continue;
    for (auto const& entry : *ma) {
      auto const other = mb->find(entry.first);
      if (other == mb->end() || !entry.second || !other->second) continue;
      if (entry.second->equality(other->second)) continue;
      std::string const inner = unequalMember(*entry.second, *other->second);
      return entry.first.localName() + (inner.empty() ? "" : "/" + inner);
    }
  }
  return "";
}

/// What a kind's document is allowed to do that the generic check would
/// otherwise count as a fault.
struct Allowances {
  /// Kinds whose default object's document is refused on reading.
  std::set<std::string> refusedDefaults;
  /// Members a read derives from others (or checks against them): their
  /// text may change on the first read.
  std::set<std::string> derived;
  /// Kinds whose containers index each other, so that one element added to
  /// each makes an inconsistent object; only their values are set.
  std::set<std::string> unfilled;
};

/// What the toolkit's own classes are allowed, wherever they are nested.
inline Allowances const& toolkitAllowances() {
  static Allowances const allowed = {
      // A default half space has no normal; a document without one is refused.
      {"halfSpace"},
      // A dynamic simulator gives its integrators its own order, time step
      // and integration type; a velocity control system sets an active index
      // beyond its lists to 0; a sensor's defective pixel noise cuts or draws
      // its locations to its counts; a stated system fits its state to its
      // system's manipulators and joints.
      {"adamsBashforthMoulton", "activeControlDescriptionIndices", "deadPixelLocations", "hotPixelLocations",
       "positionStates", "velocityStates"},
      // Meshes index their vertices and groups.
      {"cuttingPhysicalExtent", "polygonPhysicalExtent", "trianglePhysicalExtent"}};
  return allowed;
}

/// `text` with the elements named in `names`, wherever they stand below the
/// root and whatever they hold, reduced to an empty element of that name.
inline std::string masked(std::string text, std::set<std::string> const& names) {
  for (std::string const& name : names) {
    // Only below the root: the root element starts the document's second line unindented.
    std::regex const element("(\\n +)<((\\w+:)?" + name + ")(\\s[^>]*)?(/>|>[\\s\\S]*?</\\2>)");
    text = std::regex_replace(text, element, "$1<" + name + "/>");
  }
  return text;
}

/// An object of one kind with every value set away from its default (strings
/// with markup and a letter beyond ASCII, enumerations on another name, one
/// element in each empty container) keeps them all through its first read
/// but the derived ones. The object read then writes a text that reads back
/// into a default object and into one holding other values as two equal
/// objects writing the same text; a default object's text read over other
/// values leaves none of them. The sample itself is not compared: only a
/// read connects what derives from its values.
inline void checkKeepsItsValues(OxXmlObject& sample, OxToken const& root, Allowances const& allowed = {}) {
  bool const fill = allowed.unfilled.count(root.localName()) == 0;
  if (fill) OxMemberValues::fillContainers(sample);
  OxMemberValues::setValues(sample, 0.2, -1, true);
  std::string const first = textOf(sample, root);
  SCOPED_TRACE(first);
  std::unique_ptr<OxXmlObject> settled(sample.newObject());
  ASSERT_TRUE(settled->readFromBuffer(first));
  std::string const text = textOf(*settled, root);
  EXPECT_EQ(masked(text, allowed.derived), masked(first, allowed.derived));

  std::unique_ptr<OxXmlObject> back(sample.newObject());
  ASSERT_TRUE(back->readFromBuffer(text));
  EXPECT_EQ(textOf(*back, root), text);

  std::unique_ptr<OxXmlObject> held(sample.newObject());
  if (fill) OxMemberValues::fillContainers(*held);
  OxMemberValues::setValues(*held, 0.5, -1, true);
  ASSERT_TRUE(held->readFromBuffer(text));
  EXPECT_EQ(textOf(*held, root), text);
  EXPECT_TRUE(back->equality(held.get())) << unequalMember(*back, *held);

  if (allowed.refusedDefaults.count(root.localName())) return;
  std::unique_ptr<OxXmlObject> const empty(sample.newObject());
  std::string const emptyText = textOf(*empty, root);
  std::unique_ptr<OxXmlObject> overwritten(sample.newObject());
  // A holder of a single element writes nothing when empty, and reading
  // that leaves the element the target held in place.
  if (fill) OxMemberValues::fillContainers(*overwritten, false);
  OxMemberValues::setValues(*overwritten, 0.5, -1, true);
  ASSERT_TRUE(overwritten->readFromBuffer(emptyText));
  EXPECT_EQ(textOf(*overwritten, root), emptyText);
}

/// checkKeepsItsValues for every kind the container registers, each written
/// under its own token.
inline void checkEveryKind(OxXmlBaseVariableCompoundType& container, Allowances const& allowed = {}) {
  if (!container.xmlInitialized()) container.xmlInit();
  ASSERT_FALSE(container.creatorMap().empty());
  for (auto const& entry : container.creatorMap()) {
    SCOPED_TRACE(entry.first.localName());
    std::unique_ptr<OxXmlObject> sample(entry.second());
    ASSERT_TRUE(sample);
    checkKeepsItsValues(*sample, entry.first, allowed);
  }
}

/// checkEveryKind on a new container of the class, with the toolkit's allowances.
template <class Container>
void checkEveryKindOf() {
  Container container;
  checkEveryKind(container, toolkitAllowances());
}

/// checkKeepsItsValues on a new object of a document class that no
/// container registers, written under `Root`.
template <class T, OxToken const& Root>
void checkDocumentOf() {
  T sample;
  checkKeepsItsValues(sample, Root, toolkitAllowances());
}

}  // namespace OxRegisteredKinds

#endif
