/*
 * Holds values for one or more channels on a two-axis grid, loads them from a MAP text file or
 * XML, and renders them as an image. Channels of a point lie side by side, points run along the
 * first axis, then along the second. Rendering checks that the data covers the grid, derives a
 * pixel size from the finest spacing unless the caller gives the dimensions, interpolates between
 * grid points and leaves the mapping to bytes to the conversion parameters. Those can be derived
 * from the data's own extremes, which requires the grid to be filled first.
 */
#include "sensCore/files/oxSpatialGrid.h"

#include <cstdlib>
#include <fstream>
#include <typeinfo>
#include <vector>

#include "foundCore/oxClassicLocale.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "sensCore/files/oxRealImageConversionParameters.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreLimits.h"
#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSpatialGrid::OxSpatialGrid() : m_numChannels(0) {}

OxSpatialGrid::OxSpatialGrid(OxSpatialGrid const& other)
    : OxXmlCompoundType(other),
      m_gridPoints(other.m_gridPoints),
      m_numChannels(other.m_numChannels),
      m_comments(other.m_comments),
      m_data(other.m_data) {}

OxSpatialGrid& OxSpatialGrid::operator=(OxSpatialGrid const& other) {
  if (this == &other) return *this;
  OxXmlCompoundType::operator=(other);
  m_gridPoints = other.m_gridPoints;
  m_numChannels = other.m_numChannels;
  m_comments = other.m_comments;
  m_data = other.m_data;
  return *this;
}

OxSpatialGrid::~OxSpatialGrid() = default;

OxXmlObject* OxSpatialGrid::clone() const { return new OxSpatialGrid(*this); }
OxXmlObject* OxSpatialGrid::newObject() const { return new OxSpatialGrid(); }
bool OxSpatialGrid::xmlInit() { return OxXmlCompoundType::xmlInit(); }
bool OxSpatialGrid::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }
bool OxSpatialGrid::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxSpatialGrid::registerComponents() {
  registerComponent(OxSensorCore::OxGridPointsToken, &m_gridPoints);
  registerComponent(OxSensorCore::OxNumChannelsToken, &m_numChannels);
  registerComponent(OxSensorCore::OxCommentsToken, &m_comments);
  registerComponent(OxSensorCore::OxDataToken, &m_data);
}

// As the types are compared exactly, the cast below cannot meet an object of another class.
bool OxSpatialGrid::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSpatialGrid const*>(other);
}

bool OxSpatialGrid::operator==(OxSpatialGrid const& other) const {
  return m_gridPoints == other.m_gridPoints && m_numChannels.value() == other.m_numChannels.value() &&
         m_comments.value() == other.m_comments.value() && m_data == other.m_data;
}

OxSpatialGrid::Axes const& OxSpatialGrid::gridPoints() const { return m_gridPoints; }
void OxSpatialGrid::setGridPoints(Axes const& points) { m_gridPoints = points; }
unsigned int OxSpatialGrid::numChannels() const { return m_numChannels.value(); }
void OxSpatialGrid::setNumChannels(unsigned int channels) { m_numChannels.setValue(channels); }
std::string const& OxSpatialGrid::comments() const { return m_comments.value(); }
void OxSpatialGrid::setComments(std::string const& comments) { m_comments.setValue(comments); }
OxSpatialGrid::Axis const& OxSpatialGrid::data() const { return m_data; }
void OxSpatialGrid::setData(Axis const& data) { m_data = data; }

