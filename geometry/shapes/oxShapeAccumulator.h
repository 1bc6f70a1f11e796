#ifndef OX_GEOMETRY_OXSHAPEACCUMULATOR_H
#define OX_GEOMETRY_OXSHAPEACCUMULATOR_H

#include <cstdint>
#include <memory>

#include "geometry/shapes/oxExtentUnion.h"

/// Collects the shapes found for one link, one by one, and hands back one
/// shape: nothing (an empty union), the single shape itself, or a chain of
/// unions leaning to the right, union(a, union(b, union(c, d))). Each
/// addition copies the new shape once; nothing else of the chain is copied.
class OxShapeAccumulator {
public:
  OxShapeAccumulator() = default;
  /// The count, the single shape (shared) and a deep copy of the chain.
  OxShapeAccumulator(OxShapeAccumulator const& other);
  OxShapeAccumulator& operator=(OxShapeAccumulator const& other);

  /// Adds one shape; an empty pointer is refused with a message (false).
  bool addShape(std::shared_ptr<OxShape> const& shape);
  unsigned int numShapesAccumulated() const { return m_count; }
  /// A shared empty union (one for the program) for no shape, the shape
  /// itself for one, the root union for more.
  OxShape const* accumulatedShape() const;
  void clear();

private:
  /// The innermost union of the chain: right children from the root while
  /// they are unions; null below two shapes.
  OxExtentUnion* innermostUnion();

  std::uint32_t m_count = 0;
  std::shared_ptr<OxShape> m_single;
  OxExtentUnion m_root;
  OxExtentUnion* m_tail = nullptr;
};

#endif
