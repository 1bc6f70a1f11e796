#include "stream/oxGzStringStream.h"
