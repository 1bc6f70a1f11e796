#ifndef OX_XML_TYPE_LABEL_H
#define OX_XML_TYPE_LABEL_H

#include <string>
#include <typeinfo>
#include <vector>

#include "xml/oxXmlTemplatesFwd.h"

// Type labels as the visitor prints them: the run-time type name of a pointer
// to a class in the classic Itanium C++ ABI spelling, where std::string is the
// abbreviation "Ss" (e.g. "P14OxXmlBasicTypeISsE"). This compiler's own
// typeid names spell std::string as std::__cxx11::basic_string<...>, which
// also renumbers every later substitution, so the labels are composed here.

class OxAngle;
class OxNonNegReal;

/// Composes a mangled name with the ABI's substitutions: every class name,
/// template name and template instance seen before is replaced by its
/// back-reference S_, S0_, S1_, ...
class OxTypeLabelBuilder {
public:
  /// Appends a code that is never a substitution candidate ("b", "Ss", ...).
  void plain(const char* code) { m_text += code; }
  /// Appends the back-reference of `key` when it was seen before.
  bool reuse(const std::string& key);
  /// Appends `code` for `key` (or its back-reference) and records it.
  void name(const std::string& key, const std::string& code);
  /// Records `key` as seen, without appending anything.
  void record(const std::string& key) { m_seen.push_back(key); }
  const std::string& text() const { return m_text; }

private:
  std::string m_text;
  std::vector<std::string> m_seen;
};

/// The label trait. Classes not named below are taken as classes at global
/// scope, spelled as their typeid name gives them.
template <class T>
struct OxTypeLabel {
  static std::string key() { return typeid(T).name(); }
  static void mangle(OxTypeLabelBuilder& b) { b.name(key(), key()); }
};

#define OX_TYPE_LABEL_PLAIN(Type, Code)                          \
  template <>                                                    \
  struct OxTypeLabel<Type> {                                     \
    static std::string key() { return Code; }                    \
    static void mangle(OxTypeLabelBuilder& b) { b.plain(Code); } \
  };

OX_TYPE_LABEL_PLAIN(bool, "b")
OX_TYPE_LABEL_PLAIN(char, "c")
OX_TYPE_LABEL_PLAIN(unsigned char, "h")
OX_TYPE_LABEL_PLAIN(short, "s")
OX_TYPE_LABEL_PLAIN(unsigned short, "t")
OX_TYPE_LABEL_PLAIN(int, "i")
OX_TYPE_LABEL_PLAIN(unsigned int, "j")
OX_TYPE_LABEL_PLAIN(long, "l")
OX_TYPE_LABEL_PLAIN(unsigned long, "m")
OX_TYPE_LABEL_PLAIN(float, "f")
OX_TYPE_LABEL_PLAIN(double, "d")
OX_TYPE_LABEL_PLAIN(std::string, "Ss")
#undef OX_TYPE_LABEL_PLAIN

template <>
struct OxTypeLabel<OxAngle> {
  static std::string key() { return "7OxAngle"; }
  static void mangle(OxTypeLabelBuilder& b) { b.name(key(), key()); }
};

template <>
struct OxTypeLabel<OxNonNegReal> {
  static std::string key() { return "12OxNonNegReal"; }
  static void mangle(OxTypeLabelBuilder& b) { b.name(key(), key()); }
};

/// A class template instance: template name, then "I" args "E".
template <class... Args>
struct OxTypeLabelTemplate {
  static std::string key(const char* name) {
    std::string k = std::string(name) + "I";
    ((k += OxTypeLabel<Args>::key()), ...);
    return k + "E";
  }
  static void mangle(OxTypeLabelBuilder& b, const char* name) {
    const std::string self = key(name);
    if (b.reuse(self)) return;
    b.name(std::string("template ") + name, name);
    b.plain("I");
    (OxTypeLabel<Args>::mangle(b), ...);
    b.plain("E");
    b.record(self);
  }
};

#define OX_TYPE_LABEL_TEMPLATE1(Template, Code)                                            \
  template <class T>                                                                       \
  struct OxTypeLabel<Template<T> > {                                                       \
    static std::string key() { return OxTypeLabelTemplate<T>::key(Code); }                 \
    static void mangle(OxTypeLabelBuilder& b) { OxTypeLabelTemplate<T>::mangle(b, Code); } \
  };

#define OX_TYPE_LABEL_TEMPLATE2(Template, Code)                                               \
  template <class A, class B>                                                                 \
  struct OxTypeLabel<Template<A, B> > {                                                       \
    static std::string key() { return OxTypeLabelTemplate<A, B>::key(Code); }                 \
    static void mangle(OxTypeLabelBuilder& b) { OxTypeLabelTemplate<A, B>::mangle(b, Code); } \
  };

OX_TYPE_LABEL_TEMPLATE1(OxXmlBasicType, "14OxXmlBasicType")
OX_TYPE_LABEL_TEMPLATE1(OxXmlEnumType, "13OxXmlEnumType")
OX_TYPE_LABEL_TEMPLATE1(OxXmlVectorType, "15OxXmlVectorType")
OX_TYPE_LABEL_TEMPLATE1(OxXmlSetType, "12OxXmlSetType")
OX_TYPE_LABEL_TEMPLATE2(OxXmlMapType, "12OxXmlMapType")
OX_TYPE_LABEL_TEMPLATE2(OxXmlPairType, "13OxXmlPairType")
OX_TYPE_LABEL_TEMPLATE1(OxXmlVariableVectorType, "23OxXmlVariableVectorType")
OX_TYPE_LABEL_TEMPLATE1(OxXmlVariableElementType, "24OxXmlVariableElementType")
OX_TYPE_LABEL_TEMPLATE1(OxBaseExpressionTreeContainer, "29OxBaseExpressionTreeContainer")
#undef OX_TYPE_LABEL_TEMPLATE1
#undef OX_TYPE_LABEL_TEMPLATE2

/// The label of a pointer to T, e.g. "P15OxXmlVectorTypeI14OxXmlBasicTypeIdEE".
template <class T>
std::string oxPointerTypeLabel() {
  OxTypeLabelBuilder b;
  b.plain("P");
  OxTypeLabel<T>::mangle(b);
  return b.text();
}

#endif
