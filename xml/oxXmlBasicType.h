#ifndef OX_XML_OXXMLBASICTYPE_H
#define OX_XML_OXXMLBASICTYPE_H

#include <string>

#include "xml/oxXmlObject.h"

class OxAngle;
class OxNonNegReal;

/// Base of the value and enumeration holders.
class OxBaseXmlBasicType : public OxXmlObject {
public:
  /// Inline, as the holders' own: lists of many small holders (a mesh's
  /// vertex-to-facet pairs) destroy each element without a call out of line.
  ~OxBaseXmlBasicType() override = default;
  /// Sets the held value from its text form (the parse rule of each type).
  virtual void setValueFromString(std::string const& text) = 0;
};

/// Holds one value of type T as an XML member: read from element content or
/// an attribute value, written through the writer operators, compared,
/// ordered and copied.
///
/// Instantiated for bool, char, unsigned char, short, unsigned short, int,
/// unsigned int, double, std::string, OxAngle and OxNonNegReal (include the
/// foundation header of OxAngle or OxNonNegReal to use those two).
///
/// Text forms: bool 1/0; char the character itself; unsigned char its
/// decimal code; integers decimal; reals (double, OxAngle, OxNonNegReal) with
/// 20 significant digits in %g notation; text verbatim. Parsing never fails:
/// each type has its rule (see setValueFromString in oxXmlBasicType.cpp).
template <class T>
class OxXmlBasicType : public OxBaseXmlBasicType {
public:
  /// The default value: false, 0, 0.0 or the empty text.
  OxXmlBasicType();
  OxXmlBasicType(T const& value) : m_value(value) {}
  /// Copies the value; the copy is specified and not initialised.
  OxXmlBasicType(OxXmlBasicType const& other) : OxBaseXmlBasicType(other), m_value(other.m_value) {}
  ~OxXmlBasicType() override = default;

  /// Marks this holder specified and copies the value.
  OxXmlBasicType& operator=(OxXmlBasicType const& other) {
    if (this != &other) {
      OxXmlObject::operator=(other);
      m_value = other.m_value;
    }
    return *this;
  }
  /// Stores the value; the flags stay as they are.
  OxXmlBasicType& operator=(T const& value) {
    m_value = value;
    return *this;
  }
  void setValue(T const& value) { m_value = value; }
  T const& value() const { return m_value; }
  T& value() { return m_value; }
  operator T const&() const { return m_value; }

  /// Values compared as the type compares them (IEEE for double: NaN is
  /// unequal to itself); the flags take no part.
  bool operator==(OxXmlBasicType const& other) const;
  bool operator!=(OxXmlBasicType const& other) const { return !(*this == other); }
  /// Comparison with a plain value (without these, `holder == 5` would be
  /// ambiguous between the converting constructor and the conversion).
  bool operator==(T const& value) const { return *this == OxXmlBasicType(value); }
  bool operator!=(T const& value) const { return !(*this == value); }
  /// Natural order of the value (unsigned bytes for text, IEEE for reals).
  bool operator<(OxXmlBasicType const& other) const;

  /// visit<T>(OxXmlBasicType<T>*).
  void accept(OxXmlObjectVisitor* visitor) override;
  OxXmlObject* clone() const override;
  /// True; nothing else.
  bool selfTest() const override;
  /// The value from the element's content; an empty element or an end tag
  /// gives the empty text. False, with a message, when no data is there.
  bool read(OxXmlReader& reader) override;
  /// The value from the next remaining attribute; with none left a message,
  /// the empty text, and still true.
  bool readAttribute(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  /// True for every type but std::string.
  bool isBasicType() const override;
  /// False for null and for anything but an OxXmlBasicType<T> of this T.
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void setValueFromString(std::string const& text) override;
  /// What read() gives for a content that is the one word [begin, end):
  /// the flags of a read and the value by the type's parse rule. Lists of
  /// values read their words through this, without a copy or a call through
  /// the reader per value.
  void readWord(char const* begin, char const* end);
  /// readWord of the first word of the list [begin, end), which starts at a
  /// word; returns where the next word starts, or end. Lists of values read
  /// through this: reals find the end of their word while they parse it.
  char const* readListWord(char const* begin, char const* end);

  /// true, character code 1, 1, 1.0 or "Test-String".
  T testValue() const;
  static OxXmlBasicType nullObject() { return OxXmlBasicType(); }
  static OxXmlBasicType testObject();

private:
  T m_value;
};

/// Writes one value as element content or as the value of the attribute just
/// named, in the form of OxXmlBasicType<T> (numbers with 20 significant
/// digits); tells the writer the value's type first. Instantiated for bool,
/// char, short, unsigned short, int, unsigned int, double, std::string,
/// OxAngle and OxNonNegReal. Returns the writer.
template <class T>
OxXmlWriter& operator<<(OxXmlWriter& writer, T const& value);

extern template class OxXmlBasicType<bool>;
extern template class OxXmlBasicType<char>;
extern template class OxXmlBasicType<unsigned char>;
extern template class OxXmlBasicType<short>;
extern template class OxXmlBasicType<unsigned short>;
extern template class OxXmlBasicType<int>;
extern template class OxXmlBasicType<unsigned int>;
extern template class OxXmlBasicType<double>;
extern template class OxXmlBasicType<std::string>;

extern template OxXmlWriter& operator<<(OxXmlWriter&, bool const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, char const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, short const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, unsigned short const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, int const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, unsigned int const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, double const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, std::string const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, OxAngle const&);
extern template OxXmlWriter& operator<<(OxXmlWriter&, OxNonNegReal const&);

#endif
