#include "filterStream/oxFilterStream.h"
