// Compound protocol: token order, lenient reading, read-only members,
// default skipping, registration equality, and per-object correctness of
// the shared registration tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "oxXmlObjectTestTypes.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlRegistersAlike.h"
#include "xml/oxXmlRegistersHeld.h"
#include "xml/oxXmlWriter.h"

using namespace OxTest;

namespace {

OxToken const ZetaToken = OxTestNamespace + "zeta";
OxToken const AlphaToken = OxTestNamespace + "Alpha";
OxToken const BetaToken = OxTestNamespace + "beta";
OxToken const HiddenToken = OxTestNamespace + "hidden";
OxToken const NameToken = "name";
OxToken const SecretToken = "secret";
OxToken const RootToken = OxTestNamespace + "root";

/// Members registered out of order, an attribute, read-only members, and an
/// inner compound.
class OxTestOrder : public OxXmlCompoundType {
public:
  OxXmlBasicType<int> m_zeta;
  OxXmlBasicType<double> m_alpha;
  OxXmlBasicType<std::string> m_beta;
  OxXmlBasicType<int> m_hidden;
  OxXmlBasicType<std::string> m_name;
  OxXmlBasicType<std::string> m_secret;
  OxTestSample m_inner;

  void registerComponents() override {
    OxXmlCompoundType::registerComponents();
    registerComponent(ZetaToken, &m_zeta);
    registerComponent(AlphaToken, &m_alpha);
    registerComponent(BetaToken, &m_beta);
    registerComponentReadOnly(HiddenToken, &m_hidden);
    registerComponent(OxSampleToken, &m_inner);
    registerAttributeComponent(NameToken, &m_name);
    registerAttributeComponentReadOnly(SecretToken, &m_secret);
  }
  bool operator==(OxTestOrder const& other) const {
    return OxXmlCompoundType::operator==(other) && m_zeta == other.m_zeta && m_alpha == other.m_alpha &&
           m_beta == other.m_beta && m_hidden == other.m_hidden && m_name == other.m_name &&
           m_secret == other.m_secret && m_inner == other.m_inner;
  }
  bool equality(OxXmlObject const* other) const override {
    OxTestOrder const* same = dynamic_cast<OxTestOrder const*>(other);
    return same && *this == *same;
  }
  OxXmlObject* clone() const override { return new OxTestOrder(*this); }
  OxXmlObject* newObject() const override { return new OxTestOrder; }
  bool selfTest() const override { return true; }
};

/// Registers its second member only when asked to: objects of one class
/// that register differently.
class OxTestVarying : public OxXmlCompoundType {
public:
  explicit OxTestVarying(bool both = true) : m_both(both) {}
  OxXmlBasicType<int> m_first;
  OxXmlBasicType<int> m_second;
  bool m_both;

  void registerComponents() override {
    registerComponent(AlphaToken, &m_first);
    if (m_both) registerComponent(BetaToken, &m_second);
  }
  bool equality(OxXmlObject const* other) const override { return dynamic_cast<OxTestVarying const*>(other); }
  OxXmlObject* clone() const override { return new OxTestVarying(*this); }
  OxXmlObject* newObject() const override { return new OxTestVarying(m_both); }
  bool selfTest() const override { return true; }
};

OxToken const OtherBetaToken = "http://www.example.org/other#beta";

/// One member, whose element's namespace the object chooses.
class OxTestVaryingNamespace : public OxXmlCompoundType {
public:
  explicit OxTestVaryingNamespace(bool other = false) : m_other(other) {}
  OxXmlBasicType<int> m_value;
  bool m_other;

  void registerComponents() override { registerComponent(m_other ? OtherBetaToken : BetaToken, &m_value); }
  bool equality(OxXmlObject const* other) const override {
    return dynamic_cast<OxTestVaryingNamespace const*>(other);
  }
  OxXmlObject* clone() const override { return new OxTestVaryingNamespace(*this); }
  OxXmlObject* newObject() const override { return new OxTestVaryingNamespace(m_other); }
  bool selfTest() const override { return true; }
};

/// N integer members "m0" to "m<N-1>": each N is a class of its own.
template <int N>
class OxTestRecord : public OxXmlCompoundType {
public:
  OxXmlBasicType<int> m_values[N];

