#ifndef OX_MANIPULATOR_STATE_OXPOSITIONSTATE_H
#define OX_MANIPULATOR_STATE_OXPOSITIONSTATE_H

#include <iosfwd>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Configuration of one manipulator: one joint value per non-base link in
/// link index order (radians for rotational joints, lengths for prismatic
/// ones) and the placement of the base, applied before the manipulator's own
/// transformation. The state does not know its manipulator; callers size it.
///
/// Binary record (fixed-width little-endian, 60 + 8n bytes): translation
/// x, y, z and orientation q0..q3 as doubles, the count n as an unsigned
/// 32-bit integer, then the n joint values.
class OxPositionState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > JointVector;

  OxPositionState() = default;
  OxPositionState(OxPositionState const& other)
      : OxXmlCompoundType(other),
        m_jointPositions(other.m_jointPositions),
        m_coordSysXForm(other.m_coordSysXForm) {}
  ~OxPositionState() override = default;
  OxPositionState& operator=(OxPositionState const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual JointVector const& jointPositions() const { return m_jointPositions; }
  virtual JointVector& jointPositions() { return m_jointPositions; }
  virtual void setJointPositions(JointVector const& q) { m_jointPositions = q; }
  virtual OxCoordinateSystemTransformation const& coordSysXForm() const { return m_coordSysXForm; }
  virtual OxCoordinateSystemTransformation& coordSysXForm() { return m_coordSysXForm; }
  virtual void setCoordSysXForm(OxCoordinateSystemTransformation const& x) { m_coordSysXForm = x; }
  /// The transformations by their approxEq, equal joint counts, and every
  /// joint pair within tol (a difference of exactly tol passes).
  virtual bool approxEq(OxPositionState const& other, double tol) const;
  /// Reads one record. On a short input or a count larger than the input can
  /// hold it writes a message, returns false and leaves the state unchanged.
  virtual bool readBin(std::istream& in);
  /// Writes one record; false when the stream fails.
  virtual bool writeBin(std::ostream& out) const;
  /// (1 - s) a + s b joint by joint, the transformations interpolated (mode
  /// general); s is not clamped. Different joint counts give a message, a
  /// blend over the common joints and false.
  virtual bool linearInterpolation(OxPositionState const& a, OxPositionState const& b, double const& s);

  /// Exact: joint vectors and transformations equal.
  bool operator==(OxPositionState const& other) const;
  bool operator!=(OxPositionState const& other) const { return !(*this == other); }

  static OxPositionState nullObject() { return OxPositionState(); }
  static OxPositionState testObject();
  static OxXmlObject* creator() { return new OxPositionState(); }

private:
  JointVector m_jointPositions;
  OxCoordinateSystemTransformation m_coordSysXForm;
};

#endif
