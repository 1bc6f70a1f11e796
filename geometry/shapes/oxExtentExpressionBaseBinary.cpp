/*
 * Joins two owned operand shapes, which may be expressions themselves, into one shape. Geometry
 * changes, container and XML are handed down to the operands; proximity queries ask the operands
 * and merge the answers by one rule. When takesFartherOperand() holds, the larger distance counts,
 * so both operands must touch; otherwise the smaller counts and one is enough. Where the
 * expression is the first shape of a pair, the operand computes unless its type() is lower than
 * the partner's; then the partner computes, with transform, keys and witness points exchanged.
 */
#include "geometry/shapes/oxExtentExpressionBaseBinary.h"

#include <cstddef>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

namespace {

// Two empty slots are equal, an empty and a filled one are not; only two filled slots are compared
// by content, through the virtual equality().
bool sameOperand(OxShape const* a, OxShape const* b) {
  if (!a || !b) return !a && !b;
  return a->equality(b);
}

// Works on a copy of the expression's key and replaces only the shape index, so that a result
// stored in the proximity state belongs to the operand and the two operands do not share an entry.
OxShapeStateCacheKey keyOf(OxShapeStateCacheKey const& key, OxShape const& shape) {
  OxShapeStateCacheKey k(key);
  k.setShapeID(shape.proximityDatabaseIndex());
  return k;
}

/// Where the collision lists stood before the operand queries: pairs that
/// an operand appended are taken back when the expression does not touch.
struct ListMark {
  // Records sizes rather than iterators, because appending may reallocate the lists. Either
  // pointer may be null when the caller wants no such list.
  ListMark(OxShape::ShapeKeyPairList* pairs, std::vector<bool>* flags)
      : pairs(pairs), flags(flags), pairCount(pairs ? pairs->size() : 0), flagCount(flags ? flags->size() : 0) {}
  void restore() const {
    // Only ever shortens: the size test keeps resize() from adding default entries to a list that
    // is already at or below the mark.
    if (pairs && pairs->size() > pairCount) pairs->resize(pairCount);
    if (flags && flags->size() > flagCount) flags->resize(flagCount);
  }
  OxShape::ShapeKeyPairList* pairs;
  std::vector<bool>* flags;
  std::size_t pairCount;
  std::size_t flagCount;
};

}  // namespace

// A deep copy: each expression owns its operands and deletes them, so two expressions must never
// hold the same pointer.
OxExtentExpressionBaseBinary::OxExtentExpressionBaseBinary(OxExtentExpressionBaseBinary const& other)
    : OxShape(other), m_left(cloneOf(other.m_left)), m_right(cloneOf(other.m_right)) {}

OxExtentExpressionBaseBinary::~OxExtentExpressionBaseBinary() { deleteOperands(); }

OxExtentExpressionBaseBinary& OxExtentExpressionBaseBinary::operator=(OxExtentExpressionBaseBinary const& other) {
  if (this == &other) return *this;
  // Copied first: the source may be one of this expression's own operands.
  OxShape* left = cloneOf(other.m_left);
  OxShape* right = cloneOf(other.m_right);
  // Must come before deleteOperands(): if other lies inside one of the operands, deleting them
  // destroys it, and nothing may be read from it afterwards.
  OxShape::operator=(other);
  deleteOperands();
  m_left = left;
  m_right = right;
  operandsChanged();
  return *this;
}

// The pointers are nulled because the object lives on after this call in operator=() and read(),
// and a later delete of null does nothing. operandsChanged() is left to those callers, once the
// new operands are in place.
void OxExtentExpressionBaseBinary::deleteOperands() {
  delete m_left;
  delete m_right;
  m_left = nullptr;
  m_right = nullptr;
}

bool OxExtentExpressionBaseBinary::operator==(OxExtentExpressionBaseBinary const& other) const {
  return OxShape::operator==(other) && sameOperand(m_left, other.m_left) && sameOperand(m_right, other.m_right);
}

void OxExtentExpressionBaseBinary::registerComponents() { OxBaseExpressionTreeElement::registerComponents(); }

// The copy gets this expression's container, because a nested expression without one rejects shape
// elements in readValueFromSpecialToken().
OxShape* OxExtentExpressionBaseBinary::cloneIntoContainer(OxShape const& shape) const {
  OxShape* copy = cloneOf(&shape);
  if (copy) copy->setContainer(container());
  return copy;
}

