// Gzip files from a scratch file through the gzip file reader, against
// zlib's own file reader on the same bytes: every read's count and bytes,
// the error code and text and the close code must agree. The first byte
// chooses the buffer size (bits 0 to 2) and seeds the read sizes; the rest
// is the file. Where zlib's reader ends short inside a member of a file it
// finds damaged at a larger buffer, the reader must say the member is cut
// off instead. A file that zlib reads without error must also come through
// the gzip input stream as the reader gives it with the stream's buffer size.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support/oxFuzzSupport.h"
#include "stream/oxGzStream.h"
#include "stream/oxGzipFileReader.h"

namespace {

constexpr unsigned MaxRead = 1 << 17;

/// The read sizes of one input: small ones through the readers' own areas,
/// large ones straight into the caller's array.
std::vector<unsigned> readSizes(unsigned bufferSize, std::uint32_t state) {
  unsigned const sizes[] = {1, 3, 100, bufferSize, 2 * bufferSize - 1, 2 * bufferSize, 16383, MaxRead};
  std::vector<unsigned> picked;
  for (int i = 0; i < 24; ++i) {
    state = state * 1664525u + 1013904223u;
    picked.push_back(sizes[(state >> 16) % (sizeof sizes / sizeof *sizes)]);
  }
  return picked;
}

/// True when zlib's reader, reading the whole file through a large buffer,
/// reports an error.
bool zlibFindsDamage(std::string const& name, std::vector<char>& buffer) {
  gzFile file = gzopen(name.c_str(), "rb");
  if (file == nullptr) return false;
  gzbuffer(file, 1u << 16);
  while (gzread(file, buffer.data(), MaxRead) > 0) {
  }
  int code = Z_OK;
  gzerror(file, &code);
  gzclose(file);
  return code != Z_OK;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  unsigned const bufferSize = 16u << (data[0] & 7);
  std::string const name = OxFuzz::scratchFolder() + "/input.gz";
  OxFuzz::writeFile(name, std::string(reinterpret_cast<char const*>(data) + 1, size - 1));
  std::vector<unsigned> const sizes = readSizes(bufferSize, data[0]);

  gzFile zlibFile = gzopen(name.c_str(), "rb");
  if (zlibFile == nullptr) OxFuzz::fail("zlib does not open the scratch file");
  gzbuffer(zlibFile, bufferSize);
  OxGzipFileReader reader(bufferSize);
  if (!reader.open(name.c_str())) OxFuzz::fail("the reader does not open the scratch file");
  std::vector<char> expected(MaxRead), got(MaxRead);
  std::string whole;
  for (unsigned const n : sizes) {
    int const expectedCount = gzread(zlibFile, expected.data(), n);
    int const gotCount = reader.read(got.data(), n);
    if (gotCount != expectedCount) OxFuzz::fail("a read gives another count than zlib's");
    if (gotCount > 0 &&
        std::string(got.data(), std::size_t(gotCount)) != std::string(expected.data(), std::size_t(gotCount)))
      OxFuzz::fail("a read gives other bytes than zlib's");
    if (gotCount > 0) whole.append(got.data(), std::size_t(gotCount));
  }
  int zlibError = Z_OK;
  std::string zlibText = gzerror(zlibFile, &zlibError);
  int zlibClose = gzclose(zlibFile);
  if (zlibError == Z_OK && reader.errorCode() == Z_BUF_ERROR && zlibFindsDamage(name, got)) {
    // zlib's reader ended short inside a member; this one says so.
    zlibError = zlibClose = Z_BUF_ERROR;
    zlibText = name + ": unexpected end of file";
  }
  if (reader.errorCode() != zlibError || reader.errorText() != zlibText)
    OxFuzz::fail("the reader reports another error than zlib");
  if (reader.close() != zlibClose) OxFuzz::fail("closing gives another code than zlib's");

  if (zlibError == Z_OK) {
    // The whole file, as the stream's buffer size reads it (damage may show
    // at another size, as it does for zlib's reader).
    OxGzipFileReader rest(OxGzStreamBuffer::ReadBufferSize);
    rest.open(name.c_str());
    std::string all;
    for (int n; (n = rest.read(got.data(), MaxRead)) > 0;) all.append(got.data(), std::size_t(n));
    if (rest.errorCode() == Z_OK) {
      OxIfGzStream stream(name.c_str());
      std::ostringstream copy;
      copy << stream.rdbuf();
      if (copy.str() != all) OxFuzz::fail("the gzip stream gives other bytes than the reader");
    }
  }
  return 0;
}
