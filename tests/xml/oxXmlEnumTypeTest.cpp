// Enumeration holders: names written and read, first registration wins,
// codes without a name travel as decimal numbers, tables are per holder.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxPrint.h"
#include "oxXmlObjectTestTypes.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

using namespace OxTest;

namespace {

// The local name is repeated as text elsewhere: writtenText searches for "</kinematics>", and the
// round trip and schema tests spell it out. Changing it here means changing those literals too.
OxToken const KinematicsToken = OxTestNamespace + "kinematics";
OxToken const JointToken = "joint";
OxToken const RootToken = OxTestNamespace + "link";

/// A member filled with names from its owner's registration, as the link
/// kinematics of the manipulator does.
class OxTestLink : public OxXmlCompoundType {
public:
  OxXmlEnumType<unsigned int> m_kinematics;
  OxXmlEnumType<unsigned short> m_joint;

  // The names are put into the member holders here and not in a constructor, because copying a
  // holder leaves its names behind. A copied link gets them again when its registration runs,
  // which the round trip test relies on.
  void registerComponents() override {
    OxXmlCompoundType::registerComponents();
    m_kinematics.setEnumString(0, "paul");
    m_kinematics.setEnumString(1, "generalPaul");
    m_kinematics.setEnumString(2, "craig");
    m_kinematics.setEnumString(3, "generalCraig");
    m_kinematics.setEnumString(4, "general");
    m_joint.setEnumString(0, "rotational");
    m_joint.setEnumString(1, "prismatic");
    registerComponent(KinematicsToken, &m_kinematics);
    // Registered as an attribute, so the joint is written inside the link's start tag, while the
    // kinematics becomes a child element.
    registerAttributeComponent(JointToken, &m_joint);
  }
  bool operator==(OxTestLink const& other) const {
    return OxXmlCompoundType::operator==(other) && m_kinematics == other.m_kinematics &&
           m_joint == other.m_joint;
  }
  // The cast gives null for a null pointer or an object of another type, so both compare unequal
  // before any member is looked at.
  bool equality(OxXmlObject const* other) const override {
    OxTestLink const* same = dynamic_cast<OxTestLink const*>(other);
    return same && *this == *same;
  }
  OxXmlObject* clone() const override { return new OxTestLink(*this); }
  OxXmlObject* newObject() const override { return new OxTestLink; }
  bool selfTest() const override { return true; }
};

// Gives just the text the holder writes between the tags, by wrapping it in an element of its own
// and cutting that element off again. The inner block ends the writer before the stream's text is
// taken.
template <class T>
std::string writtenText(OxXmlEnumType<T> const& holder) {
  std::ostringstream out;
  {
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(KinematicsToken);
    holder.write(writer);
    writer.writeEndTag();
  }
  std::string const text = out.str();
  std::size_t const end = text.rfind("</kinematics>");
  // Searches backwards from the end tag for the ">" that closes the start tag, so attributes on
  // the start tag don't matter. In "<kinematics>craig</kinematics>" that ">" is at 11 and the end
  // tag at 17, so 5 characters from 12 on are returned. The written text must hold no ">" itself.
  std::size_t const begin = text.rfind('>', end) + 1;
  return text.substr(begin, end - begin);
}

// A single readXml() puts the reader on the root's tag, where the holder's read takes over. The
// root's name plays no part: the tests use "v", not the name writtenText uses.
template <class T>
bool readElement(OxXmlEnumType<T>& holder, std::string const& document) {
  std::istringstream in(document);
  OxXmlReader reader("buffer", in);
  reader.readXml();
  return holder.read(reader);
}

// Leaves code 1 without a name, between two named ones. The names must survive the return by
// value, since a copied holder keeps only its value.
OxXmlEnumType<unsigned int> paulAndCraig() {
  OxXmlEnumType<unsigned int> holder;
  holder.setEnumString(0, "paul");
  holder.setEnumString(2, "craig");
  return holder;
}

}  // namespace

TEST(OxXmlEnumType, WritesAndReadsRegisteredNames) {
  OxXmlEnumType<unsigned int> holder = paulAndCraig();
  holder.setValue(2);
  EXPECT_EQ(writtenText(holder), "craig");
  // Moves the value away from 2 so that the read has to bring it back.
  holder.setValue(0);
  EXPECT_TRUE(readElement(holder, "<v>craig</v>"));
  EXPECT_EQ(holder.value(), 2u);
  EXPECT_TRUE(holder.specified());
  // Names are case-sensitive; an unknown name keeps the value.
  EXPECT_FALSE(readElement(holder, "<v>Paul</v>"));
  EXPECT_EQ(holder.value(), 2u);
}