  void registerComponents() override {
    for (int i = 0; i < N; ++i)
      registerComponent(OxToken(OxTestNamespace + "m" + std::to_string(i)), &m_values[i]);
  }
  bool equality(OxXmlObject const* other) const override { return dynamic_cast<OxTestRecord const*>(other); }
  OxXmlObject* clone() const override { return new OxTestRecord(*this); }
  OxXmlObject* newObject() const override { return new OxTestRecord(); }
  bool selfTest() const override { return true; }
};

/// Members whose local names agree in length and in many bytes: from one
/// byte to past eight, with equal first eight bytes, equal ends and equal
/// middles.
class OxTestLookalikeNames : public OxXmlCompoundType {
public:
  static std::vector<std::string> const& names() {
    static std::vector<std::string> const all = {
        "a",        "b",          "ab",         "ba",         "aba",       "aaa",
        "abcd",     "abce",       "xbcd",       "abcdefg",    "abcdxfg",   "abcdefgh",
        "abcdefgx", "abcdefghij", "abcdefghik", "abcdefghjj", "xbcdefghij"};
    return all;
  }
  OxXmlBasicType<int> m_values[17];
  OxXmlBasicType<int> m_attribute;

  void registerComponents() override {
    for (std::size_t i = 0; i < names().size(); ++i) registerComponent(OxToken(names()[i]), &m_values[i]);
    registerAttributeComponent(OxToken("abcdefghik"), &m_attribute);
  }
  bool equality(OxXmlObject const* other) const override {
    return dynamic_cast<OxTestLookalikeNames const*>(other);
  }
  OxXmlObject* clone() const override { return new OxTestLookalikeNames(*this); }
  OxXmlObject* newObject() const override { return new OxTestLookalikeNames(); }
  bool selfTest() const override { return true; }
};

/// Two members, registered alike by every object, as the class says; counts
/// its registrations.
class OxTestAlikeRecord : public OxXmlCompoundType {
public:
  OxXmlBasicType<int> m_first;
  OxXmlBasicType<int> m_second;

  void registerComponents() override {
    OxXml::registersComponentsAlike(*this, typeid(OxTestAlikeRecord));
    ++registrations;
    registerComponent(OxToken(OxTestNamespace + "m0"), &m_first);
    registerComponent(OxToken(OxTestNamespace + "m1"), &m_second);
  }
  bool equality(OxXmlObject const* other) const override {
    return dynamic_cast<OxTestAlikeRecord const*>(other);
  }
  OxXmlObject* clone() const override { return new OxTestAlikeRecord(*this); }
  OxXmlObject* newObject() const override { return new OxTestAlikeRecord(); }
  bool selfTest() const override { return true; }

  static int registrations;
};
int OxTestAlikeRecord::registrations = 0;

/// Derived from a class that registers alike, with a third member only when
/// built to: its objects must not share one table.
class OxTestLongerRecord : public OxTestAlikeRecord {
public:
  explicit OxTestLongerRecord(bool third) : m_hasThird(third) {}
  OxXmlBasicType<int> m_third;
  bool m_hasThird;

  void registerComponents() override {
    OxTestAlikeRecord::registerComponents();
    if (m_hasThird) registerComponent(OxToken(OxTestNamespace + "m2"), &m_third);
  }
  OxXmlObject* clone() const override { return new OxTestLongerRecord(*this); }
  OxXmlObject* newObject() const override { return new OxTestLongerRecord(m_hasThird); }
};

/// A member on the heap beside a member in the object, both registered
/// under the names "held" and "own". `ThroughPointer` registers the heap
/// member through its pointer field; otherwise it is registered by its
/// address, which differs for every object, so that every object keeps
/// tables of its own (the oracle).
template <bool ThroughPointer>
class OxTestHeldMember : public OxXmlCompoundType {
public:
  OxTestHeldMember() : m_held(new OxXmlBasicType<int>) {}
  OxTestHeldMember(OxTestHeldMember const& other)
      : OxXmlCompoundType(other), m_own(other.m_own), m_held(new OxXmlBasicType<int>(*other.m_held)) {}
  OxTestHeldMember& operator=(OxTestHeldMember const&) = delete;
  ~OxTestHeldMember() override { delete m_held; }

  OxXmlBasicType<int> m_own;
  OxXmlBasicType<int>* m_held;

