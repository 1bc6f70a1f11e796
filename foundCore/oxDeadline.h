#ifndef OX_FOUNDCORE_OXDEADLINE_H
#define OX_FOUNDCORE_OXDEADLINE_H

#include <chrono>

namespace Ox {

/// The steady clock's time `timeoutMs` milliseconds from now. Longer waits
/// than ten years would overflow the clock's range (the longest time-out
/// would land in the past); ten years is forever here.
inline std::chrono::steady_clock::time_point deadlineAfter(long long timeoutMs) {
  long long const longest = 10LL * 365 * 24 * 3600 * 1000;
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < longest ? timeoutMs : longest);
}

}  // namespace Ox

#endif
