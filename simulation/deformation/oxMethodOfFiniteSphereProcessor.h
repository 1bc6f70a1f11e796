#ifndef OX_SIMULATION_DEFORMATION_OXMETHODOFFINITESPHEREPROCESSOR_H
#define OX_SIMULATION_DEFORMATION_OXMETHODOFFINITESPHEREPROCESSOR_H

#include "simulation/deformation/oxBaseDeformationProcessor.h"

class OxDataMap;
class OxManipulatorLink;

/// Resolves a contact like the radius-of-influence processor (same split of
/// the gap by spring constants) but lets each deformable mesh deform itself
/// by the method of finite spheres. Young's modulus and Poisson ratio are
/// carried settings that no computation reads. No texture marking.
class OxMethodOfFiniteSphereProcessor : public OxBaseDeformationProcessor {
public:
  OxMethodOfFiniteSphereProcessor() = default;
  OxMethodOfFiniteSphereProcessor(OxMethodOfFiniteSphereProcessor const& other);
  OxMethodOfFiniteSphereProcessor& operator=(OxMethodOfFiniteSphereProcessor const& other);
  ~OxMethodOfFiniteSphereProcessor() override;

  bool operator==(OxMethodOfFiniteSphereProcessor const& other) const;
  bool operator!=(OxMethodOfFiniteSphereProcessor const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxMethodOfFiniteSphereProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxMethodOfFiniteSphereProcessor(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxMethodOfFiniteSphereProcessor.xml" with copies.
  bool selfTest() const override;
  void registerComponents() override;

  virtual double defaultRadiusOfInfluence() const { return m_defaultRadiusOfInfluence.value(); }
  virtual void setDefaultRadiusOfInfluence(double r) { m_defaultRadiusOfInfluence.value() = r; }
  virtual double defaultYoungsModulus() const { return m_defaultYoungsModulus.value(); }
  virtual void setDefaultYoungsModulus(double e) { m_defaultYoungsModulus.value() = e; }
  virtual double defaultPoisson() const { return m_defaultPoisson.value(); }
  virtual void setDefaultPoisson(double nu) { m_defaultPoisson.value() = nu; }
  /// The surface map of a contact: material "metal", or the link's shape's
  /// surface at the vertex; the shape's map, then the link's. False, with
  /// `map` null, when neither holds it: this processor has no default.
  virtual bool lookupSurfaceProperty(OxManipulatorLink const& link, unsigned int const& shapeIndex,
                                     unsigned int const& vertexIndex, OxDataMap const*& map) const;

  /// False when a key's manipulator has no deformation state, a body's
  /// material has no surface map, or a mesh's deformation fails (earlier
  /// changes stay). A restore leaves texture markings in place. Contact
  /// points closer than a tiny gap are skipped.
  bool process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
               OxXmlVectorType<OxDeformationState>& deformationStates,
               OxXmlVectorType<OxManipulatorExternalForce>& externalForces) const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxMethodOfFiniteSphereProcessor(); }
  static OxMethodOfFiniteSphereProcessor nullObject() { return OxMethodOfFiniteSphereProcessor(); }
  static OxMethodOfFiniteSphereProcessor testObject() { return OxMethodOfFiniteSphereProcessor(); }

private:
  OxXmlBasicType<double> m_defaultRadiusOfInfluence{0.5};
  OxXmlBasicType<double> m_defaultYoungsModulus{10.0};
  OxXmlBasicType<double> m_defaultPoisson{0.3};
};

#endif
