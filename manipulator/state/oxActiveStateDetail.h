#ifndef OX_MANIPULATOR_STATE_OXACTIVESTATEDETAIL_H
#define OX_MANIPULATOR_STATE_OXACTIVESTATEDETAIL_H

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The XML operations that every active-state record has in the same form:
// copies, type-checked equality and the round-trip self test.
#define OX_ACTIVE_STATE_XML_COMMON(Class, ElementToken)                         \
  OxXmlObject* Class::clone() const { return new Class(*this); }                \
  OxXmlObject* Class::newObject() const { return new Class(); }                 \
  bool Class::equality(OxXmlObject const* other) const {                        \
    return other != nullptr && typeid(*other) == typeid(*this) &&               \
           *this == *static_cast<Class const*>(other);                          \
  }                                                                             \
  bool Class::selfTest() const {                                                \
    return OxXml::roundTripSelfTest(testObject(), #Class ".xml", ElementToken); \
  }                                                                             \
  bool Class::xmlInit() { return OxXmlCompoundType::xmlInit(); }                \
  bool Class::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

#endif
