#ifndef OX_XML_OXXMLENUMTYPE_H
#define OX_XML_OXXMLENUMTYPE_H

#include <string>

#include "xml/oxXmlBasicType.h"

template <class T>
struct OxXmlEnumNames;

/// Holds one code of type T whose document form is a registered name: on
/// write the code becomes its name, on read the name becomes its code.
///
/// The owning class fills the table with setEnumString() from its
/// registerComponents() (or xmlInit()), once per object. The first name
/// registered for a code is the one written; a name registered twice keeps
/// its first code. A code without a name is written as its decimal number,
/// and a decimal number that is not a registered name is read as that code,
/// so such values survive a round trip; an empty table writes every value
/// that way.
///
/// Copies and clones copy the value only; their tables start empty (the
/// owner fills them again on first use). Holders that register the same
/// names in the same order share one immutable table, so refilling the
/// tables of many objects allocates nothing after the first.
///
/// Instantiated for bool, unsigned char, short, unsigned short, int,
/// unsigned int and OxNonNegReal (include foundCore/oxNonNegReal.h to use
/// the last).
template <class T>
class OxXmlEnumType : public OxBaseXmlBasicType {
public:
  /// Code 0 (false), empty table, both flags clear.
  OxXmlEnumType();
  OxXmlEnumType(T const& value);
  /// Copies the value only; the copy is specified and not initialised.
  OxXmlEnumType(OxXmlEnumType const& other);
  ~OxXmlEnumType() override;

  /// Marks this holder specified and copies the value; the table stays.
  OxXmlEnumType& operator=(OxXmlEnumType const& other);
  /// Stores the value; the flags stay as they are.
  OxXmlEnumType& operator=(T const& value);
  operator T const&() const { return m_value; }

  /// Values equal and, when both holders are initialised, equal tables
  /// (same pairs in the same order).
  bool operator==(OxXmlEnumType const& other) const;
  bool operator!=(OxXmlEnumType const& other) const { return !(*this == other); }
  /// Comparison of the value alone with a plain code.
  bool operator==(T const& value) const { return m_value == value; }
  bool operator!=(T const& value) const { return !(m_value == value); }
  bool operator<(OxXmlEnumType const& other) const;

  /// visit<T>(OxXmlEnumType<T>*).
  void accept(OxXmlObjectVisitor* visitor) override;
  /// A holder with this value, an empty table and clear flags.
  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// True when the text read is a registered name (or a decimal code).
  bool read(OxXmlReader& reader) override;
  bool readAttribute(OxXmlReader& reader) override;
  /// The name of the value, as text.
  bool write(OxXmlWriter& writer) const override;
  /// Declared as text.
  bool writeSchema(OxXmlSchema& schema) const override;
  bool isBasicType() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// The code of a registered name; anything else leaves the value unchanged
  /// (a decimal code is accepted as the code itself).
  void setValueFromString(std::string const& text) override;

  virtual T const& value() const;
  virtual T& value();
  virtual void setValue(T const& value);
  /// The name written for the held value.
  virtual std::string const& enumString() const;
  /// The first name registered for `value`; its decimal code when it has none.
  virtual std::string const& enumString(T const& value) const;
  /// Registers `name` for `value` unless the name is registered already.
  virtual void setEnumString(T const& value, std::string const& name);
  /// The code of `name` into `value` (case matters); false and `value`
  /// unchanged when the name is not registered.
  virtual bool findEnumString(std::string const& name, T& value);

  /// A default holder.
  static OxXmlEnumType nullObject();

private:
  /// The value from `text`: a registered name, else a decimal code.
  bool valueFromText(std::string const& text);

  T m_value;
  /// Codes and names in registration order; null while none is registered.
  OxXmlEnumNames<T> const* m_table;
  /// Scratch for enumString() of a code without a name.
  mutable std::string m_codeText;
};

extern template class OxXmlEnumType<bool>;
extern template class OxXmlEnumType<unsigned char>;
extern template class OxXmlEnumType<short>;
extern template class OxXmlEnumType<unsigned short>;
extern template class OxXmlEnumType<int>;
extern template class OxXmlEnumType<unsigned int>;

#endif
