#ifndef OX_FUZZ_OXVIEWERPROTOCOLINPUT_H
#define OX_FUZZ_OXVIEWERPROTOCOLINPUT_H

#include <cstdint>
#include <string>
#include <vector>

/// Input of oxFuzzViewerProtocol: a selector byte (bit 0: a system is
/// shown), then messages separated by `Separator`.
namespace OxFuzzViewerProtocol {

inline std::string const Separator = "\n--next--\n";

inline bool shownFor(std::uint8_t selector) { return (selector & 1) != 0; }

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
