#include "manipulator/model/oxSharedManipulatorVector.h"

#include <vector>

#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeContainer.h"

namespace {

/// The mesh of a shape and those of its bounding volumes; an expression
/// without operands has none to build (and would say so).
void buildChainMeshes(OxShape const* shape) {
  for (OxShape const* s = shape; s; s = s->lowerFidelityRepresentation()) {
    if (s->type() >= OxShape::OxUnionType) {
      std::vector<OxShape const*> operands;
      s->collectChildPointers(operands);
      if (operands.empty()) continue;
    }
    s->physicalExtent();
  }
}

/// The same for the shape and for each node below it in an expression.
void buildShapeMeshes(OxShape const& shape) {
  buildChainMeshes(&shape);
  std::vector<OxShape const*> children;
  shape.collectChildPointers(children);
  for (OxShape const* child : children) buildChainMeshes(child);
}

void buildLinkMeshes(OxManipulatorLink const& link) {
  if (OxShape const* top = link.shapeContainer().topElement()) buildShapeMeshes(*top);
  for (OxManipulatorLink const& child : link.childLinks().vectorContainer()) buildLinkMeshes(child);
}

}  // namespace

OxSharedManipulatorVector::OxSharedManipulatorVector(OxSharedManipulatorVector const& other)
    : OxXmlObject(other), m_vector(other.m_vector) {
  buildMeshes(*m_vector);
}

OxSharedManipulatorVector& OxSharedManipulatorVector::operator=(OxSharedManipulatorVector const& other) {
  if (this != &other) {
    OxXmlObject::operator=(other);
    buildMeshes(*other.m_vector);
    m_vector = other.m_vector;
  }
  return *this;
}

void OxSharedManipulatorVector::buildMeshes(Shared& shared) {
  std::call_once(*shared.meshesBuilt, [&shared] {
    for (OxIndividualManipulator const& manipulator : shared.list.vectorContainer())
      buildLinkMeshes(manipulator);
  });
}

bool OxSharedManipulatorVector::read(OxXmlReader& reader) {
  OxXmlObject::read(reader);
  auto fresh = std::make_shared<Shared>();
  bool const result = fresh->list.read(reader);
  m_vector = fresh;
  return result;
}

bool OxSharedManipulatorVector::write(OxXmlWriter& writer) const {
  OxXmlObject::write(writer);
  return m_vector->list.write(writer);
}

bool OxSharedManipulatorVector::writeSchema(OxXmlSchema& schema) const {
  OxXmlObject::writeSchema(schema);
  return m_vector->list.writeSchema(schema);
}

bool OxSharedManipulatorVector::equality(OxXmlObject const* other) const {
  auto const* shared = dynamic_cast<OxSharedManipulatorVector const*>(other);
  return shared != nullptr && *this == *shared;
}

OxSharedManipulatorVector::ManipulatorVector& OxSharedManipulatorVector::unshared(bool* copied) {
  bool const copy = m_vector.use_count() > 1;
  if (copy)
    m_vector = std::make_shared<Shared>(m_vector->list);
  else
    m_vector->meshesBuilt = std::make_unique<std::once_flag>();
  if (copied) *copied = copy;
  return m_vector->list;
}
