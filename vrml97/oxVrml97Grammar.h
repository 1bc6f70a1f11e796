#ifndef OX_VRML97_OXVRML97GRAMMAR_H
#define OX_VRML97_OXVRML97GRAMMAR_H

#include <boost/spirit/include/classic_ast.hpp>
#include <boost/spirit/include/classic_chset.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_escape_char.hpp>
#include <cstddef>
#include <map>
#include <string>

#include "vrml97/oxVrml97ListParser.h"
#include "vrml97/oxVrml97TokenParser.h"

/// The VRML97 text the system reads, as 42 numbered rules. Parsed in
/// abstract-syntax-tree mode with OxVrml97SkipGrammar as skipper, a file
/// becomes one tree whose nodes carry the id of the rule that made them;
/// ruleNames() names the ids. Choices are ordered and never reconsidered, so
/// the order of the alternatives below is part of the language: lists before
/// single values, nodes before strings before numbers, longer vectors first.
///
/// As VRML97 allows, node bodies, Script bodies and interface lists may be
/// empty (an empty body is a NodeDefinition node without children), and a
/// PROTO body is a root node statement with PROTO statements before it and
/// further statements after it, each part optional but the node; a body of
/// one node collapses into that node. Identifiers follow VRML97's rule. The
/// value of a field named "image" is read first as an SFImage (an Image node
/// of the integers), the one value whose form is not told apart from numbers.
///
/// A failed alternative is tried again from its start, so nested nodes that
/// fail deep inside cost twice per level. The grammar counts the nodes it
/// tries; past its limit every further node fails at once and exhausted()
/// tells the parse apart from a text that does not match.
class OxVrml97Grammar : public boost::spirit::classic::grammar<OxVrml97Grammar> {
public:
  /// At most `nodeAttemptLimit` nodes are tried in one parse.
  explicit OxVrml97Grammar(std::size_t nodeAttemptLimit = static_cast<std::size_t>(-1))
      : m_nodeAttemptLimit(nodeAttemptLimit) {}

  /// True once a parse has tried more nodes than the limit.
  bool exhausted() const { return m_nodeAttempts > m_nodeAttemptLimit; }

  enum RuleId {
    vrmlSceneId = 1,
    statementId,
    nodeStatementId,
    nodeUseStatementId,
    rootNodeStatementId,
    nodeDefStatementId,
    protoStatementId,
    protoDeclarationId,
    externprotoDeclarationId,
    protoDefinitionId,
    protoBodyId,
    restrictedInterfaceDeclarationId,
    interfaceDeclarationId,
    externInterfaceDeclarationId,
    routeStatementId,
    urlListId,
    nodeId,
    scriptDefinitionId,
    scriptBodyElementId,
    nodeDefinitionId,
    nodeBodyElementId,
    protoTypeId,
    nodeNameId,
    nodeTypeId,
    fieldId,
    eventInId,
    eventOutId,
    fieldTypeId,
    fieldValueId,
    boolId,
    floatId,
    imageId,
    integerId,
    stringId,
    vec2fId,
    vec3fId,
    vec4fId,
    floatArrayId,
    integerArrayId,
    nodeArrayId,
    stringArrayId,
    emptyBracketsId
  };

  /// Rule id to rule name, for the 42 rules; built on the first call.
  static std::map<boost::spirit::classic::parser_id, std::string> const& ruleNames();

  template <typename ScannerT>
  struct definition {
    template <int Id>
    using Rule = boost::spirit::classic::rule<ScannerT, boost::spirit::classic::parser_context<>,
                                              boost::spirit::classic::parser_tag<Id>>;
    // The insides of tokens, where nothing is skipped.
    using TokenRule =
        boost::spirit::classic::rule<typename boost::spirit::classic::lexeme_scanner<ScannerT>::type>;

