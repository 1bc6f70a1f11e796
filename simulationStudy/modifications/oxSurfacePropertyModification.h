#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXSURFACEPROPERTYMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXSURFACEPROPERTYMODIFICATION_H

#include <string>

#include "simulationStudy/modifications/oxSystemModification.h"

/// Sets the four surface-tension constants of one named surface material on
/// one link. Each value's description is the property key it is written
/// under. Element "surfacePropertyModification".
class OxSurfacePropertyModification : public OxSystemModification {
public:
  OxSurfacePropertyModification();
  OxSurfacePropertyModification(OxSurfacePropertyModification const& other);
  OxSurfacePropertyModification& operator=(OxSurfacePropertyModification const& other);
  ~OxSurfacePropertyModification() override;

  bool operator==(OxSurfacePropertyModification const& other) const;
  bool operator!=(OxSurfacePropertyModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void setFromModificationValues() override;
  /// The material's map as the link finds it, with the four constants added
  /// or replaced, goes to every shape of the link. False for an index out of
  /// range; true, nothing changed, when the link finds no map of the
  /// material's name.
  bool modifyStatedSystem(OxStatedSystem& statedSystem) const override;
  virtual std::string const& material() const { return m_material.value(); }
  virtual void setMaterial(std::string const& material) { m_material.setValue(material); }
  virtual double surfaceTensionSpringConstant() const { return m_constants[0]; }
  virtual void setSurfaceTensionSpringConstant(double k) { setConstant(0u, k); }
  virtual double surfaceTensionDamperConstant() const { return m_constants[1]; }
  virtual void setSurfaceTensionDamperConstant(double c) { setConstant(1u, c); }
  virtual double surfaceTensionTorsionalSpringConstant() const { return m_constants[2]; }
  virtual void setSurfaceTensionTorsionalSpringConstant(double k) { setConstant(2u, k); }
  virtual double surfaceTensionTorsionalDamperConstant() const { return m_constants[3]; }
  virtual void setSurfaceTensionTorsionalDamperConstant(double c) { setConstant(3u, c); }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxSurfacePropertyModification(*this); }
  OxXmlObject* newObject() const override { return new OxSurfacePropertyModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxSurfacePropertyModification.xml", copies, and the
  /// sample applied to the sample simulation (the "metal" spring constant 800).
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSurfacePropertyModification(); }
  static OxSurfacePropertyModification nullObject() { return OxSurfacePropertyModification(); }
  /// Manipulator 0, link 2, "metal", constants 800, 100, 500 and 50.
  static OxSurfacePropertyModification testObject();

  /// The property keys of the four constants, in value order.
  static char const* const Keys[4];

private:
  void setConstant(unsigned int i, double value);

  OxXmlBasicType<std::string> m_material;
  double m_constants[4] = {0.0, 0.0, 0.0, 0.0};
};

#endif
