#ifndef OX_TESTS_CONVERT_OXDTEDTESTCELLS_H
#define OX_TESTS_CONVERT_OXDTEDTESTCELLS_H

// DTED cells written from heights, for the tests, the fuzz seeds and the
// benchmark: a User Header Label, a Data Set Identification and an Accuracy
// Description record, then one checksummed data record per longitude line.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "stream/oxGzStream.h"

namespace OxDtedTest {

/// The height a void post holds.
constexpr int theVoid = -32767;

struct Cell {
  int originLatitude = 35;
  int originLongitude = -120;
  int lonLines = 3;
  int latPoints = 3;
  /// lonLines x latPoints heights, line by line from the west, each from the
  /// south.
  std::vector<int> heights = std::vector<int>(9, 0);
  /// Counts written into the Data Set Identification record; -1: the
  /// label's counts.
  int dsiRecords = -1;
  int dsiPosts = -1;

  Cell() = default;
  Cell(int lines, int points, int fill) : lonLines(lines), latPoints(points), heights(lines * points, fill) {}

  int& at(int line, int post) { return heights[line * latPoints + post]; }

  /// The whole file.
  std::string bytes() const {
    std::string out = label() + setIdentification() + accuracy();
    int const records = dsiRecords < 0 ? lonLines : dsiRecords;
    int const posts = dsiPosts < 0 ? latPoints : dsiPosts;
    for (int r = 0; r < records; ++r) out += record(r, posts);
    return out;
  }

  /// `value` in `width` digits, zeros in front (the lowest digits when longer).
  static std::string digits(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() > width) return text.substr(text.size() - width);
    return std::string(width - text.size(), '0') + text;
  }

  std::string label() const {
    std::string uhl = "UHL1";
    uhl += digits(std::abs(originLongitude), 3) + "0000" + (originLongitude < 0 ? 'W' : 'E');
    uhl += digits(std::abs(originLatitude), 3) + "0000" + (originLatitude < 0 ? 'S' : 'N');
    // Intervals in tenths of a second of arc.
    uhl += digits(36000 / (lonLines > 1 ? lonLines - 1 : 1), 4) +
           digits(36000 / (latPoints > 1 ? latPoints - 1 : 1), 4);
    uhl += "NA  U  " + std::string(12, ' ') + digits(lonLines, 4) + digits(latPoints, 4) + "0";
    return uhl + std::string(80 - uhl.size(), ' ');
  }

  std::string setIdentification() const {
    std::string dsi = "DSIU" + std::string(644, ' ');
    dsi.replace(
        281, 8,
        digits(dsiRecords < 0 ? lonLines : dsiRecords, 4) + digits(dsiPosts < 0 ? latPoints : dsiPosts, 4));
    return dsi;
  }

  static std::string accuracy() { return "ACC" + std::string(2697, ' '); }

  /// Big-endian sign and magnitude; the void height as 0xFFFF.
  static void appendHeight(std::string& out, int h) {
    unsigned const field = h == theVoid ? 0xFFFFu : h < 0 ? 0x8000u | unsigned(-h) : unsigned(h);
    out += char(field >> 8);
    out += char(field & 0xFF);
  }

  std::string record(int r, int posts) const {
    std::string out;
    out += char(0xAA);
    out += char(0);
    out += char(r >> 8);
    out += char(r & 0xFF);
    out += char(r >> 8);
    out += char(r & 0xFF);
    out += char(0);
    out += char(0);
    for (int p = 0; p < posts; ++p)
      appendHeight(out, r < lonLines && p < latPoints ? heights[r * latPoints + p] : 0);
    std::uint32_t sum = 0;
    for (char c : out) sum += static_cast<unsigned char>(c);
    for (int shift = 24; shift >= 0; shift -= 8) out += char((sum >> shift) & 0xFF);
    return out;
  }
};

/// Offset of record r's first byte in a cell of `posts` posts a record.
inline std::size_t recordOffset(int r, int posts) {
  return 80 + 648 + 2700 + std::size_t(r) * (12 + 2 * posts);
}

inline void writeFile(std::string const& path, std::string const& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The bytes gzip-compressed into `path`.
inline void writeGzipFile(std::string const& path, std::string const& bytes) {
  OxOfGzStream out(path.c_str());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
}

}  // namespace OxDtedTest

#endif
