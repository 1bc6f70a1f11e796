#ifndef OX_ROVELCONTROLINTERFACE_OXCONTROLINTERFACEDETAIL_H
#define OX_ROVELCONTROLINTERFACE_OXCONTROLINTERFACEDETAIL_H

#include <string>
#include <vector>

class OxPositionState;

// Steps that several operations of the arm's control interface share.
namespace OxControlInterfaceDetail {

/// Reads a document of the given class under its name and, when that
/// fails, once more with "../data/" in front of it. Each attempt reads into
/// a new object, so that nothing of an earlier content or of a failed
/// attempt remains; `document` changes only on success.
template <class Document>
bool readByName(Document& document, std::string const& name) {
  Document read;
  if (!read.readFromFile(name)) {
    read = Document();
    if (!read.readFromFile("../data/" + name)) return false;
  }
  document = read;
  return true;
}

/// The first min(given, held) joint values of `position` become the first
/// given ones; extra values are ignored, the other joints keep theirs.
void transferJointValues(std::vector<double> const& values, OxPositionState& position);

}  // namespace OxControlInterfaceDetail

#endif
