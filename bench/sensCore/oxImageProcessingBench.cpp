// The image toolboxes against OpenCV 4 on one thread (cv::setNumThreads(1)),
// on RGB frames of 1024 x 768 and 1920 x 1080: grey and HSV planes against
// cv::max of the channels and cv::cvtColor, the 5-tap low-pass against
// cv::sepFilter2D, the contrast-normalised Sobel edges against cv::Sobel with
// the magnitude, dilation against cv::dilate, halving against cv::pyrDown,
// resampling against cv::resize (nearest, pixel centres) and Canny edges
// against cv::Canny. Where the two compute the same thing the results are
// compared before timing (Sobel and halving use other kernels and sizes, so
// only their costs are comparable). A 128-character line at 14 points is
// drawn against the same FreeType 2 calls made directly.

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>
#include <vector>

#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/processing/oxImageColorConversion.h"
#include "sensCore/processing/oxImageFilter.h"
#include "sensCore/processing/oxReframingTool.h"
#include "sensCore/text/oxTextDescriptor.h"
#include "sensCore/text/oxTextRenderingTool.h"
#include "visualization/oxColor.h"

namespace {

// OpenCV on one thread for every run, also where the toolkit calls it.
[[maybe_unused]] bool const theOneThread = (cv::setNumThreads(1), true);

unsigned int widthOf(benchmark::State const& state) { return static_cast<unsigned int>(state.range(0)); }
// Both dimensions are arguments here, since the two frame sizes have different aspect ratios.
unsigned int heightOf(benchmark::State const& state) { return static_cast<unsigned int>(state.range(1)); }

/// Smooth blobs with noise, so that edges and spots exist.
OxImage frame(unsigned int bytes, unsigned int width, unsigned int height) {
  OxImage image(bytes, 0, width, height);
  // A fixed seed lets both sides of a pair build the same frame on their own.
  std::mt19937 random(7);
  unsigned char* p = image.multibytePointer();
  // Cells of 37 x 23 pixels step through the levels 0, 90 and 180, shifted by one level per
  // channel. The noise is the top four bits of a 32-bit number, 0 to 15. For x = 40, y = 0, c = 2
  // the level is (1 + 0 + 2) % 3 = 0. The largest value is 195, so nothing wraps.
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x)
      for (unsigned int c = 0; c < bytes; ++c)
        *p++ = static_cast<unsigned char>(((x / 37 + y / 23 + c) % 3) * 90 + (random() >> 28));
  return image;
}

cv::Mat matOf(OxImage const& image) {
  // Channels keep their RGB order here, so the OpenCV calls on the result must use the RGB
  // conversion codes.
  int const type = CV_MAKETYPE(CV_8U, static_cast<int>(image.multibytesPerValue()));
  // The clone gives the Mat its own pixels. reduceCv passes a temporary frame, and lowPassCv
  // filters its image in place afterwards.
  return cv::Mat(static_cast<int>(image.imageHeight()), static_cast<int>(image.imageWidth()), type,
                 const_cast<unsigned char*>(image.multibytePointer()))
      .clone();
}

/// Largest difference of two byte runs over rows and columns away from a border.
int maxDifference(unsigned char const* a, unsigned char const* b, int width, int height, int channels,
                  int border) {
  // Stays 0 when the border leaves no pixels to compare, so such a call reports equality.
  int worst = 0;
  // Both buffers must be packed without row padding, as a single index serves both. With width
  // 1024, three channels and border 1, x runs from 3 to 3068.
  for (int y = border; y < height - border; ++y)
    for (int x = border * channels; x < (width - border) * channels; ++x) {
      std::size_t const k = static_cast<std::size_t>(y) * width * channels + x;
      worst = std::max(worst, std::abs(int(a[k]) - int(b[k])));
    }
  return worst;
}

// Unlike a macro that follows an arrow, this one brings its own, so it comes straight after
// BENCHMARK(...).
#define OX_SIZES ->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond)

