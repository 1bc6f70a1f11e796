#ifndef OX_CONTROL_VELOCITY_OXVELOCITYCONTROLSYSTEM_H
#define OX_CONTROL_VELOCITY_OXVELOCITYCONTROLSYSTEM_H

#include <string>
#include <vector>

#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxStatedSystem;

/// The velocity controller of a whole stated system: per manipulator a list
/// of control descriptions with one active, and the desired end-effector
/// velocities its expressions read. `calculate()` evaluates every active
/// description that is on and writes the rates (joints, then for a free base
/// the base) into one velocity state per manipulator, with the primary
/// determinant and null space of the solve.
///
/// The stated system is not owned: the owner attaches it and keeps it
/// valid. Every change that can move what the expression containers point
/// at reconnects them, and `calculate()` reconnects them to the stated
/// system as it is before evaluating.
class OxVelocityControlSystem : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxIndividualVelocityControlDescription> Descriptions;
  typedef OxXmlVectorType<Descriptions> DescriptionLists;
  typedef OxXmlVectorType<OxXmlBasicType<unsigned int> > Indices;
  typedef OxXmlVectorType<OxManipulatorEndEffectorVelocity> EndEffectorVelocities;
  typedef OxXmlVectorType<OxVelocityState> VelocityStates;
  typedef OxXmlVectorType<OxXmlBasicType<double> > Determinants;
  typedef OxSystemActiveState::ManipulatorActiveStates ActiveStates;

  OxVelocityControlSystem();
  OxVelocityControlSystem(OxVelocityControlSystem const& other);
  OxVelocityControlSystem& operator=(OxVelocityControlSystem const& other);
  ~OxVelocityControlSystem() override = default;

  bool operator==(OxVelocityControlSystem const& other) const;
  bool operator!=(OxVelocityControlSystem const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxVelocityControlSystem(*this); }
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxVelocityControlSystem(); }
  void registerComponents() override;
  /// The document's result until a stated system is attached, then the
  /// integrity check.
  bool read(OxXmlReader& reader) override;

  /// Appends the other system's lists and active indices.
  virtual bool mergeWith(OxVelocityControlSystem const& other);
  /// The older flat form: one description per manipulator.
  virtual void setControlDescriptions(Descriptions const& list);
  virtual void addControlDescription(OxIndividualVelocityControlDescription const& description);
  virtual EndEffectorVelocities const& endEffectorVelocities() const { return m_endEffectorVelocities; }
  virtual EndEffectorVelocities& endEffectorVelocities() { return m_endEffectorVelocities; }
  /// Reconnects only when the number of entries changed.
  virtual void setEndEffectorVelocities(EndEffectorVelocities const& velocities);
  virtual OxStatedSystem const* statedSystem() const { return m_statedSystem; }
  virtual void setStatedSystem(OxStatedSystem const* system);
  virtual OxSystemActiveState const& systemActiveState() const { return m_systemActiveState; }
  virtual void setSystemActiveState(OxSystemActiveState const& state) { m_systemActiveState = state; }
  /// The cached kinematics per manipulator; the expressions fill these
  /// caches while they evaluate a const system.
  virtual ActiveStates& activeStates() const { return m_systemActiveState.manipulatorActiveStateVector(); }
  virtual VelocityStates const& calculatedVelocityStates() const { return m_calculatedVelocityStates; }
  virtual void setCalculatedVelocityStates(VelocityStates const& states) { m_calculatedVelocityStates = states; }
  virtual void setSystemTimeStep(double timeStep);
  virtual void setPrimaryDeterminant(Determinants const& determinants) { m_primaryDeterminants = determinants; }
  virtual Determinants const& primaryDeterminant() const { return m_primaryDeterminants; }
  virtual bool setEndEffectorRelativeLinkData(unsigned int index, unsigned int endEffector,
                                              OxEndEffectorRelativeLinkData const& data);
  virtual OxEndEffectorRelativeLinkData const& endEffectorRelativeLinkData(unsigned int index,
                                                                          unsigned int endEffector) const;
  virtual void setVNullSpace(std::vector<OxReArray> const& nullSpaces) { m_nullSpaces = nullSpaces; }
  virtual std::vector<OxReArray> const& vNullSpace() const { return m_nullSpaces; }
  virtual OxIndividualVelocityControlDescription const& individualVelocityControlDescription(unsigned int index) const;
  virtual void setIndividualVelocityControlDescription(OxIndividualVelocityControlDescription const& description,
                                                        unsigned int index);
  virtual OxControlExpressionContainer const& controlExpressionContainer(unsigned int index) const;
  virtual void setControlExpressionContainer(OxControlExpressionContainer const& container, unsigned int index);
  virtual OxEndEffectorSet const& endEffectorSet(unsigned int index) const;
  virtual void setEndEffectorSet(OxEndEffectorSet const& set, unsigned int index);
  /// Evaluates every active description that is on; false with a message,
  /// nothing computed, when the velocity states do not match the lists or
  /// no stated system is attached (the containers still point at what a
  /// former one held).
  virtual bool calculate();
  /// Whether the last rates reproduce the desired end-effector velocities:
  /// within 1e-12 for hard end-effectors, 0.05 for soft ones.
  virtual bool exactHandMotion() const;
  /// Manipulators, position states, lists and end-effector velocities agree.
  virtual bool integrityCheck() const;
  virtual void resetActiveStates();
  virtual DescriptionLists const& controlDescriptionVectors() const { return m_descriptionLists; }
  virtual void setControlDescriptionVectors(DescriptionLists const& lists);
  virtual bool addControlDescription(OxIndividualVelocityControlDescription const& description,
                                     unsigned int const& index);
  /// Appends the default description built for `manipulator` to list
  /// `index`, or starts list `index` (active) when it is the next one; false,
  /// nothing changed, for an index beyond that.
  virtual bool addDefaultControlDescription(OxIndividualManipulator const& manipulator, unsigned int const& index);
  virtual bool deleteControlDescription(unsigned int const& index, unsigned int const& description);
  virtual bool deleteControlDescriptions(unsigned int const& index);
  virtual Descriptions const& controlDescriptions(unsigned int const& index) const;
  virtual bool setControlDescriptions(Descriptions const& list, unsigned int const& index);
  /// Appends a manipulator entry; returns its index.
  virtual unsigned int addControlDescriptions(Descriptions const& list);
  virtual OxIndividualVelocityControlDescription const& activeControlDescription(unsigned int const& index) const;
  virtual bool setActiveControlDescription(unsigned int const& index, unsigned int const& description);
  virtual bool setActiveControlDescription(unsigned int const& index, std::string const& label);
  virtual unsigned int activeControlDescriptionIndex(unsigned int const& index) const;
  virtual unsigned int getNumSupportedManipulators() const { return m_descriptionLists.size(); }
  virtual unsigned int getNumControlDescriptions(unsigned int const& index) const;
  /// Points the active containers at the stated system, the velocities and
  /// this system; resets the active states and the sparsity descriptions.
  virtual void connectComponents();
  /// Moves the flat form into the per-manipulator lists.
  virtual void copyControlDescriptions();

  /// Zero velocities shaped for every active description's set.
  void initializeEndEffectorVelocities();
  /// Whether manipulator `index` has an active description, the one that
  /// the setters of a description's parts change; none of them changes
  /// anything for another index. No message.
  bool hasActiveControlDescription(unsigned int index) const { return active(index) != nullptr; }
  void setDataMapPointer(unsigned int index, OxDataMap const* map);
  OxDataMap const* dataMapPointer(unsigned int index) const;

  static OxXmlObject* creator() { return new OxVelocityControlSystem(); }
  static OxVelocityControlSystem nullObject() { return OxVelocityControlSystem(); }
  /// On the stated system's sample: one description per manipulator, each
  /// "control descriptoin 1" with a point and a frame end-effector on the
  /// two leaf links of manipulator 0 (the second manipulator shares its
  /// links), the end-effector-error filter over the joint-rate filter over a
  /// core of 0.1 diagonal weighting with the weighted-least-squares handler.
  static OxVelocityControlSystem testObject();
  /// The same end-effectors with two descriptions, a core and an
  /// articulated-body core, both weighting by a column of twelve 0.25 (the
  /// articulated-body one through the matrix-to-AB conversion) with the gain
  /// 0.02.
  static OxVelocityControlSystem testObjectColumnMatrix();
  /// The same end-effectors with two filtered descriptions of one problem:
  /// a core weighting by the mass matrix with the potential-energy gradient,
  /// and an articulated-body core with both in articulated-body form; gain
  /// 0.02.
  static OxVelocityControlSystem testObjectABVersusNonAB();
  /// testObject() on the one-manipulator sample stated system.
  static OxVelocityControlSystem testObjectOneManipulator();

  static Descriptions const m_theNullControlDescriptions;
  static OxIndividualVelocityControlDescription const m_theNullControlDescription;
  static OxEndEffectorSet const m_theNullEndEffectorSet;
  static OxControlExpressionContainer const m_theNullControlExpressionContainer;

private:
  /// The manipulator's active description, or null for a bad index.
  OxIndividualVelocityControlDescription* active(unsigned int index);
  OxIndividualVelocityControlDescription const* active(unsigned int index) const;
  bool validIndex(unsigned int index) const { return index < m_descriptionLists.size(); }
  void reconnect() {
    initializeEndEffectorVelocities();
    connectComponents();
  }
  void copyFrom(OxVelocityControlSystem const& other);
  /// The active containers' manipulator and position-state pointers, from
  /// the stated system as it is now (null beyond its lists).
  void pointContainersAtStatedSystem();

  Descriptions m_flatDescriptions;
  DescriptionLists m_descriptionLists;
  Indices m_activeIndices;
  EndEffectorVelocities m_endEffectorVelocities;
  OxStatedSystem const* m_statedSystem = nullptr;
  VelocityStates m_calculatedVelocityStates;
  mutable OxSystemActiveState m_systemActiveState;
  Determinants m_primaryDeterminants;
  std::vector<OxReArray> m_nullSpaces;
};

#endif