  void registerComponents() override {
    registerComponent(OxToken(OxTestNamespace + "own"), &m_own);
    if (ThroughPointer)
      OxXml::registerComponentHeldBy(*this, OxToken(OxTestNamespace + "held"), m_held);
    else
      registerComponent(OxToken(OxTestNamespace + "held"), m_held);
  }
  bool equality(OxXmlObject const* other) const override {
    return dynamic_cast<OxTestHeldMember const*>(other);
  }
  OxXmlObject* clone() const override { return new OxTestHeldMember(*this); }
  OxXmlObject* newObject() const override { return new OxTestHeldMember(); }
  bool selfTest() const override { return true; }
};

std::string bodyOf(OxXmlObject const& object, bool defaults = true) {
  std::ostringstream out;
  {
    OxXmlWriter writer("buffer", out);
    writer.setWriteDefaultDataFlag(defaults);
    writer.writeStartTag(RootToken);
    object.write(writer);
    writer.writeEndTag();
  }
  std::string const text = out.str();
  // Drop the header and the root's start tag.
  std::size_t const start = text.find(">\n", text.find("<root")) + 2;
  return text.substr(start);
}

/// Elements and attributes whose local names, of 1 to 40 bytes over two
/// letters, agree in many bytes: in length, in their first eight, and in
/// words before and after a difference. A few elements are held through
/// pointers.
class OxTestManyNames : public OxXmlCompoundType {
public:
  static constexpr std::size_t Elements = 40;
  static constexpr std::size_t Attributes = 12;
  static constexpr std::size_t Held = 4;

  static std::vector<std::string> const& names() {
    static std::vector<std::string> const all = [] {
      // Each length where a compare changes its words comes twice.
      std::size_t const edges[] = {1, 4, 7, 8, 9, 15, 16, 17, 24, 25, 31, 32, 33};
      std::vector<std::string> made;
      std::mt19937 random(17);
      while (made.size() < Elements + Attributes) {
        std::size_t const length = made.size() < 26 ? edges[made.size() / 2] : 1 + random() % 40;
        std::string name(length, 'a');
        // Mostly 'a': names of one length then share long runs.
        for (char& c : name)
          if (random() % 4 == 0) c = 'b';
        if (std::find(made.begin(), made.end(), name) == made.end()) made.push_back(name);
      }
      return made;
    }();
    return all;
  }

  OxTestManyNames() {
    for (auto& held : m_held) held = new OxXmlBasicType<int>;
  }
  OxTestManyNames(OxTestManyNames const&) = delete;
  OxTestManyNames& operator=(OxTestManyNames const&) = delete;
  ~OxTestManyNames() override {
    for (auto* held : m_held) delete held;
  }

  /// The member named `name`; null for none.
  OxXmlBasicType<int>* member(std::string const& name, bool attribute) {
    std::vector<std::string> const& all = names();
    std::size_t const i = static_cast<std::size_t>(std::find(all.begin(), all.end(), name) - all.begin());
    if (attribute) return i >= Elements && i < all.size() ? &m_attributes[i - Elements] : nullptr;
    if (i >= Elements) return nullptr;
    return i < Held ? m_held[i] : &m_elements[i];
  }

  OxXmlBasicType<int> m_elements[Elements];
  OxXmlBasicType<int> m_attributes[Attributes];
  OxXmlBasicType<int>* m_held[Held];

  void registerComponents() override {
    std::vector<std::string> const& all = names();
    for (std::size_t i = 0; i < Elements; ++i) {
      OxToken const token(OxTestNamespace + all[i]);
      if (i < Held)
        OxXml::registerComponentHeldBy(*this, token, m_held[i]);
      else
        registerComponent(token, &m_elements[i]);
    }
    for (std::size_t i = 0; i < Attributes; ++i)
      registerAttributeComponent(OxToken(all[Elements + i]), &m_attributes[i]);
  }
  bool equality(OxXmlObject const* other) const override {
    return dynamic_cast<OxTestManyNames const*>(other);
  }
  OxXmlObject* clone() const override { return nullptr; }
  OxXmlObject* newObject() const override { return new OxTestManyNames(); }
  bool selfTest() const override { return true; }
};

/// Takes the unregistered element "extra" by hand: it steps down to its
/// innermost descendant, notes the name it was given there, and skips the
/// rest. The descent opens more elements than a reader keeps room for at
/// first.
class OxTestSpecial : public OxTestOrder {
public:
  static constexpr int Depth = 20;
  std::vector<std::string> m_namesInside;

  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override {
    if (token.localName() != "extra") return OxTestOrder::readValueFromSpecialToken(token, reader);
    for (int i = 0; i < Depth; ++i)
      if (reader.readXml() != 1) return false;
    m_namesInside.push_back(token.localName());
    for (int i = 0; i <= Depth; ++i) reader.nextMatchingEndTag();
    return true;
  }
};

bool readText(OxXmlObject& object, std::string const& text) {
  std::istringstream in(text);
  OxXmlReader reader("buffer", in);
  reader.readXml();
  return object.read(reader);
}

}  // namespace

