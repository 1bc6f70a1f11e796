// The primitive sets of OxOsgConversionVisitor: draw modes into polygons,
// every index checked against the vertices.
#include <initializer_list>

#include "convert/sceneGraph/oxOsgConversionVisitor.h"
#include "foundCore/oxPrint.h"

namespace {

using Polygons = OxOsgConversionVisitor::Polygons;

// Appends the polygons of runs of `n` vertex indices, `index(k)` giving the
// k-th; polygons naming a vertex at or past `vertexCount` are counted in
// `dropped` and left out.
class PolygonSink {
public:
  // Keeps a reference to the caller's list, so that list has to outlive the sink. Polygons already
  // in it stay, and new ones go behind them.
  PolygonSink(unsigned int vertexCount, Polygons& polygons)
      : m_vertexCount(vertexCount), m_polygons(polygons) {}

  // Tests every corner before building anything, so a bad index drops the whole polygon and counts
  // it once, however many corners are bad. With 4 vertices, the corners 2, 3, 4 are dropped, since
  // 3 is the last valid index.
  void add(std::initializer_list<unsigned int> corners) {
    for (unsigned int i : corners) {
      if (i >= m_vertexCount) {
        ++m_dropped;
        return;
      }
    }
    OxPolygonWithKey polygon;
    polygon.reservePointIndices(static_cast<unsigned int>(corners.size()));
    for (unsigned int i : corners) polygon.addPointIndex(i);
    m_polygons.pushBack(polygon);
  }

  template <class Index>
  void triangles(unsigned int n, Index index) {
    // An incomplete tail is skipped: n = 7 gives triangles starting at 0 and 3 and leaves index 6
    // unused. The test adds to i because n - 2 would wrap round for an unsigned n below 2.
    for (unsigned int i = 0; i + 2 < n; i += 3) add({index(i), index(i + 1), index(i + 2)});
  }
  template <class Index>
  void strip(unsigned int n, Index index) {
    // Each index after the second closes one more triangle. The winding of a strip alternates, so
    // odd triangles swap their first two corners to face the same way: n = 5 gives (0,1,2),
    // (2,1,3), (2,3,4). Triangles that repeat a vertex are kept, since only the range is tested.
    for (unsigned int k = 0; k + 2 < n; ++k) {
      if (k % 2 == 0)
        add({index(k), index(k + 1), index(k + 2)});
      else
        add({index(k + 1), index(k), index(k + 2)});
    }
  }
  template <class Index>
  void fan(unsigned int n, Index index) {
    // All triangles share the first index: n = 5 gives (0,1,2), (0,2,3), (0,3,4).
    for (unsigned int k = 0; k + 2 < n; ++k) add({index(0), index(k + 1), index(k + 2)});
  }
  template <class Index>
  void quads(unsigned int n, Index index) {
    // Four corners stay one polygon and are not split into triangles. With n = 10 the quads start
    // at 0 and 4, and indices 8 and 9 are left out.
    for (unsigned int i = 0; i + 3 < n; i += 4) add({index(i), index(i + 1), index(i + 2), index(i + 3)});
  }
  /// One polygon of all n vertices, none below three.
  template <class Index>
  void polygon(unsigned int n, Index index) {
    // Too short a run is skipped without being counted in m_dropped.
    if (n < 3) return;
    // The same all-or-nothing test as in add(), repeated here because the number of corners is
    // known only at run time and cannot form an initializer list.
    for (unsigned int k = 0; k < n; ++k) {
      if (index(k) >= m_vertexCount) {
        ++m_dropped;
        return;
      }
    }
    OxPolygonWithKey polygon;
    polygon.reservePointIndices(n);
    for (unsigned int k = 0; k < n; ++k) polygon.addPointIndex(index(k));
    m_polygons.pushBack(polygon);
  }

  // Read by the indexed conversion only. The other two check their ranges beforehand, so the sink
  // finds nothing to drop there.
  unsigned int dropped() const { return m_dropped; }

private:
  unsigned int m_vertexCount;
  Polygons& m_polygons;
  unsigned int m_dropped = 0;
};

// Vertices first ... first + count - 1 exist when the range lies in the
// vertex list; else the message names the set's operation.
bool rangeInside(char const* operation, long long first, long long count, unsigned int vertexCount) {
  // The sum is one past the last vertex, so equality is allowed: first 2 and count 3 fit 5
  // vertices. In long long the sum of two int values cannot overflow.
  if (first >= 0 && count >= 0 && first + count <= vertexCount) return true;
  Ox::Print::instance().write(
      4,
      "OxOsgConversionVisitor::%s : vertices %lld to %lld lie outside the %u vertices; "
      "dropped\n",
      operation, first, first + count - 1, vertexCount);
  return false;
}

}  // namespace

// Appends the polygons of the sets in list order. A set that is null, unhandled or out of range
// adds nothing or only part of its polygons, and the loop goes on with the next one.
void OxOsgConversionVisitor::convertPrimitiveSetListToPolygonVector(
    osg::Geometry::PrimitiveSetList const& sets, unsigned int vertexCount, Polygons& polygons) {
  for (osg::ref_ptr<osg::PrimitiveSet> const& set : sets) {
    if (!set) continue;
    // The type value tells the concrete class, which is what makes the static casts below valid. A
    // new case must pair its type with the matching class.
    switch (set->getType()) {
      case osg::PrimitiveSet::DrawArraysPrimitiveType:
        convertDrawArraysToPolygonVector(static_cast<osg::DrawArrays const&>(*set), vertexCount, polygons);
        break;
      case osg::PrimitiveSet::DrawArrayLengthsPrimitiveType:
        convertDrawArrayLengthsToPolygonVector(static_cast<osg::DrawArrayLengths const&>(*set), vertexCount,
                                               polygons);
        break;
      case osg::PrimitiveSet::DrawElementsUShortPrimitiveType:
        convertDrawElementsUShortToPolygonVector(static_cast<osg::DrawElementsUShort const&>(*set),
                                                 vertexCount, polygons);
        break;
      default:
        Ox::Print::instance().write(4,
                                    "OxOsgConversionVisitor::convertPrimitiveSetListToPolygonVector : "
                                    "Unhandled primitive set type (%d)\n",
                                    static_cast<int>(set->getType()));
    }
  }
}

