#include "stream/oxTcpStream.h"
