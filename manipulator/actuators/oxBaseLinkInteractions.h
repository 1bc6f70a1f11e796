#ifndef OX_MANIPULATOR_OXBASELINKINTERACTIONS_H
#define OX_MANIPULATOR_OXBASELINKINTERACTIONS_H

#include "manipulator/state/oxManipulatorExternalForce.h"
#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxManipulatorSystem;
class OxSystemActiveState;

/// Something that puts forces on links of a system during a simulation step
/// (contacts, springs and dampers between links, door latches). The
/// manipulator system holds a list of them and lets each add its forces to
/// the step's external forces, which it has zeroed before. Kinds are
/// written under their own token and created from it.
class OxBaseLinkInteractions : public OxXmlCompoundType {
public:
  OxBaseLinkInteractions() = default;
  OxBaseLinkInteractions(OxBaseLinkInteractions const& other) : OxXmlCompoundType(other) {}
  OxBaseLinkInteractions& operator=(OxBaseLinkInteractions const& other) {
    OxXmlCompoundType::operator=(other);
    return *this;
  }
  ~OxBaseLinkInteractions() override;

  bool operator==(OxBaseLinkInteractions const& other) const { return OxXmlCompoundType::operator==(other); }
  bool operator!=(OxBaseLinkInteractions const& other) const { return !(*this == other); }

  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  /// Registers nothing; kinds call it first.
  void registerComponents() override;

  /// The element token of the kind.
  virtual OxToken token() const = 0;
  /// Adds the interaction's forces at `time` to `forces`: entry m is
  /// manipulator m, and within it link l (0xFFFFFFFE the base), each force
  /// about the origin of the link's DH frame in DH axes. The link caches of
  /// `state` (one per manipulator of `system`) may be filled on the way.
  virtual void forceBetweenLinks(OxSystemActiveState& state, OxManipulatorSystem const& system,
                                 double const& time, OxXmlVectorType<OxManipulatorExternalForce>& forces) const = 0;

protected:
  /// Whether `forces` has an entry for link `link` (0xFFFFFFFE the base) of
  /// manipulator `manipulator`, so that adding to it reaches the vector.
  static bool hasForceEntry(OxXmlVectorType<OxManipulatorExternalForce> const& forces, unsigned int manipulator,
                            unsigned int link);
};

#endif
