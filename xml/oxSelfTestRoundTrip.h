#ifndef OX_XML_OXSELFTESTROUNDTRIP_H
#define OX_XML_OXSELFTESTROUNDTRIP_H

#include <string>

#include "xml/oxToken.h"

class OxXmlObject;

namespace OxXml {

/// The folder under the working directory that every self test writes into.
extern char const OxSelfTestDirectory[9];

/// What a round-trip self test checks besides the written document read back.
enum class OxRoundTripChecks {
  Full,         ///< the read-back, an assigned and a copy-constructed object
  WithoutCopy,  ///< the read-back and an assigned object
  FileOnly      ///< the read-back only
};

/// "./selfTest/<fileName>", creating the folder when it is missing, so that a
/// missing folder never decides a self test's result.
std::string selfTestPath(std::string const& fileName);

/// Writes `written` under `root` to `path` and reads it into `read`, both at
/// exactly that path: the file finder's search folders are not consulted, so a
/// stale file elsewhere cannot stand in for a failed write. A gzip name
/// (".xml.gz", ".oxz") uses the compressed form. True when both the write and the read did.
bool writeAndReadLiterally(OxXmlObject const& written, OxXmlObject& read, std::string const& path,
                           OxToken const& root);

/// The common frame of the self tests: `sample` written to "./selfTest/<fileName>"
/// under `root`, read back into a default object, and compared with the class's
/// own `operator==`; then an assigned and a copied object, as `checks` asks.
/// `prepare` is called on each default object before it is read into or
/// assigned to, for classes whose objects only compare equal once placed like
/// the sample (an expression element in a container, a list of a given size).
/// Every check runs whatever an earlier one gave.
template <class T, class Prepare>
bool roundTripSelfTest(T const& sample, std::string const& fileName, OxToken const& root,
                       OxRoundTripChecks checks, Prepare prepare) {
  T back;
  prepare(back);
  bool result = writeAndReadLiterally(sample, back, selfTestPath(fileName), root);
  result = result && sample == back;
  if (checks == OxRoundTripChecks::FileOnly) return result;
  T assigned;
  prepare(assigned);
  assigned = sample;
  result = result && sample == assigned;
  if (checks == OxRoundTripChecks::WithoutCopy) return result;
  T const copied(sample);
  return result && sample == copied;
}

template <class T>
bool roundTripSelfTest(T const& sample, std::string const& fileName, OxToken const& root,
                       OxRoundTripChecks checks = OxRoundTripChecks::Full) {
  return roundTripSelfTest(sample, fileName, root, checks, [](T&) {});
}

/// The numeric check of the self tests: value lies within tolerance of
/// expected, both ends of the band included.
inline bool withinTolerance(double value, double expected, double tolerance) {
  return value <= expected + tolerance && value + tolerance >= expected;
}

/// The self test of a class without a document: an assigned and a copied sample
/// compare equal to it.
template <class T>
bool copySelfTest(T const& sample) {
  T assigned;
  assigned = sample;
  T const copied(sample);
  return sample == assigned && sample == copied;
}

}  // namespace OxXml

#endif
