#ifndef OX_XML_TEMPLATES_FWD_H
#define OX_XML_TEMPLATES_FWD_H

// Forward declarations of the value and container templates, for headers that
// only name them (the visitor, the type labels).

template <class T>
class OxXmlBasicType;
template <class T>
class OxXmlEnumType;
template <class T>
class OxXmlVectorType;
template <class T>
class OxXmlSetType;
template <class K, class V>
class OxXmlMapType;
template <class A, class B>
class OxXmlPairType;
template <class T>
class OxXmlVariableVectorType;
template <class T>
class OxXmlVariableElementType;
template <class T>
class OxBaseExpressionTreeContainer;

#endif
