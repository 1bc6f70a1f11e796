#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECNUMBEREDLINES_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECNUMBEREDLINES_H

#include <string>

#include "convertSystem/formats/oxVecIndexWords.h"

class OxVecLineReader;

/// Point or normal lines, one after the other: an id and three reals, read
/// as OxVecLineCursor reads them from the line; the id and the reals from
/// the first one missing or unreadable on are 0. The lines the stream's
/// buffer holds whole are read where they stand, without a search for each
/// line's end, and the stream is moved past them only when the buffer's
/// lines run out or the sequence ends (on destruction); other lines are
/// taken by the reader one at a time.
class OxVecNumberedLines {
public:
  explicit OxVecNumberedLines(OxVecLineReader& reader)
      : m_reader(reader), m_p(nullptr), m_lastFeed(nullptr) {}
  OxVecNumberedLines(OxVecNumberedLines const&) = delete;
  OxVecNumberedLines& operator=(OxVecNumberedLines const&) = delete;
  ~OxVecNumberedLines();
  /// The next uncommented line's id and values; false, after the reader's
  /// message, at the end of the file.
  bool next(unsigned& id, double (&xyz)[3], char const* expected);

private:
  /// Moves the stream past the buffered lines taken.
  void leaveBuffer();

  OxVecLineReader& m_reader;
  // Holds a line the stream's buffer does not.
  std::string m_line;
  // While lines are read in the buffer: the next line's start, and the last
  // line feed of the buffered lines; otherwise null.
  char const* m_p;
  char const* m_lastFeed;
  // The ids of the buffered lines.
  OxVecIndexWords m_ids;
};

#endif
