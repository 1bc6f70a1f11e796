/*
 * Reads and writes a polygon extent by file name, leaving the format itself to
 * readExtentFromStream() and writeExtentToStream(). Reading searches a list of folders, and
 * writing goes through a replacement file that is committed last.
 */
#include "convertSystem/formats/oxBasePhysicalExtentConverter.h"

#include <fstream>
#include <sstream>
#include <string>

#include "foundCore/oxFileReplacement.h"
#include "foundCore/oxPrint.h"

OxBasePhysicalExtentConverter::OxBasePhysicalExtentConverter() = default;

OxBasePhysicalExtentConverter::OxBasePhysicalExtentConverter(OxBasePhysicalExtentConverter const& other)
    : OxXmlCompoundType(other) {}

OxBasePhysicalExtentConverter::~OxBasePhysicalExtentConverter() = default;

OxBasePhysicalExtentConverter& OxBasePhysicalExtentConverter::operator=(
    OxBasePhysicalExtentConverter const& other) {
  if (this != &other) OxXmlCompoundType::operator=(other);
  return *this;
}

void OxBasePhysicalExtentConverter::registerComponents() {}

bool OxBasePhysicalExtentConverter::readExtentFromFile(OxPolyPhysicalExtent& extent,
                                                       std::string const& fileName,
                                                       std::vector<std::string> folders) const {
  // One empty folder makes the loop try the file name as it stands.
  if (folders.empty()) folders.emplace_back();
  for (std::string const& folder : folders) {
    // Nothing is put between the two parts, so a folder has to end in its own separator.
    std::string const path = folder + fileName;
    std::ifstream stream(path);
    if (!stream.is_open()) continue;
    // The first file that opens decides the result; if its content is refused, later folders are
    // not tried.
    return readExtentFromStream(extent, stream, path);
  }
  Ox::Print::instance().write(4, "Could not open file %s for reading.\n", fileName.c_str());
  return false;
}

bool OxBasePhysicalExtentConverter::writeExtentToFile(OxPolyPhysicalExtent const& extent,
                                                      std::string const& fileName) const {
  // Formed in memory first: an extent the format refuses leaves an existing
  // file as it was, untouched.
  std::ostringstream text;
  if (!writeExtentToStream(extent, text)) return false;
  // Declared before the stream, so on an early return the stream is destroyed, and thus closed,
  // first.
  OxFileReplacement replacement(fileName);
  std::ofstream stream(replacement.path(), std::ios::out | std::ios::trunc);
  if (!stream.is_open()) {
    Ox::Print::instance().write(4, "Could not open file %s for writing.\n", fileName.c_str());
    return false;
  }
  std::string const bytes = text.str();
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, and a full disk may show only then, so the state is tested
  // afterwards and before commit().
  stream.close();
  if (!stream) {
    Ox::Print::instance().write(4, "OxBasePhysicalExtentConverter::writeExtentToFile(): could not write %s\n",
                                fileName.c_str());
    return false;
  }
  return replacement.commit();
}

bool OxBasePhysicalExtentConverter::operator==(OxBasePhysicalExtentConverter const& other) const {
  return OxXmlCompoundType::operator==(other);
}
