#ifndef OX_MANIPULATOR_OXFRICTIONCOEFFICIENTLOOKUPTOOL_H
#define OX_MANIPULATOR_OXFRICTIONCOEFFICIENTLOOKUPTOOL_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"

/// Friction coefficients per unordered pair of material names: kinetic,
/// tangential and normal static, viscous and a rotational scale factor, each
/// with a default for pairs without an entry.
///
/// Key order of every table: the pair (a, b) is stored once, under the outer
/// key max(a, b) and the inner key min(a, b) (standard string order, byte by
/// byte, a prefix before the longer name); equal names give table[a][a].
/// Writes and lookups apply the rule, and so do reading and the table
/// setters: an entry filed the other way round is moved to its place, so a
/// table from a document is found whatever order it was written in (when
/// both orders of a pair are present, the entry in key order wins).
class OxFrictionCoefficientLookupTool : public OxXmlCompoundType {
public:
  typedef OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> > PartnerTable;
  typedef OxXmlMapType<OxXmlBasicType<std::string>, PartnerTable> FrictionTable;

  OxFrictionCoefficientLookupTool() = default;
  OxFrictionCoefficientLookupTool(OxFrictionCoefficientLookupTool const& other);
  OxFrictionCoefficientLookupTool& operator=(OxFrictionCoefficientLookupTool const& other);
  ~OxFrictionCoefficientLookupTool() override;

  bool operator==(OxFrictionCoefficientLookupTool const& other) const;
  bool operator!=(OxFrictionCoefficientLookupTool const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The compound read, then every table brought into key order.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double rotationalFrictionScaleFactor(std::string const& a, std::string const& b) const;
  virtual bool setRotationalFrictionScaleFactor(std::string const& a, std::string const& b,
                                                double const& value);
  virtual FrictionTable const& normalCoefficientOfStaticFrictionMap() const { return m_normalStatic; }
  /// The table setters store a copy brought into key order.
  virtual void setNormalCoefficientOfStaticFrictionMap(FrictionTable const& table);
  virtual FrictionTable const& tangentialCoefficientOfStaticFrictionMap() const { return m_tangentialStatic; }
  virtual void setTangentialCoefficientOfStaticFrictionMap(FrictionTable const& table);
  virtual FrictionTable const& kineticFrictionMap() const { return m_kinetic; }
  virtual void setKineticFrictionMap(FrictionTable const& table);
  virtual FrictionTable const& viscousFrictionMap() const { return m_viscous; }
  virtual void setViscousFrictionMap(FrictionTable const& table);
  virtual FrictionTable const& rotationalFrictionScaleFactorMap() const { return m_rotational; }
  virtual void setRotationalFrictionScaleFactorMap(FrictionTable const& table);
  virtual double tangentialCoefficientOfStaticFriction(std::string const& a, std::string const& b) const;
  virtual bool setTangentialCoefficientOfStaticFriction(std::string const& a, std::string const& b,
                                                        double const& value);
  virtual double normalCoefficientOfStaticFriction(std::string const& a, std::string const& b) const;
  virtual bool setNormalCoefficientOfStaticFriction(std::string const& a, std::string const& b,
                                                    double const& value);
  virtual double coefficientOfKineticFriction(std::string const& a, std::string const& b) const;
  virtual bool setCoefficientOfKineticFriction(std::string const& a, std::string const& b,
                                               double const& value);
  virtual double coefficientOfViscousFriction(std::string const& a, std::string const& b) const;
  virtual bool setCoefficientOfViscousFriction(std::string const& a, std::string const& b,
                                               double const& value);
  virtual double defaultLinearKineticFrictionCoefficient() const { return m_defaultKinetic.value(); }
  virtual void setDefaultLinearKineticFrictionCoefficient(double value) { m_defaultKinetic.value() = value; }
  virtual double defaultAngularFrictionScaleFactor() const { return m_defaultAngularScale.value(); }
  virtual void setDefaultAngularFrictionScaleFactor(double value) { m_defaultAngularScale.value() = value; }
  virtual double defaultLinearNormalStaticFrictionCoefficient() const {
    return m_defaultNormalStatic.value();
  }
  virtual void setDefaultLinearNormalStaticFrictionCoefficient(double value) {
    m_defaultNormalStatic.value() = value;
  }
  virtual double defaultLinearTangentialStaticFrictionCoefficient() const {
    return m_defaultTangentialStatic.value();
  }
  virtual void setDefaultLinearTangentialStaticFrictionCoefficient(double value) {
    m_defaultTangentialStatic.value() = value;
  }
  /// The number of the pair in `table` into `value` and true; false and
  /// `value` unchanged when the pair has no entry. Allocates nothing for
  /// names whose length a previous lookup on this thread has seen.
  virtual bool lookupValue(std::string const& a, std::string const& b, FrictionTable const& table,
                           double& value) const;
  /// Stores the number of the pair in `table`, replacing an earlier one and
  /// keeping the outer name's other partners. Always true.
  virtual bool setFrictionValue(std::string const& a, std::string const& b, double const& value,
                                FrictionTable& table);

  /// Moves every entry filed under its smaller name to the outer key of its
  /// larger name (an entry already there wins). Used by reading and by the
  /// table setters.
  static void bringIntoKeyOrder(FrictionTable& table);

  static OxToken const& classToken();
  static OxFrictionCoefficientLookupTool nullObject() { return OxFrictionCoefficientLookupTool(); }
  /// The sample table (also the friction table of the sample systems).
  static OxFrictionCoefficientLookupTool testObject();
  static OxXmlObject* creator() { return new OxFrictionCoefficientLookupTool(); }

private:
  FrictionTable m_normalStatic;
  FrictionTable m_tangentialStatic;
  FrictionTable m_kinetic;
  FrictionTable m_viscous;
  FrictionTable m_rotational;
  OxXmlBasicType<double> m_defaultKinetic{0.3};
  OxXmlBasicType<double> m_defaultNormalStatic{0.35};
  OxXmlBasicType<double> m_defaultTangentialStatic{0.4};
  OxXmlBasicType<double> m_defaultAngularScale{1.0};
  OxXmlBasicType<double> m_defaultViscous{0.5};
};

#endif