// The argument stays the caller's. It is cloned before the old operand is deleted, so passing the
// present left operand, or a shape inside it, works.
void OxExtentExpressionBaseBinary::setLeft(OxShape const& shape) {
  OxShape* copy = cloneIntoContainer(shape);
  delete m_left;
  m_left = copy;
  operandsChanged();
}

void OxExtentExpressionBaseBinary::setRight(OxShape const& shape) {
  OxShape* copy = cloneIntoContainer(shape);
  delete m_right;
  m_right = copy;
  operandsChanged();
}

// Takes ownership of the shape itself, without a copy, and leaves its container as it is. Null
// empties the slot; the comparison allows the present operand to be passed again without being
// deleted.
void OxExtentExpressionBaseBinary::adoptLeft(OxShape* shape) {
  if (shape != m_left) delete m_left;
  m_left = shape;
  operandsChanged();
}

// Same ownership rule as adoptLeft(). One shape must not be adopted into both slots, since
// deleteOperands() would delete it twice.
void OxExtentExpressionBaseBinary::adoptRight(OxShape* shape) {
  if (shape != m_right) delete m_right;
  m_right = shape;
  operandsChanged();
}

// Hands ownership to the caller, who must delete the shape or have it adopted elsewhere. The slot
// is nulled so that the destructor does not delete it as well. Returns null when there was no
// right operand.
OxShape* OxExtentExpressionBaseBinary::releaseRight() {
  OxShape* shape = m_right;
  m_right = nullptr;
  operandsChanged();
  return shape;
}

// Passed on to the operands so that a whole tree of nested expressions shares one container.
void OxExtentExpressionBaseBinary::setContainer(OxXmlBaseVariableCompoundType const* container) {
  OxShape::setContainer(container);
  if (m_left) m_left->setContainer(container);
  if (m_right) m_right->setContainer(container);
}

// XML form.

bool OxExtentExpressionBaseBinary::read(OxXmlReader& reader) {
  deleteOperands();
  deleteBoundingVolumes();
  // Restarts the slot count, so that the first shape read goes to the left and the second to the
  // right. Without it a second read() on the same object would treat its first element as a
  // bounding volume.
  m_readCount = 0;
  bool const result = OxShape::read(reader);
  // Called whether or not the reading succeeded, since the old operands are gone in both cases.
  operandsChanged();
  return result;
}

bool OxExtentExpressionBaseBinary::write(OxXmlWriter& writer) const {
  bool result = true;
  for (OxShape const* operand : {m_left, m_right}) {
    if (!operand) continue;
    writer.writeStartTag(operand->token());
    // The write stands before "&& result" so that short-circuiting cannot skip it: after one
    // failure the remaining elements are still written and the start and end tags stay paired. The
    // return below is ordered the same way.
    result = operand->write(writer) && result;
    writer.writeEndTag();
  }
  return OxShape::write(writer) && result;
}

bool OxExtentExpressionBaseBinary::writeSchema(OxXmlSchema& schema) const { return OxShape::writeSchema(schema); }

// Sorts child elements by order of arrival: the first two shapes become the left and right
// operands, and whatever follows is left to OxShape. For the elements sphere, sphere, volume,
// m_readCount is 0, 1 and 2 on entry, so the third goes to the base class.
bool OxExtentExpressionBaseBinary::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  if (!container()) {
    Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.localName().c_str(),
                                reader.lineCountOfFile());
    return false;
  }
  // The bounding volume goes through the chain's reading, which caps its
  // depth.
  if (m_readCount >= 2) return OxShape::readValueFromSpecialToken(token, reader);
  bool refused = false;
  OxShape* shape = readChildShape(token, reader, refused);
  if (refused) return false;
  // An element that makes no shape takes no slot: had it left one empty, the
  // next shape would be read into a slot that writing does not keep for it
  // (a lone operand is written just before the bounding volume).
  if (!shape) return true;
  // The count moves only here, after a shape was really made, so skipped and refused elements do
  // not use up a slot.
  OxShape*& target = m_readCount++ == 0 ? m_left : m_right;
  delete target;
  target = shape;
  return true;
}

