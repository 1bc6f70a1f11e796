#ifndef OX_MANIPULATOR_OXDEFORMABLEMANIPULATORLINK_H
#define OX_MANIPULATOR_OXDEFORMABLEMANIPULATORLINK_H

#include <cstdint>
#include <map>

#include "geometry/shapes/oxShapeVector.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxShape;

/// The deformed counterpart of one link: copies (the morphed shapes) of the
/// deformable shapes of a source link, which a deformation process may
/// change while the source keeps its own, and flags telling which parts of
/// the link have been morphed. The flags are stored and written only.
///
/// Its link part stays a default link; only its deformability flag is used.
/// The source link is not owned and is not written; the map from a source
/// shape's proximity-database index to the position of its copy is not
/// written either.
class OxDeformableManipulatorLink : public OxManipulatorLink {
public:
  typedef OxXmlVectorType<OxXmlBasicType<bool> > FlagVector;
  typedef std::map<std::uint32_t, std::uint32_t> ShapeMap;

  /// Provided, not defaulted: value-initialisation (each entry of a resized
  /// deformation state) would zero the whole link before building it.
  OxDeformableManipulatorLink();
  OxDeformableManipulatorLink(OxDeformableManipulatorLink const& other);
  OxDeformableManipulatorLink& operator=(OxDeformableManipulatorLink const& other);
  ~OxDeformableManipulatorLink() override;

  /// The link parts, the flags and the morphed shapes; the source link and
  /// the shape map do not take part.
  bool operator==(OxDeformableManipulatorLink const& other) const;
  bool operator!=(OxDeformableManipulatorLink const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual bool massPropertiesMorphed() const { return m_massPropertiesMorphed.value(); }
  virtual void setMassPropertiesMorphed(bool const& morphed) { m_massPropertiesMorphed.value() = morphed; }
  virtual bool massPropertiesInDHFrameMorphed() const { return m_massPropertiesInDHFrameMorphed.value(); }
  virtual void setMassPropertiesInDHFrameMorphed(bool const& morphed) {
    m_massPropertiesInDHFrameMorphed.value() = morphed;
  }
  virtual bool linkKinematicsMorphed() const { return m_linkKinematicsMorphed.value(); }
  virtual void setLinkKinematicsMorphed(bool const& morphed) { m_linkKinematicsMorphed.value() = morphed; }
  virtual FlagVector const& shapeMorphedVector() const { return m_shapeMorphedVector; }
  virtual void setShapeMorphedVector(FlagVector const& flags) { m_shapeMorphedVector = flags; }
  virtual OxManipulatorLink const* pLink() const { return m_pLink; }
  virtual void setpLink(OxManipulatorLink const* link) { m_pLink = link; }
  virtual OxShapeVector const& morphedShapeVector() const { return m_morphedShapeVector; }
  virtual void setMorphedShapeVector(OxShapeVector const& shapes) { m_morphedShapeVector = shapes; }
  virtual ShapeMap const& linkShapeToMorphedShapeMap() const { return m_linkShapeToMorphedShapeMap; }
  virtual void setLinkShapeToMorphedShapeMap(ShapeMap const& map) {
    if (&map != &m_linkShapeToMorphedShapeMap) m_linkShapeToMorphedShapeMap = map;
  }
  /// The morphed copy of the source shape with proximity-database index
  /// `shapeId`, or null.
  virtual OxShape* getDeformableShape(unsigned int shapeId);
  /// Copies the deformable non-bounding shapes of `link` and makes it the
  /// source; a null link is reported and changes nothing.
  virtual void init(OxManipulatorLink const* link);
  /// As the other form, and null too while the link is not deformable.
  virtual OxShape const* getDeformableShape(unsigned int shapeId) const;

  static OxToken const& classToken();
  static OxDeformableManipulatorLink nullObject() { return OxDeformableManipulatorLink(); }
  /// Link kinematics morphed; a capsule and a sphere as morphed shapes.
  static OxDeformableManipulatorLink testObject();
  static OxXmlObject* creator() { return new OxDeformableManipulatorLink(); }

private:
  OxShape const* morphedShape(unsigned int shapeId) const;

  OxXmlBasicType<bool> m_massPropertiesMorphed{false};
  OxXmlBasicType<bool> m_massPropertiesInDHFrameMorphed{false};
  OxXmlBasicType<bool> m_linkKinematicsMorphed{false};
  FlagVector m_shapeMorphedVector;
  OxManipulatorLink const* m_pLink = nullptr;
  OxShapeVector m_morphedShapeVector;
  ShapeMap m_linkShapeToMorphedShapeMap;
};

#endif
