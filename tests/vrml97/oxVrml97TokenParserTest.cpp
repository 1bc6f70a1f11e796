/*
 * Checks that oxVrml97Token builds the same leaves as the library's token directive. One small
 * grammar is compiled twice, differing only in the leaf helper, and both versions parse the same
 * random text. Each result is flattened to a string holding the outcome and every tree node, and
 * the strings must be equal.
 */
#include <gtest/gtest.h>

#include <boost/spirit/include/classic_ast.hpp>
#include <boost/spirit/include/classic_chset.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_escape_char.hpp>
#include <random>
#include <string>

#include "vrml97/oxVrml97Grammar.h"
#include "vrml97/oxVrml97TokenParser.h"

namespace {

using Iterator = std::string::const_iterator;
using Info = boost::spirit::classic::tree_parse_info<Iterator>;

/// Lists of the grammar's token forms, each form a rule of its own id,
/// made leaves by the library's directive or by oxVrml97Token.
template <bool Library>
struct Tokens : boost::spirit::classic::grammar<Tokens<Library>> {
  template <typename ScannerT>
  struct definition {
    template <int Id>
    using Rule = boost::spirit::classic::rule<ScannerT, boost::spirit::classic::parser_context<>,
                                              boost::spirit::classic::parser_tag<Id>>;

    template <typename P>
    static auto leaf(P const& p) {
      using namespace boost::spirit::classic;
      // if constexpr drops the other branch, so the deduced return type can differ between the two
      // versions.
      if constexpr (Library)
        return lexeme_d[token_node_d[p]];
      else
        return lexeme_d[oxVrml97Token(p)];
    }

    explicit definition(Tokens const&) {
      using namespace boost::spirit::classic;
      // Bytes above ASCII are not excluded, so "é" counts as a name.
      letter = anychar_p - (range_p('\0', ' ') | chset<>("\"#',.[\\]{}") | ch_p('\x7f'));
      // The first alternative that matches wins, so the order matters: image must precede name, or
      // the keyword would be taken as a name.
      list = +(image | name | number | integer | text | ch_p('['));
      // The look-ahead makes "images" fail here and be read again as a name.
      image = leaf(str_p("image") >> ~eps_p(letter));
      name = leaf((letter - (digit_p | ch_p('+') | ch_p('-'))) >> *letter);
      // The semicolon stands outside the leaf: for "17" the leaf is made, the missing semicolon
      // fails the rule, and integer reads the text again.
      number = leaf(real_p) >> ch_p(';');
      // The hexadecimal form comes first, since int_p would be content with the "0" of "0x1F".
      integer = leaf((!(ch_p('+') | ch_p('-')) >> ch_p('0') >> as_lower_d[ch_p('x')] >> +xdigit_p) | int_p);
      // An escaped quote is read as one escape and does not end the string; a bare quote does.
      text = leaf(ch_p('"') >> *(c_escape_ch_p - ch_p('"')) >> ch_p('"'));
    }
    Rule<1> const& start() const { return list; }

    // Used inside lexeme_d, where the scanner does not skip, so the rule needs that scanner's
    // type.
    boost::spirit::classic::rule<typename boost::spirit::classic::lexeme_scanner<ScannerT>::type> letter;
    Rule<1> list;
    Rule<2> image;
    Rule<3> name;
    Rule<4> number;
    Rule<5> integer;
    Rule<6> text;
  };
};

/// Every field of every node: id, root flag, text and children.
std::string describe(decltype(Info::trees) const& trees) {
  std::string out;
  for (auto const& node : trees) {
    out += std::to_string(node.value.id().to_long()) + (node.value.is_root() ? "r" : "") + ":" +
           std::string(node.value.begin(), node.value.end()) + "(" + describe(node.children) + ") ";
  }
  return out;
}

template <bool Library>
std::string parse(std::string const& text) {
  Tokens<Library> const grammar;
  OxVrml97SkipGrammar const skipper;
  Info const info = boost::spirit::classic::ast_parse(text.begin(), text.end(), grammar, skipper);
  // The full flag comes first, as the test reads it from character 0.
  return std::to_string(info.full) + std::to_string(info.length) + " " + describe(info.trees);
}

// Random runs of the token forms, some broken off or run together, so that
// leaves are made, retried and dropped.
TEST(OxVrml97TokenParser, MakesTheLeavesOfTheLibraryTokenDirective) {
  static char const* const pieces[] = {
      "image", "images",     "Transform", "_x-1",  "0.5;", "-2.25e3;", "1e-2;", "0x1F", "+4",  "-0X0a",
      "17",    "\"a\\\"b\"", "\"<&>\"",   "\"cut", "[",    "é",        ".5;",   "3;",   "#c\n"};
  std::mt19937 random(9u);
  unsigned full = 0;
  for (unsigned i = 0; i < 400; ++i) {
    std::string text;
    for (unsigned n = std::uniform_int_distribution<unsigned>(1, 8)(random); n > 0; --n) {
      text += pieces[std::uniform_int_distribution<std::size_t>(0, 18)(random)];
      // About one piece in five gets no blank and joins the next: "image" and "17" become the
      // single name "image17".
      if (std::uniform_int_distribution<unsigned>(0, 4)(random) > 0) text += ' ';
    }
    std::string const expected = parse<true>(text);
    if (expected[0] == '1') ++full;
    ASSERT_EQ(parse<false>(text), expected) << text;
  }
  // Enough runs must parse whole, or the comparison says little.
  EXPECT_GT(full, 40u);
}

}  // namespace