// Builds a two-level tree with a nested expression on the left and a sphere on the right. inner
// must be filled before sample.setLeft(), which clones it; later changes to inner do not reach
// sample.
void OxExtentExpressionBaseBinary::fillNestedSample(OxExtentExpressionBaseBinary& sample,
                                                    OxExtentExpressionBaseBinary& inner) {
  inner.setLeft(OxSphere::testObject());
  inner.setRight(OxSphere::testObject());
  sample.setLeft(inner);
  sample.setRight(OxSphere::testObject());
}

// Geometry forwarded to the operands.

void OxExtentExpressionBaseBinary::scaleBy(double factor) {
  if (m_left) m_left->scaleBy(factor);
  if (m_right) m_right->scaleBy(factor);
  // The cached mesh was built for the old size, so it is dropped after the operands have been
  // scaled.
  discardCachedMesh();
  operandsChanged();
}

void OxExtentExpressionBaseBinary::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  if (m_left) m_left->transformBy(xf);
  if (m_right) m_right->transformBy(xf);
  discardCachedMesh();
  operandsChanged();
}

// Counts what the operands report and not the expression itself; an empty slot adds 0.
unsigned int OxExtentExpressionBaseBinary::numberOfShapes() const {
  return (m_left ? m_left->numberOfShapes() : 0u) + (m_right ? m_right->numberOfShapes() : 0u);
}

// Lists each operand directly before its own descendants. With a nested expression E of a and b on
// the left and c on the right, the order is E, a, b, c.
void OxExtentExpressionBaseBinary::collectChildPointers(std::vector<OxShape const*>& children) const {
  for (OxShape const* operand : {m_left, m_right}) {
    if (!operand) continue;
    children.push_back(operand);
    operand->collectChildPointers(children);
  }
}

bool OxExtentExpressionBaseBinary::collisions(OxSystemActiveState& activeState, OxLinkStateCacheKey const& linkKey,
                                              OxManipulatorSystem const& system,
                                              OxCollisionQueryOptions const& options, double const& time,
                                              std::vector<OxShapeCollisionEvent>& events) const {
  if (!m_left || !m_right) return false;
  // Types from OxUnionType upwards are taken as expressions, so this depends on the order of the
  // type values.
  bool const leftIsExpression = m_left->type() >= OxUnionType;
  bool const rightIsExpression = m_right->type() >= OxUnionType;
  if (leftIsExpression && rightIsExpression) return false;
  // The nested expression is asked first, whichever side it is on, and the other operand only if
  // that succeeded. True needs both calls to succeed.
  if (leftIsExpression || rightIsExpression) {
    OxShape const* first = leftIsExpression ? m_left : m_right;
    OxShape const* second = leftIsExpression ? m_right : m_left;
    if (!first->collisions(activeState, linkKey, system, options, time, events)) return false;
    return second->collisions(activeState, linkKey, system, options, time, events);
  }
  // The event record has no complete type in this library yet, so the list
  // cannot be emptied here; the operands append to it as it is.
  if (!m_left->collisions(activeState, linkKey, system, options, time, events)) return false;
  return m_right->collisions(activeState, linkKey, system, options, time, events);
}

// An expression is not fitted: both fit methods return false and leave the operands unchanged.
bool OxExtentExpressionBaseBinary::fitFromShape(OxShape const&) { return false; }

bool OxExtentExpressionBaseBinary::fitToPoints(OxXmlVectorVector const&) { return false; }

void OxExtentExpressionBaseBinary::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  if (m_left) m_left->physicalExtent(meshes);
  if (m_right) m_right->physicalExtent(meshes);
}

// Combining the operands' answers.

bool OxExtentExpressionBaseBinary::prefers(double candidate, double best) const {
  return takesFartherOperand() ? candidate >= best : candidate <= best;
}

double OxExtentExpressionBaseBinary::combine(double leftValue, double rightValue) const {
  // Tested first because the nearer rule would otherwise hide a failure: with 0.2 on the left and
  // a failed right operand it would answer 0.2. For valid values 0.2 and 0.5 the farther rule
  // gives 0.5, the nearer rule 0.2.
  if (leftValue >= failedDistance() || rightValue >= failedDistance()) return failedDistance();
  return prefers(rightValue, leftValue) ? rightValue : leftValue;
}

