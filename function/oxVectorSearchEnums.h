#ifndef OX_FUNCTION_OXVECTORSEARCHENUMS_H
#define OX_FUNCTION_OXVECTORSEARCHENUMS_H

/// Options of a breakpoint search (OxTableFunctionVectorSearch).
namespace OxVectorSearchEnums {

/// What a search does with a value beyond an end of the breakpoints.
enum BOUNDARY_OPTION : unsigned int {
  /// Continue the end interval's straight line.
  EXTRAPOLATE = 0,
  /// Hold the end breakpoint's table value.
  CLAMP = 1
};

/// How the interval holding a value is found.
enum SEARCH_OPTION : unsigned int {
  /// Walk from the interval found last: fast for inputs that move a little.
  LINEAR_SEARCH = 0,
  /// Bisect the breakpoints: fast for scattered inputs.
  BINARY_SEARCH = 1
};

}  // namespace OxVectorSearchEnums

#endif
