/*
 * Builds paths in the self-test folder and carries an object through one write and one read,
 * compressed or plain as the file name decides.
 */
#include "xml/oxSelfTestRoundTrip.h"

#include <filesystem>
#include <system_error>

#include "xml/oxXmlObject.h"

namespace OxXml {

char const OxSelfTestDirectory[9] = "selfTest";

std::string selfTestPath(std::string const& fileName) {
  std::error_code ignored;
  // A failure is not reported here; the write that follows then fails instead.
  std::filesystem::create_directories(OxSelfTestDirectory, ignored);
  return std::string("./") + OxSelfTestDirectory + "/" + fileName;
}

bool writeAndReadLiterally(OxXmlObject const& written, OxXmlObject& read, std::string const& path,
                           OxToken const& root) {
  if (OxXmlObject::isCompressedName(path)) {
    // A failed write skips the read, leaving `read` untouched.
    return written.writeToFileWithCompression(path, root) && read.readFromFileWithCompression(path);
  }
  return written.writeToFilePlain(path, root) && read.readFromFilePlain(path);
}

}  // namespace OxXml
