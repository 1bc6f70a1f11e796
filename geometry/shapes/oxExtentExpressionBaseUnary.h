#ifndef OX_GEOMETRY_OXEXTENTEXPRESSIONBASEUNARY_H
#define OX_GEOMETRY_OXEXTENTEXPRESSIONBASEUNARY_H

#include "geometry/shapes/oxShape.h"

/// A shape built over one shape that it owns (the child), sharing the
/// expression's frame. It keeps the OxShape members in its XML form, followed
/// by the child element; on reading, every element that is not a member is
/// taken as the child, so a bounding volume does not survive a round trip.
/// A concrete kind supplies its token, its scaling and its distances.
class OxExtentExpressionBaseUnary : public OxShape {
public:
  OxExtentExpressionBaseUnary() = default;
  /// The OxShape part and a clone of the child (whose container is not set).
  OxExtentExpressionBaseUnary(OxExtentExpressionBaseUnary const& other);
  ~OxExtentExpressionBaseUnary() override;
  OxExtentExpressionBaseUnary& operator=(OxExtentExpressionBaseUnary const& other);

  /// The OxShape equality, then the children: both missing, or both present
  /// and equal.
  bool operator==(OxExtentExpressionBaseUnary const& other) const;

  /// Deletes the child, then reads the members and the child.
  bool read(OxXmlReader& reader) override;
  /// The OxShape members and bounding volume, then the child element.
  bool write(OxXmlWriter& writer) const override;
  /// A non-member element, created through the container, becomes the child
  /// (the previous one is deleted); "Bad token: %s on line %d\n" and false
  /// without a container.
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;
  void setContainer(OxXmlBaseVariableCompoundType const* container) override;

  virtual OxShape const* child() const { return m_child; }
  /// Stores a clone of `shape` (none when the clone is not a shape) in the
  /// expression's container.
  virtual void setChild(OxShape const& shape);

private:
  OxShape* m_child = nullptr;
};

#endif