template <class Element>
double OxExtentExpressionBaseBinary::combinedDistanceTo(Element const& element, char const* empty) const {
  if (m_left && m_right) {
    double const r = m_right->distanceTo(element);
    return combine(m_left->distanceTo(element), r);
  }
  // A lone operand answers for the whole expression. With none, the caller's message is printed
  // and the distance counts as failed.
  if (OxShape const* only = m_left ? m_left : m_right) return only->distanceTo(element);
  Ox::Print::instance().write(4, "%s", empty);
  return failedDistance();
}

double OxExtentExpressionBaseBinary::elementDistance(OxVector const& point, char const* empty) const {
  return combinedDistanceTo(point, empty);
}

double OxExtentExpressionBaseBinary::elementDistance(OxLineSegment const& segment, char const* empty) const {
  return combinedDistanceTo(segment, empty);
}

bool OxExtentExpressionBaseBinary::checkIntersect(OxVector const& point) const {
  if (!m_left && !m_right) return false;
  if (!m_left || !m_right) return (m_left ? m_left : m_right)->checkIntersect(point);
  bool const inLeft = m_left->checkIntersect(point);
  // Stops as soon as the left answer decides: a miss settles the farther rule, a hit settles the
  // nearer one. Otherwise the right operand's answer is the result.
  if (takesFartherOperand() ? !inLeft : inLeft) return inLeft;
  return m_right->checkIntersect(point);
}

bool OxExtentExpressionBaseBinary::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                                  OxShapeProximityDescriptor const& descriptor,
                                                  OxSystemShapeProximityState& state,
                                                  ShapeKeyPairList* collisionPairs) const {
  // Asks one operand under its own shape key. If the partner has the higher type it computes
  // instead, and then the inverse transform and the swapped keys go together, since the descriptor
  // must name the computing shape first.
  auto meets = [&](OxShape const& operand) {
    OxShapeStateCacheKey const own = keyOf(descriptor.key1(), operand);
    if (operand.type() < other.type()) {
      return other.checkIntersect(operand, xf.inverse(), OxShapeProximityDescriptor(descriptor.key2(), own), state,
                                  collisionPairs);
    }
    return operand.checkIntersect(other, xf, OxShapeProximityDescriptor(own, descriptor.key2()), state,
                                  collisionPairs);
  };
  if (!m_left && !m_right) return false;
  if (!m_left || !m_right) return meets(m_left ? *m_left : *m_right);
  bool const leftMeets = meets(*m_left);
  if (takesFartherOperand() ? !leftMeets : leftMeets) return leftMeets;
  return meets(*m_right);
}

double OxExtentExpressionBaseBinary::operandDistanceTo(OxShape const& operand, OxShape const& other,
                                                       OxCoordinateSystemTransformation const& xf,
                                                       OxShapeProximityDescriptor const& descriptor,
                                                       OxSystemShapeProximityState& state,
                                                       char const* refused) const {
  OxShapeStateCacheKey const own = keyOf(descriptor.key1(), operand);
  OxShapeStateCacheKey const& partner = descriptor.key2();
  // A distance already valid in the state is returned without computing. The lookup and the store
  // below use the same key order, own before partner, even when the partner did the computing.
  if (state.isDistanceValid(own, partner)) return state.getDistance(own, partner);
  double const d = operand.type() < other.type()
                       ? other.distanceTo(operand, xf.inverse(), OxShapeProximityDescriptor(partner, own), state)
                       : operand.distanceTo(other, xf, OxShapeProximityDescriptor(own, partner), state);
  // A failed operand distance is neither a result nor stored.
  if (d >= failedDistance()) return d;
  // A refused store only prints the caller's message; the computed distance is still good and is
  // returned.
  if (!state.setDistance(own, partner, d)) Ox::Print::instance().write(4, "%s", refused);
  return d;
}

