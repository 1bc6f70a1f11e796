#ifndef OX_XML_CONTAINER_TEST_UTIL_H
#define OX_XML_CONTAINER_TEST_UTIL_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "xml/oxToken.h"
#include "xml/oxXmlObject.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace OxXmlContainerTest {
/// The text of `object` written as the member `name` of a document element
/// in the same namespace, from the member's start tag to its end, moved to
/// the left margin: the form the members of a document take.
inline std::string memberText(const OxXmlObject& object, const std::string& name) {
  std::ostringstream out;
  {
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(OxToken(OxXml::OxXmlNamespace + "document"));
    writer.writeStartTag(OxToken(OxXml::OxXmlNamespace + name));
    EXPECT_TRUE(object.write(writer));
    writer.writeEndTag();
    writer.writeEndTag();
  }
  std::istringstream lines(out.str());
  std::string line;
  std::string member;
  bool inside = false;
  while (std::getline(lines, line)) {
    inside = inside || line.rfind(" <" + name, 0) == 0;
    if (inside && line.rfind("</", 0) != 0) member += line.substr(1) + "\n";
  }
  return member;
}

/// Reads `object` as the root of a document whose text is `body` and gives
/// the result of the object's own read.
inline bool readRoot(OxXmlObject& object, const std::string& body) {
  std::istringstream in(body);
  OxXmlReader reader("buffer", in);
  const int event = reader.readXml();
  EXPECT_TRUE(event == 1 || event == 3);
  return object.read(reader);
}
}  // namespace OxXmlContainerTest

#endif
