#ifndef OX_VRML97_OXVRML97TREEPARSE_H
#define OX_VRML97_OXVRML97TREEPARSE_H

#include <boost/spirit/include/classic_ast.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <iterator>
#include <utility>

/// The library's abstract-syntax-tree parse with a skipper, giving the same
/// trees and parse information, without its two wastes: the library builds
/// a tree for every run of skipped text and throws it away, and it copies
/// the subtrees of the right operand of every sequence into the left one,
/// so a list deep inside the file is copied once per level above it. Here
/// skipping builds no tree and subtrees are moved, also into the
/// parse information, which the library hands a copy of the whole tree.
namespace OxVrml97TreeParse {

using Factory = boost::spirit::classic::node_val_data_factory<boost::spirit::classic::nil_t>;

template <typename IteratorT>
struct MatchPolicy;

/// The library's tree policy with moving concatenation.
template <typename IteratorT>
struct TreePolicy : boost::spirit::classic::ast_tree_policy<MatchPolicy<IteratorT>, Factory,
                                                            boost::spirit::classic::nil_t> {
  template <typename MatchAT, typename MatchBT>
  static void concat(MatchAT& a, MatchBT const& b) {
    using Container = typename MatchAT::container_t;
    // The match owns its trees through a mutable member; b is discarded
    // after concatenation.
    Container& from = b.trees;
    if (!from.empty() && from.begin()->value.is_root()) {
      Container left;
      std::swap(a.trees, left);
      std::swap(from, a.trees);
      Container* nonRoot = &a.trees;
      while (!nonRoot->empty() && nonRoot->begin()->value.is_root()) nonRoot = &nonRoot->begin()->children;
      nonRoot->insert(nonRoot->begin(), std::make_move_iterator(left.begin()),
                      std::make_move_iterator(left.end()));
    } else {
      Container& to =
          !a.trees.empty() && a.trees.begin()->value.is_root() ? a.trees.begin()->children : a.trees;
      to.reserve(to.size() + from.size());
      to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }
  }
};

template <typename IteratorT>
struct MatchPolicy
    : boost::spirit::classic::common_tree_match_policy<MatchPolicy<IteratorT>, IteratorT, Factory,
                                                       TreePolicy<IteratorT>, boost::spirit::classic::nil_t> {
  using Base =
      boost::spirit::classic::common_tree_match_policy<MatchPolicy<IteratorT>, IteratorT, Factory,
                                                       TreePolicy<IteratorT>, boost::spirit::classic::nil_t>;
  MatchPolicy() {}
  template <typename PolicyT>
  explicit MatchPolicy(PolicyT const& policies) : Base(policies) {}
};

/// Skips with the skipper's own scan (`SkipT::skipFrom(first, last)`, the
/// end of the run the skipper matches), which builds no trees.
template <typename SkipT>
struct SkipPolicy : boost::spirit::classic::skip_parser_iteration_policy<SkipT> {
  using Base = boost::spirit::classic::skip_parser_iteration_policy<SkipT>;
  explicit SkipPolicy(SkipT const& skipper) : Base(skipper) {}
  // Scanners derived from this one carry the policy over.
  template <typename PolicyT>
  SkipPolicy(PolicyT const& other) : Base(other) {}

  template <typename ScannerT>
  void skip(ScannerT const& scan) const {
    scan.first = SkipT::skipFrom(scan.first, scan.last);
  }
};

template <typename IteratorT, typename ParserT, typename SkipT>
boost::spirit::classic::tree_parse_info<IteratorT> parse(
    IteratorT const& begin, IteratorT const& end, boost::spirit::classic::parser<ParserT> const& parser,
    SkipT const& skipper) {
  using namespace boost::spirit::classic;
  using Policies = scanner_policies<SkipPolicy<SkipT>, MatchPolicy<IteratorT>>;
  SkipPolicy<SkipT> const skipping(skipper);
  Policies const policies(skipping);
  IteratorT first = begin;
  scanner<IteratorT, Policies> const scan(first, end, policies);
  tree_match<IteratorT, Factory> hit = parser.derived().parse(scan);
  // The library's information copies the trees it is given.
  return tree_parse_info<IteratorT>(first, hit, hit && first == end, hit.length(), std::move(hit.trees));
}

}  // namespace OxVrml97TreeParse

namespace boost {
namespace spirit {
namespace classic {
namespace impl {

template <typename IteratorT>
struct tree_policy_selector<OxVrml97TreeParse::MatchPolicy<IteratorT>> {
  typedef OxVrml97TreeParse::TreePolicy<IteratorT> type;
};

}  // namespace impl
}  // namespace classic
}  // namespace spirit
}  // namespace boost

#endif
