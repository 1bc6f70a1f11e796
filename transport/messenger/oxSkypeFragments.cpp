#include "transport/messenger/oxSkypeFragments.h"

#include <cstring>

namespace OxComm {
namespace Transports {

namespace {
// Room for ordinary lines, so that they are assembled without growing.
constexpr std::size_t LineRoom = 1400;
}  // namespace

SkypeFragments::SkypeFragments() { m_line.reserve(LineRoom); }

std::size_t SkypeFragments::fill(std::string const& command, std::size_t position, char* data) {
  std::size_t const left = position < command.size() ? command.size() - position : 0;
  if (left >= Size) {
    std::memcpy(data, command.data() + position, Size);
    return Size;
  }
  std::memcpy(data, command.data() + position, left);
  data[left] = '\0';
  return left + 1;
}

bool SkypeFragments::add(char const* data) {
  std::size_t const length = strnlen(data, Size);
  m_line.append(data, length);
  return length < Size;
}

}  // namespace Transports
}  // namespace OxComm
