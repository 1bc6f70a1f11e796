#ifndef OX_TESTS_XML_OXXMLTAGLOG_H
#define OX_TESTS_XML_OXXMLTAGLOG_H

#include <string>

#include "xml/oxXmlFileReader.h"

/// Appends what the reader's latest event shows of a tag to `log`: the event
/// and line, then for a start or empty element its name and attributes.
inline void logTag(OxXmlFileReader& reader, int event, std::string& log) {
  log += std::to_string(event) + "@" + std::to_string(reader.lineCountOfFile());
  if (event != 1 && event != 3) return;
  log += " " + reader.element();
  while (reader.remainingNumOfAttributes() > 0) {
    log += " " + reader.attributeName();
    log += "=" + reader.attributeValue();
  }
}

#endif
