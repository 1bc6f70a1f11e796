#include "filterStream/oxFilters.h"