void grayOx(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  // The output image lives outside the loop and is handed to each pass again.
  OxImage grey;
  for (auto _ : state) benchmark::DoNotOptimize(OxImageColorConversion::RGBToGray(image, grey));
}
void grayCv(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  cv::Mat const rgb = matOf(image);
  std::vector<cv::Mat> channels;
  cv::Mat grey;
  OxImage ours;
  OxImageColorConversion::RGBToGray(image, ours);
  cv::split(rgb, channels);
  // The grey value is the largest of the three channels, not a weighted sum: (10, 100, 190) gives
  // 190. The check allows no difference, right up to the edges.
  cv::max(cv::max(channels[0], channels[1]), channels[2], grey);
  if (maxDifference(ours.multibytePointer(), grey.data, grey.cols, grey.rows, 1, 0) != 0)
    state.SkipWithError("grey planes differ");
  for (auto _ : state) {
    // The split is timed as well, because the toolkit's call also starts from interleaved pixels.
    cv::split(rgb, channels);
    cv::max(cv::max(channels[0], channels[1]), channels[2], grey);
    benchmark::DoNotOptimize(grey.data);
  }
}

void hsvOx(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  OxXmlVectorType<OxImage> planes;
  for (auto _ : state) benchmark::DoNotOptimize(OxImageColorConversion::rgbToHsv(image, planes));
}
void hsvCv(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  cv::Mat const rgb = matOf(image);
  cv::Mat hsv;
  // The FULL variant spreads hue over the whole byte range instead of 0 to 179. Saturation and
  // value are the same in both variants.
  cv::cvtColor(rgb, hsv, cv::COLOR_RGB2HSV_FULL);
  OxXmlVectorType<OxImage> planes;
  OxImageColorConversion::rgbToHsv(image, planes);
  std::vector<cv::Mat> split;
  // The planes are separated only for the check; the timed loop below leaves the OpenCV result
  // interleaved.
  cv::split(hsv, split);
  // Hue runs on a circle of 255 steps here and 256 there: saturation and value are compared.
  if (maxDifference(planes[1].multibytePointer(), split[1].data, rgb.cols, rgb.rows, 1, 0) > 1 ||
      maxDifference(planes[2].multibytePointer(), split[2].data, rgb.cols, rgb.rows, 1, 0) != 0)
    state.SkipWithError("saturation or value planes differ");
  for (auto _ : state) {
    cv::cvtColor(rgb, hsv, cv::COLOR_RGB2HSV_FULL);
    benchmark::DoNotOptimize(hsv.data);
  }
}

void lowPassOx(benchmark::State& state) {
  OxImage image = frame(3, widthOf(state), heightOf(state));
  // The filter works in place, so the image is not const and each pass takes the output of the one
  // before.
  for (auto _ : state) benchmark::DoNotOptimize(OxImageFilter::lowPassFilter(image, 1, 5, 5, 1));
}
void lowPassCv(benchmark::State& state) {
  OxImage image = frame(3, widthOf(state), heightOf(state));
  std::vector<cv::Mat> split;
  cv::split(matOf(image), split);
  cv::Mat const green = split[1];
  // The taps add up to 1, so flat areas keep their value. The same row serves both directions,
  // which makes a 5 x 5 separable filter.
  cv::Mat const taps = (cv::Mat_<float>(1, 5) << 0.1f, 0.2f, 0.4f, 0.2f, 0.1f);
  cv::Mat smooth;
  // Within two pixels of the edge the taps reach outside the image, where the result depends on
  // the border rule. The comparison below therefore leaves out a border of 2.
  cv::sepFilter2D(green, smooth, CV_8U, taps, taps);
  // This changes image itself, so splitting it again yields the toolkit's plane for the
  // comparison.
  OxImageFilter::lowPassFilter(image, 1, 5, 5, 1);
  cv::split(matOf(image), split);
  // Two truncating passes here, one rounding there.
  if (maxDifference(split[1].data, smooth.data, smooth.cols, smooth.rows, 1, 2) > 2)
    state.SkipWithError("low-passed planes differ");
  for (auto _ : state) {
    cv::sepFilter2D(green, smooth, CV_8U, taps, taps);
    benchmark::DoNotOptimize(smooth.data);
  }
}