double OxExtentExpressionBaseBinary::distanceAndWitnessPointsTo(OxShape const& other,
                                                                OxCoordinateSystemTransformation const& xf,
                                                                OxShapeProximityDescriptor const& descriptor,
                                                                OxSystemShapeProximityState& state,
                                                                OxVector& witness1, OxVector& witness2) const {
  double best = failedDistance();
  bool found = false;
  for (OxShape const* operand : {m_left, m_right}) {
    if (!operand) continue;
    OxShapeStateCacheKey const own = keyOf(descriptor.key1(), *operand);
    // Each operand works on copies, so the points of an operand that is not preferred never reach
    // the caller. When the partner computes, it gets w2 before w1, which keeps w1 on the
    // expression's side.
    OxVector w1 = witness1;
    OxVector w2 = witness2;
    double const d =
        operand->type() < other.type()
            ? other.distanceAndWitnessPointsTo(*operand, xf.inverse(),
                                               OxShapeProximityDescriptor(descriptor.key2(), own), state, w2, w1)
            : operand->distanceAndWitnessPointsTo(other, xf, OxShapeProximityDescriptor(own, descriptor.key2()),
                                                  state, w1, w2);
    // One failed operand fails the whole query. The left operand's points may already be stored by
    // then, so the witness points count only with a valid distance.
    if (d >= failedDistance()) return failedDistance();
    // The first operand is taken without comparing: best starts at failedDistance(), which no
    // valid distance could beat under the farther rule.
    if (!found || prefers(d, best)) {
      best = d;
      witness1 = w1;
      witness2 = w2;
      found = true;
    }
  }
  if (!found) {
    Ox::Print::instance().write(4, "OxExtentExpressionBaseBinary::distanceAndWitnessPointsTo-->Null children\n");
  }
  return best;
}

// The pair dispatch, operand by operand.

bool OxExtentExpressionBaseBinary::safeDistanceAndWitnessPointsQuery(
    OxShape const& computing, OxShape const& operand, OxLinkStateCacheKey const& computingKey,
    OxLinkStateCacheKey const& operandKey, OxCoordinateSystemTransformation const& xf,
    bool const& computePenetration, OxSystemShapeProximityState& state, bool distanceOnly, double& distance,
    OxVector& witness1, OxVector& witness2, ShapeKeyPairList* collisionPairs,
    std::vector<bool>* pairFlags) const {
  // Remembers where this call's flags begin, as earlier entries come from other queries and must
  // keep their value.
  std::size_t const before = pairFlags ? pairFlags->size() : 0;
  // The computing shape is the partner here, so its first witness point belongs in witness2 and
  // its second in witness1.
  bool const ok =
      computing.distanceAndWitnessPointsQuery(operand, computingKey, operandKey, xf, computePenetration, state,
                                              distanceOnly, distance, witness2, witness1, collisionPairs, pairFlags);
  if (collisionPairs && pairFlags) {
    // The shapes changed roles for this call, so each flag it appended is inverted. With 3 flags
    // before and 5 after, entries 3 and 4 are flipped.
    for (std::size_t i = before; i < pairFlags->size(); ++i) (*pairFlags)[i] = !(*pairFlags)[i];
  }
  return ok;
}

namespace {

/// Runs `ask(operand, d, w1, w2)` on each present operand and keeps the
/// answer the expression's rule prefers: the farther one, or the nearer one
/// (the right operand on ties). Pairs the operands appended to the collision
/// list are taken back when the answer is a separation.
template <class Ask>
bool combineOperands(OxShape const* left, OxShape const* right, bool farther, Ask const& ask, bool distanceOnly,
                     double& distance, OxVector& witness1, OxVector& witness2,
                     OxShape::ShapeKeyPairList* collisionPairs, std::vector<bool>* pairFlags, char const* empty) {
  if (!left && !right) {
    Ox::Print::instance().write(4, "%s", empty);
    // Nothing to meet: as far as a failed distance, never contact.
    distance = OxShape::failedDistance();
    return true;
  }
  ListMark const mark(collisionPairs, pairFlags);
  bool ok = false;
  if (!left || !right) {
    ok = ask(left ? *left : *right, distance, witness1, witness2);
  } else {
    // Both operands start from the caller's values but in separate variables, so the first answer
    // cannot influence the second, and distance and witness points stay unwritten if either
    // operand fails.
    double dL = distance;
    double dR = distance;
    OxVector a1 = witness1, a2 = witness2, b1 = witness1, b2 = witness2;
    bool const okL = ask(*left, dL, a1, a2);
    bool const okR = ask(*right, dR, b1, b2);
    if (!okL || !okR) return false;
    bool const takeRight = farther ? dR >= dL : dR <= dL;
    distance = takeRight ? dR : dL;
    if (!distanceOnly) {
      witness1 = takeRight ? b1 : a1;
      witness2 = takeRight ? b2 : a2;
    }
    ok = true;
  }
  // Runs after the choice, because only the combined distance tells contact from separation. With
  // -0.01 on the left and 0.3 on the right, the farther rule gives 0.3 and the left operand's
  // pairs are removed; the nearer rule gives -0.01 and they stay. Exactly 0 counts as contact.
  if (ok && distance > 0.0) mark.restore();
  return ok;
}

}  // namespace

