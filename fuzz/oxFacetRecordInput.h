#ifndef OX_FUZZ_OXFACETRECORDINPUT_H
#define OX_FUZZ_OXFACETRECORDINPUT_H

// Input layout of the facet record target: one header byte, then an XML
// document. Header bits 0-1 choose the reader: 0 a vector of polygons, 1 a
// vector of polygons with keys, 2 a vector of triangles, 3 one polygon with
// key as the document's root.

#include <cstddef>
#include <cstdint>
#include <string>

namespace OxFuzz {

struct FacetRecordInput {
  enum Reader { Polygons = 0, KeyedPolygons = 1, Triangles = 2, KeyedPolygon = 3 };

  Reader reader = Polygons;
  std::string text;

  static FacetRecordInput parse(std::uint8_t const* data, std::size_t size) {
    FacetRecordInput input;
    if (size == 0) return input;
    input.reader = static_cast<Reader>(data[0] & 3u);
    input.text.assign(reinterpret_cast<char const*>(data + 1), size - 1);
    return input;
  }

  static std::string make(Reader reader, std::string const& text) {
    return std::string(1, static_cast<char>(reader)) + text;
  }
};

}  // namespace OxFuzz

#endif
