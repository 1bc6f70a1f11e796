#ifndef OX_GEOMETRY_OXTRIANGLELISTS_H
#define OX_GEOMETRY_OXTRIANGLELISTS_H

#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/meshes/oxPolygon.h"

/// Triangles of one surface key held as a reader's index lists rather than
/// as polygon records: a mesh makes the records in its own walk over them,
/// so that they are written once and not made, then read back. List l holds
/// `count` point indices, then `count` normal indices; its triangle t has
/// point indices 3t to 3t + 2 of the first and the normal indices of the
/// second alike.
class OxTriangleLists {
public:
  struct List {
    std::unique_ptr<unsigned[]> indices;
    unsigned count;
    unsigned triangles;
  };

  /// Takes `indices` whole: gathered into one list, each would be copied
  /// once more and the gathering list moved as it grows.
  void append(std::unique_ptr<unsigned[]> indices, unsigned count, unsigned triangles) {
    m_lists.push_back(List{std::move(indices), count, triangles});
    m_triangles += triangles;
  }
  /// Appends the other's lists after these; the other is left empty.
  void take(OxTriangleLists& other);
  void clear() {
    m_lists.clear();
    m_triangles = 0;
  }

  std::size_t triangles() const { return m_triangles; }
  std::vector<List> const& lists() const { return m_lists; }

  /// Appends the triangles from triangle `from` of list `list` on to
  /// `polygons` as records, each made by makeTriangle.
  void appendRecords(std::vector<OxPolygon>& polygons, std::size_t list = 0, unsigned from = 0) const;

  /// Makes a default record at the end of `polygons` the triangle of the
  /// three point and three normal indices from `corner` and `normal`, marked
  /// specified as a record moved into a mesh's group is.
  static OxPolygon& makeTriangle(std::vector<OxPolygon>& polygons, unsigned const* corner,
                                 unsigned const* normal) {
    OxPolygon& triangle = polygons.emplace_back();
    // The six indices are written into the record's own room at once: added
    // one by one, each would be tested for growth.
    triangle.setTriangleIndices(corner[0], corner[1], corner[2], normal[0], normal[1], normal[2]);
    // Marked specified as an assignment marks it, inline: setSpecified is a
    // call out of the library for each triangle.
    triangle.OxXmlObject::operator=(triangle);
    return triangle;
  }

private:
  std::vector<List> m_lists;
  std::size_t m_triangles = 0;
};

#endif