void sobelOx(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  std::vector<unsigned char> edges(image.numChannelValues());
  for (auto _ : state) benchmark::DoNotOptimize(OxImageFilter::sobelFilter(image, edges.data()));
}
void sobelCv(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  cv::Mat const rgb = matOf(image);
  cv::Mat grey, gx, gy, magnitude;
  for (auto _ : state) {
    // This grey is OpenCV's weighted sum, not the channel maximum used in grayCv.
    cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
    // Float output keeps negative slopes and large sums. A 3 x 3 Sobel response on bytes reaches 4
    // * 255 = 1020, which eight bits would clip.
    cv::Sobel(grey, gx, CV_32F, 1, 0, 3);
    cv::Sobel(grey, gy, CV_32F, 0, 1, 3);
    cv::magnitude(gx, gy, magnitude);
    benchmark::DoNotOptimize(magnitude.data);
  }
}

void dilateOx(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  // The result goes to a separate buffer with one byte per channel value, so the source stays
  // unchanged between passes.
  std::vector<unsigned char> out(image.numChannelValues());
  for (auto _ : state) benchmark::DoNotOptimize(OxImageFilter::dilate(image, 3, 3, out.data()));
}
void dilateCv(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  cv::Mat const rgb = matOf(image);
  cv::Mat dilated;
  // A full rectangle matches the 3 x 3 window given to the toolkit. Another kernel shape would
  // make the check fail.
  cv::Mat const kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  cv::dilate(rgb, dilated, kernel);
  std::vector<unsigned char> ours(image.numChannelValues());
  OxImageFilter::dilate(image, 3, 3, ours.data());
  // The outermost ring is left out, as its 3 x 3 window extends beyond the image. Inside it the
  // bytes must be equal.
  if (maxDifference(ours.data(), dilated.data, rgb.cols, rgb.rows, 3, 1) != 0)
    state.SkipWithError("dilations differ");
  for (auto _ : state) {
    cv::dilate(rgb, dilated, kernel);
    benchmark::DoNotOptimize(dilated.data);
  }
}

void reduceOx(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  // Halving both sides leaves a quarter of the values: 1920 * 1080 * 3 / 4 = 1,555,200, which is
  // 960 * 540 * 3. Three more bytes are added.
  std::vector<unsigned char> out(image.numChannelValues() / 4 + 3);
  for (auto _ : state) benchmark::DoNotOptimize(OxImageFilter::reduce2(image, out.data()));
}
void reduceCv(benchmark::State& state) {
  cv::Mat const rgb = matOf(frame(3, widthOf(state), heightOf(state)));
  cv::Mat half;
  for (auto _ : state) {
    // pyrDown smooths with a 5 x 5 Gaussian before it drops every other row and column, so its
    // pixels are not compared with those of reduce2.
    cv::pyrDown(rgb, half);
    benchmark::DoNotOptimize(half.data);
  }
}

