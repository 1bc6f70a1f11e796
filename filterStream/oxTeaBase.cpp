#include "filterStream/oxTeaBase.h"
