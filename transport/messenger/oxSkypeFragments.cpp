#include "transport/messenger/oxSkypeFragments.h"

#include <algorithm>
#include <cstring>

#include "foundCore/oxPrint.h"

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
  bool const ended = length < Size;
  if (m_skipping) {
    m_skipping = !ended;
    return false;
  }
  if (length > m_maxLineLength - std::min(m_line.size(), m_maxLineLength)) {
    dropLine();
    m_skipping = !ended;
    return false;
  }
  m_line.append(data, length);
  return ended;
}

void SkypeFragments::restart() {
  m_line.clear();
  m_skipping = false;
}

void SkypeFragments::dropLine() {
  Ox::Print::instance().write(4, "messenger line exceeds the limit of %zu bytes: dropped\n", m_maxLineLength);
  // Give back what the overlong line took, keeping the room of ordinary lines.
  std::string().swap(m_line);
  m_line.reserve(LineRoom);
}

}  // namespace Transports
}  // namespace OxComm