TEST(OxXmlCompoundType, WritesMembersInByteOrderOfLocalNames) {
  OxTestOrder order;
  order.m_zeta = 1;
  order.m_alpha = 0.5;
  order.m_beta = std::string("b");
  order.m_hidden = 4;
  order.m_name = std::string("n");
  order.m_secret = std::string("s");
  std::ostringstream out;
  ASSERT_TRUE(order.writeToStream(out, "buffer", RootToken));
  // Attributes first (the read-only one left out), then Alpha, beta, sample,
  // zeta; the read-only hidden member is never written.
  EXPECT_NE(out.str().find(" xmlns=\"" + OxTestUri +
                           "\" name=\"n\">\n"
                           " <Alpha>0.5</Alpha>\n"
                           " <beta>b</beta>\n"
                           " <sample>\n"
                           "  <count>0</count>\n"
                           "  <empty xsi:nil=\"true\"/>\n"
                           "  <label></label>\n"
                           " </sample>\n"
                           " <zeta>1</zeta>\n"
                           "</root>\n"),
            std::string::npos)
      << out.str();
}

TEST(OxXmlCompoundType, ReadsMembersAttributesAndReadOnlyMembers) {
  OxTestOrder order;
  ASSERT_TRUE(readText(order,
                       "<root secret=\"s\" name=\"n\"><zeta>3</zeta><hidden>8</hidden>"
                       "<other:beta>text</other:beta><sample><count>5</count></sample></root>"));
  EXPECT_EQ(order.m_zeta.value(), 3);
  EXPECT_EQ(order.m_hidden.value(), 8);
  EXPECT_EQ(order.m_beta.value(), "text");  // the prefix takes no part
  EXPECT_EQ(order.m_inner.m_count.value(), 5u);
  EXPECT_EQ(order.m_name.value(), "n");
  EXPECT_EQ(order.m_secret.value(), "s");
  EXPECT_TRUE(order.specified());
  EXPECT_TRUE(order.m_zeta.specified());
  EXPECT_FALSE(order.m_alpha.specified());
}

TEST(OxXmlCompoundType, EmptyElementKeepsMembersAndMarksSpecified) {
  OxTestSample sample = OxTestSample::testObject();
  ASSERT_TRUE(readText(sample, "<sample/>"));
  EXPECT_TRUE(sample.specified());
  EXPECT_EQ(sample.m_count.value(), 3u);
  EXPECT_EQ(sample.m_label.value(), "arm");
}

TEST(OxXmlCompoundType, UnregisteredElementsAndAttributesAreReportedAndSkipped) {
  OxTestOrder order;
  Ox::PrintCapture capture;
  // The unknown attribute sorts before the registered one.
  ASSERT_TRUE(readText(order,
                       "<root aaa=\"1\" name=\"n\">\n<unknown><zeta>9</zeta></unknown>\n"
                       "<bogus/>\n<zeta>2</zeta>\n</root>"));
  EXPECT_EQ(capture.text(),
            "Bad attribute token: aaa on line 1\n"
            "Bad token: unknown on line 2\n"
            "Bad token: bogus on line 3\n");
  EXPECT_EQ(order.m_name.value(), "n");
  EXPECT_EQ(order.m_zeta.value(), 2);
}

TEST(OxXmlCompoundType, MembersWithLookalikeNamesAreFoundByTheirWholeName) {
  std::vector<std::string> const& names = OxTestLookalikeNames::names();
  // The second object reads through the table the first one made.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    OxTestLookalikeNames object;
    std::string text = "<root abcdefghik=\"99\" abcdefghij=\"7\">";
    for (std::size_t i = 0; i < names.size(); ++i)
      text += "<" + names[i] + ">" + std::to_string(i + 1) + "</" + names[i] + ">";
    text += "<abcdefghii>0</abcdefghii><abcf>0</abcf><abcdefgy>0</abcdefgy><c>0</c></root>";
    Ox::PrintCapture capture;
    ASSERT_TRUE(readText(object, text));
    EXPECT_EQ(capture.text(),
              "Bad attribute token: abcdefghij on line 1\n"
              "Bad token: abcdefghii on line 1\n"
              "Bad token: abcf on line 1\n"
              "Bad token: abcdefgy on line 1\n"
              "Bad token: c on line 1\n");
    for (std::size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(object.m_values[i].value(), static_cast<int>(i + 1));
    }
    EXPECT_EQ(object.m_attribute.value(), 99);
  }
}

