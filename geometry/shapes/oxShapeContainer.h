#ifndef OX_GEOMETRY_OXSHAPECONTAINER_H
#define OX_GEOMETRY_OXSHAPECONTAINER_H

#include "geometry/shapes/oxShape.h"
#include "xml/oxBaseExpressionTreeContainer.h"

class OxStatedSystem;

/// Holds the one top shape of a link (or bound object): the shape its
/// distance, collision and query operations start from, with the bounding
/// chain below it. Reads and writes the shape under its kind's element name
/// and forwards the link's geometric edits to it. The top shape's container
/// is this container (or the compound given to setContainer()); the
/// stated-system pointer is not written and not compared.
class OxShapeContainer : public OxBaseExpressionTreeContainer<OxShape> {
public:
  OxShapeContainer() = default;
  /// A clone of the other's shape, contained here, and the same stated system.
  OxShapeContainer(OxShapeContainer const& other);
  ~OxShapeContainer() override;
  OxShapeContainer& operator=(OxShapeContainer const& other);
  /// The other's shape itself, contained here, and the same stated system;
  /// the other is left empty.
  OxShapeContainer(OxShapeContainer&& other);
  OxShapeContainer& operator=(OxShapeContainer&& other);

  OxToken token() const override;
  void registerComponentCreators() override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  void setTopElementContainerToThis() override;
  /// Reads the element into a shape made for it, deleted if it refuses the element.
  bool readValueFromToken(OxToken const& token, OxXmlReader& reader) override;
  /// True while `container` reads a shape made for its element, or one made
  /// below that shape for its chain: a shape it deletes if it refuses.
  static bool readsMadeShape(OxXmlBaseVariableCompoundType const* container);
  /// Makes `compound` the container of the top shape (nothing when empty).
  virtual void setContainer(OxXmlBaseVariableCompoundType const* compound);
  virtual OxStatedSystem const* statedSystem() const { return m_statedSystem; }
  virtual void setStatedSystem(OxStatedSystem const* system) { m_statedSystem = system; }
  virtual void scaleBy(double factor);
  virtual void transformBy(OxCoordinateSystemTransformation const& xf);
  /// The hit of the top shape's representation `fidelity` steps down its
  /// chain (the coarsest one when the chain is shorter); false when the
  /// container is empty.
  virtual bool intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event,
                                    unsigned int fidelity) const;
  /// False when the container is empty or no volume was linked.
  virtual bool addBoundingVolume(OxShape::OxShapeValues const& kind);
  virtual void addExplicitBoundingVolume(OxShape const& shape);
  virtual void deleteBoundingVolumes();

  static OxShapeContainer nullObject() { return OxShapeContainer(); }
  /// Holds the sphere's test object.
  static OxShapeContainer testObject();
  /// Holds the polygon mesh's test object, identified "testIdentifier1".
  static OxShapeContainer testObject2();
  static OxXmlObject* creator() { return new OxShapeContainer(); }

private:
  OxStatedSystem const* m_statedSystem = nullptr;
};

#endif