// Expects one number a line: the count n, n coordinates of the first axis, n of the second, then n
// * n values. For n = 2 that makes 1 + 2 + 2 + 4 = 9 number lines. The old contents are dropped
// before the file is opened, so a failed read leaves two empty axes, one channel and no data.
bool OxSpatialGrid::readMap(std::string const& fileName) {
  m_gridPoints.clear();
  m_gridPoints.resize(2);
  m_numChannels.setValue(1);
  m_comments.setValue("");
  m_data.clear();
  std::ifstream in(fileName);
  if (!in) return false;
  Ox::Print& print = Ox::Print::instance();
  std::string comments;
  std::vector<double> coordinates[2];
  std::vector<double> values;
  unsigned long n = 0;
  bool counted = false;
  std::string line;
  while (std::getline(in, line)) {
    // A percent sign anywhere makes the whole line a comment, even after a number. Comment lines
    // are joined without a separator.
    if (line.find('%') != std::string::npos) {
      comments += line;
      continue;
    }
    // The carriage return is in the set because getline leaves it on lines with CRLF endings,
    // where an empty line would otherwise count as one without a number.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    char* end = nullptr;
    double const number = OxClassicStrtod(line.c_str(), &end);
    // The end pointer stays at the start when nothing was parsed. Text after a leading number is
    // ignored.
    if (end == line.c_str()) {
      print.write(4, "OxSpatialGrid::readMap(): a line without a number, %s\n", line.c_str());
      return false;
    }
    if (!counted) {
      n = std::strtoul(line.c_str(), nullptr, 10);
      // strtoul accepts a minus sign and wraps the result into a large positive number, so the
      // sign is looked for in the text. A count such as 0.5 parses as 0 and is refused. The upper
      // limit also bounds n * n before values are collected.
      if (n == 0 || n > MaxMapCount || line.find('-') != std::string::npos) {
        print.write(4, "OxSpatialGrid::readMap(): %s points an axis, expected 1 to %u\n", line.c_str(),
                    MaxMapCount);
        return false;
      }
      counted = true;
    } else if (coordinates[0].size() < n) {
      coordinates[0].push_back(number);
    } else if (coordinates[1].size() < n) {
      coordinates[1].push_back(number);
    } else if (values.size() < n * n) {
      values.push_back(number);
    } else {
      // Surplus numbers are reported and dropped; they do not make the read fail.
      print.write(4, "OxSpatialGrid::readMap(): Unexpected line, %s\n", line.c_str());
    }
  }
  m_comments.setValue(comments);
  // Values are collected only after both axes are full, so this one count also proves the
  // coordinates complete.
  if (!counted || values.size() < n * n) {
    print.write(4, "OxSpatialGrid::readMap(): %s ends before its %lu x %lu values\n", fileName.c_str(), n, n);
    return false;
  }
  for (int axis = 0; axis < 2; ++axis)
    for (double c : coordinates[axis]) m_gridPoints[axis].pushBack(OxXmlBasicType<double>(c));
  // The file's order is turned into the grid's, where the first axis runs fastest. With n = 3,
  // value 5 has x index 1 and y index 2 and goes to 1 + 3 * 2 = 7.
  m_data.resize(static_cast<unsigned int>(n * n));
  // Values run column by column: value s has x index s / n and y index s mod n.
  for (unsigned long s = 0; s < n * n; ++s)
    m_data[static_cast<unsigned int>(s / n + n * (s % n))] = values[s];
  return true;
}

// Finds the smallest and largest value of each channel and makes them the bounds of a logarithmic
// mapping.
void OxSpatialGrid::constructConversionParameters(OxRealImageConversionParameters& parameters) const {
  parameters.setLogarithmicMapping(true);
  unsigned int const channels = numChannels();
  // The start values lie beyond ordinary data, so the first value of a channel replaces both. NaN
  // fails both comparisons and leaves the bounds alone.
  std::vector<double> upper(channels, -1e300);
  std::vector<double> lower(channels, 1e300);
  std::size_t points = 1;
  for (unsigned int a = 0; a < m_gridPoints.size(); ++a) points *= m_gridPoints[a].size();
  for (std::size_t p = 0; p < points; ++p)
    for (unsigned int c = 0; c < channels; ++c) {
      // Channels are interleaved: with 3 channels, channel 1 of point 2 is at 1 + 2 * 3 = 7.
      std::size_t const k = c + p * channels;
      // Data shorter than the grid ends the search early instead of being read past its end.
      if (k >= m_data.size()) break;
      double const v = m_data[static_cast<unsigned int>(k)].value();
      if (v < lower[c]) lower[c] = v;
      if (v > upper[c]) upper[c] = v;
    }
  OxRealImageConversionParameters::Bounds upperBounds;
  OxRealImageConversionParameters::Bounds lowerBounds;
  for (unsigned int c = 0; c < channels; ++c) {
    upperBounds.pushBack(OxXmlBasicType<double>(upper[c]));
    lowerBounds.pushBack(OxXmlBasicType<double>(lower[c]));
  }
  parameters.setUpperBounds(upperBounds);
  parameters.setLowerBounds(lowerBounds);
}

