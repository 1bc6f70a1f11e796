#ifndef OX_TESTS_SUPPORT_OXMEMBERVALUESETTER_H
#define OX_TESTS_SUPPORT_OXMEMBERVALUESETTER_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxAngle.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxOrientation.h"
#include "geometry/spatial/oxXmlOrientation.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlObjectVisitor.h"

namespace OxMemberValues {

/// Sets every value an object holds, through its registered members and
/// attributes down to the leaves, to one of its own: the n-th value met takes
/// a value made of `offset` and n. With `only` at or above zero, only the
/// value met at that place changes. With `markup`, strings also hold the
/// characters the writer escapes and a letter beyond ASCII, and codes of
/// enumerations move to another registered name.
class ValueSetter : public OxXmlObjectVisitor {
public:
  explicit ValueSetter(double offset, int only = -1, bool markup = false)
      : m_offset(offset), m_only(only), m_markup(markup) {}
  int count = 0;
  std::string changed;
  bool processObject() override {
    OxXmlObject* o = currentObject;
    if (!o->xmlInitialized()) o->xmlInit();
    if (auto* c = dynamic_cast<OxXmlCompoundType*>(o)) {
      if (OxXmlCompoundType::ComponentMap* attributes = c->attributeComponentMap())
        for (auto& entry : *attributes)
          if (entry.second) {
            currentToken = entry.first;
            entry.second->accept(this);
          }
      currentObject = o;
      return true;
    }
    if (auto* v = dynamic_cast<OxXmlBasicType<double>*>(o)) {
      // Small products of inertia keep a second moment physical.
      std::string const name = currentToken.localName();
      double const scale = name == "jXY" || name == "jXZ" || name == "jYZ" ? 0.01 : 1.0;
      if (take()) v->value() = scale * real();
    } else if (auto* v = dynamic_cast<OxXmlBasicType<OxNonNegReal>*>(o)) {
      if (take()) v->value() = OxNonNegReal(real());
    } else if (auto* v = dynamic_cast<OxXmlBasicType<OxAngle>*>(o)) {
      if (take()) v->value() = OxAngle(real());
    } else if (auto* v = dynamic_cast<OxXmlBasicType<int>*>(o)) {
      if (take()) v->value() = integer();
    } else if (auto* v = dynamic_cast<OxXmlBasicType<unsigned int>*>(o)) {
      // Defective pixel counts stay zero: a read draws their locations
      // afresh on a sensor that may be too small for them.
      std::string const name = currentToken.localName();
      bool const drawn = name == "numberOfDeadPixels" || name == "numberOfHotPixels";
      if (!drawn && take()) v->value() = static_cast<unsigned int>(integer());
    } else if (auto* v = dynamic_cast<OxXmlBasicType<bool>*>(o)) {
      if (take()) v->value() = !v->value();
    } else if (auto* v = dynamic_cast<OxXmlBasicType<std::string>*>(o)) {
      if (take()) v->value() = text();
    } else if (auto* v = dynamic_cast<OxXmlVector*>(o)) {
      // A plane's normal is read as a unit vector.
      bool const unit = currentToken.localName() == "planeNormalVector";
      if (take()) unit ? v->set(0, 0, 1) : v->set(real(), -real(), 2 * real());
    } else if (auto* v = dynamic_cast<OxXmlOrientation*>(o)) {
      if (take()) v->value() = OxOrientation::yRotation(real());
    } else if (m_markup) {
      setEnum<int>(o) || setEnum<unsigned int>(o) || setEnum<short>(o) || setEnum<unsigned short>(o) ||
          setEnum<unsigned char>(o) || setEnum<bool>(o);
    }
    return true;
  }

private:
  /// Map keys and set elements keep their values (they hold their
  /// container's order), and so do members that are only read.
  bool checkDepthTraversal(OxXmlObject* object) override {
    bool const isSet =
        !descriptions.empty() && descriptions.front().find("OxXmlSetType") != std::string::npos;
    m_frozen.push_back(m_frozen.back() || isSet || isKey() || isReadOnly());
    m_parents.push_back(dynamic_cast<OxXmlCompoundType*>(object));
    return OxXmlObjectVisitor::checkDepthTraversal(object);
  }
  void afterDepthTraversal() override {
    m_frozen.pop_back();
    m_parents.pop_back();
    OxXmlObjectVisitor::afterDepthTraversal();
  }
  bool isKey() const { return currentToken.localName() == OxXml::OxKeyToken.localName(); }
  /// Members only read (older forms a read converts) are not held.
  bool isReadOnly() const {
    return !m_parents.empty() && m_parents.back() && m_parents.back()->isReadOnlyComponent(currentToken);
  }
  bool take() {
    if (m_frozen.back() || isKey() || isReadOnly()) return false;
    int const place = count++;
    if (place == m_only) changed = currentToken.localName();
    return m_only < 0 || place == m_only;
  }
  /// The next code after the held one that has a registered name.
  template <class T>
  bool setEnum(OxXmlObject* o) {
    auto* v = dynamic_cast<OxXmlEnumType<T>*>(o);
    if (!v) return false;
    T const held = v->value();
    for (int step = 1; step < 64; ++step) {
      T const code = static_cast<T>(held + step);
      T found = held;
      if (code != held && v->findEnumString(v->enumString(code), found) && found == code) {
        if (take()) v->setValue(code);
        break;
      }
    }
    return true;
  }
  double real() const { return m_offset + 0.0005 * (count % 997); }
  // Small, so that levels and codes with a highest value stay valid.
  int integer() const { return 1 + (static_cast<int>(m_offset * 10) + count) % 5; }
  std::string text() const {
    std::string const plain =
        "v" + std::to_string(static_cast<int>(m_offset * 10)) + "_" + std::to_string(count);
    return m_markup ? plain + "<&\"'>\xc3\xa9" : plain;
  }
  double m_offset;
  int m_only;
  bool m_markup;
  std::vector<bool> m_frozen{false};
  std::vector<OxXmlCompoundType*> m_parents;
};

/// Gives every empty polymorphic container the first kind it registers, and
/// every empty vector one element, as read from a one-child document, so
/// that the values of nested objects are set too. Containers that refuse
/// such a child stay empty.
class ContainerFiller : public OxXmlObjectVisitor {
public:
  explicit ContainerFiller(bool holders) : m_holders(holders) {}
  bool processObject() override {
    OxXmlObject* o = currentObject;
    if (!o->xmlInitialized()) o->xmlInit();
    m_filledHere = false;
    // Two filled containers on one path are enough: kinds that hold their
    // own kind would otherwise nest without end. Members only read (older
    // forms a read converts) are not held.
    bool const readOnly =
        !m_parents.empty() && m_parents.back() && m_parents.back()->isReadOnlyComponent(currentToken);
    if (m_filledAbove >= 2 || descriptions.empty() || readOnly) return true;
    std::string const& label = descriptions.front();
    bool const vector = label.find("OxXmlVectorType") != std::string::npos;
    auto* c = dynamic_cast<OxXmlBaseVariableCompoundType*>(o);
    if (!vector && (!c || c->creatorMap().empty())) return true;
    bool const sized = vector || label.find("OxXmlVariableVectorType") != std::string::npos;
    if (!sized && !m_holders) return true;
    std::unique_ptr<OxXmlObject> const empty(o->newObject());
    if (!o->equality(empty.get())) return true;
    if (vector) {
      // A compound element reads from an empty one, a value from a number.
      std::string const ns = currentToken.xmlNamespace();
      m_filledHere = o->readFromBuffer(document(ns, true, "<element/>")) ||
                     o->readFromBuffer(document(ns, true, "<element>1</element>"));
      return true;
    }
    OxToken const& kind = c->creatorMap().begin()->first;
    m_filledHere = o->readFromBuffer(document(kind.xmlNamespace(), sized, "<" + kind.localName() + "/>"));
    return true;
  }

private:
  bool checkDepthTraversal(OxXmlObject* object) override {
    m_filled.push_back(m_filledHere);
    m_filledAbove += m_filledHere ? 1 : 0;
    m_filledHere = false;
    m_parents.push_back(dynamic_cast<OxXmlCompoundType*>(object));
    return OxXmlObjectVisitor::checkDepthTraversal(object);
  }
  void afterDepthTraversal() override {
    m_filledAbove -= m_filled.back() ? 1 : 0;
    m_filled.pop_back();
    m_parents.pop_back();
    OxXmlObjectVisitor::afterDepthTraversal();
  }
  static std::string document(std::string const& ns, bool sized, std::string const& child) {
    return "<?xml version=\"1.0\"?>\n<c xmlns=\"" + ns + "\"" + (sized ? " size=\"1\"" : "") + ">" + child +
           "</c>\n";
  }
  bool m_holders;
  bool m_filledHere = false;
  int m_filledAbove = 0;
  std::vector<bool> m_filled;
  std::vector<OxXmlCompoundType*> m_parents;
};

/// Fills the empty polymorphic containers of `object`, two levels of
/// filled containers deep at most; those that hold a single element (the
/// element holders and expression trees) only with `holders`.
inline void fillContainers(OxXmlObject& object, bool holders = true) {
  if (!object.xmlInitialized()) object.xmlInit();
  // Vectors are walked with the size they had: a second walk reaches the
  // elements the first added.
  for (int pass = 0; pass < 2; ++pass) {
    ContainerFiller filler(holders);
    object.accept(&filler);
  }
}

/// The number of values set, and the name of the one changed alone.
inline std::pair<int, std::string> setValues(OxXmlObject& object, double offset, int only = -1,
                                             bool markup = false) {
  if (!object.xmlInitialized()) object.xmlInit();
  ValueSetter setter(offset, only, markup);
  object.accept(&setter);
  return {setter.count, setter.changed};
}

}  // namespace OxMemberValues

#endif