bool OxExtentExpressionBaseBinary::distanceAndWitnessPointsQuery(
    OxShape const& other, OxLinkStateCacheKey const& linkKey1, OxLinkStateCacheKey const& linkKey2,
    OxCoordinateSystemTransformation const& xf, bool const& computePenetration,
    OxSystemShapeProximityState& state, bool distanceOnly, double& distance, OxVector& witness1,
    OxVector& witness2, ShapeKeyPairList* collisionPairs, std::vector<bool>* pairFlags) const {
  // Computed once, since both operands may need it.
  OxCoordinateSystemTransformation const inverse = xf.inverse();
  auto ask = [&](OxShape const& operand, double& d, OxVector& w1, OxVector& w2) {
    if (operand.type() < other.type()) {
      // w1 and w2 are passed in normal order, because the helper exchanges them itself; link keys
      // and transform must be exchanged here.
      return safeDistanceAndWitnessPointsQuery(other, operand, linkKey2, linkKey1, inverse, computePenetration,
                                               state, distanceOnly, d, w1, w2, collisionPairs, pairFlags);
    }
    return operand.distanceAndWitnessPointsQuery(other, linkKey1, linkKey2, xf, computePenetration, state,
                                                 distanceOnly, d, w1, w2, collisionPairs, pairFlags);
  };
  return combineOperands(m_left, m_right, takesFartherOperand(), ask, distanceOnly, distance, witness1, witness2,
                         collisionPairs, pairFlags, "distanceAndWitnessPointsQuery-->NULL Child Pointers");
}

bool OxExtentExpressionBaseBinary::distanceQuery(OxShape const& other, OxLinkStateCacheKey const& linkKey1,
                                                 OxLinkStateCacheKey const& linkKey2,
                                                 OxCoordinateSystemTransformation const& xf,
                                                 bool const& computePenetration, OxSystemShapeProximityState& state,
                                                 double& distance, ShapeKeyPairList* collisionPairs,
                                                 std::vector<bool>* pairFlags) const {
  // Placeholders for the shared query, which is called with distanceOnly set; their content is
  // dropped.
  OxVector witness1;
  OxVector witness2;
  return distanceAndWitnessPointsQuery(other, linkKey1, linkKey2, xf, computePenetration, state, true, distance,
                                       witness1, witness2, collisionPairs, pairFlags);
}

// Serves pairs in which the expression is the second shape. The first shape computes against each
// operand whatever their types, so transform, link keys and witness points keep their order and no
// flags are inverted.
bool OxExtentExpressionBaseBinary::partnerQuery(OxShape const& first, OxLinkStateCacheKey const& linkKey1,
                                                OxLinkStateCacheKey const& linkKey2,
                                                OxCoordinateSystemTransformation const& xf,
                                                bool const& computePenetration, OxSystemShapeProximityState& state,
                                                bool distanceOnly, double& distance, OxVector& witness1,
                                                OxVector& witness2, ShapeKeyPairList* collisionPairs,
                                                std::vector<bool>* pairFlags) const {
  auto ask = [&](OxShape const& operand, double& d, OxVector& w1, OxVector& w2) {
    return first.distanceAndWitnessPointsQuery(operand, linkKey1, linkKey2, xf, computePenetration, state,
                                               distanceOnly, d, w1, w2, collisionPairs, pairFlags);
  };
  return combineOperands(m_left, m_right, takesFartherOperand(), ask, distanceOnly, distance, witness1, witness2,
                         collisionPairs, pairFlags, "distanceAndWitnessPointsQuery-->NULL Child Pointers\n");
}
