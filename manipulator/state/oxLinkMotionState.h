#ifndef OX_MANIPULATOR_STATE_OXLINKMOTIONSTATE_H
#define OX_MANIPULATOR_STATE_OXLINKMOTIONSTATE_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// What the velocity and the acceleration entry of a link share: the motion
/// of its DH frame (in DH axes and in the system) and of its primary frame
/// (in the system), each set with its validity flag and written; and three
/// run-time quantities (the centre of mass's motion, the link's spatial
/// momentum or its rate, and the same with its subtree) that copies and
/// documents leave invalid. The derived entries name the motions.
class OxLinkMotionState : public OxXmlCompoundType {
public:
  ~OxLinkMotionState() override = default;

  bool read(OxXmlReader& reader) override;

  virtual bool localDhValid() const { return m_localDhValid.value(); }
  virtual void setLocalDhValid(bool v) { m_localDhValid.value() = v; }
  virtual bool systemDhValid() const { return m_systemDhValid.value(); }
  virtual void setSystemDhValid(bool v) { m_systemDhValid.value() = v; }
  virtual bool systemPrimaryValid() const { return m_systemPrimaryValid.value(); }
  virtual void setSystemPrimaryValid(bool v) { m_systemPrimaryValid.value() = v; }
  virtual bool localComValid() const { return m_localComValid; }
  virtual void setLocalComValid(bool v) { m_localComValid = v; }
  virtual void invalidateAll();
  /// The DH-frame motion in local axes, marked valid, for the link tree to
  /// write in place: a motion copied in per link step costs as much as its
  /// arithmetic. The caller fills it before anything reads it.
  OxGeneralMotion& dhLocalToSet() {
    m_localDhValid.value() = true;
    return m_dhLocal;
  }

protected:
  OxLinkMotionState() = default;
  OxLinkMotionState(OxLinkMotionState const& other);
  OxLinkMotionState& operator=(OxLinkMotionState const& other);

  /// The written members compare equal (the run-time ones never count).
  bool sameMotions(OxLinkMotionState const& other) const;
  /// Registers the three motions under the derived entry's element names,
  /// and the validity flags.
  void registerMotions(OxToken const& dhLocal, OxToken const& dhSystem, OxToken const& primarySystem);

  static void set(OxGeneralMotion& member, bool& valid, OxGeneralMotion const& m) {
    member = m;
    valid = true;
  }
  static void set(OxGeneralMotion& member, OxXmlBasicType<bool>& valid, OxGeneralMotion const& m) {
    member = m;
    valid.value() = true;
  }

  OxGeneralMotion m_dhLocal;
  OxGeneralMotion m_dhSystem;
  OxGeneralMotion m_primarySystem;
  OxXmlBasicType<bool> m_localDhValid{false};
  OxXmlBasicType<bool> m_systemDhValid{false};
  OxXmlBasicType<bool> m_systemPrimaryValid{false};
  OxGeneralMotion m_comLocal;
  OxGeneralMotion m_momentum;
  OxGeneralMotion m_composite;
  bool m_localComValid = false;
  bool m_localMomentumValid = false;
  bool m_compositeValid = false;

private:
  void invalidateRunTime() {
    m_localComValid = false;
    m_localMomentumValid = false;
    m_compositeValid = false;
  }
};

#endif
