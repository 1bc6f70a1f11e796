// The schema files of a plain document whose class has an attribute, a
// vector of reals, a real and a polymorphic member with a kind from another
// namespace: two files, byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVariableElementType.h"
#include "xml/oxXmlVectorType.h"

namespace {

// The parts "mn" and "ct" return in the names of the schema files the test expects, arm.mn.xsd and
// arm.ct.xsd.
std::string const MnNamespace = OxXml::OxNamespaceBase + "mn#";
std::string const CtNamespace = OxXml::OxNamespaceBase + "ct#";
/// The schema files of the arm example document, byte for byte.
std::string const ArmSchemas = std::string(OX_TEST_DATA_DIR) + "/schema";

// These tokens are built from the two namespace strings above and must stay below them, since
// objects in one file are initialised from top to bottom.
OxToken const ArmToken = MnNamespace + "arm";
OxToken const JointAnglesToken = MnNamespace + "jointAngles";
OxToken const MassToken = MnNamespace + "mass";
OxToken const ToolsToken = MnNamespace + "tools";
// Has no namespace, unlike the others; it names the attribute of the arm, not an element.
OxToken const LabelToken = "label";
OxToken const GripperToken = CtNamespace + "gripper";
OxToken const WidthToken = CtNamespace + "width";

// The kind of tool that brings in the second namespace: its own token and that of its width both
// lie in "ct".
class OxTestGripper : public OxBaseExpressionTreeElement {
public:
  OxXmlBasicType<double> m_width;

  OxToken token() const override { return GripperToken; }
  void registerComponents() override {
    // The base class registers its components first, then the member is added by address, so the
    // registration refers to this very object.
    OxBaseExpressionTreeElement::registerComponents();
    registerComponent(WidthToken, &m_width);
  }
  bool equality(OxXmlObject const* other) const override {
    // The cast yields null for null and for an object of another class, and the result is then
    // false.
    OxTestGripper const* same = dynamic_cast<OxTestGripper const*>(other);
    return same && m_width == same->m_width;
  }
  OxXmlObject* clone() const override { return new OxTestGripper(*this); }
  OxXmlObject* newObject() const override { return new OxTestGripper; }
  bool selfTest() const override { return true; }
  // Static, so that its address can be registered as the way to make a gripper when only the token
  // is known.
  static OxXmlObject* creator() { return new OxTestGripper; }
};

// A member whose elements are chosen by token among the registered kinds. Registering the gripper
// here is what links the arm to the "ct" namespace, as the test never puts a gripper into it.
class OxTestTools : public OxXmlVariableElementType<OxBaseExpressionTreeElement> {
public:
  OxToken token() const override { return ToolsToken; }
  void registerComponentCreators() override {
    registerComponentCreator(GripperToken, &OxTestGripper::creator);
  }
  bool equality(OxXmlObject const* other) const override {
    OxTestTools const* same = dynamic_cast<OxTestTools const*>(other);
    return same && *this == *same;
  }
  OxXmlObject* clone() const override { return new OxTestTools(*this); }
  OxXmlObject* newObject() const override { return new OxTestTools; }
  bool selfTest() const override { return true; }
};

// The document class of the example, with one member for each form a schema has to describe: an
// attribute, a vector of reals, a real and a polymorphic element.
class OxTestArm : public OxXmlCompoundType {
public:
  OxXmlBasicType<std::string> m_label;
  OxXmlVectorType<OxXmlBasicType<double> > m_jointAngles;
  OxXmlBasicType<double> m_mass;
  OxTestTools m_tools;

  void registerComponents() override {
    OxXmlCompoundType::registerComponents();
    // Registered as an attribute, so the label goes into the start tag of the arm, while the three
    // below become child elements.
    registerAttributeComponent(LabelToken, &m_label);
    registerComponent(JointAnglesToken, &m_jointAngles);
    registerComponent(MassToken, &m_mass);
    registerComponent(ToolsToken, &m_tools);
  }
  bool equality(OxXmlObject const* other) const override {
    OxTestArm const* same = dynamic_cast<OxTestArm const*>(other);
    return same && m_label == same->m_label && m_jointAngles == same->m_jointAngles &&
           m_mass == same->m_mass && m_tools == same->m_tools;
  }
  OxXmlObject* clone() const override { return new OxTestArm(*this); }
  OxXmlObject* newObject() const override { return new OxTestArm; }
  bool selfTest() const override { return true; }
};

// Reads in binary mode so that line ends are compared as they are on disk. A file that cannot be
// opened gives an empty string.
std::string readFile(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(OxXmlSchemaExample, ArmDocumentGetsOneSchemaFilePerNamespace) {
  std::string const dir = std::string(OX_TEST_BINARY_DIR) + "/xmlobject-schema-example";
  // Empties the folder first, so that schema files of an earlier run cannot stand in for ones this
  // run failed to write. The quotes keep a path with blanks in one piece.
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  OxTestArm arm;
  arm.m_label = std::string("left");
  arm.m_mass = 2.5;
  // Writing the document also puts the schema files beside it, one for each namespace. The joint
  // angles and the tools are left empty, so the schemas have to come from what is registered and
  // not from the values present.
  ASSERT_TRUE(arm.writeToFile(dir + "/arm.xml", ArmToken));

  EXPECT_EQ(readFile(dir + "/arm.mn.xsd"), readFile(ArmSchemas + "/arm.mn.xsd"));
  EXPECT_EQ(readFile(dir + "/arm.ct.xsd"), readFile(ArmSchemas + "/arm.ct.xsd"));

  // Reads the document into a new arm, to show that the file described by the schemas still gives
  // back the same values.
  OxTestArm read;
  ASSERT_TRUE(read.readFromFile(dir + "/arm.xml"));
  EXPECT_TRUE(read.equality(&arm));
}
