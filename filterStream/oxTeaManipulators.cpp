#include "filterStream/oxTeaManipulators.h"
