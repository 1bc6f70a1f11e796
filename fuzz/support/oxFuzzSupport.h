#ifndef OX_FUZZ_SUPPORT_OXFUZZSUPPORT_H
#define OX_FUZZ_SUPPORT_OXFUZZSUPPORT_H

// What every fuzz target and seed generator shares: quiet messages, a scratch
// folder that is the only place a target may touch on disk, and the seed
// writer. Header-only so that a target is one source file plus its seeds.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundCore/oxPrint.h"
#include "stream/oxHttpStream.h"
#include "xml/oxXmlObject.h"

namespace OxFuzz {

/// Drops every message of the toolkit: hostile input makes thousands a second,
/// and writing them would slow the search. OX_FUZZ_VERBOSE=1 keeps them on
/// standard error, for looking at one saved input.
inline void quietMessages() {
  char const* verbose = std::getenv("OX_FUZZ_VERBOSE");
  if (verbose != nullptr && *verbose != '\0' && *verbose != '0') return;
  Ox::Print::instance().setSink(Ox::Print::discarding());
}

/// Sends every HTTP transfer of the process to a proxy on a closed loopback
/// port, with short time-outs, so that a document naming a URL that the
/// target failed to screen out still fetches nothing from elsewhere.
inline void keepFetchesLocal() {
  for (char const* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
    setenv(name, "http://127.0.0.1:9", 1);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  OxHttpStreamBuffer::Limits limits;
  limits.connectTimeoutMs = 200;
  limits.totalTimeoutMs = 500;
  limits.maxBodySize = limits.maxDecompressedSize = std::size_t(1) << 20;
  OxHttpStreamBuffer::setLimits(limits);
}

/// A fresh folder of this process under $OX_FUZZ_SCRATCH (else $TMPDIR, else
/// /tmp). Made once, on first use; its path has no trailing slash.
inline std::string const& scratchFolder() {
  static std::string const folder = [] {
    char const* base = std::getenv("OX_FUZZ_SCRATCH");
    if (base == nullptr || *base == '\0') base = std::getenv("TMPDIR");
    if (base == nullptr || *base == '\0') base = "/tmp";
    std::string pattern = std::string(base) + "/oxfuzz-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
      std::perror("oxFuzz: cannot make a scratch folder");
      std::abort();
    }
    return pattern;
  }();
  return folder;
}

/// Stops the run with a message: a broken property (a round trip that does
/// not give back what was written) is a finding as much as a crash is.
[[noreturn]] inline void fail(char const* what) {
  std::fprintf(stderr, "oxFuzz: %s\n", what);
  std::abort();
}

/// Writes `bytes` to `path` whole, over the file in place and cut to their
/// length; aborts when it cannot (a target that cannot set up its scratch
/// files would search nothing). Not a truncating write: ext4 flushes a file
/// cut to nothing to the disk when it is closed, and the next such write of
/// it waits for that flush, milliseconds each time a target rewrites a file.
inline void writeFile(std::string const& path, std::string_view bytes) {
  int const descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) fail(("cannot open " + path).c_str());
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t const count = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  bool const whole = written == bytes.size() && ftruncate(descriptor, static_cast<off_t>(written)) == 0;
  if (close(descriptor) != 0 || !whole) fail(("cannot write " + path).c_str());
}

/// True when the two texts agree, numbers compared to `tolerance` (relative,
/// absolute below 1): a value that a reader normalises (a unit vector, a
/// rotation) may move in its last bits each time it is read.
inline bool sameUpToRounding(std::string const& a, std::string const& b, double tolerance = 1e-12) {
  auto startsNumber = [](std::string const& s, std::size_t i) {
    auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    if (digit(i)) return true;
    if (i < s.size() && (s[i] == '-' || s[i] == '+' || s[i] == '.'))
      return digit(i + 1) || (s[i] != '.' && i + 2 < s.size() && s[i + 1] == '.' && digit(i + 2));
    return false;
  };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (startsNumber(a, i) && startsNumber(b, j)) {
      char* endA = nullptr;
      char* endB = nullptr;
      double const x = std::strtod(a.c_str() + i, &endA);
      double const y = std::strtod(b.c_str() + j, &endB);
      std::size_t const nextI = static_cast<std::size_t>(endA - a.c_str());
      std::size_t const nextJ = static_cast<std::size_t>(endB - b.c_str());
      if (nextI == i || nextJ == j) return false;
      bool const same = x == y || (x != x && y != y) ||
                        std::fabs(x - y) <= tolerance * std::fmax(1.0, std::fmax(std::fabs(x), std::fabs(y)));
      if (!same) return false;
      i = nextI;
      j = nextJ;
    } else {
      if (a[i] != b[j]) return false;
      ++i;
      ++j;
    }
  }
  return i == a.size() && j == b.size();
}

