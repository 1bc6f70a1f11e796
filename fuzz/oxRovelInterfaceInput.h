#ifndef OX_FUZZ_OXROVELINTERFACEINPUT_H
#define OX_FUZZ_OXROVELINTERFACEINPUT_H

// The input of the control interface target, shared with its seeds: one
// selector byte, whose bit 0 makes the rest one simulation document (read
// as the configuration file); otherwise the rest is a system document and a
// controller document separated by a line of "%%".

#include <cstdint>
#include <string>
#include <utility>

namespace OxFuzzRovelInterface {

std::uint8_t const TheSimulation = 1;
inline std::string const TheSeparator = "\n%%\n";

/// The system and the controller text (the second empty without separator).
inline std::pair<std::string, std::string> splitDocuments(std::string const& text) {
  std::size_t const at = text.find(TheSeparator);
  if (at == std::string::npos) return {text, std::string()};
  return {text.substr(0, at + 1), text.substr(at + TheSeparator.size())};
}

inline std::string joinDocuments(std::string const& system, std::string const& controller) {
  return std::string(1, '\0') + system + TheSeparator.substr(1) + controller;
}

inline std::string simulationInput(std::string const& simulation) {
  return std::string(1, static_cast<char>(TheSimulation)) + simulation;
}

}  // namespace OxFuzzRovelInterface

#endif
