#ifndef OX_FUZZ_OXDEMOMODELSINPUT_H
#define OX_FUZZ_OXDEMOMODELSINPUT_H

// The input of the demo-model target, shared with its seeds: the first byte
// picks a file of the demo data (modulo the table's length), the rest is
// that file's content.

#include <cstddef>
#include <cstdint>
#include <string>

namespace OxFuzzDemoModels {

/// A model file of the demo data: its folder below "<data>/norix/" and the
/// name the builders look up (a name with a folder of its own included).
struct DataFile {
  char const* folder;
  char const* file;
};

/// Every file of the demo data, in the order of the data table.
inline DataFile const theDataFiles[] = {
    {"tarn3", "tarn3.pntp"},
    {"tarn3", "tarn3half.xml"},
    {"halvik", "/fullBody/kerrit_V3.2_full.cfg"},
    {"sarvo", "Sarvo.xml.gz"},
    {"hosts", "sphereWithMap.3ds"},
    {"hosts", "skinTorso.3ds"},
    {"hosts", "bendedPlate.3DS"},
    {"tamsel", "tamselWithHead2.oxz"},
    {"tamsel", "tamselHeadStart.oxz"},
    {"tamsel", "tamselOnRail.oxz"},
    {"tamsel", "tamselWithLegs_straight.oxz"},
    {"tamsel", "tamselWithLegs2_28.oxz"},
    {"trevan", "trevan2.oxz"},
    {"rovel", "rovel.oxz"},
    {"vantor", "stick_model.oxz"},
    {"ferrow", "ferrowDask.oxz"},
    {"wendal", "wendal.ASE"},
    {"brisco", "brisco_r2.oxz"},
    {"kelsa", "kelsa.s3ds"},
    {"kelsaOnRail", "kelsa.s3ds"},
    {"satellite", "dallow.s3ds"},
    {"pelmar", "pelmar.oxz"},
    {"oska", "oska.xml.gz"},
    {"corvath", "as_strct_shut_0508.oxz"},
    {"lowden", "lowden.s3ds"},
};

inline std::size_t const theDataFileCount = sizeof(theDataFiles) / sizeof(theDataFiles[0]);

inline DataFile const& dataFileFor(std::uint8_t selector) {
  return theDataFiles[selector % theDataFileCount];
}

/// The selector byte of a file (its place in the table); the table's length
/// when the file is not in it.
inline std::size_t selectorOf(std::string const& folder, std::string const& file) {
  for (std::size_t i = 0; i < theDataFileCount; ++i)
    if (folder == theDataFiles[i].folder && file == theDataFiles[i].file) return i;
  return theDataFileCount;
}

}  // namespace OxFuzzDemoModels

#endif
