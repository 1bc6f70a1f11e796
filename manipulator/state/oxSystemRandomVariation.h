#ifndef OX_MANIPULATOR_OXSYSTEMRANDOMVARIATION_H
#define OX_MANIPULATOR_OXSYSTEMRANDOMVARIATION_H

#include <string>

#include "manipulator/state/oxLinkPropertyRandomVariation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlVectorType.h"

/// Which random variation applies to each link of a manipulator system: per
/// manipulator index a map from link label (exact bytes) to a variation, and
/// one default variation for every link without an entry. Draws nothing.
class OxSystemRandomVariation : public OxXmlCompoundType {
public:
  using LinkVariationMap = OxXmlMapType<OxXmlBasicType<std::string>, OxLinkPropertyRandomVariation>;
  using ManipulatorVariationVector = OxXmlVectorType<LinkVariationMap>;

  /// The default variation holds OxLinkPropertyRandomVariation::testObject().
  OxSystemRandomVariation();
  OxSystemRandomVariation(OxSystemRandomVariation const& other);
  ~OxSystemRandomVariation() override = default;
  OxSystemRandomVariation& operator=(OxSystemRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual ManipulatorVariationVector const& manipulatorRandomVariationVector() const {
    return m_manipulators;
  }
  virtual void setManipulatorRandomVariationVector(ManipulatorVariationVector const& v) {
    m_manipulators = v;
  }
  /// The map of that manipulator index; an empty class-wide map beyond the
  /// vector.
  virtual LinkVariationMap const& manipulatorRandomVariation(unsigned int index) const;
  /// Grows the vector with empty maps up to index, then replaces that map.
  virtual void setManipulatorRandomVariation(unsigned int index, LinkVariationMap const& map);
  /// The entry of that label at that manipulator index, else the default.
  virtual OxLinkPropertyRandomVariation const& linkPropertyRandomVariation(unsigned int index,
                                                                           std::string const& label) const;
  /// Grows the vector with empty maps up to index, then adds or replaces the
  /// entry of that label.
  virtual void addLinkPropertyRandomVariation(unsigned int index, std::string const& label,
                                              OxLinkPropertyRandomVariation const& variation);
  /// True when an entry went away; false for an index beyond the vector or
  /// an absent label. The vector never shrinks.
  virtual bool removeLinkPropertyRandomVariation(unsigned int index, std::string const& label);

  void setDefaultLinkPropertyRandomVariation(OxLinkPropertyRandomVariation const& v) { m_default = v; }

  bool operator==(OxSystemRandomVariation const& other) const;
  bool operator!=(OxSystemRandomVariation const& other) const { return !(*this == other); }

  /// A default object with the link property sample under "link-0" at
  /// manipulator index 0.
  static OxSystemRandomVariation testObject();

private:
  static LinkVariationMap const m_theDefaultManipRandomVariation;

  ManipulatorVariationVector m_manipulators;
  OxLinkPropertyRandomVariation m_default;
};

extern template class OxXmlMapType<OxXmlBasicType<std::string>, OxLinkPropertyRandomVariation>;
extern template class OxXmlVectorType<OxSystemRandomVariation::LinkVariationMap>;

#endif
