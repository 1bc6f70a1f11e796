// Image files of 1024 x 768 and 4096 x 3072 RGB pixels: JPEG (quality 75),
// TIFF (PackBits), BMP and PGM (grey) read and written through
// OxImageReaderWriter against OpenCV's cv::imread and cv::imwrite on the
// same pixels, and JPEG and TIFF also against direct libjpeg-turbo and
// libtiff calls, after checking that the readers decode the same bytes.
// Files live in the temporary folder.

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstddef>
#include <jpeglib.h>
// clang-format on

#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"

namespace {

// OpenCV on one thread for every run, also where the toolkit calls it.
[[maybe_unused]] bool const theOneThread = (cv::setNumThreads(1), true);

/// Smooth gradients with a little noise: photograph-like for the codecs.
OxImage picture(unsigned int bytesPerValue, unsigned int width, unsigned int height) {
  // The read and write benchmarks count on this layout: bytesPerValue bytes per pixel, 3 for
  // colour files and 1 for PGM.
  OxImage image(bytesPerValue, 0, width, height);
  // The fixed seed makes each call with the same arguments return the same pixels, so the toolkit,
  // direct and OpenCV runs can each build their own picture and still work on equal data.
  std::mt19937 random(11);
  // The pointer runs straight through the image without skipping at row ends, so rows lie back to
  // back with no padding. The direct writers compute their row addresses on the same basis.
  unsigned char* p = image.multibytePointer();
  // For x = 100, y = 40, c = 1 the value is 100 * 2 / 8 + 40 / 4 = 35 plus noise of 0 to 7. Each
  // channel rises at its own rate along x, and sums above 255 wrap through the mask.
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x)
      for (unsigned int c = 0; c < bytesPerValue; ++c)
        *p++ = static_cast<unsigned char>((x * (c + 1) / 8 + y / 4 + random() % 8) & 0xff);
  return image;
}

// path(".jpg", 1024) gives oxImageFileBench1024.jpg in the temporary folder. The width keeps the
// two sizes in separate files, and the name comes last so that its extension ends the path, where
// cv::imwrite looks for the format.
std::string path(char const* name, unsigned int width) {
  return (std::filesystem::temp_directory_path() / ("oxImageFileBench" + std::to_string(width) + name))
      .string();
}

// Fills pixels with tightly packed rows and returns false only when the file cannot be opened. A
// vector passed in again keeps its storage, so repeated reads of one file allocate it once.
bool directJpegRead(std::string const& name, std::vector<unsigned char>& pixels) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) return false;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  // The error manager has to be in place before jpeg_create_decompress, since that call may
  // already report an error through it.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  // The output sizes are valid only after jpeg_start_decompress. For a 1024-pixel RGB row this
  // gives 1024 * 3 = 3072 bytes.
  std::size_t const row = std::size_t(cinfo.output_width) * cinfo.output_components;
  pixels.resize(row * cinfo.output_height);
  // jpeg_read_scanlines advances output_scanline itself, so the loop has no counter and the target
  // row is worked out afresh from that field on each pass.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW line = pixels.data() + row * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &line, 1);
  }
  // Finishing is allowed only once all rows have been read, which the loop guarantees. The file is
  // closed last because libjpeg reads from it until then.
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);
  return true;
}

// Expects three bytes per pixel in RGB order. It serves both as the timed body of
// BM_DirectJpegWrite and as the preparation step of BM_DirectJpegRead.
void directJpegWrite(std::string const& name, OxImage const& image) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  // Size, component count and colour space must be set before jpeg_set_defaults, which derives the
  // remaining settings from in_color_space.
  cinfo.image_width = image.imageWidth();
  cinfo.image_height = image.imageHeight();
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // The quality must follow jpeg_set_defaults, which would otherwise replace it. It has to stay
  // equal to the value in cvParameters, or the direct and OpenCV writers do different work.
  jpeg_set_quality(&cinfo, 75, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  unsigned char const* pixels = image.multibytePointer();
  std::size_t const row = std::size_t(image.imageWidth()) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    // JSAMPROW is not a pointer to const, although the compressor only reads the row. The cast
    // spares a copy of each line.
    JSAMPROW line = const_cast<JSAMPROW>(pixels + row * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &line, 1);
  }
  // This writes out the data still buffered and the end marker, so it must come before the file is
  // closed.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
}

