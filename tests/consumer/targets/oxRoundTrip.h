#ifndef OX_CONSUMER_OXROUNDTRIP_H
#define OX_CONSUMER_OXROUNDTRIP_H

#include <string>

#include "xml/oxToken.h"

/// Writes `original` to an XML buffer, reads the buffer into a fresh object
/// and compares the two: 0 when the copy equals the original, else the step
/// that failed (1 write, 2 read, 3 compare).
template <class T>
int roundTrip(T const& original) {
  std::string buffer;
  if (!original.writeToBuffer(buffer, OxToken(OxXml::OxNamespaceBase + "consumer#object"))) return 1;
  T copy;
  if (!copy.readFromBuffer(buffer)) return 2;
  return copy.equality(&original) ? 0 : 3;
}

#endif
