// The VEC writer: one triangle list per polygon group, numbers in the
// general six-digit form.

#include <charconv>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"

namespace {

// The inverse of the reader's 0.0254 metres per inch.
double const theInchesPerMetre = 39.37007874015748;
/// Counts are 16-bit signed in the file.
unsigned const theLargestCount = 32767;

/// The text as it is made, handed to the stream a chunk at a time, so that
/// the file is never held whole beside the stream's own copy.
class TextSink {
public:
  // The whole chunk is allocated at once; m_used alone tells how much of it is filled.
  explicit TextSink(std::ostream& stream) : m_stream(stream), m_buffer(theChunk), m_used(0) {}
  void put(char c) {
    room(1);
    m_buffer[m_used++] = c;
  }
  void put(std::string_view text) {
    // A text longer than the whole chunk can never fit, so it goes straight to the stream, after a
    // flush that keeps it behind the characters already buffered.
    if (text.size() > theChunk) {
      flush();
      m_stream.write(text.data(), static_cast<std::streamsize>(text.size()));
      return;
    }
    room(text.size());
    std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
    m_used += text.size();
  }
  /// A real as the stream's default formatting writes it ("%g").
  void putReal(double value) {
    // Six significant digits with sign and exponent, as in "-1.23457e-308", take 13 characters, so
    // with 32 free to_chars cannot run out of room and its error code is not looked at.
    room(theLongestNumber);
    char* const at = m_buffer.data() + m_used;
    m_used += std::to_chars(at, at + theLongestNumber, value, std::chars_format::general, 6).ptr - at;
  }
  void putUnsigned(unsigned value) {
    room(theLongestNumber);
    char* const at = m_buffer.data() + m_used;
    m_used += std::to_chars(at, at + theLongestNumber, value).ptr - at;
  }
  // No destructor does this, so the user of the sink has to flush once after the last put, or the
  // tail of the text is lost.
  void flush() {
    m_stream.write(m_buffer.data(), static_cast<std::streamsize>(m_used));
    m_used = 0;
  }

private:
  static constexpr std::size_t theChunk = 1u << 16;
  static constexpr std::size_t theLongestNumber = 32;
  // Makes n characters free; n must not exceed the chunk, since an emptied buffer is the most
  // there is.
  void room(std::size_t n) {
    if (theChunk - m_used < n) flush();
  }
  std::ostream& m_stream;
  std::vector<char> m_buffer;
  std::size_t m_used;
};

/// The values of `keys` separated by blanks when all exist, else `fallback`.
void putValues(TextSink& out, OxDataMap const& set, std::vector<std::string> const& keys,
               char const* fallback) {
  // All keys are looked up before anything is written, so one missing key gives the whole fallback
  // line and never a line half made of real values.
  std::vector<double> values(keys.size(), 0.0);
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (!set.lookup(keys[i], values[i])) {
      out.put(fallback);
      out.put('\n');
      return;
    }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.put(' ');
    out.putReal(values[i]);
  }
  out.put('\n');
}

/// One triangle list as it will be written.
struct TriangleList {
  // The surface's place in the surface map, which is also its place among the written materials.
  unsigned material = 0;
  // Three entries per triangle, in step with `normals`: both lists are written under one count.
  std::vector<unsigned> points;
  std::vector<unsigned> normals;
};

/// Indices five to a line, each followed by `separator`.
void putIndexList(TextSink& out, std::vector<unsigned> const& indices, std::string_view separator) {
  for (std::size_t i = 0; i < indices.size(); ++i) {
    out.putUnsigned(indices[i]);
    out.put(separator);
    // With 6 indices the line breaks after the fifth, and the closing line feed below ends the
    // line of the sixth. With exactly 5 the break here is the last one, and no blank line follows.
    if (i % 5 == 4) out.put('\n');
  }
  if (indices.size() % 5 != 0) out.put('\n');
}

}  // namespace

