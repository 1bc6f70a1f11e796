#ifndef OX_MANIPULATOR_OXMASSPROPERTYRANDOMVARIATION_H
#define OX_MANIPULATOR_OXMASSPROPERTYRANDOMVARIATION_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxRigidBodyMassProperties;

/// A random change of a link's mass and first moment, given by one sigma of
/// the mass (system mass units). Draws from the calling thread's OxRandom
/// generator.
class OxMassPropertyRandomVariation : public OxXmlCompoundType {
public:
  OxMassPropertyRandomVariation() = default;
  OxMassPropertyRandomVariation(OxMassPropertyRandomVariation const& other);
  ~OxMassPropertyRandomVariation() override = default;
  OxMassPropertyRandomVariation& operator=(OxMassPropertyRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual double massOneSigma() const { return m_mass.value(); }
  virtual void setMassOneSigma(double sigma) { m_mass.setValue(sigma); }
  /// Draws the mass (clamped at zero) and, around source's first moment, a
  /// first moment whose spread follows from the second moment; the second
  /// moment is kept. A zero source mass or a drawn mass of zero gives the null
  /// mass properties (default-constructed: mass 0, zero moments). No draw for a zero source mass, one for a
  /// drawn zero, else four (mass, then x, y, z). source and result may be the same object.
  virtual void getRandomMassProperty(OxRigidBodyMassProperties const& source,
                                     OxRigidBodyMassProperties& result) const;
  /// massOneSigma * sqrt((3a^4 + 2a^2b^2 + 3b^4) / 35): the deviation offered
  /// for a diagonal second-moment entry given two lengths.
  virtual double diagonalDeviation(double a, double b) const;
  /// a * massOneSigma * b / sqrt(35), for an off-diagonal entry.
  virtual double offDiagonalDeviation(double a, double b) const;

  bool operator==(OxMassPropertyRandomVariation const& other) const;
  bool operator!=(OxMassPropertyRandomVariation const& other) const { return !(*this == other); }

  /// Mass sigma 5.
  static OxMassPropertyRandomVariation testObject();

private:
  OxXmlBasicType<double> m_mass{0.0};
};

#endif
