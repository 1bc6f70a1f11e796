#include "xml/oxXmlContainerDetail.h"

#include <cerrno>
#include <cstdlib>

#include "foundCore/oxPrint.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace OxXmlContainerDetail {
namespace {
// Beyond this the storage grows with the children read, as it must anyway.
const std::size_t MaxReservedBytes = std::size_t(64) << 20;
}  // namespace

void writeCount(OxXmlWriter& writer, unsigned int count) {
  writer.setAttributeName(OxXml::OxCountToken);
  OxXmlBasicType<unsigned int>(count).write(writer);
}

std::size_t cappedReservation(const std::string& sizeText, std::size_t elementBytes) {
  errno = 0;
  const long long requested = std::strtoll(sizeText.c_str(), nullptr, 10);
  if (requested <= 0 || errno != 0) return 0;
  const std::size_t cap = MaxReservedBytes / (elementBytes ? elementBytes : 1);
  return static_cast<unsigned long long>(requested) < cap ? static_cast<std::size_t>(requested) : cap;
}

bool enterGroupContent(OxXmlReader& reader, int event, const char* owner, bool basicElements) {
  if (!basicElements) {
    // Each word of a group is one value: elements of other types cannot be
    // read from it.
    Ox::Print::instance().write(4, "%s Error: a group holds basic values only.\n\tFile: %s\n\tLine: %d\n",
                                owner, reader.filename().c_str(), reader.lineCountOfFile());
    if (event == 1) reader.nextMatchingEndTag();
    return false;
  }
  if (event == 3) {
    Ox::Print::instance().write(4, "%s Error: XML parser should be in data mode\n", owner);
    return false;
  }
  event = reader.readXml();
  if (event == 4) {
    reader.setContentVectorFlag(true);
    return true;
  }
  Ox::Print::instance().write(4, "%s Error: XML parser should be in data mode\n", owner);
  // A group that holds elements instead of content: skip them up to the
  // group's own end tag.
  while (event == 1 || event == 3) {
    if (event == 1) reader.nextMatchingEndTag();
    event = reader.readXml();
  }
  return false;
}
void reportMapFormat(OxXmlReader& reader) {
  Ox::Print::instance().write(
      4, "OxXmlMapType Error: file not valid.\n\tKey map format not correct.\n\tFile: %s\n\tLine: %d",
      reader.filename().c_str(), reader.lineCountOfFile());
}
}  // namespace OxXmlContainerDetail
