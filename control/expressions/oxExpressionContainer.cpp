/*
 * Ties an expression tree to its container: which element names create which nodes, which
 * container the nodes point at, and what an empty tree evaluates to. A read is bracketed by
 * enterTreeRead() and leaveTreeRead(), so that trees read inside one another share one depth
 * limit. Nodes being read ask their container for operands by token, and the creators registered
 * here answer for the built-in kinds. Evaluation enters through value() and goes on in the top
 * element.
 */
#include "control/expressions/oxExpressionContainer.h"

#include <string>
#include <typeinfo>

#include "control/expressions/oxExpressionAnd.h"
#include "control/expressions/oxExpressionCosine.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionElementInverse.h"
#include "control/expressions/oxExpressionElementLog.h"
#include "control/expressions/oxExpressionElementLogN.h"
#include "control/expressions/oxExpressionElementPow.h"
#include "control/expressions/oxExpressionElementRoot.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionGreaterThan.h"
#include "control/expressions/oxExpressionGreaterThanOrEqualTo.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/expressions/oxExpressionLessThan.h"
#include "control/expressions/oxExpressionLessThanOrEqualTo.h"
#include "control/expressions/oxExpressionMinus.h"
#include "control/expressions/oxExpressionNegative.h"
#include "control/expressions/oxExpressionOr.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSine.h"
#include "control/expressions/oxExpressionSingleElementColumn.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/expressions/oxExpressionTranspose.h"
#include "control/oxControlTokens.h"
#include "xml/oxXmlRegistersAlike.h"

// One object for the whole program, because value() returns a reference and an empty container has
// no node whose result it could refer to.
OxVelocityControlData const OxExpressionContainer::m_theDummy;

OxExpressionContainer::OxExpressionContainer(OxExpressionContainer const& other)
    : OxBaseExpressionTreeContainer<OxExpressionElement>(other) {
  // Makes the nodes of the copy point at this object and not at the source container, which may be
  // destroyed first. The call has to stand in this constructor: while the base part is being
  // built, a virtual call does not reach this class's override.
  setTopElementContainerToThis();
}

OxExpressionContainer::~OxExpressionContainer() = default;

OxExpressionContainer& OxExpressionContainer::operator=(OxExpressionContainer const& other) {
  OxBaseExpressionTreeContainer<OxExpressionElement>::operator=(other);
  return *this;
}

OxToken OxExpressionContainer::token() const { return classToken(); }

bool OxExpressionContainer::read(OxXmlReader& reader) {
  // A refused tree has raised no counter, so this path must return without calling
  // leaveTreeRead().
  if (!OxExpressionElement::enterTreeRead(reader)) {
    // Moves the reader past the content of the refused element, so that the enclosing read can go
    // on behind it. In mode 3 the reader is left where it is.
    if (reader.mode() != 3) reader.nextMatchingEndTag();
    return false;
  }
  bool const result = OxBaseExpressionTreeContainer<OxExpressionElement>::read(reader);
  // Runs after a failed read too; otherwise the thread's counters would stay raised and later
  // reads would reach the depth limit too early.
  OxExpressionElement::leaveTreeRead();
  return result;
}

OxToken const& OxExpressionContainer::classToken() { return OxControl::OxExpressionContainerToken; }

