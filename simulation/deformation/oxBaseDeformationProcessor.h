#ifndef OX_SIMULATION_DEFORMATION_OXBASEDEFORMATIONPROCESSOR_H
#define OX_SIMULATION_DEFORMATION_OXBASEDEFORMATIONPROCESSOR_H

#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxDeformationProcessorInput;
class OxDeformationState;
class OxManipulatorExternalForce;
class OxSystemActiveState;

/// What every deformation processor shares: the switch for texture marking
/// (written) and a marking level (copied and compared, never written).
///
/// process() handles one contact (or, with the input's resetDeformation
/// set, the end of one) by changing the meshes of the deformation states in
/// place. The caller un-shares the stated system's deformation states before
/// it hands them over, so that other holders of a copy keep their meshes.
class OxBaseDeformationProcessor : public OxBaseExpressionTreeElement {
public:
  OxBaseDeformationProcessor() = default;
  OxBaseDeformationProcessor(OxBaseDeformationProcessor const& other);
  OxBaseDeformationProcessor& operator=(OxBaseDeformationProcessor const& other);
  ~OxBaseDeformationProcessor() override;

  bool operator==(OxBaseDeformationProcessor const& other) const;
  bool operator!=(OxBaseDeformationProcessor const& other) const { return !(*this == other); }

  void registerComponents() override;

  virtual void setActivateTextureMarking(bool const& activate) { m_activateTextureMarking.value() = activate; }
  virtual bool activateTextureMarking() const { return m_activateTextureMarking.value(); }
  virtual void setTextureMarkingLevel(unsigned int const& level) { m_textureMarkingLevel.value() = level; }
  virtual unsigned int textureMarkingLevel() const { return m_textureMarkingLevel.value(); }
  /// Handles one contact of the input's pair of shapes; true when it was
  /// handled or needed nothing.
  virtual bool process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
                       OxXmlVectorType<OxDeformationState>& deformationStates,
                       OxXmlVectorType<OxManipulatorExternalForce>& externalForces) const = 0;

private:
  OxXmlBasicType<bool> m_activateTextureMarking{false};
  OxXmlBasicType<unsigned int> m_textureMarkingLevel{0u};
};

#endif
