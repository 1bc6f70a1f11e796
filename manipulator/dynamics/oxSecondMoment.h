#ifndef OX_MANIPULATOR_OXSECONDMOMENT_H
#define OX_MANIPULATOR_OXSECONDMOMENT_H

#include "foundCore/oxVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxOrientation;
class OxReArray;
class OxSpatialMatrix;

/// Symmetric 3x3 inertia tensor J of a body about the origin of the frame it
/// is expressed in (kg m^2). The off-diagonal members are the matrix entries
/// themselves, i.e. the negated products of inertia, so that J w is the
/// angular momentum of a rotation w about the origin.
class OxSecondMoment : public OxXmlCompoundType {
public:
  OxSecondMoment() = default;
  OxSecondMoment(double jxx, double jyy, double jzz, double jxy, double jxz, double jyz)
      : m_jxx(jxx), m_jyy(jyy), m_jzz(jzz), m_jxy(jxy), m_jxz(jxz), m_jyz(jyz) {}
  OxSecondMoment(OxSecondMoment const& other)
      : OxXmlCompoundType(other),
        m_jxx(other.m_jxx),
        m_jyy(other.m_jyy),
        m_jzz(other.m_jzz),
        m_jxy(other.m_jxy),
        m_jxz(other.m_jxz),
        m_jyz(other.m_jyz) {}
  ~OxSecondMoment() override = default;

  OxSecondMoment& operator=(OxSecondMoment const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      set(other.jxx(), other.jyy(), other.jzz(), other.jxy(), other.jxz(), other.jyz());
    }
    return *this;
  }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// J becomes R J R^T: the tensor of the body rotated by q.
  virtual OxSecondMoment& transformBy(OxOrientation const& q);
  /// r becomes the matrix R of q, r[i] its row i, in the arithmetic that
  /// transformBy(q) uses.
  static void rotationMatrix(OxOrientation const& q, double (&r)[3][3]);
  /// J becomes R J R^T for R = r (rows r[i]): transformBy(q) with R formed
  /// once for several tensors turned by the same rotation.
  OxSecondMoment& transformByMatrix(double const (&r)[3][3]);
  virtual double jxx() const { return m_jxx.value(); }
  virtual double jyy() const { return m_jyy.value(); }
  virtual double jzz() const { return m_jzz.value(); }
  virtual double jxy() const { return m_jxy.value(); }
  virtual double jxz() const { return m_jxz.value(); }
  virtual double jyz() const { return m_jyz.value(); }
  virtual OxSpatialMatrix spatialMatrix() const;
  /// The array becomes the 3x3 matrix J.
  virtual void getArray(OxReArray& a) const;
  virtual void set(double jxx, double jyy, double jzz, double jxy, double jxz, double jyz);
  /// Reads the upper triangle of m only.
  virtual void setFromSpatialMatrix(OxSpatialMatrix const& m);
  /// The orientation whose direction-cosine columns are the unit principal
  /// axes, largest moment first. Always true.
  virtual bool getPrincipalAxes(OxOrientation& out) const;
  /// True when J is positive definite (its leading principal minors are
  /// positive); the triangle inequalities are not tested.
  virtual bool isValid() const;
  /// Raises jxx, then jyy, then jzz just enough to make J positive definite;
  /// the products are never changed. Nothing changes when J is valid. What it
  /// leaves is valid, so a second repair (a re-read) changes nothing; when no
  /// finite repair exists it reports (type 4) and leaves J as it was.
  virtual void makeValid();
  /// Each of the six pairs within tol.
  virtual bool approxEq(OxSecondMoment const& other, double tol) const;

  /// J v.
  OxVector operator*(OxVector const& v) const {
    return OxVector(jxx() * v.x + jxy() * v.y + jxz() * v.z, jxy() * v.x + jyy() * v.y + jyz() * v.z,
                    jxz() * v.x + jyz() * v.y + jzz() * v.z);
  }
  OxSecondMoment operator+(OxSecondMoment const& other) const;
  OxSecondMoment operator-(OxSecondMoment const& other) const;
  OxSecondMoment& operator+=(OxSecondMoment const& other);
  OxSecondMoment& operator-=(OxSecondMoment const& other);
  OxSecondMoment& operator*=(double s);

  bool operator==(OxSecondMoment const& other) const;
  bool operator!=(OxSecondMoment const& other) const { return !(*this == other); }

  static OxSecondMoment nullObject() { return OxSecondMoment(); }
  static OxSecondMoment testObject() { return OxSecondMoment(3, 4, 5, 0.1, 0.2, 0.3); }
  static OxXmlObject* creator() { return new OxSecondMoment(); }

private:
  OxXmlBasicType<double> m_jxx{0.0};
  OxXmlBasicType<double> m_jyy{0.0};
  OxXmlBasicType<double> m_jzz{0.0};
  OxXmlBasicType<double> m_jxy{0.0};
  OxXmlBasicType<double> m_jxz{0.0};
  OxXmlBasicType<double> m_jyz{0.0};
};

/// A copy of j rotated by q.
OxSecondMoment transform(OxOrientation const& q, OxSecondMoment const& j);

#endif