/// What one document gave: the object it was read into, the text that object
/// writes, the fresh object that text was read into and what that one writes.
/// `object` is null when the document did not read.
struct RoundTrip {
  std::unique_ptr<OxXmlObject> object;
  std::unique_ptr<OxXmlObject> fresh;
  std::string first;
  std::string second;
};

/// Reads `document` into `make()`'s object, writes it under `root`, reads
/// that into a fresh object and writes again. A read object that does not
/// write, or a written one that does not read back, fails the run; comparing
/// the two texts is the caller's, since some classes repair what they read.
template <class Make>
RoundTrip roundTrip(char const* name, Make const& make, OxToken const& root, std::string const& document,
                    bool compressed = false) {
  RoundTrip trip;
  trip.object = make();
  if (!(compressed ? trip.object->readFromCompressedBuffer(document)
                   : trip.object->readFromBuffer(document))) {
    trip.object.reset();
    return trip;
  }
  if (!trip.object->writeToBuffer(trip.first, root)) fail("a read object does not write");
  trip.fresh = make();
  if (!trip.fresh->readFromBuffer(trip.first)) {
    std::fprintf(stderr, "%s:\n%s\n", name, trip.first.c_str());
    fail("a written object does not read back");
  }
  trip.fresh->writeToBuffer(trip.second, root);
  return trip;
}

/// Fails the run unless the two texts of a round trip agree up to rounding.
inline void failUnlessSame(char const* name, std::string const& first, std::string const& second) {
  if (!sameUpToRounding(first, second)) {
    std::fprintf(stderr, "%s, first:\n%s\nsecond:\n%s\n", name, first.c_str(), second.c_str());
    fail("a written object reads back different");
  }
}

/// Seed generators: `main(argc, argv)` hands argv[1], the corpus folder, to a
/// `SeedWriter`, and each seed is one `add`.
class SeedWriter {
public:
  explicit SeedWriter(std::string folder) : m_folder(std::move(folder)) {
    std::filesystem::create_directories(m_folder);
  }
  /// Writes seed `name` (a plain file name) into the corpus folder.
  void add(std::string const& name, std::string const& bytes) {
    writeFile(m_folder + "/" + name, bytes);
    ++m_count;
  }
  int count() const { return m_count; }

private:
  std::string m_folder;
  int m_count = 0;
};

/// Writes `object` under `root` and adds the text behind `selector` as seed
/// `name`; an object that does not write adds nothing.
inline void addWritten(SeedWriter& seeds, std::string const& name, std::string const& selector,
                       OxXmlObject const& object, OxToken const& root) {
  std::string text;
  if (object.writeToBuffer(text, root)) seeds.add(name, selector + text);
}

/// The seeds of a table of kinds (each with `name`, `make` and `samples`),
/// the selector byte being the kind's place in the table: every sample
/// (`<name>-sample<n>`) and the empty object (`<name>-empty`), written under
/// `rootOf(name)`.
template <class Kinds, class RootOf>
void addKindSeeds(SeedWriter& seeds, Kinds const& kinds, RootOf const& rootOf) {
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::string const selector(1, static_cast<char>(i));
    std::string const name(kinds[i].name);
    auto const root = rootOf(kinds[i].name);
    int n = 0;
    for (auto const& sample : kinds[i].samples()) {
      std::string text;
      if (sample->writeToBuffer(text, root))
        seeds.add(name + "-sample" + std::to_string(n++), selector + text);
    }
    addWritten(seeds, name + "-empty", selector, *kinds[i].make(), root);
  }
}

}  // namespace OxFuzz

/// The body of a seed generator's main: `OX_FUZZ_SEEDS_MAIN(makeSeeds)` with
/// `void makeSeeds(OxFuzz::SeedWriter&)`.
#define OX_FUZZ_SEEDS_MAIN(function)                                       \
  int main(int argc, char** argv) {                                        \
    if (argc != 2) {                                                       \
      std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);          \
      return 2;                                                            \
    }                                                                      \
    OxFuzz::quietMessages();                                               \
    OxFuzz::SeedWriter writer(argv[1]);                                    \
    function(writer);                                                      \
    std::printf("%s: %d seeds in %s\n", argv[0], writer.count(), argv[1]); \
    return writer.count() > 0 ? 0 : 1;                                     \
  }

#endif
