#ifndef OX_BENCH_OXGZIPDOCUMENTTEXT_H
#define OX_BENCH_OXGZIPDOCUMENTTEXT_H

// The reference side of the document-reading benchmarks: a gzip file's text
// through zlib, and element counts in pugixml's tree of it.

#include <zlib.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace OxBench {

/// The whole file through gzread, in 1 MB reads; empty when it cannot be opened.
inline std::string gunzip(std::string const& path) {
  std::string text;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  std::vector<char> buffer(1 << 20);
  int n = 0;
  while ((n = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
    text.append(buffer.data(), n);
  gzclose(file);
  return text;
}

/// Elements of the local name `name` (any namespace prefix) below `node`.
inline unsigned countElements(pugi::xml_node node, char const* name) {
  unsigned count = 0;
  for (pugi::xml_node child : node.children()) {
    std::string const qualified = child.name();
    if (child.type() == pugi::node_element && qualified.substr(qualified.find(':') + 1) == name) ++count;
    count += countElements(child, name);
  }
  return count;
}

}  // namespace OxBench

#endif
