/*
 * Feeds an OxXmlSchema the calls that a description pass over a document makes, then checks the
 * complex types it collected or the xsd files it wrote. An element opens with writeStartTag and
 * asks isRegistered whether its type is known. If not, it gets attributes, a type or a group of
 * members, and closes with writeEndTag. The first two tests leave the pass aside and compare and
 * merge the type records directly. The last one reaches the schema through OxXmlWriter instead.
 * Files go below the test's binary directory, which the tests that write there create first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

namespace {

std::string const Mn = OxXml::OxNamespaceBase + "mn";
std::string const Ct = OxXml::OxNamespaceBase + "ct";
std::string const Dir = std::string(OX_TEST_BINARY_DIR) + "/schemaData";
/// The schema files of the arm example document, byte for byte.
std::string const ArmSchemas = std::string(OX_TEST_DATA_DIR) + "/schema";

// The tokens join namespace and local name with "#", so mn("a") is the mn namespace followed by
// "#a".
OxToken mn(char const* name) { return OxToken(Mn + "#" + name); }
OxToken ct(char const* name) { return OxToken(Ct + "#" + name); }

// A file that can't be opened gives an empty string, so a test that reads a missing schema fails
// in its comparison and not here.
std::string readFile(std::string const& name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool exists(std::string const& name) { return std::ifstream(name).good(); }

// The result is ignored because the directory may be left from an earlier test or run. mkdir
// creates one level only, so Dir has to exist before anything below it.
void makeDir(std::string const& dir) { ::mkdir(dir.c_str(), 0755); }

/// A basic member: element, registration, its type, end.
void basicMember(OxXmlSchema& s, OxToken const& token, std::type_info const& type, int mode = 1) {
  s.writeStartTag(token, mode);
  // A fatal assertion in a helper returns from the helper alone; the calling test goes on with the
  // element still open.
  ASSERT_FALSE(s.isRegistered(token, type.name()));
  s.setType(type);
  s.writeEndTag();
}

/// A vector of basic values as its template describes itself.
void vectorMember(OxXmlSchema& s, OxToken const& token, std::type_info const& item, bool basic) {
  s.writeStartTag(token, 1);
  ASSERT_FALSE(s.isRegistered(token, "vector"));
  // A type set after setAttributeName belongs to the attribute, so the count is described before
  // openGroup starts the members.
  s.setAttributeName(OxXml::OxCountToken);
  s.setType(typeid(unsigned int));
  s.openGroup();
  s.writeStartTagUsingParentNamespace("element", 2);
  // The member took its namespace from the parent, so the token to ask for is rebuilt from the
  // parent's namespace and the name "element".
  ASSERT_FALSE(s.isRegistered(OxToken(token.xmlNamespace() + "#element"), item.name()));
  s.setType(item);
  s.writeEndTag();
  if (basic) {
    s.writeStartTagUsingParentNamespace("group", 1);
    s.setType(item);
    s.setType(item);
    s.writeEndTag();
  }
  s.closeGroup();
  s.writeEndTag();
}

}  // namespace

TEST(OxXmlSchemaTypes, ElementConversion) {
  OxXmlSchemaElementType typed;
  typed.setElementName(mn("a"));
  typed.setNamespace(Mn);
  typed.setType("double");
  OxXmlSchemaElementType empty = typed;
  empty.setType("mn:empty.Type");
  empty.setNillable(true);
  OxXmlSchemaElementType other = typed;
  other.setType("string");
  OxXmlSchemaElementType choice = typed;
  // Differs from typed in start tag mode and group index only, so that the checks below isolate
  // these two.
  choice.setStartTagMode(OxXmlSchemaElementType::XML_STARTTAG_CHOICE).setGroupIndex(3);

  // An empty type converts to and from a basic type, while two different basic types don't
  // convert.
  EXPECT_TRUE(typed.isTypeConvertible(empty, true));
  EXPECT_TRUE(empty.isTypeConvertible(other, true));
  EXPECT_FALSE(typed.isTypeConvertible(other, false));
  // The second argument decides whether start tag mode and group index count: the same pair
  // converts with false and not with true.
  EXPECT_TRUE(typed.isTypeConvertible(choice, false));
  EXPECT_FALSE(typed.isTypeConvertible(choice, true));
  EXPECT_FALSE(typed == choice);

  // Merging a double with an empty type gives a nillable double in either direction. The element
  // stays required, with minOccurs 1, because it was present both times.
  OxXmlSchemaElementType widened = empty;
  widened.convertType(typed);
  EXPECT_EQ(widened.type(), "double");
  EXPECT_TRUE(widened.nillable());
  widened = typed;
  widened.convertType(empty);
  EXPECT_EQ(widened.type(), "double");
  EXPECT_TRUE(widened.nillable());
  EXPECT_EQ(widened.minOccurs(), 1u);
}

TEST(OxXmlSchemaTypes, ComplexAndGroupConversion) {
  OxXmlSchemaElementType e;
  e.setElementName(mn("x"));
  e.setNamespace(Mn);
  e.setType("double");
  OxXmlSchemaComplexType withElements;
  withElements.setElementName(mn("c"));
  withElements.setNamespace(Mn);
  withElements.pushBack(e);
  withElements.attributeVector().emplace_back(OxToken("a"), "string");
  withElements.attributeVector().emplace_back(OxToken("b"), "string");
  OxXmlSchemaComplexType without = withElements;
  // Only the elements go; both attributes stay, so the two types still match in their attribute
  // lists.
  without.setElementVector({});

  EXPECT_TRUE(without.isTypeConvertible(withElements));
  OxXmlSchemaComplexType merged = without;
  merged.convertType(withElements);
  ASSERT_EQ(merged.elementSize(), 1u);
  // One side has no x, so after the merge x is optional: its minOccurs falls to 0, whichever side
  // was the one without it.
  EXPECT_EQ(merged.element(0).minOccurs(), 0u);
  merged = withElements;
  merged.convertType(without);
  EXPECT_EQ(merged.element(0).minOccurs(), 0u);

  OxXmlSchemaComplexType swapped = withElements;
  // The same attributes in another order make a different type.
  std::swap(swapped.attributeVector()[0], swapped.attributeVector()[1]);
  EXPECT_FALSE(swapped.isTypeConvertible(withElements));
  EXPECT_FALSE(swapped == withElements);

  OxXmlSchemaComplexType longer = withElements;
  // Two elements against one don't convert. Only a type with no elements at all may differ in
  // their number.
  longer.pushBack(e);
  EXPECT_FALSE(longer.isTypeConvertible(withElements));

  OxXmlSchemaGroupType g1;
  g1.setNamespace(Mn);
  g1.setElementVector({e});
  OxXmlSchemaGroupType g2 = g1;
  // For groups the start tag mode counts without being asked for, but an empty element list still
  // converts.
  g2.setStartTagMode(OxXmlSchemaElementType::XML_STARTTAG_CHOICE);
  EXPECT_FALSE(g1.isTypeConvertible(g2));
  g2 = g1;
  g2.setElementVector({});
  EXPECT_TRUE(g1.isTypeConvertible(g2));

  // Global elements and attributes compare the local part of their names.
  EXPECT_TRUE(OxXmlSchemaGlobalElementType(mn("g"), Mn, "t") ==
              OxXmlSchemaGlobalElementType(ct("g"), Mn, "t"));
  EXPECT_TRUE(OxXmlSchemaAttributeType(mn("a"), "t") == OxXmlSchemaAttributeType(OxToken("a"), "t"));
}

TEST(OxXmlSchema, ArmExampleFilesByteExact) {
  makeDir(Dir);
  OxXmlSchema s;
  OxToken const arm = mn("arm");
  s.writeStartTag(arm, 1);
  s.setAttributeName(OxXml::OxVersionToken);
  s.setType(typeid(std::string));
  s.setAttributeName(OxToken("label"));
  s.setType(typeid(std::string));
  s.openGroup();
  // The calls from here on follow the member order of the example document, since the comparison
  // at the end covers the order of the output too.
  vectorMember(s, mn("jointAngles"), typeid(double), true);
  basicMember(s, mn("mass"), typeid(double));
  s.writeStartTag(mn("tools"), 1);
  ASSERT_FALSE(s.isRegistered(mn("tools"), "tools"));
  s.openGroup();
  s.writeStartTagUsingParentNamespace("addLibraries", 0);
  ASSERT_FALSE(s.isRegistered(mn("addLibraries"), "libraries"));
  s.setAttributeName(OxXml::OxCountToken);
  s.setType(typeid(unsigned int));
  s.openGroup();
  basicMember(s, mn("element"), typeid(std::string), 2);
  s.closeGroup();
  s.writeEndTag();
  // Gripper and its width lie in the ct namespace, so they are described in a second file, while
  // the tools around them stay in the mn one.
  s.writeStartTag(ct("gripper"), 0);
  ASSERT_FALSE(s.isRegistered(ct("gripper"), "gripper"));
  s.openGroup();
  basicMember(s, ct("width"), typeid(double));
  s.closeGroup();
  s.writeEndTag();
  s.closeGroup();
  s.writeEndTag();
  s.closeGroup();
  s.writeEndTag();
  // One write gives one file for each of the two namespaces, named after the document without
  // ".xml" plus the namespace's prefix.
  ASSERT_TRUE(s.write(Dir + "/arm.xml"));

  EXPECT_EQ(readFile(Dir + "/arm.mn.xsd"), readFile(ArmSchemas + "/arm.mn.xsd"));
  EXPECT_EQ(readFile(Dir + "/arm.ct.xsd"), readFile(ArmSchemas + "/arm.ct.xsd"));
}

TEST(OxXmlSchema, RegistrySuffixesAndEmptyTypes) {
  OxXmlSchema s;
  s.writeStartTag(mn("root"), 1);
  s.openGroup();
  // Simple members leave nothing in the registry; int gives "string".
  basicMember(s, mn("count"), typeid(int));
  basicMember(s, mn("count"), typeid(int));
  // Two classes without members share the empty type.
  s.writeStartTag(mn("e1"), 1);
  // Asked with the same class name as e2 below but under another element name, and both answers
  // are false: the lookup takes the token into account.
  EXPECT_FALSE(s.isRegistered(mn("e1"), "E"));
  s.writeEndTag();
  s.writeStartTag(mn("e2"), 1);
  EXPECT_FALSE(s.isRegistered(mn("e2"), "E"));
  s.writeEndTag();
  // The same class under the same name is described once, then referred to.
  for (int i = 0; i < 2; ++i) {
    s.writeStartTag(mn("part"), 1);
    // In the second round the answer is true, and that also ends the element: no group is opened
    // and no end tag may follow.
    if (s.isRegistered(mn("part"), "A")) continue;
    s.openGroup();
    basicMember(s, mn("x"), typeid(double));
    s.closeGroup();
    s.writeEndTag();
  }
  // Another class under that name gets a suffixed type.
  s.writeStartTag(mn("part"), 1);
  EXPECT_FALSE(s.isRegistered(mn("part"), "B"));
  s.openGroup();
  basicMember(s, mn("y"), typeid(bool));
  s.closeGroup();
  s.writeEndTag();
  // A class containing itself ends one level down.
  s.writeStartTag(mn("node"), 1);
  EXPECT_FALSE(s.isRegistered(mn("node"), "N"));
  s.openGroup();
  // The inner node starts while the outer one is still being described. Its type is already
  // registered, so it ends at once and the closeGroup below belongs to the outer node.
  EXPECT_TRUE(s.writeStartTag(mn("node"), 1));
  EXPECT_TRUE(s.isRegistered(mn("node"), "N"));
  s.closeGroup();
  s.writeEndTag();
  s.closeGroup();
  s.writeEndTag();

  auto const& types = s.complexTypes();
  EXPECT_EQ(types.count("mn:empty.Type"), 1u);
  EXPECT_EQ(types.count("mn:part.Type"), 1u);
  EXPECT_EQ(types.count("mn:part.Type_1"), 1u);
  ASSERT_EQ(types.count("mn:root.Type"), 1u);
  auto const& elements = types.at("mn:root.Type").elementVector();
  std::vector<std::string> names;
  // Eight members were written and six remain: the second count and the second part of class A are
  // the same as the member before them and collapse into it.
  for (auto const& e : elements) names.push_back(e.elementName() + ":" + e.type());
  EXPECT_EQ(names,
            (std::vector<std::string>{"count:string", "e1:mn:empty.Type", "e2:mn:empty.Type",
                                      "part:mn:part.Type", "part:mn:part.Type_1", "node:mn:node.Type"}));
  EXPECT_EQ(types.at("mn:node.Type").elementVector().at(0).type(), "mn:node.Type");
  std::string name, content;
  // A simple member has no entry, so the name comes back empty.
  s.getFromRegistry(mn("count"), typeid(int).name(), name, content);
  EXPECT_EQ(name, "");
  s.getFromRegistry(mn("part"), "B", name, content);
  EXPECT_EQ(name, "mn:part.Type_1");
}

TEST(OxXmlSchema, FileNames) {
  makeDir(Dir);
  // A directory with ".xml" inside its name, for the last case: the extension may be cut from the
  // end of the path only.
  makeDir(Dir + "/my.xml.d");
  struct Case {
    char const* document;
    char const* file;
  } const cases[] = {
      {"/dir/arm.xml", "/dir/arm.cr.xsd"},       {"/dir/arm.xsd", "/dir/arm.cr.xsd"},
      {"/dir/arm.xml.xsd", "/dir/arm.cr.xsd"},   {"/dir/arm.oxx", "/dir/arm.oxx.cr.xsd"},
      {"/my.xml.d/arm", "/my.xml.d/arm.cr.xsd"},
  };
  makeDir(Dir + "/dir");
  for (auto const& c : cases) {
    SCOPED_TRACE(c.document);
    OxXmlSchema s;
    s.writeStartTag(OxToken(OxXml::OxXmlNamespace + "root"), 1);
    s.writeEndTag();
    // The first three cases lead to the same file, so it's removed each time to prove that this
    // case wrote it.
    std::remove((Dir + c.file).c_str());
    EXPECT_TRUE(s.write(Dir + c.document));
    EXPECT_TRUE(exists(Dir + c.file));
  }
  // This is the name that would result from cutting the path at the ".xml" of the directory.
  EXPECT_FALSE(exists(Dir + "/my.cr.xsd"));

  OxXmlSchema none;
  // A schema without elements has nothing to write, which counts as success and leaves no file
  // behind.
  EXPECT_TRUE(none.write(Dir + "/nothing.xml"));
  EXPECT_FALSE(exists(Dir + "/nothing..xsd"));

  OxXmlSchema lost;
  lost.writeStartTag(mn("root"), 1);
  lost.writeEndTag();
  // The schema creates no directories, so a path through a missing one makes write return false.
  EXPECT_FALSE(lost.write(Dir + "/missing/dir/doc.xml"));
}

TEST(OxXmlSchema, NamespacesEndingInTheSameWordGetTheirOwnFiles) {
  makeDir(Dir);
  // Ends in the same word as Mn. As Mn is met first it keeps the prefix "mn", and this one becomes
  // "mn1", in the file name as well.
  std::string const other = "http://elsewhere.example/namespace/mn";
  OxXmlSchema s;
  s.writeStartTag(mn("root"), 1);
  s.openGroup();
  s.writeStartTag(OxToken(other + "#thing"), 1);
  s.setType(typeid(double));
  s.writeEndTag();
  s.writeStartTag(OxToken("plain#solo"), 1);
  s.setType(typeid(double));
  s.writeEndTag();
  s.closeGroup();
  s.writeEndTag();
  EXPECT_EQ(s.convertNamespaceToPrefix(Mn), "mn");
  EXPECT_EQ(s.convertNamespaceToPrefix(other), "mn1");
  EXPECT_EQ(s.convertNamespaceToPrefix("plain"), "plain");
  ASSERT_TRUE(s.write(Dir + "/twice.xml"));
  std::string const first = readFile(Dir + "/twice.mn.xsd");
  std::string const second = readFile(Dir + "/twice.mn1.xsd");
  EXPECT_NE(first.find("targetNamespace=\"" + Mn + "\""), std::string::npos);
  EXPECT_NE(first.find("<import namespace=\"" + other + "\" schemaLocation=\"twice.mn1.xsd\"/>"),
            std::string::npos);
  // An element of a foreign namespace can't be declared in place. The parent refers to it with
  // ref, and its own file declares it globally with the type.
  EXPECT_NE(first.find("<element ref=\"mn1:thing\" minOccurs=\"0\"/>"), std::string::npos);
  EXPECT_NE(second.find("targetNamespace=\"" + other + "\""), std::string::npos);
  EXPECT_NE(second.find("<element name=\"thing\" type=\"double\" nillable=\"true\"/>"), std::string::npos);
  EXPECT_TRUE(exists(Dir + "/twice.plain.xsd"));
}

TEST(OxXmlSchema, CopyMidPassOwnsItsOpenPath) {
  OxXmlSchema s;
  s.writeStartTag(mn("root"), 1);
  s.openGroup();
  s.writeStartTag(mn("inner"), 1);
  // Copied with root and inner both open, so the copy needs its own pointer to the current
  // element.
  OxXmlSchema copy(s);
  EXPECT_NE(copy.currentElement(), s.currentElement());
  EXPECT_EQ(copy.currentElement()->elementName(), mn("inner"));
  // The parent link has to lead into the copy's own tree; a link into s would let the two passes
  // disturb each other.
  EXPECT_EQ(copy.currentElement()->parent(), &copy.rootHolder().children().at(0));
  // Both passes are finished with the same calls, and each must end up with the complete type.
  for (OxXmlSchema* schema : {&s, &copy}) {
    schema->setType(typeid(double));
    schema->writeEndTag();
    schema->closeGroup();
    schema->writeEndTag();
  }
  EXPECT_EQ(copy.complexTypes().at("mn:root.Type").elementVector().at(0).type(), "double");
  EXPECT_EQ(s.complexTypes().at("mn:root.Type"), copy.complexTypes().at("mn:root.Type"));
}

TEST(OxXmlSchema, WriterRouteCollapsesRepeatedChildren) {
  makeDir(Dir);
  std::string const name = Dir + "/routed.xml";
  // A schema left by an earlier run would satisfy the checks below.
  std::remove((Dir + "/routed.mn.xsd").c_str());
  std::ostringstream out;
  {
    // The inner scope ends the writer's life before its output and the schema file are read.
    OxXmlWriter w(name, out);
    w.setSchemaWriter(true);
    w.writeStartTag(mn("list"));
    w.setAttributeName(OxToken("size"));
    w.type(typeid(unsigned int));
    w.data("3");
    // Three equal items in a row have to appear as a single element in the schema.
    for (int i = 0; i < 3; ++i) {
      w.writeStartTag(mn("item"));
      w.type(typeid(double));
      w.data("1");
      w.writeEndTag();
    }
    w.writeEndTag();
  }
  std::string const xsd = readFile(Dir + "/routed.mn.xsd");
  EXPECT_NE(xsd.find("  <complexType name=\"list.Type\">\n    <sequence>\n"
                     "      <element name=\"item\" type=\"double\" minOccurs=\"0\" nillable=\"true\"/>\n"
                     "    </sequence>\n\n    <attribute name=\"size\" type=\"string\"/>\n"),
            std::string::npos)
      << xsd;
  // The document itself names its schema file.
  EXPECT_NE(out.str().find("routed.mn.xsd\""), std::string::npos);
}
