#ifndef OX_MANIPULATOR_STATED_OXPROPAGATIONRESULTDATA_H
#define OX_MANIPULATOR_STATED_OXPROPAGATIONRESULTDATA_H

#include <cstdint>

#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// What happened to one manipulator in one propagation or collision check:
/// whether it collided (in the mode that puts every manipulator back, also
/// when it was put back because another one collided), the colliding pair
/// (its own link, the other link and the manipulator owning that link, the
/// manipulator itself for a self-collision), and whether a joint value was
/// clamped at a joint limit. The singularity flag is carried and stored only.
class OxPropagationResultData : public OxXmlCompoundType {
public:
  OxPropagationResultData() = default;
  OxPropagationResultData(OxPropagationResultData const& other);
  OxPropagationResultData& operator=(OxPropagationResultData const& other);
  ~OxPropagationResultData() override;

  /// All six fields.
  bool operator==(OxPropagationResultData const& other) const;
  bool operator!=(OxPropagationResultData const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual bool hitJointLimit() const { return m_hitJointLimit.value(); }
  virtual void setHitJointLimit(bool hit) { m_hitJointLimit.value() = hit; }
  virtual bool hitSingularity() const { return m_hitSingularity.value(); }
  virtual void setHitSingularity(bool hit) { m_hitSingularity.value() = hit; }
  virtual bool collisionOccurred() const { return m_collisionOccurred.value(); }
  virtual void setCollisionOccurred(bool occurred) { m_collisionOccurred.value() = occurred; }
  virtual unsigned int collidedLink() const { return m_collidedLink.value(); }
  virtual void setCollidedLink(unsigned int link) { m_collidedLink.value() = link; }
  virtual unsigned int otherCollidedLink() const { return m_otherCollidedLink.value(); }
  virtual void setOtherCollidedLink(unsigned int link) { m_otherCollidedLink.value() = link; }
  virtual unsigned int otherCollidedManipulator() const { return m_otherCollidedManipulator.value(); }
  virtual void setOtherCollidedManipulator(unsigned int manipulator) {
    m_otherCollidedManipulator.value() = manipulator;
  }
  /// Clears the three flags; the link and manipulator indices stay, so a
  /// reader of a cleared record must look at collisionOccurred first.
  virtual void reset();

  static OxToken const& classToken();
  static OxPropagationResultData nullObject() { return OxPropagationResultData(); }
  /// The default with hitJointLimit and hitSingularity set.
  static OxPropagationResultData testObject();
  static OxXmlObject* creator() { return new OxPropagationResultData(); }

private:
  OxXmlBasicType<bool> m_collisionOccurred{false};
  OxXmlBasicType<std::uint32_t> m_collidedLink{0u};
  OxXmlBasicType<std::uint32_t> m_otherCollidedLink{0u};
  OxXmlBasicType<std::uint32_t> m_otherCollidedManipulator{0u};
  OxXmlBasicType<bool> m_hitJointLimit{false};
  OxXmlBasicType<bool> m_hitSingularity{false};
};

extern template class OxXmlVectorType<OxPropagationResultData>;

#endif