void OxOsgConversionVisitor::convertDrawArraysToPolygonVector(osg::DrawArrays const& set,
                                                              unsigned int vertexCount, Polygons& polygons) {
  GLenum const mode = set.getMode();
  // Points span no polygon, so they are passed over without the message other unhandled modes get.
  if (mode == osg::PrimitiveSet::POINTS) return;
  if (mode != osg::PrimitiveSet::TRIANGLES && mode != osg::PrimitiveSet::TRIANGLE_STRIP &&
      mode != osg::PrimitiveSet::QUADS && mode != osg::PrimitiveSet::POLYGON) {
    Ox::Print::instance().write(
        4, "OxOsgConversionVisitor::convertDrawArraysToPolygonVector : Unhandled primitive set mode (%d)\n",
        static_cast<int>(mode));
    return;
  }
  // Refuses the whole set if its range does not fit. It also ensures that neither number is
  // negative before the conversions to unsigned below.
  if (!rangeInside("convertDrawArraysToPolygonVector", set.getFirst(), set.getCount(), vertexCount)) return;
  unsigned int const first = static_cast<unsigned int>(set.getFirst());
  unsigned int const count = static_cast<unsigned int>(set.getCount());
  auto const index = [first](unsigned int k) { return first + k; };
  PolygonSink sink(vertexCount, polygons);
  // The mode test above let through just these four modes, so exactly one of these lines runs. A
  // mode added there needs its line here too.
  if (mode == osg::PrimitiveSet::TRIANGLES) sink.triangles(count, index);
  if (mode == osg::PrimitiveSet::TRIANGLE_STRIP) sink.strip(count, index);
  if (mode == osg::PrimitiveSet::QUADS) sink.quads(count, index);
  if (mode == osg::PrimitiveSet::POLYGON) sink.polygon(count, index);
}

void OxOsgConversionVisitor::convertDrawArrayLengthsToPolygonVector(osg::DrawArrayLengths const& set,
                                                                    unsigned int vertexCount,
                                                                    Polygons& polygons) {
  GLenum const mode = set.getMode();
  if (mode != osg::PrimitiveSet::TRIANGLES && mode != osg::PrimitiveSet::TRIANGLE_STRIP &&
      mode != osg::PrimitiveSet::POLYGON) {
    Ox::Print::instance().write(4,
                                "OxOsgConversionVisitor::convertDrawArrayLengthsToPolygonVector : Unhandled "
                                "primitive set mode (%d)\n",
                                static_cast<int>(mode));
    return;
  }
  PolygonSink sink(vertexCount, polygons);
  // Start of the current run, moved on by each length: first 0 with lengths 3 and 4 gives runs at
  // 0 and 3. If there are only 5 vertices, the second run would end at 7, so the conversion stops
  // there and keeps the polygons of the first.
  long long start = set.getFirst();
  for (GLint length : set) {
    // A run past the vertices leaves the following runs without a start.
    if (!rangeInside("convertDrawArrayLengthsToPolygonVector", start, length, vertexCount)) return;
    unsigned int const first = static_cast<unsigned int>(start);
    auto const index = [first](unsigned int k) { return first + k; };
    unsigned int const n = static_cast<unsigned int>(length);
    if (mode == osg::PrimitiveSet::TRIANGLES) sink.triangles(n, index);
    if (mode == osg::PrimitiveSet::TRIANGLE_STRIP) sink.strip(n, index);
    if (mode == osg::PrimitiveSet::POLYGON) sink.polygon(n, index);
    start += length;
  }
}

void OxOsgConversionVisitor::convertDrawElementsUShortToPolygonVector(osg::DrawElementsUShort const& set,
                                                                      unsigned int vertexCount,
                                                                      Polygons& polygons) {
  GLenum const mode = set.getMode();
  if (mode != osg::PrimitiveSet::TRIANGLES && mode != osg::PrimitiveSet::TRIANGLE_STRIP &&
      mode != osg::PrimitiveSet::TRIANGLE_FAN) {
    Ox::Print::instance().write(4,
                                "OxOsgConversionVisitor::convertDrawElementsUShortToPolygonVector : "
                                "Unhandled primitive set mode (%d)\n",
                                static_cast<int>(mode));
    return;
  }
  // The indices may point anywhere, so no range can be tested up front as for the array sets. The
  // sink tests each polygon instead, and one bad index costs only the polygons that use it.
  unsigned int const n = static_cast<unsigned int>(set.size());
  auto const index = [&set](unsigned int k) { return static_cast<unsigned int>(set[k]); };
  PolygonSink sink(vertexCount, polygons);
  if (mode == osg::PrimitiveSet::TRIANGLES) sink.triangles(n, index);
  if (mode == osg::PrimitiveSet::TRIANGLE_STRIP) sink.strip(n, index);
  if (mode == osg::PrimitiveSet::TRIANGLE_FAN) sink.fan(n, index);
  // One message sums up the whole set instead of one for each dropped polygon.
  if (sink.dropped() > 0) {
    Ox::Print::instance().write(
        4,
        "OxOsgConversionVisitor::convertDrawElementsUShortToPolygonVector : %u polygons "
        "name vertices past the %u vertices; dropped\n",
        sink.dropped(), vertexCount);
  }
}
