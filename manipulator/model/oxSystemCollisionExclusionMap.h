#ifndef OX_MANIPULATOR_OXSYSTEMCOLLISIONEXCLUSIONMAP_H
#define OX_MANIPULATOR_OXSYSTEMCOLLISIONEXCLUSIONMAP_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "manipulator/model/oxManipulatorLinkIdentifier.h"
#include "manipulator/model/oxManipulatorLinkIndex.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlSetType.h"
#include "xml/oxXmlTemplatesFwd.h"

class OxIndividualManipulator;
class OxManipulatorSystem;

/// Which pairs of links of two different manipulators never collide: whole
/// manipulator pairs, one link against every link of another manipulator,
/// and single link pairs. Documents name links by manipulator index and
/// label; collision detection asks by manipulator index and link index, so
/// the link-level exclusions are also kept in an index lookup that
/// buildMapFromSystem rebuilds against the system's manipulators.
///
/// Manipulator exclusions apply at once to both queries; link exclusions
/// reach the index query only after the next rebuild. Exclusions whose
/// manipulator or link the system lacks are left out of the lookup and stay
/// in the label query.
class OxSystemCollisionExclusionMap : public OxXmlCompoundType {
public:
  typedef OxXmlSetType<OxXmlBasicType<unsigned int> > IndexSet;
  typedef OxXmlMapType<OxXmlBasicType<unsigned int>, IndexSet> ManipulatorMap;
  typedef OxXmlMapType<OxManipulatorLinkIdentifier, IndexSet> LinkManipulatorMap;
  typedef OxXmlMapType<OxManipulatorLinkIdentifier, OxXmlSetType<OxManipulatorLinkIdentifier> > LinkLinkMap;
  typedef std::map<OxManipulatorLinkIndex, std::set<OxManipulatorLinkIndex> > IndexLookup;

  OxSystemCollisionExclusionMap() = default;
  OxSystemCollisionExclusionMap(OxSystemCollisionExclusionMap const& other);
  OxSystemCollisionExclusionMap& operator=(OxSystemCollisionExclusionMap const& other);
  ~OxSystemCollisionExclusionMap() override = default;

  /// The three maps; the lookup follows from them.
  bool operator==(OxSystemCollisionExclusionMap const& other) const;
  bool operator!=(OxSystemCollisionExclusionMap const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Link l1 of m1 against link l2 of m2, stored under the smaller
  /// identifier; false for one manipulator.
  virtual bool excludeLinkCollisionCandidate(unsigned int m1, std::string const& l1, unsigned int m2,
                                             std::string const& l2);
  /// Link `label` of m against every link of `other`; false when m = other.
  virtual bool excludeLinkCollisionCandidates(unsigned int m, std::string const& label, unsigned int other);
  /// Every link of a against every link of b; false when a = b.
  virtual bool excludeManipulatorCollisionCandidates(unsigned int a, unsigned int b);
  /// Rebuilds the index lookup; true.
  virtual bool buildMapFromSystem(OxManipulatorSystem const& system);
  /// By label; needs no system.
  virtual bool isLinkCollisionCandidateExcluded(unsigned int m1, std::string const& l1, unsigned int m2,
                                                std::string const& l2) const;
  /// By index, through the lookup; pairs within one manipulator are never
  /// excluded here (its self-collision map decides those).
  virtual bool isLinkCollisionCandidateExcluded(unsigned int m1, unsigned int i1, unsigned int m2,
                                                unsigned int i2) const;

  bool isManipulatorCollisionExcluded(unsigned int a, unsigned int b) const;
  /// False when the manipulator index or the label does not resolve.
  bool convertToManipulatorLinkIndex(OxXmlVectorType<OxIndividualManipulator> const& manipulators,
                                     OxManipulatorLinkIdentifier const& identifier,
                                     OxManipulatorLinkIndex& out) const;
  /// The links of one manipulator, 0 to jointDof-1 and the base (-2) last;
  /// false, `out` untouched, for an index out of range.
  bool obtainManipulatorLinkIndices(OxXmlVectorType<OxIndividualManipulator> const& manipulators,
                                    unsigned int index, std::vector<OxManipulatorLinkIndex>& out) const;
  /// Keeps the stored exclusions naming the right manipulators after
  /// manipulator `index` left the list: its entries go, higher indices move
  /// down by one. The lookup waits for the next rebuild.
  void removeManipulatorIndex(unsigned int index);

  ManipulatorMap const& manipulatorExclusionMap() const { return m_manipulatorExclusionMap; }
  LinkManipulatorMap const& linkManipulatorExclusionMap() const { return m_linkManipulatorExclusionMap; }
  LinkLinkMap const& linkLinkExclusionMap() const { return m_linkLinkExclusionMap; }
  IndexLookup const& indexLookup() const { return m_lookup; }

  static OxSystemCollisionExclusionMap nullObject() { return OxSystemCollisionExclusionMap(); }
  /// Against the system's sample: "link-0" of manipulator 0 against "link-0"
  /// of manipulator 1, "link-1" of manipulator 0 against manipulator 1, and
  /// the two manipulators against each other; lookup built.
  static OxSystemCollisionExclusionMap testObject();
  static OxXmlObject* creator() { return new OxSystemCollisionExclusionMap(); }

private:
  ManipulatorMap m_manipulatorExclusionMap;
  LinkManipulatorMap m_linkManipulatorExclusionMap;
  LinkLinkMap m_linkLinkExclusionMap;
  IndexLookup m_lookup;
};

#endif
