#ifndef OX_SIMULATION_DEFORMATION_OXRADIUSOFINFLUENCEDEFORMATIONPROCESSOR_H
#define OX_SIMULATION_DEFORMATION_OXRADIUSOFINFLUENCEDEFORMATIONPROCESSOR_H

#include "simulation/deformation/oxBaseDeformationProcessor.h"
#include "visualization/oxColor.h"

class OxDataMap;
class OxManipulatorLink;

/// Resolves a contact by denting each deformable mesh along the contact
/// direction: vertices whose rest position lies at d < r from the other
/// body's contact point move by (1 - d^2/r^2) times the body's share of
/// the gap. The gap is split in inverse proportion to the spring constants
/// of the two surfaces. With texture marking on, a triangle mesh also gets
/// a marker line where the other body touches it.
///
/// It is the processor of every material pair that names none.
class OxRadiusOfInfluenceDeformationProcessor : public OxBaseDeformationProcessor {
public:
  OxRadiusOfInfluenceDeformationProcessor() = default;
  OxRadiusOfInfluenceDeformationProcessor(OxRadiusOfInfluenceDeformationProcessor const& other);
  OxRadiusOfInfluenceDeformationProcessor& operator=(OxRadiusOfInfluenceDeformationProcessor const& other);
  ~OxRadiusOfInfluenceDeformationProcessor() override;

  bool operator==(OxRadiusOfInfluenceDeformationProcessor const& other) const;
  bool operator!=(OxRadiusOfInfluenceDeformationProcessor const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxRadiusOfInfluenceDeformationProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxRadiusOfInfluenceDeformationProcessor(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxRadiusOfInfluenceDeformationProcessor.xml"
  /// with copies.
  bool selfTest() const override;
  void registerComponents() override;

  /// Radius r of the dent (m).
  virtual double defaultRadiusOfInfluence() const { return m_defaultRadiusOfInfluence.value(); }
  virtual void setDefaultRadiusOfInfluence(double r) { m_defaultRadiusOfInfluence.value() = r; }
  virtual OxColor const& markerColor() const { return m_markerColor; }
  virtual void setMarkerColor(OxColor const& color) { m_markerColor = color; }
  virtual double markerThickness() const { return m_markerThickness.value(); }
  virtual void setMarkerThickness(double thickness) { m_markerThickness.value() = thickness; }
  /// The surface map of a contact: material "metal", or the link's shape's
  /// surface at the vertex; the shape's map, the link's, else the default
  /// map. Always true.
  virtual bool lookupSurfaceProperty(OxManipulatorLink const& link, unsigned int const& shapeIndex,
                                     unsigned int const& vertexIndex, OxDataMap const*& map) const;

  /// False when a key's manipulator has no deformation state, or when
  /// marking or denting a mesh fails (earlier changes stay). Contact points
  /// closer than a tiny gap are skipped: there is no direction to dent.
  bool process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
               OxXmlVectorType<OxDeformationState>& deformationStates,
               OxXmlVectorType<OxManipulatorExternalForce>& externalForces) const override;

  static OxDataMap const& defaultSurfaceProperty();
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxRadiusOfInfluenceDeformationProcessor(); }
  static OxRadiusOfInfluenceDeformationProcessor nullObject() { return OxRadiusOfInfluenceDeformationProcessor(); }
  static OxRadiusOfInfluenceDeformationProcessor testObject() { return OxRadiusOfInfluenceDeformationProcessor(); }

private:
  OxXmlBasicType<double> m_defaultRadiusOfInfluence{0.5};
  OxColor m_markerColor;
  OxXmlBasicType<double> m_markerThickness{0.0};
};

#endif
