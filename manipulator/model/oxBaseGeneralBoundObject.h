#ifndef OX_MANIPULATOR_OXBASEGENERALBOUNDOBJECT_H
#define OX_MANIPULATOR_OXBASEGENERALBOUNDOBJECT_H

#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"

class OxIndividualManipulator;
class OxManipulatorActiveState;
class OxShape;

/// A shape bound to a manipulator without being one of its links, placed in
/// the system by a rule of its kind. The shape sits at the primary frame in
/// the frame the kind computes.
class OxBaseGeneralBoundObject : public OxXmlCompoundType {
public:
  OxBaseGeneralBoundObject() = default;
  /// Copies the shape (deeply) and the primary frame.
  OxBaseGeneralBoundObject(OxBaseGeneralBoundObject const& other);
  OxBaseGeneralBoundObject& operator=(OxBaseGeneralBoundObject const& other);
  ~OxBaseGeneralBoundObject() override;

  /// The shape containers and the primary frames.
  bool operator==(OxBaseGeneralBoundObject const& other) const;
  bool operator!=(OxBaseGeneralBoundObject const& other) const { return !(*this == other); }

  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;

  /// The kind's element token.
  virtual OxToken token() const = 0;
  /// The held shape, or null.
  virtual OxShape const* shape() const;
  /// Holds a copy of the shape.
  virtual void setShape(OxShape const& shape);
  virtual OxCoordinateSystemTransformation const& primaryFrame() const;
  virtual void setPrimaryFrame(OxCoordinateSystemTransformation const& frame);
  /// The object's frame in the system for the state `activeState` holds of
  /// `manipulator`; valid until the next call on the same object.
  virtual OxCoordinateSystemTransformation const& locationInSystem(
      OxManipulatorActiveState& activeState, OxIndividualManipulator const& manipulator) const = 0;

private:
  OxShapeContainer m_shapeContainer;
  OxCoordinateSystemTransformation m_primaryFrame;
};

#endif
