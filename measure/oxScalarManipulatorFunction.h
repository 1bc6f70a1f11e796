#ifndef OX_MEASURE_OXSCALARMANIPULATORFUNCTION_H
#define OX_MEASURE_OXSCALARMANIPULATORFUNCTION_H

class OxManipulatorActiveState;

/// A real-valued measure of one manipulator's configuration. The
/// finite-difference tool evaluates it at perturbed joint positions to get
/// its gradient, so an evaluation reads everything from the given state and
/// from what the measure points to (never owned; the caller keeps it alive).
/// Measures are plain objects, not stored in documents.
class OxScalarManipulatorFunction {
public:
  OxScalarManipulatorFunction() = default;
  OxScalarManipulatorFunction(OxScalarManipulatorFunction const&) = default;
  OxScalarManipulatorFunction& operator=(OxScalarManipulatorFunction const&) = default;
  virtual ~OxScalarManipulatorFunction();

  /// The measure in the configuration held by `state`; link placements and
  /// Jacobians are read lazily from it, which may fill its caches.
  virtual double evaluate(OxManipulatorActiveState& state) const = 0;
};

#endif
