/*
 * Loads the part of a one-degree DTED elevation cell that lies in a latitude and longitude window.
 * A successful open leaves the stream just past the UHL header, with the cell's origin and post
 * counts known; read then continues from there, so it needs that open first. It clips the window
 * to the cell, checks the remaining headers, takes the heights from the data records and fills the
 * voids from their neighbours. Whatever the outcome, read closes the file, so another read needs
 * another open. Heights are stored one longitude line after another, m_latUsed posts to a line.
 */
#include "convert/dted/oxDtedCell.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "foundCore/oxPrint.h"
#include "stream/oxGzStream.h"

namespace {

// One degree in radians. It is also the extent of a cell in each direction, hence the numerator of
// both spacings.
constexpr double theDegree = 0.017453292519943295;

// Record sizes of the three headers and the fixed parts of a data record.
constexpr unsigned theUhlSize = 80;
constexpr unsigned theDsiSize = 648;
constexpr unsigned theAccSize = 2700;
// A record is this head, two bytes per post and the checksum: 1201 posts make 8 + 2402 + 4 = 2414
// bytes.
constexpr unsigned theRecordHeadSize = 8;
constexpr unsigned theChecksumSize = 4;
constexpr unsigned char theSentinel = 0xAA;

// The upper limit also bounds the record buffer, whose size comes from a count in the file.
bool countInRange(int count, int least) { return count >= least && count <= OxDtedCell::m_theMaxCount; }

}  // namespace

OxDtedCell::OxDtedCell() = default;

OxDtedCell::~OxDtedCell() = default;

// A line lies on both edges of the cell, so n lines leave n - 1 intervals: 1201 lines are 1/1200
// degree apart. The count must be at least 2, which open checks.
double OxDtedCell::lonStep() const { return theDegree / double(m_lonLineCount - 1); }

double OxDtedCell::latStep() const { return theDegree / double(m_latPointCount - 1); }

double OxDtedCell::originLatitudeRadians() const { return m_originLatitude * theDegree; }

double OxDtedCell::originLongitudeRadians() const { return m_originLongitude * theDegree; }

// Heights are stored as sign and magnitude, high byte first, not as two's complement. The bytes
// 0x80 0x05 give -5, and 0xFF 0xFF give -32767.
std::int16_t OxDtedCell::decodeHeight(unsigned char high, unsigned char low) {
  int const magnitude = ((high & 0x7F) << 8) | low;
  return static_cast<std::int16_t>((high & 0x80) != 0 ? -magnitude : magnitude);
}

