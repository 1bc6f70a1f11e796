/*
 * Exercises the loader base class through OptionLoader, a minimal concrete loader defined here.
 * The tests cover the default options, copying and assignment, what comparison takes into account,
 * a round trip through the XML buffer and the names of the loader tokens.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "convertSystem/loaders/oxBaseSystemLoader.h"
#include "convertSystem/oxConvertTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

// The loader base: options, comparison and its XML form, through a loader
// that writes the base's members as the all-format loader does.
namespace {

class OptionLoader : public OxBaseSystemLoader {
public:
  OxXmlObject* clone() const override { return new OptionLoader(*this); }
  bool selfTest() const override { return true; }
  bool equality(OxXmlObject const* other) const override {
    // The exact type match comes before the static_cast, so the cast never meets another class,
    // and a null argument gives false.
    return other && typeid(*other) == typeid(*this) && *this == *static_cast<OptionLoader const*>(other);
  }
  OxXmlObject* newObject() const override { return new OptionLoader(); }
  OxToken token() const override { return OxConvert::OxSystemAllLoaderToken; }
  // Opens no file: the arguments are ignored and the cutting flag is the result.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem&, std::string const&) const override {
    return m_loadAsCuttingPhyExt;
  }
  bool cutting() const { return m_loadAsCuttingPhyExt; }
};

TEST(BaseSystemLoader, OptionsCopyAndCompare) {
  OptionLoader a;
  EXPECT_TRUE(a.loadAsPolygon());
  EXPECT_FALSE(a.cutting());
  a.setLoadAsCuttingPhyExt(true);
  EXPECT_TRUE(a == OptionLoader());  // the cutting flag is not compared
  OptionLoader const copy(a);
  EXPECT_TRUE(copy.cutting());
  OptionLoader assigned;
  assigned = a;
  EXPECT_TRUE(assigned.cutting());
  // Unlike the cutting flag, the polygon flag takes part in comparison, so this one change makes
  // the loader differ from a default one.
  a.setLoadAsPolygon(false);
  EXPECT_FALSE(a == OptionLoader());
  a.setPhysicalSystemExpander(OxPhysicalSystemExpander());
  EXPECT_TRUE(a.physicalSystemExpander() == OxPhysicalSystemExpander());
  EXPECT_FALSE(a.loadAsPolygon());
}

TEST(BaseSystemLoader, TheBaseMembersRoundTripWhenRegistered) {
  OptionLoader a;
  a.setLoadAsPolygon(false);
  std::string text;
  ASSERT_TRUE(a.writeToBuffer(text, OxConvert::OxSystemAllLoaderToken));
  EXPECT_NE(text.find("physicalSystemExpander"), std::string::npos) << text;
  EXPECT_NE(text.find("loadAsPolygon"), std::string::npos) << text;
  OptionLoader back;
  // A new loader starts with loadAsPolygon true, so the false checked below can only have come
  // from the text.
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_FALSE(back.loadAsPolygon());
  EXPECT_TRUE(back == a);
}

TEST(BaseSystemLoader, TokensLiveInTheSimulationNamespace) {
  EXPECT_EQ(OxConvert::OxSystem3dsLoaderToken.namespaceAndToken(),
            "http://www.oxtoolkit.org/namespace/sm#system3dsLoader");
  EXPECT_EQ(OxConvert::OxSystem3dsLoaderToken.localName(), "system3dsLoader");
  EXPECT_EQ(OxConvert::OxSystemSdtedLoaderToken.localName(), "systemSdtedLoader");
}

}  // namespace
