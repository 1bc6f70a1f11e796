#ifndef OX_MANIPULATOR_MODEL_OXSCALARCODE_H
#define OX_MANIPULATOR_MODEL_OXSCALARCODE_H

/// Marks a function whose arithmetic on frames and motions is to stay scalar.
/// GCC pairs neighbouring components into 16-byte operations; on values
/// stored component by component just before (a joint transform, a parent
/// frame) those wide loads straddle the stores and cannot take their values
/// from the store buffer, and the shuffles they need outnumber the operations
/// they save. The results are the same either way: only the grouping of the
/// IEEE operations into instructions changes.
#if defined(__GNUC__) && !defined(__clang__)
#define OX_SCALAR_CODE __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define OX_SCALAR_CODE
#endif

#endif
