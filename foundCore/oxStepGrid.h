#ifndef OX_FOUNDCORE_OXSTEPGRID_H
#define OX_FOUNDCORE_OXSTEPGRID_H

// How the simulators lay whole steps over a span of time: ends that differ
// only by the rounding of summed steps count as equal, so the number of
// steps follows the time grid; a step too small to get through its span is
// refused before any work.
namespace OxStepGrid {

/// Times closer than this fraction of a step count as equal.
constexpr double kTolerance = 1e-9;
/// The most steps of one call to a simulator.
constexpr double kMaxStepsPerCall = 1e7;

/// Whether a step of h (s) that ends at `end` ends no later than `target`.
inline bool endsBy(double end, double target, double h) { return end <= target + kTolerance * h; }

/// Whether `target` lies more than one step of h beyond `now`.
inline bool moreThanOneStepAhead(double now, double target, double h) {
  return target > now + h + kTolerance * h;
}

/// Whether steps of h from `from` could reach `to` within one call: h moves
/// the clock at that time and the span takes at most kMaxStepsPerCall steps.
/// Callers have checked that h is positive and finite.
inline bool steppable(double from, double to, double h) {
  return from + h != from && !((to - from) / h > kMaxStepsPerCall);
}

}  // namespace OxStepGrid

#endif