bool directTiffRead(std::string const& name, std::vector<unsigned char>& pixels) {
  TIFF* tiff = TIFFOpen(name.c_str(), "r");
  if (!tiff) return false;
  // TIFFGetField is variadic and stores through these pointers unchecked, so the widths must match
  // the tags: 32 bits for the sizes, 16 for the samples. A tag that is not found leaves its zero.
  std::uint32_t width = 0, height = 0;
  std::uint16_t samples = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  std::size_t const row = std::size_t(width) * samples;
  pixels.resize(row * height);
  // Rows are requested in rising order, which suits compressed strips: they decode only forwards,
  // and stepping back means starting the strip again.
  for (std::uint32_t y = 0; y < height; ++y) TIFFReadScanline(tiff, pixels.data() + row * y, y, 0);
  TIFFClose(tiff);
  return true;
}

void directTiffWrite(std::string const& name, OxImage const& image) {
  TIFF* tiff = TIFFOpen(name.c_str(), "w");
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.imageWidth());
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.imageHeight());
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // With one row per strip each row is compressed on its own. The loop below needs this, because
  // it writes the rows from last to first.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  std::size_t const row = std::size_t(image.imageWidth()) * 3;
  std::vector<unsigned char> line(row);
  unsigned char const* pixels = image.multibytePointer();
  // For a height of 768 the body sees y = 767 down to 0. The test comes before the decrement, so
  // the unsigned counter never wraps inside the body. Row y still goes to scanline y, so the
  // picture is not flipped.
  for (unsigned int y = image.imageHeight(); y-- > 0;) {
    // TIFFWriteScanline takes a non-const buffer, so each row passes through a copy and the const
    // image stays untouched.
    std::memcpy(line.data(), pixels + row * y, row);
    TIFFWriteScanline(tiff, line.data(), y, 0);
  }
  TIFFClose(tiff);
}

/// The toolkit's reader and the direct reader decode the same bytes.
bool agree(std::string const& name, bool (*direct)(std::string const&, std::vector<unsigned char>&)) {
  OxImage image;
  std::vector<unsigned char> pixels;
  // A failed read on either side also counts as disagreement.
  if (!OxImageReaderWriter::read(image, name) || !direct(name, pixels)) return false;
  // The sizes are compared first, so memcmp never runs past the shorter buffer.
  return pixels.size() == image.numChannelValues() &&
         std::memcmp(pixels.data(), image.multibytePointer(), pixels.size()) == 0;
}

unsigned int widthOf(benchmark::State const& state) { return static_cast<unsigned int>(state.range(0)); }
// Multiplying before dividing keeps the 4:3 ratio exact: 1024 * 3 / 4 = 768 and 4096 * 3 / 4 =
// 3072.
unsigned int heightOf(benchmark::State const& state) { return widthOf(state) * 3 / 4; }

// The picture is built before the loop, so only encoding and file output are timed. Each pass
// overwrites the same file.
void write(benchmark::State& state, char const* name, unsigned int bytes) {
  OxImage const image = picture(bytes, widthOf(state), heightOf(state));
  std::string const file = path(name, widthOf(state));
  for (auto _ : state)
    if (!OxImageReaderWriter::write(image, file)) state.SkipWithError("write failed");
  // Throughput counts pixel bytes, not file bytes: 1024 * 768 * 3 = 2,359,296 per pass for RGB.
  // Formats that compress differently therefore stay comparable.
  state.SetBytesProcessed(state.iterations() * image.numChannelValues());
}

