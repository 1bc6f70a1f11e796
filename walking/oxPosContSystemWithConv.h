#ifndef OX_WALKING_OXPOSCONTSYSTEMWITHCONV_H
#define OX_WALKING_OXPOSCONTSYSTEMWITHCONV_H

#include <vector>

#include "control/endEffectors/oxEndEffectorTool.h"
#include "control/position/oxPosContSystem.h"
#include "walking/oxEePlacementConverterVector.h"

/// Position control whose users' desires pass through placement converters
/// ("positionControlSystemWithConverter"). Every desired-placement and
/// desired-velocity operation works on user-level vectors; at the start of
/// each control cycle the desires of a manipulator without converter are
/// copied into the vectors that the base cycle tracks, and the converter of
/// a manipulator fills that manipulator's tracked entries from its user-level
/// request, stated in the converter's input end-effectors. The actual
/// placements are given back in the same terms.
///
/// The converter of a manipulator is the first in vector order naming it;
/// converters naming a manipulator that does not exist are skipped
/// everywhere. Several converters of one manipulator all run, in order.
///
/// After a stated system, a converter vector or an end-effector set is set,
/// every desire equals the actual placement and every desired velocity is
/// zero. A description switch that a converter makes during a cycle keeps
/// every request (the user-level ones and the tracked entries of the other
/// manipulators).
class OxPositionControlSystemWithConverter : public OxPositionControlSystem {
public:
  OxPositionControlSystemWithConverter();
  /// The base part; no converters.
  explicit OxPositionControlSystemWithConverter(OxPositionControlSystem const& base);
  OxPositionControlSystemWithConverter(OxPositionControlSystemWithConverter const& other);
  OxPositionControlSystemWithConverter& operator=(OxPositionControlSystemWithConverter const& other);
  ~OxPositionControlSystemWithConverter() override = default;

  /// The base, the converters and the three user-level vectors.
  bool operator==(OxPositionControlSystemWithConverter const& other) const;
  bool operator!=(OxPositionControlSystemWithConverter const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxPositionControlSystemWithConverter(*this); }
  OxXmlObject* newObject() const override { return new OxPositionControlSystemWithConverter(); }
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;
  /// The round trip of the test object on the stated system's test object,
  /// with copies and the construction from the base's test object.
  bool selfTest() const override;

  using OxPositionControlSystem::mergeWith;

  Placements const& desiredPlacementVector() const override { return m_userDesiredPlacements; }
  void setDesiredPlacementVector(Placements const& placements) override {
    m_userDesiredPlacements = placements;
  }
  void setDesiredPlacement(OxManipulatorEndEffectorPlacement const& placement, unsigned int i) override;
  OxCoordinateSystemTransformation const& desiredPlacement(unsigned int i, unsigned int j) const override;
  bool setDesiredPlacement(unsigned int i, unsigned int j,
                           OxCoordinateSystemTransformation const& frame) override;
  void addDesiredPlacement(unsigned int const& i, OxManipulatorEndEffectorPlacement const& p) override;
  OxEndEffectorRelativeLinkData const& endEffectorRelativeLinkData(unsigned int i,
                                                                   unsigned int j) const override;
  bool setEndEffectorRelativeLinkData(unsigned int i, unsigned int j,
                                      OxEndEffectorRelativeLinkData const& d) override;
  Velocities const& desiredVelocityVector() const override { return m_userDesiredVelocities; }
  void setDesiredVelocityVector(Velocities const& velocities) override {
    m_userDesiredVelocities = velocities;
  }
  void setDesiredVelocity(OxManipulatorEndEffectorVelocity const& velocity, unsigned int i) override;
  bool setDesiredVelocity(unsigned int i, unsigned int j, Values const& values) override;
  void zeroDesiredVelocityVector() override { setToZeroDesiredVelocityVector(m_userDesiredVelocities); }
  /// Zero velocities of the converter's input end-effectors for a
  /// manipulator with converter, of its active set otherwise.
  void setToZeroDesiredVelocityVector(Velocities& out) const override;
  OxCoordinateSystemTransformation const& actualPlacement(unsigned int i, unsigned int j) const override;
  Placements const& actualPlacementVector() const override { return m_userActualPlacements; }
  void setActualPlacementVector(Placements const& placements) override {
    m_userActualPlacements = placements;
  }
  /// The converter's input set for a manipulator with converter.
  OxEndEffectorSet const& endEffectorSet(unsigned int i) const override;
  void setEndEffectorSet(OxEndEffectorSet const& set, unsigned int i) override;
  /// The converters, then the base cycle; false, `state` untouched, when a
  /// conversion fails.
  bool calculateState(double t, OxManipulatorSystemState& state) override;
  OxToken const& token() const override { return classToken(); }
  bool initializeStates() override;
  /// The base's placements, then the converters' input end-effectors'.
  void calculateNewPlacements() override;

  /// The base's merge; the other's converters are not taken.
  virtual bool mergeWith(OxPositionControlSystemWithConverter const& other);
  virtual OxEndEffectorPlacementConverterVector const& placementConverterVector() const {
    return m_converters;
  }
  virtual void setPlacementConverterVector(OxEndEffectorPlacementConverterVector const& converters);
  /// The first converter of manipulator i; null when none.
  virtual OxBaseEndEffectorPlacementConverter const* endEffectorPlacementConverter(unsigned int i) const;
  virtual OxBaseEndEffectorPlacementConverter* endEffectorPlacementConverter(unsigned int i);
  /// User-level desires of the manipulators without converter into the
  /// tracked vectors.
  virtual void copyConverterDesiredVectors();

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxPositionControlSystemWithConverter(); }
  static OxPositionControlSystemWithConverter nullObject() { return OxPositionControlSystemWithConverter(); }
  /// The base's test object with the converter vector's test object.
  static OxPositionControlSystemWithConverter testObject();

private:
  void copyFrom(OxPositionControlSystemWithConverter const& other);
  unsigned int numberOfManipulators() const;
  /// Converter tool j on converter j's set and manipulator (unbound for a
  /// manipulator that does not exist), with that manipulator's states.
  void bindConverterTools();
  bool servesExistingManipulator(unsigned int j) const;

  OxEndEffectorPlacementConverterVector m_converters;
  Placements m_userDesiredPlacements;
  Velocities m_userDesiredVelocities;
  Placements m_userActualPlacements;
  std::vector<OxEndEffectorTool> m_converterTools;
  /// The manipulator whose converter runs, -1 outside the placement pass.
  int m_convertingManipulator = -1;
  Placements m_keptTrackedPlacements;
  Velocities m_keptTrackedVelocities;
};

#endif
