#ifndef OX_MANIPULATOR_OXKINEMATICSCONVERSIONTOOL_H
#define OX_MANIPULATOR_OXKINEMATICSCONVERSIONTOOL_H

#include <vector>

#include "xml/oxXmlCompoundType.h"

class OxStatedSystem;

/// Rewrites one manipulator of a stated system (an unbranched chain of
/// rotational Denavit-Hartenberg joints, links with labels of their own) so
/// that every link is in Craig's form with an identity precursor while each
/// link body stays where it was for every configuration: joint positions and
/// limits shift where a joint's zero moves, base placement and primary frames
/// absorb the rest. Stateless; each call works on copies and hands the
/// manipulator and the state back to the stated system at the end. Failures
/// print a type 4 message and return false.
class OxKinematicsConversionTool : public OxXmlCompoundType {
public:
  OxKinematicsConversionTool() = default;
  OxKinematicsConversionTool(OxKinematicsConversionTool const& other) : OxXmlCompoundType(other) {}
  ~OxKinematicsConversionTool() override = default;
  OxKinematicsConversionTool& operator=(OxKinematicsConversionTool const& other);

  OxXmlObject* clone() const override { return new OxKinematicsConversionTool(*this); }
  OxXmlObject* newObject() const override { return new OxKinematicsConversionTool(); }
  /// The round trip, then the conversion of two sample chains (the
  /// builder's 13-joint serial chain under four combinations of the sign
  /// flags, each followed by recentred limits, and its two-joint articulated
  /// object), each result written to "./selfTest/converted<NAME>.xml".
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;
  bool operator==(OxKinematicsConversionTool const& other) const {
    return OxXmlCompoundType::operator==(other);
  }

  /// to = from, then manipulator index of to converted. True when every link
  /// was converted; on an early failure to is an unchanged copy of from. A
  /// first link of the general kind makes the result false, the rest is
  /// converted and stored.
  virtual bool convertManipulatorToCraigsDhForm(OxStatedSystem const& from, OxStatedSystem& to,
                                                unsigned int index) const;
  /// The conversion, then a pass that brings alpha (alphaSigns) and d (dSigns)
  /// to the preferred signs (true asks for a non-negative value; links beyond
  /// a vector are left alone), sets d of the first and last link (dValues[0],
  /// dValues[1]), a and alpha of the first link (firstA, firstAlpha; null:
  /// unchanged) and the lower limits of the first and last link (lowerLimits,
  /// keeping each range; the joint position moves with its limits), moving
  /// the base placement and the last primary frame so that the bodies stay.
  virtual bool convertManipulatorToCraigsDhForm(OxStatedSystem const& from, OxStatedSystem& to,
                                                unsigned int index, std::vector<bool> const& alphaSigns,
                                                std::vector<bool> const& dSigns,
                                                std::vector<double> const& dValues,
                                                std::vector<double> const& lowerLimits, double const* firstA,
                                                double const* firstAlpha) const;
  /// Shifts each rotational DH joint's limits and position by whole turns so
  /// that the middle of its limits comes nearest to centers[i].
  virtual bool recenterJointLimits(OxStatedSystem& system, unsigned int index,
                                   std::vector<double> const& centers) const;
  /// Makes every link's primary frame the identity, moving the old frame into
  /// the link's components (shapes, mass properties).
  virtual bool reconfigureForIdentityPrimaryFrames(OxStatedSystem& system, unsigned int index) const;

  static OxKinematicsConversionTool testObject() { return OxKinematicsConversionTool(); }
};

#endif
