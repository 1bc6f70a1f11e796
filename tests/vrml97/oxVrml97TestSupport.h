#ifndef OX_TESTS_VRML97_OXVRML97TESTSUPPORT_H
#define OX_TESTS_VRML97_OXVRML97TESTSUPPORT_H

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "vrml97/oxVrml97Parser.h"

namespace OxVrml97Test {

/// What a handler saw of one parse, copied out while the tree was valid.
struct Parse {
  bool called = false;
  bool match = false;
  bool full = false;
  std::size_t length = 0;
  std::size_t stop = 0;
  /// The trees, one "id:text(children)" term each, separated by blanks.
  std::string trees;
  bool result = false;
};

typedef decltype(OxVrml97Parser::ParseInfo().trees) Trees;

inline std::string describe(Trees const& trees) {
  std::string out;
  for (auto const& node : trees) {
    if (!out.empty()) out += ' ';
    out += std::to_string(node.value.id().to_long());
    std::string const text(node.value.begin(), node.value.end());
    if (!text.empty()) out += ":" + text;
    if (!node.children.empty()) out += "(" + describe(node.children) + ")";
  }
  return out;
}

/// A scratch file in the working folder, removed again with the object.
class ScratchFile {
public:
  explicit ScratchFile(std::string const& text)
      : m_name("oxVrml97Test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()) + ".wrl") {
    std::ofstream(m_name, std::ios::binary) << text;
  }
  ~ScratchFile() { std::remove(m_name.c_str()); }
  std::string const& name() const { return m_name; }

private:
  static unsigned& counter() {
    static unsigned value = 0;
    return value;
  }
  std::string m_name;
};

inline Parse parseFile(std::string const& fileName) {
  Parse parse;
  OxVrml97Parser::Handler handler = [&parse](OxVrml97Parser::Iterator first, OxVrml97Parser::Iterator,
                                             OxVrml97Parser::ParseInfo const& info) {
    parse.called = true;
    parse.match = info.match;
    parse.full = info.full;
    parse.length = info.length;
    parse.stop = static_cast<std::size_t>(info.stop - first);
    parse.trees = describe(info.trees);
  };
  parse.result = OxVrml97Parser()(fileName, handler);
  return parse;
}

/// Parses "#VRML V2.0 utf8\n" followed by body.
inline Parse parseText(std::string const& body) {
  ScratchFile const file("#VRML V2.0 utf8\n" + body);
  return parseFile(file.name());
}

}  // namespace OxVrml97Test

#endif
