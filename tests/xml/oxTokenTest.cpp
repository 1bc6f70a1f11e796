/*
 * Pins down how a token splits into a namespace and a local name, and how tokens compare. Equality
 * looks at both parts but ordering only at the local name, so two unequal tokens can be equivalent
 * as map keys.
 */
#include <gtest/gtest.h>

#include <map>

#include "xml/oxToken.h"

TEST(OxToken, ParsesTextAtTheFirstHash) {
  struct Case {
    char const* text;
    char const* ns;
    char const* local;
  } const cases[] = {
      {"a#b#c", "a", "b#c"}, {"#x", "", "x"}, {"x#", "x", ""}, {"", "", ""}, {"plain", "", "plain"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    OxToken const fromChars(c.text);
    OxToken const fromString{std::string(c.text)};
    OxToken assigned("old#value");
    assigned = std::string(c.text);
    // The three ways of setting a token must agree, and assignment must leave nothing of the old
    // value behind.
    for (OxToken const* t : {&fromChars, &fromString, static_cast<OxToken const*>(&assigned)}) {
      EXPECT_EQ(t->xmlNamespace(), c.ns);
      EXPECT_EQ(t->token(), c.local);
    }
  }
}

// No splitting here: the hash in the first part stays, and joining adds another.
TEST(OxToken, TwoPartConstructorTakesPartsUnchanged) {
  OxToken const t("u#", "name");
  EXPECT_EQ(t.xmlNamespace(), "u#");
  EXPECT_EQ(t.token(), "name");
  EXPECT_EQ(t.namespaceAndToken(), "u##name");
  EXPECT_EQ(OxToken("size").namespaceAndToken(), "#size");
}

TEST(OxToken, EqualityComparesBothPartsOrderingTheLocalNameOnly) {
  OxToken const a("u1#name");
  OxToken const b("u2#name");
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  std::map<OxToken, int> table;
  // Neither token orders before the other, so the second assignment finds the first one's entry
  // and overwrites it.
  table[a] = 1;
  table[b] = 2;
  EXPECT_EQ(table.size(), 1u);

  EXPECT_TRUE(OxToken("Zeta") < OxToken("alpha"));
  EXPECT_TRUE(OxToken("size") < OxToken("sizes"));
  EXPECT_TRUE(OxToken("a") < OxToken("\xe9"));  // bytes compare unsigned
  // Plain strings compare with the local name.
  EXPECT_TRUE(a == "name");
  EXPECT_TRUE(a == std::string("name"));
  EXPECT_EQ(a.size(), 4u);
}

TEST(OxToken, CoreConstants) {
  std::string const cr = "http://www.oxtoolkit.org/namespace/cr";
  EXPECT_EQ(OxXml::OxXmlNamespace, cr + "#");
  EXPECT_EQ(OxXml::OxBasicTypeToken.xmlNamespace(), cr);
  EXPECT_EQ(OxXml::OxBasicTypeToken.token(), "basicType");
  EXPECT_EQ(OxXml::OxDefaultToken.namespaceAndToken(), cr + "#default");
  EXPECT_EQ(OxXml::OxVectorTypeToken.token(), "vectorType");
  EXPECT_EQ(OxXml::OxCountToken.token(), "size");
  EXPECT_TRUE(OxXml::OxCountToken.xmlNamespace().empty());
  EXPECT_EQ(OxXml::OxVersionToken.token(), "version");
  EXPECT_EQ(OxVersion, "2.0.0");
}
