#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECPHYSICALEXTENTCONVERTER_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECPHYSICALEXTENTCONVERTER_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "convertSystem/formats/oxBasePhysicalExtentConverter.h"
#include "xml/oxXmlVectorType.h"

class OxPolygonWithKey;
class OxXmlVectorVector;

/// Reads and writes VEC mesh files: line-oriented text holding numbered
/// points (inches), numbered normals, materials and mesh objects (triangle
/// lists "MLE_OBJECT", triangle strips "MLE_TRISTRIP" and open cylinders or
/// frustums "MLE_CYL_PRIM", expanded into triangles). Lines that are empty or
/// begin with "#" are skipped. Lengths become metres on reading (times
/// 0.0254) and inches on writing.
///
/// Reading fails, with a message followed by " on line %d of %s\n" and the
/// extent untouched, at a premature end of the file, a count that is negative
/// (counts are 16-bit signed) or not a number, an index that is not a number,
/// and a point or normal index not below the list read so far. Version,
/// sub-version, END_FLAG, point-id and divisibility checks only warn.
///
/// The writer fans polygons of more than three corners into triangles, skips
/// polygons of fewer with one message, and writes each polygon group as one
/// triangle list whose material index is its surface's place in the surface
/// map, so surfaces come back as "surface0", "surface1", ... in name order
/// and every polygon keeps its surface. A triangle without normal indices of
/// its own gets its face normal appended to the written normals.
///
/// The converter's only data is the line counter of the current read, used
/// in messages; it takes no part in comparison or the document.
class OxVecPhysicalExtentConverter : public OxBasePhysicalExtentConverter {
public:
  using KeyedPolygonVector = OxXmlVectorType<OxPolygonWithKey>;

  OxVecPhysicalExtentConverter();
  OxVecPhysicalExtentConverter(OxVecPhysicalExtentConverter const& other);
  ~OxVecPhysicalExtentConverter() override;
  OxVecPhysicalExtentConverter& operator=(OxVecPhysicalExtentConverter const& other);

  OxXmlObject* clone() const override;
  /// The document round trip, then a one-triangle mesh written to
  /// "selfTest/test.vec" and read back equal.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken token() const override;
  bool readExtentFromStream(OxPolyPhysicalExtent& extent, std::istream& stream,
                            std::string const& fileName) const override;
  /// True when the stream is still good after the mesh is written; false,
  /// with a message and nothing written, for a mesh of more points, normals,
  /// materials or triangle lists than the 16-bit counts hold (a group of more
  /// than 10922 triangles is written as several lists).
  bool writeExtentToStream(OxPolyPhysicalExtent const& extent, std::ostream& stream) const override;

  /// The next line that is neither empty nor begins with "#" (a trailing
  /// carriage return removed); counts every line taken. At the end of the
  /// stream, true when the last line read holds anything.
  virtual bool getNextUncommentedLine(std::istream& stream, std::string& line) const;
  /// A triangle list, its type line already taken; false after a message on
  /// bad input. Polygons are appended from the list's current end.
  virtual bool loadMleObject(std::istream& stream, std::string const& fileName,
                             KeyedPolygonVector& polygons) const;
  /// Triangle strips; strip ends are positions in the point-index list.
  virtual bool loadMleTristrip(std::istream& stream, std::string const& fileName,
                               KeyedPolygonVector& polygons) const;
  /// An open cylinder or frustum of n segments: 2n points and normals and 2n
  /// side triangles are appended, no caps.
  virtual bool loadMleCylPrim(std::istream& stream, std::string const& fileName, OxXmlVectorVector& points,
                              OxXmlVectorVector& normals, KeyedPolygonVector& polygons) const;

  /// Lines taken by the current (or last) read.
  std::uint32_t lineCounter() const { return m_lineCounter; }

  bool operator==(OxVecPhysicalExtentConverter const& other) const;
  bool operator!=(OxVecPhysicalExtentConverter const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxVecPhysicalExtentConverter nullObject() { return OxVecPhysicalExtentConverter(); }
  static OxVecPhysicalExtentConverter testObject() { return OxVecPhysicalExtentConverter(); }
  static OxXmlObject* creator() { return new OxVecPhysicalExtentConverter(); }

  /// Metres per inch.
  static double const m_theInch;
  /// Most points the cylinder primitives of one file may add up to (a few
  /// lines can announce 65534 points each).
  static constexpr unsigned m_theMaximumPoints = 1u << 22;
  /// "oxSurfaceTensionSpringConstant" of every material read.
  static double const m_theSurfaceTensionSpringConstant;

private:
  friend class OxVecLineReader;
  /// Writes " on line %d of %s\n" with the line counter.
  void location(std::string const& fileName) const;
  /// What loadMleObject reads before it makes triangles: the key and the
  /// `count` point indices, then the `count` normal indices, in `indices`.
  bool readTriangleList(std::istream& stream, std::string const& fileName, std::string& key,
                        std::unique_ptr<unsigned[]>& indices, int& count) const;

  mutable std::uint32_t m_lineCounter;
};

#endif
