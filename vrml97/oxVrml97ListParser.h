#ifndef OX_VRML97_OXVRML97LISTPARSER_H
#define OX_VRML97_OXVRML97LISTPARSER_H

#include <boost/spirit/include/classic_ast.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <cstddef>
#include <utility>

/// A repetition of a rule for the tree-building scanner, optionally between
/// an opening and a closing character that leave no tree node: it yields the
/// same trees as `open >> +subject >> close` (or `*subject`) with silent
/// brackets. The library's repetition grows its list of trees by exactly one
/// element per repetition, copying the whole list every time, so a list of
/// n values cost n squared; here the trees are moved into a list that grows
/// geometrically, and the parse stays linear in the list's length.
template <typename SubjectT>
class OxVrml97ListParser
    : public boost::spirit::classic::unary<SubjectT,
                                           boost::spirit::classic::parser<OxVrml97ListParser<SubjectT>>> {
public:
  typedef OxVrml97ListParser<SubjectT> self_t;
  typedef boost::spirit::classic::unary_parser_category parser_category_t;
  typedef boost::spirit::classic::unary<SubjectT, boost::spirit::classic::parser<self_t>> base_t;

  template <typename ScannerT>
  struct result {
    typedef typename boost::spirit::classic::match_result<ScannerT, boost::spirit::classic::nil_t>::type type;
  };

  /// `open` and `close` are '\0' for a list without brackets.
  OxVrml97ListParser(SubjectT const& subject, char open, char close, bool allowEmpty)
      : base_t(subject), m_open(open), m_close(close), m_allowEmpty(allowEmpty) {}

  template <typename ScannerT>
  typename boost::spirit::classic::parser_result<self_t, ScannerT>::type parse(ScannerT const& scan) const {
    typedef typename boost::spirit::classic::parser_result<self_t, ScannerT>::type result_t;
    typedef typename ScannerT::iterator_t iterator_t;
    iterator_t const start = scan.first;
    std::size_t length = 0;
    if (m_open != '\0') {
      auto const open = boost::spirit::classic::ch_p(m_open).parse(scan);
      if (!open) return fail(scan, start);
      length += open.length();
    }
    typename result_t::container_t trees;
    std::size_t count = 0;
    for (;;) {
      iterator_t const save = scan.first;
      result_t next = this->subject().parse(scan);
      if (!next) {
        scan.first = save;
        break;
      }
      length += next.length();
      ++count;
      for (auto& tree : next.trees) trees.push_back(std::move(tree));
    }
    if (count == 0 && !m_allowEmpty) return fail(scan, start);
    if (m_close != '\0') {
      auto const close = boost::spirit::classic::ch_p(m_close).parse(scan);
      if (!close) return fail(scan, start);
      length += close.length();
    }
    return result_t(length, trees);
  }

private:
  template <typename ScannerT, typename IteratorT>
  static typename boost::spirit::classic::parser_result<self_t, ScannerT>::type fail(ScannerT const& scan,
                                                                                     IteratorT const& start) {
    scan.first = start;
    return scan.no_match();
  }

  char m_open;
  char m_close;
  bool m_allowEmpty;
};

/// One or more (`allowEmpty` false) or any number of `subject` between
/// `open` and `close` ('\0' for none).
template <typename SubjectT>
OxVrml97ListParser<SubjectT> oxVrml97List(SubjectT const& subject, char open, char close, bool allowEmpty) {
  return OxVrml97ListParser<SubjectT>(subject, open, close, allowEmpty);
}

#endif
