#include "foundCore/oxSleep.h"

#include <chrono>
#include <thread>

void OxSLEEPMS(unsigned int ms) {
  if (ms == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
