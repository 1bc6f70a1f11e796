#include "vrml97/oxVrml97Parser.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <fstream>
#include <iterator>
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

}  // namespace

bool OxVrml97Parser::operator()(std::string const& fileName, Handler& handler) const {
  std::ifstream file(fileName.c_str(), std::ios::in | std::ios::binary);
  if (!file) {
    Ox::Print::instance().write(4, "Unable to read %s!\n", fileName.c_str());
    return false;
  }
  std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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

  std::lock_guard<std::mutex> const lock(parseMutex());
  OxVrml97Grammar const grammar(minNodeAttempts + nodeAttemptsPerByte * text.size());
  OxVrml97SkipGrammar const skipper;
  boost::posix_time::ptime const start = boost::posix_time::microsec_clock::local_time();
  ParseInfo const info = OxVrml97TreeParse::parse(text.begin(), text.end(), grammar, skipper);
  long long const micro = (boost::posix_time::microsec_clock::local_time() - start).total_microseconds();
  Ox::Print::instance().write(0, "VRML97 file parsed in %f seconds\n",
                              static_cast<double>(micro / 1000) / 1000.0);

  if (grammar.exhausted()) {
    Ox::Print::instance().write(4, "%s needs more than %zu node attempts to parse; not parsed\n", fileName.c_str(),
                                minNodeAttempts + nodeAttemptsPerByte * text.size());
    return false;
  }
  handler(text.begin(), text.end(), info);
  return info.full;
}

unsigned OxVrml97Parser::nestingDepth(std::string const& text) {
  unsigned depth = 0;
  unsigned deepest = 0;
  std::size_t i = 0;
  std::size_t const n = text.size();
  while (i < n) {
    char const c = text[i];
    if (c == '#') {
      while (i < n && text[i] != '\n' && text[i] != '\r') ++i;
      continue;
    }
    if (c == '"') {
      for (++i; i < n && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
      continue;
    }
    if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
    ++i;
  }
  return deepest;
}
