// The image's pixel operations against OpenCV 4's cv::Mat on the same
// 1920 x 1080 frames: the refresh from the flipped copy against a vertical
// cv::flip, a 512 x 512 cut against Mat(roi).copyTo, grey to RGB against
// cv::cvtColor, and the un-sharing first write to a copy against Mat::clone.
// Each pair is checked byte for byte before it is timed, and timed by the
// clock on the wall, OpenCV on one thread. The XML write and read of a
// 640 x 480 RGB image report their speed in bytes of document.

#include <benchmark/benchmark.h>

#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>

#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"

namespace {

// OpenCV on one thread for every run, also where the toolkit calls it.
[[maybe_unused]] bool const theOneThread = (cv::setNumThreads(1), true);

unsigned int const Width = 1920;
unsigned int const Height = 1080;

/// A frame of seeded random bytes.
OxImage randomImage(unsigned int bytes, unsigned int width = Width, unsigned int height = Height) {
  OxImage image(bytes, 0, width, height);
  std::mt19937 random(7);
  unsigned char* const p = image.multibytePointer();
  unsigned int const n = image.numChannelValues();
  for (unsigned int k = 0; k < n; ++k) p[k] = static_cast<unsigned char>(random() >> 24);
  return image;
}

/// A matrix over a copy of the image's bytes.
cv::Mat matOf(OxImage const& image) {
  int const type = CV_MAKETYPE(CV_8U, static_cast<int>(image.multibytesPerValue()));
  cv::Mat view(static_cast<int>(image.imageHeight()), static_cast<int>(image.imageWidth()), type,
               const_cast<unsigned char*>(image.multibytePointer()));
  return view.clone();
}

bool sameBytes(OxImage const& image, cv::Mat const& mat) {
  std::size_t const n = image.numChannelValues();
  return mat.isContinuous() && mat.total() * mat.elemSize() == n &&
         std::memcmp(image.multibytePointer(), mat.data, n) == 0;
}

void refresh(benchmark::State& state) {
  OxImage image = randomImage(static_cast<unsigned int>(state.range(0)));
  cv::Mat const frame = matOf(image);
  image.copyFromOrToFlipped(false);  // the bottom-up rows, as a GL read leaves them
  image.copyFromFlippedIfNeeded();
  if (!sameBytes(image, frame)) state.SkipWithError("the refresh differs from the frame");
  for (auto _ : state) {
    image.flippedMultibytePointer();
    image.copyFromFlippedIfNeeded();
    benchmark::DoNotOptimize(image.multibytePointer());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * image.numChannelValues());
}

void openCvFlip(benchmark::State& state) {
  OxImage image = randomImage(static_cast<unsigned int>(state.range(0)));
  cv::Mat const frame = matOf(image);
  image.copyFromOrToFlipped(false);
  cv::Mat const bottomUp(
      frame.rows, frame.cols, frame.type(),
      const_cast<unsigned char*>(static_cast<OxImage const&>(image).flippedMultibytePointer()));
  cv::Mat out;
  cv::flip(bottomUp, out, 0);
  if (out.total() * out.elemSize() != image.numChannelValues() ||
      std::memcmp(out.data, frame.data, image.numChannelValues()) != 0)
    state.SkipWithError("cv::flip differs from the frame");
  for (auto _ : state) {
    cv::flip(bottomUp, out, 0);
    benchmark::DoNotOptimize(out.data);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * image.numChannelValues());
}

OxImageBlock const Cut(OxPixel(700, 300), OxPixel(1211, 811));

void subimage(benchmark::State& state) {
  OxImage const image = randomImage(static_cast<unsigned int>(state.range(0)));
  cv::Mat const frame = matOf(image);
  cv::Mat expected;
  frame(cv::Rect(700, 300, 512, 512)).copyTo(expected);
  OxImage part;
  image.getSubimage(Cut, part);
  if (!sameBytes(part, expected)) state.SkipWithError("the cut differs from OpenCV's");
  for (auto _ : state) {
    image.getSubimage(Cut, part);
    benchmark::DoNotOptimize(part.multibytePointer());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * part.numChannelValues());
}

void openCvRoiCopy(benchmark::State& state) {
  cv::Mat const frame = matOf(randomImage(static_cast<unsigned int>(state.range(0))));
  cv::Mat part;
  for (auto _ : state) {
    frame(cv::Rect(700, 300, 512, 512)).copyTo(part);
    benchmark::DoNotOptimize(part.data);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * part.total() * part.elemSize());
}

void greyToRgb(benchmark::State& state) {
  OxImage const grey = randomImage(1);
  cv::Mat expected;
  cv::cvtColor(matOf(grey), expected, cv::COLOR_GRAY2RGB);
  OxImage image = grey;
  image.convertSelfToRGB();
  if (!sameBytes(image, expected)) state.SkipWithError("the RGB image differs from OpenCV's");
  for (auto _ : state) {
    // A fresh copy of the grey image each time: the conversion replaces the bytes.
    image = grey;
    image.convertSelfToRGB();
    benchmark::DoNotOptimize(image.multibytePointer());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * grey.numChannelValues());
}

/// The conversion makes a new image, so OpenCV's result is a new matrix each time.
void openCvGreyToRgb(benchmark::State& state) {
  cv::Mat const grey = matOf(randomImage(1));
  for (auto _ : state) {
    cv::Mat rgb;
    cv::cvtColor(grey, rgb, cv::COLOR_GRAY2RGB);
    benchmark::DoNotOptimize(rgb.data);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * grey.total());
}

/// The same into a matrix that keeps its storage.
void openCvGreyToRgbReused(benchmark::State& state) {
  cv::Mat const grey = matOf(randomImage(1));
  cv::Mat rgb;
  for (auto _ : state) {
    cv::cvtColor(grey, rgb, cv::COLOR_GRAY2RGB);
    benchmark::DoNotOptimize(rgb.data);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * grey.total());
}

void firstWrite(benchmark::State& state) {
  OxImage const image = randomImage(static_cast<unsigned int>(state.range(0)));
  cv::Mat const frame = matOf(image);
  for (auto _ : state) {
    OxImage copy = image;
    copy.setMultibyteValue(0, 0, 0, 1);
    benchmark::DoNotOptimize(copy.multibytePointer());
  }
  OxImage copy = image;
  copy.multibytePointer();
  if (!sameBytes(copy, frame) || copy.multibytePointer() == image.multibytePointer())
    state.SkipWithError("the un-shared copy differs");
  state.SetBytesProcessed(int64_t(state.iterations()) * image.numChannelValues());
}

void openCvClone(benchmark::State& state) {
  cv::Mat const frame = matOf(randomImage(static_cast<unsigned int>(state.range(0))));
  for (auto _ : state) {
    cv::Mat copy = frame.clone();
    copy.data[0] = 1;
    benchmark::DoNotOptimize(copy.data);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * frame.total() * frame.elemSize());
}

void xmlWrite(benchmark::State& state) {
  OxImage const image = randomImage(3, 640, 480);
  std::string text;
  for (auto _ : state) {
    image.writeToBuffer(text, OxSensorCore::OxImageToken);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void xmlRead(benchmark::State& state) {
  OxImage const image = randomImage(3, 640, 480);
  std::string text;
  image.writeToBuffer(text, OxSensorCore::OxImageToken);
  OxImage back;
  back.readFromBuffer(text);
  if (!(back == image)) state.SkipWithError("the image does not read back");
  for (auto _ : state) {
    back.readFromBuffer(text);
    benchmark::DoNotOptimize(back.multibytePointer());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

}  // namespace

BENCHMARK(refresh)->Arg(3)->Arg(4)->UseRealTime();
BENCHMARK(openCvFlip)->Arg(3)->Arg(4)->UseRealTime();
BENCHMARK(subimage)->Arg(3)->Arg(4)->UseRealTime();
BENCHMARK(openCvRoiCopy)->Arg(3)->Arg(4)->UseRealTime();
BENCHMARK(greyToRgb)->UseRealTime();
BENCHMARK(openCvGreyToRgb)->UseRealTime();
BENCHMARK(openCvGreyToRgbReused)->UseRealTime();
BENCHMARK(firstWrite)->Arg(3)->Arg(4)->UseRealTime();
BENCHMARK(openCvClone)->Arg(3)->Arg(4)->UseRealTime();
BENCHMARK(xmlWrite)->UseRealTime();
BENCHMARK(xmlRead)->UseRealTime();
