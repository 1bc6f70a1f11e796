// Textures and captures on one GL context (an X11 window on a private
// Xvfb, Mesa's software GL): a 1920 x 1080 RGBA image uploaded by
// loadFromImage, as it is (the context has non-power-of-two textures) and
// padded to 2048 x 2048 (as on a context without them), against
// OpenSceneGraph's osg::Texture2D applying the same osg::Image and against
// raw glTexImage2D; and a 1024 x 768 window rendered and captured into an
// image's flipped copy, against osg::Image::readPixels and raw glReadPixels
// after the same rendering.
#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <osg/Image>
#include <osg/State>
#include <osg/Texture2D>
#include <osg/ref_ptr>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxSimpleWindow.h"
#include "render/oxTexture.h"
#include "sensCore/image/oxImage.h"
#include "tests/support/oxXvfbServer.h"

namespace {

unsigned int const kImageWidth = 1920;
unsigned int const kImageHeight = 1080;
unsigned int const kWindowWidth = 1024;
unsigned int const kWindowHeight = 768;

OxImage patternImage(unsigned int width, unsigned int height) {
  OxImage image(4, 0, width, height);
  unsigned char* const bytes = image.multibytePointer();
  for (unsigned int k = 0; k < image.numChannelValues(); ++k) {
    bytes[k] = static_cast<unsigned char>((k * 7 + k / 4093) & 0xFF);
  }
  return image;
}

/// The private display, the one window and its context, the images, and a
/// message sink that drops the texture names loadFromImage reports.
struct Bench {
  OxXvfbServer server;
  OxSimpleWindow window;
  OxImage upload = patternImage(kImageWidth, kImageHeight);
  OxImage shown = patternImage(kWindowWidth, kWindowHeight);
  osg::ref_ptr<osg::State> osgState = new osg::State;
  bool ready = false;

  Bench() {
    Ox::Print::instance().setSink([](int, std::string const&) {});
    if (!server.start()) {
      return;
    }
    window.setWindowSize(kWindowWidth, kWindowHeight);
    ready = window.setImageBuffer(shown, true) && OxGL::isSupported(OxGL::NonPowerOf2Textures);
    osgState->setContextID(0);
    osgState->initializeExtensionProcs();
  }

  static Bench& instance() {
    static Bench bench;
    return bench;
  }
};

/// Uploads without non-power-of-two support while it lives: the storage is
/// padded to powers of two.
struct PowerOfTwoOnly {
  unsigned int const saved = OxGL::supportStatus;
  PowerOfTwoOnly() { OxGL::supportStatus &= ~(OxGL::NonPowerOf2Textures | OxGL::RectangleTextures); }
  ~PowerOfTwoOnly() { OxGL::supportStatus = saved; }
};

/// The first texels of the texture bound to GL_TEXTURE_2D.
std::vector<unsigned char> boundTexels(unsigned int width, unsigned int height) {
  std::vector<unsigned char> texels(std::size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

bool sameRows(std::vector<unsigned char> const& texels, unsigned int storageWidth, OxImage const& image) {
  std::size_t const row = std::size_t(image.imageWidth()) * 4;
  for (unsigned int y = 0; y < image.imageHeight(); ++y) {
    if (std::memcmp(texels.data() + y * std::size_t(storageWidth) * 4, image.multibytePointer() + y * row,
                    row) != 0) {
      return false;
    }
  }
  return true;
}

/// The shared bench with its window current, or null (the run skipped)
/// when the context lacks non-power-of-two textures.
Bench* readyBench(benchmark::State& state) {
  Bench& bench = Bench::instance();
  if (!bench.ready) {
    state.SkipWithError("no window with non-power-of-two textures");
    return nullptr;
  }
  bench.window.makeCurrent();
  return &bench;
}

/// A new texture name bound to GL_TEXTURE_2D, nearest filtering, rows
/// unpacked byte-aligned: the raw uploads' set-up.
GLuint newNearestTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  return name;
}

/// `loadFromImage` of the 1920 x 1080 image, into storage of its own size or,
/// without non-power-of-two support, padded to 2048 x 2048.
void uploadWithOx(benchmark::State& state, bool padded) {
  Bench* const ready = readyBench(state);
  if (ready == nullptr) return;
  Bench& bench = *ready;
  std::optional<PowerOfTwoOnly> powerOfTwo;
  if (padded) powerOfTwo.emplace();
  unsigned int const storageWidth = padded ? 2048 : kImageWidth;
  unsigned int const storageHeight = padded ? 2048 : kImageHeight;
  OxTexture texture;
  if (!texture.loadFromImage(bench.upload, OxTextureParameters()) || texture.width() != storageWidth ||
      !sameRows(boundTexels(storageWidth, storageHeight), storageWidth, bench.upload)) {
    state.SkipWithError("the texture does not hold the image");
    return;
  }
  for (auto _ : state) {
    texture.loadFromImage(bench.upload, OxTextureParameters());
    glFinish();
  }
}

void BM_UploadImage_Ox(benchmark::State& state) { uploadWithOx(state, false); }
BENCHMARK(BM_UploadImage_Ox)->Unit(benchmark::kMillisecond);

void BM_UploadImage_Padded_Ox(benchmark::State& state) { uploadWithOx(state, true); }
BENCHMARK(BM_UploadImage_Padded_Ox)->Unit(benchmark::kMillisecond);

void BM_UploadImage_OpenSceneGraph(benchmark::State& state) {
  Bench* const ready = readyBench(state);
  if (ready == nullptr) return;
  Bench& bench = *ready;
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->setImage(kImageWidth, kImageHeight, 1, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE,
                  const_cast<unsigned char*>(bench.upload.multibytePointer()), osg::Image::NO_DELETE, 1);
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  texture->setResizeNonPowerOfTwoHint(false);
  texture->apply(*bench.osgState);
  if (!sameRows(boundTexels(kImageWidth, kImageHeight), kImageWidth, bench.upload)) {
    state.SkipWithError("the texture does not hold the image");
    return;
  }
  for (auto _ : state) {
    // A changed image goes up again on the next apply.
    image->dirty();
    texture->apply(*bench.osgState);
    glFinish();
  }
  texture->releaseGLObjects(bench.osgState.get());
}
BENCHMARK(BM_UploadImage_OpenSceneGraph)->Unit(benchmark::kMillisecond);

void BM_UploadImage_RawGL(benchmark::State& state) {
  Bench* const ready = readyBench(state);
  if (ready == nullptr) return;
  Bench& bench = *ready;
  GLuint const name = newNearestTexture();
  for (auto _ : state) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kImageWidth, kImageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bench.upload.multibytePointer());
    glFinish();
  }
  glDeleteTextures(1, &name);
}
BENCHMARK(BM_UploadImage_RawGL)->Unit(benchmark::kMillisecond);

