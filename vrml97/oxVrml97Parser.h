#ifndef OX_VRML97_OXVRML97PARSER_H
#define OX_VRML97_OXVRML97PARSER_H

#include <boost/function.hpp>
#include <boost/spirit/include/classic_ast.hpp>
#include <cstddef>
#include <string>

/// Reads a VRML97 file whole, parses it with OxVrml97Grammar and hands the
/// text and the parse information to a handler, in one call. The text and
/// the tree live only during that call: a handler copies what it keeps.
/// Parses are serialised by a process-wide mutex (the grammar library's id
/// supply is not locked); the handler runs outside it and may parse again.
class OxVrml97Parser {
public:
  typedef std::string::const_iterator Iterator;
  typedef boost::spirit::classic::tree_parse_info<Iterator> ParseInfo;
  typedef boost::function3<void, Iterator, Iterator, ParseInfo const&> Handler;

  /// Braces deeper than this are refused before parsing: the descent spends
  /// stack on every level, and a hostile file could exhaust it.
  static constexpr unsigned maxNesting = 200;

  /// A parse tries at most this many VRML nodes per byte of text, and
  /// minNodeAttempts in any case. A text that matches tries each node about
  /// once; nodes nested inside nodes that fail are tried again at every
  /// level, which a hostile file could make take years.
  static constexpr std::size_t nodeAttemptsPerByte = 4;
  static constexpr std::size_t minNodeAttempts = 1000;

  /// True when the file was parsed completely. A file that cannot be read,
  /// that does not begin with "#VRML V2.0", that nests too deep or whose
  /// parse runs out of node attempts gives a message and false without a
  /// handler call; otherwise the handler is called, also for a failed parse,
  /// so that it can report it.
  bool operator()(std::string const& fileName, Handler& handler) const;

  /// The deepest nesting of braces and brackets in a VRML97 text, outside
  /// comments and strings.
  static unsigned nestingDepth(std::string const& text);
};

#endif
