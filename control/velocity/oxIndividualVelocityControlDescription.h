#ifndef OX_CONTROL_VELOCITY_OXINDIVIDUALVELOCITYCONTROLDESCRIPTION_H
#define OX_CONTROL_VELOCITY_OXINDIVIDUALVELOCITYCONTROLDESCRIPTION_H

#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/velocity/oxVelocityControlData.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxDataMap;
class OxEndEffectorRelativeLinkData;

/// One way of controlling one manipulator: a label, the control expression
/// tree whose value is the manipulator's rate column, the end-effector set
/// the expressions track, an on switch and whether the base is fixed. The
/// container always refers to this description's own set and carries its
/// fixed-base flag.
class OxIndividualVelocityControlDescription : public OxXmlCompoundType {
public:
  OxIndividualVelocityControlDescription();
  /// The zero-rate column starts empty.
  OxIndividualVelocityControlDescription(OxIndividualVelocityControlDescription const& other);
  /// Keeps this description's zero-rate column.
  OxIndividualVelocityControlDescription& operator=(OxIndividualVelocityControlDescription const& other);
  ~OxIndividualVelocityControlDescription() override = default;

  bool operator==(OxIndividualVelocityControlDescription const& other) const;
  bool operator!=(OxIndividualVelocityControlDescription const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxIndividualVelocityControlDescription(*this); }
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxIndividualVelocityControlDescription(); }
  void registerComponents() override;
  bool read(OxXmlReader& reader) override;

  virtual std::string const& label() const { return m_label.value(); }
  virtual void setLabel(OxXmlBasicType<std::string> const& label) { m_label = label; }
  virtual OxControlExpressionContainer const& controlExpression() const { return m_controlExpression; }
  virtual OxControlExpressionContainer& controlExpression() { return m_controlExpression; }
  virtual void setControlExpression(OxControlExpressionContainer const& container);
  virtual OxEndEffectorSet const& endEffectorSet() const { return m_endEffectorSet; }
  virtual OxEndEffectorSet& endEffectorSet() { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const& set);
  virtual bool isOn() const { return m_isOn.value(); }
  virtual void setIsOn(bool on) { m_isOn.value() = on; }
  virtual bool isFixedBase() const { return m_isFixedBase.value(); }
  virtual void setIsFixedBase(bool fixed);
  virtual bool setRelativeLinkData(unsigned int index, OxEndEffectorRelativeLinkData const& data);
  virtual OxEndEffectorRelativeLinkData const& relativeLinkData(unsigned int index) const;
  /// The tree's value when on; otherwise a zero column of at least the
  /// container manipulator's joint count.
  virtual OxVelocityControlData const& value() const;

  void setDataMapPointer(OxDataMap const* map) { m_controlExpression.setDataMap(map); }
  OxDataMap const* dataMapPointer() const { return m_controlExpression.dataMap(); }

  static OxXmlObject* creator() { return new OxIndividualVelocityControlDescription(); }
  static OxIndividualVelocityControlDescription nullObject() { return OxIndividualVelocityControlDescription(); }
  /// The container's and the set's test objects, on, free base, no label.
  static OxIndividualVelocityControlDescription testObject();

private:
  /// The container refers to this description's set and carries its flag.
  void connect();

  OxXmlBasicType<std::string> m_label{std::string()};
  OxControlExpressionContainer m_controlExpression;
  OxEndEffectorSet m_endEffectorSet;
  OxXmlBasicType<bool> m_isOn{true};
  OxXmlBasicType<bool> m_isFixedBase{true};
  mutable OxVelocityControlData m_zeroRates;
};

#endif
