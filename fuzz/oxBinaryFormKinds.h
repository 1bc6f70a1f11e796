#ifndef OX_FUZZ_OXBINARYFORMKINDS_H
#define OX_FUZZ_OXBINARYFORMKINDS_H

// The binary forms of the binary target, shared with its seed generator: the
// input's first byte picks a form (modulo their number), the rest is read as
// records of that form one after another.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlOrientation.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace OxFuzz {

/// A form read from and written to streams: `read` takes one record from the
/// stream into a fresh object and writes that object back into `written`
/// (false when the record does not read); `readOverSample` reads one record
/// over the sample object and writes what the object then holds.
struct BinaryStreamForm {
  char const* name;
  std::function<bool(std::istream&, std::string& written)> read;
  std::function<bool(std::istream&, std::string& held)> readOverSample;
  std::function<std::string()> sample;
};

template <class T>
std::string binaryOf(T const& object) {
  std::ostringstream out;
  object.writeBin(out);
  return out.str();
}

template <class T>
BinaryStreamForm binaryStreamForm(char const* name) {
  return {name,
          [](std::istream& in, std::string& written) {
            T object;
            if (!object.readBin(in)) return false;
            written = binaryOf(object);
            return true;
          },
          [](std::istream& in, std::string& held) {
            T object = T::testObject();
            bool const read = object.readBin(in);
            held = binaryOf(object);
            return read;
          },
          [] { return binaryOf(T::testObject()); }};
}

/// Forms 0 to 4 are these; the last form is the real array's binary file.
inline std::vector<BinaryStreamForm> const& binaryStreamForms() {
  static std::vector<BinaryStreamForm> const forms = {
      binaryStreamForm<OxXmlVector>("vector"),
      binaryStreamForm<OxXmlOrientation>("orientation"),
      binaryStreamForm<OxCoordinateSystemTransformation>("transformation"),
      binaryStreamForm<OxGeneralMotion>("motion"),
      binaryStreamForm<OxPlanarVector>("planarVector"),
  };
  return forms;
}

inline std::size_t binaryFormCount() { return binaryStreamForms().size() + 1; }

}  // namespace OxFuzz

#endif
