#ifndef OX_MANIPULATOR_ACTUATORS_OXJOINTACTUATORCONTAINER_H
#define OX_MANIPULATOR_ACTUATORS_OXJOINTACTUATORCONTAINER_H

#include "manipulator/actuators/oxBaseJointActuator.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds at most one old joint actuator ("jointActuator"), as older files
/// store it under "jointActuatorContainer".
class OxJointActuatorContainer : public OxXmlVariableElementType<OxBaseJointActuator> {
public:
  OxJointActuatorContainer() = default;
  OxJointActuatorContainer(OxJointActuatorContainer const& other) = default;
  OxJointActuatorContainer& operator=(OxJointActuatorContainer const& other) = default;
  ~OxJointActuatorContainer() override = default;

  OxToken token() const override;
  /// The held actuator is the document's: an element without a kind child
  /// reads as an empty holder, as an empty holder is written.
  bool read(OxXmlReader& reader) override;
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxJointActuatorContainer(*this); }
  OxXmlObject* newObject() const override { return new OxJointActuatorContainer(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  bool operator==(OxJointActuatorContainer const& other) const {
    return OxXmlVariableElementType<OxBaseJointActuator>::operator==(other);
  }
  bool operator!=(OxJointActuatorContainer const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxJointActuatorContainer(); }
  static OxJointActuatorContainer nullObject() { return OxJointActuatorContainer(); }
  /// Holds the old actuator's test object.
  static OxJointActuatorContainer testObject();
};

#endif
