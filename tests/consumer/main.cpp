// Uses the installed toolkit the way an application does: writes a frame to
// an XML buffer and reads it back.
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxToken.h"

#include <string>

int main() {
  OxCoordinateSystemTransformation frame(OxVector(1.0, 2.0, 3.0), OxOrientation::zRotation(0.5));
  std::string buffer;
  if (!frame.writeToBuffer(buffer, OxToken("frame"))) return 1;
  OxCoordinateSystemTransformation copy;
  if (!copy.readFromBuffer(buffer)) return 2;
  return copy == frame ? 0 : 3;
}
