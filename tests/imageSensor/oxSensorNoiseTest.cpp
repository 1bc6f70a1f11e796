/*
 * Pins down the numbers behind the sensor noise models: the size and values of blur kernels, the
 * order in which random draws fill the pixel tables, and the limits at which a sigma or a size is
 * refused. The exact comparisons seed OxRandom, let init draw, and then repeat the same draws by
 * hand. Several tests rely on init being incremental: called on a filled noise, it keeps the
 * entries that are there and adds or cuts at the end. Refusals are observed through the printed
 * messages and through state that must stay as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "imageSensor/oxDefectivePixelsNoise.h"
#include "imageSensor/oxFixedPatternNoise.h"
#include "imageSensor/oxGaussianBlur.h"
#include "imageSensor/oxImageSensorLimits.h"
#include "imageSensor/oxRandomNoise.h"
#include "imageSensor/oxSyntheticColorImageSensor.h"

namespace {

// The horizontal kernel is stored as many rows of one value, the vertical one as a single row of
// many values. Flattening the first lets the two be compared index by index.
std::vector<double> taps(OxGaussianBlur const& blur) {
  std::vector<double> values;
  for (unsigned int i = 0; i < blur.horizontalImpulseResponse().size(); ++i) {
    EXPECT_EQ(blur.horizontalImpulseResponse()[i].size(), 1u);
    values.push_back(blur.horizontalImpulseResponse()[i][0]);
  }
  return values;
}

/// Both kernels hold the same values; they sum to 1.
void expectConsistentKernels(OxGaussianBlur const& blur) {
  std::vector<double> const horizontal = taps(blur);
  ASSERT_EQ(blur.verticalImpulseResponse().size(), 1u);
  auto const& vertical = blur.verticalImpulseResponse()[0];
  ASSERT_EQ(vertical.size(), horizontal.size());
  double sum = 0.0;
  for (unsigned int i = 0; i < vertical.size(); ++i) {
    EXPECT_EQ(vertical[i].value(), horizontal[i]);
    sum += horizontal[i];
  }
  // The two kernels must match exactly, while the sum gets a tolerance because it gathers the
  // rounding of every addition.
  EXPECT_NEAR(sum, 1.0, 1e-9);
}

TEST(OxGaussianBlur, KernelsFollowSigma) {
  struct Case {
    double sigma;
    unsigned int taps;
    double centre;
    double edge;
    bool sizeMessage;
  };
  // A centre or edge of -1.0 means that the value is not checked for this sigma.
  Case const cases[] = {
      {2.0, 13, 0.19968, -1.0, false}, {0.5, 3, 0.78699, 0.10651, false}, {0.1, 1, 1.0, 1.0, false},
      {8.2, 51, -1.0, -1.0, true},     {8.0, 49, -1.0, -1.0, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.sigma);
    OxGaussianBlur blur;
    Ox::PrintCapture messages;
    blur.setSigma(c.sigma);
    EXPECT_EQ(blur.sigma(), c.sigma);
    std::vector<double> const values = taps(blur);
    ASSERT_EQ(values.size(), c.taps);
    expectConsistentKernels(blur);
    if (c.centre > 0) {
      // The tap count is odd, so integer division finds the middle: 13 / 2 is index 6, with six
      // taps on either side.
      EXPECT_NEAR(values[c.taps / 2], c.centre, 1e-5);
    }
    if (c.edge > 0) {
      EXPECT_NEAR(values[0], c.edge, 1e-5);
    }
    // The message is a warning and not a refusal: sigma 8.2 has taken effect, as the checks above
    // show. A kernel of 49 taps stays quiet, one of 51 does not.
    if (c.sizeMessage)
      EXPECT_EQ(messages.text(),
                "OxGaussianBlur::setSigma() - sigma is large and causing the kernel to be bigger than 50\n");
    else
      EXPECT_EQ(messages.count(), 0);
  }
}

// The constructor alone has to build kernels that match its sigma, since no setter runs on this
// const object.
TEST(OxGaussianBlur, DefaultHoldsTheThirteenTapKernel) {
  OxGaussianBlur const blur;
  EXPECT_EQ(blur.sigma(), 2.0);
  EXPECT_EQ(blur.processorType(), "gaussianBlurProcessor");
  EXPECT_EQ(taps(blur).size(), 13u);
  expectConsistentKernels(blur);
}

TEST(OxGaussianBlur, RefusedSigmasChangeNothing) {
  struct Case {
    char const* name;
    double sigma;
    char const* message;
  };
  Case const cases[] = {
      {"negative", -1.0, "OxGaussianBlur::setSigma - sigma is negative. Discard."},
      {"above the cap", 100.5, "OxGaussianBlur::setSigma - sigma 100.5 is not between 0 and 100. Discard.\n"},
      {"not a number", std::nan(""),
       "OxGaussianBlur::setSigma - sigma nan is not between 0 and 100. Discard.\n"},
      {"infinite", std::numeric_limits<double>::infinity(),
       "OxGaussianBlur::setSigma - sigma inf is not between 0 and 100. Discard.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxGaussianBlur blur;
    // Starting from 0.5 instead of the default tells "unchanged" from "reset": a reset would show
    // as sigma 2.0 and 13 taps. The value that is not a number needs a case of its own because
    // every ordered comparison with it is false, so a plain test for too large would let it pass.
    blur.setSigma(0.5);
    Ox::PrintCapture messages;
    blur.setSigma(c.sigma);
    EXPECT_EQ(messages.text(), c.message);
    EXPECT_EQ(blur.sigma(), 0.5);
    EXPECT_EQ(taps(blur).size(), 3u);
  }
  // Huge kernels are refused below the setter too.
  OxGaussianBlur blur;
  Ox::PrintCapture messages;
  // These calls bypass setSigma, so the function has to check its argument itself. At six taps per
  // unit of sigma, 1e12 would ask for some 6e12 taps. Each call prints one message and leaves the
  // 13 default taps.
  blur.computeImpulseResponse(-5.0);
  blur.computeImpulseResponse(1e12);
  EXPECT_EQ(messages.count(), 2);
  EXPECT_EQ(taps(blur).size(), 13u);
}

// Zero is accepted as a sigma but computes no kernel, so sigma and kernels may disagree
// afterwards: here the 13 taps of sigma 2.0 stay behind a sigma of 0.
TEST(OxGaussianBlur, SigmaZeroKeepsThePreviousKernels) {
  OxGaussianBlur blur;
  blur.setSigma(0.0);
  EXPECT_EQ(blur.sigma(), 0.0);
  EXPECT_EQ(taps(blur).size(), 13u);
}

TEST(OxGaussianBlur, ReadRecomputesTheKernels) {
  OxGaussianBlur sample;
  sample.setSigma(0.5);
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxGaussianBlur::classToken()));
  OxGaussianBlur back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, sample);
  // A default blur has 13 taps, so finding the sample's three shows that the read rebuilt the
  // kernels along with sigma.
  EXPECT_EQ(taps(back), taps(sample));

  std::string const at = "0.5";
  std::size_t const where = text.find(at);
  ASSERT_NE(where, std::string::npos) << text;
  struct Case {
    char const* name;
    char const* value;
    bool reads;
    double sigma;
    unsigned int taps;
  };
  // Reading treats a negative sigma differently from the setter: -3 becomes 0.0 and keeps the 13
  // taps, where setSigma would refuse it. The refused values leave the default sigma of 2.0.
  Case const cases[] = {
      {"negative becomes zero", "-3", true, 0.0, 13},
      {"above the cap", "1e9", false, 2.0, 13},
      {"not a number", "nan", false, 2.0, 13},
      {"small", "0.1", true, 0.1, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string hostile = text;
    // Each case edits a fresh copy of the text, so the position found once stays right although
    // the replacements differ in length.
    hostile.replace(where, at.size(), c.value);
    OxGaussianBlur blur;
    Ox::PrintCapture messages;
    EXPECT_EQ(blur.readFromBuffer(hostile), c.reads);
    EXPECT_EQ(blur.sigma(), c.sigma);
    EXPECT_EQ(taps(blur).size(), c.taps);
    // A message is expected exactly when the read fails, so turning a negative value into zero has
    // to happen silently.
    EXPECT_EQ(messages.count() == 0, c.reads) << messages.text();
  }
}

// Every location lies on the sensor: on a 2 x 2 sensor with all four pixels
// dead and hot, a column or row of 2 would be a pixel beyond its edge.
TEST(OxDefectivePixelsNoise, LocationsLieOnTheSensor) {
  OxSyntheticColorImageSensor const sensor(2, 2, 30.0);
  // Several seeds keep luck out of the result. If 2 could be drawn next to 0 and 1, the 16 draws
  // of one seed would all miss it with a chance of about 0.0015.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    OxRandom::seed(seed);
    OxDefectivePixelsNoise noise;
    noise.setNumDeadPixels(4);
    noise.setNumHotPixels(4);
    ASSERT_TRUE(noise.init(sensor));
    for (auto const* list : {&noise.deadPixelLocations(), &noise.hotPixelLocations()}) {
      ASSERT_EQ(list->size(), 4u);
      for (auto const& location : list->vectorContainer()) {
        EXPECT_LT(location.first().value(), 2u);
        EXPECT_LT(location.second().value(), 2u);
      }
    }
  }
}

TEST(OxDefectivePixelsNoise, InitDrawsWhatTheCountsAdd) {
  OxRandom::seed(74);
  OxSyntheticColorImageSensor const sensor(320, 240, 30.0);
  OxDefectivePixelsNoise noise = OxDefectivePixelsNoise::testObject();
  ASSERT_TRUE(noise.init(sensor));
  ASSERT_EQ(noise.deadPixelLocations().size(), 200u);
  ASSERT_EQ(noise.hotPixelLocations().size(), 300u);
  for (auto const* list : {&noise.deadPixelLocations(), &noise.hotPixelLocations()})
    for (auto const& location : list->vectorContainer()) {
      EXPECT_LT(location.first().value(), 320u);
      EXPECT_LT(location.second().value(), 240u);
    }
  // Dead columns, dead rows, hot columns, hot rows, from the thread's generator.
  OxRandom::seed(74);
  std::vector<int> const deadColumns = OxRandom::uniformIntRandoms(0, 320, 200);
  std::vector<int> const deadRows = OxRandom::uniformIntRandoms(0, 240, 200);
  // Each call moves the generator on, so the hot columns match only after the 400 draws for the
  // dead pixels have been repeated. Columns are drawn as one block and rows as the next, not as
  // pairs.
  std::vector<int> const hotColumns = OxRandom::uniformIntRandoms(0, 320, 300);
  EXPECT_EQ(noise.deadPixelLocations()[17].first().value(), static_cast<unsigned int>(deadColumns[17]));
  EXPECT_EQ(noise.deadPixelLocations()[17].second().value(), static_cast<unsigned int>(deadRows[17]));
  EXPECT_EQ(noise.hotPixelLocations()[5].first().value(), static_cast<unsigned int>(hotColumns[5]));

  // With unchanged counts a second init has nothing to add, so the object stays equal although the
  // generator has moved on.
  OxDefectivePixelsNoise const first = noise;
  ASSERT_TRUE(noise.init(sensor));
  EXPECT_EQ(noise, first);

  // Going from 200 to 250 draws 50 new locations behind the 200 old ones and leaves the hot list
  // alone.
  noise.setNumDeadPixels(250);
  ASSERT_TRUE(noise.init(sensor));
  ASSERT_EQ(noise.deadPixelLocations().size(), 250u);
  for (unsigned int i = 0; i < 200; ++i)
    EXPECT_EQ(noise.deadPixelLocations()[i], first.deadPixelLocations()[i]);
  EXPECT_EQ(noise.hotPixelLocations(), first.hotPixelLocations());

  // Lowering the count from 300 to 10 cuts the list at its end, so entry 9, now the last, is still
  // the one drawn first time round.
  noise.setNumHotPixels(10);
  ASSERT_TRUE(noise.init(sensor));
  ASSERT_EQ(noise.hotPixelLocations().size(), 10u);
  EXPECT_EQ(noise.hotPixelLocations()[9], first.hotPixelLocations()[9]);
}

TEST(OxFixedPatternNoise, InitDrawsOneOffsetPerPixelAndChannel) {
  OxRandom::seed(5);
  OxSyntheticColorImageSensor const sensor(320, 240, 30.0);
  OxFixedPatternNoise noise = OxFixedPatternNoise::testObject();
  ASSERT_TRUE(noise.init(sensor));
  auto const& table = noise.intensityVariations();
  ASSERT_EQ(table.size(), 76800u);
  // The low 16 bits of each draw, signed, modulo 16 with the sign kept.
  std::mt19937 reference(5);
  bool negative = false;
  for (unsigned int p = 0; p < table.size(); ++p) {
    ASSERT_EQ(table[p].size(), 3u);
    for (unsigned int c = 0; c < 3; ++c) {
      short const offset = table[p][c];
      // The remainder takes the sign of the dividend: low bits 0x0013 are 19 and give 3, while
      // 0x8001 is -32767 and gives -15. A fatal check is used because one draw out of step would
      // make nearly all of the 230400 offsets fail.
      ASSERT_EQ(offset, static_cast<std::int16_t>(reference() & 0xffffu) % 16) << p;
      ASSERT_LE(std::abs(offset), 15);
      negative = negative || offset < 0;
    }
  }
  // Without a negative offset the comparison above could not tell signed from unsigned low bits.
  EXPECT_TRUE(negative);

  OxFixedPatternNoise const full = noise;
  OxSyntheticColorImageSensor const small(10, 10, 30.0);
  // Shrinking keeps the first 100 entries by index, not by their place on the sensor, since the
  // width has changed too.
  ASSERT_TRUE(noise.init(small));
  ASSERT_EQ(noise.intensityVariations().size(), 100u);
  for (unsigned int p = 0; p < 100; ++p)
    EXPECT_EQ(noise.intensityVariations()[p], full.intensityVariations()[p]);

  // Entries that are there are kept, also for another magnitude.
  noise.setIntensityMagnitude(0);
  // The table grows from 100 to 200 entries. With magnitude 0 every new offset is 0, which tells
  // the added entries from the kept ones.
  OxSyntheticColorImageSensor const wider(20, 10, 30.0);
  ASSERT_TRUE(noise.init(wider));
  ASSERT_EQ(noise.intensityVariations().size(), 200u);
  EXPECT_EQ(noise.intensityVariations()[99], full.intensityVariations()[99]);
  for (unsigned int p = 100; p < 200; ++p)
    for (unsigned int c = 0; c < 3; ++c) EXPECT_EQ(noise.intensityVariations()[p][c].value(), 0);

  // A side of zero is not an error: init succeeds and empties the table.
  OxSyntheticColorImageSensor empty(0, 240, 30.0);
  ASSERT_TRUE(noise.init(empty));
  EXPECT_EQ(noise.intensityVariations().size(), 0u);
}

// All threads use the same seed, so they agree only if no thread takes draws from another's
// sequence. With one shared generator the interleaved draws would differ from the single run.
TEST(OxFixedPatternNoise, EachThreadDrawsFromItsOwnSeededGenerator) {
  OxSyntheticColorImageSensor const sensor(16, 8, 30.0);
  auto draw = [&sensor](OxFixedPatternNoise& noise) {
    OxRandom::seed(11);
    noise.init(sensor);
  };
  OxFixedPatternNoise here = OxFixedPatternNoise::testObject();
  draw(here);
  // The vector has its full size before the first thread starts, so the references the threads
  // hold stay valid.
  std::vector<OxFixedPatternNoise> there(4, OxFixedPatternNoise::testObject());
  std::vector<std::thread> threads;
  for (OxFixedPatternNoise& noise : there) threads.emplace_back([&draw, &noise] { draw(noise); });
  // Joining has to come before the comparison, which reads what the threads wrote, and before the
  // thread objects are destroyed, since destroying a joinable one ends the program.
  for (std::thread& thread : threads) thread.join();
  for (OxFixedPatternNoise const& noise : there) EXPECT_EQ(noise, here);
}

// The limits are static and would carry over into later tests. TearDown also runs after a failed
// assertion, so the defaults come back in that case as well.
class OxImageSensorLimitsTest : public ::testing::Test {
protected:
  void TearDown() override {
    OxImageSensorLimits::setMaxSensorSide(OxImageSensorLimits::DefaultMaxSensorSide);
    OxImageSensorLimits::setMaxTableValues(OxImageSensorLimits::DefaultMaxTableValues);
    OxImageSensorLimits::setMaxSigma(OxImageSensorLimits::DefaultMaxSigma);
  }
};

TEST_F(OxImageSensorLimitsTest, SizesBeyondTheCapsLeaveTheTables) {
  OxSyntheticColorImageSensor small(4, 4, 30.0);
  OxFixedPatternNoise pattern = OxFixedPatternNoise::testObject();
  OxDefectivePixelsNoise defects;
  defects.setNumDeadPixels(16);
  ASSERT_TRUE(pattern.init(small));
  ASSERT_TRUE(defects.init(small));
  OxFixedPatternNoise const patternBefore = pattern;
  OxDefectivePixelsNoise const defectsBefore = defects;

  struct Case {
    char const* name;
    unsigned int width, height, channels, dead, hot;
    bool pattern, defects;
  };
  // The two models check different things. The pattern needs pixels times channels to fit the
  // table cap, so 16384 x 16384 x 3 is refused, while the defects look at the sides and their own
  // counts and accept it. Four pixels with 0xffffffff channels need 17179869180 values, more than
  // 32 bits hold. In the last case zero channels make the product 0, yet the pattern is still
  // refused, and 4194305 dead pixels are fewer than the pixels but beyond the cap.
  Case const cases[] = {
      {"too wide", 16385, 1, 1, 0, 0, false, false},
      {"too high", 1, 70000, 3, 0, 0, false, false},
      {"largest side", 16384, 1, 3, 0, 0, true, true},
      {"table too big", 16384, 16384, 3, 0, 0, false, true},
      {"channels overflow", 2, 2, 0xffffffffu, 0, 0, false, true},
      {"more dead than pixels", 4, 3, 3, 13, 0, true, false},
      {"more hot than pixels", 4, 3, 3, 0, 13, true, false},
      {"dead pixels beyond the table cap", 16384, 16384, 0, 1u << 22 | 1u, 0, false, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSyntheticColorImageSensor sensor(c.width, c.height, 30.0);
    sensor.setNumChannels(c.channels);
    // A table that is already full only checks the sizes: nothing is drawn.
    OxFixedPatternNoise bigPattern = pattern;
    if (c.pattern) bigPattern.setIntensityVariations(OxFixedPatternNoise::VariationTable(c.width * c.height));
    OxDefectivePixelsNoise bigDefects = defects;
    bigDefects.setNumDeadPixels(c.dead);
    bigDefects.setNumHotPixels(c.hot);
    Ox::PrintCapture messages;
    bool const patternPrepared = bigPattern.init(sensor);
    bool const defectsPrepared = bigDefects.init(sensor);
    EXPECT_EQ(patternPrepared, c.pattern);
    EXPECT_EQ(defectsPrepared, c.defects);
    // One message per refusal: "too wide" expects two, "table too big" one and "largest side"
    // none.
    EXPECT_EQ(messages.count(), int(!c.pattern) + int(!c.defects)) << messages.text();
    if (!c.defects) {
      // Only the locations are compared, because the counts were changed before init was called.
      EXPECT_EQ(bigDefects.deadPixelLocations(), defectsBefore.deadPixelLocations());
      EXPECT_EQ(bigDefects.hotPixelLocations(), defectsBefore.hotPixelLocations());
    }
  }
  // 1920 x 1080 x 3 is 6220800 values and fits the default cap; 2048 x 2048 x 3 is 12582912 and
  // does not.
  EXPECT_TRUE(OxImageSensorLimits::tableWithinCaps(1920 * 1080, 3));
  EXPECT_FALSE(OxImageSensorLimits::tableWithinCaps(2048 * 2048, 3));
  // The 4 x 4 sensor with three channels needs 48 values, so a cap of 47 refuses it and 48, being
  // inclusive, lets it through.
  OxImageSensorLimits::setMaxTableValues(47);
  Ox::PrintCapture messages;
  EXPECT_FALSE(pattern.init(small));
  EXPECT_EQ(pattern, patternBefore);
  EXPECT_NE(messages.text().find("OxFixedPatternNoise::init"), std::string::npos);
  OxImageSensorLimits::setMaxTableValues(48);
  EXPECT_TRUE(pattern.init(small));
  OxImageSensorLimits::setMaxSensorSide(3);
  EXPECT_FALSE(defects.init(small));
  EXPECT_EQ(defects, defectsBefore);
  // The caps have upper bounds of their own, and a larger request is cut down to them instead of
  // being refused.
  OxImageSensorLimits::setMaxSensorSide(0xffffffffu);
  EXPECT_EQ(OxImageSensorLimits::maxSensorSide(), 0x7fffffffu);
  OxImageSensorLimits::setMaxTableValues(std::uint64_t(1) << 40);
  EXPECT_EQ(OxImageSensorLimits::maxTableValues(), 0xffffffffu);
  OxImageSensorLimits::setMaxSigma(5.0);
  OxGaussianBlur blur;
  blur.setSigma(5.5);
  EXPECT_EQ(blur.sigma(), 2.0);
  // Beyond this cap the kernel's tap count would not fit its 32-bit number.
  OxImageSensorLimits::setMaxSigma(std::numeric_limits<double>::infinity());
  // Six times this sigma is 4294967294, which rounds up to the odd count 4294967295, the largest
  // 32-bit number.
  EXPECT_EQ(OxImageSensorLimits::maxSigma(), 0xfffffffeu / 6.0);
  Ox::PrintCapture capture;
  blur.setSigma(1e300);
  EXPECT_EQ(blur.sigma(), 2.0);
  EXPECT_NE(capture.text().find("OxGaussianBlur::setSigma - sigma 1e+300 is not between 0 and"),
            std::string::npos)
      << capture.text();
}

TEST(OxRandomNoise, HoldsItsMagnitudeAndNeedsNoTable) {
  OxRandomNoise noise = OxRandomNoise::testObject();
  EXPECT_EQ(noise.intensityMagnitude(), 15);
  EXPECT_EQ(noise.processorType(), "randomNoiseProcessor");
  // Sides of 100000 exceed the default cap of 16384, yet init succeeds because this model builds
  // no table whose size would matter.
  EXPECT_TRUE(noise.init(OxSyntheticColorImageSensor(100000, 100000, 1.0)));
  EXPECT_NE(noise, OxRandomNoise());
  // Comparing through the base pointer has to give false for null and for another class.
  EXPECT_FALSE(noise.equality(nullptr));
  OxGaussianBlur const blur;
  EXPECT_FALSE(noise.equality(&blur));
}

}  // namespace
