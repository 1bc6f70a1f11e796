#ifndef OX_TESTS_SUPPORT_OXSOURCEDATADIRECTORY_H
#define OX_TESTS_SUPPORT_OXSOURCEDATADIRECTORY_H

#include <cstdlib>

/// Points the toolkit's data folder (OxFileUtil::getDataDirectory, through
/// OX_DATA_DIRECTORY) at the data/ folder of the source tree, so that tests
/// read the committed data files rather than an installed copy.
inline void oxUseSourceDataDirectory() { setenv("OX_DATA_DIRECTORY", OX_SOURCE_DATA_DIRECTORY, 1); }

#endif
