#include "stream/oxHttpStream.h"
