/*
 * Keeps a thread's failure tally, never reset: only differences between readings matter.
 */
#include "filterStream/oxFilterFailures.h"

namespace {

thread_local unsigned long t_failures = 0;

}  // namespace

namespace Ox {

void OxFilterFailures::note() { ++t_failures; }

unsigned long OxFilterFailures::count() { return t_failures; }

}  // namespace Ox
