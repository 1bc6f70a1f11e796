/*
 * Evaluates a gradient by handing two working matrices to m_measure and letting m_tool
 * differentiate that measure at the active state. The document's matrices arrive through read() or
 * a setter, and each of these paths ends in deriveMatrices(), which rebuilds the working copies
 * m_a and m_c. value() derives nothing itself; it passes on the copies as they stand. Because
 * value() is const but writes the mutable measure, tool and result, one object must not be
 * evaluated by two threads at once.
 */
#include "control/expressions/oxControlExpressionErrorReduction.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxMeasureGradientDetail.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The measure and the tool are not copied: value() points them at this object's own matrices on
// every evaluation, so a copy can start with fresh ones.
OxControlExpressionErrorReduction::OxControlExpressionErrorReduction(
    OxControlExpressionErrorReduction const& other)
    : OxExpressionElement(other),
      m_aMatrix(other.m_aMatrix),
      m_covarianceMatrix(other.m_covarianceMatrix),
      m_a(other.m_a),
      m_c(other.m_c),
      m_forces(other.m_forces) {}

OxControlExpressionErrorReduction& OxControlExpressionErrorReduction::operator=(
    OxControlExpressionErrorReduction const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_aMatrix = other.m_aMatrix;
    m_covarianceMatrix = other.m_covarianceMatrix;
    m_a = other.m_a;
    m_c = other.m_c;
    m_forces = other.m_forces;
  }
  return *this;
}

OxToken const& OxControlExpressionErrorReduction::classToken() { return OxControl::OxErrorReductionToken; }

bool OxControlExpressionErrorReduction::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionErrorReduction const*>(other);
}

bool OxControlExpressionErrorReduction::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionErrorReduction.xml", classToken());
}

void OxControlExpressionErrorReduction::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxErrorReductionConstantMatrixToken, &m_aMatrix);
  registerComponent(OxControl::OxErrorReductionCovarianceMatrixToken, &m_covarianceMatrix);
}

bool OxControlExpressionErrorReduction::read(OxXmlReader& reader) {
  bool const result = OxExpressionElement::read(reader);
  // Runs even when the base read reports failure, so the working copies match whatever the members
  // hold by then.
  deriveMatrices();
  return result;
}

void OxControlExpressionErrorReduction::setAMatrix(Rows const& a) {
  m_aMatrix = a;
  deriveMatrices();
}

void OxControlExpressionErrorReduction::setCovarianceMatrix(Rows const& c) {
  m_covarianceMatrix = c;
  deriveMatrices();
}

void OxControlExpressionErrorReduction::deriveMatrices() {
  m_a = m_aMatrix;
  // A full A enters the trace only through its symmetric part; a column is
  // a diagonal and stays as given.
  if (m_a.columns() > 1) {
    // The smaller dimension bounds both indices, so a matrix that is not square is averaged only
    // in its leading square block. With j below i each pair is visited once and the diagonal
    // stays: entries 4 and 2 facing each other both become 3, which leaves the trace unchanged for
    // a symmetric C.
    unsigned int const n = m_a.rows() < m_a.columns() ? m_a.rows() : m_a.columns();
    for (unsigned int i = 0; i < n; ++i)
      for (unsigned int j = 0; j < i; ++j) m_a[i][j] = m_a[j][i] = 0.5 * (m_a[i][j] + m_a[j][i]);
  }
  m_c = m_covarianceMatrix;
}

OxVelocityControlData const& OxControlExpressionErrorReduction::value() const {
  OxControlExpressionContainer const* context = OxMeasureGradient::contextOf(*this);
  if (context == nullptr) return result();
  OxManipulatorActiveState* state =
      OxMeasureGradient::activeStateOf(*context, "OxControlExpressionErrorReduction::value()");
  m_measure.setManipulator(context->individualManipulator());
  m_measure.setEndEffectorSet(context->endEffectorSet());
  m_measure.setCovMatrix(&m_c);
  m_measure.setAMatrix(&m_a);
  m_tool.setManipulator(context->individualManipulator());
  // The tool evaluates through m_measure, so the measure has to be fully set up before
  // calculateGradient() runs.
  m_tool.setFunction(&m_measure);
  if (state == nullptr)
    OxMeasureGradient::zeroColumn(result(), OxMeasureGradient::dofOf(*context, true));
  else
    m_tool.calculateGradient(*state, result());
  return result();
}