// Header fields have a fixed width and no terminating null, so the width bounds every step.
// Leading blanks are skipped and the first non-digit ends the number: " 12" gives 12, and a blank
// field gives 0, which the range checks on the counts reject.
int OxDtedCell::decimalField(char const* field, unsigned width) {
  unsigned i = 0;
  while (i < width && field[i] == ' ') ++i;
  bool negative = false;
  if (i < width && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int value = 0;
  for (; i < width && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
  return negative ? -value : value;
}

// Returns true only with the stream open and the counts in range; each failure closes the file
// again.
bool OxDtedCell::open(char const* fileName) {
  Ox::Print& print = Ox::Print::instance();
  if (std::strstr(fileName, ".gz") != nullptr) {
    print.write(4, "Read compressed dted file: %s\n", fileName);
    m_file = std::make_unique<OxIfGzStream>(fileName);
  } else {
    print.write(4, "Read uncompressed dted file: %s\n", fileName);
    m_file = std::make_unique<std::ifstream>(fileName, std::ios::in | std::ios::binary);
  }
  if (!m_file->good()) {
    print.write(4, "DTED open file error: %s\n", fileName);
    close();
    return false;
  }
  print.write(4, "Read UHL header\n");
  char uhl[theUhlSize];
  if (!readHeader(uhl, theUhlSize, "UHL")) return false;
  // The number carries no sign; the hemisphere letter supplies it. A field of "090" with the
  // letter W gives -90.
  m_originLongitude = decimalField(uhl + 4, 3);
  if (uhl[11] == 'W') m_originLongitude = -m_originLongitude;
  m_originLatitude = decimalField(uhl + 12, 3);
  if (uhl[19] == 'S') m_originLatitude = -m_originLatitude;
  m_lonLineCount = decimalField(uhl + 47, 4);
  m_latPointCount = decimalField(uhl + 51, 4);
  // The spacing divides by the count less one, and the window needs two
  // lines and two posts at least.
  if (!countInRange(m_lonLineCount, 2) || !countInRange(m_latPointCount, 2)) {
    print.write(4,
                "OxSystemDtedLoader Error: UHL counts of %d longitude lines and %d latitude points, "
                "expected 2 to %d\n",
                m_lonLineCount, m_latPointCount, m_theMaxCount);
    close();
    return false;
  }
  return true;
}

// Compares the bytes actually read with the size wanted, so a file that ends inside a header is
// reported and closed here and the callers only need to return.
bool OxDtedCell::readHeader(char* bytes, unsigned size, char const* name) {
  m_file->read(bytes, size);
  if (m_file->gcount() == static_cast<std::streamsize>(size)) return true;
  Ox::Print::instance().write(4, "OxSystemDtedLoader Error: %s header cut short: %d of %u bytes\n", name,
                              static_cast<int>(m_file->gcount()), size);
  close();
  return false;
}

void OxDtedCell::close() { m_file.reset(); }

// Finds the posts inside [low, high] by rounding inwards, both ends included. With origin 10 and 5
// posts the spacing is 0.25; limits 10.3 and 10.9 give 1.2 and 3.6, so start is 2 and end is 3,
// the posts at 10.5 and 10.75. The limits must already be clipped to the cell, which keeps start
// from going negative and end at most count - 1.
bool OxDtedCell::windowIndices(double low, double high, int origin, int count, unsigned& start,
                               unsigned& end) {
  double const intervals = double(count - 1);
  // Written so that a limit that is not a number skips the cell too.
  if (!(origin + 1.0 / intervals <= high) || !(low <= origin + (count - 2) / intervals)) return false;
  double const q = (low - origin) * intervals;
  start = static_cast<unsigned>(std::ceil(q));
  end = static_cast<unsigned>((high - origin) * intervals);
  // At least two posts are needed in each direction; a single one skips the cell.
  return start < end;
}

// Skipped means that the window takes too little of this cell, which is no error; Failed means
// that the file could not be used. After a failure m_heights may hold a part of the grid.
OxDtedCell::Outcome OxDtedCell::read(Window const& window) {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "latitude: %d\n", m_originLatitude);
  print.write(4, "longitude: %d\n", m_originLongitude);
  // The window's limit stands first in these calls on purpose: std::max and std::min return their
  // first argument when a comparison with NaN is false, so a NaN limit reaches windowIndices and
  // is rejected there.
  double const west = std::max(window.minLongitude, double(m_originLongitude));
  double const east = std::min(window.maxLongitude, m_originLongitude + 1.0);
  double const south = std::max(window.minLatitude, double(m_originLatitude));
  double const north = std::min(window.maxLatitude, m_originLatitude + 1.0);
  if (!windowIndices(south, north, m_originLatitude, m_latPointCount, m_latStart, m_latEnd) ||
      !windowIndices(west, east, m_originLongitude, m_lonLineCount, m_lonStart, m_lonEnd)) {
    close();
    return Outcome::Skipped;
  }
  // Both ends belong to the window, hence the added one.
  m_lonUsed = m_lonEnd - m_lonStart + 1;
  m_latUsed = m_latEnd - m_latStart + 1;

  print.write(4, "Read DSI header\n");
  char dsi[theDsiSize];
  if (!readHeader(dsi, theDsiSize, "DSI")) return Outcome::Failed;
  // The records are read with these counts, while the window indices came from the UHL counts, so
  // the two are checked against each other below.
  int const recordCount = decimalField(dsi + 281, 4);
  int const postsPerRecord = decimalField(dsi + 285, 4);
  print.write(4, "Read ACC header\n");
  // The contents are not used; reading them moves the stream to the first data record.
  std::vector<char> acc(theAccSize);
  if (!readHeader(acc.data(), theAccSize, "ACC")) return Outcome::Failed;
  // The label's counts gave the window; the records must reach it.
  if (!countInRange(recordCount, 1) || !countInRange(postsPerRecord, 1) ||
      recordCount <= static_cast<int>(m_lonEnd) || postsPerRecord <= static_cast<int>(m_latEnd)) {
    print.write(4,
                "OxSystemDtedLoader Error: DSI counts of %d records of %d posts do not cover the window "
                "up to line %u, post %u\n",
                recordCount, postsPerRecord, m_lonEnd, m_latEnd);
    close();
    return Outcome::Failed;
  }
  print.write(4, "Read lat-long data: %u\t%u\n", m_lonUsed, m_latUsed);
  // The records append their heights, so those of an earlier read must go first.
  m_heights.clear();
  m_heights.reserve(std::size_t(m_lonUsed) * m_latUsed);
  Outcome const outcome = readRecords(recordCount, postsPerRecord);
  close();
  if (outcome != Outcome::Read) return outcome;
  print.write(4, "Close dted file\n");
  print.write(4, "Correct invalid altitudes\n");
  if (m_heights.size() != std::size_t(m_lonUsed) * m_latUsed) {
    print.write(4, "OxSystemDtedLoader Error: read %u heights, expected %u\n", unsigned(m_heights.size()),
                m_lonUsed * m_latUsed);
    return Outcome::Failed;
  }
  fillVoids();
  return Outcome::Read;
}

// Reads every record in file order, also those outside the window, so each one passes the sentinel
// and checksum tests. The record number is the longitude line index that the window refers to.
OxDtedCell::Outcome OxDtedCell::readRecords(int recordCount, int postsPerRecord) {
  Ox::Print& print = Ox::Print::instance();
  unsigned const elevationBytes = 2u * unsigned(postsPerRecord);
  std::size_t const recordSize = theRecordHeadSize + elevationBytes + theChecksumSize;
  std::vector<unsigned char> record(recordSize);
  for (int r = 0; r < recordCount; ++r) {
    if (recordCount > 1000 && r % 1000 == 0) print.write(4, "Reading longitude %d of %d\n", r, recordCount);
    // A record cut short by the end of the file reads as zeros from there
    // on, so its checksum usually fails before the end is reported.
    m_file->read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(recordSize));
    std::size_t const got = static_cast<std::size_t>(m_file->gcount());
    // Without this the tail of the previous record would remain in the buffer. A record missing
    // altogether becomes all zeros and fails the sentinel test.
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(got), record.end(), 0);
    if (record[0] != theSentinel) {
      print.write(4, "OxSystemDtedLoader Error: Incorrect sentinel for record\n");
      return Outcome::Failed;
    }
    // The sum covers the head, sentinel included, and the elevations, but not the stored checksum.
    // The bytes are unsigned, so the sentinel adds 170.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < theRecordHeadSize + elevationBytes; ++i) sum += record[i];
    unsigned char const* elevations = record.data() + theRecordHeadSize;
    if (unsigned(r) >= m_lonStart && unsigned(r) <= m_lonEnd)
      for (unsigned p = m_latStart; p <= m_latEnd; ++p)
        m_heights.push_back(decodeHeight(elevations[2 * p], elevations[2 * p + 1]));
    unsigned char const* stored = elevations + elevationBytes;
    // The checksum is stored with its highest byte first: 00 00 01 2C is 300.
    std::uint32_t const checksum = (std::uint32_t(stored[0]) << 24) | (std::uint32_t(stored[1]) << 16) |
                                   (std::uint32_t(stored[2]) << 8) | std::uint32_t(stored[3]);
    if (checksum != sum) {
      print.write(4, "OxSystemDtedLoader Error: Checksum didn't match: %d\t%d\n", static_cast<int>(checksum),
                  static_cast<int>(sum));
      print.write(4, "\tLongitude %d of %d\n", r, recordCount);
      return Outcome::Failed;
    }
    // Reached by a short record whose missing bytes were zeros anyway, such as the last byte of a
    // checksum, so that the sum still matched.
    if (m_file->eof()) {
      print.write(4, "OxSystemDtedLoader Error: EOF reached early\n");
      print.write(4, "\tLongitude %d of %d\n", r, recordCount);
      return Outcome::Failed;
    }
  }
  return Outcome::Read;
}

