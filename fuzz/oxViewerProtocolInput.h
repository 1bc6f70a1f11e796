#ifndef OX_FUZZ_OXVIEWERPROTOCOLINPUT_H
#define OX_FUZZ_OXVIEWERPROTOCOLINPUT_H

#include <cstdint>
#include <string>
#include <vector>

/// Input of oxFuzzViewerProtocol: a selector byte (bit 0: a system is
/// shown; bits 1 and 2: the reply type every message is also read as), then
/// messages separated by `Separator`.
namespace OxFuzzViewerProtocol {

inline std::string const Separator = "\n--next--\n";

/// The client's reply types, in the order of the selector's bits 1 and 2.
enum Reply { Acknowledgement, State, PropagationResults, Simulation };

inline bool shownFor(std::uint8_t selector) { return (selector & 1) != 0; }
inline Reply replyFor(std::uint8_t selector) { return static_cast<Reply>((selector >> 1) & 3); }
inline std::uint8_t selectorOf(bool shown, Reply reply) {
  return static_cast<std::uint8_t>((shown ? 1 : 0) | (reply << 1));
}

inline std::vector<std::string> messagesOf(std::string const& rest) {
  std::vector<std::string> messages;
  std::size_t begin = 0;
  for (;;) {
    std::size_t const end = rest.find(Separator, begin);
    messages.push_back(rest.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) return messages;
    begin = end + Separator.size();
  }
}

}  // namespace OxFuzzViewerProtocol

#endif
