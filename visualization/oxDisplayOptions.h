#ifndef OX_VISUALIZATION_OXDISPLAYOPTIONS_H
#define OX_VISUALIZATION_OXDISPLAYOPTIONS_H

#include "visualization/oxDisplayOptionsParameters.h"
#include "visualization/oxJointLimitDisplayParameters.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Per-link highlight flags: row m for manipulator m, one entry per link with
/// the base last. Rows may differ in length.
using OxDisplayFlagTable = OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<bool> > >;

/// Which links the viewer highlights for a chosen end-effector, a collision
/// and a joint near its limit, and how. Each category has a flag table and its
/// parameters; the highlight of a link at a moment comes from the flagged,
/// switched-on category of highest priority. The time and the manipulator and
/// link indices are the context of getDisplayColor and are not stored in the
/// document.
class OxDisplayOptions : public OxXmlCompoundType {
public:
  /// Empty tables, default parameters with the end-effector category on, time
  /// 0, indices 0.
  OxDisplayOptions();
  OxDisplayOptions(OxDisplayOptions const& other);
  ~OxDisplayOptions() override;
  OxDisplayOptions& operator=(OxDisplayOptions const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxDisplayOptions.xml"; prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxDisplayOptionsParameters const& endEffectorDisplayOptionParas() const;
  virtual void setEndEffectorDisplayOptionParas(OxDisplayOptionsParameters const& parameters);
  virtual OxJointLimitDisplayParameters const& jointLimitDisplayOptionParas() const;
  virtual void setJointLimitDisplayOptionParas(OxJointLimitDisplayParameters const& parameters);
  virtual OxDisplayOptionsParameters const& collisionDisplayOptionParas() const;
  virtual void setCollisionDisplayOptionParas(OxDisplayOptionsParameters const& parameters);
  virtual OxDisplayFlagTable const& endDisplayFlagVec2D() const;
  virtual void setEndDisplayFlagVec2D(OxDisplayFlagTable const& table);
  /// Clears every flag of the table; its shape stays.
  virtual void resetEndDisplayFlagVec2D();
  /// Sets flag [manipulator][link] when the table has it; else does nothing.
  virtual void setEndDisplayFlag(unsigned int manipulator, unsigned int link);
  virtual OxDisplayFlagTable const& jointLimitDisplayFlagVec2D() const;
  virtual void setJointLimitDisplayFlagVec2D(OxDisplayFlagTable const& table);
  virtual void resetJointLimitDisplayFlagVec2D();
  virtual OxDisplayFlagTable const& collisionDisplayFlagVec2D() const;
  virtual void setCollisionDisplayFlagVec2D(OxDisplayFlagTable const& table);
  virtual void resetCollisionDisplayFlagVec2D();
  /// Gives every table n rows, keeping the rows below n.
  virtual void setFlagsManipulatorSize(unsigned int const& n);
  virtual void setTime(double const& time);
  virtual void setManipIndex(unsigned int const& manipulator);
  virtual void setLinkIndex(unsigned int const& link);
  /// Writes the highlight colour of the stored link at the stored time into
  /// rgba (four floats) when one shows; otherwise leaves rgba as it is. A
  /// flag that a table lacks counts as not set.
  virtual void getDisplayColor(float* rgba) const;
  virtual void setCollisionDisplayFlag(unsigned int manipulator, unsigned int link);
  virtual void setJointLimitDisplayFlag(unsigned int manipulator, unsigned int link);

  /// Clears the end-effector, joint-limit and collision tables.
  void resetAllFlags();
  /// Makes row m of every table that has it n cleared flags.
  void setFlagsLinkSize(unsigned int const& m, unsigned int const& n);

  bool operator==(OxDisplayOptions const& other) const;
  bool operator!=(OxDisplayOptions const& other) const { return !(*this == other); }

  static OxDisplayOptions nullObject() { return OxDisplayOptions(); }
  static OxDisplayOptions testObject() { return OxDisplayOptions(); }
  static OxXmlObject* creator() { return new OxDisplayOptions(); }

private:
  OxDisplayFlagTable m_collisionDisplayFlags;
  OxDisplayOptionsParameters m_collisionParameters;
  OxDisplayFlagTable m_endDisplayFlags;
  OxDisplayOptionsParameters m_endEffectorParameters;
  OxDisplayFlagTable m_jointLimitDisplayFlags;
  OxJointLimitDisplayParameters m_jointLimitParameters;
  double m_time;
  unsigned int m_manipIndex;
  unsigned int m_linkIndex;
};

#endif
