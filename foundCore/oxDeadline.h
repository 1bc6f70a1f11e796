#ifndef OX_FOUNDCORE_OXDEADLINE_H
#define OX_FOUNDCORE_OXDEADLINE_H

#include <chrono>
#include <climits>

namespace Ox {

/// The steady clock's time `timeoutMs` milliseconds from now. Waits longer
/// than ten years, either way, would overflow the clock's range (the longest
/// time-out would land in the past, the most negative one centuries ahead);
/// ten years is forever here.
inline std::chrono::steady_clock::time_point deadlineAfter(long long timeoutMs) {
  long long const longest = 10LL * 365 * 24 * 3600 * 1000;
  long long const bounded = timeoutMs < -longest ? -longest : timeoutMs < longest ? timeoutMs : longest;
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(bounded);
}

/// `timeoutMs` as a 32-bit count of milliseconds, for the calls and the
/// messages that take one: the nearest count for a time-out beyond them.
inline int milliseconds32(long long timeoutMs) {
  return timeoutMs > INT_MAX ? INT_MAX : timeoutMs < INT_MIN ? INT_MIN : static_cast<int>(timeoutMs);
}

}  // namespace Ox

#endif