bool OxVecPhysicalExtentConverter::writeExtentToStream(OxPolyPhysicalExtent const& extent,
                                                       std::ostream& stream) const {
  // Everything is gathered in memory before the first character is written: the file puts each
  // count before its items, and the size check needs the final numbers of face normals and lists.
  OxXmlVectorVector const& points = extent.points();
  OxXmlVectorVector const& normals = extent.normals();
  OxShape::SurfaceMap const& surfaces = extent.surfaces();

  // Fan every polygon into triangles; a triangle without normals of its own
  // gets its face normal, appended after the extent's normals.
  std::vector<OxVector> faceNormals;
  std::vector<TriangleList> lists;
  unsigned skipped = 0;
  auto const& groups = extent.surfKeyPolyVecPairVector();
  for (unsigned g = 0; g < groups.size(); ++g) {
    TriangleList list;
    unsigned material = 0;
    // A group whose key is not in the surface map gets material 0.
    if (!surfaces.keyIndex(groups[g].first(), material)) material = 0;
    list.material = material;
    auto const& polygons = groups[g].second();
    for (unsigned f = 0; f < polygons.size(); ++f) {
      OxPolygon const& polygon = polygons[f];
      unsigned const corners = polygon.numPoints();
      if (corners < 3) {
        ++skipped;
        continue;
      }
      // A polygon with fewer normal indices than corners counts as having none: all its triangles
      // get face normals.
      bool const ownNormals = polygon.numNormals() >= corners;
      // Every triangle shares corner 0. Five corners give k = 1, 2, 3 and so the triangles
      // (0,1,2), (0,2,3) and (0,3,4), which keep the polygon's corner order.
      for (unsigned k = 1; k + 1 < corners; ++k) {
        // A triangle list's count is 16-bit: a long group goes into several lists.
        if (list.points.size() + 3 > theLargestCount) {
          // Reached at 32766 indices, which is 10922 triangles: three more would make 32769.
          // Splitting between whole triangles keeps each list divisible by three.
          lists.push_back(std::move(list));
          list = TriangleList();
          // The fresh list starts with material 0, so the group's material has to be set again.
          list.material = material;
        }
        unsigned const c[3] = {0, k, k + 1};
        for (unsigned i : c) list.points.push_back(polygon.pointIndex(i));
        if (ownNormals) {
          for (unsigned i : c) list.normals.push_back(polygon.normalIndex(i));
          continue;
        }
        // The normal is worked out for each triangle of the fan, not once for the polygon, so a
        // polygon that is not flat gets a different one per triangle. Its direction follows the
        // corner order.
        OxVector const& a = points[polygon.pointIndex(0)];
        OxVector const normal =
            ((points[polygon.pointIndex(k)] - a).cross(points[polygon.pointIndex(k + 1)] - a)).unitVector();
        // Taken before the push, so it is the place the new normal will have in the file: with 3
        // normals in the extent, the first face normal gets index 3.
        unsigned const index = normals.size() + static_cast<unsigned>(faceNormals.size());
        faceNormals.push_back(normal);
        // One index per corner keeps the normal list as long as the point list.
        list.normals.insert(list.normals.end(), 3, index);
      }
    }
    // A group whose polygons were all skipped leaves no list, so no object with a count of zero is
    // written.
    if (!list.points.empty()) lists.push_back(std::move(list));
  }
  if (skipped > 0)
    Ox::Print::instance().write(4,
                                "OxVecPhysicalExtentConverter::writeExtentToStream(): skipped %u polygons of "
                                "fewer than three corners\n",
                                skipped);

  unsigned const numNormals = normals.size() + static_cast<unsigned>(faceNormals.size());
  // These limits can be tested only now, because fanning adds face normals and long groups add
  // lists.
  if (points.size() > theLargestCount || numNormals > theLargestCount || surfaces.size() > theLargestCount ||
      lists.size() > theLargestCount) {
    Ox::Print::instance().write(
        4,
        "OxVecPhysicalExtentConverter::writeExtentToStream(): %u points, %u normals, %u "
        "materials and %u objects do not fit the 16-bit counts of a VEC file (%u)\n",
        points.size(), numNormals, surfaces.size(), static_cast<unsigned>(lists.size()), theLargestCount);
    return false;
  }

  TextSink out(stream);
  // Lines beginning with "#" are there for people; the reader skips them and takes the values by
  // their order alone.
  out.put(
      "# Version\n-7\n# Sub Version\n7.4\n#\n# File Flag\nPOINT_FLAG NORMAL_FLAG MATERIAL_FLAG END_FLAG\n#\n"
      "# Points\n");
  out.putUnsigned(points.size());
  out.put('\n');
  for (unsigned i = 0; i < points.size(); ++i) {
    out.putUnsigned(i);
    for (int c = 0; c < 3; ++c) {
      out.put(' ');
      out.putReal(points[i][c] * theInchesPerMetre);
    }
    out.put('\n');
  }
  out.put("#\n# Normals\n");
  out.putUnsigned(numNormals);
  out.put('\n');
  for (unsigned i = 0; i < numNormals; ++i) {
    // Indices past the extent's own normals run on into the face normals: with 3 of its own, i = 4
    // takes faceNormals[1]. This matches the indices given out while fanning.
    OxVector const& n = i < normals.size() ? normals[i] : faceNormals[i - normals.size()];
    out.putUnsigned(i);
    for (int c = 0; c < 3; ++c) {
      out.put(' ');
      // Normals are directions, so they are not scaled to inches as the points are.
      out.putReal(n[c]);
    }
    out.put('\n');
  }
  out.put("#\n# Materials\n");
  out.putUnsigned(surfaces.size());
  out.put('\n');
  using namespace OxManip;
  // The order of this walk gives the materials their indices, so it has to be the order in which
  // keyIndex counts.
  for (auto const& entry : surfaces.mapContainer()) {
    OxDataMap const& set = entry.second;
    out.put("# ");
    // The name goes into a comment line only, and is therefore not read back.
    out.put(entry.first.value());
    out.put("\n# Ambient\n");
    putValues(out, set, {OxAmbientRedToken, OxAmbientGreenToken, OxAmbientBlueToken}, "0 0 0");
    out.put("# Diffuse\n");
    // Diffuse is the one colour written with its alpha; when a component is missing, the fallback
    // has alpha 1.
    putValues(out, set, {OxDiffuseRedToken, OxDiffuseGreenToken, OxDiffuseBlueToken, OxDiffuseAlphaToken},
              "0 0 0 1");
    out.put("# Specular\n");
    putValues(out, set, {OxSpecularRedToken, OxSpecularGreenToken, OxSpecularBlueToken}, "0 0 0");
    out.put("# Emission\n");
    putValues(out, set, {OxEmissionRedToken, OxEmissionGreenToken, OxEmissionBlueToken}, "0 0 0");
    out.put("# Shininess\n");
    putValues(out, set, {OxShininessToken}, "0");
    out.put("# Transparency\n0\n# Reflectivity\n0\n# Refraction\n0\n");
  }
  out.put("# Objects\n");
  // Counts lists, not groups, since a group may give none or several.
  out.putUnsigned(static_cast<unsigned>(lists.size()));
  out.put('\n');
  std::string_view const pointSeparator = " ";
  std::string_view const normalSeparator = "          ";
  for (TriangleList const& list : lists) {
    out.put("# Object Type\nMLE_OBJECT\n# Object Flag\nPOINTS NORMALS END_FLAG\n#\n#\n# Point Count\n");
    // One count serves both index lists below.
    out.putUnsigned(static_cast<unsigned>(list.points.size()));
    out.put("\n# Material Index\n");
    out.putUnsigned(list.material);
    out.put("\n# Shading Type\nSMOOTH\n# Draw Style\nDISPLAY_SOLID\n#\n# Point List\n#\n");
    putIndexList(out, list.points, pointSeparator);
    out.put("#\n# Normal List\n#\n");
    putIndexList(out, list.normals, normalSeparator);
    out.put("#\n");
  }
  // Hands over the last, partly filled chunk.
  out.flush();
  // A failed stream stays failed, so this one test after the flush covers every chunk written
  // before.
  return static_cast<bool>(stream);
}
