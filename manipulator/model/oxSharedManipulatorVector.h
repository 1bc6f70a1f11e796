#ifndef OX_MANIPULATOR_OXSHAREDMANIPULATORVECTOR_H
#define OX_MANIPULATOR_OXSHAREDMANIPULATORVECTOR_H

#include <memory>

#include "manipulator/model/oxIndividualManipulator.h"
#include "xml/oxXmlObject.h"
#include "xml/oxXmlVectorType.h"

/// The manipulator list of a system, shared between copies until one of
/// them changes it: copying is a pointer copy with an atomic share count,
/// and the first change through unshared() gives the changing holder its
/// own deep copy. The other holders keep the list they had, so the links
/// of a shared list are never changed. Reads and writes itself as the plain
/// vector.
///
/// Holders of one list may be read on several threads at once: the shapes
/// build their meshes and the links their query data on first use, each
/// under its own lock (building them all when a list is first shared would
/// make a small document of fine spheres cost gigabytes).
class OxSharedManipulatorVector : public OxXmlObject {
public:
  typedef OxXmlVectorType<OxIndividualManipulator> ManipulatorVector;

  OxSharedManipulatorVector() : m_vector(std::make_shared<Shared>()) {}
  OxSharedManipulatorVector(OxSharedManipulatorVector const& other) = default;
  OxSharedManipulatorVector& operator=(OxSharedManipulatorVector const& other) = default;
  ~OxSharedManipulatorVector() override = default;

  bool operator==(OxSharedManipulatorVector const& other) const {
    return m_vector == other.m_vector || m_vector->list == other.m_vector->list;
  }
  bool operator!=(OxSharedManipulatorVector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxSharedManipulatorVector(*this); }
  bool selfTest() const override { return true; }
  /// Into a new list of its own; the shared one is left to the others.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxSharedManipulatorVector(); }

  ManipulatorVector const& vector() const { return m_vector->list; }
  /// The list, copied first when another holder shares it; `copied` tells
  /// whether it was (the copies' references then need configuring again).
  ManipulatorVector& unshared(bool* copied = nullptr);
  bool isShared() const { return m_vector.use_count() > 1; }
  bool sharesWith(OxSharedManipulatorVector const& other) const { return m_vector == other.m_vector; }

private:
  struct Shared {
    Shared() = default;
    explicit Shared(ManipulatorVector const& manipulators) : list(manipulators) {}
    ManipulatorVector list;
  };

  std::shared_ptr<Shared> m_vector;
};

#endif
