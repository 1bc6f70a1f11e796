#include "vrml97/oxVrml97Parser.h"

#include <array>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fstream>
#include <mutex>

#include "foundCore/oxPrint.h"
#include "vrml97/oxVrml97Grammar.h"
#include "vrml97/oxVrml97TreeParse.h"

namespace {

/// The grammar library hands out rule ids from an unlocked supply, so parses
/// run one at a time in the whole process.
std::mutex& parseMutex() {
  static std::mutex mutex;
  return mutex;
}

/// Every character up to the end of the file, read in whole blocks: a
/// character at a time cost more than the parse of a plain number list.
/// False when the file cannot be read, as a folder under its name: the
/// stream's read turns the file buffer's error into a state, where the
/// buffer itself throws it.
bool wholeText(std::ifstream& file, std::string& text) {
  char block[1 << 14];
  while (file.read(block, sizeof(block)) || file.gcount() > 0)
    text.append(block, static_cast<std::size_t>(file.gcount()));
  return !file.bad();
}

}  // namespace

bool OxVrml97Parser::operator()(std::string const& fileName, Handler& handler) const {
  std::ifstream file(fileName.c_str(), std::ios::in | std::ios::binary);
  std::string whole;
  if (!file || !wholeText(file, whole)) {
    Ox::Print::instance().write(4, "Unable to read %s!\n", fileName.c_str());
    return false;
  }
  std::string const& text = whole;
  static char const header[] = "#VRML V2.0";
  if (text.compare(0, sizeof(header) - 1, header) != 0) {
    Ox::Print::instance().write(4, "%s does not appear to be a vrml97 file!\n", fileName.c_str());
    return false;
  }
  if (nestingDepth(text) > maxNesting) {
    Ox::Print::instance().write(4, "%s nests more than %u levels of braces or brackets; not parsed\n",
                                fileName.c_str(), maxNesting);
    return false;
  }

  // The grammars are made and destroyed under the lock; the tree keeps only
  // their rules' ids. The handler runs without it, so that it may parse
  // another file itself.
  bool exhausted = false;
  long long micro = 0;
  ParseInfo const info = [&] {
    std::lock_guard<std::mutex> const lock(parseMutex());
    OxVrml97Grammar const grammar(minNodeAttempts + nodeAttemptsPerByte * text.size());
    OxVrml97SkipGrammar const skipper;
    boost::posix_time::ptime const start = boost::posix_time::microsec_clock::local_time();
    ParseInfo parsed = OxVrml97TreeParse::parse(text.begin(), text.end(), grammar, skipper);
    micro = (boost::posix_time::microsec_clock::local_time() - start).total_microseconds();
    exhausted = grammar.exhausted();
    return parsed;
  }();
  Ox::Print::instance().write(0, "VRML97 file parsed in %f seconds\n",
                              static_cast<double>(micro / 1000) / 1000.0);

  if (exhausted) {
    Ox::Print::instance().write(4, "%s needs more than %zu node attempts to parse; not parsed\n", fileName.c_str(),
                                minNodeAttempts + nodeAttemptsPerByte * text.size());
    return false;
  }
  handler(text.begin(), text.end(), info);
  return info.full;
}

unsigned OxVrml97Parser::nestingDepth(std::string const& text) {
  // Almost every character is none of the six that count; those are passed
  // by a table look-up each.
  static std::array<bool, 256> const counts = [] {
    std::array<bool, 256> table{};
    for (unsigned char const c : {'#', '"', '{', '[', '}', ']'}) table[c] = true;
    return table;
  }();
  unsigned depth = 0;
  unsigned deepest = 0;
  std::size_t i = 0;
  std::size_t const n = text.size();
  char const* const chars = text.data();
  while (i < n) {
    while (i < n && !counts[static_cast<unsigned char>(chars[i])]) ++i;
    if (i == n) break;
    char const c = chars[i];
    if (c == '#') {
      while (i < n && chars[i] != '\n' && chars[i] != '\r') ++i;
      continue;
    }
    if (c == '"') {
      for (++i; i < n && chars[i] != '"'; ++i)
        if (chars[i] == '\\') ++i;
      ++i;
      continue;
    }
    if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
    } else if (depth > 0) {
      --depth;
    }
    ++i;
  }
  return deepest;
}
