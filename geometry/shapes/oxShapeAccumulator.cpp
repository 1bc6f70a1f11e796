/*
 * Builds a right-leaning chain of unions one shape at a time, with m_tail kept on the innermost
 * union so that an addition need not search for the end. m_tail points into this object's own
 * m_root chain, so a copy finds it anew instead of taking the other's pointer.
 */
#include "geometry/shapes/oxShapeAccumulator.h"

#include "foundCore/oxPrint.h"

OxShapeAccumulator::OxShapeAccumulator(OxShapeAccumulator const& other)
    : m_count(other.m_count), m_single(other.m_single), m_root(other.m_root) {
  m_tail = innermostUnion();
}

OxShapeAccumulator& OxShapeAccumulator::operator=(OxShapeAccumulator const& other) {
  if (this != &other) {
    m_count = other.m_count;
    m_single = other.m_single;
    m_root = other.m_root;
    m_tail = innermostUnion();
  }
  return *this;
}

OxExtentUnion* OxShapeAccumulator::innermostUnion() {
  if (m_count < 2) return nullptr;
  OxExtentUnion* tail = &m_root;
  while (OxExtentUnion* next = tail->rightUnion()) tail = next;
  return tail;
}

bool OxShapeAccumulator::addShape(std::shared_ptr<OxShape> const& shape) {
  if (!shape) {
    Ox::Print::instance().write(4, "OxShapeAccumulator::addShape(): no shape given\n");
    return false;
  }
  if (m_count == 0) {
    m_single = shape;
  } else if (m_count == 1) {
    m_root.setLeft(*m_single);
    m_root.setRight(*shape);
    m_single.reset();
    m_tail = &m_root;
  } else {
    // With a, b, c held and d added, the tail union(b, c) becomes union(b, union(c, d)) and m_tail
    // moves to union(c, d); the loop then visits the root and the old tail.
    m_tail = m_tail->splitRight(*shape);
    // Every union above the new one holds a changed operand.
    for (OxExtentUnion* u = &m_root; u && u != m_tail; u = u->rightUnion()) u->operandsChanged();
  }
  ++m_count;
  return true;
}

OxShape const* OxShapeAccumulator::accumulatedShape() const {
  if (m_count == 0) {
    static OxExtentUnion const theEmptyUnion;
    return &theEmptyUnion;
  }
  if (m_count == 1) return m_single.get();
  return &m_root;
}

void OxShapeAccumulator::clear() {
  m_count = 0;
  m_single.reset();
  m_root = OxExtentUnion();
  m_tail = nullptr;
}
