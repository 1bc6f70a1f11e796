/*
 * Gives output writers a shared way to open their file and to compare themselves by class and base
 * content.
 */
#include "simulationAnalysis/writers/oxBaseOutputWriter.h"

#include <typeinfo>

OxBaseOutputWriter::~OxBaseOutputWriter() = default;

void OxBaseOutputWriter::openOutputFile(std::string const& fileName, std::ofstream& stream,
                                        std::ios::openmode mode) {
  // For a stream that is already open, both the file name and the mode are ignored and nothing is
  // truncated.
  if (stream.is_open()) return;
  stream.open(fileName, std::ios::out | std::ios::trunc | mode);
}

bool OxBaseOutputWriter::sameKindAs(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxXmlCompoundType::operator==(*static_cast<OxBaseOutputWriter const*>(other));
}
