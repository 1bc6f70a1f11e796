/*
 * Builds the table that turns the rule ids in a parse tree into readable names. No id is written
 * beside its name: it follows from the name's position, so the array here and the RuleId enum in
 * the header must keep the same order.
 */
#include "vrml97/oxVrml97Grammar.h"

std::map<boost::spirit::classic::parser_id, std::string> const& OxVrml97Grammar::ruleNames() {
  // The language runs this initialiser once even if threads race on the first call; the map is
  // const afterwards, so lookups need no lock.
  static std::map<boost::spirit::classic::parser_id, std::string> const names = [] {
    // "Node" stands at index 16 and so gets id 17, which is nodeId. A rule added to the enum needs
    // its name at the same place here, or the later names shift by one without a compile error.
    // The imageField rule has no entry because it shares fieldId.
    static char const* const texts[] = {"VrmlScene",
                                        "Statement",
                                        "NodeStatement",
                                        "NodeUseStatement",
                                        "RootNodeStatement",
                                        "NodeDefStatement",
                                        "ProtoStatement",
                                        "ProtoDeclaration",
                                        "ExternprotoDeclaration",
                                        "ProtoDefinition",
                                        "ProtoBody",
                                        "RestrictedInterfaceDeclaration",
                                        "InterfaceDeclaration",
                                        "ExternInterfaceDeclaration",
                                        "RouteStatement",
                                        "URLList",
                                        "Node",
                                        "ScriptDefinition",
                                        "ScriptBodyElement",
                                        "NodeDefinition",
                                        "NodeBodyElement",
                                        "ProtoType",
                                        "NodeName",
                                        "NodeType",
                                        "Field",
                                        "EventIn",
                                        "EventOut",
                                        "FieldType",
                                        "FieldValue",
                                        "Bool",
                                        "Float",
                                        "Image",
                                        "Integer",
                                        "String",
                                        "Vec2f",
                                        "Vec3f",
                                        "Vec4f",
                                        "FloatArray",
                                        "IntegerArray",
                                        "NodeArray",
                                        "StringArray",
                                        "EmptyBrackets"};
    std::map<boost::spirit::classic::parser_id, std::string> map;
    // Ids begin at 1, hence the offset: index 0 gives vrmlSceneId and index 41 gives
    // emptyBracketsId, 42.
    for (std::size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i)
      map[boost::spirit::classic::parser_id(i + 1)] = texts[i];
    return map;
  }();
  return names;
}