TEST(OxXmlEnumType, FirstRegistrationWins) {
  OxXmlEnumType<unsigned int> holder = paulAndCraig();
  // One name for two codes: "paul" stays with 0 and does not move to 5. The start value 9 below
  // shows that the lookup itself wrote the 0.
  holder.setEnumString(5, "paul");
  unsigned int code = 9;
  EXPECT_TRUE(holder.findEnumString("paul", code));
  EXPECT_EQ(code, 0u);

  // The reverse, two names for one code: both are understood on reading, but only the first, "a",
  // is given when writing. The 7 makes sure that it is "b" that sets the value to 0.
  OxXmlEnumType<int> twoNames;
  twoNames.setEnumString(0, "a");
  twoNames.setEnumString(0, "b");
  twoNames.setValue(7);
  twoNames.setValueFromString("b");
  EXPECT_EQ(twoNames.value(), 0);
  EXPECT_EQ(twoNames.enumString(), "a");
}

TEST(OxXmlEnumType, CodesWithoutNameTravelAsDecimalNumbers) {
  OxXmlEnumType<unsigned int> holder = paulAndCraig();
  holder.setValue(7);
  EXPECT_EQ(writtenText(holder), "7");
  holder.setValue(0);
  EXPECT_TRUE(readElement(holder, "<v>7</v>"));
  EXPECT_EQ(holder.value(), 7u);
  // Not numbers, or numbers outside the code type: refused.
  EXPECT_FALSE(readElement(holder, "<v>7x</v>"));
  // A well-formed number, but outside the range of the unsigned code type, so it is refused just
  // as "7x" is, and the 7 read before stays.
  EXPECT_FALSE(readElement(holder, "<v>-1</v>"));
  EXPECT_EQ(holder.value(), 7u);

  // Holders without names (bare, copied, cloned) never index an empty list.
  OxXmlEnumType<short> bare(-3);
  EXPECT_EQ(writtenText(bare), "-3");
  OxXmlEnumType<bool> flag(true);
  EXPECT_EQ(writtenText(flag), "1");
  OxXmlEnumType<OxNonNegReal> real(OxNonNegReal(0.5));
  EXPECT_EQ(writtenText(real), "0.5");
  // The clone has code 0, which is "paul" in the original, but no names, so its text falls back to
  // the number.
  std::unique_ptr<OxXmlObject> clone(paulAndCraig().clone());
  EXPECT_EQ(static_cast<OxXmlEnumType<unsigned int>*>(clone.get())->enumString(), "0");
}

TEST(OxXmlEnumType, MissingDataIsReportedAndKeepsTheValue) {
  OxXmlEnumType<unsigned int> holder = paulAndCraig();
  holder.setValue(2);
  // The empty text is neither a registered name nor a number here. The same document is accepted
  // at the end of the test, once "" is registered for code 4.
  EXPECT_FALSE(readElement(holder, "<v/>"));
  EXPECT_EQ(holder.value(), 2u);
  Ox::PrintCapture capture;
  EXPECT_FALSE(readElement(holder, "<v><w/></v>"));
  // Only the start of the captured text is pinned, so further messages may follow this one.
  EXPECT_EQ(capture.text().find(
                "OxXmlEnumType Error: file not valid.\n\tNo data found.\n\tFile: buffer\n\tLine: 1\n"),
            0u)
      << capture.text();
  EXPECT_EQ(holder.value(), 2u);
  // The empty text, once registered, is a name like any other.
  holder.setEnumString(4, "");
  EXPECT_TRUE(readElement(holder, "<v/>"));
  EXPECT_EQ(holder.value(), 4u);
}

TEST(OxXmlEnumType, ReadsAttributesAndReportsAMissingOne) {
  std::istringstream in("<v joint=\"craig\"/>");
  OxXmlReader reader("buffer", in);
  reader.readXml();
  OxXmlEnumType<unsigned int> holder = paulAndCraig();
  // The holder is given no attribute name: it takes the next unused attribute of the tag. That
  // uses up the only one, so the second call finds none and reports it.
  EXPECT_TRUE(holder.readAttribute(reader));
  EXPECT_EQ(holder.value(), 2u);
  Ox::PrintCapture capture;
  EXPECT_FALSE(holder.readAttribute(reader));
  EXPECT_EQ(capture.text(),
            "OxXmlEnumType Error: file not valid.\n\tNo attributes found.\n\tFile: buffer\n\tLine: 1\n");
}

TEST(OxXmlEnumType, CopiesAndClonesCarryTheValueOnly) {
  OxXmlEnumType<unsigned int> holder = paulAndCraig();
  holder.setValue(2);
  OxXmlEnumType<unsigned int> const copy(holder);
  EXPECT_EQ(copy.value(), 2u);
  EXPECT_TRUE(copy.specified());
  EXPECT_FALSE(copy.xmlInitialized());
  EXPECT_EQ(copy.enumString(), "2");
  std::unique_ptr<OxXmlObject> clone(holder.clone());
  // The copy constructor carries the specified state and clone() does not. As the clone still
  // equals the holder, that state takes no part in equality.
  EXPECT_FALSE(clone->specified());
  EXPECT_TRUE(clone->equality(&holder));

  OxXmlEnumType<unsigned int> assigned;
  assigned = holder;
  EXPECT_TRUE(assigned.specified());
  EXPECT_EQ(assigned.enumString(), "2");
}

