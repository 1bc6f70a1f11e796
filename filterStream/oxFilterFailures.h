#ifndef OX_FILTERSTREAM_OXFILTERFAILURES_H
#define OX_FILTERSTREAM_OXFILTERFAILURES_H

namespace Ox {

/// Counts, per thread, the chain elements that failed. Whole-block elements
/// cannot report through the chain, which only sees bytes; the filter stream
/// compares the count before and after running a chain on its own thread.
class OxFilterFailures {
public:
  static void note();
  static unsigned long count();
};

}  // namespace Ox

#endif
