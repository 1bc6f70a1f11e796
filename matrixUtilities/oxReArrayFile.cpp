// Text dumps (MATLAB and Mathematica syntax) and the binary array file.

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "foundCore/oxClassicLocale.h"
#include "foundCore/oxFileReplacement.h"
#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"

namespace {

// The file name without its directory and without its extension.
std::string variableName(const char* fileName) {
  const std::string path(fileName);
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  const std::size_t end = (dot == std::string::npos || dot < start) ? path.size() : dot;
  return path.substr(start, end - start);
}

// Closes f and tells whether every write and the close succeeded.
bool closeChecked(std::FILE* f) {
  const bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}

void reportUnreadable(const std::string& fileName) {
  Ox::Print::instance().write(4, "OxReArray::readBin(): could not open file, %s, for reading.\n",
                              fileName.c_str());
}

// Zero-column files cost no bytes per row, so their row count is capped.
constexpr std::uint32_t MaxEmptyRows = 1u << 20;

}  // namespace

bool OxReArray::dump(const char* name) const {
  OxFileReplacement replacement(name);
  std::FILE* f = std::fopen(replacement.path().c_str(), "w");
  if (!f) return false;
  const unsigned int c = columns();
  // The numbers keep their decimal point under a user's locale, as MATLAB reads them.
  OxClassicLocaleScope const classic;
  std::fprintf(f, "%s=[...\n", variableName(name).c_str());
  for (const std::vector<double>& row : *this) {
    for (unsigned int j = 0; j < c; ++j) std::fprintf(f, "%.16e ", row[j]);
    std::fputc('\n', f);
  }
  std::fputs("]\n", f);
  return closeChecked(f) && replacement.commit();
}

bool OxReArray::dumpMath(const char* name) const {
  OxFileReplacement replacement(name);
  std::FILE* f = std::fopen(replacement.path().c_str(), "w");
  if (!f) return false;
  const unsigned int c = columns();
  // The numbers keep their decimal point under a user's locale, as Mathematica reads them.
  OxClassicLocaleScope const classic;
  std::fprintf(f, "%s={\n", variableName(name).c_str());
  for (std::size_t i = 0; i < size(); ++i) {
    if (i > 0) std::fputs(",\n", f);
    std::fputc('{', f);
    for (unsigned int j = 0; j < c; ++j) std::fprintf(f, j == 0 ? "%.16f" : ", %.16f", (*this)[i][j]);
    std::fputc('}', f);
  }
  std::fputs("}\n", f);
  return closeChecked(f) && replacement.commit();
}

bool OxReArray::writeBin(const std::string& fileName) const {
  OxFileReplacement replacement(fileName);
  std::ofstream out(replacement.path().c_str(), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::uint32_t r = rows();
  out.write(reinterpret_cast<const char*>(&r), sizeof r);
  if (r != 0) {
    const std::uint32_t c = columns();
    out.write(reinterpret_cast<const char*>(&c), sizeof c);
    for (const std::vector<double>& row : *this)
      out.write(reinterpret_cast<const char*>(row.data()), c * sizeof(double));
  }
  out.close();
  return !out.fail() && replacement.commit();
}

bool OxReArray::readBin(const std::string& fileName) {
  std::ifstream in(fileName.c_str(), std::ios::binary);
  if (!in) {
    reportUnreadable(fileName);
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0, std::ios::beg);

  // Every count is checked against the file's length before anything changes.
  std::uint32_t r = 0;
  if (length < static_cast<std::streamoff>(sizeof r) || !in.read(reinterpret_cast<char*>(&r), sizeof r)) {
    reportUnreadable(fileName);
    return false;
  }
  if (r == 0) {
    clear();
    return true;
  }
  std::uint32_t c = 0;
  if (length < static_cast<std::streamoff>(2 * sizeof r) || !in.read(reinterpret_cast<char*>(&c), sizeof c)) {
    reportUnreadable(fileName);
    return false;
  }
  const std::uint64_t available = static_cast<std::uint64_t>(length) - 2 * sizeof r;
  const std::uint64_t entries = static_cast<std::uint64_t>(r) * c;
  if (entries > available / sizeof(double) || (c == 0 && r > MaxEmptyRows)) {
    reportUnreadable(fileName);
    return false;
  }
  std::vector<double> values(entries);
  if (!in.read(reinterpret_cast<char*>(values.data()),
               static_cast<std::streamsize>(entries * sizeof(double)))) {
    reportUnreadable(fileName);
    return false;
  }
  resizeArray(r, c);
  const double* v = values.data();
  for (std::vector<double>& row : *this) {
    std::copy(v, v + c, row.begin());
    v += c;
  }
  return true;
}
