// The binary forms: real array files, vectors, orientations, transformations,
// motions and planar vectors.
//
// The first byte picks the form (oxBinaryFormKinds.h); the rest is read
// record after record. Every record that reads is written, read again and
// written again: the two writings must agree, up to rounding (orientations
// are normalised on reading). A record that does not read must leave the
// object as it was.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/oxBinaryFormKinds.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "matrixUtilities/oxReArray.h"

namespace {

constexpr int MaxRecords = 64;

std::string fileBytes(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// Doubles compared as the forms store them, NaN equal to NaN.
bool sameReals(std::string const& a, std::string const& b) {
  if (a.size() != b.size()) return false;
  std::size_t const n = a.size() / sizeof(double);
  for (std::size_t i = 0; i < n; ++i) {
    double x, y;
    std::memcpy(&x, a.data() + i * sizeof x, sizeof x);
    std::memcpy(&y, b.data() + i * sizeof y, sizeof y);
    if (!(x == y || (x != x && y != y) ||
          std::fabs(x - y) <= 1e-12 * std::fmax(1.0, std::fmax(std::fabs(x), std::fabs(y)))))
      return false;
  }
  return a.compare(n * sizeof(double), std::string::npos, b, n * sizeof(double), std::string::npos) == 0;
}

void streamForm(OxFuzz::BinaryStreamForm const& form, std::string const& data) {
  std::istringstream in(data);
  for (int i = 0; i < MaxRecords; ++i) {
    std::string first;
    std::streampos const at = in.tellg();
    if (!form.read(in, first)) {
      // The same record, read over the sample, leaves the sample.
      std::istringstream again(data);
      if (at != std::streampos(-1)) again.seekg(at);
      std::string held;
      if (!form.readOverSample(again, held) && held != form.sample())
        OxFuzz::fail("a record that does not read changed the object");
      return;
    }
    std::istringstream back(first);
    std::string second;
    if (!form.read(back, second)) OxFuzz::fail("a written record does not read back");
    if (!sameReals(first, second)) OxFuzz::fail("a written record reads back different");
  }
}

void realArrayFile(std::string const& data) {
  std::string const& folder = OxFuzz::scratchFolder();
  std::string const input = folder + "/array.bin", first = folder + "/first.bin",
                    second = folder + "/second.bin";
  OxFuzz::writeFile(input, data);
  OxReArray array = OxReArray::testObject();
  if (!array.readBin(input)) {
    if (!(array == OxReArray::testObject())) OxFuzz::fail("a file that does not read changed the array");
    return;
  }
  if (!array.writeBin(first)) OxFuzz::fail("a read array does not write");
  OxReArray back;
  if (!back.readBin(first)) OxFuzz::fail("a written array does not read back");
  back.writeBin(second);
  if (fileBytes(first) != fileBytes(second)) OxFuzz::fail("a written array reads back different");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const data(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  auto const& forms = OxFuzz::binaryStreamForms();
  std::size_t const form = bytes[0] % OxFuzz::binaryFormCount();
  if (form < forms.size())
    streamForm(forms[form], data);
  else
    realArrayFile(data);
  return 0;
}
