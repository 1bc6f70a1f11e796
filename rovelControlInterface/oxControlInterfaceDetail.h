#ifndef OX_ROVELCONTROLINTERFACE_OXCONTROLINTERFACEDETAIL_H
#define OX_ROVELCONTROLINTERFACE_OXCONTROLINTERFACEDETAIL_H

#include <memory>
#include <string>
#include <vector>

class OxCoordinateSystemTransformation;
class OxPositionState;

// Steps that several operations of the arm's control interface share.
namespace OxControlInterfaceDetail {

/// Reads a document of the given class under its name and, when that
/// fails, once more with "../data/" in front of it. Each attempt reads into
/// a new object, so that nothing of an earlier content or of a failed
/// attempt remains; on success `document` becomes the object read (not a
/// copy of it: a controller's copy clones its whole control system), and
/// otherwise it is left as it was.
template <class Document>
bool readByName(std::unique_ptr<Document>& document, std::string const& name) {
  auto read = std::make_unique<Document>();
  if (!read->readFromFile(name)) {
    read = std::make_unique<Document>();
    if (!read->readFromFile("../data/" + name)) return false;
  }
  document = std::move(read);
  return true;
}

/// The first min(given, held) joint values of `position` become the first
/// given ones; extra values are ignored, the other joints keep theirs.
void transferJointValues(std::vector<double> const& values, OxPositionState& position);

/// Whether every value that `transferJointValues` would take into
/// `position` is finite.
bool transfersFinitely(std::vector<double> const& values, OxPositionState const& position);

/// Whether the translation and orientation of `pose` are finite.

}  // namespace OxControlInterfaceDetail

#endif
