#ifndef OX_WALKING_OXTRAJGENERATORVECTOR_H
#define OX_WALKING_OXTRAJGENERATORVECTOR_H

#include "walking/oxBaseTrajGenerator.h"
#include "xml/oxXmlVariableVectorType.h"

/// An owning list of trajectory generators of any kind
/// ("trajectoryGeneratorVector"), each written under its kind's element and
/// created from it when read. Copies are deep.
class OxTrajectoryGeneratorVector : public OxXmlVariableVectorType<OxBaseTrajectoryGenerator> {
public:
  OxTrajectoryGeneratorVector() = default;
  OxTrajectoryGeneratorVector(OxTrajectoryGeneratorVector const& other) = default;
  OxTrajectoryGeneratorVector& operator=(OxTrajectoryGeneratorVector const& other) = default;
  ~OxTrajectoryGeneratorVector() override = default;

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxTrajectoryGeneratorVector(*this); }
  OxXmlObject* newObject() const override { return new OxTrajectoryGeneratorVector(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxTrajectoryGeneratorVector(); }
  static OxTrajectoryGeneratorVector nullObject() { return OxTrajectoryGeneratorVector(); }
  /// A cycloid test object, then a linear one.
  static OxTrajectoryGeneratorVector testObject();
};

#endif
