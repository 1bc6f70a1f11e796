#include "measure/oxScalarManipulatorFunction.h"

// Out of line so the vtable lives in this library.
OxScalarManipulatorFunction::~OxScalarManipulatorFunction() = default;
