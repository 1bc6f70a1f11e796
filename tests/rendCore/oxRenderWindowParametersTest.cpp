// The stored description of a render window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rendCore/window/oxRenderCoreTokens.h"
#include "rendCore/window/oxRenderWindowParameters.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Wraps each byte in the XML element type the colour vector stores. An empty list gives a colour
// of size 0, which is how the defaults express it.
OxRenderWindowParameters::ColorBytes bytesOf(std::initializer_list<unsigned char> values) {
  OxRenderWindowParameters::ColorBytes bytes;
  for (unsigned char v : values) bytes.pushBack(OxXmlBasicType<unsigned char>(v));
  return bytes;
}

}  // namespace

// The null object must equal a default-constructed one, and the test object must differ from it,
// so that the two samples exercise different values.
TEST(OxRenderWindowParameters, DefaultsAndTestObject) {
  OxRenderWindowParameters const defaults;
  EXPECT_EQ(defaults.width(), 128u);
  EXPECT_EQ(defaults.height(), 128u);
  EXPECT_EQ(defaults.upperLeftCorner(), OxPixel(10, 10));
  EXPECT_EQ(defaults.numChannels(), 3u);
  // No colour at all by default, which is distinct from the three zero bytes of the test object.
  EXPECT_EQ(defaults.backgroundColor().size(), 0u);
  EXPECT_EQ(OxRenderWindowParameters::nullObject(), defaults);

  OxRenderWindowParameters const sample = OxRenderWindowParameters::testObject();
  EXPECT_EQ(sample.backgroundColor(), bytesOf({0, 0, 0}));
  EXPECT_NE(sample, defaults);
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));
}

// Sends three samples through writing, reading, cloning and assignment.
TEST(OxRenderWindowParameters, WrittenElementsReadBackEqual) {
  OxRenderWindowParameters edited;
  edited.setWidth(640);
  edited.setHeight(480);
  // The values are picked freely: the corner lies further down than the window is high, and four
  // channels go with a colour of three bytes. None of them may be adjusted on the way.
  edited.setUpperLeftCorner(OxPixel(3, 700));
  edited.setNumChannels(4);
  edited.setBackgroundColor(bytesOf({255, 0, 17}));
  struct Case {
    char const* name;
    OxRenderWindowParameters sample;
  } const cases[] = {{"defaults, empty colour", OxRenderWindowParameters()},
                     {"test object", OxRenderWindowParameters::testObject()},
                     {"edited", edited}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    ASSERT_TRUE(c.sample.writeToBuffer(text, OxRenderCore::OxRenderWindowParametersToken));
    for (char const* element : {"renderWindowParameters", "width", "height", "upperLeftCorner",
                                "numberChannels", "backgroundColor", "usePBuffering"})
      EXPECT_NE(text.find(element), std::string::npos) << element << "\n" << text;
    EXPECT_NE(text.find("xmlns=\"http://www.oxtoolkit.org/namespace/rn\""), std::string::npos) << text;
    OxRenderWindowParameters back;
    // Makes the target differ from every sample. Without this, a read that changed nothing would
    // still pass for the defaults.
    back.setWidth(1);
    ASSERT_TRUE(back.readFromBuffer(text)) << text;
    EXPECT_EQ(back, c.sample) << text;
    // clone() hands over ownership of the copy, which the unique_ptr releases at the end of each
    // round.
    std::unique_ptr<OxXmlObject> const copy(c.sample.clone());
    EXPECT_TRUE(copy->equality(&c.sample));
    OxRenderWindowParameters assigned;
    assigned = c.sample;
    EXPECT_EQ(assigned, c.sample);
  }
  EXPECT_NE(edited.upperLeftCorner(), OxPixel(10, 10));
}

// The flag is changed by editing the written text, and the result is read back and compared with
// the original.
TEST(OxRenderWindowParameters, PixelBufferFlagTakesPartInEquality) {
  OxRenderWindowParameters plain;
  std::string text;
  ASSERT_TRUE(plain.writeToBuffer(text, OxRenderCore::OxRenderWindowParametersToken));
  std::string const flag = "usePBuffering>";
  std::string::size_type const flagAt = text.find(flag);
  ASSERT_NE(flagAt, std::string::npos) << text;
  // The first match ends the opening tag, so the value starts right after it and runs to the next
  // '<': "usePBuffering>0<" yields "0".
  std::string::size_type const valueAt = flagAt + flag.size();
  std::string const value = text.substr(valueAt, text.find('<', valueAt) - valueAt);
  // The replacement keeps to the notation found, so "0" becomes "1" and a value in words becomes
  // "true".
  text.replace(valueAt, value.size(), value == "0" ? "1" : "true");
  OxRenderWindowParameters buffered;
  ASSERT_TRUE(buffered.readFromBuffer(text)) << text;
  EXPECT_NE(buffered, plain);
  EXPECT_FALSE(buffered.equality(&plain));
  // Equality must answer false, without failing, for a null pointer and for an object of another
  // type.
  EXPECT_FALSE(plain.equality(nullptr));
  OxPixel const other;
  EXPECT_FALSE(plain.equality(&other));
}

// Empty text, text that is not XML and a document cut off inside an element must each make the
// read return false.
TEST(OxRenderWindowParameters, MalformedDocumentsAreRefused) {
  OxRenderWindowParameters parameters;
  for (char const* text : {"", "not xml", "<renderWindowParameters><width>12"})
    EXPECT_FALSE(parameters.readFromBuffer(text)) << text;
}
