// Truncated, empty and hostile documents for every container: each read
// returns without hanging or crashing and keeps what it could read.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "tests/xml/oxXmlContainerTestKinds.h"
#include "tests/xml/oxXmlContainerTestUtil.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlSetType.h"
#include "xml/oxXmlVectorType.h"

namespace {
struct Container {
  const char* name;
  std::function<OxXmlObject*()> make;
  const char* document;
};

const Container Containers[] = {
    {"vector", [] { return new OxXmlVectorType<OxXmlBasicType<double> >(); },
     "<v size=\"3\"><group>1 2 3</group><element>4</element></v>"},
    {"vector of vectors", [] { return new OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<int> > >(); },
     "<v size=\"2\"><element size=\"1\"><group>1</group></element><element><group>2 3</group></element></v>"},
    {"map", [] { return new OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> >(); },
     "<m><element><key>a</key><value>1</value></element><element><key>b</key><value>2</value></element></m>"},
    {"pair", [] { return new OxXmlPairType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> >(); },
     "<p><first>a</first><second>2</second></p>"},
    {"set", [] { return new OxXmlSetType<OxXmlBasicType<unsigned int> >(); },
     "<s size=\"2\"><group>1 2</group></s>"},
    {"polymorphic vector", [] { return new OxTestShapeVector(); },
     "<s size=\"2\"><testBox><edge>1</edge></testBox><testSphere><edge>2</edge></testSphere></s>"},
    {"polymorphic holder", [] { return new OxTestShapeHolder(); },
     "<h><testBox><edge>1</edge></testBox></h>"},
};
}  // namespace

TEST(OxXmlContainerInput, EveryTruncationOfAValidDocumentIsSurvived) {
  for (const Container& c : Containers) {
    SCOPED_TRACE(c.name);
    const std::string document = c.document;
    for (std::size_t length = 1; length < document.size(); ++length) {
      SCOPED_TRACE(length);
      Ox::PrintCapture capture;
      std::unique_ptr<OxXmlObject> object(c.make());
      object->readFromBuffer(document.substr(0, length));
    }
    std::unique_ptr<OxXmlObject> whole(c.make());
    std::unique_ptr<OxXmlObject> empty(c.make());
    EXPECT_TRUE(whole->readFromBuffer(document));
    EXPECT_FALSE(whole->equality(empty.get()));
  }
}

TEST(OxXmlContainerInput, EmptyAndHostileInputs) {
  const char* inputs[] = {"",
                          "not xml at all",
                          "<x size=\"99999999999999999999\"><group>1</group></x>",
                          "<x size=\"-1\"/>",
                          "<x><group><group><group>1</group></group></group></x>",
                          "<x><element><element><element/></element></element></x>"};
  for (const Container& c : Containers) {
    SCOPED_TRACE(c.name);
    for (const char* input : inputs) {
      SCOPED_TRACE(input);
      Ox::PrintCapture capture;
      std::unique_ptr<OxXmlObject> object(c.make());
      object->readFromBuffer(input);
    }
  }
}