    explicit definition(OxVrml97Grammar const& self) {
      using namespace boost::spirit::classic;
      auto const withinBudget = [&self] { return ++self.m_nodeAttempts <= self.m_nodeAttemptLimit; };

      // VRML97's identifier: no control character, blank or reserved
      // character anywhere, and no digit or sign first. Bytes above 127 are
      // UTF-8 and allowed.
      identifierCharacter = anychar_p - (range_p('\0', ' ') | chset<>("\"#',.[\\]{}") | ch_p('\x7f'));
      identifierStart = identifierCharacter - (digit_p | ch_p('+') | ch_p('-'));
      sign = ch_p('+') | ch_p('-');
      hexNumber = !sign >> ch_p('0') >> as_lower_d[ch_p('x')] >> +hexDigit;
      hexDigit = xdigit_p;

      vrmlScene = oxVrml97List(statement, '\0', '\0', false) >> end_p;
      statement = protoStatement | routeStatement | nodeStatement;
      nodeStatement = nodeUseStatement | rootNodeStatement;
      nodeUseStatement = str_p("USE") >> nodeName;
      rootNodeStatement = nodeDefStatement | node;
      nodeDefStatement = str_p("DEF") >> nodeName >> node;
      protoStatement = str_p("PROTO") >> protoType >> protoDeclaration >> protoDefinition |
                       str_p("EXTERNPROTO") >> protoType >> externprotoDeclaration >> urlList;
      protoDeclaration = oxVrml97List(interfaceDeclaration, '[', ']', true);
      externprotoDeclaration = oxVrml97List(externInterfaceDeclaration, '[', ']', true);
      protoDefinition = no_node_d[ch_p('{')] >> protoBody >> no_node_d[ch_p('}')];
      protoBody = oxVrml97List(protoStatement, '\0', '\0', true) >> rootNodeStatement >>
                  oxVrml97List(statement, '\0', '\0', true);
      restrictedInterfaceDeclaration = str_p("eventIn") >> fieldType >> eventIn |
                                       str_p("eventOut") >> fieldType >> eventOut |
                                       str_p("field") >> fieldType >> root_node_d[field] >> fieldValue;
      interfaceDeclaration =
          str_p("exposedField") >> fieldType >> field >> fieldValue | restrictedInterfaceDeclaration;
      externInterfaceDeclaration =
          str_p("eventIn") >> fieldType >> eventIn | str_p("eventOut") >> fieldType >> eventOut |
          str_p("exposedField") >> fieldType >> field | str_p("field") >> fieldType >> field;
      routeStatement = str_p("ROUTE") >> nodeName >> ch_p('.') >> eventOut >> str_p("TO") >> nodeName >>
                       ch_p('.') >> eventIn;
      urlList = stringArray;
      node = no_node_d[eps_p(withinBudget)] >>
             (str_p("Script") >> scriptDefinition | root_node_d[nodeType] >> nodeDefinition);
      scriptDefinition = oxVrml97List(scriptBodyElement, '{', '}', true);
      scriptBodyElement = str_p("eventIn") >> fieldType >> eventIn >> str_p("IS") >> eventIn |
                          str_p("eventOut") >> fieldType >> eventOut >> str_p("IS") >> eventOut |
                          str_p("field") >> fieldType >> field >> str_p("IS") >> field |
                          restrictedInterfaceDeclaration | nodeBodyElement;
      nodeDefinition = oxVrml97List(nodeBodyElement, '{', '}', true);
      nodeBodyElement = eventIn >> str_p("IS") >> eventIn | eventOut >> str_p("IS") >> eventOut |
                        field >> str_p("IS") >> field | routeStatement | protoStatement |
                        root_node_d[imageField] >> image | root_node_d[field] >> fieldValue;

      protoType = identifier();
      nodeName = identifier();
      nodeType = identifier();
      field = identifier();
      imageField = lexeme_d[oxVrml97Token(str_p("image") >> ~eps_p(identifierCharacter))];
      eventIn = identifier();
      eventOut = identifier();
      fieldType = str_p("MFColor") | str_p("MFFloat") | str_p("MFInt32") | str_p("MFNode") |
                  str_p("MFRotation") | str_p("MFString") | str_p("MFTime") | str_p("MFVec2f") |
                  str_p("MFVec3f") | str_p("SFBool") | str_p("SFColor") | str_p("SFFloat") |
                  str_p("SFImage") | str_p("SFInt32") | str_p("SFNode") | str_p("SFRotation") |
                  str_p("SFString") | str_p("SFTime") | str_p("SFVec2f") | str_p("SFVec3f");

      fieldValue = emptyBrackets | nodeArray | stringArray | integerArray | floatArray | nodeStatement |
                   string | vec4f | vec3f | vec2f | floatValue | integer | boolValue | str_p("NULL");
      boolValue = str_p("TRUE") | str_p("FALSE");
      floatValue = lexeme_d[oxVrml97Token(real_p)];
      image = integer >> integer >> oxVrml97List(integer, '\0', '\0', false);
      integer = lexeme_d[oxVrml97Token(hexNumber | int_p)];
      string = lexeme_d[oxVrml97Token(ch_p('"') >> *(c_escape_ch_p - ch_p('"')) >> ch_p('"'))];
      vec2f = floatValue >> floatValue;
      vec3f = floatValue >> floatValue >> floatValue;
      vec4f = floatValue >> floatValue >> floatValue >> floatValue;
      floatArray = oxVrml97List(floatValue, '[', ']', false);
      integerArray = oxVrml97List(integer, '[', ']', false);
      nodeArray = oxVrml97List(nodeStatement, '[', ']', false);
      stringArray = oxVrml97List(string, '[', ']', false);
      emptyBrackets = no_node_d[ch_p('[')] >> no_node_d[ch_p(']')];
    }

