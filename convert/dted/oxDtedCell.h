#ifndef OX_CONVERT_DTED_OXDTEDCELL_H
#define OX_CONVERT_DTED_OXDTEDCELL_H

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

/// The reading of one DTED elevation cell (MIL-PRF-89020: a User Header
/// Label, a Data Set Identification record, an Accuracy Description record
/// and one data record per longitude line), plain or gzip-compressed, into
/// a grid of heights clipped to a latitude/longitude window.
///
/// `open` reads the User Header Label; `read` then clips the cell to the
/// window, reads the records with their sentinel and checksum checks and
/// fills void posts from their valid neighbours. Every message is of type 4.
///
/// Counts of longitude lines, latitude posts, records and posts per record
/// must lie in 2 ... 3601 (1 ... 3601 for the last two): DTED level 2, the
/// finest, has 3601; a cell claiming more is refused, so that a small gzip
/// file cannot make the loader build a mesh of many gigabytes.
class OxDtedCell {
public:
  /// The height the file gives a void post (0xFFFF): metres.
  static constexpr std::int16_t m_theVoidHeight = -32767;
  /// The largest count of lines, posts or records a cell may claim.
  static constexpr int m_theMaxCount = 3601;

  /// What `read` did with the cell.
  enum class Outcome { Read, Skipped, Failed };

  /// The loader's window, degrees.
  struct Window {
    double minLatitude;
    double maxLatitude;
    double minLongitude;
    double maxLongitude;
  };

  OxDtedCell();
  ~OxDtedCell();
  OxDtedCell(OxDtedCell const&) = delete;
  OxDtedCell& operator=(OxDtedCell const&) = delete;

  /// Opens the cell (through the gzip stream when the name holds ".gz"
  /// anywhere) and reads its User Header Label. False with a message when
  /// the file cannot be opened, the label is cut short or its counts lie
  /// outside 2 ... 3601.
  bool open(char const* fileName);
  /// After `open`: clips to the window and reads the records. Skipped (the
  /// file closed) when fewer than two lines or posts of the cell lie in the
  /// window, or a limit is not a number. Failed after a message on a short
  /// header, records that do not reach the window, a wrong sentinel, a
  /// checksum mismatch or an early end of the file.
  Outcome read(Window const& window);

  /// Degrees of the south-west corner, from the label.
  int originLatitude() const { return m_originLatitude; }
  int originLongitude() const { return m_originLongitude; }
  /// Counts from the label.
  int lonLineCount() const { return m_lonLineCount; }
  int latPointCount() const { return m_latPointCount; }
  /// Spacing of the lines and posts, radians.
  double lonStep() const;
  double latStep() const;
  /// The origin, radians.
  double originLatitudeRadians() const;
  double originLongitudeRadians() const;

  /// After a successful `read`: the first line and post of the window and
  /// how many lie in it.
  unsigned lonStart() const { return m_lonStart; }
  unsigned latStart() const { return m_latStart; }
  unsigned lonUsed() const { return m_lonUsed; }
  unsigned latUsed() const { return m_latUsed; }
  /// lonUsed x latUsed heights in metres, line by line from the west, each
  /// line from the south: post (L, P) is element L * latUsed + P.
  std::vector<std::int16_t> const& heights() const { return m_heights; }
  std::int16_t height(unsigned line, unsigned post) const { return m_heights[line * m_latUsed + post]; }

  /// A big-endian sign-and-magnitude elevation field: bit 15 the sign.
  static std::int16_t decodeHeight(unsigned char high, unsigned char low);
  /// Base-10 number of the field's characters: blanks, an optional sign,
  /// then digits up to the first other character; 0 without digits.
  static int decimalField(char const* field, unsigned width);

private:
  bool readHeader(char* bytes, unsigned size, char const* name);
  /// Window indices of the lines (or posts) from the lower and upper limits;
  /// false when fewer than two lie inside.
  static bool windowIndices(double low, double high, int origin, int count, unsigned& start, unsigned& end);
  Outcome readRecords(int recordCount, int postsPerRecord);
  /// The two filling passes over the void posts.
  void fillVoids();
  /// Mean of the valid neighbours of (line, post), plus 0.5, truncated;
  /// false when none is valid.
  bool neighbourMean(unsigned line, unsigned post, std::int16_t& value) const;
  void close();

  std::unique_ptr<std::istream> m_file;
  int m_originLatitude = 0;
  int m_originLongitude = 0;
  int m_lonLineCount = 0;
  int m_latPointCount = 0;
  unsigned m_lonStart = 0;
  unsigned m_lonEnd = 0;
  unsigned m_latStart = 0;
  unsigned m_latEnd = 0;
  unsigned m_lonUsed = 0;
  unsigned m_latUsed = 0;
  std::vector<std::int16_t> m_heights;
};

#endif