void resampleOx(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  // The height follows the source's aspect ratio: 640 * 768 / 1024 = 480 and 640 * 1080 / 1920 =
  // 360. Dividing first would give 0 in integer arithmetic.
  OxImage out(3, 0, 640, 640 * heightOf(state) / widthOf(state));
  OxReframingTool const tool;
  OxColor const black(0, 0, 0, 1);
  // The two points span the whole source frame, which is also what cv::resize covers in
  // resampleCv.
  OxImagePoint const a(0, 0), b(image.imageWidth(), image.imageHeight());
  for (auto _ : state) benchmark::DoNotOptimize(tool.resample(image, out, a, b, nullptr, black));
}
void resampleCv(benchmark::State& state) {
  OxImage const image = frame(3, widthOf(state), heightOf(state));
  cv::Mat const rgb = matOf(image);
  OxImage ours(3, 0, 640, 640 * heightOf(state) / widthOf(state));
  OxReframingTool().resample(image, ours, OxImagePoint(0, 0),
                             OxImagePoint(image.imageWidth(), image.imageHeight()), nullptr,
                             OxColor(0, 0, 0, 1));
  cv::Mat small;
  // cv::Size takes the width first, while the cv::Mat constructor in matOf takes the rows first.
  cv::Size const size(static_cast<int>(ours.imageWidth()), static_cast<int>(ours.imageHeight()));
  // The exact variant samples at pixel centres. From 1024 to 640 the step is 1.6, so target column
  // 1 reads source column 1.5 * 1.6 = 2.4, that is 2. Plain INTER_NEAREST would take column 1 and
  // fail the check.
  cv::resize(rgb, small, size, 0, 0, cv::INTER_NEAREST_EXACT);
  if (maxDifference(ours.multibytePointer(), small.data, small.cols, small.rows, 3, 0) != 0)
    state.SkipWithError("resampled frames differ");
  for (auto _ : state) {
    cv::resize(rgb, small, size, 0, 0, cv::INTER_NEAREST_EXACT);
    benchmark::DoNotOptimize(small.data);
  }
}

// Both Canny benchmarks start from the toolkit's grey plane, so differences in grey conversion
// cannot enter their comparison.
OxImage greyFrame(benchmark::State const& state) {
  OxImage grey;
  OxImageColorConversion::RGBToGray(frame(3, widthOf(state), heightOf(state)), grey);
  return grey;
}

void cannyOx(benchmark::State& state) {
  OxImage const grey = greyFrame(state);
  OxImage edges;
  for (auto _ : state) benchmark::DoNotOptimize(OxImageFilter::cannyEdge(grey, edges, 75, 250));
}
void cannyCv(benchmark::State& state) {
  OxImage const grey = greyFrame(state);
  cv::Mat const source = matOf(grey);
  cv::Mat edges;
  // The thresholds must equal those passed to cannyEdge. Gradients between the two count as edges
  // only when connected to one above the upper threshold. The last argument is the Sobel aperture.
  cv::Canny(source, edges, 75, 250, 3);
  OxImage ours;
  OxImageFilter::cannyEdge(grey, ours, 75, 250);
  // The edge maps must match at every pixel, including the image border.
  if (maxDifference(ours.multibytePointer(), edges.data, edges.cols, edges.rows, 1, 0) != 0)
    state.SkipWithError("edges differ");
  for (auto _ : state) {
    cv::Canny(source, edges, 75, 250, 3);
    benchmark::DoNotOptimize(edges.data);
  }
}

// textFreeType opens this path itself, while textOx reaches the same file through the link made in
// linkFonts.
std::string const fontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

std::string textLine() {
  std::string text;
  // The characters run from 'A' to 'z', 58 codes including the six signs between the two
  // alphabets, and then start over. 128 = 2 * 58 + 12, so the line ends with 'L'.
  for (int k = 0; k < 128; ++k) text += static_cast<char>('A' + k % 58);
  return text;
}

/// A fonts folder whose arial.ttf is the font the direct calls open.
void linkFonts() {
  // The static initialiser runs the lambda once per process, so later calls cost nothing and
  // change nothing.
  static bool const linked = [] {
    std::filesystem::path const base = std::filesystem::temp_directory_path() / "oxTextBench";
    std::filesystem::create_directories(base / "fonts");
    // A link left by an earlier run makes create_symlink fail. The error-code overload keeps that
    // from throwing.
    std::error_code ignored;
    std::filesystem::create_symlink(fontFile, base / "fonts" / "arial.ttf", ignored);
    // The final 1 replaces a value already set in the environment, so the lookup goes to the
    // folder made here.
    setenv("linux_base", base.c_str(), 1);
    return true;
  }();
  (void)linked;
}

