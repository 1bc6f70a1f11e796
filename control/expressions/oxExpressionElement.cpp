/*
 * Creates and reads the operands of expression nodes and limits how deep they nest. Two counters
 * per thread carry the depth: readOperand() raises one around the read of each operand, and
 * enterTreeRead() raises it for a tree read inside another. The limit thus covers a whole
 * document, across its nested containers, and bounds the recursion.
 */
#include "control/expressions/oxExpressionElement.h"

#include <memory>

#include "control/expressions/oxExpressionContainer.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"

namespace {
// Operand nesting of the documents being read on this thread.
thread_local unsigned int t_readDepth = 0;
// Trees whose read is open on this thread; the outermost is no level.
thread_local unsigned int t_openTrees = 0;
}  // namespace

OxExpressionElement::OxExpressionElement(OxExpressionContainer const* container)
    : OxBaseExpressionTreeElement(container) {}

OxExpressionElement::~OxExpressionElement() = default;

OxExpressionElement& OxExpressionElement::operator=(OxExpressionElement const& other) {
  OxBaseExpressionTreeElement::operator=(other);
  return *this;
}

void OxExpressionElement::registerComponents() { OxBaseExpressionTreeElement::registerComponents(); }

OxExpressionElement* OxExpressionElement::readOperand(OxToken const& token, OxXmlReader& reader,
                                                      bool& accepted) const {
  accepted = false;
  OxXmlBaseVariableCompoundType const* owner = container();
  if (!owner) {
    Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.c_str(), reader.lineCountOfFile());
    return nullptr;
  }
  // With the limit at 256, an operand met at depth 255 is still read, and one met at depth 256 is
  // skipped.
  if (t_readDepth >= maxReadDepth()) {
    Ox::Print::instance().write(4,
                                "OxExpressionElement::read(): operands nested deeper than %u levels are "
                                "skipped (line %d)\n",
                                maxReadDepth(), reader.lineCountOfFile());
    return nullptr;
  }
  // Holds the new object until the cast succeeds; an object that is not an expression node is
  // deleted on return.
  std::unique_ptr<OxXmlObject> object(owner->newObjectFromToken(token));
  auto* element = dynamic_cast<OxExpressionElement*>(object.get());
  if (!element) return nullptr;
  object.release();
  // Must precede the read: the element asks the same container for its own operands.
  element->setContainer(owner);
  ++t_readDepth;
  element->read(reader);
  --t_readDepth;
  accepted = true;
  return element;
}

bool OxExpressionElement::enterTreeRead(OxXmlReader& reader) {
  // Example: an operand of the outermost tree raises the depth to 1, and a tree inside it to 2
  // with two trees open. Leaving that tree brings back 1 and 1.
  if (t_openTrees > 0) {
    if (t_readDepth >= maxReadDepth()) {
      Ox::Print::instance().write(4,
                                  "OxExpressionContainer::read(): trees nested deeper than %u levels are "
                                  "refused (line %d)\n",
                                  maxReadDepth(), reader.lineCountOfFile());
      return false;
    }
    ++t_readDepth;
  }
  ++t_openTrees;
  return true;
}

void OxExpressionElement::leaveTreeRead() {
  // Mirrors enterTreeRead(): the outermost tree added no level, so none is taken off when the
  // count reaches zero.
  if (--t_openTrees > 0) --t_readDepth;
}

bool OxExpressionElement::writeOperandSchema(OxXmlSchema& schema) const {
  OxXmlBaseVariableCompoundType const* owner = container();
  // A node without a container adds nothing, which does not count as a failure.
  return owner ? owner->writeSchema(schema) : true;
}