    Rule<vrmlSceneId> const& start() const { return vrmlScene; }

  private:
    // One token: a character that may begin an identifier, then any that
    // may continue one. The skip runs before the token node starts, so the
    // leaf holds the token alone.
    auto identifier() const {
      using namespace boost::spirit::classic;
      return lexeme_d[oxVrml97Token(identifierStart >> *identifierCharacter)];
    }

    TokenRule identifierStart, identifierCharacter, sign, hexNumber, hexDigit;

    Rule<vrmlSceneId> vrmlScene;
    Rule<statementId> statement;
    Rule<nodeStatementId> nodeStatement;
    Rule<nodeUseStatementId> nodeUseStatement;
    Rule<rootNodeStatementId> rootNodeStatement;
    Rule<nodeDefStatementId> nodeDefStatement;
    Rule<protoStatementId> protoStatement;
    Rule<protoDeclarationId> protoDeclaration;
    Rule<externprotoDeclarationId> externprotoDeclaration;
    Rule<protoDefinitionId> protoDefinition;
    Rule<protoBodyId> protoBody;
    Rule<restrictedInterfaceDeclarationId> restrictedInterfaceDeclaration;
    Rule<interfaceDeclarationId> interfaceDeclaration;
    Rule<externInterfaceDeclarationId> externInterfaceDeclaration;
    Rule<routeStatementId> routeStatement;
    Rule<urlListId> urlList;
    Rule<nodeId> node;
    Rule<scriptDefinitionId> scriptDefinition;
    Rule<scriptBodyElementId> scriptBodyElement;
    Rule<nodeDefinitionId> nodeDefinition;
    Rule<nodeBodyElementId> nodeBodyElement;
    Rule<protoTypeId> protoType;
    Rule<nodeNameId> nodeName;
    Rule<nodeTypeId> nodeType;
    Rule<fieldId> field;
    // The name of an SFImage field, the one field whose value is read by its name.
    Rule<fieldId> imageField;
    Rule<eventInId> eventIn;
    Rule<eventOutId> eventOut;
    Rule<fieldTypeId> fieldType;
    Rule<fieldValueId> fieldValue;
    Rule<boolId> boolValue;
    Rule<floatId> floatValue;
    Rule<imageId> image;
    Rule<integerId> integer;
    Rule<stringId> string;
    Rule<vec2fId> vec2f;
    Rule<vec3fId> vec3f;
    Rule<vec4fId> vec4f;
    Rule<floatArrayId> floatArray;
    Rule<integerArrayId> integerArray;
    Rule<nodeArrayId> nodeArray;
    Rule<stringArrayId> stringArray;
    Rule<emptyBracketsId> emptyBrackets;
  };

private:
  std::size_t const m_nodeAttemptLimit;
  mutable std::size_t m_nodeAttempts = 0;
};

/// Passes over white space (carriage return, line feed, blank, tab and the
/// comma) and comments ("#" to the end of the line or of the text) between
/// tokens.
class OxVrml97SkipGrammar : public boost::spirit::classic::grammar<OxVrml97SkipGrammar> {
public:
  /// Where the skip rule's longest run of matches from `first` ends, found
  /// by a plain scan: the parse skips before every token, and the rule's
  /// dispatch cost several times the characters it passes.
  template <typename IteratorT>
  static IteratorT skipFrom(IteratorT first, IteratorT const& last) {
    while (first != last) {
      char const c = *first;
      if (c == '#') {
        // The line end after a comment is passed as white space.
        do ++first;
        while (first != last && *first != '\n' && *first != '\r');
      } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == ',') {
        ++first;
      } else {
        break;
      }
    }
    return first;
  }

  template <typename ScannerT>
  struct definition {
    explicit definition(OxVrml97SkipGrammar const&) {
      using namespace boost::spirit::classic;
      // A whole run at once: the parse calls the skipper before every token.
      skip = +((ch_p('#') >> *(anychar_p - eol_p) >> (eol_p | end_p)) | chset<>("\r\n \t,"));
    }
    boost::spirit::classic::rule<ScannerT> const& start() const { return skip; }

  private:
    boost::spirit::classic::rule<ScannerT> skip;
  };
};

#endif
