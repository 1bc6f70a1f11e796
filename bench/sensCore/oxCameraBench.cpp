// The calibration's dot finding and the template scan against OpenCV 4 on
// one thread: on a generated 1280 x 960 dot target, the diagonal point
// filter with findDots against cv::threshold plus
// cv::connectedComponentsWithStats (the dot centres agree within 0.5
// pixel), and on a 384 x 288 scene scanMultiplyROI against cv::matchTemplate
// with TM_CCORR (the same best position). Results are compared before timing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <vector>

#include "sensCore/camera/oxImageCalibration.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/processing/oxImageFilter.h"

namespace {

// The spacing divides both sides, giving a grid of 32 by 24 cells with one dot in the middle of
// each, 768 in all. markedCentres relies on this.
unsigned int const TargetWidth = 1280, TargetHeight = 960, DotSpacing = 40;

void setGrey(OxImage& image, unsigned int x, unsigned int y, unsigned char v) {
  for (unsigned int c = 0; c < 3; ++c) image.setMultibyteValue(x, y, c, v);
}

/// Dark dots of radius 3 every 40 pixels on white.
OxImage dotTarget() {
  OxImage image(3, 0, TargetWidth, TargetHeight);
  image.setTo(255);
  // Centres run from 20 to 1260 across and from 20 to 940 down. The margin of 20 exceeds the
  // radius of 3, so adding a negative offset to an unsigned centre cannot wrap below zero. Each
  // dot covers 29 pixels.
  for (unsigned int cy = 20; cy + 20 <= TargetHeight; cy += DotSpacing)
    for (unsigned int cx = 20; cx + 20 <= TargetWidth; cx += DotSpacing)
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
          if (dx * dx + dy * dy <= 9) setGrey(image, cx + dx, cy + dy, 20);
  return image;
}

// Takes the first of three equal channels, so the image must hold three bytes per pixel without
// row padding. The newly made matrix is continuous, which allows the single flat index.
cv::Mat greyOf(OxImage const& image) {
  cv::Mat grey(int(image.imageHeight()), int(image.imageWidth()), CV_8UC1);
  unsigned char const* p = image.multibytePointer();
  for (int k = 0; k < grey.rows * grey.cols; ++k) grey.data[k] = p[3 * k];
  return grey;
}

bool inFoundSquare(double x, double y) {
  // findDots' square: rows and columns within height / 4 of the centre.
  double const cx = (TargetWidth - 1) / 2, cy = (TargetHeight - 1) / 2, h = TargetHeight / 4;
  // The divisions are in whole numbers: the centre is (639, 479) and h is 240, so x runs over
  // [399, 879) and y over [239, 719).
  return x >= cx - h && x < cx + h && y >= cy - h && y < cy + h;
}

/// The centre of each dot from the red marks findDots left, grouped by the
/// grid cell they fall in; the filter marks two pixels up and left.
std::vector<cv::Point2d> markedCentres(OxImage const& marked) {
  unsigned int const columns = TargetWidth / DotSpacing, rows = TargetHeight / DotSpacing;
  std::vector<cv::Point2d> sums(columns * rows, cv::Point2d(0, 0));
  std::vector<int> counts(columns * rows, 0);
  unsigned char const* p = marked.multibytePointer();
  for (unsigned int y = 0; y < TargetHeight; ++y)
    for (unsigned int x = 0; x < TargetWidth; ++x) {
      unsigned char const* q = p + 3 * (y * TargetWidth + x);
      // A mark has high red and zero green. Untouched white fails on its green of 255 and an
      // untouched dot on its red of 20.
      if (q[0] <= 127 || q[1] != 0) continue;
      // Adding 2 undoes the filter's shift before the cell is chosen. A mark at (418, 258) counts
      // as (420, 260): column 10, row 6, cell 6 * 32 + 10 = 202.
      unsigned int const cell = ((y + 2) / DotSpacing) * columns + (x + 2) / DotSpacing;
      sums[cell] += cv::Point2d(x + 2, y + 2);
      ++counts[cell];
    }
  std::vector<cv::Point2d> centres;
  // Cells without marks are left out, which also avoids dividing by zero.
  for (std::size_t k = 0; k < sums.size(); ++k)
    if (counts[k] > 0) centres.push_back(sums[k] / counts[k]);
  return centres;
}

void checkDotCentres() {
  OxImage marked = dotTarget();
  OxImageFilter::diagonalPointFilter(marked, true);
  OxImageCalibration::findDots(marked, 0, 0);
  std::vector<cv::Point2d> const ours = markedCentres(marked);

  cv::Mat binary, labels, stats, centroids;
  // The inverse threshold turns the dark dots (20) into 255 and the white into 0, as
  // connectedComponentsWithStats takes non-zero pixels for the objects.
  cv::threshold(greyOf(dotTarget()), binary, 127, 255, cv::THRESH_BINARY_INV);
  int const n = cv::connectedComponentsWithStats(binary, labels, stats, centroids, 8, CV_32S);
  int expected = 0;
  // Label 0 is the background, so the dots start at 1.
  for (int k = 1; k < n; ++k) {
    cv::Point2d const c(centroids.at<double>(k, 0), centroids.at<double>(k, 1));
    // Dots whose whole ring lies in findDots' square.
    if (!inFoundSquare(c.x - 6, c.y - 6) || !inFoundSquare(c.x + 4, c.y + 4)) continue;
    // On this target 12 columns (420 to 860) and 12 rows (260 to 700) pass the test above, so 144
    // dots are compared.
    ++expected;
    bool matched = false;
    for (cv::Point2d const& o : ours)
      matched = matched || (std::fabs(o.x - c.x) <= 0.5 && std::fabs(o.y - c.y) <= 0.5);
    if (!matched) {
      std::fprintf(stderr, "dot at (%g, %g) not found by the diagonal point filter\n", c.x, c.y);
      std::abort();
    }
  }
  // Without this, a square that held no dots would pass with nothing compared.
  if (expected == 0) std::abort();
}

void BM_OxFindDots(benchmark::State& state) {
  checkDotCentres();
  OxImage const target = dotTarget();
  for (auto _ : state) {
    // The filter and findDots mark the image in place, so each pass needs an unmarked copy; the
    // copying is part of the measured time.
    OxImage image = target;
    benchmark::DoNotOptimize(OxImageFilter::diagonalPointFilter(image, true));
    OxImageCalibration::findDots(image, 0, 0);
    benchmark::DoNotOptimize(image.multibytePointer());
  }
}

void BM_CvThresholdConnectedComponents(benchmark::State& state) {
  cv::setNumThreads(1);
  cv::Mat const grey = greyOf(dotTarget());
  // Declared outside the loop so that OpenCV reuses their storage after the first pass.
  cv::Mat binary, labels, stats, centroids;
  for (auto _ : state) {
    cv::threshold(grey, binary, 127, 255, cv::THRESH_BINARY_INV);
    benchmark::DoNotOptimize(cv::connectedComponentsWithStats(binary, labels, stats, centroids, 8, CV_32S));
  }
}

unsigned int const SceneWidth = 384, SceneHeight = 288, PatternX = 180, PatternY = 120, PatternW = 40,
                   PatternH = 20;

/// A dim textured scene with one bright textured pattern.
OxImage scene() {
  OxImage image(3, 0, SceneWidth, SceneHeight);
  std::mt19937 random(3);
  for (unsigned int y = 0; y < SceneHeight; ++y)
    for (unsigned int x = 0; x < SceneWidth; ++x)
      setGrey(image, x, y, static_cast<unsigned char>(random() % 16));
  // Written after the background and over it. Its values of 120 to 239 stand far above the
  // background's 0 to 15, which matters because an unnormalised correlation favours bright areas.
  for (unsigned int y = 0; y < PatternH; ++y)
    for (unsigned int x = 0; x < PatternW; ++x)
      setGrey(image, PatternX + x, PatternY + y, static_cast<unsigned char>(120 + (random() % 120)));
  return image;
}

// Members are initialised in the order declared, so image must stay ahead of the two buffers.
// templ copies the whole scene, so the pattern is searched for in the image it came from.
struct Scan {
  OxImage image = scene();
  std::vector<unsigned char> templ, work;
  Scan()
      : templ(image.multibytePointer(), image.multibytePointer() + SceneWidth * SceneHeight * 3),
        work(SceneWidth * SceneHeight * 3, 0) {}
  float run(int& bx, int& by) {
    // The buffer is passed as writable, so this byte is set again before each scan.
    work[0] = 20;
    return OxImageCalibration::scanMultiplyROI(image, 0, 0, PatternX, PatternY, PatternW, PatternH,
                                               SceneWidth - PatternW - 2, SceneHeight - PatternH - 1, 2, 2,
                                               bx, by, templ.data(), work.data(), "", false);
  }
};

cv::Point cvBest(cv::Mat const& grey, cv::Mat const& pattern, cv::Mat& result) {
  cv::matchTemplate(grey, pattern, result, cv::TM_CCORR);
  cv::Point best;
  // With TM_CCORR the best match is the maximum, so just its location is asked for: the top left
  // corner of the window.
  cv::minMaxLoc(result, nullptr, nullptr, nullptr, &best);
  return best;
}

void BM_OxScanMultiplyROI(benchmark::State& state) {
  Scan scan;
  int bx = 0, by = 0;
  scan.run(bx, by);
  cv::Mat const grey = greyOf(scan.image);
  cv::Mat result;
  cv::Point const best = cvBest(grey, grey(cv::Rect(PatternX, PatternY, PatternW, PatternH)).clone(), result);
  // Agreement alone is not enough: both must also find the place where scene() put the pattern,
  // (180, 120).
  if (bx != best.x || by != best.y || bx != int(PatternX) || by != int(PatternY)) {
    std::fprintf(stderr, "scan best (%d, %d), matchTemplate (%d, %d)\n", bx, by, best.x, best.y);
    std::abort();
  }
  for (auto _ : state) benchmark::DoNotOptimize(scan.run(bx, by));
}

void BM_CvMatchTemplateCcorr(benchmark::State& state) {
  cv::setNumThreads(1);
  OxImage const image = scene();
  cv::Mat const grey = greyOf(image);
  cv::Mat const pattern = grey(cv::Rect(PatternX, PatternY, PatternW, PatternH)).clone();
  cv::Mat result;
  // The timing includes the search for the maximum, since the scan it is compared with also
  // returns a best position.
  for (auto _ : state) benchmark::DoNotOptimize(cvBest(grey, pattern, result));
}

}  // namespace

BENCHMARK(BM_OxFindDots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvThresholdConnectedComponents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OxScanMultiplyROI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvMatchTemplateCcorr)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
