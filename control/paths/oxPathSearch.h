#ifndef OX_CONTROL_PATHS_OXPATHSEARCH_H
#define OX_CONTROL_PATHS_OXPATHSEARCH_H

#include <algorithm>
#include <cmath>

/// What the state path and the guide-frame path share: the spacing test of
/// recording and the forward search of playback.
namespace OxPathSearch {

/// True when a sample at `time` lies far enough after one at `lastTime`.
/// Recorded times are sums of steps, so a step of exactly the spacing can
/// arrive a rounding error short (0.7 - 0.6 < 0.1); a tolerance relative to
/// the times keeps such a sample.
inline bool farEnough(double time, double lastTime, double spacing) {
  double const tolerance = 1e-9 * std::max(1.0, std::max(std::fabs(time), std::fabs(lastTime)));
  return time - lastTime >= spacing - tolerance;
}

/// The index k, from `start` on, with time(k) <= t <= time(k + 1); false when
/// the search reaches `last` (the index of the last sample) first.
template <class TimeOf>
bool bracket(double t, unsigned int start, unsigned int last, TimeOf timeOf, unsigned int& found) {
  unsigned int k = start;
  while (k < last) {
    if (t < timeOf(k)) {
      ++k;
    } else if (!(timeOf(k + 1) < t)) {
      found = k;
      return true;
    } else {
      ++k;
    }
  }
  return false;
}

}  // namespace OxPathSearch

#endif
