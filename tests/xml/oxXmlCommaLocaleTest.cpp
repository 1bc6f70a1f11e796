// Numbers in documents under a process locale whose decimal separator is a
// comma, as a Qt application sets it for a German user: what is read is the
// number written, whatever the reader's locale.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "foundCore/oxNonNegReal.h"
#include "oxXmlObjectTestTypes.h"
#include "tests/support/oxCommaDecimalLocale.h"
#include "tests/support/oxSameBits.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlRealText.h"
#include "xml/oxXmlWriter.h"

namespace {

OxToken const ValueToken = OxTest::OxTestNamespace + "v";

// Writes the holder inside a v element and returns only the text between the tags. The inner block
// destroys the writer before the stream's text is taken.
std::string writtenText(OxXmlObject const& holder) {
  std::ostringstream out;
  {
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(ValueToken);
    holder.write(writer);
    writer.writeEndTag();
  }
  std::string const text = out.str();
  std::size_t const end = text.rfind("</v>");
  // Searching backwards from the end tag finds the bracket that closes the start tag, so whatever
  // the writer puts before the content is skipped. For a start tag followed by 0.1 and the end
  // tag, the result is 0.1.
  std::size_t const begin = text.rfind('>', end) + 1;
  return text.substr(begin, end - begin);
}

bool readElement(OxXmlObject& holder, std::string const& content) {
  std::istringstream in("<v>" + content + "</v>");
  OxXmlReader reader("buffer", in);
  // Moves the reader onto the v element before the holder reads its content.
  reader.readXml();
  return holder.read(reader);
}

}  // namespace

TEST(OxXmlCommaLocale, RealsInEveryFormReadAsWritten) {
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    char const* text;
    double value;
  };
  // The forms beyond the plain decimals: signs, hexadecimal, out of range.
  Case const cases[] = {{"+1.5", 1.5},           {" +2.25", 2.25}, {"+.5", 0.5},        {"0x1.8p1", 3.0},
                        {"-0x1.8p+1", -3.0},     {"1.5e400", inf}, {"-2.5e-400", -0.0}, {"0.1", 0.1},
                        {"-12.75e-3", -0.01275}, {"-inf", -inf}};
  OxCommaDecimalLocale const comma;
  // If the comma locale could not be set, the checks below would pass without testing anything, so
  // the test stops here.
  ASSERT_TRUE(comma.active());
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::string const text = c.text;
    // Each text goes through three routes: parsing in place from a character range, reading as
    // element content, and setting from a string.
    double const inPlace = OxXmlRealText::valueOf(text.data(), text.data() + text.size());
    EXPECT_TRUE(sameBits(inPlace, c.value)) << inPlace;
    // 7.0 is the value of no case, so a read that stored nothing would show.
    OxXmlBasicType<double> holder(7.0);
    ASSERT_TRUE(readElement(holder, text));
    EXPECT_TRUE(sameBits(holder.value(), c.value)) << holder.value();
    holder.setValueFromString(text);
    EXPECT_TRUE(sameBits(holder.value(), c.value)) << holder.value();
  }
}

TEST(OxXmlCommaLocale, WrittenRealsReadBackTheSame) {
  // 0.1 has no exact binary form and 0.00012345678901234567 has 17 significant digits, so a writer
  // that rounded too early would change the bits read back.
  double const values[] = {0.1, -2.5, 1e-5, 1e20, 0.00012345678901234567, 3.0};
  OxCommaDecimalLocale const comma;
  ASSERT_TRUE(comma.active());
  for (double const value : values) {
    SCOPED_TRACE(value);
    OxXmlBasicType<double> real(value);
    OxXmlBasicType<double> realRead(7.0);
    std::string const text = writtenText(real);
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    ASSERT_TRUE(readElement(realRead, text));
    EXPECT_TRUE(sameBits(realRead.value(), value)) << realRead.value();

    // A code of an enumeration without a name travels as its number.
    OxXmlEnumType<OxNonNegReal> code{OxNonNegReal(std::fabs(value))};
    // The code is the magnitude, so -2.5 travels as 2.5. The starting 7.0 matches none of the
    // values, which exposes a read that leaves the old code in place.
    OxXmlEnumType<OxNonNegReal> codeRead{OxNonNegReal(7.0)};
    ASSERT_TRUE(readElement(codeRead, writtenText(code)));
    EXPECT_TRUE(sameBits(codeRead.value().value(), std::fabs(value))) << codeRead.value().value();
  }
}
