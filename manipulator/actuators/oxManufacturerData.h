/*
 * Holds two texts, a maker and a part number, as XML components that can be copied and compared.
 * Both start empty, and isValid() turns true as soon as one of them is set. Reading, writing and
 * initialisation pass to the compound base, which works on the components that
 * registerComponents() names.
 */
#ifndef OX_MANIPULATOR_ACTUATORS_OXMANUFACTURERDATA_H
#define OX_MANIPULATOR_ACTUATORS_OXMANUFACTURERDATA_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Maker and part number of an actuator part (a motor or a gearhead);
/// always a member of another object, so it has no element of its own.
class OxManufacturerData : public OxXmlCompoundType {
public:
  OxManufacturerData() = default;
  // A new text member must be added here, in the assignment, in operator== and in
  // registerComponents(), or it is lost in one of them.
  OxManufacturerData(OxManufacturerData const& other)
      : OxXmlCompoundType(other), m_manufacturer(other.m_manufacturer), m_partNumber(other.m_partNumber) {}
  OxManufacturerData& operator=(OxManufacturerData const& other) {
    // Assigning an object to itself leaves it untouched.
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_manufacturer = other.m_manufacturer;
      m_partNumber = other.m_partNumber;
    }
    return *this;
  }
  ~OxManufacturerData() override = default;

  OxXmlObject* clone() const override { return new OxManufacturerData(*this); }
  OxXmlObject* newObject() const override { return new OxManufacturerData(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override { return true; }
  bool xmlInit() override { return OxXmlCompoundType::xmlInit(); }
  bool read(OxXmlReader& reader) override { return OxXmlCompoundType::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  void registerComponents() override;

  // Gives a reference to the stored text and no copy, so the caller must not keep it longer than
  // this object.
  virtual std::string const& manufacturer() const { return m_manufacturer.value(); }
  virtual void setManufacturer(std::string const& name) { m_manufacturer.setValue(name); }
  virtual std::string const& partNumber() const { return m_partNumber.value(); }
  virtual void setPartNumber(std::string const& number) { m_partNumber.setValue(number); }
  /// True when either text is not empty.
  virtual bool isValid() const { return !manufacturer().empty() || !partNumber().empty(); }

  bool operator==(OxManufacturerData const& other) const {
    return OxXmlCompoundType::operator==(other) && m_manufacturer == other.m_manufacturer &&
           m_partNumber == other.m_partNumber;
  }
  // Defined through operator==, so the two cannot disagree.
  bool operator!=(OxManufacturerData const& other) const { return !(*this == other); }

  static OxXmlObject* creator() { return new OxManufacturerData(); }
  // Both texts are empty here, so isValid() is false for this object.
  static OxManufacturerData nullObject() { return OxManufacturerData(); }
  static OxManufacturerData testObject();

private:
  OxXmlBasicType<std::string> m_manufacturer;
  OxXmlBasicType<std::string> m_partNumber;
};

#endif
