#ifndef OX_MANIPULATOR_STATED_OXPROPAGATIONDESCRIPTOR_H
#define OX_MANIPULATOR_STATED_OXPROPAGATIONDESCRIPTOR_H

#include <cstdint>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// A stored set of propagation parameters: whether to test for collisions,
/// the threshold on the links' collision-avoidance metric (not a distance)
/// and the fidelity of the exact tests. The propagation itself takes these
/// as arguments; this record only keeps them for the layers that configure
/// it. It has no element name of its own.
class OxPropagationDescriptor : public OxXmlCompoundType {
public:
  OxPropagationDescriptor() = default;
  OxPropagationDescriptor(OxPropagationDescriptor const& other);
  OxPropagationDescriptor& operator=(OxPropagationDescriptor const& other);
  ~OxPropagationDescriptor() override;

  bool operator==(OxPropagationDescriptor const& other) const;
  bool operator!=(OxPropagationDescriptor const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual bool checkForCollisions() const { return m_checkForCollisions.value(); }
  virtual void setCheckForCollisions(bool check) { m_checkForCollisions.value() = check; }
  virtual double collisionDetectionTolerance() const { return m_collisionDetectionTolerance.value(); }
  virtual void setCollisionDetectionTolerance(double tolerance) {
    m_collisionDetectionTolerance.value() = tolerance;
  }
  virtual unsigned int collisionDetectionFidelity() const { return m_collisionDetectionFidelity.value(); }
  virtual void setCollisionDetectionFidelity(unsigned int fidelity) {
    m_collisionDetectionFidelity.value() = fidelity;
  }

  static OxPropagationDescriptor nullObject() { return OxPropagationDescriptor(); }
  /// The default object.
  static OxPropagationDescriptor testObject() { return OxPropagationDescriptor(); }
  static OxXmlObject* creator() { return new OxPropagationDescriptor(); }

private:
  OxXmlBasicType<bool> m_checkForCollisions{true};
  OxXmlBasicType<double> m_collisionDetectionTolerance{0.001};
  OxXmlBasicType<std::uint32_t> m_collisionDetectionFidelity{1u};
};

#endif
