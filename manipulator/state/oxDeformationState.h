#ifndef OX_MANIPULATOR_STATE_OXDEFORMATIONSTATE_H
#define OX_MANIPULATOR_STATE_OXDEFORMATIONSTATE_H

#include "manipulator/model/oxDeformableManipulatorLink.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxShape;

/// Working copies of the deformable shapes of one manipulator, which
/// deformation, cutting and insertion change while the model keeps its own
/// shapes. Entry i belongs to non-base link i, the last entry to the base
/// link (the manipulator itself).
///
/// The entries point into the manipulator they were initialised from, so
/// they are run-time data: nothing is written or read (the form is an
/// empty element), a copy starts empty, assignment keeps the target's
/// entries, and any two deformation states compare equal. A copy serves
/// again after init().
class OxDeformationState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxDeformableManipulatorLink> LinkVector;

  OxDeformationState() = default;
  OxDeformationState(OxDeformationState const& other);
  ~OxDeformationState() override;
  OxDeformationState& operator=(OxDeformationState const& other);

  /// Any two deformation states compare equal.
  bool operator==(OxDeformationState const& other) const;
  bool operator!=(OxDeformationState const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual LinkVector& deformableManipulatorLinkVector() { return m_links; }
  virtual LinkVector const& deformableManipulatorLinkVector() const { return m_links; }
  /// Fresh entries for the manipulator's links and its base, each taking
  /// copies of its link's deformable shapes; the manipulator must outlive
  /// the entries.
  virtual void init(OxIndividualManipulator const& manipulator);
  virtual void setDeformableManipulatorLinkVector(LinkVector const& links) { m_links = links; }
  /// The working copy of the shape with proximity-database index `shape`
  /// of link `link` (-2 the base); null without an entry, a deformable
  /// entry or a copy of that shape.
  virtual OxShape* getDeformableShape(unsigned int const& link, unsigned int const& shape);
  virtual OxShape const* getDeformableShape(unsigned int const& link, unsigned int const& shape) const;
  /// The model's own shape: the entry's link's shapeByIndex(shape); null
  /// without an entry or a remembered link.
  virtual OxShape const* getOriginalShape(unsigned int const& link, unsigned int const& shape) const;

  static OxToken const& classToken();
  static OxDeformationState nullObject() { return OxDeformationState(); }
  static OxDeformationState testObject() { return OxDeformationState(); }
  static OxXmlObject* creator() { return new OxDeformationState(); }

private:
  /// The base link (-2) selects the last entry, link l < size - 1 entry l;
  /// size() when there is none.
  unsigned int entryIndex(unsigned int link) const;

  LinkVector m_links;
};

#endif