// Maps the element name of each node kind to the function that makes an empty node of it.
// OxExpressionElement::readOperand() relies on this mapping: a token that yields no expression
// node is skipped. A new built-in kind therefore needs its include above and a line here, with a
// class token that no other kind uses.
void OxExpressionContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxExpressionContainer));
  registerComponentCreator(OxExpressionScalarConstant::classToken(), &OxExpressionScalarConstant::creator);
  registerComponentCreator(OxExpressionPlus::classToken(), &OxExpressionPlus::creator);
  registerComponentCreator(OxExpressionMinus::classToken(), &OxExpressionMinus::creator);
  registerComponentCreator(OxExpressionTimes::classToken(), &OxExpressionTimes::creator);
  registerComponentCreator(OxExpressionElementInverse::classToken(), &OxExpressionElementInverse::creator);
  registerComponentCreator(OxExpressionNegative::classToken(), &OxExpressionNegative::creator);
  registerComponentCreator(OxExpressionSine::classToken(), &OxExpressionSine::creator);
  registerComponentCreator(OxExpressionCosine::classToken(), &OxExpressionCosine::creator);
  registerComponentCreator(OxExpressionElementPow::classToken(), &OxExpressionElementPow::creator);
  registerComponentCreator(OxExpressionElementRoot::classToken(), &OxExpressionElementRoot::creator);
  registerComponentCreator(OxExpressionAnd::classToken(), &OxExpressionAnd::creator);
  registerComponentCreator(OxExpressionOr::classToken(), &OxExpressionOr::creator);
  registerComponentCreator(OxExpressionLessThan::classToken(), &OxExpressionLessThan::creator);
  registerComponentCreator(OxExpressionGreaterThan::classToken(), &OxExpressionGreaterThan::creator);
  registerComponentCreator(OxExpressionLessThanOrEqualTo::classToken(),
                           &OxExpressionLessThanOrEqualTo::creator);
  registerComponentCreator(OxExpressionGreaterThanOrEqualTo::classToken(),
                           &OxExpressionGreaterThanOrEqualTo::creator);
  registerComponentCreator(OxExpressionSingleElementColumn::classToken(),
                           &OxExpressionSingleElementColumn::creator);
  registerComponentCreator(OxExpressionTranspose::classToken(), &OxExpressionTranspose::creator);
  registerComponentCreator(OxExpressionSingleElementMatrix::classToken(),
                           &OxExpressionSingleElementMatrix::creator);
  registerComponentCreator(OxExpressionIdentityMatrix::classToken(), &OxExpressionIdentityMatrix::creator);
  registerComponentCreator(OxExpressionDiagonalMatrix::classToken(), &OxExpressionDiagonalMatrix::creator);
  registerComponentCreator(OxExpressionGeneralColumn::classToken(), &OxExpressionGeneralColumn::creator);
  registerComponentCreator(OxExpressionElementLog::classToken(), &OxExpressionElementLog::creator);
  registerComponentCreator(OxExpressionElementLogN::classToken(), &OxExpressionElementLogN::creator);
}

OxXmlObject* OxExpressionContainer::clone() const { return new OxExpressionContainer(*this); }

OxXmlObject* OxExpressionContainer::newObject() const { return new OxExpressionContainer(); }

bool OxExpressionContainer::equality(OxXmlObject const* other) const {
  // The null test must come first, since typeid(*other) needs an object. Requiring the same
  // dynamic type makes the cast valid and keeps a derived container from equalling a plain one.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxExpressionContainer const*>(other);
}

void OxExpressionContainer::setTopElementContainerToThis() {
  if (OxExpressionElement* top = topElement()) top->setContainer(this);
}

void OxExpressionContainer::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  // Used when this container sits inside another one: the nodes then create operands and find
  // their context through the outer container. An empty container has nothing to pass on.
  // setTopElementContainerToThis() turns the tree back to this one.
  if (OxExpressionElement* top = topElement()) top->setContainer(owner);
}

OxVelocityControlData const& OxExpressionContainer::value() const {
  OxExpressionElement const* top = topElement();
  // The reference belongs either to the top node, and then lives only as long as that node, or to
  // the shared empty result.
  return top ? top->value() : m_theDummy;
}

OxExpressionContainer OxExpressionContainer::testObject() {
  OxExpressionContainer container;
  container.setTopElement(OxExpressionScalarConstant::testObject());
  // Returned by value: where the compiler does not elide the copy, the copy constructor points the
  // new tree at the returned object and not at this local one.
  return container;
}