// Both holders have the same pairs, registered in opposite order. While at most one is initialised
// only the values are compared, and both are 0; once both are, the tables count too, and their
// order makes them differ.
TEST(OxXmlEnumType, TablesTakePartInEqualityOnlyWhenBothAreInitialised) {
  OxXmlEnumType<int> a;
  a.setEnumString(0, "x");
  a.setEnumString(1, "y");
  OxXmlEnumType<int> b;
  b.setEnumString(1, "y");
  b.setEnumString(0, "x");
  EXPECT_TRUE(a == b);
  a.xmlInit();
  EXPECT_TRUE(a == b);
  b.xmlInit();
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(OxXmlEnumType<int>(3) < OxXmlEnumType<int>(4));
  EXPECT_TRUE(OxXmlEnumType<int>().equalsDefault());
  EXPECT_FALSE(OxXmlEnumType<int>(1).equalsDefault());
}

TEST(OxXmlEnumType, OwnerRoundTripAndCopiedOwnerRefillsItsNames) {
  OxTestLink link;
  link.m_kinematics = 2u;
  link.m_joint = static_cast<unsigned short>(1);
  std::string buffer;
  ASSERT_TRUE(link.writeToBuffer(buffer, RootToken));
  EXPECT_NE(buffer.find(" joint=\"prismatic\">\n <kinematics>craig</kinematics>\n</link>\n"),
            std::string::npos)
      << buffer;

  // The members of the copy start without names and would write 2 and 1. Equal text shows that the
  // names were registered anew for the copy.
  OxTestLink const copy(link);
  std::string copied;
  ASSERT_TRUE(copy.writeToBuffer(copied, RootToken));
  EXPECT_EQ(copied, buffer);

  OxTestLink read;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_EQ(read.m_kinematics.value(), 2u);
  EXPECT_EQ(read.m_joint.value(), 1u);
  EXPECT_TRUE(read == link);
}

// All three begin with the same name for 0, then a and b part at code 1. Neither addition may show
// in the other or in c, which still gives the number for 1.
TEST(OxXmlEnumType, HoldersSharingAPrefixOfNamesKeepTheirOwnTables) {
  OxXmlEnumType<int> a;
  OxXmlEnumType<int> b;
  OxXmlEnumType<int> c;
  a.setEnumString(0, "zero");
  b.setEnumString(0, "zero");
  c.setEnumString(0, "zero");
  a.setEnumString(1, "one");
  b.setEnumString(1, "uno");
  EXPECT_EQ(a.enumString(1), "one");
  EXPECT_EQ(b.enumString(1), "uno");
  EXPECT_EQ(c.enumString(1), "1");
  int code = 5;
  EXPECT_FALSE(c.findEnumString("one", code));
  EXPECT_TRUE(b.findEnumString("uno", code));
  EXPECT_EQ(code, 1);

  // Threads registering the same names at once end with the same tables.
  std::vector<std::unique_ptr<OxXmlEnumType<int> > > holders(8);
  std::vector<std::thread> threads;
  // Each thread fills its own slot of a vector that already has its full size, so the slots need
  // no lock. They are read only after every thread has been joined.
  for (auto& holder : holders)
    threads.emplace_back([&holder] {
      holder.reset(new OxXmlEnumType<int>(2));
      for (int i = 0; i < 50; ++i) holder->setEnumString(i, "name" + std::to_string(i));
      // Without this the comparison below would look at the values alone and pass whatever the
      // tables hold.
      holder->xmlInit();
    });
  for (std::thread& thread : threads) thread.join();
  for (auto const& holder : holders) {
    EXPECT_EQ(holder->enumString(), "name2");
    EXPECT_TRUE(*holder == *holders[0]);
  }
}

TEST(OxXmlEnumType, SchemaDeclaresEnumerationsAsText) {
  std::string const file = std::string(OX_TEST_BINARY_DIR) + "/xmlobject-enum-schema.xml";
  ASSERT_TRUE(OxTestLink().createSchema(file, RootToken));
  // The declarations are looked for in the .mn.xsd file beside the path passed to createSchema,
  // not in that path itself. If it is missing, the text stays empty and both searches fail.
  std::ifstream in(std::string(OX_TEST_BINARY_DIR) + "/xmlobject-enum-schema.mn.xsd");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<element name=\"kinematics\" type=\"string\""), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("<attribute name=\"joint\" type=\"string\"/>"), std::string::npos);
}
