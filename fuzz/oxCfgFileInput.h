#ifndef OX_FUZZ_OXCFGFILEINPUT_H
#define OX_FUZZ_OXCFGFILEINPUT_H

// The input of the robot-description target, shared with its seeds: the
// first byte holds the part-selection flags, the rest is the description
// file, then the structure file and the geometry file "part.vec", the three
// separated by lines of "%%".

#include <cstdint>
#include <string>
#include <vector>

namespace OxFuzz {

std::uint8_t const TheCfgNoRightFingers = 1;
std::uint8_t const TheCfgNoLeftFingers = 2;
std::uint8_t const TheCfgRightHandOnly = 4;
std::uint8_t const TheCfgNoLeftArm = 8;
std::uint8_t const TheCfgNoHead = 16;

inline std::string const TheCfgSeparator = "\n%%\n";
/// The names under which the target writes the structure and geometry files.
inline std::string const TheCfgStructureName = "robot.str";
inline std::string const TheCfgGeometryName = "part.vec";

/// The description, structure and geometry texts (missing ones empty).
inline std::vector<std::string> splitCfgInput(std::string const& files) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (parts.size() < 2) {
    std::size_t const at = files.find(TheCfgSeparator, from);
    if (at == std::string::npos) break;
    parts.push_back(files.substr(from, at - from + 1));
    from = at + TheCfgSeparator.size();
  }
  parts.push_back(files.substr(from));
  parts.resize(3);
  return parts;
}

inline std::string joinCfgInput(std::uint8_t flags, std::string const& description,
                                std::string const& structure, std::string const& geometry) {
  return std::string(1, static_cast<char>(flags)) + description + TheCfgSeparator.substr(1) + structure +
         TheCfgSeparator.substr(1) + geometry;
}

}  // namespace OxFuzz

#endif
