/*
 * Checks that the VRML handler's convertToReal and convertToInteger give the values
 * boost::lexical_cast gives, over a fixed list of awkward number texts and 400 random ones. Each
 * text is wrapped in a parse tree leaf and read both as a real and as an integer, and the number
 * of messages must show whether the cast failed.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "convertSystem/formats/oxVrml97ConversionHandler.h"
#include "foundCore/oxPrint.h"
#include "vrml97/oxVrml97Grammar.h"

namespace {

using TreeNode = OxVrml97ConversionHandler::TreeNode;

TreeNode leaf(std::string const& text, long id) {
  TreeNode node;
  node.value = decltype(node.value)(text.cbegin(), text.cend());
  node.value.id(boost::spirit::classic::parser_id(id));
  return node;
}

/// What the readers gave before: lexical_cast of the whole text, or the
/// failure value with a message.
template <typename T>
T lexicalReference(std::string const& text, T failure, bool& failed) {
  // The flag is needed because the failure value can also be a proper result: "0" reads as 0.0
  // without failing, while "-" gives 0.0 with the flag set.
  try {
    failed = false;
    return boost::lexical_cast<T>(text);
  } catch (boost::bad_lexical_cast const&) {
    failed = true;
    return failure;
  }
}

/// Number texts of the forms the grammar's Float and Integer tokens take,
/// and a few it does not: signs, exponents, hexadecimal, leading and
/// trailing dots, values out of range, underflow and words.
std::vector<std::string> numberTexts() {
  std::vector<std::string> texts = {"0",           "-0",         "+4",
                                    "0x1F",        "-0xa",       ".5",
                                    "-.25",        "5.",         "1e5",
                                    "1E-5",        "2.5e+3",     "1e400",
                                    "-1e400",      "1e-320",     "4.9e-324",
                                    "2147483647",  "2147483648", "-2147483648",
                                    "-2147483649", "007",        "1e",
                                    "-",           "inf",        "nan",
                                    "1.5.2",       "3000000000", "0.1000000000000000055511151231257827"};
  std::mt19937 random(20261228u);
  std::uniform_int_distribution<int> digit(0, 9);
  // Every third text is negative, every second has a point with 0 to 17 digits after it, and every
  // fifth an exponent from -350 to 349, beyond the range of a double at both ends. Up to twelve
  // leading digits also overflow a 32-bit integer.
  for (unsigned i = 0; i < 400; ++i) {
    std::string text = (i % 3 == 0) ? "-" : "";
    for (int n = 1 + static_cast<int>(random() % 12); n > 0; --n)
      text += static_cast<char>('0' + digit(random));
    if (i % 2 == 0) {
      text += '.';
      for (int n = static_cast<int>(random() % 18); n > 0; --n)
        text += static_cast<char>('0' + digit(random));
    }
    if (i % 5 == 0) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    texts.push_back(text);
  }
  return texts;
}

TEST(OxVrml97NumberReading, RealsAndIntegersAreReadAsLexicalCastReadsThem) {
  for (std::string const& text : numberTexts()) {
    SCOPED_TRACE(text);
    bool failed = false;
    double const real = lexicalReference<double>(text, 0.0, failed);
    {
      Ox::PrintCapture capture;
      double const read = OxVrml97ConversionHandler::convertToReal(leaf(text, OxVrml97Grammar::floatId));
      // Comparing bytes tells -0 from 0, which == would not, and lets a nan match an identical
      // nan.
      EXPECT_EQ(std::memcmp(&read, &real, sizeof read), 0) << read << " vs " << real;
      EXPECT_EQ(capture.count(), failed ? 1 : 0);
    }
    // Here "2147483648" becomes -1 with one message expected, although the same text was read as a
    // real without failing.
    int const integer = lexicalReference<int>(text, -1, failed);
    {
      Ox::PrintCapture capture;
      EXPECT_EQ(OxVrml97ConversionHandler::convertToInteger(leaf(text, OxVrml97Grammar::integerId)), integer);
      EXPECT_EQ(capture.count(), failed ? 1 : 0);
    }
  }
}

}  // namespace
