/*
 * Holds a manipulator index and a link label as XML components, so that the pair can be kept in a
 * document as well as compared and sorted. The accessors, assignment and both comparisons reach
 * the wrapped data through value(). Equality also asks the compound base, whereas ordering looks
 * at index and label alone.
 */
#ifndef OX_MANIPULATOR_OXMANIPULATORLINKIDENTIFIER_H
#define OX_MANIPULATOR_OXMANIPULATORLINKIDENTIFIER_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Names one link of a system the way documents do: the manipulator's index
/// in the system's manipulator list and the link's label (the base link's
/// label is the manipulator's). Ordered by manipulator index, then label.
class OxManipulatorLinkIdentifier : public OxXmlCompoundType {
public:
  OxManipulatorLinkIdentifier() = default;
  OxManipulatorLinkIdentifier(unsigned int manipulatorIndex, std::string const& linkId)
      : m_manipulatorIndex(manipulatorIndex), m_linkId(linkId) {}
  OxManipulatorLinkIdentifier(OxManipulatorLinkIdentifier const& other)
      : OxXmlCompoundType(other), m_manipulatorIndex(other.m_manipulatorIndex), m_linkId(other.m_linkId) {}
  ~OxManipulatorLinkIdentifier() override = default;

  OxManipulatorLinkIdentifier& operator=(OxManipulatorLinkIdentifier const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      // Only the values are assigned; the wrappers stay this object's own, at the addresses
      // registerComponents hands out.
      m_manipulatorIndex.value() = other.m_manipulatorIndex.value();
      m_linkId.value() = other.m_linkId.value();
    }
    return *this;
  }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  unsigned int manipulatorIndex() const { return m_manipulatorIndex.value(); }
  void setManipulatorIndex(unsigned int index) { m_manipulatorIndex.value() = index; }
  // The reference is to the string held in this object, so a later setLinkId changes what the
  // caller sees.
  std::string const& linkId() const { return m_linkId.value(); }
  void setLinkId(std::string const& linkId) { m_linkId.value() = linkId; }

  bool operator==(OxManipulatorLinkIdentifier const& other) const;
  bool operator!=(OxManipulatorLinkIdentifier const& other) const { return !(*this == other); }
  /// Manipulator index first (unsigned), then the labels as bytes.
  bool operator<(OxManipulatorLinkIdentifier const& other) const {
    if (manipulatorIndex() != other.manipulatorIndex()) return manipulatorIndex() < other.manipulatorIndex();
    // Reached only for equal indices. Characters decide, not numbers: within one manipulator
    // "link10" sorts before "link2", because '1' is less than '2'.
    return linkId() < other.linkId();
  }

  // Its index is 0, which is also the index of the first manipulator in a system, so the index
  // alone cannot tell a null object from a real reference.
  static OxManipulatorLinkIdentifier nullObject() { return OxManipulatorLinkIdentifier(); }
  static OxManipulatorLinkIdentifier testObject() { return OxManipulatorLinkIdentifier(); }
  static OxXmlObject* creator() { return new OxManipulatorLinkIdentifier(); }

private:
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxXmlBasicType<std::string> m_linkId;
};

#endif
