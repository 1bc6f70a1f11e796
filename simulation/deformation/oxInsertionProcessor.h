#ifndef OX_SIMULATION_DEFORMATION_OXINSERTIONPROCESSOR_H
#define OX_SIMULATION_DEFORMATION_OXINSERTIONPROCESSOR_H

#include "simulation/deformation/oxBaseDeformationProcessor.h"
#include "visualization/oxColor.h"

class OxCoordinateSystemTransformation;
class OxDataMap;
class OxManipulatorLink;
class OxVector;

/// The contact of an inserted tool (shape A) with the tissue it enters
/// (shape B): only the tissue is dented, by its share of the gap, with the
/// radius-of-influence law; the tool is at most marked. With texture
/// marking on, both bodies get a small cross at the contact.
class OxInsertionProcessor : public OxBaseDeformationProcessor {
public:
  OxInsertionProcessor() = default;
  OxInsertionProcessor(OxInsertionProcessor const& other);
  OxInsertionProcessor& operator=(OxInsertionProcessor const& other);
  ~OxInsertionProcessor() override;

  bool operator==(OxInsertionProcessor const& other) const;
  bool operator!=(OxInsertionProcessor const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxInsertionProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxInsertionProcessor(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxInsertionProcessor.xml" with copies.
  bool selfTest() const override;
  void registerComponents() override;

  virtual double defaultRadiusOfInfluence() const { return m_defaultRadiusOfInfluence.value(); }
  virtual void setDefaultRadiusOfInfluence(double r) { m_defaultRadiusOfInfluence.value() = r; }
  /// Vertex ids of the tool's tip and other end: stored and written only.
  virtual unsigned int tipPointId() const { return m_tipPointId.value(); }
  virtual void setTipPointId(unsigned int id) { m_tipPointId.value() = id; }
  virtual unsigned int endPointId() const { return m_endPointId.value(); }
  virtual void setEndPointId(unsigned int id) { m_endPointId.value() = id; }
  virtual OxColor const& markerColor() const { return m_markerColor; }
  virtual void setMarkerColor(OxColor const& color) { m_markerColor = color; }
  virtual double markerThickness() const { return m_markerThickness.value(); }
  virtual void setMarkerThickness(double thickness) { m_markerThickness.value() = thickness; }
  /// Sets the orientation of `motion` to the rotation that turns unit
  /// direction a into unit direction b (the translation stays). Parallel
  /// directions give the identity; opposite ones a half turn about an axis
  /// perpendicular to a.
  virtual void calculateToolMotion(OxVector const& a, OxVector const& b,
                                   OxCoordinateSystemTransformation& motion) const;
  /// The base force of entry 0 becomes (magnitude, 0, 0) with no moment.
  /// An empty vector gets a message and stays empty.
  virtual void setInsertionForce(double magnitude, OxXmlVectorType<OxManipulatorExternalForce>& forces) const;
  /// As the radius-of-influence processor's lookup; always true.
  virtual bool lookupSurfaceProperty(OxManipulatorLink const& link, unsigned int const& shapeIndex,
                                     unsigned int const& vertexIndex, OxDataMap const*& map) const;

  /// False when a key's manipulator has no deformation state, or when
  /// marking or denting fails (the tool's changes stay). Contact points
  /// closer than a tiny gap are skipped.
  bool process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
               OxXmlVectorType<OxDeformationState>& deformationStates,
               OxXmlVectorType<OxManipulatorExternalForce>& externalForces) const override;

  static OxDataMap const& defaultSurfaceProperty();
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxInsertionProcessor(); }
  static OxInsertionProcessor nullObject() { return OxInsertionProcessor(); }
  static OxInsertionProcessor testObject() { return OxInsertionProcessor(); }

private:
  OxXmlBasicType<double> m_defaultRadiusOfInfluence{0.5};
  OxXmlBasicType<unsigned int> m_tipPointId{0u};
  OxXmlBasicType<unsigned int> m_endPointId{0u};
  OxColor m_markerColor;
  OxXmlBasicType<double> m_markerThickness{0.0};
};

#endif
