#include "filterStream/oxXXTea.h"
