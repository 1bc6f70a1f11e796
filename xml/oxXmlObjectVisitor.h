#ifndef OX_XML_OBJECT_VISITOR_H
#define OX_XML_OBJECT_VISITOR_H

#include <list>
#include <string>

#include "xml/oxToken.h"
#include "xml/oxXmlTemplatesFwd.h"

class OxXmlObject;
class OxXmlCompoundType;
class OxBaseExpressionTreeElement;
class OxXmlBaseVariableCompoundType;
class OxXmlVector;
class OxXmlOrientation;
class OxXmlVectorVector;
class OxPolygon;

/// Walks a tree of XML objects depth first and hands every object, one at a
/// time, to processObject() of a derived class.
///
/// The walk is double dispatch: every XML class's accept() calls the visit
/// overload that matches its own class, passing `this`:
///
///     void OxMyCompound::accept(OxXmlObjectVisitor* visitor) { visitor->visit(this); }
///
/// A class derived from OxXmlCompoundType that keeps the inherited accept()
/// reaches visit(OxXmlCompoundType*); a class that keeps OxXmlObject's
/// accept() reaches the fallback visit(OxXmlObject*). The value and container
/// templates reach the member templates below; their bodies live in
/// xml/oxXmlObjectVisitorTemplates.h, which each template's own header
/// includes, so this header stays free of the template definitions. The
/// bodies of the four overloads for OxXmlVector, OxXmlOrientation,
/// OxXmlVectorVector and OxPolygon live with those classes in oxGeometry.
///
/// Each visit step makes the object current, refills `descriptions` (first
/// line: the type label of the overload's parameter, e.g. "P17OxXmlCompoundType"),
/// calls processObject(), and, if the hook returned true and the depth check
/// admits it, sets `currentToken` to each child's token and calls the child's
/// accept(this). Steps neither save nor restore currentToken or currentObject.
///
/// Depth rule: a step descends when traversalDepth, taken as unsigned, exceeds
/// the number of depthStack entries after the step appended itself. The
/// default -1 means no limit; 0 behaves like 1 (only the root is described).
/// Value steps are not counted.
///
/// One instance serves one walk at a time on the caller's thread.
class OxXmlObjectVisitor {
public:
  OxXmlObjectVisitor();
  virtual ~OxXmlObjectVisitor();

  /// Depth limit for the next depth checks, also in the middle of a walk.
  virtual void setTraversalDepth(int depth);
  /// Appends `object` to depthStack (always) and tells whether the step may
  /// descend under the depth rule.
  virtual bool checkDepthTraversal(OxXmlObject* object);
  /// Removes the last depthStack entry; called once for every check.
  virtual void afterDepthTraversal();
  /// The hook: sees currentObject and descriptions; true lets the step descend.
  virtual bool processObject() = 0;

  void visit(OxXmlObject* object);
  void visit(OxXmlCompoundType* compound);
  void visit(OxBaseExpressionTreeElement* element);
  void visit(OxXmlBaseVariableCompoundType* container);

  // Bodies in oxGeometry.
  void visit(OxXmlVector* vector);
  void visit(OxXmlOrientation* orientation);
  void visit(OxXmlVectorVector* vectorVector);
  void visit(OxPolygon* polygon);

  // Bodies in xml/oxXmlObjectVisitorTemplates.h.
  template <class T>
  void visit(OxXmlBasicType<T>* value);
  template <class T>
  void visit(OxXmlEnumType<T>* value);
  template <class T>
  void visit(OxXmlVectorType<T>* vector);
  template <class T>
  void visit(OxXmlSetType<T>* set);
  template <class K, class V>
  void visit(OxXmlMapType<K, V>* map);
  template <class T>
  void visit(OxXmlVariableVectorType<T>* vector);
  template <class A, class B>
  void visit(OxXmlPairType<A, B>* pair);
  template <class T>
  void visit(OxXmlVariableElementType<T>* holder);
  template <class T>
  void visit(OxBaseExpressionTreeContainer<T>* container);

protected:
  /// One entry per descent in progress, innermost last; not owned.
  std::list<OxXmlObject*> depthStack;
  /// Description of the current object, refilled by every visit step.
  std::list<std::string> descriptions;
  /// Token under which the current object was reached.
  OxToken currentToken;
  /// Object of the current visit step; not owned.
  OxXmlObject* currentObject;
  /// Depth limit, compared as an unsigned 32-bit number; -1 means none.
  int traversalDepth;

private:
  /// Starts a step: makes `object` current and sets the first line to `label`.
  void beginStep(OxXmlObject* object, const std::string& label);
  /// currentToken's local name, followed by " (count)".
  std::string countLine(std::size_t count) const;
};

#endif
