#ifndef OX_MANIPULATOR_STATE_OXMANIPACTIVEMOTIONSTATE_H
#define OX_MANIPULATOR_STATE_OXMANIPACTIVEMOTIONSTATE_H

#include "manipulator/state/oxLinkStateEntries.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxManipulatorActiveState;

/// What the velocity and the acceleration part of a manipulator's active
/// state share: the joint state, one link entry per link (entry i for link
/// index i) and the base entry. Every per-link operation takes -2 for the
/// base entry; any other index must be below the entry count (the link tree
/// checks it). The derived parts name them.
template <class LinkState, class JointState>
class OxManipActiveMotionState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<LinkState> LinkStateVector;

  ~OxManipActiveMotionState() override = default;

  bool read(OxXmlReader& reader) override { return OxXmlCompoundType::read(reader); }

  virtual void invalidateAll() {
    unsigned int const n = m_links.size();
    for (unsigned int i = 0; i < n; ++i) m_links[i].LinkState::invalidateAll();
    m_base.invalidateAll();
  }
  /// Entries of the first links kept; no invalidation.
  virtual void resize(unsigned int n) {
    if (n != m_links.count()) m_links.resize(n);
  }
  virtual unsigned int size() const { return m_links.size(); }

  /// The entry for link index i, -2 the base entry (no range test).
  LinkState const& entry(unsigned int i) const { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }
  LinkState& entry(unsigned int i) { return i == 0xFFFFFFFEu ? m_base : m_links[i]; }

protected:
  OxManipActiveMotionState() = default;
  OxManipActiveMotionState(OxManipActiveMotionState const& other)
      : OxXmlCompoundType(other), m_state(other.m_state), m_links(other.m_links), m_base(other.m_base) {}
  OxManipActiveMotionState& operator=(OxManipActiveMotionState const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_state = other.m_state;
      m_links = other.m_links;
      m_base = other.m_base;
    }
    return *this;
  }

  bool sameStates(OxManipActiveMotionState const& other) const {
    return OxXmlCompoundType::operator==(other) && m_state == other.m_state && m_links == other.m_links &&
           m_base == other.m_base;
  }
  void registerStates(OxToken const& state, OxToken const& links, OxToken const& base) {
    OxXmlCompoundType::registerComponents();
    registerComponent(state, &m_state);
    registerComponent(links, &m_links);
    registerComponent(base, &m_base);
  }
  /// Copies the state in, sizes the link entries to its joint count (only
  /// when that differs) and invalidates every entry.
  void assignState(JointState const& state, unsigned int jointCount) {
    m_state = state;
    resize(jointCount);
    invalidateAll();
  }

  JointState m_state;
  mutable OxLinkStateEntries<LinkState> m_links;
  LinkState m_base;

private:
  friend class OxManipulatorActiveState;
};

#endif
