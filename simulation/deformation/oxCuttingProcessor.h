#ifndef OX_SIMULATION_DEFORMATION_OXCUTTINGPROCESSOR_H
#define OX_SIMULATION_DEFORMATION_OXCUTTINGPROCESSOR_H

#include "foundCore/oxVector.h"
#include "simulation/deformation/oxBaseDeformationProcessor.h"

class OxDataMap;
class OxManipulatorLink;

/// Cuts the cuttable mesh of shape A (or, when A has none to cut, of shape
/// B) along the path of the other shape's contact point, one tool position
/// per call. The state of a cut lives in the cut mesh and in the active
/// state's modified shape key; the processor keeps only the previous tool
/// position, which nothing of its own reads.
class OxCuttingProcessor : public OxBaseDeformationProcessor {
public:
  OxCuttingProcessor() = default;
  OxCuttingProcessor(OxCuttingProcessor const& other);
  OxCuttingProcessor& operator=(OxCuttingProcessor const& other);
  ~OxCuttingProcessor() override;

  bool operator==(OxCuttingProcessor const& other) const;
  bool operator!=(OxCuttingProcessor const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxCuttingProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxCuttingProcessor(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxCuttingProcessor.xml" with copies.
  bool selfTest() const override;
  void registerComponents() override;

  /// How far a cut opens (mesh units).
  virtual double defaultCutOpeningDistance() const { return m_defaultCutOpeningDistance.value(); }
  virtual void setDefaultCutOpeningDistance(double const& d) { m_defaultCutOpeningDistance.value() = d; }
  virtual OxVector const& previousToolPosition() const { return m_previousToolPosition; }
  virtual void setPreviousToolPosition(OxVector const& p) { m_previousToolPosition = p; }
  /// The surface map of a contact: material "tissue", or the link's shape's
  /// surface at the vertex; the shape's own map first, then the link's.
  /// False, with `map` null, when neither holds it.
  virtual bool lookupSurfaceProperty(OxManipulatorLink const& link, unsigned int const& shapeIndex,
                                     unsigned int const& surfaceIndex, OxDataMap const*& map) const;

  /// True when the step was handled or needed nothing. False when a key's
  /// manipulator has no deformation state (no message), and with a message
  /// when a deformable shape's mesh is missing or cannot be cut, when its
  /// undeformed original is missing, or when the proximity database holds
  /// no record of the pair. The external forces are not touched.
  bool process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
               OxXmlVectorType<OxDeformationState>& deformationStates,
               OxXmlVectorType<OxManipulatorExternalForce>& externalForces) const override;

  /// The map of the cutting processor's default surface, built once.
  static OxDataMap const& defaultSurfaceProperty();
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxCuttingProcessor(); }
  static OxCuttingProcessor nullObject() { return OxCuttingProcessor(); }
  static OxCuttingProcessor testObject() { return OxCuttingProcessor(); }

private:
  OxXmlBasicType<double> m_defaultCutOpeningDistance{0.1};
  OxVector m_previousToolPosition{0.0, 0.0, 0.0};
};

#endif
