#ifndef OX_VRML97_OXVRML97TOKENPARSER_H
#define OX_VRML97_OXVRML97TOKENPARSER_H

#include <boost/spirit/include/classic_ast.hpp>
#include <boost/spirit/include/classic_core.hpp>

/// The library's token directive (`token_node_d`) for the tree-building
/// scanner: the text its subject matches becomes one leaf, the same leaf the
/// library makes. The library builds the leaf's value, then copies it (its
/// text included) into the node it stores; here the value is moved into the
/// stored node, one allocation less for every token of a file.
template <typename SubjectT>
class OxVrml97TokenParser
    : public boost::spirit::classic::unary<SubjectT,
                                           boost::spirit::classic::parser<OxVrml97TokenParser<SubjectT>>> {
public:
  typedef OxVrml97TokenParser<SubjectT> self_t;
  typedef boost::spirit::classic::unary_parser_category parser_category_t;
  typedef boost::spirit::classic::unary<SubjectT, boost::spirit::classic::parser<self_t>> base_t;

  explicit OxVrml97TokenParser(SubjectT const& subject) : base_t(subject) {}

  template <typename ScannerT>
  typename boost::spirit::classic::parser_result<self_t, ScannerT>::type parse(ScannerT const& scan) const {
    using namespace boost::spirit::classic;
    typedef typename parser_result<self_t, ScannerT>::type result_t;
    typedef scanner_policies<typename ScannerT::iteration_policy_t, match_policy,
                             typename ScannerT::action_policy_t>
        policies_t;
    typename ScannerT::iterator_t const from = scan.first;
    result_t const hit = impl::contiguous_parser_parse<result_t>(
        this->subject(), scan.change_policies(policies_t(scan, match_policy(), scan)), scan);
    if (!hit) return result_t(hit.length());
    result_t token(hit.length());
    token.trees.emplace_back();
    token.trees.back().value = result_t::node_factory_t::create_node(from, scan.first, true);
    return token;
  }
};

/// The text `subject` matches, as one leaf.
template <typename SubjectT>
OxVrml97TokenParser<SubjectT> oxVrml97Token(boost::spirit::classic::parser<SubjectT> const& subject) {
  return OxVrml97TokenParser<SubjectT>(subject.derived());
}

#endif