TEST(OxXmlCompoundType, MembersNamedInAnyOrderTakeTheirValuesAndStrangersTheirMessages) {
  // Documents that name the members of one class in table order and at
  // random, mixed with names that differ in one byte or in length from a
  // member's, mostly from that of the member a look-up tries first. The
  // values and messages are worked out here from the names alone. Objects of
  // the class read in turn through its table, and one through tables of its
  // own, made before it registered.
  std::vector<std::string> const& all = OxTestManyNames::names();
  std::vector<std::string> elements(all.begin(), all.begin() + OxTestManyNames::Elements);
  std::vector<std::string> attributes(all.begin() + OxTestManyNames::Elements, all.end());
  std::vector<std::string> ordered = elements;
  std::sort(ordered.begin(), ordered.end());
  std::mt19937 random(23);
  // A name not registered, made from `base` or, when that cannot give one,
  // from a random name of `known`.
  auto stranger = [&](std::string base, std::vector<std::string> const& known) {
    for (;; base = known[random() % known.size()]) {
      std::string name = base;
      if (random() % 3 == 0)
        name.push_back(random() % 2 ? 'a' : 'b');
      else if (random() % 2 == 0 && name.size() > 1)
        name.pop_back();
      else
        name[random() % name.size()] ^= 'a' ^ 'b';
      if (std::find(all.begin(), all.end(), name) == all.end()) return name;
    }
  };
  std::unique_ptr<OxTestManyNames> objects[3];
  for (int document = 0; document < 300; ++document) {
    int const which = static_cast<int>(random() % 3);
    std::unique_ptr<OxTestManyNames>& object = objects[which];
    if (!object || random() % 4 == 0) {
      object.reset(new OxTestManyNames);
      if (which == 2) object->componentMap();
    }
    std::map<std::string, int> values;
    std::map<std::string, int> attributeValues;
    std::string text = "<root";
    std::string messages;
    for (std::string const& name : attributes) {
      if (random() % 3 != 0) continue;
      std::string const written = random() % 4 == 0 ? stranger(name, attributes) : name;
      if (attributeValues.count(written)) continue;
      attributeValues[written] = static_cast<int>(random() % 1000);
      text += " " + written + "=\"" + std::to_string(attributeValues[written]) + "\"";
    }
    for (auto const& entry : attributeValues)
      if (!object->member(entry.first, true))
        messages += "Bad attribute token: " + entry.first + " on line 1\n";
    text += ">";
    // The member after the one named last: a look-up tries it first, so
    // most strangers are made from its name.
    std::size_t next = random() % ordered.size();
    for (int n = static_cast<int>(random() % 60); n > 0; --n) {
      std::string name;
      unsigned int const way = random() % 10;
      if (way < 4) {
        name = ordered[next];
      } else if (way < 7) {
        name = elements[random() % elements.size()];
      } else {
        name = stranger(random() % 4 ? ordered[next] : elements[random() % elements.size()], elements);
        messages += "Bad token: " + name + " on line 1\n";
      }
      int const value = static_cast<int>(random() % 1000);
      if (way < 7) {
        values[name] = value;
        next =
            static_cast<std::size_t>(std::find(ordered.begin(), ordered.end(), name) - ordered.begin() + 1) %
            ordered.size();
      }
      text += "<t:" + name + ">" + std::to_string(value) + "</t:" + name + ">";
    }
    text += "</root>";
    SCOPED_TRACE(text);
    // Every member is set, so that one left unread shows.
    for (std::string const& name : all)
      for (bool attribute : {false, true})
        if (OxXmlBasicType<int>* member = object->member(name, attribute)) member->setValue(-1);
    Ox::PrintCapture capture;
    ASSERT_TRUE(readText(*object, text));
    EXPECT_EQ(capture.text(), messages);
    for (std::string const& name : elements) {
      auto const written = values.find(name);
      EXPECT_EQ(object->member(name, false)->value(), written == values.end() ? -1 : written->second) << name;
    }
    for (std::string const& name : attributes) {
      auto const written = attributeValues.find(name);
      EXPECT_EQ(object->member(name, true)->value(), written == attributeValues.end() ? -1 : written->second)
          << name;
    }
  }
}

TEST(OxXmlCompoundType, ASpecialElementKeepsItsNameWhileItsContentIsRead) {
  std::string nested;
  for (int i = 0; i < OxTestSpecial::Depth; ++i) nested += "<level" + std::to_string(i) + ">";
  nested += "x";
  for (int i = OxTestSpecial::Depth - 1; i >= 0; --i) nested += "</level" + std::to_string(i) + ">";
  OxTestSpecial special;
  Ox::PrintCapture capture;
  ASSERT_TRUE(readText(special, "<root><zeta>1</zeta>\n<extra>" + nested + "</extra>\n<bogus><zeta>9</zeta></bogus>\n<extra>" +
                                    nested + "</extra><zeta>2</zeta></root>"));
  EXPECT_EQ(capture.text(), "Bad token: bogus on line 3\n");
  EXPECT_EQ(special.m_namesInside, std::vector<std::string>({"extra", "extra"}));
  EXPECT_EQ(special.m_zeta.value(), 2);
}

