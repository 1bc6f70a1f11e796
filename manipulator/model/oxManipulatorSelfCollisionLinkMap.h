#ifndef OX_MANIPULATOR_OXMANIPULATORSELFCOLLISIONLINKMAP_H
#define OX_MANIPULATOR_OXMANIPULATORSELFCOLLISIONLINKMAP_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlMapType.h"

class OxIndividualManipulator;

typedef OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<bool> > OxSelfCollisionInnerMap;
typedef OxXmlMapType<OxXmlBasicType<std::string>, OxSelfCollisionInnerMap> OxSelfCollisionOuterMap;

/// Which pairs of links of one manipulator are checked for self-collision,
/// by label (the base is named by the manipulator's label). A pair is
/// stored once: outer key the greater label in byte order, inner key the
/// smaller. True means checked; false or a missing pair means skipped.
/// Reads, writes and compares as the plain two-level map.
class OxManipulatorSelfCollisionLinkMap : public OxSelfCollisionOuterMap {
public:
  OxManipulatorSelfCollisionLinkMap() = default;
  OxManipulatorSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap const& other) = default;
  OxManipulatorSelfCollisionLinkMap& operator=(OxManipulatorSelfCollisionLinkMap const& other) = default;
  ~OxManipulatorSelfCollisionLinkMap() override = default;

  OxXmlObject* clone() const override { return new OxManipulatorSelfCollisionLinkMap(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorSelfCollisionLinkMap(); }
  bool selfTest() const override;

  /// Stores every unordered pair of the manipulator's links and base (each
  /// with itself too) as not checked. The map is not emptied first, so
  /// pairs of labels the manipulator no longer has keep their values.
  virtual bool buildMapFromSystem(OxIndividualManipulator const& manipulator);
  /// Stores `value` for the pair, replacing an earlier one; true.
  virtual bool setLinkCollisionCanditateByIdentifier(std::string const& l1, std::string const& l2,
                                                     bool value);
  /// False, `value` untouched, when the pair is not stored.
  virtual bool linkCollisionCanditateByIdentifier(std::string const& l1, std::string const& l2,
                                                  bool& value) const;

  static OxManipulatorSelfCollisionLinkMap nullObject() { return OxManipulatorSelfCollisionLinkMap(); }
  /// Built from the sample manipulator's links, then ("link-1", "link-2"),
  /// ("link-2", "manipulator") and ("link-5", "link-3") checked.
  static OxManipulatorSelfCollisionLinkMap testObject();
  static OxXmlObject* creator() { return new OxManipulatorSelfCollisionLinkMap(); }
};

#endif
