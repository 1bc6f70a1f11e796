#ifndef OX_CONTROL_OXEXPRESSIONCONTAINER_H
#define OX_CONTROL_OXEXPRESSIONCONTAINER_H

#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxVelocityControlData.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds one expression tree ("expressionContainer") and creates its nodes
/// from their element names: the 24 node kinds of the expression language,
/// and those of the libraries named in "addLibraries". Every node of the
/// tree, however deep, points at the outermost container, which is the one
/// that carries the evaluation context.
class OxExpressionContainer : public OxBaseExpressionTreeContainer<OxExpressionElement> {
public:
  OxExpressionContainer() = default;
  /// A deep copy whose tree points at the copy.
  OxExpressionContainer(OxExpressionContainer const& other);
  ~OxExpressionContainer() override;
  OxExpressionContainer& operator=(OxExpressionContainer const& other);

  OxToken token() const override;
  /// Refuses (false, content skipped) a tree nested too deep in the nodes
  /// of other trees.
  bool read(OxXmlReader& reader) override;
  void registerComponentCreators() override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  /// Points the tree at this container.
  void setTopElementContainerToThis() override;
  /// Points the tree at `owner` (an enclosing container); not stored here.
  virtual void setContainer(OxXmlBaseVariableCompoundType const* owner);
  /// The top element's value, or the shared empty result when there is none.
  virtual OxVelocityControlData const& value() const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionContainer(); }
  static OxExpressionContainer nullObject() { return OxExpressionContainer(); }
  /// Holds the scalar constant's test object.
  static OxExpressionContainer testObject();

  /// The empty result of every empty container; never written.
  static OxVelocityControlData const m_theDummy;
};

#endif