TEST(OxXmlCompoundType, DefaultDataFlagOmitsDefaultMembersButNotBasicValues) {
  OxTestSample sample;
  // A compound equal to its default writes nothing: an empty element.
  EXPECT_EQ(bodyOf(sample, false), "");
  sample.m_count = 2u;
  // The empty label (text is not basic) and the default empty compound go;
  // the count stays even when 0.
  EXPECT_EQ(bodyOf(sample, false), " <count>2</count>\n</root>\n");

  OxTestOrder order;
  order.m_beta = std::string("x");
  // Attributes are written whatever their value (name="" on the root).
  EXPECT_EQ(bodyOf(order, false),
            " <Alpha>0</Alpha>\n"
            " <beta>x</beta>\n"
            " <zeta>0</zeta>\n"
            "</root>\n");
}

TEST(OxXmlCompoundType, BaseEqualityComparesRegistrationsOnly) {
  OxTestSample a = OxTestSample::testObject();
  OxTestSample b;
  EXPECT_TRUE(a.OxXmlCompoundType::operator==(b));  // neither initialised
  a.xmlInit();
  b.xmlInit();
  EXPECT_TRUE(a.OxXmlCompoundType::operator==(b));  // values differ, tables agree
  EXPECT_FALSE(a == b);

  OxTestVarying both(true);
  OxTestVarying one(false);
  EXPECT_TRUE(both.OxXmlCompoundType::operator==(one));
  both.xmlInit();
  EXPECT_TRUE(both.OxXmlCompoundType::operator==(one));  // one not yet initialised
  one.xmlInit();
  EXPECT_FALSE(both.OxXmlCompoundType::operator==(one));
  EXPECT_FALSE(one.OxXmlCompoundType::operator==(both));
}

TEST(OxXmlCompoundType, EveryObjectReadsAndWritesItsOwnMembers) {
  // Many objects of one class, made in every way: each must read into and
  // write from its own members, never those of the object that registered
  // the class first.
  std::vector<std::unique_ptr<OxTestSample> > samples;
  OxTestSample first = OxTestSample::testObject();
  first.xmlInit();
  for (unsigned int i = 0; i < 5; ++i) {
    samples.emplace_back(new OxTestSample(first));
    samples.emplace_back(static_cast<OxTestSample*>(first.newObject()));
  }
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    std::string const count = std::to_string(100 + i);
    ASSERT_TRUE(readText(*samples[i], "<sample><count>" + count + "</count></sample>"));
    EXPECT_EQ(samples[i]->m_count.value(), 100 + i);
    EXPECT_EQ(bodyOf(*samples[i]).find(" <count>" + count + "</count>\n"), 0u);
    OxXmlCompoundType::ComponentMap const& map = *samples[i]->componentMap();
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(OxCountToken), &samples[i]->m_count);
    EXPECT_EQ(map.at(OxLabelToken), &samples[i]->m_label);
  }
  EXPECT_EQ(first.m_count.value(), 3u);
}

TEST(OxXmlCompoundType, ObjectsOfInterleavedClassesUseTheirOwnClassTables) {
  // Objects of eight classes made in random order and ways: each reads and
  // writes the members of its own class, whichever class came before it.
  // One class registers alike, and one derived from it registers by state.
  OxXmlCompoundType* (*const makers[])() = {
      []() -> OxXmlCompoundType* { return new OxTestAlikeRecord; },
      []() -> OxXmlCompoundType* { return new OxTestLongerRecord(false); },
      []() -> OxXmlCompoundType* { return new OxTestLongerRecord(true); },
      []() -> OxXmlCompoundType* { return new OxTestRecord<1>; },
      []() -> OxXmlCompoundType* { return new OxTestRecord<2>; },
      []() -> OxXmlCompoundType* { return new OxTestRecord<3>; },
      []() -> OxXmlCompoundType* { return new OxTestRecord<4>; },
      []() -> OxXmlCompoundType* { return new OxTestRecord<5>; }};
  std::mt19937 random(5);
  // The member count of each maker's objects.
  int const counts[] = {2, 2, 3, 1, 2, 3, 4, 5};
  int const registrationsBefore = OxTestAlikeRecord::registrations;
  int longer = 0;
  std::vector<std::unique_ptr<OxXmlCompoundType> > made;
  for (int step = 0; step < 300; ++step) {
    unsigned int const kind = random() % 8;
    int const n = counts[kind];
    longer += kind == 1 || kind == 2;
    std::unique_ptr<OxXmlCompoundType> object(makers[kind]());
    if (random() % 3 == 0) object.reset(static_cast<OxXmlCompoundType*>(object->clone()));
    std::string text = "<record>", body;
    for (int i = 0; i < n; ++i) {
      std::string const member = "m" + std::to_string(i), value = std::to_string(random() % 1000);
      text += "<" + member + ">" + value + "</" + member + ">";
      body += " <" + member + ">" + value + "</" + member + ">\n";
    }
    SCOPED_TRACE(text);
    ASSERT_TRUE(readText(*object, text + "</record>"));
    EXPECT_EQ(bodyOf(*object), body + "</root>\n");
    made.push_back(std::move(object));
  }
  // Every longer record registers; the alike records at most once between them.
  EXPECT_LE(OxTestAlikeRecord::registrations - registrationsBefore - longer, 1);
}