// Shared check of both image makers; `where` names the caller in the message. More values than
// needed are accepted.
bool OxSpatialGrid::imageable(char const* where) const {
  if (m_gridPoints.size() != 2 || m_gridPoints[0].size() == 0 || m_gridPoints[1].size() == 0) {
    Ox::Print::instance().write(4, "OxSpatialGrid::%s(): there is not enough data to create an image.\n",
                                where);
    return false;
  }
  // Computed in 64 bits so that large axes cannot wrap to a small number and pass the test: 3 x 3
  // points with 3 channels need 27 values.
  std::uint64_t const needed = std::uint64_t(m_gridPoints[0].size()) * m_gridPoints[1].size() * numChannels();
  if (m_data.size() < needed) {
    Ox::Print::instance().write(
        4, "OxSpatialGrid::%s(): %u values, %llu expected for the points and channels.\n", where,
        m_data.size(), static_cast<unsigned long long>(needed));
    return false;
  }
  return true;
}

// Makes one pixel as large as the smallest distance between neighbouring coordinates on either
// axis, so the finest detail keeps its resolution. Each failure leaves a default-constructed
// image, which replaces whatever the caller passed in.
void OxSpatialGrid::createImage(OxRealImageConversionParameters const& parameters, OxImage& image) const {
  if (!imageable("createImage")) {
    image = OxImage();
    return;
  }
  double r = 1e300;
  for (unsigned int a = 0; a < 2; ++a)
    for (unsigned int k = 1; k < m_gridPoints[a].size(); ++k) {
      double const d = m_gridPoints[a][k].value() - m_gridPoints[a][k - 1].value();
      if (d < r) r = d;
    }
  // Repeated coordinates give a zero distance, by which the spans below would be divided.
  if (r == 0) {
    Ox::Print::instance().write(4, "OxSpatialGrid::createImage(): the smallest grid distance is zero.\n");
    image = OxImage();
    return;
  }
  Axis const& x = m_gridPoints[0];
  Axis const& y = m_gridPoints[1];
  // Pixels count intervals, not points: coordinates 0, 1, 3 with a spacing of 1 give 3 / 1 + 0.5 =
  // 3.5, cut to 3 pixels. The 0.5 rounds the span to the nearest whole number.
  double const width = (x[x.size() - 1].value() - x[0].value()) / r + 0.5;
  double const height = (y[y.size() - 1].value() - y[0].value()) / r + 0.5;
  // The sides are compared as doubles first, since converting a negative or huge double to an
  // integer is undefined. The negated condition also refuses NaN.
  double const side = OxSensCoreLimits::maxImageSide();
  // Decreasing coordinates give negative spans; huge spans over a fine
  // spacing would give images beyond the caps.
  if (!(width >= 0 && height >= 0 && width <= side && height <= side) ||
      !OxSensCoreLimits::imageWithinCaps(numChannels(), static_cast<std::uint64_t>(width),
                                         static_cast<std::uint64_t>(height))) {
    Ox::Print::instance().write(
        4, "OxSpatialGrid::createImage(): an image of %g x %g pixels is beyond the caps.\n", width, height);
    image = OxImage();
    return;
  }
  createSizedImage(parameters, static_cast<unsigned int>(width), static_cast<unsigned int>(height), image);
}