/// The same padded storage by hand: a zero-filled 2048 x 2048 buffer with
/// the image's rows copied in, uploaded in one call.
void BM_UploadImage_Padded_RawGL(benchmark::State& state) {
  Bench* const ready = readyBench(state);
  if (ready == nullptr) return;
  Bench& bench = *ready;
  GLuint const name = newNearestTexture();
  std::size_t const row = std::size_t(kImageWidth) * 4;
  for (auto _ : state) {
    std::vector<unsigned char> padded(std::size_t(2048) * 2048 * 4, 0);
    for (unsigned int y = 0; y < kImageHeight; ++y) {
      std::memcpy(padded.data() + y * std::size_t(2048) * 4, bench.upload.multibytePointer() + y * row, row);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    glFinish();
  }
  glDeleteTextures(1, &name);
}
BENCHMARK(BM_UploadImage_Padded_RawGL)->Unit(benchmark::kMillisecond);

void BM_RenderAndCapture_Ox(benchmark::State& state) {
  Bench* const ready = readyBench(state);
  if (ready == nullptr) return;
  Bench& bench = *ready;
  OxImage capture;
  bench.window.renderSceneAndCaptureImage(capture, 8, nullptr);
  std::vector<unsigned char> raw(std::size_t(kWindowWidth) * kWindowHeight * 3);
  bench.window.renderScene(false);
  glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  if (std::memcmp(capture.flippedMultibytePointer(), raw.data(), raw.size()) != 0) {
    state.SkipWithError("the capture differs from glReadPixels");
    return;
  }
  // Once the image has its size, a capture allocates nothing. (The first
  // frames of a new drawing state let Mesa compile its code, which does.)
  for (int i = 0; i < 10; ++i) {
    bench.window.renderSceneAndCaptureImage(capture, 8, nullptr);
  }
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (int i = 0; i < 10; ++i) {
    bench.window.renderSceneAndCaptureImage(capture, 8, nullptr);
  }
  OxBench::countAllocations = false;
  if (OxBench::allocationCount != 0) {
    state.SkipWithError("a capture allocates");
    return;
  }
  for (auto _ : state) {
    bench.window.renderSceneAndCaptureImage(capture, 8, nullptr);
  }
}
BENCHMARK(BM_RenderAndCapture_Ox)->Unit(benchmark::kMillisecond);

void BM_RenderAndCapture_OpenSceneGraph(benchmark::State& state) {
  Bench* const ready = readyBench(state);
  if (ready == nullptr) return;
  Bench& bench = *ready;
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->setPacking(1);
  for (auto _ : state) {
    bench.window.renderScene(false);
    image->readPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, 1);
    bench.window.swapBuffers();
  }
}
BENCHMARK(BM_RenderAndCapture_OpenSceneGraph)->Unit(benchmark::kMillisecond);

void BM_RenderAndCapture_RawGL(benchmark::State& state) {
  Bench* const ready = readyBench(state);
  if (ready == nullptr) return;
  Bench& bench = *ready;
  std::vector<unsigned char> pixels(std::size_t(kWindowWidth) * kWindowHeight * 3);
  for (auto _ : state) {
    bench.window.renderScene(false);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    bench.window.swapBuffers();
  }
}
BENCHMARK(BM_RenderAndCapture_RawGL)->Unit(benchmark::kMillisecond);

}  // namespace
