#ifndef OX_FUZZ_OXINDIRECTIONFILEINPUT_H
#define OX_FUZZ_OXINDIRECTIONFILEINPUT_H

// The input of the indirection-file target, shared with its seeds: the first
// byte picks the loader (mod 3: point-polygon, 3DS, ASE), the rest is the
// indirection file, then the files it may name, separated by lines of "%%".
// The target writes them into the scratch folder under the names below.

#include <cstdint>
#include <string>
#include <vector>

namespace OxFuzz {

inline std::string const TheIndirectionSeparator = "\n%%\n";
/// The indirection file of each loader, then the named files' names.
inline char const* const TheIndirectionNames[3] = {"in.pntp", "in.s3ds", "in.sase"};
inline std::vector<std::string> const TheIndirectionFileNames = {"robot.sys", "robot.state", "robot.geo",
                                                                 "link.ase", "robot.txtr"};

/// The indirection text, then one text per name of TheIndirectionFileNames
/// (missing ones empty).
inline std::vector<std::string> splitIndirectionInput(std::string const& files) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (parts.size() < TheIndirectionFileNames.size()) {
    std::size_t const at = files.find(TheIndirectionSeparator, from);
    if (at == std::string::npos) break;
    parts.push_back(files.substr(from, at - from + 1));
    from = at + TheIndirectionSeparator.size();
  }
  parts.push_back(files.substr(from));
  parts.resize(TheIndirectionFileNames.size() + 1);
  return parts;
}

inline std::string joinIndirectionInput(std::uint8_t loader, std::vector<std::string> const& texts) {
  std::string input(1, static_cast<char>(loader));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) input += TheIndirectionSeparator.substr(1);
    input += texts[i];
  }
  return input;
}

}  // namespace OxFuzz

#endif