// Samples the grid at evenly spaced positions and interpolates between the four surrounding
// points. The coordinates have to ascend for the cell search to work.
void OxSpatialGrid::createSizedImage(OxRealImageConversionParameters const& parameters, unsigned int width,
                                     unsigned int height, OxImage& image) const {
  if (!imageable("createSizedImage")) {
    image = OxImage();
    return;
  }
  Axis const& xs = m_gridPoints[0];
  Axis const& ys = m_gridPoints[1];
  unsigned int const nx = xs.size();
  unsigned int const ny = ys.size();
  // Interpolation needs two points on an axis; a single one is accepted only when the image has no
  // pixels in that direction.
  if ((width > 0 && nx < 2) || (height > 0 && ny < 2) ||
      !OxSensCoreLimits::imageWithinCaps(numChannels(), width, height)) {
    Ox::Print::instance().write(
        4, "OxSpatialGrid::createSizedImage(): a grid of %u x %u points cannot give %u x %u pixels.\n", nx,
        ny, width, height);
    image = OxImage();
    return;
  }
  // Samples start at the first coordinate and stop one step before the last. An axis from -1 to 1
  // at width 4 has a step of 0.5 and samples -1, -0.5, 0 and 0.5.
  double const dx = (xs[nx - 1].value() - xs[0].value()) / OxMath::nonZeroPos(width);
  double const dy = (ys[ny - 1].value() - ys[0].value()) / OxMath::nonZeroPos(height);
  unsigned int const channels = numChannels();
  image.zeroImage(channels, 0, width, height);
  // An empty image has no pixel to write, so the cell search, which reads two points an axis, is
  // not entered.
  if (height == 0 || width == 0 || channels == 0) return;
  unsigned char* out = image.multibytePointer();
  // Value of channel c at first-axis index a and second-axis index b, in the order readMap stores
  // them.
  auto f = [&](unsigned int a, unsigned int b, unsigned int c) {
    return m_data[c + channels * (a + nx * b)].value();
  };
  // Lower corner of the current cell on the first axis (m) and the second (l). Both are kept
  // between pixels, so the search moves on from the last cell instead of starting over; m walks
  // back to 0 at the start of a row.
  unsigned int m = 0;
  unsigned int l = 0;
  for (unsigned int i = 0; i < height; ++i) {
    double const y = ys[0].value() + i * dy;
    while (l > 0 && ys[l].value() > y) --l;
    while (l + 2 < ny && y > ys[l + 1].value()) ++l;
    // The search stops at the last but one point, so l + 1 is a valid index; the same holds for m
    // + 1 below.
    double const y0 = ys[l].value();
    double const y1 = ys[l + 1].value();
    for (unsigned int j = 0; j < width; ++j) {
      double const x = xs[0].value() + j * dx;
      while (m > 0 && xs[m].value() > x) --m;
      while (m + 2 < nx && x > xs[m + 1].value()) ++m;
      double const x0 = xs[m].value();
      double const x1 = xs[m + 1].value();
      double const ny1 = OxMath::nonZeroPos(y1 - y0);
      for (unsigned int c = 0; c < channels; ++c) {
        // Interpolates along y on both sides of the cell, then along x between the two results.
        // With left corners 0 and 10, right corners 20 and 30, y halfway and x a quarter across,
        // the sides give 5 and 25, and the value is 5 * 0.75 + 25 * 0.25 = 10.
        double const value = (((y1 - y) * f(m, l, c) + (y - y0) * f(m, l + 1, c)) / ny1 * (x1 - x) +
                              ((y1 - y) * f(m + 1, l, c) + (y - y0) * f(m + 1, l + 1, c)) / ny1 * (x - x0)) /
                             OxMath::nonZeroPos(x1 - x0);
        *out++ = parameters.convertChannelValue(value, c);
      }
    }
  }
}

OxSpatialGrid OxSpatialGrid::testObject() {
  OxSpatialGrid grid;
  Axis axis;
  for (double c : {-1.0, 0.0, 1.0}) axis.pushBack(OxXmlBasicType<double>(c));
  // Both axes are the same three points.
  Axes axes;
  axes.pushBack(axis);
  axes.pushBack(axis);
  grid.setGridPoints(axes);
  grid.setNumChannels(3);
  grid.setComments("test comment");
  Axis data;
  for (int v = 0; v < 12; ++v) data.pushBack(OxXmlBasicType<double>(v));
  grid.setData(data);
  return grid;
}

// Writes and reads back the fixed test object; the grid held here plays no part.
bool OxSpatialGrid::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSpatialGrid.xml", OxSensorCore::OxSpatialGridToken);
}
