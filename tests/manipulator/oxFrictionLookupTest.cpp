/*
 * Checks that a friction coefficient stored for a pair of material names is found whichever name
 * is given first. Values reach the tool through its setters, through a whole table or from an XML
 * document, and are read back through the coefficient getters. Where the filing itself matters,
 * the tests look into the two-level map, which goes from an outer name to a table of partners.
 * Each of the five coefficients has a table and a default of its own, so a pair can be known to
 * one and missing from another.
 */
#include <gtest/gtest.h>

#include <string>

#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/oxManipTokens.h"

namespace {

typedef OxFrictionCoefficientLookupTool Tool;

TEST(OxFrictionLookup, SampleTableKeepsTheLastWriteOfEachPair) {
  Tool const tool = Tool::testObject();
  // The numbers follow the order of the getters called below. Water/steel, for instance, has its
  // own viscous value 0.2 beside the normal and kinetic defaults 0.35 and 0.3.
  struct Case {
    char const* a;
    char const* b;
    double tangential, normal, kinetic, viscous, rotational;
  };
  // Pairs without an entry in one table take that table's default.
  Case const cases[] = {
      {"steel", "steel", 0.84, 0.84, 0.42, 0.5, 1.0}, {"steel", "wood", 0.94, 0.94, 0.3, 0.5, 1.0},
      {"ice", "steel", 0.1, 0.1, 0.1, 0.5, 1.0},      {"wood", "wood", 0.4, 0.35, 0.4, 0.5, 1.0},
      {"water", "steel", 0.4, 0.35, 0.3, 0.2, 1.0},   {"metal", "metal", 0.5, 0.5, 0.25, 0.5, 0.25},
      {"rubber", "glass", 0.4, 0.35, 0.3, 0.5, 1.0}};
  for (Case const& c : cases) {
    // Asking for each pair both ways round shows that the argument order does not matter to a
    // lookup.
    for (bool swapped : {false, true}) {
      std::string const a = swapped ? c.b : c.a;
      std::string const b = swapped ? c.a : c.b;
      SCOPED_TRACE(a + "/" + b);
      // Exact comparison is right here, since a stored value comes back without arithmetic.
      EXPECT_EQ(tool.tangentialCoefficientOfStaticFriction(a, b), c.tangential);
      EXPECT_EQ(tool.normalCoefficientOfStaticFriction(a, b), c.normal);
      EXPECT_EQ(tool.coefficientOfKineticFriction(a, b), c.kinetic);
      EXPECT_EQ(tool.coefficientOfViscousFriction(a, b), c.viscous);
      EXPECT_EQ(tool.rotationalFrictionScaleFactor(a, b), c.rotational);
    }
  }
}

TEST(OxFrictionLookup, PairsAreStoredUnderTheGreaterNameAndTablesStaySeparate) {
  Tool tool;
  ASSERT_TRUE(tool.setCoefficientOfKineticFriction("wood", "steel", 0.9));
  EXPECT_EQ(tool.coefficientOfKineticFriction("steel", "wood"), 0.9);
  // In byte order "wood" is greater than "steel", so it is the outer key and "steel" its partner.
  Tool::PartnerTable const* wood =
      tool.kineticFrictionMap().lookupPointer(OxXmlBasicType<std::string>("wood"));
  ASSERT_NE(wood, nullptr);
  EXPECT_NE(wood->lookupPointer(OxXmlBasicType<std::string>("steel")), nullptr);
  EXPECT_EQ(tool.kineticFrictionMap().lookupPointer(OxXmlBasicType<std::string>("steel")), nullptr);

  // A second partner of an outer name keeps the first.
  tool.setCoefficientOfKineticFriction("wood", "ice", 0.05);
  EXPECT_EQ(tool.coefficientOfKineticFriction("steel", "wood"), 0.9);
  EXPECT_EQ(tool.coefficientOfKineticFriction("ice", "wood"), 0.05);
  // The outer name is there but not the partner: the default.
  EXPECT_EQ(tool.coefficientOfKineticFriction("wood", "glass"), 0.3);

  // One coefficient never changes another.
  tool.setTangentialCoefficientOfStaticFriction("a", "b", 0.7);
  tool.setRotationalFrictionScaleFactor("a", "b", 0.2);
  // The defaults 0.35 and 0.5 still answer for a/b, although two other tables now hold that pair.
  EXPECT_EQ(tool.normalCoefficientOfStaticFriction("a", "b"), 0.35);
  EXPECT_EQ(tool.coefficientOfViscousFriction("a", "b"), 0.5);

  // Byte order: the empty name is the smallest, case matters, a prefix comes
  // before the longer name.
  tool.setCoefficientOfViscousFriction("", "steel", 0.11);
  Tool::PartnerTable const* steel =
      tool.viscousFrictionMap().lookupPointer(OxXmlBasicType<std::string>("steel"));
  ASSERT_NE(steel, nullptr);
  EXPECT_NE(steel->lookupPointer(OxXmlBasicType<std::string>("")), nullptr);
  tool.setCoefficientOfViscousFriction("Steel", "steel", 0.12);
  // The smaller name is passed first here, yet the entry lands under "steelwool": filing follows
  // the comparison, not the argument order.
  tool.setCoefficientOfViscousFriction("steel", "steelwool", 0.13);
  EXPECT_EQ(tool.coefficientOfViscousFriction("steel", "Steel"), 0.12);
  // Only the mixed pair Steel/steel was set, so "Steel" with itself falls back to the default.
  EXPECT_EQ(tool.coefficientOfViscousFriction("Steel", "Steel"), 0.5);
  EXPECT_NE(tool.viscousFrictionMap().lookupPointer(OxXmlBasicType<std::string>("steelwool")), nullptr);

  // Values are stored as given.
  tool.setCoefficientOfKineticFriction("x", "y", -1.0);
  EXPECT_EQ(tool.coefficientOfKineticFriction("y", "x"), -1.0);
  // The 7.0 is a marker: a failed lookup returns false and must leave the output argument as it
  // was.
  double untouched = 7.0;
  EXPECT_FALSE(tool.lookupValue("q", "r", tool.kineticFrictionMap(), untouched));
  EXPECT_EQ(untouched, 7.0);
}

TEST(OxFrictionLookup, ATableFromADocumentIsFoundWhateverOrderItWasWrittenIn) {
  // The steel/wood entry is filed under the smaller name; the ice/ice entry
  // is in order. Both must be found after reading.
  std::string const document = "<frictionCoefficientLookupTool xmlns=\"" + OxManip::OxManipNamespace +
                               "\">\n"
                               "<kineticFrictionMap>\n"
                               "<element><key>steel</key><value>\n"
                               "<element><key>wood</key><value>0.61</value></element>\n"
                               "</value></element>\n"
                               "<element><key>wood</key><value>\n"
                               "<element><key>ice</key><value>0.07</value></element>\n"
                               "</value></element>\n"
                               "</kineticFrictionMap>\n"
                               "</frictionCoefficientLookupTool>\n";
  Tool tool;
  ASSERT_TRUE(tool.readFromBuffer(document)) << document;
  EXPECT_EQ(tool.coefficientOfKineticFriction("steel", "wood"), 0.61);
  EXPECT_EQ(tool.coefficientOfKineticFriction("wood", "steel"), 0.61);
  EXPECT_EQ(tool.coefficientOfKineticFriction("ice", "wood"), 0.07);
  // The steel entry has moved under "wood", next to the ice partner already there, and no empty
  // outer "steel" stays behind.
  EXPECT_EQ(tool.kineticFrictionMap().lookupPointer(OxXmlBasicType<std::string>("steel")), nullptr);

  // A misfiled entry whose mirror is in order loses to it; the table setter
  // sorts likewise.
  Tool::FrictionTable table;
  // The name "b" is the greater, so a -> b (0.8) is misfiled and b -> a (0.2) is in order. Sorting
  // leaves the one outer entry "b" with 0.2.
  table.add(OxXmlBasicType<std::string>("a"),
            Tool::PartnerTable(OxXmlBasicType<std::string>("b"), OxXmlBasicType<double>(0.8)));
  table.add(OxXmlBasicType<std::string>("b"),
            Tool::PartnerTable(OxXmlBasicType<std::string>("a"), OxXmlBasicType<double>(0.2)));
  tool.setViscousFrictionMap(table);
  EXPECT_EQ(tool.coefficientOfViscousFriction("a", "b"), 0.2);
  EXPECT_EQ(tool.viscousFrictionMap().size(), 1u);

  // The sample table round-trips unchanged.
  std::string text;
  // The token names the root element under which the tool is written, the same one the reader
  // expects.
  ASSERT_TRUE(Tool::testObject().writeToBuffer(text, OxManip::OxFrictionCoefficientLookupToolToken));
  Tool back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == Tool::testObject());
}

}  // namespace
