#ifndef OX_MANIPULATOR_OXBASECOLLISIONFORCEPROCESSOR_H
#define OX_MANIPULATOR_OXBASECOLLISIONFORCEPROCESSOR_H

#include "manipulator/actuators/oxDissipativeForceProcessorContainer.h"
#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlVectorType.h"

class OxCollisionDescriptor;
class OxManipulatorExternalForce;
class OxSystemActiveState;

/// The contract of a contact model: it turns one detected contact between
/// two links into contact forces on both links, adds them to the external
/// forces of the step (indexed by manipulator, then link; -2 the base),
/// and records the contact in the state's collision state and the links'
/// external force descriptions. It may hold a friction model
/// ("dissipativeForceProcessorContainer").
class OxBaseCollisionForceProcessor : public OxBaseExpressionTreeElement {
public:
  OxBaseCollisionForceProcessor() = default;
  OxBaseCollisionForceProcessor(OxBaseCollisionForceProcessor const& other);
  OxBaseCollisionForceProcessor& operator=(OxBaseCollisionForceProcessor const& other);
  ~OxBaseCollisionForceProcessor() override;

  /// The element comparison and equal friction containers.
  bool operator==(OxBaseCollisionForceProcessor const& other) const;
  bool operator!=(OxBaseCollisionForceProcessor const& other) const { return !(*this == other); }

  void registerComponents() override;

  /// Handles one contact at `time`; the forces are added, never cleared.
  virtual bool process(OxCollisionDescriptor const& contact, OxSystemActiveState& state,
                       OxXmlVectorType<OxManipulatorExternalForce>& externalForces,
                       double const& time) const = 0;
  /// The held friction model, or null.
  virtual OxBaseDissipativeForceProcessor const* dissipativeForceProcessor() const {
    return m_dissipativeContainer.topElement();
  }
  /// Holds a copy of `processor`.
  virtual void setDissipativeForceProcessor(OxBaseDissipativeForceProcessor const& processor) {
    m_dissipativeContainer.setTopElement(processor);
  }
  virtual OxDissipativeForceProcessorContainer const& dissipativeForceProcessorContainer() const {
    return m_dissipativeContainer;
  }
  virtual void setDissipativeForceProcessorContainer(OxDissipativeForceProcessorContainer const& container) {
    m_dissipativeContainer = container;
  }

private:
  OxDissipativeForceProcessorContainer m_dissipativeContainer;
};

#endif
