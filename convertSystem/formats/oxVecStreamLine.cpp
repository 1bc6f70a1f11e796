#include "convertSystem/formats/oxVecStreamLine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

/// The buffered characters of any stream buffer. The protected members are
/// named through this derived class, which is how the language lets a
/// pointer to them be taken; they are then applied to the stream's buffer.
class GetArea : public std::streambuf {
public:
  static char* next(std::streambuf& buffer) { return (buffer.*&GetArea::gptr)(); }
  static char* end(std::streambuf& buffer) { return (buffer.*&GetArea::egptr)(); }
  static void advance(std::streambuf& buffer, int n) { (buffer.*&GetArea::gbump)(n); }
};

}  // namespace

void oxVecGetLine(std::istream& stream, std::string& line) {
  line.clear();
  if (!stream.good()) {
    stream.setstate(std::ios_base::failbit);
    return;
  }
  if (stream.tie()) stream.tie()->flush();
  std::streambuf* const buffer = stream.rdbuf();
  std::ios_base::iostate state = std::ios_base::goodbit;
  bool taken = false;
  try {
    for (;;) {
      char* const next = GetArea::next(*buffer);
      char* const end = GetArea::end(*buffer);
      if (next == end) {
        // Refills the get area, or finds the end of the input.
        using Traits = std::streambuf::traits_type;
        if (Traits::eq_int_type(buffer->sgetc(), Traits::eof())) {
          state |= std::ios_base::eofbit;
          break;
        }
        if (GetArea::next(*buffer) != GetArea::end(*buffer)) continue;
        // A buffer that keeps no get area hands out one character at a time.
        Traits::int_type const c = buffer->sbumpc();
        taken = true;
        if (Traits::eq_int_type(c, Traits::to_int_type('\n'))) break;
        line += Traits::to_char_type(c);
        continue;
      }
      // gbump takes an int: a longer get area is taken in parts.
      std::size_t const available = std::min<std::size_t>(static_cast<std::size_t>(end - next), INT_MAX);
      char const* const feed = static_cast<char const*>(std::memchr(next, '\n', available));
      taken = true;
      if (feed) {
        line.append(next, static_cast<std::size_t>(feed - next));
        GetArea::advance(*buffer, static_cast<int>(feed - next + 1));
        break;
      }
      line.append(next, available);
      GetArea::advance(*buffer, static_cast<int>(available));
    }
  } catch (...) {
    // As getline: the stream goes bad, and the buffer's exception passes on
    // only when the stream asks for exceptions on a bad state.
    if (stream.exceptions() & std::ios_base::badbit) {
      try {
        stream.setstate(std::ios_base::badbit);
      } catch (std::ios_base::failure const&) {
      }
      throw;
    }
    state |= std::ios_base::badbit;
  }
  if (!taken) state |= std::ios_base::failbit;
  if (state != std::ios_base::goodbit) stream.setstate(state);
}

bool oxVecTakeBufferedLine(std::istream& stream, char const*& begin, char const*& end) {
  if (!stream.good()) return false;
  if (stream.tie()) stream.tie()->flush();
  std::streambuf* const buffer = stream.rdbuf();
  char* const next = GetArea::next(*buffer);
  std::size_t const available =
      std::min<std::size_t>(static_cast<std::size_t>(GetArea::end(*buffer) - next), INT_MAX);
  if (available == 0) return false;
  char const* const feed = static_cast<char const*>(std::memchr(next, '\n', available));
  if (!feed) return false;
  begin = next;
  end = feed;
  GetArea::advance(*buffer, static_cast<int>(feed - next + 1));
  return true;
}

bool oxVecBufferedLines(std::istream& stream, char const*& begin, char const*& lastFeed) {
  if (!stream.good()) return false;
  if (stream.tie()) stream.tie()->flush();
  std::streambuf* const buffer = stream.rdbuf();
  char const* const next = GetArea::next(*buffer);
  std::size_t const available =
      std::min<std::size_t>(static_cast<std::size_t>(GetArea::end(*buffer) - next), INT_MAX);
  // The last line feed is looked for from the end, but not far: a long
  // unterminated tail would be scanned again for every list.
  std::size_t const searchedTail = 4096;
  char const* const stop = next + (available - std::min(available, searchedTail));
  char const* feed = next + available;
  while (feed != stop && feed[-1] != '\n') --feed;
  if (feed == stop) {
    if (stop == next) return false;
    feed = static_cast<char const*>(std::memchr(next, '\n', available));
    if (!feed) return false;
    ++feed;
  }
  begin = next;
  lastFeed = feed - 1;
  return true;
}

void oxVecSkipBuffered(std::istream& stream, char const* to) {
  std::streambuf* const buffer = stream.rdbuf();
  GetArea::advance(*buffer, static_cast<int>(to - GetArea::next(*buffer)));
}
