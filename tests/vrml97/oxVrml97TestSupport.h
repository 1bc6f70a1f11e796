/*
 * Feeds the parser from scratch files and makes random scene text for tests. parseText writes its
 * text to a ScratchFile and passes the name to parseFile, whose handler copies the outcome into a
 * Parse, with describe flattening the trees into one comparable string. SceneGenerator works apart
 * from these: it returns text from a seeded random engine, and the caller decides how to parse it.
 */
#ifndef OX_TESTS_VRML97_OXVRML97TESTSUPPORT_H
#define OX_TESTS_VRML97_OXVRML97TESTSUPPORT_H

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "vrml97/oxVrml97Parser.h"

namespace OxVrml97Test {

/// What a handler saw of one parse, copied out while the tree was valid.
struct Parse {
  // Stays false if the parser never calls the handler, which tells untouched defaults from the
  // values of a failed parse.
  bool called = false;
  bool match = false;
  bool full = false;
  std::size_t length = 0;
  // Offset from the start of the text, so it stays usable after the parser's iterators are gone.
  std::size_t stop = 0;
  /// The trees, one "id:text(children)" term each, separated by blanks.
  std::string trees;
  bool result = false;
};

// Taken from the member itself, so the alias follows its type; decltype does not evaluate the
// expression.
typedef decltype(OxVrml97Parser::ParseInfo().trees) Trees;

// Recurses depth first. A node of id 3 and text "a" with one child of id 4 and text "b" gives
// "3:a(4:b)"; empty text drops the colon, and a node without children drops the parentheses.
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
  // The process id keeps parallel test runs in one folder apart, the counter the files of one
  // process.
  explicit ScratchFile(std::string const& text)
      : m_name("oxVrml97Test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()) + ".wrl") {
    // The temporary stream closes at the end of this statement, so the text is on file before a
    // parser opens it by name. Binary mode leaves line ends as given.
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
  // The handler writes to the local parse by reference, so it has to run within this call.
  parse.result = OxVrml97Parser()(fileName, handler);
  return parse;
}

/// Parses "#VRML V2.0 utf8\n" followed by body.
inline Parse parseText(std::string const& body) {
  // Must be a named object: its destructor removes the file, which has to exist until parseFile
  // returns.
  ScratchFile const file("#VRML V2.0 utf8\n" + body);
  return parseFile(file.name());
}

/// Random scenes over the grammar's forms: nested nodes, every kind of
/// value, DEF/USE, PROTO, ROUTE and Script, and strings holding the
/// characters the XML escapes (and a NUL, where the library's text ends).
class SceneGenerator {
public:
  explicit SceneGenerator(unsigned seed) : m_random(seed) {}

  std::string scene() {
    std::string text = "#VRML V2.0 utf8\n";
    for (unsigned n = pick(3) + 1; n > 0; --n) text += statement(0) + "\n";
    return text;
  }

private:
  // Gives 0 to n - 1. n must be at least 1, as 0 would wrap around in the subtraction.
  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(m_random); }

  std::string number() {
    static char const* const numbers[] = {"0", "-1", "3", "0.5", "-2.25e3", "1e-2", "0x1F", "+4", ".5"};
    return numbers[pick(9)];
  }

  std::string string() {
    static char const* const pieces[] = {"a", "<b>", "&", "x\\\"y", "\r\n", "tab\t", "\xc3\xa9"};
    std::string text = "\"";
    for (unsigned n = pick(4); n > 0; --n) text += pieces[pick(7)];
    // The NUL is appended as a counted string, because a literal would end at it.
    if (pick(10) == 0) text += std::string(1, '\0') + "after";
    return text + "\"";
  }

  std::string value(unsigned depth) {
    // From depth 3 on only the first nine cases remain, none of which makes a node, so the
    // recursion ends: scene starts at 0, and nodes nest no deeper than 3.
    switch (pick(depth < 3 ? 11 : 9)) {
      case 0:
        return number();
      case 1:
        return number() + " " + number();
      case 2:
        return number() + " " + number() + " " + number();
      case 3:
        return number() + " " + number() + " " + number() + " " + number();
      case 4: {
        std::string list = "[";
        for (unsigned n = pick(6); n > 0; --n) list += " " + number() + ",";
        return list + " ]";
      }
      case 5:
        return pick(2) ? "TRUE" : "FALSE";
      case 6:
        return string();
      case 7:
        return "[ " + string() + " " + string() + " ]";
      case 8:
        return pick(2) ? "NULL" : "USE N" + std::to_string(pick(3));
      case 9:
        return node(depth + 1);
      default:
        return "[ " + node(depth + 1) + " " + statement(depth + 1) + " ]";
    }
  }

  std::string node(unsigned depth) {
    static char const* const types[] = {"Transform", "Shape", "Group", "Box", "Material", "Custom_1"};
    static char const* const fields[] = {"children", "translation", "size", "url", "image", "point"};
    if (pick(8) == 0) return "Script { field SFInt32 k 3 eventIn SFBool go url \"s.js\" }";
    std::string text = std::string(types[pick(6)]) + " {";
    for (unsigned n = pick(4); n > 0; --n) {
      // Index 4 is "image", which gets fixed numbers; the other fields take any kind of value,
      // fitting or not.
      unsigned const f = pick(6);
      text += std::string(" ") + fields[f] + " " + (f == 4 ? "2 1 3 0xFF 0xAA" : value(depth));
    }
    if (pick(6) == 0) text += " ROUTE A.out TO B.in";
    return text + " }";
  }

  std::string statement(unsigned depth) {
    switch (pick(6)) {
      case 0:
        // DEF and USE draw their names independently from N0 to N2, so a USE may name a node that
        // has no DEF.
        return "DEF N" + std::to_string(pick(3)) + " " + node(depth);
      case 1:
        return "USE N" + std::to_string(pick(3));
      case 2:
        return "PROTO P [ field SFFloat f 1 exposedField MFNode m [] ] { " + node(depth) + " }";
      case 3:
        return "# comment <&>\n" + node(depth);
      default:
        return node(depth);
    }
  }

  std::mt19937 m_random;
};

}  // namespace OxVrml97Test

#endif
