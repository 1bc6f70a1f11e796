#ifndef OX_MANIPULATOR_OXSURFACEPROPERTYRANDOMVARIATION_H
#define OX_MANIPULATOR_OXSURFACEPROPERTYRANDOMVARIATION_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxDataMap;

/// A random change of the tension spring and damper constants of one surface
/// material's property map. The defaults are the means used when the map
/// holds no such constant. Draws from the calling thread's OxRandom generator.
class OxSurfacePropertyRandomVariation : public OxXmlCompoundType {
public:
  OxSurfacePropertyRandomVariation() = default;
  OxSurfacePropertyRandomVariation(OxSurfacePropertyRandomVariation const& other);
  ~OxSurfacePropertyRandomVariation() override = default;
  OxSurfacePropertyRandomVariation& operator=(OxSurfacePropertyRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual std::string const& material() const { return m_material.value(); }
  virtual void setMaterial(std::string const& material) { m_material.setValue(material); }
  virtual double tensionSpringConstantOneSigma() const { return m_springSigma.value(); }
  virtual void setTensionSpringConstantOneSigma(double sigma) { m_springSigma.setValue(sigma); }
  virtual double tensionDamperConstantOneSigma() const { return m_damperSigma.value(); }
  virtual void setTensionDamperConstantOneSigma(double sigma) { m_damperSigma.setValue(sigma); }
  virtual double defaultSpringConstant() const { return m_defaultSpring.value(); }
  virtual void setDefaultSpringConstant(double const& k) { m_defaultSpring.setValue(k); }
  virtual double defaultDamperConstant() const { return m_defaultDamper.value(); }
  virtual void setDefaultDamperConstant(double const& c) { m_defaultDamper.setValue(c); }
  /// result = source with "oxSurfaceTensionSpringConstant" and
  /// "oxSurfaceTensionDamperConstant" replaced by draws around source's values
  /// (or the defaults when absent). A negative draw is stored as zero: a
  /// contact spring or damper cannot push the other way. Always two draws,
  /// spring first. source and result may be the same object.
  virtual void getRandomSurfaceProperty(OxDataMap const& source, OxDataMap& result) const;

  bool operator==(OxSurfacePropertyRandomVariation const& other) const;
  bool operator!=(OxSurfacePropertyRandomVariation const& other) const { return !(*this == other); }

  /// Material "metal", sigmas 1000 and 1, defaults 10000 and 10.
  static OxSurfacePropertyRandomVariation testObject();

private:
  OxXmlBasicType<std::string> m_material;
  OxXmlBasicType<double> m_springSigma{0.0};
  OxXmlBasicType<double> m_damperSigma{0.0};
  OxXmlBasicType<double> m_defaultSpring{10000.0};
  OxXmlBasicType<double> m_defaultDamper{10.0};
};

#endif
