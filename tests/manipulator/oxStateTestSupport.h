/*
 * Helpers for state tests: a chainable builder of binary images and a shorthand for vectors of XML
 * doubles.
 */
#ifndef OX_TESTS_MANIPULATOR_OXSTATETESTSUPPORT_H
#define OX_TESTS_MANIPULATOR_OXSTATETESTSUPPORT_H

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

namespace OxStateTest {

/// Builds expected binary images field by field, little-endian.
class Bytes {
public:
  // Shifting puts the low byte first on any host: 0x01020304 appends 04 03 02 01.
  Bytes& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m_text.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return *this;
  }
  Bytes& f64(double d) {
    std::uint64_t bits;
    // Copies the bit pattern; a pointer cast would break the aliasing rules.
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) m_text.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    return *this;
  }
  Bytes& f64s(std::initializer_list<double> values) {
    for (double d : values) f64(d);
    return *this;
  }
  Bytes& raw(std::string const& text) {
    m_text += text;
    return *this;
  }
  // The reference lasts only as long as the builder, so copy it when chaining on a temporary.
  std::string const& str() const { return m_text; }

private:
  std::string m_text;
};

inline OxXmlVectorType<OxXmlBasicType<double> > doubles(std::initializer_list<double> values) {
  OxXmlVectorType<OxXmlBasicType<double> > v;
  for (double d : values) v.pushBack(OxXmlBasicType<double>(d));
  return v;
}

}  // namespace OxStateTest

#endif
