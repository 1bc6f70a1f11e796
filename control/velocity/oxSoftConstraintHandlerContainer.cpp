/*
 * Passes the soft-constraint step of a solve on to the handler held as top element, in a plain and
 * an AB variant. Results come back through pointer references, so the step can be skipped without
 * copying a matrix: with no handler, the outputs simply point at the inputs. The remaining code
 * supplies what the XML framework needs, namely the creator that lets a handler be built by
 * element name, type-strict equality and sample objects.
 */
#include "control/velocity/oxSoftConstraintHandlerContainer.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxToken const& OxSoftConstraintHandlerContainer::classToken() {
  return OxControl::OxSoftConstraintHandlerContainerToken;
}

void OxSoftConstraintHandlerContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxSoftConstraintHandlerContainer));
  registerComponentCreator(OxWlsSoftConstraintHandler::classToken(), &OxWlsSoftConstraintHandler::creator);
}

bool OxSoftConstraintHandlerContainer::equality(OxXmlObject const* other) const {
  // The exact type match comes first because it makes the downcast valid; null or an object of a
  // derived class compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSoftConstraintHandlerContainer const*>(other);
}

OxSoftConstraintHandlerContainer OxSoftConstraintHandlerContainer::defaultObject() {
  OxSoftConstraintHandlerContainer result;
  // Unlike a default-constructed container, which is empty and passes its inputs through, this one
  // starts with a handler.
  result.setTopElement(OxWlsSoftConstraintHandler());
  return result;
}

OxSoftConstraintHandlerContainer OxSoftConstraintHandlerContainer::testObject() {
  OxSoftConstraintHandlerContainer result;
  result.setTopElement(OxWlsSoftConstraintHandler::testObject());
  return result;
}

bool OxSoftConstraintHandlerContainer::selfTest() const {
  // The compressed document form.
  return OxXml::roundTripSelfTest(testObject(), "OxSoftConstraintHandlerContainer.xml.gz",
                                  OxControl::OxSoftConstraintHandlerContainerToken);
}

void OxSoftConstraintHandlerContainer::integrateSoftConstraints(OxReArray const& W, OxReArray const& F,
                                                                OxReArray const& alpha,
                                                                OxControlExpressionContainer const* context,
                                                                OxReArray const*& outW, OxReArray const*& outF,
                                                                OxReArray const*& outAlpha) const {
  if (OxBaseSoftConstraintHandler const* handler = topElement()) {
    handler->integrateSoftConstraints(W, F, alpha, context, outW, outF, outAlpha);
    return;
  }
  // The outputs alias the caller's own arguments, so W, F and alpha must outlive every use of
  // outW, outF and outAlpha; a temporary passed here would leave a dangling pointer.
  outW = &W;
  outF = &F;
  outAlpha = &alpha;
}

void OxSoftConstraintHandlerContainer::integrateSoftConstraintsAB(OxReArray const& W, OxReArray const& F,
                                                                  OxReArray const& alpha,
                                                                  OxControlExpressionContainer const* context,
                                                                  OxReArray const*& outW, OxReArray const*& outF,
                                                                  OxReArray const*& outAlpha) const {
  if (OxBaseSoftConstraintHandler const* handler = topElement()) {
    handler->integrateSoftConstraintsAB(W, F, alpha, context, outW, outF, outAlpha);
    return;
  }
  // Same aliasing and lifetime rule as in integrateSoftConstraints.
  outW = &W;
  outF = &F;
  outAlpha = &alpha;
}