void textOx(benchmark::State& state) {
  // This comes first so that the link and the variable exist before the descriptor and the tool
  // are made.
  linkFonts();
  OxImage image(1, 0, 1920, 40);
  // Column 0 and row 30 match the pen start and the baseline of textFreeType, whose buffer has the
  // same 1920 x 40 size.
  OxTextDescriptor descriptor(textLine(), OxPixel(0, 30));
  descriptor.setFont(1);
  descriptor.setPointSize(14);
  OxTextRenderingTool tool;
  for (auto _ : state) benchmark::DoNotOptimize(tool.addText(descriptor, image));
}
void textFreeType(benchmark::State& state) {
  std::vector<unsigned char> image(1920 * 40);
  std::string const text = textLine();
  for (auto _ : state) {
    FT_Library library;
    FT_Face face;
    // The library and the face are opened on every pass, so their setup belongs to the time
    // measured here.
    FT_Init_FreeType(&library);
    FT_New_Face(library, fontFile.c_str(), 0, &face);
    // FreeType takes sizes in 1/64 point, and a width of 0 means the same as the height. At 96
    // dpi, 14 points are 14 * 96 / 72, about 18.7 pixels.
    FT_Set_Char_Size(face, 0, 14 * 64, 96, 96);
    long pen = 0;
    for (char c : text) {
      // Rendering yields one coverage byte per pixel. A character that fails to load is skipped
      // and does not move the pen.
      if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
        continue;
      FT_Bitmap const& bitmap = face->glyph->bitmap;
      // bitmap_top counts upwards from the baseline while image rows count downwards, hence the
      // subtraction: a glyph 13 rows tall above the baseline starts at row 17.
      long const left = pen + face->glyph->bitmap_left, top = 30 - face->glyph->bitmap_top;
      for (unsigned int r = 0; r < bitmap.rows; ++r)
        for (unsigned int i = 0; i < bitmap.width; ++i) {
          // Signed coordinates let a glyph that starts left of the image give a negative x, which
          // the bounds test below rejects.
          long const x = left + i, y = top + r;
          // Rows are pitch bytes apart, which may be more than the width. Zero coverage is not
          // stored, so the empty part of one glyph's box does not erase its neighbour.
          unsigned char const v = bitmap.buffer[r * bitmap.pitch + i];
          if (x >= 0 && x < 1920 && y >= 0 && y < 40 && v != 0) image[y * 1920 + x] = v;
        }
      // The advance is in 1/64 pixel and its fraction is dropped: 800 / 64 moves the pen by 12,
      // not 12.5.
      pen += face->glyph->advance.x / 64;
    }
    // This also releases the face opened from the library, so no separate call is needed for it.
    FT_Done_FreeType(library);
    benchmark::DoNotOptimize(image.data());
  }
}

}  // namespace

BENCHMARK(grayOx) OX_SIZES;
BENCHMARK(grayCv) OX_SIZES;
BENCHMARK(hsvOx) OX_SIZES;
BENCHMARK(hsvCv) OX_SIZES;
BENCHMARK(lowPassOx) OX_SIZES;
BENCHMARK(lowPassCv) OX_SIZES;
BENCHMARK(sobelOx) OX_SIZES;
BENCHMARK(sobelCv) OX_SIZES;
BENCHMARK(dilateOx) OX_SIZES;
BENCHMARK(dilateCv) OX_SIZES;
BENCHMARK(reduceOx) OX_SIZES;
BENCHMARK(reduceCv) OX_SIZES;
BENCHMARK(resampleOx) OX_SIZES;
BENCHMARK(resampleCv) OX_SIZES;
BENCHMARK(cannyOx) OX_SIZES;
BENCHMARK(cannyCv) OX_SIZES;
// The text pair takes no size arguments, as both draw into a fixed 1920 x 40 image.
BENCHMARK(textOx)->Unit(benchmark::kMicrosecond);
BENCHMARK(textFreeType)->Unit(benchmark::kMicrosecond);