void read(benchmark::State& state, char const* name, unsigned int bytes,
          bool (*direct)(std::string const&, std::vector<unsigned char>&)) {
  std::string const file = path(name, widthOf(state));
  // The file is written here, so the read benchmarks do not depend on a write benchmark having run
  // before them.
  OxImageReaderWriter::write(picture(bytes, widthOf(state), heightOf(state)), file);
  // A null direct reader skips the comparison, as for BMP and PGM. Otherwise a mismatch ends the
  // benchmark before anything is timed.
  if (direct != nullptr && !agree(file, direct)) {
    state.SkipWithError("the toolkit and the direct calls decode different pixels");
    return;
  }
  OxImage image;
  for (auto _ : state)
    if (!OxImageReaderWriter::read(image, file)) state.SkipWithError("read failed");
  state.SetBytesProcessed(state.iterations() * image.numChannelValues());
}

void BM_OxJpegWrite(benchmark::State& state) { write(state, ".jpg", 3); }
void BM_OxJpegRead(benchmark::State& state) { read(state, ".jpg", 3, directJpegRead); }
void BM_OxTiffWrite(benchmark::State& state) { write(state, ".tif", 3); }
void BM_OxTiffRead(benchmark::State& state) { read(state, ".tif", 3, directTiffRead); }
void BM_OxBmpWrite(benchmark::State& state) { write(state, ".bmp", 3); }
void BM_OxBmpRead(benchmark::State& state) { read(state, ".bmp", 3, nullptr); }
void BM_OxPgmWrite(benchmark::State& state) { write(state, ".pgm", 1); }
void BM_OxPgmRead(benchmark::State& state) { read(state, ".pgm", 1, nullptr); }

void BM_DirectJpegWrite(benchmark::State& state) {
  OxImage const image = picture(3, widthOf(state), heightOf(state));
  // The name gives oxImageFileBench1024direct.jpg, so the direct calls never overwrite the
  // toolkit's file.
  std::string const file = path("direct.jpg", widthOf(state));
  for (auto _ : state) directJpegWrite(file, image);
  state.SetBytesProcessed(state.iterations() * image.numChannelValues());
}

void BM_DirectJpegRead(benchmark::State& state) {
  std::string const file = path("direct.jpg", widthOf(state));
  directJpegWrite(file, picture(3, widthOf(state), heightOf(state)));
  std::vector<unsigned char> pixels;
  for (auto _ : state) directJpegRead(file, pixels);
  // The byte count comes from the vector filled by the last pass, so it reflects what was really
  // decoded.
  state.SetBytesProcessed(state.iterations() * pixels.size());
}

void BM_DirectTiffWrite(benchmark::State& state) {
  OxImage const image = picture(3, widthOf(state), heightOf(state));
  std::string const file = path("direct.tif", widthOf(state));
  for (auto _ : state) directTiffWrite(file, image);
  state.SetBytesProcessed(state.iterations() * image.numChannelValues());
}

void BM_DirectTiffRead(benchmark::State& state) {
  std::string const file = path("direct.tif", widthOf(state));
  directTiffWrite(file, picture(3, widthOf(state), heightOf(state)));
  std::vector<unsigned char> pixels;
  for (auto _ : state) directTiffRead(file, pixels);
  state.SetBytesProcessed(state.iterations() * pixels.size());
}

// OpenCV holds colour pixels blue, green, red.
cv::Mat matOf(OxImage const& image) {
  // Any count other than one is treated as three channels, so only grey and RGB images may be
  // passed in.
  int const type = image.multibytesPerValue() == 1 ? CV_8UC1 : CV_8UC3;
  // This Mat only borrows the image's memory. The result must own its pixels, through cvtColor or
  // clone, because openCvWrite passes a temporary image that is gone once the call is over.
  cv::Mat mat(static_cast<int>(image.imageHeight()), static_cast<int>(image.imageWidth()), type,
              const_cast<unsigned char*>(image.multibytePointer()));
  cv::Mat stored;
  if (type == CV_8UC3)
    cv::cvtColor(mat, stored, cv::COLOR_RGB2BGR);
  else
    stored = mat.clone();
  return stored;
}

