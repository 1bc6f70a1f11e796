/*
 * Visits values, containers, pairs and holders by one pattern: describe the object, call
 * processObject(), then pass the children to accept() with their token set beforehand. Whether a
 * child can accept a visitor is settled at compile time from its type, and children of plain types
 * are reported through Ox::Print instead. Steps that can descend share depthStack with the
 * non-template steps, so each push made by checkDepthTraversal() has to be matched by one pop,
 * also when the hook declines.
 */
#ifndef OX_XML_OBJECT_VISITOR_TEMPLATES_H
#define OX_XML_OBJECT_VISITOR_TEMPLATES_H

// Bodies of the visitor's member templates for the value and container
// templates. Each template's own header includes this one, so the bodies see
// the complete class wherever an accept() is instantiated. The instances that
// oxXml builds are declared extern at the end of the headers concerned.

#include <sstream>
#include <type_traits>

#include "foundCore/oxPrint.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlTypeLabel.h"

// A declaration is enough here, because the type comparison in valueText() needs no definition.
// The conversion to double is compiled just for instances with these types, and there the class
// must be complete.
class OxAngle;
class OxNonNegReal;

namespace OxXmlVisitorDetail {
/// The value as a fresh text stream with default settings shows it; angles and
/// non-negative reals show their stored double.
template <class T>
std::string valueText(const T& value) {
  std::ostringstream stream;
  // The branch is picked at compile time, so T needs only the operation of its own branch. The
  // default precision of a new stream is six significant digits: a double 0.123456789 is shown as
  // 0.123457.
  if constexpr (std::is_same_v<T, OxAngle> || std::is_same_v<T, OxNonNegReal>)
    stream << static_cast<double>(value);
  else
    stream << value;
  return stream.str();
}

// Tells at compile time whether a T can be sent through accept(). Types that are not classes, such
// as int, simply give false; a class type has to be complete at this point, or its base cannot be
// determined.
template <class T>
constexpr bool isXmlObject() {
  return std::is_base_of_v<OxXmlObject, std::remove_cv_t<T> >;
}
}  // namespace OxXmlVisitorDetail

template <class T>
void OxXmlObjectVisitor::visit(OxXmlBasicType<T>* value) {
  beginStep(value, oxPointerTypeLabel<OxXmlBasicType<T> >());
  descriptions.push_back(currentToken.token());
  descriptions.push_back(OxXmlVisitorDetail::valueText(value->value()));
  // The hook's answer is dropped, since a value has no children to descend into; for the same
  // reason nothing is pushed or popped.
  processObject();
}

template <class T>
void OxXmlObjectVisitor::visit(OxXmlEnumType<T>* value) {
  beginStep(value, oxPointerTypeLabel<OxXmlEnumType<T> >());
  descriptions.push_back(currentToken.token());
  descriptions.push_back(value->enumString());
  processObject();
}

template <class T>
void OxXmlObjectVisitor::visit(OxXmlVectorType<T>* vector) {
  auto& elements = vector->vectorContainer();
  const std::size_t count = elements.size();
  beginStep(vector, oxPointerTypeLabel<OxXmlVectorType<T> >());
  descriptions.push_back(countLine(count));
  const bool descend = processObject();
  // The check stands to the left of && so that it runs, and pushes, even when the hook declined.
  // With the operands swapped, a declined descent would skip the push and the pop below would
  // remove the entry of the enclosing step.
  if (checkDepthTraversal(vector) && descend) {
    for (std::size_t i = 0; i < count; ++i) {
      // For a plain T the accept() branch is discarded and not compiled, so a vector of numbers
      // still builds; each element then yields one message with its index.
      if constexpr (OxXmlVisitorDetail::isXmlObject<T>()) {
        // Set anew for each element, because the previous element's step may have left another
        // token behind.
        currentToken = OxXml::OxElementToken;
        elements[i].accept(this);
      } else
        Ox::Print::instance().write(4, "Visitor: OxXmlVectorType %d is non-OxXmlObject\n",
                                    static_cast<int>(i));
    }
  }
  afterDepthTraversal();
}

template <class T>
void OxXmlObjectVisitor::visit(OxXmlSetType<T>* set) {
  const auto& elements = set->setContainer();
  const std::size_t count = elements.size();
  beginStep(set, oxPointerTypeLabel<OxXmlSetType<T> >());
  descriptions.push_back(countLine(count));
  const bool descend = processObject();
  if (checkDepthTraversal(set) && descend) {
    // Kept by hand for the message, since a set iterator has no index.
    int position = 0;
    for (auto it = elements.begin(); it != elements.end(); ++it, ++position) {
      if constexpr (OxXmlVisitorDetail::isXmlObject<T>()) {
        currentToken = OxXml::OxElementToken;
        // Set elements are constant only to keep their order; a visit does not reorder them.
        const_cast<T&>(*it).accept(this);
      } else
        Ox::Print::instance().write(4, "Visitor: OxXmlSetType %d is non-OxXmlObject\n", position);
    }
  }
  afterDepthTraversal();
}