TEST(OxXmlCompoundType, MembersHeldThroughPointersAreEachObjectsOwn) {
  // Objects of the class that registers through the pointer, made in random
  // ways and read from random documents, read, write and list the members
  // of their own, as the objects of the twin class that keeps tables of its
  // own do.
  std::mt19937 random(11);
  std::vector<std::unique_ptr<OxTestHeldMember<true> > > made;
  std::vector<std::unique_ptr<OxTestHeldMember<false> > > oracles;
  for (int step = 0; step < 200; ++step) {
    std::unique_ptr<OxTestHeldMember<true> > object(new OxTestHeldMember<true>);
    if (!made.empty() && random() % 2)
      object.reset(static_cast<OxTestHeldMember<true>*>(made.back()->clone()));
    std::unique_ptr<OxTestHeldMember<false> > oracle(new OxTestHeldMember<false>);
    std::string const own = std::to_string(random() % 1000), held = std::to_string(random() % 1000);
    std::string text = "<record>";
    text += random() % 2 ? "<held>" + held + "</held><own>" + own + "</own>"
                         : "<own>" + own + "</own><held>" + held + "</held>";
    if (random() % 4 == 0) text += "<other>1</other>";
    text += "</record>";
    SCOPED_TRACE(text);
    Ox::PrintCapture capture;
    ASSERT_TRUE(readText(*object, text));
    std::string const messages = capture.text();
    ASSERT_TRUE(readText(*oracle, text));
    EXPECT_EQ(capture.text(), messages + messages);
    EXPECT_EQ(object->m_own.value(), std::stoi(own));
    EXPECT_EQ(object->m_held->value(), std::stoi(held));
    EXPECT_EQ(bodyOf(*object), bodyOf(*oracle));
    if (random() % 5 == 0) {
      OxXmlCompoundType::ComponentMap const& map = *object->componentMap();
      ASSERT_EQ(map.size(), 2u);
      EXPECT_EQ(map.at(OxToken(OxTestNamespace + "held")), object->m_held);
      EXPECT_EQ(map.at(OxToken(OxTestNamespace + "own")), &object->m_own);
    }
    made.push_back(std::move(object));
    oracles.push_back(std::move(oracle));
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i]->m_held->value(), oracles[i]->m_held->value());
    EXPECT_EQ(bodyOf(*made[i]), bodyOf(*oracles[i]));
  }
}

TEST(OxXmlCompoundType, ObjectsThatRegisterDifferentlyKeepTheirOwnMembers) {
  OxTestVarying both(true);
  OxTestVarying one(false);
  OxTestVarying bothAgain(true);
  Ox::PrintCapture capture;
  ASSERT_TRUE(readText(both, "<root><Alpha>1</Alpha><beta>2</beta></root>"));
  ASSERT_TRUE(readText(one, "<root><Alpha>3</Alpha><beta>4</beta></root>"));
  ASSERT_TRUE(readText(bothAgain, "<root><Alpha>5</Alpha><beta>6</beta></root>"));
  EXPECT_EQ(capture.text(), "Bad token: beta on line 1\n");
  EXPECT_EQ(both.m_second.value(), 2);
  EXPECT_EQ(one.m_first.value(), 3);
  EXPECT_EQ(one.m_second.value(), 0);
  EXPECT_EQ(bothAgain.m_first.value(), 5);
  EXPECT_EQ(bothAgain.m_second.value(), 6);
  EXPECT_EQ(one.componentMap()->size(), 1u);
}