// Averages the valid posts among the up to eight around this one; a corner has three. Void
// neighbours are left out of both sum and count, and with none valid the result is false and value
// is left untouched.
bool OxDtedCell::neighbourMean(unsigned line, unsigned post, std::int16_t& value) const {
  int sum = 0;
  int count = 0;
  auto add = [&](unsigned l, unsigned p) {
    std::int16_t const h = height(l, p);
    if (h == m_theVoidHeight) return;
    sum += h;
    ++count;
  };
  bool const hasWest = line > 0;
  bool const hasEast = line + 1 < m_lonUsed;
  // Takes the posts at one latitude on this line and the lines beside it. It serves only the
  // latitudes above and below; the post's own latitude is handled separately, so that the post
  // itself is not counted.
  auto addAcross = [&](unsigned p) {
    if (hasWest) add(line - 1, p);
    add(line, p);
    if (hasEast) add(line + 1, p);
  };
  if (post > 0) addAcross(post - 1);
  if (post + 1 < m_latUsed) addAcross(post + 1);
  if (hasWest) add(line - 1, post);
  if (hasEast) add(line + 1, post);
  if (count == 0) return false;
  value = static_cast<std::int16_t>(double(sum) / count + 0.5);
  return true;
}

// Fills in place, so a value just filled helps the next void. Take two lines that both read void,
// void, 40: the first post of the first line has only void neighbours and is put off, the other
// voids become 40, and the second pass fills the one left over. A grid without a single valid
// height stays void.
void OxDtedCell::fillVoids() {
  Ox::Print& print = Ox::Print::instance();
  bool secondPass = false;
  for (unsigned l = 0; l < m_lonUsed; ++l)
    for (unsigned p = 0; p < m_latUsed; ++p) {
      if (height(l, p) != m_theVoidHeight) continue;
      std::int16_t value;
      if (!neighbourMean(l, p, value)) {
        print.write(4, "Surrounding grid posts are invalid\n");
        secondPass = true;
        continue;
      }
      m_heights[l * m_latUsed + p] = value;
      print.write(4, "OxSystemDtedLoader Error: Missing elevation data %d\n", value);
    }
  if (!secondPass) return;
  // Runs in the opposite direction, so that values filled later in the first pass spread back to
  // the posts put off. Testing before the decrement lets the unsigned indices reach 0 and stop
  // there without wrapping.
  for (unsigned l = m_lonUsed; l-- > 0;)
    for (unsigned p = m_latUsed; p-- > 0;) {
      if (height(l, p) != m_theVoidHeight) continue;
      std::int16_t value;
      if (!neighbourMean(l, p, value)) {
        print.write(4, "Surrounding grid posts are invalid -- Oops -- Should never get here!\n");
        continue;
      }
      m_heights[l * m_latUsed + p] = value;
      print.write(4, "OxSystemDtedLoader Error: Missing elevation data (second pass)%d\n", value);
    }
}
