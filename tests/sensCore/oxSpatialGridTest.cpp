/*
 * Checks how values on an unevenly spaced grid become an image of one byte a pixel, and how such
 * grids are read from text maps. Conversion parameters turn a value into a byte, the grid samples
 * itself at its smallest spacing, and the image reader joins the two, using a parameter file
 * beside the map when there is one. A failed createImage leaves an empty image, while a failed
 * read leaves the image as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/files/oxRealImageConversionParameters.h"
#include "sensCore/files/oxSpatialGrid.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreTokens.h"
#include "tests/sensCore/oxImageFileTestSupport.h"
#include "tests/support/oxCommaDecimalLocale.h"
#include "tests/support/oxSelfTestScratch.h"

using namespace OxImageFileTest;

namespace {

// Sets one lower and one upper bound, so channel 0 alone can be converted; channel 1 serves as the
// channel without bounds.
OxRealImageConversionParameters bounds(double lo, double hi, bool logarithmic) {
  OxRealImageConversionParameters parameters;
  OxRealImageConversionParameters::Bounds lower, upper;
  lower.pushBack(OxXmlBasicType<double>(lo));
  upper.pushBack(OxXmlBasicType<double>(hi));
  parameters.setLowerBounds(lower);
  parameters.setUpperBounds(upper);
  parameters.setLogarithmicMapping(logarithmic);
  return parameters;
}

OxSpatialGrid::Axis axis(std::vector<double> const& values) {
  OxSpatialGrid::Axis a;
  for (double v : values) a.pushBack(OxXmlBasicType<double>(v));
  return a;
}

// Data runs along x first: value i + j * x.size() belongs to x[i] and y[j]. The counts are not
// checked here, which lets tests build grids that must be refused.
OxSpatialGrid grid(std::vector<double> const& x, std::vector<double> const& y,
                   std::vector<double> const& data) {
  OxSpatialGrid g;
  OxSpatialGrid::Axes axes;
  axes.pushBack(axis(x));
  axes.pushBack(axis(y));
  g.setGridPoints(axes);
  g.setNumChannels(1);
  g.setData(axis(data));
  return g;
}

std::vector<double> valuesOf(OxSpatialGrid::Axis const& a) {
  std::vector<double> v;
  for (unsigned int k = 0; k < a.size(); ++k) v.push_back(a[k].value());
  return v;
}

class OxMapFiles : public OxSelfTestScratch {};

}  // namespace

TEST(OxRealImageConversionParameters, MapsValuesLinearlyOrLogarithmically) {
  // Half the range is 127.5, which rounds to 128 when linear; the logarithmic mapping lifts the
  // same 50 to 220. Values outside the bounds clamp to 0 or 255 instead of wrapping.
  struct Case {
    bool logarithmic;
    double value;
    unsigned int byte;
  } const cases[] = {{false, 0, 0},   {false, 50, 128}, {false, 100, 255}, {true, 0, 0},
                     {true, 50, 220}, {true, 100, 255}, {false, -20, 0},   {false, 500, 255},
                     {true, -1e9, 0}, {true, 1e9, 255}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(bounds(0, 100, c.logarithmic).convertChannelValue(c.value, 0), c.byte);
  }
  EXPECT_EQ(bounds(0, 100, false).convertChannelValue(50, 1), 0) << "a channel without bounds";
  // NaN compares false with both bounds, so clamping by comparison alone would let it through to
  // the byte conversion.
  EXPECT_EQ(bounds(0, 100, false).convertChannelValue(std::nan(""), 0), 0);
}

TEST(OxSpatialGrid, ClassesRoundTripAndSelfTest) {
  OxScratchFolder const scratch;
  EXPECT_TRUE(OxSpatialGrid().selfTest());
  EXPECT_TRUE(OxRealImageConversionParameters().selfTest());
  OxSpatialGrid const sample = OxSpatialGrid::testObject();
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxSensorCore::OxSpatialGridToken));
  OxSpatialGrid back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample);
}

TEST(OxSpatialGrid, DefaultParametersSpanTheValuesLogarithmically) {
  OxRealImageConversionParameters parameters;
  // The values are out of order so that the bounds 5 and 9 cannot come from the first and last, 7
  // and 8.
  grid({0, 1, 2, 3, 4}, {0}, {7, 5, 9, 6, 8}).constructConversionParameters(parameters);
  EXPECT_TRUE(parameters.logarithmicMapping());
  ASSERT_EQ(parameters.lowerBounds().size(), 1u);
  EXPECT_EQ(parameters.lowerBounds()[0].value(), 5);
  EXPECT_EQ(parameters.upperBounds()[0].value(), 9);
}

TEST(OxSpatialGrid, ImagesSampleTheGridBilinearlyAtItsSpacing) {
  OxImage image;
  // Spacing 1: three across, two down; values rise along x.
  grid({0, 1, 3}, {0, 2}, {0, 10, 30, 0, 10, 30}).createImage(bounds(0, 30, false), image);
  // The width is the span over the smallest gap on either axis, 3 / 1, with no extra pixel for the
  // far edge, so x = 3 itself is not sampled. Pixel 2 gets 20 of 30, and 20 / 30 x 255 is 170.
  ASSERT_EQ(image.imageWidth(), 3u);
  ASSERT_EQ(image.imageHeight(), 2u);
  ASSERT_EQ(image.multibytesPerValue(), 1u);
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 0);
  EXPECT_EQ(image.multibyteValue(1, 1, 0), 85) << "x = 1 holds 10 of 30";
  EXPECT_EQ(image.multibyteValue(2, 0, 0), 170) << "x = 2 lies halfway from 10 to 30";
  // A span that is a whole number of spacings only up to rounding still
  // counts them all: 0.3 / 0.1 is a hair below 3.
  grid({0, 0.1, 0.3}, {0, 0.2}, {0, 10, 30, 0, 10, 30}).createImage(bounds(0, 30, false), image);
  EXPECT_EQ(image.imageWidth(), 3u);
  EXPECT_EQ(image.imageHeight(), 2u);
}

TEST(OxSpatialGrid, GridsThatCannotBeImagesGiveAnEmptyImage) {
  // A repeated coordinate makes the smallest gap zero, which cannot divide a span. The last grid
  // has a gap of 1e-6 in a span of 1e6, which asks for 1e12 pixels across.
  struct Case {
    char const* name;
    OxSpatialGrid grid;
    char const* message;
  } const cases[] = {
      {"repeated coordinate", grid({0, 0, 1}, {0, 1}, std::vector<double>(6, 1)),
       "OxSpatialGrid::createImage(): the smallest grid distance is zero.\n"},
      {"empty axis", grid({0, 1}, {}, {}),
       "OxSpatialGrid::createImage(): there is not enough data to create an image.\n"},
      {"too few values", grid({0, 1}, {0, 1}, {1, 2, 3}), "3 values, 4 expected"},
      {"beyond the caps", grid({0, 1e-6, 1e6}, {0, 1}, std::vector<double>(6, 1)), "beyond the caps"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with pixels, so that an image merely left alone would fail the check for an empty
    // one.
    OxImage image = rampImage(1, 3, 3);
    Ox::PrintCapture capture;
    c.grid.createImage(bounds(0, 1, false), image);
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_EQ(image, OxImage());
  }
  OxSpatialGrid oneAxis;
  OxSpatialGrid::Axes axes;
  axes.pushBack(axis({0, 1}));
  oneAxis.setGridPoints(axes);
  Ox::PrintCapture capture;
  OxImage image;
  oneAxis.createSizedImage(bounds(0, 1, false), 4, 4, image);
  EXPECT_EQ(capture.text(),
            "OxSpatialGrid::createSizedImage(): there is not enough data to create an image.\n");
}

TEST_F(OxMapFiles, MapValuesRunColumnByColumnAndCommentsAreKept) {
  // The one count, 2, serves both axes: x is 0, 1 and y is 0, 1, with a comment allowed between
  // coordinates. Values 1, 2 belong to x = 0 and 3, 4 to x = 1, so stored along x they become 1,
  // 3, 2, 4. The extra 5 is reported, yet the read succeeds.
  spit("small.map", "2\n0\n% plume at noon\n1\n0\n1\n1\n2\n3\n4\n5\n");
  OxSpatialGrid g;
  Ox::PrintCapture capture;
  ASSERT_TRUE(g.readMap("small.map"));
  EXPECT_EQ(valuesOf(g.data()), (std::vector<double>{1, 3, 2, 4}));
  EXPECT_EQ(g.comments(), "% plume at noon");
  EXPECT_EQ(g.numChannels(), 1u);
  EXPECT_EQ(capture.text(), "OxSpatialGrid::readMap(): Unexpected line, 5\n");

  // Through read: no parameters beside it, so logarithmic from 1 to 4.
  spit("plume.map", "3\n0\n1\n2\n0\n1\n2\n1\n2\n3\n2\n3\n4\n3\n4\n4\n");
  OxImage image;
  ASSERT_TRUE(OxImageReaderWriter::read(image, "plume.map"));
  ASSERT_EQ(image.imageWidth(), 2u);
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 0);
  OxRealImageConversionParameters const logarithmic = bounds(1, 4, true);
  EXPECT_EQ(image.multibyteValue(1, 1, 0), logarithmic.convertChannelValue(3, 0));

  // Parameters beside the map take over.
  OxRealImageConversionParameters const linear = bounds(0, 8, false);
  // The reader finds the parameters by this file name. Linear from 0 to 8, the value 3 becomes 3 /
  // 8 x 255, rounded to 96.
  ASSERT_TRUE(
      linear.writeToFile("mapConversionParameters.xml", OxSensorCore::OxRealImageConversionParametersToken));
  ASSERT_TRUE(OxImageReaderWriter::read(image, "plume.map"));
  EXPECT_EQ(image.multibyteValue(1, 1, 0), linear.convertChannelValue(3, 0));
}

TEST_F(OxMapFiles, DecimalsReadTheSameUnderACommaDecimalLocale) {
  spit("fine.map", "2\n0.5\n-1.25\n0.125\n2.5e-1\n1.5\n+2.5\n0.75\n4\n");
  OxCommaDecimalLocale const comma;
  // A parser that followed the locale would stop at the point and read 0.5 as 0. Without that
  // locale in force the test would prove nothing, so it ends here.
  ASSERT_TRUE(comma.active());
  OxSpatialGrid g;
  ASSERT_TRUE(g.readMap("fine.map"));
  ASSERT_EQ(g.gridPoints().size(), 2u);
  EXPECT_EQ(valuesOf(g.gridPoints()[0]), (std::vector<double>{0.5, -1.25}));
  EXPECT_EQ(valuesOf(g.gridPoints()[1]), (std::vector<double>{0.125, 0.25}));
  EXPECT_EQ(valuesOf(g.data()), (std::vector<double>{1.5, 0.75, 2.5, 4}));
}

TEST_F(OxMapFiles, BadCountsShortFilesAndWordsAreRefused) {
  // The fourth text gives one coordinate of 4096, yet its message names the full value count. The
  // fifth has both axes but three values where 2 x 2 needs four.
  struct Case {
    char const* name;
    std::string text;
    char const* message;
  } const cases[] = {{"empty", "", "ends before"},
                     {"zero count", "0\n1\n", "expected 1 to 4096"},
                     {"huge count", "10000\n", "expected 1 to 4096"},
                     {"claims 400 MB", "4096\n0\n", "ends before its 4096 x 4096 values"},
                     {"short values", "2\n0\n1\n0\n1\n1\n2\n3\n", "ends before"},
                     {"word", "2\n0\nnorth\n", "a line without a number, north"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    spit("bad.map", c.text);
    OxImage image = rampImage(1, 2, 2);
    OxImage const before = image;
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxImageReaderWriter::read(image, "bad.map"));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_EQ(image, before);
  }
  OxSpatialGrid g;
  EXPECT_FALSE(g.readMap("absent.map"));
  // Even after a failed open the grid has two axes, so code that indexes both still finds them.
  EXPECT_EQ(g.gridPoints().size(), 2u);
}