TEST(OxXmlCompoundType, ObjectsThatRegisterANameInAnotherNamespaceKeepTheirOwnMembers) {
  OxTestVaryingNamespace first;
  OxTestVaryingNamespace other(true);
  OxTestVaryingNamespace again;
  for (OxTestVaryingNamespace* object : {&first, &other, &again}) {
    object->xmlInit();
    ASSERT_EQ(object->componentMap()->size(), 1u);
    OxToken const& key = object->componentMap()->begin()->first;
    EXPECT_EQ(key.namespaceAndToken(), (object->m_other ? OtherBetaToken : BetaToken).namespaceAndToken());
    EXPECT_EQ(object->componentMap()->begin()->second, &object->m_value);
  }
}

TEST(OxXmlCompoundType, TablesFollowTheRegistrationRules) {
  OxTestOrder order;
  EXPECT_FALSE(order.hasChildren());
  order.xmlInit();
  EXPECT_TRUE(order.hasChildren());
  EXPECT_TRUE(order.hasAttributes());
  EXPECT_TRUE(order.isReadOnlyComponent(HiddenToken));
  EXPECT_FALSE(order.isReadOnlyComponent(ZetaToken));
  EXPECT_TRUE(order.isReadOnlyAttribute(SecretToken));
  EXPECT_FALSE(order.isReadOnlyAttribute(HiddenToken));

  // A later registration under the same local name replaces the member; the
  // first token stays the key.
  OxXmlBasicType<int> replacement;
  order.registerComponent(OxToken("other#zeta"), &replacement);
  OxXmlCompoundType::ComponentMap const& map = *order.componentMap();
  ASSERT_EQ(map.count(ZetaToken), 1u);
  EXPECT_EQ(map.find(ZetaToken)->first.xmlNamespace(), OxTestUri);
  EXPECT_EQ(map.find(ZetaToken)->second, &replacement);
  // One read-only table serves both kinds: the later mark holds.
  order.registerAttributeComponentReadOnly(HiddenToken, &replacement);
  EXPECT_FALSE(order.isReadOnlyComponent(HiddenToken));
  EXPECT_TRUE(order.isReadOnlyAttribute(HiddenToken));
  EXPECT_EQ(order.specialDescriptorMap()->size(), 2u);
}

TEST(OxXmlCompoundType, RoundTripsThroughABuffer) {
  OxTestOrder order;
  order.m_zeta = -4;
  order.m_alpha = 0.1;
  order.m_beta = std::string("a < b && c > d");
  order.m_name = std::string("say \"hi\" & <go>");
  order.m_inner = OxTestSample::testObject();
  std::string buffer;
  ASSERT_TRUE(order.writeToBuffer(buffer, RootToken));
  OxTestOrder read;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_TRUE(read == order);
}

namespace {

/// Records the description lines of every step.
class OxTestRecorder : public OxXmlObjectVisitor {
public:
  std::vector<std::string> lines;
  bool processObject() override {
    std::string step;
    for (std::string const& line : descriptions) step += (step.empty() ? "" : "|") + line;
    lines.push_back(step);
    return true;
  }
};

}  // namespace

TEST(OxXmlCompoundType, AcceptLeadsEachObjectToItsVisitStep) {
  OxTestSample sample = OxTestSample::testObject();
  std::string buffer;
  sample.writeToBuffer(buffer, OxSampleToken);  // registers every member
  OxXmlEnumType<unsigned int> kind(2);
  kind.setEnumString(2, "craig");

  OxTestRecorder recorder;
  sample.accept(&recorder);
  kind.accept(&recorder);
  std::vector<std::string> const expected = {
      "P17OxXmlCompoundType| (3)",       "P14OxXmlBasicTypeIjE|count|3",    "P17OxXmlCompoundType|empty (0)",
      "P14OxXmlBasicTypeISsE|label|arm", "P13OxXmlEnumTypeIjE|label|craig",
  };
  EXPECT_EQ(recorder.lines, expected);
}

TEST(OxXmlCompoundType, SchemaDescribesReadOnlyMembersToo) {
  std::string const file = std::string(OX_TEST_BINARY_DIR) + "/xmlobject-readonly-schema.xml";
  ASSERT_TRUE(OxTestOrder().createSchema(file, RootToken));
  std::ifstream in(std::string(OX_TEST_BINARY_DIR) + "/xmlobject-readonly-schema.mn.xsd");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<element name=\"hidden\" type=\"string\""), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("<attribute name=\"secret\" type=\"string\"/>"), std::string::npos);
  EXPECT_NE(text.str().find("<element name=\"Alpha\" type=\"double\""), std::string::npos);
}