template <class K, class V>
void OxXmlObjectVisitor::visit(OxXmlMapType<K, V>* map) {
  auto& entries = map->mapContainer();
  const std::size_t count = entries.size();
  beginStep(map, oxPointerTypeLabel<OxXmlMapType<K, V> >());
  descriptions.push_back(countLine(count));
  const bool descend = processObject();
  if (checkDepthTraversal(map) && descend) {
    int position = 0;
    for (auto it = entries.begin(); it != entries.end(); ++it, ++position) {
      // Key and value are tested separately: a map from a plain key to an XML value reports the
      // key and still visits the value.
      if constexpr (OxXmlVisitorDetail::isXmlObject<K>()) {
        currentToken = OxXml::OxKeyToken;
        // Keys are constant only to keep the map's order; a visit does not change them.
        const_cast<K&>(it->first).accept(this);
      } else
        Ox::Print::instance().write(4, "Visitor: OxXmlMapType key %d is non-OxXmlObject\n", position);
      if constexpr (OxXmlVisitorDetail::isXmlObject<V>()) {
        currentToken = OxXml::OxValueToken;
        it->second.accept(this);
      } else
        Ox::Print::instance().write(4, "Visitor: OxXmlMapType value %d is non-OxXmlObject\n", position);
    }
  }
  afterDepthTraversal();
}

template <class T>
void OxXmlObjectVisitor::visit(OxXmlVariableVectorType<T>* vector) {
  const auto& slots = vector->vectorContainer();
  const std::size_t count = slots.size();
  beginStep(vector, oxPointerTypeLabel<OxXmlVariableVectorType<T> >());
  descriptions.push_back(countLine(count));
  const bool descend = processObject();
  if (checkDepthTraversal(vector) && descend) {
    for (std::size_t i = 0; i < count; ++i) {
      T* element = slots[i];
      // A slot may be null. It gets a message and the walk goes on with the next slot, although
      // the count in the description includes it.
      if (!element) {
        Ox::Print::instance().write(4, "Visitor: OxXmlVariableVectorType %d is non-OxXmlObject\n",
                                    static_cast<int>(i));
        continue;
      }
      // The element supplies its own token here, whereas the elements of an OxXmlVectorType share
      // one fixed token.
      currentToken = element->token();
      element->accept(this);
    }
  }
  afterDepthTraversal();
}

template <class A, class B>
void OxXmlObjectVisitor::visit(OxXmlPairType<A, B>* pair) {
  beginStep(pair, oxPointerTypeLabel<OxXmlPairType<A, B> >());
  descriptions.push_back(currentToken.token());
  const bool descend = processObject();
  if (checkDepthTraversal(pair) && descend) {
    // Each member has its own compile-time test, so a plain first member does not keep the second
    // from being visited.
    if constexpr (OxXmlVisitorDetail::isXmlObject<A>()) {
      currentToken = OxXml::OxFirstToken;
      pair->first().accept(this);
    } else
      Ox::Print::instance().write(4, "Visitor: OxXmlPairType first is non-OxXmlObject\n");
    if constexpr (OxXmlVisitorDetail::isXmlObject<B>()) {
      currentToken = OxXml::OxSecondToken;
      pair->second().accept(this);
    } else
      Ox::Print::instance().write(4, "Visitor: OxXmlPairType second is non-OxXmlObject\n");
  }
  afterDepthTraversal();
}

template <class T>
void OxXmlObjectVisitor::visit(OxXmlVariableElementType<T>* holder) {
  beginStep(holder, oxPointerTypeLabel<OxXmlVariableElementType<T> >());
  descriptions.push_back(currentToken.token());
  // This exit and the one for an empty holder both come before the check, so neither has an entry
  // to pop.
  if (!processObject()) return;
  T* element = holder->element();
  if (!element) {
    Ox::Print::instance().write(4, "Visitor: OxXmlVariableElementType is non-OxXmlObject\n");
    return;
  }
  if (checkDepthTraversal(holder)) {
    currentToken = element->token();
    element->accept(this);
  }
  afterDepthTraversal();
}

template <class T>
void OxXmlObjectVisitor::visit(OxBaseExpressionTreeContainer<T>* container) {
  beginStep(container, oxPointerTypeLabel<OxBaseExpressionTreeContainer<T> >());
  descriptions.push_back(currentToken.token());
  if (!processObject()) return;
  auto* top = container->topElement();
  // An empty tree ends the step without a message and leaves depthStack as it was.
  if (!top) return;
  if (checkDepthTraversal(container)) {
    currentToken = top->token();
    top->accept(this);
  }
  afterDepthTraversal();
}

#endif
