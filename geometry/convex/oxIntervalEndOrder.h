#ifndef OX_GEOMETRY_OXINTERVALENDORDER_H
#define OX_GEOMETRY_OXINTERVALENDORDER_H

#include <cmath>
#include <cstdint>

namespace OxIntervalEndOrder {

/// numbersThenNaN() when one of the two values is NaN; out of line, away
/// from the sorts' path through a list of numbers.
[[gnu::noinline, gnu::cold]] inline bool beforeWithNaN(double lValue, double rValue, bool nanTie) {
  return std::isnan(rValue) && (!std::isnan(lValue) || nanTie);
}

/// Whether lValue sorts before rValue: numbers by value, `tie` deciding
/// between equal ones; NaN after every number, `nanTie` deciding between
/// two NaN. A sort needs a strict weak order, which `<` of doubles is not
/// once a value is NaN; this is one for every value when the ties are.
inline bool numbersThenNaN(double lValue, double rValue, bool tie, bool nanTie) {
  if (lValue > rValue) return false;  // the common case of a sorted list
  if (lValue < rValue) return true;
  if (lValue == rValue) return tie;
  return beforeWithNaN(lValue, rValue, nanTie);
}

/// Whether the box end `lEnd` (2 box + type, 0 lower, 1 upper) at `lValue`
/// sorts before the end `rEnd` at `rValue` in the sweep-and-prune lists of
/// one axis: by value, and at equal values a lower end before an upper end;
/// NaN ends after every number, in the order of their ends among themselves.
inline bool before(double lValue, std::uint32_t lEnd, double rValue, std::uint32_t rEnd) {
  return numbersThenNaN(lValue, rValue, (lEnd & 1) < (rEnd & 1), lEnd < rEnd);
}

}  // namespace OxIntervalEndOrder

#endif
