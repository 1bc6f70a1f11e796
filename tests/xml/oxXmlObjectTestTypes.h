/*
 * Supplies two compound types that object tests can build, compare, clone and register. Each class
 * hands the addresses of its own members to the compound base under tokens from the test
 * namespace, so member list, registration and equality operator have to describe the same set of
 * members. The tokens are built from the namespace string during static initialization, so that
 * string has to stay above them.
 */
#ifndef OX_TESTS_XML_OXXMLOBJECTTESTTYPES_H
#define OX_TESTS_XML_OXXMLOBJECTTESTTYPES_H

// Small compound classes for the object tests, written in the pattern every
// class of the toolkit follows.

#include <string>

#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"

namespace OxTest {

/// A namespace of path mn, as the manipulator library's.
inline std::string const OxTestNamespace = OxXml::OxNamespaceBase + "mn#";
// The same path without the closing #, which the tokens below need between namespace and local
// name.
inline std::string const OxTestUri = OxXml::OxNamespaceBase + "mn";

inline OxToken const OxSampleToken = OxTestNamespace + "sample";
inline OxToken const OxCountToken = OxTestNamespace + "count";
inline OxToken const OxEmptyToken = OxTestNamespace + "empty";
inline OxToken const OxLabelToken = OxTestNamespace + "label";

}  // namespace OxTest

/// A compound without members.
class OxTestEmpty : public OxXmlCompoundType {
public:
  void registerComponents() override { OxXmlCompoundType::registerComponents(); }
  bool operator==(OxTestEmpty const& other) const { return OxXmlCompoundType::operator==(other); }
  // For null or an object of another class the cast yields null, and the result is false before
  // any member is compared.
  bool equality(OxXmlObject const* other) const override {
    OxTestEmpty const* same = dynamic_cast<OxTestEmpty const*>(other);
    return same && *this == *same;
  }
  OxXmlObject* clone() const override { return new OxTestEmpty(*this); }
  OxXmlObject* newObject() const override { return new OxTestEmpty; }
  bool selfTest() const override { return true; }
};

/// The sample document's class: an unsigned count, an empty compound and a
/// text label.
class OxTestSample : public OxXmlCompoundType {
public:
  OxXmlBasicType<unsigned int> m_count;
  OxTestEmpty m_empty;
  OxXmlBasicType<std::string> m_label;

  // A new member needs a line here and a term in operator==, or registration and comparison
  // disagree about what the object contains.
  void registerComponents() override {
    OxXmlCompoundType::registerComponents();
    registerComponent(OxTest::OxCountToken, &m_count);
    registerComponent(OxTest::OxEmptyToken, &m_empty);
    registerComponent(OxTest::OxLabelToken, &m_label);
  }
  bool operator==(OxTestSample const& other) const {
    return OxXmlCompoundType::operator==(other) && m_count == other.m_count && m_empty == other.m_empty &&
           m_label == other.m_label;
  }
  bool equality(OxXmlObject const* other) const override {
    OxTestSample const* same = dynamic_cast<OxTestSample const*>(other);
    return same && *this == *same;
  }
  OxXmlObject* clone() const override { return new OxTestSample(*this); }
  OxXmlObject* newObject() const override { return new OxTestSample; }
  bool selfTest() const override { return true; }

  // Sets the count to 3 and the label to "arm" and leaves m_empty as constructed. Nothing is
  // registered here.
  static OxTestSample testObject() {
    OxTestSample sample;
    sample.m_count = 3u;
    sample.m_label = std::string("arm");
    return sample;
  }
};

#endif
