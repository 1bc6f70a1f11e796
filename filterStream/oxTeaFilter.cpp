#include "filterStream/oxTeaFilter.h"
