#ifndef OX_FUZZ_OXCONVERSIONTABLESINPUT_H
#define OX_FUZZ_OXCONVERSIONTABLESINPUT_H

// The input of the conversion-tool target, shared with its seeds: the first
// byte chooses the geometry (bit 0: the third text is one ASE file that every
// body names; bit 2: one ASC file that every body names, through the
// simulation conversion tool; otherwise it is the point-polygon file) and the
// tool (bit 1: the simulation conversion tool; otherwise the system one), the
// rest is the system
// file, the state file and the geometry text, separated by lines of "%%".

#include <cstdint>
#include <string>
#include <vector>

namespace OxFuzz {

std::uint8_t const TheConversionAse = 1;
std::uint8_t const TheConversionSimulation = 2;
std::uint8_t const TheConversionAsc = 4;

inline std::string const TheConversionSeparator = "\n%%\n";

/// The system, state and geometry texts (missing ones empty).
inline std::vector<std::string> splitConversionInput(std::string const& files) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (parts.size() < 2) {
    std::size_t const at = files.find(TheConversionSeparator, from);
    if (at == std::string::npos) break;
    parts.push_back(files.substr(from, at - from + 1));
    from = at + TheConversionSeparator.size();
  }
  parts.push_back(files.substr(from));
  parts.resize(3);
  return parts;
}

inline std::string joinConversionInput(std::uint8_t flags, std::string const& system,
                                       std::string const& state, std::string const& geometry) {
  return std::string(1, static_cast<char>(flags)) + system + TheConversionSeparator.substr(1) + state +
         TheConversionSeparator.substr(1) + geometry;
}

}  // namespace OxFuzz

#endif
