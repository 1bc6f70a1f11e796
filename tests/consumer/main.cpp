#include "foundCore/oxPrint.h"

int main() {
  Ox::PrintCapture capture;
  Ox::Print::instance().write(0, "consumer %d", 1);
  return capture.text() == "consumer 1" ? 0 : 1;
}
