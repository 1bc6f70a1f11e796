#ifndef OX_GEOMETRY_OXAXISALIGNEDBOUNDINGBOX_H
#define OX_GEOMETRY_OXAXISALIGNEDBOUNDINGBOX_H

#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxCapsule;

/// An axis-aligned box given by its minimum and maximum corners, in a frame
/// that its holder chooses. Nothing keeps min <= max: an inverted box is held
/// and used as it is. Intervals are closed, so touching boxes overlap.
class OxAxisAlignedBoundingBox : public OxXmlCompoundType {
public:
  OxAxisAlignedBoundingBox();
  /// Note the order: the minimum and maximum of x, then of y, then of z.
  OxAxisAlignedBoundingBox(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax);
  /// The smallest box holding every box of the list; an empty list gives the
  /// zero box.
  explicit OxAxisAlignedBoundingBox(std::vector<OxAxisAlignedBoundingBox>& boxes);
  OxAxisAlignedBoundingBox(OxAxisAlignedBoundingBox const& other);
  ~OxAxisAlignedBoundingBox() override;
  OxAxisAlignedBoundingBox& operator=(OxAxisAlignedBoundingBox const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxAxisAlignedBoundingBox(); }
  static OxAxisAlignedBoundingBox nullObject() { return OxAxisAlignedBoundingBox(); }
  static OxAxisAlignedBoundingBox testObject() { return OxAxisAlignedBoundingBox(); }

  virtual double xMin() const { return m_min.value().x; }
  virtual void setXMin(double const& v) { m_min.value().x = v; }
  virtual double xMax() const { return m_max.value().x; }
  virtual void setXMax(double const& v) { m_max.value().x = v; }
  virtual double yMin() const { return m_min.value().y; }
  virtual void setYMin(double const& v) { m_min.value().y = v; }
  virtual double yMax() const { return m_max.value().y; }
  virtual void setYMax(double const& v) { m_max.value().y = v; }
  virtual double zMin() const { return m_min.value().z; }
  virtual void setZMin(double const& v) { m_min.value().z = v; }
  virtual double zMax() const { return m_max.value().z; }
  virtual void setZMax(double const& v) { m_max.value().z = v; }

  virtual bool hasXOverlap(OxAxisAlignedBoundingBox const& o) const;
  virtual bool hasYOverlap(OxAxisAlignedBoundingBox const& o) const;
  virtual bool hasZOverlap(OxAxisAlignedBoundingBox const& o) const;
  virtual bool testIntersection(OxAxisAlignedBoundingBox const& o) const;
  /// Always false; the result box is not touched.
  virtual bool findIntersection(OxAxisAlignedBoundingBox const& o, OxAxisAlignedBoundingBox& result) const;
  virtual void expandSelfToInclude(OxAxisAlignedBoundingBox const& o);
  virtual void expandSelfToInclude(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes);
  /// (max - min) / 2 + min.
  virtual OxVector midPoint() const;
  /// 0 x, 1 y, 2 z; ties keep the lower axis, no positive extent gives 0.
  virtual unsigned int longestAxis() const;
  /// (1 + dx)(1 + dy)(1 + dz) with d = max - min.
  virtual double errorMetric() const;
  /// The box of the capsule in the capsule's own frame.
  virtual void resize(OxCapsule const& capsule);
  /// Grows by half the margin on each side; 0 changes nothing, a negative
  /// margin shrinks.
  virtual void enlarge(double const& margin);
  virtual OxToken const& token() const;
  /// The smallest box holding the boxes of the list; an empty list leaves
  /// the box unchanged.
  virtual void resizeToVector(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes);

  OxVector const& minimum() const { return m_min.value(); }
  OxVector const& maximum() const { return m_max.value(); }

  bool operator==(OxAxisAlignedBoundingBox const& o) const;
  bool operator!=(OxAxisAlignedBoundingBox const& o) const { return !(*this == o); }

private:
  // Sweep-and-prune writes the corners of its own copies directly: it moves
  // every box at every state.
  friend class OxIntervalIntersectionProcessor;

  OxXmlVector m_min;
  OxXmlVector m_max;
};

#endif
