#ifndef OX_GEOMETRY_OXINTERVALENDORDER_H
#define OX_GEOMETRY_OXINTERVALENDORDER_H

#include <cmath>
#include <cstdint>

namespace OxIntervalEndOrder {

/// `before` when one of the two values is NaN; out of line, away from the
/// sorts' path through a list of numbers.
[[gnu::noinline, gnu::cold]] inline bool beforeWithNaN(double lValue, std::uint32_t lEnd, double rValue,
                                                       std::uint32_t rEnd) {
  return std::isnan(rValue) && (!std::isnan(lValue) || lEnd < rEnd);
}

/// Whether the box end `lEnd` (2 box + type, 0 lower, 1 upper) at `lValue`
/// sorts before the end `rEnd` at `rValue` in the sweep-and-prune lists of
/// one axis: by value, and at equal values a lower end before an upper end;
/// NaN ends after every number, in the order of their ends among themselves.
/// A sort needs a strict weak order, and this is one for every value.
inline bool before(double lValue, std::uint32_t lEnd, double rValue, std::uint32_t rEnd) {
  if (lValue > rValue) return false;  // the common case of a sorted list
  if (lValue < rValue) return true;
  if (lValue == rValue) return (lEnd & 1) < (rEnd & 1);
  return beforeWithNaN(lValue, lEnd, rValue, rEnd);
}

}  // namespace OxIntervalEndOrder

#endif
