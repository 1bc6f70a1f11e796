/*
 * Provides two concrete shape kinds, stamped from one template, and two containers that can hold
 * either of them. Each container registers a creator under the token of each kind, which links an
 * element name to the class to build. A shape in turn registers its edge member under a token of
 * its own. Comparison goes through equality, which checks the dynamic type before the contents.
 */
#ifndef OX_XML_CONTAINER_TEST_KINDS_H
#define OX_XML_CONTAINER_TEST_KINDS_H

// Small element kinds and polymorphic containers for the container tests and
// the test class libraries.

#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVariableElementType.h"
#include "xml/oxXmlVariableVectorType.h"

/// Base of the test kinds.
class OxTestShape : public OxBaseExpressionTreeElement {
public:
  bool selfTest() const override { return true; }
};

/// A test kind named `Name` with one real member, "edge".
template <const char* Name>
class OxTestKind : public OxTestShape {
public:
  OxTestKind() = default;
  explicit OxTestKind(double edge) : m_edge(edge) {}
  OxTestKind(const OxTestKind& other) : OxTestShape(other), m_edge(other.m_edge) {}
  OxTestKind& operator=(const OxTestKind& other) {
    OxTestShape::operator=(other);
    m_edge = other.m_edge;
    return *this;
  }

  // Static, so a container can register the kind without having an object of it. token() returns
  // the same value, which keeps the registered name and the object's own name in step.
  static OxToken classToken() { return OxToken(OxXml::OxXmlNamespace + Name); }
  // Returns a new default object that the caller owns; its address serves as the creator in the
  // containers below.
  static OxXmlObject* creator() { return new OxTestKind(); }

  OxToken token() const override { return classToken(); }
  void registerComponents() override {
    OxTestShape::registerComponents();
    // Hands over the address of this object's own member, so a registration is tied to one object
    // and cannot serve a copy.
    registerComponent(OxToken(OxXml::OxXmlNamespace + "edge"), &m_edge);
  }
  OxXmlObject* clone() const override { return new OxTestKind(*this); }
  OxXmlObject* newObject() const override { return new OxTestKind(); }
  bool equality(const OxXmlObject* other) const override {
    // The cast gives null for a null pointer and for another kind, so a box and a sphere that both
    // have edge 1 are unequal.
    const auto* kind = dynamic_cast<const OxTestKind*>(other);
    return kind && m_edge == kind->m_edge;
  }

  double edge() const { return m_edge.value(); }
  void setEdge(double edge) { m_edge.setValue(edge); }

private:
  OxXmlBasicType<double> m_edge;
};

// Named arrays, because a string literal cannot be a template argument. Being inline, each is one
// object across all translation units, so OxTestBox is the same type everywhere; separate copies
// would make distinct types and break the casts in equality.
inline constexpr char OxTestBoxName[] = "testBox";
inline constexpr char OxTestSphereName[] = "testSphere";
using OxTestBox = OxTestKind<OxTestBoxName>;
using OxTestSphere = OxTestKind<OxTestSphereName>;

/// Accepts boxes and spheres.
class OxTestShapeVector : public OxXmlVariableVectorType<OxTestShape> {
public:
  OxTestShapeVector() = default;
  explicit OxTestShapeVector(unsigned int n) : OxXmlVariableVectorType<OxTestShape>(n) {}

  OxToken token() const override { return OxToken(OxXml::OxXmlNamespace + "testShapeVector"); }
  // A further kind needs a line here and another in the holder below, as the two lists are
  // independent.
  void registerComponentCreators() override {
    registerComponentCreator(OxTestBox::classToken(), &OxTestBox::creator);
    registerComponentCreator(OxTestSphere::classToken(), &OxTestSphere::creator);
  }
  OxXmlObject* clone() const override { return new OxTestShapeVector(*this); }
  OxXmlObject* newObject() const override { return new OxTestShapeVector(); }
  bool selfTest() const override { return true; }
  bool equality(const OxXmlObject* other) const override {
    const auto* vector = dynamic_cast<const OxTestShapeVector*>(other);
    // The null check must come first, since a null or foreign object leaves nothing to
    // dereference.
    return vector && *this == *vector;
  }
};

/// Holds one box or sphere.
class OxTestShapeHolder : public OxXmlVariableElementType<OxTestShape> {
public:
  OxToken token() const override { return OxToken(OxXml::OxXmlNamespace + "testShapeHolder"); }
  void registerComponentCreators() override {
    registerComponentCreator(OxTestBox::classToken(), &OxTestBox::creator);
    registerComponentCreator(OxTestSphere::classToken(), &OxTestSphere::creator);
  }
  // Copies the holder with its contents through the implicit copy constructor, whereas newObject
  // starts from a default one. The caller owns either result.
  OxXmlObject* clone() const override { return new OxTestShapeHolder(*this); }
  OxXmlObject* newObject() const override { return new OxTestShapeHolder(); }
  bool selfTest() const override { return true; }
  bool equality(const OxXmlObject* other) const override {
    const auto* holder = dynamic_cast<const OxTestShapeHolder*>(other);
    return holder && *this == *holder;
  }
};

#endif