// OpenCV takes a flat list of key and value pairs. The value 32773 is COMPRESSION_PACKBITS, as set
// in directTiffWrite. BMP and PGM get an empty list and so the defaults.
std::vector<int> cvParameters(char const* name) {
  std::string const extension(name);
  if (extension == ".jpg") return {cv::IMWRITE_JPEG_QUALITY, 75};
  if (extension == ".tif") return {cv::IMWRITE_TIFF_COMPRESSION, 32773};
  return {};
}

void openCvWrite(benchmark::State& state, char const* name, unsigned int bytes) {
  // The swap to blue, green, red happens here, outside the timed loop, so only cv::imwrite is
  // measured.
  cv::Mat const mat = matOf(picture(bytes, widthOf(state), heightOf(state)));
  std::string const file = path((std::string("cv") + name).c_str(), widthOf(state));
  std::vector<int> const parameters = cvParameters(name);
  for (auto _ : state)
    if (!cv::imwrite(file, mat, parameters)) state.SkipWithError("cv::imwrite failed");
  state.SetBytesProcessed(state.iterations() * mat.total() * mat.elemSize());
}

void openCvRead(benchmark::State& state, char const* name, unsigned int bytes) {
  std::string const file = path(name, widthOf(state));
  // This is the same path and content that read() uses, so OpenCV and the toolkit decode the same
  // file.
  OxImageReaderWriter::write(picture(bytes, widthOf(state), heightOf(state)), file);
  // The flag fixes the channel count of the result at one or three, matching what matOf returns.
  // cv::norm needs equal types.
  int const flags = bytes == 1 ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR;
  OxImage image;
  OxImageReaderWriter::read(image, file);
  cv::Mat const check = cv::imread(file, flags);
  cv::Mat const ours = matOf(image);
  // Emptiness and size are tested first because cv::norm throws on unequal sizes. NORM_INF is the
  // largest difference of any channel value: 1 passes, 2 does not.
  if (check.empty() || check.size() != ours.size() || cv::norm(check, ours, cv::NORM_INF) > 1) {
    state.SkipWithError("OpenCV and the toolkit decode different pixels");
    return;
  }
  cv::Mat mat;
  // cv::imread returns a new Mat each time, so its allocation is part of the timed cost.
  for (auto _ : state) mat = cv::imread(file, flags);
  state.SetBytesProcessed(state.iterations() * mat.total() * mat.elemSize());
}

void BM_CvJpegWrite(benchmark::State& state) { openCvWrite(state, ".jpg", 3); }
void BM_CvJpegRead(benchmark::State& state) { openCvRead(state, ".jpg", 3); }
void BM_CvTiffWrite(benchmark::State& state) { openCvWrite(state, ".tif", 3); }
void BM_CvTiffRead(benchmark::State& state) { openCvRead(state, ".tif", 3); }
void BM_CvBmpWrite(benchmark::State& state) { openCvWrite(state, ".bmp", 3); }
void BM_CvBmpRead(benchmark::State& state) { openCvRead(state, ".bmp", 3); }
void BM_CvPgmWrite(benchmark::State& state) { openCvWrite(state, ".pgm", 1); }
void BM_CvPgmRead(benchmark::State& state) { openCvRead(state, ".pgm", 1); }

}  // namespace

// The macro starts without an arrow, so it has to follow one. Only the width is an argument;
// heightOf derives the height.
#define OX_IMAGE_FILE_SIZES Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_OxJpegWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_DirectJpegWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_CvJpegWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_OxJpegRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_CvJpegRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_DirectJpegRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_OxTiffWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_DirectTiffWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_CvTiffWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_OxTiffRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_CvTiffRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_DirectTiffRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_OxBmpWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_CvBmpWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_OxBmpRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_CvBmpRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_OxPgmWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_CvPgmWrite)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_OxPgmRead)->OX_IMAGE_FILE_SIZES;
BENCHMARK(BM_CvPgmRead)->OX_IMAGE_FILE_SIZES;
