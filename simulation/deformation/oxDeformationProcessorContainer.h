#ifndef OX_SIMULATION_DEFORMATION_OXDEFORMATIONPROCESSORCONTAINER_H
#define OX_SIMULATION_DEFORMATION_OXDEFORMATIONPROCESSORCONTAINER_H

#include "simulation/deformation/oxBaseDeformationProcessor.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one deformation processor of any kind, created by its
/// element name and owned; copies are deep. A new container is empty.
class OxDeformationProcessorContainer : public OxBaseExpressionTreeContainer<OxBaseDeformationProcessor> {
public:
  OxDeformationProcessorContainer() = default;
  OxDeformationProcessorContainer(OxDeformationProcessorContainer const& other);
  OxDeformationProcessorContainer& operator=(OxDeformationProcessorContainer const& other) = default;
  ~OxDeformationProcessorContainer() override;

  bool operator==(OxDeformationProcessorContainer const& other) const {
    return OxBaseExpressionTreeContainer<OxBaseDeformationProcessor>::operator==(other);
  }
  bool operator!=(OxDeformationProcessorContainer const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// The radius-of-influence, finite-sphere, cutting, insertion and
  /// visible-twitch processors.
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxDeformationProcessorContainer(*this); }
  OxXmlObject* newObject() const override { return new OxDeformationProcessorContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trips of "OxDeformationProcessorContainer.xml" (the
  /// test object) and "OxDeformationProcessorContainer2.xml" (a container
  /// given the radius-of-influence test processor), with copies.
  bool selfTest() const override;
  /// Tells the held processor its container.
  void setTopElementContainerToThis() override;

  /// The held processor's result; false, and nothing done, without one.
  virtual bool process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
                       OxXmlVectorType<OxDeformationState>& deformationStates,
                       OxXmlVectorType<OxManipulatorExternalForce>& externalForces) const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDeformationProcessorContainer(); }
  static OxDeformationProcessorContainer nullObject() { return OxDeformationProcessorContainer(); }
  /// Holds the radius-of-influence test processor.
  static OxDeformationProcessorContainer testObject();
};

#endif
