#include "socket/oxTcpSocket.h"
