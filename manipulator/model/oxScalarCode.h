#ifndef OX_MANIPULATOR_MODEL_OXSCALARCODE_H
#define OX_MANIPULATOR_MODEL_OXSCALARCODE_H

/// Marks a function whose arithmetic on frames and motions is to stay scalar.
/// GCC pairs neighbouring components into 16-byte operations; on values
/// stored component by component just before (a joint transform, a parent
/// frame) those wide loads straddle the stores and cannot take their values
/// from the store buffer, and the shuffles they need outnumber the operations
/// they save. The results are the same either way: only the grouping of the
/// IEEE operations into instructions changes.
///
/// It also marks a function that narrows values to single precision and
/// widens them back: GCC 12.2 pairs two such round trips into vector
/// conversions and then drops both, as if a float held every double, so the
/// values come out unrounded. The mark keeps the conversions and keeps the
/// function out of its callers.
#if defined(__GNUC__) && !defined(__clang__)
#define OX_SCALAR_CODE __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define OX_SCALAR_CODE
#endif

#endif
