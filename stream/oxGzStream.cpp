#include "stream/oxGzStream.h"
