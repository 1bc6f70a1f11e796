#ifndef OX_MANIPULATOR_OXMANIPULATORLINKINDEX_H
#define OX_MANIPULATOR_OXMANIPULATORLINKINDEX_H

/// Names one link of a system the way computations do: manipulator index and
/// link index, both unsigned, so that a base link's -2 orders after every
/// link of its manipulator. A plain value for ordered sets and map keys.
class OxManipulatorLinkIndex {
public:
  OxManipulatorLinkIndex() = default;
  OxManipulatorLinkIndex(unsigned int manipulatorIndex, unsigned int linkIndex)
      : m_manipulatorIndex(manipulatorIndex), m_linkIndex(linkIndex) {}

  unsigned int manipulatorIndex() const { return m_manipulatorIndex; }
  void setManipulatorIndex(unsigned int index) { m_manipulatorIndex = index; }
  unsigned int linkIndex() const { return m_linkIndex; }
  void setLinkIndex(unsigned int index) { m_linkIndex = index; }

  bool operator==(OxManipulatorLinkIndex const& other) const {
    return m_manipulatorIndex == other.m_manipulatorIndex && m_linkIndex == other.m_linkIndex;
  }
  bool operator!=(OxManipulatorLinkIndex const& other) const { return !(*this == other); }
  bool operator<(OxManipulatorLinkIndex const& other) const {
    if (m_manipulatorIndex != other.m_manipulatorIndex) return m_manipulatorIndex < other.m_manipulatorIndex;
    return m_linkIndex < other.m_linkIndex;
  }

private:
  unsigned int m_manipulatorIndex = 0;
  unsigned int m_linkIndex = 0;
};

#endif
