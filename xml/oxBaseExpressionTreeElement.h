#ifndef OX_BASE_EXPRESSION_TREE_ELEMENT_H
#define OX_BASE_EXPRESSION_TREE_ELEMENT_H

#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"

class OxXmlBaseVariableCompoundType;

/// A compound object held by a polymorphic container that knows its
/// container (not owned: the container owns the element).
class OxBaseExpressionTreeElement : public OxXmlCompoundType {
public:
  OxBaseExpressionTreeElement() = default;
  explicit OxBaseExpressionTreeElement(const OxXmlBaseVariableCompoundType* container)
      : m_container(container) {}
  /// The compound copy (unregistered) with the same container.
  OxBaseExpressionTreeElement(const OxBaseExpressionTreeElement& other)
      : OxXmlCompoundType(other), m_container(other.m_container) {}
  ~OxBaseExpressionTreeElement() override;

  OxBaseExpressionTreeElement& operator=(const OxBaseExpressionTreeElement& other);
  /// Compound equality, and both containers null or both set (which
  /// container is not compared).
  bool operator==(const OxBaseExpressionTreeElement& other) const;

  /// Registers nothing; derived classes call it first.
  void registerComponents() override;

  /// The element token of the concrete class, under which its container
  /// registers its creator and writes it.
  virtual OxToken token() const = 0;
  virtual const OxXmlBaseVariableCompoundType* container() const { return m_container; }
  virtual void setContainer(const OxXmlBaseVariableCompoundType* container) { m_container = container; }

private:
  const OxXmlBaseVariableCompoundType* m_container = nullptr;
};

#endif
