/*
 * Defines the value object that carries one contact into a processor's process(). The caller fills
 * it through the setters, and the processors read it through a const reference. The setters store
 * what they are given without checks, so it is up to the caller that points, transformation,
 * indices and keys describe the same pair of shapes.
 */
#ifndef OX_SIMULATION_DEFORMATION_OXDEFORMATIONPROCESSORINPUT_H
#define OX_SIMULATION_DEFORMATION_OXDEFORMATIONPROCESSORINPUT_H

#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// One contact of a pair of shapes A and B as a deformation processor
/// receives it. Points are in their own shape's frame; transBToA takes B's
/// coordinates into A's. The two shape keys are run-time only: they are
/// copied, but neither written nor compared.
class OxDeformationProcessorInput : public OxXmlCompoundType {
public:
  OxDeformationProcessorInput() = default;
  OxDeformationProcessorInput(OxDeformationProcessorInput const& other);
  OxDeformationProcessorInput& operator=(OxDeformationProcessorInput const& other);
  ~OxDeformationProcessorInput() override;

  /// The nine written members; not the shape keys.
  bool operator==(OxDeformationProcessorInput const& other) const;
  bool operator!=(OxDeformationProcessorInput const& other) const { return !(*this == other); }

  // The copy is allocated with new and belongs to the caller; it includes the shape keys.
  OxXmlObject* clone() const override { return new OxDeformationProcessorInput(*this); }
  OxXmlObject* newObject() const override { return new OxDeformationProcessorInput(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDeformationProcessorInput.xml" with copies.
  bool selfTest() const override;
  void registerComponents() override;

  virtual OxVector const& pointA() const { return m_pointA.value(); }
  virtual void setPointA(OxVector const& p) { m_pointA.value() = p; }
  virtual OxVector const& pointB() const { return m_pointB.value(); }
  virtual void setPointB(OxVector const& p) { m_pointB.value() = p; }
  // To bring A's point into B's frame a processor applies the inverse. With a pure translation of
  // (1, 0, 0), B's point (2, 0, 0) is (3, 0, 0) in A, and the inverse takes (3, 0, 0) back to (2,
  // 0, 0).
  virtual OxCoordinateSystemTransformation const& transBToA() const { return m_transBToA; }
  virtual void setTransBToA(OxCoordinateSystemTransformation const& t) { m_transBToA = t; }
  // The finite-sphere processor passes this index with the point to getClosestPointID() and
  // deforms at the vertex that call returns, which need not be this one.
  virtual unsigned int pointIndexA() const { return m_pointIndexA.value(); }
  virtual void setPointIndexA(unsigned int const& i) { m_pointIndexA.value() = i; }
  virtual unsigned int pointIndexB() const { return m_pointIndexB.value(); }
  virtual void setPointIndexB(unsigned int const& i) { m_pointIndexB.value() = i; }
  // When true, the processors restore a deformable mesh from its original instead of denting it.
  virtual bool resetDeformation() const { return m_resetDeformation.value(); }
  virtual void setResetDeformation(bool const& reset) { m_resetDeformation.value() = reset; }
  virtual bool accumulateDeformation() const { return m_accumulateDeformation.value(); }
  virtual void setAccumulateDeformation(bool const& accumulate) { m_accumulateDeformation.value() = accumulate; }
  virtual OxVector const& prevPointA() const { return m_prevPointA.value(); }
  virtual void setPrevPointA(OxVector const& p) { m_prevPointA.value() = p; }
  virtual OxVector const& prevPointB() const { return m_prevPointB.value(); }
  virtual void setPrevPointB(OxVector const& p) { m_prevPointB.value() = p; }
  // Selects the original mesh among the deformation states and the current one in the active
  // state, so it must name the shape that pointA belongs to. The result refers into this input,
  // and process() keeps such a reference for its whole run: the input must outlive the call.
  virtual OxShapeStateCacheKey const& shapeKeyA() const { return m_shapeKeyA; }
  virtual void setShapeKeyA(OxShapeStateCacheKey const& key) { m_shapeKeyA = key; }
  virtual OxShapeStateCacheKey const& shapeKeyB() const { return m_shapeKeyB; }
  virtual void setShapeKeyB(OxShapeStateCacheKey const& key) { m_shapeKeyB = key; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDeformationProcessorInput(); }
  static OxDeformationProcessorInput nullObject() { return OxDeformationProcessorInput(); }
  // Has the same content as nullObject(), so the self test's round trip runs on the default
  // values.
  static OxDeformationProcessorInput testObject() { return OxDeformationProcessorInput(); }

private:
  // A field added here also needs a place in the copy constructor and operator=, and in operator==
  // and registerComponents() if it is to be compared and written.
  OxXmlVector m_pointA;
  OxXmlVector m_pointB;
  OxCoordinateSystemTransformation m_transBToA;
  // Nothing marks an index as unset: 0 is simply the starting value. With both flags false as
  // well, a new input asks for a dent, not for a restore.
  OxXmlBasicType<unsigned int> m_pointIndexA{0u};
  OxXmlBasicType<unsigned int> m_pointIndexB{0u};
  OxXmlBasicType<bool> m_resetDeformation{false};
  OxXmlBasicType<bool> m_accumulateDeformation{false};
  OxXmlVector m_prevPointA;
  OxXmlVector m_prevPointB;
  OxShapeStateCacheKey m_shapeKeyA;
  OxShapeStateCacheKey m_shapeKeyB;
};

#endif
