#include "filterStream/oxBase64Filter.h"
